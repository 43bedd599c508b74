// The courses shipped in data/: both languages offer the same five courses, every
// line of a course is reached by paging forward page by page, every section opens
// at its own heading, and every marker names something that exists: a chart's
// series in the heading file, a picture of the language, an equation of the
// language's regression listing, a CSV table in data/. The two languages teach the
// same course: their sections and markers correspond one to one.
#include "core/messages.h"
#include "core/textio.h"
#include "course/course.h"
#include "course/regression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

const QStringList kCourses{QStringLiteral("ForVemla"), QStringLiteral("Kierto"), QStringLiteral("PolVemla"),
                           QStringLiteral("Trendi"), QStringLiteral("Vemla")};
const QStringList kLanguages{QStringLiteral("SU"), QStringLiteral("EN")};

// The pictures a course may name, by language. The Finnish picture of the kinds of
// fluctuation keeps the name it has always had.
QStringList picturesOf(const QString& lang)
{
    if (lang == QStringLiteral("SU"))
        return {QStringLiteral("Kiertokulku-SU.jpg"), QStringLiteral("KysyntaTarjonta-SU.jpg"),
                QStringLiteral("TaloudVaihtelunLajit-rato1310.jpg"), QStringLiteral("Tilinpito-SU.jpg"),
                QStringLiteral("Mallikaavio-SU.jpg"), QStringLiteral("Tappio-SU.jpg")};
    return {QStringLiteral("Kiertokulku-EN.jpg"), QStringLiteral("KysyntaTarjonta-EN.jpg"),
            QStringLiteral("TaloudVaihtelunLajit-EN.jpg"), QStringLiteral("Tilinpito-EN.jpg"),
            QStringLiteral("Mallikaavio-EN.jpg"), QStringLiteral("Tappio-EN.jpg")};
}

QString dataFile(const QString& name)
{
    return QDir(QStringLiteral(VEMLA_DATA_DIR)).filePath(name);
}

QStringList dataLines(const QString& name)
{
    return readTextLines(dataFile(name)).value_or(QStringList{});
}

QString courseFile(const QString& course, const QString& lang)
{
    return dataFile(QStringLiteral("kur") + course + u'-' + lang + QStringLiteral(".txt"));
}

// One course read page by page with the page buttons, as a student reads it.
struct PagedCourse {
    QStringList sections;
    std::vector<CourseAction> actions; // every page's, in order
    QString failure;                   // empty when every line was shown once, in order, on pages that fit
};

PagedCourse pageThrough(const QString& file)
{
    PagedCourse r;
    CourseBrowser b;
    if (!b.open(file)) {
        r.failure = QStringLiteral("cannot be read");
        return r;
    }
    r.sections = b.sections();
    const int n = static_cast<int>(b.lines().size());
    int reached = 0; // lines shown so far
    b.first();
    for (int page = 1;; ++page) {
        // The page shows every line after the last page up to CoursePos: no line is
        // lost to a heading that starts the page over.
        const QStringList shown = b.lines().mid(reached, b.CoursePos - reached);
        if (shown.isEmpty() || shown != b.page())
            r.failure = QStringLiteral("page %1 does not show lines %2-%3").arg(page).arg(reached + 1).arg(b.CoursePos);
        if (b.page().size() > 16)
            r.failure = QStringLiteral("page %1 has %2 lines, more than the page panel shows").arg(page).arg(b.page().size());
        for (const QString& line : b.page())
            if (line.size() > 54)
                r.failure = QStringLiteral("a line of page %1 is wider than the page panel: ").arg(page) + line;
        r.actions.insert(r.actions.end(), b.actions().begin(), b.actions().end());
        reached = b.CoursePos;
        if (!b.canForward())
            break;
        if (page > n) {
            r.failure = QStringLiteral("paging does not end");
            return r;
        }
        b.next();
    }
    if (r.failure.isEmpty() && reached != n)
        r.failure = QStringLiteral("paging ends at line %1 of %2").arg(reached).arg(n);
    // Every section of the list opens at its own heading.
    for (int i = 0; i < r.sections.size(); ++i) {
        b.section(i);
        if (b.page().value(0) != u'#' + r.sections[i] || b.currentSection() != i)
            r.failure = QStringLiteral("the section \"%1\" does not open at its heading").arg(r.sections[i]);
    }
    return r;
}

