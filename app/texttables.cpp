/*
 * Binds control objectNames to text numbers in three tables (captions, tooltips, menu items) and
 * supplies the studies group's texts by language number. Each table is a function-local static
 * array, built once and kept for the program's life, so the span a function returns stays valid.
 * The binding is by name only: one text number may serve several controls, and one name may carry
 * a caption number in one table and a tooltip number in another. UsedTextNumbers gathers every
 * number from the three tables plus a fixed list of composite-text numbers into one sorted,
 * duplicate-free list.
 */
#include "app/texttables.h"

#include <set>

namespace vemla {

std::span<const TextBinding> CaptionTexts()
{
    // A name and its "Ku" counterpart share a number here (grbInstruments and grbInstrumentsKu
    // both take 70), so both captions change together with the language.
    static const TextBinding table[] = {
        {"btnClipKurssi", 287},
        {"btnForVemla", 194},
        {"btnForPerus", 147},
        {"btnForOrsoKu", 194},
        {"btnForPerusKu", 147},
        {"btnHisPaluu", 145},
        {"btnHisKuvio", 101},
        {"btnHisVuosi", 264},
        {"btnLoppu", 115},
        {"btnPolVemla", 194},
        {"btnPolVemlaKu", 194},
        {"btnVemlaMalli", 293},
        {"btnTreContents", 134},
        {"btnTiliClip", 229},
        {"grbInstruments", 70},
        {"grbMuuttuja", 250},
        {"grbPerus", 153},
        {"grbSina", 175},
        {"grbTargets", 204},
        {"grbTeo", 208},
        {"grbInstrumentsKu", 70},
        {"grbMuuttujaKu", 250},
        {"grbTargetsKu", 204},
        {"grbTeoKu", 208},
        {"lblEnvironment", 206},
        {"lblEnvironmentKu", 206},
        {"lblForOletus", 282},
        {"lblForEnnuste", 283},
        {"lblForMuutos", 120},
        {"lblForPerus", 150},
        {"lblForKuMuutos", 120},
        {"lblForKuPerus", 150},
        {"lblForKuSina", 174},
        {"lblForSina", 174},
        {"lblHisVemla", 288},
        {"lblLosTit", 196},
        {"lblLosTitKu", 196},
        {"lblSina", 174},
        {"lblSinaKu", 174},
        {"lblTavoite", 200},
        {"lblTavoiteKu", 200},
        {"lblTilinpito", 87},
        {"lblTimantit", 166},
        {"lblTreValitseMuuttuja", 251},
        {"tsTrendi", 275},
        {"tsKurssi", 276},
        {"tsHistoria", 277},
        {"tsTilinpito", 278},
        {"tsYhtalot", 296},
    };
    return table;
}

std::span<const TextBinding> HintTexts()
{
    // A name can also appear in CaptionTexts with a different number: btnForVemla takes 194 as
    // caption and 109 as tooltip. Many controls share one tooltip text, such as lblForDe1 through
    // lblForDe6, which all take 243.
    static const TextBinding table[] = {
        {"btnFor0", 143},
        {"btnForVemla", 109},
        {"btnLoppu", 139},
        {"btnForPerus", 238},
        {"btnForLeft", 173},
        {"btnForMinus", 267},
        {"btnForPlus", 113},
        {"btnForRight", 172},
        {"btnYhtKttMaar", 297},
        {"btnPolClipGraph", 127},
        {"btnPolClipGraphKu", 127},
        {"btnPolClipText", 128},
        {"btnPolClipTextKu", 128},
        {"btnPolLeft", 173},
        {"btnPolLeftKu", 173},
        {"btnPolLoppuKu", 139},
        {"btnPolMinus", 268},
        {"btnPolMinusKu", 268},
        {"btnPolPanel", 290},
        {"btnPolPlus", 114},
        {"btnPolPlusKu", 114},
        {"btnPolRight", 172},
        {"btnPolRightKu", 172},
        {"btnPolT0", 141},
        {"btnPolT0Ku", 141},
        {"btnPolVemla", 186},
        {"btnPolVemlaKu", 186},
        {"btnTreBack", 31},
        {"btnTreBegin", 210},
        {"btnTreClipGra", 100},
        {"btnTreClipTex", 22},
        {"btnTreContents", 132},
        {"btnTreEnnu", 221},
        {"btnTreEof", 211},
        {"btnTreFore", 170},
        {"btnTreProLev", 241},
        {"btnTreT10", 291},
        {"btnTreT25", 292},
        {"btnTreVemla", 195},
        {"btnTreBeginKu", 210},
        {"btnTreBackKu", 31},
        {"btnTreForeKu", 170},
        {"btnTreEofKu", 211},
        {"btnTreProLevKu", 241},
        {"btnTreT10Ku", 291},
        {"btnTreT25Ku", 292},
        {"btnTreEnnuKu", 221},
        {"btnKurOrso", 195},
        {"grbInstruments", 260},
        {"grbMuuttuja", 104},
        {"grbTargets", 205},
        {"grbTeo", 129},
        {"grbInstrumentsKu", 260},
        {"grbMuuttujaKu", 104},
        {"grbTargetsKu", 205},
        {"grbTeoKu", 129},
        {"imgForFst", 50},
        {"imgForSnd", 218},
        {"imgDiamonds", 166},
        {"imgPolFst", 51},
        {"imgPolSnd", 219},
        {"imgDiamondsKu", 166},
        {"imgPolFstKu", 51},
        {"imgPolSndKu", 219},
        {"lblCC", 207},
        {"lblCCKu", 207},
        {"lblEnvironment", 260},
        {"lblEnvironmentKu", 260},
        {"lblForC", 30},
        {"lblForDe1", 243},
        {"lblForDe2", 243},
        {"lblForDe3", 243},
        {"lblForDe4", 243},
        {"lblForDe5", 243},
        {"lblForDe6", 243},
        {"lblForFst1", 151},
        {"lblForFst2", 262},
        {"lblForFst3", 254},
        {"lblForIte", 71},
        {"lblForKierros", 149},
        {"lblForMuutos", 254},
        {"lblForPerus", 151},
        {"lblForPrLe", 242},
        {"lblForSina", 261},
        {"lblForSnd1", 151},
        {"lblForSnd2", 262},
        {"lblForSnd3", 254},
        {"lblForTe1", 263},
        {"lblForTe2", 263},
        {"lblForTe3", 263},
        {"lblForTe4", 263},
        {"lblForTe5", 263},
        {"lblForTe6", 263},
        {"lblForClip", 235},
        {"lblIterations", 117},
        {"lblLosS", 197},
        {"lblMinS", 131},
        {"lblIterationsKu", 117},
        {"lblLosSKu", 197},
        {"lblMinSKu", 131},
        {"lblSina", 190},
        {"lblSinaKu", 190},
        {"lblTavoite", 202},
        {"lblTavoiteKu", 202},
        {"lblTreClip", 110},
        {"lblTreValitseMuuttuja", 192},
        {"lblXy1", 130},
        {"lblXy2", 130},
        {"lblXy1Ku", 130},
        {"lblXy2Ku", 130},
        {"lbxContents", 251},
        {"sgrForEndogenous", 41},
        {"sgrForExogenous", 34},
    };
    return table;
}

std::span<const TextBinding> MenuTexts()
{
    // Entries are matched to menu items by objectName, so a renamed action silently keeps its old
    // caption. Two names may share a number, as mnuTiedosto and mnuFile both take 18, and
    // mnuForTarkka and mnuPolTarkka both take 330.
    static const TextBinding table[] = {
        {"mnuTiedosto", 18},
        {"mnuAlusta", 27},
        {"mnuLopeta", 115},
        {"mnuVaikeusaste", 249},
        {"mnuYmparisto", 217},
        {"mnuTiedot", 112},
        {"mnuOhje", 136},
        {"mnuHelppo", 65},
        {"mnuVaikea", 248},
        {"mnuVVM", 206},
        {"mnuNyky", 126},
        {"mnuFipoTupo", 56},
        {"mnuUlkomaa", 237},
        {"mnuFipoKasvu", 55},
        {"mnuAnnanItse", 28},
        {"mnuTavoitearvot", 203},
        {"mnuAlituspainot", 24},
        {"mnuYlityspainot", 272},
        {"mnuAlarajat", 23},
        {"mnuYlarajat", 273},
        {"mnuPolorsoOhje", 164},
        {"mnuORSO", 188},
        {"mnuAbout", 182},
        {"mnuJatkaentisesta", 8},
        {"mnuTalleta", 180},
        {"mnuHints", 258},
        {"mnuOrsomalli", 17},
        {"mnuAlkuarvot", 2},
        {"mnuFororsoohje", 57},
        {"mnuKorjausparametrit", 10},
        {"mnuForLopeta", 12},
        {"mnuForOhjelma", 138},
        {"mnuForTeoria", 208},
        {"mnuForTiedosto", 209},
        {"mnuMuunnos", 286},
        {"mnuNaytto", 284},
        {"mnuPiirra", 285},
        {"mnuTeoria", 181},
        {"mnuTulosta", 222},
        {"mnuForTarkka", 330},
        {"mnuPolTarkka", 330},
        {"mnuOptimi", 332},
        {"mnuKertoimet", 337},
        {"mnuTeoriatYhdessa", 352},
        {"mnuViuhka", 361},
        {"mnuRaportti", 364},
        {"mnuCumu", 90},
        {"mnuExit", 13},
        {"mnuFile", 18},
        {"mnuFormatted", 52},
        {"mnuGraphType", 103},
        {"mnuHelp", 15},
        {"mnuHistogram", 167},
        {"mnuLin1", 271},
        {"mnuLin2", 84},
        {"mnuLine", 259},
        {"mnuOpen", 4},
        {"mnuShares", 73},
        {"mnuLogaritmi", 307},
        {"mnuTulo", 308},
        {"mnuOsamaara", 309},
        {"mnuSumma", 310},
        {"mnuErotus", 311},
        {"mnuDifferenssi", 312},
        {"mnuScatter", 313},
        {"mnuOrigo", 314},
        {"mnuMinimit", 315},
        {"mnuTrendi", 316},
        {"mnuSuoraOrigoon", 317},
        {"mnuJana", 318},
        {"mnuKurvo", 319},
        {"mnuSavePng", 320},
        {"mnuSaveSvg", 321},
        {"mnuRegressio", 325},
    };
    return table;
}

QString OpinnotCaption(int langNo)
{
    // Only languages 1, 2 and 3 have their own words. Every other number, including 4, 5 and any
    // value outside the range, falls to the default caption.
    switch (langNo) {
    case 1: return QStringLiteral("OpiKäsite");
    case 2: return QStringLiteral("ShowConcept");
    case 3: return QStringLiteral("Koncept");
    default: return QStringLiteral("Concept");
    }
}

QStringList OpinnotItems(int langNo)
{
    // Each list has the same seven items in the same order, so a selected index means the same
    // concept in every language. Languages 1 and 3 have their own lists, and every other number
    // gets the last list.
    if (langNo == 1)
        return {QStringLiteral("Funktio"), QStringLiteral("Derivaatta"), QStringLiteral("Jousto"), QStringLiteral("Trendi"),
                QStringLiteral("Regressio"), QStringLiteral("Gauss-Seidel"), QStringLiteral("Tappiofunktio")};
    if (langNo == 3)
        return {QStringLiteral("Funktion"), QStringLiteral("Derivata"), QStringLiteral("Elasticitet"), QStringLiteral("Trend"),
                QStringLiteral("Regression"), QStringLiteral("Gauss-Seidel"), QStringLiteral("Förlustfunktion")};
    return {QStringLiteral("Function"), QStringLiteral("Derivative"), QStringLiteral("Elasticity"), QStringLiteral("Trend"),
            QStringLiteral("Regression"), QStringLiteral("Gauss-Seidel"), QStringLiteral("Loss function")};
}

QList<int> UsedTextNumbers()
{
    // A std::set keeps the numbers in ascending order and drops repeats. For example, 30 appears
    // both in HintTexts (lblForC) and in the composite list below, but it is stored once.
    std::set<int> used;
    // The initializer list holds three spans that point into the static tables. No table entries
    // are copied.
    for (auto table : {CaptionTexts(), HintTexts(), MenuTexts()})
        for (const TextBinding& b : table)
            used.insert(b.textNo);
    // Composite texts: model count, equation names, basic theory item, trend items,
    // accounts selector, correction hints.
    for (int n : {274, 99, 168, 255, 231, 66, 142, 148, 121, 1, 198, 169, 135, 30, 96, 322, 323, 324, 49, 158, 159, 165, 326, 327, 328, 329})
        used.insert(n);
    // The list is built from the set's iterators, so it is ascending and holds each number once.
    return QList<int>(used.begin(), used.end());
}

} // namespace vemla
