// Scenario files in the window: the quit question comes with unsaved changes and
// only then, and Cancel keeps the program running; a scenario saved and opened in
// another window solves to the numbers "vemla solve --scenario" prints, bit for bit;
// one the work directory cannot take is named and changes nothing unless the user
// agrees; the report names the scenario.
#include "app/cli.h"
#include "app/mainwindow.h"
#include "core/messages.h"
#include "core/textio.h"
#include "app/menus.h"
#include "core/workdir.h"
#include "forecast/print.h"
#include "forecast/scenariodocument.h"

#include <QAction>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSettings>
#include <QStatusBar>
#include <QtTest>
#include <cstring>

using namespace vemla;

class TestScenarioWindow : public QObject {
    Q_OBJECT

private:
    struct Fixture {
        QTemporaryDir dir;
        RecordingSink sink;
        Session session{sink};
        explicit Fixture(const QString& workDir = QString())
        {
            QString error;
            if (workDir.isEmpty())
                seedDirectory(QStringLiteral(VEMLA_DATA_DIR), dir.path(), &error);
            session.WorkDir = workDir.isEmpty() ? dir.path() : workDir;
            session.setLanguage(QStringLiteral("EN"));
        }
    };

    // A window whose questions are answered by `answers` (0 save, 1 discard,
    // 2 cancel) and whose save dialog gives `savePath`.
    struct Window {
        MainWindow w;
        QStringList asked;
        int answer = 2;
        QString savePath;
        explicit Window(Session& s) : w(s)
        {
            w.scenario().askSave = [this](const QString& q) {
                asked << q;
                return answer;
            };
            w.scenario().askSavePath = [this](const QString&) { return savePath; };
        }
    };

private Q_SLOTS:
    void theQuitQuestionComesWithUnsavedChangesOnly()
    {
        {
            Fixture f;
            Window win(f.session);
            QVERIFY(win.w.formActivate());
            QVERIFY(!win.w.isWindowModified());
            QVERIFY(win.w.windowTitle().startsWith(QStringLiteral("Untitled scenario[*]")));
            // The title follows the language.
            win.w.rgrKieliClick(0);
            QVERIFY(win.w.windowTitle().startsWith(QStringLiteral("Nimetön skenaario[*]")));
            win.w.close();
            QVERIFY(win.asked.isEmpty());
            QVERIFY(win.w.endRequested());
        }
        // Each way out asks; Cancel keeps the program running; Discard ends it.
        for (const char* way : {"close", "btnLoppu", "mnuForLopeta", "mnuExit", "mnuLopeta"}) {
            Fixture f;
            Window win(f.session);
            QVERIFY(win.w.formActivate());
            win.w.forecast().exogenousClick(MainCopy, 0, 5);
            win.w.forecast().plusMinus(+1);
            QVERIFY(win.w.scenario().isModified());
            QVERIFY(win.w.isWindowModified());
            auto quit = [&] {
                const QString name = QString::fromLatin1(way);
                if (name == QStringLiteral("close"))
                    win.w.close();
                else if (name == QStringLiteral("btnLoppu"))
                    win.w.findChild<QPushButton*>(name)->click();
                else
                    for (QMenuBar* bar : {win.w.menuBars().mmeForOrso, win.w.menuBars().mmeVemla, win.w.menuBars().mmePolOrso})
                        if (QAction* a = findAction(bar, name)) {
                            a->trigger();
                            break;
                        }
            };
            win.answer = 2;
            quit();
            QCOMPARE(win.asked.size(), 1);
            QVERIFY2(!win.w.endRequested(), way);
            QVERIFY(win.asked.first().contains(QStringLiteral("unsaved changes")));
            win.answer = 1;
            quit();
            QCOMPARE(win.asked.size(), 2);
            QVERIFY2(win.w.endRequested(), way);
        }
    }

