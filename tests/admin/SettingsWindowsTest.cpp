// The print layout settings, the password change, the currency settings and the logo, driven
// through their controls: what each writes, what the session follows, and what a refused or
// failed change leaves as it was.
#include "admin/AdminWindows.h"
#include "admin/CurrencySettings.h"
#include "admin/LogoSetting.h"
#include "admin/Password.h"
#include "admin/PrintSettings.h"

#include "AdminWindowFixture.h"

#include "app/Passwords.h"
#include "platform/forms/CommonDialog.h"
#include "support/TabChain.h"

#include <QByteArray>
#include <QFile>

#include <memory>

namespace {

using admin::PrintSettings;
using admin::PrintSettingsKind;

class SettingsWindowsTest : public admintest::AdminWindowTest {
protected:
    void setCompany(int id, const char* column, const db::Value& v)
    {
        session().execute(
            db::Sql(QStringLiteral("UPDATE Companies SET %1 = ? WHERE CompanyID = ?").arg(QLatin1String(column)), {v, id}));
    }
};

} // namespace

// ---- Print layout settings --------------------------------------------------------------------

TEST_F(SettingsWindowsTest, InvoiceSettingsChecksTheMarginAndStoresTheChosenLayout)
{
    struct Case {
        const char* margin;
        int size, type;        // the options chosen (InvSize, InvType)
        bool letterhead;
        const char* refusal;   // nullptr: saved
        int sif, sitm;         // stored afterwards
        int type_, tm;         // Parent.InvoiceType, Parent.InvoiceTM afterwards
    };
    const Case cases[] = {
        {"300", 2, 2, true, nullptr, 17, 300, 17, 300},
        {"4000", 2, 2, true, nullptr, 17, 4000, 17, 4000},
        {"299", 2, 2, true, "Please enter a value between 300 and 4000", 1, 1440, 1, 1440},
        {"4001", 2, 2, true, "Please enter a value between 300 and 4000", 1, 1440, 1, 1440},
        {"", 2, 2, true, "Please enter a numeric value between 300 and 4000", 1, 1440, 1, 1440},
        {"1440", 2, 2, true, nullptr, 17, 1440, 17, 1440},
        {"2000", 4, 1, false, nullptr, 4, 2000, 4, 1440},  // the margin stored, not followed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        setCompany(1, "SIF", 1);
        setCompany(1, "SITM", 1440);
        Parent->InvoiceType = 1;
        Parent->InvoiceTM = 1440;
        msgBox().clear();
        PrintSettings& w = open<PrintSettings>(PrintSettingsKind::Invoice);
        EXPECT_EQ(w.windowTitle(), "Sale Invoice Settings");
        EXPECT_TRUE(w.InvSize[1].value());
        EXPECT_TRUE(w.InvType[1].value());
        EXPECT_FALSE(w.TM.isVisibleTo(&w));
        w.InvSize[static_cast<size_t>(c.size)].setValue(true);
        w.InvType[static_cast<size_t>(c.type)].setValue(true);
        w.HeadCheck.setValue(c.letterhead ? 1 : 0);
        EXPECT_EQ(w.TM.isVisibleTo(&w), c.letterhead);
        w.TM.setText(QString::fromLatin1(c.margin));
        w.SaveBttn_Click();
        if (c.refusal) {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(msgBox().last().text, c.refusal);
            EXPECT_EQ(msgBox().last().title, "Cannot Save");
            EXPECT_EQ(msgBox().last().icon, forms::vbInformation);
            EXPECT_TRUE(w.isLoaded());
        } else {
            EXPECT_TRUE(msgBox().empty());
            EXPECT_FALSE(w.isLoaded());
        }
        EXPECT_EQ(company(1, "SIF").toInt(), c.sif);
        EXPECT_EQ(company(1, "SITM").toInt(), c.sitm);
        EXPECT_EQ(Parent->InvoiceType, c.type_);
        EXPECT_EQ(Parent->InvoiceTM, c.tm);
    }
    // The A5 portrait layout reopens on "Do Not Print DIscount Column".
    PrintSettings& again = open<PrintSettings>(PrintSettingsKind::Invoice);
    EXPECT_TRUE(again.InvSize[4].value());
    EXPECT_TRUE(again.InvType[2].value());
    EXPECT_EQ(again.InvType[2].caption(), "Do Not Print DIscount Column");
    EXPECT_EQ(again.HeadCheck.value(), 0);
}

