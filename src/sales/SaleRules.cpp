#include "sales/SaleRules.h"
#include "sales/SaleReturnRules.h"

#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "app/Parent.h"
#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/PickList.h"

#include "platform/db/Money.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/Text.h"

#include <cmath>

namespace sales {

using documents::ChildRow;
using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::LoadResult;
using documents::Refusal;

namespace {

constexpr const char* kSaleLoadedAmountFormat = "#0.00; (#0.00)";
constexpr const char* kSaleDateBeforeYear = "Transaction date cannot be before starting date of financial year.";
constexpr const char* kSaleDateAfterYear = "Transaction date cannot be after ending date of financial year.";
constexpr const char* kSaleSerialNotNumeric = "Serial number must be a numeric figure.";
constexpr const char* kSaleBadIncome = "Select a correct income account.";
constexpr const char* kSaleBadCustomer =
    "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.";
constexpr const char* kQuotationBadCustomer = "Select a correct customer.";
constexpr const char* kSaleWalkInOwes = "Select a correct customer to give debit for balance amount. Debit cannot be "
                                        "given to a Walk-in (Cash) Customer.";
constexpr const char* kSaleBadLocation = "Select a correct location of inventory.";
constexpr const char* kSaleBadJob = "Select a correct job or leave it blank if you do not want to save a job reference.";
constexpr const char* kSaleBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";
constexpr const char* kSaleReceivedTooMuch = "Amount received cannot be greater then the total receivable.";

const char* saleSerialTakenChars(int tranType)
{
    return tranType == kSaleInvoiceType || tranType == kSimpleInvoiceType ? kSaleInvoiceSerialTaken : kSaleSerialTaken;
}

documents::Document saleFrame(const SaleEntry& e, int tranType)
{
    return documents::DocumentFrame(tranType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo, saleSerialTakenChars(tranType));
}


double saleAmount(const QString& box) { return db::money::Round(documents::SignedReading(box)); }

db::Value saleMoney(double amount) { return db::money::Round(amount); }

// A value of a line as the narration writes it: numbers in plain form, Null as nothing.
QString saleNarrationPart(const db::Value& v)
{
    if (v.isNull())
        return QString();
    if (v.isNumber())
        return text::CStr(v.toDouble());
    return v.toString();
}

LedgerLine saleLedgerLine(db::Value accCode, const QString& accName, const QString& desc, std::optional<double> debit,
                          std::optional<double> credit)
{
    LedgerLine l;
    l.AccCode = std::move(accCode);
    l.AccName = accName;
    l.Desc = desc;
    l.Debit = debit ? saleMoney(*debit) : db::Value();
    l.Credit = credit ? saleMoney(*credit) : db::Value();
    return l;
}

// The checks of the serial and the date that open both checks lists.
std::optional<Refusal> saleSerialAndDate(const SaleEntry& e, const SaleSession& session,
                                         const std::shared_ptr<db::Database>& database)
{
    if (!text::IsNumeric(e.DocNo))
        return documents::CannotSaveRefusal(QLatin1String(kSaleSerialNotNumeric));
    db::Status status;
    if (SaleSerialTaken(e, session, database, &status))
        return documents::CannotSaveRefusal(SaleSerialTakenText(e.TranType), Refusal::Focus::DocNo);
    if (!status)
        return documents::CannotSaveRefusal(documents::SaveFailureText(status));
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(QLatin1String(kSaleDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(QLatin1String(kSaleDateAfterYear));
    return std::nullopt;
}

// The `Balance` a stored document was saved with (0 when it has none or is gone).
db::Status saleStoredBalance(const SaleEntry& e, const SaleSession& session,
                             const std::shared_ptr<db::Database>& database, double* balance)
{
    *balance = 0;
    if (!database)
        return documents::NoDatabaseStatus();
    db::Recordset rs;
    const db::Status s = rs.TryOpen(db::Sql("SELECT Balance FROM Transactions WHERE TranNo = ? AND TranType = ? "
                                            "AND FYID = ? AND CompanyID = ?",
                                            {e.TranNo, e.TranType, session.FYID, session.CompanyID}),
                                    database, db::adOpenStatic, db::adLockReadOnly);
    if (s && !rs.EOF())
        *balance = rs.ValueAt(0, 0).toDouble();
    return s;
}

documents::ChildRows saleLineBatch(const SaleEntry& e, db::Value location, db::Value job)
{
    documents::LineStamp stamp;
    stamp.quantityField = SaleQuantityField(e.TranType);
    stamp.LocationID = std::move(location);
    stamp.JobID = std::move(job);
    return documents::StockLineBatch(e.lines, stamp);
}

} // namespace

SaleSession SaleSessionOf(const app::Parent& parent)
{
    SaleSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(parent);
    s.CurrencyName = parent.CurrencyName;
    s.CurrencySymbol = parent.CurrencySymbol;
    s.SLocation = parent.SLocation;
    s.InvSI = parent.InvSI;
    s.InvPB = parent.InvPB;
    return s;
}

QString SaleQuantityField(int tranType)
{
    return tranType == kSaleReturnType ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
}

// ---- Numbering and loading -------------------------------------------------------------------

db::Sql SaleHeaderListSql(int tranType, const SaleSession& session)
{
    return db::Sql("SELECT * from transactions where trantype=? and fyid = ? and companyid = ? order by docno",
                   {tranType, session.FYID, session.CompanyID});
}

std::int64_t NextSaleSerial(int tranType, const SaleSession& session, const std::shared_ptr<db::Database>& database,
                            db::Status* status)
{
    return documents::NextSerialOfType(tranType, session, database, status);
}

LoadResult LoadSale(std::int32_t tranNo, int tranType, const SaleSession& session, SaleEntry* loaded,
                    const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    if (!loaded || !database) {
        result.status = documents::NoDatabaseStatus();
        return result;
    }
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, tranType, session, database);
    if (result.outcome != LoadResult::Outcome::Loaded)
        return result;
    const auto text = [&h](const char* name) { return documents::FieldOrNull(h, name).toString(); };
    const auto amount = [&h](const char* name) {
        return text::Format(documents::FieldOrNull(h, name).toDouble(), QLatin1String(kSaleLoadedAmountFormat));
    };
    const bool quotation = tranType == kQuotationType;

    SaleEntry e;
    e.TranType = tranType;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = text("DocNo");
    e.LoadedDocNo = e.DocNo;
    e.TrDate = documents::FieldOrNull(h, "TranDate").toDate();
    e.Terms = text("Nature");
    e.Desc = text("Desc");
    e.PartyNameTxt = text("Text1");
    e.PartyAddress = text("Text2");
    e.PartyTel = text("Text3");
    e.PartyGST = text("Text4");
    e.PartyNTN = text("Text5");
    e.EmpList.boundId = documents::FieldOrNull(h, "EmpID").toLongLong();
    e.CancelOption = documents::FieldOrNull(h, "Cancel").toBool();
    if (quotation) {
        e.Subject = text("D1");
        e.D1Dt = text("D1Date");
        e.PartyCodeTxt = text("PartyCode");
        e.PartyContact = text("Text6");
        e.Conditions = text("Text8");
        e.ConvLbl1 = text("Text9");
        e.ConvLbl2 = text("Text10");
        e.ConvLbl3 = text("Text11");
        e.PostOpt = true;
    } else {
        e.D1 = text("D1");
        e.D1Dt = text("D1Date");
        e.D2 = text("D2");
        e.D2Dt = text("D2Date");
        e.IncomeCode = text("PartyCode");
        e.PartyCodeTxt = text("PartyCode2");
        e.InvTypeList = text("Text12") == QLatin1String(kServiceInvoiceEntry) ? QLatin1String(kServiceInvoiceEntry)
                                                                              : QLatin1String(kSaleInvoiceEntry);
        e.NoteType = tranType == kSaleReturnType ? documents::FieldOrNull(h, "Text7").toInt() : 0;
        e.ConvLbl2 = text("Text10");
        e.JobList.boundId = documents::FieldOrNull(h, "JobIDFrom").toLongLong();
        e.LocationList.boundId = documents::FieldOrNull(h, "LocationTo").toLongLong();
        e.Discount = amount("Discount");
        e.AddTax = amount("AdditionalTax");
        e.Carriage = amount("Carriage");
        e.Received = amount("Received");
        e.PostOpt = documents::FieldOrNull(h, "Posted").toBool();
    }
    *loaded = std::move(e);
    result.outcome = LoadResult::Outcome::Loaded;
    return result;
}

// ---- Checks ------------------------------------------------------------------------------------

QString SaleSerialTakenText(int tranType)
{
    return QLatin1String(saleSerialTakenChars(tranType));
}

bool SaleSerialTaken(const SaleEntry& entry, const SaleSession& session, const std::shared_ptr<db::Database>& database,
                     db::Status* status)
{
    return documents::SerialTaken(entry.TranType, entry.DocNo, entry.Adding ? 0 : entry.TranNo, session, database, status);
}

PostedEditAnswer ConfirmSaleEdit(SaleEntry& entry, bool postButtonEnabled, int autoPost, const SaleAsk& ask)
{
    if (!documents::PostedEditQuestionNeeded(!entry.Adding, entry.PostOpt, postButtonEnabled, autoPost))
        return PostedEditAnswer::Save;
    const int answer = ask ? ask(QLatin1String(documents::kPostedEditQuestion),
                                 QLatin1String(documents::kSaveConfirmationTitle), forms::vbYesNo)
                           : forms::vbNo;
    if (answer != forms::vbYes)
        return PostedEditAnswer::Reload;
    entry.PostOpt = false;
    return PostedEditAnswer::SaveUnposted;
}

double BalanceAfterSale(const SaleEntry& entry, double storedBalance)
{
    double after = db::money::Add(entry.PartyBalanceAmount, saleAmount(entry.Balance));
    if (!entry.Adding)
        after = db::money::Subtract(after, storedBalance);
    return after;
}

bool CreditLimitQuestionNeeded(const SaleEntry& entry, double storedBalance)
{
    if (entry.Balance == QLatin1String("0.00") || !db::money::IsPositive(entry.PartyCreditLimit))
        return false;
    return db::money::Compare(BalanceAfterSale(entry, storedBalance), entry.PartyCreditLimit) > 0;
}

bool IsDeclined(const Refusal& refusal) { return refusal.text.isEmpty(); }

std::optional<Refusal> ValidateSaleInvoice(const SaleEntry& e, const SaleSession& session, const SaleAsk& ask,
                                           const std::shared_ptr<db::Database>& database)
{
    if (auto refusal = saleSerialAndDate(e, session, database))
        return refusal;
    if (e.IncomeAcc.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadIncome));
    if (e.PartyNameTxt.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadCustomer));
    if (e.PartyCodeTxt == QLatin1String(kWalkInCustomer) && e.Balance != QLatin1String("0.00"))
        return documents::CannotSaveRefusal(QLatin1String(kSaleWalkInOwes));
    if (!e.LocationList.matchesEntry)
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadLocation));
    if (documents::PickListRefused(e.JobList))
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadJob));
    if (documents::PickListRefused(e.EmpList))
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadEmployee));
    if (db::money::Compare(saleAmount(e.Received), saleAmount(e.NetTotal)) > 0)
        return documents::CannotSaveRefusal(QLatin1String(kSaleReceivedTooMuch));

    double stored = 0;
    if (!e.Adding && e.Balance != QLatin1String("0.00") && db::money::IsPositive(e.PartyCreditLimit)) {
        if (const db::Status s = saleStoredBalance(e, session, database, &stored); !s)
            return documents::CannotSaveRefusal(documents::SaveFailureText(s));
    }
    if (CreditLimitQuestionNeeded(e, stored)) {
        const int answer = ask ? ask(QLatin1String(kCreditLimitQuestion), QLatin1String(kCreditLimitTitle),
                                     forms::vbYesNo)
                               : forms::vbNo;
        if (answer != forms::vbYes) {
            Refusal declined;
            declined.title = QLatin1String(kCreditLimitTitle);
            return declined;
        }
    }
    return std::nullopt;
}

