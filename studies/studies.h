#pragma once
// The studies viewer without its widgets: seven concepts, each a series of pictures
// "<Finnish name>-<language>-<page>.jpg" in the work directory, with the Finnish
// picture of a page ("-su-", any case) where the language has none; and the model
// listing window's two listings.

#include <QString>
#include <QStringList>

namespace vemla {

constexpr int ConceptCount = 7;

// The concept button's caption and the concept names of a language number (1..5).
QString ConceptButtonCaption(int langNo);
QString ConceptName(int langNo, int conceptNo);
QString ConceptStem(int conceptNo); // the Finnish name: the file-name stem

class StudiesViewer {
public:
    StudiesViewer(QString workDir, QString lang, int langNo)
        : workDir_(std::move(workDir)), lang_(std::move(lang)), langNo_(langNo)
    {
    }

    // Opens a concept at page 1 and counts its pages.
    void open(int conceptNo);
    // The picture file of a page: the language's, else the Finnish one; empty when
    // neither exists.
    QString pictureFile(int page) const;
    // The page's picture is missing in the language in use and the Finnish one stands in.
    bool shownInFinnish(int page) const;
    // "Trend 1/2".
    QString pageLabel() const;

    void btnOpiBeg() { OpiPage = 1; }
    void btnYhtLft() { if (OpiPage > 1) --OpiPage; }
    void btnYhtRgt() { if (OpiPage < OpiPages) ++OpiPage; }
    void btnYhtEnd() { OpiPage = std::max(1, OpiPages); }
    void btnOpiKasite() { open(ConceptNo == ConceptCount ? 1 : ConceptNo + 1); }

    int ConceptNo = 1, OpiPage = 1, OpiPages = 0;

private:
    QString workDir_, lang_;
    int langNo_;
};

// The model listing window: ListMode 2 the model listing, 1 the regression listing.
QString ListingFile(const QString& workDir, const QString& lang, int listMode);

} // namespace vemla
