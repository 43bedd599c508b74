#!/bin/bash
# Remakes the economy into a scratch directory with the generator's experimental
# knobs and reports the fit, the forecast, the rules and the sweep limits.
# Usage: [KNOB=value ...] tools/checks/try-economy.sh NAME
# With no knobs it remakes the bundled economy: the generator's own settings are
# the bundled ones, and each knob given here overrides one of them.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${VEMLA_BUILD:-$here/build}
d=/tmp/economy_$1
rm -rf "$d"; cp -r "$here/data" "$d"
"$build/tools/vemla-gendata" "$here/data" "$d" > "$d.log" 2>&1
echo "vemla-gendata: exit $?, log $d.log"
grep -E "alignment:|^  200[2-5]:|calibration: GDP" "$d.log" | tail -6
VEMLA_BUILD=$build python3 "$here/tools/checks/score.py" "$d"
