#include "app/gui.h"

#include "app/mainwindow.h"
#include "core/messages.h"
#include "core/workdir.h"
#include "model/session.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace vemla {

namespace {

// Shows the engine's messages in message boxes.
class DialogSink : public MessageSink {
public:
    void message(const QString& text) override { QMessageBox::information(nullptr, QStringLiteral("Vemla"), text); }
    void fatal(const QString& text) override { QMessageBox::critical(nullptr, QStringLiteral("Vemla"), text); }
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
    MessageSink& sink = grabbing ? static_cast<MessageSink&>(printed) : static_cast<MessageSink&>(dialogs);
    Session session(sink);
    session.WorkDir = resolveWorkDir(cl.workDir);
    session.setLanguage(cl.lang);
    if (!ensureWorkDir(session.WorkDir, sink))
        return 1;
    MainWindow w(session);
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
        return w.endRequested() ? w.exitCode() : 1;
    return QApplication::exec();
}

} // namespace vemla
