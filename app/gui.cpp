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
    if (!haveDisplay()) {
        std::fputs("vemla: there is no display to open the window on.\n"
                   "  Run it on a desktop, or under a virtual display:  xvfb-run build/vemla\n"
                   "  or solve the model without a window:              build/vemla solve\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vemla"));
    DialogSink sink;
    Session session(sink);
    session.WorkDir = resolveWorkDir(cl.workDir);
    session.setLanguage(cl.lang);
    if (!ensureWorkDir(session.WorkDir, sink))
        return 1;
    try {
        if (!session.startModel())
            return 1;
    } catch (const FatalError&) {
        return 1;
    }
    MainWindow w(session);
    w.showSession();
    w.show();
    return QApplication::exec();
}

} // namespace vemla