TEST_F(SettingsWindowsTest, EachSettingsWindowOpensOnItsStoredNumber)
{
    struct Case {
        PrintSettingsKind kind;
        const char* column;
        int stored;
        const char* caption;     // the option shown selected ("" none)
        bool letterhead;
    };
    const Case cases[] = {
        {PrintSettingsKind::InvoiceTax, "SIFtax", 13, "Sales Tax Invoice", true},
        {PrintSettingsKind::Quote, "QF", 12, "Do Not Print Sales Tax Columns", true},
        {PrintSettingsKind::PurchaseOrder, "POF", 2, "", true},
        {PrintSettingsKind::DeliveryChallan, "DCF", 1, "", false},
        {PrintSettingsKind::Invoice, "SIF", 9, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        setCompany(1, c.column, c.stored);
        PrintSettings& w = open<PrintSettings>(c.kind);
        QString selected;
        for (auto* options : {&w.InvSize, &w.InvType})
            for (forms::OptionButton& o : *options)
                if (o.value())
                    selected += o.caption();
        EXPECT_EQ(selected, c.caption);
        EXPECT_EQ(w.HeadCheck.value(), c.letterhead ? 1 : 0);
        EXPECT_EQ(w.TM.isVisibleTo(&w), c.letterhead);
        EXPECT_EQ(w.TM.text(), "1440");
        w.CancelBttn_Click();
    }
}

TEST_F(SettingsWindowsTest, SettingsSaveTheirOwnRowAndMembersOnly)
{
    // A stored 9 shows no variant: Save keeps it, stores the margin, and sets the margin member
    // with letterhead ticked.
    setCompany(1, "SIF", 9);
    Parent->InvoiceType = 9;
    PrintSettings& nine = open<PrintSettings>(PrintSettingsKind::Invoice);
    nine.HeadCheck.setValue(1);
    nine.TM.setText("2500");
    nine.SaveBttn_Click();
    EXPECT_EQ(company(1, "SIF").toInt(), 9);
    EXPECT_EQ(company(1, "SITM").toInt(), 2500);
    EXPECT_EQ(Parent->InvoiceType, 9);
    EXPECT_EQ(Parent->InvoiceTM, 2500);

    // A stored margin out of range refuses the save while it is hidden, too.
    setCompany(1, "QTM", 0);
    PrintSettings& zero = open<PrintSettings>(PrintSettingsKind::Quote);
    EXPECT_FALSE(zero.TM.isVisibleTo(&zero));
    zero.SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, "Please enter a value between 300 and 4000");
    EXPECT_TRUE(zero.isLoaded());
    setCompany(1, "QTM", 1440);
    msgBox().clear();

    // The challan unticked stores 1 and keeps Parent.DCTM.
    setCompany(1, "DCF", 2);
    Parent->DCType = 2;
    Parent->DCTM = 777;
    PrintSettings& dc = open<PrintSettings>(PrintSettingsKind::DeliveryChallan);
    EXPECT_EQ(dc.windowTitle(), "Delivery Challan Settings");
    dc.HeadCheck.setValue(0);
    dc.TM.setText("900");
    dc.SaveBttn_Click();
    EXPECT_EQ(company(1, "DCF").toInt(), 1);
    EXPECT_EQ(company(1, "DCTM").toInt(), 900);
    EXPECT_EQ(Parent->DCType, 1);
    EXPECT_EQ(Parent->DCTM, 777);

    // Cancel writes nothing.
    PrintSettings& quote = open<PrintSettings>(PrintSettingsKind::Quote);
    quote.InvType[2].setValue(true);
    quote.HeadCheck.setValue(1);
    quote.TM.setText("3000");
    quote.CancelBttn_Click();
    EXPECT_FALSE(quote.isLoaded());
    EXPECT_EQ(company(1, "QF").toInt(), 1);
    EXPECT_EQ(company(1, "QTM").toInt(), 1440);
    EXPECT_EQ(Parent->QuoteType, 1);

    // Logged into company 4, only its row is written.
    Parent->CompanyID = 4;
    PrintSettings& po = open<PrintSettings>(PrintSettingsKind::PurchaseOrder);
    po.HeadCheck.setValue(1);
    po.TM.setText("2222");
    po.SaveBttn_Click();
    EXPECT_EQ(company(4, "POF").toInt(), 2);
    EXPECT_EQ(company(4, "POTM").toInt(), 2222);
    for (const int other : {1, 2, 3, 5}) {
        EXPECT_EQ(company(other, "POF").toInt(), 1) << other;
        EXPECT_EQ(company(other, "POTM").toInt(), 1440) << other;
    }
    EXPECT_EQ(Parent->POType, 2);
    EXPECT_EQ(Parent->POTM, 2222);
}

