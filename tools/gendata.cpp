// Makes the bundled economy's series file from a fixed seed.
//
// The economy is made up, modelled on a small open Nordic one. Exogenous series
// follow smooth paths with the well-known episodes (oil-price shocks of 1974 and
// 1979-80, the deep slump of 1991-93 with an export collapse, recovery). The
// endogenous series come from the Orso model's own equations run forward year by
// year, so every identity holds exactly. Each estimated equation gets small shocks
// (with G_OWNSHOCKS, the bundled setting, a series of its own with little
// first-order autocorrelation), so that its regression on the data finds the
// model's coefficients with residuals of a believable size. A few exogenous items that enter only one identity (other
// operating income, inventories at current prices, other public revenue, the
// negotiated wage index) are set so that the items close to zero (operating
// surplus, statistical discrepancy, public deficit, wage drift) stay clearly away
// from zero.
//
// The run ends with a fit over the last years and the forecast assumptions that
// makes every alternative theory agree with the basic one on the 2003 data and on
// the basic forecast (see alignTail), so that a switched theory version starts at
// or near its own solution; the fitted assumptions go into AssVemla.txt.
//
// The same run gives the forecast history: the long series file Orso61.tre
// (1961-1996) with its heading files Orso61.SSU and Orso61.SEN, and hisorso.dat,
// the forecasts of three forecasters for 1977-1998 made from the simulated
// outcomes with each forecaster's own bias, inertia and accuracy. The forecasts
// draw on a random stream of their own, so they never move the economy.
//
// Usage: vemla-gendata DATADIR [OUTDIR]
//   reads DATADIR/Vemla71.SSU, DATADIR/Vemla71.SEN, DATADIR/AssVemla.txt and
//   DATADIR/SYMBOLS.md and writes OUTDIR/Vemla71.tre, OUTDIR/AssVemla.txt,
//   OUTDIR/Orso61.tre, OUTDIR/Orso61.SSU, OUTDIR/Orso61.SEN and OUTDIR/hisorso.dat
//   (OUTDIR defaults to DATADIR).
//
// Settings. The bundled economy is made with the settings in kBundledSettings below;
// each can be overridden from the environment to try another shape of the economy
// (tools/checks/try-economy.sh, score.py and search.py count what a teacher checks
// and the versions at the sweep limit). The settings:
//   G_OWNSHOCKS      each equation's shocks as a series of its own, drawn again until
//                    its first-order autocorrelation is at most G_RHO (0.12), from
//                    seed G_SEED; G_XS, G_IS, G_WS, G_GS, G_KS are the shock sizes of
//                    exports, investment, wages, public consumption prices and
//                    consumption of fixed capital (percent)
//   G_NOOFFSET       no price shock offsets a wage shock
//   G_X8FLOOR        the negotiated wage index never falls (the drift takes a fall)
//   G_BOOM, G_BOOM_FROM, G_BOOM_TO  an investment boom: residual in percent over the years
//   G_TAX            scale of the direct tax rate
//   G_PXCOST         how much dearer the foreign prices of 2003 are as levers of the fit
//   G_LATEFROM       first year of the late levers' ramp (1996)
//   G_X8ALL          the fit's lever on the negotiated wage index scales its whole path
//   G_X8FOLLOW       in the fit the negotiated wage index follows the wages (steady drift)
//   G_LFFOLLOW       in the fit the labour force gives the story's unemployment (not used)
//   G_FINFL          highest inflation of the basic forecast the fit aims at (4.2)
//   G_LFSD, G_SUBSD, G_QPSD, G_HWSD, G_PXASD  scales of the labour force, subsidy,
//                    public output, wealth and foreign price assumptions as levers;
//                    G_LF03SD, G_X8SD those of the labour force and negotiated wages of 2003
//   VEMLA_GEN_SCALE  size of the economy relative to the starting guesses (0.641)
//   G_WORLD          world demand in 2003 (275), the level its path is drawn back from; the
//                    nearer it is to the level the export theories agree at, the less the
//                    fit bends world demand over the last years
//   VEMLA_GEN_NONORM leave the price indices where the simulation puts them in 2000
//   VEMLA_GEN_NOALIGN skip the fit of the last years and the assumptions
//   G_PE, G_PO, G_PW public employment (1960), public output and public wage bill levels
//   G_LM             most steps of the fit (60)
//   G_DW             weight of a point outside a bound in a data year (0.15)
//   G_DRIFT          lowest wage drift (points) the fit allows from 2001 on
//   G_QSDFW          weight in the fit of a point of the volume discrepancy outside
//                    ±2 % of GDP, or of its change outside ±1 point, in 1994-2003
//   G_W03SD          scale of world demand of 2003 as a lever of the fit (0.02)
//   G_IBOOM          with a scale (say 0.01), the investment equation's residual over
//                    1996-2003 is a lever of the fit (not used: it breaks the investment
//                    regression's Durbin-Watson statistic)
//   G_X17SMOOTH, G_X17SLACK  the volume discrepancy's path up to 2000 is smoothed with
//                    this weight on its yearly changes, within G_X17SLACK (3.5) points of
//                    GDP of what the volumes fail to add up to; inventories at current
//                    prices and the statistical discrepancy take the rest
//   G_TOL            the alternative theories agree with the basic one within a
//                    tolerance (10 % of the base year's data, prices and wages 4 %;
//                    4 points of growth in the forecast) times G_TOLMARGIN (0.8),
//                    instead of exactly; the foreign prices get a lever over 1995-1999
//                    that is gone by 2000
//   G_TEACH          weight of the rules a teacher reads in 1996-2005 (subsidies, price
//                    and wage growth, steady exogenous series, net saving, unemployment
//                    against growth) and of the items kept clear of zero in the forecast
//   G_TEACHSKIP      a bit mask of the teacher's rules left out of the fit: 1 subsidies,
//                    2 price and wage growth, 4 net saving, 8 steady exogenous series,
//                    16 the items kept clear of zero, 32 unemployment against growth
//   G_QSDMIN, G_QSDMAX, G_NXMIN  the statistical discrepancy's bounds (per cent of GDP,
//                    negative) and net exports' lowest share in the base year and forecast
//   G_DEFSD          the year-to-year spread of the public balance's target (points of
//                    GDP, 0.6); smaller keeps other public revenue steady
//   G_REALRATE       the long rate stays this many points above inflation from 1996 on
//   G_SMOOTHGROWTH   with G_TEACH, GDP growth changes by at most this many points from one
//                    year to the next in 1997-2005
//   G_TRANSFERS      transfers to households rise by this many points of GDP per point
//                    of unemployment above its settling rate (benefits in a slump)
//   G_MSLUMP         imports fall this many percent beyond their equation in 1991 (half
//                    in 1992)
//   G_YOTCSD         the year-to-year spread of other operating income (points of GDP, 0.5)
//   G_TOLEQ          "k:scale,...": with G_TOL, the tolerance of equation Zk's alternatives
//                    times the scale
//   G_CGSD           scale of central government consumption as an assumption lever (0.7)
//   G_UMIN, G_UW     the lowest unemployment rate the fit allows from 2001 on (6) and the
//                    weight of that bound (times a year's, 1)
//   tools/checks/teacher_rules.py counts what these rules leave broken on a data directory

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "model/equations.h"
#include "model/setup.h"

#include <Eigen/Dense>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace vemla;

