#include "reports/rules/SaleAnalysisRules.h"

#include "reports/rules/ReportQueries.h"

#include "platform/text/Text.h"

#include <QStringList>

#include <iterator>
#include <vector>

namespace reports {

// ---- The three analyses ---------------------------------------------------------------------

const AnalysisTraits& AnalysisTraitsOf(AnalysisKind kind)
{
    static const AnalysisTraits traits[] = {
        {.kind = AnalysisKind::ItemSale,
         .window = "InventorySaleAnalysis",
         .caption = "Item Sale Analysis",
         .itemLabel = "Select Item",
         .partyCaption = "Customer",
         .printMode = 3,
         .firstField = "TranRefShort",
         .firstCaption = "Tran. No.",
         .gstCaption = "Sales Tax",
         .sedCaption = " Fur. Tax"},
        {.kind = AnalysisKind::Services,
         .window = "ServicesAnalysis",
         .caption = "Services Analysis",
         .itemLabel = "Select Service",
         .partyCaption = "Customer",
         .stockButtons = false,
         .printMode = 5,
         .firstField = "TranRefShort",
         .firstCaption = "Tran. No.",
         .gstCaption = "    G.S.T.",
         .sedCaption = "    S.E.D."},
        {.kind = AnalysisKind::ItemPurchase,
         .window = "InventoryPurchAnalysis",
         .caption = "Item Purchase Analysis",
         .itemLabel = "Select Item",
         .partyCaption = "Vendor",
         .purchase = true,
         .printMode = 1,
         .firstField = "d1",
         .firstCaption = "  Invoice No.",
         .gstCaption = "Sales Tax",
         .sedCaption = "  Fur. Tax"},
    };
    return traits[static_cast<int>(kind)];
}

// ---- Filter checks ------------------------------------------------------------------------------

QList<AnalysisCheck> SaleAnalysisChecks(const SaleAnalysisChoices& c, bool print, AnalysisKind kind)
{
    // The purchase analysis words every message for its button; the sale analyses only the
    // employee's.
    const auto worded = [print](const char* view, const char* printed) {
        return QString::fromLatin1(print ? printed : view);
    };
    const AnalysisCheck employee{c.employeeBox && !c.employeeValid, AnalysisControl::Employee,
                                 worded("Select a valid employee to view analysis",
                                        "Select a valid employee to print analysis"),
                                 QStringLiteral("Invalid Employee"), true};
    if (kind == AnalysisKind::ItemPurchase)
        return {
            {!c.itemChosen, AnalysisControl::Item,
             worded("Select a valid inventory item to view analysis.", "Select a valid inventory item to print analysis."),
             QStringLiteral("Invalid Item")},
            {c.customerBox && !c.customerChosen, AnalysisControl::Customer,
             worded("Select a valid party to view analysis", "Select a valid party to print analysis"),
             QStringLiteral("Invalid Party")},
            employee,
        };
    const QString region = QStringLiteral("Select a valid region to view analysis");
    const AnalysisCheck item =
        kind == AnalysisKind::Services
            ? AnalysisCheck{!c.itemChosen, AnalysisControl::Item, QStringLiteral("Select a correct service to view analysis."),
                            QStringLiteral("Invalid Service")}
            : AnalysisCheck{!c.itemChosen, AnalysisControl::Item,
                            QStringLiteral("Select a valid inventory item to view analysis."), QStringLiteral("Invalid Item")};
    return {
        item,
        {c.customerBox && !c.customerChosen, AnalysisControl::Customer,
         QStringLiteral("Select a valid party to view analysis"), QStringLiteral("Invalid Party")},
        {c.mainRegionBox && !c.mainRegionValid, AnalysisControl::MainRegion, region, QStringLiteral("Invalid Region"), true},
        {c.subRegionBox && !c.subRegionValid, AnalysisControl::SubRegion, region, QStringLiteral("Invalid Region"), true},
        {c.sectorBox && !c.sectorValid, AnalysisControl::Sector, QStringLiteral("Select a valid sector to view analysis"),
         QStringLiteral("Invalid Sector"), true},
        {c.departmentBox && !c.departmentValid, AnalysisControl::Department,
         QStringLiteral("Select a valid department to view analysis"), QStringLiteral("Invalid Department"), true},
        employee,
    };
}

std::optional<AnalysisCheck> FirstFailingCheck(const QList<AnalysisCheck>& checks)
{
    for (const AnalysisCheck& c : checks)
        if (c.failing)
            return c;
    return std::nullopt;
}

// ---- The view -------------------------------------------------------------------------------

namespace {

// The select list and the source up to " WHERE (": the returns (35 or 25) negated.
db::Sql analysisSource(bool purchase)
{
    const int returns = purchase ? 25 : 35;
    QString s = QStringLiteral(
        "SELECT Transactions.TranNo, Transactions.TranType, [Trantype].[short] & ' ' & [Transactions].[docno] AS "
        "TranRefShort, Transactions.D1, Transactions.TranDate, Transactions.Text1, Employees.EmpName, ");
    if (!purchase)
        s += QStringLiteral("Employees.Department, AccLevel3.Region1ID, AccLevel3.Region2ID, AccLevel3.SectorID, ");
    s += QStringLiteral("StockFlow.ItemCode, StockFlow.ItemName, ");
    s += purchase ? QStringLiteral("IIf([Transactions].[Trantype]=25,-[StockOut],[StockIn]) AS Quantity, ")
                  : QStringLiteral("IIf([Transactions].[Trantype]=35,-[StockIn],[StockOut]) AS Quantity, ");
    s += QStringLiteral("StockFlow.Unit, StockFlow.Rate");
    const char* const amounts[][2] = {{"GrossAmt", "GrossAmount"}, {"DiscAmt", "DiscAmount"},  {"ItemValue", "AmtExclTax"},
                                      {"Tax1Amt", "GST"},          {"Tax2Amt", "SED"},         {"TotalInclTax", "AmtInclTax"}};
    for (const auto& [column, alias] : amounts)
        s += QStringLiteral(", IIf([Transactions].[Trantype]=%1,-[%2],[%2]) AS %3")
                 .arg(returns)
                 .arg(QString::fromLatin1(column), QString::fromLatin1(alias));
    s += purchase ? QStringLiteral(" FROM TranType INNER JOIN ((Transactions LEFT JOIN Employees ON Transactions.EmpID = "
                                   "Employees.EmpID) INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo) ON "
                                   "TranType.TranType = Transactions.TranType WHERE (")
                  : QStringLiteral(" FROM (TranType INNER JOIN ((Transactions LEFT JOIN Employees ON Transactions.EmpID = "
                                   "Employees.EmpID) INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo) ON "
                                   "TranType.TranType = Transactions.TranType) INNER JOIN AccLevel3 ON "
                                   "Transactions.PartyCode2 = AccLevel3.AccCode WHERE (");
    return db::Sql(s);
}

// The analysis's lines (SaleAnalysisSql); for one of a split read's two selects, those dated up
// to `through`, read through the year's documents by date (the item's code compared through
// "+", so that its index does not lead), or those dated after `after`.
db::Sql saleAnalysisLines(const SaleAnalysisFilter& f, const std::optional<QDate>& through = std::nullopt,
                          const std::optional<QDate>& after = std::nullopt)
{
    const bool purchase = AnalysisTraitsOf(f.kind).purchase;
    const bool byDate = through.has_value();
    db::Sql sql = analysisSource(purchase);
    sql += db::CodeLookup(byDate ? "(+StockFlow.ItemCode)" : "StockFlow.ItemCode", f.itemCode);
    // The types, year, company and dates are compared through "+": on a busy year they would
    // lead SQLite onto the documents' indexes (every sale of the year, each looked up for the
    // item) instead of the item's own lines.
    sql += purchase ? " AND ((+Transactions.TranType)=21 Or (+Transactions.TranType)=22 Or (+Transactions.TranType)=25)"
                    : " AND ((+Transactions.TranType)=31 Or (+Transactions.TranType)=32 Or (+Transactions.TranType)=35)";
    sql += CountedDocuments(f.companyId, f.fyId, byDate);
    const auto given = [](const auto& value) {
        return value ? std::optional<db::Value>(db::Value(*value)) : std::nullopt;
    };
    PartyConditions c{.party = given(f.customer), .employee = given(f.employee), .period = f.period,
                      .from = f.from, .to = f.to, .steered = !byDate};
    if (!purchase) {
        c.mainRegion = given(f.mainRegion);
        c.subRegion = given(f.subRegion);
        c.sector = given(f.sector);
        c.department = given(f.department);
    }
    sql += PartyConditionsSql(c);
    if (through)
        sql += db::Sql(" And ((Transactions.TranDate)<=?)", {*through});
    if (after)
        sql += db::Sql(" And ((+Transactions.TranDate)>?)", {*after});
    switch (f.kind) {
    case AnalysisKind::ItemSale:
        sql += ") ORDER BY Transactions.TranDate, [Trantype].[short] & ' ' & [Transactions].[docno]";
        break;
    case AnalysisKind::Services:
        sql += ") ORDER BY [Trantype].[short] & ' ' & [Transactions].[docno], Transactions.TranDate";
        break;
    case AnalysisKind::ItemPurchase:
        sql += ") ORDER BY Transactions.TranDate, Transactions.D1";
        break;
    }
    return sql;
}

// The totals' fields, in the order of SaleAnalysisTotals.
QStringList saleAnalysisTotalFields()
{
    return {QStringLiteral("quantity"), QStringLiteral("GrossAmount"), QStringLiteral("DiscAmount"),
            QStringLiteral("amtexcltax"), QStringLiteral("gst"),       QStringLiteral("sed"),
            QStringLiteral("amtincltax")};
}

} // namespace

db::Sql SaleAnalysisSql(const SaleAnalysisFilter& f)
{
    return saleAnalysisLines(f);
}

db::Status SaleAnalysisSplitSelects(const SaleAnalysisFilter& f, int documents, db::Connection& connection,
                                    std::optional<SaleAnalysisSplit>* split)
{
    split->reset();
    if (f.kind == AnalysisKind::Services)  // in reference order: the first rows come after every one
        return db::Status();
    std::optional<QDate> last;
    const std::optional<QDate> from = f.period ? std::optional<QDate>(f.from) : std::nullopt;
    const std::optional<QDate> to = f.period ? std::optional<QDate>(f.to) : std::nullopt;
    if (const db::Status s = FirstDocumentsEnd(from, to, documents, f.companyId, f.fyId, connection, &last); !s || !last)
        return s;
    // A busy item's first days end sooner, once they hold a few screens of its lines (the per-day
    // stock totals tell), so that little of the year is walked by date. A code with wildcards
    // names many items: their days are not looked up.
    if (!f.itemCode.contains(QLatin1Char('%')) && !f.itemCode.contains(QLatin1Char('_'))) {
        std::vector<QDate> days;
        if (const db::Status s = ItemFirstDays(db::CodeLookup("StockDayTotals.ItemCode", f.itemCode), f.companyId,
                                               f.fyId, from, to, kAnalysisFirstLines, kAnalysisFirstDays, connection,
                                               &days);
            !s)
            return s;
        if (!days.empty() && days.back() < *last)
            last = days.back();
    }
    *split = SaleAnalysisSplit{saleAnalysisLines(f, last), saleAnalysisLines(f, std::nullopt, last)};
    return db::Status();
}

SaleAnalysisRunning::SaleAnalysisRunning() : sums_(saleAnalysisTotalFields()) {}

void SaleAnalysisRunning::add(const db::Recordset& part)
{
    sums_.add(part);
}

SaleAnalysisTotals SaleAnalysisRunning::totals() const
{
    const std::vector<double> sums = sums_.values();
    SaleAnalysisTotals t;
    double* into[] = {&t.quantity, &t.gross, &t.discount, &t.exclTax, &t.gst, &t.sed, &t.inclTax};
    for (size_t i = 0; i < std::size(into); ++i)
        *into[i] = sums[i];
    return t;
}

SaleAnalysisTotals SumSaleAnalysis(const db::Recordset& view)
{
    SaleAnalysisRunning running;
    if (view.IsOpen())
        running.add(view);
    return running.totals();
}

QString AnalysisTotalText(double sum)
{
    return text::Format(sum, QStringLiteral("0.00; (0.00)"));
}

// ---- The print layout -----------------------------------------------------------------------

AnalysisLayoutTexts AnalysisLayoutFor(int mode, const QString& itemName)
{
    AnalysisLayoutTexts t;
    t.caption = QStringLiteral("Analysis");
    t.title = QStringLiteral("Report");
    t.partyHeading = QStringLiteral("Party Name");
    switch (mode) {
    case 1:
        t = {true, AnalysisKind::ItemPurchase, QStringLiteral("Purchase Analysis -- ") + itemName,
             QStringLiteral("Purchase Analysis of ") + itemName, QStringLiteral("Purchased From"), false, true};
        break;
    case 3:
        t = {true, AnalysisKind::ItemSale, QStringLiteral("Sale Analysis -- ") + itemName,
             QStringLiteral("Sale Analysis of ") + itemName, QStringLiteral("Sold To"), true, false};
        break;
    case 5:
        t = {true, AnalysisKind::Services, QStringLiteral("Service Analysis"),
             QStringLiteral("Service Analysis of ") + itemName, QStringLiteral("Customer"), true, false};
        break;
    default:
        break;
    }
    return t;
}

} // namespace reports
