// One libFuzzer target: VEMLA_FUZZ_TARGET names the harness target it runs.
#include "fuzz/harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The target is looked up once per process; a name missing from the harness aborts at the
    // first input instead of running nothing.
    static const vemla::fuzz::Target* target = [] {
        const vemla::fuzz::Target* t = vemla::fuzz::FindTarget(QStringLiteral(VEMLA_FUZZ_TARGET));
        if (!t) {
            std::fprintf(stderr, "no fuzz target %s\n", VEMLA_FUZZ_TARGET);
            std::abort();
        }
        return t;
    }();
    // The bytes are copied into a QByteArray for the run function, and the result is always zero,
    // which libFuzzer expects.
    target->run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
