#include "documents/StockGridConfig.h"

#include "documents/TextColumns.h"

namespace documents {

using forms::Align;
using forms::ColumnDef;

QList<ColumnDef> StockLineColumns(const QString& quantityField)
{
    const QString amount = QStringLiteral("0.00;(0.00)");
    return {
        // The widest code of the catalogue whole; the description gives it the room (and gives
        // up more where a window's grid is narrower than its columns: StockLineGrid).
        ColumnDef("ItemCode", "     Item Code", kItemCodeWidth, "", Align::Center),
        ColumnDef("FlowId", "flowid", 1515, "", Align::Left).hide(),
        ColumnDef("ItemName", "  Description", 4995 - kItemCodeWidth, "", Align::Left).withButton(),
        ColumnDef(quantityField, "   Quantity", 1005, amount, Align::Center),
        ColumnDef("Unit", "  Unit", 600, "", Align::Center),
        ColumnDef("Rate", "       Rate", 1155, amount, Align::Right),
        ColumnDef("GrossAmt", "    Gross Amount", 1695, amount, Align::Right).hide(),
        ColumnDef("DiscRate", "Disc %", 705, "", Align::Center).hide(),
        ColumnDef("DiscAmt", "  Discount", 1005, amount, Align::Right).hide(),
        ColumnDef("ItemValue", "Value Excl. Tax", 1305, amount, Align::Right),
        ColumnDef("Tax1RateType", "Tax1Type", 1515, "", Align::Left).hide().asYesNo(),
        ColumnDef("Tax1Rate", "Sales Tax      Rate", 885, "", Align::Center),
        ColumnDef("Tax1Amt", "  Sales Tax         Amount", 1095, amount, Align::Right),
        ColumnDef("Tax2RateType", "Tax2Type", 1515, "", Align::Left).hide().asYesNo(),
        ColumnDef("Tax2Rate", "  Further Tax Rate", 870, "", Align::Center),
        ColumnDef("Tax2Amt", " Further Tax       Amount", 1095, amount, Align::Right),
        ColumnDef("TotalInclTax", " Value Incl. Tax", 1305, amount, Align::Right),
        ColumnDef("Packing", "                           Packing Detail", 3795, "", Align::Center).hide(),
    };
}

void ShowLineColumns(QList<ColumnDef>& columns, const QList<int>& shown)
{
    for (int i = 0; i < columns.size(); ++i)
        columns[i].visible = shown.contains(i);
}

// ---- The edit guard -------------------------------------------------------------------------------

LineEditCheck CheckLineEdit(int column, const QString& itemCodeCell, const QString& discRateCell, bool taxAmountsTyped)
{
    const auto itemRequired = [&](const char* message) -> LineEditCheck {
        if (!itemCodeCell.isEmpty())
            return {};
        return {false, {{QString::fromUtf8(message), QString::fromLatin1(kSelectItemTitle)}}};
    };
    const LineEditCheck never{false, {}};
    switch (column) {
    case kLineItemCode:
    case kLineFlowId:
        return {};
    case kLineItemName:
        return itemRequired("Select inventory item before entering description. If you want to enter a service, then "
                            "give 'Service' in Item Code Column.");
    case kLineQuantity:
        return itemRequired("Select inventory item before entering quantity. If you want to enter a service, then give "
                            "'Service' in Item Code Column.");
    case kLineRate:
        return itemRequired("Select inventory item before entering rate. If you want to enter a service, then give "
                            "'Service' in Item Code Column.");
    case kLineDiscRate:
        return itemRequired("Select inventory item before entering discount rate. If you want to enter a service, then "
                            "give 'Service' in Item Code Column.");
    case kLineDiscAmt: {
        LineEditCheck check = itemRequired("Select inventory item before entering discount amount. If you want to "
                                           "enter a service, then give 'Service' in Item Code Column.");
        if (!discRateCell.isEmpty()) {
            check.allowed = false;
            check.messages.append(
                {QStringLiteral("You cannot enter discount amount, if you have already given discount rate in "
                                "percent. If you want to give discount amount manually then clear discount rate."),
                 QString::fromLatin1(kDiscountErrorTitle)});
        }
        return check;
    }
    case kLineTax1Rate:
    case kLineTax2Rate:
        return itemRequired("Select inventory item before entering tax rate.");
    case kLineTax1Amt:
    case kLineTax2Amt:
        if (!taxAmountsTyped)
            return never;
        return itemRequired("Select inventory item before entering tax amount.");
    case kLinePacking:
        return itemRequired("Select inventory item before entering packing details. If you want to enter a service, "
                            "then give 'Service' in Item Code Column.");
    case kLineUnit:
    case kLineGrossAmt:
    case kLineItemValue:
    case kLineTax1RateType:
    case kLineTax2RateType:
    case kLineTotalInclTax:
        return never;
    default:  // no column of a line: nothing to guard
        return {};
    }
}

} // namespace documents
