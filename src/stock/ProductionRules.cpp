#include "stock/ProductionRules.h"

#include "stock/StockRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace stock {

using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::Refusal;

namespace {

// A cost box as a loaded run shows it.
QString productionCostText(const db::Value& amount)
{
    return text::Format(amount.isNull() ? 0.0 : amount.toDouble(), QStringLiteral("#0.00; (#0.00)"));
}

// The code a chosen account or party writes: 0 while none is chosen.
db::Value productionChosenCode(const documents::PickListValue& list)
{
    if (list.text.isEmpty() || !list.matchesEntry)
        return std::int64_t(0);
    return list.boundId;
}

bool productionAbove(const QString& box)
{
    return db::money::IsPositive(documents::PlainReading(box));
}

} // namespace

std::int64_t NextProductionSerial(const documents::DocumentSession& session,
                                  const std::shared_ptr<db::Database>& database)
{
    return documents::NextSerialOfType(kProductionType, session, database);
}

ProductionEntry NewProductionEntry(std::int64_t serial, const QDate& today, std::int64_t defaultLocation,
                                   int autoPost)
{
    ProductionEntry e;
    e.Adding = true;
    e.DocNo = documents::SerialText(serial);
    e.TrDate = today;
    e.Location.boundId = defaultLocation;
    e.InputAccount.boundId = kProductionInputAccount;
    e.OutputAccount.boundId = kProductionOutputAccount;
    const QString zero = QStringLiteral("0.00");
    e.TotM = e.TotL = e.TotFOH = e.TotOS = e.TotCOP = e.TotCGM = zero;
    e.PostOpt = autoPost == 1;
    return e;
}

// ---- Checks ------------------------------------------------------------------------------------

std::optional<Refusal> ValidateProductionEntries(const ProductionEntry& e, const documents::DocumentSession& session)
{
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(kStockDateBeforeYear);
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(kStockDateAfterYear);
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (!e.Location.matchesEntry)
        return documents::CannotSaveRefusal(kStockBadLocation);
    if (documents::PickListRefused(e.Job))
        return documents::CannotSaveRefusal(kStockBadJob);
    if (documents::PickListRefused(e.Employee))
        return documents::CannotSaveRefusal(kStockBadEmployee);
    if (!e.InputAccount.matchesEntry)
        return documents::CannotSaveRefusal(kProductionBadInput);
    if (!e.OutputAccount.matchesEntry)
        return documents::CannotSaveRefusal(kProductionBadOutput);
    if (productionAbove(e.TotOS) && !e.Party.matchesEntry)
        return documents::CannotSaveRefusal(kProductionBadParty);
    if (!db::money::Equal(documents::PlainReading(e.TotCGM), documents::PlainReading(e.TotCOP)))
        return documents::CannotSaveRefusal(kProductionCostMismatch);
    return std::nullopt;
}

