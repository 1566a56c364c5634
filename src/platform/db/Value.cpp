#include "platform/db/Value.h"

#include "platform/text/Text.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

constexpr std::int64_t kValueEpochJulianDay = 2440588;  // 1970-01-01
constexpr std::int64_t kValueMsPerDay = 86400000;

std::int64_t valueFloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

QString valuePad2(int n) { return QString::number(n).rightJustified(2, u'0'); }

std::optional<bool> boolFromText(const QString& t)
{
    const QString s = t.trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("On"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0 ||
        s.compare(QLatin1String("Off"), Qt::CaseInsensitive) == 0)
        return false;
    if (auto d = text::CDbl(s))
        return *d != 0.0;
    return std::nullopt;
}

// Round half to even into the int64 range (VB CLng without its 32-bit limit).
std::optional<std::int64_t> roundToInt(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double r = std::nearbyint(d);  // default rounding mode: half to even
    if (r < -9.2e18 || r > 9.2e18)
        return std::nullopt;
    return static_cast<std::int64_t>(r);
}

// A whole number into the int64 range: a value with a fraction is none (an integer column
// refuses it rather than rounding it away).
std::optional<std::int64_t> wholeToInt(double d)
{
    if (!std::isfinite(d) || std::floor(d) != d)
        return std::nullopt;
    return roundToInt(d);
}

int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

} // namespace

QString JetNumberText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (d == 0.0)
        return QStringLiteral("0");
    const double a = std::fabs(d);
    if (a >= 1e15 || a < 1e-5) {
        // Scientific, as VB writes 1E+16 / 1E-06.
        QString s = QString::number(d, 'E', 14);
        // Trim mantissa zeros: "1.00000000000000E+016" -> "1E+16".
        const int e = s.indexOf(QLatin1Char('E'));
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        if (mant.contains(QLatin1Char('.'))) {
            while (mant.endsWith(QLatin1Char('0')))
                mant.chop(1);
            if (mant.endsWith(QLatin1Char('.')))
                mant.chop(1);
        }
        const QChar expSign = exp.at(0);
        QString digits = exp.mid(1);
        while (digits.size() > 2 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        return mant + QLatin1Char('E') + expSign + digits;
    }
    // 15 significant digits, fixed notation, trailing zeros dropped.
    const int intDigits = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
    int decimals = 15 - intDigits;
    if (a < 1) {
        // Leading zeros after the point do not count as significant.
        const int lead = -static_cast<int>(std::floor(std::log10(a))) - 1;
        decimals = 15 + lead;
    }
    decimals = std::clamp(decimals, 0, 20);
    QString s = QString::number(d, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

Value::Value(QDate d)
{
    if (d.isValid())
        v_ = DateJd{d.toJulianDay()};
}

Value::Value(const QDateTime& dt)
{
    if (dt.isValid()) {
        // Wall time: the same date and time read back, whatever the machine's zone.
        v_ = DateTimeMs{(dt.date().toJulianDay() - kValueEpochJulianDay) * kValueMsPerDay +
                        dt.time().msecsSinceStartOfDay()};
    }
}

std::int64_t Value::wallMs() const
{
    if (type() == Type::DateTime)
        return std::get<DateTimeMs>(v_).ms;
    return (std::get<DateJd>(v_).jd - kValueEpochJulianDay) * kValueMsPerDay;
}

QDate Value::asDate() const
{
    if (type() == Type::DateTime)
        return QDate::fromJulianDay(valueFloorDiv(std::get<DateTimeMs>(v_).ms, kValueMsPerDay) + kValueEpochJulianDay);
    return QDate::fromJulianDay(std::get<DateJd>(v_).jd);
}

QDateTime Value::asDateTime() const
{
    if (type() == Type::Date)
        return QDateTime(asDate(), QTime(0, 0));
    const std::int64_t ms = std::get<DateTimeMs>(v_).ms;
    const std::int64_t inDay = ms - valueFloorDiv(ms, kValueMsPerDay) * kValueMsPerDay;
    return QDateTime(asDate(), QTime::fromMSecsSinceStartOfDay(static_cast<int>(inDay)));
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Null: return false;
    case Type::Bool: return asBool();
    case Type::Int: return asInt() != 0;
    case Type::Double: return asDouble() != 0.0;
    case Type::Text: return boolFromText(asText()).value_or(false);
    case Type::Date:
    case Type::DateTime: return true;
    }
    return false;
}

std::int64_t Value::toLongLong() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Bool: return asBool() ? 1 : 0;
    case Type::Int: return asInt();
    case Type::Double: return roundToInt(asDouble()).value_or(0);
    case Type::Text: {
        if (auto d = text::CDbl(asText()))
            return roundToInt(*d).value_or(0);
        if (auto b = boolFromText(asText()))
            return *b ? 1 : 0;
        return 0;
    }
    case Type::Date:
    case Type::DateTime: return 0;
    }
    return 0;
}

