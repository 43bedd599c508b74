#pragma once
// The window of the correction parameters (frmCorrParams): one row per parameter,
// its values for the last data year and the two forecast years in percent. Only
// the three value columns can be edited. "Nollaus" restores the basic forecast's
// values of the forecast years; "Valmis" stores the grid and closes. Closing the
// window in any other way stores the grid as well, so no edit is lost.

#include "model/session.h"

#include <QDialog>

class QTableWidget;

namespace vemla {

class CorrParamsWindow : public QDialog {
    Q_OBJECT
public:
    CorrParamsWindow(Session& session, QWidget* parent = nullptr);

    // Fills the grid from CP (each time the window is shown).
    void fill();
    // The value of field (parameter j, column c); a text that is not a number is
    // refused with a message naming the field.
    bool read(int j, int c, double* value);
    // The column headings in the language in use.
    void setHeader();
    // Stores row j (1..14) or every row into CP.
    void storeRow(int j);
    void storeAll();
    void nollaus();
    void valmis();

    QTableWidget* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    Session& session_;
    QTableWidget* grid_ = nullptr;
    bool stored_ = false;
};

} // namespace vemla
