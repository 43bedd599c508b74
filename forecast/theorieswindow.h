#pragma once
// The all-theories window of the forecast workbench: the user's assumptions solved
// under every theory version, as histograms of GDP growth, inflation, unemployment
// and the trade balance in both forecast years (the user's own version marked, the
// versions at the sweep limit shown apart), and a table of how far each equation's
// theory choice moves each figure.

#include "model/session.h"
#include "model/theoryspread.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QTableWidget;

namespace vemla {

// The eight histograms (four figures, two years) painted into an image of the given
// size; titles[f] names figure f (0..3), years the two forecast years.
QImage paintTheorySpread(const TheorySpread& spread, const QStringList& titles, const QStringList& years, QSize size);

class TheoriesWindow : public QDialog {
    Q_OBJECT
public:
    TheoriesWindow(Session& session, QWidget* parent = nullptr);

    // Solves every version again and shows them.
    void refresh();
    const TheorySpread& spread() const { return spread_; }
    QImage picture() const { return picture_; }
    QTableWidget* table() const { return table_; }

    static constexpr int PictureWidth = 880, PictureHeight = 400;

private:
    Session& session_;
    TheorySpread spread_;
    QImage picture_;
    QLabel* note_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* limits_ = nullptr;
    QLabel* took_ = nullptr; // how long the last redraw took
    QLabel* tableNote_ = nullptr;
    QTableWidget* table_ = nullptr;
};

} // namespace vemla
