#include "reports/layouts/InventoryLayouts.h"

#include "reports/stock/InventoryBalanceWindow.h"
#include "reports/stock/InventoryLedgerWindow.h"

#include "app/Parent.h"

#include "platform/text/Text.h"

#include <exception>

namespace reports {

namespace {

QString stockLayoutDay(const QDate& day)
{
    return text::Format(day, QStringLiteral("mmmm dd, yyyy"));
}

// "#,##0.00; (#,##0.00)" of a shown quantity ("(5.00)" included); empty stays empty.
QString stockLayoutQuantity(const QString& shown)
{
    if (shown.isEmpty())
        return shown;
    return text::Format(text::Val(shown.startsWith('(') ? QStringLiteral("-") + shown.mid(1) : shown),
                        QStringLiteral("#,##0.00; (#,##0.00)"));
}

bool stockLayoutOutput(const report::Layout& rpt, app::LayoutOutput output)
{
    if (output == app::LayoutOutput::Print)
        rpt.printReport();
    else
        rpt.Show();
    return true;
}

} // namespace

// ---- StockBinRpt ----------------------------------------------------------------------------

db::Sql StockBinRpt::Query(const app::LayoutArgs& args)
{
    StockLedgerFilter f;
    f.itemCode = args.keys.empty() ? QString() : args.keys.front().toString();
    f.companyId = ::Parent ? ::Parent->CompanyID : 0;
    f.fyid = ::Parent ? ::Parent->FYID : 0;
    return StockLedgerLinesSql(f);
}

report::Layout StockBinRpt::Open(const InventoryLedgers& w)
{
    report::Layout rpt{QString::fromLatin1(kDesign)};
    rpt.control(QStringLiteral("CoName")).setCaption(::Parent->BizName);
    rpt.control(QStringLiteral("BinItem")).setCaption(w.ICode.text() + QStringLiteral("   ") + w.IName.text());
    rpt.control(QStringLiteral("BinDate"))
        .setCaption(w.DateOpt.value() == forms::CheckBox::vbChecked
                        ? QStringLiteral("Ledger For The Period From  ") + stockLayoutDay(w.LedgerDt[0].value())
                              + QStringLiteral("  To  ") + stockLayoutDay(w.LedgerDt[1].value())
                        : QStringLiteral("Ledger For The Period Ended On  ") + stockLayoutDay(QDate::currentDate()));
    rpt.control(QStringLiteral("LocLbl"))
        .setCaption(w.LocationOpt.value() == forms::CheckBox::vbChecked
                        ? QStringLiteral("Inventory Location: ") + w.LocationList.text()
                        : QStringLiteral("All Inventory Locations"));
    rpt.control(QStringLiteral("Bal1")).setCaption(w.OBLbl1.caption());
    rpt.control(QStringLiteral("Bal2")).setCaption(stockLayoutQuantity(w.OBLbl2.caption()));
    rpt.control(QStringLiteral("Total1")).setCaption(stockLayoutQuantity(w.Balance.text()));
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + ::Parent->UName);
    rpt.setDataSource(w.bin);
    return rpt;
}

bool StockBinRpt::Show(const app::LayoutArgs& args)
{
    const InventoryLedgers* w = forms::loadedChild<InventoryLedgers>();
    if (!::Parent || !w)
        return false;
    try {
        return stockLayoutOutput(Open(*w), args.output);
    } catch (const std::exception&) {
        return false;  // a layout that cannot be opened shows nothing
    }
}

void StockBinRpt::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &StockBinRpt::Show, .query = &StockBinRpt::Query, .design = QString::fromLatin1(kDesign)});
}

// ---- The balance layouts --------------------------------------------------------------------

db::Sql StockBalRpt::Query(const StockBalanceLayout& which)
{
    StockBalanceFilter f;
    f.companyId = ::Parent ? ::Parent->CompanyID : 0;
    f.fyid = ::Parent ? ::Parent->FYID : 0;
    f.from = ::Parent ? ::Parent->FYStart : QDate();
    f.to = ::Parent ? ::Parent->FYEnd : QDate();
    return which.range ? StockBalancesQuickSql(f) : StockBalancesShapeSql(f);
}

report::Layout StockBalRpt::Open(const StockBalanceLayout& which, const InventoryBalances& w)
{
    report::Layout rpt{QString::fromLatin1(which.design)};
    const QString currency = ::Parent->CurrencySymbol;
    rpt.control(QStringLiteral("CoName")).setCaption(::Parent->BizName);
    rpt.control(QStringLiteral("ReportDate"))
        .setCaption(QStringLiteral("From  ") + stockLayoutDay(w.BalDt[0].value()) + QStringLiteral("  To  ")
                    + stockLayoutDay(w.BalDt[1].value()));
    rpt.control(QStringLiteral("BrandLbl"))
        .setCaption(w.SelectSub.value() == forms::CheckBox::vbChecked ? QStringLiteral("Brand: ") + w.SubCat.text()
                                                                       : QStringLiteral("All Brands"));
    rpt.control(QStringLiteral("LocLbl"))
        .setCaption(w.LocationOpt.value() == forms::CheckBox::vbChecked
                        ? QStringLiteral("Inventory Location: ") + w.LocationList.text()
                        : QStringLiteral("All Inventory Locations"));
    if (which.values) {
        rpt.control(QStringLiteral("CLbl")).setCaption(QStringLiteral("Cost ") + currency);
        rpt.control(QStringLiteral("VLbl")).setCaption(QStringLiteral("Value ") + currency);
        if (!which.range)
            rpt.control(QStringLiteral("TLbl")).setCaption(QStringLiteral("Total Value of Inventory in Hand ") + currency);
    }
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + ::Parent->UName);
    rpt.setDataSource(w.StockBalances2);
    return rpt;
}

bool StockBalRpt::Show(const StockBalanceLayout& which, const app::LayoutArgs& args)
{
    InventoryBalances* w = forms::loadedChild<InventoryBalances>();
    if (!::Parent || !w)
        return false;
    bool shown = false;
    try {
        shown = stockLayoutOutput(Open(which, *w), args.output);
    } catch (const std::exception&) {
        shown = false;  // a layout that cannot be opened shows nothing
    }
    w->StockBalances2.Close();
    return shown;
}

void StockBalRpt::Register()
{
    for (const StockBalanceLayout& which : {kStockBalRpt, kStockBalRpt2, kStockBalRptRange, kStockBalRptRange2})
        app::RegisterLayout(QString::fromLatin1(which.name),
                            {.show = [which](const app::LayoutArgs& a) { return StockBalRpt::Show(which, a); },
                             .query = [which](const app::LayoutArgs&) { return StockBalRpt::Query(which); },
                             .design = QString::fromLatin1(which.design)});
}

} // namespace reports
