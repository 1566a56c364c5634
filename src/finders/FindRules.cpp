#include "finders/FindRules.h"

#include "documents/DocumentTypes.h"
#include "documents/PickLookups.h"
#include "documents/TextColumns.h"

#include "platform/text/Text.h"

#include <QRegularExpression>

namespace finders {

using forms::Align;
using forms::ColumnDef;

namespace {

// The column lists of the list queries, each ending in a blank.
const char* const kFindSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Nature, "
    "Transactions.Desc, Transactions.TranType, Transactions.D1, Transactions.D1Date, Transactions.D2, "
    "Transactions.D2Date, Transactions.Text1, Transactions.Text2, Transactions.Text3, Transactions.TrAmount, "
    "Transactions.Received, Transactions.Balance, Transactions.FYID, Employees.EmpName, "
    "StockLocation.LocationName, Users.UserName, Transactions.TimeAdded, Users_1.UserName, "
    "Transactions.TimeEdited, Transactions.Posted, Transactions.Cancel ";
// Production: also the outsourced party.
const char* const kFindProductionSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Nature, "
    "Transactions.Desc, Transactions.TranType, Transactions.D1, Transactions.D1Date, Transactions.D2, "
    "Transactions.D2Date, Transactions.Text1, Transactions.Text2, Transactions.Text3, Transactions.Text4, "
    "Transactions.TrAmount, Transactions.Received, Transactions.Balance, Transactions.FYID, Employees.EmpName, "
    "StockLocation.LocationName, Users.UserName, Transactions.TimeAdded, Users_1.UserName, "
    "Transactions.TimeEdited, Transactions.Posted, Transactions.Cancel ";
// Quotations: no amounts received, no balance, no location.
const char* const kFindQuotationSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Nature, "
    "Transactions.Desc, Transactions.TranType, Transactions.D1, Transactions.D1Date, Transactions.D2, "
    "Transactions.D2Date, Transactions.Text1, Transactions.Text2, Transactions.Text3, Transactions.TrAmount, "
    "Transactions.FYID, Employees.EmpName, Users.UserName, Transactions.TimeAdded, Users_1.UserName, "
    "Transactions.TimeEdited, Transactions.Posted, Transactions.Cancel ";
// Receipts (with the bank a received cheque is drawn on) and payments.
const char* const kFindReceiptSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Text1, "
    "Transactions.Text2, Transactions.D1, Transactions.D1Date, Transactions.Text4, Transactions.Desc, "
    "Transactions.TranType, Transactions.Received, Transactions.Carriage, Transactions.Tax1, Transactions.Tax2, "
    "Transactions.Discount, Transactions.AdditionalTax, Transactions.TrAmount, Transactions.FYID, "
    "Employees.EmpName, Users.UserName, Transactions.TimeAdded, Users_1.UserName, Transactions.TimeEdited, "
    "Transactions.Posted, Transactions.Cancel ";
const char* const kFindPaymentSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Text1, "
    "Transactions.Text2, Transactions.D1, Transactions.D1Date, Transactions.Desc, "
    "Transactions.TranType, Transactions.Received, Transactions.Carriage, Transactions.Tax1, Transactions.Tax2, "
    "Transactions.Discount, Transactions.AdditionalTax, Transactions.TrAmount, Transactions.FYID, "
    "Employees.EmpName, Users.UserName, Transactions.TimeAdded, Users_1.UserName, Transactions.TimeEdited, "
    "Transactions.Posted, Transactions.Cancel ";
const char* const kFindJournalSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Text1, "
    "Transactions.Text2, Transactions.D1, Transactions.D1Date, Transactions.Text4, Transactions.Desc, "
    "Transactions.TranType, Transactions.Received, Transactions.Carriage, Transactions.Discount, "
    "Transactions.TrAmount, Transactions.FYID, Employees.EmpName, Users.UserName, Transactions.TimeAdded, "
    "Users_1.UserName, Transactions.TimeEdited, Transactions.Posted, Transactions.Cancel ";
// Transfers: the location left and the location entered.
const char* const kFindTransferSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Desc, "
    "Transactions.TranType, Transactions.TrAmount, Transactions.FYID, Employees.EmpName, "
    "StockLocation.LocationName, StockLocation_1.LocationName, Users.UserName, Transactions.TimeAdded, "
    "Users_1.UserName, Transactions.TimeEdited, Transactions.Posted, Transactions.Cancel ";
// Challans and gate passes: references, vehicle and driver.
const char* const kFindDispatchSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Nature, "
    "Transactions.Desc, Transactions.TranType, Transactions.D1, Transactions.D1Date, Transactions.D2, "
    "Transactions.D2Date, Transactions.Text1, Transactions.Text2, Transactions.Text3, Transactions.Text5, "
    "Transactions.Text6, Transactions.Text7, Transactions.Text8, Transactions.FYID, Users.UserName, "
    "Transactions.TimeAdded, Users_1.UserName, Transactions.TimeEdited, Transactions.Posted, Transactions.Cancel ";
// Bills of material: the product's code and name.
const char* const kFindBillSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.Desc, Transactions.TranType, "
    "Transactions.Text1, Transactions.Text2, Transactions.TrAmount, Users.UserName, Transactions.TimeAdded, "
    "Users_1.UserName, Transactions.TimeEdited, Transactions.TranType ";
// Follow-ups: the customer, event type, employee and job, no location.
const char* const kFindEventsSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Text1, "
    "Transactions.Nature, Transactions.Desc, Transactions.TranType, Transactions.EmpID, Transactions.JobIDFrom, "
    "Employees.EmpName, Users.UserName, Transactions.TimeAdded, Users_1.UserName, Transactions.TimeEdited, "
    "Transactions.FYID, Transactions.CompanyID ";

// The joins, each ending in a blank: the employee always left-joined, the users always
// inner-joined; the stock location inner-joined on the location the stock leaves, or on both.
const char* const kFindLocationJoins =
    "FROM (((Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) "
    "INNER JOIN StockLocation ON Transactions.LocationFrom = StockLocation.LocationID) "
    "INNER JOIN Users ON Transactions.UserAdded = Users.UserID) "
    "INNER JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID ";
const char* const kFindEmployeeJoins =
    "FROM ((Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) "
    "INNER JOIN Users ON Transactions.UserAdded = Users.UserID) "
    "INNER JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID ";
const char* const kFindTransferJoins =
    "FROM ((((Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) "
    "INNER JOIN StockLocation ON Transactions.LocationFrom = StockLocation.LocationID) "
    "INNER JOIN Users ON Transactions.UserAdded = Users.UserID) "
    "INNER JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID) "
    "INNER JOIN StockLocation AS StockLocation_1 ON Transactions.LocationTo = StockLocation_1.LocationID ";
const char* const kFindUserJoins =
    "FROM (Transactions INNER JOIN Users ON Transactions.UserAdded = Users.UserID) "
    "INNER JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID ";

// ---- Grid columns ----------------------------------------------------------------------------
// Captions keep the leading blanks that centre them in the header.

// A party's name whole in a cell of the grid's 8.25 points, in a grid of 9 points the
// documents' width (documents/TextColumns.h).
constexpr int kFindPartyWidth = documents::kSmallPartyNameColumnWidth;
// A customer's order or a challan number of ten figures whole, and its caption.
constexpr int kFindReferenceWidth = 1155;
// The widest code of the catalogue's shape (documents/TextColumns.h) whole in the grid's 8.25
// points.
constexpr int kFindItemCodeWidth = 1290;

ColumnDef findColumn(const char* field, const char* caption, int width, Align align, const char* format = "")
{
    return ColumnDef(QString::fromLatin1(field), QString::fromLatin1(caption), width, QString::fromLatin1(format),
                     align);
}

ColumnDef findSerialColumn() { return findColumn("DocNo", "Serial No.", 885, Align::Center); }
ColumnDef findDateColumn(const char* caption = "      Date", int width = 1050)
{
    return findColumn("TranDate", caption, width, Align::Center, "dd-MM-yyyy");
}
ColumnDef findMoneyColumn(const char* field, const char* caption, int width)
{
    return findColumn(field, caption, width, Align::Right, "0.00;(0.00)");
}
ColumnDef findAmountColumn(int width = 1500) { return findMoneyColumn("TrAmount", "        Amount", width); }
ColumnDef findPostedColumn(const char* caption = "    Posted", int width = 1005)
{
    return findColumn("Posted", caption, width, Align::Center).asYesNo(QStringLiteral("Posted"), QString());
}
ColumnDef findStatusColumn(const char* caption = "    Status", int width = 1005)
{
    return findColumn("Cancel", caption, width, Align::Center).asYesNo(QStringLiteral("Cancelled"), QString());
}
ColumnDef findLeftColumn(const char* field, const char* caption, int width)
{
    return findColumn(field, caption, width, Align::Left);
}
ColumnDef findCentreColumn(const char* field, const char* caption, int width)
{
    return findColumn(field, caption, width, Align::Center);
}

// The eleven columns of the invoice and bill finders; only the captions of 2 to 6 differ. The
// references, the amount and the two states give the party's name its room, so that a name is
// whole and the invoices' columns still fill the grid as before; the bills' first reference
// keeps the room its caption "Vendor Invoice No." needs, their grid scrolling sideways to the
// last column.
QList<ColumnDef> findDocumentColumns(const char* d1, int d1Width, const char* d1Date, const char* d2,
                                     const char* d2Date, const char* party)
{
    return {findSerialColumn(),
            findDateColumn(),
            findCentreColumn("D1", d1, d1Width),
            findCentreColumn("D1Date", d1Date, 1050),
            findCentreColumn("D2", d2, kFindReferenceWidth),
            findCentreColumn("D2Date", d2Date, 1050),
            findLeftColumn("Text1", party, kFindPartyWidth),
            findLeftColumn("Nature", "Terms of Payment", 1545),
            findAmountColumn(1125),
            findPostedColumn("    Posted", 900),
            findStatusColumn("    Status", 900)};
}

QList<ColumnDef> findSalesColumns()
{
    return findDocumentColumns("        P. O. No.", kFindReferenceWidth, "  P. O. Date", "        D. C. No.",
                               "  D. C. Date", "Customer");
}

// The receipt and payment vouchers: the bank finders show the cheque, the cash finders do
// not; both every deduction and the amount received or paid, wider in the cash finders. The
// party's name is whole: in the cash finders the deductions and the cash account give it their
// room, as narrow as the bank finders have them, so that the columns stand side by side; the
// bank finders' grid scrolls sideways to the columns after it, the bank account's name among
// them whole.
QList<ColumnDef> findVoucherColumns(bool receipts, bool bank)
{
    QList<ColumnDef> columns{findSerialColumn(), findDateColumn("      Date", 1095),
                             findLeftColumn("Text1", receipts ? "Customer" : "Vendor", kFindPartyWidth),
                             findLeftColumn("Text2", bank ? "Bank Account" : "Cash Account",
                                            bank ? kFindPartyWidth : 1230)};
    if (bank)
        columns << findCentreColumn("D1", "  Cheque No.", 1170) << findCentreColumn("D1Date", " Cheque Dt.", 1035);
    struct Money {
        const char* field;
        const char* bankCaption;
        const char* cashCaption;
    };
    const Money money[] = {{"Carriage", " W.H. Tax", "  W.H. Tax"},
                           {"tax2", "Flood Tax", " Flood Tax"},
                           {"tax1", "Sales Tax", receipts ? " Sales Tax" : "  Sales Tax"},
                           {"AdditionalTax", "  Adv. Adj.", "   Adv. Adj."},
                           {"Discount", " Discount", "  Discount"},
                           {"Received", receipts ? " Amount Rec." : "Amount Paid",
                            receipts ? "   Amount Rec." : "   Amount Paid"}};
    for (const Money& m : money)
        columns << findMoneyColumn(m.field, bank ? m.bankCaption : m.cashCaption,
                                   QLatin1String(m.field) == QLatin1String("Received") ? (bank ? 1095 : 1305) : 900);
    columns << findPostedColumn("   Posted", 900) << findStatusColumn("   Status", 900);
    return columns;
}

// The adjustments: their one stock location.
QList<ColumnDef> findAdjustmentColumns(const char* status)
{
    return {findSerialColumn(),
            findDateColumn(),
            findLeftColumn("Desc", "Remarks", 6105),
            findLeftColumn("LocationName", "Inventory Location", 2760),
            findAmountColumn(),
            findPostedColumn(),
            findStatusColumn(status)};
}

// Material issue and production notes: their reference in D1.
QList<ColumnDef> findNoteColumns(const char* reference)
{
    return {findSerialColumn(),
            findDateColumn(),
            findCentreColumn("d1", reference, 1305),
            findLeftColumn("Desc", "Remarks", 4995),
            findLeftColumn("LocationName", "Inventory Location", 2565),
            findAmountColumn(),
            findPostedColumn(),
            findStatusColumn()};
}

// Challans and gate passes: the order's number and date, the party, vehicle and driver.
QList<ColumnDef> findDispatchColumns(const char* order, const char* orderDate, const char* party)
{
    return {findSerialColumn(),
            findDateColumn("        Date", 1200),
            findCentreColumn(order, "        P.O. No.", 1515),
            findCentreColumn(orderDate, "   P.O. Date", 1200),
            findLeftColumn("Text1", party, kFindPartyWidth),
            findLeftColumn("Text7", "Vehicle", 2505),
            findLeftColumn("Text8", "Driver", 2505),
            findStatusColumn()};
}

// ---- Search choices --------------------------------------------------------------------------

FindChoice findChoice(const char* entry, FindMatch match, const char* column, const char* refusal = "")
{
    return {QString::fromLatin1(entry), match, QString::fromLatin1(column), QString::fromLatin1(refusal)};
}

FindChoice findSerialChoice(const char* refusal = "Give serial no. to find.")
{
    return findChoice("Serial No.", FindMatch::Number, "Transactions.DocNo", refusal);
}
FindChoice findDateChoice() { return findChoice("Date", FindMatch::Date, "Transactions.TranDate"); }
FindChoice findTermsChoice()
{
    return findChoice("Terms of Payment", FindMatch::Whole, "Transactions.Nature", "Give terms of payment to find.");
}
FindChoice findAmountChoice(const char* refusal = "Give amount to find.")
{
    return findChoice("Amount", FindMatch::Number, "Transactions.TrAmount", refusal);
}
FindChoice findContainsChoice(const char* entry, const char* column, const char* refusal)
{
    return findChoice(entry, FindMatch::Contains, column, refusal);
}
FindChoice findCustomerChoice()
{
    return findContainsChoice("Customer Name", "Transactions.Text1", "Give customer name to find.");
}
FindChoice findVendorChoice()
{
    return findContainsChoice("Vendor Name", "Transactions.Text1", "Give vendor name to find.");
}
FindChoice findRemarksChoice(const char* column = "Transactions.desc")
{
    return findContainsChoice("Remarks", column, "Give remarks to find.");
}

// The nine choices of the invoice and bill finders: the entries and messages of 3 to 7 differ.
QList<FindChoice> findDocumentChoices(const char* party)
{
    const bool vendor = QLatin1String(party) == QLatin1String("vendor");
    QList<FindChoice> choices{findSerialChoice(), findDateChoice(), findTermsChoice()};
    if (vendor)
        choices << findChoice("Vendor Invoice No.", FindMatch::Whole, "Transactions.D1",
                              "Give vendor invoice no. to find.")
                << findChoice("Vendor Invoice Date", FindMatch::Whole, "Transactions.D1Date",
                              "Give vendor invoice date to find.")
                << findChoice("Purchase Order No.", FindMatch::Whole, "Transactions.D2",
                              "Give purchase order no. to find.")
                << findChoice("Purchase Order Date", FindMatch::Whole, "Transactions.D2Date",
                              "Give purchase order date to find.")
                << findVendorChoice();
    else
        choices << findChoice("Purchase Order No.", FindMatch::Whole, "Transactions.D1",
                              "Give purchase order no. to find.")
                << findChoice("Purchase Order Date", FindMatch::Whole, "Transactions.D1Date",
                              "Give purchase order date to find.")
                << findChoice("Delivery Challan No.", FindMatch::Whole, "Transactions.D2",
                              "Give delivery challan no. to find.")
                << findChoice("Delivery Challan Date", FindMatch::Whole, "Transactions.D2Date",
                              "Give delivery challan date to find.")
                << findCustomerChoice();
    choices << findAmountChoice();
    return choices;
}

// The receipt and payment finders: party and account names and the cheque contained, the
// deductions and the amount exact. The cash finders have no cheque.
QList<FindChoice> findVoucherChoices(bool receipts, bool bank)
{
    QList<FindChoice> choices{
        findSerialChoice(), findDateChoice(),
        receipts ? findContainsChoice("Customer Name", "Transactions.text1", "Give customer name to find.")
                 : findContainsChoice("Vendor Name", "Transactions.text1", "Give vendor name to find."),
        findContainsChoice(bank ? "Bank" : "Cash Account", "Transactions.text2", "Give cash or bank name to find.")};
    if (bank)
        choices << findContainsChoice("Cheque No.", "Transactions.D1", "Give cheque no. to find.");
    choices << findChoice("With-holding Tax", FindMatch::Number, "Transactions.carriage",
                          "Give with-holding tax amount to find.")
            << findChoice("Sales Tax", FindMatch::Number, "Transactions.tax1", "Give sales tax amount to find.")
            << findChoice("Discount", FindMatch::Number, "Transactions.discount", "Give discount amount to find.")
            << (receipts ? findChoice("Amount Received", FindMatch::Number, "Transactions.received",
                                      "Give amount received to find.")
                         : findChoice("Amount Paid", FindMatch::Number, "Transactions.received",
                                      "Give amount paid to find."));
    return choices;
}

// The challan and gate-pass finders: the order number, the party, vehicle and driver, all contained.
QList<FindChoice> findDispatchChoices(const char* order, FindChoice party)
{
    return {findSerialChoice(),
            findDateChoice(),
            findContainsChoice("Purchase Order No.", order, "Give purchase order no. to find."),
            std::move(party),
            findContainsChoice("Vehicle", "Transactions.Text7", "Give vehicle description to find."),
            findContainsChoice("Driver", "Transactions.Text8", "Give driver name to find.")};
}

QList<FindChoice> findNoteChoices(const char* entry, const char* refusal)
{
    return {findSerialChoice(), findDateChoice(), findContainsChoice(entry, "Transactions.d1", refusal),
            findRemarksChoice(), findAmountChoice()};
}

// ---- The finders -----------------------------------------------------------------------------

// The finder of a document type: its name and open right as the type table gives them.
FindSetup findSetupOf(int tranType, QString caption, const char* title, QList<ColumnDef> columns,
                      QList<FindChoice> choices)
{
    const documents::DocumentType& t = documents::DocumentTypeOf(tranType);
    return {t.finder, std::move(caption), title, t.number, t.editRight, std::move(columns), std::move(choices)};
}

// The caption "Find " and the type's caption, its caption as the title.
FindSetup findSetupOf(int tranType, QList<ColumnDef> columns, QList<FindChoice> choices)
{
    const documents::DocumentType& t = documents::DocumentTypeOf(tranType);
    return findSetupOf(tranType, QStringLiteral("Find ") + QString::fromLatin1(t.caption), t.caption,
                       std::move(columns), std::move(choices));
}

FindSetup findPurchaseBillSetup(int tranType)
{
    return findSetupOf(tranType,
                       findDocumentColumns("Vendor Invoice No.", 1500, "Invoice Date", "        P. O. No.",
                                           "  P. O. Date", "Vendor"),
                       findDocumentChoices("vendor"));
}

// The returns: the number and date of the invoice or bill returned (D1, D1Date), the party,
// the terms; their captions in the grid and their choices are the returns' own.
struct FindReturnCaptions {
    const char* d1;
    const char* d1Date;
    const char* party;
};

FindSetup findReturnSetup(int tranType, const char* caption, const char* title, FindReturnCaptions captions,
                          FindChoice d1, FindChoice d1Date, FindChoice party)
{
    return findSetupOf(tranType, QString::fromLatin1(caption), title,
                       {findSerialColumn(), findDateColumn(), findCentreColumn("D1", captions.d1, 1500),
                        findCentreColumn("D1Date", captions.d1Date, 1245),
                        findLeftColumn("Text1", captions.party, 3615),
                        findLeftColumn("Nature", "Terms of Payment", 2505), findAmountColumn(), findPostedColumn(),
                        findStatusColumn()},
                       {findSerialChoice(), findDateChoice(), findTermsChoice(), std::move(d1), std::move(d1Date),
                        std::move(party), findAmountChoice()});
}

FindSetup findWith(FindSetup setup, const char* select, const char* joins)
{
    setup.select = select;
    setup.joins = joins;
    return setup;
}

FindSetup findVoucherSetup(int tranType, QString caption, const char* title, bool receipts, bool bank)
{
    FindSetup s = findWith(findSetupOf(tranType, std::move(caption), title,
                                       findVoucherColumns(receipts, bank),
                                       findVoucherChoices(receipts, bank)),
                           receipts ? kFindReceiptSelect : kFindPaymentSelect, kFindEmployeeJoins);
    if (!bank)
        s.tabOrder = FindTabOrder::DateLast;
    return s;
}

QList<FindSetup> findSetupTable()
{
    using namespace documents;
    QList<FindSetup> table;
    // Sales tax invoices.
    table << findSetupOf(kSaleInvoiceType, findSalesColumns(), findDocumentChoices("customer"));
    // Purchase bills, returns and requisitions.
    table << findPurchaseBillSetup(kPurchaseBillType) << findPurchaseBillSetup(kPurchaseBillSimpleType);
    // The returns' finder has captions of its own, shorter than the type's.
    table << findReturnSetup(kPurchaseReturnType, "Find Purchase Returns", "Purchase Returns",
                             {"Vendor Invoice No.", "Purchase Date", "Vendor"},
                             findChoice("Purchase No.", FindMatch::Whole, "Transactions.D1", "Give purchase no. to find."),
                             findChoice("Purchase Date", FindMatch::Whole, "Transactions.D1Date",
                                        "Give purchase date to find."),
                             findVendorChoice());
    table << findSetupOf(kRequisitionType,
                         {findSerialColumn(), findDateColumn(),
                          findCentreColumn("d1date", "Required by Date", 1425),
                          findLeftColumn("Desc", "Remarks", 7005),
                          findLeftColumn("LocationName", "Inventory Location", 2940), findStatusColumn()},
                         {findSerialChoice(), findDateChoice(), findRemarksChoice()});

    // The other sales documents.
    table << findSetupOf(kSimpleInvoiceType, QStringLiteral("Find Sales (Non Tax)"), "Sale Invoices (Non Tax)",
                         findSalesColumns(), findDocumentChoices("customer"));
    table << findReturnSetup(kSaleReturnType, "Find Sale Returns", "Sale Returns",
                             {"      Invoice No.", "  Invoice Date", "Customer"},
                             findChoice("Invoice No.", FindMatch::Whole, "Transactions.D1", "Give invoice no. to find."),
                             findChoice("Invoice Date", FindMatch::Whole, "Transactions.D1Date",
                                        "Give invoice date to find."),
                             findCustomerChoice());
    table << findWith(findSetupOf(kQuotationType, QStringLiteral("Find Quotations"), "Quotations",
                                  {findSerialColumn(), findDateColumn("        Date", 1200),
                                   findCentreColumn("D1Date", "    Valid Till", 1200),
                                   findLeftColumn("Text1", "Customer", 4005),
                                   findLeftColumn("Nature", "Terms of Payment", 1545),
                                   findLeftColumn("EmpName", "Employee", 2970), findAmountColumn(),
                                   findStatusColumn()},
                                  {findSerialChoice(), findDateChoice(), findCustomerChoice(), findAmountChoice()}),
                      kFindQuotationSelect, kFindEmployeeJoins);

    // Receipts and payments.
    table << findVoucherSetup(kBankReceiptType, QStringLiteral("Find Bank Receipts"), "Bank Receipts", true, true)
          << findVoucherSetup(kBankPaymentType, QStringLiteral("Find Bank Payments"), "Bank Payments", false, true)
          << findVoucherSetup(kCashReceiptType, QString(), "Cash Receipts", true, false)
          << findVoucherSetup(kCashPaymentType, QStringLiteral("Find Cash Payments"), "Cash Payments", false, false);

    // The journal, adjustments and transfers.
    table << findWith(
        findSetupOf(kJournalType, QStringLiteral("Find Genral Journal"), "General Journal Vouchers",
                    {findSerialColumn(), findDateColumn(), findLeftColumn("Desc", "Description", 6015),
                     findLeftColumn("EmpName", "Employee", 2505), findAmountColumn(1455),
                     findPostedColumn("      Posted", 1200), findStatusColumn("       Status", 1200)},
                    {findSerialChoice(), findDateChoice(),
                     findContainsChoice("Remarks / Description", "Transactions.Desc",
                                        "Give remarks / description to find."),
                     findAmountChoice("Give amount paid to find.")}),
        kFindJournalSelect, kFindEmployeeJoins);
    const QList<FindChoice> adjustmentChoices{findSerialChoice(), findDateChoice(), findRemarksChoice(),
                                              findAmountChoice()};
    FindSetup add = findSetupOf(kAddInventoryType, QStringLiteral("Find Add Inventory Adjustments"),
                                "Add Inventory Adjustments", findAdjustmentColumns("     Status"), adjustmentChoices);
    add.tabOrder = FindTabOrder::Reversed;
    table << add;
    table << findSetupOf(kReduceInventoryType, QStringLiteral("Find Reduce Inventory Adjustments"),
                         "Reduce Inventory Adjustments", findAdjustmentColumns("    Status"), adjustmentChoices);
    table << findWith(findSetupOf(kTransferType, QStringLiteral("Find Inventory Transfers"), "Inventory Transfers",
                                  {findSerialColumn(), findDateColumn(), findLeftColumn("Desc", "Remarks", 5910),
                                   findLeftColumn("StockLocation.LocationName", "Transfer From Location", 1995),
                                   findLeftColumn("StockLocation_1.LocationName", "Transfer To Location", 1995),
                                   findAmountColumn(), findLeftColumn("EmpName", "Employee", 1995),
                                   findPostedColumn("        Posted", 1500),
                                   findStatusColumn("         Status", 1500)},
                                  adjustmentChoices),
                      kFindTransferSelect, kFindTransferJoins);

    // Orders, challans and gate passes.
    FindSetup po = findSetupOf(kPurchaseOrderType, QStringLiteral("Find Purchase Orders"), "Purchase Orders",
                               {findSerialColumn(), findDateColumn("        Date", 1200),
                                findCentreColumn("D1Date", "Date Required", 1200),
                                findLeftColumn("Text1", "Vendor", 5220),
                                findLeftColumn("Nature", "Terms of Payment", 3300), findAmountColumn(),
                                findStatusColumn()},
                               {findSerialChoice(), findDateChoice(), findVendorChoice(), findAmountChoice()});
    po.cellPoints = 9;
    table << po;
    table << findSetupOf(kSaleOrderType, QStringLiteral("Find Sale Orders"), "Sale Orders",
                         {findSerialColumn(), findDateColumn("        Date", 1200),
                          findLeftColumn("D1", "Customer Order Ref. No.", 1995),
                          findCentreColumn("D1Date", "Date To Be Delivered", 1755),
                          findLeftColumn("Text1", "Customer", 4425),
                          findLeftColumn("Nature", "Terms of Payment", 1545), findAmountColumn(),
                          findStatusColumn()},
                         {findSerialChoice(), findDateChoice(),
                          findContainsChoice("Customer Order Ref. No.", "Transactions.d1",
                                             "Give customer order ref. no. name to find."),
                          findCustomerChoice(), findAmountChoice()});
    const auto dispatch = [](int tranType, const char* caption, const char* title, bool outward) {
        return findWith(
            findSetupOf(tranType, QString::fromLatin1(caption), title,
                        outward ? findDispatchColumns("D1", "D1Date", "Customer")
                                : findDispatchColumns("D2", "D2Date", "Vendor"),
                        outward ? findDispatchChoices("Transactions.d1", findCustomerChoice())
                                : findDispatchChoices("Transactions.D2", findVendorChoice())),
            kFindDispatchSelect, kFindUserJoins);
    };
    table << dispatch(kDeliveryChallanType, "Find Delivery Challans", "Delivery Challans", true)
          << dispatch(kGatePassOutType, "Find Outwards Gate Passes", "Outwards Gate Passes", true)
          << dispatch(kGatePassInType, "Find Inwards Gate Passes", "Inwards Gate Passes", false);

    // Production documents and bills of material.
    table << findWith(findSetupOf(kProductionType, QStringLiteral("Find Production & Assembly"),
                                  "Production & Assembly",
                                  {findSerialColumn(), findDateColumn(),
                                   findLeftColumn("Text4", "Outsource Party", 3990),
                                   findLeftColumn("Desc", "Remarks", 5910), findAmountColumn(),
                                   findLeftColumn("EmpName", "Employee", 1995),
                                   findLeftColumn("LocationName", "Inventory Location", 1995),
                                   findPostedColumn("        Posted", 1500),
                                   findStatusColumn("         Status", 1500)},
                                  {findSerialChoice(), findDateChoice(),
                                   findContainsChoice("Outsource Party", "Transactions.text4",
                                                      "Give outsource party to find."),
                                   findRemarksChoice(), findAmountChoice()}),
                      kFindProductionSelect, kFindLocationJoins);
    table << findSetupOf(kMaterialIssueType, QStringLiteral("Find Material Issue Notes"), "Material Issue Notes",
                         findNoteColumns("Requisition No."),
                         findNoteChoices("Requisition No.", "Give requisition no. to find."));
    table << findSetupOf(kProductionNoteType, QStringLiteral("Find Production notes"), "Production Notes",
                         findNoteColumns(" Reference No."),
                         findNoteChoices("Reference No.", "Give reference no. to find."));
    FindSetup bill = findWith(
        findSetupOf(kBillOfMaterialType, QStringLiteral("Find Bill of Material"), "Bill of Materials",
                    // The product's code whole, its name giving it the room.
                    {findCentreColumn("DocNo", "Combination No.", 1395),
                     findLeftColumn("Text1", " Product Code", kFindItemCodeWidth),
                     findLeftColumn("Text2", "Product Name", 5190 - kFindItemCodeWidth),
                     findLeftColumn("Desc", "Remarks", 6225), findAmountColumn()},
                    {findSerialChoice("Give combination no. to find."),
                     findContainsChoice("Product Code", "Transactions.text1", "Give product code to find."),
                     findContainsChoice("Product Name", "Transactions.text2", "Give product name to find."),
                     findRemarksChoice(), findAmountChoice()}),
        kFindBillSelect, kFindUserJoins);
    bill.everyCompanyAndYear = true;
    bill.sorts = {QStringLiteral("docno asc"), QStringLiteral("text1 asc"), QStringLiteral("text2 asc")};
    bill.hint = QStringLiteral("Click on column header to sort by serial or product");
    bill.datePicker = false;
    table << bill;

    // Customer follow-ups: filter boxes and a period instead of the search row.
    FindSetup events = findWith(
        findSetupOf(kFollowUpType, QStringLiteral("Find Follow Ups"), "Customer Follow Ups",
                    // The customer's name whole, the description giving it the room.
                    {findSerialColumn(), findDateColumn(),
                     findLeftColumn("Text1", "Customer", documents::kPartyNameColumnWidth),
                     findLeftColumn("nature", "Event Type", 2505), findLeftColumn("EmpName", "Employee", 2505),
                     findLeftColumn("Desc", "Description", 9945 - documents::kPartyNameColumnWidth),
                     findCentreColumn("Users.UserName", "        Added by User", 1995),
                     findCentreColumn("TimeAdded", "            Time Added", 2295),
                     findCentreColumn("Users_1.UserName", "   Last Edited by User", 1995),
                     findCentreColumn("TimeEdited", "            Time Edited", 2295)},
                    {}),
        kFindEventsSelect, kFindEmployeeJoins);
    events.order = "ORDER BY Transactions.TranDate, Transactions.DocNo";
    events.sorts = {};
    events.datePicker = false;
    events.tabOrder = FindTabOrder::Own;
    events.cellPoints = 9;
    events.bannerHeight = 2055;
    events.searchRow = false;
    table << events;
    return table;
}

const FindSetup& findSetupNamedOrDie(const char* name)
{
    const FindSetup* s = FindSetupNamed(QString::fromLatin1(name));
    Q_ASSERT(s);
    return *s;
}

} // namespace

db::Sql FindListSql(const FindSetup& setup, int fyId, int companyId, const db::Sql* condition)
{
    const QString head = QString::fromLatin1(setup.select ? setup.select : kFindSelect) +
                         QString::fromLatin1(setup.joins ? setup.joins : kFindLocationJoins);
    db::Sql sql = setup.everyCompanyAndYear
                      ? db::Sql(head + QStringLiteral("Where (((Transactions.TranType) = ?)"), {setup.tranType})
                      : db::Sql(head + QStringLiteral("Where (((Transactions.TranType) = ?) And "
                                                      "((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?)"),
                                {setup.tranType, fyId, companyId});
    if (condition)
        sql += *condition;
    sql += ") ";
    sql += setup.order ? setup.order : "ORDER BY Transactions.DocNo";
    return sql;
}

std::optional<double> FindPlainNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    return text::CDbl(t);
}

