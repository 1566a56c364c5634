#include "sales/DeliveryChallanRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace sales {

using documents::Refusal;

namespace {

Refusal challanRefusal(const char* text, Refusal::Focus focus = Refusal::Focus::Unchanged)
{
    return documents::CannotSaveRefusal(QLatin1String(text), focus);
}

QString challanText(const db::Recordset& rs, const char* name)
{
    const db::Value v = documents::FieldOrNull(rs, name);
    return v.isNull() ? QString() : v.toString();
}

QString challanPart(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }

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
    ChallanTotals t;
    t.TExc = documents::TotalText(sums.GrossAmt);
    t.GST = documents::TotalText(sums.Tax1Amt);
    t.SED = documents::TotalText(sums.Tax2Amt);
    t.TInc = documents::TotalText(sums.TotalInclTax);
    t.wordsAmount = documents::PlainReading(t.TExc);
    return t;
}

// ---- Header list, serials, new challans -----------------------------------------------------------

db::Sql ChallanHeaderListSql(int tranType, const documents::DocumentSession& session)
{
    return db::Sql("SELECT * from transactions where trantype = ? and fyid = ? and companyid = ? order by docno",
                   {tranType, session.FYID, session.CompanyID});
}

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
    e.Adding = true;
    e.DocNo = QString::number(serial);
    e.TrDate = today;
    e.SupplyTime = supplyTime;
    e.LocationList.boundId = defaultLocation;
    e.lines.resize(documents::kDocumentLineRows);
    const ChallanTotals t = ComputeChallanTotals(e.lines);
    e.TExc = t.TExc;
    e.GST = t.GST;
    e.SED = t.SED;
    e.TInc = t.TInc;
    return e;
}

// ---- Checks ---------------------------------------------------------------------------------------

std::optional<Refusal> ValidateChallanEntries(const ChallanEntry& e, const documents::DocumentSession& session)
{
    if (e.TrDate < session.FYStart)
        return challanRefusal(kChallanDateBeforeYear);
    if (e.TrDate > session.FYEnd)
        return challanRefusal(kChallanDateAfterYear);
    if (!text::IsNumeric(e.DocNo))
        return challanRefusal(kChallanSerialNotNumeric);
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
    db::Status status;
    if (documents::SerialTaken(e.TranType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database, &status))
        return challanRefusal(kChallanDuplicateSerial, Refusal::Focus::DocNo);
    if (!status)
        return documents::CannotSaveRefusal(documents::SaveFailureText(status));
    return ValidateChallanEntries(e, session);
}

// ---- The rows of a save ------------------------------------------------------------------------------

QString ChallanLinesText(const std::vector<documents::StockLine>& lines, const QString& currencySymbol)
{
    QString out;
    for (const documents::StockLine& l : lines) {
        if (!l.isLine())
            continue;
        QString tax;
        if (!l.Tax1Amt.isNull() && !l.Tax2Amt.isNull())
            tax = text::Format(l.Tax1Amt.toDouble() + l.Tax2Amt.toDouble(), QStringLiteral("General Number"));
        out += QStringLiteral("(") + challanPart(l.ItemName) + QStringLiteral(" - ") + challanPart(l.StockOut)
               + challanPart(l.Unit) + QStringLiteral(" @") + currencySymbol + challanPart(l.Rate)
               + QStringLiteral(" =Rs.") + challanPart(l.ItemValue) + QStringLiteral(" +S.Tax Rs.") + tax
               + QStringLiteral(" =Rs.") + challanPart(l.TotalInclTax) + QStringLiteral(") ");
    }
    return out;
}

documents::HeaderColumns ComputeChallanHeader(const ChallanEntry& e, int invDC)
{
    const db::Value empty = QString();
    const db::Value zero = std::int64_t(0);
    const db::Value serial = documents::WholeValue(e.DocNo);
    const db::Value job = documents::PickListId(e.JobList);
    const db::Value location = e.LocationList.boundId;
    const db::Value party = documents::WholeValue(e.PartyCodeTxt);

    documents::HeaderColumns h;
    h.reserve(45);
    h.push_back({"DocNo", serial});
    h.push_back({"DocNo2", serial});
    h.push_back({"TranDate", db::Value(e.TrDate)});
    h.push_back({"Nature", e.Terms});
    h.push_back({"EmpID", zero});
    h.push_back({"JobIDFrom", job});
    h.push_back({"JobIDTo", job});
    h.push_back({"Desc", e.Desc});
    h.push_back({"TranType", e.TranType});
    h.push_back({"D1", e.D1});
    h.push_back({"D1Date", e.D1Dt});
    h.push_back({"D2", empty});
    h.push_back({"D2Date", empty});
    h.push_back({"PartyCode", party});
    h.push_back({"PartyCode2", party});
    h.push_back({"Text1", e.PartyNameTxt});
    h.push_back({"Text2", e.PartyAddress});
    h.push_back({"Text3", e.PartyTel});
    h.push_back({"Text4", e.PartyGST});
    h.push_back({"Text5", e.PartyNTN});
    h.push_back({"Text6", e.SupplyTime});
    h.push_back({"Text7", e.Vehicle});
    h.push_back({"Text8", e.Driver});
    if (e.Adding) {
        h.push_back({"Text9", empty});
        h.push_back({"Text10", empty});
    }
    h.push_back({"Text11", empty});
    h.push_back({"Text12", empty});
    for (const char* name : {"Numeric1", "Numeric2", "Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage"})
        h.push_back({name, zero});
    h.push_back({"TrAmount", documents::AmountValue(e.TExc)});
    h.push_back({"Received", zero});
    h.push_back({"Balance", zero});
    h.push_back({"WordsAmt", documents::StoredAmountWords(documents::PlainReading(e.TExc))});
    h.push_back({"LocationFrom", location});
    h.push_back({"LocationTo", location});
    h.push_back({"Posted", std::int64_t(1)});
    h.push_back({"Cancel", std::int64_t(e.CancelOption ? 1 : 0)});
    h.push_back({"InvLedger", std::int64_t(invDC)});
    return h;
}

