// The SQL functions the translation maps Jet's onto. Their names start with jet_ so that
// none of them shadows a function of SQLite's own (format, iif, ...).

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <QChar>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace db {

namespace {

// Jet's text of a value: Null -> "" (the caller decides), numbers without ".0".
QString textOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return JetNumberText(sqlite3_value_double(v));
    case SQLITE_NULL: return QString();
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    }
    }
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void appendUtf8Of(sqlite3_value* v, std::string& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(sqlite3_value_int64(v))).ptr;
        out.append(digits, end);
        return;
    }
    case SQLITE_FLOAT: AppendUtf8(out, JetNumberText(sqlite3_value_double(v))); return;
    default: {
        const char* p = TextBytes(v);
        out.append(p, static_cast<size_t>(sqlite3_value_bytes(v)));
        return;
    }
    }
}

// a & b & ...: Null counts as "". The text is built in a buffer kept from call to call (one
// call per row of a select).
void jetConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    thread_local std::string out;
    out.clear();
    for (int i = 0; i < argc; ++i)
        appendUtf8Of(argv[i], out);
    sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// Format(x, f) through text::Format: numbers as numbers, ISO date texts as dates.
void jetFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* x = argv[0];
    const QString fmt = argc > 1 ? textOf(argv[1]) : QString();
    const int t = sqlite3_value_type(x);
    if (t == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (fmt.isEmpty()) {
        resultText(ctx, textOf(x));
        return;
    }
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        resultText(ctx, text::Format(sqlite3_value_double(x), fmt));
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(x));
    const int n = sqlite3_value_bytes(x);
    if (auto d = ParseIsoDateFast(p, n)) {
        resultText(ctx, text::Format(*d, fmt));
        return;
    }
    if (auto dt = ParseIsoDateTimeFast(p, n)) {
        resultText(ctx, text::Format(*dt, fmt));
        return;
    }
    resultText(ctx, text::Format(QString::fromUtf8(p, n), fmt));
}

// Left(x, n) of the text form of x.
void jetLeft(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Left: the length cannot be negative", -1);
        return;
    }
    const QString s = textOf(argv[0]);
    resultText(ctx, s.left(static_cast<qsizetype>(std::min<long long>(n, s.size()))));
}

// Sum: exact for whole numbers, compensated and rounded to 4 decimals otherwise; Null for
// no rows (as Jet).
struct SumState {
    double sum;
    double comp;
    long long isum;
    bool any;
    bool real;
    bool overflow;
};

void jetSumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s)
        return;
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL)
        return;
    double x;
    if (t == SQLITE_INTEGER) {
        const long long i = sqlite3_value_int64(argv[0]);
        if (!s->overflow && __builtin_add_overflow(s->isum, i, &s->isum))
            s->overflow = true;
        x = static_cast<double>(i);
    } else {
        // A text that reads as a number counts as that number (as SQLite's own sum does).
        x = sqlite3_value_double(argv[0]);
        s->real = true;
    }
    s->any = true;
    const double tsum = s->sum + x;
    if (std::fabs(s->sum) >= std::fabs(x))
        s->comp += (s->sum - tsum) + x;
    else
        s->comp += (x - tsum) + s->sum;
    s->sum = tsum;
}

void jetSumFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!s->real && !s->overflow) {
        sqlite3_result_int64(ctx, s->isum);
        return;
    }
    sqlite3_result_double(ctx, money::Round(s->sum + s->comp));
}

// Last(x): the value of the row with the greatest order key (the row number of the ordered
// derived table it reads); rows without a key count in the order they come.
struct LastState {
    sqlite3_value* value;
    sqlite3_value* key;
    bool seen;
};

void jetLastStep(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* s = static_cast<LastState*>(sqlite3_aggregate_context(ctx, sizeof(LastState)));
    if (!s)
        return;
    sqlite3_value* key = argc > 1 ? argv[1] : nullptr;
    const bool keyNull = !key || sqlite3_value_type(key) == SQLITE_NULL;
    bool take;
    if (!s->seen)
        take = true;
    else if (keyNull)
        take = !s->key;  // no keyed row yet: the later row wins
    else if (!s->key)
        take = true;
    else
        take = sqlite3_value_double(key) >= sqlite3_value_double(s->key);
    if (!take)
        return;
    sqlite3_value_free(s->value);
    s->value = sqlite3_value_dup(argv[0]);
    if (!keyNull) {
        sqlite3_value_free(s->key);
        s->key = sqlite3_value_dup(key);
    }
    s->seen = true;
}

void jetLastFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<LastState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->seen) {
        sqlite3_result_null(ctx);
        return;
    }
    if (s->value)
        sqlite3_result_value(ctx, s->value);
    else
        sqlite3_result_null(ctx);
    sqlite3_value_free(s->value);
    sqlite3_value_free(s->key);
    s->value = nullptr;
    s->key = nullptr;
}

// a + b and a - b as SQLite's own operators give them (Null gives Null, whole numbers stay
// whole unless they overflow, a text counts as the number it reads as), except that two
// amounts give the amount without binary residue (money::Add / Subtract).
bool arithWhole(sqlite3_value* v, long long* out)
{
    int t = sqlite3_value_type(v);
    if (t == SQLITE_TEXT || t == SQLITE_BLOB)
        t = sqlite3_value_numeric_type(v);
    if (t == SQLITE_INTEGER) {
        *out = sqlite3_value_int64(v);
        return true;
    }
    if (t == SQLITE_FLOAT)
        return false;
    // A text that is not wholly a number reads by its leading number, as in SQLite ('12abc' is 12).
    const double d = sqlite3_value_double(v);
    if (d == std::trunc(d) && std::fabs(d) < 9.0e18) {
        *out = static_cast<long long>(d);
        return true;
    }
    return false;
}

// An operand or result of jet_add / jet_sub as SQLite would hand it to the next: Null, a whole
// number (an integer value) or a number held as a double (even when it is whole).
struct ArithValue {
    enum Kind { Null, Whole, Real } kind = Null;
    long long whole = 0;
    double real = 0;
};

ArithValue arithValue(sqlite3_value* v)
{
    ArithValue a;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return a;
    case SQLITE_INTEGER:
        a.kind = ArithValue::Whole;
        a.whole = sqlite3_value_int64(v);
        return a;
    case SQLITE_FLOAT:
        a.kind = ArithValue::Real;
        a.real = sqlite3_value_double(v);
        return a;
    default: break;  // a text or a blob: the number it reads as
    }
    if (arithWhole(v, &a.whole)) {
        a.kind = ArithValue::Whole;
        return a;
    }
    a.kind = ArithValue::Real;
    a.real = sqlite3_value_double(v);
    return a;
}

ArithValue arithStep(const ArithValue& x, const ArithValue& y, bool subtract)
{
    ArithValue r;
    if (x.kind == ArithValue::Null || y.kind == ArithValue::Null)
        return r;
    if (x.kind == ArithValue::Whole && y.kind == ArithValue::Whole &&
        !(subtract ? __builtin_sub_overflow(x.whole, y.whole, &r.whole) : __builtin_add_overflow(x.whole, y.whole, &r.whole))) {
        r.kind = ArithValue::Whole;
        return r;
    }
    const double a = x.kind == ArithValue::Whole ? static_cast<double>(x.whole) : x.real;
    const double b = y.kind == ArithValue::Whole ? static_cast<double>(y.whole) : y.real;
    if (a == std::trunc(a) && b == std::trunc(b)) {
        // Whole amounts held as numbers: nothing to round (money::Add / Subtract give the same).
        const double d = subtract ? a - b : a + b;
        r.real = d == 0.0 ? 0.0 : d;
    } else {
        r.real = subtract ? money::Subtract(a, b) : money::Add(a, b);
    }
    // SQLite keeps no NaN: a result of one reads as Null.
    if (!std::isnan(r.real))
        r.kind = ArithValue::Real;
    return r;
}

void arithResult(sqlite3_context* ctx, const ArithValue& r)
{
    switch (r.kind) {
    case ArithValue::Null: sqlite3_result_null(ctx); break;
    case ArithValue::Whole: sqlite3_result_int64(ctx, r.whole); break;
    case ArithValue::Real: sqlite3_result_double(ctx, r.real); break;
    }
}

void jetArith(sqlite3_context* ctx, sqlite3_value** argv, bool subtract)
{
    arithResult(ctx, arithStep(arithValue(argv[0]), arithValue(argv[1]), subtract));
}

