/*
 * Builds and runs the program's main window: eight tabs over one Session, each workbench shown in
 * a scrolled panel, with the course tab holding second panels over the same forecast, policy and
 * trend workbenches. A stack of four menu bars sits above the tabs; pgcVemlaChange brings up the
 * bar of the tab entered, and wireMenus ties the bars' actions, looked up by name, to the
 * workbenches. The data is loaded only in formActivate, which runs once, and inside guarded, so a
 * FatalError ends the program with code 1. After that, ModelRun::changed and the workbenches'
 * change callbacks drive the refresh methods, and every way of ending passes mayEnd before
 * endProgram.
 */
#include "app/mainwindow.h"

#include "forecast/scenariodocument.h"

#include "app/texttables.h"
#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "forecast/corrparams.h"
#include "forecast/fanwindow.h"
#include "forecast/multiplierswindow.h"
#include "forecast/panel.h"
#include "forecast/print.h"
#include "forecast/report.h"
#include "forecast/theorieswindow.h"
#include "policy/optimumwindow.h"
#include "policy/panel.h"
#include "trend/panel.h"
#include "equations/panel.h"
#include "accounts/panel.h"
#include "history/panel.h"
#include "course/panel.h"
#include "course/regpanel.h"
#include "studies/windows.h"
#include "model/setup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace vemla {

namespace {

// One tab: objectName is the page widget's name that pgcVemlaChange, setTabReady and tabReady look
// pages up by, caption is the tab text set at construction, and helpTopic fills the help file name
// that F1 opens.
struct TabInfo {
    const char* objectName;
    const char* caption;
    const char* helpTopic; // help-<topic>-<language>.html
};

// The eight tabs in order, with their design captions.
constexpr TabInfo kTabs[] = {
    {"tsVemla", "Vemla", "Vemla"},          {"tsPolVemla", "PolVemla", "PolVemla"}, {"tsForOrso", "ForVemla", "ForVemla"},
    {"tsYhtalot", "Yhtälöt", "Yhtalot"},    {"tsTilinpito", "Tilinpito", "Tilinpito"}, {"tsTrendi", "Trendi", "Trendi"},
    {"tsKurssi", "Opastus", "Opastus"},     {"tsHistoria", "Historia", "Historia"},
};

// Text numbers of the six switchable equations' names, in theory-code order.
constexpr int kEquationNameTexts[NTheo] = {99, 168, 255, 231, 66, 142};

} // namespace

// The workbenches are built in the initializer list, before the body makes the panels that are
// handed *forecast_, *policy_ and the rest. The unique_ptrs keep the workbenches for the window's
// whole life.
MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), session_(session), forecast_(std::make_unique<ForecastWorkbench>(session)),
      policy_(std::make_unique<PolicyGame>(session)), trend_(std::make_unique<TrendWorkbench>(session)),
      equations_(std::make_unique<EquationsWorkbench>(session)), accounts_(std::make_unique<AccountsWorkbench>(session)),
      history_(std::make_unique<HistoryWorkbench>(session)),
      course_(std::make_unique<CourseState>(session.sink()))
{
    // The object names given here and below are what findChild, the tab checks and the text
    // bindings of ChangeLanguage find widgets by.
    setObjectName(QStringLiteral("fVemla"));
    setWindowTitle(QStringLiteral("Vemla"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlVemla"));
    auto* layout = new QVBoxLayout(central);
    pgcVemla_ = new QTabWidget(central);
    pgcVemla_->setObjectName(QStringLiteral("pgcVemla"));
    // One page per kTabs entry, in order, so tab index i matches kTabs[i]. The F1 handler and the
    // widget(0) to widget(7) placements below both rely on that order.
    for (const TabInfo& t : kTabs) {
        auto* page = new QWidget(pgcVemla_);
        page->setObjectName(QString::fromUtf8(t.objectName));
        pgcVemla_->addTab(page, QString::fromUtf8(t.caption));
    }
    // F1 opens the help page of the tab in use.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setObjectName(QStringLiteral("scHelp"));
    connect(help, &QShortcut::activated, this, [this] {
        const int tab = pgcVemla_->currentIndex();
        // The bounds test keeps the handler off kTabs when currentIndex is -1 (no tab).
        if (tab >= 0 && tab < static_cast<int>(std::size(kTabs)))
            showHelp(QString::fromLatin1(kTabs[tab].helpTopic));
    });
    // The model tab is laid out straight in its page, without a scroll area.
    buildModelTab(pgcVemla_->widget(0));
    // The workbench screens scroll where the window is smaller than they are, so
    // nothing overlaps at any screen size.
    polPanel_ = new PolicyPanel(*policy_, PolicyCopy::Main);
    // The scroll area takes the panel as its widget, so the page owns it from here on.
    placeScrolled(pgcVemla_->widget(1), polPanel_, QStringLiteral("scrPolVemla"));
    forPanel_ = new ForecastPanel(*forecast_, MainCopy);
    placeScrolled(pgcVemla_->widget(2), forPanel_, QStringLiteral("scrForVemla"));
    eqPanel_ = new EquationsPanel(*equations_);
    placeScrolled(pgcVemla_->widget(3), eqPanel_, QStringLiteral("scrYhtalot"));
    accPanel_ = new AccountsPanel(*accounts_);
    placeScrolled(pgcVemla_->widget(4), accPanel_, QStringLiteral("scrTilinpito"));
    trendPanel_ = new TrendPanel(*trend_, TrendCopy::Main);
    placeScrolled(pgcVemla_->widget(5), trendPanel_, QStringLiteral("scrTrendi"));
    {
        // The course tab holds the small copies of the workbenches: views over the
        // same workbenches as their own tabs.
        forPanelKu_ = new ForecastPanel(*forecast_, CourseCopy);
        polPanelKu_ = new PolicyPanel(*policy_, PolicyCopy::Course);
        trendPanelKu_ = new TrendPanel(*trend_, TrendCopy::Course);
        // The course panel is given the three copies made just above, besides the shared trend
        // workbench.
        coursePanel_ = new CoursePanel(*course_, session_, *trend_, trendPanelKu_, forPanelKu_, polPanelKu_);
        auto* cl = new QVBoxLayout(pgcVemla_->widget(6));
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(coursePanel_);
        // Quitting from the course takes the same ending path as the Loppu button.
        connect(coursePanel_, &CoursePanel::quit, this, &MainWindow::LoppuRutiinit);
    }
    hisPanel_ = new HistoryPanel(*history_);
    placeScrolled(pgcVemla_->widget(7), hisPanel_, QStringLiteral("scrHistoria"));
    // The history panel's back signal returns to the model tab, index 0.
    connect(hisPanel_, &HistoryPanel::back, this, [this] { pgcVemla_->setCurrentIndex(0); });
    layout->addWidget(pgcVemla_, 1);

    auto* bottom = new QHBoxLayout;
    auto* btnVemlaMalli = new QPushButton(QStringLiteral("VemlaMalli"), central);
    btnVemlaMalli->setObjectName(QStringLiteral("btnVemlaMalli"));
    // The bottom button asks for listing mode 2; the model bar's mnuRegressio asks for mode 1.
    connect(btnVemlaMalli, &QPushButton::clicked, this, [this] { showModelListing(2); });
    bottom->addWidget(btnVemlaMalli, 0, Qt::AlignTop);

    // Built with language number 1's caption and items; ChangeLanguage retitles both for the
    // language chosen.
    rgrOpinnot_ = new QGroupBox(OpinnotCaption(1), central);
    rgrOpinnot_->setObjectName(QStringLiteral("rgrOpinnot"));
    auto* ol = new QGridLayout(rgrOpinnot_);
    ol->setVerticalSpacing(0);
    opinnotButtons_ = new QButtonGroup(rgrOpinnot_);
    const QStringList items = OpinnotItems(1);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], rgrOpinnot_);
        opinnotButtons_->addButton(b, i);
        // Four items to a row: item i goes to row i/4, column i%4, so item 5 lands at row 1,
        // column 1. The button id i is the index rgrOpinnotClick receives.
        ol->addWidget(b, i / 4, i % 4);
    }
    connect(opinnotButtons_, &QButtonGroup::idClicked, this, &MainWindow::rgrOpinnotClick);
    bottom->addWidget(rgrOpinnot_, 1);

    auto* btnLoppu = new QPushButton(QStringLiteral("Loppu"), central);
    btnLoppu->setObjectName(QStringLiteral("btnLoppu"));
    btnLoppu->setToolTip(QStringLiteral("Ohjelman lopettaminen"));
    connect(btnLoppu, &QPushButton::clicked, this, &MainWindow::LoppuRutiinit);
    bottom->addWidget(btnLoppu, 0, Qt::AlignTop);
    layout->addLayout(bottom);
    setCentralWidget(central);

    // The four menu bars stand in one stack above the tabs; a tab change shows its own.
    menuStack_ = new QStackedWidget(this);
    menuStack_->setObjectName(QStringLiteral("mmeStack"));
    // The bars must exist before wireMenus and the scenario wiring below look actions up in them.
    menus_ = buildMenuBars(menuStack_);
    for (QMenuBar* bar : {menus_.mmeVemla, menus_.mmePolOrso, menus_.mmeForOrso, menus_.mmeKurvo})
        menuStack_->addWidget(bar);
    // The stack takes the place of the window's single menu bar, so showMenuBar changes which bar
    // is visible.
    setMenuWidget(menuStack_);
    wireMenus();
    scenario_ = new ScenarioDocument(session_, this);
    // The scenario document reads and restores the policy game only through these callbacks.
    scenario_->gameEnvironment = [this] { return policy_->iEnv; };
    scenario_->gameEasy = [this] { return policy_->EasyMode; };
    scenario_->loadGame = [this](int env, bool easy) {
        // The difficulty switches only when the scenario's differs, and the matching menu item is
        // checked with it; the environment is then loaded in either case.
        if (policy_->EasyMode != easy) {
            policy_->ToggleEasyDifficult(easy);
            if (QAction* a = findAction(menus_.mmePolOrso, easy ? QStringLiteral("mnuHelppo") : QStringLiteral("mnuVaikea")))
                a->setChecked(true);
        }
        environmentClicked(env);
    };
    // The recent-file list lives in the work directory's Vemla.ini under scenario/recent.
    scenario_->readRecent = [this] { return settings().value(QStringLiteral("scenario/recent")).toStringList(); };
    scenario_->writeRecent = [this](const QStringList& list) { storeSetting(QStringLiteral("scenario/recent"), list); };
    scenario_->wireMenu(menus_.mmeForOrso, "");
    scenario_->wireMenu(menus_.mmePolOrso, "Pol");
    // The title and its modified mark follow each change of the scenario's state.
    connect(scenario_, &ScenarioDocument::stateChanged, this, &MainWindow::updateWindowTitle);
    showMenuBar(menus_.mmeVemla);
    // Connected only after every tab is added, so the currentChanged that adding the first tab
    // emits never reaches pgcVemlaChange.
    connect(pgcVemla_, &QTabWidget::currentChanged, this, &MainWindow::pgcVemlaChange);
    // The forecast and trend workbenches report changes through std::function callbacks; the
    // policy panels report through Qt signals.
    forecast_->changed = [this] { refreshForecastPanels(); };
    connect(polPanel_, &PolicyPanel::changed, this, &MainWindow::refreshPolicyPanels);
    connect(polPanelKu_, &PolicyPanel::changed, this, &MainWindow::refreshPolicyPanels);
    trend_->changed = [this] { refreshTrendPanels(); };
    // One model state: whatever tab changed it, every view redraws from it.
    connect(&session_.run, &ModelRun::changed, this, &MainWindow::modelChanged);
    // Without a primary screen, the trend workbench keeps its own pixel ratio.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        trend_->setDevicePixelRatio(screen->devicePixelRatio());
    // Made once here; openCorrParams only opens it again.
    corr_ = new CorrParamsWindow(session_, this);
    // Last, so the geometry kept from the previous run or the default one applies to the finished
    // window.
    placeOnScreen();
}

