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
        candidates << joinPath(exeDir, QStringLiteral("data")) << joinPath(exeDir, QStringLiteral("../data"))
                   << joinPath(exeDir, QStringLiteral("../share/vemla/data")); // an installed program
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
    // An existing directory with files in it is the user's and is left as it is.
    // An empty one is what a first start leaves when it is stopped before the data
    // set is in; it is filled like a new one.
    const bool existed = QFileInfo(dir).isDir();
    if (existed && !QDir(dir).isEmpty())
        return true;
    if (!existed && !QDir().mkpath(dir)) {
        sink.message(dir + QStringLiteral(": the work directory cannot be created"));
        return false;
    }
    // The data set goes in before the message, which may wait for the user.
    const QString data = shippedDataDir();
    QString error;
    if (!data.isEmpty() && !seedDirectory(data, dir, &error)) {
        sink.message(dir + QStringLiteral(": copying the data set failed: ") + error);
        return false;
    }
    if (!existed)
        sink.message(dir + QStringLiteral(" created"));
    return true;
}

} // namespace vemla
