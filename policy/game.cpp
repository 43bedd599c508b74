/*
 * Runs the policy game: an environment file names instruments (exogenous assumptions the player
 * sets) and targets (solved variables), each with target values for two years and asymmetric
 * quadratic weights, and bounds for the instruments. Player edits go through UpdateXcXZ into the
 * model run. Every change of the run reaches modelChanged, which copies the current values into S
 * and, on a new solution number, recomputes the loss. Each try solves the model, counts the try
 * and keeps the lowest loss with its values and theory digits, so restoreBest can put them back.
 * Steps that change several assumptions run inside a ModelRun::Batch. The log, the result file and
 * the report are all built from S and env.
 */
#include "policy/game.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "model/setup.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vemla {

PolicyGame::PolicyGame(Session& session) : session_(session)
{
    // The game follows every change of the run; the connection handle is kept so the destructor
    // can drop exactly this link.
    listening_ = QObject::connect(&session_.run, &ModelRun::changed, [this] { modelChanged(); });
}

PolicyGame::~PolicyGame()
{
    QObject::disconnect(listening_);
}

QString PolicyGame::environmentCaption(int e) const
{
    // Environments 1 to 6 each map to one text number; any e outside that range is clamped to the
    // nearest end.
    static constexpr int texts[] = {206, 126, 56, 237, 55, 28};
    QString caption = session_.texts.GetBlurb(texts[std::clamp(e, 1, 6) - 1]);
    caption.remove(u'&');
    return caption;
}

int PolicyGame::group(int i) const
{
    // The group follows from the item's position. GameValues reads group 1 as the growth of an
    // exogenous series, 2 as its level, 3 as the growth of a solved series and any other group as
    // its level.
    return PolItemGroup(i, env.nExPr, env.nExSc, env.nEnPr);
}

namespace {

// The first blank-separated field of s and what follows it, trimmed.
QString takeField(QString* s)
{
    *s = s->trimmed();
    // With no blank, the whole rest is the field and s ends empty; "12 GDPV 1" gives "12" and
    // leaves "GDPV 1".
    const qsizetype blank = s->indexOf(u' ');
    const QString field = blank < 0 ? *s : s->left(blank);
    *s = blank < 0 ? QString() : s->mid(blank + 1).trimmed();
    return field;
}

} // namespace

