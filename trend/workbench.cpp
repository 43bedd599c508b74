/*
 * Holds the trend charts' data and state and draws them. Series come from the model's series file,
 * another series file, a CSV table or derived series, and loadVariable serves all of them by list
 * number. Button, menu, list and mouse handlers change st_ and then either redraw through
 * OutputOneVariable, which picks the draw routine by chart type, or just call notify so the panels
 * refresh. Every drawing goes through Canvas, which paints one of the two images and records a
 * QPicture that saveChart replays as SVG; clearImage drops both. The overlay routines read
 * st_.par, so they draw on whatever the last CalculateParametres call prepared.
 */
#include "trend/workbench.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QPolygon>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace vemla {

namespace TrendColours {
QColor exogenous() { return {72, 96, 140}; }   // slate blue of an inactive caption, dark enough to read
QColor endogenous() { return {0, 128, 128}; }  // teal
QColor info() { return {255, 255, 225}; }      // tooltip background
// k is clamped to 1..5, so an out-of-range slot takes the nearest end's colour: 0 gives red and 7
// gives the fifth colour.
QColor slot(int k)
{
    static const QColor colours[] = {Qt::red, Qt::blue, QColor(0, 128, 0), QColor(128, 0, 128), QColor(0, 0, 128)};
    return colours[std::clamp(k, 1, 5) - 1];
}
} // namespace TrendColours

namespace {

// Silver fills the 25-year trend dots and the trend-forecast dots; lime fills the 10-year ones.
const QColor kSilver(192, 192, 192);
const QColor kLime(0, 255, 0);

// Round to the nearest integer, halves to even, kept inside the range a canvas can use.
int roundPx(double v)
{
    // A NaN fails v < 0 and so goes to +100000. Clamping first keeps the int conversion in range
    // for huge finite values.
    if (!std::isfinite(v))
        return v < 0 ? -100000 : 100000;
    return static_cast<int>(std::nearbyint(std::clamp(v, -100000.0, 100000.0)));
}

QString yy(int year)
{
    return ZeroPadInt(((year % 100) + 100) % 100, 2);
}

// Converts points to pixels at 96 per inch: 8 pt gives 10.67, rounded to 11 px; 10 pt gives 13 and
// 12 pt gives 16.
int pixelSize(int points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

} // namespace

// One drawing session on an image: the same commands go to the image and to the
// recording that the SVG export replays. Text is placed by its top-left corner.
struct TrendWorkbench::Canvas {
    // img and g refer into the workbench's arrays. Geometry set through a Canvas (LH, Scale, Base,
    // the font) therefore stays for the next Canvas and for the overlay and mouse routines that
    // read geo_.
    TrendWorkbench& wb;
    TrendImage which;
    QImage& img;
    ChartGeometry& g;
    QPicture picture;
    // pi paints the image and pp the recording; both() sends each command to both painters.
    QPainter pi, pp;
    QColor fontColour = Qt::black;
    std::optional<QString> missing; // what a table cell of a gap says, read at the first gap
    bool dashed = false;            // a gap's cell was too narrow for the word and shows a dash

    // The font comes from the stored geometry, so a Canvas opened for an overlay writes in the
    // size the chart last set.
    Canvas(TrendWorkbench& w, TrendImage im) : wb(w), which(im), img(w.img_[im]), g(w.geo_[im])
    {
        pi.begin(&img);
        pp.begin(&picture);
        setFont(g.pointSize, g.bold);
    }
    // The recording is appended only after pp.end(), so it holds every command. Each Canvas adds
    // one picture, and SVG export replays them in order.
    ~Canvas()
    {
        pi.end();
        pp.end();
        wb.recordings_[which].push_back(picture);
    }
    // Pen, brush and hint changes must go through here as well, or only one painter gets them.
    template <typename F> void both(F&& f)
    {
        f(pi);
        f(pp);
    }
    // Storing the size and weight in the geometry is what makes the next Canvas on this image
    // start with them.
    void setFont(int points, bool bold)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(pixelSize(points));
        f.setBold(bold);
        g.pointSize = points;
        g.bold = bold;
        both([&](QPainter& p) { p.setFont(f); });
    }
    // Metrics come from the image painter only; the recording uses the same font.
    int textHeight() const { return pi.fontMetrics().height(); }
    int textWidth(const QString& s) const { return pi.fontMetrics().horizontalAdvance(s); }
    // y is the top of the text while drawText wants the baseline, hence the added ascent. A
    // background first fills the text's width and line height.
    void text(int x, int y, const QString& s, const QColor* background = nullptr)
    {
        const int ascent = pi.fontMetrics().ascent();
        both([&](QPainter& p) {
            if (background)
                p.fillRect(QRect(x, y, textWidth(s), textHeight()), *background);
            p.setPen(fontColour);
            p.drawText(x, y + ascent, s);
        });
    }
    void textOnWhite(int x, int y, const QString& s)
    {
        const QColor white(Qt::white);
        text(x, y, s, &white);
    }
    void rightText(int xEnd, int y, const QString& s, bool onWhite = false)
    {
        if (onWhite)
            textOnWhite(xEnd - textWidth(s), y, s);
        else
            text(xEnd - textWidth(s), y, s);
    }
    // Trims before eliding; a negative width becomes 0.
    QString elided(const QString& s, int width) const
    {
        return pi.fontMetrics().elidedText(s.trimmed(), Qt::ElideRight, std::max(0, width));
    }
    void clear()
    {
        both([&](QPainter& p) { p.fillRect(QRect(0, 0, g.W, g.H), Qt::white); });
    }
    // Corners may come in any order; the filled rectangle includes both corner points.
    void fill(int x1, int y1, int x2, int y2, const QColor& c)
    {
        both([&](QPainter& p) { p.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))), c); });
    }
    // A filled, outlined rectangle from (x1, y1) up to but not including (x2, y2).
    void rectangle(int x1, int y1, int x2, int y2, const QColor& fillColour, const QColor& outline)
    {
        // Antialiasing is off so the outline falls on whole pixels. The outline rectangle is one
        // pixel smaller because a one-pixel pen also covers its right and bottom edges.
        const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
        both([&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(l, t, r - l, b - t), fillColour);
            p.setPen(QPen(outline, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(l, t, std::max(0, r - l - 1), std::max(0, b - t - 1)));
        });
    }
    // Antialiasing is switched off again afterwards because painter state carries over into the
    // next command.
    void ellipse(int cx, int cy, int radius, const QColor& fillColour, const QColor& outline)
    {
        both([&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(outline, 1));
            p.setBrush(fillColour);
            p.drawEllipse(QRect(cx - radius, cy - radius, 2 * radius, 2 * radius));
            p.setRenderHint(QPainter::Antialiasing, false);
        });
    }
    // A flat cap ends a thick line exactly at its end points; only lines wider than 1 px are
    // antialiased.
    void line(int x1, int y1, int x2, int y2, const QColor& colour = Qt::black, int width = 1)
    {
        both([&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, width > 1);
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(x1, y1, x2, y2);
            p.setRenderHint(QPainter::Antialiasing, false);
        });
    }
    void polyline(const QPolygon& points, const QColor& colour, int width)
    {
        both([&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(points);
            p.setRenderHint(QPainter::Antialiasing, false);
        });
    }
    // A series' header line: symbol, heading with unit, kept clear of the text at xEnd.
    void header(int y, const VariableText& v, int xEnd)
    {
        // The heading starts at 33 px, or 8 px past a wider symbol, and is elided to end 6 px
        // before xEnd.
        text(3, y, v.symbol);
        const int x = std::max(33, 3 + textWidth(v.symbol) + 8);
        text(x, y, elided(v.unit.isEmpty() ? v.heading : v.heading + QStringLiteral(", ") + v.unit, xEnd - x - 6));
    }
    // The text of a table cell for a gap: "puuttuu" ("missing"), or a dash where
    // the cell is too narrow for the word, which gapLegend then explains.
    const QString& missingText()
    {
        // Read once per Canvas, at the first gap, and kept for the rest of the drawing.
        if (!missing)
            missing = wb.blurb(393).trimmed();
        return *missing;
    }
    QString gapMark(int room)
    {
        // An empty word also gives the dash, and the legend then stays away because it needs the
        // word.
        if (!missingText().isEmpty() && textWidth(missingText()) <= room)
            return missingText();
        dashed = true;
        return QStringLiteral("\u2013");
    }
    // "– = puuttuu" ending at xEnd, once a gap's cell shows a dash.
    void gapLegend(int xEnd, int y)
    {
        if (dashed && !missingText().isEmpty())
            rightText(xEnd, y, QStringLiteral("\u2013 = ") + missingText());
    }
    // A number of a table cell, with fewer decimals where the cell is too narrow.
    QString fitted(int width, int decimals, double v, int room)
    {
        // Decimals drop one at a time until the trimmed text fits in room. Zero decimals is the
        // last resort and is returned even when it does not fit.
        if (IsGap(v))
            return gapMark(room);
        for (int d = decimals; d > 0; --d) {
            const QString s = FixFmt(width, d, v);
            if (textWidth(s.trimmed()) <= room)
                return s;
        }
        return FixFmt(width, 0, v);
    }
    // The common geometry of the bar and line charts.
    void barGeometry(const TrendParams& par)
    {
        // Scale is pixels per unit: 80% of the height above the four table rows, divided by the
        // value range; a zero or non-finite range gives 0. Example: H = 400, LH = 16 and a range
        // of 0..80 give 0.8 * 336 / 80 = 3.36. Base sits |Scale * TreMin| above the table, so the
        // minimum, which is never positive, lands on TableTop. NNN + 3 slots leave room for the
        // forecast slots NNN + 1 and NNN + 2.
        const double R = par.TreMax - par.TreMin;
        g.Scale = R > 0 && std::isfinite(R) ? (g.H - 4 * g.LH) * 0.8 / R : 0.0;
        g.TableTop = g.H - (4 * g.LH + 4);
        g.Base = g.TableTop - roundPx(std::fabs(g.Scale * par.TreMin));
        g.SlotW = std::max(1, g.W / (par.NNN + 3));
    }
    // Slot i's centre, with a 3 px margin: SlotW 13 puts slot 1 at 9 and slot 2 at 22.
    int centre(int i) const { return (i - 1) * g.SlotW + g.SlotW / 2 + 3; }
    // Image y grows downward, so larger values go up from Base.
    int y(double v) const { return g.Base - roundPx(g.Scale * v); }
    // The line of a series over the slots from..to, broken at its gaps; a value
    // with a gap on both sides is a dot.
    template <typename Value> void seriesLine(int from, int to, Value value, const QColor& colour, int width)
    {
        // broken is set before the flush at a gap, so a lone value just before a gap is already
        // drawn as a dot.
        QPolygon run;
        bool broken = false;
        auto flush = [&] {
            if (run.size() == 1 && broken)
                ellipse(run[0].x(), run[0].y(), width, colour, colour);
            else if (run.size() > 1)
                polyline(run, colour, width);
            run.clear();
        };
        for (int i = from; i <= to; ++i) {
            const double v = value(i);
            if (IsGap(v)) {
                broken = true;
                flush();
                continue;
            }
            run << QPoint(centre(i), y(v));
        }
        flush();
    }
};

