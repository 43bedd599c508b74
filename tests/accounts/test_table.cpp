// The national accounts table: rows from the layout, the three views, the report
// with the layout's separators, and the table over the bundled model.
#include "accounts/table.h"
#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "core/workdir.h"
#include "forecast/workbench.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

// A small model: exogenous TSUC (1), endogenous QGDC (35), TINC (36), QGDP (37),
// UNMT (38); data year 3, forecast years 4 and 5.
struct Small {
    ModelState m;
    QStringList headings{QStringLiteral("TSUC%Subsidies                           bn curr.  "),
                         QStringLiteral("QGDC%GDP                                 bn curr.  ")};
    Small()
    {
        for (int i = 2; i <= NExo; ++i)
            headings.insert(1, QStringLiteral("X%1%Filler").arg(i, 3, 10, QChar(u'0')));
        headings << QStringLiteral("TINC%Indirect taxes                      bn curr.  ")
                 << QStringLiteral("QGDP%GDP price index                     2000=1    ")
                 << QStringLiteral("UNMT$Unemployment rate                   %         ");
        auto set = [this](ModelArray& a, int k, double y3, double y4, double y5) {
            a[3][static_cast<size_t>(k)] = y3;
            a[4][static_cast<size_t>(k)] = y4;
            a[5][static_cast<size_t>(k)] = y5;
        };
        set(m.XX, 1, 10, 12.3, 12.3);
        set(m.X, 1, 10, 12.3, 12.3);
        set(m.YY, 1, 2000, 2100, 2200);  // QGDC
        set(m.YY, 2, 200, 210, 231);     // TINC
        set(m.YY, 3, 1.1, 1.234, 1.25);  // QGDP
        set(m.YY, 4, 9.0, 8.5, 8.0);     // UNMT
        m.Z = m.YY;
        m.Z[5][1] = 2310;
    }
};

const QStringList kLayout{QStringLiteral("      ACCOUNTS"),
                          QStringLiteral("QGDC  GDP"),
                          QStringLiteral("TINC- Indirect taxes"),
                          QStringLiteral("TSUC  Subsidies"),
                          QStringLiteral("      ------"),
                          QStringLiteral("QGDC  GDP again"),
                          QStringLiteral("      ======"),
                          QStringLiteral("QGDP  Prices"),
                          QStringLiteral("UNMT  Unemployment rate")};

} // namespace

TEST(AccountsTable, RowsViewsAndSigns)
{
    Small s;
    AccountsTable t;
    t.setUp(kLayout, s.headings, s.m);
    ASSERT_EQ(t.rows().size(), 7u); // the separators are not rows
    EXPECT_EQ(t.header()[3], QStringLiteral("2003"));
    EXPECT_EQ(t.header()[5], QStringLiteral("2005"));
    const auto& c = t.cells();
    EXPECT_EQ(c[0][2], QString());                     // a text row without a unit
    EXPECT_EQ(c[1][2], QStringLiteral("$y"));
    EXPECT_EQ(c[3][2], QStringLiteral("$x"));
    EXPECT_EQ(c[2][3].trimmed(), QStringLiteral("-200")); // the sign flag in the data year
    EXPECT_EQ(c[5][3].trimmed(), QStringLiteral("1.100"));

    // "%-muutos": the change of the number shown (-200 to -210 is 5 %), the reversed
    // item marked in its label; exogenous rows have no alternative.
    EXPECT_EQ(c[2][4].trimmed(), QStringLiteral("5.0"));
    EXPECT_EQ(c[2][5].trimmed(), QStringLiteral("10"));
    EXPECT_EQ(c[2][0], QStringLiteral("Indirect taxes (\u2212)"));
    EXPECT_EQ(c[1][0], QStringLiteral("GDP"));
    EXPECT_EQ(c[2][1].trimmed(), t.rows()[2].unit.trimmed());
    EXPECT_EQ(c[1][7].trimmed(), QStringLiteral("10"));
    EXPECT_TRUE(c[3][6].isEmpty());
    EXPECT_TRUE(c[3][7].isEmpty());
    EXPECT_EQ(c[5][4].trimmed(), QStringLiteral("12"));  // 12.18 %: no decimals above 9.5
    EXPECT_EQ(c[6][4].trimmed(), QStringLiteral("-5.6"));

    // "Taso": three decimals for a price index, none for 12.3.
    t.output(AccountView::Level, s.m);
    EXPECT_EQ(c[5][4].trimmed(), QStringLiteral("1.234"));
    EXPECT_EQ(c[3][4].trimmed(), QStringLiteral("12"));
    EXPECT_EQ(c[2][4].trimmed(), QStringLiteral("-210"));
    EXPECT_EQ(c[6][4].trimmed(), QStringLiteral("8.5"));
    EXPECT_TRUE(c[3][6].isEmpty());

    // "Rakenne": shares of GDP; GDP's own rows read 100, the sign flag applies.
    t.output(AccountView::Structure, s.m);
    EXPECT_EQ(c[1][4].trimmed(), QStringLiteral("100"));
    EXPECT_EQ(c[4][5].trimmed(), QStringLiteral("100"));
    EXPECT_EQ(c[2][4].trimmed(), QStringLiteral("-10"));
    EXPECT_EQ(c[1][7].trimmed(), QStringLiteral("100")); // the alternative over its own GDP
    EXPECT_EQ(c[2][7].trimmed(), QStringLiteral("-10"));
    // The unit column follows the view: shares of GDP, then the units again.
    EXPECT_EQ(c[2][1].trimmed(), QStringLiteral("% of GDP"));
    EXPECT_EQ(c[0][1].trimmed(), QString()); // a text row has none
    t.output(AccountView::Level, s.m);
    EXPECT_EQ(c[2][1].trimmed(), t.rows()[2].unit.trimmed());
}

