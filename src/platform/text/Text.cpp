// Numbers: reading (IsNumeric, CDbl, Val), rounding, integer conversion, the plain text
// form and VB's number Format. Everything works on ASCII digits with '.' as the decimal
// point and ',' for grouping, whatever the machine's locale.

#include "platform/text/Text.h"

#include <QHash>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace text {

namespace {

// ---------------------------------------------------------------------------------------
// Decimal digits of a double, the base of all rounding here.
//
// A double is taken at 15 significant digits (the precision VB shows and computes Format
// with), so 2.675, stored in binary as 2.67499999999999982236431605997495353221893310546875,
// reads as 2.675 and rounds to 2.68, and 1.15 * 3 (3.4499999999999997) reads as 3.45.
struct Decimal {
    std::string digits; // significant digits, no leading or trailing zeros; empty for zero
    int intDigits = 0;  // the value is 0.<digits> x 10^intDigits
    bool negative = false;

    bool isZero() const { return digits.empty(); }
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    // s = "d.ddddddddddddddde[+-]XX"
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp = std::stoi(s.substr(e + 1));
    std::string digits;
    for (char c : mant)
        if (c != '.')
            digits += c;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    d.digits = digits;
    d.intDigits = exp + 1;
    if (d.digits.empty())
        d.negative = false;
    return d;
}

// Rounds to `decimals` places after the point; halfEven picks the even neighbour for an exact
// half, otherwise a half goes away from zero.
void roundDecimal(Decimal& d, int decimals, bool halfEven)
{
    if (d.isZero())
        return;
    const long keep = static_cast<long>(d.intDigits) + decimals;
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        d.negative = false;
        return;
    }
    const char next = d.digits[static_cast<size_t>(keep)];
    bool up = next >= '5';
    if (halfEven && next == '5' && static_cast<size_t>(keep) + 1 == d.digits.size()) {
        const int prev = keep > 0 ? d.digits[static_cast<size_t>(keep - 1)] - '0' : 0;
        up = (prev % 2) == 1;
    }
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.intDigits;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
}

double fromDecimal(const Decimal& d)
{
    if (d.isZero())
        return 0.0;
    std::string s = d.digits + "e" + std::to_string(d.intDigits - static_cast<int>(d.digits.size()));
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range)
        v = d.intDigits > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return d.negative ? -v : v;
}

// The whole-number digits ("" for a value below 1) and exactly `decimals` fraction digits.
void splitDigits(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart)
{
    intPart.clear();
    fracPart.clear();
    const int n = static_cast<int>(d.digits.size());
    for (int i = 0; i < d.intDigits; ++i)
        intPart += i < n ? d.digits[static_cast<size_t>(i)] : '0';
    for (int j = 0; j < decimals; ++j) {
        const int idx = d.intDigits + j;
        fracPart += (idx >= 0 && idx < n) ? d.digits[static_cast<size_t>(idx)] : '0';
    }
}

// ---------------------------------------------------------------------------------------
// Reading numbers.
//
// The one notation: optional sign, digits (plain, or grouped in threes by commas), at most one
// decimal point, an optional exponent; or an unsigned such number in parentheses, read as
// negative.

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

struct Scan {
    std::string ascii; // the number without grouping commas, ready for from_chars
    qsizetype end = 0; // index just after the number
    bool ok = false;
};

