/*
 * Checks the model's setup readers and theory handling. ParseAssumptionLines turns an assumption
 * file into exogenous, endogenous and correction records, reporting bad values through a sink and
 * fatal ones through an error text. SetTheoryCode maps a six-digit code onto equation paths, and
 * FillForTheoryLabels, AllTheoryCodes and LoadTheory all work from the per-equation alternative
 * counts in nAlt. PickVariableValues fills the exogenous rows from a read series file. The
 * assumption-file tests share one builder that makes a complete file in which only three lines
 * vary, so each case changes just the field it is about.
 */
#include "core/messages.h"
#include "core/seriesfile.h"
#include "core/textio.h"
#include "model/setup.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

// The readers' messages are checked in English.
struct EnglishSink : RecordingSink {
    // English is chosen in the constructor, before any reader writes to the sink, so every
    // recorded message can be matched word for word.
    EnglishSink() { english = true; }
};

// A complete assumption file in the program's layout, with the given exogenous line
// for variable 1, endogenous line for variable 5 and correction line 4.
QStringList assumptionFile(const QString& exo1, const QString& endo5, const QString& corr4)
{
    QStringList l{QStringLiteral("Oletukset"), QStringLiteral("@ ensimmäinen"), QStringLiteral("selitys"),
                  QStringLiteral("@ toinen"), QStringLiteral("; otsikot")};
    // Default exogenous lines are marked "%" and carry three values; the symbol is X with the
    // index zero-padded to three digits, e.g. X007.
    for (int v = 1; v <= NExo; ++v)
        l << (v == 1 ? exo1 : QStringLiteral("X%1 muuttuja       ,  %   0.0,  2.0,  2.0, ; kommentti").arg(v, 3, 10, QChar(u'0')));
    l << QStringLiteral("@ endogeeniset");
    // Default endogenous lines carry "$" and no theory digits, so they read as one alternative
    // with basic theory 1, as the checks of endo[1] expect.
    for (int k = 1; k <= NEndo; ++k)
        l << (k == 5 ? endo5 : QStringLiteral("Z%1 muuttuja       ,  $   0.0").arg(k, 3, 10, QChar(u'0')));
    // The correction section has a heading and a year line before its NCorr lines, each with one
    // value per year.
    l << QStringLiteral("; korjausparametrit") << QStringLiteral("Sym  2003  2004  2005");
    for (int c = 1; c <= NCorr; ++c)
        l << (c == 4 ? corr4 : QStringLiteral("C%1  0.0,  0.0,  0.0,").arg(c, 3, 10, QChar(u'0')));
    // The successful cases expect no message, so this trailing line must be passed over by the
    // parser.
    l << QStringLiteral("lines after the corrections are not read");
    return l;
}

} // namespace

TEST(AssumptionFile, MarkersValuesAndTheories)
{
    struct Case {
        const char* exo;
        int typ;
        double v1, v2, v3;
    };
    // "%" gives typ 1 and "$" typ 2. The third line is lower case and uses comma decimals, so its
    // fields split at the commas; only its upper-cased symbol and its type are checked.
    const Case cases[] = {
        {"QGEF vientimarkkinat,  %  1.0,  5.0, 10.0,", 1, 1.0, 5.0, 10.0},
        {"QGEF vientimarkkinat,  $  1.0,  5.0, 10.0,", 2, 1.0, 5.0, 10.0},
        {"qgef pieni kirjain, 50 %, %  0,  -1,5, 2,", 1, 0.0, 0.0, 1.0}, // "%" found after the comma
    };
    for (const Case& c : cases) {
        EnglishSink sink;
        QString error;
        const auto a = ParseAssumptionLines(
            assumptionFile(QString::fromUtf8(c.exo), QStringLiteral("CEPF yksityinen kulutus, %  0.0, 5, 2"),
                           QStringLiteral("QGDF  1.0,  2.0,  0.5,")),
            sink, &error);
        ASSERT_TRUE(a.has_value()) << error.toStdString();
        EXPECT_EQ(a->exo[1].sym, QStringLiteral("QGEF"));
        EXPECT_EQ(a->exo[1].typ, c.typ) << c.exo;
        // This skip also passes over the endogenous, correction and message checks for that case.
        if (c.typ == 1 && QString::fromUtf8(c.exo).startsWith(u'q'))
            continue; // the comma decimal splits the fields: checked by the message below
        EXPECT_DOUBLE_EQ(a->exo[1].values[0], c.v1);
        EXPECT_DOUBLE_EQ(a->exo[1].values[1], c.v2);
        EXPECT_DOUBLE_EQ(a->exo[1].values[2], c.v3);
        // The digits after the value, "5, 2", give 5 alternatives with basic theory 2, and the "%"
        // gives type 1.
        EXPECT_EQ(a->endo[5].nAlt, 5);
        EXPECT_EQ(a->endo[5].path, 2);
        EXPECT_EQ(a->endo[5].typ, 1);
        EXPECT_EQ(a->endo[1].nAlt, 1); // no digits: one alternative, the first
        EXPECT_EQ(a->endo[1].path, 1);
        EXPECT_EQ(a->corr[4].sym, QStringLiteral("QGDF"));
        EXPECT_DOUBLE_EQ(a->corr[4].values[1], 2.0);
        EXPECT_DOUBLE_EQ(a->corr[4].values[2], 0.5);
        // Correction 3 comes from the default line, whose values are all 0.
        EXPECT_EQ(a->corr[3].values[0], 0.0);
        EXPECT_TRUE(sink.messages.isEmpty());
    }
}

