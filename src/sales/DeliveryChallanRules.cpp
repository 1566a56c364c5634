#include "sales/DeliveryChallanRules.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace sales {

using documents::Refusal;

namespace {

Refusal challanRefusal(const char* text)
{
    return documents::CannotSaveRefusal(QLatin1String(text));
}

} // namespace

// ---- Line arithmetic and totals ------------------------------------------------------------------

documents::LineResult ChallanComputeLine(const documents::LineCells& cells)
{
    return documents::ComputeLine(cells, documents::DiscountRounding::TwoDecimals);
}

documents::LineResult ChallanComputeLineKeepTax(const documents::LineCells& cells)
{
    return documents::ComputeLineKeepTax(cells);
}

ChallanTotals ComputeChallanTotals(const std::vector<documents::StockLine>& lines)
{
    const documents::LineSums sums = documents::SumLines(lines);
    return {documents::TotalText(sums.GrossAmt), documents::TotalText(sums.Tax1Amt),
            documents::TotalText(sums.Tax2Amt), documents::TotalText(sums.TotalInclTax)};
}

// ---- Serials, new challans ---------------------------------------------------------------------------

std::int64_t NextChallanSerial(const documents::DocumentSession& session, int tranType,
                               const std::shared_ptr<db::Database>& database, db::Status* status)
{
    return documents::NextSerialOfType(tranType, session, database, status);
}

ChallanEntry NewChallanEntry(std::int64_t serial, const QDate& today, const QString& supplyTime,
                             std::int64_t defaultLocation, int tranType)
{
    ChallanEntry e;
    e.TranType = tranType;
    e.DocNo = documents::SerialText(serial);  // nothing when no serial was proposed
    e.TrDate = today;
    e.SupplyTime = supplyTime;
    e.LocationList.boundId = defaultLocation;
    e.lines.resize(documents::kDocumentLineRows);
    return e;
}

// ---- Checks ---------------------------------------------------------------------------------------

std::optional<Refusal> ValidateChallanEntries(const ChallanEntry& e, const documents::DocumentSession& session)
{
    if (e.TrDate < session.FYStart)
        return challanRefusal(kChallanDateBeforeYear);
    if (e.TrDate > session.FYEnd)
        return challanRefusal(kChallanDateAfterYear);
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (e.PartyNameTxt.isEmpty())
        return challanRefusal(kChallanCustomerMissing);
    if (documents::PickListRefused(e.JobList))
        return challanRefusal(kChallanBadJob);
    if (!e.LocationList.matchesEntry)
        return challanRefusal(kChallanBadLocation);
    return std::nullopt;
}

std::optional<Refusal> ValidateChallan(const ChallanEntry& e, const documents::DocumentSession& session,
                                       const std::shared_ptr<db::Database>& database)
{
    if (std::optional<Refusal> taken =
            documents::SerialTakenRefusal(e.TranType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    return ValidateChallanEntries(e, session);
}

// ---- The rows of a save ------------------------------------------------------------------------------

QString ChallanLinesText(const std::vector<documents::StockLine>& lines, const QString& currencySymbol)
{
    return documents::LineNarration(lines, currencySymbol);
}

documents::ChildRows ComputeChallanStockLines(const ChallanEntry& e)
{
    documents::LineStamp stamp;
    stamp.quantityField = QStringLiteral("StockOut");
    stamp.LocationID = e.LocationList.boundId;
    stamp.JobID = documents::PickListId(e.JobList);
    return documents::StockLineBatch(e.lines, stamp);
}

documents::Document ChallanDocument(const ChallanEntry& e, int invDC, std::int64_t sessionLocation)
{
    documents::Document d = documents::TradeDocument(
        e, documents::TradeHeaderColumns(e, documents::DocumentTypeOf(e.TranType).header,
                                         {.Text6 = e.SupplyTime, .Text7 = e.Vehicle, .Text8 = e.Driver, .Text12 = {}},
                                         std::int64_t(invDC), sessionLocation));
    d.children.push_back(ComputeChallanStockLines(e));
    return d;
}

documents::SaveResult SaveChallan(const ChallanEntry& e, const ChallanSession& session,
                                  const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo <= 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(ChallanDocument(e, session.InvDC), session, database);
}

db::Status DeleteChallan(std::int32_t tranNo, const documents::DocumentSession& session, int tranType,
                         const std::shared_ptr<db::Database>& database)
{
    bool found = false;
    return documents::DeleteStoredDocument(tranNo, tranType, session, &found, database);
}

// ---- Loading and look-ups -----------------------------------------------------------------------------

documents::LoadResult LoadChallan(std::int32_t tranNo, const documents::DocumentSession& session,
                                  ChallanEntry* loaded, int tranType, const std::shared_ptr<db::Database>& database)
{
    if (!loaded)
        return {documents::LoadResult::Outcome::Failed, documents::NoDatabaseStatus()};
    ChallanEntry e;
    db::Recordset row;
    const documents::LoadResult result = documents::LoadTradeHeader(tranNo, tranType, session, &e, &row, database);
    if (!result.loaded())
        return result;
    e.SupplyTime = documents::StoredText(row, "Text6");
    e.Vehicle = documents::StoredText(row, "Text7");
    e.Driver = documents::StoredText(row, "Text8");
    *loaded = std::move(e);
    return result;
}

std::optional<QString> SaleOrderDate(const QString& d1, const documents::DocumentSession& session,
                                     const std::shared_ptr<db::Database>& database)
{
    const std::optional<QDate> date = documents::LinkedDocumentDate(CustomerOrderLink(), d1, session, database);
    if (!date)
        return std::nullopt;
    return text::Format(*date, QStringLiteral("Short Date"));
}

std::optional<bool> ChallanNameLocked(const QString& codeText, bool accountFound)
{
    if (!text::IsNumeric(codeText))
        return true;
    if (!accountFound)
        return std::nullopt;
    return codeText.trimmed() != QString::number(kChallanWalkInCustomer);
}

} // namespace sales
