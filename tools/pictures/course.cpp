// The course pictures: small schematic pictures for the course texts, 560 x 300,
// in Finnish and English.

#include "tools/pictures/pages.h"

#include <QFontMetricsF>
#include <cmath>

namespace vemla::pictures {

namespace {

// A labelled box of a diagram.
void block(Canvas& c, const QRectF& r, const QString& title, const QString& sub, const QColor& fill, const QColor& line,
           int px = 13)
{
    // The box is drawn before the text so the text lies on top; with no second line the title is
    // centred in the whole box.
    c.box(r, fill, line);
    if (sub.isEmpty()) {
        c.plain(r, title, px, colour::ink, Qt::AlignCenter, true);
        return;
    }
    // The title takes the upper half, aligned to its bottom and moved 3 px down, and the second
    // line the lower half, aligned to its top, so the two lines meet near the box's middle.
    c.plain(QRectF(r.left(), r.top() + 3, r.width(), r.height() / 2), title, px, colour::ink, Qt::AlignHCenter | Qt::AlignBottom,
            true);
    // The second line is set smaller until it fits.
    int subPx = px - 2;
    // Starts two pixels below the title's size and shrinks one pixel at a time while the text is
    // wider than the box less an 8 px margin, never below 8; e.g. a 12 px title gives a 10 px
    // start. Text still too wide at 8 px is set at 8 as it is.
    while (subPx > 8 && QFontMetricsF(Canvas::font(subPx)).horizontalAdvance(sub) > r.width() - 8)
        --subPx;
    c.plain(QRectF(r.left() + 2, r.center().y() + 1, r.width() - 4, r.height() / 2 - 2), sub, subPx, colour::muted,
            Qt::AlignHCenter | Qt::AlignTop);
}

// A small arrow label.
void tag(Canvas& c, const QPointF& at, const QString& text, const QColor& col, Qt::Alignment a, int px = 11)
{
    // The label's box is the text's advance plus 4 px wide and one line high, and by default
    // centred on the point.
    const QFontMetricsF fm(Canvas::font(px, true));
    const double w = fm.horizontalAdvance(text) + 4, h = fm.height();
    double x = at.x() - w / 2, y = at.y() - h / 2;
    // AlignLeft puts the box left of the point, its right edge there, and AlignRight to its right;
    // AlignTop puts it above and AlignBottom below. E.g. text 40 px wide gives w 44, and at x 280
    // with AlignLeft the box starts at 236.
    if (a & Qt::AlignLeft)
        x = at.x() - w;
    else if (a & Qt::AlignRight)
        x = at.x();
    if (a & Qt::AlignTop)
        y = at.y() - h;
    else if (a & Qt::AlignBottom)
        y = at.y();
    c.plain(QRectF(x, y, w, h), text, px, col, Qt::AlignCenter, true);
}

// Five blocks on the 560-wide canvas: households at the left, firms at the right and the public
// sector, financial markets and rest of the world stacked in the middle column from x 205 to 355.
// Each kind of flow has its own colour, matching the block it passes through.
void circularFlow(Canvas& c)
{
    const Lang& L = c.lang();
    c.smallTitle(L.t("Tulojen kiertokulku (rahavirrat)", "The circular flow of income (money flows)"));
    const QColor fill(0xee, 0xf4, 0xfb);
    const QRectF house(12, 112, 108, 64), firms(440, 112, 108, 64);
    const QRectF pub(205, 40, 150, 44), fin(205, 122, 150, 44), row(205, 226, 150, 44);
    block(c, house, L.t("Kotitaloudet", "Households"), QString(), fill, colour::band, 14);
    block(c, firms, L.t("Yritykset", "Firms"), QString(), fill, colour::band, 14);
    block(c, pub, L.t("Julkinen sektori", "Public sector"), QString(), QColor(0xf3, 0xee, 0xf9), colour::purple);
    block(c, fin, L.t("Rahoitusmarkkinat", "Financial markets"), QString(), QColor(0xef, 0xf7, 0xf0), colour::green);
    block(c, row, L.t("Ulkomaat", "Rest of the world"), QString(), QColor(0xfd, 0xf3, 0xe3), colour::orange);

    // Income and consumption between households and firms.
    c.arrow(QPointF(firms.left(), 103), QPointF(house.right(), 103), colour::blue, 2.2, 9);
    // x 280 is halfway between the households' right edge (120) and the firms' left edge (440);
    // AlignTop sets the label just above the arrow at y 103.
    tag(c, QPointF(280, 103), L.t("tulot: palkat ja voitot", "income: wages and profits"), colour::blue, Qt::AlignTop);
    c.arrow(QPointF(house.right(), 188), QPointF(firms.left(), 188), colour::blue, 2.2, 9);
    tag(c, QPointF(280, 190), L.t("kulutus", "consumption"), colour::blue, Qt::AlignBottom);
    // Leakages and injections.
    c.arrow(QPointF(house.center().x() + 10, house.top()), QPointF(pub.left(), pub.center().y()), colour::purple, 2, 8);
    tag(c, QPointF(140, 82), L.t("verot", "taxes"), colour::purple, Qt::AlignLeft | Qt::AlignTop);
    c.arrow(QPointF(pub.right(), pub.center().y()), QPointF(firms.center().x() - 10, firms.top()), colour::purple, 2, 8);
    tag(c, QPointF(420, 82), L.t("julkiset menot", "public spending"), colour::purple, Qt::AlignRight | Qt::AlignTop);
    // Saving and investment both run at y 150, so they read as one flow through the financial
    // markets.
    c.arrow(QPointF(house.right(), 150), QPointF(fin.left(), 150), colour::green, 2, 8);
    tag(c, QPointF(162, 149), L.t("säästöt", "saving"), colour::green, Qt::AlignTop, 10);
    c.arrow(QPointF(fin.right(), 150), QPointF(firms.left(), 150), colour::green, 2, 8);
    tag(c, QPointF(397, 149), L.t("investoinnit", "investment"), colour::green, Qt::AlignTop, 10);
    // Exports arrive 20 px and imports leave 52 px from the firms' left edge, so the two arrows do
    // not cross at the firms' bottom.
    c.arrow(QPointF(row.right(), 236), QPointF(firms.left() + 20, firms.bottom()), colour::orange, 2, 8);
    tag(c, QPointF(400, 210), L.t("vienti", "exports"), colour::orange, Qt::AlignLeft | Qt::AlignTop);
    c.arrow(QPointF(firms.left() + 52, firms.bottom()), QPointF(row.right(), 262), colour::orange, 2, 8);
    tag(c, QPointF(440, 236), L.t("tuonti", "imports"), colour::orange, Qt::AlignRight | Qt::AlignBottom);
    // The legend fills the lower-left corner, below the households and left of the
    // rest-of-the-world block.
    c.text(QRectF(10, 214, 200, 80),
           L.t("<b>Vuodot:</b> säästöt, verot, tuonti<br><b>Ruiskeet:</b> investoinnit, julkiset menot, vienti",
               "<b>Leakages:</b> saving, taxes, imports<br><b>Injections:</b> investment, public spending, exports"),
           11, colour::ink);
}

void demandSupply(Canvas& c)
{
    const Lang& L = c.lang();
    c.smallTitle(L.t("Kokonaiskysyntä ja kokonaistarjonta", "Aggregate demand and aggregate supply"));
    Chart ch(c, QRectF(6, 34, 330, 262), Scale{0, 10, 10, 0}, Scale{0, 10, 10, 0}, L.t("tuotanto Y", "output Y"),
             L.t("hintataso P", "price level P"), 12);
    ch.frame(false, false, false, false);
    auto ad = [](double y) { return 9.0 - 0.8 * y; };
    auto ad2 = [](double y) { return 10.6 - 0.8 * y; };
    auto as = [](double y) { return 1.4 + 0.55 * y; };
    // The vertical long-run AS stands at Y* = 5.5, between the two equilibria.
    const double yStar = 5.5;
    ch.segment(yStar, 0.3, yStar, 9.7, colour::muted, 2.2);
    ch.label(yStar, 9.7, L.t("pitkän ajan AS", "long-run AS"), colour::muted, Qt::AlignRight | Qt::AlignBottom, 11, true);
    ch.curve(1.5, 9.5, as, colour::orange, 2.6);
    ch.label(9.5, as(9.5), QStringLiteral("AS"), colour::orange, Qt::AlignTop | Qt::AlignLeft, 13, true);
    ch.curve(1, 9.5, ad, colour::blue, 2.6);
    ch.label(1, ad(1), QStringLiteral("AD"), colour::blue, Qt::AlignTop, 13, true);
    ch.curve(2.5, 9.9, ad2, colour::blue, 2, Qt::DashLine);
    ch.label(2.5, ad2(2.5), QStringLiteral("AD′"), colour::blue, Qt::AlignTop, 13, true);
    // Equilibria: ad = as.
    const double y1 = (9.0 - 1.4) / 1.35, y2 = (10.6 - 1.4) / 1.35;
    // Dotted guides run from each equilibrium down to the output axis and across to the price
    // axis.
    ch.segment(y1, 0, y1, as(y1), colour::grid.darker(130), 1, Qt::DotLine);
    ch.segment(0, as(y1), y1, as(y1), colour::grid.darker(130), 1, Qt::DotLine);
    ch.segment(y2, 0, y2, as(y2), colour::grid.darker(130), 1, Qt::DotLine);
    ch.segment(0, as(y2), y2, as(y2), colour::grid.darker(130), 1, Qt::DotLine);
    ch.dots({y1, y2}, {as(y1), as(y2)}, colour::band, 5);
    ch.label(y1, as(y1), QStringLiteral("E"), colour::band, Qt::AlignLeft | Qt::AlignTop, 13, true);
    ch.label(y2, as(y2), QStringLiteral("E′"), colour::band, Qt::AlignRight | Qt::AlignTop, 13, true);
    // Y* is written at the foot of the vertical long-run line.
    ch.label(yStar, 0, QStringLiteral("Y*"), colour::muted, Qt::AlignBottom, 12, true);
    c.text(QRectF(345, 40, 205, 256),
           L.t("<b>AD</b>: kokonaiskysyntä. Kun hintataso nousee, reaalitulot ja kilpailukyky heikkenevät ja kysyntä "
               "pienenee.<br><b>AS</b>: kokonaistarjonta. Lyhyellä aikavälillä yritykset tuottavat enemmän korkeammilla "
               "hinnoilla; pitkällä aikavälillä tuotanto on potentiaalisella tasolla Y*.<br><b>AD → AD′</b>: kysynnän kasvu "
               "nostaa ensin tuotantoa ja hintoja (E → E′).",
               "<b>AD</b>: aggregate demand. When the price level rises, real incomes and competitiveness weaken and demand "
               "falls.<br><b>AS</b>: aggregate supply. In the short run firms produce more at higher prices; in the long run "
               "output is at its potential level Y*.<br><b>AD → AD′</b>: a rise in demand first raises both output and prices "
               "(E → E′)."),
           11);
}

// A made-up annual series for the fluctuation picture: 0..1 of the period.
double noise(int k)
{
    // A fixed sequence of numbers in -1..1 (a linear congruential generator).
    unsigned v = 12345u;
    // The state starts again from the same seed and is advanced k + 1 times on every call, so
    // noise(k) is the same number every run; unsigned arithmetic wraps instead of overflowing.
    for (int i = 0; i <= k; ++i)
        v = v * 1103515245u + 12345u;
    // Bits 16 to 30 give 0..32767, and dividing by 16383.5 and taking 1 maps them to −1..1: 0
    // gives −1, 32767 gives 1.
    return static_cast<double>((v >> 16) & 0x7fff) / 16383.5 - 1.0;
}

// Four panels in a 2×2 grid, each 265×124, at x 10 or 285 and y 34 or 166. Each panel makes 48
// values from 0 to 1 by its own rule and draws them as one line.
void fluctuations(Canvas& c)
{
    const Lang& L = c.lang();
    c.smallTitle(L.t("Taloudellisen vaihtelun lajit", "Types of economic fluctuation"));
    struct Panel {
        const char* fi;
        const char* en;
        const char* fiNote;
        const char* enNote;
        QColor col;
    };
    const Panel panels[4] = {
        {"Trendi", "Trend", "pitkän ajan kasvu", "long-run growth", colour::orange},
        {"Suhdannevaihtelu", "Business cycle", "nousut ja laskut, 4–10 v", "booms and slumps, 4–10 years", colour::blue},
        {"Kausivaihtelu", "Seasonal variation", "toistuu joka vuosi", "repeats every year", colour::green},
        {"Satunnaisvaihtelu", "Random variation", "ennakoimaton", "unpredictable", colour::red},
    };
    const int n = 48; // quarters
    for (int i = 0; i < 4; ++i) {
        const double x0 = 10 + (i % 2) * 275, y0 = 34 + (i / 2) * 132;
        const QRectF r(x0, y0, 265, 124);
        c.box(r, QColor(0xfa, 0xfb, 0xfd), colour::grid.darker(110));
        c.plain(QRectF(x0 + 8, y0 + 3, 250, 18), L.t(panels[i].fi, panels[i].en), 13, colour::ink,
                Qt::AlignLeft | Qt::AlignVCenter, true);
        c.plain(QRectF(x0 + 8, y0 + 20, 250, 16), L.t(panels[i].fiNote, panels[i].enNote), 11, colour::muted,
                Qt::AlignLeft | Qt::AlignVCenter);
        std::vector<double> xs, ys;
        for (int k = 0; k < n; ++k) {
            double v = 0;
            switch (i) {
            case 0:
                // The trend rises straight from 0.15 to 0.85 over the 48 quarters.
                v = 0.15 + 0.7 * k / (n - 1.0);
                break;
            case 1:
                // The cycle is a sine of amplitude 0.35 with a period of 26 quarters, so just
                // under two cycles show.
                v = 0.5 + 0.35 * std::sin(2 * M_PI * k / 26.0);
                break;
            case 2:
                // The seasonal pattern repeats every four quarters: −0.25, 0.1, 0.35, −0.05 around
                // 0.5.
                v = 0.5 + (k % 4 == 0 ? -0.25 : k % 4 == 1 ? 0.1 : k % 4 == 2 ? 0.35 : -0.05);
                break;
            default:
                // The random panel moves at most 0.3 each way from 0.5.
                v = 0.5 + 0.3 * noise(k);
                break;
            }
            // x runs from 14 px inside the panel to 14 px from its right edge; v = 0 lands on y0 +
            // 112 and v = 1 on y0 + 32, so 0.5 falls on y0 + 72.
            xs.push_back(x0 + 14 + (r.width() - 28) * k / (n - 1.0));
            ys.push_back(y0 + 112 - 80 * v);
        }
        QPainter& p = c.p();
        // The painter's state is saved and restored so this pen does not carry over to later
        // drawing.
        p.save();
        p.setPen(QPen(colour::grid.darker(125), 1));
        p.drawLine(QPointF(x0 + 12, y0 + 112), QPointF(x0 + r.width() - 12, y0 + 112));
        // Panels 1 to 3 swing around 0.5, so they get a middle line at y0 + 72; the trend panel
        // has only its baseline.
        if (i > 0)
            p.drawLine(QPointF(x0 + 12, y0 + 72), QPointF(x0 + r.width() - 12, y0 + 72));
        QPolygonF poly;
        for (size_t k = 0; k < xs.size(); ++k)
            poly << QPointF(xs[k], ys[k]);
        p.setPen(QPen(panels[i].col, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(poly);
        p.restore();
    }
}

// Three stacked bars, one for each way of measuring GDP; each side's shares are percentages that
// add up to 100 (69+20+9+2, 72+17+11, 33+38+18+11).
void accounts(Canvas& c)
{
    const Lang& L = c.lang();
    c.smallTitle(L.t("Kansantalouden tilinpito: BKT kolmelta puolelta", "National accounts: GDP three ways"));
    struct Part {
        const char* fi;
        const char* en;
        double share;
        QColor col;
    };
    struct Side {
        const char* fi;
        const char* en;
        std::vector<Part> parts;
    };
    const QColor c1(0x3a, 0x7d, 0xc0), c2(0x7f, 0xb0, 0xdd), c3(0xe0, 0x8a, 0x3c), c4(0xf2, 0xc0, 0x8d);
    const std::vector<Side> sides{
        {"Käyttö (menot)",
         "Expenditure",
         {{"yksityinen kulutus C", "private consumption C", 69, c1},
          {"julkinen kulutus G", "public consumption G", 20, c2},
          {"investoinnit I", "investment I", 9, c3},
          {"nettovienti X − M", "net exports X − M", 2, c4}}},
        {"Tuotanto",
         "Production",
         {{"arvonlisäys, yritykset", "value added, business", 72, c1},
          {"arvonlisäys, julkinen", "value added, public", 17, c2},
          {"tuoteverot − tuet", "taxes − subsidies", 11, c4}}},
        {"Tulot",
         "Income",
         {{"palkat", "wages", 33, c1},
          {"toimintaylijäämä ja yrittäjätulot", "operating surplus and mixed income", 38, c2},
          {"pääoman kuluminen", "consumption of fixed capital", 18, c3},
          {"tuotantoverot − tuet", "taxes − subsidies", 11, c4}}},
    };
    const double top = 56, height = 196, barW = 38;
    for (size_t s = 0; s < sides.size(); ++s) {
        // Sides stand 183 px apart: at x 10, 193 and 376.
        const double x0 = 10 + s * 183.0;
        c.plain(QRectF(x0, 34, 176, 20), L.t(sides[s].fi, sides[s].en), 13, colour::band, Qt::AlignLeft | Qt::AlignVCenter, true);
        double y = top;
        for (const Part& p : sides[s].parts) {
            // A part's height is its share of 196 px, e.g. 69 % gives about 135 px; a side adding
            // up to 100 ends exactly at top + height, where "= GDP" is written.
            const double h = height * p.share / 100;
            // One pixel less than the height leaves a thin gap between parts.
            c.p().fillRect(QRectF(x0, y, barW, h - 1), p.col);
            // The label box is at least 14 px high, so a small share such as 2 % (about 4 px)
            // still gets a full line of text, reaching past its part.
            c.text(QRectF(x0 + barW + 5, y, 172 - barW - 6, std::max(h, 14.0)), L.t(p.fi, p.en), 11, colour::ink,
                   Qt::AlignVCenter);
            y += h;
        }
        c.plain(QRectF(x0, top + height + 1, 80, 16), L.t("= BKT", "= GDP"), 11, colour::ink, Qt::AlignLeft | Qt::AlignVCenter,
                true);
    }
    // The shares are fixed numbers in this code, not read from the economy.
    c.text(QRectF(10, 268, 540, 30),
           L.t("Sama summa kolmesti: mihin tulot käytetään, missä ne tuotetaan ja kenelle ne maksetaan. "
               "Menojen ja tulojen osuudet ovat Vemlan aineistosta vuodelta 1995.",
               "The same sum three ways: what income is spent on, where it is produced and to whom it is paid. "
               "The shares of expenditure and income are those of Vemla's data in 1995."),
           11, colour::muted);
}

// Blocks lie on a grid of columns at x 12 + 137i and rows at y 46 + 84j, each 112×44. Demand spans
// columns 1 and 2 (x 149 to 398) and imports are 30 px narrower, leaving room for their arrow.
void modelDiagram(Canvas& c)
{
    const Lang& L = c.lang();
    c.smallTitle(L.t("Orso-malli lohkokaaviona", "The Orso model as a block diagram"));
    auto col = [](int i) { return 12.0 + i * 137.0; };
    const double w = 112, h = 44;
    auto row = [](int j) { return 46.0 + j * 84.0; };
    const QColor demand(0xee, 0xf4, 0xfb), supply(0xfd, 0xf3, 0xe3), pub(0xf3, 0xee, 0xf9);
    const QRectF rPub(col(0), row(0), w, h), rDem(col(1), row(0), col(2) + w - col(1), h), rExp(col(3), row(0), w, h);
    const QRectF rInc(col(0), row(1), w, h), rOut(col(1), row(1), w, h), rEmp(col(2), row(1), w, h);
    const QRectF rImp(col(3), row(1), w - 30, h);
    const QRectF rWag(col(2), row(2), w, h), rPri(col(3), row(2), w, h);
    block(c, rPub, L.t("Julkinen sektori", "Public sector"), L.t("verot, menot", "taxes, spending"), pub, colour::purple, 12);
    block(c, rDem, L.t("Kysyntä", "Demand"), QStringLiteral("C + I + G + X − M"), demand, colour::band, 12);
    block(c, rExp, L.t("Vienti", "Exports"), L.t("maailmankauppa", "world trade"), demand, colour::band, 12);
    // Disposable income is consumption plus net saving (an assumption) less direct
    // taxes: it is not built from output or wages in this model.
    block(c, rInc, L.t("Tulot", "Income"), L.t("kulutus + säästö", "consumption + saving"), demand, colour::band, 12);
    block(c, rOut, L.t("Tuotanto", "Output"), L.t("BKT", "GDP"), demand, colour::band, 12);
    block(c, rImp, L.t("Tuonti", "Imports"), L.t("BKT:n mukaan", "follow GDP"), demand, colour::band, 11);
    block(c, rEmp, L.t("Työllisyys", "Employment"), L.t("työttömyysaste", "unemployment rate"), supply, colour::orange, 12);
    block(c, rWag, L.t("Palkat", "Wages"), L.t("hinnat, työttömyys", "prices, unemployment"), supply, colour::orange, 12);
    block(c, rPri, L.t("Hinnat", "Prices"), L.t("palkat, tuontihinnat", "wages, import prices"), supply, colour::orange, 12);

    const QColor a = colour::axis;
    // Public sector and exports feed demand; demand sets output, output employment, employment
    // wages and wages prices; prices go back to exports, imports back to demand, and public sector
    // through income to demand.
    c.arrow(QPointF(rPub.right(), rPub.center().y()), QPointF(rDem.left(), rDem.center().y()), a, 1.8, 8);
    c.arrow(QPointF(rExp.left(), rExp.center().y()), QPointF(rDem.right(), rDem.center().y()), a, 1.8, 8);
    // This arrow drops straight down at output's centre, from the wide demand block's bottom to
    // output's top.
    c.arrow(QPointF(rOut.center().x(), rDem.bottom()), QPointF(rOut.center().x(), rOut.top()), a, 1.8, 8);
    c.arrow(QPointF(rOut.right(), rOut.center().y()), QPointF(rEmp.left(), rEmp.center().y()), a, 1.8, 8);
    c.arrow(QPointF(rImp.left() + 16, rImp.top()), QPointF(rDem.right() - 14, rDem.bottom()), a, 1.8, 8);
    c.arrow(QPointF(rEmp.center().x(), rEmp.bottom()), QPointF(rWag.center().x(), rWag.top()), a, 1.8, 8);
    c.arrow(QPointF(rWag.right(), rWag.center().y()), QPointF(rPri.left(), rPri.center().y()), a, 1.8, 8);
    c.arrow(QPointF(rPri.right() - 14, rPri.top()), QPointF(rExp.right() - 14, rExp.bottom()), a, 1.8, 8);
    c.arrow(QPointF(rPub.center().x(), rPub.bottom()), QPointF(rInc.center().x(), rInc.top()), a, 1.8, 8);
    c.arrow(QPointF(rInc.right() - 14, rInc.top()), QPointF(rDem.left() + 12, rDem.bottom()), a, 1.8, 8);

    // Arrow tags sit in the gaps just below row 0 and below row 1, placed from the blocks' edges
    // so they follow the grid.
    tag(c, QPointF(rInc.right() + 2, rPub.bottom() + 20), L.t("kulutus", "consumption"), colour::band, Qt::AlignRight, 10);
    tag(c, QPointF(rPub.center().x() + 4, rPub.bottom() + 20), L.t("verot", "taxes"), colour::purple, Qt::AlignRight, 10);
    tag(c, QPointF(rImp.left() + 4, rImp.top() - 12), QStringLiteral("− M"), colour::band, Qt::AlignRight, 10);
    tag(c, QPointF(rPri.right() - 10, rEmp.bottom() + 14), L.t("kilpailukyky", "competitiveness"), colour::orange,
        Qt::AlignLeft, 10);
    // This note fills row 2 under columns 0 and 1, where no block stands: width col(2) − col(0) −
    // 14 = 260 px.
    c.text(QRectF(col(0), row(2) - 2, col(2) - col(0) - 14, h + 6),
           L.t("Käytettävissä oleva tulo on kulutus plus nettosäästö (oletus) vähennettynä välittömillä veroilla.",
               "Disposable income is consumption plus net saving (an assumption) less direct taxes."),
           10, colour::muted);
    c.text(QRectF(col(0), row(2) + h + 8, 540, 40),
           L.t("Kysyntä määrää tuotannon ja työllisyyden; palkat ja hinnat vaikuttavat takaisin kilpailukyvyn kautta.",
               "Demand sets output and employment; wages and prices feed back through competitiveness."),
           11, colour::muted);
}

void lossPicture(Canvas& c)
{
    const Lang& L = c.lang();
    c.smallTitle(L.t("Epäsymmetrinen tappiofunktio", "An asymmetric loss function"));
    // A target near the basic forecast's unemployment rate, as in the game's environments.
    const double T = 4, wo = 3, wu = 1;
    // Each side is weight times squared miss: 3 above the target and 1 below.
    auto loss = [&](double y) { return (y > T ? wo : wu) * (y - T) * (y - T); };
    Chart ch(c, QRectF(6, 34, 330, 262), Scale{1, 7, 1, 0}, Scale{0, 12, 4, 0}, L.t("työttömyysaste, %", "unemployment rate, %"),
             L.t("tappio", "loss"), 12);
    ch.frame();
    ch.curve(1, T, loss, colour::blue, 2.8);
    ch.curve(T, 7, loss, colour::red, 2.8);
    ch.segment(T, 0, T, 12, colour::green, 1.6, Qt::DashLine);
    ch.label(T, 11.3, L.t("tavoite", "target"), colour::green, Qt::AlignRight, 12, true);
    // One point either side of the target: loss(5) = 3 · 1² = 3 and loss(3) = 1 · 1² = 1. The
    // labels are fixed strings, so they must be changed with wo and wu.
    ch.dots({T + 1, T - 1}, {loss(T + 1), loss(T - 1)}, colour::band, 5);
    ch.label(T + 1, loss(T + 1), QStringLiteral("3"), colour::band, Qt::AlignRight, 12, true);
    ch.label(T - 1, loss(T - 1), QStringLiteral("1"), colour::band, Qt::AlignLeft | Qt::AlignTop, 12, true);
    c.text(QRectF(345, 40, 205, 256),
           L.t("Tappio kasvaa poikkeaman neliönä, mutta eri painoin: kun työttömyys on prosenttiyksikön tavoitetta korkeampi, "
               "tappio on 3; yhtä paljon matalampi maksaa vain 1.<br><br>"
               "Politiikkapelissä näin lasketaan kunkin tavoitteen tappio kumpanakin vuonna, ja ne lasketaan yhteen.",
               "The loss grows with the square of the miss, but with different weights: unemployment one point above the "
               "target costs 3, the same amount below costs only 1.<br><br>"
               "In the policy game the loss of each target in both years is found like this, and the losses are added up."),
           12);
}

} // namespace

// Each drawer appears twice, Finnish then English, with the en flag choosing the language; the
// file names are used as they stand by PictureNames and MakePictures.
std::vector<CoursePicture> CoursePictures()
{
    return {
        {QStringLiteral("Kiertokulku-SU.jpg"), false, circularFlow},
        {QStringLiteral("Kiertokulku-EN.jpg"), true, circularFlow},
        {QStringLiteral("KysyntaTarjonta-SU.jpg"), false, demandSupply},
        {QStringLiteral("KysyntaTarjonta-EN.jpg"), true, demandSupply},
        {QStringLiteral("TaloudVaihtelunLajit-rato1310.jpg"), false, fluctuations},
        {QStringLiteral("TaloudVaihtelunLajit-EN.jpg"), true, fluctuations},
        {QStringLiteral("Tilinpito-SU.jpg"), false, accounts},
        {QStringLiteral("Tilinpito-EN.jpg"), true, accounts},
        {QStringLiteral("Mallikaavio-SU.jpg"), false, modelDiagram},
        {QStringLiteral("Mallikaavio-EN.jpg"), true, modelDiagram},
        {QStringLiteral("Tappio-SU.jpg"), false, lossPicture},
        {QStringLiteral("Tappio-EN.jpg"), true, lossPicture},
    };
}

} // namespace vemla::pictures
