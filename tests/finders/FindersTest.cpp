// The finders of the other document types, each a row of the finders' table: what each one
// lists (its joins decide), its own searches, its sorts and tab order, its open right, and the
// Find buttons of the owner windows that show them.
#include "finders/Finders.h"

#include "purchases/PurchaseWindow.h"
#include "sales/SalesWindow.h"
#include "stock/StockWindows.h"
#include "support/Rows.h"
#include "support/Finders.h"
#include "support/Session.h"
#include "support/TabChain.h"
#include "vouchers/VoucherWindows.h"

#include "app/WindowRegistry.h"
#include "documents/DocumentTypes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace finders;
using testsupport::FindDoc;

namespace {

// The twenty finders of this table, by name.
const char* const kFinderNames[] = {
    "FindSalesSimple",   "FindSReturns",       "FindQuotations",        "FindBankReceipts",
    "FindBankPayments",  "FindCashReceipts",   "FindCashPayments",      "FindGJV",
    "FindAddAdjustments", "FindReduceAdjustments", "FindTransfers",     "FindPO",
    "FindSO",            "FindDC",             "FindOGP",               "FindIGP",
    "FindProduction",    "FindMaterialIssues", "FindProductionNotes",   "FindBillMaterial",
};

class FindersTest : public testsupport::FinderTest {
protected:
    static const FindSetup& setup(const char* name)
    {
        const FindSetup* s = FindSetupNamed(QString::fromLatin1(name));
        EXPECT_NE(s, nullptr) << name;
        return s ? *s : FindSalesSetup();
    }
    static std::unique_ptr<FindDialog> open(const char* name)
    {
        auto f = std::make_unique<FindDialog>(setup(name));
        f->load();
        return f;
    }
};

class FindersAsOperator : public FindersTest {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(FindersTest, EachFinderOpensOnItsTypesDocumentsOfTheCompanyAndYearBySerial)
{
    struct Case {
        const char* name;
        QString caption;
        int type;
        int right;
        int columns;
        QStringList choices;
    };
    const QString serial = QStringLiteral("Serial No."), date = QStringLiteral("Date");
    const Case cases[] = {
        {"FindSalesSimple", "Find Sales (Non Tax)", 32, 97, 11,
         {serial, date, "Terms of Payment", "Purchase Order No.", "Purchase Order Date", "Delivery Challan No.",
          "Delivery Challan Date", "Customer Name", "Amount"}},
        {"FindSReturns", "Find Sale Returns", 35, 100, 9,
         {serial, date, "Terms of Payment", "Invoice No.", "Invoice Date", "Customer Name", "Amount"}},
        {"FindQuotations", "Find Quotations", 91, 84, 8, {serial, date, "Customer Name", "Amount"}},
        {"FindBankReceipts", "Find Bank Receipts", 38, 104, 14,
         {serial, date, "Customer Name", "Bank", "Cheque No.", "With-holding Tax", "Sales Tax", "Discount",
          "Amount Received"}},
        {"FindBankPayments", "Find Bank Payments", 28, 66, 14,
         {serial, date, "Vendor Name", "Bank", "Cheque No.", "With-holding Tax", "Sales Tax", "Discount",
          "Amount Paid"}},
        {"FindCashReceipts", "", 39, 108, 12,
         {serial, date, "Customer Name", "Cash Account", "With-holding Tax", "Sales Tax", "Discount",
          "Amount Received"}},
        {"FindCashPayments", "Find Cash Payments", 29, 70, 12,
         {serial, date, "Vendor Name", "Cash Account", "With-holding Tax", "Sales Tax", "Discount", "Amount Paid"}},
        {"FindGJV", "Find Genral Journal", 41, 124, 7, {serial, date, "Remarks / Description", "Amount"}},
        {"FindAddAdjustments", "Find Add Inventory Adjustments", 45, 144, 7, {serial, date, "Remarks", "Amount"}},
        {"FindReduceAdjustments", "Find Reduce Inventory Adjustments", 47, 144, 7,
         {serial, date, "Remarks", "Amount"}},
        {"FindTransfers", "Find Inventory Transfers", 43, 128, 9, {serial, date, "Remarks", "Amount"}},
        {"FindPO", "Find Purchase Orders", 92, 54, 7, {serial, date, "Vendor Name", "Amount"}},
        {"FindSO", "Find Sale Orders", 93, 88, 8,
         {serial, date, "Customer Order Ref. No.", "Customer Name", "Amount"}},
        {"FindDC", "Find Delivery Challans", 94, 92, 8,
         {serial, date, "Purchase Order No.", "Customer Name", "Vehicle", "Driver"}},
        {"FindOGP", "Find Outwards Gate Passes", 30, 158, 8,
         {serial, date, "Purchase Order No.", "Customer Name", "Vehicle", "Driver"}},
        {"FindIGP", "Find Inwards Gate Passes", 20, 154, 8,
         {serial, date, "Purchase Order No.", "Vendor Name", "Vehicle", "Driver"}},
        {"FindProduction", "Find Production & Assembly", 42, 134, 9,
         {serial, date, "Outsource Party", "Remarks", "Amount"}},
        {"FindMaterialIssues", "Find Material Issue Notes", 98, 131, 8,
         {serial, date, "Requisition No.", "Remarks", "Amount"}},
        {"FindProductionNotes", "Find Production notes", 99, 134, 8,
         {serial, date, "Reference No.", "Remarks", "Amount"}},
        {"FindBillMaterial", "Find Bill of Material", 95, 129, 5,
         {serial, "Product Code", "Product Name", "Remarks", "Amount"}},
    };
    ASSERT_EQ(std::size(cases), std::size(kFinderNames));
    int tranNo = 1000;
    for (const Case& c : cases) {
        // Serials 3, 1 (not posted) and 2 (cancelled); another type, company and year beside them.
        doc({.tranNo = ++tranNo, .type = c.type, .docNo = 3});
        doc({.tranNo = ++tranNo, .type = c.type, .docNo = 1, .posted = false});
        doc({.tranNo = ++tranNo, .type = c.type, .docNo = 2, .cancelled = true});
        if (c.type != 95) {
            doc({.tranNo = ++tranNo, .type = c.type, .docNo = 7, .company = 2});
            doc({.tranNo = ++tranNo, .type = c.type, .docNo = 8, .fy = 2});
        }
    }
    doc({.tranNo = ++tranNo, .type = 31, .docNo = 9});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FindSetup& s = setup(c.name);
        EXPECT_EQ(s.tranType, c.type);
        EXPECT_EQ(s.openRight, c.right);
        EXPECT_EQ(s.openRight, documents::DocumentTypeOf(c.type).editRight);
        const auto f = open(c.name);
        EXPECT_EQ(f->objectName(), c.name);
        EXPECT_EQ(f->windowTitle(), c.caption);
        EXPECT_EQ(f->FindBttn.caption(), "FInd");
        EXPECT_EQ(f->TranGrid.columnCount(), c.columns);
        QStringList choices;
        for (int i = 0; i < f->ColList.listCount(); ++i)
            choices << f->ColList.list(i);
        EXPECT_EQ(choices, c.choices);
        EXPECT_EQ(serials(*f), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(f->ColList.listIndex(), 0);
        EXPECT_FALSE(f->ValueBox.isHidden());
        EXPECT_EQ(f->focusWidget(), &f->TranGrid);
    }
}

TEST_F(FindersTest, TheJoinsDecideWhichDocumentsAreListed)
{
    // Each finder's documents of serial 1 (whole) and 2, whose location row 99 is missing.
    struct Case {
        const char* name;
        int type;
        bool from;  // the missing location is the one the stock leaves (else the one it enters)
        bool listed;
    };
    const Case cases[] = {
        {"FindSalesSimple", 32, true, false},     {"FindAddAdjustments", 45, true, false},
        {"FindReduceAdjustments", 47, true, false}, {"FindPO", 92, true, false},
        {"FindSO", 93, true, false},              {"FindProduction", 42, true, false},
        {"FindMaterialIssues", 98, true, false},  {"FindProductionNotes", 99, true, false},
        {"FindQuotations", 91, true, true},       {"FindBankReceipts", 38, true, true},
        {"FindCashPayments", 29, true, true},     {"FindGJV", 41, true, true},
        {"FindDC", 94, true, true},               {"FindOGP", 30, true, true},
        {"FindIGP", 20, true, true},              {"FindTransfers", 43, true, false},
        {"FindTransfers", 43, false, false},
    };
    int tranNo = 2000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.from ? " from" : " to"));
        session().execute(db::Sql("DELETE FROM Transactions WHERE TranType = ?", {c.type}));
        doc({.tranNo = ++tranNo, .type = c.type, .docNo = 1});
        doc({.tranNo = ++tranNo, .type = c.type, .docNo = 2, .location = c.from ? 99 : 1,
             .locationTo = c.from ? 1 : 99});
        EXPECT_EQ(serials(*open(c.name)), c.listed ? (QStringList{"1", "2"}) : QStringList{"1"});
    }
    // Bills of material are shared: those saved in another company and year are listed too.
    doc({.tranNo = ++tranNo, .type = 95, .docNo = 1, .location = 99});
    doc({.tranNo = ++tranNo, .type = 95, .docNo = 2, .company = 2, .fy = 2});
    EXPECT_EQ(serials(*open("FindBillMaterial")), (QStringList{"1", "2"}));
}

