// The shipped listings: the regression listings read the way the course panel
// reads them, the model listings the way the equations viewer reads them, the
// equations file the way the course's stepping buttons read it. Every figure is
// checked against a fresh estimation from the shipped series, and every equation
// of the model listing against the model's own equation block.

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "model/equations.h"
#include "model/modelstate.h"
#include "tools/estimate/listings.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace vemla;
using namespace vemla::est;

namespace {

// Everything the tests share: the shipped data, loaded and estimated afresh; the listings made
// from it; and the shipped listing files of each language as read from disk. ok is true only when
// loading, estimation and listing all succeeded; otherwise error holds the failing step's message.
struct Shipped {
    bool ok = false;
    QString error;
    DataSet ds;
    std::vector<Block> blocks;
    Listings made;
    std::array<QStringList, NLang> reg, pm, theo;
    QStringList eqs;
    QSet<QString> symbols; // of the heading file
};

// A missing file is a non-fatal failure and gives an empty list, so the tests go on and fail on
// their own checks instead of stopping.
QStringList readData(const QString& name)
{
    const auto lines = readTextLines(joinPath(QStringLiteral(VEMLA_DATA_DIR), name));
    EXPECT_TRUE(lines.has_value()) << name.toStdString() << " is missing: remake it with vemla-estimate data";
    return lines.value_or(QStringList());
}

const Shipped& shipped()
{
    // Built once, on the first call, and shared by every test. The && chain runs estimation only
    // after a successful load, and the listings only after a successful estimation; the shipped
    // files are read either way.
    static const Shipped s = [] {
        Shipped r;
        r.ok = LoadDataSet(QStringLiteral(VEMLA_DATA_DIR), &r.ds, &r.error) && EstimateBlocks(r.ds, &r.blocks, &r.error)
            && MakeListings(r.ds, &r.made, &r.error);
        for (int lang = 0; lang < NLang; ++lang) {
            const auto l = static_cast<size_t>(lang);
            r.reg[l] = readData(RegFileName(lang));
            r.pm[l] = readData(ModelFileName(lang));
            // LangCode supplies the file's suffix, as in orsothe.sSU and orsothe.sEN.
            r.theo[l] = readData(QStringLiteral("orsothe.s") + LangCode(lang));
        }
        r.eqs = readData(EquationsFileName());
        // Variables run from 1 to NVars; index 0 holds no symbol.
        for (int v = 1; v <= NVars; ++v)
            r.symbols.insert(r.ds.series.sym[static_cast<size_t>(v)]);
        return r;
    }();
    return s;
}

// Any message from StrToReal marks the text as unreadable; the value is returned even then.
double readNumber(const QString& text)
{
    RecordingSink sink;
    const double v = StrToReal(text.trimmed(), sink);
    EXPECT_TRUE(sink.messages.isEmpty()) << "'" << text.toStdString() << "' does not read as a number";
    return v;
}

// Half a unit of the last digit a number text shows.
double halfUnit(const QString& text)
{
    // Gives the tolerance of a rounded figure. '12.345' has three digits after the point, giving
    // 0.0005; '-7' gives 0.5. A comma counts as the decimal point when there is no dot. Callers
    // scale the result by 1.000001, so a value rounded at exactly half a unit still passes.
    const QString t = text.trimmed();
    qsizetype sep = t.indexOf(u'.');
    if (sep < 0)
        sep = t.indexOf(u',');
    return sep < 0 ? 0.5 : 0.5 * std::pow(10.0, -static_cast<double>(t.size() - sep - 1));
}

// ---------------------------------------------------------------- the course panel's reading

struct RegTerm {
    QString symbol;
    QString token; // columns 13-18, the symbol with its marks
    // Columns 2-10, unsigned; the sign is the line's first character.
    QString magnitude;
    double coef = 0.0;
    // From column 20 on; the t-value is its first word.
    QString comment;
};

struct RegRow {
    int year = 0;
    // As printed, 7 characters each, starting at columns 19 and 26 of the trimmed row; the year is
    // the row's first four characters.
    QString resid, fitted;
    // One 7-character field per explanatory term, read until only ':' is left.
    QStringList fields;
};

struct RegBlock {
    // Stays -1 when the key is not found, and then every other field stays empty.
    int keyLine = -1;
    QString header;
    std::vector<RegTerm> terms;
    QString stats;
    QStringList further;
    std::vector<RegRow> rows;
    QString footer;
};

// The key line of a key: a ":" among the first 9 characters and the rest trimmed,
// or the whole line trimmed.
int findKeyLine(const QStringList& lines, const QString& key)
{
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype c = lines[i].left(9).indexOf(u':');
        // The first match wins, so a key that two lines carry is found at its first line.
        if ((c >= 0 ? lines[i].mid(c + 1).trimmed() : lines[i].trimmed()) == key)
            return i;
    }
    return -1;
}

