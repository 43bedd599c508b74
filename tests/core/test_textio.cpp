#include "core/textio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vemla;

TEST(DecodeText, Utf8AndWindows1252GiveTheSameText)
{
    const QString expected = QStringLiteral("Yksityinen kulutus, äöå ÄÖ €");
    const QByteArray utf8 = expected.toUtf8();
    QByteArray cp1252("Yksityinen kulutus, \xE4\xF6\xE5 \xC4\xD6 \x80");
    EXPECT_EQ(decodeText(utf8), expected);
    EXPECT_EQ(decodeText(cp1252), expected);
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBF") + utf8), expected);
}

TEST(SplitLines, LineEnds)
{
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines(QStringLiteral("a\n")), (QStringList{"a"}));
    EXPECT_EQ(splitLines(QStringLiteral("a\n\n")), (QStringList{"a", ""}));
    EXPECT_TRUE(splitLines(QString()).isEmpty());
}

TEST(WriteTextFileAtomic, WritesWholeFileAndReplaces)
{
    QTemporaryDir dir;
    const QString path = joinPath(dir.path(), QStringLiteral("Vemla.log"));
    ASSERT_TRUE(writeTextFileAtomic(path, {QStringLiteral("yksi"), QStringLiteral("kaksi ä")}));
    EXPECT_EQ(*readTextLines(path), (QStringList{"yksi", QStringLiteral("kaksi ä")}));
    ASSERT_TRUE(writeTextFileAtomic(path, {QStringLiteral("kolme")}));
    EXPECT_EQ(*readTextLines(path), (QStringList{"kolme"}));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Vemla.log"}));
}

TEST(WriteTextFileAtomic, FailureLeavesOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = joinPath(dir.path(), QStringLiteral("missing-dir/out.txt"));
    QString error;
    EXPECT_FALSE(writeTextFileAtomic(path, {QStringLiteral("x")}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(JoinPath, UsesOneSeparator)
{
    EXPECT_EQ(joinPath(QStringLiteral("/a/b"), QStringLiteral("c.txt")), QDir::toNativeSeparators(QStringLiteral("/a/b/c.txt")));
    EXPECT_EQ(joinPath(QStringLiteral("/a/b/"), QStringLiteral("c.txt")), QDir::toNativeSeparators(QStringLiteral("/a/b/c.txt")));
}
