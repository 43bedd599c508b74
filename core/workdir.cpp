#include "core/workdir.h"

#include "core/messages.h"
#include "core/textio.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef VEMLA_SHIPPED_DATA_DIR
#define VEMLA_SHIPPED_DATA_DIR ""
#endif

#include <cerrno>
#include <cstring>
#include <map>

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

namespace {

QString bytesHash(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return bytesHash(f.readAll());
}

// The record of the data set: file name -> the hash of what the program copied.
std::map<QString, QString> readRecord(const QString& dir)
{
    std::map<QString, QString> record;
    for (const QString& line : readTextLines(joinPath(dir, QString::fromLatin1(DataSetRecordName))).value_or(QStringList{})) {
        const qsizetype blank = line.indexOf(u' ');
        if (blank == 40)
            record[line.mid(41)] = line.left(40);
    }
    return record;
}

bool writeRecord(const QString& dir, const std::map<QString, QString>& record, QString* error)
{
    QStringList lines;
    for (const auto& [name, hash] : record)
        lines << hash + u' ' + name;
    return writeTextFileAtomic(joinPath(dir, QString::fromLatin1(DataSetRecordName)), lines, error);
}

bool isDataFile(const QString& name)
{
    return !name.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive) // notes for developers, not data
        && !name.startsWith(u'.');
}

// The texts of a text file by number: line n holds text n (its first four
// characters the number); a line without text after the number counts as none.
bool hasText(const QString& line)
{
    const QString text = line.mid(4).section(u';', 0, 0).trimmed();
    return !text.isEmpty();
}

const QStringList kTextFiles{QStringLiteral("Vemla.SSU"), QStringLiteral("Vemla.SEN")};

// Puts into the user's text file (own) the texts of the shipped one that it lacks,
// by number, and leaves the user's own texts as they are; returns how many it put.
int addMissingTexts(const QStringList& shipped, QStringList& own)
{
    int added = 0;
    for (qsizetype n = 0; n < shipped.size(); ++n) {
        if (!hasText(shipped[n]) || (n < own.size() && hasText(own[n])))
            continue;
        while (own.size() <= n)
            own.append(QStringLiteral("%1 ; not used").arg(own.size() + 1, 4, 10, QLatin1Char('0')));
        own[n] = shipped[n];
        ++added;
    }
    return added;
}

} // namespace

bool seedDirectory(const QString& from, const QString& to, QString* error)
{
    const QDir src(from);
    const QStringList names = src.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    std::map<QString, QString> record = readRecord(to);
    for (const QString& name : names) {
        if (!isDataFile(name))
            continue;
        const QString target = joinPath(to, name);
        if (QFileInfo::exists(target))
            continue;
        QFile in(src.filePath(name));
        QByteArray bytes;
        if (!in.open(QIODevice::ReadOnly) || (bytes = in.readAll(), !writeBytesAtomic(target, bytes, error))) {
            if (error && error->isEmpty())
                *error = in.errorString();
            return false;
        }
        record[name] = bytesHash(bytes);
    }
    return writeRecord(to, record, error);
}

DataSetUpdate findDataSetUpdate(const QString& from, const QString& to)
{
    DataSetUpdate u;
    if (from.isEmpty())
        return u;
    for (const QString& name : kTextFiles) {
        const auto shipped = readTextLines(joinPath(from, name));
        const auto own = readTextLines(joinPath(to, name));
        if (!shipped || !own)
            continue;
        QStringList merged = *own;
        const int missing = addMissingTexts(*shipped, merged);
        if (missing > 0) {
            u.textFiles << name;
            u.missingTexts += missing;
        }
    }
    const std::map<QString, QString> record = readRecord(to);
    for (const auto& [name, copied] : record) {
        if (kTextFiles.contains(name) || !QFileInfo::exists(joinPath(from, name)))
            continue;
        const QString now = fileHash(joinPath(to, name));
        const QString shipped = fileHash(joinPath(from, name));
        // Unchanged by the user since it was copied, and the data set has another.
        if (now == copied && shipped != copied && !shipped.isEmpty())
            u.newerFiles << name;
    }
    return u;
}

