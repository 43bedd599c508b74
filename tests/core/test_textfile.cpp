#include "core/messages.h"
#include "core/textfile.h"

#include <gtest/gtest.h>

using namespace vemla;

TEST(GetBlurb, ColumnsCommentsAndBounds)
{
    RecordingSink sink;
    TextFile t(sink);
    t.BlurbName = QStringLiteral("Vemla.SSU");
    for (int i = 1; i < 133; ++i)
        t.BlurbLines << QStringLiteral("%1 teksti %1").arg(i, 4, 10, QChar(u'0'));
    t.BlurbLines << QStringLiteral("0133 Perusennuste ; otsikko");
    t.BlurbLines << QStringLiteral("013");
    EXPECT_EQ(t.GetBlurb(133), QStringLiteral("Perusennuste"));
    EXPECT_EQ(t.GetBlurb(1), QStringLiteral("teksti 0001"));
    EXPECT_EQ(t.GetBlurb(134), QString());
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(t.GetBlurb(0), QString());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0], QStringLiteral("GetBlurb: 0 > 134 Vemla.SSU"));
    EXPECT_EQ(t.GetBlurb(135), QString());
    EXPECT_EQ(sink.messages[1], QStringLiteral("GetBlurb: 135 > 134 Vemla.SSU"));
}
