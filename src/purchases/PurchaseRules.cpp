#include "purchases/PurchaseRules.h"

#include "documents/DocumentSerials.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace purchases {

using documents::AmountValue;
using documents::CannotSaveRefusal;
using documents::ChildRow;
using documents::ChildRows;
using documents::FieldOrNull;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::LoadResult;
using documents::PlainReading;
using documents::Refusal;
using documents::SignedReading;
using documents::StockLine;
using documents::WholeValue;

namespace {

constexpr const char* kPurchaseLoadedAmountFormat = "#0.00; (#0.00)";

const PurchaseRules kPurchaseRuleTable[] = {
    {PurchaseType::Bill, 21, "StockIn", "50001002", 161, 58, true, false,
     "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase.",
     "Select a correct vendor to give credit for balance amount. Credit cannot be given to a Retail / Cash "
     "Purchase Account.",
     "Amount paid cannot be greater then the total payable.", "PurchaseBill1"},
    {PurchaseType::BillSimple, 22, "StockIn", "50001002", 162, 58, false, false,
     "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase.",
     "Select a correct vendor to give credit for balance amount. Credit cannot be given to a Retail / Cash "
     "Purchase Account.",
     "Amount paid cannot be greater then the total payable.", "PurchaseBill"},
    {PurchaseType::Return, 25, "StockOut", "50001003", 163, 62, true, true,
     "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase Return.",
     "Select a correct vendor to give debit for balance amount. Debit cannot be given to a Retail / Cash "
     "Purchase account.",
     "Amount received cannot be greater then the total receivable.", "PReturn"},
};


// A box read as the positive test of the ledger reads it (a total in parentheses never passes).
bool purchasePositive(const QString& box) { return db::money::IsPositive(PlainReading(box)); }

QString purchaseLoadedAmount(const db::Value& v)
{
    return text::Format(v.toDouble(), QLatin1String(kPurchaseLoadedAmountFormat));
}

// A narration part: the field's text, nothing for Null.
QString purchasePart(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }

// The serial of a bill typed in plain digits (blanks around allowed).
std::optional<std::int64_t> purchasePlainSerial(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

LedgerLine purchaseLedgerLine(db::Value accCode, db::Value accName, const QString& desc, bool debit, db::Value amount)
{
    LedgerLine l;
    l.AccCode = std::move(accCode);
    l.AccName = std::move(accName);
    l.Desc = desc;
    (debit ? l.Debit : l.Credit) = std::move(amount);
    return l;
}

constexpr const char* kPurchasePayableColumns[] = {
    "DocNo", "DocNo2", "VendorInvNo", "TranDate", "TranDate2", "PartyCode", "TranType",
    "TrAmount", "TrAmountExTax", "Return", "Payment", "WHTaxRt", "WHTax", "FloodTaxRt", "FloodTax",
    "STRt", "STax", "Discount", "AdvAdj", "TotPayment", "FYID", "CompanyID",
};

} // namespace

QStringList NoteTypeEntries()
{
    return {QStringLiteral("Purchase Return (Reduces Inventory)"),
            QStringLiteral("Rate Adjustment (No Change in Inventory)")};
}

const PurchaseRules& PurchaseRulesOf(PurchaseType type)
{
    for (const PurchaseRules& r : kPurchaseRuleTable)
        if (r.type == type)
            return r;
    return kPurchaseRuleTable[0];
}

// ---- Header list, serials and new documents ------------------------------------------------------

db::Sql PurchaseHeaderListSql(PurchaseType type, const PurchaseSession& session)
{
    return db::Sql("SELECT * from transactions where trantype = ? and fyid = ? and companyid = ? order by docno",
                   {PurchaseRulesOf(type).tranType, session.FYID, session.CompanyID});
}

std::int64_t NextPurchaseSerial(PurchaseType type, const PurchaseSession& session,
                                const std::shared_ptr<db::Database>& database, db::Status* status)
{
    return documents::NextSerialOfType(PurchaseRulesOf(type).tranType, session, database, status);
}

PurchaseEntry NewPurchaseEntry(PurchaseType type, std::int64_t serial, const QDate& today, std::int64_t defaultLocation,
                               int autoPost, bool postOptShown)
{
    PurchaseEntry e;
    e.type = type;
    e.Adding = true;
    e.DocNo = QString::number(serial);
    e.TrDate = today;
    if (type == PurchaseType::Return)
        e.D2DtValue = today;
    e.IncomeCode = QLatin1String(PurchaseRulesOf(type).proposedExpense);
    e.LocationList.boundId = defaultLocation;
    e.PostOpt = autoPost == 1 ? true : autoPost == 0 ? false : postOptShown;
    e.lines.resize(documents::kDocumentLineRows);
    ApplyPurchaseTotals(e);
    return e;
}

void ApplyPurchaseTotals(PurchaseEntry& e)
{
    documents::TypedAmounts typed;
    typed.AddTax = e.AddTax;
    typed.Discount = e.Discount;
    typed.Carriage = e.Carriage;
    typed.Received = e.Received;
    typed.PartyCode = e.PartyCodeTxt;
    const documents::InvoiceTotals t = documents::ComputeInvoiceTotals(documents::SumLines(e.lines), typed, 0);
    e.GrTot = t.lines.GrTot;
    e.Disc = t.lines.Disc;
    e.GST = t.lines.GST;
    e.SED = t.lines.SED;
    e.TExc = t.lines.TExc;
    e.TInc = t.lines.TInc;
    e.AddTax = t.AddTax;
    e.Discount = t.Discount;
    e.Carriage = t.Carriage;
    e.Received = t.Received;
    e.GTotal = t.GTotal;
    e.NetTotal = t.NetTotal;
    e.Balance = t.Balance;
}

PurchaseSaveStart PurchaseSaveClick(bool adding, bool postOpt, bool postButtonEnabled, int autoPost)
{
    if (adding || !postOpt || postButtonEnabled || autoPost == 1)
        return PurchaseSaveStart::Save;
    if (autoPost == 0)
        return PurchaseSaveStart::Ask;
    return PurchaseSaveStart::Nothing;
}

// ---- Checks ----------------------------------------------------------------------------------------

bool PurchaseSerialTaken(const PurchaseEntry& entry, const PurchaseSession& session,
                         const std::shared_ptr<db::Database>& database, db::Status* status)
{
    if (status)
        *status = db::Status();
    const db::Value number = documents::SerialLookupValue(entry.DocNo);
    if (number.isNull())
        return false;
    db::Recordset rs;
    const db::Status s = database
        ? rs.TryOpen(db::Sql("Select docno from transactions where docno = ? and trantype = ? and companyid = ? "
                             "and fyid = ?",
                             {number, PurchaseRulesOf(entry.type).tranType, session.CompanyID, session.FYID}),
                     database, db::adOpenStatic, db::adLockReadOnly)
        : documents::NoDatabaseStatus();
    if (status)
        *status = s;
    if (!s || rs.RecordCount() == 0)
        return false;
    return entry.Adding || documents::SerialChanged(entry.DocNo, entry.LoadedDocNo);
}

std::optional<Refusal> ValidatePurchaseEntries(const PurchaseEntry& e, const PurchaseSession& session)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type);
    if (e.TrDate < session.FYStart)
        return CannotSaveRefusal(QLatin1String(kPurchaseDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return CannotSaveRefusal(QLatin1String(kPurchaseDateAfterYear));
    if (!text::IsNumeric(e.DocNo))
        return CannotSaveRefusal(QLatin1String(kPurchaseSerialNotNumeric));
    if (rules.isReturn && !text::IsNumeric(e.D2))
        return CannotSaveRefusal(QLatin1String(kPurchaseNumberNotNumeric));
    if (e.D1.isEmpty())
        return CannotSaveRefusal(QLatin1String(kPurchaseVendorInvoiceMissing));
    if (e.IncomeAcc.isEmpty())
        return CannotSaveRefusal(QLatin1String(kPurchaseExpenseMissing));
    if (e.PartyNameTxt.isEmpty())
        return CannotSaveRefusal(QLatin1String(rules.vendorMissing));
    if (e.PartyCodeTxt == QLatin1String(kCashPurchaseVendor) && e.Balance != QLatin1String("0.00"))
        return CannotSaveRefusal(QLatin1String(rules.cashVendorOwed));
    if (!e.LocationList.matchesEntry)
        return CannotSaveRefusal(QLatin1String(kPurchaseBadLocation));
    if (documents::PickListRefused(e.JobList))
        return CannotSaveRefusal(QLatin1String(kPurchaseBadJob));
    if (documents::PickListRefused(e.EmpList))
        return CannotSaveRefusal(QLatin1String(kPurchaseBadEmployee));
    if (db::money::Compare(PlainReading(e.NetTotal), PlainReading(e.Received)) < 0)
        return CannotSaveRefusal(QLatin1String(rules.receivedTooMuch));
    return std::nullopt;
}

std::optional<Refusal> ValidatePurchase(const PurchaseEntry& e, const PurchaseSession& session,
                                        const std::shared_ptr<db::Database>& database)
{
    db::Status status;
    if (PurchaseSerialTaken(e, session, database, &status))
        return CannotSaveRefusal(QLatin1String(kPurchaseDuplicateSerial), Refusal::Focus::DocNo);
    if (!status)
        return CannotSaveRefusal(documents::SaveFailureText(status));
    return ValidatePurchaseEntries(e, session);
}

// ---- The rows of a save ------------------------------------------------------------------------------

int PurchaseInvLedger(PurchaseType type, int invPB, int noteType)
{
    if (type != PurchaseType::Return)
        return invPB;
    if (invPB == 1 || noteType == kRateAdjustmentNote)
        return 1;
    return 0;
}

HeaderColumns ComputePurchaseHeader(const PurchaseEntry& e, int invPB)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type);
    const db::Value empty = QString();
    const db::Value zero = std::int64_t(0);
    const db::Value serial = WholeValue(e.DocNo);
    const db::Value job = documents::PickListId(e.JobList);
    const db::Value location = e.LocationList.boundId;
    QString d2Date = e.D2Dt;
    if (rules.isReturn)
        d2Date = e.D2DtValue.isValid() ? text::Format(e.D2DtValue, QStringLiteral("Short Date")) : QString();

    HeaderColumns h;
    h.reserve(43);
    h.push_back({"DocNo", serial});
    h.push_back({"DocNo2", serial});
    h.push_back({"TranDate", db::Value(e.TrDate)});
    h.push_back({"Nature", e.Terms});
    h.push_back({"EmpID", documents::PickListId(e.EmpList)});
    h.push_back({"JobIDFrom", job});
    h.push_back({"JobIDTo", job});
    h.push_back({"Desc", e.Desc});
    h.push_back({"TranType", rules.tranType});
    h.push_back({"D1", e.D1});
    h.push_back({"D1Date", e.D1Dt});
    h.push_back({"D2", e.D2});
    h.push_back({"D2Date", d2Date});
    h.push_back({"PartyCode", WholeValue(e.IncomeCode)});
    h.push_back({"PartyCode2", WholeValue(e.PartyCodeTxt)});
    h.push_back({"Text1", e.PartyNameTxt});
    h.push_back({"Text2", e.PartyAddress});
    h.push_back({"Text3", e.PartyTel});
    h.push_back({"Text4", e.PartyGST});
    h.push_back({"Text5", e.PartyNTN});
    h.push_back({"Text6", empty});
    h.push_back({"Text7", rules.isReturn ? db::Value(QString::number(e.NoteType)) : empty});
    for (const char* name : {"Text8", "Text9", "Text10", "Text11", "Text12"})
        h.push_back({name, empty});
    h.push_back({"Numeric1", zero});
    h.push_back({"Numeric2", zero});
    h.push_back({"Discount", AmountValue(e.Discount)});
    h.push_back({"Tax1", AmountValue(e.GST)});
    h.push_back({"Tax2", AmountValue(e.SED)});
    h.push_back({"AdditionalTax", AmountValue(e.AddTax)});
    h.push_back({"Carriage", AmountValue(e.Carriage)});
    h.push_back({"TrAmount", AmountValue(e.NetTotal)});
    h.push_back({"Received", AmountValue(e.Received)});
    h.push_back({"Balance", AmountValue(e.Balance)});
    h.push_back({"WordsAmt", documents::StoredAmountWords(PlainReading(e.NetTotal))});
    h.push_back({"LocationFrom", location});
    h.push_back({"LocationTo", location});
    h.push_back({"Posted", e.PostOpt ? 1 : 0});
    h.push_back({"Cancel", e.CancelOption ? 1 : 0});
    h.push_back({"InvLedger", PurchaseInvLedger(e.type, invPB, e.NoteType) != 0 ? 1 : 0});
    return h;
}

