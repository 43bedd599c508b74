/*
 * Implements the out-of-line parts of the message sinks. Fatal tells the sink first and then
 * throws FatalError, so the work unwinds to whoever catches it. MessageBatch::take folds the
 * pending messages into the text of one box. StderrSink prints to stderr and reads yes-or-no
 * answers from its answers stream.
 */
#include "core/messages.h"

#include <cstdio>

namespace vemla {

FatalError::FatalError(const QString& text) : std::runtime_error(text.toStdString()) {}

void Fatal(MessageSink& sink, const QString& text)
{
    // The sink hears the text before the throw, so a GoOnSink can still pass it on as an ordinary
    // message that its caller outlives.
    sink.fatal(text);
    throw FatalError(text);
}

QString MessageSink::at(const QString& file, long long line) const
{
    return file + say(QStringLiteral(", rivi "), QStringLiteral(", line ")) + QString::number(line);
}

QString MessageBatch::take(const QString& moreText, const QString& logName)
{
    // With five pending messages, the first three are kept and moreText follows with %1 = 2; with
    // three or fewer pending, no tail line is added.
    QStringList shown = pending_.mid(0, Shown);
    const qsizetype left = pending_.size() - shown.size();
    if (left > 0)
        shown << QString(moreText).replace(QStringLiteral("%1"), QString::number(left)).replace(QStringLiteral("%2"), logName);
    pending_.clear();
    return shown.join(QStringLiteral("\n\n"));
}

void StderrSink::message(const QString& text)
{
    std::fprintf(stderr, "vemla: %s\n", text.toLocal8Bit().constData());
}

void StderrSink::fatal(const QString& text)
{
    std::fprintf(stderr, "vemla: fatal: %s\n", text.toLocal8Bit().constData());
}

bool StderrSink::confirm(const QString& question)
{
    const QByteArray q = question.toLocal8Bit();
    if (yesToAll) {
        std::fprintf(stderr, "vemla: %s - yes (--restore)\n", q.constData());
        return true;
    }
    std::fprintf(stderr, "vemla: %s [y/N] ", q.constData());
    std::fflush(stderr);
    char line[256];
    // A missing stream, end of input or a read error all count as no.
    if (!answers || !std::fgets(line, sizeof line, answers)) {
        const QString hint = yesOption.isEmpty()
            ? say(QStringLiteral("vastausta ei tullut; vastaa y"), QStringLiteral("no answer came; answer y"))
            : say(QStringLiteral("vastausta ei tullut; vastaa y tai anna valitsin %1"),
                  QStringLiteral("no answer came; answer y or give the option %1"))
                  .arg(yesOption);
        std::fprintf(stderr, "- no: %s\n", hint.toLocal8Bit().constData());
        return false;
    }
    const QString answer = QString::fromLocal8Bit(line).trimmed().toLower();
    const bool yes = answer.startsWith(u'y') || answer.startsWith(u'k');
    std::fprintf(stderr, "%s\n", yes ? "- yes" : "- no");
    return yes;
}

} // namespace vemla
