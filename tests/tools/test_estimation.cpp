// Estimating one equation from series: the terms in their forms and lags, and
// the data that cannot be estimated, which must give an error naming the
// equation and the year, and no listing.

#include "core/helpers.h"
#include "core/textio.h"
#include "tools/estimate/estimation.h"
#include "tools/estimate/listings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace vemla;
using namespace vemla::est;

namespace {

// Ten years, 1990-1999, of three made-up series AAAA, BBBB and CCCC (variables 1-3).
SeriesData smallData()
{
    // Observations are indexed from 1, so index i is the year 1989 + i; only indices 1 to 10 of
    // variables 1 to 3 are filled here.
    SeriesData d;
    d.firstYear = 1990;
    d.nObs = 10;
    d.sym[1] = QStringLiteral("AAAA");
    d.sym[2] = QStringLiteral("BBBB");
    d.sym[3] = QStringLiteral("CCCC");
    // The i % 3 and i % 2 terms keep AAAA and BBBB off straight lines in i, and CCCC grows with i
    // squared, so the constant and the regressors of the cases below are not collinear. For i = 1:
    // AAAA 104, BBBB 53.5, CCCC 20.1.
    for (int i = 1; i <= 10; ++i) {
        d.obs[1][static_cast<size_t>(i)] = 100.0 + 3.0 * i + (i % 3);
        d.obs[2][static_cast<size_t>(i)] = 50.0 + 2.0 * i + 1.5 * (i % 2);
        d.obs[3][static_cast<size_t>(i)] = 20.0 + 0.1 * i * i;
    }
    return d;
}

// A regressor of variable var lagged by lag years, with 1.0 as its third field; variable 0 is the
// constant, which TermToken writes as CNST whatever the form.
Term term(int var, int lag = 0) { return Term{var, lag, 1.0}; }
Term constant() { return Term{0, 0, 1.0}; }

} // namespace

TEST(Estimation, TermsTakeTheEquationsFormAndLag)
{
    const SeriesData d = smallData();
    // Observation i (1-based) of variable v, used to spell out the expected first values.
    auto o = [&d](int v, int i) { return d.obs[static_cast<size_t>(v)][static_cast<size_t>(i)]; };
    struct Case {
        const char* what;
        Alternative alt;
        int firstYear;
        double y0, x0; // the first observation of the dependent variable and of the first regressor
    };
    // Each lag and each percentage change costs first years. A lag of 2 needs 1990 for 1992. A
    // change needs the year before, so a change one year back starts in 1992 and reads BBBB from
    // 1990 to 1991. x[0] is the first regressor other than the constant, even when the constant is
    // listed first.
    const Case cases[] = {
        {"levels, two years back", {1, Form::Level, {term(2, 2), constant(), term(3)}}, 1992, o(1, 3), o(2, 1)},
        {"logarithms, a year back", {1, Form::Log, {term(2, 1), constant()}}, 1991, std::log(o(1, 2)), std::log(o(2, 1))},
        {"percentage changes, a year back", {1, Form::Pct, {constant(), term(2, 1)}}, 1992, PctChange(o(1, 2), o(1, 3)),
         PctChange(o(2, 1), o(2, 2))},
        {"percentage changes of the year", {1, Form::Pct, {term(3), constant()}}, 1991, PctChange(o(1, 1), o(1, 2)),
         PctChange(o(3, 1), o(3, 2))},
    };
    for (const Case& c : cases) {
        Estimate e;
        QString error;
        // An ASSERT, so a case whose estimate fails skips the checks that read its result, and the
        // error text says why.
        ASSERT_TRUE(EstimateAlternative(c.alt, QStringLiteral("AAAA-T1"), d, &e, &error)) << c.what << error.toStdString();
        EXPECT_EQ(e.firstYear(d), c.firstYear) << c.what;
        EXPECT_EQ(e.lastYear(d), 1999) << c.what;
        // There is one dependent value per year, from the first usable year to 1999: 8 values for
        // 1992-1999 and 9 for 1991-1999.
        ASSERT_EQ(e.y.size(), static_cast<size_t>(1999 - c.firstYear + 1)) << c.what;
        EXPECT_DOUBLE_EQ(e.y[0], c.y0) << c.what;
        EXPECT_DOUBLE_EQ(e.x[0][0], c.x0) << c.what;
        // n counts the years used; k equals the number of regressors, which exclude the constant.
        EXPECT_EQ(e.fit.n, static_cast<int>(e.y.size())) << c.what;
        EXPECT_EQ(e.fit.k, static_cast<int>(e.regressors.size())) << c.what;
    }
    // A token is the symbol, then # for logarithms or % for percentage changes (nothing for
    // levels), then the lag when it is not 0.
    EXPECT_EQ(TermToken(d, 1, Form::Log, 1), QStringLiteral("AAAA#1"));
    EXPECT_EQ(TermToken(d, 2, Form::Pct, 0), QStringLiteral("BBBB%"));
    EXPECT_EQ(TermToken(d, 3, Form::Level, 2), QStringLiteral("CCCC2"));
    EXPECT_EQ(TermToken(d, 0, Form::Log, 0), QStringLiteral("CNST"));
}

