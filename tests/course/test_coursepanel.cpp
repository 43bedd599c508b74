// The course tab and the studies windows on Qt's offscreen platform: a fixture
// course with every marker, pictures, the regression panel, the explanation
// windows, and the studies viewer's pictures.
#include "core/messages.h"
#include "core/textio.h"
#include "core/workdir.h"
#include "course/panel.h"
#include "course/regpanel.h"
#include "studies/windows.h"
#include "trend/panel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vemla;

class TestCoursePanel : public QObject {
    Q_OBJECT

    struct Fixture {
        QTemporaryDir dir;
        RecordingSink sink;
        Session session{sink};
        TrendWorkbench trend{session};
        CourseState state{sink};
        // The panel takes the copies it shows into its own widgets.
        QWidget* forecast = new QWidget;
        QWidget* policy = new QWidget;
        TrendPanel* chart = new TrendPanel(trend, TrendCopy::Course);
        std::unique_ptr<CoursePanel> panel;
        Fixture()
        {
            QString error;
            seedDirectory(QStringLiteral(VEMLA_DATA_DIR), dir.path(), &error);
            session.WorkDir = dir.path();
            session.texts.load(session.textFile());
            session.startModel();
            QImage picture(QSize(200, 100), QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            picture.save(QDir(dir.path()).filePath(QStringLiteral("Circle-1.jpg")), "JPEG");
            writeTextFileAtomic(QDir(dir.path()).filePath(QStringLiteral("kurTestiVemlaTrendi-SU.txt")),
                                {QStringLiteral("#Alku"), QStringLiteral("Ensimmäinen sivu."), QStringLiteral("£QGDF"),
                                 QString(), QStringLiteral("£circle-1.JPG"), QStringLiteral("Kuva."), QString(),
                                 QStringLiteral("#Yhtälö"), QStringLiteral("§CEPF-T1"), QString(),
                                 QStringLiteral("£NOPE"), QStringLiteral("£missing-picture.jpg"), QString()});
            trend.copyText = [](const QString&) {};
            trend.changed = [this] { chart->refresh(); };
            trend.TrendiMain();
            panel = std::make_unique<CoursePanel>(state, session, trend, chart, forecast, policy);
            panel->setListings(readTextLines(session.path(QStringLiteral("VemlaReg-SU.txt"))).value_or(QStringList{}),
                               session.model.TheoLines,
                               readTextLines(session.path(QStringLiteral("Vemla71-yhtalot.txt"))).value_or(QStringList{}));
            panel->loadCourses();
        }
        ~Fixture()
        {
            trend.changed = nullptr;
            panel.reset();
        }
        QPushButton* button(const char* name) { return panel->findChild<QPushButton*>(QString::fromLatin1(name)); }
    };

private Q_SLOTS:
    void aCourseWithEveryMarker()
    {
        Fixture f;
        QVERIFY(f.panel->selector()->findText(QStringLiteral("TestiVemlaTrendi")) >= 0);
        QVERIFY(f.panel->openCourse(QStringLiteral("TestiVemlaTrendi")));
        QCOMPARE(f.state.browser.CoursePos, 4);
        QVERIFY(f.panel->pageText()->toPlainText().startsWith(QStringLiteral("#Alku")));
        QCOMPARE(f.trend.state().ObsR.Syr, QStringLiteral("QGDF")); // "£QGDF" charted
        QVERIFY(f.button("btnPnlTolppaRgt")->isEnabled());
        // The picture page: the file is found whatever the case of its name.
        QTest::mouseClick(f.button("btnPnlTolppaRgt"), Qt::LeftButton);
        QVERIFY(!f.panel->picture()->pixmap().isNull());
        QVERIFY(f.sink.messages.isEmpty());
        auto* picturePanel = f.panel->findChild<QWidget*>(QStringLiteral("pnlKurssiKu"));
        QVERIFY(picturePanel->isVisibleTo(f.panel.get()));
        // The equation page shows the consumption equation on the regression panel,
        // in the place of the picture.
        QTest::mouseClick(f.button("btnPnlTolppaRgt"), Qt::LeftButton);
        QCOMPARE(f.state.regression.block().key, QStringLiteral("CEPF-T1"));
        QVERIFY(!picturePanel->isVisibleTo(f.panel.get()));
        QCOMPARE(f.trend.state().ObsR.Syr, QStringLiteral("CEPF"));
        auto* sel2 = f.panel->findChild<QLabel*>(QStringLiteral("lblSel2Ku"));
        QVERIFY(sel2->isVisibleTo(f.panel.get()));
        QVERIFY(!f.panel->findChild<QLabel*>(QStringLiteral("lblSel6Ku"))->isVisibleTo(f.panel.get()));
        QVERIFY(f.panel->findChild<QLabel*>(QStringLiteral("lblRoYMDKu"))->text().startsWith(QStringLiteral("Ro")));
        // Contribution lines: teal, then silver over them.
        QVERIFY(!f.state.regression.RangeToggle);
        f.panel->regressionPanel()->lblSelClick(2);
        QVERIFY(f.state.regression.RangeToggle);
        f.panel->regressionPanel()->lblSelClick(2);
        QVERIFY(!f.state.regression.RangeToggle);
        // A symbol and a picture that do not exist: a message each, the page stays.
        const QPixmap before = f.panel->picture()->pixmap();
        QTest::mouseClick(f.button("btnPnlTolppaRgt"), Qt::LeftButton);
        const QString course = f.state.browser.CourseFile;
        QCOMPARE(f.sink.messages,
                 (QStringList{course + QStringLiteral(", rivi 11: sarjatiedostossa ei ole sarjaa NOPE"),
                              course + QStringLiteral(", rivi 12: kuvaa missing-picture.jpg ei voi näyttää: "
                                                      "työhakemistossa ei ole sitä")}));
        QCOMPARE(f.panel->picture()->pixmap().cacheKey(), before.cacheKey());
        QVERIFY(!f.button("btnPnlTolppaRgt")->isEnabled());
        // A section of the list.
        auto* sections = f.panel->findChild<QListWidget*>(QStringLiteral("lbxTolppa"));
        QCOMPARE(sections->count(), 2);
        // From the keyboard: the arrow chooses a section, Return opens it.
        {
            const QString titleBefore = f.panel->findChild<QLabel*>(QStringLiteral("lblPnlTolppaOts2"))->text();
            sections->setFocus();
            sections->setCurrentRow(0);
            QTest::keyClick(sections, Qt::Key_Down);
            QTest::keyClick(sections, Qt::Key_Return);
            QCOMPARE(f.panel->findChild<QLabel*>(QStringLiteral("lblPnlTolppaOts2"))->text(), sections->item(1)->text());
            QVERIFY(titleBefore != sections->item(1)->text() || sections->currentRow() == 1);
        }
        // Stepping through the theories shows the chart panel's own variable buttons.
        QTest::mouseClick(f.panel->findChild<QPushButton*>(QStringLiteral("btnEqnR")), Qt::LeftButton);
        QCOMPARE(f.state.regression.block().key, QStringLiteral("CEPF-T2"));
        QCOMPARE(f.panel->findChild<QLabel*>(QStringLiteral("lblTeoKu1n"))->text(), QStringLiteral("2/5"));
        auto* varR = f.button("btnPnlKuvioR");
        QVERIFY(varR->isVisibleTo(f.panel.get()));
        QTest::mouseClick(varR, Qt::LeftButton);
        QCOMPARE(f.trend.state().ObsR.Syr, f.state.regression.eqVar(2));
        // A missing course: a message, the course shown stays.
        QVERIFY(!f.panel->openCourse(QStringLiteral("Nothing")));
        QVERIFY(f.state.browser.CourseFile.contains(QStringLiteral("TestiVemlaTrendi")));
        // Opening a course again starts without the picture of the one before.
        QVERIFY(f.panel->openCourse(QStringLiteral("TestiVemlaTrendi")));
        QVERIFY(f.panel->picture()->pixmap().isNull());
        QVERIFY(!f.panel->findChild<QWidget*>(QStringLiteral("pnlKurssiKu"))->isVisibleTo(f.panel.get()));
    }