FindSearch FindSearchFor(const FindChoice& choice, const QString& value, const QDate& date)
{
    FindSearch s;
    const QString compared = QStringLiteral(" And ((%1)").arg(choice.column);
    switch (choice.match) {
    case FindMatch::Number: {
        if (!text::IsNumeric(value)) {
            s.refusal = choice.refusal;
            return s;
        }
        // A number written in a way no serial or amount is stored ("1,000", "(5)") finds nothing.
        const std::optional<double> number = FindPlainNumber(value);
        if (!number)
            s.condition = db::Sql(" And (0 = 1)");
        else
            s.condition = db::Sql(compared + QStringLiteral(" = ?)"), {*number});
        return s;
    }
    case FindMatch::Date:
        s.condition = db::Sql(compared + QStringLiteral(" = ?)"), {date});
        return s;
    case FindMatch::Whole:
    case FindMatch::Contains:
        if (value.isEmpty()) {
            s.refusal = choice.refusal;
            return s;
        }
        s.condition = db::Sql(compared + QStringLiteral(" like ?)"),
                              {choice.match == FindMatch::Contains ? QStringLiteral("%") + value + QStringLiteral("%")
                                                                   : value});
        return s;
    }
    return s;
}

QDate FindDatePreset(const QDate& today, const QDate& fyStart, const QDate& fyEnd)
{
    return (fyEnd >= today && fyStart <= today) ? today : fyStart;
}

