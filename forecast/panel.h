#pragma once
// The forecast workbench's panel: the two grids, the value editor, the counters
// and the theory rows. The forecast tab and the course tab each hold one, both
// over the same ForecastWorkbench, so the two copies cannot drift apart.

#include "forecast/workbench.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vemla {

class ForecastPanel : public QWidget {
    Q_OBJECT
public:
    ForecastPanel(ForecastWorkbench& workbench, Copy copy, QWidget* parent = nullptr);

    // Redraws everything from the workbench.
    void refresh();

    Copy copy() const { return copy_; }
    QTableWidget* exogenousGrid() const { return exoGrid_; }
    QTableWidget* endogenousGrid() const { return endoGrid_; }
    QImage firstImage() const { return first_; }
    QImage secondImage() const { return second_; }
    QSize imageSize() const;

    // The objectName of a control in this copy (the course copy's names carry "Ku").
    QString controlName(const char* mainName) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* button(const char* mainName, const QString& caption);
    QLabel* label(const char* mainName, const QString& caption = QString());
    QTableWidget* grid(const char* mainName, int rows);
    void refreshGrid(QTableWidget* grid, bool exogenous);
    void refreshImages();
    void copyToClipboard();

    ForecastWorkbench& wb_;
    Copy copy_;
    QTableWidget* exoGrid_ = nullptr;
    QTableWidget* endoGrid_ = nullptr;
    QLabel* imgFst_ = nullptr;
    QLabel* imgSnd_ = nullptr;
    QPushButton* left_ = nullptr;
    QPushButton* right_ = nullptr;
    QLabel* ite_ = nullptr;
    QLabel* editTitle_ = nullptr;
    QLabel* kierros_ = nullptr;
    QLabel* sweepNote_ = nullptr; // the years at the sweep limit, in words
    void fitSweepNote();          // its height: the lines its text takes at its width
    QLabel* sina_ = nullptr;
    QLabel* clip_ = nullptr;
    QLabel* c_ = nullptr;
    QLabel* de_[NTheo + 1] = {};
    QImage first_, second_;
};

} // namespace vemla