// Reads a block as the course panel lays it out. The key line comes first, then the header and up
// to six term lines. Next is the statistics line, the first line with '{ F'. Further lines follow
// up to a blank line, then the residual rows. The footer is the first line after the blank that
// holds an 'e'.
RegBlock readBlock(const QStringList& lines, const QString& key)
{
    RegBlock b;
    b.keyLine = findKeyLine(lines, key);
    if (b.keyLine < 0)
        return b;
    int i = b.keyLine + 1;
    // Reading past the end gives an empty line, so a truncated file yields empty fields rather
    // than an out-of-range index.
    auto line = [&](int k) { return k < lines.size() ? lines[k] : QString(); };
    b.header = line(i++);
    while (i < lines.size() && !lines[i].contains(QStringLiteral("{ F")) && b.terms.size() < 6) {
        const QString l = lines[i++];
        RegTerm t;
        // CNST anywhere in the first 19 columns marks the constant; any other term's symbol is
        // columns 13-16.
        t.symbol = l.left(19).contains(QStringLiteral("CNST")) ? QStringLiteral("CNST") : l.mid(12, 4);
        t.token = l.mid(12, 6).trimmed();
        t.magnitude = l.mid(1, 9).trimmed();
        // The magnitude carries no sign; a '-' in column 1 makes the coefficient negative.
        t.coef = readNumber(t.magnitude) * (l.startsWith(u'-') ? -1.0 : 1.0);
        t.comment = l.mid(19);
        b.terms.push_back(t);
    }
    b.stats = line(i++);
    while (i < lines.size() && !lines[i].trimmed().isEmpty())
        b.further << lines[i++];
    // Steps over the blank line that ends the further lines.
    ++i;
    while (i < lines.size() && !lines[i].contains(u'e')) {
        const QString r = lines[i++].trimmed();
        RegRow row;
        row.year = r.left(4).toInt();
        row.resid = r.mid(18, 7);
        row.fitted = r.mid(25, 7);
        QString rest = r.mid(32);
        // Caps the fields at ten; a row whose remainder never comes down to a lone ':' fails the
        // check below.
        while (rest.trimmed() != QStringLiteral(":") && !rest.isEmpty() && row.fields.size() < 10) {
            row.fields << rest.left(7);
            rest = rest.mid(7);
        }
        EXPECT_EQ(rest.trimmed(), QStringLiteral(":")) << key.toStdString() << " " << r.toStdString();
        b.rows.push_back(row);
    }
    // The first line holding an 'e' ended the rows, and that line is the footer.
    b.footer = line(i);
    return b;
}

// ---------------------------------------------------------------- the equations viewer's reading

struct PmHeader {
    // Index of the header line in the file, 0-based.
    int line = 0;
    // The number between column 2 and the ':'.
    int number = 0;
    QString text;
    // The words of the equation: the dependent first, then its terms.
    QString terms;
    bool definitional = false;
    QString dependent; // symbol
};

// Any line with a ':' among its first 7 characters counts as a header.
std::vector<PmHeader> readHeaders(const QStringList& pm)
{
    std::vector<PmHeader> out;
    for (int i = 0; i < pm.size(); ++i) {
        const qsizetype colon = pm[i].left(7).indexOf(u':');
        if (colon < 0)
            continue;
        PmHeader h;
        h.line = i;
        h.text = pm[i];
        bool ok = false;
        h.number = pm[i].mid(1, colon - 1).trimmed().toInt(&ok);
        EXPECT_TRUE(ok) << "header number of line " << i + 1 << ": " << pm[i].toStdString();
        QString t = pm[i].mid(colon + 1);
        const qsizetype brace = t.indexOf(u'}');
        if (brace >= 0)
            t.truncate(brace);
        // Cutting at each mark in turn leaves the text before the earliest of them.
        for (QChar c : {QChar(u'@'), QChar(u':'), QChar(u';')}) {
            const qsizetype at = t.indexOf(c);
            if (at >= 0)
                t.truncate(at);
        }
        h.terms = t.trimmed();
        h.definitional = pm[i].contains(u'=');
        // Symbols are four characters, so the dependent is the first four characters of the terms.
        h.dependent = h.terms.left(4);
        out.push_back(h);
    }
    return out;
}

// The sign stands in column 4 and the magnitude is the first word from column 5 on; a line of
// three characters or fewer counts as positive.
double coefficientLine(const QString& l)
{
    const double sign = l.size() > 3 && l[3] == u'-' ? -1.0 : 1.0;
    return sign * readNumber(l.mid(4).split(u' ', Qt::SkipEmptyParts).value(0));
}

// The viewer's rule: the first line from the second after the header on that
// holds the token's symbol.
double coefficientBySymbol(const QStringList& pm, int headerLine, const QString& token)
{
    // The search starts two lines below the header, and the first line holding the token's first
    // four characters wins. So with two lags of one series, both tokens get the first of their
    // lines.
    for (int i = headerLine + 2; i < pm.size(); ++i)
        if (pm[i].contains(token.left(4)))
            return coefficientLine(pm[i]);
    ADD_FAILURE() << "no line holds " << token.toStdString();
    return 0.0;
}

// The same with the whole token (symbol and marks) as the word looked for.
double coefficientByToken(const QStringList& pm, int headerLine, const QString& token)
{
    // The lookarounds stop the token from matching inside a longer one: KSTF does not match in
    // KSTF1, and KSTF1 does not match in KSTF12 or #KSTF1.
    const QRegularExpression re(QStringLiteral("(?<![A-Z0-9#%])") + QRegularExpression::escape(token)
                                + QStringLiteral("(?![A-Z0-9#%])"));
    for (int i = headerLine + 2; i < pm.size(); ++i)
        if (re.match(pm[i]).hasMatch())
            return coefficientLine(pm[i]);
    ADD_FAILURE() << "no line holds " << token.toStdString();
    return 0.0;
}

// ---------------------------------------------------------------- the model at a solution

// The model solved for one data year with the given theories: every equation of
// the chosen theories holds in it, to the last digits.
struct Solution {
    // Rows 1-3 are the last three data years, and row 3 is the year solved. X holds the exogenous
    // values, Z the endogenous values that the sweeps change, and YD the endogenous data values
    // that lags read.
    ModelArray X{}, Z{}, YD{};
    // Starts at 1.0 so that the first sweep runs.
    double change = 1.0; // largest relative change of the last sweep
};

