#include "vouchers/JournalRules.h"

#include "documents/DocumentSerials.h"

#include "vouchers/GridCells.h"
#include "vouchers/VoucherValidation.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSteps.h"
#include "documents/TextColumns.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <cmath>

namespace vouchers {

using documents::ChildRow;
using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::Refusal;

namespace {

// The party code as the save writes it: the typed number, 0 when the box holds no number.
db::Value journalPartyCode(const JournalEntry& e)
{
    if (!text::IsNumeric(e.PartyCodeTxt))
        return std::int64_t(0);
    return WholeValue(e.PartyCodeTxt);
}

Refusal journalRefusal(const QString& text, Refusal::Focus focus = Refusal::Focus::Unchanged)
{
    Refusal r;
    r.text = text;
    r.title = QLatin1String(kCannotSave);
    r.focus = focus;
    return r;
}

constexpr const char* kJournalAgingColumns[] = {
    "DocNo", "DocNo2", "VendorInvNo", "TranDate", "TranDate2", "PartyCode", "TranType",
    "TrAmount", "TrAmountExTax", "Return", "Payment", "WHTaxRt", "WHTax", "FloodTaxRt", "FloodTax",
    "STRt", "STax", "Discount", "AdvAdj", "TotPayment", "FYID", "CompanyID",
};

} // namespace

// ---- Aging choice ----------------------------------------------------------------------------

QStringList JVTypeEntries()
{
    return {QStringLiteral("DO NOT AFFECT AGING"), QStringLiteral("Update Payable Aging"),
            QStringLiteral("Update Receivable Aging")};
}

AgingChoice AgingChoiceOf(const db::Value& nature)
{
    const std::optional<double> n = nature.isNull() ? std::nullopt : text::CDbl(nature.toString());
    if (n && *n == 1.0)
        return AgingChoice::Payable;
    if (n && *n == 2.0)
        return AgingChoice::Receivable;
    return AgingChoice::None;
}

// ---- The lines grid ------------------------------------------------------------------------

QList<forms::ColumnDef> JournalGridColumns()
{
    const QString amounts = QStringLiteral("0.00;(0.00)");
    return {
        forms::ColumnDef(QStringLiteral("AccCode"), QStringLiteral(" Account Code"), 1500),
        // An account's name of 30 characters whole, the description giving it the room.
        forms::ColumnDef(QStringLiteral("AccName"), QStringLiteral(" Account Name"), documents::kPartyNameColumnWidth)
            .lock(),
        forms::ColumnDef(QStringLiteral("Desc"), QStringLiteral("Description"),
                         8400 - documents::kPartyNameColumnWidth),
        forms::ColumnDef(QStringLiteral("Debit"), QStringLiteral("             Debit"), 1700, amounts,
                         forms::Align::Right),
        forms::ColumnDef(QStringLiteral("Credit"), QStringLiteral("             Credit"), 1700, amounts,
                         forms::Align::Right),
    };
}

// ---- Totals ------------------------------------------------------------------------------------

QString JournalWordsCaption(const QString& currencyName, const QString& dTot)
{
    return documents::AmountWordsCaption(currencyName, PlainReading(dTot));
}

// ---- Serials and checks ----------------------------------------------------------------------

std::int64_t NextJournalSerial(const VoucherSession& session, const std::shared_ptr<db::Database>& database,
                               db::Status* status)
{
    return documents::NextSerialOfType(kJournalType, session, database, status);
}

bool JournalSerialTaken(const JournalEntry& entry, const VoucherSession& session,
                        const std::shared_ptr<db::Database>& database, db::Status* status)
{
    return documents::SerialTaken(kJournalType, entry.DocNo, entry.Adding ? 0 : entry.TranNo, session, database,
                                  status);
}

std::optional<Refusal> ValidateJournalEntries(const JournalEntry& e, const VoucherSession& session)
{
    const bool aging = e.JVType != AgingChoice::None;
    if (e.TrDate < session.FYStart)
        return journalRefusal(QLatin1String(kDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return journalRefusal(QLatin1String(kDateAfterYear));
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (documents::PickListRefused(e.JobList))
        return journalRefusal(QLatin1String(kBadJob));
    if (documents::PickListRefused(e.EmpList))
        return journalRefusal(QLatin1String(kBadEmployee));
    if (aging && e.PartyNameTxt.isEmpty())
        return journalRefusal(QLatin1String(kJournalPartyMissing));
    if (aging && e.D1.isEmpty())
        return journalRefusal(QLatin1String(kJournalInvoiceMissing));
    if (e.DTot != e.CTot)
        return journalRefusal(QLatin1String(kJournalUnequalTotals));
    return std::nullopt;
}

std::optional<Refusal> ValidateJournal(const JournalEntry& e, const VoucherSession& session,
                                       const std::shared_ptr<db::Database>& database)
{
    if (std::optional<Refusal> taken =
            documents::SerialTakenRefusal(kJournalType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    return ValidateJournalEntries(e, session);
}

// ---- The rows of a save ------------------------------------------------------------------------

HeaderColumns ComputeJournalHeader(const JournalEntry& e)
{
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = WholeValue(e.DocNo);
    const db::Value job = documents::PickListId(e.JobList);
    HeaderColumns h;
    h.reserve(43);
    h.push_back({"DocNo", serial});
    h.push_back({"DocNo2", serial});
    h.push_back({"TranDate", db::Value(e.TrDate)});
    h.push_back({"Nature", QString::number(static_cast<int>(e.JVType))});
    h.push_back({"EmpID", documents::PickListId(e.EmpList)});
    h.push_back({"JobIDFrom", job});
    h.push_back({"JobIDTo", job});
    h.push_back({"Desc", e.Desc});
    h.push_back({"TranType", kJournalType});
    h.push_back({"D1", e.D1});
    h.push_back({"D1Date", e.D1Dt.isValid() ? db::Value(e.D1Dt.toString(Qt::ISODate)) : empty});
    h.push_back({"D2", empty});
    h.push_back({"D2Date", empty});
    h.push_back({"PartyCode", journalPartyCode(e)});
    h.push_back({"PartyCode2", zero});
    h.push_back({"Text1", e.PartyNameTxt});
    h.push_back({"Text2", e.PartyAddress});
    h.push_back({"Text3", e.PartyTel});
    for (const char* name : {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"})
        h.push_back({name, empty});
    for (const char* name : {"Numeric1", "Numeric2", "Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage"})
        h.push_back({name, zero});
    h.push_back({"TrAmount", AmountValue(e.DTot)});
    h.push_back({"Received", zero});
    h.push_back({"Balance", zero});
    h.push_back({"WordsAmt", documents::StoredAmountWords(PlainReading(e.DTot))});
    h.push_back({"LocationFrom", zero});
    h.push_back({"LocationTo", zero});
    h.push_back({"Posted", e.PostOpt ? 1 : 0});
    h.push_back({"Cancel", e.CancelOption ? 1 : 0});
    h.push_back({"InvLedger", zero});
    return h;
}

std::vector<LedgerLine> ComputeJournalLines(const JournalEntry& e)
{
    std::vector<LedgerLine> out;
    for (const JournalLine& l : e.lines) {
        if (IsBlankKey(l.AccCode))
            continue;
        LedgerLine line;
        line.AccCode = CellWhole(l.AccCode);
        line.AccName = CellText(l.AccName);
        line.Desc = IsBlankKey(l.Desc) ? db::Value(e.Desc) : CellText(l.Desc);
        line.Debit = CellAmount(l.Debit);
        line.Credit = CellAmount(l.Credit);
        line.Serial = l.Serial;
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<ChildRows> ComputeJournalAging(const JournalEntry& e, const VoucherSession& session)
{
    std::vector<ChildRows> tables(2);
    tables[0].table = QStringLiteral("AgingCr");
    tables[1].table = QStringLiteral("AgingDr");
    for (ChildRows& t : tables) {
        t.keyColumn = QStringLiteral("Serial");
        const bool payable = &t == &tables[0];
        for (const char* name : kJournalAgingColumns)
            if (payable || qstrcmp(name, "VendorInvNo") != 0)
                t.columns << QLatin1String(name);
    }
    if (e.CancelOption || e.JVType == AgingChoice::None)
        return tables;

    const bool payable = e.JVType == AgingChoice::Payable;
    const db::Value serial = WholeValue(e.DocNo);
    const db::Value date(e.TrDate);
    const db::Value zero = std::int64_t(0);
    db::Params p{serial, serial};
    if (payable)
        p.push_back(e.D1);
    p.push_back(date);
    p.push_back(date);
    p.push_back(journalPartyCode(e));
    p.push_back(kJournalType);
    p.push_back(AmountValue(e.DTot));
    for (int i = 0; i < 12; ++i)  // TrAmountExTax ... TotPayment
        p.push_back(zero);
    p.push_back(session.FYID);
    p.push_back(session.CompanyID);
    tables[payable ? 0 : 1].rows.push_back(ChildRow{0, std::move(p)});
    return tables;
}

documents::Document JournalDocument(const JournalEntry& e, const VoucherSession& session)
{
    documents::Document doc = documents::DocumentFrame(kJournalType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo,
                                                       documents::DocumentTypeOf(kJournalType).serialTakenText);
    doc.header = ComputeJournalHeader(e);
    doc.ledger = ComputeJournalLines(e);
    doc.children = ComputeJournalAging(e, session);
    return doc;
}

documents::SaveResult SaveJournal(const JournalEntry& e, const VoucherSession& session,
                                  const std::shared_ptr<db::Database>& database)
{
    return documents::WriteDocument(JournalDocument(e, session), session, database);
}

// ---- Loading -------------------------------------------------------------------------------------

db::Sql JournalLinesSql(std::int32_t tranNo)
{
    return db::Sql("Select * from subtransactions where tranno = ? order by serial", {tranNo});
}

LoadResult LoadJournal(std::int32_t tranNo, const VoucherSession& session, JournalEntry* loaded,
                       const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    if (!loaded || !database) {
        result.status = db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
        return result;
    }
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, kJournalType, session, database);
    if (!result.loaded())
        return result;
    JournalEntry e;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = documents::FieldOrNull(h, "DocNo").toString();
    e.LoadedDocNo = e.DocNo;
    e.TrDate = documents::FieldOrNull(h, "TranDate").toDate();
    e.JobList.boundId = documents::FieldOrNull(h, "JobIDFrom").toLongLong();
    e.EmpList.boundId = documents::FieldOrNull(h, "EmpID").toLongLong();
    e.JVType = AgingChoiceOf(documents::FieldOrNull(h, "Nature"));
    e.D1 = documents::FieldOrNull(h, "D1").toString();
    e.D1Dt = documents::FieldOrNull(h, "D1Date").toDate();
    e.PartyCodeTxt = documents::FieldOrNull(h, "PartyCode").toString();
    e.PartyNameTxt = documents::FieldOrNull(h, "Text1").toString();
    e.PartyAddress = documents::FieldOrNull(h, "Text2").toString();
    e.PartyTel = documents::FieldOrNull(h, "Text3").toString();
    e.Desc = documents::FieldOrNull(h, "Desc").toString();
    e.CancelOption = documents::FieldOrNull(h, "Cancel").toBool();
    e.PostOpt = documents::FieldOrNull(h, "Posted").toBool();
    *loaded = std::move(e);
    result.outcome = LoadResult::Outcome::Loaded;
    return result;
}

} // namespace vouchers