bool PolicyGame::ReadPolData(const QString& path)
{
    Session& s = session_;
    MessageSink& sink = s.sink();
    const auto read = readTextLines(path);
    if (!read) {
        sink.message(path + sink.cannotRead());
        return false;
    }
    const QStringList& lines = *read;
    auto say = [&sink](const char16_t* fi, const char16_t* en) { return sink.say(QString::fromUtf16(fi), QString::fromUtf16(en)); };
    auto refuse = [&](int line, const QString& why) {
        sink.message(sink.at(path, line) + QStringLiteral(": ") + why);
        return false;
    };
    PolicyEnvironment e;
    int counts[4] = {};
    // The file's first line is never read; counts[n] comes from file line n + 2.
    for (int n = 0; n < 4; ++n) {
        if (lines.size() < n + 2)
            return refuse(n + 2, say(u"tiedosto loppuu ennen lukumääriään", u"the file ends before its counts"));
        const QString line = lines[n + 1];
        const qsizetype sc = line.indexOf(u';');
        long long count = 0;
        if (sc < 0 || !parseInteger(line.left(sc).trimmed(), &count))
            return refuse(n + 2, say(u"tässä pitäisi olla lukumäärä (kokonaisluku) ja sen perässä \";\"",
                                     u"a count (a whole number) followed by \";\" was expected"));
        if (count < 0)
            return refuse(n + 2, say(u"lukumäärä ei voi olla negatiivinen", u"a count cannot be negative"));
        // A count above 1000 is cut to 1000, so the sums below cannot overflow an int before the
        // limit checks refuse them.
        counts[n] = static_cast<int>(std::min<long long>(count, 1000));
    }
    e.nExPr = counts[0];
    e.nExLe = counts[1];
    e.nEnPr = counts[2];
    e.nEnLe = counts[3];
    // The first nExPr instruments are growth rates (see SetInstrument). For example, counts 3, 2,
    // 2, 1 give 5 instruments, 3 targets and 8 variables.
    e.nExSc = e.nExPr + e.nExLe;
    e.nEnSc = e.nEnPr + e.nEnLe;
    e.nVaSc = e.nExSc + e.nEnSc;
    if (e.nExSc > MaxInstruments)
        return refuse(3, say(u"%1 ohjauskeinoa; pelissä on rivit kymmenelle", u"%1 instruments; the game has rows for 10")
                             .arg(IntStr(e.nExSc)));
    if (e.nEnSc > MaxTargets)
        return refuse(5, say(u"%1 tavoitetta; pelissä on rivit neljälle", u"%1 targets; the game has rows for 4")
                             .arg(IntStr(e.nEnSc)));
    if (e.nVaSc > MaxGameVariables)
        return refuse(5, say(u"%1 pelin muuttujaa; enintään 14", u"%1 game variables; at most 14").arg(IntStr(e.nVaSc)));
    if (e.nExSc == 0)
        return refuse(3, say(u"peli tarvitsee ainakin yhden ohjauskeinon", u"the game needs at least one instrument"));
    if (e.nEnSc == 0)
        return refuse(5, say(u"peli tarvitsee ainakin yhden tavoitteen", u"the game needs at least one target"));
    // Each variable needs two lines after the first five, so 8 variables need at least 21 lines.
    if (lines.size() < 5 + 2 * e.nVaSc)
        return refuse(static_cast<int>(lines.size()),
                      say(u"tiedosto loppuu ennen pelin %1 muuttujaa", u"the file ends before its %1 game variables")
                          .arg(IntStr(e.nVaSc)));

    Diagnostics& d = s.diag;
    if (d.Dbg) {
        d.TraceLines << QStringLiteral("nExPr=") + IntStr(e.nExPr) << QStringLiteral("nExLe=") + IntStr(e.nExLe)
                     << QStringLiteral("nExSc=") + IntStr(e.nExSc) << QStringLiteral("nEnPr=") + IntStr(e.nEnPr)
                     << QStringLiteral("nEnLe=") + IntStr(e.nEnLe) << QStringLiteral("nEnSc=") + IntStr(e.nEnSc)
                     << QStringLiteral("nVaSc=") + IntStr(e.nVaSc);
        writeTextFileAtomic(s.path(QStringLiteral("PolEnv-inp.txt")), d.TraceLines);
    }
    const QStringList& hdg = s.series.HdgLines;
    int cursor = 5; // 0-based index of line 6
    // Its where is moved to the current line before each number is read, so a failed number names
    // the right line.
    WhereSink at(sink); // a number that does not read says its file and line
    for (int i = 1; i <= e.nVaSc; ++i) {
        const auto ui = static_cast<size_t>(i);
        const int lineNo = cursor + 1;
        QString line = lines[cursor++];
        at.where = sink.at(path, lineNo);
        if (d.Dbg)
            d.TraceLines << line;
        takeField(&line); // the running number
        // The symbol is the first four characters after the running number. It is matched against
        // the first four characters of the first NExo + NEndo heading lines, and p is the 1-based
        // position of the first match.
        const QString sym = line.left(4);
        e.Sym[ui] = sym;
        int p = 0;
        for (int n = 0; n < hdg.size() && n < NExo + NEndo; ++n)
            if (hdg[n].left(4) == sym) {
                p = n + 1;
                break;
            }
        // An instrument is an exogenous variable, a target an endogenous one.
        if (p == 0)
            return refuse(lineNo, say(u"\"%1\" ei ole mallin muuttuja", u"\"%1\" is not a variable of the model").arg(sym));
        if (i <= e.nExSc && p > NExo)
            return refuse(lineNo, say(u"%1 ei voi olla ohjauskeino: malli ratkaisee sen",
                                      u"%1 cannot be an instrument: the model solves it")
                                      .arg(sym));
        if (i > e.nExSc && p <= NExo)
            return refuse(lineNo, say(u"%1 ei voi olla tavoite: se on eksogeeninen muuttuja",
                                      u"%1 cannot be a target: it is an exogenous variable")
                                      .arg(sym));
        // VaIdx is a column of X for an instrument and a column of Z for a target: heading
        // position NExo + 3 becomes Z column 3.
        e.VaIdx[ui] = p <= NExo ? p : p - NExo;
        takeField(&line); // the symbol
        // What remains of the first line after the symbol holds four bounds for an instrument or
        // two target values for a target.
        if (i <= e.nExSc) {
            if (d.Dbg)
                d.TraceLines << QStringLiteral("Bounds: ") + line;
            // Bound slot 1 is the upper bound and slot 2 the lower (plusMinus clamps above slot 1
            // and below slot 2). The fields come in the order year-1 upper, year-2 upper, year-1
            // lower, year-2 lower.
            e.B[1][ui][1] = BlankIntVal(takeField(&line));
            e.B[2][ui][1] = BlankIntVal(takeField(&line));
            e.B[1][ui][2] = BlankIntVal(takeField(&line));
            e.B[2][ui][2] = BlankIntVal(line.trimmed());
        } else {
            if (d.Dbg)
                d.TraceLines << QStringLiteral("Target: ") + line;
            // These are the target values for year 1 and year 2; an unreadable number is reported
            // with this line through at.
            e.T[1][ui] = StrToReal(takeField(&line), at);
            e.T[2][ui] = StrToReal(line.trimmed(), at);
        }
        at.where = sink.at(path, cursor + 1);
        QString weights = lines[cursor++].trimmed();
        // The running number is dropped, then five more characters, which leaves only the weights.
        takeField(&weights);
        weights = weights.mid(5).trimmed();
        if (d.Dbg)
            d.TraceLines << QStringLiteral("Weight: ") + weights;
        // Each weight ends at the next blank: a line that ends right after the last
        // weight gives it as 0.
        double* targets[4] = {&e.W[1][ui][1], &e.W[2][ui][1], &e.W[1][ui][2], &e.W[2][ui][2]};
        for (double* w : targets) {
            weights = weights.trimmed();
            const qsizetype blank = weights.indexOf(u' ');
            if (blank < 0) {
                *w = 0.0;
                weights.clear();
            } else {
                *w = StrToReal(weights.left(blank), at);
                weights = weights.mid(blank);
            }
        }
    }
    // Only here is the game's environment replaced.
    env = e;
    PolEnvFile = path;
    const ModelState& m = s.model;
    // Year 1 is model row NNF-1 and year 2 is row NNF, here and in every method below. Any targets
    // read for instruments are overwritten next.
    for (int y = 1; y <= 2; ++y) {
        const auto r = static_cast<size_t>(m.NNF - 2 + y);
        for (int i = 1; i <= env.nVaSc; ++i) {
            const auto ui = static_cast<size_t>(i);
            const auto k = static_cast<size_t>(env.VaIdx[ui]);
            const int g = group(i);
            // An instrument's own value is the basic forecast's: a new environment
            // starts from the basic assumptions.
            if (g == 1)
                env.T[static_cast<size_t>(y)][ui] = PctChange(m.XX[r - 1][k], m.XX[r][k]);
            else if (g == 2)
                env.T[static_cast<size_t>(y)][ui] = m.XX[r][k];
        }
    }
    if (d.Dbg)
        for (int i = 1; i <= env.nVaSc; ++i) {
            const auto ui = static_cast<size_t>(i);
            const auto k = static_cast<size_t>(env.VaIdx[ui]);
            QString line = IntStrW(i, 2) + u' ' + (i <= env.nExSc ? m.XSym[k] : m.ZSym[k]) + u' ';
            for (int y = 1; y <= 2; ++y) {
                const auto uy = static_cast<size_t>(y);
                line += QStringLiteral(",T[%1,%2]=").arg(y).arg(i) + FixFmt(7, 1, env.T[uy][ui]);
                for (size_t j = 1; j <= 2; ++j)
                    line += QStringLiteral(", W[%1,%2,%3]=").arg(y).arg(i).arg(j) + FixFmt(7, 1, env.W[uy][ui][j]);
                for (size_t j = 1; j <= 2; ++j)
                    line += QStringLiteral(", B[%1,%2,%3]=").arg(y).arg(i).arg(j) + FixFmt(7, 1, env.B[uy][ui][j]);
            }
            d.TraceLines << line;
        }
    return true;
}