Solution solveYear(const SeriesData& d, const ByteTable& path)
{
    Solution s;
    for (int r = 1; r <= 3; ++r) {
        // Row r takes observation nObs - 3 + r; with 33 observations, rows 1-3 are observations
        // 31-33.
        const auto o = static_cast<size_t>(d.nObs - 3 + r);
        const auto ur = static_cast<size_t>(r);
        for (int k = 1; k <= NExo; ++k)
            s.X[ur][static_cast<size_t>(k)] = d.obs[static_cast<size_t>(VarX(k))][o];
        for (int k = 1; k <= NEndo; ++k)
            s.Z[ur][static_cast<size_t>(k)] = s.YD[ur][static_cast<size_t>(k)] = d.obs[static_cast<size_t>(VarZ(k))][o];
    }
    const CorrRow cpy{};
    Row prev = s.Z[3];
    // Sweeps until no endogenous value of row 3 moves at all, or for 5000 sweeps; callers check
    // change to tell the two apart.
    for (int sweep = 0; sweep < 5000 && s.change > 0.0; ++sweep) {
        // prev is the previous sweep's row 3, which is compared with the new one below.
        const EquationResult r = EvaluateEquations(3, path, s.X, cpy, s.Z, prev, s.YD);
        EXPECT_TRUE(r.ok()) << "equation of Z" << r.variable;
        if (!r.ok())
            break;
        s.change = 0.0;
        for (int k = 1; k <= NEndo; ++k) {
            const auto u = static_cast<size_t>(k);
            // The floor of 1e-300 keeps a zero value from causing a division by zero.
            s.change = std::max(s.change, std::fabs(s.Z[3][u] - prev[u]) / std::max(1e-300, std::fabs(s.Z[3][u])));
        }
        prev = s.Z[3];
    }
    return s;
}

// Values at the solution, by token: symbol, marks and lag.
struct TokenValues {
    const Solution& s;
    const SeriesData& d;

    // Variables up to NExo are exogenous and read from X. An endogenous variable at lag 0 is the
    // solved value; at a lag it is the data in YD row 3 - lag, so lag 1 reads row 2.
    double level(const QString& sym, int lag) const
    {
        const int v = d.varOf(sym);
        EXPECT_GT(v, 0) << sym.toStdString();
        const auto row = static_cast<size_t>(3 - lag);
        if (v <= NExo)
            return s.X[row][static_cast<size_t>(v)];
        return lag == 0 ? s.Z[3][static_cast<size_t>(v - NExo)] : s.YD[row][static_cast<size_t>(v - NExo)];
    }
    // '#' is the logarithm and '%' the percentage change from the year before the lag to the lag's
    // year; any other mark gives the level.
    double inForm(const QString& sym, QChar form, int lag) const
    {
        if (form == u'#')
            return std::log(level(sym, lag));
        if (form == u'%')
            return PctChange(level(sym, lag + 1), level(sym, lag));
        return level(sym, lag);
    }
    // A token of the listings: "XGSF#1", "KSTF2", "MGSP%". The form is the
    // equation's; the digit is the lag.
    double token(const QString& tok, QChar form) const
    {
        // The last digit after the symbol is the lag; the marks are ignored, so the caller passes
        // the form.
        int lag = 0;
        for (QChar c : tok.mid(4))
            if (c.isDigit())
                lag = c.digitValue();
        return inForm(tok.left(4), form, lag);
    }
};

// A formula of the listings' texts: numbers, symbols (a trailing digit is the lag),
// + - * /, brackets and g(symbol), the percentage change.
class Formula {
public:
    // A recursive descent parser: sum handles + and -, product handles * and /, and factor handles
    // brackets, g(...), numbers and symbols. Both loops fold left, so 'a - b - c' is (a - b) - c
    // and 'a / b * c' is (a / b) * c. Bare symbols are read at their level.
    Formula(const QString& text, const TokenValues& values) : s_(text), v_(values) {}
    // The whole text must be used up; leftover text fails the check, and the value read so far is
    // still returned.
    double value()
    {
        const double x = sum();
        skip();
        EXPECT_EQ(pos_, s_.size()) << "unread text in " << s_.toStdString();
        return x;
    }

private:
    void skip()
    {
        while (pos_ < s_.size() && s_[pos_] == u' ')
            ++pos_;
    }
    bool eat(QChar c)
    {
        skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    double sum()
    {
        double x = product();
        for (;;) {
            if (eat(u'+'))
                x += product();
            else if (eat(u'-'))
                x -= product();
            else
                return x;
        }
    }
    double product()
    {
        double x = factor();
        for (;;) {
            if (eat(u'*'))
                x *= factor();
            else if (eat(u'/'))
                x /= factor();
            else
                return x;
        }
    }
    // Takes letters, digits and '.', so a number such as 12.5 and a token such as KSTF2 are each
    // one word.
    QString word()
    {
        const qsizetype b = pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == u'.'))
            ++pos_;
        return s_.mid(b, pos_ - b);
    }
    double factor()
    {
        skip();
        if (eat(u'(')) {
            const double x = sum();
            EXPECT_TRUE(eat(u')')) << s_.toStdString();
            return x;
        }
        const QString w = word();
        if (w == QStringLiteral("g")) {
            EXPECT_TRUE(eat(u'(')) << s_.toStdString();
            const QString sym = word();
            EXPECT_TRUE(eat(u')')) << s_.toStdString();
            // g(symbol) is the percentage change of the symbol, at its lag digit if it has one.
            return v_.token(sym, u'%');
        }
        // A word starting with a digit is a number. Anything else must be a symbol of at least
        // four characters, which also catches an empty word.
        if (!w.isEmpty() && w[0].isDigit())
            return readNumber(w);
        EXPECT_GE(w.size(), 4) << "not a symbol: '" << w.toStdString() << "' in " << s_.toStdString();
        return v_.token(w, u' ');
    }

    QString s_;
    const TokenValues& v_;
    qsizetype pos_ = 0;
};

// The key is what follows the first ';' of a theory line, trimmed; a line without ';' gives an
// empty key.
QString keyOf(const QString& theoryLine)
{
    const qsizetype sc = theoryLine.indexOf(u';');
    return sc < 0 ? QString() : theoryLine.mid(sc + 1).trimmed();
}

} // namespace

// ---------------------------------------------------------------- tests

