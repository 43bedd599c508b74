#pragma once
// The work directory: where every data file is read from and every output file
// written. It is a setting: --workdir, else the environment variable
// VEMLA_WORKDIR, else the per-user data directory. A work directory that does not
// exist is created and seeded with the shipped data set, so a first start runs.

#include <QString>

namespace vemla {

class MessageSink;

// The work directory chosen by the settings, in that order of precedence.
QString resolveWorkDir(const QString& commandLineDir);

// The shipped data set: beside the executable (data/ or ../data/), else the
// source tree's data/ the program was built from. Empty when none is found.
QString shippedDataDir();

// Makes sure dir exists. A new directory is created with its parents, the shipped
// data set is copied in and then the message dir + " created" is given. An
// existing empty directory gets the data set without a message; one with files is
// left alone. Returns false (with a message) when the directory cannot be created
// or filled.
bool ensureWorkDir(const QString& dir, MessageSink& sink);

// Copies the data files of one directory into another (no subdirectories, no
// notes written for developers). Files that exist in the target are kept.
bool seedDirectory(const QString& from, const QString& to, QString* error);

} // namespace vemla
