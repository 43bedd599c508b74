#!/bin/bash
# Remakes the economy into a scratch directory with the generator's experimental
# knobs and reports the fit, the forecast, the rules and the sweep limits.
# Usage: [KNOB=value ...] tools/checks/try-economy.sh NAME
# The settings below are the best found so far (49-56 versions at the sweep limit,
# discrepancy and inventories within their ranges, price indices 1 in 2000); the
# last years are still bent by the fit (see data/AUTHORING-NOTES.md, open point 8).
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${VEMLA_BUILD:-$here/build}
d=/tmp/economy_$1
rm -rf "$d"; cp -r "$here/data" "$d"
export G_X17=${G_X17-1} G_FB=${G_FB-5} G_PEN=${G_PEN-1e-3} G_CAL=${G_CAL-40} G_P24=${G_P24-1} G_INV3=${G_INV3-1} \
       G_INV=${G_INV-1} G_DW=${G_DW-0.15} G_FW=${G_FW-0.3} G_LM=${G_LM-300} VEMLA_GEN_SCALE=${VEMLA_GEN_SCALE-0.8}
"$build/tools/vemla-gendata" "$here/data" "$d" > "$d.log" 2>&1
echo "vemla-gendata: exit $?, log $d.log"
grep -E "alignment:|^  200[2-5]:|calibration: GDP" "$d.log" | tail -6
VEMLA_BUILD=$build python3 "$here/tools/checks/score.py" "$d"