TEST(Listings, ShippedFilesAreWhatTheToolMakes)
{
    const Shipped& s = shipped();
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    // Compares line by line and reports only the first difference in a file. value() gives an
    // empty string past the end, so the size checks also catch a file that differs only by a
    // trailing empty line.
    auto same = [](const QString& name, const QStringList& file, const QStringList& made) {
        for (int i = 0; i < std::max(file.size(), made.size()); ++i) {
            const QString a = file.value(i), b = made.value(i);
            if (a != b || i >= file.size() || i >= made.size()) {
                ADD_FAILURE() << "data/" << name.toStdString() << " line " << i + 1 << " is\n  '" << a.toStdString()
                              << "'\nbut the series give\n  '" << b.toStdString()
                              << "'\nRemake the listings: build/tools/estimate/vemla-estimate data";
                return;
            }
        }
    };
    for (int lang = 0; lang < NLang; ++lang) {
        const auto l = static_cast<size_t>(lang);
        same(RegFileName(lang), s.reg[l], s.made.reg[l]);
        same(ModelFileName(lang), s.pm[l], s.made.pm[l]);
    }
    same(EquationsFileName(), s.eqs, s.made.equations);
}

TEST(RegressionListing, EveryTheoryKeyIsAKeyLine)
{
    const Shipped& s = shipped();
    for (int lang = 0; lang < NLang; ++lang) {
        const auto l = static_cast<size_t>(lang);
        // Each language's theory file has 19 lines, one theory per line.
        ASSERT_EQ(s.theo[l].size(), 19);
        for (const QString& t : s.theo[l]) {
            const QString key = keyOf(t);
            const RegBlock b = readBlock(s.reg[l], key);
            ASSERT_GE(b.keyLine, 0) << LangCode(lang).toStdString() << ": no block for the theory key '" << key.toStdString() << "'";
            EXPECT_TRUE(b.header.contains(QStringLiteral(":="))) << key.toStdString();
            // The header begins with the dependent's symbol, which is the key's first four
            // characters.
            EXPECT_EQ(b.header.left(4), key.left(4)) << key.toStdString();
        }
    }
    // The keys that close a group keep their ";" in the listing.
    EXPECT_GE(findKeyLine(s.reg[0], QStringLiteral("CEPF-T5;")), 0);
    // Without its ';' the same key finds no line, since keys are compared whole.
    EXPECT_LT(findKeyLine(s.reg[0], QStringLiteral("CEPF-T5")), 0);
}

TEST(RegressionListing, EveryEstimatedLineOfTheEquationsFileIsAKeyLine)
{
    const Shipped& s = shipped();
    int estimated = 0;
    for (const QString& line : s.eqs) {
        // A line with '=' is a definition; every other line is an estimated equation led by its
        // key.
        if (line.contains(u'='))
            continue;
        ++estimated;
        // The key is the text before the first space.
        const QString key = line.left(line.indexOf(u' '));
        for (int lang = 0; lang < NLang; ++lang)
            EXPECT_GE(findKeyLine(s.reg[static_cast<size_t>(lang)], key), 0)
                << LangCode(lang).toStdString() << ": no block for '" << key.toStdString() << "'";
    }
    EXPECT_EQ(estimated, static_cast<int>(EstimatedEquations.size()));
}

