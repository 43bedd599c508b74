// The claims the courses make about the model and the data (data/CLAIMS.md), each
// checked against the shipped series, listings and model: a remade economy or an
// edited text shows here which claim no longer holds.
#include "core/listing.h"
#include "core/messages.h"
#include "core/seriesfile.h"
#include "core/textio.h"
#include "model/session.h"
#include "model/setup.h"
#include "model/solver.h"
#include "trend/stats.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace vemla;

namespace {

const QString kData = QStringLiteral(VEMLA_DATA_DIR);

struct Claim {
    int line = 0;
    QString file, marker, claim, check;
};

// The rows of the claims table: | file | `marker` | claim | `check` |.
std::vector<Claim> readClaims()
{
    std::vector<Claim> claims;
    const QStringList lines = readTextLines(kData + QStringLiteral("/CLAIMS.md")).value_or(QStringList{});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (!l.startsWith(u'|') || l.startsWith(QStringLiteral("|---")) || l.startsWith(QStringLiteral("| file")))
            continue;
        const QStringList cells = l.split(u'|');
        if (cells.size() < 6)
            continue;
        auto code = [](QString s) {
            s = s.trimmed();
            if (s.startsWith(u'`') && s.endsWith(u'`'))
                s = s.mid(1, s.size() - 2);
            return s;
        };
        claims.push_back({static_cast<int>(i + 1), cells[1].trimmed(), code(cells[2]), cells[3].trimmed(), code(cells[4])});
    }
    return claims;
}

// The series of the series file by symbol, 1971-2003.
struct Series {
    RecordingSink sink;
    SeriesFile file{sink};
    std::map<QString, ObsReT> bySymbol;
    Series()
    {
        file.load(kData + QStringLiteral("/Vemla71.tre"));
        file.loadHeadings(kData + QStringLiteral("/Vemla71.SSU"));
        file.ReadTreFileBegin();
    }
    // The series' record; nullptr when the file has no such series.
    const ObsReT* record(const QString& sym)
    {
        auto it = bySymbol.find(sym);
        if (it == bySymbol.end()) {
            ObsReT rec;
            if (file.GetOneTreVariable(sym, rec) != TreFind::Found)
                return nullptr;
            it = bySymbol.emplace(sym, rec).first;
        }
        return &it->second;
    }
    // Observation index of a year (1-based, as the records keep them).
    int index(int year) const { return year - file.FirstYear + 1; }
    double at(const QString& sym, int year)
    {
        const ObsReT* rec = record(sym);
        const int k = index(year);
        return rec && k >= 1 && k <= file.NObs ? rec->Obs[static_cast<size_t>(k)] : std::nan("");
    }
};

// The exponential trend's growth (%) of a series over the years, as the trend tab
// fits it (least squares through the logarithms).
double trendGrowth(Series& s, const QString& sym, int y1, int y2)
{
    const ObsReT* rec = s.record(sym);
    if (!rec)
        return std::nan("");
    double B = 0.0, C = 0.0;
    Trend(s.index(y1), s.index(y2), rec->Obs, B, C, 2);
    return 100.0 * (std::exp(C) - 1.0);
}

bool signIs(double v, const QString& sign)
{
    if (sign == QStringLiteral("+"))
        return v > 0;
    if (sign == QStringLiteral("-"))
        return v < 0;
    return false;
}

// One claim's check; empty when it holds, else why not.
class Checker {
public:
    Checker()
    {
        session_.WorkDir = kData;
        started_ = session_.texts.load(session_.textFile()) && session_.startModel();
        listing_ = readTextLines(kData + QStringLiteral("/VemlaReg-EN.txt")).value_or(QStringList{});
        if (started_) {
            started_ = session_.setExactSolution(true).ok();
            basicX_ = session_.model.X;
        }
    }

