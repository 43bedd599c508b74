#pragma once
// The trend workbench without its widgets: the chart slots, the display mode and
// overlays, the variable list with its derived series, and the charts themselves,
// painted into two images: the trend image (769 x 505) of the trend tab and the
// course image (385 x 225) of the course tab's chart panel. Both panels are views
// of one workbench; they forward clicks here and redraw from the images and the
// state below. Other tabs (course, history, equations) set the slots and call
// OutputOneVariable to chart a series.
//
// The series come from a series file (the model's, or another of the work
// directory) or from a teacher's CSV table (trend/csvtable.h), whose empty cells
// are gaps: no bar, a break in a line, "puuttuu" in the table; the model's
// forecast is drawn only for the model's own series.
//
// Geometry of the bar and line charts, for an image W x H whose font has the text
// height LH:
//   scale S = (H - 4*LH) * 0.8 / (TreMax - TreMin)     (the values fill 80 % of the plot)
//   table top T = H - (4*LH + 4),  zero line Y0 = T - Round(|S * TreMin|)
//   slot width w = W div (NNN + 3),  centre of slot i: (i-1)*w + w div 2 + 3
//   y of a value v: Y0 - Round(S * v)
// so the chart keeps room for the missing early years and the two forecast years.

#include "model/session.h"
#include "trend/csvtable.h"
#include "trend/stats.h"

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QPainter;

namespace vemla {

enum class ChartType { Histogram, Line, Cumu, Shares, Scatter };
enum class DrawTool { Trend, LineToOrigin, Segment };
enum TrendImage { KurvoImage = 0, KurssiImage = 1 };

// The geometry of the chart drawn last on one image.
struct ChartGeometry {
    int W = 0, H = 0;
    int LH = 0;         // text height of "S"
    double Scale = 0;   // pixels per unit of displayed value
    int TableTop = 0;
    int Base = 0;       // y of the value 0
    int SlotW = 1;
    int LabW = 0;       // text width of "61"
    int ColStep = 1;    // horizontal step of the table columns
    int pointSize = 10; // the font the overlays write with
    bool bold = false;
};

// The scatter diagram's frame, for the lines the mouse draws on it.
struct ScatterFrame {
    int x0 = 0, yb = 0, Pw = 1, Ph = 1;
    double minX = 0, minY = 0, ux = 1, uy = 1;
};

// Tick rule of one scatter axis: first step, decimals of the labels.
struct AxisTicks {
    double M = 1;  // power of ten of the range
    double step = 0.1;
    int decimals = 1;
};
AxisTicks ScatterTicks(double minV, double maxV);

// Symbol, heading and unit of a variable as the chart headers show them.
struct VariableText {
    QString symbol, heading, unit;
};
// The parts of a line of a heading file ("CEPF%Private consumption   bn 2000"); an
// empty symbol when the line has no display mark after its symbol.
VariableText HeadingLineText(const QString& line);

struct TrendState {
    // Chart slots: variable numbers (lines of the variable list), 0 = empty.
    std::array<int, 6> TreSlot{};
    int TreSlotCount = 1;
    int TreSlotNext = 0;
    int NVar = 94;
    int SeriesNo = 0;
    QString Syz;

    DisplayMode mode;       // levels / % changes, logarithms, differences
    TrendParams par;        // the series last prepared
    TrendSummary summary;   // left by the trend summary line
    QString TreTitle, TreTrendText;
    ObsReT ObsR, ObsA, ObsB;

    // Overlays.
    bool TreShow10 = false, TreShow25 = false, TreShowFc = false, TreShowModel = true;
    int UserTrends = 0;
    // Mouse: last press and the two ends of a user trend or segment (0 = not set).
    int MouseX = 0, MouseY = 0, ClickX1 = 0, ClickY1 = 0, ClickX2 = 0, ClickY2 = 0;

    QString FcText1, FcText2;

