/*
 * Formats and reads numbers independently of the locale. Every fixed-point formatter goes through
 * fixedText, which uses std::to_chars and therefore always writes "." and never a minus before a
 * zero result. The readers rest on parseInteger, which accepts only an optional sign followed by
 * digits. StrToRealQuiet reads a decimal by removing the separator, parsing the integer and
 * dividing by a power of ten. The remaining helpers pad text, choose decimals, upper-case text and
 * classify policy items.
 */
#include "core/helpers.h"

#include "core/messages.h"

#include <QDateTime>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vemla {

double PctChange(double oldValue, double newValue)
{
    // An old value whose magnitude is at most 1e-14 returns the 999 marker instead of dividing by
    // zero or by a near-zero value.
    if (std::fabs(oldValue) <= 1e-14)
        return 999.0;
    // Worked out in extended precision and rounded once, so that a change of exactly
    // one percent (100 -> 101) gives exactly 1.
    return static_cast<double>((static_cast<long double>(newValue) / oldValue - 1.0L) * 100.0L);
}

QString DateStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd"));
}

QString DateTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
}

namespace {

// Fixed-point text of x with `decimals` decimals, without padding. A value that
// rounds to zero is written without a minus sign.
QString fixedText(int decimals, double x)
{
    if (decimals < 0)
        decimals = 0;
    if (!std::isfinite(x))
        return NonFiniteMark();
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    // A result made only of "-", "0" and "." loses its sign. For example, -0.004 with 2 decimals
    // gives "-0.00", which becomes "0.00".
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QString NonFiniteMark()
{
    return QStringLiteral("###");
}

QString FixFmt(int width, int decimals, double x)
{
    // rightJustified pads but never cuts, so a text longer than the width is kept whole.
    return fixedText(decimals, x).rightJustified(width, u' ');
}

QString NumStr(int width, int decimals, double x)
{
    // Worked example: NumStr(8, 2, -1.5) starts as "-1.50", gets a blank for the point and another
    // for the minus, giving "  -1.50", and is then padded to "   -1.50". With 0 decimals there is
    // no point, so only the minus earns a blank.
    QString s = fixedText(decimals, x);
    if (s.contains(u'.'))
        s.prepend(u' ');
    if (s.contains(u'-'))
        s.prepend(u' ');
    return s.rightJustified(width, u' ');
}

QString IntStr(long long n)
{
    return QString::number(n);
}

QString IntStrW(long long n, int width)
{
    return QString::number(n).rightJustified(width, u' ');
}

QString ZeroPadInt(long long n, int width)
{
    // Leading blanks are turned into zeros up to the first other character, so ZeroPadInt(42, 5)
    // gives "00042".
    QString s = IntStrW(n, width);
    for (auto& c : s) {
        if (c != u' ')
            break;
        c = u'0';
    }
    return s;
}

bool parseInteger(const QString& s, long long* value)
{
    // An empty text, a lone sign, any blank or any other character makes the read fail, and *value
    // is then left untouched.
    if (s.isEmpty())
        return false;
    qsizetype i = 0;
    bool neg = false;
    if (s[0] == u'+' || s[0] == u'-') {
        neg = s[0] == u'-';
        i = 1;
    }
    if (i >= s.size())
        return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        // The read stops with false before v * 10 + 9 could exceed LLONG_MAX.
        if (v > (LLONG_MAX - 9) / 10)
            return false;
        v = v * 10 + (c - u'0');
    }
    *value = neg ? -v : v;
    return true;
}

int BlankIntVal(const QString& s)
{
    QString t = s;
    // Every blank becomes a zero before the read, so " 7" reads as 7 and "1 2" reads as 102. A
    // text that still does not read gives 0.
    t.replace(u' ', u'0');
    long long v = 0;
    if (!parseInteger(t, &v))
        return 0;
    return static_cast<int>(v);
}

double StrToRealQuiet(const QString& s, bool* ok)
{
    *ok = true;
    // An empty text reads as 0 and still counts as read. The first "." is used as the separator,
    // and a "," is looked for only when there is no "." at all.
    const QString text = s.isEmpty() ? QStringLiteral("0") : s;
    qsizetype p = text.indexOf(u'.');
    if (p < 0)
        p = text.indexOf(u',');
    long long v = 0;
    if (p < 0) {
        if (parseInteger(text.trimmed(), &v))
            return static_cast<double>(v);
        *ok = false;
        return 0.0;
    }
    // Worked example: "12,5" has p = 2, so t is "125" with one fraction digit, and the result is
    // 125 / 10 = 12.5. A second separator stays in t, so the integer read fails.
    const QString t = (text.left(p) + text.mid(p + 1)).trimmed();
    if (!parseInteger(t, &v)) {
        *ok = false;
        return 0.0;
    }
    // The fraction length counts from the separator to the end of the text as given.
    const long double digits = static_cast<long double>(text.size() - (p + 1));
    const long double power = std::exp(std::log(10.0L) * digits);
    return static_cast<double>(static_cast<long double>(v) / power);
}

double StrToReal(const QString& s, MessageSink& sink)
{
    bool ok = false;
    const double v = StrToRealQuiet(s, &ok);
    // The message carries the original text, and the caller still gets 0.
    if (!ok)
        sink.message(sink.invalidNumberText + u' ' + s);
    return v;
}

QString PadStr(const QString& s, int n)
{
    if (s.size() >= n)
        return s.left(n);
    return s.leftJustified(n, u' ');
}

// The decimal count is the largest i in 0..5 for which |x| * 10^i stays below 10^m. For example, n
// = 3 and x = 1.86 give 2 decimals, so the number shows as 1.86. For x = 5000 no i qualifies, so d
// is 0 and the function returns 1. For x = 0 every i qualifies, so the result is 5.
int SigDecimals(int n, double x)
{
    static constexpr double kPow10[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};
    const int m = n < 0 ? 0 : (n > 5 ? 5 : n);
    const double f = std::fabs(x);
    int d = n;
    if (f >= kPow10[m])
        d = 0;
    if (f <= 1.0 / kPow10[m])
        d = m;
    for (int i = 0; i <= 5; ++i)
        if (f * kPow10[i] < kPow10[m])
            d = i;
    return d == 0 ? 1 : d;
}

QString SignedNumStr(int n, double x)
{
    // Zero counts as non-negative, so it gets "+". The sign is taken before the absolute value is
    // formatted.
    const QString sign = x >= 0 ? QStringLiteral("+") : QStringLiteral("-");
    return sign + FixFmt(8, SigDecimals(n, x), std::fabs(x)).trimmed();
}

QString SignedTermStr(int n, double x)
{
    const QString s = QStringLiteral(" ") + (x >= 0 ? u'+' : u'-') + QStringLiteral(" ")
        + FixFmt(8, SigDecimals(n, x), std::fabs(x)).trimmed();
    // For a non-negative x, " + 1.86" loses its first two characters and becomes " 1.86", keeping
    // at most 9 characters. A negative x keeps the full " - 1.86".
    if (x >= 0)
        return s.mid(2, 9);
    return s;
}

QString UpperDos(const QString& s)
{
    QString out = s;
    for (auto& c : out) {
        // Four specific characters are each swapped for another one. Apart from these, only ASCII
        // a–z is upper-cased, and any other character passes through unchanged.
        switch (c.unicode()) {
        case 0x201E: c = QChar(0x017D); break;
        case 0x201D: c = QChar(0x2122); break;
        case 0x2020: c = QChar(0x008F); break;
        case 0x0081: c = QChar(0x0161); break;
        default:
            if (c >= u'a' && c <= u'z')
                c = QChar(static_cast<char16_t>(c.unicode() - u'a' + u'A'));
        }
    }
    return out;
}

int PolItemGroup(int k, int nA, int nAB, int nC)
{
    // The groups are tested from the top down. For example, nA = 2, nAB = 5 and nC = 3 map k =
    // 1..2 to group 1, k = 3..5 to group 2, k = 6..8 to group 3, and any larger k to group 4. A k
    // of 0 or below falls to group 1.
    if (k > nAB + nC)
        return 4;
    if (k > nAB)
        return 3;
    if (k > nA)
        return 2;
    return 1;
}

} // namespace vemla
