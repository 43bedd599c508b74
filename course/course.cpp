/*
 * Pages through a course text file, and picks course names out of file names. A course is held in
 * CourseLines, where lines starting with "#" are headings that set the title and the current
 * section. Each move (first, next, previous, last, section) clears page_ and actions_, reads lines
 * through readLine, which collects "£" pictures and charts and "§" equations as actions, and
 * leaves CoursePos just past the page. A page runs up to and including the next blank line, and
 * setLines must run before any move.
 */
#include "course/course.h"

#include "core/textio.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vemla {

QStringList CourseNamesOf(QStringList names, const QString& lang)
{
    // Sorting first gives courses in file-name order. For example, "kurA-fin.txt" with lang "fin"
    // has its dash at 4, so the course is mid(3, 1) = "A", and later names for "A" are dropped as
    // duplicates.
    names.sort();
    QStringList courses;
    for (const QString& name : names) {
        if (!name.startsWith(QStringLiteral("kur"), Qt::CaseInsensitive))
            continue;
        const qsizetype dash = name.indexOf(u'-');
        if (dash < 0)
            continue;
        const QString course = name.mid(3, dash - 3);
        if (name.mid(dash + 1).contains(lang, Qt::CaseInsensitive) && !courses.contains(course))
            courses << course;
    }
    return courses;
}

QString FindFileNoCase(const QString& dir, const QString& name)
{
    const QDir d(dir);
    // The exact name is tried first; the case-insensitive scan is the fallback, and an empty
    // string means no match.
    if (QFileInfo::exists(d.filePath(name)))
        return d.filePath(name);
    for (const QString& entry : d.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(entry);
    return QString();
}

bool CourseBrowser::open(const QString& file)
{
    const auto lines = readTextLines(file);
    if (!lines)
        return false;
    CourseFile = file;
    setLines(*lines);
    return true;
}

void CourseBrowser::setLines(const QStringList& lines)
{
    CourseLines = lines;
    sections_.clear();
    for (const QString& l : CourseLines)
        if (l.startsWith(u'#'))
            sections_ << l.mid(1);
    title_.clear();
    currentSection_ = -1;
    // The first page: "£" lines are carried out, "§" lines only shown.
    page_.clear();
    actions_.clear();
    int i = 0;
    for (; i < CourseLines.size(); ++i) {
        const QString& l = CourseLines[i];
        if (l.startsWith(QStringLiteral("£")))
            addPictureAction(i);
        page_ << l;
        if (l.startsWith(u'#'))
            setTitle(l.mid(1));
        if (l.trimmed().isEmpty())
            break;
    }
    // One past the blank line that ended the page, clamped to the line count; a blank line at
    // index 3 gives CoursePos 4.
    CoursePos = std::min(i + 1, static_cast<int>(CourseLines.size()));
}

void CourseBrowser::addPictureAction(int index)
{
    // "file.csv:Series" (or "file.csv") names a series of a CSV table; otherwise
    // fewer than 5 characters name a series to chart, more a picture file.
    const QString what = CourseLines[index].mid(1);
    // The name must end in ".csv" with a character before it that is neither a colon nor a space;
    // the text after an optional colon becomes the series.
    static const QRegularExpression table(QStringLiteral("^\\s*([^:]*[^:\\s]\\.csv)\\s*(?::(.*))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = table.match(what); m.hasMatch()) {
        actions_.push_back({CourseAction::TableChart, m.captured(1), index + 1, m.captured(2).trimmed()});
        return;
    }
    // The stored line number is 1-based; "£ABC" has three characters after the mark, so it is a
    // Chart.
    actions_.push_back({what.size() < 5 ? CourseAction::Chart : CourseAction::Picture, what, index + 1, QString()});
}

void CourseBrowser::setTitle(const QString& heading)
{
    title_ = heading;
    // indexOf gives -1 when the heading is not among the sections.
    currentSection_ = static_cast<int>(sections_.indexOf(heading));
}

void CourseBrowser::readLine(int index, bool act)
{
    const QString& l = CourseLines[index];
    if (act && l.startsWith(QStringLiteral("£")))
        addPictureAction(index);
    if (act && l.startsWith(QStringLiteral("§")))
        actions_.push_back({CourseAction::Equation, l.mid(1).trimmed(), index + 1, QString()});
    // A heading starts a new page, so lines read before it in the same move are dropped from
    // page_.
    if (l.startsWith(u'#')) {
        page_.clear();
        setTitle(l.mid(1));
    }
    page_ << l;
}

void CourseBrowser::first()
{
    page_.clear();
    actions_.clear();
    int i = 0;
    for (; i < CourseLines.size(); ++i) {
        readLine(i, true);
        if (CourseLines[i].trimmed().isEmpty())
            break;
    }
    if (!sections_.isEmpty())
        currentSection_ = 0;
    CoursePos = std::min(i + 1, static_cast<int>(CourseLines.size()));
}

void CourseBrowser::previous()
{
    page_.clear();
    actions_.clear();
    // Back to the current page's heading, then to the heading before it.
    int i = CoursePos - 2; // 0-based line CoursePos - 1
    while (i > 0 && !CourseLines[i].startsWith(u'#'))
        --i;
    --i;
    while (i > 0 && !CourseLines[i].startsWith(u'#'))
        --i;
    i = std::max(i, 0);
    readLine(i, true);
    int j = i + 1;
    // A blank starting line is a page by itself.
    if (!CourseLines[i].trimmed().isEmpty())
        for (; j < CourseLines.size(); ++j) {
            readLine(j, true);
            if (CourseLines[j].trimmed().isEmpty()) {
                ++j;
                break;
            }
        }
    CoursePos = std::min(j, static_cast<int>(CourseLines.size()));
}

void CourseBrowser::next()
{
    // At the end of the course nothing changes.
    if (CoursePos >= CourseLines.size())
        return;
    page_.clear();
    actions_.clear();
    int i = CoursePos;
    for (; i < CourseLines.size(); ++i) {
        readLine(i, true);
        if (CourseLines[i].trimmed().isEmpty())
            break;
    }
    CoursePos = std::min(i + 1, static_cast<int>(CourseLines.size()));
}

void CourseBrowser::last()
{
    page_.clear();
    actions_.clear();
    // Each heading resets page_, so the page left is from the last heading to the end.
    for (int i = CoursePos; i < CourseLines.size(); ++i)
        readLine(i, true);
    CoursePos = static_cast<int>(CourseLines.size());
}

void CourseBrowser::section(int index)
{
    if (index < 0 || index >= sections_.size())
        return;
    page_.clear();
    actions_.clear();
    int i = 0;
    // The first line whose text after its first character equals the heading is taken.
    while (i < CourseLines.size() && CourseLines[i].mid(1) != sections_[index])
        ++i;
    if (i >= CourseLines.size())
        return;
    // Pictures, charts and equations are not brought up by a section choice.
    readLine(i, false);
    int j = i + 1;
    for (; j < CourseLines.size(); ++j) {
        readLine(j, false);
        if (CourseLines[j].trimmed().isEmpty())
            break;
    }
    CoursePos = std::min(j + 1, static_cast<int>(CourseLines.size()));
}

} // namespace vemla