QString FindSortFor(const FindSetup& setup, int column)
{
    return column >= 0 && column < setup.sorts.size() ? setup.sorts.at(column) : QString();
}

const QList<FindSetup>& FindSetups()
{
    static const QList<FindSetup> table = findSetupTable();
    return table;
}

const FindSetup* FindSetupNamed(const QString& objectName)
{
    for (const FindSetup& s : FindSetups())
        if (objectName == QLatin1String(s.objectName))
            return &s;
    return nullptr;
}

const FindSetup& FindSalesSetup() { return findSetupNamedOrDie("FindSales"); }
const FindSetup& FindPurchasesSetup() { return findSetupNamedOrDie("FindPurchases"); }
const FindSetup& FindPurchasesSimpleSetup() { return findSetupNamedOrDie("FindPurchasesSimple"); }
const FindSetup& FindPReturnsSetup() { return findSetupNamedOrDie("FindPReturns"); }
const FindSetup& FindPurchaseRequisitionsSetup() { return findSetupNamedOrDie("FindPurchaseRequisitions"); }
const FindSetup& FindEventsSetup() { return findSetupNamedOrDie("FindEvents"); }

FollowUpSearch FollowUpSearchFor(const FollowUpFilters& f)
{
    FollowUpSearch s;
    // A box whose text names no entry of its list, in the order the boxes are checked.
    const struct {
        const documents::PickListValue& pick;
        FollowUpBox box;
        const char* refusal;
    } picked[] = {{f.customer, FollowUpBox::Customer, kFindEventsCustomerRefusal},
                  {f.employee, FollowUpBox::Employee, kFindEventsEmployeeRefusal},
                  {f.job, FollowUpBox::Job, kFindEventsJobRefusal}};
    for (const auto& p : picked) {
        if (!p.pick.text.isEmpty() && !p.pick.matchesEntry) {
            s.refusal = QString::fromLatin1(p.refusal);
            s.box = p.box;
            return s;
        }
    }
    s.condition = db::Sql(" AND (((Transactions.TranDate) >= ?) And ((Transactions.TranDate) <= ?))", {f.from, f.to});
    if (!f.customer.text.isEmpty())
        s.condition += db::Sql(" And ((Transactions.partycode) = ?)", {f.customer.boundId});
    if (!f.eventType.isEmpty())
        s.condition += db::Sql(" And ((Transactions.nature) like ?)",
                               {QStringLiteral("%") + f.eventType + QStringLiteral("%")});
    if (!f.employee.text.isEmpty())
        s.condition += db::Sql(" And ((Transactions.EmpID) = ?)", {f.employee.boundId});
    if (!f.job.text.isEmpty())
        s.condition += db::Sql(" And ((Transactions.JobIDFrom) = ?)", {f.job.boundId});
    return s;
}

db::Sql FollowUpEventTypesSql()
{
    return db::Sql("SELECT nature From transactions where TranType=? GROUP BY nature ORDER BY nature",
                   {documents::kFollowUpType});
}

db::Sql FollowUpCustomersSql()
{
    return db::Sql("Select acccode, accName, level1id from acclevel3 where level1id=? order by accname",
                   {documents::kCustomerType});
}

} // namespace finders
