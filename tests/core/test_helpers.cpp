/*
 * Checks the formatting and parsing helpers against fixed expected texts. These cover number and
 * integer texts, reading decimal texts, significant decimals, signed terms, upper-casing, policy
 * item groups, stamps and message handling. Table cases run as value-parameterised suites, so each
 * row reports on its own. Message checks go through a sink that records what it receives.
 */
#include "core/helpers.h"
#include "core/messages.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

using namespace vemla;

TEST(PctChange, GuardAndSigns)
{
    // A base of 0 or 1e-15 gives the 999 mark. 2 to 3 gives (3 − 2) / 2 × 100 = 50, and -2 to -3
    // also gives 50, so the change is relative to the signed base. Just above the guard, 1.5e-14
    // doubling to 3e-14 is an ordinary 100.
    EXPECT_EQ(PctChange(0, 5), 999.0);
    EXPECT_EQ(PctChange(1e-15, 5), 999.0);
    EXPECT_DOUBLE_EQ(PctChange(2, 3), 50.0);
    EXPECT_DOUBLE_EQ(PctChange(-2, -3), 50.0);
    EXPECT_DOUBLE_EQ(PctChange(1e-14 * 1.5, 3e-14), 100.0);
}

struct NumCase {
    int width, decimals;
    double x;
    const char* text;
};

class NumStrTable : public ::testing::TestWithParam<NumCase> {};

TEST_P(NumStrTable, Formats)
{
    const NumCase c = GetParam();
    EXPECT_EQ(NumStr(c.width, c.decimals, c.x), QString::fromLatin1(c.text));
}

// A width narrower than the text does not cut it: width 3 still yields the whole "-1.50", with
// blanks before it. -0.04 at one decimal shows as " 0.0", with no minus sign.
INSTANTIATE_TEST_SUITE_P(Widths, NumStrTable,
                         ::testing::Values(NumCase{8, 2, -1.5, "   -1.50"}, NumCase{3, 2, -1.5, "  -1.50"},
                                           NumCase{8, 2, 1.5, "    1.50"}, NumCase{5, 1, 12.25, " 12.2"},
                                           NumCase{5, 0, 7, "    7"}, NumCase{4, 1, -0.04, " 0.0"},
                                           NumCase{5, 3, 0.0125, " 0.013"}));

TEST(FixFmt, WidthDecimalsAndPoint)
{
    EXPECT_EQ(FixFmt(7, 2, 3.14159), QStringLiteral("   3.14"));
    // Width 2 cannot hold 123.46, so the text grows instead of being cut. -2.6 at no decimals
    // rounds to -3.
    EXPECT_EQ(FixFmt(2, 2, 123.456), QStringLiteral("123.46"));
    EXPECT_EQ(FixFmt(6, 0, -2.6), QStringLiteral("    -3"));
    EXPECT_EQ(FixFmt(6, 2, -0.001), QStringLiteral("  0.00")); // no minus on a zero
}

TEST(FixFmt, ValuesThatAreNotFiniteShowTheMark)
{
    for (const double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        // NaN and both infinities become three hash marks right-aligned in the width, from FixFmt
        // and NumStr alike.
        EXPECT_EQ(FixFmt(6, 1, x), QStringLiteral("   ###"));
        EXPECT_EQ(NumStr(6, 1, x), QStringLiteral("   ###"));
    }
}

TEST(IntTexts, PaddingRules)
{
    EXPECT_EQ(IntStr(-42), QStringLiteral("-42"));
    // Padding goes on the left and does not cut a longer number. BlankIntVal reads inner blanks as
    // zeros, so " 1 2" is 102, and it gives 0 for text that is not digits.
    EXPECT_EQ(IntStrW(7, 3), QStringLiteral("  7"));
    EXPECT_EQ(IntStrW(12345, 3), QStringLiteral("12345"));
    EXPECT_EQ(ZeroPadInt(12, 4), QStringLiteral("0012"));
    EXPECT_EQ(ZeroPadInt(7, 3), QStringLiteral("007"));
    EXPECT_EQ(ZeroPadInt(12345, 3), QStringLiteral("12345"));
    EXPECT_EQ(BlankIntVal(QStringLiteral(" 1 2")), 102);
    EXPECT_EQ(BlankIntVal(QStringLiteral("x")), 0);
}

struct RealCase {
    const char* text;
    double value;
    bool message;
};

class StrToRealTable : public ::testing::TestWithParam<RealCase> {};

TEST_P(StrToRealTable, Reads)
{
    const RealCase c = GetParam();
    RecordingSink sink;
    EXPECT_DOUBLE_EQ(StrToReal(QString::fromLatin1(c.text), sink), c.value);
    EXPECT_EQ(sink.messages.size(), c.message ? 1 : 0);
    if (c.message) {
        EXPECT_EQ(sink.messages[0], QStringLiteral("Virheellinen ") + QString::fromLatin1(c.text));
    }
}

// A point or a comma marks the decimals, and either the whole or the fraction part may be missing.
// An empty text is 0 with no message, and a second point makes the text unreadable. The trailing
// blank in "1.25 " gives three fraction places for the digits 125, so the value is 0.125.
INSTANTIATE_TEST_SUITE_P(
    PointAndComma, StrToRealTable,
    ::testing::Values(RealCase{"", 0, false}, RealCase{"abc", 0, true}, RealCase{"3", 3, false},
                      RealCase{"2.5", 2.5, false}, RealCase{"-0,25", -0.25, false}, RealCase{"12.", 12, false},
                      RealCase{".5", 0.5, false}, RealCase{"1.2.3", 0, true}, RealCase{"-7", -7, false},
                      RealCase{"1.25 ", 0.125, false}, // a trailing blank counts as a fraction digit
                      RealCase{"0.1", 0.1, false}, RealCase{"1234.5678", 1234.5678, false}));

