# Reads the series of a data directory's Vemla71.tre for the check scripts:
# a dict symbol -> the 33 yearly values 1971-2003.
Y0, N = 1971, 33


def load(d):
    L = open(d + '/Vemla71.tre', encoding='utf-8').read().split('\n')
    S = {}
    i = 6
    while i < len(L) and L[i][:4].strip():
        sym = L[i][:4]; dec = int(L[i][5]); vals = []
        for k in range(4):
            l = L[i+1+k]; vals += [int(l[j:j+7])/10**dec for j in range(0, len(l), 7) if l[j:j+7].strip()]
        S[sym] = vals[:N]; i += 5
    return S