// ---- The rows of a save ----------------------------------------------------------------------------

QString SaleNarration(const std::vector<documents::StockLine>& lines, const QString& currencySymbol,
                      const QString& quantityField, bool withTaxes)
{
    const bool incoming = quantityField.compare(QLatin1String("StockIn"), Qt::CaseInsensitive) == 0;
    QString out;
    for (const documents::StockLine& l : lines) {
        if (!l.isLine())
            continue;
        const QString taxes = l.Tax1Amt.isNull() || l.Tax2Amt.isNull()
            ? QString()
            : text::CStr(l.Tax1Amt.toDouble() + l.Tax2Amt.toDouble());
        out += QLatin1Char('(') + saleNarrationPart(l.ItemName) + QStringLiteral(" - ")
            + saleNarrationPart(incoming ? l.StockIn : l.StockOut) + saleNarrationPart(l.Unit) + QStringLiteral(" @")
            + currencySymbol + saleNarrationPart(l.Rate) + QStringLiteral(" =Rs.") + saleNarrationPart(l.ItemValue);
        if (withTaxes)
            out += QStringLiteral(" +S.Tax Rs.") + taxes + QStringLiteral(" =Rs.") + saleNarrationPart(l.TotalInclTax);
        out += QStringLiteral(") ");
    }
    return out;
}

