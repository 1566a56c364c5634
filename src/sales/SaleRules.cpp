#include "sales/SaleRules.h"
#include "sales/SaleReturnRules.h"

#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "documents/BoxReadings.h"

#include "platform/db/Money.h"

namespace sales {

using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::LoadResult;
using documents::Refusal;

namespace {

constexpr const char* kSaleDateBeforeYear = "Transaction date cannot be before starting date of financial year.";
constexpr const char* kSaleDateAfterYear = "Transaction date cannot be after ending date of financial year.";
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
constexpr const char* kSaleReceivedNegative = "Amount Received cannot be a negative figure.";

// The checks of the serial and the date that open the invoice's and the quotation's lists.
std::optional<Refusal> saleSerialAndDate(const SaleEntry& e, const SaleSession& session,
                                         const std::shared_ptr<db::Database>& database)
{
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (auto taken = documents::SerialTakenRefusal(e.TranType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    return SaleDateRefusal(e, session);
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

} // namespace

QString SaleQuantityField(int tranType)
{
    return tranType == kSaleReturnType ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
}

documents::ChildRows SaleLineBatch(const SaleEntry& e, db::Value location, db::Value job)
{
    documents::LineStamp stamp;
    stamp.quantityField = SaleQuantityField(e.TranType);
    stamp.LocationID = std::move(location);
    stamp.JobID = std::move(job);
    return documents::StockLineBatch(e.lines, stamp);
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
    if (!loaded) {
        LoadResult none;
        none.status = documents::NoDatabaseStatus();
        return none;
    }
    SaleEntry e;
    db::Recordset h;
    const LoadResult result = documents::LoadTradeHeader(tranNo, tranType, session, &e, &h, database);
    if (!result.loaded())
        return result;
    const auto text = [&h](const char* name) { return documents::StoredText(h, name); };
    if (tranType == kQuotationType) {
        e.Subject = e.D1;
        e.PartyContact = text("Text6");
        e.Conditions = text("Text8");
    } else {
        e.InvTypeList = text("Text12") == QLatin1String(kServiceInvoiceEntry) ? QLatin1String(kServiceInvoiceEntry)
                                                                              : QLatin1String(kSaleInvoiceEntry);
        e.NoteType = tranType == kSaleReturnType ? documents::FieldOrNull(h, "Text7").toInt() : 0;
    }
    *loaded = std::move(e);
    return result;
}

const SaleSettings& SaleSettingsOf(int tranType)
{
    static constexpr SaleSettings rows[] = {
        {kSaleInvoiceType, kDefaultIncomeCode, SalePrintSetting::InvoiceTypeTax, true},
        {kSimpleInvoiceType, kDefaultIncomeCode, SalePrintSetting::InvoiceType, true},
        {kSaleReturnType, kReturnIncomeCode, SalePrintSetting::None, false},
        {kQuotationType, "", SalePrintSetting::QuoteType, false},
    };
    for (const SaleSettings& row : rows)
        if (row.tranType == tranType)
            return row;
    return rows[3];
}

SaleSession SaleSessionOf(const app::SessionValues& values)
{
    SaleSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(values);
    s.CurrencyName = values.CurrencyName;
    s.CurrencySymbol = values.CurrencySymbol;
    s.SLocation = values.SLocation;
    s.InvSI = values.InvSI;
    s.InvPB = values.InvPB;
    return s;
}

// ---- Checks ------------------------------------------------------------------------------------

QString SaleSerialTakenText(int tranType)
{
    return QLatin1String(documents::DocumentTypeOf(tranType).serialTakenText);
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
    const documents::Answer answer =
        ask ? ask(QLatin1String(documents::kPostedEditQuestion), QLatin1String(documents::kSaveConfirmationTitle))
            : documents::Answer::No;
    if (answer != documents::Answer::Yes)
        return PostedEditAnswer::Reload;
    entry.PostOpt = false;
    return PostedEditAnswer::SaveUnposted;
}

double BalanceAfterSale(const SaleEntry& entry, double storedBalance)
{
    double after = db::money::Add(entry.PartyBalanceAmount, entry.Balance);
    if (!entry.Adding)
        after = db::money::Subtract(after, storedBalance);
    return after;
}

bool CreditLimitQuestionNeeded(const SaleEntry& entry, double storedBalance)
{
    if (db::money::IsZero(entry.Balance) || !db::money::IsPositive(entry.PartyCreditLimit))
        return false;
    return db::money::Compare(BalanceAfterSale(entry, storedBalance), entry.PartyCreditLimit) > 0;
}

bool IsDeclined(const Refusal& refusal) { return refusal.text.isEmpty(); }

std::optional<Refusal> SaleDateRefusal(const SaleEntry& e, const SaleSession& session)
{
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(QLatin1String(kSaleDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(QLatin1String(kSaleDateAfterYear));
    return std::nullopt;
}

std::optional<Refusal> SaleListRefusal(const SaleEntry& e)
{
    if (!e.LocationList.matchesEntry)
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadLocation));
    if (documents::PickListRefused(e.JobList))
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadJob));
    if (documents::PickListRefused(e.EmpList))
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadEmployee));
    return std::nullopt;
}