// Every figure of every block, read by the course panel's columns, is what the
// least squares give on the shipped series.
TEST(RegressionListing, BlocksHoldTheEstimatesOfTheShippedSeries)
{
    const Shipped& s = shipped();
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    ASSERT_EQ(s.blocks.size(), 26u);
    const SeriesData& d = s.ds.series;
    for (int lang = 0; lang < NLang; ++lang) {
        for (const Block& blk : s.blocks) {
            const std::string where = LangCode(lang).toStdString() + " " + blk.key.toStdString();
            const RegBlock b = readBlock(s.reg[static_cast<size_t>(lang)], blk.key);
            ASSERT_GE(b.keyLine, 0) << where;
            const Estimate& e = blk.est;
            const OlsFit& f = e.fit;
            const Form form = e.alt.form;
            EXPECT_TRUE(b.header.startsWith(TermToken(d, e.alt.dependent, form, 0) + u' ')) << where;
            int fLines = 0; // the statistics line is the block's only line with "{ F"
            // The window runs from the key line over 8 + rows + terms lines; a second '{ F' in it
            // would be a second statistics line to a reader of the block.
            for (int i = b.keyLine; i < b.keyLine + 8 + static_cast<int>(b.rows.size()) + static_cast<int>(b.terms.size()); ++i)
                fLines += s.reg[static_cast<size_t>(lang)].value(i).contains(QStringLiteral("{ F")) ? 1 : 0;
            EXPECT_EQ(fLines, 1) << where;

            // Terms: the constant first, then the regressors in the model's order.
            ASSERT_EQ(b.terms.size(), e.regressors.size() + 1) << where;
            // At most six term lines, the limit that readBlock reads to.
            ASSERT_LE(b.terms.size(), 6u) << where;
            for (size_t j = 0; j < b.terms.size(); ++j) {
                const RegTerm& t = b.terms[j];
                if (j == 0) {
                    EXPECT_EQ(t.symbol, QStringLiteral("CNST")) << where;
                } else {
                    EXPECT_EQ(t.symbol, d.sym[static_cast<size_t>(e.regressors[j - 1].var)]) << where;
                    EXPECT_EQ(t.token, TermToken(d, e.regressors[j - 1], form)) << where;
                }
                // Each printed coefficient must equal the fitted one to within half a unit of its
                // last shown digit. f.coef[0] is the constant, so term j matches f.coef[j].
                EXPECT_NEAR(t.coef, f.coef[j], halfUnit(t.magnitude) * 1.000001) << where << " term " << j + 1;
                // The t-value is the comment's first word, after a leading '{' if there is one.
                const QString tv = t.comment.trimmed().remove(0, t.comment.trimmed().startsWith(u'{') ? 1 : 0).split(u' ', Qt::SkipEmptyParts).value(0);
                EXPECT_NEAR(readNumber(tv), f.tValue[j], halfUnit(tv) * 1.000001) << where << " t-value of term " << j + 1;
            }

            // Statistics line, by its columns.
            const QString st = b.stats;
            // The first 23 columns hold '{ F', the F value and '(regression df,residual df)'.
            static const QRegularExpression fRe(QStringLiteral("^\\{ F *([0-9.]+) \\((\\d+),(\\d+)\\) *$"));
            const auto fm = fRe.match(st.left(23));
            ASSERT_TRUE(fm.hasMatch()) << where << ": " << st.toStdString();
            EXPECT_NEAR(readNumber(fm.captured(1)), f.f, halfUnit(fm.captured(1)) * 1.000001) << where;
            EXPECT_EQ(fm.captured(2).toInt(), f.dfRegression) << where;
            EXPECT_EQ(fm.captured(3).toInt(), f.dfResidual) << where;
            // Columns 24-36 hold RR, 37-45 DW, 47-56 SD, and column 57 on holds Ro with the
            // estimation period. RR is checked to 0.00005 and DW to 0.005.
            const QString rr = st.mid(23, 13);
            ASSERT_TRUE(rr.contains(QStringLiteral("RR"))) << where;
            EXPECT_NEAR(readNumber(rr.mid(rr.indexOf(QStringLiteral("RR")) + 2)), f.rSquared, 0.00005) << where;
            const QString dw = st.mid(36, 9);
            ASSERT_TRUE(dw.contains(QStringLiteral("DW"))) << where;
            EXPECT_NEAR(readNumber(dw.mid(dw.indexOf(QStringLiteral("DW")) + 2)), f.durbinWatson, 0.005) << where;
            const QString sd = st.mid(46, 10).trimmed();
            ASSERT_TRUE(sd.startsWith(QStringLiteral("SD"))) << where;
            EXPECT_NEAR(readNumber(sd.mid(2)), f.residualSd, halfUnit(sd.mid(2)) * 1.000001) << where;
            const QString ro = st.mid(56);
            ASSERT_TRUE(ro.startsWith(QStringLiteral("Ro"))) << where;
            EXPECT_NEAR(readNumber(ro.mid(2, 5)), f.rho, 0.005) << where; // "= " + characters 3-7 in the Rho window
            EXPECT_TRUE(ro.contains(QStringLiteral("(%1-%2)").arg(e.firstYear(d)).arg(e.lastYear(d)))) << where;
            // The further lines name the same period.
            EXPECT_TRUE(b.further.join(u' ').contains(QStringLiteral("%1-%2").arg(e.firstYear(d)).arg(e.lastYear(d)))) << where;

            // Residual rows: the last years of the series, one term-value field per
            // explanatory term, constant + coefficients x fields = fitted.
            ASSERT_EQ(static_cast<int>(b.rows.size()), f.n) << where;
            // There are at most 40 rows, and the last row is the last year of the data.
            ASSERT_LE(b.rows.size(), 40u) << where;
            EXPECT_EQ(b.rows.back().year, d.year(d.nObs)) << where;
            for (size_t i = 0; i < b.rows.size(); ++i) {
                const RegRow& r = b.rows[i];
                const std::string row = where + " " + std::to_string(r.year);
                // Rows run year by year from the first estimated year.
                EXPECT_EQ(r.year, e.firstYear(d) + static_cast<int>(i)) << row;
                EXPECT_NEAR(readNumber(r.resid), f.resid[i], halfUnit(r.resid) * 1.000001) << row;
                EXPECT_NEAR(readNumber(r.fitted), f.fitted[i], halfUnit(r.fitted) * 1.000001) << row;
                ASSERT_EQ(static_cast<size_t>(r.fields.size()), e.regressors.size()) << row;
                ASSERT_LE(r.fields.size(), 5) << row;
                // Rebuilds the fitted value from the printed figures: the constant plus each
                // coefficient times its field. The tolerance adds each figure's rounding: half a
                // unit of the constant and of the fitted value, plus |x| times half a unit of the
                // coefficient and |coef| times half a unit of x. Example: coefficient 0.50 (half
                // unit 0.005) and field 100.0 (0.05) add 0.5 + 0.025.
                double sum = b.terms[0].coef;
                double tol = halfUnit(b.terms[0].magnitude) + halfUnit(r.fitted);
                for (size_t j = 0; j < e.regressors.size(); ++j) {
                    const double x = readNumber(r.fields[static_cast<qsizetype>(j)]);
                    EXPECT_NEAR(x, e.x[j][i], halfUnit(r.fields[static_cast<qsizetype>(j)]) * 1.000001) << row;
                    const RegTerm& t = b.terms[j + 1];
                    sum += t.coef * x;
                    tol += std::fabs(x) * halfUnit(t.magnitude) + std::fabs(t.coef) * halfUnit(r.fields[static_cast<qsizetype>(j)]);
                }
                EXPECT_NEAR(sum, readNumber(r.fitted), tol * 1.000001) << row;
            }
            // The footer holds an 'e'. From column 19, its words are the residual's 'e' and one
            // more word, then the regressors' tokens in the model's order.
            EXPECT_TRUE(b.footer.contains(u'e')) << where;
            QStringList names = b.footer.mid(18).split(u' ', Qt::SkipEmptyParts);
            ASSERT_EQ(static_cast<size_t>(names.size()), e.regressors.size() + 2) << where;
            for (size_t j = 0; j < e.regressors.size(); ++j)
                EXPECT_EQ(names[static_cast<qsizetype>(j + 2)], TermToken(d, e.regressors[j], form)) << where;
        }
    }
}

