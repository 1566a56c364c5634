// The SQL functions the translation maps Jet's onto. Their names start with jet_ so that
// none of them shadows a function of SQLite's own (format, iif, ...).

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <cmath>
#include <cstring>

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

void appendUtf8Of(sqlite3_value* v, QByteArray& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: out += QByteArray::number(static_cast<qlonglong>(sqlite3_value_int64(v))); return;
    case SQLITE_FLOAT: out += JetNumberText(sqlite3_value_double(v)).toUtf8(); return;
    default: out.append(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)); return;
    }
}

// a & b & ...: Null counts as "".
void jetConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QByteArray out;
    for (int i = 0; i < argc; ++i)
        appendUtf8Of(argv[i], out);
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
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

} // namespace db
