#pragma once
// The equations tab: the model listing with the equation shown on top, the five
// buttons, the kind of the equation, the text of its data, terms and error, and
// its chart.

#include "equations/viewer.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace vemla {

class EquationsPanel : public QWidget {
    Q_OBJECT
public:
    EquationsPanel(EquationsWorkbench& workbench, QWidget* parent = nullptr);

    // Entering the tab.
    void YhtalotMain();
    // Redraws the list, the text and the chart from the workbench.
    void refresh();

    QImage chart() const { return chart_; }

private:
    void press(bool (EquationsViewer::*button)());

    EquationsWorkbench& wb_;
    QListWidget* list_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* kind_ = nullptr;
    QImage chart_;
    QStringList shown_;
};

} // namespace vemla
