#pragma once
// The multipliers window of the forecast workbench: the effect of every exogenous
// variable on GDP, prices, unemployment, the trade balance and a variable the user
// picks, in both forecast years; or the alternative minus the basic forecast taken
// apart by changed assumption. Sortable by any column; copied as text or saved as
// CSV.

#include "model/multipliers.h"
#include "model/session.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vemla {

class MultipliersWindow : public QDialog {
    Q_OBJECT
public:
    MultipliersWindow(Session& session, QWidget* parent = nullptr);

    // Solves again and shows the view chosen (the model may have changed).
    void refresh();
    void setDecomposition(bool on);
    void setPicked(int endogenous);
    // The table as lines of tab-separated text, with its heading line.
    QStringList tableLines(QChar separator) const;
    bool saveCsv(const QString& path);

    QTableWidget* table() const { return table_; }
    const std::vector<EffectRow>& rows() const { return rows_; }

private:
    QString rowLabel(const EffectRow& row) const;

    Session& session_;
    bool decomposition_ = false;
    int picked_ = 5; // Z5, private consumption
    std::vector<EffectRow> rows_;
    QLabel* note_ = nullptr;
    QComboBox* view_ = nullptr;
    QComboBox* pick_ = nullptr;
    QTableWidget* table_ = nullptr;
};

} // namespace vemla