QString SaleNarrationOf(const SaleEntry& e, const QString& currencySymbol)
{
    return SaleNarration(e.lines, currencySymbol, SaleQuantityField(e.TranType), e.TranType != kSimpleInvoiceType);
}

HeaderColumns ComputeSaleHeader(const SaleEntry& e, const SaleSession& session)
{
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = documents::SerialColumnValue(e.DocNo);
    const db::Value job = documents::PickListId(e.JobList);
    const db::Value location = e.LocationList.boundId;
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
    h.push_back({"TranType", e.TranType});
    h.push_back({"D1", e.D1});
    h.push_back({"D1Date", e.D1Dt});
    h.push_back({"D2", e.D2});
    h.push_back({"D2Date", e.D2Dt});
    h.push_back({"PartyCode", documents::WholeValue(e.IncomeCode)});
    h.push_back({"PartyCode2", documents::WholeValue(e.PartyCodeTxt)});
    h.push_back({"Text1", e.PartyNameTxt});
    h.push_back({"Text2", e.PartyAddress});
    h.push_back({"Text3", e.PartyTel});
    h.push_back({"Text4", e.PartyGST});
    h.push_back({"Text5", e.PartyNTN});
    for (const char* name : {"Text6", "Text7", "Text8", "Text9"})
        h.push_back({name, empty});
    if (e.Adding)
        h.push_back({"Text10", empty});  // a stored invoice keeps its gate-pass mark
    h.push_back({"Text11", empty});
    h.push_back({"Text12", e.InvTypeList});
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
    h.push_back({"InvLedger", session.InvSI ? 1 : 0});
    return h;
}

