#pragma once
// The national accounts tab: the table, the view chooser, the basic and current
// theory labels with "Vemla", the counters and "Tulostus".

#include "accounts/table.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QTableWidget;

namespace vemla {

class AccountsPanel : public QWidget {
    Q_OBJECT
public:
    AccountsPanel(AccountsWorkbench& workbench, QWidget* parent = nullptr);

    // Entering the tab: the table anew over the series, in the "%-muutos" view.
    void TilinpitoMain();
    // Redraws the table, the labels and the texts of the language.
    void refresh();
    // The model run changed: the table's figures anew in the view in use.
    void modelChanged();
    QTableWidget* table() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGrid();

    AccountsWorkbench& wb_;
    QTableWidget* grid_ = nullptr;
    QGroupBox* views_ = nullptr;
    QButtonGroup* viewButtons_ = nullptr;
    QLabel* kierros_ = nullptr;
    QLabel* sweepNote_ = nullptr; // the years at the sweep limit, in words
    QLabel* basic_[NTheo + 1] = {};
    QLabel* current_[NTheo + 1] = {};
};

} // namespace vemla