bool applyDataSetUpdate(const QString& from, const QString& to, const DataSetUpdate& u, QString* error)
{
    std::map<QString, QString> record = readRecord(to);
    // The file as it was, kept beside itself before anything of it changes.
    auto keepOld = [&](const QString& name) {
        QFile in(joinPath(to, name));
        if (!in.open(QIODevice::ReadOnly)) {
            if (error)
                *error = joinPath(to, name) + QStringLiteral(": ") + in.errorString();
            return false;
        }
        return writeBytesAtomic(joinPath(to, name + QStringLiteral(".old")), in.readAll(), error);
    };
    for (const QString& name : u.textFiles) {
        const auto shipped = readTextLines(joinPath(from, name));
        auto own = readTextLines(joinPath(to, name));
        if (!shipped || !own) {
            if (error)
                *error = joinPath(to, name) + QStringLiteral(": cannot be read");
            return false;
        }
        addMissingTexts(*shipped, *own);
        if (!keepOld(name) || !writeTextFileAtomic(joinPath(to, name), *own, error))
            return false;
        record[name] = fileHash(joinPath(to, name));
    }
    for (const QString& name : u.newerFiles) {
        QFile in(joinPath(from, name));
        if (!in.open(QIODevice::ReadOnly)) {
            if (error)
                *error = in.fileName() + QStringLiteral(": ") + in.errorString();
            return false;
        }
        const QByteArray bytes = in.readAll();
        if (!keepOld(name) || !writeBytesAtomic(joinPath(to, name), bytes, error))
            return false;
        record[name] = bytesHash(bytes);
    }
    return writeRecord(to, record, error);
}

QStringList missingShippedFiles(const QString& from, const QString& to)
{
    QStringList missing;
    if (from.isEmpty())
        return missing;
    const QStringList names = QDir(from).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (isDataFile(name) && !QFileInfo::exists(joinPath(to, name)))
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

// A work directory made by an older program: what bringing it up to date would do
// is asked first, and done only when the user agrees.
bool offerUpdate(const QString& data, const QString& dir, MessageSink& sink)
{
    const DataSetUpdate u = findDataSetUpdate(data, dir);
    if (u.empty())
        return true;
    QStringList parts;
    if (!u.textFiles.isEmpty())
        parts << sink.say(QStringLiteral("%1 uutta tekstiä tiedostoihin %2"), QStringLiteral("%1 new texts in %2"))
                     .arg(u.missingTexts)
                     .arg(u.textFiles.join(QStringLiteral(", ")));
    if (!u.newerFiles.isEmpty()) {
        QStringList named = u.newerFiles.mid(0, 5);
        if (u.newerFiles.size() > named.size())
            named << QStringLiteral("…");
        parts << sink.say(QStringLiteral("uudempi versio %1 tiedostosta (%2)"), QStringLiteral("a newer version of %1 files (%2)"))
                     .arg(u.newerFiles.size())
                     .arg(named.join(QStringLiteral(", ")));
    }
    const QString question = dir
        + sink.say(QStringLiteral(": työhakemisto on ohjelman vanhemmasta versiosta. Päivitetäänkö se: %1? Omat muutoksesi "
                                  "ja omat tiedostosi säilyvät, ja jokaisesta korvattavasta tiedostosta jää kopio "
                                  "viereen nimellä NIMI.old."),
                   QStringLiteral(": the work directory comes from an older version of the program. Bring it up to "
                                  "date: %1? Your own changes and files are kept, and a copy of every file replaced "
                                  "is kept beside it as NAME.old."))
              .arg(parts.join(QStringLiteral("; ")));
    if (!sink.confirm(question))
        return true;
    QString error;
    if (!applyDataSetUpdate(data, dir, u, &error)) {
        sink.message(dir + sink.say(QStringLiteral(": päivitys epäonnistui: "), QStringLiteral(": the update failed: ")) + error);
        return false;
    }
    return true;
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
        if (!offerUpdate(data, dir, sink))
            return false;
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
    // The current directory (a path Qt cannot name, entered by its own bytes) is
    // filled in place: it cannot be renamed from beside it by name.
    if (dir == QStringLiteral(".")) {
        if (!data.isEmpty() && !seedDirectory(data, dir, &error)) {
            sink.message(QDir::currentPath() + sink.say(QStringLiteral(": aineiston kopiointi epäonnistui: "),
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
        sink.info(dir + sink.say(QStringLiteral(" luotu"), QStringLiteral(" created")));
    return true;
}

} // namespace vemla