TEST(Listings, EverySymbolIsASymbolOfTheHeadingFile)
{
    const Shipped& s = shipped();
    // CNST is not a series and is skipped; every other symbol must be one of the heading file's.
    auto check = [&s](const QString& sym, const std::string& where) {
        if (sym != QStringLiteral("CNST")) {
            EXPECT_TRUE(s.symbols.contains(sym)) << where << ": '" << sym.toStdString() << "' is not in the heading file";
        }
    };
    // Matches four capitals that start a word and are followed by an optional # or %, an optional
    // digit and the word's end, or by a mark. XGSF, XGSF#1, KSTF2 and MGSP% match; the first four
    // capitals of a longer capital word do not.
    static const QRegularExpression token(QStringLiteral("\\b[A-Z]{4}(?=[#%]?\\d?\\b|[#%])"));
    for (int lang = 0; lang < NLang; ++lang) {
        const auto l = static_cast<size_t>(lang);
        for (const Block& blk : s.blocks) {
            const RegBlock b = readBlock(s.reg[l], blk.key);
            const std::string where = RegFileName(lang).toStdString() + " " + blk.key.toStdString();
            check(blk.key.left(4), where);
            check(b.header.left(4), where);
            for (const RegTerm& t : b.terms)
                check(t.symbol, where);
            const QStringList footer = b.footer.mid(18).split(u' ', Qt::SkipEmptyParts);
            for (qsizetype j = 1; j < footer.size(); ++j) // after the residual's "e"
                check(footer[j].left(4), where);
        }
        for (const PmHeader& h : readHeaders(s.pm[l])) {
            const std::string where = ModelFileName(lang).toStdString() + " equation " + std::to_string(h.number);
            if (h.definitional) {
                check(h.terms.left(4), where);
                // A definitional header's terms are the dependent and '=', then five characters
                // per term: an operator, and a four-letter symbol from c + 1.
                for (qsizetype c = 5; c < h.terms.size(); c += 5)
                    check(h.terms.mid(c + 1, 4), where);
            } else {
                for (const QString& w : h.terms.split(u' ', Qt::SkipEmptyParts))
                    check(w.left(4), where);
            }
            // and every symbol of the equation's own lines
            for (int i = h.line + 1; i < s.pm[l].size() && !s.pm[l][i].startsWith(QStringLiteral("{ F")); ++i) {
                const QString code = s.pm[l][i].left(s.pm[l][i].indexOf(u'{') < 0 ? s.pm[l][i].size() : s.pm[l][i].indexOf(u'{'));
                auto it = token.globalMatch(code);
                while (it.hasNext())
                    check(it.next().captured(), where);
            }
        }
    }
    for (const QString& line : s.eqs) {
        // An estimated line's key is left out; only its equation text is scanned.
        const QString text = line.contains(u'=') ? line : line.mid(line.indexOf(u' '));
        check(line.left(4), "equations file: " + line.toStdString());
        auto it = token.globalMatch(text);
        while (it.hasNext())
            check(it.next().captured(), "equations file: " + line.toStdString());
    }
}

// The model listing has 73 numbered equations, in order, each ending with its
// "{ F" line; the estimated ones with the statistics line of their block.
TEST(ModelListing, HeadersAsTheEquationsViewerReadsThem)
{
    const Shipped& s = shipped();
    for (int lang = 0; lang < NLang; ++lang) {
        const auto l = static_cast<size_t>(lang);
        const std::string file = ModelFileName(lang).toStdString();
        const auto headers = readHeaders(s.pm[l]);
        ASSERT_EQ(headers.size(), 73u) << file;
        ASSERT_EQ(ListingEquationCount(), 73);
        QSet<QString> dependents;
        int definitional = 0;
        for (size_t n = 0; n < headers.size(); ++n) {
            const PmHeader& h = headers[n];
            const std::string where = file + " equation " + std::to_string(h.number);
            // Headers are numbered 1 to 73 in file order.
            EXPECT_EQ(h.number, static_cast<int>(n) + 1) << where;
            dependents.insert(h.dependent);
            definitional += h.definitional ? 1 : 0;
            if (h.definitional) {
                // The terms read as four symbol characters and '=', then one operator and symbol
                // per five characters, so their length is 5 plus a multiple of 5.
                EXPECT_EQ(h.terms.mid(4, 1), QStringLiteral("=")) << where;
                EXPECT_EQ((h.terms.size() - 5) % 5, 0) << where;
                const bool multiplicative = h.terms.contains(u'*') || h.terms.contains(u'/');
                if (multiplicative) {
                    EXPECT_EQ(h.terms.size(), 15) << where << ": a product has two factors";
                }
            } else {
                // Each estimated header lists CNST among its words, except KSTF's.
                EXPECT_TRUE(h.terms.split(u' ').contains(QStringLiteral("CNST")) || h.dependent == QStringLiteral("KSTF")) << where;
            }
            // The equation's text ends with a line that begins with "{ F".
            const int end = n + 1 < headers.size() ? headers[n + 1].line : static_cast<int>(s.pm[l].size());
            int fLine = -1;
            for (int i = h.line + 1; i < end && fLine < 0; ++i)
                if (s.pm[l][i].startsWith(QStringLiteral("{ F")))
                    fLine = i;
            ASSERT_GE(fLine, 0) << where;
            // An estimated equation names its regression block after the header.
            const QString note = h.text.mid(h.text.indexOf(u'}') + 1).trimmed();
            if (note.startsWith(QStringLiteral("{ ")) && !h.definitional) {
                const QString key = note.mid(2).split(u' ').value(0);
                const RegBlock b = readBlock(s.reg[l], key);
                ASSERT_GE(b.keyLine, 0) << where << ": no block " << key.toStdString();
                EXPECT_EQ(s.pm[l][fLine], b.stats) << where;
            }
        }
        // There are 73 headers but 60 dependents, so the other 13 headers are further alternatives
        // of a dependent already counted.
        EXPECT_EQ(dependents.size(), 60) << file;
        EXPECT_EQ(definitional, 46) << file;
    }
}

