/*
 * Builds and drives the course tab: the course browser's pages on the right, and on the left the
 * chart, picture, regression panel and workbench copies that a page's lines ask for. Choosing a
 * course (from the combo box or through enter) goes through openCourse, which loads the file into
 * the browser of the shared CourseState, refills the section list, picks the panels by file name,
 * then shows the page and runs its actions. Page buttons first move the browser, then showPage
 * refreshes the text, title, section row and buttons, and runActions carries out the page's
 * CourseAction list in order. All state lives in CourseState, so it survives leaving the tab; the
 * widgets only mirror it.
 */
#include "course/panel.h"

#include "core/messages.h"
#include "core/textio.h"
#include "course/regpanel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vemla {

namespace {

// The picture label's fixed size; showPicture scales every image to fit inside it.
constexpr int PictureW = 560, PictureH = 300;

} // namespace

// The chart panel and the two workbench copies are taken into this layout as given; all other
// widgets are made here and owned through their parents.
CoursePanel::CoursePanel(CourseState& state, Session& session, TrendWorkbench& trend, QWidget* chartPanel,
                         QWidget* forecastCopy, QWidget* policyCopy, QWidget* parent)
    : QWidget(parent), st_(state), session_(session), trend_(trend), chartPanel_(chartPanel), forecastCopy_(forecastCopy),
      policyCopy_(policyCopy)
{
    setObjectName(QStringLiteral("pnlKurssi"));

    // Left: the chart panel with its equation-variable buttons, then the panels.
    auto* left = new QWidget;
    auto* ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* chartRow = new QHBoxLayout;
    varL_ = new QPushButton(QStringLiteral("<"), left);
    varL_->setObjectName(QStringLiteral("btnPnlKuvioL"));
    varR_ = new QPushButton(QStringLiteral(">"), left);
    varR_->setObjectName(QStringLiteral("btnPnlKuvioR"));
    // The equation-variable arrows stay hidden until the regression panel reports that its theory
    // buttons are visible.
    for (QPushButton* b : {varL_, varR_}) {
        b->setFixedWidth(24);
        b->hide();
    }
    connect(varL_, &QPushButton::clicked, this, [this] { stepVariable(-1); });
    connect(varR_, &QPushButton::clicked, this, [this] { stepVariable(+1); });
    chartRow->addWidget(varL_, 0, Qt::AlignVCenter);
    chartRow->addWidget(chartPanel_);
    chartRow->addWidget(varR_, 0, Qt::AlignVCenter);
    chartRow->addStretch(1);
    ll->addLayout(chartRow);

    picturePanel_ = new QWidget(left);
    picturePanel_->setObjectName(QStringLiteral("pnlKurssiKu"));
    auto* pl = new QVBoxLayout(picturePanel_);
    pl->setContentsMargins(0, 0, 0, 0);
    picture_ = new QLabel(picturePanel_);
    picture_->setObjectName(QStringLiteral("imgPnlKurssi"));
    picture_->setFixedSize(PictureW, PictureH);
    picture_->setAlignment(Qt::AlignCenter);
    pl->addWidget(picture_);
    ll->addWidget(picturePanel_);

    regPanel_ = new RegressionPanel(st_.regression, trend_, session_, left);
    connect(regPanel_, &RegressionPanel::quit, this, &CoursePanel::quit);
    connect(regPanel_, &RegressionPanel::equationVariablesChanged, this, [this] {
        // After a theory step the chart panel steps through the equation's variables.
        const bool theories = st_.regression.theoryButtonsVisible;
        varL_->setVisible(theories);
        varR_->setVisible(theories);
        // Re-evaluates the arrows' enabled state from EqVarPos and EqVarCount, which the theory
        // step has just changed.
        updateButtons();
    });
    // The regression panel and each copy take stretch 1, so they share the column's height between
    // them.
    ll->addWidget(regPanel_, 1);
    if (forecastCopy_)
        ll->addWidget(forecastCopy_, 1);
    if (policyCopy_)
        ll->addWidget(policyCopy_, 1);
    ll->addStretch(0);
    // The left column scrolls, because the chart, picture, regression panel and copies together
    // can be taller than the tab.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrKurssiVasen"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(left);

    // Right: the course text.
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("pnlTolppa"));
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    selector_ = new QComboBox(right);
    selector_->setObjectName(QStringLiteral("cbxSisLuKurssi"));
    selector_->setToolTip(QStringLiteral("Valitse tästä haluamasi opintojakso"));
    // activated is emitted only on a user's choice, not on setCurrentText, so enter() calls
    // openCourse itself after setting the text.
    connect(selector_, &QComboBox::activated, this, [this](int index) { openCourse(selector_->itemText(index)); });
    sections_ = new QListWidget(right);
    sections_->setObjectName(QStringLiteral("lbxTolppa"));
    sections_->setMaximumHeight(110);
    // A section opens on a click, or from the keyboard with Return on the chosen row.
    auto openSection = [this](QListWidgetItem* item) {
        // A section click only replaces the page; unlike the page buttons it does not call
        // runActions, so that page's chart, picture and equation lines are not carried out.
        st_.browser.section(sections_->row(item));
        showPage();
    };
    connect(sections_, &QListWidget::itemClicked, this, openSection);
    connect(sections_, &QListWidget::itemActivated, this, openSection);
    title_ = new QLabel(right);
    title_->setObjectName(QStringLiteral("lblPnlTolppaOts2"));
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    title_->setFont(bold);
    title_->setWordWrap(true);
    page_ = new QPlainTextEdit(right);
    page_->setObjectName(QStringLiteral("memPnlTolppa"));
    page_->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    // Each page button runs its browser command, then showPage, then runActions; runActions reads
    // the actions() list that the command has just rebuilt, so the command must come first.
    auto add = [&](const char* name, const char* caption, const char* hint, auto f) {
        auto* b = new QPushButton(QString::fromLatin1(caption), right);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFixedWidth(40);
        connect(b, &QPushButton::clicked, this, [this, f] {
            f();
            showPage();
            runActions();
        });
        buttons->addWidget(b);
        return b;
    };
    fst_ = add("btnPnlTolppaFst", "|<", "Tiedoston alkuun", [this] { st_.browser.first(); });
    lft_ = add("btnPnlTolppaLft", "<", "Edellinen", [this] { st_.browser.previous(); });
    rgt_ = add("btnPnlTolppaRgt", ">", "Seuraava", [this] { st_.browser.next(); });
    lst_ = add("btnPnlTolppaLst", ">|", "Tiedoston loppuun", [this] { st_.browser.last(); });
    buttons->addStretch(1);
    auto* clip = new QPushButton(QStringLiteral("ClipOpastus"), right);
    clip->setObjectName(QStringLiteral("btnClipKurssi"));
    connect(clip, &QPushButton::clicked, this, [this] {
        // With no course opened there is nothing to copy and no message.
        if (st_.browser.CourseFile.isEmpty())
            return;
        // The whole course file, not just the page, is copied, one line per course line and ending
        // with a newline.
        QApplication::clipboard()->setText(st_.browser.lines().join(u'\n') + u'\n');
        session_.sink().message(st_.browser.CourseFile
                                + (session_.Lang == QStringLiteral("EN") ? QStringLiteral(" is on the clipboard")
                                                                           : QStringLiteral(" leikepöydällä")));
    });
    buttons->addWidget(clip);
    rl->addWidget(selector_);
    rl->addWidget(sections_);
    rl->addWidget(title_);
    rl->addWidget(page_, 1);
    rl->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(scroll, 3);
    layout->addWidget(right, 2);
    // Nothing but the chart and regression panel shows at first: the picture panel appears once a
    // picture loads, the copies when enter() or showPanelsFor ask for them.
    picturePanel_->hide();
    forecastCopy_->hide();
    policyCopy_->hide();
    // With no course loaded, lines() is empty and CoursePos is 0, so canBack and canForward are
    // both false and the four page buttons start disabled.
    updateButtons();
}

