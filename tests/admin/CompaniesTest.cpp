// The company details, the company register, the stock-movement setting and the posting
// preference driven through their controls: what each writes, and what the session follows.
#include "admin/CompanySettings.h"
#include "admin/CompanyWindows.h"

#include "AdminWindowFixture.h"

#include "app/LoginForm.h"
#include "support/TabChain.h"

#include <memory>

namespace {

using admin::Companies;
using admin::CompanyInfo;
using admin::InventorySettings;
using admin::PostingOption;

class CompaniesTest : public admintest::AdminWindowTest {
protected:
    // Every update of a company row fails from here on.
    void refuseCompanyWrites() { refuseWrites("Companies"); }
    std::vector<int> flags() const
    {
        return {Parent->InvIGP, Parent->InvPB, Parent->InvOGP, Parent->InvDC, Parent->InvSI};
    }
};

} // namespace

// ---- My Company ---------------------------------------------------------------------------

TEST_F(CompaniesTest, MyCompanySavesTheRowAndTheSessionLines)
{
    struct Case {
        const char* fax;
        const char* gst;
        const char* ntn;
        const char* email;
        const char* tel;
        const char* bizGst;
        const char* bizNtn;
        const char* bizEMail;
    };
    const Case cases[] = {
        {"", "", "", "", "Tel: 042-111", "", "", "E-Mail: "},
        {"042-222", "17-00", "123-4", "a@b.pk", "Tel: 042-111   Fax: 042-222", "G.S.T. Regn. No: 17-00",
         "N.T.N.: 123-4", "E-Mail: a@b.pk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tel);
        CompanyInfo& w = open<CompanyInfo>();
        EXPECT_EQ(w.Info[0].text(), "My Company");
        w.Info[0].setText("Acme Traders");
        w.Info[1].setText("1 Mall Road");
        w.Info[2].setText("042-111");
        w.Info[3].setText(c.fax);
        w.Info[5].setText(c.email);
        w.Info[4].setText("acme.pk");
        w.Info[7].setText(c.gst);
        w.Info[6].setText(c.ntn);
        w.Info[8].setText("Hardware");
        w.SaveBttn_Click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_TRUE(msgBox().empty());
        EXPECT_EQ(Parent->BizName, "Acme Traders");
        EXPECT_EQ(Parent->BizAdd, "1 Mall Road");
        EXPECT_EQ(Parent->BizTel, c.tel);
        EXPECT_EQ(Parent->BizEMail, c.bizEMail);
        EXPECT_EQ(Parent->BizGST, c.bizGst);
        EXPECT_EQ(Parent->BizNTN, c.bizNtn);
        EXPECT_EQ(company(1, "fax").toString(), c.fax);
        EXPECT_EQ(company(1, "SalesTaxReg").toString(), c.gst);
        EXPECT_EQ(company(1, "website").toString(), "acme.pk");
        EXPECT_EQ(company(1, "description").toString(), "Hardware");
        session().execute(db::Sql("UPDATE Companies SET name = 'My Company' WHERE CompanyID = 1"));
    }
    EXPECT_EQ(company(2, "name").toString(), "Company 2");  // only the current company's row
    EXPECT_EQ(company(2, "address").toString(), "");
}

TEST_F(CompaniesTest, MyCompanyCancelAndTheCloseBoxLeaveRowAndSession)
{
    for (const bool closeBox : {false, true}) {
        CompanyInfo& w = open<CompanyInfo>();
        w.Info[0].setText("Typed");
        w.Info[3].setText("999");
        if (closeBox)
            EXPECT_TRUE(w.unload(forms::vbFormControlMenu));
        else
            w.CancelBttn_Click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(company(1, "name").toString(), "My Company");
        EXPECT_EQ(company(1, "fax").toString(), "");
        EXPECT_EQ(Parent->BizName, "My Company");
        EXPECT_EQ(Parent->BizTel, "Tel: ");
    }
}

// ---- The register ---------------------------------------------------------------------------

TEST_F(CompaniesTest, RegisterMarksCompanyThreeInactiveAndTheLoginDropsIt)
{
    session().execute(db::Sql("UPDATE Companies SET active = 0 WHERE CompanyID = 3"));
    Companies& w = open<Companies>();
    EXPECT_EQ(w.CoList.listCount(), 5);
    EXPECT_EQ(w.CompID.text(), "1");
    EXPECT_FALSE(w.StatusOpt.isEnabled());  // the current company
    w.CoList.setBoundText("3");
    w.CoList_Click();
    EXPECT_EQ(w.Info[0].text(), "Company 3");
    EXPECT_TRUE(w.StatusOpt.isEnabled());
    w.StatusOpt.setValue(forms::CheckBox::vbChecked);
    w.SaveBttn_Click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(company(3, "active").toInt(), 1);

    app::LoginForm login;
    login.load();
    EXPECT_EQ(login.CompanyList.listCount(), 1);
    EXPECT_EQ(login.CompanyList.text(), "My Company");
    login.unload();
}

// Tab walks the company's details in the order of their rows, the register from its list and
// the details through the Inactive box of a company one is not logged into, to Save and Cancel;
// Shift+Tab walks them back.
TEST_F(CompaniesTest, TabWalksTheDetailsInTheOrderOfTheirRows)
{
    const QStringList details{"Info[0]", "Info[1]", "Info[2]", "Info[3]", "Info[5]",
                              "Info[4]", "Info[7]", "Info[6]", "Info[8]"};
    const QStringList mine = QStringList(details) << "SaveBttn" << "CancelBttn";
    CompanyInfo& info = open<CompanyInfo>();
    EXPECT_TRUE(testsupport::tabWalksInOrder(info.Info[0], mine));

    const QStringList listed = QStringList{"CoList"} << details << "StatusOpt" << "SaveBttn" << "CancelBttn";
    Companies& w = open<Companies>();
    w.CoList.setBoundText("3");
    w.CoList_Click();
    EXPECT_TRUE(testsupport::tabWalksInOrder(w.CoList, listed));
}

TEST_F(CompaniesTest, RegisterLeavesTheSessionAndDropsTypingOfACompanyLeft)
{
    Companies& w = open<Companies>();
    w.Info[0].setText("Renamed Here");
    w.SaveBttn_Click();
    EXPECT_EQ(company(1, "name").toString(), "Renamed Here");
    EXPECT_EQ(Parent->BizName, "My Company");
    EXPECT_EQ(w.CoList.text(), "Renamed Here");

    w.CoList.setBoundText("2");
    w.CoList_Click();
    w.Info[1].setText("typed, not saved");
    w.CoList.setBoundText("4");
    w.CoList_Click();
    w.SaveBttn_Click();  // company 4 as stored
    EXPECT_EQ(company(2, "address").toString(), "");
    EXPECT_EQ(company(4, "active").toInt(), 1);

    w.CoList.setBoundText("2");
    w.CoList_Click();
    EXPECT_EQ(w.Info[1].text(), "");
    w.Info[1].setText("typed again");
    w.CancelBttn_Click();
    EXPECT_EQ(company(2, "address").toString(), "");
}

// ---- Stock movement -------------------------------------------------------------------------

TEST_F(CompaniesTest, StockMovementOpensOnTheStoredCodeAndSavesTheChosenOne)
{
    struct Case {
        const char* name;
        db::Value stored;
        int openIn, openOut;      // the options shown (0: none)
        int chooseIn, chooseOut;  // chosen before Save (0: left as shown)
        const char* saved;  // the stored code as text ("" for an empty column)
        std::vector<int> flags;
    };
    const std::vector<int> before{7, 7, 7, 7, 7};
    const Case cases[] = {
        {"12 unchanged", 12, 1, 2, 0, 0, "12", {0, 1, 1, 0, 1}},
        {"purchases and invoices", 12, 1, 2, 2, 3, "23", {1, 0, 1, 1, 0}},
        {"0 opens empty", 0, 0, 0, 0, 0, "0", before},
        {"empty column, one group chosen", db::Value(), 0, 0, 2, 0, "", before},
        {"gate passes both ways", 22, 2, 2, 1, 1, "11", {0, 1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().execute(db::Sql("UPDATE Companies SET StockMovement = ? WHERE CompanyID = 1", {c.stored}));
        session().execute(db::Sql("UPDATE Companies SET StockMovement = 13 WHERE CompanyID = 2"));
        Parent->InvIGP = Parent->InvPB = Parent->InvOGP = Parent->InvDC = Parent->InvSI = 7;
        InventorySettings& w = open<InventorySettings>();
        for (int digit = 1; digit <= 2; ++digit)
            EXPECT_EQ(w.InvIn[static_cast<size_t>(digit)].value(), digit == c.openIn) << digit;
        for (int digit = 1; digit <= 3; ++digit)
            EXPECT_EQ(w.InvOut[static_cast<size_t>(digit)].value(), digit == c.openOut) << digit;
        if (c.chooseIn)
            w.InvIn[static_cast<size_t>(c.chooseIn)].setValue(true);
        if (c.chooseOut)
            w.InvOut[static_cast<size_t>(c.chooseOut)].setValue(true);
        w.SaveBttn_Click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_TRUE(msgBox().empty());
        EXPECT_EQ(company(1, "StockMovement").toString(), c.saved);
        EXPECT_EQ(company(2, "StockMovement").toInt(), 13);
        EXPECT_EQ(flags(), c.flags);
    }
}

TEST_F(CompaniesTest, StockMovementCancelAndTheCloseBoxWriteNothing)
{
    session().execute(db::Sql("UPDATE Companies SET StockMovement = 12 WHERE CompanyID = 1"));
    const std::vector<int> before = flags();
    for (const bool closeBox : {false, true}) {
        InventorySettings& w = open<InventorySettings>();
        w.InvIn[2].setValue(true);
        w.InvOut[3].setValue(true);
        if (closeBox)
            EXPECT_TRUE(w.unload(forms::vbFormControlMenu));
        else
            w.CancelBttn_Click();
        EXPECT_EQ(company(1, "StockMovement").toInt(), 12);
        EXPECT_EQ(flags(), before);
    }
}

// ---- Posting preference -----------------------------------------------------------------------

TEST_F(CompaniesTest, PostingPreferenceSavesTheBoxAndTheSessionFollows)
{
    ASSERT_EQ(company(1, "Status").toInt(), 1);
    PostingOption& w = open<PostingOption>();
    EXPECT_EQ(w.OptCheck.value(), forms::CheckBox::vbChecked);
    w.OptCheck.setValue(forms::CheckBox::vbUnchecked);
    w.SaveBttn_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(company(1, "Status").toInt(), 0);
    EXPECT_EQ(company(2, "Status").toInt(), 1);
    EXPECT_EQ(Parent->AutoPost, 0);

    for (const bool closeBox : {false, true}) {
        PostingOption& again = open<PostingOption>();
        EXPECT_EQ(again.OptCheck.value(), forms::CheckBox::vbUnchecked);
        again.OptCheck.setValue(forms::CheckBox::vbChecked);
        if (closeBox)
            EXPECT_TRUE(again.unload(forms::vbFormControlMenu));
        else
            again.CancelBttn_Click();
        EXPECT_EQ(company(1, "Status").toInt(), 0);
        EXPECT_EQ(Parent->AutoPost, 0);
    }
}

// ---- A write that fails -------------------------------------------------------------------------

TEST_F(CompaniesTest, AFailedWriteIsToldAndLeavesTheSessionAsItWas)
{
    refuseCompanyWrites();
    const std::vector<int> before = flags();
    {
        InventorySettings& w = open<InventorySettings>();
        w.InvIn[1].setValue(true);
        w.InvOut[2].setValue(true);
        w.SaveBttn_Click();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(flags(), before);
        EXPECT_EQ(company(1, "StockMovement").toInt(), 23);
    }
    {
        PostingOption& w = open<PostingOption>();
        w.OptCheck.setValue(forms::CheckBox::vbUnchecked);
        w.SaveBttn_Click();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(Parent->AutoPost, 1);
        EXPECT_EQ(company(1, "Status").toInt(), 1);
    }
    {
        CompanyInfo& w = open<CompanyInfo>();
        w.Info[0].setText("Not Stored");
        w.SaveBttn_Click();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.Info[0].text(), "Not Stored");
        EXPECT_EQ(Parent->BizName, "My Company");
    }
    ASSERT_EQ(msgBox().count(), 3);
    for (const auto& box : msgBox().boxes()) {
        EXPECT_EQ(box.title, "Cannot Save");
        EXPECT_TRUE(box.text.contains("nothing of it has been written")) << box.text.toStdString();
    }
}
