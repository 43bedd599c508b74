#pragma once
// The trend workbench's panels. The trend tab holds the full panel (the chart, the
// variable list, the browse, overlay and clipboard buttons); the course tab holds
// the chart panel with the small chart and the browse and overlay buttons. Both are
// this one class over the same TrendWorkbench.

#include "trend/workbench.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace vemla {

enum class TrendCopy { Main, Course };

// Shows one of the workbench's images at its own size and passes presses on.
class ChartView : public QWidget {
    Q_OBJECT
public:
    ChartView(TrendWorkbench& workbench, TrendImage which, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TrendWorkbench& wb_;
    TrendImage which_;
};

class TrendPanel : public QWidget {
    Q_OBJECT
public:
    TrendPanel(TrendWorkbench& workbench, TrendCopy copy, QWidget* parent = nullptr);

    // Redraws everything from the workbench.
    void refresh();

    TrendCopy copy() const { return copy_; }
    ChartView* chart() const { return chart_; }
    QListWidget* list() const { return list_; }
    // The objectName of a control in this copy (the course copy's names carry "Ku").
    QString controlName(const char* mainName) const;

private:
    QPushButton* button(const char* mainName, const QString& caption, void (TrendWorkbench::*handler)());
    void fillList();

    TrendWorkbench& wb_;
    TrendCopy copy_;
    ChartView* chart_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* contents_ = nullptr;
    QPushButton* proLev_ = nullptr;
    QPushButton* t10_ = nullptr;
    QPushButton* t25_ = nullptr;
    QPushButton* scatter_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* clip_ = nullptr;
    QStringList shownList_;
};

// The trend menu bar: its items call the workbench; syncTrendMenu sets the check
// marks and enabled items from the workbench's state.
void wireTrendMenu(QMenuBar* bar, TrendWorkbench& workbench, QWidget* dialogParent);
void syncTrendMenu(QMenuBar* bar, const TrendState& state);

} // namespace vemla
