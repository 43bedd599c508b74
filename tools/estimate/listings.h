#pragma once
// The model's own documentation, made from the model's equations and the series
// file: the regression listings (VemlaReg-SU.txt, VemlaReg-EN.txt), the model
// listings (VemlaPM-SU.pas, VemlaPM-EN.pas) and the equations file
// (Vemla71-yhtalot.txt). See tools/estimate/README.md for the layouts.

#include "tools/estimate/estimation.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vemla::est {

// Language index: 0 Finnish ("SU"), 1 English ("EN").
constexpr int NLang = 2;
QString LangCode(int lang);

// What the listings are made from: the data directory's series file, heading
// files, theory files and the basic theories of the assumption file.
struct DataSet {
    QString dir;
    SeriesData series;
    std::array<QStringList, NLang> hdg;  // heading files, line k = variable k
    std::array<QStringList, NLang> theo; // theory files, one line per alternative
    std::array<int, 61> basicPath{};     // the assumption file's theory per Z, 1 when none
};

bool LoadDataSet(const QString& dir, DataSet* out, QString* error);

// One estimated equation of the model: an alternative of a switchable equation or
// one of the other estimated equations.
struct Block {
    int step = 0;   // index of the equation in OrsoEquations()
    int alt = 1;    // alternative 1..nAlt
    int nAlt = 1;
    int number = 0; // the equation's number in the model listing
    QString key;
    std::array<QString, NLang> theory; // the theory's description (switchable equations only)
    Estimate est;
};

// The keys of the blocks: the theory files' keys for the switchable equations,
// the symbol and "-E" for the others. Estimates every block, in the model's order.
bool EstimateBlocks(const DataSet& ds, std::vector<Block>* blocks, QString* error);

struct Listings {
    std::array<QStringList, NLang> reg; // regression listings
    std::array<QStringList, NLang> pm;  // model listings
    QStringList equations;              // equations file
};

// Estimates every block and writes the five files' lines; the blocks are kept in
// *blocks when it is given.
bool MakeListings(const DataSet& ds, Listings* out, QString* error, std::vector<Block>* blocks = nullptr);

// File names in the work directory.
QString RegFileName(int lang);
QString ModelFileName(int lang);
QString EquationsFileName();

// Writes all five files, each whole or not at all.
bool WriteListings(const QString& outDir, const Listings& l, QString* error);

// The statistics line of a block: "{ F" with F and its degrees of freedom in
// columns 1-23, R squared in 24-36, Durbin-Watson in 37-45, the standard error of
// the estimate in 47-56, Rho and the estimation period from 57.
QString StatisticsLine(const Block& b, const SeriesData& d);

} // namespace vemla::est
