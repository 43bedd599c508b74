/*
 * Reads the long series, its headings and the fixed-column history file, and builds the history
 * tab's forecasts, outcomes, points and the text of both views from them. load() must succeed
 * first: it indexes each year's block in blockOf_ by the year on its column-heading line and fills
 * rec_ with the nine series. forecast() and outcome() feed score(), which ShowHisGraphs() and
 * ShowHisGridData() sum over variables and years. The button handlers move HisSel or HisYear
 * within the ranges canPrev() and canNext() allow.
 */
#include "history/history.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"

#include <algorithm>
#include <cmath>

namespace vemla {

namespace {

constexpr HisColour kRed = HisColour::Orso, kBlue = HisColour::Etla, kGreen = HisColour::Vvm, kPurple = HisColour::Winner,
                    kBlack = HisColour::Black;

HisColour forecasterColour(int l)
{
    return l == 1 ? kRed : (l == 2 ? kBlue : kGreen);
}

// A change or forecast in five characters: one decimal up to 9.9, none above.
QString five(double v)
{
    return FixFmt(5, std::fabs(v) <= 9.9 ? 1 : 0, v);
}

QString plain(const HisLine& line)
{
    QString s;
    for (const HisText& t : line)
        s += t.text;
    return s;
}

} // namespace

// Index 0 is ignored and gets 0. Each error not above the smallest wins, so ties split the point:
// errors 0.5, 0.5 and 1.2 give 0.5, 0.5 and 0.
std::array<double, 4> ScoreErrors(const std::array<double, 4>& e)
{
    const double m = std::min({e[1], e[2], e[3]});
    int winners = 0;
    for (int l = 1; l <= 3; ++l)
        if (!(e[static_cast<size_t>(l)] > m))
            ++winners;
    std::array<double, 4> points{};
    for (int l = 1; l <= 3; ++l)
        if (!(e[static_cast<size_t>(l)] > m))
            points[static_cast<size_t>(l)] = 1.0 / winners;
    return points;
}

bool HistoryWorkbench::load()
{
    // Cleared first so a failed load leaves the workbench unloaded and a reload reports missing
    // years again.
    loaded_ = false;
    reportedMissing_.clear();
    const QString tre = session_.path(QStringLiteral("Orso61.tre"));
    const QString hdg = session_.path(QStringLiteral("Orso61.S") + session_.Lang);
    hisFile_ = session_.path(QStringLiteral("hisorso.dat"));
    MessageSink& sink = session_.sink();
    if (!series_.load(tre)) {
        sink.message(tre + sink.cannotRead());
        return false;
    }
    if (!series_.loadHeadings(hdg)) {
        sink.message(hdg + sink.cannotRead());
        return false;
    }
    if (!series_.TryReadTreFileBegin())
        return false;
    const auto lines = readTextLines(hisFile_);
    if (!lines) {
        session_.sink().message(hisFile_ + session_.sink().cannotRead());
        return false;
    }
    HisLines = *lines;
    blockOf_.clear();
    for (int i = 5; i < HisLines.size(); ++i) {
        bool ok = false;
        const QString field = HisLines[i].mid(16, 5).trimmed();
        const int year = field.size() == 4 ? field.toInt(&ok) : 0;
        if (ok && year > 1900 && year < 2100 && !blockOf_.count(year))
            blockOf_[year] = i;
    }
    // HisVar gives each variable's 1-based line in the heading file, and the first four characters
    // of that line are passed to GetOneTreVariable, which fills rec_[j].
    for (int j = 1; j <= HisVarCount; ++j)
        series_.GetOneTreVariable(headingLine(j).left(4), rec_[static_cast<size_t>(j)]);
    loaded_ = true;
    return true;
}

QString HistoryWorkbench::headingLine(int j) const
{
    return series_.HdgLines.value(HisVar[static_cast<size_t>(j)] - 1);
}

QString HistoryWorkbench::blockLine(int k, int offset) const
{
    // Blocks are found by the year on their column-heading line, so a block left
    // out of the file costs only its own year.
    const auto it = blockOf_.find(1960 + k);
    if (it == blockOf_.end())
        return QString();
    // Offset 2 is the column-heading line itself and 2 + j is variable j's line: with the heading
    // at index 40, variable 3 is at index 43.
    const int index = it->second + offset - 2;
    return index >= 0 && index < HisLines.size() ? HisLines[index] : QString();
}

bool HistoryWorkbench::forecast(int k, int j, int l, double* value)
{
    const QString line = blockLine(k, 2 + j);
    if (line.isEmpty()) {
        // reportedMissing_ keeps each missing year to one message per load, however often the
        // views ask.
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), k) == reportedMissing_.end()) {
            reportedMissing_.push_back(k);
            MessageSink& sink = session_.sink();
            sink.message(hisFile_
                         + sink.say(QStringLiteral(": vuoden %1 ennusteita ei löydy (lohko, jonka otsikkorivin "
                                                   "sarakkeissa 17–20 on vuosi)"),
                                    QStringLiteral(": the forecasts of %1 are missing (a block with the year in "
                                                   "columns 17-20 of its heading line)"))
                               .arg(IntStr(1960 + k)));
        }
        *value = 0;
        return false;
    }
    const QString field = line.mid(28 + 7 * (l - 1), 7).trimmed();
    WhereSink at(session_.sink()); // a field that does not read says its line
    // The line is reported 1-based: a heading at 0-based index i puts variable j at index i + j,
    // shown as line i + j + 1.
    at.where = at.at(hisFile_, blockOf_.at(1960 + k) + 2 + j - 1);
    *value = field.isEmpty() ? 0.0 : StrToReal(field, at);
    return true;
}

