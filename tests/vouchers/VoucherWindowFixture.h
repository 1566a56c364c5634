#pragma once
// The logged-in session of the tests of the receipt, payment and journal windows: the voucher
// windows registered, a bank, a customer and a vendor account in the shared account list, and
// builders of stored vouchers and open invoices or bills. Each window is unloaded after the test.

#include "vouchers/VoucherWindows.h"

#include "app/SharedLists.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <QCoreApplication>

#include <string>

namespace vwindows {

constexpr long long kCash = 10001001;
constexpr long long kBank = 11001001;
constexpr long long kCustomer = 12001003;
constexpr long long kVendor = 21001002;

inline std::string str(const QString& s) { return s.toStdString(); }

class VoucherWindowTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        vouchers::registerVoucherWindows();
        account(kBank, "Alpha Bank", 110);
        account(11001002, "Beta Bank", 110);
        account(kCustomer, "Gamma Stores", 120);
        account(kVendor, "Delta Supplies", 210);
        app::LoadAccountList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }

    long long insert(const char* table, const QStringList& fields, const db::Params& values)
    {
        return testrows::Insert(session().database(), table, fields, values);
    }
    void account(long long code, const char* name, int type)
    {
        insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID"}, {code, name, type, code / 1000, 0});
    }
    // A stored voucher with one ledger line on `acc`, dated `day` days into the year; returns
    // its TranNo.
    long long voucher(int type, int docNo, const char* nature, long long acc = 0, double debit = 0, double credit = 0,
                      bool posted = true, bool cancel = false, int fyid = 1, int company = 1, int day = 0)
    {
        const long long t = insert("Transactions",
                                   {"DocNo", "DocNo2", "TranType", "TranDate", "Nature", "PartyCode", "PartyCode2",
                                    "FYID", "CompanyID", "Posted", "Cancel", "Balance", "Desc"},
                                   {docNo, docNo, type, Parent->FYStart.addDays(day), nature, 0, kCash, fyid, company,
                                    posted, cancel, 0, QStringLiteral("voucher %1").arg(docNo)});
        if (acc)
            insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                   {t, acc, "", debit ? db::Value(debit) : db::Value(), credit ? db::Value(credit) : db::Value()});
        return t;
    }

    // A posted sale invoice (type 31) or purchase bill (21) of the party, open for `amount`,
    // dated `day` days into the year; returns its TranNo.
    long long openItem(bool invoice, int docNo, const char* vendorInvNo, int day, double amount, double salesTax,
                       long long party)
    {
        const QDate date = Parent->FYStart.addDays(day);
        const int type = invoice ? 31 : 21;
        const long long t = insert("Transactions",
                                   {"DocNo", "DocNo2", "TranType", "TranDate", "Nature", "PartyCode", "PartyCode2",
                                    "FYID", "CompanyID", "Posted", "Cancel", "Balance", "Desc"},
                                   {docNo, docNo, type, date, "", party, 0, 1, 1, true, false, 0, "open item"});
        QStringList fields = {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TrAmountExTax",
                              "TotPayment", "FYID", "CompanyID"};
        db::Params values = {t, docNo, date, party, type, amount, salesTax, 0.0, 1, 1};
        if (!invoice) {
            fields << "VendorInvNo";
            values.push_back(QString::fromLatin1(vendorInvNo));
        }
        insert(invoice ? "AgingDr" : "AgingCr", fields, values);
        return t;
    }
};

} // namespace vwindows