TEST_F(SettingsWindowsTest, AFailedSettingsWriteIsToldAndLeavesTheSession)
{
    refuseWrites("Companies");
    Parent->InvoiceTypeTax = 3;
    Parent->InvoiceTMTax = 1440;
    PrintSettings& w = open<PrintSettings>(PrintSettingsKind::InvoiceTax);
    w.InvType[1].setValue(true);
    w.HeadCheck.setValue(1);
    w.TM.setText("2000");
    w.SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(Parent->InvoiceTypeTax, 3);
    EXPECT_EQ(Parent->InvoiceTMTax, 1440);
    EXPECT_EQ(company(1, "SIFtax").toInt(), 3);
}

TEST_F(SettingsWindowsTest, TheMarginBoxTakesFourDigitsAndBackspace)
{
    PrintSettings& w = open<PrintSettings>(PrintSettingsKind::Invoice);
    w.TM.setText("12");
    const std::pair<int, int> keys[] = {{'5', '5'}, {'x', 0}, {'-', 0}, {'\b', '\b'}};
    for (const auto& [key, kept] : keys) {
        int k = key;
        w.TM_KeyPress(k);
        EXPECT_EQ(k, kept) << key;
    }
    EXPECT_EQ(w.TM.maxLength(), 4);
}

// ---- Password ---------------------------------------------------------------------------------

namespace {

class PasswordTest : public SettingsWindowsTest {
protected:
    void SetUp() override
    {
        SettingsWindowsTest::SetUp();
        addUser(4, "Clerk", "Secret ");
    }
    void addUser(int id, const char* name, const char* password)
    {
        const std::optional<QString> hash = app::HashPassword(QString::fromLatin1(password), app::HashStrength::Minimum);
        ASSERT_TRUE(hash);
        session().execute(db::Sql("DELETE FROM Users WHERE UserID = ?", {id}));
        testrows::Insert(session().database(), "Users", {"UserID", "UserName", "Password", "Notes"},
                         {id, name, *hash, ""});
    }
    QString stored(int id) { return scalar(db::Sql("SELECT Password FROM Users WHERE UserID = ?", {id})).toString(); }
    admin::Password& openPassword()
    {
        admin::Password& w = open<admin::Password>();
        w.hashStrength = app::HashStrength::Minimum;
        return w;
    }
};

class OperatorPasswordTest : public PasswordTest {
    int sessionUser() const override { return 4; }
};

} // namespace

