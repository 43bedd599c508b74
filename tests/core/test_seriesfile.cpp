/*
 * Exercises series-file reading. ReadTreFileBegin parses the opening lines into the observation
 * count, the number of observation lines, the first year and the title. GetOneTreVariable then
 * finds one series by symbol and fills an ObsReT with its heading, unit, decimals and scaled
 * observations. Every lookup here follows a ReadTreFileBegin call on the same lines. Faults in the
 * opening lines go to the sink's fatals and throw FatalError, while faults in observation lines
 * are counted in ObsFaults and reported as messages naming the file and line.
 */
#include "core/messages.h"
#include "core/seriesfile.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

// The readers' messages are checked in English.
struct EnglishSink : RecordingSink {
    EnglishSink() { english = true; }
};

// Right-aligns each field in the seven columns an observation takes. An empty field becomes seven
// blanks, which the reader takes as 0.
QString obsLine(std::initializer_list<const char*> fields)
{
    QString s;
    for (const char* f : fields)
        s += QString::fromLatin1(f).rightJustified(7, u' ');
    return s;
}

// A series file with the given observation count and two series.
QStringList makeFile(int nobs)
{
    QStringList l{QStringLiteral("; comment before the title"), QString(), QStringLiteral("Test economy"),
                  QStringLiteral("%1 ; observations").arg(nobs), QStringLiteral("1971"), QStringLiteral("captions"),
                  QString()};
    // Ten observations fit on a line, rounded up: 33, 34 and 40 all need (n − 1) / 10 + 1 = 4
    // lines.
    const int nLines = (nobs - 1) / 10 + 1;
    l << QStringLiteral("QGDF 1 Gross domestic product                          bn           Test");
    for (int i = 0; i < nLines; ++i)
        l << obsLine({"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
    // This second series has 2 decimals and a lower-case symbol, which lookup matches exactly by
    // case. Its lines hold only four fields: a plain number, a blank, text that is not a number,
    // and a negative number.
    l << QStringLiteral("qgdf 2 lower-case symbol");
    for (int i = 0; i < nLines; ++i)
        l << obsLine({"  12345", "", "x", "-5"});
    return l;
}

} // namespace

TEST(ReadTreFileBegin, HeaderWithCommentsAndBlankLines)
{
    EnglishSink sink;
    SeriesFile f(sink);
    f.TreLines = makeFile(34);
    f.ReadTreFileBegin();
    // The comment line, the blank line and the "; observations" note after the count do not
    // disturb the reading.
    EXPECT_EQ(f.NObs, 34);
    EXPECT_EQ(f.NObsLines, 4);
    EXPECT_EQ(f.FirstYear, 1971);
    EXPECT_EQ(f.Title, QStringLiteral("Test economy"));
}

TEST(ReadTreFileBegin, ObservationLimits)
{
    for (int nobs : {33, 34, 40}) {
        EnglishSink sink;
        SeriesFile f(sink);
        f.TreLines = makeFile(nobs);
        f.ReadTreFileBegin();
        EXPECT_EQ(f.NObsLines, (nobs - 1) / 10 + 1);
    }
}

TEST(ReadTreFileBegin, CountsAndYearsOutsideTheirRangeAreFatal)
{
    struct Case {
        int line; // 0-based line replaced
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {3, "0 ; havaintoja", "line 4: the number of observations must be 1 to 40, not 0"},
        {3, "-1", "line 4: the number of observations must be 1 to 40, not -1"},
        {3, "-2147483648", "line 4: the number of observations must be 1 to 40, not -2147483648"},
        {3, "41", "line 4: the number of observations must be 1 to 40, not 41"},
        {3, "3,5", "line 4: '3,5' stands for the number of observations; it is not a whole number"},
        // The charts and the model count years from the first one.
        {4, "2147483647", "line 5: the first year must be 1000 to 9967, not 2147483647"},
        {4, "9968", "line 5: the first year must be 1000 to 9967, not 9968"},
        {4, "999", "line 5: the first year must be 1000 to 9967, not 999"},
        {4, "-1971", "line 5: the first year must be 1000 to 9967, not -1971"},
        {4, "19x1", "line 5: '19x1' stands for the first year; it is not a whole number"},
    };
    for (const Case& c : cases) {
        EnglishSink sink;
        SeriesFile f(sink);
        f.TreFile = QStringLiteral("Vemla71.tre");
        f.TreLines = makeFile(33);
        f.TreLines[c.line] = QString::fromLatin1(c.text);
        EXPECT_THROW(f.ReadTreFileBegin(), FatalError) << c.text;
        EXPECT_EQ(sink.fatals.value(0).toStdString(), std::string("Vemla71.tre, ") + c.message);
    }
    // The last year that fits, and the message in Finnish.
    EnglishSink sink;
    SeriesFile f(sink);
    f.TreLines = makeFile(33);
    // The same object is read again after its lines change, so ReadTreFileBegin can be repeated.
    // TreFile is set only before the failing read, and the message prefix uses it.
    f.TreLines[4] = QStringLiteral("9967");
    f.ReadTreFileBegin();
    EXPECT_EQ(f.FirstYear, 9967);
    sink.english = false;
    f.TreFile = QStringLiteral("Vemla71.tre");
    f.TreLines[4] = QStringLiteral("9968");
    EXPECT_THROW(f.ReadTreFileBegin(), FatalError);
    EXPECT_EQ(sink.fatals.value(0), QStringLiteral("Vemla71.tre, rivi 5: ensimmäisen vuoden pitää olla 1000–9967, ei 9968"));
}

TEST(ReadTreFileBegin, PastEndIsFatal)
{
    EnglishSink sink;
    SeriesFile f(sink);
    f.TreFile = QStringLiteral("Vemla71.tre");
    // Two lines are fewer than the opening lines need, so the message names only the file and
    // gives no line.
    f.TreLines = QStringList{QStringLiteral("title"), QStringLiteral("33")};
    EXPECT_THROW(f.ReadTreFileBegin(), FatalError);
    EXPECT_EQ(sink.fatals.value(0), QStringLiteral("Vemla71.tre: the file ends within its opening lines"));
}

TEST(GetOneTreVariable, ReadsScaledFieldsAndPastNObs)
{
    EnglishSink sink;
    SeriesFile f(sink);
    f.TreLines = makeFile(34);
    f.ReadTreFileBegin();
    ObsReT r;
    // With one decimal, "     10" is 1.0 and "    100" is 10.0. The last observation line is read
    // in full, so Obs[40] holds its tenth field even though NObs is 34.
    ASSERT_EQ(f.GetOneTreVariable(QStringLiteral("QGDF"), r), TreFind::Found);
    EXPECT_EQ(r.Syr, QStringLiteral("QGDF"));
    EXPECT_EQ(r.nDr, 1);
    EXPECT_DOUBLE_EQ(r.Obs[1], 1.0);
    EXPECT_DOUBLE_EQ(r.Obs[10], 10.0);
    EXPECT_DOUBLE_EQ(r.Obs[40], 10.0); // the whole last line is read
    EXPECT_EQ(r.Hdr.trimmed(), QStringLiteral("Gross domestic product"));
    EXPECT_EQ(f.SeriesNo, 1);
    EXPECT_EQ(f.Syz, QStringLiteral("QGDF"));
}

TEST(GetOneTreVariable, ExactCaseAndFieldRules)
{
    EnglishSink sink;
    SeriesFile f(sink);
    f.TreLines = makeFile(33);
    f.ReadTreFileBegin();
    ObsReT r;
    ASSERT_EQ(f.GetOneTreVariable(QStringLiteral("qgdf"), r), TreFind::Found);
    EXPECT_EQ(r.Syr, QStringLiteral("QGDF")); // upper-cased
    EXPECT_EQ(r.nDr, 2);
    // With two decimals, "  12345" is 123.45 and "-5" is -0.05. Obs[34] is the fourth field of the
    // fourth line, and Obs[35] is the blank fifth field.
    EXPECT_DOUBLE_EQ(r.Obs[1], 123.45);
    EXPECT_EQ(r.Obs[2], 0.0); // blank
    EXPECT_EQ(r.Obs[3], 0.0); // not a number
    EXPECT_DOUBLE_EQ(r.Obs[4], -0.05);
    EXPECT_DOUBLE_EQ(r.Obs[34], -0.05); // beyond NObs, still read from the line
    EXPECT_EQ(r.Obs[35], 0.0);          // blank
    // The field that is not a number is named with its line; blanks are not faults.
    EXPECT_EQ(f.ObsFaults, 4); // "x" in each of the four observation lines
    ASSERT_EQ(sink.messages.size(), 4);
    EXPECT_EQ(sink.messages[0], QStringLiteral(", line 14: observation 3 of QGDF (\"x\") is not a number"));
}

TEST(GetOneTreVariable, MissingExtraOrBrokenObservationLinesAreNamed)
{
    struct Case {
        const char* what;
        std::function<void(QStringList&)> edit;
        const char* message;
    };
    // makeFile(33): lines 8 the QGDF heading, 9-12 its observations, 13 the next heading.
    const Case cases[] = {
        {"removed", [](QStringList& l) { l.removeAt(9); },
         "Vemla71.tre, line 12: observation line 4 of QGDF was expected (4 lines of ten fields after the heading line)"},
        {"doubled", [](QStringList& l) { l.insert(9, l[9]); },
         "Vemla71.tre, line 13: one observation line more than the 4 of QGDF (a doubled or shifted line?)"},
        {"cut short", [](QStringList& l) { l = l.mid(0, 10); },
         "Vemla71.tre, line 10: the file ends before observation line 3 of QGDF"},
        {"garbage", [](QStringList& l) { l[8] = QStringLiteral("  1e308    nan"); },
         "Vemla71.tre, line 9: observation 1 of QGDF (\"1e308\") is not a number"},
    };
    for (const Case& c : cases) {
        EnglishSink sink;
        SeriesFile f(sink);
        f.TreFile = QStringLiteral("Vemla71.tre");
        f.TreLines = makeFile(33);
        c.edit(f.TreLines);
        f.ReadTreFileBegin();
        ObsReT r;
        f.GetOneTreVariable(QStringLiteral("QGDF"), r);
        EXPECT_GT(f.ObsFaults, 0) << c.what;
        ASSERT_FALSE(sink.messages.isEmpty()) << c.what;
        EXPECT_EQ(sink.messages[0].toStdString(), std::string(c.message)) << c.what;
    }
}

TEST(GetOneTreVariable, OneDecimalFieldWithBlanks)
{
    EnglishSink sink;
    SeriesFile f(sink);
    // The file has six lines with no comments or blanks between them; 12345 at one decimal gives
    // 1234.5.
    f.TreLines = QStringList{QStringLiteral("t"), QStringLiteral("1"), QStringLiteral("2000"), QStringLiteral("c"),
                             QStringLiteral("ABCD 1 x"), QStringLiteral("  12345")};
    f.ReadTreFileBegin();
    ObsReT r;
    ASSERT_EQ(f.GetOneTreVariable(QStringLiteral("ABCD"), r), TreFind::Found);
    EXPECT_DOUBLE_EQ(r.Obs[1], 1234.5);
}

TEST(GetOneTreVariable, MissingSymbol)
{
    EnglishSink sink;
    SeriesFile f(sink);
    f.TreFile = QStringLiteral("/w/Vemla71.tre");
    f.TreLines = makeFile(33);
    f.ReadTreFileBegin();
    f.Syz = QStringLiteral("PREV");
    ObsReT r;
    // Obs is filled with 5 beforehand to show that a missing symbol clears observations 1 to
    // MaxObs. Syz keeps the earlier symbol, and no message is sent.
    r.Obs.fill(5.0);
    EXPECT_EQ(f.GetOneTreVariable(QStringLiteral("QGDQ"), r), TreFind::NotFound);
    EXPECT_EQ(r.Hdr, QStringLiteral("Muuttuja puuttuu /w/Vemla71.tre"));
    EXPECT_EQ(r.nDr, 0);
    EXPECT_TRUE(r.Unr.isEmpty());
    for (int k = 1; k <= MaxObs; ++k)
        EXPECT_EQ(r.Obs[static_cast<size_t>(k)], 0.0);
    EXPECT_EQ(f.Syz, QStringLiteral("PREV"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST(GetOneTreVariable, MissingOrBadDecimalsColumn)
{
    EnglishSink sink;
    SeriesFile f(sink);
    f.TreFile = QStringLiteral("V.tre");
    // The line of ABCD ends right after its symbol, before decimals column 6, while EFGH has "x"
    // in that column. Finding EFGH passes over ABCD's observation line.
    f.TreLines = QStringList{QStringLiteral("t"), QStringLiteral("1"), QStringLiteral("2000"), QStringLiteral("c"),
                             QStringLiteral("ABCD"), QStringLiteral("   1"), QStringLiteral("EFGH x y"),
                             QStringLiteral("   1")};
    f.ReadTreFileBegin();
    ObsReT r;
    EXPECT_EQ(f.GetOneTreVariable(QStringLiteral("ABCD"), r), TreFind::NoDecimals);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0], QStringLiteral("V.tre, line 5: the line of ABCD ends before column 6, its number of decimals"));
    sink.clear();
    EXPECT_EQ(f.GetOneTreVariable(QStringLiteral("EFGH"), r), TreFind::BadDecimals);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].contains(QStringLiteral("line 7")));
    EXPECT_TRUE(sink.messages[0].contains(QStringLiteral("EFGH")));
    EXPECT_TRUE(sink.messages[0].contains(QStringLiteral("V.tre")));
}

