#pragma once
// The regression listing ("VemlaReg-SU.txt" / "-EN.txt"), block by block: what the
// course's regression panel shows and the stochastic simulation takes its residual
// spreads from.
//
// A block of the listing: a key line (":" among its first 9 characters, then the
// key), the dependent variable's line (with ":="), one line per term (column 1 the
// sign, 2-10 the magnitude, "{ * CNST" or "* " and the symbol in columns 13-16, the
// comment from column 20), the statistics line ("{ F": columns 1-23 F, 24-36 R²,
// 37-45 Durbin-Watson, 47-56 standard error, 57- Rho and the period), further
// lines, an empty line, then one row per year: columns 1-4 the year, 19-25 the
// residual, 26-32 the fitted value, then the values of the explanatory terms in
// 7-character fields up to a ":"; a line with an "e" ends the rows.
//
// Contributions: Contrib[n][1] is the constant and Contrib[n][m] adds term m's
// coefficient times its value, so the last column is the fitted value.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vemla {

class MessageSink;

constexpr int MaxRegTerms = 6, MaxRegRows = 40, MaxRegFields = 5;

struct RegTerm {
    QString label;    // columns 1-19
    QString comment;  // column 20 on
    QString symbol;   // columns 13-16, or "CNST"
    double coef = 0;
};

struct RegBlock {
    QString key;
    int keyLine = -1;
    QStringList text;               // the memo: key line, then the lines trimmed up to the empty one
    QString header;                 // the dependent variable's line
    std::vector<RegTerm> terms;     // at most six
    std::array<QString, 5> stats;   // F, R², DW, SD, Rho
    std::array<double, MaxRegTerms + 1> Coef{};
    std::vector<int> years;
    std::vector<double> Resid, Fitted;
    std::vector<std::array<double, MaxRegTerms + 1>> Contrib; // [n][1..NRegCols]
    int NRegCols = 1;
    QString dependent() const { return key.left(4); }
};

// The key of a listing line: the text after a ":" among its first 9 characters,
// else the whole line; trimmed.
QString RegKeyOf(const QString& line);

// Finds and reads the block of a key; false when the listing has no such key.
bool ReadRegBlock(const QStringList& RegLines, const QString& key, MessageSink& sink, RegBlock* out);

// The key of a theory-file line: the text after its first ";", trimmed.
QString TheoKeyOf(const QString& line);

} // namespace vemla
