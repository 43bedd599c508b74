#include "core/messages.h"

#include <cstdio>

namespace vemla {

FatalError::FatalError(const QString& text) : std::runtime_error(text.toStdString()) {}

void Fatal(MessageSink& sink, const QString& text)
{
    sink.fatal(text);
    throw FatalError(text);
}

void StderrSink::message(const QString& text)
{
    std::fprintf(stderr, "vemla: %s\n", text.toLocal8Bit().constData());
}

void StderrSink::fatal(const QString& text)
{
    std::fprintf(stderr, "vemla: fatal: %s\n", text.toLocal8Bit().constData());
}

} // namespace vemla