    // Menu choices.
    ChartType type = ChartType::Histogram;
    bool twoSeries = false;  // "Kaksi muuttujaa" (else "Yksi muuttuja")
    bool origo = false;      // "Origo" (else "Minimit")
    DrawTool tool = DrawTool::Trend;
    bool Tulo = false, Osamaara = false, Summa = false, Erotus = false;
    bool scatterSwap = false;

    // What the panels show besides the chart.
    bool listVisible = false;
    bool listMulti = false;
    int contentsTextNo = 134;  // "Näytä luettelo", 133 "Piirrä" while the list is open
    int promptCount = 0; // the prompt: "Valitse muuttuja", or "Valitse n muuttujaa" for n > 0
    bool promptVisible = false;
    bool trendButtonsEnabled = true; // "T10", "T25"
    bool scatterEnabled = false;     // "<>"
    QString clipLabel;
    bool clipYellow = false;
};

class TrendWorkbench {
public:
    static constexpr int KurvoW = 769, KurvoH = 505, KurssiW = 385, KurssiH = 225;

    explicit TrendWorkbench(Session& session);

    Session& session() { return session_; }
    TrendState& state() { return st_; }
    const TrendState& state() const { return st_; }
    const SeriesFile& series() const { return series_; }
    const QStringList& variableList() const { return varLines_; }
    const QImage& image(TrendImage which) const { return img_[which]; }
    const ChartGeometry& geometry(TrendImage which) const { return geo_[which]; }
    const ScatterFrame& scatterFrame() const { return scatter_; }
    int Yr0() const { return yr0_; }

    // Painting at a display's pixel ratio keeps the geometry and makes the images
    // sharp on a high-resolution screen.
    void setDevicePixelRatio(double ratio);

    // Called after every operation so that both views redraw.
    std::function<void()> changed;
    // Where clipboard texts and pictures go (the system clipboard unless set).
    std::function<void(const QString&)> copyText;
    std::function<void(const QImage&)> copyImage;

    // Entering the tab: the model's series file and headings, slot 1 "CEPF" in levels.
    bool TrendiMain();
    // Another series file of the work directory with its heading file ("&Avaa").
    bool openSeriesFile(const QString& treFile);
    // A CSV table of annual series ("Avaa CSV..."; the format in trend/csvtable.h):
    // its series become the variable list and the first is charted. A table that
    // cannot be used is said with its line and column, and the series shown stay.
    bool openCsvFile(const QString& path);
    // A series of a CSV table, by its header or symbol (empty: the first), as a bar
    // chart in levels (a course's chart line). False with the reason in *why, and
    // nothing changed, when the table cannot be read or has no such series.
    bool showTableChart(const QString& path, const QString& series, QString* why);
    // Whether the series shown come from a CSV table.
    bool showsTable() const { return table_.has_value(); }
    // Leaves a CSV table for the model's series file (the course's model symbols).
    bool backToModelSeries();
    // Puts a series into slot 1 by its symbol and draws it (other tabs use this).
    bool showVariable(const QString& symbol);
    // Paints over the course image with its current geometry (the regression panel's
    // fitted values and contributions); the views redraw afterwards.
    void paintOnCourse(const std::function<void(QPainter&, const ChartGeometry&)>& paint);
    // Puts a series of the model into slot 1 and draws its bar chart in levels (the
    // course panels); a CSV table shown gives way to the model's series file.
    bool showBarChart(const QString& symbol);
    // Whether the series file in use holds a series of this symbol.
    bool hasSeries(const QString& symbol) const;
    // Draws the checked chart type for the current slots.
    void OutputOneVariable(int iRec = 1);

    // Charts (on both images where the chart has a course copy).
    void DrawHistogram();
    void DrawHistoTrend25() { drawHistoTrend(25); }
    void DrawHistoTrend10() { drawHistoTrend(10); }
    void DrawTrendForecast();
    void DrawOrsoForecast();
    void DrawLineGraph();
    void DrawLineTrend25() { drawLineTrend(25); }
    void DrawLineTrend10() { drawLineTrend(10); }
    void DrawCumu();
    void ShowScatterDiagram();
    void ChangeAxes();