std::vector<LedgerLine> ComputeSaleLedgerLines(const SaleEntry& e, const QString& narration)
{
    const double received = saleAmount(e.Received);
    const double balance = saleAmount(e.Balance);
    const double netTotal = saleAmount(e.NetTotal);
    const double valueExTax = saleAmount(e.TExc);
    const double salesTax = saleAmount(e.GST);
    const double furtherTax = saleAmount(e.SED);
    const double carriage = saleAmount(e.Carriage);
    const double discount = saleAmount(e.Discount);
    const double addTax = saleAmount(e.AddTax);
    const bool withoutTax = e.TranType == kSimpleInvoiceType;
    const double income = withoutTax ? saleAmount(e.GTotal) : valueExTax;
    const bool receivedSome = db::money::IsPositive(received);
    const bool owed = db::money::IsPositive(balance);
    const db::Value customer = documents::WholeValue(e.PartyCodeTxt);
    const QString name = e.PartyNameTxt;
    const QString described = name + QStringLiteral(" - ") + narration;
    const QString carriageName = QStringLiteral("Carriage & Freight Outwards");

    std::vector<LedgerLine> out;
    if (receivedSome)
        out.push_back(saleLedgerLine(kCashInHand, QStringLiteral("Cash in Hand"),
                                     name + QStringLiteral(" - Invoice No ") + e.DocNo, received, std::nullopt));
    if (owed)
        out.push_back(saleLedgerLine(customer, name, narration, netTotal, std::nullopt));
    if (owed && receivedSome)
        out.push_back(saleLedgerLine(customer, name, narration, std::nullopt, received));
    out.push_back(saleLedgerLine(documents::WholeValue(e.IncomeCode), e.IncomeAcc, described, std::nullopt, income));
    if (withoutTax) {
        // The gross total holds the taxes, the additional tax and the discount: no further line.
        if (db::money::IsPositive(carriage))
            out.push_back(saleLedgerLine(kCarriageOutwards, carriageName, described, std::nullopt, carriage));
        if (db::money::IsNegative(carriage))
            out.push_back(saleLedgerLine(kCarriageOutwards, carriageName, described, -carriage, std::nullopt));
        return out;
    }
    if (db::money::IsPositive(salesTax))
        out.push_back(saleLedgerLine(kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), described, std::nullopt,
                                     salesTax));
    if (db::money::IsPositive(furtherTax))
        out.push_back(saleLedgerLine(kFurtherTaxPayable, QStringLiteral("Further Tax on Unregistered Payable"), described,
                                     std::nullopt, furtherTax));
    if (db::money::IsPositive(carriage))
        out.push_back(saleLedgerLine(kCarriageOutwards, carriageName, described, std::nullopt, carriage));
    if (db::money::IsNegative(carriage))
        out.push_back(saleLedgerLine(kCarriageOutwards, carriageName, described, -carriage, std::nullopt));
    // The header discount and additional tax enter the net total; these two lines post them, so
    // that the invoice balances.
    const QString discountName = QStringLiteral("Discount Given to Parties");
    if (db::money::IsPositive(discount))
        out.push_back(saleLedgerLine(kDiscountGiven, discountName, described, discount, std::nullopt));
    if (db::money::IsNegative(discount))
        out.push_back(saleLedgerLine(kDiscountGiven, discountName, described, std::nullopt, -discount));
    if (db::money::IsPositive(addTax))
        out.push_back(saleLedgerLine(kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), described, std::nullopt,
                                     addTax));
    if (db::money::IsNegative(addTax))
        out.push_back(saleLedgerLine(kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), described, -addTax,
                                     std::nullopt));
    return out;
}