    QString check(const QString& text)
    {
        const QStringList w = text.split(u' ', Qt::SkipEmptyParts);
        if (w.isEmpty())
            return QStringLiteral("no check");
        const QString& kind = w[0];
        if (kind == QStringLiteral("model") && w.size() == 4)
            return coefficient(w[1], w[2], w[3], true, QString());
        if (kind == QStringLiteral("estimate") && (w.size() == 4 || w.size() == 5))
            return coefficient(w[1], w[2], w[3], false, w.value(4));
        if (kind == QStringLiteral("response") && w.size() == 5)
            return response(w[1], w[2].toDouble(), w[3], w[4]);
        if (kind == QStringLiteral("series") && w.size() == 4)
            return movement(w[1], w[2], w[3]);
        if (kind == QStringLiteral("share") && (w.size() == 5 || w.size() == 6))
            return share(w[1], w[2].toInt(), w[3], w[4].toDouble(), w.value(5, QStringLiteral("QGDC")));
        if (kind == QStringLiteral("change") && (w.size() == 6 || w.size() == 7))
            return change(w[1], w[2].toInt(), w[3].toInt(), w[4], w[5].toDouble(), w.value(6, QStringLiteral("QGDC")));
        if (kind == QStringLiteral("trend") && w.size() == 5)
            return trend(w[1], w[2], w[3], w[4]);
        return QStringLiteral("a check this test does not know: ") + text;
    }

private:
    // The sign of a term's coefficient in a block of the listing: the model's own
    // (the block's last memo line) or the estimate on these data, with a bound on
    // its t-value ("t<=-2").
    QString coefficient(const QString& key, const QString& term, const QString& sign, bool model, const QString& tBound)
    {
        RecordingSink quiet;
        RegBlock b;
        if (!ReadRegBlock(listing_, key, quiet, &b))
            return QStringLiteral("no block ") + key;
        int index = -1;
        for (size_t k = 0; k < b.terms.size(); ++k)
            if (b.terms[k].symbol.trimmed() == term)
                index = static_cast<int>(k);
        if (index < 0)
            return QStringLiteral("no term ") + term + QStringLiteral(" in ") + key;
        const RegTerm& t = b.terms[static_cast<size_t>(index)];
        if (model) {
            // "The model's coefficients: +4.959 +0.1055 ..." in the order of the terms.
            static const QRegularExpression re(QStringLiteral("model's coefficients: ([^}]*)"));
            for (const QString& line : b.text) {
                const auto m = re.match(line);
                if (!m.hasMatch())
                    continue;
                const QStringList c = m.captured(1).split(u' ', Qt::SkipEmptyParts);
                const double v = c.value(index).toDouble();
                return signIs(v, sign) ? QString() : QStringLiteral("the model's coefficient is %1").arg(v);
            }
            return QStringLiteral("no model coefficients in ") + key;
        }
        if (!signIs(t.coef, sign))
            return QStringLiteral("the estimate is %1").arg(t.coef);
        if (!tBound.isEmpty()) {
            // The t-value is the first number of the term's comment: "{  -0.6 Unemployed ...".
            static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
            const QString whole = t.label + u' ' + t.comment;
            const qsizetype brace = whole.indexOf(u'{');
            const auto found = number.match(whole, brace < 0 ? 0 : brace);
            const double tv = found.hasMatch() ? found.captured(0).toDouble() : std::nan("");
            const double bound = tBound.mid(3).toDouble();
            const bool ok = tBound.startsWith(QStringLiteral("t<=")) ? tv <= bound : tv >= bound;
            if (!ok)
                return QStringLiteral("the t-value is %1").arg(tv);
        }
        return QString();
    }

    // The exact solution's response in the first forecast year to a change of an
    // assumption in both forecast years: a level variable by the points given, a
    // percentage variable by the per cent given of its level. Sign +, - or 0.
    QString response(const QString& var, double delta, const QString& target, const QString& sign)
    {
        if (!started_)
            return QStringLiteral("the model did not start");
        ModelState& m = session_.model;
        int v = 0, z = 0;
        for (int j = 1; j <= NExo; ++j)
            if (m.XSym[static_cast<size_t>(j)] == var)
                v = j;
        for (int j = 1; j <= NEndo; ++j)
            if (m.ZSym[static_cast<size_t>(j)] == target)
                z = j;
        if (v == 0 || z == 0)
            return QStringLiteral("unknown symbol");
        // The reference is the basic forecast solved the same way just before.
        m.X = basicX_;
        if (!session_.resolve().ok())
            return QStringLiteral("the basic forecast fails");
        const ModelArray reference = m.Z;
        for (int i = m.NND + 1; i <= m.NNF; ++i) {
            double& x = m.X[static_cast<size_t>(i)][static_cast<size_t>(v)];
            x = m.XTyp[static_cast<size_t>(v)] == 1 ? x * (1.0 + delta / 100.0) : x + delta;
        }
        const SolveResult r = session_.resolve();
        const auto y = static_cast<size_t>(m.NND + 1);
        const double diff = m.Z[y][static_cast<size_t>(z)] - reference[y][static_cast<size_t>(z)];
        const double scale = std::max(1e-9, std::fabs(reference[y][static_cast<size_t>(z)]));
        m.X = basicX_;
        if (!r.ok())
            return QStringLiteral("the model fails");
        if (sign == QStringLiteral("0"))
            return std::fabs(diff) / scale < 1e-7 ? QString() : QStringLiteral("it moves by %1").arg(diff);
        return signIs(diff, sign) && std::fabs(diff) / scale > 1e-7 ? QString() : QStringLiteral("it moves by %1").arg(diff);
    }

