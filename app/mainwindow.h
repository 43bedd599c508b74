#pragma once
// The main window fVemla: the page control pgcVemla with the eight workbench tabs,
// and the buttons below it.

#include "model/session.h"

#include <QMainWindow>

class QTabWidget;
class QTableWidget;
class QLabel;

namespace vemla {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);

    // Fills the screens from the session after the model's start-up.
    void showSession();

private:
    void buildModelTab(QWidget* page);
    void buildForecastTab(QWidget* page);

    Session& session_;
    QTabWidget* pgcVemla_ = nullptr;
    QTableWidget* forecastTable_ = nullptr;
    QLabel* modelLabel_ = nullptr;
};

} // namespace vemla