void CoursePanel::loadCourses()
{
    st_.CourseNames = CourseNamesOf(QDir(session_.WorkDir).entryList(QDir::Files), session_.Lang);
    // The blocker keeps clear, addItems and the index reset from emitting index-change signals.
    const QSignalBlocker block(selector_);
    selector_->clear();
    selector_->addItems(st_.CourseNames);
    // Index -1 leaves no course chosen, so the placeholder text is shown instead of a name.
    selector_->setCurrentIndex(-1);
    selector_->setPlaceholderText(session_.Lang == QStringLiteral("EN") ? QStringLiteral("Choose a course")
                                                                        : QStringLiteral("Valitse kurssi"));
}

void CoursePanel::setListings(const QStringList& regLines, const QStringList& theoLines, const QStringList& eqLines)
{
    // These listings are kept in the regression display for later equation and theory lookups.
    st_.regression.RegLines = regLines;
    st_.regression.TheoLines = theoLines;
    st_.regression.EqLines = eqLines;
}

void CoursePanel::enter(int from)
{
    // The chart panel starts on private consumption, the regression panel on the
    // first theory of the theory file.
    trend_.showBarChart(QStringLiteral("CEPF"));
    // The first theory line whose key has no "=" picks the starting equation; with no such line
    // the regression panel keeps what it had.
    for (const QString& line : st_.regression.TheoLines) {
        const QString key = TheoKeyOf(line);
        if (!key.contains(u'=')) {
            regPanel_->ShowVemlaEquation(key);
            break;
        }
    }
    // The copies are hidden first; openCourse then sets them by the course file's name, and the
    // lines below can still force one on.
    forecastCopy_->hide();
    policyCopy_->hide();
    // Example: from 2 gives "ForVemla", so the first course name containing it is opened; any
    // other value than 1, 2 or 3 opens no course.
    const char* wanted = from == 1 ? "PolVemla" : (from == 2 ? "ForVemla" : (from == 3 ? "Trendi" : nullptr));
    if (wanted)
        for (const QString& name : st_.CourseNames)
            if (name.contains(QLatin1String(wanted))) {
                selector_->setCurrentText(name);
                openCourse(name);
                break;
            }
    if (from == 1)
        policyCopy_->show();
    if (from == 2)
        forecastCopy_->show();
}

