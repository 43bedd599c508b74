// Draws the study pictures of the studies viewer (seven concepts, in Finnish and
// English) and the course pictures of the guided course as JPEG files:
//
//   vemla-pictures DATADIR OUTDIR
//   vemla-pictures --list
//
// The pictures explain their concepts with the model's own equations and data: the
// series, the basic forecast, the regression listings and the policy game's first
// environment are read from DATADIR, so a remade economy remakes the pictures (run
// it with OUTDIR = DATADIR after every new series file). --list prints the names
// and sizes of the pictures and draws nothing.

#include "tools/pictures/catalogue.h"
#include "tools/pictures/economy.h"

#include <QGuiApplication>
#include <cstdio>

using namespace vemla::pictures;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == QStringLiteral("--list")) {
        for (const PictureName& p : PictureNames())
            std::printf("%s %dx%d\n", qPrintable(p.file), p.width, p.height);
        return 0;
    }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vemla-pictures DATADIR OUTDIR\n       vemla-pictures --list\n");
        return 2;
    }
    Economy economy;
    QString error;
    if (!economy.load(args[1], &error)) {
        std::fprintf(stderr, "vemla-pictures: %s\n", qPrintable(error));
        return 1;
    }
    QStringList written;
    if (!MakePictures(economy, args[2], 85, &written, &error)) {
        std::fprintf(stderr, "vemla-pictures: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "vemla-pictures: %lld pictures in %s\n", static_cast<long long>(written.size()), qPrintable(args[2]));
    return 0;
}