TEST(SeriesFile, Utf8AndWindows1252FilesReadTheSame)
{
    EnglishSink sink;
    SeriesFile a(sink), b(sink);
    ASSERT_TRUE(a.load(QStringLiteral(VEMLA_TEST_FIXTURES "/series/utf8.tre")));
    ASSERT_TRUE(b.load(QStringLiteral(VEMLA_TEST_FIXTURES "/series/cp1252.tre")));
    EXPECT_EQ(a.TreLines, b.TreLines);
    a.ReadTreFileBegin();
    ObsReT r;
    ASSERT_EQ(a.GetOneTreVariable(QStringLiteral("UNMT"), r), TreFind::Found);
    EXPECT_EQ(r.Hdr.trimmed(), QStringLiteral("Työttömyysaste"));
    // Columns are counted in characters after decoding, so "ö", which takes two bytes in UTF-8,
    // does not shift the unit column.
    EXPECT_EQ(r.Unr.trimmed(), QStringLiteral("%")); // the unit column counts characters
    EXPECT_DOUBLE_EQ(r.Obs[3], 8.5);
    EXPECT_EQ(a.SeriesNo, 2);
}

TEST(SeriesFile, HeadingFileNameAndGetHeading)
{
    // The heading file keeps the folder and base name and replaces ".tre" with ".S" followed by
    // the language code.
    EXPECT_EQ(SeriesFile::headingFileFor(QStringLiteral("/w/Vemla71.tre"), QStringLiteral("EN")),
              QStringLiteral("/w/Vemla71.SEN"));
    EnglishSink sink;
    SeriesFile f(sink);
    f.HdgLines = QStringList{QStringLiteral("QGDF*Bruttokansantuote"), QStringLiteral("UNMT Työttömyys")};
    EXPECT_EQ(f.GetHeading(QStringLiteral("UNMT")), QStringLiteral("UNMT Työttömyys"));
    // UNMTX, one character longer, still finds the UNMT line, while the line beginning with
    // "QGDF*" is not taken.
    EXPECT_EQ(f.GetHeading(QStringLiteral("UNMTX")), QStringLiteral("UNMT Työttömyys"));
}
