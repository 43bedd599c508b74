#include "app/gui.h"

#include "app/mainwindow.h"
#include "core/messages.h"
#include "core/workdir.h"
#include "model/session.h"

#include "core/textio.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <functional>

namespace vemla {

namespace {

// Shows the engine's messages in message boxes. Messages that come in a row (a
// file with many faults) wait until the program is back in its event loop and
// then show in one box with their count; every message also goes into the
// program log.
class DialogSink : public MessageSink {
public:
    QStringList* log = nullptr;
    std::function<void(const QString&)> onSaved; // the window's status bar
    std::function<void(const QString&)> onNotice;
    void notice(const QString& text) override
    {
        if (log)
            *log << text;
        if (onNotice)
            onNotice(text);
        else
            message(text);
    }
    void saved(const QString& path) override
    {
        if (log)
            *log << say(QStringLiteral("Tallennettu: "), QStringLiteral("Saved: ")) + path;
        if (onSaved)
            onSaved(path);
    }
    void info(const QString& text) override
    {
        const bool faults = faults_;
        message(text);
        faults_ = faults;
    }
    void message(const QString& text) override
    {
        if (log)
            *log << text;
        faults_ = true;
        batch_.add(text);
        if (!scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, [this] { flush(); });
        }
    }
    void fatal(const QString& text) override
    {
        if (log)
            *log << text;
        flush();
        QMessageBox::critical(nullptr, QStringLiteral("Vemla"), text);
    }
    bool confirm(const QString& question) override
    {
        if (log)
            *log << question;
        flush();
        return QMessageBox::question(nullptr, QStringLiteral("Vemla"), question) == QMessageBox::Yes;
    }
    void flush()
    {
        scheduled_ = false;
        if (batch_.empty())
            return;
        const QString text = batch_.take(moreMessagesText, QStringLiteral("Vemla.log"));
        // Faults show with the warning icon; a box of information only, without it.
        const bool faults = faults_;
        faults_ = false;
        if (faults)
            QMessageBox::warning(nullptr, QStringLiteral("Vemla"), text);
        else
            QMessageBox::information(nullptr, QStringLiteral("Vemla"), text);
    }

private:
    MessageBatch batch_;
    bool scheduled_ = false;
    bool faults_ = false; // the waiting messages hold a fault
};

} // namespace

bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int runGui(int argc, char** argv, const CommandLine& cl)
{
    const bool grabbing = !cl.grabDir.isEmpty();
    if (grabbing && !haveDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!haveDisplay()) {
        std::fputs("vemla: there is no display to open the window on.\n"
                   "  Run it on a desktop, or under a virtual display:  xvfb-run build/vemla\n"
                   "  or solve the model without a window:              build/vemla solve\n"
                   "  or draw every tab into pictures:                  build/vemla --grab DIR\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vemla"));
    DialogSink dialogs;
    StderrSink printed;
    printed.yesToAll = cl.restore;
    MessageSink& sink = grabbing ? static_cast<MessageSink&>(printed) : static_cast<MessageSink&>(dialogs);
    Session session(sink);
    dialogs.log = &session.LogLines;
    session.WorkDir = cl.workDirIsCurrent ? QStringLiteral(".") : resolveWorkDir(cl.workDir);
    session.setLanguage(cl.lang);
    // A start that fails still shows its messages and leaves them in the log.
    auto failed = [&] {
        dialogs.flush();
        if (!session.LogLines.isEmpty() && QFileInfo(session.WorkDir).isDir())
            writeTextFileAtomic(session.path(QStringLiteral("Vemla.log")), session.LogLines);
        return 1;
    };
    // The questions about the work directory come before the window, which loads
    // Qt's own Finnish texts: in Finnish their buttons get them here, for as long
    // as the questions last.
    {
        QTranslator early;
        const bool finnish = cl.lang == QStringLiteral("SU") && MainWindow::loadFinnishQtTexts(early)
            && QCoreApplication::installTranslator(&early);
        const bool ready = ensureWorkDir(session.WorkDir, sink);
        if (finnish)
            QCoreApplication::removeTranslator(&early);
        if (!ready)
            return failed();
    }
    MainWindow w(session);
    dialogs.onSaved = [&w](const QString& path) { w.showSaved(path); };
    dialogs.onNotice = [&w](const QString& text) { w.showNotice(text); };
    if (grabbing) {
        if (!w.formActivate())
            return 1;
        QString error;
        if (!w.grabTabs(cl.grabDir, &error)) {
            sink.message(error);
            return 1;
        }
        return 0; // the log is not written
    }
    w.show();
    if (!w.formActivate())
        return w.endRequested() ? (dialogs.flush(), w.exitCode()) : failed();
    if (!cl.scenario.isEmpty())
        w.openScenario(QFileInfo(cl.scenario).absoluteFilePath());
    return QApplication::exec();
}

} // namespace vemla
