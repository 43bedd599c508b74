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
    return true;
}

QString TextFile::GetBlurb(int iRec) const
{
    if (iRec <= 0 || iRec > BlurbLines.size()) {
        sink_->message(QStringLiteral("GetBlurb: ") + IntStr(iRec) + QStringLiteral(" > ") + IntStr(BlurbLines.size())
                       + u' ' + BlurbName);
        return QString();
    }
    QString line = BlurbLines[iRec - 1];
    const qsizetype sc = line.indexOf(u';');
    if (sc >= 0)
        line.truncate(sc);
    return line.mid(4).trimmed();
}

} // namespace vemla
