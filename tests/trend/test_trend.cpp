// The trend workbench on Qt's offscreen platform: charts read back as pixels, the
// clipboard texts, browsing, overlays, derived series and the two panels.
#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "trend/panel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace vemla;

namespace {

struct Series {
    QString symbol;
    int decimals;
    QString heading;
    std::vector<double> obs; // from 1971 on
};

// A series file in the program's fixed columns and its two heading files.
void writeSeriesFile(const QString& dir, const QString& stem, int firstYear, const std::vector<Series>& series)
{
    QStringList tre{QStringLiteral("Test series"), QStringLiteral("40 ; observations"), IntStr(firstYear),
                    QStringLiteral("Tunn D Otsikko"), QString()};
    QStringList hdg;
    for (const Series& s : series) {
        tre << s.symbol + u' ' + IntStr(s.decimals) + u' ' + PadStr(s.heading, 46) + PadStr(QStringLiteral("bn 2000"), 12)
                + QStringLiteral("test");
        std::vector<double> obs = s.obs;
        obs.resize(40, 0.0);
        for (int line = 0; line < 4; ++line) {
            QString text;
            for (int j = 0; j < 10; ++j)
                text += FixFmt(7, 0, obs[static_cast<size_t>(line * 10 + j)] * std::pow(10.0, s.decimals));
            tre << text;
        }
        hdg << s.symbol + u'%' + PadStr(s.heading, 36) + QStringLiteral(" bn 2000");
    }
    QVERIFY(writeTextFileAtomic(QDir(dir).filePath(stem + QStringLiteral(".tre")), tre));
    QVERIFY(writeTextFileAtomic(QDir(dir).filePath(stem + QStringLiteral(".SSU")), hdg));
    QVERIFY(writeTextFileAtomic(QDir(dir).filePath(stem + QStringLiteral(".SEN")), hdg));
}

QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

// How many pixels of the image have this colour.
int pixelsOf(const QImage& img, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == colour;
    return n;
}

std::vector<double> growth(int count, double start, double pct)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i, start *= 1 + pct / 100)
        v.push_back(std::round(start * 10) / 10);
    return v;
}

} // namespace

class TestTrend : public QObject {
    Q_OBJECT

    // A work directory with the program's texts and a small series file:
    // 1 CEPF 33 years of 5 % growth, 2 HUND 100 falling by 5 over ten years,
    // 3 NEGM a dip below zero, 4 ZERO all zeros, 5 DECI 12.5, 6 WHOL whole numbers,
    // 7 LATE zeros until 1976, values until 2009.
    struct Fixture {
        QTemporaryDir dir;
        RecordingSink sink;
        Session session{sink};
        TrendWorkbench wb{session};
        QStringList copied;
        Fixture()
        {
            for (const char* f : {"Vemla.SSU", "Vemla.SEN"})
                QFile::copy(QStringLiteral(VEMLA_DATA_DIR "/") + QString::fromLatin1(f),
                            QDir(dir.path()).filePath(QString::fromLatin1(f)));
            std::vector<double> hund, negm(10, 50.0), late(5, 0.0);
            for (int i = 0; i < 10; ++i)
                hund.push_back(100 - 5 * i);
            negm[1] = -20;
            for (int i = 5; i < 39; ++i)
                late.push_back(100 + i);
            writeSeriesFile(dir.path(), QStringLiteral("Vemla71"), 1971,
                            {{QStringLiteral("CEPF"), 1, QStringLiteral("Private consumption"), growth(33, 500, 5)},
                             {QStringLiteral("HUND"), 1, QStringLiteral("Falling"), hund},
                             {QStringLiteral("NEGM"), 1, QStringLiteral("Dip"), negm},
                             {QStringLiteral("ZERO"), 1, QStringLiteral("Nothing"), {}},
                             {QStringLiteral("DECI"), 1, QStringLiteral("Decimals"), {12.5, 13.0}},
                             {QStringLiteral("WHOL"), 0, QStringLiteral("Whole"), {3, 4}},
                             {QStringLiteral("LATE"), 0, QStringLiteral("Late"), late}});
            session.WorkDir = dir.path();
            session.Lang = QStringLiteral("EN");
            session.texts.load(session.textFile());
            wb.copyText = [this](const QString& t) { copied << t; };
            wb.copyImage = [](const QImage&) {};
            if (!wb.TrendiMain())
                qFatal("the fixture does not load");
        }
        QColor pixel(TrendImage which, int x, int y) const { return wb.image(which).pixelColor(x, y); }
        void chart(int varNo)
        {
            wb.state().TreSlotCount = 1;
            wb.state().TreSlot[1] = varNo;
            wb.OutputOneVariable();
        }
    };

private Q_SLOTS:
    void barChartGeometry()
    {
        Fixture f;
        QCOMPARE(f.wb.state().TreSlot[1], 1); // "CEPF"
        QCOMPARE(f.wb.image(KurvoImage).size(), QSize(769, 505));
        QCOMPARE(f.wb.image(KurssiImage).size(), QSize(385, 225));
        const ChartGeometry& g = f.wb.geometry(KurvoImage);
        QCOMPARE(g.SlotW, 21); // 769 div (33 + 3)
        const QColor info = TrendColours::info();
        // Slot 1 spans x = 3..21 and is outlined in the series colour; its centre is 13.
        const int mid = g.Base - 5;
        QCOMPARE(f.pixel(KurvoImage, 13, mid), info);
        QCOMPARE(f.pixel(KurvoImage, 3, mid), TrendColours::exogenous()); // variable 1 is exogenous
        QCOMPARE(f.pixel(KurvoImage, 1, mid), QColor(Qt::white));
        QCOMPARE(f.pixel(KurvoImage, 22, mid), QColor(Qt::white));
        QCOMPARE(f.pixel(KurvoImage, 34, mid), info); // slot 2: 24..42
        // The table band fills the bottom of both images.
        QCOMPARE(g.TableTop, 505 - (4 * g.LH + 4));
        QCOMPARE(f.pixel(KurvoImage, 766, 503), info);
        QCOMPARE(f.pixel(KurssiImage, 383, 223), info);

        // TreMax 100, TreMin 0: the zero line on the table top, 100 at 80 % of the plot.
        f.chart(2);
        const ChartGeometry& h = f.wb.geometry(KurvoImage);
        QCOMPARE(f.wb.state().par.TreMax, 100.0);
        QCOMPARE(h.Base, h.TableTop);
        const int top = h.Base - static_cast<int>(std::nearbyint(0.8 * (505 - 4 * h.LH)));
        const int c1 = h.SlotW / 2 + 3;
        QCOMPARE(f.pixel(KurvoImage, c1, top + 2), info);
        QCOMPARE(f.pixel(KurvoImage, c1, top - 2), QColor(Qt::white));

        // A negative minimum lifts the zero line by |S * TreMin| above the table.
        f.chart(3);
        const ChartGeometry& n = f.wb.geometry(KurvoImage);
        QCOMPARE(f.wb.state().par.TreMin, -20.0);
        QCOMPARE(n.Base, n.TableTop - static_cast<int>(std::nearbyint(std::fabs(n.Scale * -20.0))));
        const int c2 = n.SlotW + n.SlotW / 2 + 3;
        QCOMPARE(f.pixel(KurvoImage, c2, n.Base + 3), info); // the bar of -20 hangs below the line
    }

