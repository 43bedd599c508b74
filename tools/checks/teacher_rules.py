# The rules a teacher reads in the years a student sees (1996-2005), in the slump
# and in the wage data, counted on a data directory: the series file, the basic
# forecast (vemla solve from $VEMLA_BUILD) and the wage regression of the listing.
# Usage: python3 tools/checks/teacher_rules.py DATADIR
import sys, os, re, subprocess, shutil, tempfile
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from treseries import load, Y0, N
d = sys.argv[1]
b = os.environ.get('VEMLA_BUILD', 'build')
S = load(d)
w = tempfile.mkdtemp()
shutil.rmtree(w); shutil.copytree(d, w)
out = subprocess.run([b + '/vemla', 'solve', '--workdir', w, '--csv', '--exact'], capture_output=True, text=True).stdout
shutil.rmtree(w)
F = {}
for l in out.split('\n')[1:]:
    p = l.split(',')
    if len(p) == 8: F[p[2]] = [float(x) for x in p[6:8]]
years = list(range(1996, 2006))
def v(s, y): return S[s][y - Y0] if y <= 2003 else F[s][y - 2004]
def g(s, y): return 100 * (v(s, y) / v(s, y - 1) - 1)
V = []
def bad(name, cond):
    if cond: V.append(name)
for y in years:
    bad('subsidies %d %.1f%%' % (y, 100 * v('TSUC', y) / v('QGDC', y)), 100 * v('TSUC', y) / v('QGDC', y) > 3)
    for s in ('QGDP', 'CETP'):
        bad('%s %d %+.1f' % (s, y, g(s, y)), not 0 <= g(s, y) <= 5)
    bad('WAVC %d %+.1f' % (y, g('WAVC', y)), not 1 <= g('WAVC', y) <= 8)
    bad('net saving %d %.1f%%' % (y, 100 * v('SNNC', y) / v('QGDC', y)), abs(100 * v('SNNC', y) / v('QGDC', y)) > 6)
    gy = g('QGDF', y); du = v('UNMT', y) - v('UNMT', y - 1)
    bad('unemployment %d %+.1f at growth %.1f' % (y, du, gy), (gy > 3 and du > 0) or (gy < 1 and du < 0))
real = [y for y in years if v('RINT', y) <= max(g('QGDP', y), g('CETP', y))]
bad('real rate not positive in %s' % real, len(real) > 2)
SSU = open(d + '/Vemla71.SSU', encoding='utf-8', errors='replace').read().split('\n')
for k in range(34):
    sym, mark = SSU[k][:4], SSU[k][4:5]
    if sym in ('QGEF', 'MGSP', 'XGSP') or mark != '%': continue
    lim = 2 if sym == 'LFOT' else 12
    for y in years:
        if abs(g(sym, y)) > lim: bad('%s %d %+.1f' % (sym, y, g(sym, y)), True)
# the slump
bad('imports never fall 1991-93', all(g('MGSF', y) >= 0 for y in (1991, 1992, 1993)))
def sh(s, y): return 100 * v(s, y) / v('QGDC', y)
dd = sh('GDEC', 1993) - sh('GDEC', 1990)
taxes = -(sh('TDIC', 1993) + sh('TINC', 1993) - sh('TDIC', 1990) - sh('TINC', 1990))
transfers = sh('GTRC', 1993) - sh('GTRC', 1990)
other = -(sh('GORC', 1993) - sh('GORC', 1990))
print('slump deficit 1990-93 %+.1f points: taxes %+.1f transfers %+.1f other revenue %+.1f' % (dd, taxes, transfers, other))
bad('slump deficit from other revenue', taxes + transfers < 0.5 * dd or other > taxes + transfers)
# the Phillips curve
L = open(d + '/VemlaReg-EN.txt', encoding='utf-8').read()
m = re.search(r'Key:\s+WAVC-T2\n(?:.*\n){5}', L)
t = float(re.search(r'UNMN#\s*\{\s*([-0-9.]+)', m.group(0)).group(1))
bad('wage equation unemployment t %.1f' % t, t > -2)
print('wage equation unemployment t %.1f' % t)
print('RULES broken %d: %s' % (len(V), '; '.join(V)))
