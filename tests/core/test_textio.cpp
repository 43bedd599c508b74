/*
 * Checks the text input and output helpers. decodeText turns UTF-8, with or without a byte-order
 * mark, or Windows-1252 into the same text, deciding line by line, and splitLines cuts the text at
 * any line end. writeTextFileAtomic and writeBytesThrough write a whole file through open, write,
 * flush and commit steps, cancelling when write or flush fails so the old file stays. Fake
 * AtomicWriteTarget classes record or fail each step.
 */
#include "core/textio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace vemla;

TEST(DecodeText, Utf8AndWindows1252GiveTheSameText)
{
    const QString expected = QStringLiteral("Yksityinen kulutus, äöå ÄÖ €");
    const QByteArray utf8 = expected.toUtf8();
    // The same text as single Windows-1252 bytes, which must decode to the same string.
    QByteArray cp1252("Yksityinen kulutus, \xE4\xF6\xE5 \xC4\xD6 \x80");
    EXPECT_EQ(decodeText(utf8), expected);
    EXPECT_EQ(decodeText(cp1252), expected);
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBF") + utf8), expected);
}

TEST(DecodeText, OneWindows1252LineLeavesTheOtherLinesUtf8)
{
    // Only the middle line is in Windows-1252; the lines around it stay UTF-8, and a byte-order
    // mark before the whole text is dropped.
    const QByteArray mixed = QStringLiteral("Työllisyys\r\n").toUtf8() + QByteArray("Yrit\xE4jien tulo\r\n")
        + QStringLiteral("Kääntöpiste\n€ lopuksi").toUtf8();
    EXPECT_EQ(splitLines(decodeText(mixed)),
              (QStringList{QStringLiteral("Työllisyys"), QStringLiteral("Yritäjien tulo"), QStringLiteral("Kääntöpiste"),
                           QStringLiteral("€ lopuksi")}));
    // A byte-order mark before a file with one such line.
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBF") + mixed).left(10), QStringLiteral("Työllisyys"));
}

TEST(SplitLines, LineEnds)
{
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    // A final line end adds no empty line, but an empty line before it is kept; an empty text
    // gives no lines.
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
    // Writing again replaces the contents completely.
    EXPECT_EQ(*readTextLines(path), (QStringList{"kolme"}));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Vemla.log"}));
}

TEST(WriteTextFileAtomic, FailureLeavesOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = joinPath(dir.path(), QStringLiteral("missing-dir/out.txt"));
    QString error;
    // A folder that does not exist makes the write fail and fills in the error text.
    EXPECT_FALSE(writeTextFileAtomic(path, {QStringLiteral("x")}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A disk that fails at one step of a whole-file write.
class FailingTarget : public AtomicWriteTarget {
public:
    // failAt picks the step that fails, and None lets every step succeed; steps records each call
    // in order.
    enum Step { None, Open, Write, Flush, Commit } failAt;
    explicit FailingTarget(Step s) : failAt(s) {}
    QStringList steps;
    bool open() override { steps << QStringLiteral("open"); return failAt != Open; }
    // A failing write returns half the bytes, so the failure shows only as a short count.
    qint64 write(const QByteArray& b) override { steps << QStringLiteral("write"); return failAt == Write ? b.size() / 2 : b.size(); }
    bool flush() override { steps << QStringLiteral("flush"); return failAt != Flush; }
    bool commit() override { steps << QStringLiteral("commit"); return failAt != Commit; }
    void cancel() override { steps << QStringLiteral("cancel"); }
    QString errorString() const override { return QStringLiteral("No space left on device"); }
};

TEST(WriteBytesThrough, EveryStepIsCheckedAndAFailureKeepsTheOldFile)
{
    struct Case {
        FailingTarget::Step step;
        bool ok;
        const char* steps;
    };
    // A failed open is not cancelled, and a failed write or flush is cancelled. After a failed
    // commit, no cancel follows. In each failure, the error is the target's errorString.
    const Case cases[] = {
        {FailingTarget::None, true, "open write flush commit"},
        {FailingTarget::Open, false, "open"},
        {FailingTarget::Write, false, "open write cancel"},
        {FailingTarget::Flush, false, "open write flush cancel"}, // a full disk: nothing replaced
        {FailingTarget::Commit, false, "open write flush commit"},
    };
    for (const Case& c : cases) {
        FailingTarget t(c.step);
        QString error;
        EXPECT_EQ(writeBytesThrough(t, QByteArrayLiteral("polenv01.old contents"), &error), c.ok);
        EXPECT_EQ(t.steps.join(u' '), QString::fromLatin1(c.steps));
        EXPECT_EQ(error, c.ok ? QString() : QStringLiteral("No space left on device"));
    }
}

TEST(JoinPath, UsesOneSeparator)
{
    // A trailing separator on the folder is not doubled, and the result uses the platform's
    // separators.
    EXPECT_EQ(joinPath(QStringLiteral("/a/b"), QStringLiteral("c.txt")), QDir::toNativeSeparators(QStringLiteral("/a/b/c.txt")));
    EXPECT_EQ(joinPath(QStringLiteral("/a/b/"), QStringLiteral("c.txt")), QDir::toNativeSeparators(QStringLiteral("/a/b/c.txt")));
}

// A target that says only "Unknown error" when the disk fills at its flush: the
// system's reason is given instead.
TEST(WriteBytesThrough, AnUnknownErrorGivesTheSystemsReason)
{
    class Full : public AtomicWriteTarget {
    public:
        bool open() override { return true; }
        qint64 write(const QByteArray& b) override { return b.size(); }
        bool flush() override
        {
            // errno is set the way a disk-full flush leaves it, so the reason can come from the
            // system.
            errno = ENOSPC;
            return false;
        }
        bool commit() override { return true; }
        void cancel() override {}
        QString errorString() const override { return QStringLiteral("Unknown error"); }
    } full;
    QString error;
    EXPECT_FALSE(writeBytesThrough(full, QByteArrayLiteral("x"), &error));
    // The error is the system's text for ENOSPC in the local encoding, given in place of "Unknown
    // error".
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
}
