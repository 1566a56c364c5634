#include "purchases/PurchaseRules.h"

#include "documents/LinkedDocumentDate.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"
#include "documents/LinkedDocumentDate.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace purchases {

using documents::CannotSaveRefusal;
using documents::ChildRows;
using documents::DocumentTypeOf;
using documents::FieldOrNull;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::LoadResult;
using documents::MoneyValue;
using documents::PlainFigure;
using documents::Refusal;
using documents::StockLine;
using documents::WholeValue;

namespace {

constexpr const char* kPurchasePaidNegative = "Amount Paid cannot be a negative figure.";
constexpr const char* kPurchaseReceivedNegative = "Amount Received cannot be a negative figure.";

const PurchaseRules kPurchaseRuleTable[] = {
    {PurchaseType::Bill, 21, "StockIn", "50001002", 58, true, false,
     "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase.",
     "Select a correct vendor to give credit for balance amount. Credit cannot be given to a Retail / Cash "
     "Purchase Account.",
     "Amount paid cannot be greater then the total payable.", documents::LayoutOf(DocumentTypeOf(21))},
    {PurchaseType::BillSimple, 22, "StockIn", "50001002", 58, false, false,
     "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase.",
     "Select a correct vendor to give credit for balance amount. Credit cannot be given to a Retail / Cash "
     "Purchase Account.",
     "Amount paid cannot be greater then the total payable.", documents::LayoutOf(DocumentTypeOf(22))},
    {PurchaseType::Return, 25, "StockOut", "50001003", 62, true, true,
     "Select a correct vendor. You may select Account Code '21001001' for a Retail / Cash Purchase Return.",
     "Select a correct vendor to give debit for balance amount. Debit cannot be given to a Retail / Cash "
     "Purchase account.",
     "Amount received cannot be greater then the total receivable.", documents::LayoutOf(DocumentTypeOf(25))},
};

LedgerLine purchaseLedgerLine(db::Value accCode, const QString& accName, const QString& desc, bool debit, double amount)
{
    LedgerLine l;
    l.AccCode = std::move(accCode);
    l.AccName = accName;
    l.Desc = desc;
    (debit ? l.Debit : l.Credit) = MoneyValue(amount);
    return l;
}

// A total as its box shows it (two decimals, parentheses negative), read back as a number.
double purchaseShown(const QString& box)
{
    return documents::SignedReading(box);
}

// A typed amount as its box would hold it.
QString purchaseTyped(double amount)
{
    return text::CStr(amount);
}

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

// ---- Serials and new documents ------------------------------------------------------------------

std::int64_t NextPurchaseSerial(PurchaseType type, const PurchaseSession& session,
                                const std::shared_ptr<db::Database>& database, db::Status* status)
{
    return documents::NextSerialOfType(PurchaseRulesOf(type).tranType, session, database, status);
}

PurchaseEntry NewPurchaseEntry(PurchaseType type, std::int64_t serial, const QDate& today, std::int64_t defaultLocation,
                               int autoPost, bool postOptShown)
{
    PurchaseEntry e;
    e.TranType = static_cast<int>(type);
    e.Adding = true;
    e.DocNo = documents::SerialText(serial);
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
    // The arithmetic of the window's boxes, over the amounts as they would be typed.
    documents::TypedAmounts typed;
    typed.AddTax = purchaseTyped(e.AddTax);
    typed.Discount = purchaseTyped(e.Discount);
    typed.Carriage = purchaseTyped(e.Carriage);
    typed.Received = purchaseTyped(e.Received);
    const documents::InvoiceTotals t = documents::ComputeInvoiceTotals(documents::SumLines(e.lines), typed, 0);
    e.GrTot = purchaseShown(t.lines.GrTot);
    e.Disc = purchaseShown(t.lines.Disc);
    e.GST = purchaseShown(t.lines.GST);
    e.SED = purchaseShown(t.lines.SED);
    e.TExc = purchaseShown(t.lines.TExc);
    e.TInc = purchaseShown(t.lines.TInc);
    e.GTotal = purchaseShown(t.GTotal);
    e.NetTotal = purchaseShown(t.NetTotal);
    e.Balance = purchaseShown(t.Balance);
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

std::optional<Refusal> ValidatePurchaseEntries(const PurchaseEntry& e, const PurchaseSession& session)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type());
    if (e.TrDate < session.FYStart)
        return CannotSaveRefusal(QLatin1String(kPurchaseDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return CannotSaveRefusal(QLatin1String(kPurchaseDateAfterYear));
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (rules.isReturn && !text::IsNumeric(e.D2))
        return CannotSaveRefusal(QLatin1String(kPurchaseNumberNotNumeric));
    if (e.D1.isEmpty())
        return CannotSaveRefusal(QLatin1String(kPurchaseVendorInvoiceMissing));
    if (e.IncomeAcc.isEmpty())
        return CannotSaveRefusal(QLatin1String(kPurchaseExpenseMissing));
    if (e.PartyNameTxt.isEmpty())
        return CannotSaveRefusal(QLatin1String(rules.vendorMissing));
    if (e.PartyCodeTxt == QLatin1String(kCashPurchaseVendor) && !db::money::IsZero(e.Balance))
        return CannotSaveRefusal(QLatin1String(rules.cashVendorOwed));
    if (!e.LocationList.matchesEntry)
        return CannotSaveRefusal(QLatin1String(kPurchaseBadLocation));
    if (documents::PickListRefused(e.JobList))
        return CannotSaveRefusal(QLatin1String(kPurchaseBadJob));
    if (documents::PickListRefused(e.EmpList))
        return CannotSaveRefusal(QLatin1String(kPurchaseBadEmployee));
    if (db::money::IsNegative(e.Received))
        return CannotSaveRefusal(QLatin1String(rules.isReturn ? kPurchaseReceivedNegative : kPurchasePaidNegative));
    if (db::money::Compare(PlainFigure(e.NetTotal), PlainFigure(e.Received)) < 0)
        return CannotSaveRefusal(QLatin1String(rules.receivedTooMuch));
    return std::nullopt;
}

std::optional<Refusal> ValidatePurchase(const PurchaseEntry& e, const PurchaseSession& session,
                                        const std::shared_ptr<db::Database>& database)
{
    if (std::optional<Refusal> taken = documents::TradeSerialRefusal(e, session, database))
        return taken;
    return ValidatePurchaseEntries(e, session);
}

// ---- The rows of a save ------------------------------------------------------------------------------

int PurchaseInvLedger(PurchaseType type, int invPB, int noteType)
{
    if (type != PurchaseType::Return)
        return invPB;
    if (invPB == 1 || (invPB == 0 && noteType == kRateAdjustmentNote))
        return 1;
    return 0;
}

HeaderColumns ComputePurchaseHeader(const PurchaseEntry& e, int invPB)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type());
    documents::TradeTexts texts;
    if (rules.isReturn)
        texts.Text7 = QString::number(e.NoteType);
    HeaderColumns h = documents::TradeHeaderColumns(e, DocumentTypeOf(rules.tranType).header, texts,
                                                    PurchaseInvLedger(e.type(), invPB, e.NoteType) != 0 ? 1 : 0);
    if (rules.isReturn) {
        // The date of the bill returned is a date picker: stored as its short date.
        for (documents::HeaderColumn& c : h)
            if (qstrcmp(c.name, "D2Date") == 0)
                c.value = e.D2DtValue.isValid() ? text::Format(e.D2DtValue, QStringLiteral("Short Date")) : QString();
    }
    return h;
}

