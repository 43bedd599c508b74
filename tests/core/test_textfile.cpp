/*
 * Checks TextFile's numbered texts. GetBlurb returns the text on a given 1-based line of
 * BlurbLines, and load reads a file and reports a line whose leading number differs from its line
 * number. The second test writes each case with writeTextFileAtomic and loads it back.
 */
#include "core/messages.h"
#include "core/textfile.h"
#include "core/textio.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace vemla;

TEST(GetBlurb, ColumnsCommentsAndBounds)
{
    RecordingSink sink;
    TextFile t(sink);
    t.BlurbName = QStringLiteral("Vemla.SSU");
    for (int i = 1; i < 133; ++i)
        t.BlurbLines << QStringLiteral("%1 teksti %1").arg(i, 4, 10, QChar(u'0'));
    // The text starts after the four-digit number and a blank, and the "; " comment after it is
    // dropped.
    t.BlurbLines << QStringLiteral("0133 Perusennuste ; otsikko");
    t.BlurbLines << QStringLiteral("013");
    EXPECT_EQ(t.GetBlurb(133), QStringLiteral("Perusennuste"));
    EXPECT_EQ(t.GetBlurb(1), QStringLiteral("teksti 0001"));
    EXPECT_EQ(t.GetBlurb(134), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(t.GetBlurb(0), QString());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0], QStringLiteral("Vemla.SSU: tekstiä 0 ei ole (tiedostossa on 134 riviä)"));
    EXPECT_EQ(t.GetBlurb(135), QString());
    EXPECT_EQ(sink.messages[1], QStringLiteral("Vemla.SSU: tekstiä 135 ei ole (tiedostossa on 134 riviä)"));
}

TEST(TextFile, ALineOutOfStepWithItsNumberIsNamed)
{
    struct Case {
        const char* what;
        std::function<void(QStringList&)> change;
        const char* message; // empty: no message
    };
    const Case cases[] = {
        {"whole", [](QStringList&) {}, ""},
        {"a line removed", [](QStringList& l) { l.removeAt(4); },
         ", line 5: the text's number is 6, but it stands on line 5; a line above it is missing or extra, so texts "
         "show in the wrong places"},
        {"a line doubled", [](QStringList& l) { l.insert(7, l[6]); },
         ", line 8: the text's number is 7, but it stands on line 8; a line above it is missing or extra, so texts "
         "show in the wrong places"},
        {"numbers left out", [](QStringList& l) { l[2] = QStringLiteral("     text"); }, ""},
    };
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Vemla.SEN"));
    for (const Case& c : cases) {
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QStringLiteral("%1 text %1").arg(i, 4, 10, QChar(u'0'));
        c.change(lines);
        ASSERT_TRUE(writeTextFileAtomic(file, lines));
        RecordingSink sink;
        sink.english = true;
        TextFile t(sink);
        ASSERT_TRUE(t.load(file));
        const QString expected = *c.message ? file + QString::fromUtf8(c.message) : QString();
        EXPECT_EQ(sink.messages.value(0), expected) << c.what;
        EXPECT_LE(sink.messages.size(), 1) << c.what;
    }
}