// Shrinks window to the screen's free area, less 16 by 40 pixels for the frame and never below 200
// by 150. It then moves the window back inside that area when its frame sticks out. The screen is
// that of over when it has one, else the primary screen; with neither, nothing changes. Example:
// an area of 1280x720 gives room 1264x680, so a 1024x740 window becomes 1024x680.
void MainWindow::fitToScreen(QWidget* window, const QWidget* over)
{
    const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame's own edges need a little room too.
    const QSize room(std::max(200, area.width() - 16), std::max(150, area.height() - 40));
    const QSize size = window->size().boundedTo(room);
    if (size != window->size())
        window->resize(size);
    // The frame is cut to the area's size, and the std::max bounds below keep each clamp range
    // ordered even for a frame as big as the area.
    QRect frame(window->pos(), window->frameGeometry().size().boundedTo(area.size()));
    if (!area.contains(frame)) {
        // Example: an area from x 0 to 1279 and a frame 1040 wide at left 400 gives clamp(400, 0,
        // 239), so the frame moves to left 239 and ends at 1278.
        frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
        window->move(frame.topLeft());
    }
}

// Restores the geometry saved under window/geometry. With none, or one that restoreGeometry
// refuses, it falls back to 1024x740 centred on the primary screen; std::max(0, ...) pins it to
// the top-left corner on a smaller screen. Example: a 1920x1080 area at 0,0 gives the position
// 448,170. fitToScreen then covers a geometry saved on a larger screen.
void MainWindow::placeOnScreen()
{
    const QByteArray kept = settings().value(QStringLiteral("window/geometry")).toByteArray();
    if (kept.isEmpty() || !restoreGeometry(kept)) {
        resize(1024, 740);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.left() + std::max(0, (area.width() - 1024) / 2), area.top() + std::max(0, (area.height() - 740) / 2));
        }
    }
    fitToScreen(this, this);
}

// Only LoppuRutiinit calls this; the other ways of ending keep the geometry stored before.
void MainWindow::keepPlace()
{
    storeSetting(QStringLiteral("window/geometry"), saveGeometry());
}

// Runs step and returns its bool; a FatalError thrown inside ends the program with code 1 and
// makes the result false. Exceptions of any other type pass through.
template <typename F>
bool MainWindow::guarded(F&& step)
{
    try {
        return step();
    } catch (const FatalError&) {
        endProgram(1);
        return false;
    }
}

// ending_ stops the ending paths and closeEvent from running a second time. QCoreApplication::exit
// does nothing while no event loop runs, so runGui reads endRequested and exitCode when
// formActivate fails before exec.
void MainWindow::endProgram(int code)
{
    ending_ = true;
    endRequested_ = true;
    exitCode_ = code;
    QCoreApplication::exit(code);
}

// The label is filled by refreshModelTab as rich text; the language group holds Suomi as button 0
// and English as button 1.
void MainWindow::buildModelTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    modelLabel_ = new QLabel(page);
    modelLabel_->setObjectName(QStringLiteral("lblVemla"));
    modelLabel_->setWordWrap(true);
    modelLabel_->setTextFormat(Qt::RichText);
    modelLabel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(modelLabel_, 1);
    rgrKieli_ = new QGroupBox(QStringLiteral("Kieli / Language"), page);
    rgrKieli_->setObjectName(QStringLiteral("rgrKieli"));
    auto* kl = new QHBoxLayout(rgrKieli_);
    kieliButtons_ = new QButtonGroup(rgrKieli_);
    const QStringList languages{QStringLiteral("Suomi"), QStringLiteral("English")};
    for (int i = 0; i < languages.size(); ++i) {
        auto* b = new QRadioButton(languages[i], rgrKieli_);
        kieliButtons_->addButton(b, i);
        kl->addWidget(b);
    }
    kl->addStretch();
    // Checked before the signal is connected, and setChecked emits no idClicked anyway;
    // formActivate moves the check to the session's language later.
    kieliButtons_->button(0)->setChecked(true);
    connect(kieliButtons_, &QButtonGroup::idClicked, this, &MainWindow::rgrKieliClick);
    layout->addWidget(rgrKieli_);
}

// With widgetResizable on, the panel grows with the page yet keeps its own minimum size, so a page
// smaller than the panel scrolls.
void MainWindow::placeScrolled(QWidget* page, QWidget* panel, const QString& scrollName)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(panel);
    layout->addWidget(scroll);
}

