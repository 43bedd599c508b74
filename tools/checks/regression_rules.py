import re, sys, math
d = sys.argv[1] if len(sys.argv) > 1 else 'data'
basic = {'CEPF-T2','IFTF-T2','XGSF-T1','MGSF-T1','QGDP-T1','WAVC-T2','KCFC-E','ETOT-E','YNFP-E','CETP-E','CEGP-E','IFTP-E','YENC-E'}
txt = open(d + '/VemlaReg-EN.txt', encoding='utf-8').read().split('\n')
blocks = []; cur = None
for l in txt:
    m = re.match(r'Key:\s+(\S+)', l)
    if m:
        cur = {'key': m.group(1).rstrip(';'), 'terms': []}; blocks.append(cur); continue
    if cur is None: continue
    m = re.match(r'([+-])\s*([0-9.eE+-]+)\s*(?:\*\s*(\S+)\s*\{\s*|\{\s*\*\s*(CNST)\s*)([-0-9.]+)', l)
    if m and 'model' not in cur:
        v = float(m.group(2)) * (1 if m.group(1) == '+' else -1)
        cur['terms'].append((m.group(3) or m.group(4), v, float(m.group(5))))
    m = re.search(r'RR ([0-9.]+) DW ([0-9.]+)\s+SD\s+([0-9.]+)', l)
    if m: cur['rr'], cur['dw'], cur['sd'] = map(float, m.groups())
    m = re.search(r"model's coefficients: (.*) \}", l)
    if m: cur['model'] = [float(x) for x in m.group(1).split()]
bad = 0
for b in blocks:
    probs = []
    for (sym, v, t), mv in zip(b['terms'], b['model']):
        if sym == 'CNST': continue
        se = abs(v / t) if t != 0 else float('inf')
        sign_ok = (v > 0) == (mv > 0)
        ok = sign_ok and ((0.5 <= v / mv <= 2.0) or abs(v - mv) <= 2 * se)
        if not ok: probs.append('%s %.4g vs %.4g (t %.1f)' % (sym, v, mv, t))
        if abs(t) >= 100: probs.append('%s t=%.0f' % (sym, t))
    if not (1.0 <= b['dw'] <= 2.6): probs.append('DW %.2f' % b['dw'])
    tag = 'BASIC' if b['key'] in basic else 'alt  '
    if b['key'] in basic and probs: bad += 1
    print('%s %-8s RR %.4f DW %.2f SD %.4f %s' % (tag, b['key'], b['rr'], b['dw'], b['sd'], '; '.join(probs)))
print('basic blocks failing:', bad)
