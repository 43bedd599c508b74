#include "core/workdir.h"

#include "core/messages.h"
#include "core/textio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef VEMLA_SHIPPED_DATA_DIR
#define VEMLA_SHIPPED_DATA_DIR ""
#endif

namespace vemla {

QString resolveWorkDir(const QString& commandLineDir)
{
    if (!commandLineDir.isEmpty())
        return QDir::toNativeSeparators(QDir(commandLineDir).absolutePath());
    const QString env = qEnvironmentVariable("VEMLA_WORKDIR");
    if (!env.isEmpty())
        return QDir::toNativeSeparators(QDir(env).absolutePath());
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return joinPath(base, QStringLiteral("vemla"));
}

QString shippedDataDir()
{
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        candidates << joinPath(exeDir, QStringLiteral("data")) << joinPath(exeDir, QStringLiteral("../data"));
    }
    candidates << QStringLiteral(VEMLA_SHIPPED_DATA_DIR);
    for (const QString& c : candidates)
        if (!c.isEmpty() && QFileInfo::exists(joinPath(c, QStringLiteral("Vemla71.tre"))))
            return QDir::cleanPath(c);
    return QString();
}

bool seedDirectory(const QString& from, const QString& to, QString* error)
{
    const QDir src(from);
    const QStringList names = src.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (name.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive))
            continue; // notes for developers, not data
        const QString target = joinPath(to, name);
        if (QFileInfo::exists(target))
            continue;
        QFile in(src.filePath(name));
        if (!in.open(QIODevice::ReadOnly) || !writeBytesAtomic(target, in.readAll(), error)) {
            if (error && error->isEmpty())
                *error = in.errorString();
            return false;
        }
    }
    return true;
}

bool ensureWorkDir(const QString& dir, MessageSink& sink)
{
    if (QFileInfo(dir).isDir())
        return true;
    if (!QDir().mkpath(dir)) {
        sink.message(dir + QStringLiteral(": the work directory cannot be created"));
        return false;
    }
    sink.message(dir + QStringLiteral(" created"));
    const QString data = shippedDataDir();
    if (data.isEmpty())
        return true;
    QString error;
    if (!seedDirectory(data, dir, &error)) {
        sink.message(dir + QStringLiteral(": copying the data set failed: ") + error);
        return false;
    }
    return true;
}

} // namespace vemla