namespace {

// The settings of the bundled economy (see the header): put into the environment
// before anything reads it, unless the environment sets them already. They are the
// outcome of a search over the settings (tools/checks/search.py): the versions at the
// sweep limit stay well under one in ten, the basic regressions keep the model's signs
// and sizes, the shares and the price and wage rules hold, and what is left bent is
// in the last years and the assumptions (data/README.md).
const bool kBundledSettings = [] {
    static const char* const settings[][2] = {
        {"G_X17", "1"}, {"G_P24", "1"}, {"G_CAL", "40"}, {"G_INV", "1"}, {"G_INV3", "1"}, {"G_LM", "300"},
        {"G_SLUMP", ""}, {"G_LATE", "4,27,25"}, {"VEMLA_GEN_SCALE", "0.7325"}, {"G_PE", "261.3405"},
        {"G_PW", "56.62"}, {"G_BANK", "13.5159"}, {"G_XS", "2.5"},
        {"G_W91", "-0.5"}, {"G_XMAX", "30.1551"}, {"G_FB", "4.7374"}, {"G_FW", "0.6599"}, {"G_DW", "0.0818"},
        {"G_PEN", "0.0019"}, {"G_OWNSHOCKS", "1"}, {"G_GS", "1.4"}, {"G_KS", "3.6"}, {"G_SEED", "1"},
        {"G_X8FLOOR", "1"}, {"G_X8ALL", "1"}, {"G_X8FOLLOW", "1"}, {"G_PSTEER", "1"}, {"G_PSTEER_FROM", "1990"}, {"G_PSTEER_TO", "1993"}, {"G_LFSD", "0.05"},
        {"G_HWSD", "1.0"}, {"G_QPSD", "0.4"}, {"G_PXASD", "0.4"}, {"G_QSDFW", "1.0"},
        {"G_X17SMOOTH", "5"}, {"G_X17SLACK", "3"},
        // The years a student sees: the alternatives agree within a tolerance, and the
        // teacher's rules for 1996-2005, the slump's imports and transfers, and a steady
        // tail of saving, other operating income, the public balance and the real rate
        // are the fit's first concern.
        {"G_TOL", "1"}, {"G_TEACH", "3"}, {"G_TRANSFERS", "0.6"}, {"G_MSLUMP", "4"}, {"G_WS", "1.33"}, {"G_IS", "4"},
        {"G_CGSD", "0.15"}, {"G_SUBSD", "1"},
        {"G_SAV", "50"}, {"G_YOTCSD", "0.15"}, {"G_DEFSD", "0.25"}, {"G_REALRATE", "1"}, {"G_LF03SD", "0.002"},
        {"G_UMIN", "8.5"}};
    for (const auto& kv : settings)
        setenv(kv[0], kv[1], 0);
    return true;
}();

// A setting's value from the environment, or the fallback where it is not set.
double setting(const char* name, double fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atof(text) : fallback;
}
int wholeSetting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

constexpr int kFirstSim = 1960;  // burn-in starts here
constexpr int kFirstObs = 1971;
constexpr int kLastObs = 2003;
constexpr int kYears = kLastObs - kFirstSim + 1;

// Size of the economy relative to the starting guesses, and the level of world
// demand in the base year (sets the trade balance).
const double kScale = setting("VEMLA_GEN_SCALE", 0.641);
const double kWorld2003 = setting("G_WORLD", 275.0);
const double kPubEmp = setting("G_PE", 260.0);
const double kPubOut = setting("G_PO", 225.0);
const double kPubWage = setting("G_PW", 137.0);
constexpr double kUnemploymentEnd = 9.2;
const double kSlump1991 = setting("G_W91", -3.5);

int yi(int year) { return year - kFirstSim; }

// A small deterministic random generator (SplitMix64) and Gaussian draws, so the
// data are the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    double uniform()
    {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return (static_cast<double>(z >> 11) + 0.5) / 9007199254740992.0;
    }
    double normal()
    {
        const double u1 = uniform(), u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::uint64_t s_;
};

// Growth of real activity (%) and of prices (%), by year; the trend indices are 1
// in 2003 (real) and 2000 (prices).
double realGrowth(int y)
{
    static const std::map<int, double> g{
        {1969, 8.0}, {1970, 7.0}, {1971, 2.0}, {1972, 7.0}, {1973, 6.5}, {1974, 3.0}, {1975, 1.0}, {1976, 0.3},
        {1977, 0.2}, {1978, 2.5}, {1979, 7.0}, {1980, 5.0}, {1981, 2.0}, {1982, 3.0}, {1983, 3.0}, {1984, 3.0},
        {1985, 3.5}, {1986, 2.5}, {1987, 4.0}, {1988, 5.0}, {1989, 5.5}, {1990, 0.0}, {1991, -6.0}, {1992, -3.5},
        {1993, -1.0}, {1994, 4.0}, {1995, 4.0}, {1996, 3.5}, {1997, 6.0}, {1998, 5.0}, {1999, 3.5}, {2000, 5.0},
        {2001, 1.0}, {2002, 2.0}, {2003, 2.0}};
    auto it = g.find(y);
    return (it == g.end() ? 4.0 : it->second) - 1.2;
}

// The unemployment rate the labour force is set to give (%).
double unemploymentPath(int y)
{
    const std::map<int, double> u{
        {1971, 2.4}, {1972, 2.6}, {1973, 2.4}, {1974, 2.0}, {1975, 2.6}, {1976, 4.1}, {1977, 6.0}, {1978, 7.4},
        {1979, 6.2}, {1980, 4.9}, {1981, 5.1}, {1982, 5.6}, {1983, 5.7}, {1984, 5.5}, {1985, 5.2}, {1986, 5.4},
        {1987, 5.1}, {1988, 4.6}, {1989, 3.6}, {1990, 3.3}, {1991, 6.0}, {1992, 11.3}, {1993, 16.0}, {1994, 16.6},
        {1995, 15.4}, {1996, 14.8}, {1997, 12.9}, {1998, 11.5}, {1999, 10.4}, {2000, 9.9}, {2001, 9.3},
        {2002, kUnemploymentEnd + 0.1}, {2003, kUnemploymentEnd}};
    auto it = u.find(y);
    return it == u.end() ? 2.5 : it->second;
}

double inflation(int y)
{
    static const std::map<int, double> p{
        {1969, 3.0},  {1970, 4.0},  {1971, 6.5},  {1972, 7.0},  {1973, 11.0}, {1974, 16.0}, {1975, 17.0},
        {1976, 14.0}, {1977, 12.0}, {1978, 8.0},  {1979, 7.5},  {1980, 11.5}, {1981, 12.0}, {1982, 9.0},
        {1983, 8.5},  {1984, 7.0},  {1985, 6.0},  {1986, 3.5},  {1987, 4.0},  {1988, 5.0},  {1989, 6.0},
        {1990, 5.5},  {1991, 3.5},  {1992, 2.5},  {1993, 2.0},  {1994, 1.5},  {1995, 1.0},  {1996, 1.0},
        {1997, 1.5},  {1998, 2.0},  {1999, 1.5},  {2000, 3.0},  {2001, 2.5},  {2002, 1.5},  {2003, 1.0}};
    auto it = p.find(y);
    return it == p.end() ? 4.0 : it->second;
}

// Import prices: world inflation with the oil shocks and the devaluation of 1992.
double exportPriceBase(int y);

double importPriceGrowth(int y)
{
    static const std::map<int, double> p{
        {1971, 5.0},  {1972, 6.0},  {1973, 11.0}, {1974, 19.0}, {1975, 10.0}, {1976, 7.0},  {1977, 7.0},
        {1978, 6.0},  {1979, 11.0}, {1980, 14.0}, {1981, 9.0},  {1982, 6.0},  {1983, 5.0},  {1984, 4.5},
        {1985, 3.0},  {1986, 0.5},  {1987, 1.5},  {1988, 2.5},  {1989, 3.5},  {1990, 2.5},  {1991, 9.0},
        {1992, 10.0},  {1993, 5.0},  {1994, 1.0},  {1995, 0.0},  {1996, 0.5},  {1997, 1.5},  {1998, 0.0},
        {1999, 0.5},  {2000, 3.5},  {2001, 0.5},  {2002, 0.0},  {2003, 0.5}};
    auto it = p.find(y);
    return it == p.end() ? 4.5 : it->second;
}

// Export prices: smaller swings than import prices (the terms of trade worsen with
// the oil shocks and recover slowly), and a drift of their own of about one point a
// year, as exports move up the quality ladder. Without it the GDP price, which in
// this model rises with productivity, would leave export prices far behind.
double exportPriceGrowth(int y)
{
    return exportPriceBase(y) + 1.1;
}

double exportPriceBase(int y)
{
    static const std::map<int, double> p{
        {1971, 5.0},  {1972, 6.0},  {1973, 10.0}, {1974, 14.0}, {1975, 10.0}, {1976, 7.5},  {1977, 7.5},
        {1978, 6.5},  {1979, 9.5},  {1980, 11.0}, {1981, 9.5},  {1982, 6.5},  {1983, 5.5},  {1984, 5.0},
        {1985, 3.5},  {1986, 0.5},  {1987, 2.0},  {1988, 3.0},  {1989, 3.5},  {1990, 2.0},  {1991, 5.0},
        {1992, 9.0},  {1993, 5.0},  {1994, 2.0},  {1995, 1.5},  {1996, 0.0},  {1997, 0.5},  {1998, -0.5},
        {1999, 0.0},  {2000, 2.5},  {2001, 0.0},  {2002, -0.5}, {2003, 0.0}};
    auto it = p.find(y);
    return it == p.end() ? 4.0 : it->second;
}

// World demand: growth of the export markets, with the collapse of 1991.
double worldGrowth(int y)
{
    static const std::map<int, double> g{
        {1974, 1.0}, {1975, -0.5}, {1976, 4.5}, {1980, 1.5}, {1981, 1.0}, {1982, 0.5}, {1990, 2.0},
        {1991, kSlump1991}, {1992, -1.5}, {1993, 1.0}, {1994, 4.0}, {1995, 3.5}, {2001, 1.2}, {2002, 1.8}, {2003, 2.2}};
    auto it = g.find(y);
    return it == g.end() ? 3.2 : it->second;
}

// A standard normal draw fixed by the year and a stream number, for paths that are
// evaluated more than once (the same year always gets the same draw).
double yearNoise(int y, int stream)
{
    Rng r(0x5EED0000ULL + static_cast<std::uint64_t>(stream) * 7919ULL + static_cast<std::uint64_t>(y));
    return r.normal();
}

// An index that is `at` in year `base` and grows by growth(y) % in year y.
template <typename F>
std::vector<double> indexPath(F growth, int base, double at)
{
    std::vector<double> v(kYears + 3);
    v[static_cast<size_t>(yi(base))] = at;
    for (int y = base + 1; y < kFirstSim + static_cast<int>(v.size()); ++y)
        v[static_cast<size_t>(yi(y))] = v[static_cast<size_t>(yi(y - 1))] * (1.0 + growth(y) / 100.0);
    for (int y = base - 1; y >= kFirstSim; --y)
        v[static_cast<size_t>(yi(y))] = v[static_cast<size_t>(yi(y + 1))] / (1.0 + growth(y + 1) / 100.0);
    return v;
}

double ramp(int y, int y0, double v0, int y1, double v1)
{
    if (y <= y0)
        return v0;
    if (y >= y1)
        return v1;
    return v0 + (v1 - v0) * (y - y0) / (y1 - y0);
}

struct Economy {
    std::vector<Row> X, Z;       // by year index
    ByteTable Path{}, nAlt{};
    std::vector<double> Rg, Pg;  // real and price trend indices
    std::array<double, NEndo + 1> shock{};
    // Level calibration of the exogenous series that only some theories use.
    double scale8 = 1.0;  // negotiated wage index (wages, theories 1 and 3)
    double shift7 = 0.0;  // profitability (investment, theories 1 and 3)
    double scale11 = 1.0; // household wealth (consumption, theory 1)
    double scale24 = 1.0; // public output: sets productivity and so the price level
    double rawPrice = 1.0; // the GDP price of 2000 before its normalisation
    std::vector<double> x17path; // the volume discrepancy by year, once calibrated
    // What the calibrated path leaves of the volumes' failure to add up, by year: the
    // fit of the last years keeps it at current prices (inventories and discrepancy).
    std::vector<double> x17left;
    // The residuals each year was solved with.
    std::vector<std::array<double, NEndo + 1>> resid;
};

// The exogenous variables of year y that do not depend on the solution.
void setExogenous(Economy& e, int y, Rng& rng)
{
    const auto i = static_cast<size_t>(yi(y));
    Row& x = e.X[i];
    const double R = kScale * e.Rg[i], P = e.Pg[i];
    const double N = R * P; // nominal scale
    const bool slump = y >= 1991 && y <= 1993;
    auto noise = [&rng](double sd) { return 1.0 + sd * rng.normal() / 100.0; };

    const Row& xl = e.X[i - 1];
    auto grow = [&](int k, double g) { x[static_cast<size_t>(k)] = xl[static_cast<size_t>(k)] * (1.0 + g / 100.0); };
    if (y == kFirstSim) {
        x[1] = 95.0 * R;  x[2] = 200.0 * R; x[3] = 60.0 * R; x[19] = kPubEmp;
        x[18] = 2000.0; x[24] = kPubOut * R * e.scale24;
    } else {
        // Public consumption: steady growth with its own year-to-year changes, cut
        // in the slump.
        grow(1, (slump ? -2.0 : (y < 1990 ? 2.5 : 1.5)) + 1.2 * yearNoise(y, 1));
        grow(2, (slump ? -1.0 : (y < 1990 ? 4.5 : 2.0)) + 1.2 * yearNoise(y, 2));
        grow(3, (y == 1991 ? -22.0 : y == 1992 ? -18.0 : y == 1993 ? -10.0 : y == 1975 ? -8.0 : 1.3 * realGrowth(y)));
        grow(19, slump ? -2.0 : (y < 1990 ? 2.2 : 0.8));
        grow(24, slump ? -1.5 : (y < 1990 ? 3.2 : 1.6));
        x[18] = xl[18]; // set from employment once the year is solved
    }
    x[4] = 290.0 * e.Rg[i] / e.Rg[i]; // replaced below by the world path
    x[7] = (y >= 1975 && y <= 1977) ? 5.0 : y == 1982 ? 6.0 : y == 1990 ? 4.0 : y == 1991 ? 1.0 : y == 1992 ? 0.5
          : y == 1993 ? 2.5 : y == 1994 ? 6.0 : (y > 1994 ? 9.0 : 8.0);
    x[7] = x[7] * noise(5.0) + e.shift7;
    // Direct taxes: the rate of the income taxes that fall on the households'
    // taxable income; municipal taxes and the rest of public revenue are in X29.
    x[9] = ramp(y, 1969, 10.0, 1990, 15.0) + (y >= 1992 && y <= 1996 ? 0.75 : 0.0) - (y >= 2000 ? ramp(y, 2000, 0.25, 2003, 1.0) : 0.0);
    static const double taxScale = setting("G_TAX", 1.0);
    x[9] *= taxScale;
    x[10] = ramp(y, 1969, 11.5, 2003, 13.5);
    x[11] = 70.0 * N * (y >= 1990 && y <= 1994 ? 0.8 : 1.0) * noise(2.0) * e.scale11;
    x[12] = 10.0 * R * (y == 1975 ? -0.5 : y == 1991 ? -1.5 : y == 1992 ? -0.5 : 1.0) * noise(10.0);
    x[14] = 37.0 * N;
    x[15] = 150.0 * R;
    x[16] = 190.0 * N * noise(1.0);
    x[17] = 14.0 * R * noise(10.0);
    if (!e.x17path.empty() && e.x17path[i] != 0.0)
        x[17] = e.x17path[i];
    x[20] = 225.0 * N * (slump ? 1.12 : 1.0) * noise(1.5);
    x[21] = 37.0 * N * noise(3.0);
    x[23] = -18.0 * N;
    x[25] = 31.0 * N;
    x[26] = y < 1980 ? 9.0 : y < 1990 ? 11.5 : y < 1993 ? 13.0 : ramp(y, 1993, 10.0, 2003, 4.2);
    // Net national saving: procyclical, low in the slump, with changes of its own
    // (it moves disposable income independently of consumption).
    static const double savingLate = setting("G_SAV", 85.0);
    x[27] = N * (y >= 1991 && y <= 1994 ? (y == 1991 ? 40.0 : y == 1992 ? 20.0 : y == 1993 ? 25.0 : 50.0)
                 : y >= 1995 ? ramp(y, 1995, 70.0, 2003, savingLate)
                                         : (y >= 1987 && y <= 1990 ? 105.0 : 85.0)) * noise(8.0);
    x[28] = kPubWage * N;
    x[30] = (y >= 1992 ? 1.25 : 1.0) * (y >= 1977 ? 1.1 : 1.0) * std::pow(1.005, 2000 - y) / 1.25 / 1.1;
    x[31] = 190.0 * N;
    x[32] = 4550.0 * std::pow(1.0042, y - 1971);
    x[33] = -15.0 * N;
    x[34] = -15.0 * R;
}

// One solve of year y: the fixed point of the equations with the basic theories and
// the year's residuals. The wage equation has no residual in the model (it has no
// add factor), so its shock is put in here: the wage is the equation's value times
// one plus the shock, worked from the previous sweep's values, which at the fixed
// point are the year's own.
bool solveYear(Economy& e, int y, const std::array<double, NEndo + 1>& resid)
{
    const auto i = static_cast<size_t>(yi(y));
    ModelArray X{}, Z{}, YD{};
    X[1] = e.X[i - 2]; X[2] = e.X[i - 1]; X[3] = e.X[i];
    YD[1] = e.Z[i - 2]; YD[2] = e.Z[i - 1];
    Z[1] = e.Z[i - 2]; Z[2] = e.Z[i - 1];
    Z[3] = e.Z[i][1] != 0.0 ? e.Z[i] : e.Z[i - 1];
    CorrRow CPY{};
    Row af{};
    for (int k : EstimatedEquations)
        af[static_cast<size_t>(k)] = resid[static_cast<size_t>(k)];
    // The wage's residual is put in by hand below (the economy was made so), not
    // through its add factor.
    af[44] = 0.0;
    ByteTable path = e.Path;
    const bool wageShock = resid[44] != 0.0 && e.Path[44] == 2;
    if (wageShock)
        path[44] = 0; // the sweep leaves the wage as set below
    double lastChange = 0.0;
    for (int iter = 0; iter < 20000; ++iter) {
        Row P = Z[3];
        if (wageShock) {
            const Row& z = Z[3];
            if (!(z[29] > 0.0 && z[2] > 0.0 && z[42] > 0.0)) {
                std::fprintf(stderr, "year %d sweep %d: the wage equation fails\n", y, iter);
                return false;
            }
            Z[3][44] = std::exp(0.1055 * std::log(z[29]) + 1.295 * std::log(z[2]) + 4.959 - 0.01576 * std::log(z[42]))
                       * (1.0 + resid[44]);
            P[44] = Z[3][44];
        }
        const EquationResult r = EvaluateEquationsWithAddFactors(3, path, X, CPY, Z, P, YD, af);
        if (!r.ok()) {
            std::fprintf(stderr, "year %d sweep %d: equation %d fails (E %.1f L %.1f Y35 %.1f K %.1f)\n", y, iter,
                         r.variable, P[21], X[3][18], P[35], P[28]);
            return false;
        }
        double maxChange = 0.0;
        for (size_t j = 1; j <= NEndo; ++j)
            maxChange = std::max(maxChange, std::fabs(Z[3][j] - P[j]) / std::max(1.0, std::fabs(P[j])));
        lastChange = maxChange;
        if (maxChange < 1e-13 && iter > 2)
            break;
    }
    // A year whose sweeps have not settled is no solution: say so rather than keep
    // the last sweep's values.
    if (lastChange > 1e-8) {
        std::fprintf(stderr, "year %d: the sweeps do not settle (last change %.2g):", y, lastChange);
        if (std::getenv("VEMLA_GEN_DEBUG")) {
            ModelArray W = Z;
            const Row again = Z[3];
            EvaluateEquationsWithAddFactors(3, path, X, CPY, W, again, YD, af);
            std::vector<std::pair<double, int>> moves;
            for (size_t j = 1; j <= NEndo; ++j)
                moves.push_back({std::fabs(W[3][j] - again[j]) / std::max(1e-9, std::fabs(again[j])), static_cast<int>(j)});
            std::sort(moves.rbegin(), moves.rend());
            for (size_t k = 0; k < 8; ++k)
                std::fprintf(stderr, " Z%d %.2g (%.1f)", moves[k].second, moves[k].first, again[static_cast<size_t>(moves[k].second)]);
        }
        std::fprintf(stderr, "\n");
        return false;
    }
    e.Z[i] = Z[3];
    return true;
}

// The unemployment rate the economy settles at (%), rising over the decades.
double naturalUnemployment(int y) { return ramp(y, 1971, 2.5, 2003, 9.5); }

// The public deficit as a share of GDP: it follows the cycle (a deficit when
// unemployment is above its settling rate, a surplus in good years), with changes
// of policy of its own.
double deficitShare(int y, double unemployment)
{
    // A structural surplus of about 3 % of GDP: the balance is a deficit only when
    // unemployment is well above its settling rate, and in the last years it keeps
    // clear of zero, where the solver's percentage test would hold it up.
    static const double noise = setting("G_DEFSD", 0.6);
    const double share = -3.0 + 0.75 * (unemployment - naturalUnemployment(y)) + noise * yearNoise(y, 29);
    return (y >= 2001 ? std::min(share, -2.5) : share) / 100.0;
}

// The statistical discrepancy as a share of GDP: small, never the same two years.
double discrepancyShare(int y)
{
    // In the last data years it keeps clear of zero (the solver tests percentage
    // changes), about -1.5 % of GDP.
    return (y >= 2001 ? -1.8 + 0.1 * yearNoise(y, 22) : 0.1 + 0.5 * yearNoise(y, 22)) / 100.0;
}

// Other operating income (net) as a share of GDP.
double otherIncomeShare(int y)
{
    static const double sd = setting("G_YOTCSD", 0.5);
    return (-3.0 + sd * yearNoise(y, 13)) / 100.0;
}

// Transfers to households as a share of GDP: with G_TRANSFERS (points of GDP per
// point of unemployment above its settling rate) unemployment benefits and the
// other transfers rise in a slump, so that the deficit of a slump comes from them
// and from lower taxes rather than from other public revenue.
const double kTransferCycle = setting("G_TRANSFERS", 0.0);
double transferShare(int y, double unemployment)
{
    return (17.0 + kTransferCycle * (unemployment - naturalUnemployment(y)) + 0.15 * yearNoise(y, 20)) / 100.0;
}

// The items that enter one identity each, set from the solved year: other
// operating income, inventories at current prices (through the statistical
// discrepancy) and other public revenue (through the public deficit). Each keeps the
// identity it enters, so the year needs no new solve.
void setSingleIdentityItems(Economy& e, int y, bool volumeDiscrepancy = false)
{
    const auto i = static_cast<size_t>(yi(y));
    Row& x = e.X[i];
    Row& z = e.Z[i];
    const double d13 = otherIncomeShare(y) * z[32] - x[13];
    // Inventories and the discrepancy together are what the expenditure side leaves
    // over; volumes at 2000 prices do not add up at other years' prices, because the
    // price equations let the deflators drift apart. Inventories valued at the GDP
    // price take 65 % of that gap, the discrepancy the rest and a random part.
    const double both = x[22] + z[19];
    const double inventories = z[2] * x[12];
    const double gap = both - inventories - discrepancyShare(y) * z[32];
    double d22 = inventories + 0.65 * gap - x[22];
    if (volumeDiscrepancy && y >= 1968 && std::getenv("G_X17") && std::getenv("G_X17YEAR")) {
        // In the simulation the volume discrepancy takes what the volumes at 2000
        // prices fail to add up to at the year's prices (as chained volumes do away
        // from their base year), so that inventories at current prices are the
        // volume at the GDP price and the discrepancy at current prices is small.
        // It enters GDP, so the year is solved again before it holds.
        d22 = inventories - x[22];
        const double step = (discrepancyShare(y) * z[32] - (both - inventories)) / z[2];
        x[17] += std::clamp(step, -0.03 * z[1], 0.03 * z[1]);
        if (std::getenv("VEMLA_GEN_DEBUG"))
            std::fprintf(stderr, "%d volume discrepancy %.1f (step %.1f, GDP %.1f)\n", y, x[17], step, z[1]);
    }
    if (kTransferCycle > 0.0) {
        // Transfers enter only public expenditure and the deficit.
        const double d20 = transferShare(y, z[3]) * z[32] - x[20];
        x[20] += d20;
        z[55] += d20;
        z[56] += d20;
    }
    const double d29 = z[56] - deficitShare(y, z[3]) * z[32];
    x[13] += d13;
    z[33] += d13;
    x[22] += d22;
    z[19] -= d22;
    x[29] += d29;
    z[56] -= d29;
}

// Rough starting values for the first two years of the burn-in.
void startingValues(Economy& e, int y)
{
    const auto i = static_cast<size_t>(yi(y));
    const double R = e.Rg[i], P = e.Pg[i], N = R * P;
    struct Base {
        int k;
        double v;
        char kind; // V volume, N nominal, P price, R rate, E persons
    };
    static const Base base[] = {
        {1, 1270, 'V'}, {2, 1, 'P'},    {3, 9, 'R'},     {4, 5, 'R'},     {5, 680, 'V'},   {6, 125, 'V'},
        {7, 295, 'V'},  {8, 470, 'V'},  {9, 400, 'V'},   {10, 995, 'N'},  {11, 995, 'V'},  {12, 295, 'N'},
        {13, 1, 'P'},   {14, 680, 'N'}, {15, 1, 'P'},    {16, 258, 'N'},  {17, 70, 'V'},   {18, 150, 'N'},
        {19, 20, 'N'},  {20, 1450, 'E'}, {21, 2000, 'E'}, {22, 70, 'N'},  {23, 70, 'V'},   {24, 148, 'N'},
        {25, 185, 'N'}, {26, 185, 'V'}, {27, 1, 'P'},    {28, 390, 'V'},  {29, 440, 'V'},  {30, 400, 'N'},
        {31, 80, 'N'},  {32, 1270, 'N'}, {33, 150, 'N'}, {34, 1140, 'N'}, {35, 1140, 'V'}, {36, 1, 'P'},
        {37, 1160, 'N'}, {38, 900, 'V'}, {39, 253, 'N'}, {40, 172, 'N'}, {41, 0.52, 'R'}, {42, 200, 'E'},
        {43, 373, 'N'}, {44, 257, 'N'}, {45, 1, 'R'},    {46, 510, 'N'},  {47, 470, 'N'},  {48, 1.9, 'R'},
        {49, 1245, 'N'}, {50, 1245, 'V'}, {51, 1095, 'N'}, {52, 1095, 'V'}, {53, 842, 'N'}, {54, 842, 'V'},
        {55, 557, 'N'}, {56, -20, 'N'}, {57, 1255, 'N'}, {58, 1255, 'V'}, {59, 905, 'N'}, {60, 1105, 'V'}};
    for (const Base& b : base) {
        double s = 1.0;
        switch (b.kind) {
        case 'V': s = R; break;
        case 'N': s = N; break;
        case 'P': s = P; break;
        case 'E': s = std::pow(R, 0.1); break;
        default: break;
        }
        e.Z[i][static_cast<size_t>(b.k)] = b.v * s * (b.kind == 'V' || b.kind == 'N' ? kScale : 1.0);
    }
    e.Z[i][21] = 0.85 * e.X[i][18];
    e.Z[i][20] = e.Z[i][21] - e.X[i][19];
    e.Z[i][42] = e.X[i][18] - e.Z[i][21];
    e.Z[i][3] = 15.0;
}

// The price indices are 1 in 2000, as their units say: the year's residuals of the
// price equations take up what the simulated levels leave. The GDP price moves about
// 4.6 times its own residual (through the wage equation), the others one for one.
constexpr int kPriceBase = 2000;

bool normalisePrices(Economy& e, int y)
{
    const auto i = static_cast<size_t>(yi(y));
    auto& r = e.resid[i];
    for (int round = 0; round < 8; ++round) {
        const Row& z = e.Z[i];
        r[2] = (1.0 + r[2]) * std::pow(z[2], -0.216) - 1.0;
        for (size_t k : {13u, 15u, 27u, 36u})
            r[k] = (1.0 + r[k]) / z[k] - 1.0;
        if (!solveYear(e, y, r)) {
            std::fprintf(stderr, "vemla-gendata: the model fails in %d\n", y);
            return false;
        }
        setSingleIdentityItems(e, y);
    }
    return true;
}

// One run of the economy from the burn-in to the base year.
bool simulate(Economy& e)
{
    // World demand and the foreign prices: their paths with small movements of their
    // own, so that the equations that use them can be told apart.
    const std::vector<double> world =
        indexPath([](int y) { return worldGrowth(y) - 0.4 + 0.8 * yearNoise(y, 4); }, 2003, kWorld2003);
    const std::vector<double> pm = indexPath([](int y) { return importPriceGrowth(y) + 0.8 * yearNoise(y, 5); }, 2000, 1.0);
    const std::vector<double> px = indexPath([](int y) { return exportPriceGrowth(y) + 0.8 * yearNoise(y, 6); }, 2000, 1.0);
    Rng rng(19911011);
    struct ShockSpec {
        int k;
        double sd; // percent
    };
    // Each equation's shocks are drawn as a whole series from a stream of their
    // own, and a series is drawn again until its first-order autocorrelation is
    // small: a short sample of independent draws can be autocorrelated by chance,
    // and the estimated equation would then show it in its Durbin-Watson statistic.
    auto shockSeries = [](int k) {
        const int n = kLastObs - kFirstSim + 1;
        static const std::uint64_t seed = std::getenv("G_SEED") ? std::strtoull(std::getenv("G_SEED"), nullptr, 10) : 104729ULL;
        Rng own(7919ULL * static_cast<std::uint64_t>(k) + seed);
        std::vector<double> s(static_cast<size_t>(n));
        static const double rhoMax = setting("G_RHO", 0.12);
        for (int attempt = 0; attempt < 1000; ++attempt) {
            for (double& v : s)
                v = own.normal();
            double c0 = 0.0, c1 = 0.0, mean = 0.0;
            for (double v : s)
                mean += v / n;
            for (size_t t = 0; t < s.size(); ++t) {
                c0 += (s[t] - mean) * (s[t] - mean);
                if (t > 0)
                    c1 += (s[t] - mean) * (s[t - 1] - mean);
            }
            if (std::fabs(c1 / c0) <= rhoMax && std::fabs(mean) < 0.25)
                break;
        }
        return s;
    };
    const bool ownShocks = std::getenv("G_OWNSHOCKS") != nullptr;
    // Serially independent shocks. The wage and price equations feed each other
    // (a shock to the GDP price moves it about 4.6 times over), so theirs are small.
    static const double exportShock = setting("G_XS", 3.5);
    static const double investShock = setting("G_IS", 3.0);
    static const double wageShock = setting("G_WS", 1.8);
    static const double publicPriceShock = setting("G_GS", 1.0);
    static const double capitalUseShock = setting("G_KS", 3.0);
    const ShockSpec shocks[] = {{8, exportShock}, {9, 1.5}, {26, investShock}, {5, 0.8}, {2, 0.15}, {44, wageShock}, {21, 0.5},
                                {36, 0.4}, {15, 0.6}, {13, publicPriceShock}, {27, 0.5}, {31, 3.0}, {18, capitalUseShock}};

    for (int y = kFirstSim; y <= kLastObs; ++y) {
        const auto i = static_cast<size_t>(yi(y));
        setExogenous(e, y, rng);
        e.X[i][4] = world[i];
        e.X[i][5] = pm[i];
        // With the GDP price steered (below), import prices carry on from last
        // year's steered level at the path's own growth.
        if (std::getenv("G_PSTEER") && y > kFirstSim + 2 && y >= wholeSetting("G_PSTEER_FROM", 0)) {
            e.X[i][5] = e.X[i - 1][5] * pm[i] / pm[i - 1];
            // After the steered years the import prices return to their path by 2000,
            // where their index is 1.
            const int to = wholeSetting("G_PSTEER_TO", kLastObs);
            if (y > to && y <= kPriceBase)
                e.X[i][5] *= std::pow(pm[i - 1] / e.X[i - 1][5], 1.0 / (kPriceBase - y + 1));
        }
        e.X[i][6] = px[i];
        if (y < kFirstSim + 2) {
            startingValues(e, y);
            e.X[i][8] = e.Z[i][44] / 250.0 * e.scale8;
            e.X[i][13] = 0.0;
            e.X[i][22] = e.X[i][12];
            e.X[i][29] = 100.0 * e.Rg[i] * e.Pg[i];
            continue;
        }
        // Residuals, fading out over the last data years so that the model
        // reproduces the base year closely.
        const double fade = y <= 1999 ? 1.0 : std::max(0.0, (2003.0 - y) / 4.0);
        std::array<double, NEndo + 1> resid{};
        for (const ShockSpec& s : shocks) {
            const double draw = rng.normal();
            if (!ownShocks) {
                resid[static_cast<size_t>(s.k)] = s.sd / 100.0 * draw * fade;
                continue;
            }
            static std::map<int, std::vector<double>> series;
            if (!series.count(s.k))
                series[s.k] = shockSeries(s.k);
            resid[static_cast<size_t>(s.k)] = s.sd / 100.0 * series[s.k][static_cast<size_t>(y - kFirstSim)] * fade;
        }
        // A wage shock comes with a price shock that offsets its effect on the GDP
        // price: wages move on their own, prices hardly.
        if (!std::getenv("G_NOOFFSET"))
            resid[2] = (1.0 + resid[2]) / std::pow(1.0 + resid[44], 0.6053) - 1.0;
        // The banking crisis of the slump: investment falls further than output and
        // the capital stock explains.
        // Imports fall in the slump beyond what output explains (stocks run down,
        // investment goods are not bought): G_MSLUMP percent in 1991, half in 1992.
        if (std::getenv("G_MSLUMP") && (y == 1991 || y == 1992))
            resid[9] -= setting("G_MSLUMP", 0.0) / 100.0 * (y == 1992 ? 0.5 : 1.0);
        if (std::getenv("G_BANK") && (y == 1991 || y == 1992 || y == 1993))
            resid[26] -= setting("G_BANK", 0.0) / 100.0 * (y == 1993 ? 0.5 : 1.0);
        // The investment boom of the recovery: investment outgrows its equation for
        // some years, so that the capital stock grows faster by the base year.
        if (std::getenv("G_BOOM")) {
            const int from = wholeSetting("G_BOOM_FROM", 1995);
            const int to = wholeSetting("G_BOOM_TO", 2000);
            if (y >= from && y <= to)
                resid[26] += setting("G_BOOM", 0.0) / 100.0 * fade;
        }
        e.resid[i] = resid;
        // The items that enter a single identity, from the year before; then set
        // to their targets once the year is solved, and the year solved again.
        Row& x = e.X[i];
        const Row& zl = e.Z[i - 1];
        x[8] = e.X[i - 1][8] * (1.0 + std::max(-5.0, PctChange(e.Z[i - 2][44], zl[44]) - 1.5) / 100.0);
        x[13] = e.X[i - 1][13] * zl[32] / e.Z[i - 2][32];
        x[22] = e.X[i - 1][22];
        x[29] = e.X[i - 1][29] * zl[32] / e.Z[i - 2][32];
        x[18] = zl[21] * 1.15 / (1.0 - unemploymentPath(y) / 100.0);
        if (y == kFirstSim + 2) {
            // Settle the starting values: solve the first year with its own values as
            // the lags until they agree (a steady state of the given exogenous).
            x[18] = 3.0 * zl[21];
            for (int pass = 0; pass < 300; ++pass) {
                if (!solveYear(e, y, resid)) {
                    std::fprintf(stderr, "vemla-gendata: no steady state to start from (pass %d)\n", pass);
                    return false;
                }
                x[18] = e.Z[i][21] / 0.6;
                for (size_t k = 1; k <= NEndo; ++k) {
                    const double g = (k == 2 || k == 27 || k == 36 || k == 44 || k == 31) ? 1.06 : 1.03;
                    e.Z[i - 1][k] = 0.7 * e.Z[i - 1][k] + 0.3 * e.Z[i][k] / g;
                    e.Z[i - 2][k] = 0.7 * e.Z[i - 2][k] + 0.3 * e.Z[i][k] / g / g;
                }
                if (std::getenv("VEMLA_GEN_DEBUG"))
                    std::fprintf(stderr, "pass %d: Y %.1f Y35 %.1f K %.1f I %.1f E %.1f L %.1f C %.1f X %.1f M %.1f P %.3f W %.1f\n",
                                 pass, e.Z[i][1], e.Z[i][35], e.Z[i][28], e.Z[i][26], e.Z[i][21], e.X[i][18],
                                 e.Z[i][5], e.Z[i][8], e.Z[i][9], e.Z[i][2], e.Z[i][44]);
            }
        }
        // Consumption of fixed capital and entrepreneurial income follow equations
        // that fix their changes, not their levels (the settling above leaves them
        // far off): they start from their shares of GDP a few years before the data.
        if (y == 1966)
            e.Z[i - 1][31] = 0.07 * e.Z[i - 1][32];
        if (y == 1970)
            e.Z[i - 1][18] = 0.06 * e.Z[i - 1][32];
        for (int round = 0; round < 6; ++round) {
            if (!solveYear(e, y, resid)) {
                std::fprintf(stderr, "vemla-gendata: the model fails in %d\n", y);
                return false;
            }
            const Row& z = e.Z[i];
            // The GDP price follows the inflation of the story: import prices,
            // which move it most directly (about 0.9 times their own change), take
            // what productivity and the cycle would otherwise do to it.
            static const int steerFrom = wholeSetting("G_PSTEER_FROM", kFirstSim + 4);
            static const int steerTo = wholeSetting("G_PSTEER_TO", kLastObs);
            if (std::getenv("G_PSTEER") && y >= steerFrom && y <= steerTo) {
                // Within a window of years the price follows the story's inflation from
                // where it stood; over the whole run it follows the story's level.
                const double target = std::getenv("G_PSTEER_TO")
                                          ? e.Z[i - 1][2] * (1.0 + (inflation(y) + 0.4 * yearNoise(y, 31)) / 100.0)
                                          : e.Pg[i] * (1.0 + 0.004 * yearNoise(y, 31));
                static const double steer = setting("G_PSTEER", 0.0);
                e.X[i][5] *= std::pow(target / e.Z[i][2], steer / 0.91);
            }
            const double wageGrowth = PctChange(zl[44], z[44]);
            // The wage drift: about 1.5 points, smaller when wages grow slowly, so the
            // negotiated index never falls.
            // When wages fall, the drift takes the fall: agreements are not cut.
            const double drift = std::min(1.5 + 0.6 * yearNoise(y, 8), 0.4 * wageGrowth);
            x[8] = e.X[i - 1][8] * (1.0 + std::max(std::getenv("G_X8FLOOR") ? 0.0 : -100.0, wageGrowth - drift) / 100.0);
            // The labour force that gives the year's unemployment rate.
            x[18] = z[21] / (1.0 - (unemploymentPath(y) + 0.15 * rng.normal()) / 100.0);
            setSingleIdentityItems(e, y, true);
            if (round == 5 && std::getenv("VEMLA_GEN_DEBUG")) {
                std::fprintf(stderr, "%d GDP %7.1f %5.1f%%  P %6.3f %5.1f%%  U %5.1f  TB %5.1f  C %6.1f I %6.1f X %6.1f M %6.1f W %6.1f E %6.0f L %6.0f K %6.1f Y35 %6.1f Z31 %6.1f\n",
                     y, z[1], PctChange(zl[1], z[1]), z[2], PctChange(zl[2], z[2]), z[3], z[4], z[5], z[26], z[8], z[9],
                     z[44], z[21], x[18], z[28], z[35], z[31]);
            }
        }
        // The year once more with the exogenous values it ends with, so that the
        // identities that use them (unemployed, discrepancy, deficit) hold.
        if (!solveYear(e, y, resid)) {
            std::fprintf(stderr, "vemla-gendata: the model fails in %d\n", y);
            return false;
        }
        if (y == kPriceBase)
            e.rawPrice = e.Z[i][2];
        if (y == kPriceBase && !std::getenv("VEMLA_GEN_NONORM") && !normalisePrices(e, y))
            return false;
    }

    return true;
}

// The values of every alternative of switchable equation k in model year t, each
// evaluated at the state Z (lags from YD); *ok turns false when one of them fails.
std::vector<double> alternativesAt(const Economy& e, const ModelArray& X, const ModelArray& Z, const ModelArray& YD,
                                   int t, const CorrRow& CPY, size_t k, bool* ok)
{
    const auto ut = static_cast<size_t>(t);
    std::vector<double> v;
    for (int a = 1; a <= e.nAlt[k]; ++a) {
        ModelArray S = Z;
        ByteTable path = e.Path;
        path[k] = static_cast<std::uint8_t>(a);
        const Row start = Z[ut];
        if (!EvaluateEquations(t, path, X, CPY, S, start, YD).ok())
            *ok = false;
        v.push_back(S[ut][k]);
    }
    return v;
}

// The values of the alternatives of switchable equation k at the solution of year y.
std::vector<double> alternativeValues(const Economy& e, int y, size_t k)
{
    const auto i = static_cast<size_t>(yi(y));
    ModelArray X{}, Z{}, YD{};
    X[1] = e.X[i - 2]; X[2] = e.X[i - 1]; X[3] = e.X[i];
    YD[1] = e.Z[i - 2]; YD[2] = e.Z[i - 1];
    Z[1] = e.Z[i - 2]; Z[2] = e.Z[i - 1]; Z[3] = e.Z[i];
    bool ok = true;
    return alternativesAt(e, X, Z, YD, 3, CorrRow{}, k, &ok);
}

// The weight of the volume discrepancy's smoothing (G_X17SMOOTH); 0 averages neighbours.
const double kX17Smoothing = setting("G_X17SMOOTH", 0.0);

// The path the volume discrepancy is calibrated to, from what the volumes fail to
// add up to each year (need). By default each year's need averaged with its
// neighbours. With G_X17SMOOTH (a weight) the path is the need's shares of GDP
// smoothed so that a year's jump spreads over several years: it minimises the
// squared distance to the need plus G_X17SMOOTH times the squared yearly changes,
// and keeps within G_X17SLACK points of GDP of the need (the rest is valued at
// current prices: inventories and the statistical discrepancy take it).
std::vector<double> smoothVolumeDiscrepancy(const Economy& e, const std::vector<double>& need)
{
    std::vector<double> target(need.size(), 0.0);
    const int first = 1967;
    const double weight = kX17Smoothing;
    if (weight <= 0.0) {
        for (int yy = first; yy <= kLastObs; ++yy) {
            const auto i = static_cast<size_t>(yi(yy));
            target[i] = yy == kLastObs ? (need[i - 1] + 2.0 * need[i]) / 3.0 : (need[i - 1] + need[i] + need[i + 1]) / 3.0;
        }
        return target;
    }
    static const double slack = setting("G_X17SLACK", 3.5) / 100.0;
    const int n = kLastObs - first + 1;
    Eigen::VectorXd needShare(n);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<size_t>(yi(first + k));
        needShare(k) = need[i] / e.Z[i][1];
    }
    // Smoothed with the years outside the band held at its edge, until none is
    // outside (a year once held stays held).
    std::vector<double> held(static_cast<size_t>(n), std::nan(""));
    Eigen::VectorXd share = needShare;
    for (int pass = 0; pass < n; ++pass) {
        Eigen::MatrixXd A = Eigen::MatrixXd::Zero(n, n);
        Eigen::VectorXd b(n);
        for (int k = 0; k < n; ++k) {
            const bool isHeld = !std::isnan(held[static_cast<size_t>(k)]);
            const double w = isHeld ? 1e6 : 1.0;
            A(k, k) += w;
            b(k) = w * (isHeld ? held[static_cast<size_t>(k)] : needShare(k));
            if (k > 0) {
                A(k, k) += weight;
                A(k - 1, k - 1) += weight;
                A(k, k - 1) -= weight;
                A(k - 1, k) -= weight;
            }
        }
        share = A.ldlt().solve(b);
        bool outside = false;
        for (int k = 0; k < n; ++k) {
            const double edge = std::clamp(share(k), needShare(k) - slack, needShare(k) + slack);
            if (std::fabs(edge - share(k)) > 1e-9 && std::isnan(held[static_cast<size_t>(k)])) {
                held[static_cast<size_t>(k)] = edge;
                outside = true;
            }
        }
        if (!outside)
            break;
    }
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<size_t>(yi(first + k));
        const double clamped = std::clamp(share(k), needShare(k) - slack, needShare(k) + slack);
        target[i] = clamped * e.Z[i][1];
        if (std::getenv("VEMLA_GEN_DEBUG"))
            std::fprintf(stderr, "x17 %d need %.2f path %.2f\n", first + k, 100 * needShare(k), 100 * clamped);
    }
    return target;
}

