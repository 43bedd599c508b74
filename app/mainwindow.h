#pragma once
// The main window fVemla: the page control pgcVemla with the eight workbench
// tabs, the four main menus the tabs exchange, the buttons below the tabs, the
// start-up sequence, language switching and the end of the program.

#include "app/menus.h"
#include "forecast/workbench.h"
#include "policy/game.h"
#include "trend/workbench.h"
#include "equations/viewer.h"
#include "accounts/table.h"
#include "history/history.h"
#include "course/panel.h"
#include "model/session.h"

#include <QMainWindow>
#include <QSet>
#include <QSettings>
#include <QTranslator>
#include <QPointer>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QStackedWidget;

namespace vemla {

class CorrParamsWindow;
class ScenarioDocument;
class ForecastPanel;
class PolicyPanel;
class TrendPanel;
class EquationsPanel;
class AccountsPanel;
class HistoryPanel;
class CoursePanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Version date shown in the about box and the caption.
    static inline const QString Version = QStringLiteral("20050403 (19911011)");

    explicit MainWindow(Session& session, QWidget* parent = nullptr);

    // The loading sequence of the first activation. Returns false when start-up
    // cannot go on (the reason went to the session's message sink); a fatal error
    // also makes the program end.
    bool formActivate();
    bool started() const { return started_; }

    // Tab change: menu, TabState and the tab's entry routine.
    void pgcVemlaChange(int index);
    // Language radio group: 0 Finnish, 1 English.
    void rgrKieliClick(int index);
    void ChangeLanguage();
    bool UpdateLanguageFiles();

    // The scenario the alternative belongs to (its file, its unsaved changes).
    ScenarioDocument& scenario() { return *scenario_; }
    // Opens a scenario file (the command line's --scenario); false when it was not.
    bool openScenario(const QString& path);

    // Normal end: the log is saved. "&Loppu" ends without saving it.
    void LoppuRutiinit();
    void menuTermination();

    // Renders every tab into dir as "<tab number>-<objectName>.png".
    bool grabTabs(const QString& dir, QString* error);

    // Loads Qt's own Finnish texts (qtbase_fi) into the translator; false when the
    // system has none.
    static bool loadFinnishQtTexts(QTranslator& translator);

