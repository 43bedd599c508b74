#pragma once
// Reading and writing the program's text files.
//
// Data files are read as UTF-8 when their bytes are valid UTF-8 and as
// Windows-1252 otherwise, so that an old 8-bit file and a new UTF-8 file give the
// same text; fixed columns then count characters. Files the program writes go
// through one writer that writes a temporary file and renames it over the target,
// so a crash never leaves half a file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace vemla {

// Decodes file bytes: UTF-8 (a leading byte-order mark is dropped) when valid,
// otherwise Windows-1252.
QString decodeText(const QByteArray& bytes);

// True when the bytes are valid UTF-8.
bool isUtf8(const QByteArray& bytes);

// Splits a text into lines at CR LF, LF or CR. A final line break does not make an
// extra empty line.
QStringList splitLines(const QString& text);

// Reads a whole text file into lines; std::nullopt when it cannot be opened.
std::optional<QStringList> readTextLines(const QString& path);

// Writes the lines (each followed by a line break) as UTF-8, whole or not at all.
// On failure returns false and puts the reason into *error when given.
bool writeTextFileAtomic(const QString& path, const QStringList& lines, QString* error = nullptr);
bool writeBytesAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The steps of a whole-file write, so that a failing disk can be stood in for.
class AtomicWriteTarget {
public:
    virtual ~AtomicWriteTarget() = default;
    virtual bool open() = 0;
    virtual qint64 write(const QByteArray& bytes) = 0;
    virtual bool flush() = 0;
    virtual bool commit() = 0; // replaces the old file by the new one
    virtual void cancel() = 0; // drops the new file; the old one stays
    virtual QString errorString() const = 0;
};

// Writes the bytes through the target: every step is checked (a full disk shows
// when the buffered data are flushed), and on a failure the new file is dropped,
// the old one kept, and the system's reason put into *error.
bool writeBytesThrough(AtomicWriteTarget& target, const QByteArray& bytes, QString* error);

// The target of an ordinary whole-file write of path (a temporary, renamed over it).
std::unique_ptr<AtomicWriteTarget> fileTarget(const QString& path);

// Joins a directory and a file name with the platform's separator.
QString joinPath(const QString& dir, const QString& name);

bool fileExists(const QString& path);

} // namespace vemla