// Moves the calibrated levels; false when they have settled.
bool calibrate(Economy& e)
{
    const int y = kLastObs;
    const auto w = alternativeValues(e, y, 44);
    const double dlnW = (std::log(w[1]) - 0.5 * (std::log(w[0]) + std::log(w[2]))) / (0.5 * (0.1916 + 0.146));
    const auto inv = alternativeValues(e, y, 26);
    const double d7 = (inv[1] - 0.5 * (inv[0] + inv[2])) / (0.5 * (3.247 + 5.376));
    const auto c = alternativeValues(e, y, 5);
    const double z17 = e.Z[static_cast<size_t>(yi(y))][17];
    const double s11 = 1.0 + (c[1] - c[0]) / (0.3549 * z17);
    e.scale8 *= std::exp(dlnW);
    e.shift7 += d7;
    e.scale11 *= std::max(0.2, s11);
    // Public output: the GDP price falls by about 0.86 times the share of public
    // output in factor income for each relative rise of public output.
    double d24 = 0.0;
    if (std::getenv("G_P24")) {
        const Row& z0 = e.Z[static_cast<size_t>(yi(kPriceBase))];
        const Row& x0 = e.X[static_cast<size_t>(yi(kPriceBase))];
        // With the GDP price steered, public output brings import prices to 1 in
        // 2000 instead (they fall by about 0.94 times what productivity rises).
        const bool steered2000 = std::getenv("G_PSTEER") && wholeSetting("G_PSTEER_TO", kPriceBase) >= kPriceBase;
        d24 = steered2000 ? -0.8 * std::log(x0[5]) / (0.942 * x0[24] / z0[38])
                                      : 0.8 * std::log(e.rawPrice) / (0.857 * x0[24] / z0[38]);
        e.scale24 *= std::exp(std::clamp(d24, -0.5, 0.5));
    }
    std::fprintf(stderr, "calibration: wage index x%.4f, profitability %+.3f, wealth x%.4f\n", e.scale8, e.shift7,
                 e.scale11);
    // The volume discrepancy: what the volumes at 2000 prices fail to add up to at
    // each year's prices (as chained volumes do away from their base year), so that
    // inventories at current prices are their volume at the GDP price and the
    // discrepancy at current prices stays small. Smoothed over three years and
    // moved halfway each round, so that it does not feed back on the year itself.
    double d17 = 0.0;
    if (std::getenv("G_X17")) {
        std::vector<double> need(e.X.size(), 0.0);
        for (int yy = 1966; yy <= kLastObs; ++yy) {
            const auto i = static_cast<size_t>(yi(yy));
            const Row& x = e.X[i];
            const Row& z = e.Z[i];
            const double both = x[22] + z[19];
            need[i] = x[17] + (discrepancyShare(yy) * z[32] - (both - z[2] * x[12])) / z[2];
        }
        if (e.x17path.empty())
            e.x17path.assign(e.X.size(), 0.0);
        const std::vector<double> target = smoothVolumeDiscrepancy(e, need);
        if (kX17Smoothing > 0.0)
            e.x17left.assign(e.X.size(), 0.0);
        for (int yy = 1967; yy <= kLastObs; ++yy) {
            const auto i = static_cast<size_t>(yi(yy));
            const double smooth = target[i];
            if (!e.x17left.empty())
                e.x17left[i] = need[i] - smooth;
            const double old = e.x17path[i] != 0.0 ? e.x17path[i] : e.X[i][17];
            e.x17path[i] = old + 0.5 * (smooth - old);
            d17 = std::max(d17, std::fabs(smooth - old) / e.Z[i][1]);
        }
    }
    std::fprintf(stderr, "calibration: GDP price of 2000 before normalising %.4f, import price %.4f, public output x%.4f\n", e.rawPrice,
                 e.X[static_cast<size_t>(yi(kPriceBase))][5], e.scale24);
    return std::fabs(dlnW) > 1e-4 || std::fabs(d7) > 1e-3 || std::fabs(s11 - 1.0) > 1e-4 || std::fabs(d24) > 1e-4 || d17 > 1e-3;
}