    // How a series moves over the years Y1-Y2 (the changes into Y1+1 .. Y2):
    // "rises"/"falls" every year, "anyrise"/"anyfall" in at least one.
    QString movement(const QString& sym, const QString& years, const QString& how)
    {
        const int y1 = years.section(u'-', 0, 0).toInt(), y2 = years.section(u'-', 1, 1).toInt();
        int up = 0, down = 0;
        for (int y = y1 + 1; y <= y2; ++y) {
            const double d = series_.at(sym, y) - series_.at(sym, y - 1);
            up += d > 0;
            down += d < 0;
        }
        const int n = y2 - y1;
        const bool ok = how == QStringLiteral("rises")     ? up == n
                        : how == QStringLiteral("falls")   ? down == n
                        : how == QStringLiteral("anyrise") ? up > 0
                        : how == QStringLiteral("anyfall") ? down > 0
                                                           : false;
        return ok ? QString() : QStringLiteral("%1 rises in %2 and falls in %3 of %4 years").arg(sym).arg(up).arg(down).arg(n);
    }

    // A series as a share of GDP at current prices (or of another series) in a
    // year, against a bound.
    QString share(const QString& sym, int year, const QString& op, double bound, const QString& base)
    {
        const double v = 100.0 * series_.at(sym, year) / series_.at(base, year);
        const bool ok = op == QStringLiteral("<=") ? v <= bound : op == QStringLiteral(">=") ? v >= bound : false;
        return ok ? QString() : QStringLiteral("the share is %1 %").arg(v);
    }

    // The change of a series' share of GDP at current prices (or of another series,
    // or with "-" of the series itself) from one year to another, against a bound.
    QString change(const QString& sym, int y1, int y2, const QString& op, double bound, const QString& base)
    {
        auto value = [&](int y) {
            return base == QStringLiteral("-") ? series_.at(sym, y) : 100.0 * series_.at(sym, y) / series_.at(base, y);
        };
        const double d = value(y2) - value(y1);
        const bool ok = op == QStringLiteral("<=") ? d <= bound : op == QStringLiteral(">=") ? d >= bound : false;
        return ok ? QString() : QStringLiteral("the change is %1").arg(d);
    }

    // Two exponential trends of a series compared: "QGDF 1971-2003 < 1994-2003".
    QString trend(const QString& sym, const QString& a, const QString& op, const QString& b)
    {
        auto g = [&](const QString& span) {
            return trendGrowth(series_, sym, span.section(u'-', 0, 0).toInt(), span.section(u'-', 1, 1).toInt());
        };
        const double ga = g(a), gb = g(b);
        const bool ok = op == QStringLiteral("<") ? ga < gb : op == QStringLiteral(">") ? ga > gb : false;
        return ok ? QString() : QStringLiteral("the trends are %1 and %2 %").arg(ga).arg(gb);
    }

    RecordingSink sink_;
    Session session_{sink_};
    bool started_ = false;
    ModelArray basicX_{};
    QStringList listing_;
    Series series_;
};

} // namespace

TEST(CourseClaims, EveryClaimHoldsInTheModelAndTheData)
{
    const std::vector<Claim> claims = readClaims();
    ASSERT_GE(claims.size(), 10u) << "data/CLAIMS.md";
    Checker checker;
    for (const Claim& c : claims) {
        // The text still says it: the marker is in the course file.
        const QString course = readTextLines(kData + u'/' + c.file).value_or(QStringList{}).join(u' ');
        EXPECT_TRUE(course.simplified().contains(c.marker.simplified()))
            << "CLAIMS.md line " << c.line << ": " << c.file.toStdString() << " no longer says `" << c.marker.toStdString() << '`';
        const QString why = checker.check(c.check);
        EXPECT_TRUE(why.isEmpty()) << "CLAIMS.md line " << c.line << ", " << c.file.toStdString() << " (" << c.claim.toStdString()
                                   << "): " << c.check.toStdString() << ": " << why.toStdString();
    }
}
