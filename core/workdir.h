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
// data set without a message. In one with files nothing is replaced; shipped
// files it lacks are offered back (sink.confirm). Returns false (with a message)
// when the directory cannot be created or filled.
bool ensureWorkDir(const QString& dir, MessageSink& sink);

// The data files of the data set (from) that the work directory (to) lacks.
QStringList missingShippedFiles(const QString& from, const QString& to);

// Copies the data files of one directory into another (no subdirectories, no
// notes written for developers). Files that exist in the target are kept.
bool seedDirectory(const QString& from, const QString& to, QString* error);

} // namespace vemla
