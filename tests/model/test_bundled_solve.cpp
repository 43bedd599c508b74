// The model on the bundled data set: every theory version solves.
#include "core/helpers.h"
#include "core/messages.h"
#include "model/session.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vemla;

TEST(BundledData, EveryTheoryVersionSolvesToFiniteValues)
{
    RecordingSink sink;
    Session session(sink);
    session.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
    ASSERT_TRUE(session.startModel()) << sink.messages.join(u'\n').toStdString();
    const ModelState start = session.model;
    int versions = 0, atLimit = 0;
    for (int a = 1; a <= start.nAlt[5]; ++a)
        for (int b = 1; b <= start.nAlt[26]; ++b)
            for (int c = 1; c <= start.nAlt[8]; ++c)
                for (int d = 1; d <= start.nAlt[9]; ++d)
                    for (int e = 1; e <= start.nAlt[2]; ++e)
                        for (int f = 1; f <= start.nAlt[44]; ++f) {
                            ModelState& m = session.model;
                            m = start;
                            m.Path[5] = static_cast<std::uint8_t>(a);
                            m.Path[26] = static_cast<std::uint8_t>(b);
                            m.Path[8] = static_cast<std::uint8_t>(c);
                            m.Path[9] = static_cast<std::uint8_t>(d);
                            m.Path[2] = static_cast<std::uint8_t>(e);
                            m.Path[44] = static_cast<std::uint8_t>(f);
                            ++versions;
                            const SolveResult r = session.resolve();
                            ASSERT_TRUE(r.ok()) << m.theoryCode().toStdString() << ": "
                                                << SolveFaultMessage(m, r, QStringLiteral("EN")).toStdString();
                            for (int i = 1; i <= m.NNF; ++i)
                                for (size_t j = 1; j <= NEndo; ++j)
                                    ASSERT_TRUE(std::isfinite(m.Z[static_cast<size_t>(i)][j]));
                            for (int i = m.NND; i <= m.NNF; ++i) {
                                EXPECT_LE(m.IterCount[static_cast<size_t>(i)], 50);
                                EXPECT_GE(m.IterCount[static_cast<size_t>(i)], 2);
                            }
                            if (m.IterCount[4] >= 50 || m.IterCount[5] >= 50)
                                ++atLimit;
                        }
    EXPECT_EQ(versions, 720);
    // Recorded for the data's authors: how many versions end a forecast year at the
    // sweep limit instead of converging.
    RecordProperty("versions_at_sweep_limit", atLimit);
    std::printf("theory versions ending a forecast year at the sweep limit: %d of %d\n", atLimit, versions);
}