void MainWindow::wireMenus()
{
    // An action missing from its bar is skipped without a message, so its menu item does nothing.
    auto on = [this](QMenuBar* bar, const char* name, auto slot) {
        if (QAction* a = findAction(bar, QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, slot);
    };
    on(menus_.mmeVemla, "mnuExit", [this] { menuTermination(); });
    on(menus_.mmeKurvo, "mnuExit", [this] { menuTermination(); });
    on(menus_.mmeVemla, "mnuAbout", [this] { showAbout(); });
    on(menus_.mmeKurvo, "mnuAbout", [this] { showAbout(); });
    on(menus_.mmeKurvo, "mnuKurvo", [this] { showHelp(QStringLiteral("Trendi")); });
    wireTrendMenu(menus_.mmeKurvo, *trend_, this);
    on(menus_.mmePolOrso, "mnuVersio", [this] { showAbout(); });
    on(menus_.mmePolOrso, "mnuLopeta", [this] { policyQuit(); });
    on(menus_.mmePolOrso, "mnuAlusta", [this] {
        policy_->startAgain();
        checkEnvironmentItem();
        refreshPolicyPanels();
    });
    on(menus_.mmePolOrso, "mnuTalleta", [this] { policy_->saveResult(policy_->environmentCaption(policy_->iEnv)); });
    on(menus_.mmePolOrso, "mnuJatkaentisesta", [this] {
        policy_->continueResult();
        refreshPolicyPanels();
    });
    on(menus_.mmePolOrso, "mnuHelppo", [this] {
        policy_->ToggleEasyDifficult(true);
        policy_->StartNewMode();
        refreshPolicyPanels();
    });
    on(menus_.mmePolOrso, "mnuVaikea", [this] {
        policy_->ToggleEasyDifficult(false);
        policy_->StartNewMode();
        refreshPolicyPanels();
    });
    static const char* const environments[] = {"mnuVVM", "mnuNyky", "mnuFipoTupo", "mnuUlkomaa", "mnuFipoKasvu", "mnuAnnanItse"};
    // Environment e picks environments[e - 1]; e = 6 (mnuAnnanItse) is handled apart in
    // environmentClicked.
    for (int e = 1; e <= 6; ++e)
        if (QAction* a = findAction(menus_.mmePolOrso, QString::fromLatin1(environments[e - 1])))
            connect(a, &QAction::triggered, this, [this, e] { environmentClicked(e); });
    static const char* const views[] = {"mnuTavoitearvot", "mnuAlituspainot", "mnuYlityspainot", "mnuAlarajat", "mnuYlarajat"};
    // The five view items are exclusive by hand: a click unchecks all five and checks its own
    // before the view changes.
    for (int v = 1; v <= 5; ++v)
        if (QAction* a = findAction(menus_.mmePolOrso, QString::fromLatin1(views[v - 1])))
            connect(a, &QAction::triggered, this, [this, v] {
                for (const char* name : views)
                    if (QAction* other = findAction(menus_.mmePolOrso, QString::fromLatin1(name)))
                        other->setChecked(false);
                if (QAction* own = findAction(menus_.mmePolOrso, QString::fromLatin1(views[v - 1])))
                    own->setChecked(true);
                policy_->setView(v);
                refreshPolicyPanels();
            });
    // The exact-solution item of each bar passes its new checked state; setExactSolution then sets
    // both bars' items.
    for (QMenuBar* bar : {menus_.mmeForOrso, menus_.mmePolOrso})
        if (QAction* a = findAction(bar, bar == menus_.mmeForOrso ? QStringLiteral("mnuForTarkka") : QStringLiteral("mnuPolTarkka")))
            connect(a, &QAction::triggered, this, [this](bool exact) { setExactSolution(exact); });
    on(menus_.mmePolOrso, "mnuOptimi", [this] { showPolicyOptimum(); });
    on(menus_.mmeForOrso, "mnuKertoimet", [this] { showMultipliers(); });
    on(menus_.mmeForOrso, "mnuTeoriatYhdessa", [this] { showAllTheories(); });
    on(menus_.mmeForOrso, "mnuViuhka", [this] { showFanChart(); });
    on(menus_.mmeForOrso, "mnuRaportti", [this] {
        // The suggested file is text 378 with ".pdf", in the work directory; a cancelled dialog
        // gives an empty path and writes nothing.
        const QString path = QFileDialog::getSaveFileName(this, QString(), session_.path(session_.texts.GetBlurb(378) + QStringLiteral(".pdf")),
                                                          QStringLiteral("PDF (*.pdf)"));
        if (!path.isEmpty())
            writeReport(path);
    });
    // Both items set a fixed window size; setScreenLayout tells which.
    on(menus_.mmePolOrso, "mnu640x480", [this] { setScreenLayout(true); });
    on(menus_.mmePolOrso, "mnu800x600", [this] { setScreenLayout(false); });
    on(menus_.mmeVemla, "mnuOrsomalli", [this] { showHelp(QStringLiteral("Vemla")); });
    on(menus_.mmeVemla, "mnuRegressio", [this] { showModelListing(1); });
    on(menus_.mmeForOrso, "mnuOrsomalli", [this] { showHelp(QStringLiteral("Vemla")); });
    on(menus_.mmePolOrso, "mnuORSO", [this] { showHelp(QStringLiteral("Vemla")); });
    on(menus_.mmeForOrso, "mnuFororsoohje", [this] { showHelp(QStringLiteral("ForVemla")); });
    on(menus_.mmePolOrso, "mnuPolorsoOhje", [this] { showHelp(QStringLiteral("PolVemla")); });
    // Index 7 is the history tab in kTabs order.
    on(menus_.mmeForOrso, "mnuHistoria", [this] { pgcVemla_->setCurrentIndex(7); });
    on(menus_.mmeForOrso, "mnuAlkuarvot", [this] { forecast_->ForOrsoMain(); });
    on(menus_.mmeForOrso, "mnuForLopeta", [this] { LoppuRutiinit(); });
    on(menus_.mmeForOrso, "mnuForVersio", [this] { showAbout(); });
    on(menus_.mmeForOrso, "mnuTulosta", [this] { PrintForecastGrids(*forecast_, this); });
    on(menus_.mmeForOrso, "mnuKorjausparametrit", [this] { openCorrParams(); });
    on(menus_.mmeForOrso, "mnuForVienti", [this] {
        const QString path = QFileDialog::getSaveFileName(this, QString(), session_.path(QStringLiteral("ForVemla.csv")),
                                                          QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty())
            exportForecastCsv(path);
    });
    on(menus_.mmeForOrso, "mnuTiliVienti", [this] {
        const QString path = QFileDialog::getSaveFileName(this, QString(), session_.path(QStringLiteral("Tilinpito.csv")),
                                                          QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty())
            accounts_->exportCsv(path);
    });
    // Preset 0 is the basic alternative, 1 to 9 the mnuTeo items; presetClicked checks the item
    // that matches.
    if (QAction* a = findAction(menus_.mmeForOrso, QStringLiteral("mnuPerusvaihtoehto")))
        connect(a, &QAction::triggered, this, [this] { presetClicked(0); });
    for (int i = 1; i <= 9; ++i)
        if (QAction* a = findAction(menus_.mmeForOrso, QStringLiteral("mnuTeo%1").arg(i)))
            connect(a, &QAction::triggered, this, [this, i] { presetClicked(i); });
}

QMenuBar* MainWindow::currentMenuBar() const
{
    // The cast gives null if the stack's current widget is not a QMenuBar.
    return qobject_cast<QMenuBar*>(menuStack_->currentWidget());
}

void MainWindow::showMenuBar(QMenuBar* bar)
{
    menuStack_->setCurrentWidget(bar);
}

// The flag is set before the work, so a later activation or runGui's own call returns true without
// starting again, even after a first try that failed. The required files (texts, series) and the
// basic solution return false with a message; the equations file only leaves EqLines empty. The
// order matters: texts before messages that use them, the basic solution before storeAsBasic, and
// the theory and language texts before the panels are set up.
bool MainWindow::formActivate()
{
    if (started_)
        return true;
    started_ = true;
    return guarded([this] {
        Session& s = session_;
        MessageSink& sink = s.sink();
        ModelState& m = s.model;
        s.TimeStamp = DateTimeStamp();
        if (!s.texts.load(s.textFile())) {
            sink.message(s.textFile() + sink.cannotRead());
            return false;
        }
        s.LogLines << QStringLiteral("Vemla ") + DateTimeStamp();
        const QString eqFile = s.path(QStringLiteral("Vemla71-yhtalot.txt"));
        // Only the course's regression panel steps through the equations file:
        // without it the rest of the program works.
        const auto eq = readTextLines(eqFile);
        if (!eq)
            sink.message(eqFile + sink.cannotRead());
        EqLines = eq.value_or(QStringList{});
        if (!s.series.load(s.treFile())) {
            sink.message(s.treFile() + sink.cannotRead());
            return false;
        }
        // ReadTreFileBegin follows the load of the series file.
        s.series.ReadTreFileBegin();
        const QString hdg = s.headingFile();
        if (!s.series.loadHeadings(hdg)) {
            // A missing headings file goes through Fatal, unlike the files above, which return
            // false.
            Fatal(sink, hdg + sink.cannotRead());
        }
        // Both counters are reset before the basic solution is made.
        m.BasicNo = 0;
        m.TryNo = 0;
        const BasicSolutionResult r = s.basicSolution();
        if (!r.error.isEmpty()) {
            sink.message(r.error);
            return false;
        }
        // A solve that reports a fault stops the start, with SolveFaultMessage describing it.
        if (!r.solve.ok()) {
            sink.message(SolveFaultMessage(m, r.solve, s.Lang));
            return false;
        }
        s.setLanguage(s.Lang);
        {
            // LangNo counts from 1, the button ids from 0, so language 2 checks the English
            // button; the blocker keeps the group's signals quiet meanwhile.
            const QSignalBlocker block(kieliButtons_);
            if (QAbstractButton* b = kieliButtons_->button(s.LangNo - 1))
                b->setChecked(true);
        }
        LoadTheory(m, s.theoryFile(), sink);
        ChangeLanguage();
        s.LogLines << Session::traceLine(QStringLiteral("after ChangeLanguage"));
        if (!UpdateLanguageFiles())
            return false;
        // The solution is stored as the basic one, and notify then runs modelChanged, which
        // already passes its started_ test.
        s.storeAsBasic();
        s.run.notify();
        forecast_->setUp();
        // The exact solution, when it was on as the program last ended.
        if (settings().value(QStringLiteral("solution/exact")).toBool())
            setExactSolution(true);
        // The game is set up with the program, on environment 1 over the basic
        // forecast; entering its tab only shows it.
        policy_->PolOrsoMain();
        checkEnvironmentItem();
        loadCourse();
        s.LogLines << Session::traceLine(QStringLiteral("FormActivate.End"));
        accPanel_->TilinpitoMain();
        // The history is loaded only when its tab is enabled and the long series and their
        // headings both load.
        if (tabReady("tsHistoria") && switchToHistorySeries())
            history_->load();
        refreshModelTab();
        refreshPolicyPanels();
        {
            // The blocker keeps this move to tab 0 from running pgcVemlaChange.
            const QSignalBlocker block(pgcVemla_);
            pgcVemla_->setCurrentIndex(0);
        }
        showMenuBar(menus_.mmeVemla);
        // The alternative as the program starts is the data set's: nothing to save.
        scenario_->markSaved();
        return true;
    });
}

// Replaces the session's series with Orso61.tre and its headings for the language in use, e.g.
// Orso61.SEN for EN. When either file is missing it returns false and leaves the series as they
// were.
bool MainWindow::switchToHistorySeries()
{
    Session& s = session_;
    const QString tre = s.path(QStringLiteral("Orso61.tre"));
    const QString hdg = s.path(QStringLiteral("Orso61.S") + s.Lang);
    if (!QFileInfo::exists(tre) || !QFileInfo::exists(hdg))
        return false;
    return s.series.load(tre) && s.series.loadHeadings(hdg);
}

// Reads VemlaReg-<Lang>.txt, e.g. VemlaReg-SU.txt; a missing file is reported and leaves RegLines
// empty. The course panel gets its listings before loadCourses runs.
void MainWindow::loadCourse()
{
    // The course of the language in use: its names and the regression listing
    // (missing, the regression panel has nothing to show).
    const QString regFile = session_.path(QStringLiteral("VemlaReg-") + session_.Lang + QStringLiteral(".txt"));
    const auto reg = readTextLines(regFile);
    if (!reg)
        session_.sink().message(regFile + session_.sink().cannotRead());
    RegLines = reg.value_or(QStringList{});
    coursePanel_->setListings(RegLines, session_.model.TheoLines, EqLines);
    coursePanel_->loadCourses();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The first activation starts the data load; runGui also calls formActivate after show, and
    // whichever comes first does the work.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !started_)
        formActivate();
}

// Runs for each tab change, inside guarded. The series are reloaded first, before the history
// branch may swap in its own. TabState records the tab entered for the course panel; the accounts
// and equations tabs leave it unchanged. Before formActivate has run, only the menu bar changes.
void MainWindow::pgcVemlaChange(int index)
{
    guarded([this, index] {
        Session& s = session_;
        s.reloadSeries();
        // Entering a tab changes nothing of the model's state: the tab shows the one
        // basic forecast and alternative as they stand.
        const QString tab = pgcVemla_->widget(index)->objectName();
        // A tab whose files are missing is disabled and shows nothing; its message
        // was given once. Files put back since enable it again.
        checkTabFiles();
        if (!pgcVemla_->isTabEnabled(index)) {
            showMenuBar(menus_.mmeVemla);
            return true;
        }
        if (tab == QStringLiteral("tsVemla")) {
            showMenuBar(menus_.mmeVemla);
            TabState = 0;
            refreshModelTab();
        } else if (tab == QStringLiteral("tsPolVemla")) {
            showMenuBar(menus_.mmePolOrso);
            TabState = 1;
            if (started_) {
                policy_->modelChanged();
                refreshPolicyPanels();
            }
        } else if (tab == QStringLiteral("tsForOrso")) {
            showMenuBar(menus_.mmeForOrso);
            TabState = 2;
            if (started_)
                forecast_->enter();
        } else if (tab == QStringLiteral("tsTrendi")) {
            showMenuBar(menus_.mmeKurvo);
            TabState = 3;
            if (started_)
                trend_->TrendiMain();
        } else if (tab == QStringLiteral("tsKurssi")) {
            // The copies show the forecast and the game as they stand: entering the
            // course keeps the user's alternative and game.
            showMenuBar(menus_.mmeVemla);
            // Set on every entry to the course, before the started_ test.
            forecast_->state().DigitPos = 1;
            if (started_) {
                trend_->TrendiMain();
                // TabState still holds the tab left here, since it is set to 4 only after this
                // call.
                coursePanel_->enter(TabState);
                refreshForecastPanels();
                refreshPolicyPanels();
            }
            TabState = 4;
        } else if (tab == QStringLiteral("tsHistoria")) {
            // When the long series cannot load, only the model bar shows and TabState stays as it
            // was.
            if (switchToHistorySeries()) {
                showMenuBar(menus_.mmeForOrso);
                TabState = 6;
                if (started_)
                    hisPanel_->HistoriaMain();
            } else {
                showMenuBar(menus_.mmeVemla);
            }
        } else if (tab == QStringLiteral("tsTilinpito")) {
            // The table shows the alternative as it stands: entering the tab keeps
            // what was made on the other tabs.
            showMenuBar(menus_.mmeForOrso);
            if (started_)
                accPanel_->TilinpitoMain();
        } else if (tab == QStringLiteral("tsYhtalot")) {
            showMenuBar(menus_.mmeVemla);
            if (started_)
                eqPanel_->YhtalotMain();
        }
        return true;
    });
}

// An index outside the code list falls back to SU. Texts, language files and labels change first,
// then every panel redraws; the series, accounts, history and course reload only after the start,
// since before it there is nothing loaded to replace.
void MainWindow::rgrKieliClick(int index)
{
    guarded([this, index] {
        const QStringList& codes = LanguageCodes();
        // The session's language and the messages' with it.
        session_.setLanguage(codes.value(index, QStringLiteral("SU")));
        ChangeLanguage();
        UpdateLanguageFiles();
        forecast_->relabel();
        policy_->relabel();
        refreshModelTab();
        refreshForecastPanels();
        refreshPolicyPanels();
        refreshTrendPanels();
        if (started_) {
            session_.reloadSeries();
            accPanel_->TilinpitoMain();
            if (tabReady("tsHistoria"))
                history_->load();
            loadCourse();
        }
        return true;
    });
}

// QTranslator::load puts the Finnish locale, the prefix "_" and "qtbase" together, so it looks for
// qtbase_fi in Qt's translations folder. It is used before the window exists too, by runGui.
bool MainWindow::loadFinnishQtTexts(QTranslator& translator)
{
    return translator.load(QLocale(QLocale::Finnish), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// qtTranslated_ tells whether the translator is installed; nothing happens when that already
// matches the language. When the Finnish file is missing, the flag stays false, so each later
// switch to SU tries again and logs the line again.
void MainWindow::loadQtTranslations()
{
    const bool finnish = session_.Lang == QStringLiteral("SU");
    if (qtTranslated_ == finnish)
        return;
    QCoreApplication::removeTranslator(&qtTranslator_);
    qtTranslated_ = false;
    if (finnish) {
        if (loadFinnishQtTexts(qtTranslator_))
            qtTranslated_ = QCoreApplication::installTranslator(&qtTranslator_);
        else
            session_.LogLines << session_.sink().say(QStringLiteral("Qt:n suomennokset puuttuvat (qtbase_fi.qm); Qt:n omat tekstit näkyvät englanniksi"),
                                                     QStringLiteral("Qt's Finnish texts are missing (qtbase_fi.qm); Qt's own texts show in English"));
    }
}

// Reloads the text file of the language in use; when it is missing, the message is given and the
// texts loaded before stay. The sink's texts follow, but moreMessagesText is replaced only by a
// text holding %1, which is where the message count goes.
void MainWindow::ChangeLanguage()
{
    Session& s = session_;
    loadQtTranslations();
    const QString path = s.textFile();
    if (QFileInfo::exists(path))
        s.texts.load(path);
    else
        s.sink().message(path + s.sink().cannotRead());
    const TextFile& t = s.texts;
    const ModelState& m = s.model;
    s.sink().invalidNumberText = t.GetBlurb(327);
    if (const QString more = t.GetBlurb(329); more.contains(QStringLiteral("%1")))
        s.sink().moreMessagesText = more;
    s.model.HeldValueText = t.GetBlurb(326);

    // Composite texts.
    QStringList factors;
    // The product of the alternatives of the six theory equations, kept in a long long. Example:
    // counts 2, 3, 4, 5, 3 and 2 give "2x3x4x5x3x2=720".
    long long product = 1;
    for (int i = 1; i <= NTheo; ++i) {
        const int n = m.nAlt[static_cast<size_t>(TheoEq[static_cast<size_t>(i)])];
        factors << IntStr(n);
        product *= n;
    }
    if (auto* lblForVemla = findChild<QLabel*>(QStringLiteral("lblForVemla")))
        lblForVemla->setText(QStringLiteral("ForVemla: ") + factors.join(u'x') + u'=' + IntStr(product) + u' '
                              + t.GetBlurb(274));
    for (int i = 1; i <= NTheo; ++i) {
        QString name = t.GetBlurb(kEquationNameTexts[i - 1]);
        // A name whose second character is a space, e.g. "X Y", gets two spaces in front before
        // the two-digit equation number is put before it.
        if (name.size() > 1 && name[1] == u' ')
            name.prepend(QStringLiteral("  "));
        if (auto* te = findChild<QLabel*>(QStringLiteral("lblForTe%1").arg(i)))
            te->setText(ZeroPadInt(TheoEq[static_cast<size_t>(i)], 2) + u' ' + name);
        if (auto* ku = findChild<QLabel*>(QStringLiteral("lblForKuTe%1").arg(i)))
            ku->setText(t.GetBlurb(kEquationNameTexts[i - 1]));
    }
    updateWindowTitle();
    basicTheoryItemText();
    if (QAction* csv = findAction(menus_.mmeForOrso, QStringLiteral("mnuTiliVienti")))
        csv->setText(s.Lang == QStringLiteral("EN") ? QStringLiteral("Export the &national accounts as CSV...")
                                                     : QStringLiteral("Vie &tilinpito CSV-tiedostoon..."));
    if (QAction* csv = findAction(menus_.mmeForOrso, QStringLiteral("mnuForVienti")))
        csv->setText(s.Lang == QStringLiteral("EN") ? QStringLiteral("E&xport the grids as CSV...")
                                                     : QStringLiteral("&Vie taulukot CSV-tiedostoon..."));
    const QString variables = t.GetBlurb(121);
    // Each of the items for k = 2 to 5 reads k and text 121, e.g. "3 " and that text.
    for (int k = 2; k <= 5; ++k) {
        for (const QString& name : {QStringLiteral("mnuCum%1").arg(k), QStringLiteral("mnuSha%1").arg(k)})
            if (QAction* a = findAction(menus_.mmeKurvo, name))
                a->setText(IntStr(k) + u' ' + variables);
    }

    // Captions, hints and menu texts by number.
    for (const TextBinding& b : CaptionTexts()) {
        const QString name = QString::fromLatin1(b.objectName);
        const QString text = t.GetBlurb(b.textNo);
        for (QWidget* w : findChildren<QWidget*>(name)) {
            const int tab = pgcVemla_->indexOf(w);
            if (tab >= 0)
                pgcVemla_->setTabText(tab, text);
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->setText(text);
            else if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(text);
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                group->setTitle(text);
        }
    }
    for (const TextBinding& b : HintTexts()) {
        const QString text = t.GetBlurb(b.textNo);
        for (QWidget* w : findChildren<QWidget*>(QString::fromLatin1(b.objectName)))
            w->setToolTip(text);
    }
    for (const TextBinding& b : MenuTexts()) {
        const QString text = t.GetBlurb(b.textNo);
        for (QAction* a : findChildren<QAction*>(QString::fromLatin1(b.objectName)))
            a->setText(text);
    }

    // The studies group.
    rgrOpinnot_->setTitle(OpinnotCaption(s.LangNo));
    const QStringList items = OpinnotItems(s.LangNo);
    for (int i = 0; i < items.size(); ++i)
        if (QAbstractButton* b = opinnotButtons_->button(i))
            b->setText(items[i]);
}

// Loads the heading file Vemla71.S<Lang> when it exists and picks the model's and forecast's
// variable headings from it; a missing one leaves them as they were. It then reloads the theory,
// relabels the theories and sets which tabs have their files.
bool MainWindow::UpdateLanguageFiles()
{
    Session& s = session_;
    ModelState& m = s.model;
    const QString hdg = s.path(QStringLiteral("Vemla71.S") + s.Lang);
    if (QFileInfo::exists(hdg) && s.series.loadHeadings(hdg)) {
        PickVariableHdgs(m, s.series.HdgLines);
        forecast_->PickVariableHdgs();
    }
    LoadTheory(m, s.theoryFile(), s.sink());
    FillForTheoryLabels(m);
    s.LogLines << Session::traceLine(QStringLiteral("after FillForTheoryLabels"));
    // A layout file that only the accounts tab needs: without it that tab is
    // disabled, with the message naming the file, and the rest of the program works.
    const bool accounts = accounts_->setUp();
    setTabReady("tsTilinpito", accounts, s.path(QStringLiteral("Tilit-") + s.Lang + QStringLiteral(".txt")) + s.sink().cannotRead());
    AccountsLines = accounts ? accounts_->layout : QStringList{};
    checkTabFiles();
    return true;
}

void MainWindow::checkTabFiles()
{
    // The other files that only one tab needs: the model listing of the equations
    // tab, the long series and forecasts of the history tab. A missing one disables
    // its tab, with the message naming it once; a file put back enables it again.
    const QString lang = session_.Lang;
    // Example: Lang SU needs VemlaPM-SU.pas for the equations tab and Orso61.SSU with the other
    // two files for history.
    needFiles("tsYhtalot", {QStringLiteral("VemlaPM-") + lang + QStringLiteral(".pas")});
    needFiles("tsHistoria", {QStringLiteral("Orso61.tre"), QStringLiteral("Orso61.S") + lang, QStringLiteral("hisorso.dat")});
}

// Disables tabName when any of files is not a readable file in the work directory, and returns
// whether all were. reportedMissing_ holds the paths already reported: a missing hisorso.dat is
// reported on the first check only, while the tooltip keeps naming it. A file found readable
// leaves the set, so if it goes missing again it is reported again.
bool MainWindow::needFiles(const char* tabName, const QStringList& files)
{
    Session& s = session_;
    QStringList missing;
    for (const QString& f : files) {
        const QFileInfo fi(s.path(f));
        if (fi.isFile() && fi.isReadable()) {
            reportedMissing_.remove(fi.filePath());
            continue;
        }
        missing << s.path(f) + s.sink().cannotRead();
        if (!reportedMissing_.contains(fi.filePath())) {
            reportedMissing_.insert(fi.filePath());
            s.sink().message(missing.back());
        }
    }
    setTabReady(tabName, missing.isEmpty(), missing.join(u'\n'));
    return missing.isEmpty();
}

// A disabled tab's tooltip gives why; an enabled one gets none. A name with no page changes
// nothing.
void MainWindow::setTabReady(const char* tabName, bool ready, const QString& why)
{
    if (QWidget* tab = pgcVemla_->findChild<QWidget*>(QString::fromLatin1(tabName))) {
        const int index = pgcVemla_->indexOf(tab);
        pgcVemla_->setTabEnabled(index, ready);
        pgcVemla_->setTabToolTip(index, ready ? QString() : why);
    }
}

// A name with no page counts as ready.
bool MainWindow::tabReady(const char* tabName) const
{
    const QWidget* tab = pgcVemla_->findChild<QWidget*>(QString::fromLatin1(tabName));
    return !tab || pgcVemla_->isTabEnabled(pgcVemla_->indexOf(const_cast<QWidget*>(tab)));
}

bool MainWindow::saveLog()
{
    Session& s = session_;
    // The closing time stamp goes into LogLines, so the clipboard copy in policyQuit has it too.
    s.LogLines << QStringLiteral("Vemla ") + DateTimeStamp();
    const QString file = s.path(QStringLiteral("Vemla.log"));
    // The trace lines go to the file only while the diagnostics ("o") are on.
    QStringList lines;
    // Trace lines are known by the prefix traceLine gives an empty text.
    for (const QString& line : s.LogLines)
        if (s.diag.Dbg || !line.startsWith(Session::traceLine(QString())))
            lines << line;
    QString error;
    if (writeTextFileAtomic(file, lines, &error))
        return true;
    // Said at once, before the program ends (an ordinary message would wait for an
    // event loop that is ending).
    s.sink().fatal(file + QStringLiteral(": ") + error
                   + s.sink().say(QStringLiteral("; ohjelman lokia ei voitu tallentaa"),
                                  QStringLiteral("; the program log could not be saved")));
    return false;
}

// endAgreed_ keeps one yes for the run: LoppuRutiinit asks, and the closeEvent that its close()
// causes does not ask again. A refusal leaves it false, so the next try asks again.
bool MainWindow::mayEnd()
{
    if (endAgreed_ || !scenario_)
        return true;
    endAgreed_ = scenario_->maybeSave();
    return endAgreed_;
}

void MainWindow::updateWindowTitle()
{
    if (!scenario_)
        return;
    // The "[*]" placeholder shows only while setWindowModified is true; only the first eight
    // characters of Version appear.
    setWindowTitle(scenario_->displayName() + QStringLiteral("[*] - Vemla ") + Version.left(8));
    setWindowModified(scenario_->isModified());
}

bool MainWindow::openScenario(const QString& path)
{
    return scenario_->openPath(path, false);
}

// The geometry is kept before the log; endProgram sets ending_ before close(), so closeEvent
// accepts without asking again.
void MainWindow::LoppuRutiinit()
{
    if (ending_ || !mayEnd())
        return;
    keepPlace();
    // A log that cannot be saved ends the program with a code that says so.
    endProgram(saveLog() ? 0 : 1);
    close();
}

// Unlike LoppuRutiinit, this stores neither the geometry nor the log file, and the exit code is
// always 0.
void MainWindow::menuTermination()
{
    if (ending_ || !mayEnd())
        return;
    session_.sink().message(QStringLiteral("Menu termination"));
    endProgram(0);
    close();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Below 1000 pixels wide the policy panel turns compact; it changes only when the state
    // differs.
    const bool narrow = width() < 1000;
    if (polPanel_ && polPanel_->compact() != narrow)
        polPanel_->setCompact(narrow);
}

// A close from the window frame takes the same way as the Loppu button; once ending_ is set, the
// event is accepted at once.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!ending_) {
        // Unsaved changes of the scenario: Cancel keeps the program running.
        if (!mayEnd()) {
            event->ignore();
            return;
        }
        LoppuRutiinit();
    }
    event->accept();
}

void MainWindow::showAbout()
{
    // Sent as info, which DialogSink shows without the warning icon unless faults are waiting.
    session_.sink().info(QStringLiteral("Vemla-kehitysryhmä / the Vemla developers\n") + QString::fromLatin1(ProgramVersion)
                            + QStringLiteral("\nOrso model applications\n")
                            + Version
                            + QStringLiteral("\nLähdekoodi ja palaute: projektin versionhallinta\nSource and feedback: the "
                                             "project's repository\n")
                            + session_.WorkDir);
}

// Shows help-<topic>-<Lang>.html, e.g. help-Trendi-EN.html, in one dialog made on first use and
// found again by its name. Relative references in the page resolve in the work directory, and
// external links are not opened. The title is the page's own when it has one, else Vemla; the
// dialog is not modal.
void MainWindow::showHelp(const QString& topic)
{
    const QString file = session_.path(QStringLiteral("help-") + topic + u'-' + session_.Lang + QStringLiteral(".html"));
    const auto lines = readTextLines(file);
    if (!lines) {
        session_.sink().message(file + session_.sink().cannotRead());
        return;
    }
    auto* dialog = findChild<QDialog*>(QStringLiteral("frmHelp"));
    if (!dialog) {
        dialog = new QDialog(this);
        dialog->setObjectName(QStringLiteral("frmHelp"));
        auto* layout = new QVBoxLayout(dialog);
        auto* browser = new QTextBrowser(dialog);
        browser->setObjectName(QStringLiteral("brwHelp"));
        browser->setOpenExternalLinks(false);
        layout->addWidget(browser);
        dialog->resize(640, 560);
    }
    auto* browser = dialog->findChild<QTextBrowser*>(QStringLiteral("brwHelp"));
    browser->setSearchPaths({session_.WorkDir});
    browser->setHtml(lines->join(u'\n'));
    dialog->setWindowTitle(browser->documentTitle().isEmpty() ? QStringLiteral("Vemla") : browser->documentTitle());
    dialog->show();
    dialog->raise();
}

void MainWindow::showModelListing(int listMode)
{
    // A modal window on the stack: it is gone when exec returns.
    ModelListingWindow window(session_.WorkDir, session_.Lang, session_.sink(), this);
    window.showListing(listMode);
    fitToScreen(&window, this);
    window.exec();
}

void MainWindow::rgrOpinnotClick(int index)
{
    StudiesWindow window(session_.WorkDir, session_.Lang, session_.LangNo, session_.sink(), this);
    // Concepts count from 1, the buttons from 0.
    window.openConcept(index + 1);
    fitToScreen(&window, this);
    window.exec();
    // The group is a chooser, not a setting: no item stays chosen.
    opinnotButtons_->setExclusive(false);
    if (QAbstractButton* b = opinnotButtons_->button(index))
        b->setChecked(false);
    opinnotButtons_->setExclusive(true);
}

// Writes the model tab's HTML from the model state. The tr lambda gives English only for EN and
// Finnish for every other language. The basic forecast's theory code falls back to the current
// theory code when BasicTheoCode is empty.
void MainWindow::refreshModelTab()
{
    const ModelState& m = session_.model;
    const bool en = session_.Lang == QStringLiteral("EN");
    auto tr = [en](const char* fi, const char* english) { return QString::fromUtf8(en ? english : fi); };
    QString html = QStringLiteral("<h1>Vemla</h1><p>");
    html += tr("Pienen avoimen talouden <b>Orso-malli</b>: %1 eksogeenista ja %2 endogeenista muuttujaa, kuusi "
               "käyttäytymisyhtälöä vaihtoehtoisine teorioineen (720 malliversiota), ratkaistaan vuosi kerrallaan "
               "Gauss–Seidel-iteraatiolla ja tasokorjataan viimeiseen havaintovuoteen.",
               "The <b>Orso model</b> of a small open economy: %1 exogenous and %2 endogenous variables, six "
               "behavioural equations with alternative theories (720 model versions), solved year by year by "
               "Gauss–Seidel iteration and level-corrected to the last observed year.")
                .arg(NExo)
                .arg(NEndo);
    html += QStringLiteral("</p><h3>") + tr("Perusennuste", "Basic forecast") + QStringLiteral(" ")
        + IntStr(m.BasicNo) + QStringLiteral(" (") + tr("teoriat ", "theories ")
        + (m.BasicTheoCode.isEmpty() ? m.theoryCode() : m.BasicTheoCode) + QStringLiteral(")</h3>");
    // The four figures the policy game aims at, for the base year and the forecast.
    struct KeyFigure {
        int k;
        bool pct;
        const char* fi;
        const char* en;
    };
    const KeyFigure rows[] = {{1, true, "BKT:n määrän muutos, %", "GDP volume, change %"},
                        {2, true, "BKT:n hintojen muutos, %", "GDP prices, change %"},
                        {3, false, "Työttömyysaste, %", "Unemployment rate, %"},
                        {4, false, "Kauppatase, % BKT:sta", "Trade balance, % of GDP"}};
    html += QStringLiteral("<table cellspacing='0' cellpadding='4' border='1'><tr><th></th>");
    // One column per model year from NND to NNF, headed by its calendar year.
    for (int i = m.NND; i <= m.NNF; ++i)
        html += QStringLiteral("<th align='right'>") + IntStr(m.calendarYear(i)) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (const KeyFigure& r : rows) {
        html += QStringLiteral("<tr><td>") + tr(r.fi, r.en) + QStringLiteral("</td>");
        for (int i = m.NND; i <= m.NNF; ++i) {
            const auto ui = static_cast<size_t>(i);
            const auto uk = static_cast<size_t>(r.k);
            // Rows marked pct show the change from year i-1 to i, so the first column reaches back
            // to NND-1; the others show the year's own level.
            const double v = r.pct ? PctChange(m.YY[ui - 1][uk], m.YY[ui][uk]) : m.YY[ui][uk];
            html += QStringLiteral("<td align='right'>") + FixFmt(1, 1, v) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    // The path is escaped, since the label reads rich text.
    html += QStringLiteral("</table><p>") + tr("Työhakemisto: ", "Work directory: ") + session_.WorkDir.toHtmlEscaped()
        + QStringLiteral("</p><p>")
        + tr("Valitse työpöytä yläpuolen välilehdiltä. Kieli vaihtuu alta; mallin tila säilyy.",
             "Choose a workbench from the tabs above. Change the language below; the model's state is kept.")
        + QStringLiteral("</p>");
    modelLabel_->setText(html);
}

// The Theory menu's first entry names the basic forecast's theories ("Perus" may
// have changed them).
void MainWindow::basicTheoryItemText()
{
    const ModelState& m = session_.model;
    if (QAction* basic = findAction(menus_.mmeForOrso, QStringLiteral("mnuPerusvaihtoehto"))) {
        QString digits;
        for (size_t k = 1; k <= NTheo; ++k)
            digits += IntStr(m.BasicTheo[k] > 0 ? m.BasicTheo[k] : ForecastWorkbench::presets()[0][k - 1]);
        basic->setText(session_.texts.GetBlurb(148) + u':' + digits);
    }
}

void MainWindow::refreshForecastPanels()
{
    // "Perus" makes a new basic forecast: the model tab's table and the Theory
    // menu's basic entry follow.
    refreshModelTab();
    // Skipped until a text file is loaded, since the item's text starts with text 148.
    if (!session_.texts.BlurbLines.isEmpty())
        basicTheoryItemText();
    const int preset = forecast_->state().checkedPreset;
    // Only the item whose number equals checkedPreset stays checked; a value outside 0 to 9 leaves
    // all eleven unchecked.
    for (int i = 0; i <= 9; ++i) {
        const QString name = i == 0 ? QStringLiteral("mnuPerusvaihtoehto") : QStringLiteral("mnuTeo%1").arg(i);
        if (QAction* a = findAction(menus_.mmeForOrso, name))
            a->setChecked(i == preset);
    }
    if (forPanel_)
        forPanel_->refresh();
    if (forPanelKu_)
        forPanelKu_->refresh();
}

void MainWindow::refreshPolicyPanels()
{
    // The view menu's check mark follows the view shown (a click on a label returns).
    static const char* const views[] = {"mnuTavoitearvot", "mnuAlituspainot", "mnuYlityspainot", "mnuAlarajat", "mnuYlarajat"};
    // View 0, which environmentClicked sets, leaves all five unchecked.
    for (int v = 1; v <= 5; ++v)
        if (QAction* a = findAction(menus_.mmePolOrso, QString::fromLatin1(views[v - 1])))
            a->setChecked(policy_->view == v);
    if (polPanel_)
        polPanel_->refresh();
    if (polPanelKu_)
        polPanelKu_->refresh();
}

void MainWindow::refreshTrendPanels()
{
    // The trend menu's checks follow the workbench state before both trend panels redraw.
    syncTrendMenu(menus_.mmeKurvo, trend_->state());
    if (trendPanel_)
        trendPanel_->refresh();
    if (trendPanelKu_)
        trendPanelKu_->refresh();
}

void MainWindow::environmentClicked(int env)
{
    // Environment 6 only sets iEnv; 1 to 5 load the environment and log its caption only when the
    // load succeeds. In every case the view returns to 0 and the menu check follows iEnv.
    if (env == 6) {
        policy_->iEnv = 6;
    } else if (policy_->LoadNewPolEnvironment(env)) {
        session_.LogLines << policy_->environmentCaption(env);
    }
    checkEnvironmentItem();
    policy_->setView(0);
    refreshPolicyPanels();
}

void MainWindow::checkEnvironmentItem()
{
    static const char* const names[] = {"mnuVVM", "mnuNyky", "mnuFipoTupo", "mnuUlkomaa", "mnuFipoKasvu", "mnuAnnanItse"};
    // An iEnv out of range checks the nearest end item: 0 checks mnuVVM, 9 checks mnuAnnanItse.
    const int e = std::clamp(policy_->iEnv, 1, 6);
    if (QAction* a = findAction(menus_.mmePolOrso, QString::fromLatin1(names[e - 1])))
        a->setChecked(true);
}

// Ignored until formActivate has started. It redraws the model tab, the policy panels and the
// accounts panel, and sets the exact-solution checks to the model's state.
void MainWindow::modelChanged()
{
    if (!started_)
        return;
    // The forecast workbench and the game follow the run by themselves (their panels
    // redraw through them); the rest of the views redraw here.
    refreshModelTab();
    refreshPolicyPanels();
    if (accPanel_)
        accPanel_->modelChanged();
    // The exact solution's check items follow the state (a scenario sets it too),
    // and so does the setting the next start takes, with a word in the status bar.
    bool switched = false;
    for (QAction* a : {findAction(menus_.mmeForOrso, QStringLiteral("mnuForTarkka")),
                       findAction(menus_.mmePolOrso, QStringLiteral("mnuPolTarkka"))})
        if (a && a->isChecked() != session_.model.Exact) {
            // The blocker keeps setChecked from reaching the handlers wired to the action.
            const QSignalBlocker block(a);
            a->setChecked(session_.model.Exact);
            switched = true;
        }
    // The setting and the notice follow only a real change of the check items.
    if (switched) {
        storeSetting(QStringLiteral("solution/exact"), session_.model.Exact);
        showNotice(session_.model.Exact
                       ? session_.sink().say(QStringLiteral("Tarkka ratkaisu on nyt käytössä (Tiedosto-valikko)."),
                                             QStringLiteral("The exact solution is now in use (File menu)."))
                       : session_.sink().say(QStringLiteral("Tarkka ratkaisu ei ole nyt käytössä: luvut ratkaistaan "
                                                            "tavallisesti (Tiedosto-valikko)."),
                                             QStringLiteral("The exact solution is now off: the figures are solved the "
                                                            "everyday way (File menu).")));
    }
    // The windows that show the state, while they are open.
    if (!windowsPending_) {
        // The flag lets one zero timer refresh each open window once however many changes come
        // before the event loop runs.
        windowsPending_ = true;
        QTimer::singleShot(0, this, [this] {
            windowsPending_ = false;
            if (auto* w = findChild<MultipliersWindow*>(QStringLiteral("frmKertoimet")); w && w->isVisible())
                w->refresh();
            if (auto* w = findChild<TheoriesWindow*>(QStringLiteral("frmTeoriat")); w && w->isVisible())
                w->refresh();
            if (auto* w = findChild<FanWindow*>(QStringLiteral("frmViuhka")); w && w->isVisible())
                w->refresh();
        });
    }
}

// The log goes to the clipboard even when it could not be saved; the info box shows only after a
// successful save. The window geometry is not kept on this path.
void MainWindow::policyQuit()
{
    if (ending_ || !mayEnd())
        return;
    const bool saved = saveLog();
    QApplication::clipboard()->setText(session_.LogLines.join(u'\n') + u'\n');
    if (saved)
        session_.sink().info(QStringLiteral("Clip: Vemla.log"));
    endProgram(saved ? 0 : 1);
    close();
}

void MainWindow::setScreenLayout(bool small)
{
    // Both fixed screen sizes are smaller than the policy screen's own layout: its
    // fonts and pictures shrink, and what still does not fit scrolls. The window
    // stays within the screen.
    if (small)
        resize(649, 494);
    else
        resize(802, 600);
    fitToScreen(this, this);
    // Compact in both layouts; a later resize to 1000 pixels or more turns it back through
    // resizeEvent.
    polPanel_->setCompact(true);
}


void MainWindow::presetClicked(int item)
{
    // The workbench applies the preset first; the menu check follows the number given.
    forecast_->applyPreset(item);
    const QString name = item == 0 ? QStringLiteral("mnuPerusvaihtoehto") : QStringLiteral("mnuTeo%1").arg(item);
    if (QAction* a = findAction(menus_.mmeForOrso, name))
        a->setChecked(true);
}

// Finding the window again relies on make() returning a child of this window that carries name as
// its object name; otherwise each call makes a new one.
template <typename Window, typename Make>
Window* MainWindow::ownWindow(const QString& name, Make make)
{
    // A window of a menu item is made once and brought up again after that.
    if (auto* window = findChild<Window*>(name))
        return window;
    return make();
}

void MainWindow::showPolicyOptimum()
{
    // The played connection is made inside make(), so it is made once; the search runs on each
    // showing.
    OptimumWindow* window = ownWindow<OptimumWindow>(QStringLiteral("frmOptimi"), [this] {
        auto* made = new OptimumWindow(*policy_, this);
        connect(made, &OptimumWindow::played, this, &MainWindow::refreshPolicyPanels);
        return made;
    });
    window->search();
    fitToScreen(window, this);
    window->show();
    window->raise();
}

void MainWindow::showMultipliers()
{
    // Each showing refreshes the window, also when it already existed.
    MultipliersWindow* window = ownWindow<MultipliersWindow>(QStringLiteral("frmKertoimet"), [this] { return new MultipliersWindow(session_, this); });
    window->refresh();
    fitToScreen(window, this);
    window->show();
    window->raise();
}

void MainWindow::showAllTheories()
{
    TheoriesWindow* window = ownWindow<TheoriesWindow>(QStringLiteral("frmTeoriat"), [this] { return new TheoriesWindow(session_, this); });
    window->refresh();
    fitToScreen(window, this);
    window->show();
    window->raise();
}

void MainWindow::showFanChart()
{
    FanWindow* window = ownWindow<FanWindow>(QStringLiteral("frmViuhka"), [this] { return new FanWindow(session_, this); });
    window->refresh();
    fitToScreen(window, this);
    window->show();
    window->raise();
}

// Drops the extension from path and writes the report under that base: "/x/r.v2.pdf" gives base
// "/x/r.v2". A fault is reported and returns false; success reports the .pdf as saved and names
// both the .pdf and the .html.
bool MainWindow::writeReport(const QString& path)
{
    const QFileInfo fi(path);
    const QString base = QDir(fi.path()).filePath(fi.completeBaseName());
    QString error;
    if (!WriteScenarioReport(session_, base, &error)) {
        session_.sink().message(error);
        return false;
    }
    session_.sink().saved(base + QStringLiteral(".pdf"));
    session_.sink().info(session_.texts.GetBlurb(369) + u'\n' + base + QStringLiteral(".pdf\n") + base
                            + QStringLiteral(".html"));
    return true;
}

// A fresh QSettings is written and synced at once, so the value is on disk even if the program
// ends abruptly. A failure is reported once a run through settingRefused_, and returns false.
bool MainWindow::storeSetting(const QString& key, const QVariant& value)
{
    QSettings s = settings();
    s.setValue(key, value);
    s.sync();
    if (s.status() == QSettings::NoError)
        return true;
    // Said once a run: the setting holds for this run but is not kept for the next.
    if (!settingRefused_) {
        settingRefused_ = true;
        session_.sink().message(s.fileName()
                                + session_.sink().say(QStringLiteral(": asetusta ei voi tallentaa (levy täynnä tai kirjoitussuojattu); "
                                                                     "se on voimassa tämän ajon, mutta ei säily seuraavaan"),
                                                      QStringLiteral(": the setting cannot be stored (the disk is full or "
                                                                     "read-only); it holds for this run but is not kept for the next")));
    }
    return false;
}

QSettings MainWindow::settings() const
{
    // INI format in the work directory, so every work directory keeps its own settings.
    return QSettings(session_.path(QStringLiteral("Vemla.ini")), QSettings::IniFormat);
}

void MainWindow::setExactSolution(bool on)
{
    // A fault is reported, but the checks and the stored setting follow model.Exact as the run
    // leaves it, which may differ from on.
    const SolveResult r = session_.run.setExact(on);
    if (!r.ok())
        session_.sink().message(SolveFaultMessage(session_.model, r, session_.Lang));
    const bool exact = session_.model.Exact;
    for (QAction* a : {findAction(menus_.mmeForOrso, QStringLiteral("mnuForTarkka")),
                       findAction(menus_.mmePolOrso, QStringLiteral("mnuPolTarkka"))})
        if (a) {
            const QSignalBlocker block(a);
            a->setChecked(exact);
        }
    storeSetting(QStringLiteral("solution/exact"), exact);
}

void MainWindow::openCorrParams()
{
    corr_->open();
    // open() shows the dialog window-modal without blocking; UniqueConnection keeps repeated
    // openings to one connection.
    connect(corr_, &QDialog::finished, this, &MainWindow::refreshForecastPanels, Qt::UniqueConnection);
}

bool MainWindow::exportForecastCsv(const QString& path)
{
    QString error;
    // Written atomically; a failure names the path with the error and reports nothing as saved.
    if (!writeTextFileAtomic(path, forecast_->csvText(), &error)) {
        session_.sink().message(path + QStringLiteral(": ") + error);
        return false;
    }
    session_.sink().saved(path);
    return true;
}

void MainWindow::showNotice(const QString& text)
{
    // The notice stays for 15 seconds unless a newer one replaces it.
    statusBar()->showMessage(text, 15000);
}

void MainWindow::showSaved(const QString& path)
{
    statusBar()->showMessage(session_.sink().say(QStringLiteral("Tallennettu: "), QStringLiteral("Saved: "))
                                 + QDir::toNativeSeparators(path),
                             15000);
}

// Draws each tab in turn into <dir>/<n>-<objectName>.png, from 1-tsVemla.png to 8-tsHistoria.png.
// processEvents lets the tab just chosen lay out and paint before grab. The first picture that
// cannot be written stops the run with the file named in *error.
bool MainWindow::grabTabs(const QString& dir, QString* error)
{
    if (!QDir().mkpath(dir)) {
        *error = dir + QStringLiteral(": the folder cannot be made");
        return false;
    }
    for (int i = 0; i < pgcVemla_->count(); ++i) {
        pgcVemla_->setCurrentIndex(i);
        QApplication::processEvents();
        const QString file = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(i + 1).arg(pgcVemla_->widget(i)->objectName()));
        if (!grab().save(file)) {
            *error = file + QStringLiteral(": the picture cannot be written");
            return false;
        }
    }
    return true;
}

} // namespace vemla
