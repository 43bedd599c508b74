#pragma once
// The forecast history tab: the chart view (table and chart of one variable) and
// the year view (all nine variables for one forecast year), with their buttons.

#include "history/history.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vemla {

class HistoryPanel : public QWidget {
    Q_OBJECT
public:
    HistoryPanel(HistoryWorkbench& workbench, QWidget* parent = nullptr);

    // Entering the tab: the files anew when needed, the view shown again.
    void HistoriaMain();
    void refresh();
    QImage chart() const { return chart_; }

Q_SIGNALS:
    void back(); // "Paluu": to the first tab

private:
    QPushButton* button(const char* name, const QString& caption);

    HistoryWorkbench& wb_;
    QLabel* image_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* clip_ = nullptr;
    QPushButton *prev_ = nullptr, *next_ = nullptr, *pros_ = nullptr, *kuvio_ = nullptr, *vuosi_ = nullptr,
                *clipGraph_ = nullptr, *clipText_ = nullptr;
    QImage chart_;
    QStringList tableClip_;
};

} // namespace vemla