TEST_F(PasswordTest, TheAdministratorChangesAnotherUsersPasswordWithItsCurrentOne)
{
    const QString adminBefore = stored(1);
    admin::Password& w = openPassword();
    EXPECT_EQ(w.UserCombo.text(), "Administrator");
    EXPECT_TRUE(w.UserCombo.isEnabled());
    EXPECT_TRUE(w.DataPwd.text().isEmpty());
    w.UserCombo.setBoundText("4");
    EXPECT_TRUE(w.DataPwd.text().isEmpty());  // no box holds a password

    struct Attempt {
        const char* old;
        const char* typed;
        const char* retyped;
        const char* title;  // the box shown ("": none, the change is written)
        const char* text;
        const char* leftOld;
        const char* leftNew;
    };
    const Attempt attempts[] = {
        // "Secret" without its trailing blank is another password: all three boxes cleared.
        {"Secret", "new one", "new one", "Wrong Password", "The old password provided is incorrect! Please try again!", "",
         ""},
        // A mismatch clears the two new boxes only.
        {"Secret ", "new one", "new One", "Password Mismatch", "Please re-type your new password!", "Secret ", ""},
        {"Secret ", "new one", "new one", "", "", "", ""},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.old);
        msgBox().clear();
        w.OldPwd.setText(QString::fromLatin1(a.old));
        w.NewPwd.setText(QString::fromLatin1(a.typed));
        w.NewPwd2.setText(QString::fromLatin1(a.retyped));
        w.ChangePwd_Click();
        if (!*a.title) {
            EXPECT_TRUE(msgBox().empty());
            break;
        }
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(msgBox().last().title, a.title);
        EXPECT_EQ(msgBox().last().text, a.text);
        EXPECT_EQ(msgBox().last().icon, forms::vbInformation);
        EXPECT_EQ(w.OldPwd.text(), a.leftOld);
        EXPECT_EQ(w.NewPwd.text(), a.leftNew);
        EXPECT_EQ(w.NewPwd2.text(), "");
        EXPECT_TRUE(w.isLoaded());
    }
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(stored(4).startsWith("$argon2"));
    EXPECT_TRUE(app::PasswordMatches("new one", stored(4)));
    EXPECT_FALSE(app::PasswordMatches("Secret ", stored(4)));
    EXPECT_EQ(stored(1), adminBefore);
}

// Tab walks the user list, the old password, the new one and its re-typing, then Save and
// Cancel; Shift+Tab walks them back.
TEST_F(PasswordTest, TabWalksTheUserAndThePasswordsInTheirOrder)
{
    admin::Password& w = openPassword();
    const QStringList order{"UserCombo", "OldPwd", "NewPwd", "NewPwd2", "ChangePwd", "CancelBttn"};
    EXPECT_TRUE(testsupport::tabWalksInOrder(w.UserCombo, order));
}

TEST_F(PasswordTest, AnEmptyPasswordIsStoredHashedAndCancelWritesNothing)
{
    admin::Password& w = openPassword();
    w.CancelBttn_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(stored(1), "");

    admin::Password& again = openPassword();
    again.ChangePwd_Click();  // the administrator's empty password, to an empty one
    EXPECT_TRUE(msgBox().empty());
    EXPECT_TRUE(stored(1).startsWith("$argon2"));
    EXPECT_TRUE(app::PasswordMatches("", stored(1)));
}

TEST_F(PasswordTest, AFailedPasswordWriteIsTold)
{
    refuseWrites("Users");
    admin::Password& w = openPassword();
    w.NewPwd.setText("x");
    w.NewPwd2.setText("x");
    w.ChangePwd_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(stored(1), "");
}

TEST_F(OperatorPasswordTest, AnOperatorChangesOnlyHisOwn)
{
    admin::Password& w = openPassword();
    EXPECT_EQ(w.UserCombo.text(), "Clerk");
    EXPECT_FALSE(w.UserCombo.isEnabled());
    w.OldPwd.setText("Secret ");
    w.NewPwd.setText("mine");
    w.NewPwd2.setText("mine");
    w.ChangePwd_Click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_TRUE(app::PasswordMatches("mine", stored(4)));
    EXPECT_EQ(stored(1), "");
}

// ---- Currency ---------------------------------------------------------------------------------