void PolicyGame::showInstrumentValues()
{
    for (int y = 1; y <= 2; ++y)
        for (int i = 1; i <= std::min(env.nExSc, MaxInstruments); ++i)
            XDisp[static_cast<size_t>(y)][static_cast<size_t>(i)] = S[static_cast<size_t>(y)][static_cast<size_t>(i)];
}

// Reads the current solution (X and Z, not the basic XX) for every game variable in both years;
// items and years are 1-based, and slot 0 is unused.
GameYears GameValues(const ModelState& m, const PolicyEnvironment& env)
{
    GameYears S{};
    for (int y = 1; y <= 2; ++y) {
        const auto r = static_cast<size_t>(m.NNF - 2 + y);
        for (int i = 1; i <= env.nVaSc; ++i) {
            const auto k = static_cast<size_t>(env.VaIdx[static_cast<size_t>(i)]);
            double v = 0.0;
            switch (PolItemGroup(i, env.nExPr, env.nExSc, env.nEnPr)) {
            case 1: v = PctChange(m.X[r - 1][k], m.X[r][k]); break;
            case 2: v = m.X[r][k]; break;
            case 3: v = PctChange(m.Z[r - 1][k], m.Z[r][k]); break;
            default: v = m.Z[r][k]; break;
            }
            S[static_cast<size_t>(y)][static_cast<size_t>(i)] = v;
        }
    }
    return S;
}

// The loss is asymmetric and quadratic. With a target of 2.0, a value of 3.0 and an above-target
// weight of 0.5, the loss is 0.5·1² = 0.5. A value of 1.0 with a below-target weight of 2 gives
// 2.0. A value on target costs nothing.
double GameItemLoss(const PolicyEnvironment& env, int y, int i, double value)
{
    const auto uy = static_cast<size_t>(y), ui = static_cast<size_t>(i);
    const double dev = value - env.T[uy][ui];
    if (dev < 0)
        return env.W[uy][ui][2] * dev * dev;
    if (dev > 0)
        return env.W[uy][ui][1] * dev * dev;
    return 0.0;
}

// Easy mode starts the sum after the instruments, so only the targets count.
double GameLoss(const PolicyEnvironment& env, const GameYears& S, bool easy)
{
    double loss = 0.0;
    for (int y = 1; y <= 2; ++y)
        for (int i = easy ? env.nExSc + 1 : 1; i <= env.nVaSc; ++i)
            loss += GameItemLoss(env, y, i, S[static_cast<size_t>(y)][static_cast<size_t>(i)]);
    return loss;
}

// Writes one instrument straight into a model state, not through the run, so no listener is told;
// an index outside the instruments is ignored.
void SetInstrument(ModelState& m, const PolicyEnvironment& env, int y, int i, double value)
{
    if (i < 1 || i > env.nExSc)
        return;
    const int r = m.NNF - 2 + y;
    const int k = env.VaIdx[static_cast<size_t>(i)];
    if (i > env.nExPr)
        m.X[static_cast<size_t>(r)][static_cast<size_t>(k)] = value;
    else
        SetGrowth(m, r, k, value); // a growth rate: the level follows
}

void PolicyGame::SaveXZ()
{
    S = GameValues(session_.model, env);
}

// The old loss is kept first so that lossDirection can compare against it.
void PolicyGame::LossValueCalculation()
{
    LosSPrev = LosS;
    computeLoss();
}

// Recomputes every loss from S and env without solving. LosV is per variable summed over both
// years, LosY is per year, LosX covers the instruments and LosZ the targets. analysis[y] lists
// year y's target losses and their sum, e.g. "1.2+0.5=1.7".
void PolicyGame::computeLoss()
{
    LosX = 0.0;
    LosZ = 0.0;
    LosV.fill(0.0);
    for (int y = 1; y <= 2; ++y) {
        const auto uy = static_cast<size_t>(y);
        LosY[uy] = 0.0;
        QString text;
        double sum = 0.0;
        for (int i = 1; i <= env.nVaSc; ++i) {
            const auto ui = static_cast<size_t>(i);
            const double a = GameItemLoss(env, y, i, S[uy][ui]);
            LosV[ui] += a;
            LosY[uy] += a;
            if (i <= env.nExSc) {
                LosX += a;
            } else {
                LosZ += a;
                text += FixFmt(4, 1, a) + u'+';
                sum += a;
            }
        }
        // Drops the trailing '+'.
        text.chop(1);
        analysis[uy] = text + u'=' + FixFmt(4, 1, sum);
    }
    // Easy mode scores only the targets, as GameLoss does.
    LosS = EasyMode ? LosZ : LosX + LosZ;
}

