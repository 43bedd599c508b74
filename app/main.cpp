// Vemla: the Orso model workbenches. The executable only reads the command line and
// hands over to the headless solve or to the window.

#include "app/cli.h"
#include "app/gui.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QStringList args;
    QList<QByteArray> bytes;
    for (int i = 0; i < argc; ++i) {
        bytes << QByteArray(argv[i]);
        args << QString::fromLocal8Bit(argv[i]);
    }
    // A path whose bytes are not UTF-8 would be opened under replacement characters:
    // another folder than the one meant. Say so and make nothing.
    if (const QString bad = vemla::undecodableInput(bytes, qgetenv("VEMLA_WORKDIR")); !bad.isEmpty()) {
        std::fprintf(stderr, "vemla: %s\n", bad.toUtf8().constData());
        return 2;
    }
    const vemla::CommandLine cl = vemla::parseCommandLine(args);
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "vemla: %s\n", cl.error.toLocal8Bit().constData());
        return 2;
    }
    if (cl.help) {
        std::fputs(vemla::helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (cl.version) {
        std::fputs(vemla::versionText().toUtf8().constData(), stdout);
        return 0;
    }
    if (cl.solve) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("vemla"));
        return vemla::runSolve(cl);
    }
    return vemla::runGui(argc, argv, cl);
}