// Reads the longest unsigned number starting at `pos`.
Scan scanUnsigned(QStringView s, qsizetype pos)
{
    Scan r;
    const qsizetype n = s.size();
    qsizetype i = pos;
    std::string intDigits;
    qsizetype run = 0;
    while (i < n && isDigit(s[i])) {
        intDigits += char(s[i].unicode());
        ++i;
        ++run;
    }
    // Grouping: a first group of one to three digits, then groups of exactly three.
    if (run >= 1 && run <= 3) {
        while (i + 3 < n && s[i] == u',' && isDigit(s[i + 1]) && isDigit(s[i + 2]) && isDigit(s[i + 3])
               && !(i + 4 < n && isDigit(s[i + 4]))) {
            for (int k = 1; k <= 3; ++k)
                intDigits += char(s[i + k].unicode());
            i += 4;
        }
    }
    std::string fracDigits;
    if (i < n && s[i] == u'.') {
        qsizetype j = i + 1;
        while (j < n && isDigit(s[j])) {
            fracDigits += char(s[j].unicode());
            ++j;
        }
        if (!intDigits.empty() || !fracDigits.empty())
            i = j;
    }
    if (intDigits.empty() && fracDigits.empty())
        return r;
    std::string exp;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        std::string e;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) {
            e += char(s[j].unicode());
            ++j;
        }
        qsizetype start = j;
        while (j < n && isDigit(s[j])) {
            e += char(s[j].unicode());
            ++j;
        }
        if (j > start) {
            exp = e;
            i = j;
        }
    }
    r.ascii = (intDigits.empty() ? std::string("0") : intDigits) + "." + (fracDigits.empty() ? std::string("0") : fracDigits);
    if (!exp.empty())
        r.ascii += "e" + exp;
    r.end = i;
    r.ok = true;
    return r;
}

// Converts a scanned number; nullopt when it is beyond the range of a double.
std::optional<double> convert(const std::string& ascii)
{
    double v = 0;
    auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars reports underflow and overflow alike: tell them apart by the magnitude.
        const auto e = ascii.find('e');
        const auto pointAt = ascii.find('.');
        long mag = 0;
        if (e != std::string::npos)
            mag = std::strtol(ascii.c_str() + e + 1, nullptr, 10);
        // Digits before the point (without leading zeros) add to the magnitude.
        std::string whole = ascii.substr(0, pointAt);
        size_t nz = whole.find_first_not_of('0');
        if (nz != std::string::npos)
            mag += static_cast<long>(whole.size() - nz);
        if (mag > 0)
            return std::nullopt;
        return 0.0;
    }
    if (res.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

struct Reading {
    std::optional<double> value;
    qsizetype end = 0;
};

// Reads a signed or parenthesised number at `pos`; value empty when none starts there.
Reading readNumber(QStringView s, qsizetype pos)
{
    Reading r;
    const qsizetype n = s.size();
    if (pos < n && s[pos] == u'(') {
        Scan sc = scanUnsigned(s, pos + 1);
        if (sc.ok && sc.end < n && s[sc.end] == u')') {
            if (auto v = convert(sc.ascii)) {
                r.value = -*v;
                r.end = sc.end + 1;
            }
        }
        return r;
    }
    bool neg = false;
    qsizetype i = pos;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        neg = s[i] == u'-';
        ++i;
    }
    Scan sc = scanUnsigned(s, i);
    if (!sc.ok)
        return r;
    if (auto v = convert(sc.ascii)) {
        r.value = neg ? -*v : *v;
        r.end = sc.end;
    }
    return r;
}

qsizetype skipBlanks(QStringView s, qsizetype i)
{
    while (i < s.size() && s[i].isSpace())
        ++i;
    return i;
}

// ---------------------------------------------------------------------------------------
// Number format strings.

struct NumTok {
    enum Kind { Literal, Zero, Hash, Point, Percent } kind;
    QString text;
};

struct NumSection {
    std::vector<NumTok> toks;
    int intPlaceholders = 0;
    int minIntDigits = 0;
    int fracPlaceholders = 0;
    int minFrac = 0;
    bool grouping = false;
    bool percent = false;
    bool empty = true; // the section's text was empty
};

struct NumFormat {
    std::vector<NumSection> sections;
};