void PolicyGame::UpdateLossMinimum()
{
    session_.LogLines << Session::traceLine(QStringLiteral("LosS=") + FixFmt(5, 1, LosS) + QStringLiteral(", LosT=") + FixFmt(5, 1, LosT));
    // Only a strictly lower loss replaces the best, so a tie keeps the earlier try. LosT starts at
    // 999 in freshGame, so the first score of a fresh game is always taken.
    if (LosS < LosT) {
        LosT = LosS;
        LosVMin = LosV;
        SMin = S;
        // The theory digits are saved with the values, so restoreBest brings back the same model
        // variant.
        UpdateOptimumPath();
    }
}

void PolicyGame::ReturnLossMinimum()
{
    LosV = LosVMin;
    S = SMin;
    LosS = LosT;
}

void PolicyGame::UpdateOptimumPath()
{
    // PathMin is 1-based over the switchable equations, and each entry reads Path at the index
    // TheoEq[k].
    for (size_t k = 1; k <= NTheo; ++k)
        PathMin[k] = session_.model.Path[static_cast<size_t>(TheoEq[k])];
}

void PolicyGame::ReturnOptimumPath()
{
    std::array<int, NTheo> digits{};
    // Shifts the 1-based PathMin into the 0-based array that setTheories takes.
    for (size_t k = 1; k <= NTheo; ++k)
        digits[k - 1] = PathMin[k];
    session_.run.setTheories(digits);
}

void PolicyGame::LossOutput()
{
    // Logs one text when the loss rose and another when it fell; nothing is logged when it is
    // unchanged or before the first try.
    const int dir = lossDirection();
    if (dir != 0)
        session_.LogLines << session_.texts.GetBlurb(dir > 0 ? 89 : 156);
}

int PolicyGame::lossDirection() const
{
    if (triesInEnvironment == 0)
        return 0;
    if (LosS > LosSPrev)
        return 1;
    if (LosS < LosSPrev)
        return -1;
    return 0;
}

QString PolicyGame::lblLosS() const
{
    // A loss above 9.95 is shown with no decimals.
    return LosS <= 9.95 ? FixFmt(3, 1, LosS) : FixFmt(3, 0, LosS);
}

QString PolicyGame::lblMinS() const
{
    return QStringLiteral("min ") + (LosT <= 9.95 ? FixFmt(4, 2, LosT) : FixFmt(4, 1, LosT));
}

QString PolicyGame::lblITLoss() const
{
    return EasyMode ? QString() : FixFmt(4, 1, LosX) + u'+' + FixFmt(4, 1, LosZ);
}

bool PolicyGame::solved(const SolveResult& r)
{
    if (!r.ok()) {
        session_.sink().message(SolveFaultMessage(session_.model, r, session_.Lang));
        return false;
    }
    // Within a batch the run tells its listeners only at the end: the game's values
    // follow the solution now.
    modelChanged();
    return true;
}

void PolicyGame::iterationLabels()
{
    const ModelState& m = session_.model;
    // Shows the iteration counts of the two forecast rows in fields 6 and 4 wide, with a note
    // added when the exact solution is on.
    lblIterations = IntStrW(m.IterCount[static_cast<size_t>(m.NNF - 1)], 6) + IntStrW(m.IterCount[static_cast<size_t>(m.NNF)], 4);
    if (m.Exact)
        lblIterations += u' ' + session_.texts.GetBlurb(331);
    notConverged = session_.run.sweepLimitNote();
}

bool PolicyGame::playInstruments(const GameYears& values)
{
    const ModelRun::Batch batch(session_.run);
    // For each instrument, year 1 is set before year 2. A year-1 growth change keeps year 2's
    // growth, so year 2 must be set afterwards to land on its own value.
    for (int i = 1; i <= env.nExSc; ++i)
        for (int y = 1; y <= 2; ++y) {
            S[static_cast<size_t>(y)][static_cast<size_t>(i)] = values[static_cast<size_t>(y)][static_cast<size_t>(i)];
            UpdateXcXZ(y, i);
        }
    showInstrumentValues();
    return PolHaveAnotherTry();
}

void PolicyGame::modelChanged()
{
    if (env.nVaSc == 0)
        return; // no environment yet
    const ModelState& m = session_.model;
    const GameYears now = GameValues(m, env);
    // The instruments as the assumptions hold them. A value the game set itself is
    // kept as it was typed where the assumption gives it back within rounding, so
    // a bound is met exactly.
    for (int y = 1; y <= 2; ++y)
        for (int i = 1; i <= env.nExSc; ++i) {
            const auto uy = static_cast<size_t>(y), ui = static_cast<size_t>(i);
            // The tolerance is relative with a floor of 1: for 250 the gap may be up to 2.5e-7,
            // for 0.3 up to 1e-9.
            if (std::fabs(S[uy][ui] - now[uy][ui]) > 1e-9 * std::max(1.0, std::fabs(now[uy][ui])))
                S[uy][ui] = now[uy][ui];
        }
    // A new solution: the targets, the loss and the counts follow it.
    if (session_.run.solutionNo() != scoredSolution_) {
        scoredSolution_ = session_.run.solutionNo();
        for (int y = 1; y <= 2; ++y)
            for (int i = env.nExSc + 1; i <= env.nVaSc; ++i)
                S[static_cast<size_t>(y)][static_cast<size_t>(i)] = now[static_cast<size_t>(y)][static_cast<size_t>(i)];
        LossValueCalculation();
        iterationLabels();
    }
    showInstrumentValues();
    // The editor is refreshed only when the selected row lies inside the environment.
    if (SelVa >= 1 && SelVa <= env.nVaSc)
        editorTexts();
}

