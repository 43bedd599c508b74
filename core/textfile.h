#pragma once
// The text file of the chosen language: line n holds text number n. Columns 1-4
// are not read (they hold the number by convention); the text is column 5 up to
// the first ";", trimmed.

#include <QString>
#include <QStringList>

namespace vemla {

class MessageSink;

// Language codes in the order of their numbers; the language radio group offers
// the first two.
inline const QStringList& LanguageCodes()
{
    static const QStringList codes{QStringLiteral("SU"), QStringLiteral("EN"), QStringLiteral("SV"),
                                   QStringLiteral("RU"), QStringLiteral("EE")};
    return codes;
}

class TextFile {
public:
    explicit TextFile(MessageSink& sink) : sink_(&sink) {}

    // Loads WorkDir/Vemla.S<Lang>; false when it cannot be read.
    bool load(const QString& path);
    QString GetBlurb(int iRec) const;

    QStringList BlurbLines;
    QString BlurbName;

private:
    MessageSink* sink_;
};

} // namespace vemla
