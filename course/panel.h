#pragma once
// The course tab (tsKurssi): the course text on the right (selector, sections,
// page, page buttons, "ClipOpastus"), and on the left the chart panel (the trend
// workbench's course view), the picture panel, the regression panel and the small
// copies of the forecast and policy panels, shown by the course.

#include "course/course.h"
#include "course/regression.h"
#include "trend/workbench.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace vemla {

class RegressionPanel;

// The course tab's state, kept while the user visits other tabs.
struct CourseState {
    explicit CourseState(MessageSink& sink) : regression(sink) {}
    CourseBrowser browser;
    RegressionDisplay regression;
    QStringList CourseNames;
};

class CoursePanel : public QWidget {
    Q_OBJECT
public:
    // The copies of the other workbenches' panels are placed here, not made anew.
    CoursePanel(CourseState& state, Session& session, TrendWorkbench& trend, QWidget* chartPanel, QWidget* forecastCopy,
                QWidget* policyCopy, QWidget* parent = nullptr);

    // Start-up: the course names of the work directory and the listings.
    void loadCourses();
    void setListings(const QStringList& regLines, const QStringList& theoLines, const QStringList& eqLines);
    // Entering the tab from the tab with the given TabState (1 policy, 2 forecast, 3 trend).
    void enter(int fromTabState);
    // Opens a course by its name; false (with a message) when its file is missing.
    bool openCourse(const QString& name);

    RegressionPanel* regressionPanel() const { return regPanel_; }
    QLabel* picture() const { return picture_; }
    QPlainTextEdit* pageText() const { return page_; }
    QComboBox* selector() const { return selector_; }

Q_SIGNALS:
    void quit();

private:
    void showPage();
    void runActions();
    void showPanelsFor(const QString& courseFile);
    // Shows a picture file of the work directory; false with the reason in why.
    bool showPicture(const QString& name, QString* why);
    void stepVariable(int delta);
    void updateButtons();

    CourseState& st_;
    Session& session_;
    TrendWorkbench& trend_;
    QWidget* chartPanel_;
    QWidget* forecastCopy_;
    QWidget* policyCopy_;
    RegressionPanel* regPanel_ = nullptr;
    QWidget* picturePanel_ = nullptr;
    QLabel* picture_ = nullptr;
    QComboBox* selector_ = nullptr;
    QListWidget* sections_ = nullptr;
    QLabel* title_ = nullptr;
    QPlainTextEdit* page_ = nullptr;
    QPushButton *fst_ = nullptr, *lft_ = nullptr, *rgt_ = nullptr, *lst_ = nullptr;
    QPushButton *varL_ = nullptr, *varR_ = nullptr;
};

} // namespace vemla