// A fresh game in the environment in force: every assumption back to the basic
// forecast's, solved, no tries and no best try yet.
bool PolicyGame::freshGame()
{
    ModelRun& run = session_.run;
    triesInEnvironment = 0;
    LosT = 999;
    run.resetTries();
    // If the reset fails, the game is left with its tries cleared and LosT at 999.
    if (!solved(run.resetToBasic()))
        return false;
    SaveXZ();
    LossValueCalculation();
    // The previous loss is set equal to the new one, and with no tries yet lossDirection reports
    // no change.
    LosSPrev = LosS;
    UpdateLossMinimum();
    LossOutput();
    return true;
}

bool PolicyGame::PolOrsoMain()
{
    const ModelRun::Batch batch(session_.run);
    SelYr = 1;
    const bool ok = BasicPolAlternatives();
    // Once started, the game stays started; a failed start does not clear the flag.
    PolStarted = PolStarted || ok;
    return ok;
}

bool PolicyGame::BasicPolAlternatives()
{
    // Trying stays off until an instrument or target is selected.
    tryEnabled = false;
    // The basic game always opens environment 1.
    if (!ReadPolData(session_.path(QStringLiteral("polenv01.DAT"))))
        return false;
    iEnv = 1;
    if (!freshGame())
        return false;
    showInstrumentValues();
    FstText.clear();
    SndText.clear();
    return true;
}

bool PolicyGame::PolHaveAnotherTry()
{
    const ModelRun::Batch batch(session_.run);
    if (!solved(session_.run.newTry()))
        return false;
    // Only a solved try is counted.
    ++triesInEnvironment;
    UpdateLossMinimum();
    LossOutput();
    UpdateLog();
    return true;
}

bool PolicyGame::LoadNewPolEnvironment(int e)
{
    const ModelRun::Batch batch(session_.run);
    // A file that cannot be read leaves the game and the model as they were.
    if (!ReadPolData(session_.path(QStringLiteral("polenv0") + IntStr(e) + QStringLiteral(".DAT"))))
        return false;
    // Environment 3, for example, is read from polenv03.DAT; only after a good read do iEnv and
    // the selection change.
    iEnv = e;
    SelVa = 1;
    if (!freshGame())
        return false;
    selectInstrument(1);
    showInstrumentValues();
    return true;
}

bool PolicyGame::startAgain()
{
    const int playing = iEnv;
    int file = playing;
    if (file < 1 || file > 5) {
        // The user's own targets were set on the environment whose file was read last.
        const QString name = QFileInfo(PolEnvFile).fileName();
        // For "polenv04.DAT" the eighth character gives 4. A shorter or different name, or a digit
        // outside 1 to 5, falls back to 1.
        file = name.size() > 7 && name.startsWith(QStringLiteral("polenv0"), Qt::CaseInsensitive) ? name.at(7).digitValue() : 1;
        if (file < 1 || file > 5)
            file = 1;
    }
    const ModelRun::Batch batch(session_.run);
    SelYr = 1;
    if (!LoadNewPolEnvironment(file))
        return false;
    // LoadNewPolEnvironment set iEnv to the file's number. Playing 6 with polenv04.DAT therefore
    // reloads 4 and then returns to 6.
    iEnv = playing >= 1 && playing <= 6 ? playing : file;
    PolStarted = true;
    return true;
}

void PolicyGame::ToggleEasyDifficult(bool easy)
{
    EasyMode = easy;
    QString mode = session_.texts.GetBlurb(easy ? 65 : 248);
    mode.remove(u'&');
    session_.LogLines << mode;
    // The mode change resets the run's tries; the loss is not recomputed here.
    session_.run.resetTries();
}

bool PolicyGame::StartNewMode()
{
    const ModelRun::Batch batch(session_.run);
    if (!freshGame())
        return false;
    showInstrumentValues();
    FstText.clear();
    SndText.clear();
    return true;
}

void PolicyGame::restoreBest()
{
    // The best try's instruments and theories back in the model, solved again.
    const ModelRun::Batch batch(session_.run);
    const GameYears best = SMin;
    // Theories go back first, then the instruments, then one solve inside the batch. A failed
    // solve is reported by solved, and the editor is refreshed either way.
    ReturnOptimumPath();
    for (int y = 1; y <= 2; ++y)
        for (int i = 1; i <= env.nExSc; ++i) {
            S[static_cast<size_t>(y)][static_cast<size_t>(i)] = best[static_cast<size_t>(y)][static_cast<size_t>(i)];
            UpdateXcXZ(y, i);
        }
    solved(session_.run.solve());
    if (SelVa >= 1)
        editorTexts();
}

void PolicyGame::setView(int v)
{
    // Views: 0 shows game values, 1 targets, 2 below-target weights, 3 above-target weights, 4
    // lower bounds, 5 upper bounds.
    view = std::clamp(v, 0, 5);
    if (SelVa >= 1 && SelVa <= env.nVaSc)
        editorTexts();
}

double* PolicyGame::viewed(int y, int i)
{
    // An out-of-range year or item, or view 0, gives no field.
    if (y < 1 || y > 2 || i < 1 || i > MaxGameVariables)
        return nullptr;
    const auto uy = static_cast<size_t>(y), ui = static_cast<size_t>(i);
    switch (view) {
    case 1: return &env.T[uy][ui];
    case 2: return &env.W[uy][ui][2];
    case 3: return &env.W[uy][ui][1];
    case 4: return &env.B[uy][ui][2];
    case 5: return &env.B[uy][ui][1];
    default: return nullptr;
    }
}