ChildRows ComputePurchaseStockLines(const PurchaseEntry& e)
{
    documents::LineStamp stamp;
    stamp.quantityField = QLatin1String(PurchaseRulesOf(e.type).quantityField);
    stamp.LocationID = e.LocationList.boundId;
    stamp.JobID = documents::PickListId(e.JobList);
    return documents::StockLineBatch(e.lines, stamp);
}

QString PurchaseNarration(const PurchaseEntry& e, const QString& currencySymbol)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type);
    QString narration;
    for (const StockLine& l : e.lines) {
        if (!l.isLine())
            continue;
        narration += QLatin1Char('(');
        narration += purchasePart(l.ItemName);
        narration += QLatin1String(" - ");
        narration += purchasePart(rules.isReturn ? l.StockOut : l.StockIn);
        narration += purchasePart(l.Unit);
        narration += QLatin1String(" @") + currencySymbol;
        narration += purchasePart(l.Rate);
        narration += QLatin1String(" =Rs.") + purchasePart(l.ItemValue);
        if (rules.lineTaxes) {
            narration += QLatin1String(" +S.Tax Rs.");
            if (!l.Tax1Amt.isNull() && !l.Tax2Amt.isNull())
                narration += db::Value(db::money::Add(l.Tax1Amt.toDouble(), l.Tax2Amt.toDouble())).toString();
            narration += QLatin1String(" =Rs.") + purchasePart(l.TotalInclTax);
        }
        narration += QLatin1String(") ");
    }
    return narration;
}

