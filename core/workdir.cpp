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

#include <cerrno>
#include <cstring>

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

QStringList missingShippedFiles(const QString& from, const QString& to)
{
    QStringList missing;
    if (from.isEmpty())
        return missing;
    const QStringList names = QDir(from).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (!name.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive) && !QFileInfo::exists(joinPath(to, name)))
            missing << name;
    return missing;
}

namespace {

// The work directory cannot be made: with the system's reason where it gives one
// (the last failed call's errno: no permission, a read-only or full disk, ...).
QString cannotCreate(const MessageSink& sink)
{
    const int reason = errno;
    QString text = sink.say(QStringLiteral(": työhakemistoa ei voi luoda"), QStringLiteral(": the work directory cannot be created"));
    if (reason != 0)
        text += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(reason)) + u')';
    return text;
}

} // namespace

bool ensureWorkDir(const QString& dir, MessageSink& sink)
{
    const QString data = shippedDataDir();
    QString error;
    // A file where the directory should be is said at once, before anything is copied.
    if (QFileInfo(dir).exists() && !QFileInfo(dir).isDir()) {
        sink.message(dir + sink.say(QStringLiteral(": tämä on tiedosto, ei hakemisto; valitse työhakemistoksi hakemisto"),
                                    QStringLiteral(": this is a file, not a directory; choose a directory as the work "
                                                   "directory")));
        return false;
    }
    // An existing directory with files in it is the user's: nothing in it is
    // replaced, but shipped files that are missing are offered back.
    const bool existed = QFileInfo(dir).isDir();
    if (existed && !QDir(dir).isEmpty()) {
        const QStringList missing = missingShippedFiles(data, dir);
        if (missing.isEmpty())
            return true;
        QStringList named = missing.mid(0, 5);
        if (missing.size() > named.size())
            named << QStringLiteral("…");
        // One file or several, said as the number asks.
        const bool one = missing.size() == 1;
        const QString question = dir
            + (one ? sink.say(QStringLiteral(": aineistosta puuttuu yksi tiedosto (%1). Kopioidaanko se aineistosta? "
                                             "Olemassa olevia tiedostoja ei muuteta."),
                              QStringLiteral(": one file of the data set is missing (%1). Copy it from the data set? "
                                             "Files that are there are not changed."))
                         .arg(named.join(QStringLiteral(", ")))
                   : sink.say(QStringLiteral(": aineistosta puuttuu %1 tiedostoa (%2). Kopioidaanko ne aineistosta? "
                                             "Olemassa olevia tiedostoja ei muuteta."),
                              QStringLiteral(": %1 files of the data set are missing (%2). Copy them from the data set? "
                                             "Files that are there are not changed."))
                         .arg(QString::number(missing.size()), named.join(QStringLiteral(", "))));
        if (sink.confirm(question) && !seedDirectory(data, dir, &error)) {
            sink.message(dir + sink.say(QStringLiteral(": aineiston kopiointi epäonnistui: "),
                                        QStringLiteral(": copying the data set failed: ")) + error);
            return false;
        }
        return true;
    }
    errno = 0;
    if (data.isEmpty()) {
        if (!existed && !QDir().mkpath(dir)) {
            sink.message(dir + cannotCreate(sink));
            return false;
        }
        return true;
    }
    // A new work directory is filled completely or not at all: the data set goes
    // into a folder beside it, which is then renamed. An empty directory (a first
    // start stopped early) is filled the same way.
    const QFileInfo info(dir);
    const QString parentPath = info.absolutePath();
    if (!QDir().mkpath(parentPath)) {
        sink.message(dir + cannotCreate(sink));
        return false;
    }
    const QString staging = joinPath(parentPath, QStringLiteral(".") + info.fileName() + QStringLiteral(".filling"));
    QDir(staging).removeRecursively(); // what a stopped start left
    auto fail = [&](const QString& why) {
        QDir(staging).removeRecursively();
        sink.message(dir + QStringLiteral(": ") + why);
        return false;
    };
    if (!QDir().mkpath(staging))
        return fail(cannotCreate(sink).mid(2));
    if (!seedDirectory(data, staging, &error))
        return fail(sink.say(QStringLiteral("aineiston kopiointi epäonnistui: %1; mitään ei jäänyt jälkeen"),
                             QStringLiteral("copying the data set failed: %1; nothing was left behind"))
                        .arg(error));
    if (existed && !QDir().rmdir(dir))
        return fail(sink.say(QStringLiteral("tyhjää työhakemistoa ei voi korvata"),
                             QStringLiteral("the empty work directory cannot be replaced")));
    if (!QDir().rename(staging, dir))
        return fail(sink.say(QStringLiteral("täytettyä työhakemistoa ei voi siirtää paikalleen"),
                             QStringLiteral("the filled work directory cannot be put in place")));
    // The data set goes in before the message, which may wait for the user.
    if (!existed)
        sink.message(dir + sink.say(QStringLiteral(" luotu"), QStringLiteral(" created")));
    return true;
}

} // namespace vemla
