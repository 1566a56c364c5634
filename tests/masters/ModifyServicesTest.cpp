// The services editor driven through its controls, against a fresh database (which holds the
// service sub category Service01).
#include "masters/ModifyServices.h"

#include "masters/ModifyInventory.h"

#include "CatalogueFixture.h"

#include "app/WindowRegistry.h"

#include <QKeyEvent>
#include <QTest>

using masters::ModifyServices;

namespace {

class ServicesTest : public cataloguetest::WindowTest<ModifyServices> {
public:
    // Hardware 12 with its sub category 1201 and the item 12010001; the services RP01 Repairs
    // and RP02 Painting under Service01.
    void rows()
    {
        category("12", "Hardware");
        subCategory("1201", "12");
        item("12010001", "1201", "12", "Hammer");
        service("RP01", "Repairs");
        service("RP02", "Painting");
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        w->previewKeyPress(&w->InvTxt[1], &e);
    }
    QString column(const char* code, const char* field)
    {
        return scalar(db::Sql(QStringLiteral("SELECT %1 FROM StockLevel3 WHERE ItemCode = ?").arg(QLatin1String(field)),
                              {QString::fromLatin1(code)}))
            .toString();
    }
};

struct ServiceCase {
    const char* name;
    std::function<void(ServicesTest&)> act;  // on the editor opened on rows()
    const char* text;                         // the last box shown; "" none
    std::function<void(ServicesTest&)> check;
};

class ServiceSaves : public ServicesTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceSaves, CheckAndWrite)
{
    const ServiceCase& c = GetParam();
    rows();
    open();
    ASSERT_EQ(w->InvTxt[0].text(), "RP01");
    c.act(*this);
    EXPECT_EQ(lastText(), c.text);
    if (c.check)
        c.check(*this);
}

const char* const kTakenService = "A service is already present with the same service code. Give a different service code.";

void AddService(ServicesTest& t, const char* code)
{
    t.w->AddBttn3_Click();
    t.w->InvTxt[0].setText(QString::fromLatin1(code));
    t.w->InvTxt[1].setText(QStringLiteral("Wiring"));
}