    // Saved (the question's Save) and opened in another window on the same work
    // directory: the same numbers as the window that saved it and as the command
    // line, bit for bit; no changes are left to save.
    void savedAndOpenedSolvesToTheCommandLinesNumbers()
    {
        Fixture f;
        const QString file = f.dir.filePath(QStringLiteral("Oma.vsc"));
        ModelArray solved{};
        {
            Window win(f.session);
            QVERIFY(win.w.formActivate());
            win.w.forecast().exogenousClick(MainCopy, 2, 5);
            win.w.forecast().plusMinus(+1);
            win.w.forecast().cycleTheory(3);
            QVERIFY(win.w.forecast().resolve(MainCopy));
            f.session.scenario.title[1] = QStringLiteral("My scenario");
            solved = f.session.model.Z;
            win.savePath = f.dir.filePath(QStringLiteral("Oma"));
            win.answer = 0;
            win.w.close();
            QCOMPARE(win.asked.size(), 1);
            QVERIFY(win.w.endRequested());
            QVERIFY(QFileInfo::exists(file));
            QCOMPARE(win.w.windowTitle(), QStringLiteral("My scenario[*] - Vemla 20050403"));
            QVERIFY(!win.w.isWindowModified());
        }
        Fixture g(f.dir.path());
        Window win(g.session);
        QVERIFY(win.w.formActivate());
        // Opened on the history tab, whose series file is another one: the scenario
        // is solved from the model's, and the history keeps its own.
        win.w.pages()->setCurrentWidget(win.w.pages()->findChild<QWidget*>(QStringLiteral("tsHistoria")));
        QVERIFY(g.session.series.TreFile.endsWith(QStringLiteral("Orso61.tre")));
        QVERIFY2(win.w.openScenario(file), qPrintable((g.sink.messages + g.sink.questions).join(u'\n')));
        QVERIFY2(g.sink.messages.isEmpty(), qPrintable(g.sink.messages.join(u'\n')));
        QVERIFY(std::memcmp(&g.session.model.Z, &solved, sizeof solved) == 0);
        QVERIFY(g.session.series.TreFile.endsWith(QStringLiteral("Orso61.tre")));
        QVERIFY(!win.w.scenario().isModified());
        QCOMPARE(win.w.scenario().recentFiles().value(0), QFileInfo(file).absoluteFilePath());

        QProcess cli;
        cli.start(QStringLiteral(VEMLA_BINARY), {QStringLiteral("solve"), QStringLiteral("--workdir"), f.dir.path(),
                                                 QStringLiteral("--scenario"), file, QStringLiteral("--csv")});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), SolutionCsv(g.session.model));

        // The report names the scenario.
        QVERIFY(win.w.writeReport(g.dir.filePath(QStringLiteral("report.pdf"))));
        const auto html = readTextLines(g.dir.filePath(QStringLiteral("report.html")));
        QVERIFY(html && html->join(u'\n').contains(QStringLiteral("My scenario")));
        // So does the printout.
        QVERIFY(ForecastGridsHtml(win.w.forecast()).contains(QStringLiteral("<b>Scenario:</b> My scenario (Oma.vsc)")));
    }

    // Saved from the game's menu, a scenario carries the environment and the mode;
    // opened in another window, the game is in that environment with the same
    // instruments and figures.
    void aScenarioFromTheGameCarriesItsEnvironment()
    {
        Fixture f;
        const QString file = f.dir.filePath(QStringLiteral("Peli.vsc"));
        ModelArray x{}, z{};
        {
            Window win(f.session);
            QVERIFY(win.w.formActivate());
            win.w.environmentClicked(3);
            win.w.policy().ToggleEasyDifficult(false);
            win.w.policy().selectInstrument(1);
            win.w.policy().plusMinus(+1);
            QVERIFY(win.w.policy().PolHaveAnotherTry());
            QVERIFY(win.w.scenario().isModified());
            win.savePath = file;
            findAction(win.w.menuBars().mmePolOrso, QStringLiteral("mnuPolTallennaSkenaario"))->trigger();
            QVERIFY(!win.w.scenario().isModified());
            x = f.session.model.X;
            z = f.session.model.Z;
        }
        const auto lines = readTextLines(file);
        QVERIFY(lines && lines->contains(QStringLiteral("environment = 3")) && lines->contains(QStringLiteral("mode = difficult")));
        Fixture g(f.dir.path());
        Window win(g.session);
        QVERIFY(win.w.formActivate());
        QCOMPARE(win.w.policy().iEnv, 1);
        QVERIFY(win.w.openScenario(file));
        QCOMPARE(win.w.policy().iEnv, 3);
        QVERIFY(!win.w.policy().EasyMode);
        QVERIFY(findAction(win.w.menuBars().mmePolOrso, QStringLiteral("mnuFipoTupo"))->isChecked());
        QVERIFY(std::memcmp(&g.session.model.X, &x, sizeof x) == 0);
        QVERIFY(std::memcmp(&g.session.model.Z, &z, sizeof z) == 0);
        QVERIFY(!win.w.scenario().isModified());
    }

    // An example opens with its title and description shown, and nothing to save.
    // A scenario solved the everyday way turns the exact solution off: the menus,
    // the setting the next start takes and a word in the status bar follow.
    void aScenarioThatTurnsTheExactSolutionOffSaysSo()
    {
        Fixture f;
        Window win(f.session);
        QVERIFY(win.w.formActivate());
        QAction* exact = nullptr;
        for (QAction* a : win.w.findChildren<QAction*>())
            if (a->objectName() == QStringLiteral("mnuForTarkka"))
                exact = a;
        QVERIFY(exact);
        exact->trigger();
        QVERIFY(f.session.model.Exact);
        QVERIFY(win.w.openScenario(f.dir.filePath(QStringLiteral("Palkkaratkaisu.vsc"))));
        QVERIFY(!f.session.model.Exact);
        QVERIFY(!exact->isChecked());
        QSettings ini(f.dir.filePath(QStringLiteral("Vemla.ini")), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("solution/exact")).toBool(), false);
        QVERIFY(win.w.statusBar()->currentMessage().contains(QStringLiteral("exact solution")));
    }

    void anExampleShowsWhatToLookAt()
    {
        Fixture f;
        Window win(f.session);
        QVERIFY(win.w.formActivate());
        QVERIFY(win.w.openScenario(f.dir.filePath(QStringLiteral("Palkkaratkaisu.vsc"))));
        QCOMPARE(f.sink.messages.size(), 1);
        QVERIFY(f.sink.messages.first().startsWith(QStringLiteral("A wage settlement\n\nNegotiated wages (WNGP)")));
        QVERIFY(!win.w.scenario().isModified());
        QVERIFY(win.w.windowTitle().startsWith(QStringLiteral("A wage settlement[*]")));
        // Showing the changed row as a level instead of a growth changes nothing to save.
        int row = 0;
        while (f.session.model.XSym[static_cast<size_t>(row + 1)].trimmed() != QStringLiteral("WNGP"))
            ++row;
        win.w.forecast().exogenousClick(MainCopy, row, 2);
        QVERIFY(f.session.model.XTyp[static_cast<size_t>(row + 1)] != 1);
        QVERIFY(!win.w.scenario().isModified());
    }

    // A variable the data lack: named with the file and the line; without the user's
    // yes nothing changes, with it the rest is applied.
    void aScenarioOfAnUnknownVariableChangesNothingUnasked()
    {
        Fixture f;
        Window win(f.session);
        QVERIFY(win.w.formActivate());
        const QString file = f.dir.filePath(QStringLiteral("Vieras.vsc"));
        QVERIFY(writeTextFileAtomic(file, {QStringLiteral("[scenario]"), QStringLiteral("format = 1"),
                                           QStringLiteral("[assumptions]"), QStringLiteral("OILP 2004 = 40 %"),
                                           QStringLiteral("CECF 2004 = 3 %")}));
        const ModelArray x = f.session.model.X, z = f.session.model.Z;
        const int basicNo = f.session.model.BasicNo;
        f.sink.answer = false;
        QVERIFY(!win.w.openScenario(file));
        QCOMPARE(f.sink.questions.size(), 1);
        QVERIFY(f.sink.questions.first().contains(file + QStringLiteral(", line 4: the data have no variable OILP")));
        QVERIFY(std::memcmp(&f.session.model.X, &x, sizeof x) == 0);
        QVERIFY(std::memcmp(&f.session.model.Z, &z, sizeof z) == 0);
        QCOMPARE(f.session.model.BasicNo, basicNo);
        QVERIFY(!win.w.scenario().isModified());
        f.sink.answer = true;
        f.sink.clear();
        QVERIFY2(win.w.openScenario(file), qPrintable(f.sink.messages.join(u'\n')));
        QVERIFY(std::memcmp(&f.session.model.X, &x, sizeof x) != 0);
        win.answer = 1;
    }
};

QTEST_MAIN(TestScenarioWindow)
#include "test_scenario.moc"