TEST(StrToReal, ExactDecimalValues)
{
    RecordingSink sink;
    // The divisions give the correctly rounded doubles of the decimal texts.
    EXPECT_EQ(StrToReal(QStringLiteral("0.3"), sink), 0.3);
    EXPECT_EQ(StrToReal(QStringLiteral("2.675"), sink), 2.675);
    EXPECT_EQ(StrToReal(QStringLiteral("-1.01"), sink), -1.01);
}

TEST(PadStr, CutsAndPads)
{
    EXPECT_EQ(PadStr(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(PadStr(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
}

TEST(SigDecimals, Examples)
{
    // For three significant digits, 12.345 needs 1 decimal and 0.012 needs 4. 1234 is held at 1
    // and 0 gets 5. The loop checks that each tested count stays within 1 to 5.
    EXPECT_EQ(SigDecimals(3, 12.345), 1);
    EXPECT_EQ(SigDecimals(3, 0.012), 4);
    EXPECT_EQ(SigDecimals(3, 1234), 1);
    EXPECT_EQ(SigDecimals(3, 0), 5);
    EXPECT_EQ(SigDecimals(7, 1e6), 1);
    for (int n = -3; n <= 9; ++n)
        for (double x : {0.0, 1e-9, 0.5, 3.0, 99.9, 1e3, 1e9, -42.0}) {
            const int d = SigDecimals(n, x);
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 5);
        }
}

TEST(SignedTexts, SignAndTerm)
{
    // With three significant digits, 1.86 takes two decimals and 0.5 takes three. SignedNumStr
    // puts "+" before a positive value. SignedTermStr puts a blank before a positive term and " -
    // " before a negative one.
    EXPECT_EQ(SignedNumStr(3, 1.86), QStringLiteral("+1.86"));
    EXPECT_EQ(SignedNumStr(3, -0.5), QStringLiteral("-0.500"));
    EXPECT_EQ(SignedTermStr(3, 1.86), QStringLiteral(" 1.86"));
    EXPECT_EQ(SignedTermStr(3, -1.86), QStringLiteral(" - 1.86"));
}

TEST(UpperDos, CodePage850Letters)
{
    const QString in = QString(QChar(0x201E)) + QChar(0x201D) + QChar(0x2020) + QChar(0x0081) + QStringLiteral("az9");
    const QString out = QString(QChar(0x017D)) + QChar(0x2122) + QChar(0x008F) + QChar(0x0161) + QStringLiteral("AZ9");
    EXPECT_EQ(UpperDos(in), out);
}

TEST(PolItemGroup, Groups)
{
    // 3 instruments of the first kind, 2 of the second, 4 targets.
    EXPECT_EQ(PolItemGroup(1, 3, 5, 4), 1);
    // The third argument 5 is 3 + 2, so items 4 and 5 are group 2. Items 6 to 9 are the 4 targets
    // (5 + 4 = 9), and item 10 is group 4.
    EXPECT_EQ(PolItemGroup(3, 3, 5, 4), 1);
    EXPECT_EQ(PolItemGroup(4, 3, 5, 4), 2);
    EXPECT_EQ(PolItemGroup(6, 3, 5, 4), 3);
    EXPECT_EQ(PolItemGroup(9, 3, 5, 4), 3);
    EXPECT_EQ(PolItemGroup(10, 3, 5, 4), 4);
}

TEST(Stamps, Shapes)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}$")).match(DateStamp()).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}-\\d{4}$")).match(DateTimeStamp()).hasMatch());
}

TEST(MessageBatch, ManyMessagesBecomeOneBoxWithTheirCount)
{
    MessageBatch batch;
    EXPECT_EQ(batch.take(QStringLiteral("… and %1 more; see %2"), QStringLiteral("Vemla.log")), QString());
    batch.add(QStringLiteral("one"));
    EXPECT_EQ(batch.take(QStringLiteral("… and %1 more; see %2"), QStringLiteral("Vemla.log")), QStringLiteral("one"));
    EXPECT_TRUE(batch.empty());
    for (int i = 1; i <= 229; ++i)
        batch.add(QStringLiteral("text %1 is missing").arg(i));
    // Each take empties the batch. Of 229 messages, the first three are joined by blank lines, and
    // the rest are summed up as 229 − 3 = 226 together with the log name.
    EXPECT_EQ(batch.take(QStringLiteral("… and %1 more; see %2"), QStringLiteral("Vemla.log")),
              QStringLiteral("text 1 is missing\n\ntext 2 is missing\n\ntext 3 is missing\n\n… and 226 more; see Vemla.log"));
    EXPECT_TRUE(batch.empty());
}

TEST(WhereSink, NamesThePlace)
{
    RecordingSink to;
    WhereSink sink(to);
    sink.message(QStringLiteral("before"));
    // Until where is set, a message passes unchanged; after that, the place and ": " go before
    // each message.
    sink.where = QStringLiteral("AssVemla.txt, line 12");
    sink.message(QStringLiteral("Virheellinen abc"));
    EXPECT_EQ(to.messages, (QStringList{QStringLiteral("before"), QStringLiteral("AssVemla.txt, line 12: Virheellinen abc")}));
}
