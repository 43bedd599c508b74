# Random search over the generator's experimental knobs: each draw remakes the
# economy into a scratch directory and scores it with score.py (versions at the
# sweep limit, faults and rule breaks); results go to OUT, one JSON line each.
# Usage: python3 tools/checks/search.py SEED OUT [DRAWS]   (after a build; DRAWS 100)
import os, random, subprocess, re, sys, json, time
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.environ.get('VEMLA_BUILD', os.path.join(ROOT, 'build'))
random.seed(int(sys.argv[1]) if len(sys.argv) > 1 else 1)
space = {
 'VEMLA_GEN_SCALE': (0.6, 0.9), 'G_PE': (260, 400), 'G_PW': (20, 80), 'G_SAV': (150, 350), 'G_BANK': (0, 35),
 'G_XS': (2.2, 3.5), 'G_IS': (1.5, 3), 'G_W91': (-5, -2), 'G_XMAX': (30, 40), 'G_FB': (4, 6), 'G_FW': (0.1, 1),
 'G_DW': (0.05, 0.3), 'G_PEN': (3e-4, 3e-3), 'G_TAX': (0.8, 1.2),
 'G_BOOM': (0, 10), 'G_PXCOST': (1, 30)}
fixed = dict(G_X17='1', G_P24='1', G_CAL='40', G_INV='1', G_INV3='1', G_LM='300', G_SLUMP='',
             G_OWNSHOCKS='1', G_GS='1.4', G_KS='3.6', G_SEED='1', G_X8FLOOR='1', G_BOOM_TO='2002')
center = json.loads(os.environ['SEARCH_CENTER']) if os.environ.get('SEARCH_CENTER') else None
spread = float(os.environ.get('SEARCH_SPREAD', '0.1'))
out = open(sys.argv[2] if len(sys.argv) > 2 else '/tmp/economy-search.jsonl', 'a')
for n in range(1, 1 + (int(sys.argv[3]) if len(sys.argv) > 3 else 100)):
    if center:
        # A local search: each knob within SEARCH_SPREAD of the centre's value (as a
        # share of its range), the switches as in the centre.
        knobs = {k: round(min(v[1], max(v[0], center.get(k, (v[0] + v[1]) / 2) + spread * (v[1] - v[0]) * random.uniform(-1, 1))), 4)
                 for k, v in space.items()}
        for k in ('G_RULES', 'G_PSTEER', 'G_LATE'):
            knobs[k] = center.get(k, '')
    else:
        knobs = {k: round(random.uniform(*v), 4) for k, v in space.items()}
        knobs['G_RULES'] = random.choice(['1', '1', ''])
        knobs['G_PSTEER'] = random.choice(['1', '1', ''])
        knobs['G_LATE'] = random.choice(['', '4,27,25', '27'])
    env = dict(os.environ); env.update(fixed); env.update({k: str(v) for k, v in knobs.items()})
    if not knobs['G_RULES']: env.pop('G_RULES', None)
    if not knobs['G_PSTEER']: env.pop('G_PSTEER', None)
    else: env.update(G_PSTEER_FROM='1990', G_PSTEER_TO='1993')
    env['VEMLA_REG'] = '1'
    d = '/tmp/economy-search-%s-%d' % (os.getpid(), n % 2)
    subprocess.run(['rm', '-rf', d]); subprocess.run(['cp', '-r', os.path.join(ROOT, 'data'), d])
    t0 = time.time()
    r = subprocess.run([os.path.join(BUILD, 'tools/vemla-gendata'), os.path.join(ROOT, 'data'), d], env=env, capture_output=True, text=True)
    if r.returncode != 0:
        res = {'score': 9999, 'knobs': knobs, 'err': r.stderr[-200:]}
    else:
        sc = subprocess.run(['python3', os.path.join(HERE, 'score.py'), d], env=dict(os.environ, VEMLA_BUILD=BUILD), capture_output=True, text=True).stdout
        m = re.search(r'SCORE (\d+) limit (\d+) faults (\d+) violations (\d+): (.*)', sc)
        res = {'score': int(m.group(1)), 'limit': int(m.group(2)), 'faults': int(m.group(3)), 'viol': int(m.group(4)), 'what': m.group(5)[:300], 'knobs': knobs}
    res['secs'] = round(time.time() - t0, 1)
    out.write(json.dumps(res) + '\n'); out.flush()
