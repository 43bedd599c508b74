#pragma once
// The work directory: where every data file is read from and every output file
// written. It is a setting: --workdir, else the environment variable
// VEMLA_WORKDIR, else the per-user data directory. A work directory that does not
// exist is created and seeded with the shipped data set, so a first start runs.

#include <QString>
#include <QStringList>

namespace vemla {

class MessageSink;

// The work directory chosen by the settings, in that order of precedence.
QString resolveWorkDir(const QString& commandLineDir);

// The shipped data set: beside the executable (data/ or ../data/), else the
// source tree's data/ the program was built from. Empty when none is found.
QString shippedDataDir();

// Makes sure dir exists. A new directory is created with its parents and the
// shipped data set, completely or not at all (filled beside it, then renamed), and
// then the message dir + " created" is given. An existing empty directory gets the
// data set without a message. In one with files nothing is replaced unasked; shipped
// files it lacks are offered back (sink.confirm), and so is bringing a directory
// made by an older program up to date (findDataSetUpdate). Returns false (with a message)
// when the directory cannot be created or filled.
bool ensureWorkDir(const QString& dir, MessageSink& sink);

// The data files of the data set (from) that the work directory (to) lacks.
QStringList missingShippedFiles(const QString& from, const QString& to);

// Copies the data files of one directory into another (no subdirectories, no
// notes written for developers). Files that exist in the target are kept. The
// target's record of the data set (what each copied file held) is brought up to
// date, so that a later program can tell the user's changes from its own.
bool seedDirectory(const QString& from, const QString& to, QString* error);

// What bringing a work directory (to) made by an older program up to date with the
// data set (from) would do: the texts of the text files (Vemla.SSU, Vemla.SEN)
// that the work directory lacks by number, and the shipped files that are newer
// than the copy the work directory got and that the user has not changed (known
// from the record seedDirectory keeps; a directory without it has only its texts
// brought up to date).
struct DataSetUpdate {
    QStringList textFiles;  // the text files that lack texts
    int missingTexts = 0;   // how many texts they lack in all
    QStringList newerFiles; // shipped files to replace
    bool empty() const { return textFiles.isEmpty() && newerFiles.isEmpty(); }
};
DataSetUpdate findDataSetUpdate(const QString& from, const QString& to);

// Carries the update out: the missing texts added by number (the user's texts and
// own files kept), the newer files copied over; every file it changes is first
// kept beside itself as NAME.old. False with the reason in *error.
bool applyDataSetUpdate(const QString& from, const QString& to, const DataSetUpdate& update, QString* error);

// The record of the data set in a work directory.
inline constexpr char DataSetRecordName[] = ".vemla-dataset";

} // namespace vemla
