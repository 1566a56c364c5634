// The stock catalogue editor driven through its controls, against a fresh database.
#include "masters/ModifyInventory.h"

#include "app/WindowRegistry.h"
#include "masters/InventoryRules.h"

#include "CatalogueFixture.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

using masters::ModifyInventory;

namespace {

class InventoryEditor : public cataloguetest::WindowTest<ModifyInventory> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        open();
    }
    // Reopens the editor on what the database now holds.
    void reopen() { open(); }
    void choose(forms::DataList& list, const QString& code, void (ModifyInventory::*click)())
    {
        WindowTest::choose(list, code, click);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        w->previewKeyPress(&w->InvTxt[1], &e);
    }
};

TEST_F(InventoryEditor, AddsACategorySubCategoryAndItemButNeverShowsTheServices)
{
    // The new file holds only the services category: nothing is listed and the lower panels are off.
    EXPECT_EQ(w->L1List.listCount(), 0);
    EXPECT_FALSE(w->L2Frame.isEnabled());
    EXPECT_FALSE(w->L3Frame.isEnabled());
    EXPECT_TRUE(w->SCFrame.isHidden());

    w->AddBttn_Click();
    EXPECT_FALSE(w->CatCode.locked());
    w->CatCode.setText(QStringLiteral("12"));
    EXPECT_FALSE(w->L2Frame.isEnabled());  // typing the code opens no lower panel
    w->CatCodeTxt.setText(QStringLiteral("Hardware"));
    w->SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    EXPECT_TRUE(w->CatCode.locked());
    EXPECT_EQ(count("StockLevel1", "CatID = ? AND CatName = ?", {"12", "Hardware"}), 1);
    EXPECT_TRUE(w->L2Frame.isEnabled());
    EXPECT_FALSE(w->L3Frame.isEnabled());

    w->AddBttn2_Click();
    EXPECT_EQ(w->SubCatCode.text(), "1201");
    EXPECT_FALSE(w->L1Frame.isEnabled());
    w->SubCatCodeTxt.setText(QStringLiteral("Hand Tools"));
    w->SaveBttn2_Click();
    ASSERT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    EXPECT_EQ(count("StockLevel2", "SubCatID = ? AND CatID = ?", {"1201", "12"}), 1);
    EXPECT_TRUE(w->L3Frame.isEnabled());
    EXPECT_FALSE(w->SCFrame.isHidden());

    w->AddBttn3_Click();
    EXPECT_EQ(w->InvTxt[0].text(), "12010001");
    EXPECT_EQ(w->BrandList.text(), "Unbranded");
    EXPECT_TRUE(w->InvTxt[9].locked());  // weighted average
    EXPECT_FALSE(w->FindBttn.isEnabled());
    w->InvTxt[1].setText(QStringLiteral("Hammer"));
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    EXPECT_FALSE(w->AddingItem);
    EXPECT_TRUE(w->FindBttn.isEnabled());

    db::Recordset rs;
    rs.Open(db::Sql("SELECT * FROM StockLevel3 WHERE ItemCode = '12010001'"), session().database());
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs["ItemName"].toString(), "Hammer");
    EXPECT_EQ(rs["BrandID"].toInt(), 1);
    EXPECT_EQ(rs["Unit"].toString(), "Pcs");
    for (const char* column : {"PurchasePrice", "SellingPrice", "SellingPrice2", "SellingPrice3", "ReorderLevel",
                               "Tax1Rate", "Tax2Rate", "ValuationCost1", "ValuationCost2"})
        EXPECT_EQ(rs[column].value(), db::Value(0.0)) << column;
    EXPECT_EQ(rs["PackPcs"].toDouble(), 1.0);
    EXPECT_TRUE(rs["Tax1RateType"].toBool());
    EXPECT_TRUE(rs["Tax2RateType"].toBool());
    EXPECT_TRUE(rs["ValuationType"].toBool());
    EXPECT_FALSE(rs["Status"].toBool());
    EXPECT_EQ(rs["CatID"].toString(), "12");
    EXPECT_EQ(rs["SubCatID"].toString(), "1201");

    // Closing reloads the shared item list a second later.
    Parent->InvTimer.setEnabled(false);
    ASSERT_TRUE(w->unload(forms::vbFormControlMenu));
    EXPECT_TRUE(Parent->InvTimer.enabled());
}