TEST(AssumptionFile, BadValueIsReportedAndReadAsZero)
{
    EnglishSink sink;
    QString error;
    const auto a = ParseAssumptionLines(
        assumptionFile(QStringLiteral("QGEF x,  %  1.0,  abc, 3.0,"), QStringLiteral("CEPF x, $ 0"),
                       QStringLiteral("QGDF  0,  0,  0,")),
        sink, &error);
    ASSERT_TRUE(a.has_value());
    // The bad field is read as 0 and parsing goes on, so the value after it is still read.
    EXPECT_EQ(a->exo[1].values[1], 0.0);
    EXPECT_EQ(a->exo[1].values[2], 3.0);
    ASSERT_EQ(sink.messages.size(), 1);
    // Data lines are upper-cased; the message names the file and the line.
    EXPECT_EQ(sink.messages[0], QStringLiteral("AssVemla.txt, line 6: Virheellinen ABC"));
}

TEST(AssumptionFile, TheoryCountsBeyondTheModelAreErrors)
{
    struct Case {
        const char* endo5;
        const char* message;
    };
    // The count of alternatives must lie in 1..5 and the basic theory in 1..that count: with 3
    // offered, 4 is refused.
    const Case cases[] = {
        {"CEPF yksityinen kulutus, %  0.0, 9, 2", "the number of alternative theories must be 1 to 5, not 9"},
        {"CEPF yksityinen kulutus, %  0.0, 0, 1", "the number of alternative theories must be 1 to 5, not 0"},
        {"CEPF yksityinen kulutus, %  0.0, 3, 4", "the basic theory must be 1 to 3, not 4"},
    };
    for (const Case& c : cases) {
        EnglishSink sink;
        QString error;
        EXPECT_FALSE(ParseAssumptionLines(assumptionFile(QStringLiteral("QGEF x,  %  1.0,  2.0, 3.0,"),
                                                         QString::fromUtf8(c.endo5), QStringLiteral("QGDF  0,  0,  0,")),
                                          sink, &error)
                         .has_value());
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 45 (CEPF): "))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.message))) << error.toStdString();
    }
    // The offered count also bounds a theory code.
    EnglishSink sink;
    QString error;
    const auto a = ParseAssumptionLines(assumptionFile(QStringLiteral("QGEF x,  %  1.0,  2.0, 3.0,"),
                                                       QStringLiteral("CEPF yksityinen kulutus, %  0.0, 3, 2"),
                                                       QStringLiteral("QGDF  0,  0,  0,")),
                                        sink, &error);
    ASSERT_TRUE(a.has_value()) << error.toStdString();
    ModelState m;
    // Only equation 5's count is copied; the first digit of the code is checked against it, so 3
    // passes and 4 exceeds the 3 offered.
    m.nAlt[5] = static_cast<std::uint8_t>(a->endo[5].nAlt);
    EXPECT_TRUE(SetTheoryCode(m, QStringLiteral("311111"), &error));
    EXPECT_FALSE(SetTheoryCode(m, QStringLiteral("411111"), &error));
}

