#include "stock/BillRules.h"

#include "stock/StockRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace stock {

using documents::kBillOfMaterialType;
using documents::Refusal;

db::Sql BillProductListSql(const QString& typed)
{
    db::Sql sql("SELECT ItemCode, ItemName, (ItemCode & '  (' & ItemName & ')') as InvItem, Tax1RateType, "
                "Tax2RateType, unit from Stocklevel3 Where CatId not like 'Service'");
    if (!typed.isEmpty())
        sql += db::Sql(" and (ItemCode & '  (' & ItemName & ')') like ?",
                       {QStringLiteral("%") + typed + QStringLiteral("%")});
    sql += " order by ItemCode";
    return sql;
}

std::int64_t NextBillSerial(const documents::DocumentSession& session, const std::shared_ptr<db::Database>& database)
{
    return documents::NextSerialOfType(kBillOfMaterialType, session, database);
}

BillEntry NewBillEntry(std::int64_t serial)
{
    BillEntry e;
    e.Adding = true;
    e.DocNo = documents::SerialText(serial);
    e.QtyBox = QStringLiteral("1");
    e.Labour = QStringLiteral("0.00");
    e.FOH = QStringLiteral("0.00");
    e.TExc = QStringLiteral("0.00");
    e.TotalCost = QStringLiteral("0.00");
    return e;
}

std::optional<Refusal> ValidateBill(const BillEntry& e, const documents::DocumentSession& session,
                                    const std::shared_ptr<db::Database>& database)
{
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (std::optional<Refusal> taken =
            documents::SerialTakenRefusal(kBillOfMaterialType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    if (e.IName.isEmpty())
        return documents::CannotSaveRefusal(QString::fromLatin1(kBillNoProduct));
    if (!text::IsNumeric(e.QtyBox) || text::Val(e.QtyBox) <= 0)
        return documents::CannotSaveRefusal(QString::fromLatin1(kBillBadQuantity));
    return std::nullopt;
}

documents::HeaderColumns ComputeBillHeader(const BillEntry& e)
{
    const db::Value empty = QString();
    const db::Value zero = std::int64_t(0);
    const QString words =
        documents::AmountInWords(documents::PlainReading(e.TotalCost)) + QStringLiteral(" only.");
    documents::HeaderColumns h{
        {"DocNo", documents::SerialColumnValue(e.DocNo)},
        {"DocNo2", documents::SerialColumnValue(e.DocNo)},
        {"TranDate", e.today},
        {"Nature", empty},
        {"EmpID", zero},
        {"JobIDFrom", zero},
        {"JobIDTo", zero},
        {"Desc", e.Desc},
        {"TranType", kBillOfMaterialType},
        {"D1", empty},
        {"D1Date", empty},
        {"D2", empty},
        {"D2Date", empty},
        {"PartyCode", zero},
        {"PartyCode2", zero},
        {"Text1", e.ICode},
        {"Text2", e.IName},
        {"Text3", e.UnitBox},
    };
    static const char* const texts[] = {"Text4", "Text5", "Text6", "Text7", "Text8",
                                        "Text9", "Text10", "Text11", "Text12"};
    for (const char* t : texts)
        h.push_back({t, empty});
    h.push_back({"Numeric1", zero});
    h.push_back({"Numeric2", zero});
    h.push_back({"Discount", documents::AmountValue(e.TExc)});
    h.push_back({"Tax1", documents::AmountValue(e.Labour)});
    h.push_back({"Tax2", documents::AmountValue(e.FOH)});
    h.push_back({"AdditionalTax", documents::AmountValue(e.QtyBox)});
    h.push_back({"Carriage", zero});
    h.push_back({"TrAmount", documents::AmountValue(e.TotalCost)});
    h.push_back({"Received", zero});
    h.push_back({"Balance", zero});
    h.push_back({"WordsAmt", words});
    h.push_back({"LocationFrom", zero});
    h.push_back({"LocationTo", zero});
    h.push_back({"Posted", 0});
    h.push_back({"Cancel", 1});
    h.push_back({"InvLedger", 1});
    return h;
}

documents::ChildRows ComputeBillLines(const BillEntry& e)
{
    documents::LineStamp stamp;
    stamp.quantityField = QStringLiteral("StockOut");
    stamp.LocationID = e.location;
    documents::ChildRows batch = documents::StockLineBatch(e.lines, stamp);
    // A bill has no job: its lines keep none.
    const qsizetype job = batch.columns.indexOf(QStringLiteral("JobID"));
    if (job >= 0)
        for (documents::ChildRow& row : batch.rows)
            row.values[static_cast<std::size_t>(job)] = db::Value();
    return batch;
}

documents::Document BillDocument(const BillEntry& e)
{
    documents::Document doc =
        documents::DocumentFrame(kBillOfMaterialType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo,
                                 documents::DocumentTypeOf(kBillOfMaterialType).serialTakenText);
    doc.header = ComputeBillHeader(e);
    doc.children.push_back(ComputeBillLines(e));
    return doc;
}

documents::SaveResult SaveBill(const BillEntry& e, const documents::DocumentSession& session,
                               const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo <= 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(BillDocument(e), session, database);
}

documents::LoadResult LoadBill(std::int32_t tranNo, const documents::DocumentSession& session, BillEntry* loaded,
                               const std::shared_ptr<db::Database>& database)
{
    documents::LoadResult result;
    if (!loaded || !database)
        return result;
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, kBillOfMaterialType, session, database);
    if (!result.loaded())
        return result;
    BillEntry e;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = documents::FieldOrNull(h, "DocNo").toString();
    e.LoadedDocNo = e.DocNo;
    e.ICode = documents::FieldOrNull(h, "Text1").toString();
    e.UnitBox = documents::FieldOrNull(h, "Text3").toString();
    e.Desc = documents::FieldOrNull(h, "Desc").toString();
    e.Labour = text::Format(documents::CellNumber(documents::FieldOrNull(h, "Tax1")), QStringLiteral("#0.00; (#0.00)"));
    e.FOH = text::Format(documents::CellNumber(documents::FieldOrNull(h, "Tax2")), QStringLiteral("#0.00; (#0.00)"));
    e.QtyBox = documents::FieldOrNull(h, "AdditionalTax").toString();
    *loaded = e;
    result.outcome = documents::LoadResult::Outcome::Loaded;
    return result;
}

} // namespace stock
