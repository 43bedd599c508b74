# Rules of the economy a teacher checks, counted on a data directory, and the
# versions at the sweep limit (vemla-convergence from $VEMLA_BUILD, default build).
# Usage: python3 tools/checks/score.py DATADIR
import sys, re, subprocess, os
d = sys.argv[1]
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from treseries import load, Y0, N
S = load(d)
def pct(a, b): return 100*(b/a-1)
def share(s): return [100*S[s][t]/S['QGDC'][t] for t in range(N)]
V = []
def bad(name, cond):
    if cond: V.append(name)
for t, v in enumerate(share('QSDC')): bad('QSDC %d' % (1971+t), abs(v) > 2)
for t, v in enumerate(share('ISTC')): bad('ISTC %d' % (1971+t), abs(v) > 3)
for t in range(N): bad('ISTF %d' % (1971+t), abs(100*S['ISTF'][t]/S['QGDF'][t]) > 3)
g = lambda s: [pct(S[s][t-1], S[s][t]) for t in range(1, N)]
f = [x for x in g('QGDP') if x < 0]; bad('QGDP falls %s' % f, len(f) > 1 or any(x < -2 for x in f))
for x in g('WAVC'): bad('WAVC fall %.1f' % x, x < -1)
for x in g('WNGP'): bad('WNGP fall %.1f' % x, x < 0)
for s in ['MGSP','XGSP','QGDP','CEGP','CETP','IFTP','YNFP']: bad('%s 2000 %.3f' % (s, S[s][29]), abs(S[s][29]-1) > 0.005)
tot = [S['XGSP'][t]/S['MGSP'][t] for t in range(N)]
for t in range(5, N): bad('ToT %d' % (1971+t), abs(pct(tot[t-5], tot[t])) > 20)
w = g('QGEF')
for t in range(23, 32): bad('QGEF %d %.1f' % (1972+t, w[t]), w[t] < 0.5)
bad('U1993 %.1f' % S['UNMT'][22], S['UNMT'][22] < 14.5)
gd = g('QGDF')
for t in range(25, 32): bad('GDP %d %.1f' % (1972+t, gd[t]), gd[t] < 0 or gd[t] > 6)
# The story: a deep slump over 1991-93 (not one collapse and a rebound), no
# collapse of exports or leap of wages out of the blue.
for t, lo, hi in ((19, -8, -2), (20, -6, 0.5), (21, -3, 2)):
    bad('slump %d %.1f' % (1972 + t, gd[t]), not lo <= gd[t] <= hi)
for t in range(0, 32):
    if 1972 + t not in (1991, 1992, 1993, 1975) and gd[t] < -2: bad('GDP %d %.1f' % (1972 + t, gd[t]), True)
xg = g('XGSF')
for t in range(0, 32):
    if 1972 + t != 1991 and xg[t] < -6: bad('exports %d %.1f' % (1972 + t, xg[t]), True)
wg = g('WAVC')
for t in range(19, 32): bad('wages %d %.1f' % (1972 + t, wg[t]), wg[t] > 12)
p = g('QGDP')
for t in range(25, 32): bad('infl %d %.1f' % (1972+t, p[t]), p[t] > 7)
# assumptions
A = open(d + '/AssVemla.txt', encoding='utf-8').read().split('\n')
st = [k for k, l in enumerate(A) if l.startswith('; Tunn')][0] + 1
for l in A[st:st+34]:
    sym = l[:4]; parts = l.split(',')
    try: v = [float(parts[k]) for k in (2, 3)]
    except: continue
    mark = parts[1].strip()[:1]
    if mark == '%':
        for x in v: bad('ass %s %.1f' % (sym, x), x > 8 or x < -4)
        if sym == 'LFOT':
            for x in v: bad('ass LF %.1f' % x, x >= 1 or x < -0.5)
conv = subprocess.run([os.environ.get('VEMLA_BUILD', 'build') + '/tools/vemla-convergence', d], capture_output=True, text=True).stdout
faults = conv.count('floating-point fault')
m = re.search(r'at a sweep limit (\d+)', conv)
lim = int(m.group(1)) if m else 720
if os.environ.get('VEMLA_REG'):
    # The basic theory's regressions: re-estimate the listings and count the blocks
    # that break the sign, size, t or Durbin-Watson rule.
    b = os.environ.get('VEMLA_BUILD', 'build')
    subprocess.run([b + '/tools/estimate/vemla-estimate', d], capture_output=True)
    rr = subprocess.run(['python3', os.path.join(os.path.dirname(os.path.abspath(__file__)), 'regression_rules.py'), d], capture_output=True, text=True).stdout
    for l in rr.split('\n'):
        if l.startswith('BASIC') and len(l.split('SD')[1].split()) > 1:
            V.append('REG ' + l.split()[1] + ' ' + ' '.join(l.split('SD')[1].split()[1:])[:60])
print('SCORE %d limit %d faults %d violations %d: %s' % (lim + 100*faults + 10*len(V), lim, faults, len(V), '; '.join(V[:25])))
