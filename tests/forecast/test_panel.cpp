// The forecast panel and the correction window on Qt's offscreen platform.
#include "core/messages.h"
#include "forecast/corrparams.h"
#include "forecast/panel.h"
#include "forecast/print.h"
#include "forecast/valueimage.h"
#include "model/setup.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace vemla;

// Qt Test runs each private slot as a separate case, and each case builds its own Fixture, so no
// model, panel or message state carries over from one case to the next.
class TestForecastPanel : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in declaration order, and each takes a reference to the one before it:
        // sink before session, session before wb, and wb before both panels. Reordering them would
        // hand out references to unbuilt objects.
        RecordingSink sink;
        Session session{sink};
        ForecastWorkbench wb{session};
        // Both panels view the same workbench, so an edit made through either copy changes the one
        // shared model.
        ForecastPanel main{wb, MainCopy};
        ForecastPanel course{wb, CourseCopy};
        Fixture()
        {
            session.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
            session.texts.load(session.textFile());
            session.startModel();
            // Both panels refresh on every change, which is why the course copy shows the same
            // text as the main copy after an edit in either. The lambda captures this, so the
            // Fixture must stay where it was built.
            wb.changed = [this] {
                main.refresh();
                course.refresh();
            };
            // changed is assigned before setUp and ForOrsoMain run, so any change they announce
            // already reaches both panels.
            wb.setUp();
            wb.ForOrsoMain();
        }
    };

    // The click goes to the viewport at the cell's centre. visualItemRect is relative to the
    // viewport, so the cell is scrolled into view first; a cell off-screen would otherwise take
    // the click at a point outside the viewport.
    static void clickCell(QTableWidget* grid, int row, int col)
    {
        grid->scrollToItem(grid->item(row, col));
        const QRect rect = grid->visualItemRect(grid->item(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

private Q_SLOTS:
    // The course copy's widgets carry "Ku" in their names, so the same workbench code can find
    // either copy's widgets by name.
    void namesOfBothCopies()
    {
        Fixture f;
        QCOMPARE(f.main.exogenousGrid()->objectName(), QStringLiteral("sgrForExogenous"));
        QCOMPARE(f.course.exogenousGrid()->objectName(), QStringLiteral("sgrForKuExogenous"));
        QVERIFY(f.course.findChild<QPushButton*>(QStringLiteral("btnForOrsoKu")));
        QVERIFY(f.course.findChild<QPushButton*>(QStringLiteral("btnForMinusKu")));
        QVERIFY(f.course.findChild<QWidget*>(QStringLiteral("Label12")));
        QVERIFY(f.main.findChild<QWidget*>(QStringLiteral("lblForDe6")));
        QVERIFY(f.course.findChild<QWidget*>(QStringLiteral("lblForKuDe6")));
        QCOMPARE(f.main.exogenousGrid()->rowCount(), 34);
        QCOMPARE(f.main.endogenousGrid()->rowCount(), 60);
    }

    // The fourth argument picks a 1-based character to highlight, 5 being the last of "  2.5", and
    // 0 highlights none. The character's box ends 3 pixels from the right edge. With a "5" w
    // pixels wide, it starts at 71 - w - 3.
    void highlightOfTheLastCharacter()
    {
        const QString text = QStringLiteral("  2.5");
        const QImage img = paintValueImage(QSize(71, 28), text, 5, 19);
        QCOMPARE(img.size(), QSize(71, 28));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(19);
        font.setBold(true);
        const int w = QFontMetrics(font).horizontalAdvance(QStringLiteral("5"));
        const int left = 71 - w - 3;
        // Aqua just inside the last character's box, teal right of it and left of it.
        QCOMPARE(img.pixelColor(left + 1, 3), ValueImageHighlight);
        // x = 69 lies in the 3-pixel margin right of the box, which keeps the background.
        QCOMPARE(img.pixelColor(71 - 2, 3), ValueImageBackground);
        QCOMPARE(img.pixelColor(left - 1, 3) == ValueImageHighlight, false);
        const QImage plain = paintValueImage(QSize(71, 28), text, 0, 19);
        for (int x = 0; x < 71; ++x)
            for (int y = 0; y < 28; ++y)
                QVERIFY(plain.pixelColor(x, y) != ValueImageHighlight);
    }

    // Row 0 is variable 1 (SelVa is 1-based). One step from each copy's plus button lands on the
    // same variable. The solve button then makes try 1.
    void guiRoundTripSolvesAsTheEngine()
    {
        Fixture f;
        // Choose the first exogenous variable's first year, step it up and solve.
        clickCell(f.main.exogenousGrid(), 0, 5);
        QCOMPARE(f.wb.state().SelVa, 1);
        QTest::mouseClick(f.main.findChild<QPushButton*>(QStringLiteral("btnForPlus")), Qt::LeftButton);
        QTest::mouseClick(f.course.findChild<QPushButton*>(QStringLiteral("btnForKuPlus")), Qt::LeftButton);
        QTest::mouseClick(f.main.findChild<QPushButton*>(QStringLiteral("btnForVemla")), Qt::LeftButton);
        QCOMPARE(f.session.model.TryNo, 1);
        // gui is a copy, so the engine run below cannot change the numbers it is compared with.
        const ModelState gui = f.session.model;
        // The course copy shows the same assumption text.
        QCOMPARE(f.course.exogenousGrid()->item(0, 5)->text(), f.main.exogenousGrid()->item(0, 5)->text());

        // The engine on its own: the same start, the same assumptions, one re-solve.
        RecordingSink sink;
        Session engine(sink);
        engine.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
        QVERIFY(engine.startModel());
        ModelState& m = engine.model;
        // Only the forecast years after NND take the GUI's assumptions. Z is then compared from
        // NND on for every endogenous variable.
        for (int i = m.NND + 1; i <= m.NNF; ++i) {
            m.YD[static_cast<size_t>(i)] = m.YY[static_cast<size_t>(i)];
            m.X[static_cast<size_t>(i)] = gui.X[static_cast<size_t>(i)];
        }
        QVERIFY(engine.resolve().ok());
        for (int i = m.NND; i <= m.NNF; ++i)
            for (size_t j = 1; j <= NEndo; ++j)
                QCOMPARE(m.Z[static_cast<size_t>(i)][j], gui.Z[static_cast<size_t>(i)][j]);
    }

    void correctionWindow()
    {
        Fixture f;
        ModelState& m = f.session.model;
        CorrParamsWindow w(f.session);
        w.fill();
        QTableWidget* g = w.grid();
        QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("Muuttuja"));
        QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral(" 2003"));
        QCOMPARE(g->horizontalHeaderItem(3)->text(), QStringLiteral(" 2005"));
        QVERIFY(!(g->item(0, 0)->flags() & Qt::ItemIsSelectable));
        // Valmis without edits stores the shown values, rounded to one decimal.
        m.CP[4][1] = 1.26;
        w.fill();
        QCOMPARE(g->item(0, 2)->text(), QStringLiteral("  1.3"));
        w.valmis();
        QCOMPARE(m.CP[4][1], 1.3);
        // Nollaus keeps the data-year column.
        g->item(1, 1)->setText(QStringLiteral("2.5"));
        g->item(1, 2)->setText(QStringLiteral("4.5"));
        // storeRow takes the parameter number, so 2 stores grid row 1: CP[3][2] gets 2.5 and
        // CP[4][2] gets 4.5.
        w.storeRow(2);
        QCOMPARE(m.CP[3][2], 2.5);
        // After Nollaus, CP[4][2] goes back from 4.5 to its CPB value, while the year-3 column
        // keeps 2.5.
        w.nollaus();
        QCOMPARE(m.CP[3][2], 2.5);
        QCOMPARE(m.CP[4][2], m.CPB[4][2]);
        // A text that does not read is reported with its field, and the value before stays.
        const double before = m.CP[5][3];
        g->item(2, 3)->setText(QStringLiteral("x1"));
        w.storeRow(3);
        QCOMPARE(m.CP[5][3], before);
        // On failure, all the sink's messages are printed joined by '|'.
        QVERIFY2(!f.sink.messages.isEmpty() && f.sink.messages.last().contains(QStringLiteral("\"x1\""))
                     && f.sink.messages.last().contains(m.CPSym[3].trimmed()),
                 qPrintable(f.sink.messages.join(u'|')));
        // Closing by the window manager stores the grid too.
        w.show();
        g->item(3, 2)->setText(QStringLiteral("7.0"));
        w.close();
        QCOMPARE(m.CP[4][4], 7.0);
    }

    void correctionLabelSwitches()
    {
        Fixture f;
        QWidget* c = f.main.findChild<QWidget*>(QStringLiteral("lblForC"));
        QVERIFY(f.wb.cPolCheck());
        QVERIFY(c->styleSheet().contains(QStringLiteral("red")));
        // The click turns the correction off and the label turns from red to blue. Clicking the
        // course copy's Label12 turns it back on, since both copies share one switch.
        QTest::mouseClick(c, Qt::LeftButton);
        QVERIFY(!f.wb.cPolCheck());
        QVERIFY(c->styleSheet().contains(QStringLiteral("blue")));
        QCOMPARE(c->toolTip(), f.session.texts.GetBlurb(96));
        QTest::mouseClick(f.course.findChild<QWidget*>(QStringLiteral("Label12")), Qt::LeftButton);
        QVERIFY(f.wb.cPolCheck());
    }

    void theoryRowsCycleAndColour()
    {
        Fixture f;
        QWidget* de = f.main.findChild<QWidget*>(QStringLiteral("lblForDe4"));
        QTest::mouseClick(de, Qt::LeftButton);
        // Label De4 drives Path[9]. That theory has two choices, so a second click, from either
        // copy, returns it to 1 and the basic colour.
        QCOMPARE(f.session.model.Path[9], 2);
        QCOMPARE(de->palette().color(QPalette::Window), QColor(0, 255, 0));
        QTest::mouseClick(f.course.findChild<QWidget*>(QStringLiteral("lblForKuDe4")), Qt::LeftButton);
        QCOMPARE(f.session.model.Path[9], 1);
        QCOMPARE(de->palette().color(QPalette::Window), QColor(192, 220, 192));
    }

    void keysMoveTheEditedVariableAndSolve()
    {
        Fixture f;
        // The panel is shown so the grid can take focus and receive the key events below.
        f.main.show();
        QTableWidget* grid = f.main.exogenousGrid();
        clickCell(grid, 2, 5);
        QCOMPARE(f.wb.state().SelVa, 3);
        auto* title = f.main.findChild<QLabel*>(QStringLiteral("lblForMuuttuja"));
        QCOMPARE(title->text(), f.session.model.XHdg[3].name.trimmed());
        // The arrow key moves the selection and the edited variable with it.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(f.wb.state().SelVa, 4);
        QCOMPARE(title->text(), f.session.model.XHdg[4].name.trimmed());
        // exo takes a 0-based row, so row 3 is variable 4, the one the Down key chose.
        const QString before = f.wb.exo(MainCopy, 3)[5];
        QTest::keyClick(grid, Qt::Key_Plus);
        QVERIFY(f.wb.exo(MainCopy, 3)[5] != before);
        const int tries = f.session.model.TryNo;
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(f.session.model.TryNo, tries + 1);
    }

    void printingToPdfIsWholeOrNothing()
    {
        // A target that takes the bytes and fails where a full disk shows (the
        // flush), or one that keeps them: the PDF is whole, or the old file stays.
        struct Target : AtomicWriteTarget {
            bool full = false;
            bool cancelled = false, committed = false;
            QByteArray bytes;
            bool open() override { return true; }
            qint64 write(const QByteArray& b) override
            {
                // Each write replaces bytes, so the checks at the end hold only if the whole PDF
                // comes in one write.
                bytes = b;
                return b.size();
            }
            bool flush() override
            {
                if (full)
                    errno = ENOSPC;
                return !full;
            }
            bool commit() override { return committed = true; }
            void cancel() override { cancelled = true; }
            // errorString gives a generic text. The test expects the message for errno ENOSPC
            // instead, so the reported error must come from errno set in flush.
            QString errorString() const override { return QStringLiteral("Unknown error"); }
        };
        Fixture f;
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15));
        Target ok;
        QString error;
        QVERIFY(WriteForecastGridsPdf(f.wb, a4, ok, &error));
        QVERIFY(ok.committed);
        QVERIFY(ok.bytes.startsWith("%PDF"));
        QVERIFY(ok.bytes.trimmed().endsWith("%%EOF"));
        Target full;
        full.full = true;
        QVERIFY(!WriteForecastGridsPdf(f.wb, a4, full, &error));
        QVERIFY(full.cancelled);
        QVERIFY(!full.committed);
        // A failing flush must cancel the target and never commit it, leaving the file that was
        // there before.
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }

    void sixCharacterValuesKeepTheirFirstDigit()
    {
        // The policy editor's image is 71 pixels wide; "409.43" at 19 pixels is wider.
        const QSize size(71, 28);
        // The size is reduced from 19 until the bold text fits 65 of the 71 pixels. "2.5" already
        // fits, so it stays at 19.
        const int px = FittedValuePixelSize(size, QStringLiteral("409.43"), 19);
        QVERIFY(px < 19);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(px);
        QVERIFY(QFontMetrics(f).horizontalAdvance(QStringLiteral("409.43")) <= size.width() - 6);
        QCOMPARE(FittedValuePixelSize(size, QStringLiteral("2.5"), 19), 19);
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestForecastPanel)
#include "test_panel.moc"