namespace {

class CurrencyTest : public SettingsWindowsTest {
protected:
    QString currency(const char* country, const QString& column)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM Currencies WHERE Country = ?").arg(column),
                              {QString::fromLatin1(country)}))
            .toString();
    }
};

} // namespace

TEST_F(CurrencyTest, ChoosingACountryFillsItsCurrencyAndSaveWritesAllThree)
{
    admin::CurrencySettings& w = open<admin::CurrencySettings>();
    EXPECT_EQ(w.CountryList.text(), "Pakistan");
    EXPECT_EQ(w.CName.text(), "Rupees");
    EXPECT_EQ(w.CSymbol.text(), "Rs.");
    EXPECT_EQ(w.CSymbol.maxLength(), 3);

    w.CountryList.setText("Canada");
    w.CountryList_Click();
    EXPECT_EQ(w.CName.text(), "Canadian Dollars");
    EXPECT_EQ(w.CSymbol.text(), "C$");
    w.CName.setText("Dollars d'Canada");
    w.SaveBttn_Click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(company(1, "country").toString(), "Canada");
    EXPECT_EQ(company(1, "currencyname").toString(), "Dollars d'Canada");
    EXPECT_EQ(company(1, "ccode").toString(), "C$");
    EXPECT_EQ(currency("Canada", admin::CurrencyNameColumn()), "Dollars d'Canada");
    EXPECT_EQ(currency("Canada", admin::CurrencySymbolColumn()), "C$");
    EXPECT_EQ(currency("Pakistan", admin::CurrencySymbolColumn()), "Rs.");
    EXPECT_EQ(Parent->CurrencyName, "Dollars d'Canada");
    EXPECT_EQ(Parent->CurrencySymbol, "C$");
    EXPECT_EQ(company(2, "country").toString(), "Pakistan");

    // The stored country's symbol alone: its row follows too.
    admin::CurrencySettings& again = open<admin::CurrencySettings>();
    EXPECT_EQ(again.CountryList.text(), "Canada");
    again.CSymbol.setText("CA$");
    EXPECT_EQ(again.CSymbol.text(), "CA$");
    again.SaveBttn_Click();
    EXPECT_EQ(currency("Canada", admin::CurrencySymbolColumn()), "CA$");
    EXPECT_EQ(Parent->CurrencySymbol, "CA$");
}

TEST_F(CurrencyTest, CancelAndTheCloseBoxLeaveRowsAndSession)
{
    for (const bool closeBox : {false, true}) {
        admin::CurrencySettings& w = open<admin::CurrencySettings>();
        w.CountryList.setText("China");
        w.CountryList_Click();
        w.CSymbol.setText("Y");
        if (closeBox)
            ASSERT_TRUE(w.unload(forms::vbFormControlMenu));
        else
            w.CancelBttn_Click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(company(1, "country").toString(), "Pakistan");
        EXPECT_EQ(company(1, "ccode").toString(), "Rs.");
        EXPECT_EQ(currency("China", admin::CurrencySymbolColumn()), "CNY");
        EXPECT_EQ(Parent->CurrencySymbol, "Rs.");
    }
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(CurrencyTest, NoCountryChangesNoCurrencyRowAndAFailedWriteChangesNothing)
{
    setCompany(1, "country", "Atlantis");
    admin::CurrencySettings& w = open<admin::CurrencySettings>();
    EXPECT_FALSE(w.CountryList.matchedWithList());
    w.CSymbol.setText("At");
    w.SaveBttn_Click();
    EXPECT_EQ(company(1, "ccode").toString(), "At");
    EXPECT_EQ(scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM Currencies WHERE [%1] = 'At'")
                                 .arg(admin::CurrencySymbolColumn())))
                  .toInt(),
              0);
    EXPECT_EQ(currency("Pakistan", admin::CurrencySymbolColumn()), "Rs.");

    // A refused country row rolls the company row back too.
    refuseWrites("Currencies");
    admin::CurrencySettings& again = open<admin::CurrencySettings>();
    again.CountryList.setText("China");
    again.CountryList_Click();
    again.SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    EXPECT_TRUE(again.isLoaded());
    EXPECT_EQ(company(1, "ccode").toString(), "At");
    EXPECT_EQ(Parent->CurrencySymbol, "At");
}