// The lines, in their order (V-N: the vendor name, " - " and the narration; N: the narration).
//
//   bill with sales tax (21)              bill without sales tax (22)        return (25)
//   Dr expense   TExc        always       Dr expense  GTotal     always      Dr cash     Received  Received > 0
//   Dr 22001002  GST         GST > 0      Dr carriage            > 0         Dr vendor   NetTotal  Balance > 0
//   Dr 22001003  SED         SED > 0      Cr carriage (-)        < 0         Cr vendor   Received  both > 0
//   Dr 22001002  AddTax      AddTax > 0   Dr vendor   Received   both > 0    Cr expense  TExc      always
//   Dr carriage              > 0          Cr cash     Received   > 0         Cr 22001002 GST       GST > 0
//   Cr carriage (-)          < 0          Cr vendor   NetTotal   Balance > 0 Cr 22001003 SED       SED > 0
//   Dr vendor    Received    both > 0                                        Cr carriage           > 0
//   Cr cash      Received    > 0                                             Dr carriage (-)       < 0
//   Cr vendor    NetTotal    Balance > 0
std::vector<LedgerLine> ComputePurchaseLedger(const PurchaseEntry& e, const QString& narration)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type);
    const QString vendorNarration = e.PartyNameTxt + QLatin1String(" - ") + narration;
    const db::Value expense = WholeValue(e.IncomeCode);
    const db::Value vendor = WholeValue(e.PartyCodeTxt);
    const QString salesTax = QStringLiteral("Sales Tax Payable");
    const QString furtherTax = QStringLiteral("Further Tax on Unregistered Payable");
    const QString carriageName = QStringLiteral("Carriage & Freight Inwards");
    const QString cashName = QStringLiteral("Cash in Hand");

    const double carriage = SignedReading(e.Carriage);
    const bool carriageIn = db::money::IsPositive(carriage);
    const bool carriageBack = db::money::IsNegative(carriage);
    const db::Value carriageReversed = db::money::Round(-carriage);
    const bool received = purchasePositive(e.Received);
    const bool owed = purchasePositive(e.Balance);

    std::vector<LedgerLine> out;
    const auto add = [&out](db::Value code, const QString& name, const QString& desc, bool debit, db::Value amount) {
        out.push_back(purchaseLedgerLine(std::move(code), name, desc, debit, std::move(amount)));
    };

    if (rules.isReturn) {
        const QString cashText = e.PartyNameTxt + QLatin1String(" - Invoice No ") + e.DocNo + QLatin1Char('/') + e.D2
            + QLatin1Char('/') + e.D1;
        if (received)
            add(kCashInHand, cashName, cashText, true, AmountValue(e.Received));
        if (owed)
            add(vendor, e.PartyNameTxt, narration, true, AmountValue(e.NetTotal));
        if (received && owed)
            add(vendor, e.PartyNameTxt, narration, false, AmountValue(e.Received));
        add(expense, e.IncomeAcc, vendorNarration, false, AmountValue(e.TExc));
        if (purchasePositive(e.GST))
            add(kSalesTaxPayable, salesTax, vendorNarration, false, AmountValue(e.GST));
        if (purchasePositive(e.SED))
            add(kFurtherTaxPayable, furtherTax, vendorNarration, false, AmountValue(e.SED));
        if (carriageIn)
            add(kCarriageInwards, carriageName, vendorNarration, false, AmountValue(e.Carriage));
        if (carriageBack)
            add(kCarriageInwards, carriageName, vendorNarration, true, carriageReversed);
        return out;
    }

    if (rules.lineTaxes) {
        add(expense, e.IncomeAcc, vendorNarration, true, AmountValue(e.TExc));
        if (purchasePositive(e.GST))
            add(kSalesTaxPayable, salesTax, vendorNarration, true, AmountValue(e.GST));
        if (purchasePositive(e.SED))
            add(kFurtherTaxPayable, furtherTax, vendorNarration, true, AmountValue(e.SED));
        if (purchasePositive(e.AddTax))
            add(kSalesTaxPayable, salesTax, vendorNarration, true, AmountValue(e.AddTax));
    } else {
        add(expense, e.IncomeAcc, vendorNarration, true, AmountValue(e.GTotal));
    }
    if (carriageIn)
        add(kCarriageInwards, carriageName, vendorNarration, true, AmountValue(e.Carriage));
    if (carriageBack)
        add(kCarriageInwards, carriageName, vendorNarration, false, carriageReversed);
    const QString cashText = e.PartyNameTxt + QLatin1String(" - Invoice No ") + e.DocNo + QLatin1Char('/') + e.D1;
    if (received && owed)
        add(vendor, e.PartyNameTxt, narration, true, AmountValue(e.Received));
    if (received)
        add(kCashInHand, cashName, cashText, false, AmountValue(e.Received));
    if (owed)
        add(vendor, e.PartyNameTxt, narration, false, AmountValue(e.NetTotal));
    return out;
}