// ---------------------------------------------------------------------------
// Agreement of the theories in the base year and the forecast.
//
// A student switches theories, and the solver starts each year of a switched
// version from the basic solution. Where every alternative of an equation gives
// the basic theory's value at the basic solution, that start is already the
// switched version's solution and it converges at once; where they disagree, the
// slow or unstable loops of some versions (consumption theories 4 and 5 above all)
// never settle. So the last data years and the assumptions of the forecast years
// are set so that the alternatives agree: a least-squares fit over a few levers,
// each pulled towards its starting value, of the alternatives' disagreement in
// 2003 (on the data) and in 2004-2005 (on the basic forecast).

// What a lever moves: an exogenous value of a data year, the residual of an
// estimated equation in a data year, or the assumption of a forecast year.
struct TailLever {
    enum Kind { Exo, Resid, Assume } kind;
    int year;     // the year of a one-year lever (Profile Year) or an assumption
    int var;
    bool add;     // added to the value; otherwise the value is scaled by exp(p)
    double sd;    // its scale: the pull back to the start costs 0.001 (p / sd)^2, as much as
                  // a disagreement of 1 % when the lever has moved about 30 sd
    enum Profile { Year, Slump, Late, Tail, All, Hump } profile = Year;
};

// How much of a lever acts in year y: a one-year lever in its year; a slump lever
// comes in over 1991-1996 and stays; a late lever comes in over 1996-2003.
double leverShare(const TailLever& L, int y)
{
    switch (L.profile) {
    case TailLever::Year: return y == L.year ? 1.0 : 0.0;
    case TailLever::Slump: return ramp(y, 1990, 0.0, 1996, 1.0);
    case TailLever::Late: {
        // From G_LATEFROM = 2000 on, the late levers leave the price base year as the
        // history made it, so that no residual has to pull its prices back to 1.
        static const int from = wholeSetting("G_LATEFROM", 1996);
        return ramp(y, from, 0.0, 2003, 1.0);
    }
    case TailLever::Tail: return ramp(y, 2000, 0.0, 2003, 1.0);
    // A hump over the recovery that is gone again by 2000, where the price indices
    // are 1: it moves the foreign prices of 1996-1999 without moving their base.
    case TailLever::Hump: return y <= 1997 ? ramp(y, 1994, 0.0, 1997, 1.0) : ramp(y, 1997, 1.0, 2000, 0.0);
    case TailLever::All: return 1.0;
    }
    return 0.0;
}

constexpr TailLever exoShift(int v, bool add, double sd, TailLever::Profile pr) { return {TailLever::Exo, 0, v, add, sd, pr}; }
constexpr TailLever residShift(int v, double sd, TailLever::Profile pr) { return {TailLever::Resid, 0, v, true, sd, pr}; }

const std::vector<TailLever> kFitLevers = {
    // The levels of the exogenous series that only some alternative theories use
    // (wealth, the negotiated wage index, profitability): moving them leaves the
    // basic economy as it is.
    exoShift(11, false, 0.3, TailLever::Slump), exoShift(11, false, 0.3, TailLever::Late),
    exoShift(8, false, 0.3, TailLever::Slump), exoShift(8, false, 0.3, TailLever::Late),
    exoShift(7, true, 3.0, TailLever::Slump), exoShift(7, true, 3.0, TailLever::Late),
    {TailLever::Exo, 2003, 11, false, 0.1}, {TailLever::Exo, 2003, 8, false, 0.1},
    {TailLever::Exo, 2002, 7, true, 2.0},   {TailLever::Exo, 2003, 7, true, 2.0},
    // The basic economy's last years: world demand, export and import prices, net
    // saving (disposable income), the labour force (unemployment) and public
    // consumption, each as a level that comes in over 1996-2003 and a move of 2003.
    exoShift(4, false, 0.05, TailLever::Late), exoShift(6, false, 0.05, TailLever::Late),
    exoShift(5, false, 0.05, TailLever::Late), exoShift(27, false, 0.2, TailLever::Late),
    exoShift(18, false, 0.02, TailLever::Late), exoShift(1, false, 0.05, TailLever::Late),
    {TailLever::Exo, 2003, 4, false, 0.03}, {TailLever::Exo, 2003, 27, false, 0.1},
    {TailLever::Exo, 2003, 18, false, 0.01}, {TailLever::Exo, 2002, 18, false, 0.01},
    {TailLever::Exo, 2002, 4, false, 0.03}, {TailLever::Exo, 2002, 27, false, 0.1},
    {TailLever::Exo, 2003, 1, false, 0.03}, {TailLever::Exo, 2003, 5, false, 0.03},
    {TailLever::Exo, 2003, 6, false, 0.03}, {TailLever::Exo, 2003, 24, false, 0.05},
    {TailLever::Exo, 2003, 25, false, 0.2},
    {TailLever::Assume, 2004, 1, true, 2.0}, {TailLever::Assume, 2005, 1, true, 2.0},
    {TailLever::Assume, 2004, 25, true, 5.0}, {TailLever::Assume, 2005, 25, true, 5.0},
    // The assumptions of the forecast years.
    {TailLever::Assume, 2004, 4, true, 2.0}, {TailLever::Assume, 2005, 4, true, 2.0},
    {TailLever::Assume, 2004, 5, true, 2.0}, {TailLever::Assume, 2005, 5, true, 2.0},
    {TailLever::Assume, 2004, 6, true, 2.0}, {TailLever::Assume, 2005, 6, true, 2.0},
    {TailLever::Assume, 2004, 7, true, 3.0}, {TailLever::Assume, 2005, 7, true, 3.0},
    {TailLever::Assume, 2004, 8, true, 2.0}, {TailLever::Assume, 2005, 8, true, 2.0},
    {TailLever::Assume, 2004, 11, true, 3.0}, {TailLever::Assume, 2005, 11, true, 3.0},
    {TailLever::Assume, 2004, 18, true, 0.4}, {TailLever::Assume, 2005, 18, true, 0.4},
    {TailLever::Assume, 2004, 27, true, 5.0}, {TailLever::Assume, 2005, 27, true, 5.0},
    {TailLever::Assume, 2004, 24, true, 0.5}, {TailLever::Assume, 2005, 24, true, 0.5},
};
constexpr int kTailFirst = 1991;
// With G_TOL the alternative theories agree with the basic one within a tolerance
// (times G_TOLMARGIN, a margin inside it); with G_TEACH (a weight) the fit keeps the
// rules a teacher reads in 1996-2005.
const bool kAgreementTolerance = std::getenv("G_TOL") != nullptr;
const double kToleranceMargin = setting("G_TOLMARGIN", 0.8);
// G_TOLEQ "k:scale,...": the tolerance of equation Zk's alternatives times the scale
// (a small scale keeps the alternatives of a slow loop close to their own solution).
double equationTolerance(size_t k)
{
    static const std::map<size_t, double> scales = [] {
        std::map<size_t, double> m;
        const char* v = std::getenv("G_TOLEQ");
        for (const QString& item : QString::fromLatin1(v ? v : "").split(u',', Qt::SkipEmptyParts)) {
            const QStringList kv = item.split(u':');
            if (kv.size() == 2)
                m[static_cast<size_t>(kv[0].toInt())] = kv[1].toDouble();
        }
        return m;
    }();
    const auto it = scales.find(k);
    return it == scales.end() ? 1.0 : it->second;
}
const double kTeacherWeight = setting("G_TEACH", 0.0);
// The exogenous series shown as percentage changes that move steadily: all but
// world demand and the foreign prices.
const int kSteadyExogenous[] = {1, 2, 3, 8, 11, 13, 14, 15, 16, 18, 19, 20, 21, 24, 25, 28, 29, 30, 31, 32};
const int kCalRounds = wholeSetting("G_CAL", 12);
const int kLmSteps = wholeSetting("G_LM", 60);