std::optional<Refusal> ValidateProduction(const ProductionEntry& e, const documents::DocumentSession& session,
                                          const std::shared_ptr<db::Database>& database)
{
    // An empty or non-numeric serial is never looked up: the date checks come before its own.
    if (std::optional<Refusal> taken =
            documents::SerialTakenRefusal(kProductionType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    return ValidateProductionEntries(e, session);
}

// ---- The rows of a save ---------------------------------------------------------------------------

HeaderColumns ComputeProductionHeader(const ProductionEntry& e)
{
    const db::Value empty = QString();
    const db::Value zero = std::int64_t(0);
    const db::Value job = documents::PickListId(e.Job);
    const db::Value location = e.Location.boundId;
    const QString words = documents::AmountInWords(documents::PlainReading(e.TotCGM)) + QStringLiteral(" only.");
    HeaderColumns h{
        {"DocNo", documents::SerialColumnValue(e.DocNo)},
        {"DocNo2", documents::SerialColumnValue(e.DocNo)},
        {"TranDate", e.TrDate},
        {"Nature", empty},
        {"EmpID", documents::PickListId(e.Employee)},
        {"JobIDFrom", job},
        {"JobIDTo", job},
        {"Desc", e.Desc},
        {"TranType", kProductionType},
        {"D1", empty},
        {"D1Date", empty},
        {"D2", empty},
        {"D2Date", empty},
        {"PartyCode", e.InputAccount.boundId},
        {"PartyCode2", e.OutputAccount.boundId},
        {"Text1", e.InputAccount.text},
        {"Text2", e.OutputAccount.text},
        {"Text3", productionChosenCode(e.Party)},
        {"Text4", e.Party.text},
    };
    static const char* const texts[] = {"Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
    for (const char* t : texts)
        h.push_back({t, empty});
    h.push_back({"Numeric1", zero});
    h.push_back({"Numeric2", zero});
    h.push_back({"Discount", documents::AmountValue(e.TotM)});
    h.push_back({"Tax1", zero});
    h.push_back({"Tax2", zero});
    h.push_back({"AdditionalTax", zero});
    h.push_back({"Carriage", documents::AmountValue(e.TotL)});
    h.push_back({"TrAmount", documents::AmountValue(e.TotCGM)});
    h.push_back({"Received", documents::AmountValue(e.TotFOH)});
    h.push_back({"Balance", documents::AmountValue(e.TotOS)});
    h.push_back({"WordsAmt", words});
    h.push_back({"LocationFrom", location});
    h.push_back({"LocationTo", location});
    h.push_back({"Posted", e.PostOpt ? 1 : 0});
    h.push_back({"Cancel", e.CancelOption ? 1 : 0});
    h.push_back({"InvLedger", zero});
    return h;
}

std::vector<LedgerLine> ComputeProductionLedger(const ProductionEntry& e)
{
    const auto credit = [&e](db::Value code, const QString& name, const QString& box) {
        return LedgerLine{std::move(code), name, e.Desc, {}, documents::AmountValue(box), 0};
    };
    std::vector<LedgerLine> lines;
    lines.push_back({e.OutputAccount.boundId, e.OutputAccount.text, e.Desc, documents::AmountValue(e.TotCGM), {}, 0});
    lines.push_back(credit(e.InputAccount.boundId, e.InputAccount.text, e.TotM));
    if (productionAbove(e.TotL))
        lines.push_back(credit(kLabourAccount, QString::fromLatin1(kLabourAccountName), e.TotL));
    if (productionAbove(e.TotFOH))
        lines.push_back(credit(kOverheadAccount, QString::fromLatin1(kOverheadAccountName), e.TotFOH));
    if (productionAbove(e.TotOS))
        lines.push_back(credit(e.Party.boundId, e.Party.text, e.TotOS));
    return lines;
}

ChildRows ComputeProductionLines(const ProductionEntry& e)
{
    documents::LineStamp stamp;
    stamp.LocationID = e.Location.boundId;
    stamp.JobID = documents::PickListId(e.Job);
    stamp.quantityField = QStringLiteral("StockOut");
    ChildRows batch = documents::StockLineBatch(e.inputs, stamp);
    stamp.quantityField = QStringLiteral("StockIn");
    ChildRows outputs = documents::StockLineBatch(e.outputs, stamp);
    for (documents::ChildRow& row : outputs.rows)
        batch.rows.push_back(std::move(row));
    return batch;
}

documents::Document ProductionDocument(const ProductionEntry& e)
{
    documents::Document doc = documents::DocumentFrame(kProductionType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo,
                                                       documents::DocumentTypeOf(kProductionType).serialTakenText);
    doc.header = ComputeProductionHeader(e);
    doc.ledger = ComputeProductionLedger(e);
    doc.children.push_back(ComputeProductionLines(e));
    return doc;
}

documents::SaveResult SaveProduction(const ProductionEntry& e, const documents::DocumentSession& session,
                                     const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo <= 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(ProductionDocument(e), session, database);
}

// ---- Loading and deleting --------------------------------------------------------------------------

documents::LoadResult LoadProduction(std::int32_t tranNo, const documents::DocumentSession& session,
                                     ProductionEntry* loaded, const std::shared_ptr<db::Database>& database)
{
    documents::LoadResult result;
    if (!loaded || !database)
        return result;
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, kProductionType, session, database);
    if (!result.loaded())
        return result;
    ProductionEntry e;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = documents::FieldOrNull(h, "DocNo").toString();
    e.LoadedDocNo = e.DocNo;
    e.TrDate = documents::FieldOrNull(h, "TranDate").toDate();
    e.Job = documents::StoredPick(documents::FieldOrNull(h, "JobIDFrom"));
    e.Location = documents::StoredPick(documents::FieldOrNull(h, "LocationTo"));
    e.Employee = documents::StoredPick(documents::FieldOrNull(h, "EmpID"));
    e.InputAccount = documents::StoredPick(documents::FieldOrNull(h, "PartyCode"));
    e.OutputAccount = documents::StoredPick(documents::FieldOrNull(h, "PartyCode2"));
    e.Party = documents::StoredPick(documents::FieldOrNull(h, "Text3"));
    e.TotL = productionCostText(documents::FieldOrNull(h, "Carriage"));
    e.TotFOH = productionCostText(documents::FieldOrNull(h, "Received"));
    e.TotOS = productionCostText(documents::FieldOrNull(h, "Balance"));
    e.Desc = documents::FieldOrNull(h, "Desc").toString();
    e.CancelOption = documents::FieldOrNull(h, "Cancel").toLongLong() != 0;
    e.PostOpt = documents::FieldOrNull(h, "Posted").toLongLong() != 0;
    *loaded = e;
    result.outcome = documents::LoadResult::Outcome::Loaded;
    return result;
}

db::Status DeleteProduction(std::int32_t tranNo, const documents::DocumentSession& session,
                            const std::shared_ptr<db::Database>& database)
{
    return DeleteStockDocument(tranNo, kProductionType, session, database);
}

int CostBoxKey(const QString& text, int keyAscii, bool minus)
{
    if (keyAscii == documents::kBackspaceKey)
        return keyAscii;
    if (documents::PlainReading(text) > kCostBoxLimit)
        return 0;
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    const bool point = keyAscii == '.' && !text.contains(QLatin1Char('.'));
    return digit || point || (minus && keyAscii == '-') ? keyAscii : 0;
}

} // namespace stock
