#pragma once
// The document types of the system, one row each: what a document type is called, which window
// shows it, the rights that guard it, whether it moves stock, its find dialog, its printed
// layouts, the length of its serial box and how its header is stored. The menus, the drill-down
// of the reports, the find dialogs, the registers, the layout choice and the document windows
// read this table; adding a document type is one row here plus its rules and its window.
//
// The table is plain data (no code to link), so that every layer may read it, the main window's
// menus included.

#include <array>
#include <cstdint>
#include <span>

namespace documents {

// ---- Type numbers (`Transactions.TranType`) ------------------------------------------------

inline constexpr int kOpeningBalanceType = 11;
inline constexpr int kGatePassInType = 20;
inline constexpr int kPurchaseBillType = 21;        // purchase with sales tax
inline constexpr int kPurchaseBillSimpleType = 22;  // purchase without sales tax
inline constexpr int kPurchaseReturnType = 25;
inline constexpr int kBankPaymentType = 28;
inline constexpr int kCashPaymentType = 29;
inline constexpr int kGatePassOutType = 30;
inline constexpr int kSaleInvoiceType = 31;    // sales tax invoice
inline constexpr int kSimpleInvoiceType = 32;  // invoice without sales tax
inline constexpr int kSaleReturnType = 35;
inline constexpr int kBankReceiptType = 38;
inline constexpr int kCashReceiptType = 39;
inline constexpr int kJournalType = 41;
inline constexpr int kProductionType = 42;
inline constexpr int kTransferType = 43;
inline constexpr int kAddInventoryType = 45;
inline constexpr int kReduceInventoryType = 47;
inline constexpr int kClosingStockType = 51;
inline constexpr int kRequisitionType = 90;
inline constexpr int kQuotationType = 91;
inline constexpr int kPurchaseOrderType = 92;
inline constexpr int kSaleOrderType = 93;
inline constexpr int kDeliveryChallanType = 94;
inline constexpr int kBillOfMaterialType = 95;
inline constexpr int kMaterialIssueType = 98;
inline constexpr int kProductionNoteType = 99;
inline constexpr int kFollowUpType = 100;

// ---- How a trade document's header is stored ------------------------------------------------

// `PartyCode` and `PartyCode2`: the income or expense account and the party (invoices, bills,
// returns), the party in both (orders, quotations, dispatch documents), or 0 in both (documents
// without a party: requisitions).
enum class PartyColumns : std::uint8_t { IncomeAndParty, PartyTwice, None };
// The figure a column takes: the net total, the total excluding tax, or including it.
enum class HeaderFigure : std::uint8_t { NetTotal, TotalExTax, TotalInclTax };
// Where `LocationFrom` and `LocationTo` come from: the header's location list, or the session's
// default location (documents without a location list).
enum class HeaderLocation : std::uint8_t { List, Session };

// The conversion marks `Text9`, `Text10` and `Text11`: written empty on a new document; those
// kept are left as stored when the document is saved again (a converted document keeps them).
inline constexpr std::uint8_t kKeepText9 = 1;
inline constexpr std::uint8_t kKeepText10 = 2;
inline constexpr std::uint8_t kKeepText11 = 4;

struct HeaderPlan {
    PartyColumns party = PartyColumns::IncomeAndParty;
    bool employee = true;       // `EmpID` from the employee list (else 0)
    bool job = true;            // `JobIDFrom` and `JobIDTo` from the job list (else 0)
    bool amounts = true;        // the typed and computed amounts (else every amount column 0)
    HeaderFigure amount = HeaderFigure::NetTotal;  // `TrAmount`
    HeaderFigure words = HeaderFigure::NetTotal;   // the figure `WordsAmt` spells
    bool alwaysPosted = false;  // `Posted` Yes whatever the box shows
    HeaderLocation location = HeaderLocation::List;
    std::uint8_t keptMarks = 0;  // kKeepText9 | kKeepText10 | kKeepText11
};

// Invoices, bills and returns: every column from the header.
inline constexpr HeaderPlan kPostedTradeHeader{};

// ---- The table -------------------------------------------------------------------------------

struct DocumentType {
    int number = 0;              // `Transactions.TranType`
    const char* window = "";     // the window that shows it (a registered window name)
    const char* caption = "";    // the window's caption, the drill-down's name
    const char* title = "";      // the title in capitals over the document
    int addRight = 0;            // the menu item: a new document
    int editRight = 0;           // Previous, Next, the find dialog and the drill-down
    int postRight = 0;           // the Post button (0: none)
    bool movesStock = false;     // its lines count in the stock ledger
    const char* finder = "";     // the find dialog of the Find button
    // The printed document: one layout for every setting (`layout`), or the layout of a print
    // setting (`layoutOfSetting[n]` for settings n and 10 + n, up to `highestSetting`).
    const char* layout = "";
    std::array<const char*, 8> layoutOfSetting{};
    int highestSetting = 0;
    int serialLength = 9;        // the characters the serial box takes
    const char* serialTakenText = "This Serial No. already exists. Saving this would create duplicate values.";
    bool tradeHeader = false;    // its header is a trade document's (HeaderPlan)
    HeaderPlan header{};
    // The mark a conversion into this type writes on its source's `Text9`, `Text10` or
    // `Text11`, before the serial ("O.G.P. No. "); empty: no conversion makes one. Deleting a
    // document of the type clears the marks that name it.
    const char* conversionMark = "";
    // Numbered, checked for a taken serial, listed, loaded, rewritten and deleted over every
    // company and financial year (a save still stamps the session's company and year).
    bool allCompanies = false;
};

inline constexpr const char* kSerialTakenText = "This Serial No. already exists. Saving this would create duplicate values.";
inline constexpr const char* kInvoiceSerialTakenText = "This Serial No. already exists in either Sales Tax Invoices or "
                                                       "Sale Invoices (Non Tax). Saving this would create duplicate values.";

namespace detail {

inline constexpr HeaderPlan kQuotationHeader{.party = PartyColumns::PartyTwice,
                                             .employee = true,
                                             .job = false,
                                             .amounts = false,
                                             .amount = HeaderFigure::TotalExTax,
                                             .words = HeaderFigure::TotalInclTax,
                                             .alwaysPosted = true,
                                             .location = HeaderLocation::Session,
                                             .keptMarks = kKeepText9 | kKeepText10 | kKeepText11};
inline constexpr HeaderPlan kOrderHeader{.party = PartyColumns::PartyTwice,
                                         .employee = true,
                                         .job = true,
                                         .amounts = false,
                                         .amount = HeaderFigure::TotalExTax,
                                         .words = HeaderFigure::TotalInclTax,
                                         .alwaysPosted = true,
                                         .location = HeaderLocation::Session,
                                         .keptMarks = kKeepText9 | kKeepText10};
// The sale order: as the purchase order, its words those of the total before tax.
inline constexpr HeaderPlan kSaleOrderHeader{.party = PartyColumns::PartyTwice,
                                             .employee = true,
                                             .job = true,
                                             .amounts = false,
                                             .amount = HeaderFigure::TotalExTax,
                                             .words = HeaderFigure::TotalExTax,
                                             .alwaysPosted = true,
                                             .location = HeaderLocation::Session,
                                             .keptMarks = kKeepText9 | kKeepText10};
inline constexpr HeaderPlan kChallanHeader{.party = PartyColumns::PartyTwice,
                                           .employee = false,
                                           .job = true,
                                           .amounts = false,
                                           .amount = HeaderFigure::TotalExTax,
                                           .words = HeaderFigure::TotalExTax,
                                           .alwaysPosted = true,
                                           .location = HeaderLocation::List,
                                           .keptMarks = kKeepText9 | kKeepText10};
inline constexpr HeaderPlan kGatePassHeader{.party = PartyColumns::PartyTwice,
                                            .employee = false,
                                            .job = true,
                                            .amounts = false,
                                            .amount = HeaderFigure::TotalExTax,
                                            .words = HeaderFigure::TotalExTax,
                                            .alwaysPosted = true,
                                            .location = HeaderLocation::List,
                                            .keptMarks = kKeepText9};
inline constexpr HeaderPlan kInvoiceHeader{.keptMarks = kKeepText10};
// The purchase requisition: no party, its total and words those of the lines' amounts (`TInc`).
inline constexpr HeaderPlan kRequisitionHeader{.party = PartyColumns::None,
                                               .employee = true,
                                               .job = true,
                                               .amounts = false,
                                               .amount = HeaderFigure::TotalInclTax,
                                               .words = HeaderFigure::TotalInclTax,
                                               .alwaysPosted = true,
                                               .location = HeaderLocation::List,
                                               .keptMarks = 0};

// Columns: number, window, caption, title, add, edit, post, stock, finder, layout,
// layouts by setting, highest setting, serial length, serial-taken text, trade header, plan,
// conversion mark, all companies.
inline constexpr DocumentType kDocumentTypeRows[] = {
    {kGatePassInType, "GatePassesIn", "Inwards Gate Passes", "INWARDS GATE PASSES", 152, 154, 0, true, "FindIGP",
     "IGP", {}, 0, 8, kSerialTakenText, true, kGatePassHeader, "I.G.P. No. "},
    {kPurchaseBillType, "PurchaseBills", "Purchases (Sales Tax)", "PURCHASES (SALES TAX)", 56, 58, 161, true,
     "FindPurchases", "PurchaseBill1", {}, 0, 9, kSerialTakenText, true, kPostedTradeHeader, "Purchase (Tax) No. "},
    {kPurchaseBillSimpleType, "PurchaseBillsSimple", "Purchases (Non Tax)", "PURCHASES (NON TAX)", 57, 59, 162, true,
     "FindPurchasesSimple", "PurchaseBill", {}, 0, 9, kSerialTakenText, true, kPostedTradeHeader,
     "Purchase (Non Tax) No. "},
    {kPurchaseReturnType, "PurchaseReturns", "Purchase Returns / Debit Notes", "PURCHASE RETURNS / DEBIT NOTES", 60,
     62, 163, true, "FindPReturns", "PReturn", {}, 0, 9, kSerialTakenText, true, kPostedTradeHeader},
    {kBankPaymentType, "BankPayments", "Bank Payments", "BANK PAYMENTS", 64, 66, 164, false, "FindBankPayments"},
    {kCashPaymentType, "CashPayments", "Cash Payments", "CASH PAYMENTS", 68, 70, 165, false, "FindCashPayments"},
    {kGatePassOutType, "GatePassesOut", "Outwards Gate Passes", "OUTWARDS GATE PASSES", 156, 158, 0, true, "FindOGP",
     "OGP", {}, 0, 8, kSerialTakenText, true, kGatePassHeader, "O.G.P. No. "},
    {kSaleInvoiceType, "SaleInvoices", "Sales Tax Invoices", "SALES TAX INVOICES", 94, 96, 166, true, "FindSales", "",
     {nullptr, "Invoice1", "Invoice2", "Invoice3", "Invoice4"}, 14, 9, kInvoiceSerialTakenText, true, kInvoiceHeader,
     "Sales Tax Invoice No. "},
    {kSimpleInvoiceType, "SaleInvoicesSimple", "Sale Invoices", "SALE INVOICES (NON TAX)", 95, 97, 167, true,
     "FindSalesSimple", "",
     {nullptr, "Invoice", "Invoice0", "Invoice01", "Invoice02", nullptr, "Invoice6", "Invoice6"}, 17, 9,
     kInvoiceSerialTakenText, true, kInvoiceHeader, "Invoice (Non Tax) No. "},
    {kSaleReturnType, "SaleReturns", "Sale Returns / Credit Notes", "SALE RETURNS / CREDIT NOTES", 98, 100, 168, true,
     "FindSReturns", "SReturn", {}, 0, 9, kSerialTakenText, true, kPostedTradeHeader},
    {kBankReceiptType, "BankReceipts", "Bank Receipts", "BANK RECEIPTS", 102, 104, 169, false, "FindBankReceipts"},
    {kCashReceiptType, "CashReceipts", "Cash Receipts", "CASH RECEIPTS", 106, 108, 170, false, "FindCashReceipts"},
    {kJournalType, "GeneralJournal", "General Journal Voucher", "GENERAL JOURNAL VOUCHER", 122, 124, 171, false,
     "FindGJV"},
    {kProductionType, "Production", "Production & Assembly", "PRODUCTION & ASSEMBLY", 132, 134, 173, true,
     "FindProduction", "ProdAssembly"},
    {kTransferType, "InventoryTransfers", "Inventory Transfers", "INVENTORY TRANSFERS", 126, 128, 172, true,
     "FindTransfers", "InvTransfer"},
    {kAddInventoryType, "AddInventory", "Add Inventory Adjustments", "ADD INVENTORY ADJUSTMENTS", 142, 144, 174, true,
     "FindAddAdjustments", "AddInvAdjustment"},
    {kReduceInventoryType, "ReduceInventory", "Reduce Inventory Adjustments", "REDUCE INVENTORY ADJUSTMENTS", 142,
     144, 174, true, "FindReduceAdjustments", "RedInvAdjustment"},
    {kRequisitionType, "PurchaseRequisitions", "Purchase Requisitions", "PURCHASE REQUISITIONS", 48, 50, 0, false,
     "FindPurchaseRequisitions", "PurchaseRequisition", {}, 0, 8, kSerialTakenText, true, kRequisitionHeader},
    {kQuotationType, "Quotations", "Quotations", "QUOTATIONS", 82, 84, 0, false, "FindQuotations", "",
     {nullptr, "Quotation0", "Quotation"}, 12, 9, kSerialTakenText, true, kQuotationHeader},
    {kPurchaseOrderType, "PurchaseOrders", "Purchase Orders", "PURCHASE ORDERS", 52, 54, 0, false, "FindPO",
     "PurchaseOrder", {}, 0,
     10, kSerialTakenText, true, kOrderHeader},
    {kSaleOrderType, "SaleOrders", "Sale Orders", "SALE ORDERS", 86, 88, 0, false, "FindSO", "SaleOrder", {}, 0, 8,
     kSerialTakenText, true, kSaleOrderHeader, "Order No. "},
    {kDeliveryChallanType, "DeliveryChallans", "Delivery Challans", "DELIVERY CHALLANS", 90, 92, 0, true, "FindDC",
     "DeliveryChallan", {}, 0, 9, kSerialTakenText, true, kChallanHeader, "D.C. No. "},
    {kBillOfMaterialType, "BillofMaterial", "Bill of Materials", "BILL OF MATERIALS", 129, 129, 0, false,
     "FindBillMaterial", "BOM", {}, 0, 8, kSerialTakenText, false, {}, "", true},
    {kMaterialIssueType, "MaterialIssues", "Material Issue Notes", "MATERIAL ISSUE NOTES", 130, 131, 175, true,
     "FindMaterialIssues", "MaterialIssueNote", {}, 0, 8},
    {kProductionNoteType, "ProductionNotes", "Production Notes", "PRODUCTION NOTES", 132, 134, 173, true,
     "FindProductionNotes", "ProductionNote", {}, 0, 8},
    {kFollowUpType, "Events", "Customer Follow Ups", "CUSTOMER FOLLOW UPS", 80, 81, 0, false, "FindEvents", "", {}, 0,
     8, kSerialTakenText, false, {}, "", true},
};

} // namespace detail

// Every document type, in the table's order.
constexpr std::span<const DocumentType> DocumentTypes() { return detail::kDocumentTypeRows; }

// The row of a type number, or null.
constexpr const DocumentType* FindDocumentType(int number)
{
    for (const DocumentType& t : detail::kDocumentTypeRows)
        if (t.number == number)
            return &t;
    return nullptr;
}

namespace detail {
inline constexpr DocumentType kNoDocumentType{};
constexpr bool sameName(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b)
        if (*a != *b)
            return false;
    return *a == *b;
}
} // namespace detail

// The row of a type the code names itself; an empty row (number 0) for a number of no row.
// Usable in constant expressions (a layout's registered name, for one).
constexpr const DocumentType& DocumentTypeOf(int number)
{
    for (const DocumentType& t : detail::kDocumentTypeRows)
        if (t.number == number)
            return t;
    return detail::kNoDocumentType;
}

// The row of the document type a window shows, or null.
constexpr const DocumentType* FindDocumentWindow(const char* window)
{
    for (const DocumentType& t : detail::kDocumentTypeRows)
        if (detail::sameName(t.window, window))
            return &t;
    return nullptr;
}

// The page layout that prints a document of the type under the print setting `setting`; empty
// when the setting names none (nothing is printed).
constexpr const char* LayoutOf(const DocumentType& type, int setting = 0)
{
    if (type.layout && *type.layout)
        return type.layout;
    if (setting < 1 || setting > type.highestSetting)
        return "";
    const int n = setting >= 10 ? setting - 10 : setting;
    if (n < 0 || n >= static_cast<int>(type.layoutOfSetting.size()) || !type.layoutOfSetting[n])
        return "";
    return type.layoutOfSetting[n];
}

} // namespace documents
