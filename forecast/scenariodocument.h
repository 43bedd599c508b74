#pragma once
// The scenario the alternative belongs to, as a document of the window: its file,
// whether it has changes not saved, the scenario items of the forecast workbench's
// and the policy game's file menus (open, save, save as, the last four files, the
// title and description), and the question before the alternative is thrown away.
//
// "Changed" is worked out, not counted: the scenario of the model state as it stands
// is compared with the one last opened or saved (at start, the data set's own), so
// undoing an edit by hand makes the scenario unchanged again. The state itself stays
// in the model run; the document keeps only what was saved.

#include "forecast/scenario.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace vemla {

class ScenarioDocument : public QObject {
    Q_OBJECT
public:
    ScenarioDocument(Session& session, QWidget* window);

    // The policy game's environment and mode, for a scenario saved from the game.
    std::function<int()> gameEnvironment;
    std::function<bool()> gameEasy;
    // Loads the game's environment and mode of a scenario that names them, after the
    // basic forecast has been made anew and before the assumptions are applied.
    std::function<void(int environment, bool easy)> loadGame;
    // The list of recent files, kept by the window's settings.
    std::function<QStringList()> readRecent;
    std::function<void(const QStringList&)> writeRecent;
    // Where file dialogs open their windows (tests replace them).
    std::function<QString(const QString& proposed)> askOpenPath;
    std::function<QString(const QString& proposed)> askSavePath;
    // The question with unsaved changes: 0 save, 1 discard, 2 cancel.
    std::function<int(const QString& question)> askSave;

    // The state as saved: the scenario as it stands becomes the unchanged one.
    void markSaved();
    bool isModified() const;
    QString file() const { return session_.scenario.file; }
    // The scenario's name for the window title: its title in the language in use,
    // else its file name, else "Nimetön skenaario"/"Untitled scenario".
    QString displayName() const;

    // Menu operations; `fromGame` when the policy game's menu asked.
    bool open(bool fromGame);
    bool openPath(const QString& path, bool fromGame);
    bool save(bool fromGame);
    bool saveAs(bool fromGame);
    bool saveTo(const QString& path, bool fromGame);
    bool editDetails();
    // With changes not saved, asks whether to save them: true when the user saved or
    // let them go, false when the user cancelled (or the save failed).
    bool maybeSave();

    QStringList recentFiles() const;
    // The recent-files submenu: the files, then "clear the list".
    void fillRecentMenu(QMenu* menu, bool fromGame);

    // Wires the scenario items of a file menu (prefix "" the forecast workbench's,
    // "Pol" the policy game's).
    void wireMenu(QMenuBar* bar, const char* prefix);

Q_SIGNALS:
    // The name or the changed state may have changed: the window title follows.
    void stateChanged();

private:
    Scenario current() const;
    void addRecent(const QString& path);
    void touched();

    // Every recent-files submenu, refilled when the list changes.
    std::vector<std::pair<QMenu*, bool>> recentMenus_;

    Session& session_;
    QWidget* window_;
    Scenario saved_;
    bool withGame_ = false;
    bool modified_ = false;
};

} // namespace vemla
