#pragma once
// A logged-in session with the report windows registered, the shared account list loaded and
// the helpers of ReportRows.h.

#include "ReportRows.h"

#include "reports/ReportWindows.h"

#include "app/Parent.h"

#include "platform/forms/Timer.h"
#include "support/Session.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace reportstest {

class ReportsTest : public ReportRows<testsupport::SessionTest> {
protected:
    void SetUp() override
    {
        ReportRows::SetUp();
        reports::registerReportWindows();
        Parent->AccTimer_Timer();
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();
    }

    // A customer and the item A1, read into the shared lists with whatever the test added
    // before, and one sale of A1 to the customer on the year's fourth day: a debit of 20.00 to
    // the cash account and a stock line of two A1.
    void saleOfA1To(long long customer)
    {
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID"}, {customer, "Buyer", 120});
        testrows::InsertItem(database(), "A1", 10);
        Parent->AccTimer.setEnabled(true);
        Parent->AccTimer_Timer();
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();
        const long long t = testrows::Insert(
            database(), "Transactions",
            {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger", "PartyCode2", "TrAmount"},
            {1, day(3), 31, 1, 1, true, false, false, customer, 20.0});
        testrows::Insert(database(), "SubTransactions", {"TranNo", "AccCode", "Debit"}, {t, 10001001, 20.0});
        testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockOut", "TotalInclTax", "LocationID"},
                         {t, "A1", 2.0, 20.0, 1});
    }
};

} // namespace reportstest