TEST(Estimation, FailuresNameTheEquationAndTheYear)
{
    struct Case {
        const char* what;
        int var, obs; // the observation set to `value` (obs 0: every observation)
        double value;
        int nObs;
        Alternative alt;
        QStringList mentions;
    };
    // Observation o is the year 1989 + o, so obs 5 is 1994 and obs 7 is 1996. A zero BBBB in 1990
    // under a one-year lag is named by its own year, 1990. A change from a zero in 1992 names both
    // 1992 and 1993. A regressor equal to 4.0 throughout cannot be told from the constant. nObs 4
    // with a one-year lag leaves 1991-1993: three observations for three coefficients.
    const Case cases[] = {
        {"log of a zero dependent", 1, 5, 0.0, 10, {1, Form::Log, {term(2), constant()}}, {"AAAA", "1994", "not positive"}},
        {"log of a negative regressor", 2, 7, -1.0, 10, {1, Form::Log, {term(2), constant()}}, {"BBBB", "1996", "not positive"}},
        {"log of a lagged zero", 2, 1, 0.0, 10, {1, Form::Log, {term(2, 1), constant()}}, {"BBBB", "1990"}},
        {"change from zero", 2, 3, 0.0, 10, {1, Form::Pct, {term(2), constant()}}, {"BBBB", "1992", "1993"}},
        {"a regressor of zeros", 3, 0, 0.0, 10, {1, Form::Level, {term(2), term(3), constant()}}, {"CCCC", "zero", "1990-1999"}},
        {"a regressor that never changes", 3, 0, 4.0, 10, {1, Form::Level, {term(3), constant()}}, {"CCCC", "1990-1999"}},
        {"too few observations", 1, 1, 100.0, 4, {1, Form::Level, {term(2), term(3, 1), constant()}},
         {"too few", "3", "1991-1993"}},
    };
    for (const Case& c : cases) {
        SeriesData d = smallData();
        // Only the first nObs observations count, though the loop below may still edit the later
        // ones.
        d.nObs = c.nObs;
        for (int i = 1; i <= 10; ++i)
            if (c.obs == 0 || c.obs == i)
                d.obs[static_cast<size_t>(c.var)][static_cast<size_t>(i)] = c.value;
        Estimate e;
        QString error;
        // The trailing ';' is part of the name, and the error must begin with the name exactly as
        // given.
        EXPECT_FALSE(EstimateAlternative(c.alt, QStringLiteral("AAAA-T9;"), d, &e, &error)) << c.what;
        EXPECT_TRUE(error.startsWith(QStringLiteral("AAAA-T9;"))) << c.what << ": " << error.toStdString();
        for (const QString& m : c.mentions)
            EXPECT_TRUE(error.contains(m)) << c.what << ": '" << error.toStdString() << "' does not mention " << m.toStdString();
        // A failure is reported in words, never as a NaN figure.
        EXPECT_FALSE(error.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << c.what;
        EXPECT_TRUE(e.fit.coef.empty()) << c.what;
    }
}

namespace {

// These files are copied into each temporary data directory; spoilSeries edits only Vemla71.tre.
const char* const kDataFiles[] = {"Vemla71.tre", "Vemla71.SSU", "Vemla71.SEN", "orsothe.sSU", "orsothe.sEN", "AssVemla.txt"};

void copyData(const QString& dir)
{
    for (const char* name : kDataFiles)
        ASSERT_TRUE(QFile::copy(joinPath(QStringLiteral(VEMLA_DATA_DIR), QString::fromLatin1(name)),
                                joinPath(dir, QString::fromLatin1(name))));
}

// Replaces observations of one series in the series file of dir: the year's
// field, or every field when year is 0.
void spoilSeries(const QString& dir, const QString& symbol, int year, const QString& field)
{
    // Layout read here: a line starting with the symbol and a space, then the values of 33 years
    // from 1971, ten 7-character fields per line. Year 1985 is i = 15, which is the second value
    // line at offset 28.
    const QString tre = joinPath(dir, QStringLiteral("Vemla71.tre"));
    QStringList lines = *readTextLines(tre);
    qsizetype at = 0;
    // Matching the symbol plus a space keeps a longer symbol with the same first letters from
    // being taken.
    while (at < lines.size() && !lines[at].startsWith(symbol + u' '))
        ++at;
    ASSERT_LT(at, lines.size()) << symbol.toStdString();
    for (int i = 1; i <= 33; ++i) {
        if (year != 0 && 1971 + i - 1 != year)
            continue;
        QString& line = lines[at + 1 + (i - 1) / 10];
        line.replace(7 * ((i - 1) % 10), 7, field);
    }
    // Only the temporary copy is rewritten; the shipped file is left as it is.
    ASSERT_TRUE(writeTextFileAtomic(tre, lines));
}

} // namespace

// The whole tool on the shipped data with one series spoiled: an error that
// names the equation and the year (or the period), and not one file written.
TEST(Estimation, SpoiledSeriesWritesNothing)
{
    struct Case {
        const char* symbol;
        int year;
        const char* field;
        QStringList mentions;
    };
    // The error must name the equation that the spoiled series stops. A zero QGEF in 1985 stops
    // XGSF-T1. A KPRT of zeros stops IFTF-T1 over its whole period, under the token KPRT1, which
    // is KPRT one year back.
    const Case cases[] = {
        {"QGEF", 1985, "      0", {"XGSF-T1", "QGEF", "1985"}},
        {"KPRT", 0, "      0", {"IFTF-T1", "KPRT1", "zero", "1973-2003"}},
        {"XGSF", 1990, "   -100", {"XGSF-T1", "XGSF", "1990"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        // Each case starts from a fresh copy, so one spoiled series never carries into the next
        // case.
        copyData(tmp.path());
        spoilSeries(tmp.path(), QString::fromLatin1(c.symbol), c.year, QString::fromLatin1(c.field));

        QProcess p;
        // Only the data directory is given, so that directory is where any listing would appear
        // and where the check below looks.
        p.start(QStringLiteral(VEMLA_ESTIMATE_EXE), {tmp.path()});
        // Waits at most 60 seconds; it returns false on a timeout or a failed start.
        ASSERT_TRUE(p.waitForFinished(60000));
        // Exit code 1 is the tool's failure; 0 is its success, as the next test expects.
        EXPECT_EQ(p.exitCode(), 1) << c.symbol;
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        for (const QString& m : c.mentions)
            EXPECT_TRUE(err.contains(m)) << c.symbol << ": '" << err.toStdString() << "' does not mention " << m.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << c.symbol;
        const QStringList written = QDir(tmp.path()).entryList({QStringLiteral("VemlaReg-*"), QStringLiteral("VemlaPM-*"),
                                                                QStringLiteral("Vemla71-yhtalot.txt")},
                                                               QDir::Files);
        EXPECT_TRUE(written.isEmpty()) << c.symbol << ": " << written.join(u' ').toStdString();
    }
}

// With the data intact the same run writes all five files.
TEST(Estimation, ToolWritesAllFiveFiles)
{
    QTemporaryDir data, out;
    ASSERT_TRUE(data.isValid() && out.isValid());
    copyData(data.path());
    QProcess p;
    // Here the output goes to a second directory, so everything found in it was written by this
    // run.
    p.start(QStringLiteral(VEMLA_ESTIMATE_EXE), {data.path(), out.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The entries are sorted by name, which gives the expected order: Vemla71 before VemlaPM
    // before VemlaReg, and EN before SU.
    const QStringList written = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written,
              QStringList({QStringLiteral("Vemla71-yhtalot.txt"), QStringLiteral("VemlaPM-EN.pas"), QStringLiteral("VemlaPM-SU.pas"),
                           QStringLiteral("VemlaReg-EN.txt"), QStringLiteral("VemlaReg-SU.txt")}));
}