// Where the assumptions that are levers start (2004, 2005), whatever the file
// says, so that remaking the data from its own output gives the same files.
struct AssumptionStart {
    int var;
    double y2004, y2005;
};
const AssumptionStart kAssumptionStart[] = {{4, 3.0, 2.7}, {5, 1.0, 1.5}, {6, 0.5, 1.0},  {7, 0.0, 0.0},  {8, 0.5, 0.5},
                                            {11, 4.0, 4.0}, {18, 0.3, 0.3}, {24, 1.0, 1.0}, {27, 0.0, 0.0},
                                            {1, 1.5, 1.5},  {25, 2.0, 2.0}};

// The assumption file with the exogenous values of 2004 and 2005 of the lever
// variables replaced; two decimals where one does not hold the value.
QStringList rewriteAssumptions(const QStringList& lines, const std::array<std::array<double, 3>, NExo + 1>& exo)
{
    QStringList out = lines;
    qsizetype first = -1;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (out[i].startsWith(QStringLiteral("; Tunn"))) {
            first = i + 1;
            break;
        }
    if (first < 0)
        return out;
    for (const AssumptionStart& a : kAssumptionStart) {
        const qsizetype n = first + a.var - 1;
        if (n >= out.size())
            continue;
        QString& line = out[n];
        int typ = 0;
        const qsizetype mark = FindAssumptionMarker(line, &typ);
        if (mark < 0)
            continue;
        QString rebuilt = line.left(mark + 1);
        for (size_t y = 0; y < 3; ++y) {
            const double v = exo[static_cast<size_t>(a.var)][y];
            const double r1 = std::round(v * 10.0) / 10.0;
            rebuilt += std::fabs(v - r1) < 0.005 ? QString::asprintf("%7.1f,", r1 == 0.0 ? 0.0 : r1)
                                                 : QString::asprintf("%7.2f,", v);
        }
        line = rebuilt;
    }
    return out;
}
// The levers of the inverse fit: in each year of 2003-2005 the exogenous values
// (in 2003) or assumptions (2004, 2005) that bring that year's alternatives to
// the basic theory's values: net saving (disposable income), the labour force
// (unemployment), wealth, negotiated wages, world demand, export and import prices,
// public consumption, subsidies (factor income against GDP), public output
// (productivity) and, a year before, profitability.
std::vector<TailLever> inverseLevers()
{
    std::vector<TailLever> v;
    // Each lever's scale: the move that costs as much as a disagreement of about
    // 0.03 % (with the default weight of the pull back).
    // With G_PXCOST the foreign prices of 2003 are dearer levers (their moves
    // drive the last years' inflation).
    static const double pxScale = setting("G_PXCOST", 1.0);
    static const double labour2003 = setting("G_LF03SD", 0.02);
    static const double negotiated2003 = setting("G_X8SD", 0.3);
    static const double world2003 = setting("G_W03SD", 0.02);
    // The negotiated wage index enters only the alternative wage theories, and only
    // through its level: with G_X8ALL its lever scales the whole path, so that its
    // growth, and the wage drift, stay as the history made them.
    static const bool x8All = std::getenv("G_X8ALL") != nullptr;
    if (x8All)
        v.push_back(exoShift(8, false, 0.3, TailLever::All));
    for (int var : {27, 18, 11, 8, 4, 6, 5, 1, 25, 24})
        if (var != 8 || !x8All)
            v.push_back({TailLever::Exo, 2003, var, false, var == 11 ? 0.3 : var == 8 ? negotiated2003 : var == 27 || var == 25 ? 0.1 : var == 5 || var == 6 ? 0.02 / pxScale : var == 18 ? labour2003 : var == 4 ? world2003 : 0.02});
    for (int year : {2000, 2001, 2002, 2003})
        v.push_back({TailLever::Exo, year, 7, true, 2.0});
    // The capital stock and factor income the investment theories meet at come
    // from the years before: public consumption and subsidies of 2001 and 2002.
    if (std::getenv("G_INV2"))
        for (int year : {2001, 2002})
            for (int var : {1, 25, 4})
                v.push_back({TailLever::Exo, year, var, false, 0.05});
    // Smooth shapes of the recovery: levels that come in over 1996-2003 (faster or
    // slower growth of world demand, public consumption, net saving, the labour
    // force, subsidies) and over the slump years.
    if (std::getenv("G_INV3")) {
        std::vector<int> late{4, 1, 2, 27, 18, 25}, slump{4, 1, 27};
        auto parse = [](const char* text, std::vector<int>& to) {
            if (!text)
                return;
            to.clear();
            for (const QString& part : QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts))
                to.push_back(part.toInt());
        };
        parse(std::getenv("G_LATE"), late);
        parse(std::getenv("G_SLUMP"), slump);
        for (int var : late)
            v.push_back(exoShift(var, false, 0.05, TailLever::Late));
        // Export and import prices stay 1 in 2000, the year their index is based on.
        for (int var : {5, 6})
            v.push_back(exoShift(var, false, 0.05 / pxScale, TailLever::Tail));
        if (kAgreementTolerance)
            for (int var : {5, 6})
                v.push_back(exoShift(var, false, 0.05 / pxScale, TailLever::Hump));
        for (int var : slump)
            v.push_back(exoShift(var, false, 0.05, TailLever::Slump));
    }
    // With G_IBOOM the investment equation's residual is a lever too: an investment
    // boom that comes in over 1996-2003 and fades by the base year, as the shocks do.
    if (std::getenv("G_IBOOM"))
        v.push_back(residShift(26, setting("G_IBOOM", 0.02), TailLever::Late));
    // The labour force assumption's scale (G_LFSD): smaller keeps its growth ordinary.
    static const double labourForceScale = setting("G_LFSD", 0.7);
    static const double subsidyScale = setting("G_SUBSD", 3.0);
    static const double publicOutputScale = setting("G_QPSD", 0.7);
    static const double wealthScale = setting("G_HWSD", 3.0);
    static const double foreignPriceScale = setting("G_PXASD", 0.7);
    static const double publicConsumptionScale = setting("G_CGSD", 0.7);
    for (int year : {2004, 2005})
        for (int var : {27, 18, 11, 8, 4, 6, 5, 1, 25, 24})
            v.push_back({TailLever::Assume, year, var, true, var == 27 ? 10.0 : var == 11 ? wealthScale : var == 8 ? 3.0 : var == 25 ? subsidyScale : var == 18 ? labourForceScale : var == 24 ? publicOutputScale : var == 5 || var == 6 ? foreignPriceScale : var == 1 ? publicConsumptionScale : 0.7});
    v.push_back({TailLever::Assume, 2004, 7, true, 2.0});
    return v;
}

const std::vector<TailLever>& tailLevers()
{
    static const std::vector<TailLever> levers = std::getenv("G_INV") ? inverseLevers() : kFitLevers;
    return levers;
}
#define kTailLevers tailLevers()
const size_t kNLevers = tailLevers().size();
using Levers = std::vector<double>;

// The assumptions of the forecast years (value of variable v in 2004 and 2005 as
// the assumption file states it), with the levers added.
struct Assumptions {
    std::array<std::array<double, 3>, NExo + 1> exo{};
    std::array<int, NExo + 1> typ{};
    CorrArray CP{};
};

struct TailResult {
    bool ok = false;
    std::vector<double> r;   // weighted disagreements and soft limits
    std::vector<std::string> what; // what each entry of r is
    Economy e;               // the economy with the levers applied
    Assumptions ass;
    ModelArray X{}, Y{};     // model years 1..5 (2001-2005): exogenous, basic solution
};

