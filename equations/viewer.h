#pragma once
// The equations viewer without its widgets: the model listing ("VemlaPM-SU.pas" or
// "-EN.pas") read equation by equation, and for the equation shown the data of
// every variable, the value of every term year by year, the equation's error and
// the rows of its chart.
//
// Listing format. An equation begins with a header line whose first 7 characters
// hold ":"; its number stands between the first character and that ":". The text
// after the ":" up to the first "}" is the term list:
//   behavioural  "XGSF# XPUC# QGEF# CNST": the dependent variable, then the terms;
//                "#" logarithm, "%" percentage change, a digit the years back,
//                CNST the constant. The coefficient of a term is on the first line,
//                from the second after the header on, that holds its symbol: the
//                4th character is the sign, the next word the magnitude.
//   definitional "QGDF=+QSDF+CETF+IFTF+ISTF+FBTF": the defined symbol, then terms of
//                an operator and a 4-character symbol; "*" or "/" makes a product or
//                quotient of two. A constant factor at the end of the statement under
//                the header ("* 100", "/ 1000") scales it.
// "#" anywhere in the header puts a behavioural equation in logarithms, "%" puts
// the equation (of either kind) in percentage changes.
//
// For a behavioural equation the error in year t is
//   sum over terms of coefficient * term(t)  -  dependent(t),
// every variable in the equation's form; for a definition the terms combined as the
// definition says, minus the defined variable.

#include "core/seriesfile.h"
#include "model/session.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vemla {

class MessageSink;

constexpr int EqLast = 73;

// A header line of the listing.
struct EqHeader {
    int number = 0;
    int line = 0;       // index in the listing
    QString text;       // the whole line
    QString terms;      // the term list
    bool definitional = false;
};

// The headers of a listing in order.
std::vector<EqHeader> ListingHeaders(const QStringList& listing);

enum class EqForm { Level, Log, Pct };

struct EqTerm {
    QString token;      // as written: "XGSF#1", "CNST", "+QSDF"
    QString symbol;     // the series symbol (4 characters)
    int lag = 0;        // years back
    bool constant = false;
    double coef = 1.0;  // behavioural: from the body; definitional: +1 or -1
    QChar op = u'+';    // definitional: + - * /
};

struct ParsedEquation {
    EqHeader header;
    EqForm form = EqForm::Level;
    QString dependent;
    std::vector<EqTerm> terms;
    bool product = false, quotient = false; // definitional with two factors
    double scale = 1.0;                     // definitional: constant factor of the statement
    QStringList chartText;                  // header and body lines up to "{ F"
};

// Reads the equation whose header is at headers[k]. Coefficients are read with the
// program's number reader; a word that does not read is reported to the sink.
ParsedEquation ParseEquation(const QStringList& listing, const EqHeader& header, MessageSink& sink);

// One row of the chart: the dependent variable, a term or the error.
struct EqRow {
    QString caption;
    std::vector<double> values; // one per display year
    enum Kind { Dependent, Term, Error } kind = Term;
};

// What the viewer shows of one equation.
struct EquationDisplay {
    ParsedEquation eq;
    int firstObs = 0, lastObs = 0;  // display years as observation indices
    int yr0 = 1970;                 // observation i is the year yr0 + i
    QStringList memo;
    QStringList trace;              // lines for TmpFi.txt
    std::vector<EqRow> rows;
    std::vector<double> errors;     // per display year
    double meanError = 0;
    bool behavioural() const { return !eq.header.definitional; }
};

// Where the viewer gets its series and headings from.
struct EqData {
    std::function<ObsReT(const QString& symbol)> series;
    std::function<QString(const QString& symbol)> heading; // the heading line from column 6 on
    std::function<QString(int textNo)> text;
    int yr0 = 1970;
};

// The value of a variable in a form in observation i (0 for a logarithm of a value
// that is not positive, as the viewer shows it).
double ValueInForm(const ObsReT& rec, int i, EqForm form);

// Builds the text, the trace and the chart rows of an equation.
EquationDisplay DisplayEquation(const ParsedEquation& eq, const EqData& data, const QString& firstLine);

// The listing and the equation shown, with the viewer's buttons.
class EquationsViewer {
public:
    explicit EquationsViewer(MessageSink& sink) : sink_(&sink) {}

    // Entering the tab: the listing anew, the first equation on top.
    void load(const QStringList& listing);
    const QStringList& listing() const { return listing_; }
    const std::vector<EqHeader>& headers() const { return headers_; }
    int CurEq = 0;
    QString CurLine;
    int topLine() const { return top_ < 0 ? -1 : headers_[static_cast<size_t>(top_)].line; }
    const EqHeader* current() const { return top_ < 0 ? nullptr : &headers_[static_cast<size_t>(top_)]; }

    // The buttons; each returns whether the top equation changed.
    bool btnYhtBeg();
    bool btnYhtLft();
    bool btnYhtRgt();
    bool btnYhtEnd();
    bool btnYhtKttMaar();

private:
    int indexOfNumber(int number) const;
    bool show(int index);

    MessageSink* sink_;
    QStringList listing_;
    std::vector<EqHeader> headers_;
    int top_ = -1;
};

// The tab's engine: the listing of the user's language, the series of the model's
// series file, the display of the equation on top and its trace file.
class EquationsWorkbench {
public:
    explicit EquationsWorkbench(Session& session) : viewer(session.sink()), session_(session) {}

    // Entering the tab: the listing "VemlaPM-" + language + ".pas", the first equation.
    bool YhtalotMain();
    // Displays the equation on top and writes the trace to TmpFi.txt.
    void YhtOutputEquation();
    // A button of the viewer; the display follows when the top equation changed.
    void press(bool (EquationsViewer::*button)());

    EquationsViewer viewer;
    EquationDisplay display;
    QString kindText() const; // text 305 or 306

private:
    bool scratchRefused_ = false; // the scratch file could not be written this run
    Session& session_;
    QStringList pending_; // navigation lines for the trace
};

} // namespace vemla