// Year index 1 has no earlier year, so its change is 0, as is any index outside 1..MaxObs.
double HistoryWorkbench::outcome(int k, int j) const
{
    const ObsReT& r = rec_[static_cast<size_t>(j)];
    if (k < 1 || k > MaxObs)
        return 0.0;
    const double cur = r.Obs[static_cast<size_t>(k)];
    if (HisLevelVariable(j))
        return cur;
    return k > 1 ? PctChange(r.Obs[static_cast<size_t>(k - 1)], cur) : 0.0;
}

std::array<double, 4> HistoryWorkbench::score(int k, int j)
{
    const double a = outcome(k, j);
    std::array<double, 4> e{};
    for (int l = 1; l <= 3; ++l) {
        double f = 0;
        // One missing forecast voids the comparison: all three get 0 for this variable and year.
        if (!forecast(k, j, l, &f))
            return {};
        e[static_cast<size_t>(l)] = std::fabs(f - a);
    }
    return ScoreErrors(e);
}

HistoryWorkbench::Table HistoryWorkbench::ShowHisGraphs()
{
    Table t;
    if (!loaded_)
        return t;
    t.level = HisLevelVariable(HisSel) || userLevel;
    t.HisPoints.assign(static_cast<size_t>(HisLast - HisFirst + 1), {});
    // AllPts takes all nine variables; only the selected one fills VarPts and the per-year rows
    // that decide the purple below.
    for (int j = 1; j <= HisVarCount; ++j)
        for (int k = HisFirst; k <= HisLast; ++k) {
            const auto p = score(k, j);
            for (int l = 1; l <= 3; ++l) {
                t.AllPts[static_cast<size_t>(l)] += p[static_cast<size_t>(l)];
                if (j == HisSel) {
                    t.VarPts[static_cast<size_t>(l)] += p[static_cast<size_t>(l)];
                    t.HisPoints[static_cast<size_t>(k - HisFirst)][static_cast<size_t>(l)] = p[static_cast<size_t>(l)];
                }
            }
        }
    const ObsReT& r = selected();
    const QString hdg = headingLine(HisSel);
    const QString change = t.level ? QString() : QStringLiteral(", ") + text(165);
    t.lines.push_back({{IntStrW(HisSel, 2) + u' ' + r.Syr + u' ' + hdg.mid(9, 62).trimmed() + change, kBlack}});
    t.clip << IntStrW(HisSel, 2) + u' ' + r.Syr + u' ' + hdg.mid(9, 28).trimmed() + u' ' + hdg.mid(61, 12).trimmed() + change;

    // The columns: year, outcome level, its change, the three forecasts.
    HisLine legend{{PadStr(r.Unr.trimmed(), 11) + QStringLiteral("      %"), kBlack},
                   {QStringLiteral("  ORSO"), kRed},
                   {QStringLiteral("  ETLA"), kBlue},
                   {QStringLiteral("   VVM"), kGreen}};
    t.lines.push_back(legend);
    t.clip << plain(legend);
    for (int k = HisFirst; k <= HisLast; ++k) {
        const double level = r.Obs[static_cast<size_t>(k)];
        const double pct = k > 1 ? PctChange(r.Obs[static_cast<size_t>(k - 1)], level) : 0.0;
        const QString pctText = pct > 99 ? QStringLiteral("  >99") : (pct < -99 ? QStringLiteral(" <-99") : five(pct));
        HisLine line{{IntStrW(1960 + k, 2) + u' ' + FixFmt(6, r.nDr, level) + u' ' + pctText, kBlack}};
        for (int l = 1; l <= 3; ++l) {
            double f = 0;
            // A missing forecast shows as 0; forecast() has set f to 0 and reports the year once.
            forecast(k, HisSel, l, &f);
            // Purple marks any share of the year's point, so a tie colours several forecasts.
            const bool won = t.HisPoints[static_cast<size_t>(k - HisFirst)][static_cast<size_t>(l)] > 0;
            line.push_back({u' ' + five(f), won ? kPurple : forecasterColour(l)});
        }
        t.lines.push_back(line);
        t.clip << plain(line);
    }
    // Forecast-only years 1997 and 1998 have no outcome: 13 spaces fill the width of the space,
    // six-character level, space and five-character change, and no forecast turns purple.
    for (int k = HisLast + 1; k <= HisLast + HisExtra; ++k) {
        HisLine line{{IntStrW(1960 + k, 2) + QString(13, u' '), kBlack}};
        for (int l = 1; l <= 3; ++l) {
            double f = 0;
            forecast(k, HisSel, l, &f);
            line.push_back({u' ' + five(f), forecasterColour(l)});
        }
        t.lines.push_back(line);
        t.clip << plain(line);
    }
    // Pass 0 totals the selected variable's points with one decimal, since ties give fractions;
    // pass 1 totals all variables with none. The clipboard gets only the numbers.
    for (int pass = 0; pass < 2; ++pass) {
        const auto& pts = pass == 0 ? t.VarPts : t.AllPts;
        HisLine line{{PadStr(text(pass == 0 ? 323 : 324), 17), kBlack}};
        QString numbers;
        for (int l = 1; l <= 3; ++l) {
            const QString n = u' ' + FixFmt(5, pass == 0 ? 1 : 0, pts[static_cast<size_t>(l)]);
            line.push_back({n, forecasterColour(l)});
            numbers += n;
        }
        t.lines.push_back(line);
        t.clip << numbers;
    }
    clipLabel = QStringLiteral("T-") + r.Syr;
    clipYellow = true;
    return t;
}

