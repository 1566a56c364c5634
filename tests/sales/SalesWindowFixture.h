#pragma once
// A logged-in session with the sales windows registered, one item (the claw hammer, 250.00, 17%
// sales tax) and one customer (Gamma Stores, 12001005) in the shared lists, and the sales
// windows opened from the Sales menu and filled with two hammers for that customer.

#include "sales/SalesWindow.h"

#include "app/SharedLists.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace salestest {

class SalesWindowSession : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        sales::registerSalesWindows();
        const auto& d = session().database();
        testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"12", "Hardware"});
        testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"1201", "Hand Tools", "12"});
        testrows::Insert(d, "StockLevel3",
                         {"ItemCode", "ItemName", "Unit", "SellingPrice", "PurchasePrice", "Tax1RateType", "Tax1Rate",
                          "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
                         {"12010001", "Claw Hammer", "Pcs", 250.0, 180.0, true, 17.0, true, 0.0, false, "12", "1201"});
        testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "CreditLimit"},
                         {12001005, "Gamma Stores", 120, 12001, 0, 0.0});
        app::LoadAccountList(*Parent);
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    // The window of a Sales menu item (10 quotations, 50 sales tax invoices, ...).
    template <class T>
    T& open(int menuIndex)
    {
        Parent->SalMod_Click(menuIndex);
        T* w = forms::loadedChild<T>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Two hammers for Gamma Stores on the first line; the messages so far forgotten.
    void fill(sales::SalesWindow& w)
    {
        w.PartyCodeTxt.setText(QStringLiteral("12001005"));
        w.PartyNameTxt.setText(QStringLiteral("Gamma Stores"));
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(testsupport::enterCell(w.Grid, documents::kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(testsupport::enterCell(w.Grid, documents::kLineQuantity, QStringLiteral("2")));
        ASSERT_EQ(w.TExc.text().toStdString(), "500.00");
        ASSERT_EQ(w.TInc.text().toStdString(), "585.00");
        msgBox().clear();
    }
};

} // namespace salestest
