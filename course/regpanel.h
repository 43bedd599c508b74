#pragma once
// The course tab's regression panel (pnlVemlaKu): one estimated equation with its
// terms, statistics and residual chart, the fitted values and contributions on the
// course chart, the stepping buttons, and the windows that explain the statistics.

#include "course/regression.h"
#include "trend/workbench.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vemla {

// One of the five explanation windows: the statistic's formula drawn as a picture
// and a few lines on what it tells, in the user's language.
class StatisticWindow : public QDialog {
    Q_OBJECT
public:
    enum Kind { F, RSquared, DurbinWatson, StandardError, Rho };
    StatisticWindow(Kind kind, bool english, QWidget* parent = nullptr);
    QLabel* value() const { return value_; } // lblRhoArvo

private:
    QLabel* value_ = nullptr;
};

// The formula of a statistic as a picture, with what its symbols stand for in the
// user's language.
QImage paintFormula(StatisticWindow::Kind kind, bool corrected = false, bool en = false);

class RegressionPanel : public QWidget {
    Q_OBJECT
public:
    RegressionPanel(RegressionDisplay& display, TrendWorkbench& trend, Session& session, QWidget* parent = nullptr);

    // Shows the equation of a key: text, terms, statistics, residuals, and its
    // dependent variable on the course chart with the fitted values.
    bool ShowVemlaEquation(const QString& key);
    void refresh();
    QImage residualImage() const { return residual_; }
    // Contribution lines of term k (2..6) on the course chart.
    void lblSelClick(int k);

Q_SIGNALS:
    void equationVariablesChanged(); // the chart panel's own "<" ">" follow
    void quit();                     // "Loppu"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the block the display holds: chart, labels, residuals, overlay.
    void showBlock();
    void drawOverlay();
    void drawResiduals();
    void openStatistic(int which);
    int xOf(int n, const ChartGeometry& g) const;

    RegressionDisplay& rd_;
    TrendWorkbench& trend_;
    Session& session_;
    QPlainTextEdit* memo_ = nullptr;
    QLabel* selitettava_ = nullptr;
    QLabel* sel_[MaxRegTerms + 1] = {};
    QLabel* ots_[MaxRegTerms + 1] = {};
    QLabel* stat_[5] = {};
    QLabel* residualView_ = nullptr;
    QLabel* teo_ = nullptr;
    QLabel* teo1n_ = nullptr;
    QPushButton *eqnL_ = nullptr, *eqnR_ = nullptr;
    QImage residual_;
};

} // namespace vemla