// ---- Proposed codes ---------------------------------------------------------------------------

struct Proposal {
    const char* name;
    bool items;                         // the item level, else the sub category level
    std::vector<const char*> stored;    // sibling codes already stored
    const char* proposed;
    const char* refusal;                // what Save answers when the code is empty
};

class InventoryProposals : public InventoryEditor, public ::testing::WithParamInterface<Proposal> {};

TEST_P(InventoryProposals, FollowTheHighestCode)
{
    const Proposal& p = GetParam();
    category("12", "Hardware");
    if (p.items)
        subCategory("1201", "12");
    for (const char* code : p.stored) {
        if (p.items)
            item(QString::fromLatin1(code), "1201", "12");
        else
            subCategory(QString::fromLatin1(code), "12");
    }
    reopen();
    if (p.items) {
        w->AddBttn3_Click();
        EXPECT_EQ(w->InvTxt[0].text(), p.proposed);
        w->InvTxt[1].setText(QStringLiteral("New"));
        w->SaveBttn3_Click();
    } else {
        w->AddBttn2_Click();
        EXPECT_EQ(w->SubCatCode.text(), p.proposed);
        w->SubCatCodeTxt.setText(QStringLiteral("New"));
        w->SaveBttn2_Click();
    }
    if (*p.refusal) {
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(msgBox().last().text, p.refusal);
        EXPECT_EQ(msgBox().last().title, "Cannot Save");
    } else {
        EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
        EXPECT_EQ(count(p.items ? "StockLevel3" : "StockLevel2", p.items ? "ItemCode = ?" : "SubCatID = ?",
                        {p.proposed}),
                  1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothLevels, InventoryProposals,
    ::testing::Values(
        Proposal{"FirstSubCategory", false, {}, "1201", ""},
        Proposal{"SubCategoryAfterSeven", false, {"1201", "1202", "1203", "1204", "1205", "1206", "1207"}, "1208", ""},
        Proposal{"SubCategoryGapNotFilled", false, {"1201", "1205"}, "1206", ""},
        Proposal{"SubCategoriesFull", false, {"1201", "1299"}, "",
                 "You have added maximum number of sub categories in the selected main category."},
        Proposal{"FirstItem", true, {}, "12010001", ""},
        Proposal{"ItemAfterSeven", true,
                 {"12010001", "12010002", "12010003", "12010004", "12010005", "12010006", "12010007"}, "12010008", ""},
        Proposal{"ItemsFull", true, {"12019999"}, "", "Enter item code to save."}),
    [](const ::testing::TestParamInfo<Proposal>& info) { return std::string(info.param.name); });

// ---- Duplicates -------------------------------------------------------------------------------

TEST_F(InventoryEditor, CategoryCodesAreComparedLikeTheDatabaseDoes)
{
    category("AB", "Alpha Beta");
    category(QString::fromUtf8("\u00C4X"), "Umlaut");
    reopen();
    // The services category is no less a category, in any letter case; its code is longer
    // than the code box takes, so it is asked for directly.
    bool inUse = false;
    ASSERT_TRUE(masters::inventory::CodeInUse(Parent->Krovconn, masters::inventory::Level::Category, "service", &inUse));
    EXPECT_TRUE(inUse);
    ASSERT_TRUE(masters::inventory::CodeInUse(Parent->Krovconn, masters::inventory::Level::Category, "A%X", &inUse));
    EXPECT_FALSE(inUse);

    const char* refusal = "A category is already present with the same code. Give a different code.";
    for (const char* typed : {"Serv%", "A_", "ab", "\u00E4x"}) {
        msgBox().clear();
        w->AddBttn_Click();
        w->CatCode.setText(QString::fromUtf8(typed));
        w->CatCodeTxt.setText(QStringLiteral("Another"));
        w->SaveBttn_Click();
        ASSERT_EQ(msgBox().count(), 1) << typed;
        EXPECT_EQ(msgBox().last().text, refusal) << typed;
        w->CancelBttn_Click();
    }
    EXPECT_EQ(count("StockLevel1", "1 = 1", {}), 3);
}

TEST_F(InventoryEditor, AServiceHoldingTheProposedCodeBlocksTheNewItem)
{
    category("12", "Hardware");
    subCategory("1201", "12");
    // Services carry codes typed by the user, here the one the items of 1201 start with,
    // and a service sub category the code the sub categories of 12 start with.
    subCategory("1202", "Service");
    const QString serviceSub = scalar(db::Sql("SELECT SubCatID FROM StockLevel2 WHERE CatID = 'Service'")).toString();
    item("12010001", serviceSub, "Service", "Repairs");
    reopen();

    w->AddBttn3_Click();
    ASSERT_EQ(w->InvTxt[0].text(), "12010001");
    EXPECT_TRUE(w->InvTxt[0].locked());
    w->InvTxt[1].setText(QStringLiteral("Saw"));
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, "An item is already present with the same item code. Give a different item code.");
    EXPECT_TRUE(w->AddingItem);
    w->CancelBttn3_Click();

    w->AddBttn2_Click();
    ASSERT_EQ(w->SubCatCode.text(), "1202");
    w->SubCatCodeTxt.setText(QStringLiteral("Saws"));
    w->SaveBttn2_Click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(msgBox().last().text, "A sub category is already present with the same code. Give a different code.");
}

TEST_F(InventoryEditor, AnExistingItemIsSavedUnderItsOwnCodeAndKeepsItsHiddenTax)
{
    category("12", "Hardware");
    subCategory("1201", "12");
    item("12010001", "1201", "12", "Hammer");
    reopen();
    ASSERT_EQ(w->InvTxt[0].text(), "12010001");
    EXPECT_EQ(w->InvTxt[3].text(), "4");
    EXPECT_EQ(w->InvTxt[8].text(), "0.00");  // the tax rates show two decimals
    EXPECT_EQ(w->InvTxt[6].text(), "3.00");
    w->InvTxt[3].setText(QStringLiteral("4.75"));
    w->CostOpt[1].click();  // manual valuation cost
    EXPECT_FALSE(w->InvTxt[9].locked());
    w->InvTxt[9].setText(QStringLiteral("2"));
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    db::Recordset rs;
    rs.Open(db::Sql("SELECT * FROM StockLevel3 WHERE ItemCode = '12010001'"), session().database());
    EXPECT_EQ(rs["SellingPrice"].toDouble(), 4.75);
    EXPECT_EQ(rs["SellingPrice2"].toDouble(), 4.75);
    EXPECT_EQ(rs["ValuationCost1"].toDouble(), 2.0);
    EXPECT_FALSE(rs["ValuationType"].toBool());
    EXPECT_EQ(rs["Tax2Rate"].toDouble(), 3.0);  // the hidden second tax keeps its rate and type
    EXPECT_FALSE(rs["Tax2RateType"].toBool());
    EXPECT_EQ(count("StockLevel3", "1 = 1", {}), 1);
}

// ---- Mends --------------------------------------------------------------------------------------

TEST_F(InventoryEditor, CancelMakesTheCategoryCodeReadOnlyAgain)
{
    category("12", "Hardware");
    reopen();
    w->AddBttn_Click();
    EXPECT_FALSE(w->CatCode.locked());
    w->CancelBttn_Click();
    EXPECT_TRUE(w->CatCode.locked());
    EXPECT_EQ(w->CatCode.text(), "12");

    // Cancel while editing restores the stored name, and the code stays read-only.
    w->CatCodeTxt.setText(QStringLiteral("Renamed"));
    w->CancelBttn_Click();
    EXPECT_TRUE(w->CatCode.locked());
    EXPECT_EQ(w->CatCodeTxt.text(), "Hardware");
}

TEST_F(InventoryEditor, ChoosingAnotherRowDropsWhatWasTyped)
{
    category("12", "Hardware");
    category("13", "Paints");
    subCategory("1201", "12");
    item("12010001", "1201", "12", "Hammer");
    item("12010002", "1201", "12", "Pliers");
    reopen();

    w->InvTxt[1].setText(QStringLiteral(""));  // a name Save would refuse
    w->InvTxt[3].setText(QStringLiteral("99"));
    w->T1[1].click();  // an option clicked without Save
    choose(w->L3List, "12010002", &ModifyInventory::L3List_Click);
    EXPECT_TRUE(w->T1[0].value());  // the options show the chosen item
    choose(w->L3List, "12010001", &ModifyInventory::L3List_Click);
    EXPECT_EQ(w->InvTxt[1].text(), "Hammer");
    EXPECT_EQ(w->InvTxt[3].text(), "4");
    EXPECT_EQ(scalar(db::Sql("SELECT ItemName FROM StockLevel3 WHERE ItemCode = '12010001'")).toString(), "Hammer");

    w->CatCodeTxt.setText(QStringLiteral(""));
    choose(w->L1List, "13", &ModifyInventory::L1List_Click);
    EXPECT_EQ(scalar(db::Sql("SELECT CatName FROM StockLevel1 WHERE CatID = '12'")).toString(), "Hardware");
    EXPECT_EQ(w->L2List.listCount(), 0);
    EXPECT_FALSE(w->L3Frame.isEnabled());
}

TEST_F(InventoryEditor, CtrlNDoesNothingWhileAnItemIsBeingAdded)
{
    category("12", "Hardware");
    subCategory("1201", "12");
    reopen();
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(w->AddingItem);
    w->InvTxt[1].setText(QStringLiteral("Hammer"));
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w->InvRst.recordset().RecordCount(), 1);
    EXPECT_EQ(w->InvTxt[1].text(), "Hammer");
    EXPECT_EQ(count("StockLevel3", "1 = 1", {}), 0);
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    EXPECT_EQ(count("StockLevel3", "ItemCode = ?", {"12010001"}), 1);

    // Esc cancels an add; the keys belong to the item panel only while it is enabled.
    key(Qt::Key_N, Qt::ControlModifier);
    key(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(w->AddingItem);
    w->AddBttn_Click();
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(w->AddingItem);
}

// ---- Item boxes -------------------------------------------------------------------------------

TEST_F(InventoryEditor, NumberBoxesUnitCaptionAndValuationCost)
{
    category("12", "Hardware");
    subCategory("1201", "12");
    reopen();
    w->AddBttn3_Click();
    for (int box : {2, 3, 5, 8, 9}) {
        w->InvTxt[box].setLocked(false);
        w->InvTxt[box].clear();
        QTest::keyClicks(&w->InvTxt[box], "1a-2.3.4/");
        EXPECT_EQ(w->InvTxt[box].text(), "12.34") << box;
    }
    QTest::keyClicks(&w->InvTxt[1], "a-1.2.");  // the name takes any key
    EXPECT_EQ(w->InvTxt[1].text(), "a-1.2.");

    EXPECT_EQ(w->Tax1Lbl.caption(), "%");
    w->T1[1].click();
    EXPECT_EQ(w->Tax1Lbl.caption(), "/ Pcs");
    w->InvTxt[4].setText(QStringLiteral("Kg"));
    EXPECT_EQ(w->Tax1Lbl.caption(), "/ Kg");
    w->T1[0].click();
    EXPECT_EQ(w->Tax1Lbl.caption(), "%");

    w->CostOpt[1].click();
    EXPECT_FALSE(w->InvTxt[9].locked());
    w->CostOpt[0].click();
    EXPECT_TRUE(w->InvTxt[9].locked());
}

TEST_F(InventoryEditor, ABrandNameThatIsNoEntryIsRefused)
{
    category("12", "Hardware");
    subCategory("1201", "12");
    reopen();
    w->AddBttn3_Click();
    w->InvTxt[1].setText(QStringLiteral("Hammer"));
    w->BrandList.setText(QStringLiteral("No such brand"));
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, "Select correct brand name.");
    EXPECT_EQ(count("StockLevel3", "1 = 1", {}), 0);
}