// Every equation of the model listing, read by the viewer's rules, gives what the
// model's own equation block gives from the same values: so the listing's
// symbols, lags, forms and coefficients are the model's.
TEST(ModelListing, EveryEquationIsTheModels)
{
    const Shipped& s = shipped();
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    const SeriesData& d = s.ds.series;
    // The basic theory of each endogenous variable, one byte per equation.
    ByteTable basic{};
    for (int k = 1; k <= NEndo; ++k)
        basic[static_cast<size_t>(k)] = static_cast<std::uint8_t>(s.ds.basicPath[static_cast<size_t>(k)]);
    // The model solved with the basic theories; another theory's equation is
    // evaluated by one sweep from that solution, in which every equation before
    // it gives back its own value, so it sees the same inputs as the listing.
    const Solution base = solveYear(d, basic);
    // change must have fallen below 1e-13, not merely stopped at the sweep cap.
    ASSERT_LT(base.change, 1e-13) << "the model does not settle with the basic theories";
    const TokenValues values{base, d};
    // alt 0 means an equation without alternatives; it and the basic alternative take the
    // solution's value. Any other alternative is switched in alone and evaluated by one sweep from
    // the solution, with the solution's row 3 as the previous values.
    auto modelValue = [&](int endo, int alt) {
        if (alt == 0 || alt == basic[static_cast<size_t>(endo)])
            return base.Z[3][static_cast<size_t>(endo)];
        ByteTable path = basic;
        path[static_cast<size_t>(endo)] = static_cast<std::uint8_t>(alt);
        ModelArray z = base.Z;
        const EquationResult r = EvaluateEquations(3, path, base.X, CorrRow{}, z, base.Z[3], base.YD);
        EXPECT_TRUE(r.ok()) << "equation of Z" << r.variable;
        return z[3][static_cast<size_t>(endo)];
    };

    int literalExceptions = 0;
    for (int lang = 0; lang < NLang; ++lang) {
        const QStringList& pm = s.pm[static_cast<size_t>(lang)];
        const auto headers = readHeaders(pm);
        ASSERT_EQ(headers.size(), 73u);
        for (size_t n = 0; n < headers.size(); ++n) {
            const PmHeader& h = headers[n];
            const std::string where = ModelFileName(lang).toStdString() + " equation " + std::to_string(h.number);
            const int endo = d.varOf(h.dependent) - NExo;
            ASSERT_GE(endo, 1) << where;
            // Alternatives of one equation stand one after another.
            int alt = 0, first = static_cast<int>(n), last = static_cast<int>(n);
            while (first > 0 && headers[static_cast<size_t>(first - 1)].dependent == h.dependent)
                --first;
            while (last + 1 < static_cast<int>(headers.size()) && headers[static_cast<size_t>(last + 1)].dependent == h.dependent)
                ++last;
            if (last > first)
                alt = static_cast<int>(n) - first + 1;
            const double model = modelValue(endo, alt);

            if (h.definitional) {
                // The statement under the header is the definition...
                const QString body = pm[h.line + 1];
                const qsizetype a = body.indexOf(QStringLiteral(":=")), b = body.indexOf(u';');
                ASSERT_TRUE(a > 0 && b > a) << where << ": " << body.toStdString();
                EXPECT_EQ(body.left(a).trimmed(), h.dependent) << where;
                Formula f(body.mid(a + 2, b - a - 2), values);
                // The tolerance is 1e-12 relative plus 1e-12 absolute, so a zero model value still
                // has a margin.
                EXPECT_NEAR(f.value(), model, 1e-12 * std::fabs(model) + 1e-12) << where << ": " << body.toStdString();
                // ...and the header's terms give it up to a power of ten.
                const QChar form = h.text.contains(u'%') ? u'%' : u' ';
                std::vector<std::pair<QChar, double>> terms;
                for (qsizetype c = 5; c < h.terms.size(); c += 5)
                    terms.emplace_back(h.terms[c], values.inForm(h.terms.mid(c + 1, 4), form, 0));
                double v = 0.0;
                // Two terms joined by '*' or '/' make a product or a quotient; otherwise the terms
                // are summed with their signs.
                if (terms.size() == 2 && (terms[1].first == u'*' || terms[1].first == u'/'))
                    v = terms[1].first == u'*' ? terms[0].second * terms[1].second : terms[0].second / terms[1].second;
                else
                    for (const auto& [op, x] : terms)
                        v += op == u'-' ? -x : x;
                EXPECT_EQ(terms.front().first, u'+') << where;
                bool matches = false;
                // The header may show the value scaled by 1, 100, 1000, 0.01 or 0.001.
                for (double scale : {1.0, 100.0, 1000.0, 0.01, 0.001})
                    matches = matches || std::fabs(v * scale - model) <= 1e-12 * std::fabs(model) + 1e-12;
                EXPECT_TRUE(matches) << where << ": the header gives " << v << ", the model " << model;
                continue;
            }

            // An estimated equation's form comes from a '#' or '%' anywhere in the header text,
            // with '#' taking precedence.
            const QChar form = h.text.contains(u'#') ? u'#' : (h.text.contains(u'%') ? u'%' : u' ');
            const QStringList tokens = h.terms.split(u' ', Qt::SkipEmptyParts);
            ASSERT_GE(tokens.size(), 2) << where;
            double sum = 0.0, scale = 0.0;
            // Token 0 is the dependent; each remaining token is a term whose coefficient is found
            // both ways.
            for (qsizetype j = 1; j < tokens.size(); ++j) {
                const QString& tok = tokens[j];
                const double byToken = coefficientByToken(pm, h.line, tok);
                const double bySymbol = coefficientBySymbol(pm, h.line, tok);
                bool sharedSymbol = false;
                for (qsizetype i = 1; i < tokens.size(); ++i)
                    sharedSymbol = sharedSymbol || (i != j && tokens[i].left(4) == tok.left(4));
                // Where two tokens share a symbol, the symbol rule can give the first lag's line
                // for both, so a differing pair is counted instead of failed.
                if (sharedSymbol && bySymbol != byToken) {
                    ++literalExceptions; // two lags of one series: see README
                } else {
                    EXPECT_EQ(bySymbol, byToken) << where << " " << tok.toStdString();
                }
                // CNST contributes its coefficient alone.
                const double term = tok == QStringLiteral("CNST") ? byToken : byToken * values.token(tok, form);
                sum += term;
                scale += std::fabs(term);
            }
            // The model's value in the equation's form (the previous year from the data).
            const double lhs = form == u'#' ? std::log(model)
                : form == u'%'             ? PctChange(values.level(h.dependent, 1), model)
                                           : model;
            // The tolerance scales with the sum of the terms' sizes plus |lhs|, so terms that
            // cancel still get a margin proportional to their size.
            EXPECT_NEAR(sum, lhs, 1e-12 * (scale + std::fabs(lhs))) << where << ": " << h.text.toStdString();
        }
    }
    // Only the investment theories with the capital stock one and two years back
    // have two terms of one series.
    EXPECT_EQ(literalExceptions, 2 * NLang);
}