documents::ChildRows ComputeChallanStockLines(const ChallanEntry& e)
{
    documents::LineStamp stamp;
    stamp.quantityField = QStringLiteral("StockOut");
    stamp.LocationID = e.LocationList.boundId;
    stamp.JobID = documents::PickListId(e.JobList);
    return documents::StockLineBatch(e.lines, stamp);
}

documents::Document ChallanDocument(const ChallanEntry& e, int invDC)
{
    documents::Document d =
        documents::DocumentFrame(e.TranType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo, kChallanDuplicateSerial);
    d.header = ComputeChallanHeader(e, invDC);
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
    if (!database)
        return documents::NoDatabaseStatus();
    db::Transaction t(db::Transaction::NoThrow{}, database);
    if (!t.Begun())
        return t.BeginStatus();
    // The lines go with the header (the cascade on TranNo); deleted here as well so that the
    // action never depends on it.
    db::Status s = database->TryExecute(db::Sql("DELETE FROM StockFlow WHERE TranNo = ?", {tranNo}));
    if (s)
        s = database->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ? AND TranType = ? AND FYID = ? "
                                         "AND CompanyID = ?",
                                         {tranNo, tranType, session.FYID, session.CompanyID}));
    if (!s) {
        t.Rollback();
        return s;
    }
    return t.TryCommit();
}

// ---- Loading and look-ups -----------------------------------------------------------------------------

documents::LoadResult LoadChallan(std::int32_t tranNo, const documents::DocumentSession& session,
                                  ChallanEntry* loaded, int tranType, const std::shared_ptr<db::Database>& database)
{
    documents::LoadResult result;
    if (!loaded || !database) {
        result.status = documents::NoDatabaseStatus();
        return result;
    }
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, tranType, session, database);
    if (result.outcome != documents::LoadResult::Outcome::Loaded)
        return result;
    ChallanEntry e;
    e.TranType = tranType;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = challanText(h, "DocNo");
    e.LoadedDocNo = e.DocNo;
    e.TrDate = documents::FieldOrNull(h, "TranDate").toDate();
    e.D1 = challanText(h, "D1");
    e.D1Dt = challanText(h, "D1Date");
    e.PartyCodeTxt = challanText(h, "PartyCode");
    e.PartyNameTxt = challanText(h, "Text1");
    e.PartyAddress = challanText(h, "Text2");
    e.PartyTel = challanText(h, "Text3");
    e.PartyGST = challanText(h, "Text4");
    e.PartyNTN = challanText(h, "Text5");
    e.Terms = challanText(h, "Nature");
    e.JobList.boundId = documents::FieldOrNull(h, "JobIDFrom").toLongLong();
    e.LocationList.boundId = documents::FieldOrNull(h, "LocationTo").toLongLong();
    e.SupplyTime = challanText(h, "Text6");
    e.Vehicle = challanText(h, "Text7");
    e.Driver = challanText(h, "Text8");
    e.ConvLbl1 = challanText(h, "Text9");
    e.ConvLbl2 = challanText(h, "Text10");
    e.Desc = challanText(h, "Desc");
    e.CancelOption = documents::FieldOrNull(h, "Cancel").toBool();
    *loaded = e;
    result.outcome = documents::LoadResult::Outcome::Loaded;
    return result;
}

std::optional<QString> SaleOrderDate(const QString& d1, const documents::DocumentSession& session,
                                     const std::shared_ptr<db::Database>& database)
{
    if (d1.isEmpty() || !database)
        return std::nullopt;
    db::Recordset rs;
    if (!rs.TryOpen(db::Sql("Select trandate, d1 from transactions where d1 like ? and trantype = ? and fyid = ? and "
                            "companyid = ? and posted = yes and cancel = No",
                            {d1, kSaleOrderType, session.FYID, session.CompanyID}),
                    database, db::adOpenStatic, db::adLockReadOnly)
        || rs.EOF())
        return std::nullopt;
    return text::Format(rs.ValueAt(0, 0).toDate(), QStringLiteral("Short Date"));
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