TEST_F(InventoryEditor, TheMenuItemOpensTheEditor)
{
    masters::registerMastersInventoryWindows();
    forms::ModalScript modal;
    Parent->Maintain_Click(40);
    EXPECT_EQ(modal.shown(), QStringList{"ModifyInventory"});
    app::UnregisterWindow(QStringLiteral("ModifyInventory"));
}

} // namespace

// ---- Deletes ------------------------------------------------------------------------------------

namespace {

struct DeleteCase {
    const char* name;
    std::function<void(InventoryEditor&)> rows;  // the catalogue the editor opens on
    std::vector<int> presses;                    // the Delete buttons pressed (1, 2, 3), each answered Yes
    const char* text;                            // the last box shown
    const char* title;
    std::array<int, 3> left;                     // categories, sub categories and items left (services aside)
};

class InventoryDeletes : public InventoryEditor, public ::testing::WithParamInterface<DeleteCase> {
public:
    void hardware(bool withSub = true)
    {
        category("12", "Hardware");
        if (withSub)
            subCategory("1201", "12");
    }
    void hammer(bool inactive = false)
    {
        hardware();
        item("12010001", "1201", "12", "Hammer", inactive);
    }
};

TEST_P(InventoryDeletes, RefuseWhatIsUsedAndTakeWhatIsNot)
{
    const DeleteCase& c = GetParam();
    c.rows(*this);
    reopen();
    for (int panel : c.presses) {
        msgBox().answer(forms::vbYes);
        if (panel == 1)
            w->DelBttn_Click();
        else if (panel == 2)
            w->DelBttn2_Click();
        else
            w->DelBttn3_Click();
    }
    EXPECT_EQ(lastText(), c.text);
    EXPECT_EQ(lastTitle(), c.title);
    EXPECT_EQ(count("StockLevel1", "CatID <> 'Service'", {}), c.left[0]);
    EXPECT_EQ(count("StockLevel2", "CatID <> 'Service'", {}), c.left[1]);
    EXPECT_EQ(count("StockLevel3", "CatID <> 'Service'", {}), c.left[2]);
}

const char* const kUsedItem = "There have been ledger entries recorded for the selected item, Hammer.";
const char* const kAskItem = "Are you sure, you want to delete this selected inventory item, Hammer?";

INSTANTIATE_TEST_SUITE_P(
    ThreePanels, InventoryDeletes,
    ::testing::Values(
        DeleteCase{"NoCategory", [](InventoryEditor&) {}, {1}, "There is no category to be deleted.", "No Category",
                   {0, 0, 0}},
        DeleteCase{"NoSubCategory", [](InventoryEditor& t) { static_cast<InventoryDeletes&>(t).hardware(false); },
                   {2}, "There is no sub categories to be deleted.", "No Sub Category", {1, 0, 0}},
        DeleteCase{"NoItem", [](InventoryEditor& t) { static_cast<InventoryDeletes&>(t).hardware(); }, {3},
                   "There is no inventory item to be deleted.", "No Item Found", {1, 1, 0}},
        DeleteCase{"CategoryWithASubCategory", [](InventoryEditor& t) { static_cast<InventoryDeletes&>(t).hardware(); },
                   {1}, "There have been sub categories present in this category. Delete them before deleting it.",
                   "Cannot Delete", {1, 1, 0}},
        DeleteCase{"CategoryOnceItsSubCategoryWent",
                   [](InventoryEditor& t) { static_cast<InventoryDeletes&>(t).hardware(); }, {2, 1},
                   "Are you sure, you want to delete this selected category?", "Delete Confirmation", {0, 0, 0}},
        DeleteCase{"SubCategoryOfInactiveItems", [](InventoryEditor& t) { static_cast<InventoryDeletes&>(t).hammer(true); },
                   {2}, "There have been items present in this sub category. Delete them before deleting it.",
                   "Cannot Delete", {1, 1, 1}},
        DeleteCase{"ItemOnAnUnpostedDocument",
                   [](InventoryEditor& t) {
                       static_cast<InventoryDeletes&>(t).hammer();
                       t.stockLine("12010001", false);
                   },
                   {3}, kUsedItem, "Cannot Delete", {1, 1, 1}},
        DeleteCase{"ItemOnACancelledDocument",
                   [](InventoryEditor& t) {
                       static_cast<InventoryDeletes&>(t).hammer();
                       t.stockLine("12010001", true, true);
                   },
                   {3}, kUsedItem, "Cannot Delete", {1, 1, 1}},
        DeleteCase{"ItemOnAnotherCompanysDocument",
                   [](InventoryEditor& t) {
                       static_cast<InventoryDeletes&>(t).hammer();
                       t.stockLine("12010001", true, false, 2);
                   },
                   {3}, kUsedItem, "Cannot Delete", {1, 1, 1}},
        DeleteCase{"ItemWhoseDocumentWasDeleted",
                   [](InventoryEditor& t) {
                       static_cast<InventoryDeletes&>(t).hammer();
                       t.deleteDocument(t.stockLine("12010001"));
                   },
                   {3}, kAskItem, "Delete Confirmation", {1, 1, 0}},
        // The look-up matches the code as it is: a '%' in a stored code is no wildcard there.
        DeleteCase{"ItemCodeWithAPercentSign",
                   [](InventoryEditor& t) {
                       static_cast<InventoryDeletes&>(t).hardware();
                       t.item("1201%", "1201", "12", "Hammer");
                       t.stockLine("12019999");
                   },
                   {3}, kAskItem, "Delete Confirmation", {1, 1, 0}}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_F(InventoryEditor, TheQuestionNamesTheStoredItemAndNoAnswerKeepsIt)
{
    category("12", "Hardware");
    subCategory("1201", "12");
    item("12010001", "1201", "12", "Hammer");
    item("12010002", "1201", "12", "Pliers");
    reopen();
    w->InvTxt[1].setText(QStringLiteral("Typed over"));
    msgBox().answer(forms::vbNo);
    w->DelBttn3_Click();
    EXPECT_EQ(lastText(), "Are you sure, you want to delete this selected inventory item, Hammer?");
    EXPECT_EQ(msgBox().last().buttons, forms::vbYesNo);
    EXPECT_EQ(count("StockLevel3", "1 = 1", {}), 2);
    msgBox().answer(forms::vbYes);
    w->DelBttn3_Click();
    EXPECT_EQ(count("StockLevel3", "ItemCode = ?", {"12010001"}), 0);
    EXPECT_EQ(w->InvTxt[0].text(), "12010002");  // the list read again, on its first entry
}

TEST_F(InventoryEditor, FindAndTheBrandButtonOpenTheirWindows)
{
    masters::registerMastersInventoryWindows();
    category("12", "Hardware");
    subCategory("1201", "12");
    subCategory("1202", "12");
    item("12010001", "1201", "12", "Hammer");
    item("12020001", "1202", "12", "Saw");
    item("12020002", "1202", "12", "Chisel");
    reopen();
    forms::ModalScript modal;
    modal.next<masters::ChartofInventory>([](masters::ChartofInventory& browser) {
        db::Recordset& rows = browser.Level3.recordset();
        ASSERT_TRUE(rows.TryFind("ItemCode = ?", {"12020002"}));
        browser.InvGrid_DblClick();
    });
    w->FindBttn_Click();
    EXPECT_TRUE(modal.failures().isEmpty()) << modal.failures().join("|").toStdString();
    EXPECT_EQ(w->CatCode.text(), "12");
    EXPECT_EQ(w->SubCatCode.text(), "1202");
    EXPECT_EQ(w->InvTxt[0].text(), "12020002");
    EXPECT_EQ(w->L3List.boundText(), "12020002");
    EXPECT_EQ(w->L2List.boundText(), "1202");

    w->BrandBttn_Click();
    EXPECT_EQ(modal.shown(), (QStringList{"ChartofInventory", "InvBrands"}));
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    for (const char* name : {"ModifyInventory", "ModifyServices", "InvLocations", "InvBrands", "ChartofInventory"})
        app::UnregisterWindow(QString::fromLatin1(name));
}

namespace {

// An operator: the windows this editor opens are guarded as the menu guards them.
class OperatorInventoryEditor : public InventoryEditor {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(OperatorInventoryEditor, BrandButtonChecksTheBrandEditorsRight)
{
    masters::registerMastersInventoryWindows();
    session().denyRight(25);
    forms::ModalScript modal;
    w->BrandBttn_Click();
    EXPECT_TRUE(modal.shown().isEmpty());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(lastTitle(), "Not Allowed");

    session().denyRight(25, false);
    w->BrandBttn_Click();
    EXPECT_EQ(modal.shown(), QStringList{"InvBrands"});
    for (const char* name : {"ModifyInventory", "ModifyServices", "InvLocations", "InvBrands", "ChartofInventory"})
        app::UnregisterWindow(QString::fromLatin1(name));
}