void PolicyGame::editorTexts()
{
    // The editor shows what the rows show: the game values, or the view's targets,
    // weights or bounds.
    const auto i = static_cast<size_t>(SelVa);
    const bool target = SelVa > env.nExSc;
    // A target row always shows its targets. An instrument row shows its game values, or the field
    // of a nonzero view.
    double first = target ? env.T[1][i] : S[1][i], second = target ? env.T[2][i] : S[2][i];
    if (const double* v1 = viewed(1, SelVa); v1 && !target) {
        first = *v1;
        second = *viewed(2, SelVa);
    }
    FstText = FixFmt(6, 2, first);
    SndText = FixFmt(6, 2, second);
    computeHiChar();
}

void PolicyGame::computeHiChar()
{
    const QString& t = SelYr == 1 ? FstText : SndText;
    // The editor texts have two decimals, so the units digit sits three places before the end. In
    // "  1.25", DigitPos 2 and 3 mark "2" and "5", and DigitPos 1 falls on the point and steps
    // back to "1".
    HiChar = static_cast<int>(t.size()) - 3 + DigitPos;
    if (HiChar >= 1 && HiChar <= t.size() && (t[HiChar - 1] == u'.' || t[HiChar - 1] == u','))
        --HiChar;
}

void PolicyGame::buttonsAfterMove()
{
    // Left stops at year 1's units digit, and right stops at year 2's last decimal.
    leftEnabled = !(SelYr == 1 && DigitPos == 1);
    rightEnabled = !(SelYr == 2 && DigitPos == 3);
}

void PolicyGame::selectInstrument(int k)
{
    // A blank row (beyond the environment's instruments) cannot be chosen.
    if (k < 1 || k > env.nExSc)
        return;
    SelVa = k;
    SelTarget = 0;
    editorTexts();
    tryEnabled = true;
    buttonsAfterMove();
}

void PolicyGame::selectTarget(int t)
{
    if (iEnv != 6 || t < 1 || t > env.nEnSc)
        return;
    SelTarget = t;
    SelVa = env.nExSc + t;
    editorTexts();
    tryEnabled = true;
    buttonsAfterMove();
}

double PolicyGame::instrumentBasic(int y, int i) const
{
    const ModelState& m = session_.model;
    const auto k = static_cast<size_t>(env.VaIdx[static_cast<size_t>(i)]);
    const auto r = static_cast<size_t>(m.NNF - 2 + y);
    return group(i) == 1 ? PctChange(m.XX[r - 1][k], m.XX[r][k]) : m.XX[r][k];
}

void PolicyGame::cursorRight()
{
    // DigitPos 1, 2 and 3 pair with Step 1, 0.1 and 0.01. Past year 1's last decimal, the cursor
    // jumps to year 2's units digit with step 1; at year 2's last decimal it stays and the step is
    // kept.
    ++DigitPos;
    if (SelYr == 1) {
        if (DigitPos < 4) {
            Step /= 10.0;
        } else {
            SelYr = 2;
            DigitPos = 1;
            Step = 1.0;
        }
    } else {
        if (DigitPos < 4)
            Step /= 10.0;
        else
            DigitPos = 3;
    }
    computeHiChar();
    buttonsAfterMove();
}

void PolicyGame::cursorLeft()
{
    // From year 2's units digit, the cursor goes back to year 1's units digit with step 1; at year
    // 1's units digit it stays and the step is kept.
    --DigitPos;
    if (SelYr == 1) {
        if (DigitPos >= 1)
            Step *= 10.0;
        else
            DigitPos = 1;
    } else {
        if (DigitPos >= 1) {
            Step *= 10.0;
        } else {
            DigitPos = 1;
            Step = 1.0;
            SelYr = 1;
        }
    }
    computeHiChar();
    buttonsAfterMove();
}

void PolicyGame::plusMinus(int sign)
{
    // Only the sign of Step changes; its size still comes from the cursor position.
    Step = sign >= 0 ? std::fabs(Step) : -std::fabs(Step);
    MessageSink& sink = session_.sink();
    if (SelVa < 1) {
        sink.info(session_.texts.GetBlurb(250));
        return;
    }
    const auto i = static_cast<size_t>(SelVa);
    const auto y = static_cast<size_t>(SelYr);
    // Views edit only instrument rows; a target row falls through to the branches below.
    if (double* value = SelVa <= env.nExSc ? viewed(SelYr, SelVa) : nullptr) {
        // A view edits what it shows: a target, a weight (never below 0) or a bound
        // (the lower one never above the upper one). The loss follows.
        const double next = *value + Step;
        const bool weight = view == 2 || view == 3;
        // View 4 moves a lower bound, which may not pass the upper one; view 5 moves an upper
        // bound, which may not pass the lower one. A refused step leaves the value unchanged, but
        // the loss is still recomputed.
        const bool crosses = (view == 4 && next > env.B[y][i][1]) || (view == 5 && next < env.B[y][i][2]);
        if (!(weight && next < 0.0) && !crosses)
            *value = next;
        computeLoss();
    } else if (SelVa > env.nExSc) {
        // Target rows can be selected only in environment 6 (see selectTarget); the step moves
        // that year's target.
        env.T[y][i] += Step;
    } else {
        S[y][i] += Step;
        auto bound = [&](size_t j, int text) {
            S[y][i] = env.B[y][i][j];
            sink.message(session_.texts.GetBlurb(text) + QStringLiteral(": ") + FixFmt(3, 1, env.B[1][i][j]) + u','
                         + FixFmt(3, 1, env.B[2][i][j]));
        };
        // A value past a bound is set to that bound, with a message giving both years' bound. An
        // upper bound of 3.0, a value of 2.9 and a step of 1 give 3.0.
        if (S[y][i] > env.B[y][i][1])
            bound(1, 273);
        else if (S[y][i] < env.B[y][i][2])
            bound(2, 23);
        UpdateXcXZ(SelYr, SelVa);
    }
    editorTexts();
    buttonsAfterMove();
}