ChildRows SaleReceivableRows()
{
    ChildRows aging;
    aging.table = QStringLiteral("AgingDr");
    aging.keyColumn = QStringLiteral("Serial");
    aging.columns = {QStringLiteral("DocNo"),    QStringLiteral("DocNo2"),     QStringLiteral("TranDate"),
                     QStringLiteral("TranDate2"), QStringLiteral("PartyCode"), QStringLiteral("TranType"),
                     QStringLiteral("TrAmount"), QStringLiteral("TrAmountExTax"), QStringLiteral("Return"),
                     QStringLiteral("Payment"),  QStringLiteral("WHTaxRt"),    QStringLiteral("WHTax"),
                     QStringLiteral("FloodTaxRt"), QStringLiteral("FloodTax"), QStringLiteral("STRt"),
                     QStringLiteral("STax"),     QStringLiteral("Discount"),   QStringLiteral("AdvAdj"),
                     QStringLiteral("TotPayment"), QStringLiteral("FYID"),     QStringLiteral("CompanyID")};
    return aging;
}

ChildRows ComputeSaleReceivable(const SaleEntry& e, const SaleSession& session)
{
    ChildRows aging = SaleReceivableRows();
    if (e.CancelOption)
        return aging;
    const db::Value serial = documents::SerialColumnValue(e.DocNo);
    const db::Value date(e.TrDate);
    const db::Value zero = std::int64_t(0);
    const db::Value received = documents::AmountValue(e.Received);
    db::Params p{serial, serial, date, date, documents::WholeValue(e.PartyCodeTxt), e.TranType,
                 documents::AmountValue(e.NetTotal),
                 e.TranType == kSimpleInvoiceType ? zero : documents::AmountValue(e.GST), zero, received};
    for (int i = 0; i < 8; ++i)  // WHTaxRt ... AdvAdj
        p.push_back(zero);
    p.push_back(received);
    p.push_back(session.FYID);
    p.push_back(session.CompanyID);
    aging.rows.push_back(ChildRow{0, std::move(p)});
    return aging;
}

