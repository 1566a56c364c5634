#include "sales/SaleHeaderRules.h"

#include "platform/text/Text.h"

namespace sales {

int SaleAmountKey(const QString& text, int keyAscii, AmountBox box)
{
    constexpr int kBackspace = 8;
    constexpr int kTab = 9;  // moves the focus on, types nothing
    if (keyAscii == kBackspace || keyAscii == kTab)
        return keyAscii;
    if (text::Val(text) >= kAmountBoxLimit)
        return 0;
    if (keyAscii >= '0' && keyAscii <= '9')
        return keyAscii;
    if (keyAscii == '.' && !text.contains(QLatin1Char('.')))
        return keyAscii;
    if (keyAscii == '-' && box == AmountBox::Carriage)
        return keyAscii;
    return 0;
}

bool NegativeBeingTyped(const QString& text)
{
    return text.trimmed() == QLatin1String("-");
}

QString CarriageOnEntry(const QString& text)
{
    const std::optional<double> v = text::CDbl(text);
    return v ? text::Format(*v, QStringLiteral("#0.00")) : text;
}

std::optional<QString> CarriageOnLeave(const QString& text)
{
    const std::optional<double> v = text::CDbl(text);
    if (!v)
        return std::nullopt;
    return text::Format(*v, QStringLiteral("#0.00; (#0.00)"));
}

QString AmountOnLeave(const QString& text)
{
    const std::optional<double> v = text::CDbl(text);
    return v ? text::Format(*v, QStringLiteral("0.00; (0.00)")) : text;
}

bool AmountBoxShown(bool shownByWindow, const QString& text)
{
    if (shownByWindow)
        return true;
    const std::optional<double> v = text::CDbl(text);
    return v && *v != 0;
}

} // namespace sales