int Value::toInt() const
{
    const std::int64_t v = toLongLong();
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Null: return 0.0;
    case Type::Bool: return asBool() ? 1.0 : 0.0;
    case Type::Int: return static_cast<double>(asInt());
    case Type::Double: return asDouble();
    case Type::Text: {
        if (auto d = text::CDbl(asText()))
            return *d;
        return text::Val(asText());
    }
    case Type::Date:
    case Type::DateTime: return 0.0;
    }
    return 0.0;
}

std::optional<double> Value::number() const
{
    switch (type()) {
    case Type::Bool: return asBool() ? 1.0 : 0.0;
    case Type::Int: return static_cast<double>(asInt());
    case Type::Double: return asDouble();
    case Type::Text: return text::CDbl(asText());
    default: return std::nullopt;
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Null: return QString();
    case Type::Bool: return asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Int: return QString::number(asInt());
    case Type::Double: return JetNumberText(asDouble());
    case Type::Text: return asText();
    case Type::Date: return text::IsoDate(asDate());
    case Type::DateTime: {
        const std::int64_t ms = std::get<DateTimeMs>(v_).ms;
        const int secs = static_cast<int>((ms - valueFloorDiv(ms, kValueMsPerDay) * kValueMsPerDay) / 1000);
        const QString day = text::IsoDate(asDate());
        if (day.isEmpty())
            return day;
        return day + u' ' + valuePad2(secs / 3600) + u':' + valuePad2(secs / 60 % 60) + u':' + valuePad2(secs % 60);
    }
    }
    return QString();
}

QDate Value::toDate() const
{
    switch (type()) {
    case Type::Date:
    case Type::DateTime: return asDate();
    case Type::Text: {
        if (auto d = text::FromIso(asText()))
            return *d;
        if (auto dt = text::FromIsoDateTime(asText()))
            return dt->date();
        if (auto d = text::ParseDate(asText()))
            return *d;
        return QDate();
    }
    default: return QDate();
    }
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Type::Date:
    case Type::DateTime: return asDateTime();
    case Type::Text: {
        if (auto dt = text::FromIsoDateTime(asText()))
            return *dt;
        const QDate d = toDate();
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    default: return QDateTime();
    }
}