std::optional<Refusal> ValidateSaleInvoice(const SaleEntry& e, const SaleSession& session, const SaleAsk& ask,
                                           const std::shared_ptr<db::Database>& database)
{
    if (auto refusal = saleSerialAndDate(e, session, database))
        return refusal;
    if (e.IncomeAcc.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadIncome));
    if (e.PartyNameTxt.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kSaleBadCustomer));
    if (e.PartyCodeTxt == QLatin1String(kWalkInCustomer) && !db::money::IsZero(e.Balance))
        return documents::CannotSaveRefusal(QLatin1String(kSaleWalkInOwes));
    if (auto refusal = SaleListRefusal(e))
        return refusal;
    if (db::money::IsNegative(e.Received))
        return documents::CannotSaveRefusal(QLatin1String(kSaleReceivedNegative));
    if (db::money::Compare(e.Received, e.NetTotal) > 0)
        return documents::CannotSaveRefusal(QLatin1String(kSaleReceivedTooMuch));

    double stored = 0;
    if (!e.Adding && !db::money::IsZero(e.Balance) && db::money::IsPositive(e.PartyCreditLimit)) {
        if (const db::Status s = saleStoredBalance(e, session, database, &stored); !s)
            return documents::CannotSaveRefusal(documents::SaveFailureText(s));
    }
    if (CreditLimitQuestionNeeded(e, stored)) {
        const documents::Answer answer = ask ? ask(QLatin1String(kCreditLimitQuestion), QLatin1String(kCreditLimitTitle))
                                             : documents::Answer::No;
        if (answer != documents::Answer::Yes) {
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
    return documents::LineNarration(lines, currencySymbol, quantityField, withTaxes);
}

QString SaleNarrationOf(const SaleEntry& e, const QString& currencySymbol)
{
    return SaleNarration(e.lines, currencySymbol, SaleQuantityField(e.TranType), e.TranType != kSimpleInvoiceType);
}

HeaderColumns ComputeSaleHeader(const SaleEntry& e, const SaleSession& session)
{
    return documents::TradeHeaderColumns(e, documents::DocumentTypeOf(e.TranType).header, {.Text12 = e.InvTypeList},
                                         std::int64_t(session.InvSI ? 1 : 0));
}

LedgerLine SaleLedgerLine(db::Value accCode, const QString& accName, const QString& desc, std::optional<double> debit,
                          std::optional<double> credit)
{
    LedgerLine l;
    l.AccCode = std::move(accCode);
    l.AccName = accName;
    l.Desc = desc;
    l.Debit = debit ? db::Value(db::money::Round(*debit)) : db::Value();
    l.Credit = credit ? db::Value(db::money::Round(*credit)) : db::Value();
    return l;
}

void AddSignedSaleLine(std::vector<LedgerLine>& out, db::Value accCode, const QString& accName, const QString& desc,
                       double amount, bool positiveCredit)
{
    if (db::money::IsZero(amount))
        return;
    const bool credit = db::money::IsPositive(amount) == positiveCredit;
    const double size = amount < 0 ? -amount : amount;
    out.push_back(SaleLedgerLine(std::move(accCode), accName, desc, credit ? std::nullopt : std::optional(size),
                                 credit ? std::optional(size) : std::nullopt));
}

std::vector<LedgerLine> ComputeSaleLedgerLines(const SaleEntry& e, const QString& narration)
{
    const bool withoutTax = e.TranType == kSimpleInvoiceType;
    const bool receivedSome = db::money::IsPositive(e.Received);
    const bool owed = db::money::IsPositive(e.Balance);
    const db::Value customer = documents::WholeValue(e.PartyCodeTxt);
    const QString name = e.PartyNameTxt;
    const QString described = name + QStringLiteral(" - ") + narration;
    const QString carriageName = QStringLiteral("Carriage & Freight Outwards");

    std::vector<LedgerLine> out;
    if (receivedSome)
        out.push_back(SaleLedgerLine(kCashInHand, QStringLiteral("Cash in Hand"),
                                     name + QStringLiteral(" - Invoice No ") + e.DocNo, e.Received, std::nullopt));
    if (owed)
        out.push_back(SaleLedgerLine(customer, name, narration, e.NetTotal, std::nullopt));
    if (owed && receivedSome)
        out.push_back(SaleLedgerLine(customer, name, narration, std::nullopt, e.Received));
    out.push_back(SaleLedgerLine(documents::WholeValue(e.IncomeCode), e.IncomeAcc, described, std::nullopt,
                                 withoutTax ? e.GTotal : e.TExc));
    if (withoutTax) {
        // The gross total holds the taxes, the additional tax and the discount: no further line.
        AddSignedSaleLine(out, kCarriageOutwards, carriageName, described, e.Carriage, true);
        return out;
    }
    if (db::money::IsPositive(e.GST))
        out.push_back(SaleLedgerLine(kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), described, std::nullopt,
                                     e.GST));
    if (db::money::IsPositive(e.SED))
        out.push_back(SaleLedgerLine(kFurtherTaxPayable, QStringLiteral("Further Tax on Unregistered Payable"), described,
                                     std::nullopt, e.SED));
    AddSignedSaleLine(out, kCarriageOutwards, carriageName, described, e.Carriage, true);
    // The header discount and additional tax enter the net total; these two lines post them, so
    // that the invoice balances.
    AddSignedSaleLine(out, kDiscountGiven, QStringLiteral("Discount Given to Parties"), described, e.Discount, false);
    AddSignedSaleLine(out, kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), described, e.AddTax, true);
    return out;
}

