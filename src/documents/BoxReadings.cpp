#include "documents/BoxReadings.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

namespace documents {

namespace {

bool startsWithParenthesis(const QString& box)
{
    for (QChar c : box) {
        if (c.isSpace())
            continue;
        return c == u'(';
    }
    return false;
}

} // namespace

double PlainReading(const QString& box)
{
    if (startsWithParenthesis(box))
        return 0.0;
    return text::Val(box);
}

double SignedReading(const QString& box)
{
    if (auto v = text::CDbl(box))
        return *v;
    return text::Val(box);
}

db::Value AmountValue(const QString& box)
{
    if (box.trimmed().isEmpty())
        return db::Value();
    if (auto v = text::CDbl(box))
        return db::money::Round(*v);
    return box;
}

db::Value WholeValue(const QString& box)
{
    if (box.trimmed().isEmpty())
        return db::Value();
    if (auto converted = db::Value(box).convertedTo(db::Type::Int))
        return *converted;
    return box;
}

QString AmountEntry(const QString& typed)
{
    const std::optional<double> v = text::CDbl(typed);
    if (!v || typed.trimmed().isEmpty())
        return typed;
    double rounded = text::RoundHalfAway(*v, 2);
    if (rounded == 0.0)
        rounded = 0.0;  // no "-0.00"
    return QString::number(rounded, 'f', 2);
}

int AmountBoxKey(const QString& text, int cursor, int keyAscii, bool takesMinus)
{
    if (keyAscii < 32)
        return keyAscii;
    if (text.size() >= kAmountBoxLength)
        return 0;
    if (keyAscii >= '0' && keyAscii <= '9')
        return keyAscii;
    if (keyAscii == '.' && !text.contains(QLatin1Char('.')))
        return keyAscii;
    const bool signed_ = text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('('));
    if (keyAscii == '-' && takesMinus && cursor == 0 && !signed_)
        return keyAscii;
    return 0;
}

bool AmountBeingTyped(const QString& text)
{
    const QString s = text.trimmed();
    return s == QLatin1String("-") || s == QLatin1String(".") || s == QLatin1String("-.");
}

std::optional<QString> TypedAmountShown(const QString& box, const QString& computed)
{
    if (box == computed || AmountBeingTyped(box))
        return std::nullopt;
    return computed;
}

bool IsBlankKey(const db::Value& key)
{
    return key.isNull() || (key.isText() && key.asText().trimmed().isEmpty());
}

} // namespace documents