// A marker as both languages write it: pictures by the name before their "-".
std::string languageFree(const CourseAction& a)
{
    static const char* const kinds[] = {"chart ", "picture ", "equation ", "table "};
    return kinds[a.kind] + (a.kind == CourseAction::Picture ? a.argument.section(u'-', 0, 0) : a.argument).toStdString();
}

} // namespace

TEST(ShippedCourses, BothLanguagesOfferTheFiveCourses)
{
    const QStringList files = QDir(QStringLiteral(VEMLA_DATA_DIR)).entryList(QDir::Files);
    for (const QString& lang : kLanguages)
        EXPECT_EQ(CourseNamesOf(files, lang), kCourses) << lang.toStdString();
}

TEST(ShippedCourses, EveryPageIsReachedAndEveryMarkerExists)
{
    QSet<QString> symbols;
    for (const QString& line : dataLines(QStringLiteral("Vemla71.SSU")))
        symbols << line.left(4);
    ASSERT_EQ(symbols.size(), 94);
    for (const QString& course : kCourses) {
        std::map<QString, PagedCourse> paged;
        for (const QString& lang : kLanguages) {
            const QString file = courseFile(course, lang);
            SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
            RecordingSink sink;
            RegressionDisplay reg(sink);
            reg.RegLines = dataLines(QStringLiteral("VemlaReg-%1.txt").arg(lang));
            reg.TheoLines = dataLines(QStringLiteral("orsothe.s%1").arg(lang));
            reg.EqLines = dataLines(QStringLiteral("Vemla71-yhtalot.txt"));
            ASSERT_FALSE(reg.RegLines.isEmpty());

            const PagedCourse p = pageThrough(file);
            EXPECT_TRUE(p.failure.isEmpty()) << p.failure.toStdString();
            EXPECT_GE(p.sections.size(), 4);
            EXPECT_EQ(QSet<QString>(p.sections.begin(), p.sections.end()).size(), p.sections.size())
                << "two sections have the same title";
            // Paging carries out every marker line of the course once.
            int markerLines = 0;
            for (const QString& line : dataLines(QFileInfo(file).fileName()))
                markerLines += line.startsWith(QStringLiteral("£")) || line.startsWith(QStringLiteral("§"));
            EXPECT_EQ(static_cast<int>(p.actions.size()), markerLines);
            for (const CourseAction& a : p.actions) {
                const std::string what = a.argument.toStdString();
                switch (a.kind) {
                case CourseAction::Chart:
                    EXPECT_TRUE(symbols.contains(a.argument)) << "no series " << what;
                    break;
                case CourseAction::Picture:
                    EXPECT_TRUE(picturesOf(lang).contains(a.argument)) << "not a picture of the language: " << what;
                    break;
                case CourseAction::Equation:
                    EXPECT_TRUE(reg.ShowVemlaEquation(a.argument)) << "no equation " << what;
                    EXPECT_EQ(reg.block().key.toStdString(), what);
                    break;
                case CourseAction::TableChart:
                    EXPECT_TRUE(QFile::exists(dataFile(a.argument))) << "no table " << what;
                    break;
                }
            }
            EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join(u'\n').toStdString();
            paged[lang] = p;
        }
        // The Finnish and the English course correspond section by section and
        // marker by marker.
        const PagedCourse &su = paged[QStringLiteral("SU")], &en = paged[QStringLiteral("EN")];
        EXPECT_EQ(su.sections.size(), en.sections.size()) << course.toStdString();
        ASSERT_EQ(su.actions.size(), en.actions.size()) << course.toStdString();
        for (size_t i = 0; i < su.actions.size(); ++i)
            EXPECT_EQ(languageFree(su.actions[i]), languageFree(en.actions[i])) << course.toStdString() << " marker " << i + 1;
    }
}

TEST(ShippedCourses, ThePicturesTheyNameAreShipped)
{
    for (const QString& lang : kLanguages)
        for (const QString& course : kCourses)
            for (const CourseAction& a : pageThrough(courseFile(course, lang)).actions) {
                if (a.kind != CourseAction::Picture)
                    continue;
                // A JPEG picture of the work directory, as the picture panel loads it.
                QFile f(dataFile(a.argument));
                if (!f.open(QIODevice::ReadOnly)) {
                    ADD_FAILURE() << course.toStdString() << '-' << lang.toStdString() << ": " << a.argument.toStdString()
                                  << " is not in data/";
                    continue;
                }
                EXPECT_TRUE(f.read(3) == QByteArray("\xFF\xD8\xFF", 3)) << a.argument.toStdString() << " is no JPEG file";
            }
}