// Only the sizes are set here; setDevicePixelRatio(1.0) then creates both images.
TrendWorkbench::TrendWorkbench(Session& session) : session_(session), series_(session.sink())
{
    geo_[KurvoImage].W = KurvoW;
    geo_[KurvoImage].H = KurvoH;
    geo_[KurssiImage].W = KurssiW;
    geo_[KurssiImage].H = KurssiH;
    geo_[KurssiImage].pointSize = 8;
    setDevicePixelRatio(1.0);
}

void TrendWorkbench::setDevicePixelRatio(double ratio)
{
    // A non-positive ratio falls back to 1. Images get W * ratio device pixels, so a width of 600
    // at 1.5 gives 900. The old picture is scaled into the new image so the chart shown survives;
    // the SVG recordings are left as they are.
    dpr_ = ratio > 0 ? ratio : 1.0;
    for (int k : {KurvoImage, KurssiImage}) {
        const auto u = static_cast<size_t>(k);
        QImage fresh(QSize(roundPx(geo_[u].W * dpr_), roundPx(geo_[u].H * dpr_)), QImage::Format_RGB32);
        fresh.setDevicePixelRatio(dpr_);
        fresh.fill(Qt::white);
        if (!img_[u].isNull()) {
            QPainter p(&fresh);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRect(0, 0, geo_[u].W, geo_[u].H), img_[u]);
        }
        img_[u] = fresh;
    }
}

QString TrendWorkbench::blurb(int n) const
{
    return session_.texts.GetBlurb(n);
}

void TrendWorkbench::notify()
{
    if (changed)
        changed();
}

// The copyText hook wins when set; otherwise the application clipboard is used, if there is one.
void TrendWorkbench::copy(const QString& text)
{
    if (copyText)
        copyText(text);
    else if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(text);
}

QColor TrendWorkbench::seriesColour(int varNo) const
{
    // A CSV table's series are neither exogenous nor endogenous.
    if (table_)
        return TrendColours::endogenous();
    // Numbers 1..NExo take the exogenous colour; every higher number, derived series included,
    // takes the endogenous one.
    return varNo >= 1 && varNo <= NExo ? TrendColours::exogenous() : TrendColours::endogenous();
}

QString TrendWorkbench::fileLabel() const
{
    return QFileInfo(series_.TreFile).fileName() + u' ' + DateStamp();
}

// ---------------------------------------------------------------------------
// Files, the variable list and the slots

bool TrendWorkbench::loadSeriesFiles(const QString& treFile, const QString& hdgFile)
{
    // Everything is read into a fresh SeriesFile and swapped in only after all three steps
    // succeed, so a failure leaves the shown file, table and list as they were.
    SeriesFile fresh(session_.sink());
    if (!fresh.load(treFile)) {
        session_.sink().message(treFile + session_.sink().cannotRead());
        return false;
    }
    if (!fresh.loadHeadings(hdgFile)) {
        session_.sink().message(hdgFile + session_.sink().cannotRead());
        return false;
    }
    if (!fresh.TryReadTreFileBegin())
        return false; // the file shown stays
    series_ = fresh;
    table_.reset();
    // yr0_ is the year before observation 1, so observation i is year yr0_ + i; an unknown first
    // year gives 1970.
    yr0_ = series_.FirstYear > 0 ? series_.FirstYear - 1 : 1970;
    return true;
}

// Each derived line goes to its own number, with empty lines padding the list up to it. When the
// list already reaches that number, the line is appended at its end instead.
void TrendWorkbench::resetVariableList()
{
    // The variable list is the heading file's lines; derived series formed on this
    // file follow them and stay until another file is opened.
    varLines_ = series_.HdgLines;
    for (const auto& [no, line] : derivedLines_) {
        while (varLines_.size() < no - 1)
            varLines_ << QString();
        varLines_ << line;
    }
    st_.NVar = static_cast<int>(varLines_.size());
}

// sameFile is taken before loading, because loading changes series_.TreFile. Reloading the same
// model file keeps the derived series; another file drops them. The series CEPF is then shown in
// level mode.
bool TrendWorkbench::TrendiMain()
{
    const QString tre = session_.treFile();
    const bool sameFile = modelSeries_ && series_.TreFile == tre;
    if (!loadSeriesFiles(tre, session_.headingFile()))
        return false;
    if (!sameFile) {
        derived_.clear();
        derivedLines_.clear();
    }
    modelSeries_ = true;
    resetVariableList();
    st_.clipLabel.clear();
    st_.clipYellow = false;
    st_.mode.TreLevel = true;
    return showVariable(QStringLiteral("CEPF"));
}

// The heading file is found from the series file and the language. modelSeries_ is set only when
// both paths resolve to the model's file, and that is what lets modelForecast read the model's
// values. The chart restarts as a histogram of series 1.
bool TrendWorkbench::openSeriesFile(const QString& treFile)
{
    const QString hdg = SeriesFile::headingFileFor(treFile, session_.Lang);
    if (!loadSeriesFiles(treFile, hdg))
        return false;
    derived_.clear();
    derivedLines_.clear();
    modelSeries_ = QFileInfo(treFile).canonicalFilePath() == QFileInfo(session_.treFile()).canonicalFilePath();
    resetVariableList();
    st_.TreSlot.fill(0);
    st_.TreSlotCount = 1;
    st_.TreSlot[1] = 1;
    st_.type = ChartType::Histogram;
    OutputOneVariable();
    return true;
}

void TrendWorkbench::useTable(const QString& path, CsvTable&& table)
{
    // The table stands in for a series file: its series are the variable list, the
    // chart's years its years. Lines of the list look like those of derived series,
    // so that the list and the chart headers show the whole column name.
    SeriesFile fresh(session_.sink());
    fresh.TreFile = path;
    fresh.Title = QFileInfo(path).fileName();
    fresh.FirstYear = table.firstYear;
    fresh.NObs = table.years;
    // Each column becomes one heading line numbered from 1, so list line k is table series k - 1.
    for (size_t k = 0; k < table.series.size(); ++k) {
        const ObsReT& r = table.series[k];
        fresh.HdgLines << IntStrW(static_cast<long long>(k) + 1, 3) + u' ' + PadStr(r.Syr, 4) + u' ' + r.Hdr.trimmed();
    }
    series_ = fresh;
    table_ = std::move(table);
    yr0_ = table_->firstYear - 1;
    derived_.clear();
    derivedLines_.clear();
    modelSeries_ = false;
    resetVariableList();
}

bool TrendWorkbench::openCsvFile(const QString& path)
{
    CsvTable table;
    CsvFault fault;
    MessageSink& sink = session_.sink();
    // On a read failure nothing is swapped; the message names the file and the fault.
    if (!ReadCsvTable(path, sink, table, fault)) {
        sink.message(CsvFaultText(sink, path, fault));
        return false; // the series shown stay
    }
    useTable(path, std::move(table));
    st_.TreSlot.fill(0);
    st_.TreSlotCount = 1;
    st_.TreSlot[1] = 1;
    st_.type = ChartType::Histogram;
    st_.trendButtonsEnabled = true;
    OutputOneVariable();
    return true;
}

// The caller must pass a non-null why, since both failures write through it. The series index
// found is 0-based, hence k + 1 as the variable number.
bool TrendWorkbench::showTableChart(const QString& path, const QString& series, QString* why)
{
    CsvTable table;
    CsvFault fault;
    MessageSink& sink = session_.sink();
    if (!ReadCsvTable(path, sink, table, fault)) {
        *why = CsvFaultText(sink, path, fault);
        return false;
    }
    const int k = FindCsvSeries(table, series);
    if (k < 0) {
        *why = sink.say(QStringLiteral("taulukossa %1 ei ole sarjaa %2"), QStringLiteral("the table %1 has no series %2"))
                   .arg(QFileInfo(path).fileName(), series.trimmed());
        return false;
    }
    useTable(path, std::move(table));
    st_.type = ChartType::Histogram;
    st_.trendButtonsEnabled = true;
    st_.mode.TreLevel = true;
    st_.TreSlot.fill(0);
    st_.TreSlotCount = 1;
    st_.TreSlot[1] = st_.SeriesNo = k + 1;
    OutputOneVariable();
    return true;
}

bool TrendWorkbench::backToModelSeries()
{
    // There is nothing to do while the series file is shown. Derived series formed on the table
    // are dropped on the way back.
    if (!table_)
        return true;
    if (!loadSeriesFiles(session_.treFile(), session_.headingFile()))
        return false;
    derived_.clear();
    derivedLines_.clear();
    modelSeries_ = true;
    resetVariableList();
    return true;
}

bool TrendWorkbench::showVariable(const QString& symbol)
{
    ObsReT rec;
    // The record itself is not used. The lookup is made for the number it leaves in
    // series_.SeriesNo, which the slot takes raised to at least 1.
    series_.GetOneTreVariable(symbol, rec);
    st_.TreSlotCount = 1;
    st_.TreSlot[1] = std::max(1, series_.SeriesNo);
    st_.SeriesNo = st_.TreSlot[1];
    OutputOneVariable();
    return true;
}

void TrendWorkbench::paintOnCourse(const std::function<void(QPainter&, const ChartGeometry&)>& paint)
{
    {
        // The painter is scoped so that it ends before notify, and the panels repaint a finished
        // image. Because it bypasses Canvas, nothing is recorded.
        QPainter p(&img_[KurssiImage]);
        paint(p, geo_[KurssiImage]);
    }
    notify();
}

bool TrendWorkbench::hasSeries(const QString& symbol) const
{
    // Only a four-character key can equal a line's first four characters, and the fifth must be a
    // blank or the end, so the symbol matches whole. The key is upper-cased; the lines are
    // compared as they are.
    const QString key = symbol.trimmed().toUpper();
    if (key.isEmpty())
        return false;
    for (const QString& line : series_.TreLines)
        if (line.left(4) == key && (line.size() == 4 || line[4] == u' '))
            return true;
    return false;
}

bool TrendWorkbench::showBarChart(const QString& symbol)
{
    // A CSV table in use is left for the model's series first; the lookup then runs on whatever
    // series file is loaded.
    backToModelSeries();
    st_.type = ChartType::Histogram;
    st_.trendButtonsEnabled = true;
    st_.mode.TreLevel = true;
    return showVariable(symbol);
}

bool TrendWorkbench::loadVariable(int varNo, ObsReT& rec)
{
    if (const auto it = derived_.find(varNo); it != derived_.end()) {
        rec = it->second;
        return true;
    }
    if (table_) {
        const int n = static_cast<int>(table_->series.size());
        const int k = varNo <= 0 || varNo > n ? n : varNo;
        rec = table_->series[static_cast<size_t>(k - 1)];
        return true;
    }
    const int lines = static_cast<int>(series_.HdgLines.size());
    if (lines == 0) {
        rec = ObsReT{};
        return false;
    }
    const int k = varNo <= 0 || varNo > lines ? lines : varNo;
    const QString symbol = series_.HdgLines[k - 1].left(4);
    return series_.GetOneTreVariable(symbol, rec) == TreFind::Found;
}

