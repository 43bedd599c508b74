// CSV tables of annual series: separators, decimal marks, quotes, encodings, gaps,
// the symbols made from the headers and finding a series by its name.
#include "core/messages.h"
#include "trend/csvtable.h"
#include "trend/stats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

CsvTable parsed(const QStringList& lines)
{
    RecordingSink sink;
    CsvTable t;
    CsvFault fault;
    EXPECT_TRUE(ParseCsvTable(lines, QStringLiteral("omat.csv"), sink, t, fault)) << fault.text.toStdString();
    return t;
}

double obs(const CsvTable& t, int series, int year)
{
    return t.series.at(static_cast<size_t>(series)).Obs[static_cast<size_t>(year - t.firstYear + 1)];
}

} // namespace

// The same table written the ways a spreadsheet or a statistics office writes it
// reads the same.
TEST(CsvTable, SeparatorsDecimalMarksAndQuotes)
{
    const QStringList forms[] = {
        {QStringLiteral("Vuosi;Vienti;\"Tuonti; mrd\""), QStringLiteral("1990;12,5;-3"), QStringLiteral("1991;13,25;4,0")},
        {QStringLiteral("Year,Vienti,\"Tuonti; mrd\""), QStringLiteral("1990,12.5,-3"), QStringLiteral("1991,\"13,25\",4.0")},
        {QStringLiteral("\tVienti\tTuonti; mrd"), QStringLiteral("1990\t12,5\t\u22123"), QStringLiteral("1991\t13.25\t4")},
        {QString(), QStringLiteral(" \"Vuosi\" ; \"Vienti\" ; \"Tuonti; mrd\" "), QStringLiteral("\"1990\";\"12,5\";\"-3\""),
         QStringLiteral("1991 ; 13,25 ; 4,0 "), QStringLiteral(";;"), QString(), QStringLiteral("   ")},
    };
    for (const QStringList& lines : forms) {
        SCOPED_TRACE(lines.join(u'|').toStdString());
        const CsvTable t = parsed(lines);
        EXPECT_EQ(t.firstYear, 1990);
        EXPECT_EQ(t.years, 2);
        ASSERT_EQ(t.series.size(), 2u);
        EXPECT_EQ(t.series[0].Hdr.trimmed(), QStringLiteral("Vienti"));
        EXPECT_EQ(t.series[1].Hdr.trimmed(), QStringLiteral("Tuonti; mrd"));
        EXPECT_EQ(obs(t, 0, 1990), 12.5);
        EXPECT_EQ(obs(t, 0, 1991), 13.25);
        EXPECT_EQ(obs(t, 1, 1990), -3.0);
        EXPECT_EQ(obs(t, 1, 1991), 4.0);
        EXPECT_EQ(t.series[0].nDr, 2);
        EXPECT_EQ(t.series[0].Sor, QStringLiteral("omat.csv"));
        EXPECT_EQ(t.series[0].Obs[3], 0.0); // after the last year, as in a series file
    }
    // "" inside quotes is a quotation mark; blanks inside a number are dropped.
    const CsvTable q = parsed({QStringLiteral("Vuosi;\"Vienti \"\"arvio\"\"\""), QStringLiteral("2000;1 234,5"),
                               QStringLiteral("2001;2\u00a0000")});
    EXPECT_EQ(q.series[0].Hdr.trimmed(), QStringLiteral("Vienti \"arvio\""));
    EXPECT_EQ(obs(q, 0, 2000), 1234.5);
    EXPECT_EQ(obs(q, 0, 2001), 2000.0);
}

// Empty cells and the statistics offices' ".." are gaps, not zeros; a year left
// out is a gap in every series.
TEST(CsvTable, GapsAreNotZeros)
{
    const CsvTable t = parsed({QStringLiteral("Vuosi;A;B"), QStringLiteral("1990;;1"), QStringLiteral("1991;2;.."),
                               QStringLiteral("1993;0;3")});
    EXPECT_EQ(t.years, 4);
    EXPECT_TRUE(IsGap(obs(t, 0, 1990)));
    EXPECT_EQ(obs(t, 0, 1991), 2.0);
    EXPECT_TRUE(IsGap(obs(t, 0, 1992)));
    EXPECT_TRUE(IsGap(obs(t, 1, 1992)));
    EXPECT_EQ(obs(t, 0, 1993), 0.0);
    EXPECT_TRUE(IsGap(obs(t, 1, 1991)));
    int NN1 = 0, NNN = 0;
    DefineNN1NNN(t.series[0], NN1, NNN);
    EXPECT_EQ(NN1, 2); // the leading gap is left out like a series file's leading zeros
    EXPECT_EQ(NNN, 2); // ... and so is the trailing zero
}

TEST(CsvTable, SymbolsFromTheHeaders)
{
    const CsvTable t = parsed({QStringLiteral("Vuosi;Vienti, mrd;Vienti, %;BKT;Työllisyys;%;;Vienti ja tuonti;"),
                               QStringLiteral("2000;1;2;3;4;5;6;7;")});
    QStringList symbols, names;
    for (const ObsReT& s : t.series) {
        symbols << s.Syr;
        names << s.Hdr.trimmed();
    }
    // The trailing column without a header or a value is dropped.
    EXPECT_EQ(symbols, (QStringList{QStringLiteral("VIEN"), QStringLiteral("VIE2"), QStringLiteral("BKT"),
                                    QStringLiteral("TYÖL"), QStringLiteral("S6"), QStringLiteral("S7"),
                                    QStringLiteral("VIE3")}));
    EXPECT_EQ(names[5], QStringLiteral("Sarake 7"));
    EXPECT_EQ(FindCsvSeries(t, QStringLiteral(" vienti, % ")), 1);
    EXPECT_EQ(FindCsvSeries(t, QStringLiteral("työl")), 3);
    EXPECT_EQ(FindCsvSeries(t, QString()), 0);
    EXPECT_EQ(FindCsvSeries(t, QStringLiteral("Tuonti")), -1);
}

// A spreadsheet's UTF-8 with a byte-order mark and an old Windows-1252 file read
// the same letters.
TEST(CsvTable, Encodings)
{
    QTemporaryDir dir;
    const QByteArray utf8 = QByteArrayLiteral("\xEF\xBB\xBFVuosi;Ty\xC3\xB6llisyys\r\n2000;1,5\r\n\r\n");
    const QByteArray cp1252 = QByteArrayLiteral("Vuosi;Ty\xF6llisyys\r\n2000;1,5\r\n");
    for (const QByteArray& bytes : {utf8, cp1252}) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("t.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        RecordingSink sink;
        CsvTable t;
        CsvFault fault;
        ASSERT_TRUE(ReadCsvTable(path, sink, t, fault)) << fault.text.toStdString();
        ASSERT_EQ(t.series.size(), 1u);
        EXPECT_EQ(t.series[0].Hdr.trimmed(), QStringLiteral("Työllisyys"));
        EXPECT_EQ(t.series[0].Obs[1], 1.5);
    }
}