TailResult evaluateTail(const Economy& base, const Assumptions& ass0, const Levers& p)
{
    TailResult t;
    t.e = base;
    t.ass = ass0;
    Economy& e = t.e;
    for (size_t l = 0; l < kNLevers; ++l) {
        const TailLever& L = kTailLevers[l];
        const auto v = static_cast<size_t>(L.var);
        if (L.kind == TailLever::Assume) {
            t.ass.exo[v][static_cast<size_t>(L.year - 2003)] += p[l];
            continue;
        }
        if (L.profile == TailLever::All) {
            for (Row& x : e.X)
                x[v] *= std::exp(p[l]);
            continue;
        }
        for (int y = kTailFirst; y <= kLastObs; ++y) {
            const double w = leverShare(L, y);
            if (w == 0.0)
                continue;
            const auto i = static_cast<size_t>(yi(y));
            if (L.kind == TailLever::Exo)
                e.X[i][v] = L.add ? e.X[i][v] + w * p[l] : e.X[i][v] * std::exp(w * p[l]);
            else // residuals fade out by the base year, as the shocks do
                e.resid[i][v] += w * p[l] * (y <= 1999 ? 1.0 : std::max(0.0, (2003.0 - y) / 4.0));
        }
    }
    for (int y = kTailFirst; y <= kLastObs; ++y) {
        // Start from the simulated year, with employment inside the labour force
        // the levers give (the solution does not depend on the start).
        Row& start = e.Z[static_cast<size_t>(yi(y))];
        start[21] = std::min(start[21], 0.95 * e.X[static_cast<size_t>(yi(y))][18]);
        if (!solveYear(e, y, e.resid[static_cast<size_t>(yi(y))]))
            return t;
        if (std::getenv("G_X17") && y >= 1996) {
            // The volume discrepancy follows the prices the levers move.
            const auto i = static_cast<size_t>(yi(y));
            Row& x = e.X[i];
            const Row& z = e.Z[i];
            x[17] += (discrepancyShare(y) * z[32] - (x[22] + z[19] - z[2] * x[12])) / z[2];
            // Up to the base year it keeps the calibrated path's smoothing; what that
            // leaves goes to the items valued at current prices.
            if (y <= kPriceBase && !e.x17left.empty())
                x[17] -= e.x17left[i];
            if (!solveYear(e, y, e.resid[i]))
                return t;
        }
        if (y == kPriceBase && !std::getenv("VEMLA_GEN_NONORM") && !normalisePrices(e, y))
            return t;
        static const bool lfFollows = std::getenv("G_LFFOLLOW") != nullptr;
        if (lfFollows && y < kLastObs) {
            // The labour force gives the story's unemployment rate with the employment
            // the levers give, as in the simulation (the base year's is a lever).
            const auto i = static_cast<size_t>(yi(y));
            e.X[i][18] = e.Z[i][21] / (1.0 - unemploymentPath(y) / 100.0);
            if (!solveYear(e, y, e.resid[i]))
                return t;
        }
        static const bool x8Follows = std::getenv("G_X8FOLLOW") != nullptr;
        if (x8Follows) {
            // The negotiated wage index follows the wages the levers give, as in the
            // simulation: the drift stays about 1.5 points.
            const auto i = static_cast<size_t>(yi(y));
            const double wageGrowth = PctChange(e.Z[i - 1][44], e.Z[i][44]);
            const double drift = std::min(1.5 + 0.6 * yearNoise(y, 8), 0.4 * wageGrowth);
            e.X[i][8] = e.X[i - 1][8] * (1.0 + std::max(0.0, wageGrowth - drift) / 100.0);
            if (!solveYear(e, y, e.resid[i]))
                return t;
        }
        // The items that enter one identity each keep their shares of GDP, as in
        // the simulation: other operating income, discrepancy, public deficit.
        setSingleIdentityItems(e, y);
    }
    // Model years 1..3 are the data years 2001..2003.
    ModelArray X{}, YD{};
    for (int i = 1; i <= 3; ++i) {
        X[static_cast<size_t>(i)] = e.X[static_cast<size_t>(yi(2000 + i))];
        YD[static_cast<size_t>(i)] = e.Z[static_cast<size_t>(yi(2000 + i))];
    }
    for (size_t i = 4; i <= 5; ++i)
        for (size_t v = 1; v <= NExo; ++v) {
            X[i][v] = AssumedValue(t.ass.typ[v], X[i - 1][v], t.ass.exo[v][i - 3]);
        }
    // The basic forecast.
    ModelArray Z = YD;
    for (int y = 4; y <= 5; ++y) {
        const auto uy = static_cast<size_t>(y);
        Z[uy] = Z[uy - 1];
        bool settled = false;
        for (int it = 0; it < 5000 && !settled; ++it) {
            const Row prev = Z[uy];
            const EquationResult er = EvaluateEquations(y, e.Path, X, t.ass.CP[uy], Z, prev, YD);
            if (!er.ok()) {
                if (std::getenv("VEMLA_GEN_NOALIGN"))
                    std::fprintf(stderr, "basic forecast %d: equation %d fails\n", 2000 + y, er.variable);
                return t;
            }
            double mx = 0.0;
            for (size_t j = 1; j <= NEndo; ++j)
                mx = std::max(mx, std::fabs(Z[uy][j] - prev[j]) / std::max(1.0, std::fabs(prev[j])));
            settled = mx < 1e-12;
        }
        if (!settled) {
            if (std::getenv("VEMLA_GEN_NOALIGN")) {
                std::fprintf(stderr, "basic forecast %d: no fixed point in 5000 sweeps; last sweep moves", 2000 + y);
                Row again = Z[uy];
                ModelArray W = Z;
                EvaluateEquations(y, e.Path, X, t.ass.CP[uy], W, again, YD);
                std::vector<std::pair<double, int>> moves;
                for (size_t j = 1; j <= NEndo; ++j)
                    moves.push_back({std::fabs(W[uy][j] - again[j]) / std::max(1e-9, std::fabs(again[j])), static_cast<int>(j)});
                std::sort(moves.rbegin(), moves.rend());
                for (size_t k = 0; k < 8; ++k)
                    std::fprintf(stderr, " Z%d %.2g (%.1f)", moves[k].second, moves[k].first, again[static_cast<size_t>(moves[k].second)]);
                std::fprintf(stderr, "\n");
            }
            return t;
        }
        YD[uy] = Z[uy];
    }
    t.X = X;
    t.Y = YD;
    // The alternatives at the data (2003) and at the basic forecast, in percent.
    for (int y = 3; y <= 5; ++y) {
        const auto uy = static_cast<size_t>(y);
        for (size_t q = 1; q <= NTheo; ++q) {
            const auto k = static_cast<size_t>(TheoEq[q]);
            bool ok = true;
            const std::vector<double> v = alternativesAt(e, X, YD, YD, y, y == 3 ? CorrRow{} : t.ass.CP[uy], k, &ok);
            if (!ok)
                return t;
            for (int a = 1; a <= e.nAlt[k]; ++a) {
                if (a == e.Path[k])
                    continue;
                static const double agreeWeight = setting("G_AW", 1.0);
                const double alt = v[static_cast<size_t>(a - 1)];
                if (kAgreementTolerance) {
                    // Theories may disagree: on the base year's data by up to 10 % of
                    // the data (prices and wages 4 %), in the forecast by up to 4
                    // points of growth; only what lies beyond costs.
                    const double off = y == 3 ? 100.0 * (alt / YD[uy][k] - 1.0) : 100.0 * (alt - YD[uy][k]) / YD[uy - 1][k];
                    const double tol = (y == 3 ? (k == 2 || k == 44 ? 4.0 : 10.0) : 4.0) * kToleranceMargin * equationTolerance(k);
                    t.r.push_back(agreeWeight * (off > tol ? off - tol : off < -tol ? off + tol : 0.0));
                } else {
                    t.r.push_back(agreeWeight * 100.0 * (alt / YD[uy][k] - 1.0));
                }
                t.what.push_back(QStringLiteral("Z%1 theory %2 in %3").arg(k).arg(a).arg(2000 + y).toStdString());
            }
        }
        // The trade balance stays within 4-8 % of GDP.
        const double fb = YD[uy][4];
        static const double fbLow = setting("G_FB", 4.0);
        t.r.push_back(fb > 9.0 ? fb - 9.0 : fb < fbLow ? fbLow - fb : 0.0);
        t.what.push_back(QStringLiteral("trade balance in %1").arg(2000 + y).toStdString());
    }
    // The economy stays believable: growth, inflation, wages, unemployment and the shares
    // of GDP within bounds in the last data years and the forecast, the slump deep
    // enough, the trade balance moderate. A percentage point outside a bound costs
    // as much as 0.15 % of disagreement in a data year (so the fit gives way to the
    // bounds only where it must) and 1 % in a forecast year.
    // A bound's term: its weight (by default that of a data year or of the forecast)
    // times how far the value lies outside.
    auto within = [&t](double v, double lo, double hi, const char* what, int y, double weight = -1.0) {
        // The basic forecast must be believable outright.
        static const double dataWeight = setting("G_DW", 0.15);
        static const double forecastWeight = setting("G_FW", 1.0);
        if (weight < 0.0)
            weight = y > kLastObs ? forecastWeight : dataWeight;
        t.r.push_back(weight * (v < lo ? lo - v : v > hi ? v - hi : 0.0));
        t.what.push_back(QStringLiteral("%1 in %2").arg(QString::fromLatin1(what)).arg(y).toStdString());
    };
    for (int y = 1994; y <= 2005; ++y) {
        const Row& z = y <= kLastObs ? e.Z[static_cast<size_t>(yi(y))] : YD[static_cast<size_t>(y - 2000)];
        const Row& zl = y - 1 <= kLastObs ? e.Z[static_cast<size_t>(yi(y - 1))] : YD[static_cast<size_t>(y - 2001)];
        const bool late = y >= 2001;
        const bool forecast = y > kLastObs;
        within(PctChange(zl[1], z[1]), forecast ? 1.2 : late ? 0.5 : -1.0, forecast ? 4.8 : late ? 4.5 : 6.5, "GDP growth", y);
        static const double forecastInflationMax = setting("G_FINFL", 4.2);
        within(PctChange(zl[2], z[2]), forecast ? 0.3 : late ? 0.0 : -6.0, forecast ? forecastInflationMax : late ? 4.5 : 11.0, "inflation", y);
        within(PctChange(zl[5], z[5]), late ? 0.0 : -2.0, late ? 5.0 : 6.0, "consumption growth", y);
        within(PctChange(zl[44], z[44]), -2.0, 8.0, "wage growth", y);
        within(100.0 * z[5] / z[1], 45.0, 65.0, "consumption share", y);
        within(PctChange(zl[26], z[26]), -10.0, 15.0, "investment growth", y);
        within(PctChange(zl[8], z[8]), -5.0, 10.0, "export growth", y);
        within(PctChange(zl[9], z[9]), -5.0, 10.0, "import growth", y);
        // G_UMIN, G_UW: the lowest unemployment rate from 2001 on and its bound's weight
        // (times a year's). The rate is a small difference of the labour force and
        // employment, so the lower it is, the more a sweep's small change of
        // employment moves it in per cent, and the later the 1 % rule settles it.
        static const double lowestRate = setting("G_UMIN", 6.0), rateWeight = setting("G_UW", 1.0);
        within(z[3], y >= 2001 ? lowestRate : 8.0, y >= 2001 ? std::max(11.0, lowestRate + 2.0) : 15.0, "unemployment", y,
               rateWeight * (y > kLastObs ? setting("G_FW", 1.0) : setting("G_DW", 0.15)));
        // Exports stay below 30 % of GDP: a larger share makes the loop of exports,
        // unit labour costs and output too strong for the solver.
        static const double exportShareMax = setting("G_XMAX", 30.0);
        within(100.0 * z[8] / z[1], 20.0, exportShareMax, "export share", y);
        within(PctChange(zl[21], z[21]), -4.0, 6.0, "employment growth", y);
        if (y >= 1997)
            within(z[3] - zl[3], -1.5, 1.5, "change in unemployment", y);
        // The wage drift stays clearly away from zero where the solver tests it.
        if (y >= 2001 && std::getenv("G_DRIFT"))
            within(z[45], setting("G_DRIFT", 0.0), 12.0, "wage drift", y);
        if (y >= 1997 && y <= kLastObs) {
            const Row& x = e.X[static_cast<size_t>(yi(y))];
            const Row& xl = e.X[static_cast<size_t>(yi(y - 1))];
            within(PctChange(xl[5], x[5]), -4.0, 4.0, "import price growth", y);
            within(PctChange(xl[6], x[6]), -4.0, 4.0, "export price growth", y);
        }
        if (y <= kLastObs)
            within(100.0 * e.X[static_cast<size_t>(yi(y))][27] / z[32], 0.0, 30.0, "net saving share", y);
        // With G_QSDFW the volume discrepancy stays small and steady: its swings move
        // GDP (it is an item of the expenditure side) without any cause in the story.
        static const double volumeDiscrepancyWeight = setting("G_QSDFW", 0.0);
        if (volumeDiscrepancyWeight > 0.0 && y <= kLastObs) {
            const Row& x = e.X[static_cast<size_t>(yi(y))];
            const Row& xl = e.X[static_cast<size_t>(yi(y - 1))];
            const double share = 100.0 * x[17] / z[1], before = 100.0 * xl[17] / zl[1];
            within(share, -2.0, 2.0, "volume discrepancy share", y, volumeDiscrepancyWeight);
            within(share - before, -1.0, 1.0, "change of the volume discrepancy share", y, volumeDiscrepancyWeight);
        }
        if (std::getenv("G_RULES")) {
            // What a teacher reads in the exogenous paths and the assumptions.
            const Row& x = y <= kLastObs ? e.X[static_cast<size_t>(yi(y))] : X[static_cast<size_t>(y - 2000)];
            const Row& xl = y - 1 <= kLastObs ? e.X[static_cast<size_t>(yi(y - 1))] : X[static_cast<size_t>(y - 2001)];
            const Row& x5 = y - 5 <= kLastObs ? e.X[static_cast<size_t>(yi(y - 5))] : X[static_cast<size_t>(y - 2005)];
            if (y >= 1995)
                within(PctChange(xl[4], x[4]), 1.0, 6.0, "world demand growth", y);
            if (y >= 1996)
                within(PctChange(xl[1] + xl[2], x[1] + x[2]), -2.0, 4.0, "public consumption growth", y);
            within(100.0 * x[27] / z[32], 2.0, 14.0, "net saving share", y);
            within(100.0 * x[25] / z[32], 0.5, 4.0, "subsidy share", y);
            within(PctChange(x5[6] / x5[5], x[6] / x[5]), -18.0, 18.0, "terms of trade over five years", y);
            within(PctChange(xl[18], x[18]), forecast ? -0.5 : -1.5, forecast ? 1.0 : 2.5, "labour force growth", y);
            within(PctChange(xl[8], x[8]), 0.5, 8.0, "negotiated wage growth", y);
            within(PctChange(xl[5], x[5]), -3.0, 5.0, "import price growth", y);
            within(PctChange(xl[6], x[6]), -3.0, 5.0, "export price growth", y);
            within(PctChange(zl[2], z[2]), 0.0, 6.0, "inflation", y);
            within(PctChange(zl[44], z[44]), 0.0, 9.0, "wage growth", y);
            if (y >= 2001)
                within(z[45], 1.0, 4.0, "wage drift", y);
            if (forecast) {
                within(PctChange(xl[11], x[11]), 0.0, 8.0, "wealth growth", y);
                within(PctChange(xl[25], x[25]), -5.0, 8.0, "subsidy growth", y);
                within(PctChange(xl[24], x[24]), -1.0, 4.0, "public output growth", y);
                within(PctChange(zl[2], z[2]), 1.0, 3.5, "inflation", y);
            }
        }
    }
    if (kTeacherWeight > 0.0) {
        // What a teacher reads in the years a student sees, 1996-2005: subsidies a
        // small share of GDP, prices rising 0-5 % and wages 1-8 % a year, no
        // exogenous series but world demand and the foreign prices moving by more
        // than a tenth in a year (the labour force by 2 %), net saving a small share
        // of GDP, and unemployment that does not rise in a year of fast growth nor
        // fall in a year of slow growth. Each bound keeps a margin inside the rule.
        for (int y = 1996; y <= 2005; ++y) {
            const bool forecast = y > kLastObs;
            const Row& z = forecast ? YD[static_cast<size_t>(y - 2000)] : e.Z[static_cast<size_t>(yi(y))];
            const Row& zl = y - 1 > kLastObs ? YD[static_cast<size_t>(y - 2001)] : e.Z[static_cast<size_t>(yi(y - 1))];
            const Row& x = forecast ? X[static_cast<size_t>(y - 2000)] : e.X[static_cast<size_t>(yi(y))];
            const Row& xl = y - 1 > kLastObs ? X[static_cast<size_t>(y - 2001)] : e.X[static_cast<size_t>(yi(y - 1))];
            const double w = kTeacherWeight;
            static const int skip = wholeSetting("G_TEACHSKIP", 0);
            if (!(skip & 1))
                within(100.0 * x[25] / z[32], 0.0, 2.7, "rule: subsidy share", y, w);
            if (!(skip & 2)) {
                within(PctChange(zl[2], z[2]), 0.4, 4.6, "rule: GDP price growth", y, w);
                within(PctChange(zl[15], z[15]), 0.4, 4.6, "rule: consumer price growth", y, w);
                within(PctChange(zl[44], z[44]), 1.4, 7.6, "rule: wage growth", y, w);
            }
            if (!(skip & 4))
                within(100.0 * x[27] / z[32], -5.5, 5.5, "rule: net saving share", y, w);
            for (int v : kSteadyExogenous) {
                if (skip & 8)
                    break;
                const double lim = v == 18 ? 1.8 : 11.0;
                within(PctChange(xl[static_cast<size_t>(v)], x[static_cast<size_t>(v)]), -lim, lim, "rule: exogenous move", y, w);
            }
            if (y >= kLastObs && !(skip & 16)) {
                // The items the solver's percentage test would hold up near zero keep
                // clear of it in the base year and the forecast: the statistical
                // discrepancy, net exports in volume, the wage drift, the public balance.
                within(100.0 * z[19] / z[32], -setting("G_QSDMAX", 3.5), -setting("G_QSDMIN", 1.2), "clear of zero: statistical discrepancy", y, w);
                within(100.0 * z[23] / z[1], setting("G_NXMIN", 2.0), 14.0, "clear of zero: net exports", y, w);
                within(z[45], 1.0, 3.0, "clear of zero: wage drift", y, w);
                within(100.0 * z[56] / z[32], -5.0, -1.5, "clear of zero: public balance", y, w);
            }
            // With G_SMOOTHGROWTH growth changes from year to year by at most that
            // many points: the fit's one-year levers would otherwise zig-zag it.
            static const double smoothGrowth = setting("G_SMOOTHGROWTH", 0.0);
            if (smoothGrowth > 0.0 && y >= 1997) {
                const Row& zl2 = y - 2 > kLastObs ? YD[static_cast<size_t>(y - 2002)] : e.Z[static_cast<size_t>(yi(y - 2))];
                const double change = PctChange(zl[1], z[1]) - PctChange(zl2[1], zl[1]);
                within(change, -smoothGrowth, smoothGrowth, "rule: steady growth", y, w);
            }
            // Both terms are always there (the fit needs the same terms at every
            // step), each weighed in as growth passes its threshold.
            const double growth = PctChange(zl[1], z[1]), du = z[3] - zl[3];
            const double fast = std::clamp((growth - 2.8) / 0.4, 0.0, 1.0), slow = std::clamp((1.2 - growth) / 0.4, 0.0, 1.0);
            const double unemploymentWeight = (skip & 32) ? 0.0 : w;
            within(du, -10.0, -0.05, "rule: unemployment in a year of growth", y, unemploymentWeight * fast);
            within(du, 0.05, 10.0, "rule: unemployment in a year of slow growth", y, unemploymentWeight * slow);
        }
    }
    for (int y = 1993; y <= 1994; ++y)
        within(e.Z[static_cast<size_t>(yi(y))][3], 15.0, 19.0, "unemployment", y);
    for (int y = kTailFirst; y <= kLastObs; ++y) {
        const Row& z = e.Z[static_cast<size_t>(yi(y))];
        within(z[4], -3.0, 10.0, "trade balance", y);
        if (y <= 1996)
            within(PctChange(e.Z[static_cast<size_t>(yi(y - 1))][2], z[2]), -1.0, 8.0, "inflation", y);
    }
    // Price indices are 1 in 2000, as their units say.
    for (int k : {2, 13, 15, 27, 36}) {
        const double v = e.Z[static_cast<size_t>(yi(2000))][static_cast<size_t>(k)];
        t.r.push_back(100.0 * (v < 0.997 ? 0.997 - v : v > 1.003 ? v - 1.003 : 0.0));
        t.what.push_back(QStringLiteral("price index Z%1 in 2000").arg(k).toStdString());
    }
    t.ok = true;
    return t;
}