TEST_F(FindersTest, EachFinderSearchesItsOwnColumnsAsItMatchesThem)
{
    // Serials 1, 2 and 3 of each type, told apart by the columns searched.
    doc({.tranNo = 3001, .type = 35, .docNo = 1, .d1 = "15"});
    doc({.tranNo = 3002, .type = 35, .docNo = 2, .d1 = "15"});
    doc({.tranNo = 3003, .type = 35, .docNo = 3, .d1 = "150"});
    doc({.tranNo = 3011, .type = 38, .docNo = 1, .party = "Ali Traders", .d1 = "123", .carriage = 250});
    doc({.tranNo = 3012, .type = 38, .docNo = 2, .party = "", .d1 = "0123", .carriage = 2500});  // petty
    doc({.tranNo = 3013, .type = 38, .docNo = 3, .party = "Karim", .d1 = "51234", .carriage = 25});
    doc({.tranNo = 3021, .type = 41, .docNo = 1, .remarks = "Rent paid", .amount = 1500});
    doc({.tranNo = 3022, .type = 41, .docNo = 2, .remarks = "Accrual", .amount = 15000});
    doc({.tranNo = 3031, .type = 45, .docNo = 1, .remarks = "O'Neil stock", .amount = 1500});
    doc({.tranNo = 3032, .type = 45, .docNo = 2, .remarks = "Damaged", .amount = 5});
    doc({.tranNo = 3041, .type = 98, .docNo = 1, .d1 = "R-120"});
    doc({.tranNo = 3042, .type = 98, .docNo = 2, .d1 = "112"});
    doc({.tranNo = 3043, .type = 98, .docNo = 3, .d1 = "R-21"});
    doc({.tranNo = 3051, .type = 93, .docNo = 1, .d1 = "145"});
    doc({.tranNo = 3052, .type = 93, .docNo = 2, .d1 = "450"});
    doc({.tranNo = 3053, .type = 93, .docNo = 3, .d1 = "4-5"});
    doc({.tranNo = 3061, .type = 20, .docNo = 1, .d1 = "D2", .d2 = "P-7"});
    doc({.tranNo = 3062, .type = 20, .docNo = 2, .d1 = "P-7", .d2 = "P-8"});
    doc({.tranNo = 3071, .type = 42, .docNo = 1, .text4 = "Textile Works"});
    doc({.tranNo = 3072, .type = 42, .docNo = 2, .text4 = "Metal Co"});
    doc({.tranNo = 3081, .type = 95, .docNo = 1, .party = "BOLT-1", .text2 = "Hinge"});
    doc({.tranNo = 3082, .type = 95, .docNo = 2, .party = "H-2", .text2 = "Hex bolt"});
    struct Case {
        const char* name;
        int choice;
        QString value;
        QStringList expected;  // serials listed
        QString refusal;       // or the message, the list staying as it was
    };
    const Case cases[] = {
        {"FindSReturns", 3, "15", {"1", "2"}, ""},  // every return of the invoice, not 150
        {"FindBankReceipts", 4, "123", {"1", "2", "3"}, ""},
        {"FindBankReceipts", 4, "", {}, "Give cheque no. to find."},
        {"FindBankReceipts", 5, "250", {"1"}, ""},
        {"FindBankReceipts", 5, "abc", {}, "Give with-holding tax amount to find."},
        {"FindBankReceipts", 5, "2,500", {}, ""},  // numeric, but no amount is written so
        {"FindBankReceipts", 2, "ALI", {"1"}, ""},
        {"FindBankReceipts", 2, "", {}, "Give customer name to find."},
        {"FindBankReceipts", 3, "", {}, "Give cash or bank name to find."},
        {"FindBankReceipts", 8, "x", {}, "Give amount received to find."},
        {"FindGJV", 3, "abc", {}, "Give amount paid to find."},
        {"FindGJV", 3, "1500", {"1"}, ""},
        {"FindGJV", 2, "", {}, "Give remarks / description to find."},
        {"FindGJV", 2, " ", {"1"}, ""},  // one blank: the remarks that hold a blank
        {"FindAddAdjustments", 3, "abc", {}, "Give amount to find."},
        {"FindAddAdjustments", 2, "o'neil", {"1"}, ""},  // an apostrophe finds itself
        {"FindTransfers", 3, "abc", {}, "Give amount to find."},
        {"FindMaterialIssues", 2, "12", {"1", "2"}, ""},
        {"FindSO", 2, "45", {"1", "2"}, ""},
        {"FindSO", 2, "", {}, "Give customer order ref. no. name to find."},
        {"FindIGP", 2, "P-7", {"1"}, ""},  // the order number, not the vendor's challan
        {"FindIGP", 4, "", {}, "Give vehicle description to find."},
        {"FindProduction", 2, "TEX", {"1"}, ""},
        {"FindProduction", 2, "", {}, "Give outsource party to find."},
        {"FindBillMaterial", 0, "", {}, "Give combination no. to find."},
        {"FindBillMaterial", 2, "bolt", {"2"}, ""},
        {"FindBillMaterial", 1, "bolt", {"1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value.toStdString());
        const auto f = open(c.name);
        const QStringList before = serials(*f);
        msgBox().clear();
        search(*f, c.choice, c.value);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(msgBox().empty());
            EXPECT_EQ(serials(*f), c.expected);
        } else {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(msgBox().last().text, c.refusal);
            EXPECT_EQ(msgBox().last().title, "Cannot Find");
            EXPECT_EQ(serials(*f), before);
        }
    }
}

TEST_F(FindersTest, TheBillFinderSortsByProductAndHasNoDatePicker)
{
    doc({.tranNo = 3081, .type = 95, .docNo = 1, .party = "C-1", .text2 = "Washer", .remarks = "a"});
    doc({.tranNo = 3082, .type = 95, .docNo = 2, .party = "A-2", .text2 = "Bolt", .remarks = "c"});
    doc({.tranNo = 3083, .type = 95, .docNo = 3, .party = "B-3", .text2 = "Nut", .remarks = "b"});
    const auto f = open("FindBillMaterial");
    EXPECT_EQ(f->Label3.caption(), "Click on column header to sort by serial or product");
    f->TranGrid_HeadClick(2);
    EXPECT_EQ(serials(*f), (QStringList{"2", "3", "1"}));
    f->TranGrid_HeadClick(1);
    EXPECT_EQ(serials(*f), (QStringList{"2", "3", "1"}));
    f->TranGrid_HeadClick(3);  // "Remarks"
    EXPECT_EQ(serials(*f), (QStringList{"2", "3", "1"}));
    search(*f, 3, "");
    search(*f, 4, "0");
    EXPECT_EQ(serials(*f), (QStringList{"1", "2", "3"}));
    for (int i = 0; i < f->ColList.listCount(); ++i) {
        f->ColList.setListIndex(i);
        EXPECT_FALSE(f->ValueBox.isHidden());
        EXPECT_TRUE(f->TrDate.isHidden());
    }
}

TEST_F(FindersTest, TheTabOrderAfterTheGridIsEachFindersOwn)
{
    // The order Tab visits the search controls, from the grid on.
    const auto order = [](FindDialog& f) {
        const QList<QWidget*> known{&f.ColList, &f.ValueBox, &f.TrDate, &f.FindBttn, &f.RefBttn, &f.ChqBank};
        QStringList out;
        for (QWidget* w = f.TranGrid.nextInFocusChain(); w && w != &f.TranGrid; w = w->nextInFocusChain())
            if (known.contains(w) && !out.contains(w->objectName()))
                out << w->objectName();
        return out;
    };
    EXPECT_EQ(order(*open("FindAddAdjustments")),
              (QStringList{"RefBttn", "FindBttn", "ValueBox", "ColList", "TrDate", "ChqBank"}));
    EXPECT_EQ(order(*open("FindReduceAdjustments")),
              (QStringList{"ColList", "ValueBox", "TrDate", "FindBttn", "RefBttn", "ChqBank"}));
    EXPECT_EQ(order(*open("FindCashReceipts")),
              (QStringList{"ColList", "ValueBox", "FindBttn", "RefBttn", "ChqBank", "TrDate"}));
}

// Tab walks a finder from its grid in the finder's order, with the value box or, for a date,
// the date picker in its place, through the added-by and edited-by boxes; Shift+Tab walks it back.
TEST_F(FindersTest, TabWalksEachFinderFromTheGridInItsOrder)
{
    struct Case {
        const char* name;
        int choice;  // 0 the serial (the value box), 1 the date (the date picker)
        QStringList order;
    };
    const QStringList band{"ChqBank", "Text2", "Text1", "Text3"};
    const Case cases[] = {
        {"FindSalesSimple", 0, QStringList{"TranGrid", "ColList", "ValueBox", "FindBttn", "RefBttn"} << band},
        {"FindSalesSimple", 1, QStringList{"TranGrid", "ColList", "TrDate", "FindBttn", "RefBttn"} << band},
        {"FindBankReceipts", 1, QStringList{"TranGrid", "ColList", "TrDate", "FindBttn", "RefBttn"} << band},
        {"FindCashReceipts", 0, QStringList{"TranGrid", "ColList", "ValueBox", "FindBttn", "RefBttn"} << band},
        {"FindCashReceipts", 1, QStringList{"TranGrid", "ColList", "FindBttn", "RefBttn"} << band << "TrDate"},
        {"FindAddAdjustments", 0, QStringList{"TranGrid", "RefBttn", "FindBttn", "ValueBox", "ColList"} << band},
        {"FindAddAdjustments", 1, QStringList{"TranGrid", "RefBttn", "FindBttn", "ColList", "TrDate"} << band},
        {"FindReduceAdjustments", 1, QStringList{"TranGrid", "ColList", "TrDate", "FindBttn", "RefBttn"} << band},
        {"FindBillMaterial", 0, QStringList{"TranGrid", "ColList", "ValueBox", "FindBttn", "RefBttn"} << band},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.choice);
        const auto f = open(c.name);
        f->ColList.setListIndex(c.choice);
        f->ColList_Click();
        EXPECT_TRUE(testsupport::tabWalksInOrder(f->TranGrid, c.order));
        f->unload();
    }
}