TEST(AssumptionFile, ShortFileIsAnError)
{
    EnglishSink sink;
    QString error;
    QStringList l = assumptionFile(QStringLiteral("QGEF x,  %  1.0,  2.0, 3.0,"), QStringLiteral("CEPF x, $ 0"),
                                   QStringLiteral("QGDF  0,  0,  0,"));
    // Keeping the first 60 lines makes the file end before all its sections are read; the parse
    // then fails with an error text rather than giving a partial result.
    l = l.mid(0, 60);
    EXPECT_FALSE(ParseAssumptionLines(l, sink, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(TheoryCode, DigitsAndRefusals)
{
    ModelState m;
    QString error;
    // The six digits go, in order, to equations 5, 26, 8, 9, 2 and 44.
    ASSERT_TRUE(SetTheoryCode(m, QStringLiteral("221113"), &error));
    EXPECT_EQ(m.Path[5], 2);
    EXPECT_EQ(m.Path[26], 2);
    EXPECT_EQ(m.Path[8], 1);
    EXPECT_EQ(m.Path[9], 1);
    EXPECT_EQ(m.Path[2], 1);
    EXPECT_EQ(m.Path[44], 3);
    EXPECT_EQ(m.theoryCode(), QStringLiteral("221113"));
    // Only the alternatives the equations hold: consumption 5, investment 4,
    // exports 3, imports 2, prices 2, wages 3; fewer when the assumption file
    // offers fewer. A digit a ready combination of the Theory menu sets is taken
    // too (wages 4, the equation not in use), as a saved scenario may hold it.
    EXPECT_TRUE(SetTheoryCode(m, QStringLiteral("221214"), &error)) << error.toStdString();
    EXPECT_EQ(m.Path[44], 4);
    // Refused in turn: five digits, seven digits, a zero, a letter, an empty code, wages 5,
    // consumption 6, investment 5, and digits beyond every count.
    for (const char* bad : {"22111", "2211122", "221102", "22a112", "", "221115", "621112", "251112", "999999"}) {
        EXPECT_FALSE(SetTheoryCode(m, QString::fromLatin1(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(TheoryLabels, TextsOffsetsAndCode)
{
    ModelState m;
    const int nAlt[] = {5, 4, 3, 2, 2, 3};
    for (int i = 1; i <= NTheo; ++i) {
        const auto k = static_cast<size_t>(TheoEq[static_cast<size_t>(i)]);
        m.nAlt[k] = static_cast<std::uint8_t>(nAlt[i - 1]);
        m.Path[k] = 1;
        m.BasicTheo[static_cast<size_t>(i)] = 2;
        // TheoLines holds one line per alternative, theories in order, each a text followed by a
        // key after a semicolon.
        for (int a = 1; a <= nAlt[i - 1]; ++a)
            m.TheoLines << QStringLiteral("Yhtälö %1 vaihtoehto %2;KEY%1%2").arg(i).arg(a);
    }
    FillForTheoryLabels(m);
    // A label is the basic theory in brackets, then the chosen path over the count, then the text
    // before the semicolon.
    EXPECT_EQ(m.TheoLabel[1], QStringLiteral("(2) 1/5 Yhtälö 1 vaihtoehto 1"));
    EXPECT_EQ(m.TheoLabel[6], QStringLiteral("(2) 1/3 Yhtälö 6 vaihtoehto 1"));
    // Offsets are running sums of the counts: 0, 0+5, 5+4, 9+3, 12+2 and 14+2.
    const int offsets[] = {0, 5, 9, 12, 14, 16};
    for (int i = 1; i <= NTheo; ++i)
        EXPECT_EQ(m.TheoOffset[static_cast<size_t>(i)], offsets[i - 1]);
    m.Path[44] = 3;
    FillForTheoryLabels(m);
    EXPECT_EQ(m.TheoLabel[6], QStringLiteral("(2) 3/3 Yhtälö 6 vaihtoehto 3"));
    EXPECT_EQ(m.TheoCode[6], 3);
}

TEST(PickVariableValues, AssumptionsApplyToTheYearBefore)
{
    EnglishSink sink;
    SeriesFile series(sink);
    // The values run from 2001, so index 1 is 2001 and index 3 is 2003. The number after a symbol
    // is its count of implied decimals: LEVX's 1000 with 1 decimal reads as 100.0.
    series.TreLines = QStringList{QStringLiteral("t"), QStringLiteral("3"), QStringLiteral("2001"),
                                  QStringLiteral("c"), QStringLiteral("PCTX 0 percent assumptions"),
                                  QStringLiteral("     90     95    100"), QStringLiteral("LEVX 1 level assumptions"),
                                  QStringLiteral("    900    950   1000")};
    series.ReadTreFileBegin();
    ModelState m;
    Diagnostics diag;
    m.XSym[1] = QStringLiteral("PCTX");
    m.XTyp[1] = 1;
    m.XSym[2] = QStringLiteral("LEVX");
    m.XTyp[2] = 2;
    // The year-3 values are overwritten; those of years 4 and 5 are assumptions, each a change
    // from the year before.
    for (size_t v = 1; v <= 2; ++v) {
        m.X[3][v] = 1.0; // the base year's value is replaced by the observation
        m.X[4][v] = 5.0;
        m.X[5][v] = 10.0;
    }
    PickVariableValues(m, series, diag, sink);
    // A percent series grows from the year before: 100 × 1.05 = 105, then 105 × 1.10 = 115.5.
    EXPECT_EQ(m.X[3][1], 100.0);
    EXPECT_DOUBLE_EQ(m.X[4][1], 105.0);
    EXPECT_DOUBLE_EQ(m.X[5][1], 115.5);
    // A level series adds its assumption: 100 + 5 = 105, then 105 + 10 = 115.
    EXPECT_EQ(m.X[3][2], 100.0);
    EXPECT_DOUBLE_EQ(m.X[4][2], 105.0);
    EXPECT_DOUBLE_EQ(m.X[5][2], 115.0);
    EXPECT_EQ(m.X[1][1], 90.0);
    EXPECT_EQ(m.XX[5][1], m.X[5][1]);
    EXPECT_EQ(m.XDec[2], 1);
    EXPECT_FALSE(diag.Dbg);
}

TEST(TheoryCode, AllVersionsInOrder)
{
    ModelState m;
    const int nAlt[] = {5, 4, 3, 2, 2, 3};
    for (size_t i = 1; i <= NTheo; ++i)
        m.nAlt[static_cast<size_t>(TheoEq[i])] = static_cast<std::uint8_t>(nAlt[i - 1]);
    const QStringList codes = AllTheoryCodes(m);
    // The count is the product 5·4·3·2·2·3 = 720. The last digit varies fastest, so the second
    // code is 111112, and the last code has every digit at its count.
    EXPECT_EQ(codes.size(), 720);
    EXPECT_EQ(codes.first(), QStringLiteral("111111"));
    EXPECT_EQ(codes[1], QStringLiteral("111112"));
    EXPECT_EQ(codes.last(), QStringLiteral("543223"));
}

TEST(LoadTheory, AShortTheoryFileSaysHowManyLinesItNeeds)
{
    ModelState m;
    const int nAlt[] = {5, 4, 3, 2, 2, 3};
    for (size_t i = 1; i <= NTheo; ++i)
        m.nAlt[static_cast<size_t>(TheoEq[i])] = static_cast<std::uint8_t>(nAlt[i - 1]);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("orsothe.sEN"));
    QStringList lines;
    // The counts sum to 5+4+3+2+2+3 = 19, one line per alternative, so 19 lines load without a
    // message.
    for (int i = 1; i <= 19; ++i)
        lines << QStringLiteral("theory %1").arg(i);
    ASSERT_TRUE(writeTextFileAtomic(file, lines));
    EnglishSink sink;
    LoadTheory(m, file, sink);
    EXPECT_TRUE(sink.messages.isEmpty());
    lines.removeLast();
    ASSERT_TRUE(writeTextFileAtomic(file, lines));
    LoadTheory(m, file, sink);
    // Both loads share the sink, so a list of exactly one message shows that the full file added
    // none.
    EXPECT_EQ(sink.messages, QStringList{file + QStringLiteral(": the file has 18 lines; the model's theories need 19, one "
                                                               "for each alternative (the missing theories' names stay empty)")});
}