// Row 0 captions the forecasters and the outcome (***), row 1 holds the year's column heading,
// rows 2-10 hold variables 1-9, and rows 11-12 hold the year's points and the running total.
std::array<std::array<QString, 5>, 13> HistoryWorkbench::ShowHisGridData()
{
    std::array<std::array<QString, 5>, 13> g{};
    g[0] = {PadStr(QStringLiteral(" "), 46), QStringLiteral("   ORSO"), QStringLiteral("   ETLA"), QStringLiteral("    VVM"),
            QStringLiteral("    ***")};
    for (int j = 1; j <= HisVarCount; ++j)
        g[static_cast<size_t>(j + 1)][0] = headingLine(j).mid(9, 46);
    // Set before the loaded_ test, so an unloaded grid still shows its captions.
    g[11][0] = PadStr(text(158), 46);
    g[12][0] = PadStr(text(159), 46);
    if (!loaded_)
        return g;
    // A year without a block gives an empty line, so its cells stay empty.
    const QString head = blockLine(HisYear, 2);
    g[1][0] = PadStr(text(49) + u' ' + head.mid(16, 5).trimmed(), 46);
    for (int c = 1; c <= 4; ++c)
        g[1][static_cast<size_t>(c)] = head.mid(28 + 7 * (c - 1), 7);
    for (int j = 1; j <= HisVarCount; ++j) {
        const QString line = blockLine(HisYear, 2 + j);
        for (int l = 1; l <= 3; ++l)
            g[static_cast<size_t>(j + 1)][static_cast<size_t>(l)] = line.mid(28 + 7 * (l - 1), 7);
        // Only outcome years have an outcome; later years leave the *** column blank.
        if (HisYear <= HisLast)
            g[static_cast<size_t>(j + 1)][4] = FixFmt(7, 1, outcome(HisYear, j));
    }
    std::array<double, 4> year{}, cumulative{};
    // The total runs from HisFirst to the shown year, capped at HisLast: past HisLast the year row
    // stays 0 and the total covers all 20 outcome years.
    for (int k = HisFirst; k <= std::min(HisYear, HisLast); ++k)
        for (int j = 1; j <= HisVarCount; ++j) {
            const auto p = score(k, j);
            for (int l = 1; l <= 3; ++l) {
                cumulative[static_cast<size_t>(l)] += p[static_cast<size_t>(l)];
                if (k == HisYear)
                    year[static_cast<size_t>(l)] += p[static_cast<size_t>(l)];
            }
        }
    for (int l = 1; l <= 3; ++l) {
        g[11][static_cast<size_t>(l)] = FixFmt(7, 1, year[static_cast<size_t>(l)]);
        g[12][static_cast<size_t>(l)] = FixFmt(7, 1, cumulative[static_cast<size_t>(l)]);
    }
    return g;
}