// Levenberg-Marquardt over the levers; returns the economy and assumptions at the end.
TailResult alignTail(const Economy& base, const Assumptions& ass0)
{
    static const double pen = setting("G_PEN", 1e-3);
    Levers p(kNLevers, 0.0);
    auto cost = [&](const TailResult& t) {
        if (!t.ok)
            return 1e300;
        double f = 0.0;
        for (double v : t.r)
            f += v * v;
        for (size_t l = 0; l < kNLevers; ++l)
            f += pen * (p[l] / kTailLevers[l].sd) * (p[l] / kTailLevers[l].sd);
        return f;
    };
    TailResult cur = evaluateTail(base, ass0, p);
    if (!cur.ok)
        return cur;
    double f = cost(cur);
    double lambda = 1e-3;
    const size_t nr = cur.r.size();
    int iterations = 0;
    for (; iterations < kLmSteps; ++iterations) {
        Eigen::MatrixXd J(static_cast<Eigen::Index>(nr + kNLevers), static_cast<Eigen::Index>(kNLevers));
        Eigen::VectorXd R(static_cast<Eigen::Index>(nr + kNLevers));
        J.setZero();
        for (size_t i = 0; i < nr; ++i)
            R(static_cast<Eigen::Index>(i)) = cur.r[i];
        for (size_t l = 0; l < kNLevers; ++l) {
            const auto row = static_cast<Eigen::Index>(nr + l);
            const double w = std::sqrt(pen) / kTailLevers[l].sd;
            R(row) = w * p[l];
            J(row, static_cast<Eigen::Index>(l)) = w;
            Levers q = p;
            const double h = kTailLevers[l].add ? 1e-6 * kTailLevers[l].sd : 1e-6;
            q[l] += h;
            const TailResult t = evaluateTail(base, ass0, q);
            if (!t.ok || t.r.size() != nr)
                continue;
            for (size_t i = 0; i < nr; ++i)
                J(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(l)) = (t.r[i] - cur.r[i]) / h;
        }
        const Eigen::MatrixXd A = J.transpose() * J;
        const Eigen::VectorXd g = J.transpose() * R;
        // A damped step that lowers the cost; the fit has settled when no step
        // does, or when the last one gained almost nothing.
        bool stepped = false, settled = false;
        for (int k = 0; k < 20 && !stepped; ++k) {
            Eigen::MatrixXd B = A;
            for (Eigen::Index l = 0; l < B.rows(); ++l)
                B(l, l) += lambda * (A(l, l) + 1e-12);
            const Eigen::VectorXd dp = B.ldlt().solve(-g);
            const Levers keep = p;
            for (size_t l = 0; l < kNLevers; ++l)
                p[l] += dp(static_cast<Eigen::Index>(l));
            TailResult t = evaluateTail(base, ass0, p);
            const double f2 = cost(t);
            if (f2 < f) {
                settled = f - f2 <= 1e-9 * f;
                f = f2;
                cur = std::move(t);
                lambda *= 0.3;
                stepped = true;
            } else {
                p = keep;
                lambda *= 10.0;
            }
        }
        if (std::getenv("VEMLA_GEN_DEBUG"))
            std::fprintf(stderr, "fit step %d: cost %.6g lambda %.3g%s\n", iterations, f, lambda, stepped ? "" : " (no step lowers the cost)");
        if (!stepped || settled)
            break;
    }
    // The levers on a grid, so that the last bits of the fit (which may differ
    // between processors' mathematical libraries) do not reach the written files.
    for (size_t l = 0; l < kNLevers; ++l)
        p[l] = std::round(p[l] / (1e-4 * kTailLevers[l].sd)) * (1e-4 * kTailLevers[l].sd);
    cur = evaluateTail(base, ass0, p);
    f = cost(cur);
    double worst = 0.0;
    for (double v : cur.r)
        worst = std::max(worst, std::fabs(v));
    std::fprintf(stderr, "alignment: cost %.4g, largest term %.4f after %d steps\n", f, worst, iterations);
    for (size_t y = 2; y <= 5; ++y) {
        const Row& z = cur.Y[y];
        const Row& zl = cur.Y[y - 1];
        const Row& x = cur.X[y];
        const Row& xl = cur.X[y - 1];
        std::fprintf(stderr, "  %zu: GDP %+.1f C %+.1f I %+.1f G %+.1f X %+.1f M %+.1f P %+.1f W %+.1f U %.1f TB %.1f drift %.1f def %.1f%% LF %+.1f world %+.1f C/GDP %.1f I/GDP %.1f\n",
                     2000 + y, PctChange(zl[1], z[1]), PctChange(zl[5], z[5]), PctChange(zl[26], z[26]),
                     PctChange(zl[7], z[7]), PctChange(zl[8], z[8]), PctChange(zl[9], z[9]), PctChange(zl[2], z[2]),
                     PctChange(zl[44], z[44]), z[3], z[4], z[45], 100.0 * z[56] / z[32], PctChange(xl[18], x[18]),
                     PctChange(xl[4], x[4]), 100.0 * z[5] / z[1], 100.0 * z[26] / z[1]);
    }
    for (size_t i = 0; i < cur.r.size(); ++i)
        if (std::fabs(cur.r[i]) > 0.05)
            std::fprintf(stderr, "  left: %s %+.3f\n", cur.what[i].c_str(), cur.r[i]);
    for (size_t l = 0; l < kNLevers; ++l) {
        const TailLever& L = kTailLevers[l];
        const std::string when = L.profile == TailLever::Slump ? "slump" : L.profile == TailLever::Late ? "1996-2003" : L.profile == TailLever::Tail ? "2000-2003" : L.profile == TailLever::Hump ? "1995-1999"
                                                                                             : std::to_string(L.year);
        std::fprintf(stderr, "  %s %s %s%d: %s%.4f\n",
                     L.kind == TailLever::Exo ? "exogenous" : L.kind == TailLever::Resid ? "residual" : "assumption",
                     when.c_str(), L.kind == TailLever::Resid ? "Z" : "X", L.var, L.add ? "+" : "x",
                     L.add ? p[l] : std::exp(p[l]));
    }
    return cur;
}

// Value of model variable v (1..34 exogenous, 35..94 endogenous) in year y.
double seriesValue(const Economy& e, int v, int y)
{
    const auto i = static_cast<size_t>(yi(y));
    return v <= NExo ? e.X[i][static_cast<size_t>(v)] : e.Z[i][static_cast<size_t>(v - NExo)];
}

// Appends one series to a series file: the heading line in its fixed columns, then
// the observations of the years first..last, ten 7-character fields a line, each
// the value times 10^d. Returns the width of the widest field.
int appendSeries(QStringList& out, const QString& sym, int d, const QString& heading, const QString& unit, int first,
                 int last, const std::function<double(int)>& value)
{
    out << PadStr(sym, 4) + u' ' + QString::number(d) + u' ' + PadStr(heading, 46) + PadStr(unit, 12)
            + QStringLiteral("vemla-gendata");
    int worst = 0;
    QString obs;
    int n = 0;
    for (int y = first; y <= last; ++y) {
        const auto scaled = static_cast<long long>(std::llround(value(y) * std::pow(10.0, d)));
        const QString f = QString::number(scaled);
        worst = std::max(worst, static_cast<int>(f.size()));
        obs += f.rightJustified(7, u' ');
        if (++n == 10) {
            out << obs;
            obs.clear();
            n = 0;
        }
    }
    if (!obs.isEmpty())
        out << obs;
    return worst;
}

// The forecast history.
//
// Orso61.tre is read with the observation-line count of Vemla71.tre, whose file
// header is the only one the program reads: both files hold four observation
// lines of ten fields per series. The history takes observation k of Orso61.tre
// for the year 1960 + k, so the file starts in 1961; its own header says 36
// observations from 1961, which gives the same four lines to any reader that does
// read it. Fields after 1996 are left blank.
constexpr int kHisFirstObs = 1961;
constexpr int kHisLastObs = 1996;      // the last outcome the history compares
constexpr int kHisFirstForecast = 1977;
constexpr int kHisLastForecast = 1998; // two years of forecasts beyond the outcomes
constexpr int kHisLastBlock = 2002;    // the year view steps up to here; later blocks hold no forecasts
constexpr std::uint64_t kHistorySeed = 19761012;

// The simulation's first years are its burn-in, which settles from rough guesses
// by 1967, and the consumption of fixed capital takes its level in 1969. The long
// series take the simulated economy from 1970 on and carry its 1970 state back to
// 1961 along steady growth of volumes, prices and persons.
// Every value scales by the growth of its own kind (see kBackKinds), so each
// same-year identity that holds in 1970 holds in the earlier years too; the
// capital stock and the negotiated wage index are carried back through their own
// equations (accumulation, wage drift).
constexpr int kHisSimFirst = 1970;

struct BackYear {
    int year;
    double real, price, persons; // growth into this year from the year before, %
};
const BackYear kBackGrowth[] = {{1962, 3.5, 4.5, 0.3}, {1963, 3.0, 5.0, 0.3}, {1964, 5.0, 8.0, 0.3},
                                {1965, 5.2, 5.0, 0.3}, {1966, 2.5, 4.0, 0.3}, {1967, 2.0, 6.0, 0.3},
                                {1968, 2.5, 5.5, 0.3}, {1969, 5.0, 4.0, 0.3}, {1970, 4.5, 5.0, 0.3}};

// Kind of each model variable (X1..X34, then Z1..Z60): V volume, N value at
// current prices, P price index, E persons, W value per person, L volume per
// person, R rate or ratio (kept as it is).
constexpr char kBackKinds[] = "VVVVPPRWRRNVNNVNVEENNNNVNRNNNRNENV"
                              "VPRRVVVVVNVNPNPNVNNEENVNNVPVLNNNNNVPNVNNPENWRNNRNVNVNVNNNVNV";
static_assert(sizeof kBackKinds == NExo + NEndo + 1);

// The nine compared variables in the history's order: their line in the history
// heading files, their variable number in the model's heading files, whether the
// history compares levels (else percentage changes), the typical size of a
// forecast error, how much of that error follows a forecaster's misjudgement of
// the business cycle in that year (negative: against it), and a short label for
// the history file.
struct HistoryVariable {
    int line;
    int var;
    bool level;
    double sd;
    double cycle;
    const char* label;
};
const HistoryVariable kHistoryVariables[9] = {
    {49, 35, false, 1.1, 0.8, "BKT, määrä, muutos %"},   {67, 36, false, 1.3, 0.0, "BKT-hinnat, muutos %"},
    {57, 37, true, 0.6, -0.6, "Työttömyysaste, %"},      {48, 38, true, 1.0, -0.3, "Kauppatase, % BKT:sta"},
    {31, 39, false, 1.2, 0.6, "Yks. kulutus, muutos %"}, {35, 60, false, 3.2, 0.6, "Investoinnit, muutos %"},
    {3, 42, false, 2.6, 0.3, "Vienti, määrä, muutos %"}, {43, 43, false, 2.8, 0.6, "Tuonti, määrä, muutos %"},
    {45, 78, false, 1.5, 0.2, "Keskipalkka, muutos %"}};

// A forecaster: when its forecasts come out, how much of the previous year's
// outcome it carries into the forecast (the inertia that misses turning points),
// and per variable its bias and the scale of its errors.
struct Forecaster {
    const char* name;
    int month;
    double inertia;
    double bias[9];
    double error[9];
};
const Forecaster kForecasters[3] = {
    // The Orso model: good on the real economy, slow with prices and wages,
    // a shade hopeful about unemployment.
    {"ORSO", 10, 0.35, {0.3, 0.6, -0.3, 0.0, 0.3, 0.0, -0.5, 0.3, 0.8}, {0.75, 1.25, 0.9, 1.0, 0.8, 1.0, 1.05, 0.8, 1.2}},
    // The research institute: sure of growth, reads investment and exports well.
    {"ETLA", 9, 0.35, {0.6, 0.0, 0.0, 0.4, 0.0, 0.3, 0.0, 0.0, 0.0}, {1.0, 1.0, 1.15, 0.85, 1.0, 0.65, 0.7, 1.05, 1.0}},
    // The finance ministry: cautious, close on prices, wages and the labour market.
    {"VVM", 8, 0.38, {-0.4, -0.3, 0.3, -0.3, -0.4, -1.0, 0.0, -0.5, -0.3}, {1.1, 0.8, 0.8, 1.1, 1.1, 1.15, 1.15, 1.1, 0.75}}};

// The order of the history heading files: the nine compared variables on their
// lines, every other model variable on the remaining lines in the model's order.
std::array<int, NExo + NEndo + 1> historyOrder()
{
    std::array<int, NExo + NEndo + 1> order{};
    std::array<bool, NExo + NEndo + 1> placed{};
    for (const HistoryVariable& h : kHistoryVariables) {
        order[static_cast<size_t>(h.line)] = h.var;
        placed[static_cast<size_t>(h.var)] = true;
    }
    int v = 1;
    for (size_t line = 1; line <= NExo + NEndo; ++line) {
        if (order[line] != 0)
            continue;
        while (placed[static_cast<size_t>(v)])
            ++v;
        order[line] = v++;
    }
    return order;
}

// A history heading line: symbol, display mark, four blanks, the heading in
// columns 10-55 (the history's grid and chart show these columns), six blanks and
// the unit in columns 62-73.
QString historyHeadingLine(const QString& modelLine)
{
    return modelLine.left(5) + QStringLiteral("    ") + PadStr(modelLine.mid(5, 36).trimmed(), 46)
        + QStringLiteral("      ") + PadStr(modelLine.mid(42, 10).trimmed(), 12);
}

// The long series: the simulated economy from kHisSimFirst on, before it the
// values carried back.
class LongSeries {
public:
    explicit LongSeries(const Economy& e) : e_(e)
    {
        double r = 1.0, p = 1.0, n = 1.0; // scale of year y relative to kHisSimFirst
        for (int y = kHisSimFirst - 1; y >= kHisFirstObs; --y) {
            for (const BackYear& b : kBackGrowth)
                if (b.year == y + 1) {
                    r /= 1.0 + b.real / 100.0;
                    p /= 1.0 + b.price / 100.0;
                    n /= 1.0 + b.persons / 100.0;
                }
            std::array<double, NExo + NEndo + 1>& row = back_[static_cast<size_t>(y - kHisFirstObs)];
            for (int v = 1; v <= NExo + NEndo; ++v) {
                double f = 1.0;
                switch (kBackKinds[v - 1]) {
                case 'V': f = r; break;
                case 'N': f = r * p; break;
                case 'P': f = p; break;
                case 'E': f = n; break;
                case 'W': f = r * p / n; break;
                case 'L': f = r / n; break;
                default: break;
                }
                row[static_cast<size_t>(v)] = seriesValue(e, v, kHisSimFirst) * f;
            }
            // Capital accumulates from investment; the negotiated wage index grows
            // with the wage less the drift.
            const int K = NExo + 28, I = NExo + 26, W = NExo + 44, D = NExo + 45, X8 = 8;
            row[K] = (value(K, y + 1) - 0.1157 * value(I, y + 1)) / 0.973;
            row[X8] = value(X8, y + 1) / (1.0 + (PctChange(row[W], value(W, y + 1)) - value(D, y + 1)) / 100.0);
        }
    }

    double value(int v, int y) const
    {
        if (y >= kHisSimFirst)
            return seriesValue(e_, v, y);
        return back_[static_cast<size_t>(y - kHisFirstObs)][static_cast<size_t>(v)];
    }

private:
    const Economy& e_;
    std::array<std::array<double, NExo + NEndo + 1>, kHisSimFirst - kHisFirstObs> back_{};
};

// A series value as the series file stores it.
double storedValue(const LongSeries& e, int v, int y, int d)
{
    const double scale = std::pow(10.0, d);
    return static_cast<double>(std::llround(e.value(v, y) * scale)) / scale;
}

// The outcome the history compares: the level, or the percentage change from the
// year before, of the stored values.
double historyOutcome(const LongSeries& e, const HistoryVariable& h, int y, int d)
{
    return h.level ? storedValue(e, h.var, y, d) : PctChange(storedValue(e, h.var, y - 1, d), storedValue(e, h.var, y, d));
}

struct HistoryFiles {
    QStringList tre, ssu, sen, his;
};