bool CoursePanel::openCourse(const QString& name)
{
    // Example: name "Trendi" with Lang "FI" gives "kurTrendi-FI.txt", which is then looked up
    // without regard to case.
    const QString fileName = QStringLiteral("kur") + name + u'-' + session_.Lang + QStringLiteral(".txt");
    const QString file = FindFileNoCase(session_.WorkDir, fileName);
    if (file.isEmpty() || !st_.browser.open(file)) {
        // On failure the message names the path as built, and the browser, lists and panels stay
        // as they were.
        session_.sink().message(QDir(session_.WorkDir).filePath(fileName) + session_.sink().cannotRead());
        return false;
    }
    {
        // The blocker keeps refilling the list from emitting selection signals, so no section is
        // opened by it.
        const QSignalBlocker block(sections_);
        sections_->clear();
        sections_->addItems(st_.browser.sections());
    }
    // Another course's picture does not carry over into this one.
    picture_->clear();
    showPanelsFor(QFileInfo(file).fileName());
    showPage();
    runActions();
    return true;
}

// Example: "kurPolVemla-FI.txt" shows the policy copy and, containing "Vemla", the regression
// panel; "kurTrendi-FI.txt" shows no copy, so the regression panel shows because both copies are
// hidden.
void CoursePanel::showPanelsFor(const QString& courseFile)
{
    // The picture panel shows once it holds a picture; the regression panel fills
    // the room the workbench copies leave.
    const bool pictures = courseFile.contains(QStringLiteral("Trendi")) || courseFile.contains(QStringLiteral("Kierto"));
    picturePanel_->setVisible(pictures && !picture_->pixmap().isNull());
    policyCopy_->setVisible(courseFile.contains(QStringLiteral("PolVemla")));
    forecastCopy_->setVisible(courseFile.contains(QStringLiteral("ForVemla")));
    // isVisibleTo(this) reads the visibility just set, even while this panel itself is not yet
    // shown.
    regPanel_->setVisible(courseFile.contains(QStringLiteral("Vemla")) || (!policyCopy_->isVisibleTo(this) && !forecastCopy_->isVisibleTo(this)));
}

void CoursePanel::showPage()
{
    const CourseBrowser& b = st_.browser;
    // The page's lines, marker lines included, are shown joined by newlines.
    page_->setPlainText(b.page().join(u'\n'));
    title_->setText(b.title());
    {
        // The blocker keeps setCurrentRow from emitting selection signals; a section index outside
        // the list leaves the row unchanged.
        const QSignalBlocker block(sections_);
        if (b.currentSection() >= 0 && b.currentSection() < sections_->count())
            sections_->setCurrentRow(b.currentSection());
    }
    updateButtons();
}

