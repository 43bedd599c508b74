// The study and course pictures of the data folder: every picture the pictures tool
// names is there, reads as a JPEG of its size, the studies viewer finds every
// concept's pages in both languages without gaps, and the tool draws exactly the
// pictures it names.

#include "studies/studies.h"
#include "tools/pictures/catalogue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <set>

using namespace vemla;
using namespace vemla::pictures;

namespace {

const QString kData = QStringLiteral(VEMLA_DATA_DIR);

// What is wrong with a picture file, empty when it is a JPEG of the size named.
QString checkPicture(const QString& dir, const PictureName& p)
{
    const QString path = QDir(dir).filePath(p.file);
    if (!QFileInfo::exists(path))
        return p.file + QStringLiteral(": missing");
    QImageReader reader(path);
    if (reader.format() != "jpeg")
        return p.file + QStringLiteral(": not a JPEG (") + QString::fromLatin1(reader.format()) + u')';
    const QImage image = reader.read();
    if (image.isNull())
        return p.file + QStringLiteral(": does not decode: ") + reader.errorString();
    if (image.size() != QSize(p.width, p.height))
        return p.file + QStringLiteral(": %1x%2, not %3x%4").arg(image.width()).arg(image.height()).arg(p.width).arg(p.height);
    return QString();
}

QStringList problems(const QString& dir)
{
    QStringList found;
    for (const PictureName& p : PictureNames()) {
        const QString problem = checkPicture(dir, p);
        if (!problem.isEmpty())
            found << problem;
    }
    return found;
}

} // namespace

TEST(Pictures, EveryNamedPictureIsInTheDataFolderAsAJpegOfItsSize)
{
    const std::vector<PictureName> names = PictureNames();
    int study = 0, course = 0;
    for (const PictureName& p : names)
        (p.stem.isEmpty() ? course : study) += 1;
    EXPECT_GT(study, 0);
    EXPECT_GT(course, 0);
    const QStringList found = problems(kData);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString() << "\n(remake them: vemla-pictures data data)";
}

TEST(Pictures, EveryConceptHasThreeToSixPagesInBothLanguagesWithoutGaps)
{
    // The tool's stems are the studies viewer's, in its order.
    QStringList viewerStems;
    for (int k = 1; k <= ConceptCount; ++k)
        viewerStems << ConceptStem(k);
    ASSERT_EQ(StudyStems().join(u' ').toStdString(), viewerStems.join(u' ').toStdString());

    std::map<std::pair<QString, QString>, int> pages; // (stem, language) -> pages named
    for (const PictureName& p : PictureNames())
        if (!p.stem.isEmpty())
            pages[{p.stem, p.lang}] = std::max(pages[{p.stem, p.lang}], p.page);

    const QStringList files = QDir(kData).entryList(QDir::Files);
    const struct {
        const char* lang;
        int langNo;
    } languages[] = {{"SU", 1}, {"EN", 2}};
    for (const QString& stem : viewerStems)
        for (const auto& l : languages) {
            const QString lang = QLatin1String(l.lang);
            SCOPED_TRACE((stem + u' ' + lang).toStdString());
            const int n = pages[{stem, lang}];
            EXPECT_GE(n, 3);
            EXPECT_LE(n, 6);
            // The data folder holds pages 1..n of the language and no other.
            const QRegularExpression own(QRegularExpression::anchoredPattern(QRegularExpression::escape(stem) + u'-' + lang
                                                                             + QStringLiteral("-(\\d+)\\.jpg")),
                                         QRegularExpression::CaseInsensitiveOption);
            std::set<int> present, expected;
            for (const QString& f : files)
                if (const QRegularExpressionMatch m = own.match(f); m.hasMatch())
                    present.insert(m.captured(1).toInt());
            for (int k = 1; k <= n; ++k)
                expected.insert(k);
            EXPECT_EQ(present, expected);
            // The viewer counts the same pages and shows the language's own pictures.
            StudiesViewer viewer(kData, lang, l.langNo);
            viewer.open(static_cast<int>(viewerStems.indexOf(stem)) + 1);
            ASSERT_EQ(viewer.OpiPages, n);
            for (int k = 1; k <= n; ++k)
                EXPECT_EQ(QFileInfo(viewer.pictureFile(k)).fileName().toUpper().toStdString(),
                          (stem + u'-' + lang + u'-' + QString::number(k) + QStringLiteral(".jpg")).toUpper().toStdString());
        }
}

TEST(Pictures, TheToolDrawsExactlyTheNamedPictures)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess tool;
    tool.start(QStringLiteral(VEMLA_PICTURES_EXE), {kData, out.path()});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    QStringList named{FiguresFile};
    for (const PictureName& p : PictureNames())
        named << p.file;
    QStringList written = QDir(out.path()).entryList(QDir::Files);
    named.sort();
    written.sort();
    EXPECT_EQ(written.join(u' ').toStdString(), named.join(u' ').toStdString());
    const QStringList found = problems(out.path());
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();

    // The figures the shipped pictures quote are the ones the shipped data give: a
    // picture whose figures differ was drawn from other data (or other text).
    auto figures = [](const QString& dir) {
        std::map<QString, QString> byFile;
        QFile f(QDir(dir).filePath(FiguresFile));
        if (f.open(QIODevice::ReadOnly))
            for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
                if (line.startsWith(QStringLiteral("- `")))
                    byFile[line.section(u'`', 1, 1)] = line.section(QStringLiteral("`: "), 1);
        return byFile;
    };
    const auto shipped = figures(kData), drawn = figures(out.path());
    EXPECT_FALSE(drawn.empty());
    for (const auto& [file, quoted] : drawn) {
        const auto it = shipped.find(file);
        EXPECT_TRUE(it != shipped.end() && it->second == quoted)
            << file.toStdString() << " quotes other figures than the shipped data give (remake: vemla-pictures data data):\n  shipped "
            << (it == shipped.end() ? std::string("(none)") : it->second.toStdString()) << "\n  drawn   " << quoted.toStdString();
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