ChildRows ComputePurchasePayable(const PurchaseEntry& e, const PurchaseSession& session)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type);
    ChildRows rows;
    rows.table = QStringLiteral("AgingCr");
    rows.keyColumn = QStringLiteral("Serial");
    for (const char* name : kPurchasePayableColumns)
        rows.columns << QLatin1String(name);
    if (e.CancelOption)
        return rows;

    const db::Value zero = std::int64_t(0);
    const db::Value serial = WholeValue(e.DocNo);
    db::Params p;
    p.reserve(rows.columns.size());
    if (rules.isReturn) {
        // Filed under the bill returned; lowers its open item by the return's balance, and the
        // money the vendor paid back stands as a negative payment.
        const double receivedBack = PlainReading(e.Received);
        p = {WholeValue(e.D2), serial, e.D1, db::Value(e.D2DtValue), db::Value(e.TrDate), WholeValue(e.PartyCodeTxt),
             rules.tranType, zero, zero, AmountValue(e.NetTotal),
             db::Value(db::money::IsZero(receivedBack) ? 0.0 : db::money::Round(-receivedBack))};
    } else {
        p = {serial, serial, e.D1, db::Value(e.TrDate), db::Value(e.TrDate), WholeValue(e.PartyCodeTxt), rules.tranType,
             AmountValue(e.NetTotal), rules.lineTaxes ? AmountValue(e.GST) : zero, zero, AmountValue(e.Received)};
    }
    for (int i = 0; i < 8; ++i)  // WHTaxRt ... AdvAdj
        p.push_back(zero);
    p.push_back(rules.isReturn ? AmountValue(e.Balance) : AmountValue(e.Received));
    p.push_back(session.FYID);
    p.push_back(session.CompanyID);
    rows.rows.push_back(ChildRow{0, std::move(p)});
    return rows;
}