void CoursePanel::runActions()
{
    MessageSink& sink = session_.sink();
    // A line of the course that names what is not there says so, with its line.
    auto fault = [&](const CourseAction& a, const QString& fi, const QString& en) {
        // sink.at forms the course-file-and-line prefix; %1 in the chosen language's text becomes
        // the trimmed argument.
        sink.message(sink.at(st_.browser.CourseFile, a.line) + QStringLiteral(": ") + sink.say(fi, en).arg(a.argument.trimmed()));
    };
    // Actions run in the order of the page's lines, so a later chart or picture replaces an
    // earlier one of the same page.
    for (const CourseAction& a : st_.browser.actions()) {
        switch (a.kind) {
        case CourseAction::Chart: {
            const QString symbol = a.argument.trimmed();
            // Returning to the model series first makes hasSeries check the symbol against them
            // rather than against an earlier page's CSV table.
            trend_.backToModelSeries(); // after a page that charted a CSV table
            if (!trend_.hasSeries(symbol)) {
                fault(a, QStringLiteral("sarjatiedostossa ei ole sarjaa %1"), QStringLiteral("the series file has no series %1"));
                break;
            }
            trend_.showBarChart(symbol);
            break;
        }
        case CourseAction::TableChart: {
            const QString file = FindFileNoCase(session_.WorkDir, a.argument);
            QString why;
            if (file.isEmpty())
                fault(a, QStringLiteral("työhakemistossa ei ole taulukkoa %1"), QStringLiteral("the work directory has no table %1"));
            else if (!trend_.showTableChart(file, a.series, &why))
                sink.message(sink.at(st_.browser.CourseFile, a.line) + QStringLiteral(": ") + why);
            break;
        }
        case CourseAction::Picture:
            // The reason is appended to both language templates before say picks one of them.
            if (QString why; !showPicture(a.argument, &why))
                fault(a, QStringLiteral("kuvaa %1 ei voi näyttää: ") + why, QStringLiteral("the picture %1 cannot be shown: ") + why);
            break;
        case CourseAction::Equation:
            // The equation takes the place of an earlier page's picture, so that it
            // shows beside the text without scrolling.
            picturePanel_->hide();
            regPanel_->setVisible(true);
            // When the key is not found the regression panel still stays visible and the picture
            // panel hidden.
            if (!regPanel_->ShowVemlaEquation(a.argument))
                fault(a, QStringLiteral("regressiotulosteessa ei ole yhtälöä %1"),
                      QStringLiteral("the regression listing has no equation %1"));
            break;
        }
    }
}

bool CoursePanel::showPicture(const QString& name, QString* why)
{
    // An empty file name means the work directory has no such file; the reader is then never asked
    // to read.
    const QString file = FindFileNoCase(session_.WorkDir, name.trimmed());
    QImageReader reader(file);
    // The reader applies the orientation stored in the image file, so photos show upright.
    reader.setAutoTransform(true);
    const QImage img = file.isEmpty() ? QImage() : reader.read();
    if (img.isNull()) {
        *why = file.isEmpty() ? session_.sink().say(QStringLiteral("työhakemistossa ei ole sitä"),
                                                    QStringLiteral("the work directory does not hold it"))
                              : reader.errorString();
        return false;
    }
    // The picture keeps its shape and fits the panel.
    picture_->setPixmap(QPixmap::fromImage(img.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    picturePanel_->show();
    return true;
}

void CoursePanel::stepVariable(int delta)
{
    RegressionDisplay& r = st_.regression;
    // The position stays within 1 and the variable count; with a count of 0 the upper bound is
    // lifted to 1, so the position stays 1.
    r.EqVarPos = std::clamp(r.EqVarPos + delta, 1, std::max(1, r.EqVarCount));
    trend_.showBarChart(r.eqVar(r.EqVarPos));
    updateButtons();
}

void CoursePanel::updateButtons()
{
    const CourseBrowser& b = st_.browser;
    fst_->setEnabled(b.canBack());
    lft_->setEnabled(b.canBack());
    // Forward and last also need loaded lines, so they stay off while no course is open.
    rgt_->setEnabled(b.canForward() && !b.lines().isEmpty());
    lst_->setEnabled(b.canForward() && !b.lines().isEmpty());
    const RegressionDisplay& r = st_.regression;
    // The left arrow works above position 1, the right arrow below EqVarCount, so both are off
    // when the count is 0 or 1.
    varL_->setEnabled(r.EqVarPos > 1);
    varR_->setEnabled(r.EqVarPos < r.EqVarCount);
}

} // namespace vemla
