/*
 * Names the study concepts for five language numbers and finds each concept's numbered page
 * pictures in the work directory. A page picture uses the language-1 concept name as its stem.
 * StudiesViewer looks for the current language's file first and falls back to the "-su-" file.
 * open() counts the pages and sets the page state that pageLabel() reads. ListingFile picks the
 * listing file name from the list mode.
 */
#include "studies/studies.h"

#include "core/helpers.h"
#include "course/course.h"

#include <QDir>

namespace vemla {

namespace {

const char* const kNames[5][ConceptCount] = {
    {"Funktio", "Derivaatta", "Jousto", "Trendi", "Regressio", "Gauss-Seidel", "Tappiofunktio"},
    {"Function", "Derivative", "Elasticity", "Trend", "Regression", "Gauss-Seidel", "Loss function"},
    {"Funktion", "Derivata", "Elasticitet", "Trend", "Regression", "Gauss-Seidel", "Förlustfunktion"},
    {"Function", "Derivative", "Elasticity", "Trend", "Regression", "Gauss-Seidel", "Loss function"},
    {"Function", "Derivative", "Elasticity", "Trend", "Regression", "Gauss-Seidel", "Loss function"},
};

} // namespace

QString ConceptButtonCaption(int langNo)
{
    static const char* const captions[] = {"OpiKäsite", "ShowConcept", "Koncept", "Concept", "Concept"};
    // Clamping makes language numbers below 1 or above 5 use the first or last caption.
    return QString::fromUtf8(captions[std::clamp(langNo, 1, 5) - 1]);
}

QString ConceptName(int langNo, int conceptNo)
{
    return QString::fromUtf8(kNames[std::clamp(langNo, 1, 5) - 1][std::clamp(conceptNo, 1, ConceptCount) - 1]);
}

QString ConceptStem(int conceptNo)
{
    // The stem always comes from language 1, so the file names do not change with the user's
    // language.
    return ConceptName(1, conceptNo);
}

QString StudiesViewer::pictureFile(int page) const
{
    const QString stem = ConceptStem(ConceptNo);
    const QString own = FindFileNoCase(workDir_, stem + u'-' + lang_ + u'-' + IntStr(page) + QStringLiteral(".jpg"));
    if (!own.isEmpty())
        return own;
    return FindFileNoCase(workDir_, stem + QStringLiteral("-su-") + IntStr(page) + QStringLiteral(".jpg"));
}

bool StudiesViewer::shownInFinnish(int page) const
{
    const QString stem = ConceptStem(ConceptNo);
    // True only when the language is not "SU", it has no own file for this page, and the "-su-"
    // fallback exists.
    return lang_ != QStringLiteral("SU")
        && FindFileNoCase(workDir_, stem + u'-' + lang_ + u'-' + IntStr(page) + QStringLiteral(".jpg")).isEmpty()
        && !pictureFile(page).isEmpty();
}

void StudiesViewer::open(int conceptNo)
{
    ConceptNo = std::clamp(conceptNo, 1, ConceptCount);
    // Pages are counted from 1 until the first one missing in both languages.
    int n = 0;
    // The 1000 cap bounds the scan. If page 1 is missing, OpiPages stays 0.
    while (n < 1000 && !pictureFile(n + 1).isEmpty())
        ++n;
    OpiPages = n;
    OpiPage = 1;
}

QString StudiesViewer::pageLabel() const
{
    // With no pages the label reads "name 0/0", not the stale page number.
    return ConceptName(langNo_, ConceptNo) + u' ' + IntStr(OpiPages == 0 ? 0 : OpiPage) + u'/' + IntStr(OpiPages);
}

QString ListingFile(const QString& workDir, const QString& lang, int listMode)
{
    // listMode 1 gives VemlaReg-<lang>.txt, and any other value gives VemlaPM-<lang>.pas.
    return QDir(workDir).filePath(listMode == 1 ? QStringLiteral("VemlaReg-") + lang + QStringLiteral(".txt")
                                                : QStringLiteral("VemlaPM-") + lang + QStringLiteral(".pas"));
}

} // namespace vemla