    QTabWidget* pages() const { return pgcVemla_; }
    ForecastWorkbench& forecast() { return *forecast_; }
    ForecastPanel* forecastPanel(Copy c) const { return c == MainCopy ? forPanel_ : forPanelKu_; }
    CorrParamsWindow* corrParams() const { return corr_; }
    PolicyGame& policy() { return *policy_; }
    // "Report": the scenario report as PDF and HTML beside the path chosen (its
    // extension replaced); a message names the files written.
    bool writeReport(const QString& path);
    PolicyPanel* policyPanel(bool course) const { return course ? polPanelKu_ : polPanel_; }
    TrendWorkbench& trend() { return *trend_; }
    TrendPanel* trendPanel(bool course) const { return course ? trendPanelKu_ : trendPanel_; }
    EquationsWorkbench& equations() { return *equations_; }
    EquationsPanel* equationsPanel() const { return eqPanel_; }
    AccountsWorkbench& accounts() { return *accounts_; }
    AccountsPanel* accountsPanel() const { return accPanel_; }
    HistoryWorkbench& history() { return *history_; }
    HistoryPanel* historyPanel() const { return hisPanel_; }
    CoursePanel* coursePanel() const { return coursePanel_; }
    CourseState& course() { return *course_; }
    // The policy menu's environments (1..5, 6 own targets) and its "Lopeta".
    void environmentClicked(int env);
    void policyQuit();
    // The forecast menu's theory presets (0 basic, 1..9) and the CSV export.
    void presetClicked(int item);
    bool exportForecastCsv(const QString& path);
    // A saved file named in the status bar, in the language in use.
    void showSaved(const QString& path);
    void showNotice(const QString& text);
    const MenuBars& menuBars() const { return menus_; }
    QMenuBar* currentMenuBar() const;
    int TabState = 0;
    QStringList EqLines;        // the equations file
    QStringList RegLines;       // the regression listing
    QStringList AccountsLines;  // the national-accounts layout
    bool endRequested() const { return endRequested_; }
    // Qt's own texts (standard buttons, file and print dialogs) in the language in
    // use: loaded for Finnish, none for English.
    bool qtTranslated() const { return qtTranslated_; }
    // A window sized within the available area of the screen it opens on, and
    // placed on it.
    static void fitToScreen(QWidget* window, const QWidget* over);
    int exitCode() const { return exitCode_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A narrow window shows the policy game's compact layout, so it needs no scrolling.
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildModelTab(QWidget* page);
    // Puts a workbench panel on its tab page inside a scroll area.
    void placeScrolled(QWidget* page, QWidget* panel, const QString& scrollName);
    void wireMenus();
    void showMenuBar(QMenuBar* bar);
    // The window's size and place: as the user left it, else 1024 x 740, always
    // within the screen's available area; kept in Vemla.ini at the end.
    void placeOnScreen();
    void keepPlace();
    void showAbout();
    void showHelp(const QString& topic);
    // The model listing window: 2 the model listing, 1 the regression listing.
    void showModelListing(int listMode);
    void rgrOpinnotClick(int index);
    void refreshModelTab();
    void basicTheoryItemText();
    void refreshForecastPanels();
    // The model run changed: every view that shows it redraws.
    void modelChanged();
    // The environment menu's check mark on the environment in force.
    void checkEnvironmentItem();
    // The exact solution on or off (both menus' check items), remembered in Vemla.ini
    // of the work directory.
    void setExactSolution(bool on);
    // The window of a menu item by its objectName, made by `make` the first time.
    template <typename Window, typename Make>
    Window* ownWindow(const QString& name, Make make);
    // "Show optimum": the game's optimum beside the best try.
    void showPolicyOptimum();
    // "Multipliers": the effects of the exogenous variables, or the decomposition.
    void showMultipliers();
    // "All theories": the assumptions under every theory version.
    void showAllTheories();
    // "Fan chart": the forecast's spread from the equations' residuals.
    void showFanChart();
    QSettings settings() const;
    // A setting kept in Vemla.ini; one that cannot be stored is said once a run.
    bool storeSetting(const QString& key, const QVariant& value);
    bool settingRefused_ = false;
    void refreshPolicyPanels();
    void refreshTrendPanels();
    void setScreenLayout(bool small);
    void openCorrParams();
    // The course names and the regression listing of the language in use.
    void loadCourse();
    bool switchToHistorySeries();
    // A tab that needs files of its own: disabled, with the message naming each
    // missing file, when one is missing. True when all are there.
    bool needFiles(const char* tabName, const QStringList& files);
    void checkTabFiles();
    QSet<QString> reportedMissing_; // missing files already named in a message
    void setTabReady(const char* tabName, bool ready, const QString& why);
    bool tabReady(const char* tabName) const;
    // Runs a step of the program; a fatal error ends the program.
    template <typename F> bool guarded(F&& step);
    void endProgram(int code);
    // Appends the closing line and writes the program log to Vemla.log.
    bool saveLog();

    Session& session_;
    MenuBars menus_;
    QTabWidget* pgcVemla_ = nullptr;
    QStackedWidget* menuStack_ = nullptr;
    QGroupBox* rgrKieli_ = nullptr;
    QButtonGroup* kieliButtons_ = nullptr;
    QGroupBox* rgrOpinnot_ = nullptr;
    QButtonGroup* opinnotButtons_ = nullptr;
    QLabel* modelLabel_ = nullptr;
    std::unique_ptr<ForecastWorkbench> forecast_;
    ForecastPanel* forPanel_ = nullptr;
    ForecastPanel* forPanelKu_ = nullptr;
    CorrParamsWindow* corr_ = nullptr;
    std::unique_ptr<PolicyGame> policy_;
    PolicyPanel* polPanel_ = nullptr;
    PolicyPanel* polPanelKu_ = nullptr;
    std::unique_ptr<TrendWorkbench> trend_;
    TrendPanel* trendPanel_ = nullptr;
    TrendPanel* trendPanelKu_ = nullptr;
    std::unique_ptr<EquationsWorkbench> equations_;
    EquationsPanel* eqPanel_ = nullptr;
    std::unique_ptr<AccountsWorkbench> accounts_;
    AccountsPanel* accPanel_ = nullptr;
    std::unique_ptr<HistoryWorkbench> history_;
    HistoryPanel* hisPanel_ = nullptr;
    std::unique_ptr<CourseState> course_;
    CoursePanel* coursePanel_ = nullptr;
    bool started_ = false;
    // A redraw of the open windows is on its way.
    bool windowsPending_ = false;
    QTranslator qtTranslator_;
    bool qtTranslated_ = false;
    void loadQtTranslations();
    bool ending_ = false;
    // The user has been asked about the scenario's unsaved changes and let the
    // program end: the end asks once.
    bool mayEnd();
    bool endAgreed_ = false;
    // "Scenario name[*] - Vemla version": the [*] shows unsaved changes.
    void updateWindowTitle();
    ScenarioDocument* scenario_ = nullptr;
    bool endRequested_ = false;
    int exitCode_ = 0;
};

} // namespace vemla
