#include "purchases/RequisitionRules.h"

#include "purchases/GatePassRules.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"
#include "documents/TextColumns.h"

#include "platform/db/Recordset.h"

namespace purchases {

using documents::Refusal;
using documents::StockLine;

// ---- The line grid ------------------------------------------------------------------------------

documents::StockGridConfig RequisitionGridConfig()
{
    documents::StockGridConfig c =
        InwardGridConfig(QStringLiteral("                     Suggested Supplier"), forms::Align::Left);
    // A supplier's name of 30 characters whole, the description giving it the room.
    const int supplierRoom = documents::kPartyNameColumnWidth - c.columns[documents::kLinePacking].width;
    c.columns[documents::kLinePacking].width += supplierRoom;
    c.columns[documents::kLineItemName].width -= supplierRoom;
    c.taxAmountsTyped = false;
    c.untaxed = true;
    c.listRowsBelow = 7;
    c.listAboveTwips = 3200;
    c.takeFromItemSource = true;
    return c;
}

documents::LineCheckConfig RequisitionLineChecks()
{
    return documents::LineCheckConfig::StockDocuments();
}

// ---- Numbering and totals -----------------------------------------------------------------------

std::int64_t NextRequisitionSerial(const documents::DocumentSession& session,
                                   const std::shared_ptr<db::Database>& database, db::Status* status)
{
    return documents::NextSerialOfType(kRequisitionType, session, database, status);
}

RequisitionTotals ComputeRequisitionTotals(const std::vector<StockLine>& lines)
{
    RequisitionTotals t;
    t.TInc = documents::TotalText(documents::SumLines(lines).GrossAmt);
    t.wordsAmount = documents::PlainReading(t.TInc);
    return t;
}

// ---- Checks and the save ------------------------------------------------------------------------

std::optional<Refusal> ValidateRequisition(const RequisitionEntry& e, const documents::DocumentSession& session,
                                           const std::shared_ptr<db::Database>& database)
{
    // A serial that is no number is never looked up; check 4 refuses it after the dates.
    if (std::optional<Refusal> taken = documents::TradeSerialRefusal(e, session, database))
        return taken;
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(QLatin1String(kRequisitionDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(QLatin1String(kRequisitionDateAfterYear));
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (!e.LocationList.matchesEntry)
        return documents::CannotSaveRefusal(QLatin1String(kRequisitionBadLocation));
    if (documents::PickListRefused(e.JobList))
        return documents::CannotSaveRefusal(QLatin1String(kRequisitionBadJob));
    if (documents::PickListRefused(e.EmpList))
        return documents::CannotSaveRefusal(QLatin1String(kRequisitionBadEmployee));
    return std::nullopt;
}

documents::HeaderColumns ComputeRequisitionHeader(const RequisitionEntry& e)
{
    // What a requisition has, and nothing else: the other columns are written empty or 0.
    documents::TradeHeader h;
    h.TranType = kRequisitionType;
    h.Adding = e.Adding;
    h.TranNo = e.TranNo;
    h.LoadedDocNo = e.LoadedDocNo;
    h.DocNo = e.DocNo;
    h.TrDate = e.TrDate;
    h.D1Dt = e.D1Dt;
    h.Desc = e.Desc;
    h.JobList = e.JobList;
    h.EmpList = e.EmpList;
    h.LocationList = e.LocationList;
    h.CancelOption = e.CancelOption;
    h.TInc = e.TInc;
    return documents::TradeHeaderColumns(h, documents::DocumentTypeOf(kRequisitionType).header, {}, std::int64_t(1));
}

documents::ChildRows ComputeRequisitionLines(const RequisitionEntry& e)
{
    return InwardLineBatch(e);
}

documents::Document RequisitionDocument(const RequisitionEntry& e)
{
    documents::Document doc = documents::TradeDocument(e, ComputeRequisitionHeader(e));
    doc.children.push_back(ComputeRequisitionLines(e));
    return doc;
}

documents::SaveResult SaveRequisition(const RequisitionEntry& e, const documents::DocumentSession& session,
                                      const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo <= 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(RequisitionDocument(e), session, database);
}

// ---- Load ---------------------------------------------------------------------------------------

documents::LoadResult LoadRequisition(std::int32_t tranNo, const documents::DocumentSession& session,
                                      RequisitionEntry* loaded, const std::shared_ptr<db::Database>& database)
{
    RequisitionEntry e;
    db::Recordset h;
    const documents::LoadResult result =
        documents::LoadTradeHeader(tranNo, kRequisitionType, session, &e, &h, database);
    if (result.loaded() && loaded)
        *loaded = std::move(e);
    return result;
}

} // namespace purchases
