/*
 * Keeps the window's scenario document: it turns file-menu actions into reading, applying and
 * writing scenario files, and it tracks whether the alternative differs from what was last opened
 * or saved. Every successful save, and every open that gets past reading the file and the user's
 * consent, ends in markSaved, which snapshots the session's scenario into saved_. isModified
 * compares a fresh snapshot with that one through sameContent, and touched runs on each model-run
 * change and emits stateChanged only when that answer flips. The file dialogs, the save question,
 * the recent list and the game hooks are std::function members, so the constructor's defaults can
 * be replaced. withGame_ records that the policy game is involved, so later snapshots and saves
 * carry its environment and mode.
 */
#include "forecast/scenariodocument.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vemla {

namespace {

constexpr int MaxRecent = 4;

// Adds the scenario suffix unless the path already has it in any letter case: "a.VSC" stays as it
// is, while "a.txt" becomes "a.txt.vsc".
QString withSuffix(QString path)
{
    if (QFileInfo(path).suffix().compare(QString::fromLatin1(ScenarioSuffix), Qt::CaseInsensitive) != 0)
        path += u'.' + QString::fromLatin1(ScenarioSuffix);
    return path;
}

// A file name made of a title: letters, digits and dashes.
QString fileNameOf(const QString& title)
{
    QString name;
    // Each run of other characters becomes one dash, and none starts the name: "Julkinen kulutus
    // +1 %" builds "Julkinen-kulutus-1-", the trailing dash is chopped below, and the result is
    // cut to 60 characters.
    for (const QChar c : title.trimmed()) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(u'-'))
            name += u'-';
    }
    while (name.endsWith(u'-'))
        name.chop(1);
    return name.left(60);
}

} // namespace

ScenarioDocument::ScenarioDocument(Session& session, QWidget* window) : QObject(window), session_(session), window_(window)
{
    // The dialog titles and the file filter come from the text file; the "&" accelerator marks of
    // the menu texts are dropped from the titles.
    askOpenPath = [this](const QString& proposed) {
        return QFileDialog::getOpenFileName(window_, session_.texts.GetBlurb(379).remove(u'&'), proposed,
                                            session_.texts.GetBlurb(388));
    };
    askSavePath = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(window_, session_.texts.GetBlurb(381).remove(u'&'), proposed,
                                            session_.texts.GetBlurb(388));
    };
    askSave = [this](const QString& question) {
        const auto answer = QMessageBox::question(window_, QStringLiteral("Vemla"), question,
                                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                                  QMessageBox::Save);
        // Maps the pressed button to askSave's code: Save 0, Discard 1, and any other answer 2,
        // which the caller treats as cancel.
        return answer == QMessageBox::Save ? 0 : answer == QMessageBox::Discard ? 1 : 2;
    };
    // Every change of the model run re-derives the modified state, so the window title can follow
    // edits.
    connect(&session_.run, &ModelRun::changed, this, [this] { touched(); });
}

Scenario ScenarioDocument::current() const
{
    // The game's environment counts only while withGame_ is set; the data-set fingerprint is left
    // out because comparing content does not need its two file reads.
    const int env = withGame_ && gameEnvironment ? gameEnvironment() : 0;
    const bool easy = gameEasy ? gameEasy() : true;
    return ScenarioOfSession(session_, env, easy, false);
}

void ScenarioDocument::markSaved()
{
    // The snapshot that later states are compared with; modified_ is cleared directly because the
    // state now equals it.
    saved_ = current();
    modified_ = false;
    // The menus show the list as it stands (an empty submenu would not open).
    for (const auto& [menu, game] : recentMenus_)
        fillRecentMenu(menu, game);
    Q_EMIT stateChanged();
}

bool ScenarioDocument::isModified() const
{
    // Worked out by content each time, so an edit undone by hand gives false again.
    return !current().sameContent(saved_);
}

void ScenarioDocument::touched()
{
    const bool now = isModified();
    // Emits only when the answer flips, not on every edit.
    if (now != modified_) {
        modified_ = now;
        Q_EMIT stateChanged();
    }
}

QString ScenarioDocument::displayName() const
{
    const QString title = InLanguage(session_.scenario.title, session_.Lang == QStringLiteral("EN"));
    if (!title.isEmpty())
        return title;
    if (!session_.scenario.file.isEmpty())
        return QFileInfo(session_.scenario.file).fileName();
    return session_.texts.GetBlurb(384);
}

