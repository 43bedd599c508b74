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
        bool limit = false;
        for (int i = m.NND; i <= m.NNF; ++i) {
            EXPECT_LE(m.IterCount[static_cast<size_t>(i)], 50);
            EXPECT_GE(m.IterCount[static_cast<size_t>(i)], 2);
            limit = limit || m.IterCount[static_cast<size_t>(i)] >= 50;
        }
        if (limit)
            ++atLimit;
        // GDP growth stays believable in every version.
        for (int i = m.NND + 1; i <= m.NNF; ++i) {
            const auto y = static_cast<size_t>(i);
            const double growth = PctChange(m.Z[y - 1][1], m.Z[y][1]);
            EXPECT_GE(growth, -5.0) << code.toStdString();
            EXPECT_LE(growth, 10.0) << code.toStdString();
        }
    }
    EXPECT_EQ(versions, 720);
    // The theories agree on the data and the basic forecast, so nearly every version
    // converges from the basic solution; no more than one in ten may end a year at
    // the sweep limit.
    RecordProperty("versions_at_sweep_limit", atLimit);
    std::printf("theory versions ending a year at the sweep limit: %d of %d\n", atLimit, versions);
    EXPECT_LE(atLimit * 10, versions);
}