documents::Document PurchaseDocument(const PurchaseEntry& e, const PurchaseSession& session, int invPB,
                                     const QString& currencySymbol)
{
    documents::Document doc = documents::DocumentFrame(PurchaseRulesOf(e.type).tranType, e.Adding, e.TranNo, e.DocNo,
                                                       e.LoadedDocNo, kPurchaseDuplicateSerial);
    doc.header = ComputePurchaseHeader(e, invPB);
    doc.ledger = ComputePurchaseLedger(e, PurchaseNarration(e, currencySymbol));
    doc.children.push_back(ComputePurchaseStockLines(e));
    doc.children.push_back(ComputePurchasePayable(e, session));
    return doc;
}

documents::SaveResult SavePurchase(const PurchaseEntry& e, const PurchaseSession& session, int invPB,
                                   const QString& currencySymbol, const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo <= 0) {
        // A stored document that the window no longer names: nothing is written.
        documents::SaveResult r = documents::StoredDocumentGone();
        r.status = db::Status::Fail(db::ErrorCode::RowChanged, r.refusal->text);
        return r;
    }
    return documents::WriteDocument(PurchaseDocument(e, session, invPB, currencySymbol), session, database);
}

// ---- Loading -------------------------------------------------------------------------------------------

LoadResult LoadPurchase(std::int32_t tranNo, PurchaseType type, const PurchaseSession& session, PurchaseEntry* loaded,
                        const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    if (!loaded || !database) {
        result.status = documents::NoDatabaseStatus();
        return result;
    }
    const PurchaseRules& rules = PurchaseRulesOf(type);
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, rules.tranType, session, database);
    if (!result.loaded())
        return result;
    result.outcome = LoadResult::Outcome::Failed;  // until the lines are read too
    db::Recordset lines;
    result.status = lines.TryOpen(documents::StoredLinesSql(tranNo), database, db::adOpenStatic, db::adLockReadOnly);
    if (!result.status)
        return result;

    PurchaseEntry e;
    e.type = type;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = FieldOrNull(h, "DocNo").toString();
    e.LoadedDocNo = e.DocNo;
    e.TrDate = FieldOrNull(h, "TranDate").toDate();
    e.D1 = FieldOrNull(h, "D1").toString();
    e.D1Dt = FieldOrNull(h, "D1Date").toString();
    e.D2 = FieldOrNull(h, "D2").toString();
    const QString d2Date = FieldOrNull(h, "D2Date").toString();
    if (rules.isReturn) {
        e.D2DtValue = text::ParseDate(d2Date).value_or(QDate());
        e.NoteType = FieldOrNull(h, "Text7").toLongLong() == kRateAdjustmentNote ? kRateAdjustmentNote
                                                                                   : kPurchaseReturnNote;
    } else {
        e.D2Dt = d2Date;
    }
    e.IncomeCode = FieldOrNull(h, "PartyCode").toString();
    e.PartyCodeTxt = FieldOrNull(h, "PartyCode2").toString();
    e.PartyNameTxt = FieldOrNull(h, "Text1").toString();
    e.PartyAddress = FieldOrNull(h, "Text2").toString();
    e.PartyTel = FieldOrNull(h, "Text3").toString();
    e.PartyGST = FieldOrNull(h, "Text4").toString();
    e.PartyNTN = FieldOrNull(h, "Text5").toString();
    e.Terms = FieldOrNull(h, "Nature").toString();
    e.JobList.boundId = FieldOrNull(h, "JobIDFrom").toLongLong();
    e.LocationList.boundId = FieldOrNull(h, "LocationTo").toLongLong();
    e.EmpList.boundId = FieldOrNull(h, "EmpID").toLongLong();
    e.Desc = FieldOrNull(h, "Desc").toString();
    e.Discount = purchaseLoadedAmount(FieldOrNull(h, "Discount"));
    e.AddTax = purchaseLoadedAmount(FieldOrNull(h, "AdditionalTax"));
    e.Carriage = purchaseLoadedAmount(FieldOrNull(h, "Carriage"));
    e.Received = purchaseLoadedAmount(FieldOrNull(h, "Received"));
    e.CancelOption = FieldOrNull(h, "Cancel").toBool();
    e.PostOpt = FieldOrNull(h, "Posted").toBool();
    e.lines = documents::ReadStockLines(lines);
    if (e.lines.size() < static_cast<size_t>(documents::kDocumentLineRows))
        e.lines.resize(documents::kDocumentLineRows);
    ApplyPurchaseTotals(e);  // the typed amounts, numbers, keep the form they were loaded in

    *loaded = std::move(e);
    result.outcome = LoadResult::Outcome::Loaded;
    return result;
}

// ---- The bill a return returns ----------------------------------------------------------------------------

std::optional<ReturnedBill> LookupReturnedBill(const QString& d2, const PurchaseSession& session,
                                               const std::shared_ptr<db::Database>& database, db::Status* status)
{
    if (status)
        *status = db::Status();
    const std::optional<std::int64_t> serial = purchasePlainSerial(d2);
    if (!serial)
        return std::nullopt;
    db::Recordset rs;
    const db::Status s = database
        ? rs.TryOpen(db::Sql("Select trandate, d1, d1date from transactions where docno = ? "
                             "and (trantype=21 or trantype=22) and fyid = ? and companyid = ? "
                             "and posted = yes and cancel = No order by tranno",
                             {*serial, session.FYID, session.CompanyID}),
                     database, db::adOpenStatic, db::adLockReadOnly)
        : documents::NoDatabaseStatus();
    if (status)
        *status = s;
    if (!s || rs.EOF())
        return std::nullopt;
    ReturnedBill bill;
    bill.D1 = FieldOrNull(rs, "d1").toString();
    bill.D1Dt = FieldOrNull(rs, "d1date").toString();
    bill.D2Dt = FieldOrNull(rs, "trandate").toDate();
    return bill;
}

} // namespace purchases
