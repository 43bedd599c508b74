// The course engine: the regression listing's blocks, stepping through equations
// and theories, course paging and names, and the studies viewer's pages.
#include "core/messages.h"
#include "core/textio.h"
#include "course/course.h"
#include "course/regression.h"
#include "studies/studies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

const QStringList kExampleBlock{
    QStringLiteral("Key:   XGSF-X"),
    QStringLiteral("XGSF#  := { Tavara- ja palveluvienti                          mrd 90 mk    log }"),
    QStringLiteral("-    5.17 { * CNST      12 sarja ykkösiä vakiotermin laskemise, Exp(5.17)=0.01 }"),
    QStringLiteral("+    1.86 * QGEF#  {    27 OECD-maiden bruttokansantuotos     100 mrd 75 d log }"),
    QStringLiteral("+   0.976 * XPUC#  {   6.5 Vientihinnat/Yksikkötyökustannus   (XGSP/ULCC)  log }"),
    QStringLiteral("{ F   601 (4,29)        t  RR 0.977  DW  0.9  SD   0.1  Ro 0.56      (20040201)}"),
    QStringLiteral(" "),
    QStringLiteral("1968 |       *:  |  0,005  3,756  4,414  0,737 :"),
    QStringLiteral("1969 |        *  |  0,037  3,881  4,468  0,761 :"),
    QStringLiteral("                      e    XGSF*  QGEF   XPUC"),
};

QStringList bundled(const QString& name)
{
    return readTextLines(QStringLiteral(VEMLA_DATA_DIR "/") + name).value_or(QStringList{});
}

} // namespace

TEST(Regression, TheExampleBlock)
{
    RecordingSink sink;
    RegBlock b;
    ASSERT_TRUE(ReadRegBlock(QStringList{QStringLiteral("other")} + kExampleBlock, QStringLiteral("XGSF-X"), sink, &b));
    ASSERT_EQ(b.terms.size(), 3u);
    EXPECT_DOUBLE_EQ(b.Coef[1], -5.17);
    EXPECT_DOUBLE_EQ(b.Coef[2], 1.86);
    EXPECT_DOUBLE_EQ(b.Coef[3], 0.976);
    EXPECT_EQ(b.terms[0].symbol, QStringLiteral("CNST"));
    EXPECT_EQ(b.terms[1].symbol, QStringLiteral("QGEF"));
    EXPECT_EQ(b.terms[1].label, QStringLiteral("+    1.86 * QGEF#  "));
    EXPECT_TRUE(b.terms[2].comment.startsWith(QStringLiteral("{   6.5")));
    const std::array<QString, 5> stats{QStringLiteral("{ F   601 (4,29)       "), QStringLiteral(" t  RR 0.977 "),
                                       QStringLiteral(" DW  0.9 "), QStringLiteral("SD   0.1  "),
                                       QStringLiteral("Ro 0.56      (20040201)}")};
    EXPECT_EQ(b.stats, stats);
    // The Rho window's value: characters 3 to 7 of the Rho label.
    EXPECT_EQ(b.stats[4].mid(2, 5), QStringLiteral(" 0.56"));
    // Two residual rows; the contributions add up to the fitted value.
    ASSERT_EQ(b.Resid.size(), 2u);
    EXPECT_DOUBLE_EQ(b.Resid[0], 0.005);
    EXPECT_DOUBLE_EQ(b.Fitted[0], 3.756);
    EXPECT_EQ(b.NRegCols, 3);
    EXPECT_NEAR(b.Contrib[0][3], -5.17 + 1.86 * 4.414 + 0.976 * 0.737, 1e-12);
    EXPECT_NEAR(b.Contrib[0][3], b.Fitted[0], 0.01);
    EXPECT_EQ(b.text.size(), 7); // the key line and the block up to the empty line
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_FALSE(ReadRegBlock(kExampleBlock, QStringLiteral("NONE-X"), sink, &b));
}