ChildRows ComputePurchaseStockLines(const PurchaseEntry& e)
{
    documents::LineStamp stamp;
    stamp.quantityField = QLatin1String(PurchaseRulesOf(e.type()).quantityField);
    stamp.LocationID = e.LocationList.boundId;
    stamp.JobID = documents::PickListId(e.JobList);
    return documents::StockLineBatch(e.lines, stamp);
}

QString PurchaseNarration(const PurchaseEntry& e, const QString& currencySymbol)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type());
    return documents::LineNarration(e.lines, currencySymbol, QLatin1String(rules.quantityField), rules.lineTaxes);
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
    const PurchaseRules& rules = PurchaseRulesOf(e.type());
    const QString vendorNarration = e.PartyNameTxt + QLatin1String(" - ") + narration;
    const db::Value expense = WholeValue(e.IncomeCode);
    const db::Value vendor = WholeValue(e.PartyCodeTxt);
    const QString salesTax = QStringLiteral("Sales Tax Payable");
    const QString furtherTax = QStringLiteral("Further Tax on Unregistered Payable");
    const QString carriageName = QStringLiteral("Carriage & Freight Inwards");
    const QString cashName = QStringLiteral("Cash in Hand");

    const bool carriageIn = db::money::IsPositive(e.Carriage);
    const bool carriageBack = db::money::IsNegative(e.Carriage);
    const bool received = db::money::IsPositive(e.Received);
    const bool owed = db::money::IsPositive(e.Balance);

    std::vector<LedgerLine> out;
    const auto add = [&out](db::Value code, const QString& name, const QString& desc, bool debit, double amount) {
        out.push_back(purchaseLedgerLine(std::move(code), name, desc, debit, amount));
    };

    if (rules.isReturn) {
        const QString cashText = e.PartyNameTxt + QLatin1String(" - Invoice No ") + e.DocNo + QLatin1Char('/') + e.D2
            + QLatin1Char('/') + e.D1;
        if (received)
            add(kCashInHand, cashName, cashText, true, e.Received);
        if (owed)
            add(vendor, e.PartyNameTxt, narration, true, e.NetTotal);
        if (received && owed)
            add(vendor, e.PartyNameTxt, narration, false, e.Received);
        add(expense, e.IncomeAcc, vendorNarration, false, e.TExc);
        if (db::money::IsPositive(e.GST))
            add(kSalesTaxPayable, salesTax, vendorNarration, false, e.GST);
        if (db::money::IsPositive(e.SED))
            add(kFurtherTaxPayable, furtherTax, vendorNarration, false, e.SED);
        if (carriageIn)
            add(kCarriageInwards, carriageName, vendorNarration, false, e.Carriage);
        if (carriageBack)
            add(kCarriageInwards, carriageName, vendorNarration, true, -e.Carriage);
        return out;
    }

    if (rules.lineTaxes) {
        add(expense, e.IncomeAcc, vendorNarration, true, e.TExc);
        if (db::money::IsPositive(e.GST))
            add(kSalesTaxPayable, salesTax, vendorNarration, true, e.GST);
        if (db::money::IsPositive(e.SED))
            add(kFurtherTaxPayable, furtherTax, vendorNarration, true, e.SED);
        if (db::money::IsPositive(e.AddTax))
            add(kSalesTaxPayable, salesTax, vendorNarration, true, e.AddTax);
    } else {
        add(expense, e.IncomeAcc, vendorNarration, true, e.GTotal);
    }
    if (carriageIn)
        add(kCarriageInwards, carriageName, vendorNarration, true, e.Carriage);
    if (carriageBack)
        add(kCarriageInwards, carriageName, vendorNarration, false, -e.Carriage);
    const QString cashText = e.PartyNameTxt + QLatin1String(" - Invoice No ") + e.DocNo + QLatin1Char('/') + e.D1;
    if (received && owed)
        add(vendor, e.PartyNameTxt, narration, true, e.Received);
    if (received)
        add(kCashInHand, cashName, cashText, false, e.Received);
    if (owed)
        add(vendor, e.PartyNameTxt, narration, false, e.NetTotal);
    return out;
}

