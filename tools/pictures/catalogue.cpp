/*
 * Lists the studies viewer's concepts, names every picture the tool makes, and draws and saves
 * them all. StudyConcepts fixes the order, and both PictureNames and MakePictures walk it the same
 * way (each concept, Finnish then English, pages 1..n, then the course pictures), so the names
 * match the files written. MakePictures clears the shared QuotedFigures record, sets Canvas::where
 * to each file name before that picture's canvas is made, and writes the figures file only after
 * every picture has been saved. The first failed write stops it with false and *error set.
 */
#include "tools/pictures/catalogue.h"

#include "core/textio.h"

#include "tools/pictures/pages.h"

#include <QDir>
#include <QImageWriter>

namespace vemla::pictures {

// The order here is the order of the stems, the names and the files; each concept's page count is
// the size of its pages vector.
std::vector<Concept> StudyConcepts()
{
    return {
        {QStringLiteral("Funktio"), "Funktio", "Function", FunctionPages()},
        {QStringLiteral("Derivaatta"), "Derivaatta", "Derivative", DerivativePages()},
        {QStringLiteral("Jousto"), "Jousto", "Elasticity", ElasticityPages()},
        {QStringLiteral("Trendi"), "Trendi", "Trend", TrendPages()},
        {QStringLiteral("Regressio"), "Regressio", "Regression", RegressionPages()},
        {QStringLiteral("Gauss-Seidel"), "Gauss-Seidel", "Gauss-Seidel", GaussSeidelPages()},
        {QStringLiteral("Tappiofunktio"), "Tappiofunktio", "Loss function", LossPages()},
    };
}

QStringList StudyStems()
{
    QStringList stems;
    for (const Concept& c : StudyConcepts())
        stems << c.stem;
    return stems;
}

namespace {

// Finnish pages take "SU" and English "EN", e.g. ("Trendi", true, 3) gives "Trendi-EN-3.jpg".
QString studyFile(const QString& stem, bool en, int page)
{
    return stem + (en ? QStringLiteral("-EN-") : QStringLiteral("-SU-")) + QString::number(page) + QStringLiteral(".jpg");
}

} // namespace

std::vector<PictureName> PictureNames()
{
    std::vector<PictureName> names;
    for (const Concept& c : StudyConcepts())
        for (bool en : {false, true})
            for (size_t k = 0; k < c.pages.size(); ++k) {
                // Pages count from 1 in names, while the vector index starts at 0.
                const int page = static_cast<int>(k) + 1;
                names.push_back({studyFile(c.stem, en, page), StudyW, StudyH, c.stem,
                                 en ? QStringLiteral("EN") : QStringLiteral("SU"), page});
            }
    // Course pictures have an empty stem and page 0, which tells them apart from study pages.
    for (const CoursePicture& p : CoursePictures())
        names.push_back({p.file, CourseW, CourseH, QString(), p.en ? QStringLiteral("EN") : QStringLiteral("SU"), 0});
    return names;
}

QString SourceSeries(const Lang& l)
{
    return l.t("Vemla71.tre", "Vemla71.tre");
}

QString SourceForecast(const Lang& l)
{
    return l.t("perusennuste", "basic forecast");
}

// The listing file name carries the language's code, so each language quotes its own listing.
QString SourceListing(const Lang& l)
{
    return QStringLiteral("VemlaReg-") + l.code() + QStringLiteral(".txt");
}

QString SourcePolicy(const Lang& l)
{
    return l.t("polenv01.DAT, perusennuste", "polenv01.DAT, basic forecast");
}

bool MakePictures(const Economy& economy, const QString& outDir, int quality, QStringList* written, QString* error)
{
    QDir().mkpath(outDir);
    const QDir out(outDir);
    // Emptied first so that only what this run's pages record is written to the figures file.
    QuotedFigures().clear();
    // Writes one JPEG at the given quality, optimized and progressive; on failure *error gets the
    // full path and the writer's message, on success the bare file name, not the path, joins
    // *written.
    auto save = [&](const QImage& image, const QString& file) {
        QImageWriter w(out.filePath(file), "jpg");
        w.setQuality(quality);
        w.setOptimizedWrite(true);
        w.setProgressiveScanWrite(true);
        if (!w.write(image)) {
            *error = out.filePath(file) + QStringLiteral(": ") + w.errorString();
            return false;
        }
        *written << file;
        return true;
    };
    for (const Concept& c : StudyConcepts())
        for (bool en : {false, true}) {
            const Lang l{en};
            const int pages = static_cast<int>(c.pages.size());
            for (int k = 1; k <= pages; ++k) {
                const StudyPage& page = c.pages[static_cast<size_t>(k - 1)];
                const QString file = studyFile(c.stem, en, k);
                Canvas::where = file;
                Canvas canvas(StudyW, StudyH, l);
                // The band's second text reads e.g. "Trend  3/5": the concept's title, two spaces,
                // page and page count.
                canvas.band(l.t(page.fi, page.en),
                            l.t(c.fi, c.en) + QStringLiteral("  ") + QString::number(k) + QStringLiteral("/")
                                + QString::number(pages));
                // The drawer returns its data source; an empty one leaves the footer without the
                // "Numbers:" part.
                const QString source = page.draw(canvas, economy);
                canvas.footer(l.t("Vemla – Opinnot", "Vemla – Studies"),
                              source.isEmpty() ? QString() : l.t("Luvut: ", "Numbers: ") + source);
                if (!save(canvas.finish(), file))
                    return false;
            }
        }
    for (const CoursePicture& p : CoursePictures()) {
        Canvas::where = p.file;
        Canvas canvas(CourseW, CourseH, Lang{p.en});
        p.draw(canvas);
        if (!save(canvas.finish(), p.file))
            return false;
    }
    // The figures each picture quotes, beside the pictures: a remade economy with
    // pictures left as they were shows in the test that draws them again.
    QStringList lines{QStringLiteral("# The figures each picture quotes"), QString(),
                      QStringLiteral("Written by vemla-pictures with the pictures, from the data they were drawn from: every "
                                     "number of each picture in the order it was drawn. The test "
                                     "`Pictures.TheToolDrawsExactlyTheNamedPictures` draws them again from the shipped data "
                                     "and compares. Remake both with `build/tools/vemla-pictures data data`."),
                      QString()};
    // Files with no name or no figures are skipped; each other line reads e.g. "-
    // `Trendi-EN-3.jpg`: a | b".
    for (const auto& [file, figures] : QuotedFigures())
        if (!file.isEmpty() && !figures.isEmpty())
            lines << QStringLiteral("- `") + file + QStringLiteral("`: ") + figures.join(QStringLiteral(" | "));
    // Written atomically and last, so it appears only when every picture was saved; its name is
    // the last entry of *written.
    if (!writeTextFileAtomic(out.filePath(FiguresFile), lines, error))
        return false;
    *written << FiguresFile;
    return true;
}

} // namespace vemla::pictures
