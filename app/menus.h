#pragma once
// The four main menus the tabs exchange: mmeVemla (model tab, course, history,
// equations), mmePolOrso (policy game), mmeForOrso (forecast, accounts, history
// with data) and mmeKurvo (trend graphics). Every item is a QAction with the
// objectName the program knows it by, so the language table and the workbenches
// find it; items of workbenches not built yet are there and do nothing.

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace vemla {

struct MenuBars {
    QMenuBar* mmeVemla = nullptr;
    QMenuBar* mmePolOrso = nullptr;
    QMenuBar* mmeForOrso = nullptr;
    QMenuBar* mmeKurvo = nullptr;
};

MenuBars buildMenuBars(QWidget* owner);

// The action with this objectName in a menu bar, or nullptr.
QAction* findAction(QMenuBar* bar, const QString& objectName);

} // namespace vemla