INSTANTIATE_TEST_SUITE_P(
    BothPanels, ServiceSaves,
    ::testing::Values(
        ServiceCase{"CodeOfAnItem",
                    [](ServicesTest& t) {
                        AddService(t, "12010001");
                        t.w->SaveBttn3_Click();
                    },
                    kTakenService, [](ServicesTest& t) { EXPECT_TRUE(t.w->AddingService); }},
        ServiceCase{"CodeOfAStockSubCategory",
                    [](ServicesTest& t) {
                        t.w->AddBttn2_Click();
                        t.w->SubCatCode.setText(QStringLiteral("1201"));
                        t.w->SubCatCodeTxt.setText(QStringLiteral("Other"));
                        t.w->SaveBttn2_Click();
                    },
                    "A category is already present with the same code. Give a different code.", {}},
        ServiceCase{"OwnCodePasses",
                    [](ServicesTest& t) {
                        t.w->InvTxt[1].setText(QStringLiteral("Repairs and Care"));
                        t.w->SaveBttn3_Click();
                    },
                    "", [](ServicesTest& t) { EXPECT_EQ(t.column("RP01", "ItemName"), "Repairs and Care"); }},
        ServiceCase{"OwnCodeInOtherCase",
                    [](ServicesTest& t) {
                        t.w->InvTxt[0].setText(QStringLiteral("rp01"));
                        t.w->SaveBttn3_Click();
                    },
                    kTakenService, {}},
        ServiceCase{"PointAsPrice",
                    [](ServicesTest& t) {
                        t.w->InvTxt[3].setText(QStringLiteral("."));
                        t.w->SaveBttn3_Click();
                    },
                    "Enter a numeric selling price.", {}},
        ServiceCase{"ANewServiceWithThePresetPrice",
                    [](ServicesTest& t) {
                        AddService(t, "RP03");
                        EXPECT_EQ(t.w->InvTxt[3].text(), "0.00");
                        t.w->InvTxt[4].setText(QStringLiteral("Hr"));
                        t.w->SaveBttn3_Click();
                    },
                    "",
                    [](ServicesTest& t) {
                        db::Recordset rs;
                        rs.Open(db::Sql("SELECT * FROM StockLevel3 WHERE ItemCode = 'RP03'"), t.database());
                        ASSERT_FALSE(rs.EOF());
                        EXPECT_EQ(rs["BrandID"].toInt(), 1);
                        EXPECT_EQ(rs["Rack"].toString(), "");
                        for (const char* zero : {"PurchasePrice", "ReorderLevel", "ValuationCost1", "ValuationCost2",
                                                 "SellingPrice", "SellingPrice2", "SellingPrice3", "Tax1Rate", "Tax2Rate"})
                            EXPECT_EQ(rs[zero].value(), db::Value(0.0)) << zero;
                        EXPECT_EQ(rs["PackPcs"].toDouble(), 1.0);
                        EXPECT_TRUE(rs["ValuationType"].toBool());
                        EXPECT_TRUE(rs["Tax1RateType"].toBool());
                        EXPECT_FALSE(rs["Status"].toBool());
                        EXPECT_EQ(rs["CatID"].toString(), "Service");
                        EXPECT_EQ(rs["SubCatID"].toString(), "Service01");
                        EXPECT_FALSE(t.w->AddingService);
                    }},
        // A stored sub category saved under a new code takes its services with it.
        ServiceCase{"RenamedSubCategoryTakesItsServices",
                    [](ServicesTest& t) {
                        t.w->SubCatCode.setText(QStringLiteral("SV9"));
                        t.w->SaveBttn2_Click();
                    },
                    "",
                    [](ServicesTest& t) {
                        EXPECT_EQ(t.count("StockLevel2", "SubCatID = 'SV9'", {}), 1);
                        EXPECT_EQ(t.count("StockLevel3", "SubCatID = 'SV9'", {}), 2);
                        EXPECT_EQ(t.count("StockLevel3", "SubCatID = 'Service01'", {}), 0);
                        EXPECT_EQ(t.w->L3List.listCount(), 2);
                    }},
        // A service on a stock line keeps its code, as its delete is refused.
        ServiceCase{"AServiceOnAStockLineKeepsItsCode",
                    [](ServicesTest& t) {
                        t.stockLine("RP01", false);
                        t.w->InvTxt[0].setText(QStringLiteral("RP09"));
                        t.w->InvTxt[1].setText(QStringLiteral("Typed over"));
                        t.w->SaveBttn3_Click();
                    },
                    "There have been ledger entries recorded for the selected service, Repairs. Its service code "
                    "cannot be changed.",
                    [](ServicesTest& t) {
                        EXPECT_EQ(t.count("StockLevel3", "ItemCode = 'RP09'", {}), 0);
                        EXPECT_EQ(t.column("RP01", "ItemName"), "Repairs");
                    }},
        ServiceCase{"AServiceOnNoStockLineTakesANewCode",
                    [](ServicesTest& t) {
                        t.w->InvTxt[0].setText(QStringLiteral("RP09"));
                        t.w->SaveBttn3_Click();
                    },
                    "", [](ServicesTest& t) { EXPECT_EQ(t.column("RP09", "ItemName"), "Repairs"); }},
        // Services go under, and Delete counts the services of, the code the row holds in the
        // database, not a code typed over it.
        ServiceCase{"ServicesFollowTheStoredCode",
                    [](ServicesTest& t) {
                        t.subCategory("SV2", "Service", "Electrical");
                        t.open();
                        t.w->SubCatCode.setText(QStringLiteral("SV7"));
                        EXPECT_EQ(t.w->L3List.listCount(), 2);  // still Service01's
                        AddService(t, "RP05");
                        t.w->SaveBttn3_Click();
                        EXPECT_EQ(t.column("RP05", "SubCatID"), "Service01");
                        t.w->SubCatCode.setText(QStringLiteral("SV2"));  // a code with no services
                        t.w->DelBttn2_Click();
                    },
                    "There have been service present in this category. Delete them before deleting it.",
                    [](ServicesTest& t) { EXPECT_EQ(t.count("StockLevel2", "SubCatID = 'Service01'", {}), 1); }}),
    [](const ::testing::TestParamInfo<ServiceCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_F(ServicesTest, TheOnlySubCategoryAndTheOnlyServiceStay)
{
    service("RP01", "Repairs");
    open();
    w->DelBttn2_Click();
    EXPECT_EQ(lastText(), "The only service category cannot be deleted.");
    EXPECT_EQ(lastTitle(), "Cannot Delete");
    w->DelBttn3_Click();
    EXPECT_EQ(lastText(), "The only service cannot be deleted.");
    EXPECT_EQ(count("StockLevel3", "ItemCode = 'RP01'", {}), 1);

    // A second service: the first goes after the question, unless a stock line carries it.
    service("RP02", "Painting");
    stockLine("RP02", true, true);
    open();
    msgBox().answer(forms::vbYes);
    w->DelBttn3_Click();
    EXPECT_EQ(lastText(), "Are you sure, you want to delete this selected inventory service, Repairs?");
    EXPECT_EQ(count("StockLevel3", "ItemCode = 'RP01'", {}), 0);
    service("RP03", "Wiring");
    open();
    choose(w->L3List, "RP02", &ModifyServices::L3List_Click);
    w->DelBttn3_Click();
    EXPECT_EQ(lastText(), "There have been ledger entries recorded for the selected service, Painting.");
    EXPECT_EQ(count("StockLevel3", "ItemCode = 'RP02'", {}), 1);
}

TEST_F(ServicesTest, NothingIsDeletedWithoutACurrentRow)
{
    subCategory("SV2", "Service", "Electrical");
    open();
    choose(w->L2List, "SV2", &ModifyServices::L2List_Click);
    ASSERT_EQ(w->L3List.listCount(), 0);
    w->DelBttn3_Click();  // the services panel of a sub category without services
    EXPECT_EQ(msgBox().count(), 0);
    // A new sub category, deleted while another one is left.
    msgBox().answer(forms::vbYes);
    w->DelBttn2_Click();
    EXPECT_EQ(count("StockLevel2", "SubCatID = 'SV2'", {}), 0);
}

TEST_F(ServicesTest, CtrlNDoesNothingWhileAServiceIsPending)
{
    service("RP01", "Repairs");
    open();
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(w->AddingService);
    w->InvTxt[0].setText(QStringLiteral("RP02"));
    w->InvTxt[1].setText(QStringLiteral("Painting"));
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w->InvTxt[1].text(), "Painting");
    EXPECT_EQ(w->InvRst.recordset().RecordCount(), 2);
    EXPECT_EQ(count("StockLevel3", "ItemCode = 'RP02'", {}), 0);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    EXPECT_EQ(count("StockLevel3", "ItemCode = 'RP02'", {}), 1);
    key(Qt::Key_N, Qt::ControlModifier);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->AddingService);
    EXPECT_EQ(w->InvRst.recordset().RecordCount(), 2);

    // Another row chosen drops what was typed; closing reloads the shared item list.
    w->InvTxt[1].setText(QString());
    choose(w->L3List, "RP02", &ModifyServices::L3List_Click);
    choose(w->L3List, "RP01", &ModifyServices::L3List_Click);
    EXPECT_EQ(w->InvTxt[1].text(), "Repairs");
    Parent->InvTimer.setEnabled(false);
    close();
    EXPECT_TRUE(Parent->InvTimer.enabled());
}

