// The equations viewer: the listing's headers and terms, the navigation buttons,
// the text of an equation, and every equation of the bundled listing against the
// model's own equation block.
#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "equations/viewer.h"
#include "model/equations.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

QStringList bundledListing(const char* lang = "EN")
{
    const auto lines = readTextLines(QStringLiteral(VEMLA_DATA_DIR "/VemlaPM-") + QString::fromLatin1(lang) + QStringLiteral(".pas"));
    EXPECT_TRUE(lines.has_value());
    return lines.value_or(QStringList{});
}

// The series file and headings of the bundled data.
struct Bundled {
    RecordingSink sink;
    SeriesFile series{sink};
    Bundled()
    {
        EXPECT_TRUE(series.load(QStringLiteral(VEMLA_DATA_DIR "/Vemla71.tre")));
        series.ReadTreFileBegin();
        EXPECT_TRUE(series.loadHeadings(QStringLiteral(VEMLA_DATA_DIR "/Vemla71.SEN")));
    }
    int varOf(const QString& symbol) const
    {
        for (int i = 1; i <= 94; ++i)
            if (series.VarSym[static_cast<size_t>(i)] == symbol)
                return i;
        return 0;
    }
};

} // namespace

TEST(EquationsViewer, HeadersOfTheListing)
{
    for (const char* lang : {"SU", "EN"}) {
        const std::vector<EqHeader> h = ListingHeaders(bundledListing(lang));
        ASSERT_EQ(h.size(), 73u) << lang;
        for (size_t i = 0; i < h.size(); ++i)
            EXPECT_EQ(h[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(h[7].terms, QStringLiteral("QGDF=+QSDF+CETF+IFTF+ISTF+FBTF"));
        EXPECT_TRUE(h[7].definitional);
        EXPECT_EQ(h[49].terms, QStringLiteral("XGSF# XPUC# QGEF# XGSF#1 CNST"));
        EXPECT_FALSE(h[49].definitional);
    }
}

TEST(EquationsViewer, TermsCoefficientsAndForms)
{
    RecordingSink sink;
    const QStringList listing = bundledListing();
    const std::vector<EqHeader> h = ListingHeaders(listing);
    // Investment: the capital stock one and two years back have coefficients of
    // their own and opposite signs.
    const ParsedEquation inv = ParseEquation(listing, h[53], sink);
    EXPECT_EQ(inv.form, EqForm::Level);
    EXPECT_EQ(inv.dependent, QStringLiteral("IFTF"));
    ASSERT_EQ(inv.terms.size(), 5u);
    EXPECT_EQ(inv.terms[2].token, QStringLiteral("KSTF1"));
    EXPECT_EQ(inv.terms[2].lag, 1);
    EXPECT_DOUBLE_EQ(inv.terms[2].coef, 5.543);
    EXPECT_EQ(inv.terms[3].lag, 2);
    EXPECT_DOUBLE_EQ(inv.terms[3].coef, -5.855);
    EXPECT_TRUE(inv.terms[1].constant);
    EXPECT_DOUBLE_EQ(inv.terms[1].coef, 55.04);
    // Exports in logarithms with the lagged dependent variable.
    const ParsedEquation exp3 = ParseEquation(listing, h[49], sink);
    EXPECT_EQ(exp3.form, EqForm::Log);
    EXPECT_EQ(exp3.terms[2].token, QStringLiteral("XGSF#1"));
    EXPECT_EQ(exp3.terms[2].lag, 1);
    EXPECT_DOUBLE_EQ(exp3.terms[3].coef, -2.539);
    // Definitions: a quotient scaled by 100, a sum with signs, percentage changes.
    const ParsedEquation fbac = ParseEquation(listing, h[45], sink);
    EXPECT_TRUE(fbac.quotient);
    EXPECT_EQ(fbac.scale, 100.0);
    const ParsedEquation yosc = ParseEquation(listing, h[18], sink);
    ASSERT_EQ(yosc.terms.size(), 7u);
    EXPECT_EQ(yosc.terms[1].coef, -1.0);
    EXPECT_EQ(yosc.terms[4].coef, 1.0);
    EXPECT_EQ(ParseEquation(listing, h[31], sink).form, EqForm::Pct);
    EXPECT_EQ(ParseEquation(listing, h[15], sink).scale, 1000.0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST(EquationsViewer, Navigation)
{
    RecordingSink sink;
    EquationsViewer v(sink);
    v.load(bundledListing());
    EXPECT_EQ(v.CurEq, 1);
    EXPECT_FALSE(v.btnYhtLft()); // "<" on the first equation
    EXPECT_EQ(v.CurEq, 1);
    EXPECT_TRUE(v.btnYhtEnd());
    EXPECT_EQ(v.CurEq, 73);
    EXPECT_FALSE(v.btnYhtEnd()); // ">|" on 73
    EXPECT_TRUE(v.btnYhtRgt());  // ">" on 73 stays on the last header
    EXPECT_EQ(v.CurEq, 73);
    EXPECT_TRUE(v.btnYhtLft());
    EXPECT_EQ(v.CurEq, 72);
    // "<>" twice: the first definition, then the first behavioural equation.
    for (int i = 0; i < 22; ++i)
        v.btnYhtLft();
    EXPECT_EQ(v.CurEq, 50);
    EXPECT_TRUE(v.btnYhtKttMaar());
    EXPECT_EQ(v.CurEq, 1);
    EXPECT_TRUE(v.btnYhtKttMaar());
    EXPECT_EQ(v.CurEq, 47);
    EXPECT_TRUE(v.btnYhtBeg());
    EXPECT_EQ(v.CurEq, 1);

    // A number missing from the listing: "<" leaves the view as it is.
    v.load({QStringLiteral("{  4: AAAA=+BBBB }"), QStringLiteral("{  6: CCCC DDDD CNST }")});
    EXPECT_EQ(v.CurEq, 4); // no equation 1: the first header
    EXPECT_TRUE(v.btnYhtRgt());
    EXPECT_EQ(v.CurEq, 6);
    EXPECT_FALSE(v.btnYhtLft());
    EXPECT_EQ(v.CurEq, 6);
}

TEST(EquationsViewer, TextOfAnEquation)
{
    // A series of 34 observations in logarithms with its own lag as a term.
    ObsReT y, x;
    y.Syr = QStringLiteral("YYYY");
    y.nDr = 1;
    x.Syr = QStringLiteral("XXXX");
    x.nDr = 2;
    for (int i = 1; i <= 34; ++i) {
        y.Obs[static_cast<size_t>(i)] = 100 * std::pow(1.03, i);
        x.Obs[static_cast<size_t>(i)] = 2 + 0.01 * i;
    }
    const QStringList listing{QStringLiteral("{  1: YYYY# XXXX# YYYY#1 CNST }  { YYYY-E }"),
                              QStringLiteral("    YYYY# :="),
                              QStringLiteral("   +  0.5       * XXXX#"),
                              QStringLiteral("   +  0.9       * YYYY#1"),
                              QStringLiteral("   -  1.25      * CNST"),
                              QStringLiteral("      ;"),
                              QStringLiteral("{ F  1.0 (2,30)  (1973-2004)}")};
    RecordingSink sink;
    const ParsedEquation eq = ParseEquation(listing, ListingHeaders(listing).front(), sink);
    EqData data;
    data.series = [&](const QString& s) { return s == QStringLiteral("YYYY") ? y : x; };
    data.heading = [](const QString& s) { return QStringLiteral("heading of ") + s; };
    data.text = [](int n) { return QStringLiteral("T%1").arg(n); };
    const EquationDisplay d = DisplayEquation(eq, data, QStringLiteral("Vemla"));
    EXPECT_EQ(d.firstObs, 3);
    EXPECT_EQ(d.lastObs, 34);
    // The data block: four lines of values headed by 71, 81, 91 and 01.
    const qsizetype at = d.memo.indexOf(QStringLiteral("YYYY heading of YYYY"));
    ASSERT_GE(at, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d.memo[at + 1 + k].left(2), QStringList({"71", "81", "91", "01"})[k]);
    EXPECT_EQ(d.memo[at + 4].size(), 2 + 4 * 7);
    // The logarithms begin in 1973's column.
    EXPECT_TRUE(d.memo[at + 5].startsWith(QStringLiteral("73 T302")));
    EXPECT_EQ(d.memo[at + 5].size(), 2 + 7 * 10);
    EXPECT_EQ(d.memo[at + 5].right(7), FixFmt(7, 3, std::log(y.Obs[10])));
    // "#1" in a log equation: the logarithm of the year before.
    ASSERT_EQ(d.rows.size(), 5u);
    EXPECT_DOUBLE_EQ(d.rows[2].values[0], 0.9 * std::log(y.Obs[2]));
    EXPECT_DOUBLE_EQ(d.rows[3].values[5], -1.25);
    const double expected = 0.5 * std::log(x.Obs[3]) + 0.9 * std::log(y.Obs[2]) - 1.25 - std::log(y.Obs[3]);
    EXPECT_NEAR(d.errors[0], expected, 1e-12);
    EXPECT_EQ(d.rows.back().kind, EqRow::Error);
    EXPECT_TRUE(d.memo.contains(QStringLiteral("73 T304, T82=") + SignedNumStr(2, d.meanError)));
    EXPECT_EQ(d.memo[0], QStringLiteral("Vemla"));
}

// Every equation of the listing, at the model's own solution of 2003: the viewer's
// terms in the equation's form add up to what the equation block computes, so a
// sign, a lag, a form, a factor or a coefficient read wrong shows.
TEST(EquationsViewer, EveryEquationAgreesWithTheModel)
{
    Bundled b;
    RecordingSink sink;
    Session session(sink);
    session.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
    ASSERT_TRUE(session.startModel());
    const ModelState& m = session.model;
    ByteTable basic = m.Path;

    // Year 3 solved to the last digit with the basic theories.
    auto settle = [&](const ByteTable& path, ModelArray& Z) {
        Row prev = Z[3];
        for (int sweep = 0; sweep < 5000; ++sweep) {
            ASSERT_TRUE(EvaluateEquations(3, path, m.X, CorrRow{}, Z, prev, m.YD).ok());
            double change = 0;
            for (int k = 1; k <= NEndo; ++k) {
                const auto u = static_cast<size_t>(k);
                change = std::max(change, std::fabs(Z[3][u] - prev[u]) / std::max(1e-300, std::fabs(Z[3][u])));
            }
            prev = Z[3];
            if (change < 1e-15)
                break;
        }
    };
    ModelArray base = m.Z;
    settle(basic, base);

    const QStringList listing = bundledListing();
    const std::vector<EqHeader> headers = ListingHeaders(listing);
    ASSERT_EQ(headers.size(), 73u);
    for (size_t n = 0; n < headers.size(); ++n) {
        const ParsedEquation eq = ParseEquation(listing, headers[n], sink);
        const int endo = b.varOf(eq.dependent) - NExo;
        ASSERT_GE(endo, 1) << eq.dependent.toStdString();
        // The alternative this header is: its place among the headers of the same variable.
        size_t first = n, last = n;
        auto dep = [&](size_t i) { return ParseEquation(listing, headers[i], sink).dependent; };
        while (first > 0 && dep(first - 1) == eq.dependent)
            --first;
        while (last + 1 < headers.size() && dep(last + 1) == eq.dependent)
            ++last;
        ModelArray z = base;
        if (last > first) {
            ByteTable path = basic;
            path[static_cast<size_t>(endo)] = static_cast<std::uint8_t>(n - first + 1);
            ASSERT_TRUE(EvaluateEquations(3, path, m.X, CorrRow{}, z, base[3], m.YD).ok());
        }
        EqData data;
        data.series = [&](const QString& symbol) {
            ObsReT rec;
            b.series.GetOneTreVariable(symbol, rec);
            const int v = b.varOf(symbol);
            if (v >= 1 && v <= NExo)
                rec.Obs[33] = m.X[3][static_cast<size_t>(v)];
            else if (v > NExo)
                rec.Obs[33] = (v - NExo == endo ? z : base)[3][static_cast<size_t>(v - NExo)];
            return rec;
        };
        data.heading = [](const QString&) { return QString(); };
        data.text = [](int) { return QString(); };
        const EquationDisplay d = DisplayEquation(eq, data, QString());
        ASSERT_EQ(d.lastObs, 33);
        double size = 1;
        for (const EqRow& row : d.rows)
            size = std::max(size, std::fabs(row.values.back()));
        EXPECT_NEAR(d.errors.back(), 0.0, 1e-9 * size) << headers[n].text.toStdString();

        // On the series file itself a definition holds to the rounding of its data.
        if (eq.header.definitional) {
            data.series = [&](const QString& symbol) {
                ObsReT rec;
                b.series.GetOneTreVariable(symbol, rec);
                return rec;
            };
            const EquationDisplay onData = DisplayEquation(eq, data, QString());
            // What the rounding of the stored values can make of the definition: half
            // a unit of each value's last stored decimal, carried through the formula.
            auto half = [&](const QString& symbol) {
                ObsReT rec;
                b.series.GetOneTreVariable(symbol, rec);
                return 0.5 * std::pow(10.0, -rec.nDr);
            };
            for (size_t j = 0; j < onData.errors.size(); ++j) {
                double bound = half(eq.dependent);
                const double a = onData.rows[1].values[j];
                const double c = onData.rows.size() > 3 ? onData.rows[2].values[j] : 0.0;
                if (eq.product)
                    bound += eq.scale * (std::fabs(c) * half(eq.terms[0].symbol) + std::fabs(a) * half(eq.terms[1].symbol));
                else if (eq.quotient)
                    bound += eq.scale * (half(eq.terms[0].symbol) / std::fabs(c) + std::fabs(a) * half(eq.terms[1].symbol) / (c * c));
                else
                    for (const EqTerm& t : eq.terms) {
                        if (eq.form != EqForm::Pct) {
                            bound += half(t.symbol);
                            continue;
                        }
                        // A percentage change of two rounded values: half a unit of
                        // the last decimal on each, relative to the year before.
                        const ObsReT rec = data.series(t.symbol);
                        const size_t k = static_cast<size_t>(onData.firstObs) + j;
                        const double before = std::fabs(rec.Obs[k - 1]), now = std::fabs(rec.Obs[k]);
                        bound += 100.0 * half(t.symbol) * (1.0 / before + now / (before * before));
                    }
                EXPECT_LE(std::fabs(onData.errors[j]), 1.01 * bound + 1e-9)
                    << headers[n].text.toStdString() << " in " << onData.yr0 + onData.firstObs + static_cast<int>(j);
            }
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join(u'\n').toStdString();
}