    // A lesson on the teacher's own data: "£omat.csv:Vienti" charts a column of a CSV
    // table of the work directory as a bar chart; a table, a series or a cell that
    // is not there is said with the course line; a model symbol after it charts
    // the model's series again.
    void aChartLineNamesACsvTable()
    {
        Fixture f;
        auto write = [&f](const char* name, const QByteArray& bytes) {
            QFile file(QDir(f.dir.path()).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write("omat.csv", "Vuosi;Vienti;Tuonti\n2000;10,5;8\n2001;;9\n2002;12;10\n2003;13;11\n");
        write("rikki.csv", "Vuosi;A\n2000;1\n2001;x\n");
        writeTextFileAtomic(QDir(f.dir.path()).filePath(QStringLiteral("kurOmatTrendi-SU.txt")),
                            {QStringLiteral("#Omat"), QStringLiteral("Vienti omasta taulukosta."), QStringLiteral("£omat.csv:Vienti"),
                             QString(), QStringLiteral("£OMAT.CSV : tuon"), QString(), QStringLiteral("£omat.csv:Nope"),
                             QStringLiteral("£puuttuu.csv:X"), QStringLiteral("£rikki.csv:A"), QString(), QStringLiteral("£QGDF"),
                             QString()});
        f.panel->loadCourses();
        QVERIFY(f.panel->openCourse(QStringLiteral("OmatTrendi")));
        QVERIFY(f.sink.messages.isEmpty());
        QVERIFY(f.trend.showsTable());
        QCOMPARE(f.trend.state().ObsR.Hdr.trimmed(), QStringLiteral("Vienti"));
        QCOMPARE(f.trend.Yr0(), 1999);
        QCOMPARE(f.trend.state().type, ChartType::Histogram);
        // On the course image: bars for 2000 and 2002, none for the empty 2001.
        const ChartGeometry& g = f.trend.geometry(KurssiImage);
        auto centre = [&g](int i) { return (i - 1) * g.SlotW + g.SlotW / 2 + 3; };
        const QImage& img = f.trend.image(KurssiImage);
        QCOMPARE(img.pixelColor(centre(1), g.Base - 2), TrendColours::info());
        QCOMPARE(img.pixelColor(centre(2), g.Base - 2), QColor(Qt::white));
        QCOMPARE(img.pixelColor(centre(3), g.Base - 2), TrendColours::info());

        // The file's name in any case, the series by its symbol.
        QTest::mouseClick(f.button("btnPnlTolppaRgt"), Qt::LeftButton);
        QCOMPARE(f.trend.state().ObsR.Syr, QStringLiteral("TUON"));
        QVERIFY(f.sink.messages.isEmpty());

        QTest::mouseClick(f.button("btnPnlTolppaRgt"), Qt::LeftButton);
        const QString course = f.state.browser.CourseFile;
        QCOMPARE(f.sink.messages,
                 (QStringList{course + QStringLiteral(", rivi 7: taulukossa omat.csv ei ole sarjaa Nope"),
                              course + QStringLiteral(", rivi 8: työhakemistossa ei ole taulukkoa puuttuu.csv"),
                              course + QStringLiteral(", rivi 9: ") + QDir(f.dir.path()).filePath(QStringLiteral("rikki.csv"))
                                  + QStringLiteral(", rivi 3, sarake 2: \"x\" ei ole luku (sarja A)")}));
        QCOMPARE(f.trend.state().ObsR.Syr, QStringLiteral("TUON")); // the chart shown stays

        f.sink.clear();
        QTest::mouseClick(f.button("btnPnlTolppaRgt"), Qt::LeftButton);
        QVERIFY(f.sink.messages.isEmpty());
        QVERIFY(!f.trend.showsTable());
        QCOMPARE(f.trend.state().ObsR.Syr, QStringLiteral("QGDF"));
    }

    void theRhoWindowShowsTheValue()
    {
        StatisticWindow w(StatisticWindow::Rho, true);
        QVERIFY(w.value());
        QCOMPARE(w.objectName(), QStringLiteral("frmRhoSarjakorrelaatio"));
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("RhoSarjakorrelaatio")));
        StatisticWindow r2(StatisticWindow::RSquared, false);
        QVERIFY(r2.findChild<QLabel*>(QStringLiteral("KorjattuSelitysaste")));
        // The formula is drawn: not a blank picture.
        const QImage img = paintFormula(StatisticWindow::DurbinWatson);
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y)
            for (int x = 0; x < img.width() && !ink; ++x)
                ink = img.pixelColor(x, y).lightness() < 100;
        QVERIFY(ink);
        // The legend under the formula is in the user's language.
        const QImage fi = paintFormula(StatisticWindow::F, false, false);
        const QImage en = paintFormula(StatisticWindow::F, false, true);
        QCOMPARE(fi.copy(0, 0, 440, 105), en.copy(0, 0, 440, 105));
        QVERIFY(fi.copy(0, 105, 440, 45) != en.copy(0, 105, 440, 45));
    }