documents::Document SaleDocument(const SaleEntry& e, const SaleSession& session)
{
    if (e.TranType == kSaleReturnType)
        return SaleReturnDocument(e, session);
    documents::Document doc = saleFrame(e, e.TranType);
    doc.header = ComputeSaleHeader(e, session);
    doc.ledger = ComputeSaleLedgerLines(e, SaleNarrationOf(e, session.CurrencySymbol));
    doc.children.push_back(saleLineBatch(e, e.LocationList.boundId, documents::PickListId(e.JobList)));
    doc.children.push_back(ComputeSaleReceivable(e, session));
    return doc;
}

documents::SaveResult SaveSale(const SaleEntry& e, const SaleSession& session,
                               const std::shared_ptr<db::Database>& database)
{
    return documents::WriteDocument(SaleDocument(e, session), session, database);
}

// ---- Quotation -----------------------------------------------------------------------------------

std::optional<Refusal> ValidateQuotation(const SaleEntry& e, const SaleSession& session,
                                         const std::shared_ptr<db::Database>& database)
{
    if (auto refusal = saleSerialAndDate(e, session, database))
        return refusal;
    if (e.PartyNameTxt.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kQuotationBadCustomer));
    if (documents::PickListRefused(e.EmpList))
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadEmployee));
    return std::nullopt;
}

HeaderColumns ComputeQuotationHeader(const SaleEntry& e, const SaleSession& session)
{
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = documents::SerialColumnValue(e.DocNo);
    const db::Value party = documents::WholeValue(e.PartyCodeTxt);
    const db::Value location = session.SLocation;
    HeaderColumns h;
    h.reserve(43);
    h.push_back({"DocNo", serial});
    h.push_back({"DocNo2", serial});
    h.push_back({"TranDate", db::Value(e.TrDate)});
    h.push_back({"Nature", e.Terms});
    h.push_back({"EmpID", documents::PickListId(e.EmpList)});
    h.push_back({"JobIDFrom", zero});
    h.push_back({"JobIDTo", zero});
    h.push_back({"Desc", e.Desc});
    h.push_back({"TranType", kQuotationType});
    h.push_back({"D1", e.Subject});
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
    h.push_back({"Text6", e.PartyContact});
    h.push_back({"Text7", empty});
    h.push_back({"Text8", e.Conditions});
    if (e.Adding)  // a stored quotation keeps its conversion marks
        for (const char* name : {"Text9", "Text10", "Text11"})
            h.push_back({name, empty});
    h.push_back({"Text12", empty});
    for (const char* name : {"Numeric1", "Numeric2", "Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage"})
        h.push_back({name, zero});
    h.push_back({"TrAmount", documents::AmountValue(e.TExc)});
    h.push_back({"Received", zero});
    h.push_back({"Balance", zero});
    h.push_back({"WordsAmt", documents::StoredAmountWords(documents::PlainReading(e.TInc))});
    h.push_back({"LocationFrom", location});
    h.push_back({"LocationTo", location});
    h.push_back({"Posted", 1});
    h.push_back({"Cancel", e.CancelOption ? 1 : 0});
    h.push_back({"InvLedger", 1});
    return h;
}

documents::Document QuotationDocument(const SaleEntry& e, const SaleSession& session)
{
    documents::Document doc = saleFrame(e, kQuotationType);
    doc.header = ComputeQuotationHeader(e, session);
    SaleEntry stockOut = e;
    stockOut.TranType = kQuotationType;
    doc.children.push_back(saleLineBatch(stockOut, session.SLocation, std::int64_t(0)));
    return doc;
}