void TrendWorkbench::CalculateParametres(int isRec)
{
    // The slot number is clamped to 1..5, and its series becomes SeriesNo, ObsR and Syz for the
    // drawing routines.
    st_.SeriesNo = st_.TreSlot[static_cast<size_t>(std::clamp(isRec, 1, 5))];
    loadVariable(st_.SeriesNo, st_.ObsR);
    st_.Syz = st_.ObsR.Syr;
    vemla::CalculateParametres(st_.ObsR, st_.mode, false, st_.par);
    // The statistics turn Logaritmi off only in their own copy; this line carries it back into the
    // mode.
    if (st_.par.logaritmiUnchecked)
        st_.mode.Logaritmi = false;
    const int n = static_cast<int>(varLines_.size());
    if (n == 0) {
        st_.TreTitle.clear();
        return;
    }
    VariableText v = variableText(st_.SeriesNo, st_.ObsR);
    const DisplayMode& mode = st_.mode;
    // The title's unit follows the mode: ln for logarithms, Diff for differences, blurb 1 for
    // percentage changes, otherwise the heading's unit.
    if (mode.TreLevel && mode.Logaritmi)
        v.unit = QStringLiteral("ln");
    else if (!mode.TreLevel && mode.Differenssi)
        v.unit = QStringLiteral("Diff");
    else if (!mode.TreLevel)
        v.unit = blurb(1);
    st_.TreTitle = v.symbol + QStringLiteral("  ") + v.heading + (v.unit.isEmpty() ? QString() : QStringLiteral(", ") + v.unit);
}

VariableText HeadingLineText(const QString& line)
{
    VariableText v;
    // A line without '%' or '$' in its fifth column gives an empty symbol, which variableText
    // reads as no usable heading.
    if (line.size() <= 4 || (line[4] != u'%' && line[4] != u'$'))
        return v;
    v.symbol = line.left(4).trimmed();
    if (line.size() <= 53) {
        // The model's heading files: the heading in columns 6-41, the unit from 43 on.
        v.heading = line.mid(5, 36).trimmed();
        v.unit = line.mid(41).trimmed();
        return v;
    }
    // Wider heading files (the long series): heading and unit apart by blanks.
    static const QRegularExpression columns(QStringLiteral("\\s{2,}"));
    // parts.value() gives an empty string when there is no second part, so a line without a unit
    // leaves it empty.
    const QStringList parts = line.mid(5).trimmed().split(columns, Qt::SkipEmptyParts);
    v.heading = parts.value(0);
    v.unit = parts.value(1);
    return v;
}

VariableText TrendWorkbench::variableText(int varNo, const ObsReT& rec) const
{
    // Heading lines of the user's language where the list has one; a derived
    // series, or a line without its display mark, speaks for itself.
    VariableText v{rec.Syr.trimmed(), rec.Hdr.trimmed(), rec.Unr.trimmed()};
    // A number outside the list gives an empty line, and with it the record's own texts.
    const QString line = varNo >= 1 && varNo <= varLines_.size() ? varLines_[varNo - 1] : QString();
    if (derived_.count(varNo))
        return v;
    const VariableText h = HeadingLineText(line);
    return h.symbol.isEmpty() ? v : h;
}

void TrendWorkbench::CalculateSumParametres()
{
    // NN1 and NNN are not computed here. The caller must already have put them in st_.par, as
    // DrawCumu does.
    vemla::CalculateParametres(st_.ObsA, st_.mode, true, st_.par);
}

bool TrendWorkbench::modelForecast(int varNo, int n, double& value) const
{
    // Only the model's own file has model values, and only for exogenous and endogenous numbers.
    // Derived series numbered within that range are excluded too.
    if (!modelSeries_ || varNo < 1 || varNo > NExo + NEndo || derived_.count(varNo))
        return false;
    const ModelState& m = session_.model;
    auto at = [&](int year) {
        const auto y = static_cast<size_t>(year);
        return varNo <= NExo ? m.X[y][static_cast<size_t>(varNo)] : m.Z[y][static_cast<size_t>(varNo - NExo)];
    };
    // Year n and the year before are transformed the way DisplayedValue does it, but with no gap
    // rule. A non-finite result, such as the logarithm of zero, counts as no forecast.
    const double cur = at(n), prev = at(n - 1);
    const DisplayMode& mode = st_.mode;
    if (mode.TreLevel)
        value = mode.Logaritmi ? std::log(cur) : cur;
    else
        value = mode.Differenssi ? prev - cur : PctChange(prev, cur);
    return std::isfinite(value);
}

void TrendWorkbench::emptySlots()
{
    // Clears the slots and shows the list; TreSlotNext 0 makes the next list click fill slot 1.
    st_.listVisible = true;
    st_.TreSlot.fill(0);
    st_.TreSlotNext = 0;
}

void TrendWorkbench::setPrompt(int count)
{
    st_.promptCount = count;
    st_.promptVisible = true;
}

// ---------------------------------------------------------------------------
// Charts

void TrendWorkbench::clearImage(TrendImage which)
{
    // Both the recordings and the pixels go, so an SVG export afterwards holds only what is drawn
    // from here on.
    recordings_[which].clear();
    img_[which].fill(Qt::white);
}

bool TrendWorkbench::emptyChart() const
{
    // !(R > 0) is true for a zero, negative or NaN range.
    const double R = st_.par.TreMax - st_.par.TreMin;
    return !(R > 0) || !std::isfinite(R);
}

void TrendWorkbench::paintEmptyFrame(Canvas& c, int pointSize)
{
    c.setFont(pointSize, false);
    c.both([&](QPainter& p) {
        p.setPen(QPen(Qt::gray, 1));
        p.setBrush(Qt::NoBrush);
        // The frame starts below the title row.
        p.drawRect(QRect(2, c.g.LH + 2, c.g.W - 5, c.g.H - c.g.LH - 5));
    });
}

void TrendWorkbench::DrawHistogram()
{
    // UserTrends counts the hand-drawn trend labels stacked under the title; a new chart starts
    // them over.
    st_.UserTrends = 0;
    st_.TreSlotNext = 1;
    // Slot 1 is prepared, and par then holds its windows, trends and scale for both images.
    CalculateParametres(1);
    const TrendParams& par = st_.par;
    const QColor colour = seriesColour(st_.SeriesNo);
    st_.FcText1.clear();
    st_.FcText2.clear();
    for (TrendImage which : {KurvoImage, KurssiImage}) {
        const bool course = which == KurssiImage;
        clearImage(which);
        Canvas c(*this, which);
        c.fontColour = colour;
        c.setFont(course ? 10 : 12, true);
        // LH is measured in the bold title font before the smaller body font is set; the table
        // rows and barGeometry use it.
        c.g.LH = c.textHeight();
        // The title is elided so that it stops 12 px short of the file label drawn at the right.
        c.text(3, 1, c.elided(st_.TreTitle, c.g.W - 3 - c.textWidth(fileLabel()) - 12));
        c.setFont(course ? 8 : 10, false);
        c.barGeometry(par);
        // The summary starts from NN25, so neither of its windows reaches back beyond the last 25
        // years.
        st_.TreTrendText = TrendLine(series_.FirstYear, par.NN25, par.NNN, st_.ObsR.nDr, st_.ObsR.Obs, yr0_, st_.summary);
        c.text(3, c.g.LH + 1, st_.TreTrendText);
        const int headerBottom = c.g.LH + 1 + c.textHeight() + 1;
        c.fontColour = Qt::black;
        c.rightText(c.g.W - 2, 1, fileLabel());
        if (emptyChart()) {
            paintEmptyFrame(c, course ? 8 : 10);
            // Scale 0 marks the empty chart in the geometry that DrawLine reads.
            c.g.Scale = 0;
            continue;
        }
        c.g.LabW = c.textWidth(QStringLiteral("61"));
        // Ten table columns share the width of the drawn slots less the year label. Example: 40
        // years, SlotW 13 and LabW 14 give (520 - 14) / 10 = 50 px per column.
        c.g.ColStep = std::max(1, ((par.NNN - par.NN1 + 1) * c.g.SlotW - c.g.LabW) / 10);
        const int T = c.g.TableTop, w = c.g.SlotW;
        c.fill(0, T, c.g.W - 1, c.g.H - 1, TrendColours::info());
        if (course)
            c.setFont(7, false);
        const int labelTop = std::max(30, headerBottom);
        // The right edge of table column k, counted from 0 after the year label.
        auto cellEnd = [&](int k) { return (k + 1) * c.g.ColStep + c.g.LabW + 3; };
        for (int g = par.NN1; g <= par.NNN; ++g) {
            // A gap has no bar; its table cell says so.
            const double v = DisplayedValue(st_.ObsR.Obs, g, par.NN1, st_.mode);
            if (!IsGap(v))
                c.rectangle((g - 1) * w + 3, c.y(v), (g - 1) * w + w, c.g.Base, TrendColours::info(), colour);
            // Observations go ten to a row: observation 23 lands in row 2, column 2.
            const int row = (g - 1) / 10, col = (g - 1) % 10;
            const int ty = T + 1 + row * c.g.LH;
            c.rightText(cellEnd(col), ty, c.fitted(6, par.TreDec, v, c.g.ColStep - 4));
            // Each row starts with its year, and the first observation's row gets the first year
            // even when the series begins mid-row.
            if (g % 10 == 1 || g == par.NN1)
                c.text(4, ty, yy(yr0_ + g));
            // After every tenth slot come a grid line and its two-digit year, written on white so
            // that the bars do not cover it.
            if (g % 10 == 0) {
                c.line(g * w + 1, labelTop, g * w + 1, c.g.Base);
                c.rightText(g * w - 2, labelTop, yy(yr0_ + g), true);
            }
        }
        c.gapLegend(c.g.W - 2, T + 1);
        // The model's forecast in the two cells after the last observation.
        const ModelState& m = session_.model;
        int lastCellLeft = -1, lastCellY = 0;
        // The model years NNF - 1 and NNF fill the cells after NNN. The loop stops at the first
        // year without a value, and any year it does not reach keeps its FcText empty for the
        // clipboard lines.
        for (int n = m.NNF - 1; n <= m.NNF; ++n) {
            double value = 0;
            if (!modelForecast(st_.SeriesNo, n, value))
                break;
            const int k = n - (m.NNF - 1) + 1;
            const int idx = par.NNN + k;
            const int row = (idx - 1) / 10, col = (idx - 1) % 10;
            const int ty = T + 1 + row * c.g.LH;
            // The cell leaves room for the '*' drawn just past its right edge.
            const QString number = c.fitted(7, par.TreDec, value, c.g.ColStep - 4 - c.textWidth(QStringLiteral("*")));
            c.rightText(cellEnd(col), ty, number);
            c.text(cellEnd(col), ty, QStringLiteral("*"));
            lastCellLeft = cellEnd(col) - c.textWidth(number);
            lastCellY = ty;
            (k == 1 ? st_.FcText1 : st_.FcText2) = yy(yr0_ + idx) + u' ' + FixFmt(7, par.TreDec, value);
        }
        if (course)
            c.setFont(8, false);
        // The footnote goes one column past the last model cell, and only when one was drawn.
        if (lastCellLeft >= 0)
            c.text(lastCellLeft + c.g.ColStep + 10, lastCellY, QStringLiteral("* = ") + blurb(195));
        if (course)
            c.setFont(8, false);
        else
            c.setFont(10, false);
    }
    // A histogram sets this and the other charts clear it, so the overlay routines draw on the
    // course image only over a histogram.
    courseHasChart_ = true;
    // Every histogram puts the trend summary on the clipboard.
    copy(TrendsToClipboard().join(u'\n') + u'\n');
    // TreSlotNext is 1 here, so SeriesNo returns to slot 1's series for the overlays.
    st_.SeriesNo = st_.TreSlot[static_cast<size_t>(st_.TreSlotNext)];
    // The forecast overlays come after the summary is copied, and only when the chart has a scale.
    if (!emptyChart()) {
        if (st_.TreShowFc)
            DrawTrendForecast();
        if (st_.TreShowModel)
            DrawOrsoForecast();
    }
}

