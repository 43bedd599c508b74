// Bringing a work directory made by an older program up to date with the data set.
#include "core/textio.h"
#include "core/workdir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray get(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

struct OldWorkDir : ::testing::Test {
    QTemporaryDir shipped, work;
    QString s(const char* name) const { return QDir(shipped.path()).filePath(QString::fromLatin1(name)); }
    QString w(const char* name) const { return QDir(work.path()).filePath(QString::fromLatin1(name)); }
    void SetUp() override
    {
        // The data set the older program shipped, copied into the work directory.
        put(s("Vemla.SEN"), "0001 % change ; rgrPLS item 0\n0002 &Start again ; mnuAlkuarvot\n0003 ; not used\n");
        put(s("polenv01.DAT"), "environment 1, first version\n");
        put(s("Tilit-EN.txt"), "layout, first version\n");
        QString error;
        ASSERT_TRUE(seedDirectory(shipped.path(), work.path(), &error)) << error.toStdString();
        // The user changes a text and a layout of her own.
        put(w("Vemla.SEN"), "0001 % change, mine ; rgrPLS item 0\n0002 &Start again ; mnuAlkuarvot\n0003 ; not used\n");
        put(w("Tilit-EN.txt"), "layout, the teacher's own\n");
        // The newer program ships a new text (3 and 4), a new environment file and
        // a new layout.
        put(s("Vemla.SEN"), "0001 % change ; rgrPLS item 0\n0002 &Start again ; mnuAlkuarvot\n0003 Copy ; new\n0004 Paste ; new\n");
        put(s("polenv01.DAT"), "environment 1, second version\n");
        put(s("Tilit-EN.txt"), "layout, second version\n");
    }
};

} // namespace

TEST_F(OldWorkDir, NewTextsAndUnchangedFilesComeInTheUsersChangesStay)
{
    const DataSetUpdate u = findDataSetUpdate(shipped.path(), work.path());
    EXPECT_EQ(u.textFiles, QStringList{QStringLiteral("Vemla.SEN")});
    EXPECT_EQ(u.missingTexts, 2);
    EXPECT_EQ(u.newerFiles, QStringList{QStringLiteral("polenv01.DAT")}); // not the teacher's layout
    const QByteArray oldTexts = get(w("Vemla.SEN"));
    QString error;
    ASSERT_TRUE(applyDataSetUpdate(shipped.path(), work.path(), u, &error)) << error.toStdString();
    EXPECT_EQ(get(w("Vemla.SEN")),
              QByteArray("0001 % change, mine ; rgrPLS item 0\n0002 &Start again ; mnuAlkuarvot\n0003 Copy ; new\n0004 Paste ; new\n"));
    EXPECT_EQ(get(w("Vemla.SEN.old")), oldTexts);
    EXPECT_EQ(get(w("polenv01.DAT")), QByteArray("environment 1, second version\n"));
    EXPECT_EQ(get(w("polenv01.DAT.old")), QByteArray("environment 1, first version\n"));
    EXPECT_EQ(get(w("Tilit-EN.txt")), QByteArray("layout, the teacher's own\n"));
    EXPECT_FALSE(QFile::exists(w("Tilit-EN.txt.old")));
    // Once brought up to date, nothing more is offered.
    EXPECT_TRUE(findDataSetUpdate(shipped.path(), work.path()).empty());
}

TEST_F(OldWorkDir, WithoutTheRecordOnlyTheTextsAreBroughtUpToDate)
{
    // A directory from before the record was kept: which files the user changed
    // cannot be told, so none is replaced.
    ASSERT_TRUE(QFile::remove(w(DataSetRecordName)));
    const DataSetUpdate u = findDataSetUpdate(shipped.path(), work.path());
    EXPECT_EQ(u.missingTexts, 2);
    EXPECT_TRUE(u.newerFiles.isEmpty());
}
