// Vemla: the Orso model workbenches. The executable only reads the command line and
// hands over to the headless solve or to the window.

#include "app/cli.h"
#include "app/gui.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QList<QByteArray> bytes;
    for (int i = 0; i < argc; ++i)
        bytes << QByteArray(argv[i]);
    // A work directory whose path is not UTF-8 (an old Latin-1 "ä") would be opened
    // under replacement characters, another folder than the one meant: the program
    // enters it by its own bytes and works inside it.
    bool inside = false;
    QString error;
    if (!vemla::enterUndecodableWorkDir(bytes, qgetenv("VEMLA_WORKDIR"), &inside, &error)) {
        std::fprintf(stderr, "vemla: %s\n", error.toUtf8().constData());
        return 1;
    }
    // Any other path whose bytes are not UTF-8 is refused: nothing is made in its place.
    if (const QString bad = vemla::undecodableInput(bytes, inside ? QByteArray() : qgetenv("VEMLA_WORKDIR")); !bad.isEmpty()) {
        std::fprintf(stderr, "vemla: %s\n", bad.toUtf8().constData());
        return 2;
    }
    QStringList args;
    for (const QByteArray& b : bytes)
        args << QString::fromLocal8Bit(b);
    vemla::CommandLine cl = vemla::parseCommandLine(args);
    cl.workDirIsCurrent = inside;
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