void TrendWorkbench::drawHistoTrend(int window)
{
    if (emptyChart())
        return;
    const TrendParams& par = st_.par;
    const int first = window == 25 ? par.NN25 : par.NN10;
    for (TrendImage which : {KurvoImage, KurssiImage}) {
        if (which == KurssiImage && !courseHasChart_)
            continue;
        Canvas c(*this, which);
        // Dots are smaller on the smaller course image.
        const int r = which == KurvoImage ? 3 : 2;
        for (int i = first; i <= par.NNN; ++i) {
            // In percentage mode the first observation has no displayed change, so its 25-year dot
            // is left out.
            if (window == 25 && i == par.NN1 && !st_.mode.TreLevel)
                continue;
            const double v = DisplayedTrendValue(par, window, i, st_.mode);
            c.ellipse(c.centre(i), c.y(v), r, window == 25 ? kSilver : kLime, Qt::black);
        }
    }
}

void TrendWorkbench::DrawTrendForecast()
{
    if (emptyChart())
        return;
    for (TrendImage which : {KurvoImage, KurssiImage}) {
        if (which == KurssiImage && !courseHasChart_)
            continue;
        Canvas c(*this, which);
        const int r = which == KurvoImage ? 5 : 4;
        for (int k = 1; k <= 2; ++k) {
            // Both dots start from the last observation and follow the 10-year slope, in slots NNN
            // + 1 and NNN + 2.
            const double v = TrendForecast(st_.par, st_.ObsR.Obs, k, st_.mode);
            c.ellipse(c.centre(st_.par.NNN + k), c.y(v), r, kSilver, Qt::black);
        }
    }
}

void TrendWorkbench::DrawOrsoForecast()
{
    if (emptyChart())
        return;
    const ModelState& m = session_.model;
    for (TrendImage which : {KurvoImage, KurssiImage}) {
        if (which == KurssiImage && !courseHasChart_)
            continue;
        Canvas c(*this, which);
        const int r = which == KurvoImage ? 5 : 4;
        for (int n = m.NNF - 1; n <= m.NNF; ++n) {
            double v = 0;
            // A missing model value returns at once, so the course image can go without dots.
            if (!modelForecast(st_.SeriesNo, n, v))
                return;
            // Model years NNF - 1 and NNF sit in slots NNN + 1 and NNN + 2.
            c.ellipse(c.centre(st_.par.NNN + n - (m.NNF - 1) + 1), c.y(v), r, Qt::yellow, Qt::black);
        }
    }
}

void TrendWorkbench::DrawLineGraph()
{
    // Two series when slot 2 is filled, otherwise one; slots 3..5 are not drawn.
    const int count = st_.TreSlot[2] != 0 ? 2 : 1;
    st_.TreSlotCount = count;
    // The course image gets only the header lines, so the overlay routines skip it.
    courseHasChart_ = false;
    for (int k = 1; k <= count; ++k) {
        CalculateParametres(k);
        const TrendParams& par = st_.par;
        const QColor colour = TrendColours::slot(k);
        // Header lines of the slot on both images; the course image shows only these.
        for (TrendImage which : {KurvoImage, KurssiImage}) {
            // The images are cleared only before the first series, so the second series' header
            // goes below the first.
            if (k == 1)
                clearImage(which);
            Canvas c(*this, which);
            c.setFont(which == KurvoImage ? 10 : 8, which == KurvoImage);
            c.g.LH = c.textHeight();
            const int y = (k - 1) * c.g.LH + 1;
            c.header(y, variableText(st_.SeriesNo, st_.ObsR), which == KurvoImage ? 323 : c.g.W - 40);
            const int sy = y + c.g.LH / 2;
            c.line(c.g.W - 40, sy, c.g.W - 10, sy, colour, 3);
        }
        Canvas c(*this, KurvoImage);
        // Each series gets a scale from its own parameters. The geometry left behind for later
        // overlays and the mouse is therefore the last series'.
        c.barGeometry(par);
        st_.TreTrendText = TrendLine(series_.FirstYear, par.NN25, par.NNN, st_.ObsR.nDr, st_.ObsR.Obs, yr0_, st_.summary);
        c.text(323, (k - 1) * c.g.LH + 1, c.elided(st_.TreTrendText, c.g.W - 40 - 323 - 4));
        if (emptyChart()) {
            if (k == 1)
                paintEmptyFrame(c, 10);
            continue;
        }
        c.g.LabW = c.textWidth(QStringLiteral("61"));
        c.g.ColStep = std::max(1, ((par.NNN - par.NN1 + 1) * c.g.SlotW - c.g.LabW) / 10);
        const int T = c.g.TableTop;
        const int labelTop = std::max(30, count * c.g.LH + 2);
        DisplayMode lineMode = st_.mode;
        // The lines and the table show levels or percentage changes only; logarithms and
        // differences are dropped for them.
        lineMode.Logaritmi = lineMode.Differenssi = false;
        // The base line, the year grid and the table background are drawn once, with the first
        // series' geometry.
        if (k == 1) {
            c.line(0, c.g.Base, c.g.W, c.g.Base, Qt::black);
            for (int i = par.NN1; i <= par.NNN; ++i) {
                if (i % 10 != 0)
                    continue;
                c.line(c.centre(i) + 1, labelTop, c.centre(i) + 1, T, Qt::black);
                c.rightText(c.centre(i), labelTop, IntStr(yr0_ + i), true);
            }
            c.fill(0, T, c.g.W - 1, c.g.H - 1, TrendColours::info());
            c.rightText(c.g.W - 2, c.g.Base - c.g.LH - 1, QStringLiteral("Vemla ") + fileLabel(), true);
        }
        c.seriesLine(par.NN1, par.NNN, [&](int i) { return DisplayedValue(st_.ObsR.Obs, i, par.NN1, lineMode); }, colour, 3);

        // The table: all rows for one series; with two, the last two rows of each
        // series, the first series above the second, each in its line's colour.
        const int lastRow = (par.NNN + 2 - 1) / 10;
        // With one series every row is shown. With two, each series shows its last two rows,
        // lastRow being the row of the second forecast cell: NNN = 38 gives (38 + 1) / 10 = 3.
        // rowY moves the second series two rows down.
        const int firstRow = count == 1 ? 0 : lastRow - 1;
        auto rowY = [&](int idx) { return T + 1 + ((idx - 1) / 10 - firstRow + 2 * (k - 1)) * c.g.LH; };
        auto cellEnd = [&](int idx) { return ((idx - 1) % 10 + 1) * c.g.ColStep + c.g.LabW + 3; };
        c.fontColour = count == 1 ? QColor(Qt::black) : colour;
        // headed puts a year at the start of the first shown row, even when that row begins
        // mid-row.
        bool headed = false;
        for (int g = par.NN1; g <= par.NNN; ++g) {
            if ((g - 1) / 10 < firstRow)
                continue;
            const double v = DisplayedValue(st_.ObsR.Obs, g, par.NN1, lineMode);
            c.rightText(cellEnd(g), rowY(g), c.fitted(7, par.TreDec, v, c.g.ColStep - 4));
            if (g % 10 == 1 || !headed) {
                c.text(4, rowY(g), yy(yr0_ + g));
                headed = true;
            }
        }
        int lastLeft = 0;
        // The two trend forecasts fill the cells after NNN, each marked with '*'.
        for (int i = par.NNN + 1; i <= par.NNN + 2; ++i) {
            const QString number = c.fitted(7, par.TreDec, TrendForecast(par, st_.ObsR.Obs, i - par.NNN, lineMode),
                                            c.g.ColStep - 4 - c.textWidth(QStringLiteral("*")));
            c.rightText(cellEnd(i), rowY(i), number);
            c.text(cellEnd(i), rowY(i), QStringLiteral("*"));
            if (i % 10 == 1)
                c.text(4, rowY(i), yy(yr0_ + i));
            lastLeft = cellEnd(i) - c.textWidth(number);
        }
        const int footY = rowY(par.NNN + 2);
        c.text(lastLeft + c.g.ColStep + 10, footY, QStringLiteral("* = ") + blurb(221));
        c.gapLegend(c.g.W - 2, T + 1);
        c.fontColour = Qt::black;
        // With two series, a key of symbol and colour stands beside each series' rows.
        if (count == 2) {
            const int lx = 2 * c.g.LabW + 10 * c.g.ColStep + 3;
            const int ly = footY - c.g.LH;
            c.text(lx, ly, st_.ObsR.Syr);
            const int sx = lx + std::max(30, c.textWidth(st_.ObsR.Syr) + 6);
            c.line(sx, ly + c.g.LH / 2, sx + 20, ly + c.g.LH / 2, colour, 3);
        }
    }
    // Only the last series' par is left, so the trend forecast overlay belongs to that series.
    if (st_.TreShowFc && !emptyChart())
        DrawTrendForecast();
}

void TrendWorkbench::drawLineTrend(int window)
{
    if (emptyChart())
        return;
    const TrendParams& par = st_.par;
    Canvas c(*this, KurvoImage);
    QPolygon points;
    for (int i = window == 25 ? par.NN25 : par.NN10; i <= par.NNN; ++i) {
        DisplayMode mode = st_.mode;
        mode.Logaritmi = false;
        points << QPoint(c.centre(i), c.y(DisplayedTrendValue(par, window, i, mode)));
    }
    // Logaritmi is dropped above to match the line chart's levels. The 25-year trend is drawn in
    // green and the 10-year one in dark blue.
    c.polyline(points, window == 25 ? QColor(0, 128, 0) : QColor(0, 0, 128), 2);
}

