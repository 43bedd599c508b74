#pragma once
// The course browser without its widgets: a course file ("kur" + name + "-" +
// language + ".txt") read page by page. A page runs up to and including the first
// line that is empty after trimming. A line's first character is its marker:
//   "#" a section heading (a page that reaches it starts over from it),
//   "£" what the picture area shows: a symbol of fewer than 5 characters is charted,
//       "file.csv:Series" charts a series of a CSV table of the work directory (by
//       its column name or symbol; "file.csv" alone its first series), another
//       text names a picture file of the work directory,
//   "§" an estimated equation for the regression panel,
// and every line, marker lines included, is shown in the page text.

#include <QString>
#include <QStringList>
#include <vector>

namespace vemla {

// What a page asks the panels on the left to show.
struct CourseAction {
    enum Kind { Chart, Picture, Equation, TableChart } kind = Chart;
    QString argument; // TableChart: the table's file name
    int line = 0; // the course file's line (from 1), for messages
    QString series; // TableChart: the series' column name or symbol (empty: the first)
};

// The course names of a work directory's file names, for the language code: the
// part between "kur" and the first "-" of every "kur*.txt" name whose rest after
// that "-" contains the code (sorted by file name, each name once).
QStringList CourseNamesOf(QStringList fileNames, const QString& lang);

// A file of a directory by its name, looked up without regard to case; empty when
// there is none.
QString FindFileNoCase(const QString& dir, const QString& name);

class CourseBrowser {
public:
    // Opens a course file: the section list and the first page. False when the file
    // cannot be read (nothing changes).
    bool open(const QString& file);
    void setLines(const QStringList& lines); // the same from lines already read

    // The page buttons and a section of the list; each replaces the page.
    void first();
    void previous();
    void next();
    void last();
    void section(int index); // index in sections()

    const QStringList& lines() const { return CourseLines; }
    const QStringList& sections() const { return sections_; }
    const QStringList& page() const { return page_; }
    const QString& title() const { return title_; }
    int currentSection() const { return currentSection_; }
    // What the last page command asks for, in the order of its lines.
    const std::vector<CourseAction>& actions() const { return actions_; }

    // SetTolppaTrendButtons.
    bool canBack() const { return CoursePos != 1 && !CourseLines.isEmpty(); }
    bool canForward() const { return CoursePos != CourseLines.size(); }

    QString CourseFile;
    int CoursePos = 0;

private:
    void readLine(int index, bool act); // 0-based
    void setTitle(const QString& heading);
    void addPictureAction(int index);

    QStringList CourseLines;
    QStringList sections_;
    QStringList page_;
    QString title_;
    int currentSection_ = -1;
    std::vector<CourseAction> actions_;
};

} // namespace vemla
