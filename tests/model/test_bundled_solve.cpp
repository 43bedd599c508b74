// The model on the bundled data set: every theory version solves.
#include "core/helpers.h"
#include "core/messages.h"
#include "model/session.h"
#include "model/setup.h"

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
    for (const QString& code : AllTheoryCodes(start)) {
        ModelState& m = session.model;
        m = start;
        QString error;
        ASSERT_TRUE(SetTheoryCode(m, code, &error));
        ++versions;
        const SolveResult r = session.resolve();
        ASSERT_TRUE(r.ok()) << code.toStdString() << ": " << SolveFaultMessage(m, r, QStringLiteral("EN")).toStdString();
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
