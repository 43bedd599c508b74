// The fuzz targets' inputs read again in the ordinary build: every input a fuzzer
// found a fault with (fuzz/regressions/<target>/) must now be read without one, and
// every target must run on the shipped files it is seeded from. A FatalError is the
// program's own way to stop on a bad file (the targets take it); a crash, a
// sanitizer report or any other exception fails.
#include "fuzz/harness.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <set>
#include <utility>

using namespace vemla::fuzz;

namespace {

// Inputs whose fault is in a reader still to be mended (target, file): fixed by the
// reader checks.
const std::set<std::pair<QString, QString>> kPending{
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

} // namespace

TEST(FuzzRegressions, EveryFoundInputIsReadWithoutFault)
{
    const QDir root(QStringLiteral(VEMLA_FUZZ_REGRESSIONS));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const Target* target = FindTarget(name);
        ASSERT_NE(target, nullptr) << "fuzz/regressions/" << name.toStdString() << " names no fuzz target";
        const QDir dir(root.filePath(name));
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (kPending.count({name, file}))
                continue;
            SCOPED_TRACE("fuzz/regressions/" + (name + u'/' + file).toStdString());
            EXPECT_NO_THROW(target->run(bytesOf(dir.filePath(file))));
        }
    }
    // The pending inputs are still there to be taken back in.
    for (const auto& [name, file] : kPending)
        EXPECT_TRUE(QFile::exists(root.filePath(name + u'/' + file))) << (name + u'/' + file).toStdString();
}

TEST(FuzzRegressions, EveryTargetRunsOnTheShippedFiles)
{
    for (const Target& target : Targets()) {
        const std::vector<Seed> seeds = SeedsOf(target, ShippedDataDir());
        // A target of the user's own files (a CSV table) has no shipped file: its
        // inputs are in fuzz/regressions.
        EXPECT_EQ(seeds.empty(), target.files.isEmpty()) << target.name;
        for (const Seed& seed : seeds) {
            SCOPED_TRACE(std::string(target.name) + ": " + seed.name.toStdString());
            EXPECT_NO_THROW(target.run(seed.bytes));
        }
    }
}