void TrendWorkbench::DrawCumu()
{
    // Counts the filled slots of 1..5; the loops below then take slots 1..n.
    int n = 0;
    for (int k = 1; k <= 5; ++k)
        if (st_.TreSlot[static_cast<size_t>(k)] > 0)
            ++n;
    if (n == 0) {
        // With no slot filled, only a message is shown and the images stay as they were.
        session_.sink().message(QStringLiteral("Sarjoja ei valittu"));
        return;
    }
    st_.TreSlotCount = n;
    courseHasChart_ = false;
    const bool cumulative = st_.type == ChartType::Cumu;
    // Cumulative charts show levels and share charts percentages, and CalculateSumParametres reads
    // this through st_.mode.
    st_.mode.TreLevel = cumulative;
    // Each pass overwrites NN1 and NNN, so the span and the statistics come from the last slot's
    // series, which also stays in ObsA.
    for (int k = 1; k <= n; ++k) {
        loadVariable(st_.TreSlot[static_cast<size_t>(k)], st_.ObsA);
        DefineNN1NNN(st_.ObsA, st_.par.NN1, st_.par.NNN);
    }
    CalculateSumParametres();
    // ObsB keeps that last series as the denominator of the shares.
    st_.ObsB = st_.ObsA;
    const TrendParams par = st_.par;
    clearImage(KurvoImage);
    clearImage(KurssiImage);
    Canvas c(*this, KurvoImage);
    c.setFont(10, true);
    c.g.LH = c.textHeight();
    const double R = par.TreMax - par.TreMin;
    // The cumulative scale spans the values; the share scale fits 100 into 80% of the height left
    // after the header rows.
    c.g.Scale = cumulative ? (R > 0 && std::isfinite(R) ? (c.g.H - n * c.g.LH) * 0.8 / R : 0.0) : (c.g.H - n * c.g.LH) * 0.8 / 100;
    // The table has one row per series at the bottom, and Base is its top edge.
    c.g.TableTop = c.g.H - n * (c.g.LH + 1) - 1;
    c.g.Base = c.g.TableTop;
    c.g.SlotW = std::max(1, c.g.W / (par.NNN + 3));
    c.g.LabW = c.textWidth(QStringLiteral("61"));
    c.g.ColStep = std::max(1, ((par.NNN - par.NN1 + 1) * c.g.SlotW - c.g.LabW) / 10);
    const int T = c.g.TableTop;
    for (int k = 1; k <= n; ++k) {
        // Series are listed in reverse: slot k's header goes to row n - k and takes colour j = n -
        // k + 1. With three series, slot 1 is on the third row in the third colour.
        const int j = n - k + 1;
        loadVariable(st_.TreSlot[static_cast<size_t>(k)], st_.ObsR);
        st_.ObsA = st_.ObsR;
        const QColor colour = TrendColours::slot(j);
        const int hy = (n - k) * c.g.LH + 1;
        c.header(hy, variableText(st_.TreSlot[static_cast<size_t>(k)], st_.ObsA), 323);
        TrendSummary summary;
        st_.TreTrendText = TrendLine(series_.FirstYear, par.NN25, par.NNN, st_.ObsA.nDr, st_.ObsA.Obs, yr0_, summary);
        c.text(323, (j - 1) * c.g.LH + 1, c.elided(st_.TreTrendText, c.g.W - 40 - 323 - 4));
        c.line(c.g.W - 40, (j - 1) * c.g.LH + c.g.LH / 2 + 1, c.g.W - 10, (j - 1) * c.g.LH + c.g.LH / 2 + 1, colour, 3);
        // A cumulative chart draws each series as it is. A share is 100 * a / b over the last
        // series, and 0 where that series is 0: 30 over 120 gives 25.
        auto value = [&](int g) {
            const double a = st_.ObsA.Obs[static_cast<size_t>(g)], b = st_.ObsB.Obs[static_cast<size_t>(g)];
            return cumulative ? a : (b == 0 ? 0.0 : 100 * a / b);
        };
        if (k == 1) {
            for (int g = par.NN1; g <= par.NNN; ++g) {
                if (g % 10 != 0)
                    continue;
                c.line(c.centre(g) + 1, n * c.g.LH + 1, c.centre(g) + 1, T, Qt::black);
                c.rightText(c.centre(g), n * c.g.LH + 1, IntStr(yr0_ + g), true);
            }
            c.fill(0, T, c.g.W - 1, c.g.H - 1, TrendColours::info());
        }
        c.seriesLine(par.NN1, par.NNN, value, colour, 3);
        const int ry = T + 1 + (n - k) * c.g.LH;
        // The table shows the last ten years, from NNN - 9 but not before observation 1.
        const int from = std::max(1, par.NNN - 9);
        for (int l = from; l <= par.NNN; ++l)
            c.rightText((l - from + 1) * c.g.ColStep + c.g.LabW + 3, ry, c.fitted(7, par.TreDec, value(l), c.g.ColStep - 4));
        c.text(4, ry, yy(yr0_ + from));
        const int lx = 2 * c.g.LabW + 10 * c.g.ColStep + 3;
        c.text(lx, ry, st_.ObsA.Syr);
        const int sx = lx + std::max(30, c.textWidth(st_.ObsA.Syr) + 6);
        c.line(sx, ry + c.g.LH / 2, sx + 20, ry + c.g.LH / 2, colour, 3);
    }
    c.gapLegend(c.g.W - 2, T + 1);
    c.rightText(c.g.W - 2, c.g.Base - c.g.LH - 1, QStringLiteral("Vemla ") + fileLabel(), true);
    st_.par = par;
}

// M grows tenfold, at most four times, until it is not below the rounded range plus 0.9. The step
// is a tenth of M, doubled when more than six steps fit under the maximum and halved when fewer
// than two do. A step above 1 gets no decimals.
AxisTicks ScatterTicks(double minV, double maxV)
{
    AxisTicks t;
    const double R = maxV - minV;
    for (int i = 0; i < 4; ++i)
        if (t.M < std::nearbyint(R + 0.9))
            t.M *= 10;
    t.step = t.M / 10;
    double c = std::trunc(maxV / t.step);
    if (c > 6) {
        t.step *= 2;
        c = std::trunc(maxV / t.step);
    }
    if (c < 2)
        t.step /= 2;
    t.decimals = t.step > 1 ? 0 : 1;
    return t;
}

void TrendWorkbench::ShowScatterDiagram()
{
    courseHasChart_ = false;
    loadVariable(st_.TreSlot[1], st_.ObsA);
    loadVariable(st_.TreSlot[2], st_.ObsB);
    DefineNN1NNN(st_.ObsB, st_.par.NN1, st_.par.NNN);
    st_.ObsR = st_.ObsB;
    const int NN1 = st_.par.NN1, NNN = st_.par.NNN;
    // Percentage changes need the year before, so they start one year later.
    const int f = st_.mode.TreLevel ? NN1 : NN1 + 1;
    auto xv = [&](int i) {
        const auto u = static_cast<size_t>(i);
        return st_.mode.TreLevel ? st_.ObsA.Obs[u] : PctChange(st_.ObsA.Obs[u - 1], st_.ObsA.Obs[u]);
    };
    auto yv = [&](int i) {
        const auto u = static_cast<size_t>(i);
        return st_.mode.TreLevel ? st_.ObsB.Obs[u] : PctChange(st_.ObsB.Obs[u - 1], st_.ObsB.Obs[u]);
    };
    // A year where either series is a gap has no point.
    auto point = [&](int i) { return !IsGap(xv(i)) && !IsGap(yv(i)); };
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // With origo the extremes start at 0, so the axes take in the origin; otherwise they start at
    // the first point.
    bool seeded = st_.origo;
    for (int i = f; i <= NNN; ++i) {
        if (!point(i))
            continue;
        if (!seeded) {
            minX = maxX = xv(i);
            minY = maxY = yv(i);
            seeded = true;
        }
        minX = std::min(minX, xv(i));
        maxX = std::max(maxX, xv(i));
        minY = std::min(minY, yv(i));
        maxY = std::max(maxY, yv(i));
    }
    double Rx = maxX - minX, Ry = maxY - minY;
    // A zero or non-finite range becomes 1, so the values per pixel stay finite.
    if (!(Rx > 0) || !std::isfinite(Rx))
        Rx = 1;
    if (!(Ry > 0) || !std::isfinite(Ry))
        Ry = 1;

    clearImage(KurvoImage);
    clearImage(KurssiImage);
    Canvas c(*this, KurvoImage);
    c.setFont(10, true);
    c.g.LH = c.textHeight();
    const int LH = c.g.LH, W = c.g.W, H = c.g.H;
    // One digit's room more than the value needs keeps the year and the value apart.
    const int e1 = c.textWidth(QStringLiteral("000000000.0")) + 1;
    // The table's right edges in order: x level, x change, y level, y change; the year stands
    // before e1.
    const int e2 = e1 + c.textWidth(QStringLiteral("0000.0"));
    const int e3 = e2 + c.textWidth(QStringLiteral("000000.0"));
    const int e4 = e3 + c.textWidth(QStringLiteral("0000.0"));
    // The margin is a twentieth of the height.
    const int m = H / 20;
    // The frame is kept in scatter_ so that DrawLine can turn clicks back into values.
    ScatterFrame& s = scatter_;
    s.x0 = 2 * m + e4;
    s.yb = H - 2 * m + 1;
    s.Pw = std::max(1, W - e4 - 4 * m);
    s.Ph = std::max(1, H - 2 * m - 3 * LH);
    // ux and uy are values per pixel. They place the points here and read them back in DrawLine.
    s.ux = Rx / s.Pw;
    s.uy = Ry / s.Ph;
    s.minX = minX;
    s.minY = minY;
    const int x0 = s.x0, yb = s.yb;

    c.line(x0, yb, x0 + s.Pw, yb, Qt::black);
    // Two short slashes on an axis show that it does not start at zero.
    if (minX > 0) {
        c.line(x0 + 6, yb + 4, x0 + 14, yb - 4, Qt::black);
        c.line(x0 + 10, yb + 4, x0 + 18, yb - 4, Qt::black);
    }
    c.line(x0, yb, x0, yb - s.Ph, Qt::black);
    if (minY > 0) {
        c.line(x0 - 4, yb - 6, x0 + 4, yb - 14, Qt::black);
        c.line(x0 - 4, yb - 10, x0 + 4, yb - 18, Qt::black);
    }
    auto ticks = [&](bool xAxis) {
        const double lo = xAxis ? minX : minY, hi = xAxis ? maxX : maxY;
        const AxisTicks t = ScatterTicks(lo, hi);
        const double u = xAxis ? s.ux : s.uy;
        // Ticks fall on multiples of the step from -10 steps up to the maximum. Only those above
        // the minimum are drawn, and the one nearest zero gets a grey grid line.
        for (int k = -10; k <= 2000; ++k) {
            const double v = k * t.step;
            if (v > hi + t.step * 1e-9)
                break;
            if (!(v > lo))
                continue;
            const QString label = FixFmt(3, t.decimals, v);
            const int d = std::abs(roundPx((v - lo) / u));
            if (xAxis) {
                const int px = x0 + d;
                c.line(px, yb, px, yb - 4, Qt::black);
                c.text(px - c.textWidth(label) / 2, yb + 2, label);
                if (std::fabs(v) < t.step / 2)
                    c.line(px, yb, px, m, Qt::gray);
            } else {
                const int py = yb - d;
                c.line(x0, py, x0 + 4, py, Qt::black);
                c.rightText(x0 - 2, py - LH / 2, label);
                if (std::fabs(v) < t.step / 2)
                    c.line(x0, py, x0 + s.Pw, py, Qt::gray);
            }
        }
    };
    ticks(true);
    ticks(false);
    const VariableText xt = variableText(st_.TreSlot[1], st_.ObsA), yt = variableText(st_.TreSlot[2], st_.ObsB);
    const QString xs = st_.ObsA.Syr, ys = st_.ObsB.Syr;
    c.text(x0 + c.textWidth(QStringLiteral("S")), yb - s.Ph, ys);
    c.rightText(x0 + s.Pw, yb - LH - 2, xs);
    c.rightText(e2 - 3, 1, xs);
    c.rightText(e4 - 3, 1, ys);
    const int sw = c.textWidth(QStringLiteral("S"));
    c.rightText(e1, LH + 1, xt.unit);
    c.rightText(e2 - sw, LH + 1, QStringLiteral("%"));
    c.rightText(e3, LH + 1, yt.unit);
    c.rightText(e4 - sw, LH + 1, QStringLiteral("%"));
    for (int k = 1; k <= 2; ++k) {
        const VariableText& v = k == 1 ? xt : yt;
        c.text(e4 + 5, (k - 1) * LH + 1,
               c.elided(v.symbol + u' ' + v.heading + (v.unit.isEmpty() ? QString() : QStringLiteral(", ") + v.unit), W - e4 - 10));
    }
    for (int i = f; i <= NNN; ++i) {
        if (!point(i))
            continue;
        const int px = x0 + std::abs(roundPx((xv(i) - minX) / s.ux));
        const int py = yb - std::abs(roundPx((yv(i) - minY) / s.uy));
        c.ellipse(px, py, 4, Qt::blue, Qt::blue);
    }
    const int yearW = c.textWidth(QStringLiteral("0000 "));
    auto cell = [&](int xEnd, int room, int width, int decimals, double v, int ty) {
        c.rightText(xEnd, ty, IsGap(v) ? c.gapMark(room) : FixFmt(width, decimals, v));
    };
    // A change needs the year before: the first year of a series has none.
    int firstA = 0, lastA = 0, firstB = 0, lastB = 0;
    // Each series' change column uses that series' own first observation, which has no change.
    DefineNN1NNN(st_.ObsA, firstA, lastA);
    DefineNN1NNN(st_.ObsB, firstB, lastB);
    DisplayMode percent;
    percent.TreLevel = false;
    auto change = [&percent](const ObsReT& o, int i, int first) { return DisplayedValue(o.Obs, i, first, percent); };
    int row = 0;
    // The table shows the last twenty years, from NNN - 19 but not before observation 1.
    for (int i = std::max(1, NNN - 19); i <= NNN; ++i, ++row) {
        const auto u = static_cast<size_t>(i);
        const int ty = 2 * LH + 1 + row * LH;
        c.text(1, ty, IntStrW(yr0_ + i, 2));
        cell(e1, e1 - yearW, 7, st_.ObsA.nDr, st_.ObsA.Obs[u], ty);
        cell(e2, e2 - e1 - 4, 5, 1, change(st_.ObsA, i, firstA), ty);
        cell(e3, e3 - e2 - 4, 7, st_.ObsB.nDr, st_.ObsB.Obs[u], ty);
        cell(e4, e4 - e3 - 4, 5, 1, change(st_.ObsB, i, firstB), ty);
    }
    c.gapLegend(e4, 2 * LH + 1 + row * LH);
}

