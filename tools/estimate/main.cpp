// Estimates the Orso model's behavioural equations from the series file and
// writes the model's own listings.
//
// Usage: vemla-estimate DATADIR [OUTDIR]
//   reads DATADIR/Vemla71.tre, Vemla71.SSU, Vemla71.SEN, orsothe.sSU, orsothe.sEN
//   and AssVemla.txt; writes VemlaReg-SU.txt, VemlaReg-EN.txt, VemlaPM-SU.pas,
//   VemlaPM-EN.pas and Vemla71-yhtalot.txt into OUTDIR (default DATADIR).
// Nothing is written when any equation cannot be estimated.
// On stderr: one line per estimated equation, with the largest distance of the
// model's coefficients from the estimates in standard errors.

#include "tools/estimate/listings.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <cstdio>

using namespace vemla::est;

namespace {

void say(const QString& s)
{
    std::fputs(s.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2 || args.size() > 3 || args[1].startsWith(u'-')) {
        say(QStringLiteral("usage: vemla-estimate DATADIR [OUTDIR]"));
        return 2;
    }
    const QString dataDir = args[1];
    const QString outDir = args.size() == 3 ? args[2] : dataDir;

    QString error;
    DataSet ds;
    if (!LoadDataSet(dataDir, &ds, &error)) {
        say(QStringLiteral("vemla-estimate: ") + error);
        return 1;
    }
    std::vector<Block> blocks;
    Listings listings;
    if (!MakeListings(ds, &listings, &error, &blocks)) {
        say(QStringLiteral("vemla-estimate: ") + error + QStringLiteral("; nothing written"));
        return 1;
    }
    for (const Block& b : blocks) {
        const OlsFit& f = b.est.fit;
        double worst = std::fabs(f.coef[0] - b.est.modelConstant) / f.stdErr[0];
        for (size_t j = 0; j < b.est.regressors.size(); ++j)
            worst = std::max(worst, std::fabs(f.coef[j + 1] - b.est.regressors[j].coef) / f.stdErr[j + 1]);
        say(QStringLiteral("%1 %2-%3  RR %4  DW %5  model within %6 standard errors")
                .arg(b.key.leftJustified(9, u' '))
                .arg(b.est.firstYear(ds.series))
                .arg(b.est.lastYear(ds.series))
                .arg(f.rSquared, 0, 'f', 4)
                .arg(f.durbinWatson, 0, 'f', 2)
                .arg(worst, 0, 'f', 1));
    }
    if (!WriteListings(outDir, listings, &error)) {
        say(QStringLiteral("vemla-estimate: ") + error);
        return 1;
    }
    return 0;
}