documents::SaveResult SaveQuotation(const SaleEntry& e, const SaleSession& session,
                                    const std::shared_ptr<db::Database>& database)
{
    return documents::WriteDocument(QuotationDocument(e, session), session, database);
}

// ---- Every sales document -----------------------------------------------------------------------

namespace {

documents::Refusal saleUnknownType(int tranType)
{
    return documents::CannotSaveRefusal(QStringLiteral("Documents of type %1 are not sales documents.").arg(tranType));
}

} // namespace

std::optional<Refusal> ValidateSale(const SaleEntry& e, const SaleSession& session, const SaleAsk& ask,
                                    const std::shared_ptr<db::Database>& database)
{
    switch (e.TranType) {
    case kSaleInvoiceType:
    case kSimpleInvoiceType:
        return ValidateSaleInvoice(e, session, ask, database);
    case kSaleReturnType:
        return ValidateSaleReturn(e, session, database);
    case kQuotationType:
        return ValidateQuotation(e, session, database);
    default:
        return saleUnknownType(e.TranType);
    }
}

documents::SaveResult SaveSaleDocument(const SaleEntry& e, const SaleSession& session,
                                       const std::shared_ptr<db::Database>& database)
{
    switch (e.TranType) {
    case kSaleInvoiceType:
    case kSimpleInvoiceType:
    case kSaleReturnType:
        return SaveSale(e, session, database);
    case kQuotationType:
        return SaveQuotation(e, session, database);
    default: {
        documents::SaveResult refused;
        refused.outcome = documents::SaveOutcome::Refused;
        refused.refusal = saleUnknownType(e.TranType);
        refused.status = db::Status::Fail(db::ErrorCode::Argument, refused.refusal->text);
        return refused;
    }
    }
}

// ---- Printing ----------------------------------------------------------------------------------------

db::Sql SaleVoucherSql(std::int32_t tranNo, const QString& currencyName)
{
    return db::Sql("Shape {select tranno, docno, trandate, [desc], (? & transactions.wordsamt) as WordsAmt, trantype, "
                   "iif(cancel=0, '', 'CANCELLED') as CStatus, Posted from transactions where tranno= ?} as ParentCmd "
                   "append ({SELECT Serial, AccCode, AccName, TranNo, [Desc], Debit, Credit from SubTransactions WHERE "
                   "((SubTransactions.Debit)<>0) OR ((SubTransactions.Credit)<>0) order by debit desc, credit desc} as "
                   "ChildCmd relate tranno to tranno) as ChildCmd",
                   {currencyName + QLatin1Char(' '), tranNo});
}

db::Status OpenSaleVoucher(std::int32_t tranNo, const QString& currencyName, db::Recordset* voucher,
                           const std::shared_ptr<db::Database>& database)
{
    if (!voucher)
        return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("No recordset to open."));
    if (!database)
        return documents::NoDatabaseStatus();
    return voucher->TryOpen(SaleVoucherSql(tranNo, currencyName), database, db::adOpenStatic, db::adLockOptimistic);
}

QString SaleLayoutName(int tranType, int printSetting)
{
    const int layout = printSetting >= 10 ? printSetting - 10 : printSetting;
    switch (tranType) {
    case kSaleInvoiceType:
        if (printSetting >= 1 && printSetting <= 14 && layout >= 1 && layout <= 4)
            return QStringLiteral("Invoice%1").arg(layout);
        return QString();
    case kSimpleInvoiceType:
        if (printSetting < 1 || printSetting > 17)
            return QString();
        switch (layout) {
        case 1: return QStringLiteral("Invoice");
        case 2: return QStringLiteral("Invoice0");
        case 3: return QStringLiteral("Invoice01");
        case 4: return QStringLiteral("Invoice02");
        case 6:
        case 7: return QStringLiteral("Invoice6");
        default: return QString();
        }
    case kSaleReturnType:
        return QStringLiteral("SReturn");
    case kQuotationType:
        if (printSetting == 1 || printSetting == 11)
            return QStringLiteral("Quotation0");
        if (printSetting == 2 || printSetting == 12)
            return QStringLiteral("Quotation");
        return QString();
    default:
        return QString();
    }
}

} // namespace sales