void TrendWorkbench::ChangeAxes()
{
    // Slot 3 serves as the spare and is left holding slot 1's old series.
    st_.TreSlot[3] = st_.TreSlot[1];
    st_.TreSlot[1] = st_.TreSlot[2];
    st_.TreSlot[2] = st_.TreSlot[3];
}

// ---------------------------------------------------------------------------
// Drawing the chart of the current slots

void TrendWorkbench::OutputOneVariable(int)
{
    // Every redraw starts with the trend and forecast overlays off and the model forecast on. It
    // also resets the fonts kept in the geometry, so each new Canvas begins at the chart's own
    // size.
    st_.UserTrends = 0;
    st_.TreShow10 = st_.TreShow25 = st_.TreShowFc = false;
    st_.TreShowModel = true;
    geo_[KurvoImage].pointSize = 10;
    geo_[KurvoImage].bold = true;
    geo_[KurssiImage].pointSize = 8;
    geo_[KurssiImage].bold = false;
    // Any chart type other than the scatter diagram turns scatterEnabled off.
    if (st_.type != ChartType::Scatter)
        st_.scatterEnabled = false;
    switch (st_.type) {
    case ChartType::Histogram: DrawHistogram(); break;
    case ChartType::Line: DrawLineGraph(); break;
    case ChartType::Cumu:
    case ChartType::Shares: DrawCumu(); break;
    case ChartType::Scatter: ShowScatterDiagram(); break;
    }
    // A derived operation left pending by mnuDerivedClick is taken here. The first flag set is
    // cleared and, when both slots are filled, the derived series is formed and drawn as a
    // histogram. A flag set while a slot is empty is simply dropped.
    const std::pair<bool*, DerivedOp> ops[] = {{&st_.Tulo, DerivedOp::Product},
                                               {&st_.Osamaara, DerivedOp::Quotient},
                                               {&st_.Summa, DerivedOp::Sum},
                                               {&st_.Erotus, DerivedOp::Difference}};
    for (const auto& [flag, op] : ops) {
        if (!*flag)
            continue;
        *flag = false;
        if (st_.TreSlot[1] > 0 && st_.TreSlot[2] > 0) {
            formDerived(op);
            st_.type = ChartType::Histogram;
            DrawHistogram();
        }
        break;
    }
    notify();
}

void TrendWorkbench::formDerived(DerivedOp op)
{
    loadVariable(st_.TreSlot[1], st_.ObsA);
    loadVariable(st_.TreSlot[2], st_.ObsB);
    // The derived series covers observations up to B's last one.
    DefineNN1NNN(st_.ObsB, st_.par.NN1, st_.par.NNN);
    QString unit;
    switch (op) {
    case DerivedOp::Product: unit = blurb(223); break;
    case DerivedOp::Quotient: unit = blurb(140); break;
    case DerivedOp::Sum:
    case DerivedOp::Difference: unit = st_.ObsA.Unr.trimmed(); break;
    }
    st_.ObsR = DerivedSeries(st_.ObsA, st_.ObsB, st_.par.NNN, op, unit);
    // The new number follows the current list. Its line is also kept in derivedLines_, so
    // resetVariableList puts it back while the same file stays.
    const int no = static_cast<int>(varLines_.size()) + 1;
    derived_[no] = st_.ObsR;
    const QString line = IntStrW(no, 3) + u' ' + st_.ObsR.Syr + u' ' + st_.ObsR.Hdr + u' ' + st_.ObsR.Unr;
    derivedLines_[no] = line;
    varLines_ << line;
    st_.NVar = no;
    // Slot 1 then holds only the new series.
    st_.TreSlot.fill(0);
    st_.TreSlot[1] = no;
    st_.TreSlotCount = 1;
}

// ---------------------------------------------------------------------------
// Buttons

void TrendWorkbench::btnTreBeginClick()
{
    st_.TreSlotCount = 1;
    st_.TreSlot[1] = st_.SeriesNo = 1;
    OutputOneVariable();
}

void TrendWorkbench::btnTreBackClick()
{
    st_.TreSlotCount = 1;
    // Steps back, but not below series 1.
    st_.TreSlot[1] = st_.SeriesNo = std::max(1, st_.TreSlot[1] - 1);
    OutputOneVariable();
}

void TrendWorkbench::btnTreForeClick()
{
    st_.TreSlotCount = 1;
    // Steps on up to the end of the list, derived series included.
    st_.TreSlot[1] = st_.SeriesNo = std::max(1, std::min(st_.TreSlot[1] + 1, static_cast<int>(varLines_.size())));
    OutputOneVariable();
}

void TrendWorkbench::btnTreEofClick()
{
    st_.TreSlotCount = 1;
    const int lines = static_cast<int>(series_.HdgLines.size());
    // The end is the table's last series or, in a series file, the last model variable unless the
    // heading list is shorter. Derived series beyond it are not reached.
    st_.TreSlot[1] = st_.SeriesNo = std::max(1, table_ ? lines : std::min(NExo + NEndo, lines));
    OutputOneVariable();
}

void TrendWorkbench::btnTreProLevClick()
{
    st_.mode.TreLevel = !st_.mode.TreLevel;
    OutputOneVariable();
}

void TrendWorkbench::btnTreContentsClick()
{
    // A second press hides the list and draws the chosen slots. The first press shows the list and
    // restarts slot filling at slot 1.
    if (st_.listVisible) {
        st_.listVisible = false;
        st_.promptVisible = false;
        OutputOneVariable();
        return;
    }
    st_.TreSlotNext = 0;
    st_.listVisible = true;
    st_.promptVisible = true;
    notify();
}

void TrendWorkbench::lbxContentsClick(int line)
{
    // Lines number from 1; anything outside the list is ignored.
    if (line < 1 || line > static_cast<int>(varLines_.size()))
        return;
    st_.SeriesNo = line;
    // TreSlotNext advances up to TreSlotCount, and later clicks replace the last slot: with two
    // slots, a third click goes to slot 2 again. No redraw follows.
    if (st_.TreSlotNext < st_.TreSlotCount)
        ++st_.TreSlotNext;
    st_.TreSlot[static_cast<size_t>(std::clamp(st_.TreSlotNext, 1, 5))] = line;
    st_.promptVisible = false;
    notify();
}

void TrendWorkbench::drawOverlays(bool lineChart)
{
    bool drawn = false;
    // A line chart is redrawn with its overlays only when it has one series. With two, nothing is
    // drawn and only notify runs.
    if (lineChart) {
        if (st_.TreSlotCount == 1) {
            DrawLineGraph();
            if (st_.TreShow25)
                DrawLineTrend25();
            if (st_.TreShow10)
                DrawLineTrend10();
            drawn = true;
        }
    } else {
        DrawHistogram();
        if (st_.TreShow25)
            DrawHistoTrend25();
        if (st_.TreShow10)
            DrawHistoTrend10();
        drawn = true;
    }
    if (drawn) {
        if (st_.TreShowFc)
            DrawTrendForecast();
        if (st_.TreShowModel)
            DrawOrsoForecast();
    }
    notify();
}

void TrendWorkbench::btnTreT10Click()
{
    st_.TreShow10 = !st_.TreShow10;
    // Every type but the histogram takes the line path here; the two forecast buttons below take
    // it only for a line chart.
    drawOverlays(st_.type != ChartType::Histogram);
}

void TrendWorkbench::btnTreT25Click()
{
    st_.TreShow25 = !st_.TreShow25;
    drawOverlays(st_.type != ChartType::Histogram);
}

void TrendWorkbench::btnTreEnnuClick()
{
    st_.TreShowFc = !st_.TreShowFc;
    drawOverlays(st_.type == ChartType::Line);
}

void TrendWorkbench::btnTreVemlaClick()
{
    st_.TreShowModel = !st_.TreShowModel;
    drawOverlays(st_.type == ChartType::Line);
}