ChildRows ComputeSaleReceivable(const SaleEntry& e, const SaleSession& session)
{
    if (e.CancelOption)
        return documents::OpenItemRows(documents::OpenItemSide::Receivable, std::nullopt, session);
    documents::OpenItem item;
    item.DocNo = documents::SerialColumnValue(e.DocNo);
    item.DocNo2 = item.DocNo;
    item.TranDate = db::Value(e.TrDate);
    item.TranDate2 = item.TranDate;
    item.PartyCode = documents::WholeValue(e.PartyCodeTxt);
    item.TranType = e.TranType;
    item.TrAmount = e.NetTotal;
    item.TrAmountExTax = e.TranType == kSimpleInvoiceType ? 0.0 : e.GST;
    item.Payment = e.Received;
    item.TotPayment = e.Received;
    return documents::OpenItemRows(documents::OpenItemSide::Receivable, item, session);
}

documents::Document SaleDocument(const SaleEntry& e, const SaleSession& session)
{
    if (e.TranType == kSaleReturnType)
        return SaleReturnDocument(e, session);
    documents::Document doc = documents::TradeDocument(e, ComputeSaleHeader(e, session));
    doc.ledger = ComputeSaleLedgerLines(e, SaleNarrationOf(e, session.CurrencySymbol));
    doc.children.push_back(SaleLineBatch(e, e.LocationList.boundId, documents::PickListId(e.JobList)));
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
    documents::TradeHeader h = e;
    h.TranType = kQuotationType;
    h.D1 = e.Subject;
    h.D2.clear();
    h.D2Dt.clear();
    return documents::TradeHeaderColumns(h, documents::DocumentTypeOf(kQuotationType).header,
                                         {.Text6 = e.PartyContact, .Text8 = e.Conditions}, std::int64_t(1),
                                         session.SLocation);
}

documents::Document QuotationDocument(const SaleEntry& e, const SaleSession& session)
{
    SaleEntry stockOut = e;
    stockOut.TranType = kQuotationType;
    documents::Document doc = documents::TradeDocument(stockOut, ComputeQuotationHeader(e, session));
    doc.children.push_back(SaleLineBatch(stockOut, session.SLocation, std::int64_t(0)));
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

db::Status OpenSaleVoucher(std::int32_t tranNo, const QString& currencyName, db::Recordset* voucher,
                           const std::shared_ptr<db::Database>& database)
{
    if (!voucher)
        return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("No recordset to open."));
    if (!database)
        return documents::NoDatabaseStatus();
    return voucher->TryOpen(documents::LedgerVoucherSql(tranNo, currencyName), database, db::adOpenStatic,
                            db::adLockOptimistic);
}

QString SaleLayoutName(int tranType, int printSetting)
{
    return QLatin1String(documents::LayoutOf(documents::DocumentTypeOf(tranType), printSetting));
}

} // namespace sales
