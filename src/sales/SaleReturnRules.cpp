#include "sales/SaleReturnRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/text/Text.h"

namespace sales {

using documents::ChildRow;
using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::Refusal;

namespace {

constexpr const char* kReturnDateBeforeYear = "Transaction date cannot be before starting date of financial year.";
constexpr const char* kReturnDateAfterYear = "Transaction date cannot be after ending date of financial year.";
constexpr const char* kReturnSerialNotNumeric = "Serial number must be a numeric figure.";
constexpr const char* kReturnInvoiceNotNumeric = "Sale invoice number must be a numeric figure.";
constexpr const char* kReturnBadIncome = "Select a correct income account.";
constexpr const char* kReturnBadCustomer =
    "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.";
constexpr const char* kReturnWalkInCredited = "Select a correct customer to give credit for balance amount. Credit "
                                              "cannot be given to a Walk-in (Cash) Customer.";
constexpr const char* kReturnBadLocation = "Select a correct location of inventory.";
constexpr const char* kReturnBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
constexpr const char* kReturnBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";
constexpr const char* kReturnPaidTooMuch = "Amount paid cannot be greater then the total payable.";

double returnAmount(const QString& box) { return db::money::Round(documents::SignedReading(box)); }

LedgerLine returnLedgerLine(db::Value accCode, const QString& accName, const QString& desc,
                            std::optional<double> debit, std::optional<double> credit)
{
    LedgerLine l;
    l.AccCode = std::move(accCode);
    l.AccName = accName;
    l.Desc = desc;
    l.Debit = debit ? db::Value(db::money::Round(*debit)) : db::Value();
    l.Credit = credit ? db::Value(db::money::Round(*credit)) : db::Value();
    return l;
}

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
    const std::optional<std::int64_t> number = SaleInvoiceNumber(d1);
    if (!number || !database)
        return std::nullopt;
    db::Recordset rs;
    const db::Status s = rs.TryOpen(
        db::Sql("Select trandate from transactions where docno = ? and (trantype=31 or trantype=32) and fyid = ? "
                "and companyid = ? and posted = yes and cancel = No order by tranno",
                {*number, session.FYID, session.CompanyID}),
        database, db::adOpenStatic, db::adLockReadOnly);
    if (!s || rs.EOF())
        return std::nullopt;
    const QDate date = rs.ValueAt(0, 0).toDate();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<Refusal> ValidateSaleReturn(const SaleEntry& e, const SaleSession& session,
                                          const std::shared_ptr<db::Database>& database)
{
    // An empty or non-numeric serial is not looked up; check 4 refuses it.
    db::Status status;
    if (SaleSerialTaken(e, session, database, &status))
        return documents::CannotSaveRefusal(SaleSerialTakenText(kSaleReturnType), Refusal::Focus::DocNo);
    if (!status)
        return documents::CannotSaveRefusal(documents::SaveFailureText(status));
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(QLatin1String(kReturnDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(QLatin1String(kReturnDateAfterYear));
    if (!text::IsNumeric(e.DocNo))
        return documents::CannotSaveRefusal(QLatin1String(kReturnSerialNotNumeric));
    if (!SaleInvoiceNumber(e.D1))
        return documents::CannotSaveRefusal(QLatin1String(kReturnInvoiceNotNumeric));
    if (e.IncomeAcc.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kReturnBadIncome));
    if (e.PartyNameTxt.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kReturnBadCustomer));
    if (e.PartyCodeTxt == QLatin1String(kWalkInCustomer) && e.Balance != QLatin1String("0.00"))
        return documents::CannotSaveRefusal(QLatin1String(kReturnWalkInCredited));
    if (!e.LocationList.matchesEntry)
        return documents::CannotSaveRefusal(QLatin1String(kReturnBadLocation));
    if (documents::PickListRefused(e.JobList))
        return documents::CannotSaveRefusal(QLatin1String(kReturnBadJob));
    if (documents::PickListRefused(e.EmpList))
        return documents::CannotSaveRefusal(QLatin1String(kReturnBadEmployee));
    if (db::money::Compare(returnAmount(e.Received), returnAmount(e.NetTotal)) > 0)
        return documents::CannotSaveRefusal(QLatin1String(kReturnPaidTooMuch));
    return std::nullopt;
}

HeaderColumns ComputeReturnHeader(const SaleEntry& e, const SaleSession& session)
{
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = documents::SerialColumnValue(e.DocNo);
    const db::Value job = documents::PickListId(e.JobList);
    const db::Value location = e.LocationList.boundId;
    const std::optional<QDate> invoiceDate = ReturnedInvoiceDateOf(e);
    const int noteType = returnNoteIndex(e.NoteType);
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
    h.push_back({"TranType", kSaleReturnType});
    h.push_back({"D1", e.D1});
    h.push_back({"D1Date", invoiceDate ? db::Value(text::IsoDate(*invoiceDate)) : db::Value(e.D1Dt)});
    h.push_back({"D2", empty});
    h.push_back({"D2Date", empty});
    h.push_back({"PartyCode", documents::WholeValue(e.IncomeCode)});
    h.push_back({"PartyCode2", documents::WholeValue(e.PartyCodeTxt)});
    h.push_back({"Text1", e.PartyNameTxt});
    h.push_back({"Text2", e.PartyAddress});
    h.push_back({"Text3", e.PartyTel});
    h.push_back({"Text4", e.PartyGST});
    h.push_back({"Text5", e.PartyNTN});
    h.push_back({"Text6", empty});
    h.push_back({"Text7", QString::number(noteType)});
    for (const char* name : {"Text8", "Text9", "Text10", "Text11", "Text12"})
        h.push_back({name, empty});
    h.push_back({"Numeric1", zero});
    h.push_back({"Numeric2", zero});
    h.push_back({"Discount", documents::AmountValue(e.Discount)});
    h.push_back({"Tax1", documents::AmountValue(e.GST)});
    h.push_back({"Tax2", documents::AmountValue(e.SED)});
    h.push_back({"AdditionalTax", documents::AmountValue(e.AddTax)});
    h.push_back({"Carriage", documents::AmountValue(e.Carriage)});
    h.push_back({"TrAmount", documents::AmountValue(e.NetTotal)});
    h.push_back({"Received", documents::AmountValue(e.Received)});
    h.push_back({"Balance", documents::AmountValue(e.Balance)});
    h.push_back({"WordsAmt", documents::StoredAmountWords(documents::PlainReading(e.NetTotal))});
    h.push_back({"LocationFrom", location});
    h.push_back({"LocationTo", location});
    h.push_back({"Posted", e.PostOpt ? 1 : 0});
    h.push_back({"Cancel", e.CancelOption ? 1 : 0});
    h.push_back({"InvLedger", SaleReturnStockFlag(session.InvPB, noteType)});
    return h;
}

std::vector<LedgerLine> ComputeReturnLedgerLines(const SaleEntry& e, const QString& narration)
{
    const double paidBack = returnAmount(e.Received);
    const double balance = returnAmount(e.Balance);
    const double netTotal = returnAmount(e.NetTotal);
    const double valueExTax = returnAmount(e.TExc);
    const double salesTax = returnAmount(e.GST);
    const double furtherTax = returnAmount(e.SED);
    const double carriage = returnAmount(e.Carriage);
    const double discount = returnAmount(e.Discount);
    const double addTax = returnAmount(e.AddTax);
    const bool paidSome = db::money::IsPositive(paidBack);
    const bool credited = db::money::IsPositive(balance);
    const db::Value customer = documents::WholeValue(e.PartyCodeTxt);
    const QString name = e.PartyNameTxt;
    const QString described = name + QStringLiteral(" - ") + narration;
    const QString carriageName = QStringLiteral("Carriage & Freight Outwards");
    const QString salesTaxName = QStringLiteral("Sales Tax Payable");

    std::vector<LedgerLine> out;
    out.push_back(returnLedgerLine(documents::WholeValue(e.IncomeCode), e.IncomeAcc, described, valueExTax, std::nullopt));
    if (db::money::IsPositive(salesTax))
        out.push_back(returnLedgerLine(kSalesTaxPayable, salesTaxName, described, salesTax, std::nullopt));
    if (db::money::IsPositive(furtherTax))
        out.push_back(returnLedgerLine(kFurtherTaxPayable, QStringLiteral("Further Tax on Unregistered Payable"),
                                       described, furtherTax, std::nullopt));
    if (db::money::IsPositive(carriage))
        out.push_back(returnLedgerLine(kCarriageOutwards, carriageName, described, carriage, std::nullopt));
    if (db::money::IsNegative(carriage))
        out.push_back(returnLedgerLine(kCarriageOutwards, carriageName, described, std::nullopt, -carriage));
    if (paidSome && credited)
        out.push_back(returnLedgerLine(customer, name, narration, paidBack, std::nullopt));
    if (paidSome)
        out.push_back(returnLedgerLine(kCashInHand, QStringLiteral("Cash in Hand"),
                                       name + QStringLiteral(" - Invoice No ") + e.DocNo + QLatin1Char('/') + e.D1,
                                       std::nullopt, paidBack));
    if (credited)
        out.push_back(returnLedgerLine(customer, name, narration, std::nullopt, netTotal));
    // The header discount and additional tax enter the net total; these lines take them back,
    // mirroring the invoice's, so that the return balances.
    const QString discountName = QStringLiteral("Discount Given to Parties");
    if (db::money::IsPositive(discount))
        out.push_back(returnLedgerLine(kDiscountGiven, discountName, described, std::nullopt, discount));
    if (db::money::IsNegative(discount))
        out.push_back(returnLedgerLine(kDiscountGiven, discountName, described, -discount, std::nullopt));
    if (db::money::IsPositive(addTax))
        out.push_back(returnLedgerLine(kSalesTaxPayable, salesTaxName, described, addTax, std::nullopt));
    if (db::money::IsNegative(addTax))
        out.push_back(returnLedgerLine(kSalesTaxPayable, salesTaxName, described, std::nullopt, -addTax));
    return out;
}

ChildRows ComputeReturnReceivable(const SaleEntry& e, const SaleSession& session)
{
    ChildRows aging = SaleReceivableRows();
    if (e.CancelOption)
        return aging;
    const std::optional<std::int64_t> invoice = SaleInvoiceNumber(e.D1);
    const std::optional<QDate> invoiceDate = ReturnedInvoiceDateOf(e);
    const db::Value zero = std::int64_t(0);
    const double paidBack = returnAmount(e.Received);
    db::Params p{invoice ? db::Value(*invoice) : documents::WholeValue(e.D1),
                 documents::SerialColumnValue(e.DocNo),
                 invoiceDate ? db::Value(*invoiceDate) : db::Value(),
                 db::Value(e.TrDate),
                 documents::WholeValue(e.PartyCodeTxt),
                 kSaleReturnType,
                 zero,
                 zero,
                 documents::AmountValue(e.NetTotal),
                 db::Value(db::money::IsZero(paidBack) ? 0.0 : -paidBack)};
    for (int i = 0; i < 8; ++i)  // WHTaxRt ... AdvAdj
        p.push_back(zero);
    p.push_back(documents::AmountValue(e.Balance));
    p.push_back(session.FYID);
    p.push_back(session.CompanyID);
    aging.rows.push_back(ChildRow{0, std::move(p)});
    return aging;
}

documents::Document SaleReturnDocument(const SaleEntry& e, const SaleSession& session)
{
    documents::Document doc =
        documents::DocumentFrame(kSaleReturnType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo, kSaleSerialTaken);
    doc.header = ComputeReturnHeader(e, session);
    doc.ledger = ComputeReturnLedgerLines(e, SaleNarration(e.lines, session.CurrencySymbol, QStringLiteral("StockIn")));
    documents::LineStamp stamp;
    stamp.quantityField = QStringLiteral("StockIn");
    stamp.LocationID = e.LocationList.boundId;
    stamp.JobID = documents::PickListId(e.JobList);
    doc.children.push_back(documents::StockLineBatch(e.lines, stamp));
    doc.children.push_back(ComputeReturnReceivable(e, session));
    return doc;
}

documents::SaveResult SaveSaleReturn(const SaleEntry& e, const SaleSession& session,
                                     const std::shared_ptr<db::Database>& database)
{
    return documents::WriteDocument(SaleReturnDocument(e, session), session, database);
}

} // namespace sales
