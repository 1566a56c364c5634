#pragma once
// db::Value: one cell of a row or one bound parameter, dynamically typed as Jet's Variant:
// Null, Yes/No, whole number, number, text, date, date and time.
//
// Conversions follow VB and Jet (through platform/text): a number becomes text in Jet's form
// ("25", "12.5", never "25.0"); a text becomes a number by the one numeric notation of
// text::CDbl (grouping commas, an amount in parentheses is negative); Null reads as 0, ""
// or false. Dates are held as QDate / QDateTime and travel to SQLite as ISO text
// ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss").

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <concepts>
#include <cstdint>
#include <optional>
#include <variant>

namespace db {

enum class Type : std::uint8_t {
    Null,
    Bool,      // Yes/No
    Int,       // whole number (64-bit)
    Double,    // number
    Text,
    Date,      // date only
    DateTime,  // date and time
};

class Value {
public:
    Value() noexcept = default;                 // Null
    Value(std::nullptr_t) noexcept {}           // Null
    Value(bool b) : v_(b) {}
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    Value(I i) : v_(static_cast<std::int64_t>(i)) {}
    template <std::floating_point F>
    Value(F d) : v_(static_cast<double>(d)) {}
    Value(const QString& s) : v_(s) {}
    Value(QString&& s) : v_(std::move(s)) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(QDate d);                              // an invalid date is Null
    Value(const QDateTime& dt);                  // an invalid date-time is Null

    static Value Null() { return Value(); }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble() || isBool(); }  // Yes/No counts as a number
    bool isText() const { return type() == Type::Text; }
    bool isDate() const { return type() == Type::Date || type() == Type::DateTime; }

    // VB-style readings; they never throw.
    // Yes/No: Null -> false; a number -> not 0; a text "True"/"Yes" (any case) or a numeric text
    // that is not 0 -> true; a date -> true.
    bool toBool() const;
    // Whole numbers: Null -> 0; a number rounded half to even (VB CLng); a numeric text read by
    // text::CDbl and rounded; a Yes/No -> 1 or 0; anything else -> 0.
    std::int64_t toLongLong() const;
    int toInt() const;  // toLongLong() clamped to the int range
    // Numbers: Null -> 0; a numeric text read by text::CDbl; a non-numeric text -> 0
    // (text::Val of it); Yes/No -> 1 or 0; a date -> 0.
    double toDouble() const;
    // The number the value holds or reads as; nullopt for Null, a non-numeric text or a date.
    std::optional<double> number() const;
    // Text: Null -> ""; Yes/No -> "True"/"False"; numbers in Jet's text form; dates ISO
    // ("yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" for a date-time); a text unchanged.
    QString toString() const;
    // Dates: a date or date-time value; a text read by text::ParseDate (ISO, "MM-dd-yyyy",
    // ...); anything else an invalid QDate.
    QDate toDate() const;
    QDateTime toDateTime() const;

    // Direct access; undefined unless type() matches.
    bool asBool() const { return std::get<bool>(v_); }
    std::int64_t asInt() const { return std::get<std::int64_t>(v_); }
    double asDouble() const { return std::get<double>(v_); }
    const QString& asText() const { return std::get<QString>(v_); }
    QDate asDate() const;
    QDateTime asDateTime() const;

    // The same value converted to a column's type, as Jet converts what is written into a
    // column: a text into a number column must be numeric (blank -> Null); into a date column
    // it must be a date (blank -> Null); into a Yes/No column "True"/"False"/"Yes"/"No" or a
    // number; a number into a whole-number column must be whole ("2.5" or 2.5 is refused,
    // never rounded into another number) and in range. Type::Null as target means "any type": the value is kept. nullopt when refused.
    std::optional<Value> convertedTo(Type target) const;

    // Equality of the same kind of value: numbers compare by value across whole numbers,
    // numbers and Yes/No; texts compare exactly; Null equals only Null.
    friend bool operator==(const Value& a, const Value& b);

    // The order of Sort and Find: Null first, then numbers, texts (without regard to case) and
    // dates; a number and a numeric text compare as numbers. -1, 0 or 1.
    static int compare(const Value& a, const Value& b);
    // Text equality without regard to case, numbers by value (Find's "=").
    static bool sameAs(const Value& a, const Value& b);

    // QVariant for widgets: Null -> invalid QVariant; others their natural QVariant.
    QVariant toVariant() const;
    static Value fromVariant(const QVariant& v);

private:
    // Dates are kept as Julian day (Date) and milliseconds since the epoch, UTC-free local
    // wall time (DateTime), so that the value stays small.
    struct DateJd { std::int64_t jd; };
    struct DateTimeMs { std::int64_t ms; };
    std::variant<std::monostate, bool, std::int64_t, double, QString, DateJd, DateTimeMs> v_;
    // A date value as wall-time milliseconds since 1970-01-01 (a date at its midnight); dates
    // compare and print through it without a QDateTime, whose local form consults the zone.
    std::int64_t wallMs() const;
    friend class ValueAccess;
};

// Jet's text form of a number: up to 15 significant digits, no trailing zeros, no ".0",
// a leading "0." for fractions, "-" for negatives ("25", "12.5", "0.1", "-3").
QString JetNumberText(double d);

} // namespace db

Q_DECLARE_METATYPE(db::Value)