QStringList HistoryWorkbench::gridClipText()
{
    QStringList lines;
    for (const auto& row : ShowHisGridData()) {
        QString s;
        for (const QString& cell : row)
            s += cell;
        lines << s;
    }
    // The label names the calendar year shown.
    clipLabel = QStringLiteral("T-") + IntStr(1960 + HisYear);
    clipYellow = true;
    return lines;
}

bool HistoryWorkbench::canPrev() const
{
    return chartView ? HisSel > 1 : HisYear > HisFirst;
}

bool HistoryWorkbench::canNext() const
{
    // The year view goes four years past the last forecast year, to index 42 (2002), where the
    // cells are empty unless the file has those blocks.
    return chartView ? HisSel < HisVarCount : HisYear < HisLast + HisExtra + 4;
}

void HistoryWorkbench::btnHisPrevClick()
{
    if (!canPrev())
        return;
    if (chartView)
        --HisSel;
    else
        --HisYear;
}

void HistoryWorkbench::btnHisNextClick()
{
    if (!canNext())
        return;
    if (chartView)
        ++HisSel;
    else
        ++HisYear;
}

void HistoryWorkbench::btnHisProsClick()
{
    // Variables 3 and 4 are shown only as levels, so the toggle ignores them.
    if (HisLevelVariable(HisSel))
        return;
    userLevel = !userLevel;
}

void HistoryWorkbench::btnHisKuvioClick()
{
    chartView = true;
}

void HistoryWorkbench::btnHisVuosiClick()
{
    chartView = false;
    clipLabel.clear();
    clipYellow = false;
    // The year view opens at the last forecast year, index 38 (1998).
    HisYear = HisLast + HisExtra;
}

} // namespace vemla
