#include "core/textfile.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"

#include <QFileInfo>

namespace vemla {

bool TextFile::load(const QString& path)
{
    auto lines = readTextLines(path);
    if (!lines)
        return false;
    BlurbLines = *lines;
    BlurbName = QFileInfo(path).fileName();
    // Columns 1-4 number the texts: the first line whose number is not its place
    // shows where a line went missing or doubled (every text after it would be shown
    // in the wrong place). Lines without a number are not checked.
    for (qsizetype i = 0; i < BlurbLines.size(); ++i) {
        long long n = 0;
        if (parseInteger(BlurbLines[i].left(4).trimmed(), &n) && n != i + 1) {
            sink_->message(sink_->at(path, i + 1)
                           + sink_->say(QStringLiteral(": tekstin numero on %1, vaikka se on rivillä %2; yläpuolelta "
                                                       "puuttuu rivi tai siellä on ylimääräinen rivi, joten tekstit "
                                                       "näkyvät väärissä paikoissa"),
                                        QStringLiteral(": the text's number is %1, but it stands on line %2; a line above "
                                                       "it is missing or extra, so texts show in the wrong places"))
                                 .arg(IntStr(n), IntStr(i + 1)));
            break;
        }
    }
    return true;
}

QString TextFile::GetBlurb(int iRec) const
{
    if (iRec <= 0 || iRec > BlurbLines.size()) {
        sink_->message(BlurbName
                       + sink_->say(QStringLiteral(": tekstiä %1 ei ole (tiedostossa on %2 riviä)"),
                                    QStringLiteral(": there is no text %1 (the file has %2 lines)"))
                             .arg(IntStr(iRec), IntStr(BlurbLines.size())));
        return QString();
    }
    QString line = BlurbLines[iRec - 1];
    const qsizetype sc = line.indexOf(u';');
    if (sc >= 0)
        line.truncate(sc);
    return line.mid(4).trimmed();
}

} // namespace vemla
