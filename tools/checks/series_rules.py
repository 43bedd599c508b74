import sys, os
d = sys.argv[1] if len(sys.argv) > 1 else 'data'
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from treseries import load, Y0, N
S = load(d)
yrs = list(range(Y0, Y0+N))
def pct(a, b): return 100*(b/a-1)
def share(s): return [100*S[s][t]/S['QGDC'][t] for t in range(N)]
def rng(name, v, lo, hi):
    bad = [(yrs[t], round(x,2)) for t, x in enumerate(v) if not lo <= x <= hi]
    print('%-28s min %7.2f max %7.2f sd %5.2f %s' % (name, min(v), max(v), (sum((x-sum(v)/N)**2 for x in v)/N)**.5, ('FAIL '+str(bad[:6])) if bad else 'ok'))
rng('discrepancy QSDC %GDP', share('QSDC'), -2, 2)
rng('deficit GDEC %GDP', share('GDEC'), -8, 10)
rng('inventories ISTC %GDP', share('ISTC'), -3, 3)
rng('inventories ISTF %QGDF', [100*S['ISTF'][t]/S['QGDF'][t] for t in range(N)], -3, 3)
rng('op surplus YOSC %GDP', share('YOSC'), 5, 35)
rng('other op income YOTC %GDP', share('YOTC'), -8, 8)
rng('entrepr YENC %GDP', share('YENC'), 2, 15)
rng('net saving SNNC %GDP', share('SNNC'), -5, 25)
rng('saving rate 1-CEPC/YHDC', [100*(1-S['CEPC'][t]/S['YHDC'][t]) for t in range(N)], -5, 20)
rng('consumption CEPF %QGDF', [100*S['CEPF'][t]/S['QGDF'][t] for t in range(N)], 45, 65)
rng('exports %QGDF', [100*S['XGSF'][t]/S['QGDF'][t] for t in range(N)], 15, 45)
rng('investment %QGDF', [100*S['IFTF'][t]/S['QGDF'][t] for t in range(N)], 15, 30)
rng('GORC %GDP', share('GORC'), 0, 40)
g = lambda s: [pct(S[s][t-1], S[s][t]) for t in range(1, N)]
def falls(name, s, lim):
    v = g(s); f = [(yrs[t+1], round(x,1)) for t, x in enumerate(v) if x < 0]
    print('%-28s falls %s' % (name, f))
falls('QGDP', 'QGDP', 0); falls('WAVC', 'WAVC', 0); falls('WNGP', 'WNGP', 0); falls('CETP','CETP',0)
for s in ['MGSP','XGSP','REXP','QGDP','CEGP','CETP','IFTP','YNFP']:
    print('%s 2000: %.3f' % (s, S[s][2000-Y0]), end='; ')
print()
tot = [S['XGSP'][t]/S['MGSP'][t] for t in range(N)]
print('terms of trade max 5y move %.1f%%' % max(abs(pct(tot[t-5], tot[t])) for t in range(5, N)))
for y in range(1971, 2004):
    t = y - Y0
    print(y, 'GDP %5.1f P %5.1f W %5.1f U %5.1f LF %5.1f I %6.1f X %5.1f QGEF %5.1f M %5.1f C %5.1f TB %5.1f' % (
        pct(S['QGDF'][t-1], S['QGDF'][t]) if t else 0, pct(S['QGDP'][t-1], S['QGDP'][t]) if t else 0,
        pct(S['WAVC'][t-1], S['WAVC'][t]) if t else 0, S['UNMT'][t], pct(S['LFOT'][t-1], S['LFOT'][t]) if t else 0,
        pct(S['IFTF'][t-1], S['IFTF'][t]) if t else 0, pct(S['XGSF'][t-1], S['XGSF'][t]) if t else 0,
        pct(S['QGEF'][t-1], S['QGEF'][t]) if t else 0, pct(S['MGSF'][t-1], S['MGSF'][t]) if t else 0,
        pct(S['CEPF'][t-1], S['CEPF'][t]) if t else 0, S['FBAC'][t]))
print()
for y in (1971, 1980, 1990, 2000, 2003):
    t = y - Y0; q = S['QGDP'][t]; G = S['QGDC'][t]
    parts = {'C': (S['CEPC'][t], S['CEPF'][t]), 'G': (S['CEGC'][t], S['CEGF'][t]), 'I': (S['IFTC'][t], S['IFTF'][t]),
             'X': (S['XGSC'][t], S['XGSF'][t]), 'M': (-S['MGSC'][t], -S['MGSF'][t])}
    print(y, 'QGDP %.3f' % q, ' '.join('%s %+.1f%%' % (k, 100*(q*v - c)/G) for k, (c, v) in parts.items()),
          'ISTF*q %.1f%% QSDF*q %.1f%% LPRF %.0f W %.0f' % (100*q*S['ISTF'][t]/G, 100*q*S['QSDF'][t]/G, S['LPRF'][t], S['WAVC'][t]))