std::optional<Value> Value::convertedTo(Type target) const
{
    if (isNull() || target == Type::Null)
        return *this;
    switch (target) {
    case Type::Null: return *this;
    case Type::Bool: {
        switch (type()) {
        case Type::Bool: return *this;
        case Type::Int: return Value(asInt() != 0);
        case Type::Double: return Value(asDouble() != 0.0);
        case Type::Text: {
            if (asText().trimmed().isEmpty())
                return Value();
            if (auto b = boolFromText(asText()))
                return Value(*b);
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }
    case Type::Int: {
        switch (type()) {
        case Type::Bool: return Value(std::int64_t(asBool() ? 1 : 0));
        case Type::Int: return *this;
        case Type::Double: {
            if (auto i = wholeToInt(asDouble()))
                return Value(*i);
            return std::nullopt;
        }
        case Type::Text: {
            if (asText().trimmed().isEmpty())
                return Value();
            if (auto d = text::CDbl(asText())) {
                if (auto i = wholeToInt(*d))
                    return Value(*i);
            }
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }
    case Type::Double: {
        switch (type()) {
        case Type::Bool: return Value(asBool() ? 1.0 : 0.0);
        case Type::Int: return Value(static_cast<double>(asInt()));
        case Type::Double: return *this;
        case Type::Text: {
            if (asText().trimmed().isEmpty())
                return Value();
            if (auto d = text::CDbl(asText()))
                return Value(*d);
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }
    case Type::Text: return Value(toString());
    case Type::Date: {
        if (type() == Type::Date)
            return *this;
        if (type() == Type::DateTime)
            return Value(asDate());
        if (type() == Type::Text) {
            if (asText().trimmed().isEmpty())
                return Value();
            const QDate d = toDate();
            if (d.isValid())
                return Value(d);
        }
        return std::nullopt;
    }
    case Type::DateTime: {
        if (type() == Type::DateTime)
            return *this;
        if (type() == Type::Date)
            return Value(asDateTime());
        if (type() == Type::Text) {
            if (asText().trimmed().isEmpty())
                return Value();
            const QDateTime dt = toDateTime();
            if (dt.isValid())
                return Value(dt);
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

bool operator==(const Value& a, const Value& b)
{
    const bool an = a.isInt() || a.isDouble() || a.isBool();
    const bool bn = b.isInt() || b.isDouble() || b.isBool();
    if (an && bn) {
        if (a.isInt() && b.isInt())
            return a.asInt() == b.asInt();
        return a.toDouble() == b.toDouble();
    }
    if (a.type() != b.type()) {
        if (a.isDate() && b.isDate())
            return a.wallMs() == b.wallMs();
        return false;
    }
    switch (a.type()) {
    case Type::Null: return true;
    case Type::Text: return a.asText() == b.asText();
    case Type::Date: return a.asDate() == b.asDate();
    case Type::DateTime: return a.wallMs() == b.wallMs();
    default: return false;
    }
}

namespace {
int rank(const Value& v)
{
    switch (v.type()) {
    case Type::Null: return 0;
    case Type::Bool:
    case Type::Int:
    case Type::Double: return 1;
    case Type::Text: return 2;
    case Type::Date:
    case Type::DateTime: return 3;
    }
    return 4;
}
} // namespace

int Value::compare(const Value& a, const Value& b)
{
    int ra = rank(a), rb = rank(b);
    // A number and a numeric text compare as numbers; a date and a date text as dates.
    if (ra != rb) {
        if ((ra == 1 && rb == 2) || (ra == 2 && rb == 1)) {
            auto na = a.number();
            auto nb = b.number();
            if (na && nb)
                return sign(*na - *nb);
        }
        if ((ra == 3 && rb == 2) || (ra == 2 && rb == 3)) {
            const QDateTime da = a.toDateTime(), dbt = b.toDateTime();
            if (da.isValid() && dbt.isValid())
                return da < dbt ? -1 : (dbt < da ? 1 : 0);
        }
        return ra < rb ? -1 : 1;
    }
    switch (ra) {
    case 0: return 0;
    case 1:
        if (a.isInt() && b.isInt())
            return a.asInt() < b.asInt() ? -1 : (a.asInt() > b.asInt() ? 1 : 0);
        return sign(a.toDouble() - b.toDouble());
    case 2: {
        const int c = QString::compare(a.asText(), b.asText(), Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case 3: {
        const std::int64_t da = a.wallMs(), dbt = b.wallMs();
        return da < dbt ? -1 : (dbt < da ? 1 : 0);
    }
    }
    return 0;
}

bool Value::sameAs(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return false;
    return compare(a, b) == 0;
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Null: return QVariant();
    case Type::Bool: return QVariant(asBool());
    case Type::Int: return QVariant(static_cast<qlonglong>(asInt()));
    case Type::Double: return QVariant(asDouble());
    case Type::Text: return QVariant(asText());
    case Type::Date: return QVariant(asDate());
    case Type::DateTime: return QVariant(asDateTime());
    }
    return QVariant();
}

Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Value();
    switch (v.metaType().id()) {
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar: return Value(static_cast<std::int64_t>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Value(v.toDouble());
    case QMetaType::QDate: return Value(v.toDate());
    case QMetaType::QDateTime: return Value(v.toDateTime());
    default: break;
    }
    if (v.canConvert<db::Value>() && v.metaType() == QMetaType::fromType<db::Value>())
        return v.value<db::Value>();
    return Value(v.toString());
}

} // namespace db
