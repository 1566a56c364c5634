#include "vouchers/PettyLines.h"

#include "documents/TextColumns.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

namespace vouchers {

QString PettyAmountField(bool receipt)
{
    return receipt ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

QList<forms::ColumnDef> PettyGridColumns(bool receipt)
{
    return {
        forms::ColumnDef(QStringLiteral("AccCode"), QStringLiteral(" Account Code"), 1500),
        // An account's name of 30 characters whole, the description giving it the room.
        forms::ColumnDef(QStringLiteral("AccName"), QStringLiteral(" Account Name"), documents::kPartyNameColumnWidth)
            .lock(),
        forms::ColumnDef(QStringLiteral("Desc"), QStringLiteral("Description"),
                         9000 - documents::kPartyNameColumnWidth),
        forms::ColumnDef(PettyAmountField(receipt), QStringLiteral("            Amount"), 1800,
                         QStringLiteral("0.00;(0.00)"), forms::Align::Right),
    };
}

PettyEditCheck CheckPettyEdit(int column, const QString& accountCodeCell)
{
    switch (column) {
    case kPettyAccName:
        return {false, QString()};
    case kPettyDesc:
        if (accountCodeCell.isEmpty())
            return {false, QStringLiteral("Select account before entering description.")};
        return {};
    case kPettyAmount:
        if (accountCodeCell.isEmpty())
            return {false, QStringLiteral("Select account before entering amount.")};
        return {};
    default:
        return {};
    }
}

bool AcceptPettyValue(int column, const QString& text)
{
    switch (column) {
    case kPettyDesc:
        return text.size() <= kPettyDescLength;
    case kPettyAmount:
        return text.size() <= kPettyAmountLength && text::IsNumeric(text);
    default:
        return false;
    }
}

int PettyPickListTop(int rowTopTwips, int visibleRow)
{
    return visibleRow >= 0 && visibleRow <= 4 ? rowTopTwips + 320 : rowTopTwips - 2970;
}

double PettyTotal(const db::Recordset& lines, const QString& amountField)
{
    db::money::Sum sum;
    db::Recordset rows;
    if (!lines.IsOpen() || !lines.TryClone(&rows))
        return 0.0;
    const int field = rows.FieldIndex(amountField);
    if (field < 0)
        return 0.0;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        const db::Value v = rows.ValueAt(i, field);
        if (!v.isNull())
            sum.add(v.toDouble());
    }
    return sum.value();
}

QString PettyTotalText(double total)
{
    return text::Format(total, QStringLiteral("0.00"));
}

} // namespace vouchers
