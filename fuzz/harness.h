#pragma once
// The fuzz targets: every reader of the program's text files, fed bytes as if they
// were the file's contents. Each target writes its input into a work directory of
// its own (seeded with the shipped data set) or decodes it into lines the way a
// file is read, calls the reader as the program does, and then uses what was read
// the way the workbench would. A FatalError is an ordinary outcome (the program
// ends with its message); anything else that goes wrong is a finding.
//
// The fuzzers (fuzz/fuzzer.cpp, built with VEMLA_FUZZ=ON) and the regression test
// (tests/fuzz) share these targets.
//
// Targets that read one of several files of a work directory take the first byte
// of their input as the choice of file (modulo the number of files); the rest is
// the file's contents, and the other files are the shipped ones.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace vemla::fuzz {

struct Target {
    const char* name;
    const char* what;
    // Whether the first byte of the input chooses one of the files.
    bool chooses;
    // The files the input stands for (in the order of the choice byte), or for a
    // target that does not choose, the shipped files of its kind.
    QStringList files;
    void (*run)(const QByteArray& input);
};

const std::vector<Target>& Targets();
// The target of a name, or nullptr.
const Target* FindTarget(const QString& name);

// The seed inputs of a target from a data directory: each of its files that is
// shipped, behind its choice byte where the target chooses. Name and bytes.
struct Seed {
    QString name;
    QByteArray bytes;
};
std::vector<Seed> SeedsOf(const Target& target, const QString& dataDir);

// The shipped data set the work directories are seeded from.
QString ShippedDataDir();

} // namespace vemla::fuzz