TEST(Regression, BundledListingsTheoriesAndSteps)
{
    for (const char* lang : {"SU", "EN"}) {
        RecordingSink sink;
        RegressionDisplay r(sink);
        r.RegLines = bundled(QStringLiteral("VemlaReg-%1.txt").arg(QLatin1String(lang)));
        r.TheoLines = bundled(QStringLiteral("orsothe.s%1").arg(QLatin1String(lang)));
        r.EqLines = bundled(QStringLiteral("Vemla71-yhtalot.txt"));
        // Every theory key opens its block, and its contributions give its fitted values
        // (to the printed precision of the coefficients).
        for (const QString& line : r.TheoLines) {
            const QString key = TheoKeyOf(line);
            ASSERT_TRUE(r.ShowVemlaEquation(key)) << key.toStdString();
            const RegBlock& b = r.block();
            EXPECT_GE(b.terms.size(), 2u);
            ASSERT_FALSE(b.Fitted.empty());
            for (size_t n = 0; n < b.Fitted.size(); ++n)
                EXPECT_NEAR(b.Contrib[n][static_cast<size_t>(b.NRegCols)], b.Fitted[n],
                            0.01 * std::max(1.0, std::fabs(b.Fitted[n])))
                    << key.toStdString();
            EXPECT_EQ(TheoKeyOf(r.TheoLines[r.TheoCur - 1]), key);
        }
        // The theory buttons walk through the alternatives of consumption.
        ASSERT_TRUE(r.ShowVemlaEquation(QStringLiteral("CEPF-T1")));
        EXPECT_EQ(r.theoryCount(), QStringLiteral("1/5"));
        EXPECT_FALSE(r.btnEqnL());
        for (int i = 2; i <= 5; ++i) {
            EXPECT_TRUE(r.btnEqnR());
            EXPECT_EQ(r.theoryCount(), QStringLiteral("%1/5").arg(i));
            EXPECT_EQ(r.block().dependent(), QStringLiteral("CEPF"));
        }
        EXPECT_FALSE(r.canTheoryRight());
        EXPECT_TRUE(r.EqVars.startsWith(QStringLiteral("CEPF:")));
        EXPECT_EQ(r.EqVarCount, static_cast<int>(r.EqVars.size() / 5));
        // The equations file: "<" on the first estimated equation changes nothing.
        ASSERT_TRUE(r.btnEqnFst());
        const int first = r.EqLine;
        EXPECT_FALSE(r.btnEqnLeft());
        EXPECT_EQ(r.EqLine, first);
        EXPECT_FALSE(r.EqLines[first - 1].contains(u'='));
        ASSERT_TRUE(r.btnEqnRight());
        EXPECT_GT(r.EqLine, first);
        ASSERT_TRUE(r.btnEqnLst());
        EXPECT_FALSE(r.btnEqnRight());
        EXPECT_TRUE(sink.messages.isEmpty());
    }
}

TEST(Course, Paging)
{
    CourseBrowser c;
    // A heading, two lines and an empty line make the first page.
    c.setLines({QStringLiteral("#Start"), QStringLiteral("one"), QStringLiteral("two"), QString(), QStringLiteral("£QGDF"),
                QStringLiteral("three"), QString(), QStringLiteral("#Second"), QStringLiteral("§CEPF-T1"),
                QStringLiteral("£picture-file.jpg"), QString(), QStringLiteral("last")});
    EXPECT_EQ(c.page().size(), 4);
    EXPECT_EQ(c.CoursePos, 4);
    EXPECT_EQ(c.title(), QStringLiteral("Start"));
    EXPECT_EQ(c.sections(), (QStringList{QStringLiteral("Start"), QStringLiteral("Second")}));
    EXPECT_TRUE(c.canBack());
    c.next();
    EXPECT_EQ(c.CoursePos, 7);
    ASSERT_EQ(c.actions().size(), 1u);
    EXPECT_EQ(c.actions()[0].kind, CourseAction::Chart);
    EXPECT_EQ(c.actions()[0].argument, QStringLiteral("QGDF"));
    c.next();
    EXPECT_EQ(c.title(), QStringLiteral("Second"));
    ASSERT_EQ(c.actions().size(), 2u);
    EXPECT_EQ(c.actions()[0].kind, CourseAction::Equation);
    EXPECT_EQ(c.actions()[1].kind, CourseAction::Picture);
    EXPECT_EQ(c.currentSection(), 1);
    c.last();
    EXPECT_FALSE(c.canForward());
    c.previous();
    EXPECT_EQ(c.page().first(), QStringLiteral("#Start"));
    c.section(1);
    EXPECT_EQ(c.page().first(), QStringLiteral("#Second"));
    EXPECT_TRUE(c.actions().empty()); // a section shows its markers as text only

    // Without headings the section list is empty and "<" goes back to line 1.
    c.setLines({QStringLiteral("a"), QString(), QStringLiteral("b"), QString(), QStringLiteral("c")});
    EXPECT_TRUE(c.sections().isEmpty());
    c.next();
    c.next();
    c.previous();
    EXPECT_EQ(c.page().first(), QStringLiteral("a"));

    // Without empty lines the whole course is its first page.
    c.setLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(c.page().size(), 3);
    EXPECT_FALSE(c.canForward());
}