TEST(EquationsFile, OneLinePerEquationInTheModelsOrder)
{
    const Shipped& s = shipped();
    ASSERT_EQ(s.eqs.size(), 60);
    const SeriesData& d = s.ds.series;
    // The dependent variables in the order of the model listing, alternatives once.
    QStringList order;
    // Alternatives stand next to each other, so collapsing adjacent repeats gives each dependent
    // once.
    for (const PmHeader& h : readHeaders(s.pm[0]))
        if (order.isEmpty() || order.back() != h.dependent)
            order << h.dependent;
    ASSERT_EQ(order.size(), 60);

    // Theory-file line of each switchable equation's basic theory.
    std::map<int, QString> basicKey;
    // offset counts the theory lines of the groups before g, which holds when the file lists the
    // groups in the order 1 to NTheo. basicPath is 1-based, hence the - 1.
    int offset = 0;
    for (int g = 1; g <= NTheo; ++g) {
        const int endo = TheoEq[static_cast<size_t>(g)];
        basicKey[endo] = keyOf(s.theo[0].value(offset + s.ds.basicPath[static_cast<size_t>(endo)] - 1));
        // The lines of group g are those whose key starts with the dependent's symbol.
        for (const QString& t : s.theo[0])
            if (keyOf(t).startsWith(d.sym[static_cast<size_t>(VarZ(endo))]))
                ++offset;
    }

    QSet<int> estimated;
    for (int i = 0; i < s.eqs.size(); ++i) {
        const QString& line = s.eqs[i];
        const std::string where = "line " + std::to_string(i + 1) + ": " + line.toStdString();
        EXPECT_EQ(line.left(4), order[i]) << where;
        const int endo = d.varOf(line.left(4)) - NExo;
        if (line.contains(u'='))
            continue;
        estimated.insert(endo);
        const QString key = line.left(line.indexOf(u' '));
        EXPECT_FALSE(key.isEmpty()) << where;
        // A switchable equation's line carries its basic theory's key; any other estimated
        // equation is keyed as its symbol plus '-E'.
        if (basicKey.count(endo)) {
            EXPECT_EQ(key, basicKey[endo]) << where << ": the basic theory's key";
        } else {
            EXPECT_EQ(key, line.left(4) + QStringLiteral("-E")) << where;
        }
    }
    const QSet<int> engine(EstimatedEquations.begin(), EstimatedEquations.end());
    // The estimated lines must cover exactly the equations the engine estimates.
    EXPECT_EQ(estimated, engine);
}

// The definitions of the equations file hold in the model's solution.
TEST(EquationsFile, DefinitionsHoldInTheModel)
{
    const Shipped& s = shipped();
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    const SeriesData& d = s.ds.series;
    ByteTable path{};
    for (int k = 1; k <= NEndo; ++k)
        path[static_cast<size_t>(k)] = static_cast<std::uint8_t>(s.ds.basicPath[static_cast<size_t>(k)]);
    const Solution sol = solveYear(d, path);
    ASSERT_LT(sol.change, 1e-13);
    const TokenValues values{sol, d};
    int definitions = 0;
    for (const QString& line : s.eqs) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        ++definitions;
        // The left side is the symbol before '='; its value comes from row 3 of the solution.
        const double model = sol.Z[3][static_cast<size_t>(d.varOf(line.left(eq).trimmed()) - NExo)];
        Formula f(line.mid(eq + 1), values);
        EXPECT_NEAR(f.value(), model, 1e-12 * std::fabs(model) + 1e-12) << line.toStdString();
    }
    EXPECT_EQ(definitions, 47);
}

// The basic theory's six equations and the seven other estimated equations, estimated
// on the shipped series, say what the model says: every slope has the model's sign
// and lies within a factor of two of the model's coefficient or within two standard
// errors of it; no block is an exact fit (t under 100); Durbin-Watson 1.0-2.6.
TEST(RegressionListing, BasicEstimatesAgreeWithTheModel)
{
    const Shipped& s = shipped();
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    int basic = 0;
    for (const Block& blk : s.blocks) {
        const int endo = OrsoEquations()[static_cast<size_t>(blk.step)].endo;
        // A block of a switchable equation other than its basic theory is skipped; a block with a
        // single alternative always counts.
        if (blk.nAlt > 1 && blk.alt != s.ds.basicPath[static_cast<size_t>(endo)])
            continue;
        ++basic;
        const std::string where = blk.key.toStdString();
        const OlsFit& f = blk.est.fit;
        for (size_t j = 0; j < blk.est.regressors.size(); ++j) {
            // regressors[j].coef is the model's coefficient, and f.coef[j + 1] is the estimate,
            // since f.coef[0] is the constant.
            const double model = blk.est.regressors[j].coef, estimate = f.coef[j + 1];
            const std::string term = where + " term " + std::to_string(j + 1);
            // The two have the same sign when their product is positive.
            EXPECT_GT(model * estimate, 0.0) << term << ": model " << model << ", estimate " << estimate;
            const double ratio = estimate / model;
            // Example: model 0.4 and estimate 0.9 give a ratio of 2.25, which passes only if the
            // two are at most 2 standard errors apart, that is, with a standard error of 0.25 or
            // more.
            EXPECT_TRUE((ratio >= 0.5 && ratio <= 2.0) || std::fabs(estimate - model) <= 2.0 * f.stdErr[j + 1])
                << term << ": model " << model << ", estimate " << estimate << " (standard error " << f.stdErr[j + 1] << ")";
            EXPECT_LT(std::fabs(f.tValue[j + 1]), 100.0) << term;
        }
        EXPECT_GE(f.durbinWatson, 1.0) << where;
        EXPECT_LE(f.durbinWatson, 2.6) << where;
    }
    EXPECT_EQ(basic, 13);
}