ChildRows ComputePurchasePayable(const PurchaseEntry& e, const PurchaseSession& session)
{
    const PurchaseRules& rules = PurchaseRulesOf(e.type());
    std::optional<documents::OpenItem> item;
    if (!e.CancelOption) {
        documents::OpenItem i;
        i.VendorInvNo = e.D1;
        i.PartyCode = WholeValue(e.PartyCodeTxt);
        i.TranType = rules.tranType;
        i.TranDate2 = db::Value(e.TrDate);
        if (rules.isReturn) {
            // Filed under the bill returned; lowers its open item by the return's balance, and the
            // money the vendor paid back stands as a negative payment.
            i.DocNo = WholeValue(e.D2);
            i.DocNo2 = WholeValue(e.DocNo);
            i.TranDate = db::Value(e.D2DtValue);
            i.Return = e.NetTotal;
            i.Payment = -PlainFigure(e.Received);
            i.TotPayment = e.Balance;
        } else {
            i.DocNo = WholeValue(e.DocNo);
            i.DocNo2 = i.DocNo;
            i.TranDate = db::Value(e.TrDate);
            i.TrAmount = e.NetTotal;
            i.TrAmountExTax = rules.lineTaxes ? e.GST : 0.0;
            i.Payment = e.Received;
            i.TotPayment = e.Received;
        }
        item = std::move(i);
    }
    return documents::OpenItemRows(documents::OpenItemSide::Payable, item, session);
}