// Splits a format on ';' outside quotes and escapes.
QStringList splitSections(const QString& format)
{
    QStringList parts;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (quoted) {
            cur += c;
            if (c == u'"')
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
            cur += c;
        } else if (c == u'\\' && i + 1 < format.size()) {
            cur += c;
            cur += format[++i];
        } else if (c == u';') {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

NumSection parseSection(const QString& text)
{
    NumSection sec;
    sec.empty = text.isEmpty();
    bool afterPoint = false;
    int firstZero = -1;
    int lastFracZero = -1;
    auto literal = [&](const QString& t) {
        if (!sec.toks.empty() && sec.toks.back().kind == NumTok::Literal)
            sec.toks.back().text += t;
        else
            sec.toks.push_back({NumTok::Literal, t});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            qsizetype j = text.indexOf(u'"', i + 1);
            if (j < 0)
                j = text.size();
            literal(text.mid(i + 1, j - i - 1));
            i = j;
        } else if (c == u'\\') {
            if (i + 1 < text.size())
                literal(QString(text[++i]));
        } else if (c == u'0' || c == u'#') {
            const bool zero = c == u'0';
            sec.toks.push_back({zero ? NumTok::Zero : NumTok::Hash, {}});
            if (afterPoint) {
                if (zero)
                    lastFracZero = sec.fracPlaceholders;
                ++sec.fracPlaceholders;
            } else {
                if (zero && firstZero < 0)
                    firstZero = sec.intPlaceholders;
                ++sec.intPlaceholders;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            sec.toks.push_back({NumTok::Point, {}});
        } else if (c == u',') {
            if (!afterPoint)
                sec.grouping = true;
        } else if (c == u'%') {
            sec.percent = true;
            sec.toks.push_back({NumTok::Percent, {}});
        } else {
            literal(QString(c));
        }
    }
    sec.minIntDigits = firstZero < 0 ? 0 : sec.intPlaceholders - firstZero;
    sec.minFrac = lastFracZero + 1;
    return sec;
}

const NumFormat& parsedFormat(const QString& format)
{
    thread_local QHash<QString, NumFormat> cache;
    auto it = cache.constFind(format);
    if (it != cache.constEnd())
        return *it;
    NumFormat f;
    for (const QString& part : splitSections(format))
        f.sections.push_back(parseSection(part));
    if (cache.size() > 256)
        cache.clear();
    return *cache.insert(format, std::move(f));
}

Decimal sectionDecimal(double magnitude, const NumSection& sec)
{
    Decimal d = toDecimal(magnitude);
    d.negative = false;
    if (sec.percent && !d.isZero())
        d.intDigits += 2;
    roundDecimal(d, sec.fracPlaceholders, false);
    return d;
}

QString render(const Decimal& d, const NumSection& sec)
{
    std::string intStr, fracStr;
    splitDigits(d, sec.fracPlaceholders, intStr, fracStr);
    while (static_cast<int>(intStr.size()) < sec.minIntDigits)
        intStr.insert(intStr.begin(), '0');
    std::string fracKept = fracStr;
    while (static_cast<int>(fracKept.size()) > sec.minFrac && fracKept.back() == '0')
        fracKept.pop_back();

    QString out;
    const int len = static_cast<int>(intStr.size());
    const int offset = len - sec.intPlaceholders;
    auto emitDigit = [&](int idx) {
        out += QChar(intStr[static_cast<size_t>(idx)]);
        const int fromRight = len - 1 - idx;
        if (sec.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += u',';
    };
    int intIdx = 0;
    int fracIdx = 0;
    for (const NumTok& t : sec.toks) {
        switch (t.kind) {
        case NumTok::Literal:
            out += t.text;
            break;
        case NumTok::Percent:
            out += u'%';
            break;
        case NumTok::Point:
            if (sec.intPlaceholders == 0)
                for (int k = 0; k < len; ++k)
                    emitDigit(k);
            out += u'.';
            break;
        case NumTok::Zero:
        case NumTok::Hash:
            if (intIdx < sec.intPlaceholders) {
                const int from = intIdx == 0 ? 0 : offset + intIdx;
                const int to = offset + intIdx + 1;
                for (int k = std::max(from, 0); k < to && k < len; ++k)
                    emitDigit(k);
                ++intIdx;
            } else {
                if (fracIdx < static_cast<int>(fracKept.size()))
                    out += QChar(fracKept[static_cast<size_t>(fracIdx)]);
                ++fracIdx;
            }
            break;
        }
    }
    return out;
}

QString namedNumberFormat(const QString& format)
{
    if (format.compare(u"Fixed", Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00");
    if (format.compare(u"Standard", Qt::CaseInsensitive) == 0)
        return QStringLiteral("#,##0.00");
    if (format.compare(u"Percent", Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00%");
    return format;
}

} // namespace

// ---------------------------------------------------------------------------------------

double RoundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = toDecimal(value);
    roundDecimal(d, decimals, false);
    return fromDecimal(d);
}

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = toDecimal(value);
    roundDecimal(d, decimals, true);
    return fromDecimal(d);
}

QString CStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    if (e == std::string::npos)
        return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    // "1.5e+20" -> "1.5E+20", "1e-05" -> "1E-05"
    std::string mant = s.substr(0, e);
    int exp = std::stoi(s.substr(e + 1));
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    return QString::fromLatin1((mant + eb).c_str());
}

QString Format(double value, const QString& formatText)
{
    if (formatText.isEmpty() || formatText.compare(u"General Number", Qt::CaseInsensitive) == 0)
        return CStr(value);
    if (!std::isfinite(value))
        return CStr(value);
    const NumFormat& f = parsedFormat(namedNumberFormat(formatText));
    const NumSection& first = f.sections[0];
    const double magnitude = std::fabs(value);

    // The section follows the value as displayed: a value that rounds to zero in the first
    // section's precision is zero (so -0.001 with "0.00;(0.00)" shows "0.00", never "(0.00)"
    // nor "-0.00").
    Decimal d = sectionDecimal(magnitude, first);
    if (d.isZero()) {
        if (f.sections.size() >= 3 && !f.sections[2].empty)
            return render(sectionDecimal(0.0, f.sections[2]), f.sections[2]);
        return render(d, first);
    }
    if (value < 0) {
        if (f.sections.size() >= 2 && !f.sections[1].empty)
            return render(sectionDecimal(magnitude, f.sections[1]), f.sections[1]);
        return u'-' + render(d, first);
    }
    return render(d, first);
}

bool IsNumeric(const QString& text) { return CDbl(text).has_value(); }

std::optional<double> CDbl(const QString& text)
{
    QStringView s(text);
    const qsizetype start = skipBlanks(s, 0);
    Reading r = readNumber(s, start);
    if (!r.value || skipBlanks(s, r.end) != s.size())
        return std::nullopt;
    return r.value;
}

double Val(const QString& text)
{
    QStringView s(text);
    Reading r = readNumber(s, skipBlanks(s, 0));
    return r.value.value_or(0.0);
}

namespace {
// Round half to even to a whole number, then check the range [lo, hi].
std::optional<double> wholeInRange(double value, double lo, double hi)
{
    if (!std::isfinite(value))
        return std::nullopt;
    double r = std::floor(value);
    const double diff = value - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    if (r < lo || r > hi)
        return std::nullopt;
    return r;
}
} // namespace

std::optional<std::int32_t> CLng(double value)
{
    auto r = wholeInRange(value, -2147483648.0, 2147483647.0);
    if (!r)
        return std::nullopt;
    return static_cast<std::int32_t>(*r);
}

std::optional<std::int16_t> CInt(double value)
{
    auto r = wholeInRange(value, -32768.0, 32767.0);
    if (!r)
        return std::nullopt;
    return static_cast<std::int16_t>(*r);
}

std::optional<std::int32_t> CLng(const QString& text)
{
    auto v = CDbl(text);
    return v ? CLng(*v) : std::nullopt;
}

std::optional<std::int16_t> CInt(const QString& text)
{
    auto v = CDbl(text);
    return v ? CInt(*v) : std::nullopt;
}

} // namespace text
