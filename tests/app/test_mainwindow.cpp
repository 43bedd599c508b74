// The main window on Qt's offscreen platform: start-up, tabs and menus, language
// switching, the end of the program and the pictures of the tabs.
#include "app/mainwindow.h"
#include "trend/panel.h"
#include "history/panel.h"
#include "history/chart.h"
#include "accounts/panel.h"
#include "equations/panel.h"
#include "app/texttables.h"
#include "app/menus.h"
#include "app/cli.h"
#include "forecast/corrparams.h"
#include "forecast/fanwindow.h"
#include "forecast/multiplierswindow.h"
#include "forecast/panel.h"
#include "forecast/theorieswindow.h"
#include "forecast/scenariodocument.h"
#include "policy/optimumwindow.h"
#include "policy/panel.h"
#include "core/helpers.h"
#include "core/messages.h"
#include "model/solver.h"
#include "model/setup.h"
#include "core/textio.h"
#include "core/workdir.h"

#include <functional>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QScreen>
#include <QShortcut>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

using namespace vemla;

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // A fresh copy of the bundled data set in a temporary work directory.
    struct Fixture {
        QTemporaryDir dir;
        RecordingSink sink;
        Session session{sink};
        Fixture()
        {
            QString error;
            seedDirectory(QStringLiteral(VEMLA_DATA_DIR), dir.path(), &error);
            session.WorkDir = dir.path();
        }
    };

    // Every caption, hint and menu text of the language tables that exists in the window.
    static QStringList boundTexts(MainWindow& w)
    {
        QStringList texts;
        for (const TextBinding& b : CaptionTexts())
            for (QWidget* widget : w.findChildren<QWidget*>(QString::fromLatin1(b.objectName))) {
                const int tab = w.pages()->indexOf(widget);
                if (tab >= 0)
                    texts << w.pages()->tabText(tab);
                else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                    texts << button->text();
                else if (auto* label = qobject_cast<QLabel*>(widget))
                    texts << label->text();
                else if (auto* group = qobject_cast<QGroupBox*>(widget))
                    texts << group->title();
            }
        for (const TextBinding& b : HintTexts())
            for (QWidget* widget : w.findChildren<QWidget*>(QString::fromLatin1(b.objectName)))
                texts << widget->toolTip();
        for (const TextBinding& b : MenuTexts())
            for (QAction* a : w.findChildren<QAction*>(QString::fromLatin1(b.objectName)))
                texts << a->text();
        return texts;
    }