void TrendWorkbench::btnTreScatterClick()
{
    // The first press only arms swapping; later presses swap the axes and redraw.
    if (!st_.scatterSwap) {
        st_.scatterSwap = true;
        notify();
        return;
    }
    ChangeAxes();
    ShowScatterDiagram();
    notify();
}

void TrendWorkbench::btnTreClipGraClick()
{
    if (copyImage)
        copyImage(img_[KurvoImage]);
    else if (QClipboard* c = QGuiApplication::clipboard())
        c->setImage(img_[KurvoImage]);
    // The clip label names the chart's series after a 'G-' for graphics.
    st_.clipLabel = QStringLiteral("G-") + st_.ObsR.Syr;
    st_.clipYellow = true;
    notify();
}

QStringList TrendWorkbench::clipTextLines()
{
    QStringList lines;
    QString last;
    // Goes through the slots in use and leaves SeriesNo and ObsR at the last one.
    for (int k = 1; k <= st_.TreSlotCount; ++k) {
        st_.SeriesNo = st_.TreSlot[static_cast<size_t>(k)];
        loadVariable(st_.SeriesNo, st_.ObsR);
        int NN1 = 0, NNN = 0;
        DefineNN1NNN(st_.ObsR, NN1, NNN);
        // The header line joins the symbol padded to five characters, the decimals, then heading,
        // unit and source.
        lines << (st_.ObsR.Syr + u' ').left(5) + IntStr(st_.ObsR.nDr) + u' ' + st_.ObsR.Hdr + st_.ObsR.Unr + st_.ObsR.Sor;
        // Values go out as integers scaled by 10^nDr, so 12.3 with one decimal gives 123. They
        // come ten to a line, each line starting with its year.
        const double scale = std::pow(10.0, st_.ObsR.nDr);
        QString line;
        for (int i = 1; i <= NNN; ++i) {
            if (i % 10 == 1)
                line = IntStrW(yr0_ + i, 2);
            const double v = st_.ObsR.Obs[static_cast<size_t>(i)];
            // A gap prints the 'missing' word, right-justified and cut to seven characters.
            line += IsGap(v) ? blurb(393).trimmed().rightJustified(7, u' ', true) : FixFmt(7, 0, v * scale);
            if (i % 10 == 0 || i == NNN) {
                lines << line;
                line.clear();
            }
        }
        last = st_.ObsR.Syr;
    }
    // The clip label names the last slot's series.
    st_.clipLabel = QStringLiteral("T-") + last;
    st_.clipYellow = true;
    return lines;
}

void TrendWorkbench::btnTreClipTexClick()
{
    const QStringList lines = clipTextLines();
    copy(lines.join(u'\n') + u'\n');
    notify();
}

QStringList TrendWorkbench::TrendsToClipboard() const
{
    const TrendSummary& s = st_.summary;
    // The trend kind follows the form: blurb 111 for linear, 53 for exponential. a and b get four
    // significant decimals.
    auto kind = [this](int le) { return blurb(le == 1 ? 111 : 53); };
    auto num = [](double v) { return FixFmt(5, SigDecimals(4, v), v); };
    // These lines read the summary and forecast texts left by the last DrawHistogram.
    return {st_.TreTitle,
            blurb(160) + QStringLiteral(": ") + kind(s.TrLE25) + QStringLiteral(" (") + yy(s.TrYr25) + u'-' + yy(s.TrYrEnd)
                + QStringLiteral("): a=") + num(s.TrA25) + QStringLiteral(", b=") + num(s.TrB25),
            blurb(116) + QStringLiteral(": ") + kind(s.TrLE10) + QStringLiteral(" (") + yy(s.TrYr10) + u'-' + yy(s.TrYrEnd)
                + QStringLiteral("): a=") + num(s.TrA10) + QStringLiteral(", b=") + num(s.TrB10),
            blurb(118) + QStringLiteral(" t=(v-") + IntStr(yr0_) + u')',
            blurb(195) + QStringLiteral(": ") + st_.FcText1 + QStringLiteral(", ") + st_.FcText2};
}

QList<QStringList> TrendWorkbench::formattedTable()
{
    QList<QStringList> rows;
    // Rows: file and date, title, column names, one row per variable, a row of symbols, then one
    // row per year.
    rows << QStringList{QFileInfo(series_.TreFile).fileName() + u' ' + DateStamp()};
    rows << QStringList{blurb(257) + u' ' + blurb(61)};
    rows << QStringList{QStringLiteral("Sym"), QStringLiteral("nDe"), QStringLiteral("Hdg"), QStringLiteral("Unit"),
                        QStringLiteral("Source")};
    const int nVar = static_cast<int>(varLines_.size());
    std::vector<ObsReT> all(static_cast<size_t>(nVar));
    QStringList head{QStringLiteral("   Obs ")};
    for (int i = 1; i <= nVar; ++i) {
        ObsReT& r = all[static_cast<size_t>(i - 1)];
        // Every variable is loaded once into all, for both the description rows and the year rows.
        loadVariable(i, r);
        rows << QStringList{r.Syr.left(4), IntStr(r.nDr), r.Hdr, r.Unr, r.Sor};
        head << r.Syr;
    }
    rows << head;
    // A CSV table's every year; a gap is an empty cell, as a spreadsheet leaves it.
    const int years = table_ ? table_->years : st_.par.NNN;
    // For a series file, the year rows end at st_.par.NNN, the last observation of the series
    // prepared last.
    for (int j = 1; j <= years; ++j) {
        QStringList row{IntStrW(yr0_ + j, 7)};
        for (const ObsReT& r : all) {
            if (IsGap(r.Obs[static_cast<size_t>(j)])) {
                row << QString();
                continue;
            }
            // Zero decimals show as one, and the decimal point becomes a comma.
            QString v = FixFmt(3, r.nDr == 0 ? 1 : r.nDr, r.Obs[static_cast<size_t>(j)]);
            const qsizetype dot = v.indexOf(u'.');
            if (dot >= 0)
                v[dot] = u',';
            row << v;
        }
        rows << row;
    }
    return rows;
}

QStringList TrendWorkbench::formattedLines(QChar sep)
{
    return joinedLines(formattedTable(), sep);
}

QStringList TrendWorkbench::joinedLines(const QList<QStringList>& rows, QChar sep)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(sep);
    return lines;
}

QString TrendWorkbench::mnuFormattedClick()
{
    // The series are read once for the clipboard and the file.
    const QList<QStringList> table = formattedTable();
    // Tab-separated for the clipboard.
    copy(joinedLines(table, u'\t').join(u'\n') + u'\n');
    // The same table as a file a spreadsheet opens: ";" between the columns, since
    // the numbers carry decimal commas, and a byte-order mark so that the headings'
    // letters read right.
    // A CSV table's own file is not written over: its table goes beside it.
    const QString stem = QFileInfo(series_.TreFile).completeBaseName() + (table_ ? QStringLiteral("-vemla") : QString());
    // The file goes where the session's path puts it. A failure shows a message naming the file
    // and returns an empty string.
    const QString file = session_.path(stem + QStringLiteral(".csv"));
    QString error;
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + (joinedLines(table, u';').join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!writeBytesAtomic(file, bytes, &error)) {
        session_.sink().message(file + QStringLiteral(": ") + error);
        return QString();
    }
    session_.sink().info(blurb(83) + u'\n' + file);
    return file;
}

bool TrendWorkbench::saveChart(const QString& path)
{
    QString error;
    // The SVG replays the main image's recordings at its logical size, whatever the device pixel
    // ratio.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(QSize(KurvoW, KurvoH));
            svg.setViewBox(QRect(0, 0, KurvoW, KurvoH));
            svg.setTitle(chartTitle());
            svg.setDescription(QStringLiteral("Vemla ") + fileLabel());
            QPainter p(&svg);
            p.fillRect(QRect(0, 0, KurvoW, KurvoH), Qt::white);
            for (const QPicture& pic : recordings_[KurvoImage])
                p.drawPicture(0, 0, pic);
        }
        if (writeBytesAtomic(path, bytes, &error)) {
            session_.sink().saved(path);
            return true;
        }
    } else {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PNG keeps the image's device pixels.
        if (!img_[KurvoImage].save(&buffer, "PNG"))
            error = QStringLiteral("the picture cannot be encoded");
        else if (writeBytesAtomic(path, bytes, &error)) {
            session_.sink().saved(path);
            return true;
        }
    }
    session_.sink().message(path + QStringLiteral(": ") + error);
    return false;
}

// ---------------------------------------------------------------------------
// The mouse

void TrendWorkbench::imgKurvoMouseDown(int x, int y)
{
    st_.MouseX = x;
    st_.MouseY = y;
    // The trend tool works on time charts, the line-to-origin tool only on the scatter diagram,
    // and the segment tool everywhere.
    if (st_.tool == DrawTool::Trend && st_.type != ChartType::Scatter)
        DrawTrend();
    else if (st_.tool == DrawTool::LineToOrigin && st_.type == ChartType::Scatter)
        DrawLine();
    else if (st_.tool == DrawTool::Segment)
        DrawLine();
    notify();
}

void TrendWorkbench::DrawTrend()
{
    if (emptyChart())
        return;
    const ChartGeometry& g = geo_[KurvoImage];
    const TrendParams& par = st_.par;
    // Maps a pixel to its slot, kept inside NN1..NNN: with SlotW 13, x = 100 gives 97 / 13 + 1 =
    // 8.
    auto index = [&](int x) { return std::clamp((x - 3) / std::max(1, g.SlotW) + 1, par.NN1, par.NNN); };
    // ClickX1 = 0 means there is no first click yet; max(1, ...) keeps a click at x = 0 from
    // reading as none.
    if (st_.ClickX1 == 0) {
        st_.ClickX1 = std::max(1, st_.MouseX);
        st_.ClickY1 = st_.MouseY;
        const int k = index(st_.ClickX1);
        const double v = DisplayedValue(st_.ObsR.Obs, k, par.NN1, st_.mode);
        if (!IsGap(v)) {
            Canvas c(*this, KurvoImage);
            c.ellipse(c.centre(k), c.y(v), 2, Qt::blue, Qt::blue);
        }
        return;
    }
    st_.ClickX2 = std::max(1, st_.MouseX);
    st_.ClickY2 = st_.MouseY;
    const int a = std::min(index(st_.ClickX1), index(st_.ClickX2));
    const int b = std::max(index(st_.ClickX1), index(st_.ClickX2));
    st_.ClickX1 = st_.ClickY1 = st_.ClickX2 = st_.ClickY2 = 0;
    // a..b must span at least three years; the clicks are cleared either way.
    if (b - a < 2) {
        session_.sink().message(QStringLiteral("DrawTrends: Trend period must be longer than 2 years"));
        return;
    }
    ++st_.UserTrends;
    // Levels are fitted to the observations (exponentially when they are all
    // positive); percentage changes and differences are fitted as shown, linearly.
    ObsArT fitted = st_.ObsR.Obs;
    int LE = 2;
    // Percentage changes and differences replace the values in a..b with the values shown and are
    // fitted linearly.
    if (!st_.mode.TreLevel) {
        LE = 1;
        for (int i = a; i <= b; ++i)
            fitted[static_cast<size_t>(i)] = DisplayedValue(st_.ObsR.Obs, i, par.NN1, st_.mode);
    } else {
        // Levels are fitted exponentially unless a value in a..b is zero or negative.
        for (int i = a; i <= b; ++i)
            if (const double v = st_.ObsR.Obs[static_cast<size_t>(i)]; !IsGap(v) && !(v > 0))
                LE = 1;
    }
    double B = 0, C = 0;
    Trend(a, b, fitted, B, C, LE);
    Canvas c(*this, KurvoImage);
    auto value = [&](int i) {
        // While logarithms are shown, B + C*i is already in logarithms.
        if (LE == 1 || st_.mode.Logaritmi)
            return B + C * i;
        return std::exp(B + C * i);
    };
    if (st_.type == ChartType::Line) {
        QPolygon points;
        for (int i = a; i <= b; ++i)
            points << QPoint(c.centre(i), c.y(value(i)));
        c.polyline(points, Qt::blue, 1);
    } else {
        for (int i = a; i <= b; ++i)
            c.ellipse(c.centre(i), c.y(value(i)), 2, Qt::red, Qt::blue);
    }
    // The label gives the years, then the slope, or the growth in per cent with the series'
    // decimals; only the first label gets 'p.a.'.
    QString label = yy(yr0_ + a) + u'-' + yy(yr0_ + b) + u' ';
    if (LE == 1)
        label += FixFmt(3, 1, C);
    else
        label += FixFmt(3, st_.ObsR.nDr, 100 * std::exp(C) - 100) + u'%';
    if (st_.UserTrends == 1)
        label += QStringLiteral(" p.a.");
    c.fontColour = Qt::blue;
    // Each new trend's label goes one row lower.
    c.textOnWhite(3, (st_.UserTrends + 1) * g.LH, label);
}

