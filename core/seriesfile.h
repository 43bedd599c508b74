#pragma once
// The series file: every annual time series of the program, loaded whole into a
// list of lines, and the variable-heading file that numbers the model's variables.
//
// Series file layout: a header of four meaningful lines (title, number of
// observations, first year, column captions; ";" starts a comment, blank lines
// are skipped), then for each series a heading line in fixed columns
// (1-4 symbol, 6 decimals, 8-53 heading, 54-65 unit, 66-80 source) followed by
// (NObs - 1) div 10 + 1 observation lines of ten 7-character fields holding the
// value times 10^decimals.

#include <QString>
#include <QStringList>
#include <array>

namespace vemla {

class MessageSink;

constexpr int MaxObs = 40;
// The years a series file may cover: four-digit calendar years.
constexpr int MinYear = 1000;
constexpr int MaxYear = 9999;

// One annual series. Obs[k] belongs to calendar year FirstYear + k - 1 (k = 1..40).
struct ObsReT {
    QString Syr;           // symbol, upper case (at most 4 characters)
    int nDr = 0;           // decimals
    QString Hdr;           // heading (46)
    QString Unr;           // unit (12)
    QString Sor;           // source (15)
    std::array<double, MaxObs + 1> Obs{}; // 1-based
};

// What a series search found.
enum class TreFind {
    Found,
    NotFound,       // the record holds the "Muuttuja puuttuu" heading and zeros
    NoDecimals,     // heading line too short for the decimals column (messages given)
    BadDecimals,    // decimals column not a digit (message given)
};

class SeriesFile {
public:
    explicit SeriesFile(MessageSink& sink) : sink_(&sink) {}

    // Loads a series file into TreLines; false when it cannot be read.
    bool load(const QString& path);
    // Loads the variable-heading file into HdgLines and fills VarSym; false when missing.
    bool loadHeadings(const QString& path);

    QString FindTreLine();
    // ReadTreFileBegin for a file the program can go on without: a fault is an
    // ordinary message and the answer false.
    bool TryReadTreFileBegin();
    void ReadTreFileBegin();
    TreFind GetOneTreVariable(const QString& Sym, ObsReT& rec);
    QString GetHeading(const QString& sym) const;

    // The heading-file name beside a series file: its path up to and including the
    // first "." of the file name, then "S" and the language code.
    static QString headingFileFor(const QString& treFile, const QString& lang);

    QStringList TreLines;
    // How many faults the last GetOneTreVariable reported in the observations.
    int ObsFaults = 0;
    QString TreFile;
    QString Title;
    int NObs = 0;
    int FirstYear = 0;
    int NObsLines = 0;
    int TreLine = 0;
    int SeriesNo = 0;
    QString Syz;
    QStringList HdgLines;
    QString HdgFile;
    std::array<QString, 101> VarSym{}; // 1-based

private:
    MessageSink* sink_;
};

} // namespace vemla