documents::Document PurchaseDocument(const PurchaseEntry& e, const PurchaseSession& session, int invPB,
                                     const QString& currencySymbol)
{
    documents::Document doc = documents::TradeDocument(e, ComputePurchaseHeader(e, invPB));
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
    PurchaseEntry e;
    db::Recordset h;
    result = documents::LoadTradeHeader(tranNo, rules.tranType, session, &e, &h, database);
    if (!result.loaded())
        return result;
    result.outcome = LoadResult::Outcome::Failed;  // until the lines are read too
    db::Recordset lines;
    result.status = lines.TryOpen(documents::StoredLinesSql(tranNo), database, db::adOpenStatic, db::adLockReadOnly);
    if (!result.status)
        return result;

    if (rules.isReturn) {
        e.D2DtValue = text::ParseDate(e.D2Dt).value_or(QDate());
        e.D2Dt.clear();
        e.NoteType = FieldOrNull(h, "Text7").toLongLong() == kRateAdjustmentNote ? kRateAdjustmentNote
                                                                                   : kPurchaseReturnNote;
    }
    e.lines = documents::ReadStockLines(lines);
    if (e.lines.size() < static_cast<size_t>(documents::kDocumentLineRows))
        e.lines.resize(documents::kDocumentLineRows);
    ApplyPurchaseTotals(e);

    *loaded = std::move(e);
    result.outcome = LoadResult::Outcome::Loaded;
    return result;
}

// ---- The bill a return returns ----------------------------------------------------------------------------

std::optional<ReturnedBill> LookupReturnedBill(const QString& d2, const PurchaseSession& session,
                                               const std::shared_ptr<db::Database>& database)
{
    const documents::LinkedDocument bills{.types = {documents::kPurchaseBillType, documents::kPurchaseBillSimpleType},
                                          .match = documents::LinkedColumn::DocNo,
                                          .copied = {QStringLiteral("trandate"), QStringLiteral("d1"),
                                                     QStringLiteral("d1date")}};
    const std::optional<std::vector<db::Value>> found = documents::FindLinkedDocument(bills, d2, session, database);
    if (!found)
        return std::nullopt;
    ReturnedBill bill;
    bill.D2Dt = found->at(0).toDate();
    bill.D1 = found->at(1).toString();
    bill.D1Dt = found->at(2).toString();
    return bill;
}

} // namespace purchases