    void overlaysAndModelForecast()
    {
        Fixture f;
        f.session.model.Z[4][1] = 2000; // endogenous 1 is variable 35
        f.session.model.Z[5][1] = 2100;
        f.session.model.Z[3][6] = 50;   // endogenous 6 is variable 40
        f.session.model.Z[4][6] = 55;
        double v = 0;
        QVERIFY(f.wb.modelForecast(40, 4, v));
        QCOMPARE(v, 55.0);
        f.wb.state().mode.TreLevel = false;
        QVERIFY(f.wb.modelForecast(40, 4, v));
        QCOMPARE(v, 10.0);
        f.wb.state().mode.TreLevel = true;

        f.chart(1);
        const ChartGeometry& g = f.wb.geometry(KurvoImage);
        const int cx = 33 * g.SlotW + g.SlotW / 2 + 3; // slot 34, the first forecast year
        // CEPF is variable 1: the model's exogenous value of 2004 (0 here) sits on the zero line.
        QCOMPARE(f.pixel(KurvoImage, cx, g.Base), QColor(Qt::yellow));
        QVERIFY(!f.wb.state().TreShow10);
        f.wb.btnTreT10Click();
        QVERIFY(f.wb.state().TreShow10);
        const TrendParams& p = f.wb.state().par;
        const int y33 = g.Base - static_cast<int>(std::nearbyint(g.Scale * std::exp(p.B10 + p.C10 * 33)));
        QCOMPARE(f.pixel(KurvoImage, 32 * g.SlotW + g.SlotW / 2 + 3, y33), QColor(0, 255, 0));
        f.wb.btnTreEnnuClick();
        const double fc = TrendForecast(p, f.wb.state().ObsR.Obs, 1, f.wb.state().mode);
        QCOMPARE(f.pixel(KurvoImage, cx, g.Base - static_cast<int>(std::nearbyint(g.Scale * fc))), QColor(192, 192, 192));
        // A change of series turns the overlays off again.
        f.wb.btnTreForeClick();
        QVERIFY(!f.wb.state().TreShow10);
        QVERIFY(!f.wb.state().TreShowFc);
        QVERIFY(f.wb.state().TreShowModel);
    }

