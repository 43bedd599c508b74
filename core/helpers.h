#pragma once
// Number and text helpers used by every workbench: fixed-width number texts for
// grids, logs and reports, reading numbers typed by the user or stored in files,
// date stamps. Numbers are always written with "." as the decimal separator,
// whatever the locale; the readers accept "." and ",".

#include <QString>

namespace vemla {

class MessageSink;

// The program's name and version as it names itself: the about box, --version,
// the equations viewer's trace and the scenario files it writes.
inline constexpr char ProgramVersion[] = "Vemla V2.5.00";

// Percentage change from old to new; 999 when the old value is (nearly) zero.
double PctChange(double oldValue, double newValue);

// Current date as yyyymmdd, and date and time as yyyymmdd-hhmm.
QString DateStamp();
QString DateTimeStamp();

// x with the given decimals, right-aligned in at least `width` characters ("%w.df").
QString FixFmt(int width, int decimals, double x);
// What every formatter writes for a value that is not a finite number (a solution
// that failed): a mark no number looks like. The message of the failure explains it.
QString NonFiniteMark();

// Like FixFmt, with one blank before a decimal point and one more before a minus
// sign; the result may be longer than `width`.
QString NumStr(int width, int decimals, double x);

QString IntStr(long long n);
QString IntStrW(long long n, int width);
QString ZeroPadInt(long long n, int width);

// Blanks read as zeros, then the text as an integer; 0 when it does not read.
int BlankIntVal(const QString& s);

// Reads a number with "." or "," as separator. A text that does not read is
// reported as "Virheellinen " + text and read as 0.
double StrToReal(const QString& s, MessageSink& sink);
// The same without a message; *ok says whether the text read.
double StrToRealQuiet(const QString& s, bool* ok);

// s cut to n characters or padded with blanks to n characters.
QString PadStr(const QString& s, int n);

// Decimals (1..5) that show x with about n significant digits.
int SigDecimals(int n, double x);

// "+" or "-" followed by the trimmed number with SigDecimals(n, x) decimals.
QString SignedNumStr(int n, double x);
// " 1.86" for a non-negative x, " - 1.86" for a negative one.
QString SignedTermStr(int n, double x);

// Upper case of a line read from a file in the DOS code page 850 as Windows-1252.
QString UpperDos(const QString& s);

// Group 1..4 of item k of a policy environment, from the counts at the head of its
// file: nA instruments of the first kind, nAB = nA + nB, nC targets.
int PolItemGroup(int k, int nA, int nAB, int nC);

// Reads an integer like the run time does: optional sign and digits, nothing else.
bool parseInteger(const QString& s, long long* value);

} // namespace vemla