bool ScenarioDocument::open(bool fromGame)
{
    if (!maybeSave())
        return false;
    // The dialog starts in the current file's folder, else in the work directory.
    const QString start = session_.scenario.file.isEmpty() ? session_.WorkDir : QFileInfo(session_.scenario.file).path();
    const QString path = askOpenPath(start);
    if (path.isEmpty())
        return false;
    return openPath(path, fromGame);
}

bool ScenarioDocument::openPath(const QString& path, bool fromGame)
{
    MessageSink& sink = session_.sink();
    QString error;
    const std::optional<Scenario> sc = ReadScenarioFile(path, sink, &error);
    if (!sc) {
        // The error from ReadScenarioFile already names the file and the line.
        sink.message(error);
        return false;
    }
    // What this work directory cannot take is named, and the rest is applied only
    // when the user agrees; otherwise nothing changes.
    const QStringList problems = ScenarioProblems(session_, *sc, path);
    if (!problems.isEmpty()
        && !sink.confirm(problems.join(u'\n') + QStringLiteral("\n\n")
                         + sink.say(QStringLiteral("Otetaanko skenaarion muu osa käyttöön?"),
                                    QStringLiteral("Apply the rest of the scenario?"))))
        return false;
    // An environment outside 1..6 means the scenario is not a game scenario.
    const bool game = sc->environment > 0 && sc->environment <= 6;
    // loadGame runs inside ApplyScenario once the basic forecast is made, before the assumptions
    // are applied.
    const bool ok = ApplyScenario(session_, *sc, &error, [&] {
        if (game && loadGame)
            loadGame(sc->environment, sc->easy);
    });
    // The file name, the game flag, the recent list and the saved snapshot are set whether or not
    // the solve succeeded, so the opened scenario counts as unchanged either way.
    session_.scenario.file = path;
    withGame_ = game || fromGame;
    if (!ok)
        sink.message(error);
    addRecent(path);
    markSaved();
    // What the scenario asks the student to look at, as it opens.
    const bool english = session_.Lang == QStringLiteral("EN");
    // Each line break of the description is doubled, so each line shows as its own paragraph; the
    // description is shown only after a successful solve.
    if (ok && !sc->descriptionIn(english).isEmpty())
        sink.info(sc->titleIn(english) + QStringLiteral("\n\n")
                  + sc->descriptionIn(english).replace(u'\n', QStringLiteral("\n\n")));
    return ok;
}

bool ScenarioDocument::save(bool fromGame)
{
    // A scenario not yet in a file asks for a name first.
    if (session_.scenario.file.isEmpty())
        return saveAs(fromGame);
    return saveTo(session_.scenario.file, fromGame);
}

bool ScenarioDocument::saveAs(bool fromGame)
{
    QString proposed = session_.scenario.file;
    if (proposed.isEmpty()) {
        // The proposed name comes from the title in the language in use, e.g. "Verotus" gives
        // "Verotus.vsc" in the session's path; a title with no letters or digits falls back to a
        // text from the text file.
        QString name = fileNameOf(InLanguage(session_.scenario.title, session_.Lang == QStringLiteral("EN")));
        if (name.isEmpty())
            name = session_.texts.GetBlurb(390);
        proposed = session_.path(name + u'.' + QString::fromLatin1(ScenarioSuffix));
    }
    const QString path = askSavePath(proposed);
    if (path.isEmpty())
        return false;
    // The suffix is added after the dialog, so a name typed without it still gives a scenario
    // file.
    return saveTo(withSuffix(path), fromGame);
}

bool ScenarioDocument::saveTo(const QString& path, bool fromGame)
{
    // Once set, withGame_ stays set until openPath sets it again from the opened scenario.
    withGame_ = withGame_ || fromGame;
    const int env = withGame_ && gameEnvironment ? gameEnvironment() : 0;
    // Unlike current(), this includes the data-set fingerprint, which the file records.
    const Scenario sc = ScenarioOfSession(session_, env, gameEasy ? gameEasy() : true, true);
    QString error;
    if (!WriteScenarioFile(path, sc, &error)) {
        session_.sink().message(path + QStringLiteral(": ") + error);
        return false;
    }
    // The file name changes only after a successful write.
    session_.scenario.file = path;
    session_.sink().saved(path);
    session_.LogLines << session_.sink().say(QStringLiteral("Skenaario tallennettu: "), QStringLiteral("Scenario saved: ")) + path;
    addRecent(path);
    markSaved();
    return true;
}

