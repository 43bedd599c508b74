#pragma once
// The model started on the bundled data set as the program starts it, with the
// solver's diagnostic trace off (it never changes a solution).

#include "core/messages.h"
#include "model/session.h"

namespace vemla {

struct Started {
    RecordingSink sink;
    Session session{sink};
    bool ok = false;
    Started()
    {
        session.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
        ok = session.startModel();
        session.diag.Dbg = false;
    }
};

} // namespace vemla