void TrendWorkbench::DrawLine()
{
    const ChartGeometry& g = geo_[KurvoImage];
    const ScatterFrame& s = scatter_;
    const bool scatter = st_.type == ChartType::Scatter;
    // Draws from the frame's corner, which is (minX, minY), and labels the ratio of the y change
    // to the x change from there. One click completes it.
    if (st_.tool == DrawTool::LineToOrigin) {
        Canvas c(*this, KurvoImage);
        c.line(s.x0, s.yb, st_.MouseX, st_.MouseY, Qt::blue);
        const double xv = (st_.MouseX - s.x0) * s.ux;
        const double yv = (s.yb - st_.MouseY) * s.uy;
        if (xv != 0)
            c.textOnWhite(st_.MouseX + 2, st_.MouseY, SignedTermStr(3, yv / xv));
        st_.ClickX1 = st_.ClickY1 = 0;
        return;
    }
    if (st_.ClickX1 == 0) {
        st_.ClickX1 = std::max(1, st_.MouseX);
        st_.ClickY1 = st_.MouseY;
        return;
    }
    st_.ClickX2 = st_.MouseX;
    st_.ClickY2 = st_.MouseY;
    // The slope in the chart's units: value change per year on a time chart, y
    // change per x change on the scatter diagram.
    const double dxPx = st_.ClickX2 - st_.ClickX1, dyPx = st_.ClickY1 - st_.ClickY2;
    // Example on a time chart: 26 px right and 20 px up, with SlotW 13 and Scale 2, give dx = 2
    // years, dy = 10 and a slope of 5.
    double dx = 0, dy = 0;
    if (scatter) {
        dx = dxPx * s.ux;
        dy = dyPx * s.uy;
    } else {
        // An empty chart's Scale of 0 gives dy = 0.
        dx = g.SlotW > 0 ? dxPx / g.SlotW : 0;
        dy = g.Scale > 0 ? dyPx / g.Scale : 0;
    }
    Canvas c(*this, KurvoImage);
    c.line(st_.ClickX1, st_.ClickY1, st_.ClickX2, st_.ClickY2, Qt::blue, 2);
    if (dx != 0) {
        const double slope = dy / dx;
        c.fontColour = Qt::blue;
        c.textOnWhite(st_.ClickX2 + 2, st_.ClickY2, QStringLiteral("dy/dx = ") + FixFmt(3, SigDecimals(3, slope), slope));
    }
    st_.ClickX1 = st_.ClickY1 = st_.ClickX2 = st_.ClickY2 = 0;
}

// ---------------------------------------------------------------------------
// Menus

void TrendWorkbench::mnuHistogramClick()
{
    // Returns to one series and draws only if slot 1 holds one.
    st_.trendButtonsEnabled = true;
    st_.type = ChartType::Histogram;
    st_.promptCount = 0;
    st_.TreSlotCount = 1;
    if (st_.TreSlot[1] > 0)
        OutputOneVariable();
    else
        notify();
}

void TrendWorkbench::mnuLineClick()
{
    st_.type = ChartType::Line;
    if (st_.TreSlot[1] > 0)
        OutputOneVariable();
    else
        notify();
}

void TrendWorkbench::mnuLin1Click()
{
    // One series: slot 2 is emptied and the list becomes single-choice and is shown. A histogram
    // stays a histogram.
    st_.twoSeries = false;
    setPrompt(0);
    st_.TreSlotCount = 1;
    st_.TreSlot[2] = 0;
    st_.listMulti = false;
    st_.listVisible = true;
    st_.TreSlotNext = 0;
    if (st_.type != ChartType::Histogram)
        st_.type = ChartType::Line;
    notify();
}

void TrendWorkbench::mnuLin2Click()
{
    // Two series for the line chart. The trend buttons go off, and the slots are emptied unless
    // two are already in use.
    st_.twoSeries = true;
    st_.listMulti = true;
    st_.trendButtonsEnabled = false;
    setPrompt(2);
    if (st_.TreSlotCount < 2)
        emptySlots();
    st_.listVisible = true;
    st_.TreSlotNext = 0;
    st_.TreSlotCount = 2;
    st_.scatterSwap = false;
    st_.type = ChartType::Line;
    notify();
}

void TrendWorkbench::chooseSeveral(ChartType type, int n, bool keepTwo)
{
    // n is clamped to 2..5. The slots are emptied unless keepTwo is set, n is 2 and two slots are
    // already in use, so a cumulative chart of two reuses the pair.
    n = std::clamp(n, 2, 5);
    st_.listMulti = true;
    setPrompt(n);
    // "Kertymä" with two series keeps a pair already chosen.
    if (!keepTwo || n > 2 || st_.TreSlotCount < 2)
        emptySlots();
    st_.listVisible = true;
    st_.TreSlotNext = 0;
    st_.TreSlotCount = n;
    st_.type = type;
    notify();
}

void TrendWorkbench::mnuCumuClick(int n)
{
    chooseSeveral(ChartType::Cumu, n, true);
}

void TrendWorkbench::mnuSharesClick(int n)
{
    chooseSeveral(ChartType::Shares, n, false);
}

void TrendWorkbench::mnuScatterClick()
{
    // The scatter diagram takes two fresh slots, with swapping armed at once.
    st_.scatterSwap = true;
    st_.type = ChartType::Scatter;
    st_.listMulti = true;
    setPrompt(2);
    emptySlots();
    st_.TreSlotCount = 2;
    st_.scatterEnabled = true;
    notify();
}

void TrendWorkbench::mnuOrigoClick(bool origo)
{
    st_.origo = origo;
    // Redraws only a scatter diagram that has both slots filled.
    if (st_.type == ChartType::Scatter && st_.TreSlot[1] > 0 && st_.TreSlot[2] > 0) {
        ShowScatterDiagram();
    }
    notify();
}

void TrendWorkbench::mnuToolClick(DrawTool tool)
{
    st_.tool = tool;
    // Changing the tool drops a half-made line or trend.
    st_.ClickX1 = st_.ClickY1 = st_.ClickX2 = st_.ClickY2 = 0;
    notify();
}

void TrendWorkbench::mnuLogaritmiClick()
{
    // Turning logarithms on is first tried on a copy of the parameters of the series shown;
    // turning them off goes straight through. Only the mode changes here, and a later call draws
    // the chart again.
    if (!st_.mode.Logaritmi) {
        // A series with a zero or negative value in the years drawn has no
        // logarithm: refused with its name, and the menu stays unticked.
        DisplayMode tried = st_.mode;
        tried.Logaritmi = true;
        TrendParams par = st_.par;
        vemla::CalculateParametres(st_.ObsR, tried, false, par);
        if (par.logaritmiUnchecked) {
            const VariableText v = variableText(st_.SeriesNo, st_.ObsR);
            MessageSink& sink = session_.sink();
            sink.message(sink.say(QStringLiteral("Logaritmi ei käy: sarjassa %1 on nollia tai negatiivisia arvoja"),
                                  QStringLiteral("No logarithm: the series %1 has zero or negative values"))
                             .arg(v.symbol + QStringLiteral(" ") + v.heading));
            notify();
            return;
        }
    }
    st_.mode.Logaritmi = !st_.mode.Logaritmi;
    notify();
}

QString TrendWorkbench::chartTitle() const
{
    // The series of the chart drawn: one, or those of the slots in use.
    auto named = [this](int varNo, const ObsReT& rec) {
        const VariableText v = variableText(varNo, rec);
        return (v.symbol + QStringLiteral(" ") + v.heading).trimmed();
    };
    // Cumulative and share titles name each used slot from its list line, with ObsA supplying the
    // fallback texts for all of them.
    switch (st_.type) {
    case ChartType::Scatter:
        return named(st_.TreSlot[1], st_.ObsA) + QStringLiteral(" \u2013 ") + named(st_.TreSlot[2], st_.ObsB);
    case ChartType::Cumu:
    case ChartType::Shares: {
        QStringList names;
        for (int k = 1; k <= st_.TreSlotCount && k < static_cast<int>(st_.TreSlot.size()); ++k)
            if (st_.TreSlot[static_cast<size_t>(k)] > 0)
                names << named(st_.TreSlot[static_cast<size_t>(k)], st_.ObsA);
        return names.join(QStringLiteral(", "));
    }
    default:
        return st_.TreTitle.trimmed();
    }
}

void TrendWorkbench::mnuDifferenssiClick()
{
    // Toggles the mode without redrawing.
    st_.mode.Differenssi = !st_.mode.Differenssi;
    notify();
}

void TrendWorkbench::mnuDerivedClick(DerivedOp op)
{
    // With two series already chosen, the derived series is formed and drawn at once. Otherwise
    // its flag is set and two series are asked for, and OutputOneVariable forms it once they are
    // drawn.
    if (st_.TreSlotCount > 1 && st_.TreSlot[1] > 0 && st_.TreSlot[2] > 0) {
        formDerived(op);
        st_.type = ChartType::Histogram;
        st_.trendButtonsEnabled = true;
        OutputOneVariable();
        return;
    }
    // The flags are indexed by the operation's place in the enum, so their order must match
    // DerivedOp's.
    bool* flags[] = {&st_.Tulo, &st_.Osamaara, &st_.Summa, &st_.Erotus};
    for (bool* f : flags)
        *f = false;
    *flags[static_cast<int>(op)] = true;
    emptySlots();
    st_.listMulti = true;
    setPrompt(2);
    st_.TreSlotCount = 2;
    notify();
}

} // namespace vemla
