#include "stock/StockRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "platform/db/Recordset.h"

namespace stock {

using documents::ChildRow;
using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::Refusal;

const StockDocRules& StockDocRulesOf(StockDocKind kind)
{
    static const StockDocRules add{documents::kAddInventoryType, "StockIn"};
    static const StockDocRules reduce{documents::kReduceInventoryType, "StockOut"};
    static const StockDocRules transfer{documents::kTransferType, "StockOut"};
    static const StockDocRules issue{documents::kMaterialIssueType, "StockOut", true, "Requisition No."};
    static const StockDocRules produced{documents::kProductionNoteType, "StockIn", true, "Reference No."};
    switch (kind) {
    case StockDocKind::Add:
        return add;
    case StockDocKind::Reduce:
        return reduce;
    case StockDocKind::MaterialIssue:
        return issue;
    case StockDocKind::ProductionNote:
        return produced;
    case StockDocKind::Transfer:
        break;
    }
    return transfer;
}

bool IsStockNote(StockDocKind kind)
{
    return StockDocRulesOf(kind).accounts;
}

namespace {

bool stockIsTransfer(const StockEntry& e)
{
    return e.kind == StockDocKind::Transfer;
}

} // namespace

std::int64_t NextStockSerial(StockDocKind kind, const documents::DocumentSession& session,
                             const std::shared_ptr<db::Database>& database)
{
    return documents::NextSerialOfType(StockDocRulesOf(kind).tranType, session, database);
}

StockEntry NewStockEntry(StockDocKind kind, std::int64_t serial, const QDate& today, std::int64_t defaultLocation,
                         int autoPost)
{
    StockEntry e;
    e.kind = kind;
    e.Adding = true;
    e.DocNo = documents::SerialText(serial);
    e.TrDate = today;
    e.LocationFrom.boundId = defaultLocation;
    e.LocationTo.boundId = defaultLocation;
    e.PostOpt = autoPost == 1;
    e.TInc = QStringLiteral("0.00");
    return e;
}

// ---- Checks ------------------------------------------------------------------------------------

std::optional<Refusal> ValidateStockEntries(const StockEntry& e, const documents::DocumentSession& session)
{
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(kStockDateBeforeYear);
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(kStockDateAfterYear);
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    const bool transfer = stockIsTransfer(e);
    if (!e.LocationFrom.matchesEntry)
        return documents::CannotSaveRefusal(transfer ? kTransferBadFromLocation : kStockBadLocation);
    if (transfer && !e.LocationTo.matchesEntry)
        return documents::CannotSaveRefusal(kTransferBadToLocation);
    if (documents::PickListRefused(e.JobFrom))
        return documents::CannotSaveRefusal(transfer ? kTransferBadFromJob : kStockBadJob);
    if (transfer && documents::PickListRefused(e.JobTo))
        return documents::CannotSaveRefusal(kTransferBadToJob);
    if (documents::PickListRefused(e.EmpList))
        return documents::CannotSaveRefusal(kStockBadEmployee);
    if (IsStockNote(e.kind)) {
        // A name box is empty while its code names no account of the chart.
        if (e.AccFrom.isEmpty())
            return documents::CannotSaveRefusal(kNoteBadDebitAccount);
        if (e.AccTo.isEmpty())
            return documents::CannotSaveRefusal(kNoteBadCreditAccount);
    }
    return std::nullopt;
}

std::optional<Refusal> ValidateStock(const StockEntry& e, const documents::DocumentSession& session,
                                     const std::shared_ptr<db::Database>& database)
{
    // The duplicate query needs a numeric serial: any other is refused before it.
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (std::optional<Refusal> taken = documents::SerialTakenRefusal(StockDocRulesOf(e.kind).tranType, e.DocNo,
                                                                     e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    return ValidateStockEntries(e, session);
}

// ---- The rows of a save ---------------------------------------------------------------------------

HeaderColumns ComputeStockHeader(const StockEntry& e)
{
    const db::Value empty = QString();
    const db::Value zero = std::int64_t(0);
    const bool transfer = stockIsTransfer(e);
    const db::Value jobFrom = documents::PickListId(e.JobFrom);
    const db::Value jobTo = transfer ? documents::PickListId(e.JobTo) : jobFrom;
    const db::Value locFrom = e.LocationFrom.boundId;
    const db::Value locTo = transfer ? db::Value(e.LocationTo.boundId) : locFrom;
    // The words of the total as it reads (a total in parentheses reads 0); the stored amount is
    // signed, so a negative total is stored negative.
    const QString words = documents::AmountInWords(documents::PlainReading(e.TInc)) + QStringLiteral(" only.");
    const bool note = IsStockNote(e.kind);
    HeaderColumns h{
        {"DocNo", documents::SerialColumnValue(e.DocNo)},
        {"DocNo2", documents::SerialColumnValue(e.DocNo)},
        {"TranDate", e.TrDate},
        {"Nature", empty},
        {"EmpID", documents::PickListId(e.EmpList)},
        {"JobIDFrom", jobFrom},
        {"JobIDTo", jobTo},
        {"Desc", e.Desc},
        {"TranType", StockDocRulesOf(e.kind).tranType},
        {"D1", note ? db::Value(e.D1) : empty},
        {"D1Date", empty},
        {"D2", empty},
        {"D2Date", empty},
        {"PartyCode", note ? documents::WholeValue(e.CodeFrom) : zero},
        {"PartyCode2", note ? documents::WholeValue(e.CodeTo) : zero},
    };
    static const char* const texts[] = {"Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
                                        "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
    for (const char* t : texts)
        h.push_back({t, empty});
    for (const char* n : {"Numeric1", "Numeric2", "Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage"})
        h.push_back({n, zero});
    h.push_back({"TrAmount", documents::AmountValue(e.TInc)});
    h.push_back({"Received", zero});
    h.push_back({"Balance", zero});
    h.push_back({"WordsAmt", words});
    h.push_back({"LocationFrom", locFrom});
    h.push_back({"LocationTo", locTo});
    h.push_back({"Posted", e.PostOpt ? 1 : 0});
    h.push_back({"Cancel", e.CancelOption ? 1 : 0});
    h.push_back({"InvLedger", zero});
    return h;
}

std::vector<LedgerLine> ComputeAdjustmentLedger(const StockEntry& e)
{
    if (stockIsTransfer(e))
        return {};
    const db::Value amount = documents::AmountValue(e.TInc);
    if (IsStockNote(e.kind)) {
        return {{documents::WholeValue(e.CodeFrom), e.AccFrom, e.Desc, amount, {}, 0},
                {documents::WholeValue(e.CodeTo), e.AccTo, e.Desc, {}, amount, 0}};
    }
    LedgerLine purchases{kPurchasesAccount, QString::fromLatin1(kPurchasesAccountName), e.Desc, {}, {}, 0};
    LedgerLine adjusted{kAdjustedCostAccount, QString::fromLatin1(kAdjustedCostAccountName), e.Desc, {}, {}, 0};
    if (e.kind == StockDocKind::Add) {
        purchases.Debit = amount;
        adjusted.Credit = amount;
        return {purchases, adjusted};
    }
    adjusted.Debit = amount;
    purchases.Credit = amount;
    return {adjusted, purchases};
}

std::vector<ChildRow> TransferInLines(const ChildRows& outLines, const db::Value& toLocation, const db::Value& toJob)
{
    const auto col = [&outLines](const char* name) {
        return static_cast<int>(outLines.columns.indexOf(QLatin1String(name), 0));
    };
    const int stockIn = col("StockIn");
    const int stockOut = col("StockOut");
    const int packing = col("Packing");
    const int location = col("LocationID");
    const int job = col("JobID");
    std::vector<ChildRow> in;
    in.reserve(outLines.rows.size());
    for (const ChildRow& out : outLines.rows) {
        ChildRow row;
        row.values = out.values;
        row.values[stockIn] = out.values[stockOut];
        row.values[stockOut] = db::Value();
        row.values[packing] = db::Value();  // the in line copies no packing
        row.values[location] = toLocation;
        row.values[job] = toJob.isNull() ? db::Value(0) : toJob;
        in.push_back(std::move(row));
    }
    return in;
}

ChildRows ComputeStockLines(const StockEntry& e)
{
    documents::LineStamp stamp;
    stamp.quantityField = QLatin1String(StockDocRulesOf(e.kind).quantityField);
    stamp.LocationID = e.LocationFrom.boundId;
    stamp.JobID = documents::PickListId(e.JobFrom);
    ChildRows batch = documents::StockLineBatch(e.lines, stamp);
    if (stockIsTransfer(e)) {
        // The stored in lines are not in the batch, so the writer deletes them; their mirrors
        // of the out lines as saved now are inserted.
        std::vector<ChildRow> in = TransferInLines(batch, e.LocationTo.boundId, documents::PickListId(e.JobTo));
        for (ChildRow& row : in)
            batch.rows.push_back(std::move(row));
    }
    return batch;
}

documents::Document StockDocument(const StockEntry& e)
{
    const int type = StockDocRulesOf(e.kind).tranType;
    documents::Document doc = documents::DocumentFrame(type, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo,
                                                       documents::DocumentTypeOf(type).serialTakenText);
    doc.header = ComputeStockHeader(e);
    doc.ledger = ComputeAdjustmentLedger(e);
    doc.children.push_back(ComputeStockLines(e));
    return doc;
}

documents::SaveResult SaveStock(const StockEntry& e, const documents::DocumentSession& session,
                                const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo <= 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(StockDocument(e), session, database);
}

// ---- Loading and deleting --------------------------------------------------------------------------

documents::LoadResult LoadStock(std::int32_t tranNo, StockDocKind kind, const documents::DocumentSession& session,
                                StockEntry* loaded, const std::shared_ptr<db::Database>& database)
{
    documents::LoadResult result;
    if (!loaded || !database)
        return result;
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, StockDocRulesOf(kind).tranType, session, database);
    if (!result.loaded())
        return result;
    StockEntry e;
    e.kind = kind;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = documents::FieldOrNull(h, "DocNo").toString();
    e.LoadedDocNo = e.DocNo;
    e.TrDate = documents::FieldOrNull(h, "TranDate").toDate();
    e.JobFrom = documents::StoredPick(documents::FieldOrNull(h, "JobIDFrom"));
    e.JobTo = documents::StoredPick(documents::FieldOrNull(h, "JobIDTo"));
    if (kind == StockDocKind::Transfer) {
        e.LocationFrom = documents::StoredPick(documents::FieldOrNull(h, "LocationFrom"));
        e.LocationTo = documents::StoredPick(documents::FieldOrNull(h, "LocationTo"));
    } else {
        e.LocationFrom = documents::StoredPick(documents::FieldOrNull(h, "LocationTo"));
        e.LocationTo = e.LocationFrom;
    }
    e.EmpList = documents::StoredPick(documents::FieldOrNull(h, "EmpID"));
    e.Desc = documents::FieldOrNull(h, "Desc").toString();
    if (IsStockNote(kind)) {
        e.D1 = documents::FieldOrNull(h, "D1").toString();
        e.CodeFrom = documents::FieldOrNull(h, "PartyCode").toString();
        e.CodeTo = documents::FieldOrNull(h, "PartyCode2").toString();
    }
    e.CancelOption = documents::FieldOrNull(h, "Cancel").toLongLong() != 0;
    e.PostOpt = documents::FieldOrNull(h, "Posted").toLongLong() != 0;
    *loaded = e;
    result.outcome = documents::LoadResult::Outcome::Loaded;
    return result;
}

db::Status DeleteStockDocument(std::int32_t tranNo, int tranType, const documents::DocumentSession& session,
                               const std::shared_ptr<db::Database>& database)
{
    bool found = false;
    const db::Status s = documents::DeleteStoredDocument(tranNo, tranType, session, &found, database);
    if (s && !found)
        return db::Status::Fail(db::ErrorCode::RowChanged, QString::fromLatin1(documents::kRecordNotFoundText));
    return s;
}

db::Status DeleteStock(std::int32_t tranNo, StockDocKind kind, const documents::DocumentSession& session,
                       const std::shared_ptr<db::Database>& database)
{
    return DeleteStockDocument(tranNo, StockDocRulesOf(kind).tranType, session, database);
}

} // namespace stock