// What a "£" line asks for: a model series, a series of a CSV table (by its column
// name or symbol, or the table's first series), or a picture.
TEST(Course, ChartLines)
{
    struct Case {
        const char* line;
        CourseAction::Kind kind;
        const char* argument;
        const char* series;
    };
    const Case cases[] = {
        {"£QGDF", CourseAction::Chart, "QGDF", ""},
        {"£omat.csv:Vienti", CourseAction::TableChart, "omat.csv", "Vienti"},
        {"£ Omat.CSV : Vienti, mrd euroa ", CourseAction::TableChart, "Omat.CSV", "Vienti, mrd euroa"},
        {"£oma taulukko.csv:VIEN", CourseAction::TableChart, "oma taulukko.csv", "VIEN"},
        {"£omat.csv", CourseAction::TableChart, "omat.csv", ""},
        {"£Kiertokulku-SU.jpg", CourseAction::Picture, "Kiertokulku-SU.jpg", ""},
        {"£omat.csv.jpg", CourseAction::Picture, "omat.csv.jpg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CourseBrowser b;
        b.setLines({QStringLiteral("#Alku"), QString::fromUtf8(c.line), QString()});
        ASSERT_EQ(b.actions().size(), 1u);
        EXPECT_EQ(b.actions()[0].kind, c.kind);
        EXPECT_EQ(b.actions()[0].argument, QString::fromUtf8(c.argument));
        EXPECT_EQ(b.actions()[0].series, QString::fromUtf8(c.series));
        EXPECT_EQ(b.actions()[0].line, 2);
    }
}

TEST(Course, NamesAndFiles)
{
    const QStringList files{QStringLiteral("kurTrendi-SU.txt"), QStringLiteral("kurTrendi-EN.txt"), QStringLiteral("kursit.txt"),
                            QStringLiteral("kurVemla-SU.txt"), QStringLiteral("Vemla.SSU")};
    EXPECT_EQ(CourseNamesOf(files, QStringLiteral("SU")), (QStringList{QStringLiteral("Trendi"), QStringLiteral("Vemla")}));
    EXPECT_EQ(CourseNamesOf(files, QStringLiteral("EN")), QStringList{QStringLiteral("Trendi")});
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(QStringLiteral("KurTrendi-su.TXT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FindFileNoCase(dir.path(), QStringLiteral("kurTrendi-SU.txt")).endsWith(QStringLiteral("KurTrendi-su.TXT")));
    EXPECT_TRUE(FindFileNoCase(dir.path(), QStringLiteral("kurOther-SU.txt")).isEmpty());
}

TEST(Studies, PagesInTheLanguageWithTheFinnishFallback)
{
    QTemporaryDir dir;
    for (const char* name : {"Trendi-SU-1.jpg", "Trendi-su-2.jpg", "Trendi-EN-1.jpg", "Funktio-su-1.jpg", "Funktio-su-2.jpg",
                             "Funktio-su-4.jpg"}) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    StudiesViewer en(dir.path(), QStringLiteral("EN"), 2);
    en.open(4);
    EXPECT_EQ(en.OpiPages, 2);
    EXPECT_TRUE(en.pictureFile(1).endsWith(QStringLiteral("Trendi-EN-1.jpg")));
    EXPECT_TRUE(en.pictureFile(2).endsWith(QStringLiteral("Trendi-su-2.jpg")));
    // The Finnish picture standing in for a missing English one is known, so the page says so.
    EXPECT_FALSE(en.shownInFinnish(1));
    EXPECT_TRUE(en.shownInFinnish(2));
    EXPECT_EQ(en.pageLabel(), QStringLiteral("Trend 1/2"));
    en.btnYhtRgt();
    EXPECT_EQ(en.pageLabel(), QStringLiteral("Trend 2/2"));
    en.btnYhtRgt();
    EXPECT_EQ(en.OpiPage, 2);
    // A gap at page 3: page 4 is never reached.
    StudiesViewer fi(dir.path(), QStringLiteral("SU"), 1);
    fi.open(1);
    EXPECT_EQ(fi.OpiPages, 2);
    // The ring of concepts, and a concept without pictures.
    fi.open(7);
    EXPECT_EQ(fi.OpiPages, 0);
    EXPECT_EQ(fi.pageLabel(), QStringLiteral("Tappiofunktio 0/0"));
    fi.btnOpiKasite();
    EXPECT_EQ(fi.ConceptNo, 1);
    EXPECT_EQ(ListingFile(dir.path(), QStringLiteral("EN"), 1), QDir(dir.path()).filePath(QStringLiteral("VemlaReg-EN.txt")));
    EXPECT_EQ(ListingFile(dir.path(), QStringLiteral("EN"), 2), QDir(dir.path()).filePath(QStringLiteral("VemlaPM-EN.pas")));
}
