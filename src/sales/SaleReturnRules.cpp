#include "sales/SaleReturnRules.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/text/Text.h"

namespace sales {

using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::Refusal;

namespace {

constexpr const char* kReturnInvoiceNotNumeric = "Sale invoice number must be a numeric figure.";
constexpr const char* kReturnBadIncome = "Select a correct income account.";
constexpr const char* kReturnBadCustomer =
    "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.";
constexpr const char* kReturnWalkInCredited = "Select a correct customer to give credit for balance amount. Credit "
                                              "cannot be given to a Walk-in (Cash) Customer.";
constexpr const char* kReturnPaidTooMuch = "Amount paid cannot be greater then the total payable.";
constexpr const char* kReturnPaidNegative = "Amount Paid cannot be a negative figure.";

int returnNoteIndex(int noteType) { return noteType == 1 ? 1 : 0; }

} // namespace

int SaleReturnStockFlag(int invPB, int noteType)
{
    if (invPB == 1)
        return 1;
    if (invPB == 0)
        return returnNoteIndex(noteType);
    return 0;
}

std::optional<std::int64_t> SaleInvoiceNumber(const QString& d1)
{
    if (d1.isEmpty() || d1.size() > 18)
        return std::nullopt;
    std::int64_t number = 0;
    for (QChar c : d1) {
        const char16_t digit = c.unicode();
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        number = number * 10 + (digit - u'0');
    }
    return number;
}

std::optional<QDate> ReturnedInvoiceDateOf(const SaleEntry& e)
{
    const QString text = e.D1Dt.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (std::optional<QDate> iso = text::FromIso(text))
        return iso;
    const QDate picked = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
    if (picked.isValid())
        return picked;
    return text::ParseDate(text);
}

std::optional<QDate> ReturnedInvoiceDate(const QString& d1, const SaleSession& session,
                                         const std::shared_ptr<db::Database>& database)
{
    return documents::LinkedDocumentDate(ReturnedInvoiceLink(), d1, session, database);
}

std::optional<Refusal> ValidateSaleReturn(const SaleEntry& e, const SaleSession& session,
                                          const std::shared_ptr<db::Database>& database)
{
    // An empty or non-numeric serial is not looked up; check 4 refuses it.
    if (auto taken = documents::SerialTakenRefusal(kSaleReturnType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    if (auto refusal = SaleDateRefusal(e, session))
        return refusal;
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (!SaleInvoiceNumber(e.D1))
        return documents::CannotSaveRefusal(QLatin1String(kReturnInvoiceNotNumeric));
    if (e.IncomeAcc.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kReturnBadIncome));
    if (e.PartyNameTxt.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kReturnBadCustomer));
    if (e.PartyCodeTxt == QLatin1String(kWalkInCustomer) && !db::money::IsZero(e.Balance))
        return documents::CannotSaveRefusal(QLatin1String(kReturnWalkInCredited));
    if (auto refusal = SaleListRefusal(e))
        return refusal;
    if (db::money::IsNegative(e.Received))
        return documents::CannotSaveRefusal(QLatin1String(kReturnPaidNegative));
    if (db::money::Compare(e.Received, e.NetTotal) > 0)
        return documents::CannotSaveRefusal(QLatin1String(kReturnPaidTooMuch));
    return std::nullopt;
}

HeaderColumns ComputeReturnHeader(const SaleEntry& e, const SaleSession& session)
{
    const int noteType = returnNoteIndex(e.NoteType);
    HeaderColumns columns = documents::TradeHeaderColumns(e, documents::DocumentTypeOf(kSaleReturnType).header,
                                                          {.Text7 = QString::number(noteType)},
                                                          std::int64_t(SaleReturnStockFlag(session.InvPB, noteType)));
    // The return's own over the trade header's (set in place: the entry, with its 500 lines, is
    // not copied): its type, the returned invoice's date as a date, no challan reference.
    const std::optional<QDate> invoiceDate = ReturnedInvoiceDateOf(e);
    for (documents::HeaderColumn& c : columns) {
        const QLatin1String name(c.name);
        if (name == QLatin1String("TranType"))
            c.value = kSaleReturnType;
        else if (name == QLatin1String("D1Date") && invoiceDate)
            c.value = text::IsoDate(*invoiceDate);
        else if (name == QLatin1String("D2") || name == QLatin1String("D2Date"))
            c.value = QString();
    }
    return columns;
}

std::vector<LedgerLine> ComputeReturnLedgerLines(const SaleEntry& e, const QString& narration)
{
    const bool paidSome = db::money::IsPositive(e.Received);
    const bool credited = db::money::IsPositive(e.Balance);
    const db::Value customer = documents::WholeValue(e.PartyCodeTxt);
    const QString name = e.PartyNameTxt;
    const QString described = name + QStringLiteral(" - ") + narration;
    const QString salesTaxName = QStringLiteral("Sales Tax Payable");

    std::vector<LedgerLine> out;
    out.push_back(SaleLedgerLine(documents::WholeValue(e.IncomeCode), e.IncomeAcc, described, e.TExc, std::nullopt));
    if (db::money::IsPositive(e.GST))
        out.push_back(SaleLedgerLine(kSalesTaxPayable, salesTaxName, described, e.GST, std::nullopt));
    if (db::money::IsPositive(e.SED))
        out.push_back(SaleLedgerLine(kFurtherTaxPayable, QStringLiteral("Further Tax on Unregistered Payable"),
                                     described, e.SED, std::nullopt));
    AddSignedSaleLine(out, kCarriageOutwards, QStringLiteral("Carriage & Freight Outwards"), described, e.Carriage, false);
    if (paidSome && credited)
        out.push_back(SaleLedgerLine(customer, name, narration, e.Received, std::nullopt));
    if (paidSome)
        out.push_back(SaleLedgerLine(kCashInHand, QStringLiteral("Cash in Hand"),
                                     name + QStringLiteral(" - Invoice No ") + e.DocNo + QLatin1Char('/') + e.D1,
                                     std::nullopt, e.Received));
    if (credited)
        out.push_back(SaleLedgerLine(customer, name, narration, std::nullopt, e.NetTotal));
    // The header discount and additional tax enter the net total; these lines take them back,
    // mirroring the invoice's, so that the return balances.
    AddSignedSaleLine(out, kDiscountGiven, QStringLiteral("Discount Given to Parties"), described, e.Discount, true);
    AddSignedSaleLine(out, kSalesTaxPayable, salesTaxName, described, e.AddTax, false);
    return out;
}

ChildRows ComputeReturnReceivable(const SaleEntry& e, const SaleSession& session)
{
    if (e.CancelOption)
        return documents::OpenItemRows(documents::OpenItemSide::Receivable, std::nullopt, session);
    const std::optional<std::int64_t> invoice = SaleInvoiceNumber(e.D1);
    const std::optional<QDate> invoiceDate = ReturnedInvoiceDateOf(e);
    documents::OpenItem item;
    item.DocNo = invoice ? db::Value(*invoice) : documents::WholeValue(e.D1);
    item.DocNo2 = documents::SerialColumnValue(e.DocNo);
    item.TranDate = invoiceDate ? db::Value(*invoiceDate) : db::Value();
    item.TranDate2 = db::Value(e.TrDate);
    item.PartyCode = documents::WholeValue(e.PartyCodeTxt);
    item.TranType = kSaleReturnType;
    item.Return = e.NetTotal;
    item.Payment = -e.Received;
    item.TotPayment = e.Balance;
    return documents::OpenItemRows(documents::OpenItemSide::Receivable, item, session);
}

documents::Document SaleReturnDocument(const SaleEntry& e, const SaleSession& session)
{
    if (e.TranType != kSaleReturnType) {
        SaleEntry r = e;
        r.TranType = kSaleReturnType;
        return SaleReturnDocument(r, session);
    }
    documents::Document doc = documents::TradeDocument(e, ComputeReturnHeader(e, session));
    doc.ledger = ComputeReturnLedgerLines(e, SaleNarrationOf(e, session.CurrencySymbol));
    doc.children.push_back(SaleLineBatch(e, e.LocationList.boundId, documents::PickListId(e.JobList)));
    doc.children.push_back(ComputeReturnReceivable(e, session));
    return doc;
}

documents::SaveResult SaveSaleReturn(const SaleEntry& e, const SaleSession& session,
                                     const std::shared_ptr<db::Database>& database)
{
    return documents::WriteDocument(SaleReturnDocument(e, session), session, database);
}

} // namespace sales