bool ScenarioDocument::editDetails()
{
    // Only the language in use is edited; the other language's title and description are kept as
    // they are.
    const size_t l = session_.Lang == QStringLiteral("EN") ? 1 : 0;
    QDialog dialog(window_);
    dialog.setObjectName(QStringLiteral("frmSkenaario"));
    dialog.setWindowTitle(session_.texts.GetBlurb(383).remove(u'&').remove(QStringLiteral("...")));
    auto* form = new QFormLayout(&dialog);
    auto* title = new QLineEdit(session_.scenario.title[l], &dialog);
    title->setObjectName(QStringLiteral("edtSkenaarioOtsikko"));
    auto* description = new QPlainTextEdit(session_.scenario.description[l], &dialog);
    description->setObjectName(QStringLiteral("memSkenaarioKuvaus"));
    form->addRow(session_.texts.GetBlurb(385), title);
    form->addRow(session_.texts.GetBlurb(386), description);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(520, 300);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    session_.scenario.title[l] = title->text().trimmed();
    session_.scenario.description[l] = description->toPlainText().trimmed();
    // stateChanged is emitted even when touched did not flip the state, because the display name
    // follows the title.
    touched();
    Q_EMIT stateChanged();
    return true;
}

bool ScenarioDocument::maybeSave()
{
    if (!isModified())
        return true;
    const QString question = session_.texts.GetBlurb(387).arg(displayName());
    switch (askSave(question)) {
    case 0:
        // The save keeps the game setting the document already has; a failed or cancelled save
        // returns false, so the caller's action stops.
        return save(withGame_);
    case 1:
        return true;
    default:
        return false;
    }
}

QStringList ScenarioDocument::recentFiles() const
{
    // Without readRecent the list is empty.
    return readRecent ? readRecent() : QStringList();
}

void ScenarioDocument::addRecent(const QString& path)
{
    if (!writeRecent)
        return;
    // Paths are kept absolute and unique, newest first, and at most four: opening b with [a, b, c,
    // d] gives [b, a, c, d].
    QStringList list = recentFiles();
    const QString full = QFileInfo(path).absoluteFilePath();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > MaxRecent)
        list.removeLast();
    writeRecent(list);
}

void ScenarioDocument::fillRecentMenu(QMenu* menu, bool fromGame)
{
    menu->clear();
    const QStringList list = recentFiles();
    int n = 0;
    for (const QString& path : list) {
        // The "&n" prefix gives the entries the accelerators 1 to 4.
        QAction* a = menu->addAction(u'&' + QString::number(++n) + u' ' + QFileInfo(path).fileName());
        a->setToolTip(path);
        a->setObjectName(QStringLiteral("mnuViimeisin%1").arg(n));
        connect(a, &QAction::triggered, this, [this, path, fromGame] {
            // Unsaved changes are asked about before a recent file replaces the alternative.
            if (maybeSave())
                openPath(path, fromGame);
        });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(session_.texts.GetBlurb(389));
    clear->setObjectName(QStringLiteral("mnuTyhjennaViimeisimmat"));
    clear->setEnabled(!list.isEmpty());
    // Clearing writes an empty list; the submenu shows it the next time it opens.
    connect(clear, &QAction::triggered, this, [this] {
        if (writeRecent)
            writeRecent({});
    });
}

void ScenarioDocument::wireMenu(QMenuBar* bar, const char* prefix)
{
    const QString p = QString::fromLatin1(prefix);
    const bool game = !p.isEmpty();
    // Connects every action with the name "mnu" + prefix + base: prefix "Pol" and base
    // "AvaaSkenaario" give "mnuPolAvaaSkenaario".
    auto on = [&](const QString& base, auto slot) {
        for (QAction* a : bar->findChildren<QAction*>(QStringLiteral("mnu") + p + base))
            connect(a, &QAction::triggered, this, slot);
    };
    on(QStringLiteral("AvaaSkenaario"), [this, game] { open(game); });
    on(QStringLiteral("TallennaSkenaario"), [this, game] { save(game); });
    on(QStringLiteral("TallennaNimella"), [this, game] { saveAs(game); });
    on(QStringLiteral("SkenaarioTiedot"), [this] { editDetails(); });
    // The submenu is refilled each time it opens and is also kept for markSaved to refill.
    if (auto* recent = bar->findChild<QMenu*>(QStringLiteral("mnu") + p + QStringLiteral("Viimeisimmat"))) {
        connect(recent, &QMenu::aboutToShow, this, [this, recent, game] { fillRecentMenu(recent, game); });
        recentMenus_.emplace_back(recent, game);
    }
}

} // namespace vemla