TEST_F(ServicesTest, TheMaintainMenuOpensTheCatalogueWindows)
{
    masters::registerMastersInventoryWindows();
    forms::ModalScript modal;
    for (int index : {96, 55, 60})
        Parent->Maintain_Click(index);
    EXPECT_EQ(modal.shown(), (QStringList{"ModifyServices", "InvBrands", "InvLocations"}));
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    for (const char* name : {"ModifyInventory", "ModifyServices", "InvLocations", "InvBrands", "ChartofInventory"})
        app::UnregisterWindow(QString::fromLatin1(name));
}

// A service category without services shows empty boxes: the rate caption of a percentage, not
// a bare "/", and a clear Inactive box, not a grey one.
TEST_F(ServicesTest, ACategoryWithoutServicesShowsClearBoxes)
{
    rows();
    subCategory("Service02", "Service", "Empty Category");
    open();
    choose(w->L2List, "Service02", &ModifyServices::L2List_Click);
    ASSERT_EQ(w->SubCatCode.text(), "Service02");
    EXPECT_EQ(w->L3List.listCount(), 0);
    EXPECT_EQ(w->InvTxt[0].text(), "");
    EXPECT_EQ(w->Tax1Lbl.caption(), "%");
    EXPECT_TRUE(w->T1[0].value());
    EXPECT_EQ(w->StatusOpt.value(), forms::CheckBox::vbUnchecked);

    // Back on a category with services, the service's own choices show.
    choose(w->L2List, "Service01", &ModifyServices::L2List_Click);
    EXPECT_EQ(w->InvTxt[0].text(), "RP01");
    EXPECT_EQ(w->StatusOpt.value(), forms::CheckBox::vbUnchecked);
    EXPECT_EQ(w->Tax1Lbl.caption(), "%");
}

// The price and tax boxes of a new service hold its zeros: entering a box selects them, so what is
// typed replaces it.
TEST_F(ServicesTest, PriceAndTaxBoxesSelectTheirZeroOnEntry)
{
    rows();
    open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->AddBttn3_Click();
    // Clicked into, then tabbed into.
    forms::TextBox& price = w->InvTxt[3];
    forms::TextBox& tax = w->InvTxt[8];
    ASSERT_EQ(price.text(), "0.00");
    ASSERT_FALSE(tax.text().isEmpty());
    QTest::mouseClick(&price, Qt::LeftButton, {}, QPoint(4, price.height() / 2));
    ASSERT_TRUE(price.hasFocus());
    QCoreApplication::processEvents();
    QTest::keyClicks(&price, "5");
    EXPECT_EQ(price.text(), "5");
    QTest::mouseClick(&tax, Qt::LeftButton, {}, QPoint(tax.width() - 4, tax.height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(&tax, "7");
    EXPECT_EQ(tax.text(), "7");
    w->InvTxt[1].setFocus();
    price.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(&price, "6");
    EXPECT_EQ(price.text(), "6");
}