// Only instrument items reach the model, and year 1 or 2 maps to row NNF-1 or NNF.
void PolicyGame::UpdateXcXZ(int y, int i)
{
    if (i < 1 || i > env.nExSc)
        return;
    const auto ui = static_cast<size_t>(i);
    const ModelState& m = session_.model;
    const int r = m.NNF - 2 + y;
    const int k = env.VaIdx[ui];
    const double value = S[static_cast<size_t>(y)][ui];
    XDisp[1][ui] = S[1][ui];
    XDisp[2][ui] = S[2][ui];
    // A growth rate moves the level; a change of the first year keeps the second
    // year's growth (as SetInstrument does on a copy of the model).
    const bool taken = i > env.nExPr ? session_.run.setAssumption(r, k, value) : session_.run.setAssumptionGrowth(r, k, value);
    if (!taken) {
        // Refused with its message: the instrument shows the value the model has.
        S[static_cast<size_t>(y)][ui] = GameValues(m, env)[static_cast<size_t>(y)][ui];
        XDisp[static_cast<size_t>(y)][ui] = S[static_cast<size_t>(y)][ui];
    }
}

QString PolicyGame::resultFile() const
{
    const QFileInfo fi(PolEnvFile);
    const QString name = fi.fileName();
    const qsizetype dot = name.indexOf(u'.');
    // "polenv03.DAT" gives "polenv03.old" in the same folder; the first dot counts, and a name
    // without a dot gets ".old" appended.
    return joinPath(fi.path(), (dot < 0 ? name + u'.' : name.left(dot + 1)) + QStringLiteral("old"));
}

QString PolicyGame::exponentText(double v)
{
    char buf[64];
    // For -1234.5 the text is "-1.23450000000000E+0003": 14 decimals and an exponent padded to
    // four digits, with a blank in place of the sign when the value is not below 0.
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(v));
    QString s = QString::fromLatin1(buf); // d.ddddddddddddddE+xx
    const qsizetype e = s.indexOf(u'E');
    const QString mantissa = s.left(e);
    const QChar sign = s[e + 1];
    const QString digits = s.mid(e + 2).rightJustified(4, u'0');
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + mantissa + u'E' + sign + digits;
}

bool PolicyGame::saveResult(const QString& environmentCaption)
{
    const ModelState& m = session_.model;
    // The first line holds the environment number and caption. Then come two lines per instrument,
    // year 1 and then year 2, each the level in X, even for a growth instrument; continueResult
    // reads back in this order.
    QStringList lines{IntStr(iEnv) + u' ' + environmentCaption};
    MessageSink& sink = session_.sink();
    for (int i = 1; i <= env.nExSc; ++i) {
        const auto k = static_cast<size_t>(env.VaIdx[static_cast<size_t>(i)]);
        for (const int r : {m.NNF - 1, m.NNF}) {
            const double v = m.X[static_cast<size_t>(r)][k];
            // A saved game is read back as numbers: the old file stays rather than
            // take a value that is not one.
            if (!std::isfinite(v)) {
                sink.message(resultFile()
                             + sink.say(QStringLiteral(": ohjauskeinon %1 arvo ei ole äärellinen luku; tulosta ei tallennettu"),
                                        QStringLiteral(": the value of the instrument %1 is not a finite number; the "
                                                       "result was not saved"))
                                   .arg(m.XSym[k]));
                return false;
            }
            lines << exponentText(v);
        }
    }
    QString error;
    // The file is written in one atomic write, and only after every value has been checked as
    // finite.
    if (!writeTextFileAtomic(resultFile(), lines, &error)) {
        session_.sink().message(resultFile() + QStringLiteral(": ") + error);
        return false;
    }
    session_.sink().saved(resultFile());
    return true;
}

bool PolicyGame::continueResult()
{
    const ModelState& m = session_.model;
    const QString file = resultFile();
    const auto lines = readTextLines(file);
    const ModelRun::Batch batch(session_.run);
    if (!lines) {
        session_.sink().message(file + session_.sink().cannotRead());
    } else {
        // The saved instruments become the alternative's assumptions and are tried;
        // the basic forecast stays as it is.
        for (int i = 1; i <= env.nExSc; ++i)
            for (int y = 1; y <= 2; ++y) {
                const int line = 2 * (i - 1) + y + 1; // 1-based
                if (line > lines->size())
                    continue;
                bool ok = false;
                const double v = lines->at(line - 1).trimmed().toDouble(&ok);
                if (!ok || !std::isfinite(v)) { // "nan" and "inf" read as numbers too
                    session_.sink().message(session_.sink().at(file, line) + QStringLiteral(": ")
                                            + session_.sink().invalidNumberText + u' ' + lines->at(line - 1));
                    continue;
                }
                // The value is set as a level, matching the levels that saveResult wrote.
                session_.run.setAssumption(m.NNF - 2 + y, env.VaIdx[static_cast<size_t>(i)], v);
            }
    }
    // These run whether the file was read or not, so the game values follow the assumptions and a
    // try is solved either way.
    modelChanged();
    showInstrumentValues();
    return PolHaveAnotherTry();
}

