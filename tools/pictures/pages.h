#pragma once
// The pictures: the study pages of the seven concepts and the course pictures, with
// the layout every page shares.

#include "tools/pictures/draw.h"
#include "tools/pictures/economy.h"

#include <QString>
#include <vector>

namespace vemla::pictures {

constexpr int StudyW = 1010, StudyH = 761;
constexpr int CourseW = 560, CourseH = 300;

// The body of a study page, between the title band and the footer.
constexpr double Top = 88, Bottom = 728, Left = 30, Right = 980;

// A study page: its title in both languages and what draws the rest. The drawing
// returns what the page's numbers come from (empty when it has none from the data).
using PageFn = QString (*)(Canvas&, const Economy&);
struct StudyPage {
    const char* fi;
    const char* en;
    PageFn draw;
};

// A concept of the studies viewer: the file-name stem and its name in both languages.
struct Concept {
    QString stem;
    const char* fi;
    const char* en;
    std::vector<StudyPage> pages;
};

std::vector<StudyPage> FunctionPages();
std::vector<StudyPage> DerivativePages();
std::vector<StudyPage> ElasticityPages();
std::vector<StudyPage> TrendPages();
std::vector<StudyPage> RegressionPages();
std::vector<StudyPage> GaussSeidelPages();
std::vector<StudyPage> LossPages();

// The seven concepts in the order of the viewer.
std::vector<Concept> StudyConcepts();

// A course picture: its file name, its language and what draws it.
struct CoursePicture {
    QString file;
    bool en;
    void (*draw)(Canvas&);
};
std::vector<CoursePicture> CoursePictures();

// Small helpers of the page texts.
inline QString it(const QString& s)
{
    return QStringLiteral("<i>") + s + QStringLiteral("</i>");
}
inline QString bold(const QString& s)
{
    return QStringLiteral("<b>") + s + QStringLiteral("</b>");
}
inline QString para(const QString& s)
{
    return QStringLiteral("<p>") + s + QStringLiteral("</p>");
}
inline QString coloured(const QString& s, const QColor& c)
{
    return QStringLiteral("<span style=\"color:") + c.name() + QStringLiteral("\">") + s + QStringLiteral("</span>");
}
// "Vemla71.tre" and the like in the footer, in the page's language.
QString SourceSeries(const Lang& l);
QString SourceForecast(const Lang& l);
QString SourceListing(const Lang& l);
QString SourcePolicy(const Lang& l);

} // namespace vemla::pictures
