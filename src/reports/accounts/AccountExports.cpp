#include "reports/accounts/AccountExports.h"

namespace reports {

const SheetDescription& AccountLedgerSheet()
{
    static const SheetDescription d{
        .title = QString(),
        .widths = {{QStringLiteral("A:A"), 12}, {QStringLiteral("B:B"), 10}, {QStringLiteral("C:C"), 12},
                   {QStringLiteral("D:D"), 50}, {QStringLiteral("E:H"), 10}},
        .columns = {{QStringLiteral("Date"), QStringLiteral("TranDate")},
                    {QStringLiteral("Tran No"), QStringLiteral("TranRefShort")},
                    {QStringLiteral("Reference No."), QStringLiteral("d1")},
                    {QStringLiteral("Description"), QStringLiteral("desc")},
                    {QStringLiteral("Debit"), QStringLiteral("debit")},
                    {QStringLiteral("Credit"), QStringLiteral("credit")},
                    {QStringLiteral("Balance"), QStringLiteral("balance")},
                    {QStringLiteral("Status"), QStringLiteral("status")}},
        .totals = {{QStringLiteral("E"), QStringLiteral("TotalDr")},
                   {QStringLiteral("F"), QStringLiteral("TotalCr")},
                   {QStringLiteral("G"), QStringLiteral("Balance")},
                   {QStringLiteral("H"), QStringLiteral("Status")}},
        .titleBox = QStringLiteral("Acc"),
        .period = SheetPeriod::Ledger,
        .openingRow = {{QStringLiteral("D"), QStringLiteral("OBLbl1")},
                       {QStringLiteral("G"), QStringLiteral("OBLbl2")},
                       {QStringLiteral("H"), QStringLiteral("OBLbl3")}},
    };
    return d;
}

const SheetDescription& TrialBalanceSheet(bool sixColumns)
{
    static const SheetDescription six{
        .title = QStringLiteral("Trial Balance"),
        .widths = {{QStringLiteral("A:A"), 10}, {QStringLiteral("B:B"), 40}, {QStringLiteral("C:C"), 12},
                   {QStringLiteral("D:D"), 8}, {QStringLiteral("E:E"), 12}, {QStringLiteral("F:F"), 12},
                   {QStringLiteral("G:G"), 12}, {QStringLiteral("H:H"), 8}},
        .columns = {{QStringLiteral("Acc Code"), QStringLiteral("acccode")},
                    {QStringLiteral("Account Name"), QStringLiteral("accname")},
                    {QStringLiteral("Opening Balance"), QStringLiteral("obalance")},
                    {QStringLiteral("Status"), QStringLiteral("ostatus")},
                    {QStringLiteral("Debit"), QStringLiteral("debits")},
                    {QStringLiteral("Credit"), QStringLiteral("credits")},
                    {QStringLiteral("Closing Balance"), QStringLiteral("cbalance")},
                    {QStringLiteral("Status"), QStringLiteral("cstatus")}},
        .totals = {{QStringLiteral("C"), QStringLiteral("OpenBalance")},
                   {QStringLiteral("E"), QStringLiteral("TotalDr")},
                   {QStringLiteral("F"), QStringLiteral("TotalCr")},
                   {QStringLiteral("G"), QStringLiteral("CloseBalance")}},
        .period = SheetPeriod::FromTo,
    };
    static const SheetDescription two{
        .title = QStringLiteral("Trial Balance"),
        .widths = {{QStringLiteral("A:A"), 10}, {QStringLiteral("B:B"), 40}, {QStringLiteral("C:C"), 12},
                   {QStringLiteral("D:D"), 12}},
        .columns = {{QStringLiteral("Acc Code"), QStringLiteral("acccode")},
                    {QStringLiteral("Account Name"), QStringLiteral("accname")},
                    {QStringLiteral("Debit"), QStringLiteral("debits")},
                    {QStringLiteral("Credit"), QStringLiteral("credits")}},
        .totals = {{QStringLiteral("C"), QStringLiteral("TDr")}, {QStringLiteral("D"), QStringLiteral("TCr")}},
        .period = SheetPeriod::AsOn,
    };
    return sixColumns ? six : two;
}

} // namespace reports