// Makes the long series file, its heading files and the forecasts. False (with a
// message) when a forecast does not fit its field.
bool makeHistory(const LongSeries& e, const QStringList& hdgSu, const QStringList& hdgEn,
                 const std::map<QString, int>& decimals, HistoryFiles& out)
{
    const auto order = historyOrder();
    auto decimalsOf = [&decimals](const QString& sym) {
        const auto it = decimals.find(sym);
        return it == decimals.end() ? 1 : it->second;
    };
    for (size_t line = 1; line <= NExo + NEndo; ++line) {
        out.ssu << historyHeadingLine(hdgSu.at(order[line] - 1));
        out.sen << historyHeadingLine(hdgEn.at(order[line] - 1));
    }

    out.tre << QStringLiteral("; Orso61.tre - the bundled economy's long series for the forecast history, made by vemla-gendata");
    out.tre << QStringLiteral("; Observation k is the year 1960 + k; four observation lines per series as in Vemla71.tre.");
    out.tre << QStringLiteral("Vemla: pitkät sarjat / long series %1-%2").arg(kHisFirstObs).arg(kHisLastObs);
    out.tre << QStringLiteral("%1 ; havaintoja / observations").arg(kHisLastObs - kHisFirstObs + 1);
    out.tre << QStringLiteral("%1 ; ensimmäinen vuosi / first year").arg(kHisFirstObs);
    out.tre << QStringLiteral("Tunn D Otsikko / heading                               Yksikkö     Lähde");
    out.tre << QString();
    int worst = 0;
    for (size_t line = 1; line <= NExo + NEndo; ++line) {
        const QString& h = out.ssu.at(static_cast<qsizetype>(line - 1));
        const QString sym = h.left(4);
        const int v = order[line];
        worst = std::max(worst, appendSeries(out.tre, sym, decimalsOf(sym), h.mid(9, 46).trimmed(), h.mid(61, 12).trimmed(),
                                             kHisFirstObs, kHisLastObs, [&e, v](int y) { return e.value(v, y); }));
    }
    if (worst > 6) {
        std::fprintf(stderr, "vemla-gendata: a scaled value of Orso61.tre needs %d characters; six fit\n", worst);
        return false;
    }

    // The forecasts: the outcome, pulled towards the year before by the
    // forecaster's inertia, plus its bias and an error; part of the error is the
    // forecaster's view of the cycle that year, shared by the real variables.
    Rng rng(kHistorySeed);
    auto field = [](double f, bool* ok) {
        const double r = std::round(f * 10.0) / 10.0;
        const QString t = FixFmt(7, 1, r);
        if (t.trimmed().size() > 5)
            *ok = false;
        return t;
    };
    out.his << QStringLiteral("Orso-mallin, ETLAn ja VVM:n ennusteet 1977-1998 / forecasts of the Orso model, ETLA and VVM");
    out.his << QStringLiteral("Vuosittain 12 riviä: kaksi otsikkoriviä, sarakeotsikot (vuosi merkeissä 17-21, sarakkeet 29-56),");
    out.his << QStringLiteral("sitten yhdeksän muuttujaa: ORSO merkeissä 29-35, ETLA 36-42, VVM 43-49. Toteutumat: Orso61.tre.");
    out.his << QStringLiteral("Ennusteet vuodelle v on tehty vuoden v-1 syksyllä; vuosille 1999-2002 ei ole ennusteita.");
    out.his << QStringLiteral("Tehnyt vemla-gendata / made by vemla-gendata");
    bool fits = true;
    for (int y = kHisFirstForecast; y <= kHisLastBlock; ++y) {
        const bool made = y <= kHisLastForecast;
        const QString yy = QString::number(y - 1).right(2);
        out.his << QStringLiteral("==== %1 ").arg(y) + QString(60, u'=');
        out.his << (made ? QStringLiteral("Ennusteet vuodelle %1, tehty syksyllä %2 / forecasts for %1, made in autumn %2").arg(y).arg(y - 1)
                         : QStringLiteral("Ennusteet vuodelle %1: ei ennusteita / forecasts for %1: none").arg(y));
        QString captions = PadStr(QStringLiteral("Ennustevuosi"), 16) + u' ' + QString::number(y) + QString(7, u' ');
        for (const Forecaster& f : kForecasters)
            captions += made ? (QString::number(f.month) + u'/' + yy).rightJustified(7, u' ') : QString(7, u' ');
        captions += made ? QStringLiteral(" Orso61") : QString(7, u' ');
        out.his << captions;
        std::array<double, 3> cycle{};
        for (double& c : cycle)
            c = made ? rng.normal() : 0.0;
        for (size_t j = 0; j < 9; ++j) {
            const HistoryVariable& h = kHistoryVariables[j];
            QString line = PadStr(hdgSu.at(h.var - 1).left(4) + u' ' + QString::fromUtf8(h.label), 28);
            for (size_t l = 0; l < 3; ++l) {
                if (!made)
                    continue;
                const Forecaster& f = kForecasters[l];
                const int d = decimalsOf(hdgSu.at(h.var - 1).left(4));
                const double a = historyOutcome(e, h, y, d);
                const double before = historyOutcome(e, h, y - 1, d);
                const double own = rng.normal();
                const double err = h.sd * f.error[j] * (h.cycle * cycle[l] + std::sqrt(1.0 - h.cycle * h.cycle) * own);
                line += field((1.0 - f.inertia) * a + f.inertia * before + f.bias[j] + err, &fits);
            }
            out.his << line;
        }
    }
    if (!fits) {
        std::fprintf(stderr, "vemla-gendata: a forecast of hisorso.dat needs more than five characters\n");
        return false;
    }
    for (QString& line : out.his)
        while (line.endsWith(u' '))
            line.chop(1);
    return true;
}

// The history's scoring on the files just made, for whoever remakes them: in each
// outcome year the forecasters closest to the outcome share a point.
void reportHistoryScores(const LongSeries& e, const HistoryFiles& files, const std::map<QString, int>& decimals)
{
    std::array<double, 3> all{};
    for (size_t j = 0; j < 9; ++j) {
        const HistoryVariable& h = kHistoryVariables[j];
        const QString sym = files.ssu.at(h.line - 1).left(4);
        const auto it = decimals.find(sym);
        const int d = it == decimals.end() ? 1 : it->second;
        std::array<double, 3> pts{};
        for (int y = kHisFirstForecast; y <= kHisLastObs; ++y) {
            const QString& line = files.his.at(5 + 12 * (y - kHisFirstForecast) + 3 + static_cast<qsizetype>(j));
            const double a = historyOutcome(e, h, y, d);
            std::array<double, 3> err{};
            for (size_t l = 0; l < 3; ++l)
                err[l] = std::fabs(line.mid(28 + 7 * static_cast<qsizetype>(l), 7).trimmed().toDouble() - a);
            const double m = std::min({err[0], err[1], err[2]});
            const int n = static_cast<int>((err[0] == m) + (err[1] == m) + (err[2] == m));
            for (size_t l = 0; l < 3; ++l)
                if (err[l] == m)
                    pts[l] += 1.0 / n;
        }
        std::fprintf(stderr, "history %-4s points ORSO %5.1f ETLA %5.1f VVM %5.1f\n", sym.toLocal8Bit().constData(),
                     pts[0], pts[1], pts[2]);
        for (size_t l = 0; l < 3; ++l)
            all[l] += pts[l];
    }
    std::fprintf(stderr, "history all  points ORSO %5.1f ETLA %5.1f VVM %5.1f\n", all[0], all[1], all[2]);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vemla-gendata DATADIR [OUTDIR]\n");
        return 2;
    }
    const QString dataDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dataDir;
    StderrSink sink;

    const auto hdg = readTextLines(joinPath(dataDir, QStringLiteral("Vemla71.SSU")));
    const auto hdgEn = readTextLines(joinPath(dataDir, QStringLiteral("Vemla71.SEN")));
    const auto ass = readTextLines(joinPath(dataDir, QStringLiteral("AssVemla.txt")));
    const auto sym = readTextLines(joinPath(dataDir, QStringLiteral("SYMBOLS.md")));
    if (!hdg || !hdgEn || !ass || !sym || hdg->size() < NExo + NEndo || hdgEn->size() < NExo + NEndo) {
        std::fprintf(stderr, "vemla-gendata: %s lacks Vemla71.SSU, Vemla71.SEN, AssVemla.txt or SYMBOLS.md\n", argv[1]);
        return 1;
    }
    QString error;
    const auto a = ParseAssumptionLines(*ass, sink, &error);
    if (!a) {
        std::fprintf(stderr, "vemla-gendata: AssVemla.txt: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    // Decimals of each series: the last column of the symbol table.
    std::map<QString, int> decimals;
    for (const QString& line : *sym) {
        const QStringList cols = line.split(u'|');
        if (cols.size() >= 10) {
            bool ok = false;
            const int d = cols[8].trimmed().toInt(&ok);
            if (ok)
                decimals[cols[3].trimmed()] = d;
        }
    }

    Economy e;
    e.X.assign(kYears + 3, Row{});
    e.Z.assign(kYears + 3, Row{});
    e.resid.assign(kYears + 3, {});
    for (size_t k = 1; k <= NEndo; ++k) {
        e.Path[k] = static_cast<std::uint8_t>(a->endo[k].path);
        e.nAlt[k] = static_cast<std::uint8_t>(a->endo[k].nAlt);
    }
    e.Rg = indexPath(realGrowth, 2003, 1.0);
    e.Pg = indexPath(inflation, 2000, 1.0);

    // Simulate, then move the levels of the calibrated exogenous series so that
    // the theories that use them meet the basic one in the base year; repeat until
    // the levels settle.
    for (int round = 0; round < kCalRounds; ++round) {
        if (!simulate(e))
            return 1;
        if (!calibrate(e))
            break;
    }

    Assumptions ass0;
    for (size_t v = 1; v <= NExo; ++v) {
        ass0.exo[v] = a->exo[v].values;
        ass0.typ[v] = a->exo[v].typ;
    }
    for (const AssumptionStart& s : kAssumptionStart) {
        ass0.exo[static_cast<size_t>(s.var)][1] = s.y2004;
        ass0.exo[static_cast<size_t>(s.var)][2] = s.y2005;
    }
    for (size_t c = 1; c <= NCorr; ++c)
        for (size_t i = 0; i < 3; ++i)
            ass0.CP[3 + i][c] = a->corr[c].values[i];
    const TailResult aligned = std::getenv("VEMLA_GEN_NOALIGN") ? evaluateTail(e, ass0, Levers(kNLevers, 0.0)) : alignTail(e, ass0);
    if (!aligned.ok) {
        std::fprintf(stderr, "vemla-gendata: the last years cannot be aligned\n");
        return 1;
    }
    if (std::getenv("VEMLA_GEN_NOALIGN")) {
        for (size_t i = 0; i < aligned.r.size(); ++i)
            if (std::fabs(aligned.r[i]) > 0.3)
                std::fprintf(stderr, "  left: %s %+.3f\n", aligned.what[i].c_str(), aligned.r[i]);
        for (size_t y = 2; y <= 5; ++y) {
            const Row& z = aligned.Y[y];
            const Row& zl = aligned.Y[y - 1];
            std::fprintf(stderr, "  %zu: GDP %+.1f C %+.1f I %+.1f G %+.1f X %+.1f M %+.1f P %+.1f W %+.1f U %.1f TB %.1f drift %.1f def %.1f%% Y %.0f s %.0f K %.0f XPUC %.2f\n",
                         2000 + y, PctChange(zl[1], z[1]), PctChange(zl[5], z[5]), PctChange(zl[26], z[26]),
                         PctChange(zl[7], z[7]), PctChange(zl[8], z[8]), PctChange(zl[9], z[9]), PctChange(zl[2], z[2]),
                         PctChange(zl[44], z[44]), z[3], z[4], z[45], 100.0 * z[56] / z[32], z[1], z[35], z[28], z[48]);
        }
    }
    e = aligned.e;
    // How far each alternative theory lies from the data of 2003 (one sweep from the
    // data, no corrections), for whoever weighs the tolerance.
    {
        std::fprintf(stderr, "agreement 2003 (%% off the data):");
        for (size_t q = 1; q <= NTheo; ++q) {
            const auto k = static_cast<size_t>(TheoEq[q]);
            const std::vector<double> v = alternativeValues(e, kLastObs, k);
            for (size_t j = 0; j < v.size(); ++j)
                std::fprintf(stderr, " Z%zu-T%zu %+.1f", k, j + 1, 100.0 * (v[j] / e.Z[static_cast<size_t>(yi(kLastObs))][k] - 1.0));
        }
        std::fprintf(stderr, "\n");
    }
    // The long rate enters no equation: with G_REALRATE it stays that many points
    // above consumer price inflation from 1996 on, as a teacher expects of real rates.
    if (std::getenv("G_REALRATE"))
        for (int y = 1996; y <= kLastObs; ++y) {
            const auto i = static_cast<size_t>(yi(y));
            const double cpi = PctChange(e.Z[i - 1][15], e.Z[i][15]), gdp = PctChange(e.Z[i - 1][2], e.Z[i][2]);
            e.X[i][26] = std::max(e.X[i][26], std::round(10.0 * (std::max(cpi, gdp) + setting("G_REALRATE", 1.0))) / 10.0);
        }
    if (!writeTextFileAtomic(joinPath(outDir, QStringLiteral("AssVemla.txt")), rewriteAssumptions(*ass, aligned.ass.exo), &error)) {
        std::fprintf(stderr, "vemla-gendata: %s\n", error.toLocal8Bit().constData());
        return 1;
    }

    // The series file.
    QStringList out;
    out << QStringLiteral("; Vemla71.tre - the bundled economy, made by vemla-gendata (seed 19911011)");
    out << QStringLiteral("Vemla: sarjat / series 1971-2003");
    out << QStringLiteral("%1 ; havaintoja / observations").arg(kLastObs - kFirstObs + 1);
    out << QStringLiteral("%1 ; ensimmäinen vuosi / first year").arg(kFirstObs);
    out << QStringLiteral("Tunn D Otsikko / heading                               Yksikkö     Lähde");
    out << QString();
    int worst = 0;
    for (int v = 1; v <= NExo + NEndo; ++v) {
        const QString line = hdg->at(v - 1);
        const QString s = line.left(4);
        const int d = decimals.count(s) ? decimals[s] : 1;
        const int w = appendSeries(out, s, d, line.mid(5, 37).trimmed(), line.mid(42, 10).trimmed(), kFirstObs,
                                   kLastObs, [&e, v](int y) { return seriesValue(e, v, y); });
        if (w > 6)
            std::fprintf(stderr, "vemla-gendata: %s needs %d characters\n", s.toLocal8Bit().constData(), w);
        worst = std::max(worst, w);
    }
    if (std::getenv("VEMLA_GEN_DEBUG"))
        for (int y = kFirstObs; y <= kLastObs; ++y) {
            const Row& z = e.Z[static_cast<size_t>(yi(y))];
            const Row& x = e.X[static_cast<size_t>(yi(y))];
            const double g = z[32] / 100.0;
            std::fprintf(stderr, "%d shares: YOSC %.1f WPRC %.1f WPUC %.1f YENC %.1f KCFC %.1f WSCC %.1f YOTC %.1f  P %.3f W %.1f E %.0f\n", y,
                         z[33] / g, z[43] / g, x[28] / g, z[31] / g, z[18] / g, x[16] / g, x[13] / g, z[2], z[44], z[21]);
        }
    if (worst > 6) {
        std::fprintf(stderr, "vemla-gendata: a scaled value needs %d characters; six fit\n", worst);
        return 1;
    }
    if (!writeTextFileAtomic(joinPath(outDir, QStringLiteral("Vemla71.tre")), out, &error)) {
        std::fprintf(stderr, "vemla-gendata: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    // The forecast history.
    HistoryFiles history;
    const LongSeries longSeries(e);
    if (!makeHistory(longSeries, *hdg, *hdgEn, decimals, history))
        return 1;
    const std::pair<const char*, const QStringList*> historyFiles[] = {{"Orso61.tre", &history.tre},
                                                                       {"Orso61.SSU", &history.ssu},
                                                                       {"Orso61.SEN", &history.sen},
                                                                       {"hisorso.dat", &history.his}};
    for (const auto& [name, lines] : historyFiles)
        if (!writeTextFileAtomic(joinPath(outDir, QString::fromLatin1(name)), *lines, &error)) {
            std::fprintf(stderr, "vemla-gendata: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
    reportHistoryScores(longSeries, history, decimals);
    // A short look at the economy, for whoever remakes it.
    for (int y = kFirstObs; y <= kLastObs; ++y) {
        const Row& z = e.Z[static_cast<size_t>(yi(y))];
        const Row& zl = e.Z[static_cast<size_t>(yi(y - 1))];
        std::fprintf(stderr, "%d GDP %7.1f %5.1f%%  P %6.3f %5.1f%%  U %5.1f  TB %5.1f  C %6.1f I %6.1f X %6.1f M %6.1f W %6.1f E %6.0f K %6.1f\n",
                     y, z[1], PctChange(zl[1], z[1]), z[2], PctChange(zl[2], z[2]), z[3], z[4], z[5], z[26], z[8], z[9],
                     z[44], z[21], z[28]);
    }
    return 0;
}