    // Buttons.
    void btnTreBeginClick();
    void btnTreBackClick();
    void btnTreForeClick();
    void btnTreEofClick();
    void btnTreProLevClick();
    void btnTreContentsClick();
    void lbxContentsClick(int line);
    void btnTreT10Click();
    void btnTreT25Click();
    void btnTreEnnuClick();
    void btnTreVemlaClick();
    void btnTreScatterClick();
    void btnTreClipGraClick();
    void btnTreClipTexClick();

    // Mouse press on the trend image (image pixels).
    void imgKurvoMouseDown(int x, int y);

    // Menus.
    void mnuHistogramClick();
    void mnuLineClick();
    void mnuLin1Click();
    void mnuLin2Click();
    void mnuCumuClick(int n); // 2..5
    void mnuSharesClick(int n); // 2..5
    void mnuScatterClick();
    void mnuOrigoClick(bool origo);
    void mnuToolClick(DrawTool tool);
    void mnuLogaritmiClick();
    void mnuDerivedClick(DerivedOp op);
    void mnuDifferenssiClick();

    // Texts.
    QStringList TrendsToClipboard() const;
    QStringList clipTextLines();
    // "Excel tulostus": the table to the clipboard and to <series file>.csv in the
    // work directory; returns the file written, empty when it could not be.
    QString mnuFormattedClick();
    QStringList formattedLines(QChar separator);
    // The same table as rows of fields.
    QList<QStringList> formattedTable();
    static QStringList joinedLines(const QList<QStringList>& rows, QChar separator);

    // Saves the trend image as PNG or SVG; the reason of a failure goes to the sink.
    bool saveChart(const QString& path);
    // The title of the chart drawn (the SVG's title): its series by symbol and name.
    QString chartTitle() const;

    // The model's forecast of the variable for model year n (percentage change when
    // not in levels); false when the variable has none.
    bool modelForecast(int varNo, int n, double& value) const;

private:
    struct Canvas;
    friend struct Canvas;

    bool loadSeriesFiles(const QString& treFile, const QString& hdgFile);
    void useTable(const QString& path, CsvTable&& table);
    void resetVariableList();
    bool loadVariable(int varNo, ObsReT& rec);
    void CalculateParametres(int isRec);
    void CalculateSumParametres();
    void clearImage(TrendImage which);
    void drawHistoTrend(int window);
    void drawLineTrend(int window);
    void drawOverlays(bool lineChart);
    void emptySlots();
    void chooseSeveral(ChartType type, int n, bool keepTwo);
    void formDerived(DerivedOp op);
    void DrawTrend();
    void DrawLine();
    void setPrompt(int count);
    void copy(const QString& text);
    void notify();
    void paintEmptyFrame(Canvas& c, int pointSize);
    bool emptyChart() const;
    QString blurb(int n) const;
    VariableText variableText(int varNo, const ObsReT& rec) const;
    QColor seriesColour(int varNo) const;
    QString fileLabel() const;
    QString typeTextForSummary(int le) const;

    Session& session_;
    SeriesFile series_;
    QStringList varLines_;
    std::map<int, ObsReT> derived_;
    std::map<int, QString> derivedLines_;
    bool modelSeries_ = true;
    // The CSV table whose series are shown (their variable numbers are its columns).
    std::optional<CsvTable> table_;
    int yr0_ = 1970;
    TrendState st_;
    std::array<QImage, 2> img_;
    std::array<ChartGeometry, 2> geo_;
    // What was painted on each image since it was cleared, for the SVG export.
    std::array<std::vector<QPicture>, 2> recordings_;
    bool courseHasChart_ = false; // the course image holds the bar chart, not only headers
    ScatterFrame scatter_;
    double dpr_ = 1.0;
};

// Colours of the charts.
namespace TrendColours {
QColor exogenous();
QColor endogenous();
QColor info();
QColor slot(int k); // 1..5: red, blue, green, purple, navy
} // namespace TrendColours

} // namespace vemla
