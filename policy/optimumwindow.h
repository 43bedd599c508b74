#pragma once
// The game's optimum beside the student's best try: both losses, every instrument
// and target in both forecast years, and the targets' diamonds of both. The search
// runs when the window is opened; "Play the optimum" makes it the next try, nothing
// else changes the game.

#include "policy/game.h"
#include "policy/optimum.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vemla {

class OptimumWindow : public QDialog {
    Q_OBJECT
public:
    OptimumWindow(PolicyGame& game, QWidget* parent = nullptr);

    // Searches the optimum of the environment in force and shows it.
    void search();
    const PolicyOptimum& optimum() const { return optimum_; }
    QTableWidget* table() const { return table_; }
    QPushButton* playButton() const { return play_; }

Q_SIGNALS:
    void played(); // the optimum became the game's try

private:
    void fill();

    PolicyGame& game_;
    PolicyOptimum optimum_;
    QLabel* note_ = nullptr;
    QLabel* bestDiamonds_ = nullptr;
    QLabel* optimumDiamonds_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* play_ = nullptr;
};

} // namespace vemla
