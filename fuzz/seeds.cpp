// vemla-fuzz-seeds DATADIR OUTDIR: the seed corpus of every fuzz target, one
// folder per target (OUTDIR/<target>/), from the shipped files of DATADIR.
// vemla-fuzz-seeds --list: the names of the targets, one a line.
#include "fuzz/harness.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace vemla::fuzz;
    if (argc == 2 && QLatin1String(argv[1]) == QLatin1String("--list")) {
        for (const Target& t : Targets())
            std::printf("%s\n", t.name);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: vemla-fuzz-seeds DATADIR OUTDIR | --list\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (const Target& t : Targets()) {
        const QString dir = out.filePath(QLatin1String(t.name));
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "%s cannot be made\n", qPrintable(dir));
            return 1;
        }
        for (const Seed& s : SeedsOf(t, data)) {
            QFile f(QDir(dir).filePath(QStringLiteral("seed-") + s.name));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(s.bytes) != s.bytes.size()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(f.fileName()), qPrintable(f.errorString()));
                return 1;
            }
        }
    }
    return 0;
}