void PolicyGame::UpdateLog()
{
    const ModelState& m = session_.model;
    // A header line is logged before the first logged try.
    if (m.TryNo < 2) {
        const QString instruments = session_.sink().say(QStringLiteral("Instrumentit - 0-vaihtoehto"),
                                                        QStringLiteral("Instruments - zero alternative"));
        session_.LogLines << (EasyMode ? QStringLiteral(" Ite    LosS=QGDF+QGDP+UNMR+FBAR<") + instruments
                                        : QStringLiteral(" Ite   LosX+LosZ=LosS=QGDF+QGDP+UNMR+FBAR<") + instruments);
    }
    // Starts with the environment and try number, e.g. " 2.007" for try 7 in environment 2. Then
    // come the losses (split in difficult mode), each target's loss over both years, and each
    // instrument that differs from its basic value with both years' differences.
    QString line = IntStrW(iEnv, 2) + u'.' + ZeroPadInt(m.TryNo, 3);
    line += EasyMode ? FixFmt(6, 1, LosS) : FixFmt(5, 1, LosX) + FixFmt(5, 1, LosZ) + FixFmt(5, 1, LosS);
    for (int i = env.nExSc + 1; i <= env.nVaSc; ++i)
        line += FixFmt(5, 1, LosV[static_cast<size_t>(i)]);
    for (int i = 1; i <= std::min(env.nExSc, MaxInstruments); ++i) {
        const auto ui = static_cast<size_t>(i);
        if (S[1][ui] == env.T[1][ui] && S[2][ui] == env.T[2][ui])
            continue;
        line += u' ' + m.XSym[static_cast<size_t>(env.VaIdx[ui])] + FixFmt(5, 1, S[1][ui] - env.T[1][ui])
            + FixFmt(5, 1, S[2][ui] - env.T[2][ui]);
    }
    session_.LogLines << line;
}

QStringList PolicyGame::reportText(const QString& environmentCaption, const QString& modeCaption) const
{
    const ModelState& m = session_.model;
    const TextFile& t = session_.texts;
    const QStringList& hdg = session_.series.HdgLines;
    const int y1 = m.Yrf - 1, y2 = m.Yrf;
    QStringList L;
    L << PadStr(IntStr(iEnv) + u' ' + environmentCaption, 47) + DateStamp();
    if (!notConverged.isEmpty())
        L << QStringLiteral("!! ") + notConverged;
    L << PadStr(IntStr(iEnv) + u':' + IntStr(m.TryNo) + u' ' + modeCaption, 42) + PadStr(t.GetBlurb(25), 15)
            + PadStr(t.GetBlurb(174), 13) + t.GetBlurb(161);
    QString years;
    // The year pair is repeated three times, for the target, game value and difference columns
    // that six() fills.
    for (int n = 0; n < 3; ++n)
        years += IntStrW(y1, 7) + IntStrW(y2, 7);
    L << PadStr(t.GetBlurb(70), 38) + years;
    // For each item: the targets for both years, the game values, then value minus target with two
    // decimals.
    auto six = [this](int p) {
        const auto up = static_cast<size_t>(p);
        return FixFmt(7, 1, env.T[1][up]) + FixFmt(7, 1, env.T[2][up]) + FixFmt(7, 1, S[1][up]) + FixFmt(7, 1, S[2][up])
            + FixFmt(7, 2, S[1][up] - env.T[1][up]) + FixFmt(7, 2, S[2][up] - env.T[2][up]);
    };
    for (int i = 1; i <= env.nExSc; ++i) {
        const int k = env.VaIdx[static_cast<size_t>(i)];
        // Takes the heading's text after its first five characters, 37 wide, then '%' for type 1
        // and '$' otherwise.
        L << hdg.value(k - 1).mid(5, 37) + (m.XTyp[static_cast<size_t>(k)] == 1 ? u'%' : u'$') + six(i) + u' '
                + m.XSym[static_cast<size_t>(k)];
    }
    QString code;
    for (size_t k = 1; k <= NTheo; ++k)
        code += IntStr(m.TheoCode[k]);
    QString theory = t.GetBlurb(208);
    theory.remove(u'&');
    const QString c = theory + u':' + code;
    L << PadStr(c, 43) + PadStr(t.GetBlurb(200), 14) + PadStr(t.GetBlurb(174), 13) + t.GetBlurb(161);
    L << PadStr(t.GetBlurb(196) + FixFmt(5, 1, LosS) + QStringLiteral(" (Min") + FixFmt(5, 1, LosT) + u')', 38) + years;
    for (int i = 1; i <= env.nEnSc; ++i) {
        const int p = env.nExSc + i;
        const int k = env.VaIdx[static_cast<size_t>(p)];
        // Target headings come after the NExo exogenous ones.
        L << hdg.value(NExo + k - 1).mid(5, 37) + (m.ZTyp[static_cast<size_t>(k)] == 1 ? u'%' : u'$') + six(p) + u' '
                + m.ZSym[static_cast<size_t>(k)];
    }
    // The closing line holds an '@' stamp, environment:try, H for easy or V otherwise, the theory
    // code from its colon on, and the loss; difficult mode adds the split.
    QString last = u'@' + DateTimeStamp() + u' ' + IntStr(iEnv) + u':' + ZeroPadInt(m.TryNo, 3) + u' '
        + (EasyMode ? u'H' : u'V') + QStringLiteral(" T") + c.mid(c.indexOf(u':')) + QStringLiteral(" L=")
        + FixFmt(5, 2, LosS);
    if (!EasyMode)
        last += QStringLiteral(" (=") + FixFmt(5, 2, LosX) + u'+' + FixFmt(5, 2, LosZ) + u')';
    L << last;
    return L;
}

} // namespace vemla