    void studiesAndListingWindows()
    {
        QTemporaryDir dir;
        QImage picture(QSize(300, 200), QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(QDir(dir.path()).filePath(QStringLiteral("Trendi-su-1.jpg")), "JPEG");
        QFile broken(QDir(dir.path()).filePath(QStringLiteral("Trendi-SU-2.jpg")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        RecordingSink sink;
        StudiesWindow w(dir.path(), QStringLiteral("SU"), 1, sink);
        w.openConcept(4);
        QCOMPARE(w.label()->text(), QStringLiteral("Trendi 1/2"));
        QVERIFY(!w.picture()->pixmap().isNull());
        const qint64 shown = w.picture()->pixmap().cacheKey();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnYhtRgt")), Qt::LeftButton);
        QCOMPARE(sink.messages.size(), 1); // the damaged picture is named, the page stays
        QVERIFY(sink.messages[0].contains(QStringLiteral("Trendi-SU-2.jpg")));
        QCOMPARE(w.picture()->pixmap().cacheKey(), shown);
        // A concept without pictures says so.
        w.openConcept(7);
        QVERIFY(w.picture()->text().contains(QStringLiteral("Tappiofunktio")));
        QVERIFY(w.picture()->size().width() <= 1010);

        writeTextFileAtomic(QDir(dir.path()).filePath(QStringLiteral("VemlaPM-SU.pas")), {QStringLiteral("program Orso;")});
        writeTextFileAtomic(QDir(dir.path()).filePath(QStringLiteral("VemlaReg-SU.txt")), {QStringLiteral("Avain: X")});
        ModelListingWindow m(dir.path(), QStringLiteral("SU"), sink);
        m.showListing(2);
        QCOMPARE(m.text()->toPlainText(), QStringLiteral("program Orso;"));
        auto* swap = m.findChild<QPushButton*>(QStringLiteral("btnRegMod"));
        QTest::mouseClick(swap, Qt::LeftButton);
        QCOMPARE(m.text()->toPlainText(), QStringLiteral("Avain: X"));
        QTest::mouseClick(swap, Qt::LeftButton);
        QCOMPARE(m.text()->toPlainText(), QStringLiteral("program Orso;"));
    }
};

QTEST_MAIN(TestCoursePanel)
#include "test_coursepanel.moc"
