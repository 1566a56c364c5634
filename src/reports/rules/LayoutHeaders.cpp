#include "reports/rules/LayoutHeaders.h"

#include "reports/rules/ReportQueries.h"

#include "platform/text/Text.h"

namespace reports {

QString PeriodDay(const QDate& day)
{
    return text::Format(day, QStringLiteral("mmmm dd, yyyy"));
}

QString PeriodText(PeriodForm form, bool ticked, const QDate& first, const QDate& last, const QDate& today)
{
    const QString range = PeriodDay(first) + QStringLiteral("  To  ") + PeriodDay(last);
    switch (form) {
    case PeriodForm::Ledger:
        return ticked ? QStringLiteral("Ledger For The Period From  ") + range
                      : QStringLiteral("Ledger For The Period Ended On  ") + PeriodDay(today);
    case PeriodForm::Register:
        return ticked ? QStringLiteral("For The Period From  ") + range
                      : QStringLiteral("For The Period Ended On  ") + PeriodDay(today);
    case PeriodForm::DayBook:
        return QStringLiteral("For The Period From  ") + range;
    case PeriodForm::Balance:
        return QStringLiteral("From  ") + range;
    case PeriodForm::None:
        break;
    }
    return QString();
}

namespace {

using Captions = QList<std::pair<QString, QString>>;

ReportHeaderInstance headerRow(const char* layout, const char* periodLabel, PeriodForm form, Captions captions,
                               bool closes)
{
    return {QString::fromLatin1(layout), QString::fromLatin1(periodLabel), form, std::move(captions), closes};
}

} // namespace

const QList<ReportHeaderInstance>& ReportHeaderInstances()
{
    static const QList<ReportHeaderInstance> table = [] {
        const std::pair<QString, QString> debit{QStringLiteral("Lbl1"), QStringLiteral("Debit ")};
        const std::pair<QString, QString> credit{QStringLiteral("Lbl2"), QStringLiteral("Credit ")};
        const std::pair<QString, QString> balance{QStringLiteral("Lbl3"), QStringLiteral("Balance ")};
        const std::pair<QString, QString> totals{QStringLiteral("TtlLbl"), QStringLiteral("Totals  ")};
        const std::pair<QString, QString> agingTotals{QStringLiteral("TLbl"), QStringLiteral("Totals  ")};
        const Captions ledger{debit, credit, balance, totals};
        const std::pair<QString, QString> listTotal{QStringLiteral("TLbl"), QStringLiteral("Total  ")};
        const Captions production{{QStringLiteral("Label2"), QStringLiteral("Amount ")},
                                  {QStringLiteral("Label3"), QStringLiteral("Avg. Rate ")},
                                  {QStringLiteral("Label8"), QStringLiteral("Gross Total  ")},
                                  {QStringLiteral("TLbl"), QStringLiteral("Grand Total  ")}};
        using F = PeriodForm;
        return QList<ReportHeaderInstance>{
            headerRow("AccLedger", "LedgerDate", F::Ledger, ledger, false),
            headerRow("AccLedgerMulti", "DateLbl", F::Ledger, ledger, true),
            headerRow("GJ", "LedgerDate", F::DayBook, {debit, credit, totals}, false),
            headerRow("AccBalRptCus", "ReportDate", F::Balance, {totals}, false),
            headerRow("AccBalRptSup", "ReportDate", F::Balance, {totals}, false),
            headerRow("AccBalRptCash", "ReportDate", F::Balance, {totals}, false),
            headerRow("AgingReport30", "", F::None, {agingTotals}, false),
            headerRow("AgingReport10", "", F::None, {agingTotals}, false),
            headerRow("SalePurch", "ReportDate", F::Register,
                      {{QStringLiteral("Label4"), QStringLiteral("-- Gross Total  ")},
                       {QStringLiteral("TLbl"), QStringLiteral("Net Total  ")}},
                      true),
            headerRow("SalePurchParty", "ReportDate", F::Register,
                      {{QStringLiteral("Label4"), QStringLiteral("Gross Total  ")},
                       {QStringLiteral("TLbl"), QStringLiteral("Net Total  ")}},
                      true),
            headerRow("SalePurchDetail", "ReportDate", F::Register,
                      {{QStringLiteral("Label11"), QStringLiteral("-- Gross Total  ")},
                       {QStringLiteral("TLbl"), QStringLiteral("Net Total  ")}},
                      true),
            headerRow("AccOB", "", F::None, {totals, debit, credit}, true),
            headerRow("StockBinRptMulti", "DateLbl", F::Ledger, {}, true),
            headerRow("ItemProfits", "ReportDate", F::Register,
                      {{QStringLiteral("Label2"), QStringLiteral("Unit Cost ")},
                       {QStringLiteral("Label3"), QStringLiteral("Total Cost ")},
                       {QStringLiteral("Label4"), QStringLiteral("Sale Value ")},
                       {QStringLiteral("Label5"), QStringLiteral("Profit / (Loss) ")},
                       {QStringLiteral("Label8"), QStringLiteral("Gross Total  ")},
                       {QStringLiteral("TLbl"), QStringLiteral("Grand Total  ")}},
                      true),
            headerRow("PurchSaleAnalysis", "ReportDate", F::Register, {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")}},
                      false),
            headerRow("SalePurchItems", "ReportDate", F::Register,
                      {{QStringLiteral("Label2"), QStringLiteral("Amount ")},
                       {QStringLiteral("Label3"), QStringLiteral("Min. Rate ")},
                       {QStringLiteral("Label4"), QStringLiteral("Max. Rate ")},
                       {QStringLiteral("Label5"), QStringLiteral("Avg. Rate ")},
                       {QStringLiteral("Label8"), QStringLiteral("Gross Total  ")},
                       {QStringLiteral("TLbl"), QStringLiteral("Grand Total  ")}},
                      true),
            headerRow("SOTrack", "", F::None, {}, false),
            headerRow("POTrack", "", F::None, {}, false),
            // The settlement reports: the period line always names the printing day.
            headerRow("SaleActivityInvoice", "ReportDate", F::Register, {agingTotals}, false),
            headerRow("PurchaseActivityInvoice", "ReportDate", F::Register, {agingTotals}, false),
            headerRow("SaleActivityParty", "ReportDate", F::Register, {agingTotals}, false),
            headerRow("PurchaseActivityParty", "ReportDate", F::Register, {agingTotals}, false),
            headerRow("JobLedger", "", F::None, {totals}, false),
            headerRow("AccBalRpt", "ReportDate", F::Balance, {totals}, true),
            headerRow("AccBalRpt2", "ReportDate", F::Balance, {totals}, true),
            headerRow("AccBalRptRange", "ReportDate", F::Balance, {totals}, true),
            headerRow("AccBalRptRange2", "ReportDate", F::Balance, {totals}, true),
            headerRow("RecReport", "ReportDate", F::Register, {listTotal}, false),
            headerRow("PayReport", "ReportDate", F::Register, {listTotal}, false),
            headerRow("ProdRep", "ReportDate", F::Register, production, true),
            headerRow("ConsRep", "ReportDate", F::Register, production, true),
        };
    }();
    return table;
}

ReportHeaderInstance ReportHeaderFor(const QString& layout)
{
    return InstanceNamed(ReportHeaderInstances(), &ReportHeaderInstance::layout, layout);
}

} // namespace reports
