#pragma once
// The policy game's panel: instrument rows, the value editor, target rows, loss
// labels, theory labels and the pictures. The policy tab and the course tab each
// hold one over the same PolicyGame.

#include "policy/game.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace vemla {

enum class PolicyCopy { Main, Course };

class PolicyPanel : public QWidget {
    Q_OBJECT
public:
    PolicyPanel(PolicyGame& game, PolicyCopy copy, QWidget* parent = nullptr);

    void refresh();
    QString controlName(const QString& mainName) const;
    QImage diamonds() const { return diamonds_; }
    QImage bars() const { return bars_; }
    QSize diamondsSize() const;
    // The screen layouts of the policy menu: 640x480 or 800x600.
    void setCompact(bool compact);
    bool compact() const { return compact_; }

Q_SIGNALS:
    void changed(); // the game changed: both copies redraw

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Up and down choose an instrument, left and right move the cursor, "+" and "-"
    // step the value, Enter makes the try.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* label(const QString& name, const QString& text = QString());
    QPushButton* button(const QString& name, const QString& text);
    void act(const std::function<void()>& f);
    void copyReport();
    void copyDiamonds();

    PolicyGame& game_;
    PolicyCopy copy_;
    QLabel* caption_[11] = {};
    QLabel* value_[11][3] = {};
    QLabel* target_[5] = {};
    QLabel* tValue_[5][3] = {};
    QLabel* sValue_[5][3] = {};
    QLabel* theory_[7] = {};
    QLabel *imgFst_ = nullptr, *imgSnd_ = nullptr, *xy_[3] = {};
    QLabel *losTit_ = nullptr, *losS_ = nullptr, *pieSuu_ = nullptr, *minS_ = nullptr, *itLoss_ = nullptr;
    QLabel *analyse_[3] = {}, *environment_ = nullptr, *mode_ = nullptr, *iterations_ = nullptr, *cc_ = nullptr,
           *c_ = nullptr, *imgDiamonds_ = nullptr, *imgBars_ = nullptr, *tavoite_ = nullptr;
    QPushButton *left_ = nullptr, *right_ = nullptr, *try_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    QLabel* sweepNote_ = nullptr; // the years at the sweep limit, in words
    QImage diamonds_, bars_;
    bool compact_ = false;
};

} // namespace vemla