// ---- Logo -------------------------------------------------------------------------------------

namespace {

// A one-pixel GIF: a logo of another kind under the .jpg name is read by its content.
const char* const kLogoGif = "R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==";

class LogoTest : public SettingsWindowsTest {
protected:
    QString file(const char* name) { return session().folder() + QLatin1Char('/') + QLatin1String(name); }
    void write(const char* name, const QByteArray& bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const char* name)
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(LogoTest, AGifBecomesTheCompanysLogoAndDoNotShowDeletesIt)
{
    Parent->CompanyID = 2;
    const QByteArray gif = QByteArray::fromBase64(kLogoGif);
    write("picked.gif", gif);
    write("mylogo1.jpg", "company one");
    admin::LogoSetting& w = open<admin::LogoSetting>();
    EXPECT_TRUE(w.Lbl.isVisibleTo(&w));
    EXPECT_FALSE(w.LogoImg.isVisibleTo(&w));

    forms::FileDialogScript dialog;
    dialog.cancel();
    w.NewBttn_Click();
    EXPECT_FALSE(QFile::exists(file("mylogo2.jpg")));

    dialog.choose(file("picked.gif"));
    w.NewBttn_Click();
    ASSERT_EQ(dialog.shown().size(), 2);
    EXPECT_EQ(dialog.shown()[1].title, "Select Logo (.jpg Pictures Only)");
    EXPECT_EQ(dialog.shown()[1].filter, "Pictures|*.jpg; *.gif");
    EXPECT_EQ(dialog.shown()[1].initDir, QDir::homePath());
    EXPECT_EQ(read("mylogo2.jpg"), gif);
    EXPECT_TRUE(w.LogoImg.isVisibleTo(&w));
    EXPECT_FALSE(w.Lbl.isVisibleTo(&w));
    EXPECT_FALSE(w.LogoImg.picture().isNull());

    // The current logo chosen again stays.
    dialog.choose(file("mylogo2.jpg"));
    w.NewBttn_Click();
    EXPECT_EQ(read("mylogo2.jpg"), gif);

    // A file that is no picture keeps the old logo and says so.
    write("notes.jpg", "not a picture");
    dialog.choose(file("notes.jpg"));
    w.NewBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    EXPECT_EQ(read("mylogo2.jpg"), gif);
    EXPECT_TRUE(w.LogoImg.isVisibleTo(&w));

    ASSERT_EQ(w.cancelButton(), &w.NoLogoBttn);
    w.NoLogoBttn_Click();
    EXPECT_FALSE(QFile::exists(file("mylogo2.jpg")));
    EXPECT_TRUE(w.Lbl.isVisibleTo(&w));
    w.NoLogoBttn_Click();  // without a logo: nothing
    EXPECT_EQ(msgBox().count(), 1);
    EXPECT_EQ(read("mylogo1.jpg"), "company one");
}

// ---- Where they open from ----------------------------------------------------------------------

TEST_F(SettingsWindowsTest, TheButtonsAndMenuItemsOpenTheirWindows)
{
    admin::registerAdminWindows();
    forms::ModalScript modal;
    for (const char* name : {"InvoiceSettings", "InvoiceSettingsTax", "QuoteSettings", "POSettings", "DCSettings"})
        EXPECT_TRUE(Parent->OpenWindow(QString::fromLatin1(name))) << name;
    Parent->Gen_Click(70);
    Parent->Gen_Click(100);
    Parent->Gen_Click(25);
    EXPECT_EQ(modal.shown(), (QStringList{"InvoiceSettings", "InvoiceSettingsTax", "QuoteSettings", "POSettings",
                                          "DCSettings", "Password", "CurrencySettings", "LogoSetting"}));
    EXPECT_TRUE(msgBox().empty());
}