    void browsingAndTheVariableList()
    {
        Fixture f;
        f.wb.btnTreBeginClick();
        f.wb.btnTreBackClick();
        QCOMPARE(f.wb.state().TreSlot[1], 1);
        f.wb.btnTreEofClick(); // variable 94 of the model, here the last line
        QCOMPARE(f.wb.state().TreSlot[1], 7);
        f.wb.btnTreForeClick();
        QCOMPARE(f.wb.state().TreSlot[1], 7);
        QVERIFY(f.wb.state().TreTitle.startsWith(QStringLiteral("LATE  Late")));

        // "%" twice: back to levels.
        TrendPanel panel(f.wb, TrendCopy::Main);
        f.wb.changed = [&] { panel.refresh(); };
        auto* proLev = panel.findChild<QPushButton*>(QStringLiteral("btnTreProLev"));
        QTest::mouseClick(proLev, Qt::LeftButton);
        QCOMPARE(proLev->text(), QStringLiteral("$"));
        QCOMPARE(f.wb.state().par.TreUnit.trimmed(), QStringLiteral("%"));
        QTest::mouseClick(proLev, Qt::LeftButton);
        QCOMPARE(proLev->text(), QStringLiteral("%"));
        QVERIFY(f.wb.state().mode.TreLevel);

        // "Kaksi muuttujaa": three picks fill slots 1 and 2, the third replacing slot 2.
        f.wb.mnuLin2Click();
        QVERIFY(panel.list()->isVisibleTo(&panel));
        QCOMPARE(panel.list()->selectionMode(), QAbstractItemView::MultiSelection);
        QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("btnTreT10"))->isEnabled());
        for (int row : {2, 3, 4})
            QTest::mouseClick(panel.list()->viewport(), Qt::LeftButton, {},
                              panel.list()->visualItemRect(panel.list()->item(row)).center());
        QCOMPARE(f.wb.state().TreSlot[1], 3);
        QCOMPARE(f.wb.state().TreSlot[2], 5);
        auto* contents = panel.findChild<QPushButton*>(QStringLiteral("btnTreContents"));
        QCOMPARE(contents->text(), f.session.texts.GetBlurb(133));
        QTest::mouseClick(contents, Qt::LeftButton);
        QVERIFY(!panel.list()->isVisibleTo(&panel));
        QCOMPARE(f.wb.state().TreSlotCount, 2);
        QCOMPARE(f.pixel(KurvoImage, 740, f.wb.geometry(KurvoImage).LH + f.wb.geometry(KurvoImage).LH / 2 + 1),
                 QColor(Qt::blue)); // the second series' legend stroke
    }

    void clipboardTexts()
    {
        Fixture f;
        // Drawing the bar chart copies the trend summary.
        QCOMPARE(f.copied.size(), 1);
        const QStringList summary = f.copied.last().split(u'\n');
        QCOMPARE(summary[0], QStringLiteral("CEPF  Private consumption, bn 2000"));
        QVERIFY(summary[1].contains(f.session.texts.GetBlurb(53)));
        QVERIFY2(summary[1].contains(QRegularExpression(QStringLiteral("\\(79-03\\): a=.*, b=1\\.0\\d\\d$"))), qPrintable(summary[1]));
        QVERIFY(summary[3].endsWith(QStringLiteral("t=(v-1970)")));

        // "ClipT": the heading, then ten values a line from 1971, 1981, 1991 and 2001.
        f.wb.btnTreClipTexClick();
        const QStringList lines = f.copied.last().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].startsWith(QStringLiteral("CEPF 1 Private consumption")));
        QCOMPARE(lines[1].left(4), QStringLiteral("1971"));
        QCOMPARE(lines[1].size(), 4 + 10 * 7);
        QCOMPARE(lines[1].mid(4, 7), QStringLiteral("   5000"));
        QCOMPARE(lines[4].left(4), QStringLiteral("2001"));
        QCOMPARE(lines[4].size(), 4 + 3 * 7);
        QCOMPARE(f.wb.state().clipLabel, QStringLiteral("T-CEPF"));

        // "Excel tulostus": decimal commas whatever the locale, one decimal at least.
        const QStringList table = f.wb.formattedLines(u'\t');
        QCOMPARE(table[2], QStringLiteral("Sym\tnDe\tHdg\tUnit\tSource"));
        QCOMPARE(table[3 + 7], QStringLiteral("   Obs \tCEPF\tHUND\tNEGM\tZERO\tDECI\tWHOL\tLATE"));
        const QStringList first = table[3 + 8].split(u'\t');
        QCOMPARE(first[0], QStringLiteral("   1971"));
        QCOMPARE(first[5], QStringLiteral("12,5"));
        QCOMPARE(first[6], QStringLiteral("3,0"));
        QCOMPARE(table.size(), 3 + 8 + 33);
        const QString file = f.wb.mnuFormattedClick();
        QVERIFY(QFileInfo(file).fileName() == QStringLiteral("Vemla71.csv"));
        const auto written = readTextLines(file);
        QVERIFY(written && written->value(3 + 8).contains(QStringLiteral(";12,5;3,0;")));
    }

    void chartsThatHaveNothingToShow()
    {
        Fixture f;
        f.chart(4); // all zeros: an empty frame with its title
        QCOMPARE(f.wb.state().TreTrendText, QStringLiteral(" "));
        QVERIFY(f.wb.geometry(KurvoImage).Scale == 0);
        f.wb.btnTreT10Click();
        f.wb.btnTreEnnuClick();
        f.wb.imgKurvoMouseDown(100, 100);
        f.wb.imgKurvoMouseDown(300, 100);

        // The cumulative chart with no series chosen says so and goes on.
        f.wb.mnuCumuClick(3);
        f.wb.btnTreContentsClick();
        QCOMPARE(f.sink.messages.value(0), QStringLiteral("Sarjoja ei valittu"));
        QVERIFY(f.sink.fatals.isEmpty());
    }

    void severalSeriesCharts()
    {
        Fixture f;
        auto pick = [&f](std::initializer_list<int> vars) {
            for (int v : vars)
                f.wb.lbxContentsClick(v);
            f.wb.btnTreContentsClick();
        };
        for (int n = 2; n <= 5; ++n) {
            f.wb.mnuCumuClick(n);
            pick({2, 3, 5, 6, 1});
            QCOMPARE(f.wb.state().TreSlotCount, n);
            f.wb.mnuSharesClick(n);
            pick({2, 3, 5, 6, 1});
            QVERIFY(!f.wb.state().mode.TreLevel);
        }
        // Shares of the last series: the line of the last series itself is at 100 %.
        const ChartGeometry& g = f.wb.geometry(KurvoImage);
        const int y100 = g.Base - static_cast<int>(std::nearbyint(g.Scale * 100));
        QCOMPARE(f.pixel(KurvoImage, 20 * g.SlotW + g.SlotW / 2 + 3, y100), TrendColours::slot(1));

        // The scatter diagram, its axes swapped by "<>".
        f.wb.mnuScatterClick();
        pick({1, 7});
        QVERIFY(f.wb.state().scatterEnabled);
        f.wb.btnTreScatterClick();
        QCOMPARE(f.wb.state().TreSlot[1], 7);
        QCOMPARE(f.wb.state().TreSlot[2], 1);
        f.wb.mnuToolClick(DrawTool::LineToOrigin);
        f.wb.imgKurvoMouseDown(600, 200);
        QVERIFY(f.sink.messages.isEmpty());
        // The SVG names the chart drawn: both series of the scatter diagram.
        const QString svg = QDir(f.dir.path()).filePath(QStringLiteral("scatter.svg"));
        QVERIFY(f.wb.saveChart(svg));
        const QString text = readTextLines(svg).value_or(QStringList{}).join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("<title>LATE Late \u2013 CEPF Private consumption</title>")), qPrintable(text.left(600)));
    }

    // "Logarithm" on a series with a zero or a negative value is refused with the
    // series named, and stays off; on a positive series it goes on.
    void aLogarithmOfANonPositiveSeriesIsRefused()
    {
        Fixture f;
        QVERIFY(f.wb.state().mode.TreLevel); // levels, as on entering the tab
        f.chart(3); // NEGM dips below zero
        f.sink.english = true;
        f.sink.clear();
        f.wb.mnuLogaritmiClick();
        QVERIFY(!f.wb.state().mode.Logaritmi);
        QCOMPARE(f.sink.messages, QStringList{QStringLiteral("No logarithm: the series NEGM Dip has zero or negative values")});
        f.chart(1);
        f.wb.mnuLogaritmiClick();
        QVERIFY(f.wb.state().mode.Logaritmi);
        QCOMPARE(f.sink.messages.size(), 1);
    }

    void headingLines()
    {
        struct Case {
            const char* line;
            const char* symbol;
            const char* heading;
            const char* unit;
        };
        const Case cases[] = {
            {"CEPF%Private consumption                  bn 2000   ", "CEPF", "Private consumption", "bn 2000"},
            {"YHDF%Disposable income after direct taxes bn 2000   ", "YHDF", "Disposable income after direct taxes", "bn 2000"},
            {"UNMT$Unemployment rate                    %         ", "UNMT", "Unemployment rate", "%"},
            {"CECF%    Central government consumption                      bn 2000     $", "CECF",
             "Central government consumption", "bn 2000"},
            {"  95 CEP/ CEPF/QGDF", "", "", ""},
        };
        for (const Case& c : cases) {
            const VariableText v = HeadingLineText(QString::fromUtf8(c.line));
            QCOMPARE(v.symbol, QString::fromUtf8(c.symbol));
            QCOMPARE(v.heading, QString::fromUtf8(c.heading));
            QCOMPARE(v.unit, QString::fromUtf8(c.unit));
        }
    }

    void scatterTicks()
    {
        struct Case {
            double minV, maxV, M, step;
            int decimals;
        };
        const Case cases[] = {{0, 4.3, 10, 1, 1}, {0, 0.05, 1, 0.05, 1}, {0, 250, 1000, 100, 0}};
        for (const Case& c : cases) {
            const AxisTicks t = ScatterTicks(c.minV, c.maxV);
            QCOMPARE(t.M, c.M);
            QCOMPARE(t.step, c.step);
            QCOMPARE(t.decimals, c.decimals);
        }
    }

    void derivedSeriesJoinTheList()
    {
        Fixture f;
        f.wb.mnuDerivedClick(DerivedOp::Quotient);
        QVERIFY(f.wb.state().Osamaara);
        f.wb.lbxContentsClick(1);
        f.wb.lbxContentsClick(2);
        f.wb.btnTreContentsClick();
        QCOMPARE(f.wb.variableList().size(), 8);
        QCOMPARE(f.wb.state().TreSlot[1], 8);
        QVERIFY(f.wb.variableList().last().startsWith(QStringLiteral("  8 CEP/ CEPF/HUND")));
        QCOMPARE(f.wb.state().ObsR.Syr, QStringLiteral("CEP/"));
        QCOMPARE(f.wb.state().ObsR.Obs[1], 5.0);
        QCOMPARE(f.wb.state().ObsR.Obs[11], 0.0); // above HUND's last year its own value stays
        QVERIFY(!f.wb.state().Osamaara);
        // The derived series stays in the list when the tab is entered again.
        f.wb.TrendiMain();
        QCOMPARE(f.wb.variableList().size(), 8);
        f.wb.btnTreEofClick();
        f.wb.btnTreForeClick();
        QCOMPARE(f.wb.state().TreSlot[1], 8);

        // With two series chosen already, the product is formed at once.
        f.wb.mnuLin2Click();
        f.wb.lbxContentsClick(5);
        f.wb.lbxContentsClick(6);
        f.wb.mnuDerivedClick(DerivedOp::Product);
        QCOMPARE(f.wb.variableList().size(), 9);
        QCOMPARE(f.wb.state().ObsR.Obs[1], 12.5 * 3);
        QCOMPARE(f.wb.state().type, ChartType::Histogram);
    }

    void userTrendsOnTheBarChart()
    {
        Fixture f;
        const ChartGeometry& g = f.wb.geometry(KurvoImage);
        auto x = [&g](int slot) { return (slot - 1) * g.SlotW + g.SlotW / 2 + 3; };
        f.wb.imgKurvoMouseDown(x(20), 100);
        f.wb.imgKurvoMouseDown(x(21), 100);
        QCOMPARE(f.sink.messages.value(0), QStringLiteral("DrawTrends: Trend period must be longer than 2 years"));
        QCOMPARE(f.wb.state().UserTrends, 0);
        f.wb.imgKurvoMouseDown(x(20), 100);
        f.wb.imgKurvoMouseDown(x(30), 100);
        QCOMPARE(f.wb.state().UserTrends, 1);
        QCOMPARE(f.wb.state().ClickX1, 0);
        // The fitted trend of a 5 % series passes through the bar tops: a dot on slot 25.
        const double v = f.wb.state().ObsR.Obs[25];
        const int y = g.Base - static_cast<int>(std::nearbyint(g.Scale * v));
        bool red = false;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor c = f.pixel(KurvoImage, x(25) + dx, y + dy);
                red = red || (c.red() > 150 && c.green() < 100 && c.blue() < 150);
            }
        QVERIFY(red);
        // The segment tool writes its slope and clears the clicks.
        f.wb.mnuToolClick(DrawTool::Segment);
        f.wb.imgKurvoMouseDown(x(5), 300);
        f.wb.imgKurvoMouseDown(x(15), 200);
        QCOMPARE(f.wb.state().ClickX1, 0);
    }

    void anotherSeriesFileAndTheSvgExport()
    {
        Fixture f;
        writeSeriesFile(f.dir.path(), QStringLiteral("Orso61"), 1961,
                        {{QStringLiteral("QGDF"), 0, QStringLiteral("GDP"), growth(36, 100, 3)}});
        QVERIFY(f.wb.openSeriesFile(QDir(f.dir.path()).filePath(QStringLiteral("Orso61.tre"))));
        QCOMPARE(f.wb.Yr0(), 1960);
        double v = 0;
        QVERIFY(!f.wb.modelForecast(1, 4, v)); // not the model's series
        QVERIFY(f.wb.state().TreTrendText.startsWith(QStringLiteral("ExpTrend: 1972-96")));
        const QString svg = QDir(f.dir.path()).filePath(QStringLiteral("chart.svg"));
        QVERIFY(f.wb.saveChart(svg));
        const auto text = readTextLines(svg);
        QVERIFY(text && text->join(u'\n').contains(QStringLiteral("<svg")));
        const QString png = QDir(f.dir.path()).filePath(QStringLiteral("chart.png"));
        QVERIFY(f.wb.saveChart(png));
        QCOMPARE(QImage(png).size(), QSize(769, 505));
        // A file whose first year is no calendar year is said, with its line, and the
        // file shown stays; the program goes on.
        writeSeriesFile(f.dir.path(), QStringLiteral("Bad"), 2147483647,
                        {{QStringLiteral("QGDF"), 0, QStringLiteral("GDP"), growth(36, 100, 3)}});
        f.sink.clear();
        const QString bad = QDir(f.dir.path()).filePath(QStringLiteral("Bad.tre"));
        QVERIFY(!f.wb.openSeriesFile(bad));
        QCOMPARE(f.sink.messages,
                 QStringList{bad + QStringLiteral(", rivi 3: ensimmäisen vuoden pitää olla 1000–9960, ei 2147483647")});
        QVERIFY(f.sink.fatals.isEmpty());
        QCOMPARE(f.wb.Yr0(), 1960);
        // Entering the tab goes back to the model's file.
        f.wb.TrendiMain();
        QCOMPARE(f.wb.Yr0(), 1970);
        QCOMPARE(f.wb.state().ObsR.Syr, QStringLiteral("CEPF"));
    }

    // A teacher's table as a spreadsheet writes it in Finland: semicolons, decimal
    // commas, Windows-1252, and an empty cell for a year without a value.
    void aCsvTableWithAGapIsCharted()
    {
        Fixture f;
        const QString path = writeFile(f.dir.path(), QStringLiteral("omat.csv"),
                                       QByteArrayLiteral("Vuosi;Vienti, mrd \x80;Tuonti\r\n2000;10,5;8\r\n2001;12,0;9\r\n"
                                                         "2002;;10\r\n2003;14,5;11\r\n2004;15,0;12\r\n2005;16;13\r\n"
                                                         "2006;17;14\r\n2007;18;15\r\n2008;19;16\r\n2009;20;17\r\n"
                                                         "2010;21;18\r\n2011;22;19\r\n\r\n"));
        QVERIFY(f.wb.openCsvFile(path));
        QVERIFY(f.sink.messages.isEmpty());
        QVERIFY(f.wb.showsTable());
        QCOMPARE(f.wb.Yr0(), 1999);
        QCOMPARE(f.wb.variableList(), (QStringList{QStringLiteral("  1 VIEN Vienti, mrd \u20ac"), QStringLiteral("  2 TUON Tuonti")}));
        QCOMPARE(f.wb.state().TreTitle, QStringLiteral("VIEN  Vienti, mrd \u20ac"));
        // The trend is fitted to the years with values.
        QVERIFY2(f.wb.state().TreTrendText.startsWith(QStringLiteral("ExpTrend: 2000-11")), qPrintable(f.wb.state().TreTrendText));

        // A bar for every year with a value, none for 2002, on both images; no model
        // forecast marks (yellow) for a table.
        for (TrendImage which : {KurvoImage, KurssiImage}) {
            const ChartGeometry& g = f.wb.geometry(which);
            auto centre = [&g](int i) { return (i - 1) * g.SlotW + g.SlotW / 2 + 3; };
            for (int i : {1, 2, 4, 5})
                QCOMPARE(f.pixel(which, centre(i), g.Base - 2), TrendColours::info());
            QCOMPARE(f.pixel(which, centre(3), g.Base - 2), QColor(Qt::white));
            QCOMPARE(f.pixel(which, (2 - 1) * g.SlotW + 3, g.Base - 2), TrendColours::endogenous()); // the bar's outline
            QCOMPARE(pixelsOf(f.wb.image(which), QColor(Qt::yellow)), 0);
        }
        // The table under the chart says "missing" for 2002, in its column: the SVG
        // export holds the texts drawn.
        const QString svg = QDir(f.dir.path()).filePath(QStringLiteral("omat.svg"));
        QVERIFY(f.wb.saveChart(svg));
        const QString text = readTextLines(svg).value_or(QStringList{}).join(u'\n');
        QCOMPARE(text.count(QStringLiteral(">missing<")), 1);
        QVERIFY(text.contains(QStringLiteral(" 12.0<")));
        QVERIFY(text.contains(QStringLiteral(" 14.5<")));
        QVERIFY(!text.contains(QStringLiteral("###")));
        QVERIFY(!text.contains(QStringLiteral("\u2013 = missing")));

        // ClipT marks the gap in its fixed field; the Excel table leaves its cell empty
        // and goes beside the table, not over it.
        f.wb.btnTreClipTexClick();
        const QStringList clip = f.copied.last().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(clip.value(1), QStringLiteral("2000    105    120missing    145    150    160    170    180    190    200"));
        const QStringList table = f.wb.formattedLines(u';');
        QCOMPARE(table.value(3 + 2), QStringLiteral("   Obs ;VIEN;TUON"));
        QCOMPARE(table.value(3 + 5), QStringLiteral("   2002;;10,0"));
        QCOMPARE(QFileInfo(f.wb.mnuFormattedClick()).fileName(), QStringLiteral("omat-vemla.csv"));
        f.sink.clear(); // where the table went
        QCOMPARE(readTextLines(path).value_or(QStringList{}).value(3), QStringLiteral("2002;;10"));

        // A short table's cells are too narrow for the word: a dash, explained beside
        // the table.
        const QString shortTable = writeFile(f.dir.path(), QStringLiteral("lyhyt.csv"), "Vuosi,A\n2000,1\n2001,\n2002,3\n");
        QVERIFY(f.wb.openCsvFile(shortTable));
        QVERIFY(f.wb.saveChart(svg));
        const QString dashed = readTextLines(svg).value_or(QStringList{}).join(u'\n');
        QVERIFY(dashed.contains(QStringLiteral(">\u2013<")));
        QVERIFY(dashed.contains(QStringLiteral(">\u2013 = missing<")));
        QVERIFY(f.wb.openCsvFile(path));

        // The line chart breaks at the gap.
        f.wb.mnuLineClick();
        {
            const ChartGeometry& g = f.wb.geometry(KurvoImage);
            auto red = [&](int x) {
                for (int y = 2 * g.LH; y < g.TableTop; ++y) {
                    const QColor c = f.pixel(KurvoImage, x, y);
                    if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                        return true;
                }
                return false;
            };
            const int c1 = g.SlotW / 2 + 3;
            QVERIFY(red(c1 + g.SlotW / 2));         // between 2000 and 2001
            QVERIFY(!red(c1 + 2 * g.SlotW));        // 2002
            QVERIFY(red(c1 + 3 * g.SlotW + g.SlotW / 2)); // between 2003 and 2004
        }
        // Logarithms are allowed; a quotient has the gap too.
        f.wb.mnuHistogramClick();
        f.wb.mnuLogaritmiClick();
        QVERIFY(f.wb.state().mode.Logaritmi);
        f.wb.mnuLogaritmiClick();
        f.wb.mnuDerivedClick(DerivedOp::Quotient);
        f.wb.lbxContentsClick(1);
        f.wb.lbxContentsClick(2);
        f.wb.btnTreContentsClick();
        QCOMPARE(f.wb.state().ObsR.Syr, QStringLiteral("VIE/"));
        QVERIFY(IsGap(f.wb.state().ObsR.Obs[3]));
        QCOMPARE(f.wb.state().ObsR.Obs[5], 15.0 / 12);
        {
            const ChartGeometry& g = f.wb.geometry(KurvoImage);
            QCOMPARE(f.pixel(KurvoImage, 2 * g.SlotW + g.SlotW / 2 + 3, g.Base - 2), QColor(Qt::white));
            QCOMPARE(f.pixel(KurvoImage, 3 * g.SlotW + g.SlotW / 2 + 3, g.Base - 2), TrendColours::info());
        }
        // The scatter diagram leaves the year out and marks it in its narrow table.
        f.wb.mnuScatterClick();
        f.wb.lbxContentsClick(1);
        f.wb.lbxContentsClick(2);
        f.wb.btnTreContentsClick();
        QVERIFY(f.wb.saveChart(svg));
        const QString scatter = readTextLines(svg).value_or(QStringList{}).join(u'\n');
        QVERIFY(scatter.contains(QStringLiteral(">\u2013<")));
        QVERIFY(scatter.contains(QStringLiteral(">\u2013 = missing<")));
        QVERIFY(!scatter.contains(QStringLiteral("###")));
        QVERIFY(f.sink.messages.isEmpty());

        // Entering the tab goes back to the model's series.
        f.wb.TrendiMain();
        QVERIFY(!f.wb.showsTable());
        QCOMPARE(f.wb.Yr0(), 1970);
        QCOMPARE(f.wb.variableList().size(), 7);
    }

    // A table that cannot be used is said with its file, line and column, and the
    // series shown stay.
    void aBadCsvTableIsRefused()
    {
        struct Case {
            const char* name;
            QByteArray bytes;
            const char* message; // after the file's path
        };
        QByteArray tooLong("Vuosi;A\n");
        for (int y = 1960; y <= 2000; ++y)
            tooLong += QByteArray::number(y) + ";1\n";
        const Case cases[] = {
            {"empty", "", ": tiedosto on tyhjä"},
            {"blank", "\r\n  \r\n", ": tiedosto on tyhjä"},
            {"no years column", "Vienti;Tuonti\n10;8\n",
             ", rivi 2, sarake 1: ensimmäisessä sarakkeessa pitää olla vuodet (1000–9999); \"10\" ei ole vuosi"},
            {"years along the header", "Sarja;2000;2001\nVienti;1;2\n",
             ", rivi 1, sarake 2: vuodet ovat otsikkorivillä; taulukossa pitää olla vuodet ensimmäisessä sarakkeessa "
             "ja kukin sarja omassa sarakkeessaan"},
            {"no header", "2000;1\n2001;2\n", ", rivi 1, sarake 1: ensimmäisellä rivillä pitää olla sarakkeiden nimet, ei vuotta 2000"},
            {"a year again", "Vuosi;A\n2000;1\n2001;2\n2001;3\n", ", rivi 4, sarake 1: vuosi 2001 toistuu (myös rivillä 3)"},
            {"a year out of order", "Vuosi;A\n2000;1\n2002;2\n2001;3\n",
             ", rivi 4, sarake 1: vuosi 2001 tulee vuoden 2002 jälkeen; vuosien pitää kasvaa alaspäin"},
            {"not a year", "Vuosi;A\n2000;1\n2001a;2\n", ", rivi 3, sarake 1: \"2001a\" ei ole vuosi (1000–9999)"},
            {"no year", "Vuosi;A\n2000;1\n;2\n", ", rivi 3, sarake 1: vuosi puuttuu"},
            {"not a number", "Vuosi;A;B\n2000;1;2\n2001;1;x2\n", ", rivi 3, sarake 3: \"x2\" ei ole luku (sarja B)"},
            {"two decimal marks", "Vuosi;A\n2000;1,5.3\n", ", rivi 2, sarake 2: \"1,5.3\" ei ole luku (sarja A)"},
            {"a decimal comma between commas", "Vuosi,A\n2000,1,5\n", ", rivi 2, sarake 3: rivillä on 3 solua, otsikkorivillä 2"},
            {"a cell short", "Vuosi;A;B\n2000;1;2\n2001;1\n", ", rivi 3, sarake 3: rivillä on 2 solua, otsikkorivillä 3"},
            {"more than 40 years", tooLong, ", rivi 42, sarake 1: taulukossa voi olla enintään 40 vuotta; 1960–2000 on 41 vuotta"},
            {"no series", "Vuosi\n2000\n2001\n",
             ", rivi 1, sarake 2: taulukossa ei ole sarjoja: vuosien sarakkeen jälkeen pitää olla ainakin yksi sarake"},
            {"no rows", "Vuosi;A\n\n", ", rivi 1: taulukossa ei ole vuosia: otsikkorivin jälkeen ei ole rivejä"},
            {"an open quote", "Vuosi;A\n2000;\"1\n", ", rivi 2, sarake 2: lainausmerkki jää auki"},
            {"text after a quote", "Vuosi;\"A\"x;B\n2000;1;2\n",
             ", rivi 1, sarake 2: lainausmerkin jälkeen on tekstiä ennen erotinta"},
        };
        Fixture f;
        const QImage before = f.wb.image(KurvoImage);
        for (const Case& c : cases) {
            const QString path = writeFile(f.dir.path(), QStringLiteral("bad.csv"), c.bytes);
            f.sink.clear();
            QVERIFY2(!f.wb.openCsvFile(path), c.name);
            QCOMPARE(f.sink.messages, QStringList{path + QString::fromUtf8(c.message)});
            QVERIFY(f.sink.fatals.isEmpty());
            QVERIFY(!f.wb.showsTable());
            QCOMPARE(f.wb.Yr0(), 1970);
            QCOMPARE(f.wb.variableList().size(), 7);
            QCOMPARE(f.wb.state().ObsR.Syr, QStringLiteral("CEPF"));
            QVERIFY(f.wb.image(KurvoImage) == before);
        }
        // A file that is not there; the messages in English.
        f.sink.clear();
        const QString none = QDir(f.dir.path()).filePath(QStringLiteral("none.csv"));
        QVERIFY(!f.wb.openCsvFile(none));
        QCOMPARE(f.sink.messages, QStringList{none + f.sink.cannotRead()});
        f.sink.english = true;
        f.sink.clear();
        const QString path = writeFile(f.dir.path(), QStringLiteral("bad.csv"), "Year,A\n2000,1\n2001,x\n");
        QVERIFY(!f.wb.openCsvFile(path));
        QCOMPARE(f.sink.messages, QStringList{path + QStringLiteral(", line 3, column 2: \"x\" is not a number (series A)")});
    }

    void theCourseCopyShowsTheSameChart()
    {
        Fixture f;
        TrendPanel main(f.wb, TrendCopy::Main);
        TrendPanel course(f.wb, TrendCopy::Course);
        f.wb.changed = [&] {
            main.refresh();
            course.refresh();
        };
        QVERIFY(course.findChild<QPushButton*>(QStringLiteral("btnKurOrso")));
        QVERIFY(course.findChild<QPushButton*>(QStringLiteral("btnTreT10Ku")));
        QCOMPARE(course.chart()->size(), QSize(385, 225));
        QTest::mouseClick(course.findChild<QPushButton*>(QStringLiteral("btnTreForeKu")), Qt::LeftButton);
        QCOMPARE(f.wb.state().TreSlot[1], 2);
        QCOMPARE(course.grab().toImage().pixelColor(10, 10), f.pixel(KurssiImage, 10, 10));
        QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("btnTreClipGra")), Qt::LeftButton);
        auto* clip = main.findChild<QLabel*>(QStringLiteral("lblTreClip"));
        QCOMPARE(clip->text(), QStringLiteral("G-HUND"));
        QCOMPARE(clip->palette().color(QPalette::Window), QColor(Qt::yellow));
    }
};

QTEST_MAIN(TestTrend)
#include "test_trend.moc"