void jetAdd(sqlite3_context* ctx, int, sqlite3_value** argv) { jetArith(ctx, argv, false); }
void jetSubtract(sqlite3_context* ctx, int, sqlite3_value** argv) { jetArith(ctx, argv, true); }

// jet_chain('-+', a, b, c) is jet_add(jet_sub(a, b), c), in one call: each step as jet_add or
// jet_sub gives it, without SQLite's call of a function and its result between the steps.
void jetChain(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* ops = argc >= 2 ? static_cast<const char*>(sqlite3_value_blob(argv[0])) : nullptr;
    const int steps = ops ? sqlite3_value_bytes(argv[0]) : 0;
    if (argc < 2 || steps != argc - 2) {
        sqlite3_result_error(ctx, "jet_chain: one operator for each step", -1);
        return;
    }
    ArithValue r = arithValue(argv[1]);
    for (int i = 0; i < steps && r.kind != ArithValue::Null; ++i)
        r = arithStep(r, arithValue(argv[i + 2]), ops[i] == '-');
    arithResult(ctx, r);
}

// ---- LIKE ---------------------------------------------------------------------------------
// SQLite's like(pattern, text[, escape]) with case folded for every letter, as Find and
// Filter fold it (QString::toCaseFolded is QChar::toCaseFolded of each code point): '%' any
// run, '_' one character, the escape character takes the next one literally. Works on the
// UTF-8 bytes as they are, without copying; ASCII folds inline.

constexpr char32_t kLikeNoEscape = 0xFFFFFFFF;

// The next code point of UTF-8 text; a byte that starts no valid sequence reads as itself.
inline char32_t likeNextChar(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int more;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        more = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        more = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        more = 3;
        cp = c & 0x07;
    } else {
        return 0x80000000u | c;  // no code point: matches only the same byte
    }
    if (end - p < more)
        return 0x80000000u | c;
    for (int i = 0; i < more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0x80000000u | c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += more;
    return cp;
}

inline char32_t likeFold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c > 0x10FFFF)
        return c;
    return QChar::toCaseFolded(c);
}

// A pattern read once: each literal folded, runs of '%' as one.
struct LikeToken {
    enum Kind : unsigned char { Literal, Any, One };
    char32_t folded;
    Kind kind;
};

// Reads the pattern into out (count in *n); false when it can match nothing (an escape with
// nothing after it, as SQLite reads it).
bool likeTokens(const unsigned char* p, const unsigned char* pEnd, char32_t escape, LikeToken* out, size_t* n)
{
    size_t k = 0;
    while (p < pEnd) {
        char32_t c = likeNextChar(p, pEnd);
        if (c == escape) {
            if (p >= pEnd)
                return false;
            out[k++] = {likeFold(likeNextChar(p, pEnd)), LikeToken::Literal};
        } else if (c == '%') {
            if (k == 0 || out[k - 1].kind != LikeToken::Any)
                out[k++] = {0, LikeToken::Any};
        } else if (c == '_') {
            out[k++] = {0, LikeToken::One};
        } else {
            out[k++] = {likeFold(c), LikeToken::Literal};
        }
    }
    *n = k;
    return true;
}

// Whether text matches the pattern. Backtracks only to the last '%', so the work is at most
// the pattern's length times the text's (in practice about the text's length).
bool likeMatch(const LikeToken* tok, size_t n, const unsigned char* t, const unsigned char* tEnd)
{
    constexpr size_t kNoStar = static_cast<size_t>(-1);
    size_t i = 0;
    size_t starI = kNoStar;                // the token after the last '%'
    const unsigned char* starT = nullptr;  // where the text was when it was met
    while (true) {
        if (i < n) {
            const LikeToken& k = tok[i];
            if (k.kind == LikeToken::Any) {
                if (++i == n)
                    return true;
                starI = i;
                starT = t;
                continue;
            }
            if (t < tEnd) {
                const char32_t tc = likeNextChar(t, tEnd);
                if (k.kind == LikeToken::One || k.folded == tc || k.folded == likeFold(tc)) {
                    ++i;
                    continue;
                }
            }
        } else if (t >= tEnd) {
            return true;
        }
        // A mismatch: let the last '%' take one more character of the text.
        if (starI == kNoStar || starT >= tEnd)
            return false;
        likeNextChar(starT, tEnd);
        const LikeToken& first = tok[starI];
        if (first.kind == LikeToken::Literal && first.folded < 0x80) {
            // Skip the ASCII characters that cannot start the match.
            while (starT < tEnd && *starT < 0x80 && likeFold(*starT) != first.folded)
                ++starT;
        }
        i = starI;
        t = starT;
    }
}

void jetLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* pattern = sqlite3_value_text(argv[0]);
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    if (!pattern || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;  // Null
    const auto* text = reinterpret_cast<const unsigned char*>(TextBytes(argv[1]));
    const int textBytes = sqlite3_value_bytes(argv[1]);
    char32_t escape = kLikeNoEscape;
    if (argc == 3) {
        const auto* e = sqlite3_value_text(argv[2]);
        if (!e)
            return;
        const int n = sqlite3_value_bytes(argv[2]);
        const unsigned char* q = e;
        escape = n > 0 ? likeNextChar(q, e + n) : kLikeNoEscape;
        if (n == 0 || q != e + n) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    // A pattern longer than SQLite lets LIKE take matches nothing, without an error.
    if (patternBytes > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // Most patterns fit the stack; a long one takes a buffer.
    LikeToken local[128];
    std::vector<LikeToken> heap;
    LikeToken* tokens = local;
    if (static_cast<size_t>(patternBytes) > std::size(local)) {
        heap.resize(static_cast<size_t>(patternBytes));
        tokens = heap.data();
    }
    size_t n = 0;
    const bool can = likeTokens(pattern, pattern + patternBytes, escape, tokens, &n);
    sqlite3_result_int(ctx, can && likeMatch(tokens, n, text, text + textBytes) ? 1 : 0);
}

} // namespace

void RegisterJetFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "jet_concat", -1, flags, nullptr, jetConcat, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_format", 1, flags, nullptr, jetFormat, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_format", 2, flags, nullptr, jetFormat, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_left", 2, flags, nullptr, jetLeft, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_sum", 1, flags, nullptr, nullptr, jetSumStep, jetSumFinal, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 2, SQLITE_UTF8, nullptr, nullptr, jetLastStep, jetLastFinal, nullptr);
    // Pure functions, so a schema (a CHECK, a trigger) may use them as it may SQLite's own.
    const int pure = flags | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "jet_add", 2, pure, nullptr, jetAdd, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_sub", 2, pure, nullptr, jetSubtract, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_chain", -1, pure, nullptr, jetChain, nullptr, nullptr, nullptr);
    // X LIKE Y [ESCAPE Z] calls like(Y, X[, Z]). Registering it costs LIKE SQLite's index
    // optimisation ("col LIKE 'abc%'" scans instead of seeking).
    sqlite3_create_function_v2(db, "like", 2, pure, nullptr, jetLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, pure, nullptr, jetLike, nullptr, nullptr, nullptr);
}

namespace {
inline int digits(const char* s, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}
} // namespace

std::optional<QDate> ParseIsoDateFast(const char* s, int len)
{
    if (len != 10 || s[4] != '-' || s[7] != '-')
        return std::nullopt;
    const int y = digits(s, 4), m = digits(s + 5, 2), d = digits(s + 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> ParseIsoDateTimeFast(const char* s, int len)
{
    if (len != 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    auto d = ParseIsoDateFast(s, 10);
    if (!d)
        return std::nullopt;
    const int h = digits(s + 11, 2), mi = digits(s + 14, 2), se = digits(s + 17, 2);
    if (h < 0 || mi < 0 || se < 0)
        return std::nullopt;
    const QTime t(h, mi, se);
    if (!t.isValid())
        return std::nullopt;
    return QDateTime(*d, t);
}

std::optional<std::int64_t> ParseIsoDateTimeMs(const char* s, int len)
{
    if (len != 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    auto d = ParseIsoDateFast(s, 10);
    if (!d)
        return std::nullopt;
    const int h = digits(s + 11, 2), mi = digits(s + 14, 2), se = digits(s + 17, 2);
    if (h < 0 || mi < 0 || se < 0 || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    return (d->toJulianDay() - kEpochJulianDay) * kMsPerDay + ((h * 60 + mi) * 60 + se) * std::int64_t(1000);
}

} // namespace db