TEST_F(FindersAsOperator, EachFinderChecksOnlyItsOwnOpenRightAndARefusalKeepsItOpen)
{
    sales::registerSalesWindows();
    stock::registerStockWindows();
    doc({.tranNo = 3001, .type = 32, .docNo = 1});
    doc({.tranNo = 3002, .type = 31, .docNo = 1});
    doc({.tranNo = 3003, .type = 45, .docNo = 1});
    doc({.tranNo = 3004, .type = 47, .docNo = 1});
    doc({.tranNo = 3005, .type = 42, .docNo = 1});
    doc({.tranNo = 3006, .type = 99, .docNo = 1});
    doc({.tranNo = 3007, .type = 98, .docNo = 1});
    struct Case {
        int denied;
        const char* name;
        bool opens;
    };
    const Case cases[] = {
        {97, "FindSalesSimple", false}, {97, "FindSales", true},
        {144, "FindAddAdjustments", false}, {144, "FindReduceAdjustments", false},
        {134, "FindProduction", false}, {134, "FindProductionNotes", false},
        {134, "FindMaterialIssues", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.denied));
        session().denyRight(c.denied);
        msgBox().clear();
        const auto f = open(c.name);
        f->TranGrid_DblClick();
        EXPECT_EQ(f->isLoaded(), !c.opens);
        if (c.opens) {
            EXPECT_TRUE(msgBox().empty());
        } else {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_TRUE(msgBox().last().text.startsWith("You do not have access to "));
            EXPECT_EQ(msgBox().last().title, "Not Allowed");
            EXPECT_EQ(serials(*f), QStringList{"1"});
        }
        session().denyRight(c.denied, false);
        forms::unloadChildWindows();
    }
    // A right without its row refuses.
    session().execute(db::Sql("DELETE FROM userrights WHERE rightid = ?", {131}));
    msgBox().clear();
    const auto f = open("FindMaterialIssues");
    f->TranGrid_DblClick();
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(FindersTest, EveryOwnersFindButtonShowsItsFinderWhichOpensTheChosenDocumentThere)
{
    sales::registerSalesWindows();
    purchases::registerPurchaseWindows();
    stock::registerStockWindows();
    vouchers::registerVoucherWindows();
    finders::registerFinderWindows();
    // The administrator is never checked: not even a right without its row stops him.
    session().execute(db::Sql("DELETE FROM userrights"));
    int tranNo = 500;
    for (const char* name : kFinderNames) {
        SCOPED_TRACE(name);
        const int type = setup(name).tranType;
        doc({.tranNo = ++tranNo, .type = type, .docNo = 1});
        doc({.tranNo = ++tranNo, .type = type, .docNo = 2, .remarks = "chosen"});
        const int chosen = tranNo;
        ASSERT_TRUE(app::OpenDocument(type, chosen - 1));
        documents::DocumentFormShell* owner = nullptr;
        for (forms::ChildWindow* w : forms::childWindows())
            if (auto* shell = dynamic_cast<documents::DocumentFormShell*>(w); shell && shell->shownTranNo() == chosen - 1)
                owner = shell;
        ASSERT_NE(owner, nullptr);
        forms::ModalScript modal;
        bool unloaded = false;
        modal.next<FindDialog>([&](FindDialog& f) {
            search(f, 0, "2");
            f.TranGrid_DblClick();
            unloaded = !f.isLoaded();
        });
        owner->EditBttn.click();
        EXPECT_EQ(modal.shown(), QStringList{QString::fromLatin1(name)});
        EXPECT_TRUE(unloaded);
        EXPECT_EQ(owner->shownTranNo(), chosen);
        EXPECT_FALSE(Parent->LOpen);
        EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join("|").toStdString();
        // A document deleted meanwhile: the owner tells, and the dialog has gone all the same.
        modal.next<FindDialog>([&](FindDialog& f) {
            session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {chosen - 1}));
            f.TranGrid_DblClick();
            unloaded = !f.isLoaded();
        });
        owner->EditBttn.click();
        EXPECT_TRUE(unloaded);
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(msgBox().last().title, "Record Not Found");
        EXPECT_FALSE(Parent->LOpen);
        msgBox().clear();
        forms::unloadChildWindows();
    }
}