private Q_SLOTS:
    void theCommandLineRefusesNonFiniteSolutionsAndOtherTheories()
    {
        ModelState m;
        m.NNF = 5;
        m.NND = 3;
        for (size_t k = 1; k <= NEndo; ++k)
            m.ZSym[k] = QStringLiteral("Z%1").arg(k);
        QCOMPARE(FirstNonFiniteValue(m), QString());
        m.Z[4][2] = std::numeric_limits<double>::quiet_NaN();
        QCOMPARE(FirstNonFiniteValue(m), QStringLiteral("Z2 ") + QString::number(m.calendarYear(4)));
        // A theory code takes only the alternatives the equations hold.
        const QStringList tooMany{QStringLiteral("vemla"), QStringLiteral("solve"), QStringLiteral("--theory"),
                                  QStringLiteral("999999")};
        QString error;
        QVERIFY(parseCommandLine(tooMany).error.isEmpty()); // the digits are checked against the model
        QVERIFY(!SetTheoryCode(m, QStringLiteral("999999"), &error));
        QVERIFY(error.contains(QStringLiteral("must be 1 to 5")));
        // --exact belongs to solve.
        QVERIFY(parseCommandLine({QStringLiteral("vemla"), QStringLiteral("solve"), QStringLiteral("--exact")}).exact);
        QVERIFY(!parseCommandLine({QStringLiteral("vemla"), QStringLiteral("--exact")}).error.isEmpty());
        // An option's value is there, not empty, and not the next option.
        struct Case {
            QStringList args;
            const char* error; // what the message says, or nothing
        };
        const Case cases[] = {
            {{"vemla", "solve", "--theory", ""}, "--theory needs a value; it was given an empty one"},
            {{"vemla", "--workdir", ""}, "--workdir needs a value; it was given an empty one"},
            {{"vemla", "--workdir="}, "--workdir needs a value; it was given an empty one"},
            {{"vemla", "--workdir", "--csv"}, "--workdir needs a value; '--csv' is the next option"},
            {{"vemla", "solve", "--theory"}, "--theory needs a value"},
            {{"vemla", "--workdir", "/tmp/a dir"}, nullptr},
            {{"vemla", "solve", "--theory", "321112", "--csv"}, nullptr},
            {{"vemla", "solve", "--restore"}, nullptr},
        };
        for (const Case& c : cases) {
            QStringList args{QStringLiteral("vemla")};
            args = c.args;
            const CommandLine cl = parseCommandLine(args);
            QCOMPARE(cl.error, c.error ? QString::fromLatin1(c.error) : QString());
        }
        // A path whose bytes are not UTF-8 (Latin-1 "ä") is refused, not opened
        // under replacement characters; UTF-8 "ä" is a path like any other.
        const QByteArray latin1("/tmp/\xe4wd"), utf8("/tmp/\xc3\xa4wd");
        QVERIFY(undecodableInput({"vemla", "--workdir", utf8}, utf8).isEmpty());
        QVERIFY(undecodableInput({"vemla", "--workdir", latin1}, {}).startsWith(QStringLiteral("argument 2 ")));
        QVERIFY(undecodableInput({"vemla"}, latin1).startsWith(QStringLiteral("VEMLA_WORKDIR ")));
    }

    // A work directory whose path is not UTF-8 (Latin-1 "ä") is made and entered by
    // the path's own bytes, and then filled and used from inside: no folder with
    // replacement characters appears beside it, and an existing one is the one used.
    void aWorkDirPathThatIsNotUtf8IsUsedByItsBytes()
    {
        QTemporaryDir base;
        const QByteArray raw = QFile::encodeName(base.path()) + "/\xe4wd";
        const QString before = QDir::currentPath();
        for (int run = 0; run < 2; ++run) { // made, then found again
            QList<QByteArray> args{"vemla", "solve", "--workdir", raw, "--csv"};
            bool inside = false;
            QString error;
            QVERIFY2(enterUndecodableWorkDir(args, {}, &inside, &error), qPrintable(error));
            QVERIFY(inside);
            QCOMPARE(args[3], QByteArray("."));
            QVERIFY(seedDirectory(QStringLiteral(VEMLA_DATA_DIR), QStringLiteral("."), &error));
            QVERIFY(writeTextFileAtomic(QStringLiteral("./Vemla.log"), {QStringLiteral("run %1").arg(run)}, &error));
            QVERIFY(QDir::setCurrent(before));
        }
        struct stat st {};
        QCOMPARE(::stat((raw + "/AssVemla.txt").constData(), &st), 0);
        QCOMPARE(::stat((raw + "/Vemla.log").constData(), &st), 0);
        // One folder in the base, by the system's own listing (Qt's leaves out names
        // it cannot read).
        int entries = 0;
        if (DIR* d = ::opendir(QFile::encodeName(base.path()).constData())) {
            while (const dirent* e = ::readdir(d))
                entries += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
            ::closedir(d);
        }
        QCOMPARE(entries, 1);
        // A UTF-8 path is left to the ordinary way.
        QList<QByteArray> plain{"vemla", "--workdir", "/tmp/\xc3\xa4wd"};
        bool inside = true;
        QString error;
        QVERIFY(enterUndecodableWorkDir(plain, {}, &inside, &error));
        QVERIFY(!inside);
        QCOMPARE(plain[2], QByteArray("/tmp/\xc3\xa4wd"));
    }

    // The restore question on the command line reads its answer from standard input;
    // none there is no, and --restore answers yes.
    void theCommandLineReadsTheRestoreAnswer()
    {
        const struct {
            const char* input; // nullptr: no input at all
            bool yesToAll;
            bool answer;
        } cases[] = {{"y\n", false, true}, {"k\n", false, true}, {"n\n", false, false},
                     {"", false, false},    {nullptr, false, false}, {"", true, true}};
        for (const auto& c : cases) {
            StderrSink sink;
            sink.yesToAll = c.yesToAll;
            QByteArray input(c.input ? c.input : "");
            std::FILE* in = c.input ? fmemopen(input.data(), static_cast<size_t>(input.size()), "r") : nullptr;
            if (c.input && input.isEmpty())
                in = std::fopen("/dev/null", "r");
            sink.answers = in;
            QCOMPARE(sink.confirm(QStringLiteral("Kopioidaanko?")), c.answer);
            if (in)
                std::fclose(in);
        }
    }

    void startUpReachesTheModelTab()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
        QCOMPARE(w.pages()->currentIndex(), 0);
        QCOMPARE(w.currentMenuBar()->objectName(), QStringLiteral("mmeVemla"));
        QVERIFY(f.session.model.BasicDone);
        QCOMPARE(f.session.model.BasicNo, 1);
        QCOMPARE(w.windowTitle(), QStringLiteral("Nimetön skenaario[*] - Vemla 20050403"));
        QVERIFY(!w.isWindowModified());
        const QStringList& log = f.session.LogLines;
        QVERIFY(log.value(0).startsWith(QStringLiteral("Vemla ")));
        // The start-up's trace lines, marked as such.
        for (const char* line : {"BasicSolution: before the correction parameters", "after ChangeLanguage",
                                 "after FillForTheoryLabels", "FormActivate.End"})
            QVERIFY2(log.contains(QStringLiteral("[trace] ") + QString::fromUtf8(line)), line);
        QVERIFY(!w.EqLines.isEmpty());
        QVERIFY(!w.AccountsLines.isEmpty());
        // A second activation (a dialog closed) does not load anything again.
        f.session.model.X[4][1] = 12345.0;
        QVERIFY(w.formActivate());
        QCOMPARE(f.session.model.X[4][1], 12345.0);
    }

    void missingHeadingFileEndsTheProgram()
    {
        Fixture f;
        QVERIFY(QFile::remove(QDir(f.dir.path()).filePath(QStringLiteral("Vemla71.SSU"))));
        MainWindow w(f.session);
        QVERIFY(!w.formActivate());
        QVERIFY(w.endRequested());
        QVERIFY(f.sink.messages.isEmpty());
        QCOMPARE(f.sink.fatals.size(), 1);
        QVERIFY(f.sink.fatals[0].endsWith(QStringLiteral("Vemla71.SSU: tiedostoa ei ole tai sitä ei voi lukea")));
    }

    void missingWorkDirectoryIsCreatedAndSeeded()
    {
        QTemporaryDir parent;
        const QString dir = QDir(parent.path()).filePath(QStringLiteral("a/b/vemla"));
        // The message may wait for the user (a dialog): the data must be in by then,
        // so that a program stopped at the message leaves a usable work directory.
        struct SeedWatch : RecordingSink {
            QString series;
            bool seriesThere = false;
            void message(const QString& text) override
            {
                seriesThere = QFileInfo::exists(series);
                RecordingSink::message(text);
            }
        } sink;
        sink.series = QDir(dir).filePath(QStringLiteral("Vemla71.tre"));
        QVERIFY(ensureWorkDir(dir, sink));
        QCOMPARE(sink.messages, QStringList{dir + QStringLiteral(" luotu")});
        QVERIFY(sink.seriesThere);
        QVERIFY(QFileInfo::exists(QDir(dir).filePath(QStringLiteral("Vemla71.tre"))));
        QVERIFY(!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("README.md"))));
        Session session(sink);
        session.WorkDir = dir;
        MainWindow w(session);
        QVERIFY(w.formActivate());

        // An empty work directory (a first start stopped early) is filled quietly;
        // one with files in it is not touched.
        const QString empty = QDir(parent.path()).filePath(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(empty));
        RecordingSink quiet;
        QVERIFY(ensureWorkDir(empty, quiet));
        QVERIFY(quiet.messages.isEmpty());
        QVERIFY(QFileInfo::exists(QDir(empty).filePath(QStringLiteral("Vemla71.tre"))));
        const QString own = QDir(parent.path()).filePath(QStringLiteral("own"));
        QVERIFY(QDir().mkpath(own));
        QFile note(QDir(own).filePath(QStringLiteral("notes.txt")));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        QVERIFY(ensureWorkDir(own, quiet));
        QVERIFY(!QFileInfo::exists(QDir(own).filePath(QStringLiteral("Vemla71.tre"))));
        // ... but the shipped files it lacks are offered back; a "no" changes nothing.
        QCOMPARE(quiet.questions.size(), 1);
        QVERIFY(quiet.questions[0].contains(QStringLiteral("aineistosta puuttuu")));
        // A work directory that lost some files gets them back on a "yes", and the
        // user's own versions of the others stay.
        QVERIFY(QFile::remove(QDir(empty).filePath(QStringLiteral("polenv03.DAT"))));
        QFile edited(QDir(empty).filePath(QStringLiteral("AssVemla.txt")));
        QVERIFY(edited.open(QIODevice::WriteOnly));
        edited.write("edited by the teacher\n");
        edited.close();
        RecordingSink yes;
        yes.answer = true;
        yes.english = true;
        QVERIFY(ensureWorkDir(empty, yes));
        QCOMPARE(yes.questions.size(), 1);
        QVERIFY(yes.questions[0].contains(QStringLiteral("one file of the data set is missing (polenv03.DAT). Copy it")));
        QVERIFY(QFileInfo::exists(QDir(empty).filePath(QStringLiteral("polenv03.DAT"))));
        QCOMPARE(readTextLines(QDir(empty).filePath(QStringLiteral("AssVemla.txt")))->value(0),
                 QStringLiteral("edited by the teacher"));
        // A work directory that cannot be filled is not left half-filled: here the
        // folder it is filled in cannot be made.
        const QString blocked = QDir(parent.path()).filePath(QStringLiteral("blocked"));
        QFile obstacle(QDir(parent.path()).filePath(QStringLiteral(".blocked.filling")));
        QVERIFY(obstacle.open(QIODevice::WriteOnly));
        obstacle.close();
        RecordingSink failing;
        QVERIFY(!ensureWorkDir(blocked, failing));
        QCOMPARE(failing.messages.size(), 1);
        QVERIFY(!QFileInfo::exists(blocked));
        // A file where the work directory should be is said as such, and nothing is copied.
        const QString file = QDir(parent.path()).filePath(QStringLiteral("afile"));
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        RecordingSink told;
        told.english = true;
        QVERIFY(!ensureWorkDir(file, told));
        QCOMPARE(told.messages, QStringList{file + QStringLiteral(": this is a file, not a directory; choose a directory as the work directory")});
        QVERIFY(!QFileInfo::exists(QDir(parent.path()).filePath(QStringLiteral(".afile.filling"))));
    }

    void tabChangesShowTheirMenuAndState_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("state");
        QTest::newRow("policy") << "tsPolVemla" << "mmePolOrso" << 1;
        QTest::newRow("forecast") << "tsForOrso" << "mmeForOrso" << 2;
        QTest::newRow("trend") << "tsTrendi" << "mmeKurvo" << 3;
        QTest::newRow("course") << "tsKurssi" << "mmeVemla" << 4;
        QTest::newRow("model") << "tsVemla" << "mmeVemla" << 0;
        QTest::newRow("equations keep the state") << "tsYhtalot" << "mmeVemla" << 3;
        QTest::newRow("accounts keep the state") << "tsTilinpito" << "mmeForOrso" << 3;
    }

    void tabChangesShowTheirMenuAndState()
    {
        QFETCH(QString, tab);
        QFETCH(QString, menu);
        QFETCH(int, state);
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsTrendi")));
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(tab));
        QCOMPARE(w.currentMenuBar()->objectName(), menu);
        QCOMPARE(w.TabState, state);
    }

    void historyTabNeedsItsSeries()
    {
        Fixture f;
        QDir wd(f.dir.path());
        QFile::remove(wd.filePath(QStringLiteral("Orso61.tre")));
        QFile::remove(wd.filePath(QStringLiteral("Orso61.SSU")));
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        // Without its series the tab is disabled, and the messages name them.
        QWidget* history = w.pages()->findChild<QWidget*>(QStringLiteral("tsHistoria"));
        QVERIFY(!w.pages()->isTabEnabled(w.pages()->indexOf(history)));
        QVERIFY(f.sink.messages.contains(wd.filePath(QStringLiteral("Orso61.tre")) + f.sink.cannotRead()));
        QVERIFY(f.sink.messages.contains(wd.filePath(QStringLiteral("Orso61.SSU")) + f.sink.cannotRead()));
        // With the history series in place again, the next change of tab enables it;
        // the tab takes them and the forecast menu.
        QVERIFY(QFile::copy(wd.filePath(QStringLiteral("Vemla71.tre")), wd.filePath(QStringLiteral("Orso61.tre"))));
        QVERIFY(QFile::copy(wd.filePath(QStringLiteral("Vemla71.SSU")), wd.filePath(QStringLiteral("Orso61.SSU"))));
        w.pages()->setCurrentIndex(2);
        QVERIFY(w.pages()->isTabEnabled(w.pages()->indexOf(history)));
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsHistoria")));
        QCOMPARE(w.TabState, 6);
        QCOMPARE(w.currentMenuBar()->objectName(), QStringLiteral("mmeForOrso"));
        QCOMPARE(f.session.series.TreFile, wd.filePath(QStringLiteral("Orso61.tre")));
    }

    // The exact solution from either menu: both check items follow, the counts say
    // so, and the next start of the program in the work directory has it on.
    void theExactSolutionIsRememberedBetweenRuns()
    {
        Fixture f;
        {
            MainWindow w(f.session);
            QVERIFY(w.formActivate());
            QAction* forExact = findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuForTarkka"));
            QAction* polExact = findAction(w.menuBars().mmePolOrso, QStringLiteral("mnuPolTarkka"));
            QVERIFY(forExact && polExact);
            QCOMPARE(forExact->text(), QStringLiteral("Tarkka ratkaisu"));
            QVERIFY(!forExact->isChecked());
            polExact->trigger();
            QVERIFY(f.session.model.Exact);
            QVERIFY(forExact->isChecked());
            QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblForIte"))->text().endsWith(QStringLiteral(" tarkka")));
            QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
        }
        Session again(f.sink);
        again.WorkDir = f.dir.path();
        MainWindow w(again);
        QVERIFY(w.formActivate());
        QVERIFY(again.model.Exact);
        QVERIFY(findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuForTarkka"))->isChecked());
        findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuForTarkka"))->trigger();
        QVERIFY(!again.model.Exact);
        QVERIFY(!findAction(w.menuBars().mmePolOrso, QStringLiteral("mnuPolTarkka"))->isChecked());
        // A setting that cannot be stored (Vemla.ini cannot be written) is said once.
        const QString ini = QDir(f.dir.path()).filePath(QStringLiteral("Vemla.ini"));
        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir().mkpath(ini)); // a directory where the file should be
        f.sink.clear();
        findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuForTarkka"))->trigger();
        findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuForTarkka"))->trigger();
        QCOMPARE(f.sink.messages.size(), 1);
        QVERIFY(f.sink.messages[0].startsWith(ini));
        QVERIFY(f.sink.messages[0].contains(QStringLiteral("asetusta ei voi tallentaa")));
    }

    // "Show optimum" lists the optimum beside the best try; the game changes only when
    // the optimum is played, and then by one try whose loss is the optimum's.
    void theOptimumWindowAndPlayingTheOptimum()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsPolVemla")));
        PolicyGame& game = w.policy();
        const ModelState before = f.session.model;
        const double lossBefore = game.LosS;
        QAction* show = findAction(w.menuBars().mmePolOrso, QStringLiteral("mnuOptimi"));
        QVERIFY(show);
        show->trigger();
        auto* window = w.findChild<OptimumWindow*>(QStringLiteral("frmOptimi"));
        QVERIFY(window && window->isVisible());
        QVERIFY(window->optimum().ok);
        QCOMPARE(window->table()->rowCount(), game.env.nVaSc + 1);
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("imgOptimi"))->pixmap().isNull());
        QVERIFY(window->optimum().loss <= lossBefore);
        QCOMPARE(f.session.model.X, before.X);
        QCOMPARE(game.LosS, lossBefore);
        const int tries = f.session.model.TryNo;
        QTest::mouseClick(window->playButton(), Qt::LeftButton);
        QCOMPARE(f.session.model.TryNo, tries + 1);
        QVERIFY(std::fabs(game.LosS - window->optimum().loss) <= 1e-9 * std::max(1.0, game.LosS));
        QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
    }

    // "Multipliers": every exogenous variable's effects, sortable, copied and saved;
    // the decomposition view takes the alternative apart.
    void theMultipliersWindow()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuKertoimet"))->trigger();
        auto* window = w.findChild<MultipliersWindow*>(QStringLiteral("frmKertoimet"));
        QVERIFY(window && window->isVisible());
        QTableWidget* t = window->table();
        QCOMPARE(t->rowCount(), NExo);
        QCOMPARE(t->columnCount(), 11);
        QVERIFY(t->horizontalHeaderItem(1)->text().startsWith(QStringLiteral("BKT, %")));
        // Sorted by the first year's GDP effect, largest first.
        t->sortByColumn(1, Qt::DescendingOrder);
        for (int r = 1; r < t->rowCount(); ++r)
            QVERIFY(t->item(r - 1, 1)->text().toDouble() >= t->item(r, 1)->text().toDouble());
        const QString csv = QDir(f.dir.path()).filePath(QStringLiteral("k.csv"));
        QVERIFY(window->saveCsv(csv));
        QCOMPARE(readTextLines(csv)->size(), NExo + 1);
        // The decomposition of an alternative with one assumption changed: that
        // assumption, the interaction and the total.
        f.session.model.X[5][1] *= 1.02;
        QVERIFY(f.session.resolve().ok());
        window->setDecomposition(true);
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->item(2, 0)->text(), QStringLiteral("Yhteensä"));
        QCOMPARE(t->item(0, 1)->text(), t->item(2, 1)->text()); // one change: it is the total
        QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
    }

    // "All theories": the histograms with the user's version marked, and the table of
    // how far each equation's choice moves each figure.
    void theAllTheoriesWindow()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuTeoriatYhdessa"))->trigger();
        auto* window = w.findChild<TheoriesWindow*>(QStringLiteral("frmTeoriat"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->spread().versions.size(), size_t{720});
        const QImage img = window->picture();
        QCOMPARE(img.size(), QSize(TheoriesWindow::PictureWidth, TheoriesWindow::PictureHeight));
        // The own version's red line in each of the eight panels.
        int panelsWithRed = 0;
        for (int panel = 0; panel < 8; ++panel) {
            const int x0 = (panel % 4) * img.width() / 4, y0 = (panel / 4) * img.height() / 2;
            bool red = false;
            for (int y = y0; y < y0 + img.height() / 2 && !red; ++y)
                for (int x = x0; x < x0 + img.width() / 4 && !red; ++x)
                    red = img.pixelColor(x, y) == QColor(220, 0, 0);
            panelsWithRed += red ? 1 : 0;
        }
        QCOMPARE(panelsWithRed, 8);
        QCOMPARE(window->table()->rowCount(), 6);
        QCOMPARE(window->table()->columnCount(), 8);
        // While it is open, an edit and a theory click redraw it without a button,
        // and it says how long that took.
        auto* took = window->findChild<QLabel*>(QStringLiteral("lblTeoriatAika"));
        QVERIFY(took->text().contains(QStringLiteral("ms")));
        const int own = window->spread().own;
        const double growth = window->spread().versions[static_cast<size_t>(own)].figure[1];
        w.forecast().exogenousClick(MainCopy, 0, 6); // public consumption, the second year
        w.forecast().plusMinus(+1);
        QTRY_VERIFY(window->spread().versions[static_cast<size_t>(own)].figure[1] != growth);
        const QString before = f.session.model.theoryCode();
        w.forecast().cycleTheory(1);
        QTRY_VERIFY(window->windowTitle().endsWith(f.session.model.theoryCode()));
        QVERIFY(f.session.model.theoryCode() != before);
        QCOMPARE(window->spread().versions[static_cast<size_t>(window->spread().own)].code, f.session.model.theoryCode());
        // Closed, it no longer follows.
        window->close();
        w.forecast().plusMinus(+1);
        QApplication::processEvents();
        QVERIFY(window->windowTitle().endsWith(f.session.model.theoryCode()));
        QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
    }

    // "Fan chart": 500 draws of the residuals, the bands painted for the four figures.
    void theFanChartWindow()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuViuhka"))->trigger();
        auto* window = w.findChild<FanWindow*>(QStringLiteral("frmViuhka"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->fan().draws + window->fan().failed, FanWindow::Draws);
        const QImage img = window->picture();
        QCOMPARE(img.size(), QSize(FanWindow::PictureWidth, FanWindow::PictureHeight));
        int inner = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inner += img.pixelColor(x, y) == QColor(120, 150, 210) ? 1 : 0;
        QVERIFY(inner > 400); // the 50 % bands
        // The y axes: ticks at round values, every label within the plot's height.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        const int textH = QFontMetrics(font).height();
        const int top = 2 * textH, bottom = top + img.height() - 4 * textH;
        for (int panel = 0; panel < 4; ++panel) {
            const int x = panel * img.width() / 4 + 40 - 2; // on the ticks, left of the frame
            int ticks = 0;
            bool inTick = false;
            for (int y = top; y <= bottom; ++y) {
                const bool dark = img.pixelColor(x, y).lightness() < 200;
                ticks += dark && !inTick ? 1 : 0;
                inTick = dark;
            }
            QVERIFY2(ticks >= 3 && ticks <= 8, qPrintable(QStringLiteral("panel %1: %2 ticks").arg(panel).arg(ticks)));
        }
        struct StepCase {
            double rough, step;
        };
        for (const StepCase c : {StepCase{0.13, 0.2}, StepCase{0.7, 1.0}, StepCase{3.0, 5.0}, StepCase{12.0, 20.0}, StepCase{0.05, 0.05}})
            QCOMPARE(RoundStep(c.rough), c.step);
        QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
    }

    // The scenario report: a PDF and a self-contained HTML file, written whole, with
    // the changed assumption and the theory code.
    void theScenarioReport()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        f.session.model.X[5][1] *= 1.05; // central government consumption, the second year
        QVERIFY(f.session.resolve().ok());
        const QString base = QDir(f.dir.path()).filePath(QStringLiteral("raportti"));
        QVERIFY(w.writeReport(base + QStringLiteral(".pdf")));
        QFile pdf(base + QStringLiteral(".pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        const auto html = readTextLines(base + QStringLiteral(".html"));
        QVERIFY(html);
        const QString text = html->join(u'\n');
        QVERIFY(text.contains(QStringLiteral("Muutetut oletukset")));
        QVERIFY(text.contains(f.session.model.XSym[1] + u' '));
        QVERIFY(text.contains(QStringLiteral("<b>") + f.session.model.theoryCode() + QStringLiteral("</b>")));
        QVERIFY(text.contains(QStringLiteral("data:image/png;base64,")));
        QVERIFY(text.trimmed().endsWith(QStringLiteral("</html>")));
        QCOMPARE(f.sink.messages.size(), 1); // "Raportti tallennettu:" with the files
        QVERIFY(f.sink.messages[0].contains(base + QStringLiteral(".html")));
    }

    // F1 opens the help page of the tab in use, in both languages.
    void everyTabHasItsHelpPage()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        auto* f1 = w.findChild<QShortcut*>(QStringLiteral("scHelp"));
        QVERIFY(f1);
        for (const int language : {0, 1}) {
            w.rgrKieliClick(language);
            QStringList titles;
            for (int tab = 0; tab < w.pages()->count(); ++tab) {
                w.pages()->setCurrentIndex(tab);
                f.sink.clear();
                emit f1->activated();
                QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
                auto* dialog = w.findChild<QDialog*>(QStringLiteral("frmHelp"));
                QVERIFY(dialog && dialog->isVisible());
                const QString title = dialog->windowTitle();
                QVERIFY2(title != QStringLiteral("Vemla") && !titles.contains(title), qPrintable(title));
                titles << title;
                dialog->hide();
            }
        }
    }

    void languageSwitchRelabelsAndKeepsTheModel()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        const QStringList finnish = boundTexts(w);
        QVERIFY(finnish.size() > 20);
        auto* rgrKieli = w.findChild<QGroupBox*>(QStringLiteral("rgrKieli"));
        const QString unlisted = rgrKieli->title();
        ModelState& m = f.session.model;
        m.Path[5] = 4;
        m.X[4][3] = 77.0;

        w.rgrKieliClick(1);
        QCOMPARE(f.session.Lang, QStringLiteral("EN"));
        QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
        TextFile english(f.sink);
        QVERIFY(english.load(QDir(f.dir.path()).filePath(QStringLiteral("Vemla.SEN"))));
        auto* btnLoppu = w.findChild<QPushButton*>(QStringLiteral("btnLoppu"));
        QCOMPARE(btnLoppu->text(), english.GetBlurb(115));
        QCOMPARE(btnLoppu->toolTip(), english.GetBlurb(139));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblForVemla"))->text(),
                 QStringLiteral("ForVemla: 5x4x3x2x2x3=720 ") + english.GetBlurb(274));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblForTe1"))->text(),
                 QStringLiteral("05 ") + english.GetBlurb(99));
        QCOMPARE(w.findChild<QGroupBox*>(QStringLiteral("rgrOpinnot"))->title(), QStringLiteral("ShowConcept"));
        QCOMPARE(rgrKieli->title(), unlisted);
        QCOMPARE(m.Path[5], 4);
        QCOMPARE(m.X[4][3], 77.0);
        QVERIFY(m.TheoLabel[1].contains(QStringLiteral("4/5")));
        // No Finnish left in English: the correction window, the menus, the table's
        // unit column; and Qt's own texts are English.
        QVERIFY(!w.qtTranslated());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("btnNollaus"))->text(), english.GetBlurb(376));
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("btnValmis"))->text(), QStringLiteral("Done"));
        w.corrParams()->show();
        QCOMPARE(w.corrParams()->findChild<QTableWidget*>()->horizontalHeaderItem(0)->text(), QStringLiteral("Variable"));
        w.corrParams()->hide();
        QCOMPARE(findAction(w.menuBars().mmePolOrso, QStringLiteral("mnuVersio"))->text(), QStringLiteral("&Version"));
        QCOMPARE(findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuHistoria"))->text(), QStringLiteral("History"));
        QCOMPARE(w.findChild<QTableWidget*>(QStringLiteral("sgrTilinpito"))->horizontalHeaderItem(1)->text(), QStringLiteral("unit"));
        QCOMPARE(w.findChild<QGroupBox*>(QStringLiteral("grbPerus"))->title(), QStringLiteral("Basic forecast's theories"));

        w.rgrKieliClick(0);
        QCOMPARE(boundTexts(w), finnish);
        // Qt's own texts in Finnish, the table's words too.
        QVERIFY(w.qtTranslated());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Peru"));
        QCOMPARE(w.findChild<QTableWidget*>(QStringLiteral("sgrTilinpito"))->horizontalHeaderItem(1)->text(), QStringLiteral("yksikkö"));
        QCOMPARE(w.findChild<QGroupBox*>(QStringLiteral("grbPerus"))->title(), QStringLiteral("Perusennusteen teoriat"));
        QCOMPARE(rgrKieli->title(), unlisted);
        QCOMPARE(f.session.series.HdgLines.value(0).left(4), QStringLiteral("CECF"));
    }

    void everyTextNumberHasTextInBothLanguages()
    {
        RecordingSink sink;
        for (const char* file : {"Vemla.SSU", "Vemla.SEN"}) {
            TextFile t(sink);
            QVERIFY(t.load(QStringLiteral(VEMLA_DATA_DIR "/") + QString::fromLatin1(file)));
            for (int n : UsedTextNumbers())
                QVERIFY2(!t.GetBlurb(n).isEmpty(), qPrintable(QStringLiteral("%1: text %2").arg(QString::fromLatin1(file)).arg(n)));
        }
        QVERIFY(sink.messages.isEmpty());
    }

    void quitSavesTheLogAndMenuExitDoesNot()
    {
        {
            Fixture f;
            MainWindow w(f.session);
            QVERIFY(w.formActivate());
            w.LoppuRutiinit();
            const auto log = readTextLines(QDir(f.dir.path()).filePath(QStringLiteral("Vemla.log")));
            QVERIFY(log.has_value());
            // No trace was asked for: the trace lines stay out of the file.
            QVERIFY(!f.session.diag.Dbg);
            QVERIFY(f.session.LogLines.contains(QStringLiteral("[trace] FormActivate.End")));
            for (const QString& line : *log)
                QVERIFY2(!line.startsWith(QStringLiteral("[trace]")), qPrintable(line));
            QVERIFY(log->last().startsWith(QStringLiteral("Vemla ")));
            QVERIFY(w.endRequested());
        }
        {
            // With the diagnostics on they are in it.
            Fixture f;
            MainWindow w(f.session);
            QVERIFY(w.formActivate());
            f.session.diag.Dbg = true;
            w.LoppuRutiinit();
            const auto log = readTextLines(QDir(f.dir.path()).filePath(QStringLiteral("Vemla.log")));
            QVERIFY(log.has_value());
            QVERIFY(log->contains(QStringLiteral("[trace] FormActivate.End")));
        }
        {
            Fixture f;
            MainWindow w(f.session);
            QVERIFY(w.formActivate());
            w.menuTermination();
            QCOMPARE(f.sink.messages, QStringList{QStringLiteral("Menu termination")});
            QVERIFY(!QFileInfo::exists(QDir(f.dir.path()).filePath(QStringLiteral("Vemla.log"))));
            QVERIFY(w.endRequested());
        }
        {
            // A log that cannot be written is said before the end, which ends with 1.
            Fixture f;
            MainWindow w(f.session);
            QVERIFY(w.formActivate());
            const QString log = QDir(f.dir.path()).filePath(QStringLiteral("Vemla.log"));
            QVERIFY(QDir().mkpath(log)); // a directory where the file should be
            w.LoppuRutiinit();
            QVERIFY(w.endRequested());
            QCOMPARE(w.exitCode(), 1);
            QCOMPARE(f.sink.fatals.size(), 1);
            QVERIFY(f.sink.fatals[0].startsWith(log));
            QVERIFY(f.sink.fatals[0].endsWith(QStringLiteral("ohjelman lokia ei voitu tallentaa")));
        }
    }

    void closingTheWindowSavesTheLog()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.show();
        w.close();
        QVERIFY(QFileInfo::exists(QDir(f.dir.path()).filePath(QStringLiteral("Vemla.log"))));
    }

    void trendTabChartsCepfAndFollowsTheLanguage()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsTrendi")));
        QCOMPARE(w.currentMenuBar(), w.menuBars().mmeKurvo);
        QCOMPARE(w.TabState, 3);
        QCOMPARE(w.trend().state().ObsR.Syr, QStringLiteral("CEPF"));
        QCOMPARE(w.trend().state().type, ChartType::Histogram);
        // The model's forecast of CEPF (endogenous 5) is the chart's forecast cell.
        double v = 0;
        QVERIFY(w.trend().modelForecast(39, 4, v));
        QCOMPARE(v, f.session.model.Z[4][5]);
        QAction* log = findAction(w.menuBars().mmeKurvo, QStringLiteral("mnuLogaritmi"));
        QCOMPARE(log->text(), QStringLiteral("Logaritmi"));
        w.rgrKieliClick(1);
        QCOMPARE(log->text(), QStringLiteral("Logarithm"));
        // The course tab entered from the trend tab shows the chart panel.
        auto* course = w.pages()->findChild<QWidget*>(QStringLiteral("tsKurssi"));
        w.pages()->setCurrentWidget(course);
        QVERIFY(w.trendPanel(true)->isVisibleTo(course));
        QVERIFY(f.sink.messages.isEmpty());
    }

    void equationsTabShowsTheListingEquationByEquation()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsYhtalot")));
        QCOMPARE(w.equations().viewer.CurEq, 1);
        auto* kind = w.findChild<QLabel*>(QStringLiteral("lblYhtYhtalo"));
        QCOMPARE(kind->text(), f.session.texts.GetBlurb(306));
        auto* list = w.findChild<QListWidget*>(QStringLiteral("lbxYhtalot"));
        QVERIFY(list->currentItem()->text().startsWith(QStringLiteral("{  1:")));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnYhtKttMaar")), Qt::LeftButton);
        QCOMPARE(w.equations().viewer.CurEq, 47);
        QCOMPARE(kind->text(), f.session.texts.GetBlurb(305));
        QVERIFY(list->currentItem()->text().startsWith(QStringLiteral("{ 47:")));
        auto* memo = w.findChild<QPlainTextEdit*>(QStringLiteral("memYhtalot"));
        QVERIFY(memo->toPlainText().contains(QStringLiteral("KCFC1")));
        const auto trace = readTextLines(QDir(f.dir.path()).filePath(QStringLiteral("TmpFi.txt")));
        QVERIFY(trace && trace->value(0).startsWith(QStringLiteral("{ 47:")));
        // The chart holds the error row in red.
        const QImage chart = w.equationsPanel()->chart();
        bool red = false;
        for (int y = chart.height() / 2; y < chart.height() && !red; ++y)
            for (int x = 0; x < chart.width() && !red; ++x)
                red = chart.pixelColor(x, y) == QColor(Qt::red);
        QVERIFY(red);
        // A scratch file that cannot be written is noticed once, and the viewer goes on.
        const QString scratch = QDir(f.dir.path()).filePath(QStringLiteral("TmpFi.txt"));
        QVERIFY(QFile::remove(scratch));
        QVERIFY(QDir().mkpath(scratch)); // a directory where the file should be
        f.sink.clear();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnYhtKttMaar")), Qt::LeftButton);
        QCOMPARE(f.sink.messages.size(), 1);
        QVERIFY(f.sink.messages[0].startsWith(scratch));
        QVERIFY(list->currentItem() != nullptr);
    }

    // A missing layout file disables the accounts tab only: the message names the
    // file, and the other tabs work.
    void aMissingLayoutDisablesOnlyTheAccountsTab()
    {
        Fixture f;
        const QString layout = QDir(f.dir.path()).filePath(QStringLiteral("Tilit-SU.txt"));
        QVERIFY(QFile::remove(layout));
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        QVERIFY(!w.endRequested());
        QVERIFY(f.sink.messages.contains(layout + f.sink.cannotRead()));
        auto* accounts = w.pages()->findChild<QWidget*>(QStringLiteral("tsTilinpito"));
        QVERIFY(!w.pages()->isTabEnabled(w.pages()->indexOf(accounts)));
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        QVERIFY(w.forecast().resolve(MainCopy));
        QCOMPARE(f.session.model.TryNo, 1);
        // In English, whose layout is there, the tab is back.
        w.rgrKieliClick(1);
        QVERIFY(w.pages()->isTabEnabled(w.pages()->indexOf(accounts)));
    }

    // The other files that only one tab needs: each missing one disables its tab
    // with one message naming it, and the forecast still solves. The equations file
    // and the regression listing serve only the course's regression panel: without
    // them the course stays open and the message names the file.
    void aFileOneTabNeedsDisablesOnlyThatTab()
    {
        const struct {
            const char* file;
            const char* tab; // nullptr: no tab is disabled
        } cases[] = {{"VemlaPM-SU.pas", "tsYhtalot"}, {"hisorso.dat", "tsHistoria"}, {"Orso61.tre", "tsHistoria"},
                     {"Orso61.SSU", "tsHistoria"},    {"Vemla71-yhtalot.txt", nullptr}, {"VemlaReg-SU.txt", nullptr}};
        for (const auto& c : cases) {
            Fixture f;
            const QString path = QDir(f.dir.path()).filePath(QString::fromLatin1(c.file));
            QVERIFY(QFile::remove(path));
            MainWindow w(f.session);
            QVERIFY2(w.formActivate(), c.file);
            QVERIFY(!w.endRequested());
            QCOMPARE(f.sink.messages.count(path + f.sink.cannotRead()), 1);
            for (int i = 0; i < w.pages()->count(); ++i) {
                const bool off = c.tab && w.pages()->widget(i)->objectName() == QLatin1String(c.tab);
                QVERIFY2(w.pages()->isTabEnabled(i) == !off, qPrintable(QString::fromLatin1(c.file) + u' ' + w.pages()->widget(i)->objectName()));
                w.pages()->setCurrentIndex(i); // entering every tab says nothing more
            }
            QCOMPARE(f.sink.messages.count(path + f.sink.cannotRead()), 1);
            w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
            QVERIFY(w.forecast().resolve(MainCopy));
        }
    }

    void accountsTabShowsTheAlternativeMadeOnTheForecastTab()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("sgrTilinpito"));
        QCOMPARE(grid->rowCount(), 60);
        QCOMPARE(grid->item(2, 8)->text(), QStringLiteral("QGDC"));
        // An alternative solved on the forecast tab is kept and shown on entering.
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        ModelState& m = f.session.model;
        const QString before = grid->item(2, 7)->text();
        m.X[5][1] *= 1.3;
        f.session.resolve();
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsTilinpito")));
        QCOMPARE(w.currentMenuBar(), w.menuBars().mmeForOrso);
        QCOMPARE(m.X[5][1], m.XX[5][1] * 1.3);
        QVERIFY(grid->item(2, 7)->text() != before);
        QCOMPARE(grid->item(2, 5)->text(), before); // the basic forecast is as it was
        // A theory label moves the equation's theory on.
        auto* st1 = w.findChild<QLabel*>(QStringLiteral("lblST1"));
        const int path = m.Path[5];
        QTest::mouseClick(st1, Qt::LeftButton);
        QVERIFY(m.Path[5] != path);
        QCOMPARE(st1->text(), QString::number(m.Path[5]));
        QVERIFY(f.sink.messages.isEmpty());
    }

    // Every forecaster's mark stays inside the history chart: none in the title's
    // rows above it, none in the years' row below it, for every variable and view.
    void everyHistoryMarkStaysInsideTheChart()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsHistoria")));
        HistoryWorkbench& h = w.history();
        const QColor marks[] = {QColor(Qt::red), QColor(Qt::blue), QColor(0, 128, 0)};
        for (int j = 1; j <= HisVarCount; ++j)
            for (const bool level : {false, true}) {
                h.HisSel = j;
                auto t = h.ShowHisGraphs();
                t.level = level;
                const QImage img = paintHistory(h, t, QSize(HisChartW, HisChartH), 1.0);
                const int titleRows = QFontMetrics(QFont(QStringLiteral("DejaVu Sans Mono"), 8)).height();
                for (int x = img.width() / 2; x < img.width(); ++x) {
                    for (int y = 0; y < titleRows; ++y)
                        for (const QColor& c : marks)
                            QVERIFY2(img.pixelColor(x, y) != c, qPrintable(QStringLiteral("variable %1, top, x %2").arg(j).arg(x)));
                    for (int y = img.height() - 4; y < img.height(); ++y)
                        for (const QColor& c : marks)
                            QVERIFY2(img.pixelColor(x, y) != c, qPrintable(QStringLiteral("variable %1, bottom, x %2").arg(j).arg(x)));
                }
            }
    }

    void historyTabShowsBothViews()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        auto* tab = w.pages()->findChild<QWidget*>(QStringLiteral("tsHistoria"));
        w.pages()->setCurrentWidget(tab);
        QCOMPARE(w.TabState, 6);
        auto* image = w.findChild<QLabel*>(QStringLiteral("imgHistoria"));
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("sgrHistoria"));
        QVERIFY(image->isVisibleTo(tab));
        QVERIFY(!grid->isVisibleTo(tab));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("QGDF")));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnHisVuosi")), Qt::LeftButton);
        QVERIFY(grid->isVisibleTo(tab));
        QVERIFY(grid->item(1, 0)->text().contains(QStringLiteral("1998")));
        QVERIFY(grid->item(2, 4)->text().isEmpty()); // no outcome yet
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnHisPrev")), Qt::LeftButton);
        QVERIFY(grid->item(1, 0)->text().contains(QStringLiteral("1996")));
        QVERIFY(!grid->item(2, 4)->text().isEmpty());
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnHisClipText")), Qt::LeftButton);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblHisClip"))->text(), QStringLiteral("T-1996"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnHisPaluu")), Qt::LeftButton);
        QCOMPARE(w.pages()->currentIndex(), 0);
        QVERIFY(f.sink.messages.isEmpty());
    }

    void workbenchesKeepTheirWorkAcrossTabsAndLanguages()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        ModelState& m = f.session.model;
        auto go = [&w](const char* tab) { w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QString::fromLatin1(tab))); };
        // An alternative on the forecast tab survives a language round trip.
        go("tsForOrso");
        m.X[5][1] *= 1.25;
        w.forecast().cycleTheory(1);
        const double x = m.X[5][1];
        const int path = m.Path[5];
        f.session.resolve();
        const double z = m.Z[5][1];
        go("tsVemla");
        w.rgrKieliClick(1);
        go("tsForOrso");
        QCOMPARE(m.X[5][1], x);
        QCOMPARE(m.Path[5], static_cast<std::uint8_t>(path));
        QCOMPARE(m.Z[5][1], z);
        // A theory row click leaves no combination of the theory menu checked.
        for (int i = 0; i <= 9; ++i) {
            const QString name = i == 0 ? QStringLiteral("mnuPerusvaihtoehto") : QStringLiteral("mnuTeo%1").arg(i);
            QVERIFY(!findAction(w.menuBars().mmeForOrso, name)->isChecked());
        }
        // The game shows the same alternative; a new environment is a fresh game from
        // the basic assumptions, and the forecast tab shows that same alternative.
        go("tsPolVemla");
        QCOMPARE(m.X[5][1], x);
        w.environmentClicked(3);
        QCOMPARE(w.policy().iEnv, 3);
        QCOMPARE(m.X[5][1], m.XX[5][1]);
        go("tsForOrso");
        QCOMPARE(m.X[5][1], m.XX[5][1]);
        go("tsPolVemla");
        QCOMPARE(w.policy().iEnv, 3);
        // The "You" label follows the language; a wage choice without an equation is described.
        go("tsForOrso");
        w.forecast().resolve(MainCopy);
        QVERIFY(w.forecast().state().lblForSina.startsWith(f.session.texts.GetBlurb(174)));
        w.presetClicked(5);
        QVERIFY(m.TheoLabel[6].endsWith(f.session.texts.GetBlurb(326)));
        QVERIFY(!m.TheoLabel[6].contains(QStringLiteral("4/3")));
        QVERIFY(findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuTeo5"))->isChecked());
        // A click on the wage row reaches every choice a preset can make, then the first.
        for (int expected : {1, 2, 3, 4, 1}) {
            w.forecast().cycleTheory(6);
            QCOMPARE(int(m.Path[44]), expected);
        }
        // In English a text that is not a number says so in English.
        StrToReal(QStringLiteral("abc"), f.session.sink());
        QCOMPARE(f.sink.messages.last(), QStringLiteral("Not a number: abc"));
    }

    // The Theory menu's first entry is the basic forecast's theories, also after
    // "Perus" made others the basic ones, and choosing it marks no theory as switched.
    void theTheoryMenusBasicEntryFollowsPerus()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        ModelRun& run = f.session.run;
        run.setTheory(1, 3);
        QVERIFY(run.solve().ok());
        run.storeAsBasic();
        QAction* basic = nullptr;
        for (QAction* a : w.findChildren<QAction*>())
            if (a->objectName() == QStringLiteral("mnuPerusvaihtoehto"))
                basic = a;
        QVERIFY(basic);
        QVERIFY2(basic->text().endsWith(QStringLiteral("321112")), qPrintable(basic->text()));
        run.setTheory(2, 1);
        basic->trigger();
        QCOMPARE(f.session.model.theoryCode(), QStringLiteral("321112"));
        for (int k = 1; k <= NTheo; ++k)
            QVERIFY(w.forecast().theoryIsBasic(k));
    }

    // The window is shown before the start loads its files: nothing in it asks for
    // a text before there are texts.
    void aWindowShownBeforeTheStartAsksForNoText()
    {
        Fixture f;
        MainWindow w(f.session);
        w.show();
        QCoreApplication::processEvents();
        QVERIFY(w.formActivate());
        QCoreApplication::processEvents();
        QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
    }

    void aYearAtTheSweepLimitIsShownInRed()
    {
        Fixture f;
        MainWindow w(f.session);
        w.resize(800, 600);
        w.show();
        QVERIFY(w.formActivate());
        ModelState& m = f.session.model;
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        // Import prices quadrupled in 2004: a shock the basic theories do not solve
        // within the sweep limit of that year.
        const double growth2005 = m.X[5][5] / m.X[4][5];
        m.X[4][5] = m.X[3][5] * 4.0;
        m.X[5][5] = m.X[4][5] * growth2005;
        w.forecast().resolve(MainCopy);
        QVERIFY(!w.forecast().state().notConverged.isEmpty());
        // Said in words under the counts, naming the year, with the way out.
        const QString note = w.forecast().state().notConverged;
        QCOMPARE(note, f.session.run.sweepLimitNote());
        QVERIFY(note.contains(YearsAtSweepLimit(m).trimmed().split(u' ').first()));
        QVERIFY(note.contains(f.session.texts.GetBlurb(330).toLower().left(5)) || note.contains(QStringLiteral("Tarkka")));
        auto* ite = w.forecastPanel(MainCopy)->findChild<QLabel*>(QStringLiteral("lblForIte"));
        QVERIFY(ite->styleSheet().contains(QStringLiteral("red")));
        QCOMPARE(ite->toolTip(), note);
        auto* sweepNote = w.forecastPanel(MainCopy)->findChild<QLabel*>(QStringLiteral("lblForSweepNote"));
        QVERIFY(!sweepNote->isHidden());
        QCOMPARE(sweepNote->text(), note);
        // At 800 x 600 the note keeps the theory rows in sight: the tab needs no scrolling.
        QCoreApplication::processEvents();
        auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("scrForVemla"));
        QVERIFY(scroll);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QVERIFY(w.forecast().clipText().value(1).contains(note));
        // The accounts tab and the game say the same.
        QCOMPARE(w.accountsPanel()->findChild<QLabel*>(QStringLiteral("lblTilSweepNote"))->text(), note);
        QCOMPARE(w.policyPanel(false)->findChild<QLabel*>(QStringLiteral("lblPolSweepNote"))->text(), note);
        // Switched to English, every note is in English.
        auto* english = w.findChild<QWidget*>(QStringLiteral("rgrKieli"))->findChildren<QRadioButton*>().value(1);
        QVERIFY(english);
        english->click();
        const QString noteEn = f.session.run.sweepLimitNote();
        QVERIFY(noteEn != note);
        QCOMPARE(sweepNote->text(), noteEn);
        QCOMPARE(w.policyPanel(false)->findChild<QLabel*>(QStringLiteral("lblPolSweepNote"))->text(), noteEn);
        QCOMPARE(w.accountsPanel()->findChild<QLabel*>(QStringLiteral("lblTilSweepNote"))->text(), noteEn);
        // The game says so too, and shows no loss direction before its first try.
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsPolVemla")));
        QCOMPARE(w.policy().lossDirection(), 0);
    }

    void continuingASavedGameIsATryAndLeavesTheBasicForecast()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsPolVemla")));
        PolicyGame& g = w.policy();
        ModelState& m = f.session.model;
        const ModelArray basicX = m.XX, basicZ = m.YY;
        const int basicNo = m.BasicNo;
        g.selectInstrument(1);
        g.plusMinus(+1);
        g.plusMinus(+1);
        QVERIFY(g.PolHaveAnotherTry());
        const ModelArray triedX = m.X, triedZ = m.Z;
        QVERIFY(g.saveResult(g.environmentCaption(1)));
        QVERIFY(g.StartNewMode()); // back to the basic assumptions
        QCOMPARE(m.X, basicX);
        const int tries = m.TryNo;
        QVERIFY(g.continueResult());
        // The saved instruments are the alternative, solved as a try and scored.
        QCOMPARE(m.TryNo, tries + 1);
        for (int r : {4, 5})
            for (size_t v = 1; v <= NExo; ++v)
                QVERIFY(std::fabs(m.X[static_cast<size_t>(r)][v] - triedX[static_cast<size_t>(r)][v])
                        <= 1e-13 * std::fabs(triedX[static_cast<size_t>(r)][v])); // saved to 15 digits
        QCOMPARE(g.triesInEnvironment, 1);
        QCOMPARE(g.LosS, GameLoss(g.env, GameValues(m, g.env), g.EasyMode));
        for (int k : {1, 2, 3})
            QVERIFY(std::fabs(m.Z[5][static_cast<size_t>(k)] - triedZ[5][static_cast<size_t>(k)])
                    <= 0.011 * std::fabs(triedZ[5][static_cast<size_t>(k)]));
        // The basic forecast is untouched: its assumptions, solution and number.
        QCOMPARE(m.XX, basicX);
        QCOMPARE(m.YY, basicZ);
        QCOMPARE(m.BasicNo, basicNo);
        // The forecast tab's basic columns are the basic forecast's; "0" there gives
        // an alternative of no change.
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        QVERIFY(w.forecast().ForOrsoMain());
        for (int r = 0; r < NEndo; ++r)
            for (int c : {7, 8}) {
                bool ok = false;
                const double d = w.forecast().endo(MainCopy, r)[static_cast<size_t>(c)].trimmed().toDouble(&ok);
                QVERIFY(ok);
                QCOMPARE(std::fabs(d), 0.0);
            }
    }

    // The tour of a user across the tabs, step by step. After every step, every place
    // that shows the basic forecast shows the same number, theories and values, every
    // place that shows the alternative the same try, theories and values, and the
    // basic forecast's assumptions are those of the file or of the last "Perus".
    // Entering a tab changes nothing.
    // Refused input on the forecast tab: an assumption that would make a level
    // negative keeps the value before, with a message naming the variable and the
    // year; letters in the correction window name their field.
    void refusedInputNamesItsVariableAndYear()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.rgrKieliClick(1);
        ModelState& m = f.session.model;
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        ForecastWorkbench& fw = w.forecast();
        fw.exogenousClick(MainCopy, 0, 5); // central government consumption, 2004
        const double before = m.X[4][1];
        f.sink.clear();
        for (int k = 0; k < 120; ++k) // from about 0 % down by a hundred and twenty points
            fw.plusMinus(-1);
        QVERIFY(m.X[4][1] > 0.0);
        QVERIFY(m.X[4][1] < 0.02 * before); // it went down to -99 % and stopped there
        QVERIFY(!f.sink.messages.isEmpty());
        QVERIFY(f.sink.messages.last().startsWith(QStringLiteral("CECF")));
        QVERIFY(f.sink.messages.last().contains(QStringLiteral("2004")));
        QCOMPARE(fw.exo(MainCopy, 0)[5].trimmed(), NumStr(5, 1, PctChange(m.X[3][1], m.X[4][1])).trimmed());
        // Letters in the correction window.
        CorrParamsWindow* corr = w.corrParams();
        corr->show();
        const double cp = m.CP[4][1];
        corr->grid()->item(0, 2)->setText(QStringLiteral("abc"));
        f.sink.clear();
        corr->valmis();
        QCOMPARE(m.CP[4][1], cp);
        QCOMPARE(f.sink.messages.size(), 1);
        QVERIFY2(f.sink.messages[0].contains(QStringLiteral("2004")), qPrintable(f.sink.messages[0]));
        QVERIFY2(f.sink.messages[0].contains(QStringLiteral("\"abc\" is not a number")), qPrintable(f.sink.messages[0]));
        QVERIFY(f.sink.messages[0].contains(m.CPSym[1].trimmed()));
    }

    // Every save says where it went: the files reach the sink, and the window names
    // them in its status bar in the user's language.
    void savesSayWhereTheyWent()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        const QString csv = QDir(f.dir.path()).filePath(QStringLiteral("grids.csv"));
        QVERIFY(w.exportForecastCsv(csv));
        QVERIFY(w.policy().saveResult(w.policy().environmentCaption(1)));
        const QString png = QDir(f.dir.path()).filePath(QStringLiteral("chart.png"));
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsTrendi")));
        QVERIFY(w.trend().saveChart(png));
        QCOMPARE(f.sink.savedFiles, QStringList({csv, w.policy().resultFile(), png}));
        w.showSaved(csv);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Tallennettu: ") + QDir::toNativeSeparators(csv));
        w.rgrKieliClick(1);
        w.showSaved(png);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Saved: ") + QDir::toNativeSeparators(png));
    }

    // The window and the big windows open within the screen's available area (the
    // offscreen screen is 800 x 600), and the window keeps its size for next time.
    void windowsOpenWithinTheScreen()
    {
        Fixture f;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        {
            MainWindow w(f.session);
            QVERIFY(w.formActivate());
            QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(w.width()).arg(w.height())));
            findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuTeoriatYhdessa"))->trigger();
            auto* theories = w.findChild<TheoriesWindow*>(QStringLiteral("frmTeoriat"));
            QVERIFY(theories->width() <= area.width() && theories->height() <= area.height());
            theories->close();
            findAction(w.menuBars().mmePolOrso, QStringLiteral("mnu800x600"))->trigger();
            QVERIFY(w.width() <= area.width() && w.height() <= area.height());
            w.resize(700, 500);
            w.LoppuRutiinit();
        }
        MainWindow again(f.session);
        QCOMPARE(again.size(), QSize(700, 500));
    }

    void everyTabShowsTheOneBasicForecastAndAlternative()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        ModelState& m = f.session.model;
        ModelArray basicX = m.XX;
        auto go = [&w](const char* tab) {
            return [&w, tab] { w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QString::fromLatin1(tab))); };
        };
        auto click = [&w](const char* name) {
            return [&w, name] {
                auto* widget = w.findChild<QWidget*>(QString::fromLatin1(name));
                QVERIFY2(widget, name);
                QTest::mouseClick(widget, Qt::LeftButton);
            };
        };
        auto menu = [&w](QMenuBar* bar, const char* name) {
            return [bar, name] { findAction(bar, QString::fromLatin1(name))->trigger(); };
        };
        const MenuBars& bars = w.menuBars();
        auto digits = [](const auto& table, bool path) {
            QString code;
            for (int k = 1; k <= NTheo; ++k)
                code += QString::number(path ? table[static_cast<size_t>(TheoEq[static_cast<size_t>(k)])]
                                             : table[static_cast<size_t>(k)]);
            return code;
        };
        struct Step {
            const char* name;
            std::function<void()> act;
            bool entry = false; // a tab entry: the state must not move
        };
        const Step steps[] = {
            {"start", [] {}},
            {"enter PolVemla", go("tsPolVemla"), true},
            {"instrument 1 up by 3", [&w] {
                 w.policy().selectInstrument(1);
                 for (int i = 0; i < 3; ++i)
                     w.policy().plusMinus(+1);
             }},
            {"try", click("btnPolVemla")},
            {"save the result", menu(bars.mmePolOrso, "mnuTalleta")},
            {"enter ForVemla", go("tsForOrso"), true},
            {"enter PolVemla again", go("tsPolVemla"), true},
            {"continue from saved", menu(bars.mmePolOrso, "mnuJatkaentisesta")},
            {"enter ForVemla after continuing", go("tsForOrso"), true},
            {"0 on ForVemla", click("btnFor0")},
            {"exact solution on", menu(bars.mmeForOrso, "mnuForTarkka")},
            {"exact solution off", menu(bars.mmeForOrso, "mnuForTarkka")},
            {"enter PolVemla for the theories", go("tsPolVemla"), true},
            {"a theory clicked on PolVemla", click("lblT2")},
            {"0 of the theories", click("btnPolT0")},
            {"environment 3", [&w] { w.environmentClicked(3); }},
            {"instrument 2 up and tried", [&w] {
                 w.policy().selectInstrument(2);
                 w.policy().plusMinus(+1);
                 w.policy().PolHaveAnotherTry();
             }},
            {"environment 4", [&w] { w.environmentClicked(4); }},
            {"a try with nothing changed", click("btnPolVemla")},
            {"start again", menu(bars.mmePolOrso, "mnuAlusta")},
            {"enter ForVemla for a preset", go("tsForOrso"), true},
            {"preset 9", [&w] { w.presetClicked(9); }},
            {"a theory row clicked", [&w] { w.forecast().cycleTheory(1); }},
            {"an assumption edited", [&w] {
                 w.forecast().exogenousClick(MainCopy, 0, 5);
                 w.forecast().plusMinus(+1);
             }},
            {"Vemla", click("btnForVemla")},
            {"Perus", click("btnForPerus")},
            {"enter the accounts", go("tsTilinpito"), true},
            {"a theory clicked on the accounts", click("lblST1")},
            {"Vemla on the accounts", click("btnTiliVemla")},
            {"enter PolVemla for the optimum", go("tsPolVemla"), true},
            {"play the optimum", [&w, menu] {
                 menu(w.menuBars().mmePolOrso, "mnuOptimi")();
                 auto* window = w.findChild<OptimumWindow*>(QStringLiteral("frmOptimi"));
                 QVERIFY(window);
                 QTest::mouseClick(window->playButton(), Qt::LeftButton);
                 window->close();
             }},
            {"enter the model tab", go("tsVemla"), true},
            {"English", [&w] { w.rgrKieliClick(1); }},
            {"enter the course", go("tsKurssi"), true},
            {"enter ForVemla in English", go("tsForOrso"), true},
            {"one more try in English", click("btnForVemla")},
        };
        for (const Step& step : steps) {
            const ModelState before = m;
            f.sink.clear();
            step.act();
            QApplication::processEvents();
            const QByteArray where = step.name;
            QVERIFY2(f.sink.messages.isEmpty(), where + ": " + f.sink.messages.join(u'|').toUtf8());
            if (step.name == QByteArrayLiteral("Perus"))
                basicX = m.X;
            if (step.entry) {
                QVERIFY2(m.X == before.X && m.Z == before.Z && m.XX == before.XX && m.YY == before.YY
                             && m.Path == before.Path && m.CP == before.CP && m.TryNo == before.TryNo
                             && m.BasicNo == before.BasicNo,
                         where);
            }
            // The basic forecast.
            QVERIFY2(m.XX == basicX, where);
            QVERIFY2(m.BasicTheoCode == digits(m.BasicTheo, false), where);
            const bool en = f.session.Lang == QStringLiteral("EN");
            const QString heading = (en ? QStringLiteral("Basic forecast %1 (theories %2)") : QStringLiteral("Perusennuste %1 (teoriat %2)"))
                                        .arg(m.BasicNo)
                                        .arg(m.BasicTheoCode);
            QVERIFY2(w.findChild<QLabel*>(QStringLiteral("lblVemla"))->text().contains(heading), where);
            const ForecastWorkbench& fw = w.forecast();
            auto* endoGrid = w.forecastPanel(MainCopy)->findChild<QTableWidget*>(QStringLiteral("sgrForEndogenous"));
            auto cell = [&](int row, int col) { return endoGrid->item(row, col)->text().trimmed(); };
            QVERIFY2(cell(0, 3) == FixFmt(5, fw.endoDecimals(1), fw.endoValue(m.YY, 1, m.NN2)).trimmed(), where);
            for (int k = 1; k <= NTheo; ++k) {
                const auto uk = static_cast<size_t>(k);
                QVERIFY2(w.findChild<QLabel*>(QStringLiteral("lblPT%1").arg(k))->text() == QString::number(m.BasicTheo[uk]), where);
                QVERIFY2(m.TheoLabel[uk].startsWith(u'(' + QString::number(m.BasicTheo[uk]) + u')'), where);
            }
            // The alternative: its try, theories and values.
            const QString counter = QString::number(m.BasicNo) + u'.' + QString::number(m.TryNo);
            QVERIFY2(fw.state().lblForKierros == counter, where);
            QVERIFY2(w.findChild<QLabel*>(QStringLiteral("lblTilKierros"))->text() == counter, where);
            QVERIFY2(m.TryNo == 0 || fw.state().lblForSina.endsWith(u'.' + QString::number(m.TryNo)), where);
            const QString code = digits(m.Path, true);
            QVERIFY2(f.session.run.solvedTheoryCode() == code || !step.entry, where);
            QString shownAccounts, shownPolicy;
            for (int k = 1; k <= NTheo; ++k) {
                shownAccounts += w.findChild<QLabel*>(QStringLiteral("lblST%1").arg(k))->text();
                shownPolicy += w.policyPanel(false)->findChild<QLabel*>(QStringLiteral("lblT%1").arg(k))->text();
                const auto e = static_cast<size_t>(TheoEq[static_cast<size_t>(k)]);
                // A choice without an equation is said in words.
                QVERIFY2(m.Path[e] > m.nAlt[e] ? m.TheoLabel[static_cast<size_t>(k)].endsWith(f.session.texts.GetBlurb(326))
                                               : m.TheoLabel[static_cast<size_t>(k)].contains(QStringLiteral(") %1/").arg(m.Path[e])),
                         where);
            }
            QVERIFY2(shownAccounts == code, where + " accounts " + shownAccounts.toUtf8());
            QVERIFY2(shownPolicy == code, where + " game " + shownPolicy.toUtf8());
            QVERIFY2(cell(0, 5) == FixFmt(5, fw.endoDecimals(1), fw.endoValue(m.Z, 1, m.NN2)).trimmed(), where);
            const PolicyGame& g = w.policy();
            const GameYears S = GameValues(m, g.env);
            const int target = g.env.nExSc + 1;
            QVERIFY2(w.policyPanel(false)->findChild<QLabel*>(QStringLiteral("lblSQF1"))->text()
                         == FixFmt(5, 1, S[1][static_cast<size_t>(target)]),
                     where);
            for (int i = 1; i <= g.env.nExSc; ++i)
                QVERIFY2(std::fabs(g.XDisp[1][static_cast<size_t>(i)] - S[1][static_cast<size_t>(i)]) < 1e-6, where);
            // The value editors show what their rows show.
            if (g.SelVa >= 1 && g.SelVa <= g.env.nExSc)
                for (int y = 1; y <= 2; ++y)
                    QVERIFY2(std::fabs((y == 1 ? g.FstText : g.SndText).trimmed().toDouble()
                                       - S[static_cast<size_t>(y)][static_cast<size_t>(g.SelVa)])
                                 < 0.0051,
                             where);
            if (fw.state().SelVa >= 1) {
                const GridRowTexts& row = fw.exo(MainCopy, fw.state().SelVa - 1);
                QVERIFY2(fw.state().FstText == row[5] && fw.state().SndText == row[6], where);
            }
            // The accounts table shows the state as it stands.
            auto* accounts = w.accountsPanel()->table();
            const QString shownCell = accounts->item(2, 6)->text();
            w.accounts().setView(w.accounts().table.view());
            QVERIFY2(shownCell == w.accounts().table.cells()[2][6].trimmed(), where);
        }
    }

    void perusRefreshesTheModelTab()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        auto* label = w.findChild<QLabel*>(QStringLiteral("lblVemla"));
        QVERIFY(label->text().contains(QStringLiteral("Perusennuste 1 (teoriat 221112)")));
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        w.forecast().cycleTheory(1);
        w.forecast().resolve(MainCopy);
        w.forecast().storeAsBasic();
        QVERIFY2(label->text().contains(QStringLiteral("Perusennuste 2 (teoriat 321112)")), qPrintable(label->text()));
        // The forecast menu's version item opens the about box, its quit ends the program.
        findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuForVersio"))->trigger();
        QVERIFY(f.sink.messages.last().contains(QStringLiteral("Vemla V2.5.00")));
        // The theory changed from the data set's: the quit asks about the scenario first.
        int asked = 0;
        w.scenario().askSave = [&asked](const QString&) { return ++asked, 1; };
        findAction(w.menuBars().mmeForOrso, QStringLiteral("mnuForLopeta"))->trigger();
        QCOMPARE(asked, 1);
        QVERIFY(w.endRequested());
    }

    void courseTabShowsTheCopyOfTheLastWorkbench()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        auto* course = w.pages()->findChild<QWidget*>(QStringLiteral("tsKurssi"));
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsForOrso")));
        w.pages()->setCurrentWidget(course);
        QVERIFY(w.forecastPanel(CourseCopy)->isVisibleTo(course));
        QVERIFY(!w.policyPanel(true)->isVisibleTo(course));
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsPolVemla")));
        w.pages()->setCurrentWidget(course);
        QVERIFY(w.policyPanel(true)->isVisibleTo(course));
        QVERIFY(!w.forecastPanel(CourseCopy)->isVisibleTo(course));
        QCOMPARE(w.TabState, 4);
    }

    void policyMenuLoadsEveryEnvironment()
    {
        Fixture f;
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        w.pages()->setCurrentWidget(w.pages()->findChild<QWidget*>(QStringLiteral("tsPolVemla")));
        QCOMPARE(w.currentMenuBar()->objectName(), QStringLiteral("mmePolOrso"));
        QVERIFY(w.policy().PolStarted);
        QCOMPARE(w.policy().iEnv, 1);
        static const char* const entries[] = {"mnuVVM", "mnuNyky", "mnuFipoTupo", "mnuUlkomaa", "mnuFipoKasvu"};
        for (int e = 1; e <= 5; ++e) {
            QAction* a = findAction(w.menuBars().mmePolOrso, QString::fromLatin1(entries[e - 1]));
            QVERIFY(a);
            a->trigger();
            QCOMPARE(w.policy().iEnv, e);
            QVERIFY(w.policy().PolEnvFile.endsWith(QStringLiteral("polenv0%1.DAT").arg(e)));
            QVERIFY(a->isChecked());
        }
        QVERIFY2(f.sink.messages.isEmpty(), qPrintable(f.sink.messages.join(u'\n')));
    }

    void grabWritesEveryTab()
    {
        Fixture f;
        f.session.setLanguage(QStringLiteral("EN"));
        MainWindow w(f.session);
        QVERIFY(w.formActivate());
        QTemporaryDir out;
        QString error;
        QVERIFY2(w.grabTabs(out.path(), &error), qPrintable(error));
        const QStringList files = QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 8);
        QCOMPARE(files.first(), QStringLiteral("1-tsVemla.png"));
        QVERIFY(files.contains(QStringLiteral("3-tsForOrso.png")));
        QImage first(QDir(out.path()).filePath(files.first()));
        QVERIFY(first.width() > 400 && first.height() > 300);
        QVERIFY(!QFileInfo::exists(QDir(f.dir.path()).filePath(QStringLiteral("Vemla.log"))));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