TEST(AccountsTable, ReportTakesItsSeparatorsFromTheLayout)
{
    Small s;
    AccountsTable t;
    t.setUp(kLayout, s.headings, s.m);
    const QStringList r = t.report(s.m, QStringLiteral("20261216-1200"), {QStringLiteral("Accounts"), QStringLiteral("Basic:"),
                                                                          QStringLiteral("Yours:"), QString()});
    EXPECT_TRUE(r[0].startsWith(QStringLiteral("Accounts:  20261216-1200")));
    EXPECT_EQ(r[1].size(), 50 + 10 + 6 + 1 + 6 * 4 + 8 + 6); // the header row's extra blank
    // Rows: header, ACCOUNTS, GDP, taxes, subsidies, "-", GDP again, "=", " ", ...
    EXPECT_TRUE(r[5].startsWith(QStringLiteral("Subsidies")));
    EXPECT_EQ(r[6], QString(102, u'-'));
    EXPECT_TRUE(r[7].startsWith(QStringLiteral("GDP again")));
    EXPECT_EQ(r[8], QString(102, u'='));
    EXPECT_EQ(r[9], QStringLiteral(" "));
    EXPECT_EQ(AccountsTable::reportTag(AccountView::Level), QStringLiteral("-mrd"));
}

// The bundled layouts over the started model.
TEST(AccountsTable, BundledTableFollowsTheForecastWorkbench)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(seedDirectory(QStringLiteral(VEMLA_DATA_DIR), dir.path(), &error));
    RecordingSink sink;
    Session session(sink);
    session.WorkDir = dir.path();
    ASSERT_TRUE(session.texts.load(session.textFile()));
    ASSERT_TRUE(session.startModel());
    AccountsWorkbench wb(session);
    ASSERT_TRUE(wb.setUp());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join(u'\n').toStdString();
    const AccountsTable& t = wb.table;
    ASSERT_EQ(t.rows().size(), 60u);

    // Shares: GDP reads 100 on its rows of both sections.
    wb.setView(AccountView::Structure);
    int hundreds = 0;
    for (size_t i = 0; i < t.rows().size(); ++i)
        if (t.rows()[i].symbol == QStringLiteral("QGDC") || t.rows()[i].symbol == QStringLiteral("QGDF")) {
            EXPECT_EQ(t.cells()[i][4].trimmed(), QStringLiteral("100")) << i;
            EXPECT_EQ(t.cells()[i][7].trimmed(), QStringLiteral("100")) << i;
            ++hundreds;
        }
    EXPECT_EQ(hundreds, 5);

    // A change of public consumption on the forecast workbench shows after "Vemla".
    wb.setView(AccountView::Level);
    size_t cecf = 0;
    for (size_t i = 0; i < t.rows().size(); ++i)
        if (t.rows()[i].symbol == QStringLiteral("CEGC"))
            cecf = i;
    const QString before = t.cells()[cecf][7];
    ModelState& m = session.model;
    m.X[5][1] *= 1.2; // central government consumption
    m.X[5][2] *= 1.2; // local government consumption
    EXPECT_TRUE(wb.TilHaveAnotherTry());
    EXPECT_NE(t.cells()[cecf][7], before);
    EXPECT_EQ(wb.counterText(), QStringLiteral("1.1"));

    // The report file carries the view's tag and the language.
    QStringList lines;
    const QString file = wb.ClipOutputTilit(&lines);
    EXPECT_TRUE(file.endsWith(QStringLiteral("ClipTilit-mrd-SU.txt")));
    const auto written = readTextLines(file);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, lines);
    EXPECT_EQ(lines.count(QString(102, u'=')), 6);
    EXPECT_EQ(lines.count(QString(102, u'-')), 7);

    // The CSV has every row and the three views.
    const QString csv = QDir(dir.path()).filePath(QStringLiteral("t.csv"));
    ASSERT_TRUE(wb.exportCsv(csv));
    const auto rows = readTextLines(csv);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 61);
    EXPECT_TRUE(rows->value(3).startsWith(QStringLiteral("QGDC,")));
    EXPECT_EQ(rows->value(3).count(u','), 3 + 12);
    EXPECT_EQ(sink.messages.size(), 1); // the report's message
}

TEST(AccountsTable, LayoutRowsThatNameNoVariableAreReportedWithTheirLines)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(seedDirectory(QStringLiteral(VEMLA_DATA_DIR), dir.path(), &error));
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Tilit-SU.txt"));
    auto layout = readTextLines(file);
    ASSERT_TRUE(layout && layout->size() > 5);
    (*layout)[3] = QStringLiteral("QGDX  BKT markkinahintaan");     // a mistyped symbol
    (*layout)[4] = QStringLiteral("TINC+ Välilliset verot");         // neither blank nor "-"
    ASSERT_TRUE(writeTextFileAtomic(file, *layout));
    RecordingSink sink;
    Session session(sink);
    session.WorkDir = dir.path();
    ASSERT_TRUE(session.texts.load(session.textFile()));
    ASSERT_TRUE(session.startModel());
    AccountsWorkbench wb(session);
    ASSERT_TRUE(wb.setUp()); // the table is still shown
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0], file + QStringLiteral(", rivi 4: \"QGDX\" ei ole mallin muuttuja; rivillä ei ole lukuja"));
    EXPECT_EQ(sink.messages[1],
              file + QStringLiteral(", rivi 5: sarakkeessa 5 on '+'; siinä pitäisi olla tyhjä tai '-' (arvo vastaluvuksi)"));
    EXPECT_EQ(wb.table.rows().size(), 60u);
}
