// The open items the pending invoices and pending bills dialogs list, with their sums, and the
// totals under the dialogs' grids.
#include "vouchers/PendingItems.h"
#include "vouchers/AllocationGrid.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using vouchers::OpenItemSide;

class PendingItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status status;
        database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &status);
        ASSERT_TRUE(database) << status.message().toStdString();
    }

    long long document(int type, bool posted = true, bool cancel = false, int fyid = 1)
    {
        return testrows::Insert(database, "Transactions",
                                {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel"},
                                {1, type, QDate(2023, 8, 1), fyid, 1, posted, cancel});
    }
    // One receivable (or payable) row of a document: the invoice's amount or a settlement.
    struct Row {
        double amount = 0;
        double ret = 0, payment = 0, wht = 0, flood = 0, stax = 0, adv = 0, disc = 0, total = 0;
        double exTax = 0;
        db::Value docType;  // the settled document's type; Null: the database names it
    };
    void aging(bool receivable, long long tranNo, int type, long long party, int docNo, const Row& r, int fyid = 1,
               const char* vendorInvNo = "V-1")
    {
        QStringList fields = {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TrAmountExTax",
                              "Return", "Payment", "WHTax", "FloodTax", "STax", "AdvAdj", "Discount", "TotPayment",
                              "FYID", "CompanyID", "DocType"};
        db::Params values = {tranNo, docNo, QDate(2023, 8, 1), party, type, r.amount, r.exTax, r.ret, r.payment,
                             r.wht, r.flood, r.stax, r.adv, r.disc, r.total, fyid, 1, r.docType};
        if (!receivable) {
            fields << "VendorInvNo";
            values.push_back(QString::fromLatin1(vendorInvNo));
        }
        testrows::Insert(database, receivable ? "AgingDr" : "AgingCr", fields, values);
    }
    // An invoice (31) or bill (21) of the party, posted unless told otherwise.
    long long invoice(bool receivable, long long party, int docNo, double amount, bool posted = true,
                      bool cancel = false, int fyid = 1, int type = 0)
    {
        const int t = type ? type : (receivable ? 31 : 21);
        const long long tranNo = document(t, posted, cancel, fyid);
        aging(receivable, tranNo, t, party, docNo, {.amount = amount, .exTax = amount / 10}, fyid);
        return tranNo;
    }
    // A receipt (39) or payment (29) settling the invoice.
    void settle(bool receivable, long long party, int docNo, const Row& r, bool posted = true)
    {
        const int t = receivable ? 39 : 29;
        aging(receivable, document(t, posted), t, party, docNo, r);
    }

    db::Recordset open(OpenItemSide side, long long party)
    {
        db::Recordset rs;
        const db::Status s = rs.TryOpen(vouchers::OpenItemsSql(side, party, 1, 1), database);
        EXPECT_TRUE(s) << s.message().toStdString();
        return rs;
    }
    std::vector<double> balances(OpenItemSide side, long long party)
    {
        db::Recordset rs = open(side, party);
        std::vector<double> out;
        for (; !rs.EOF(); rs.MoveNext())
            out.push_back(rs["BalAmt"].toDouble());
        return out;
    }

    std::shared_ptr<db::Database> database;
};

TEST_F(PendingItemsTest, OnlyPostedItemsOfTheYearWithABalanceAboveZeroAreListed)
{
    constexpr long long kNone = 12001001, kSettled = 12001002, kUnposted = 12001003, kEarlier = 12001004,
                        kReduced = 12001005;
    // Paid exactly, and overpaid by 10.
    invoice(true, kSettled, 1, 100);
    settle(true, kSettled, 1, {.payment = 100, .total = 100});
    invoice(true, kSettled, 2, 100);
    settle(true, kSettled, 2, {.payment = 110, .total = 110});
    // An unposted and a cancelled invoice.
    invoice(true, kUnposted, 3, 100, false);
    invoice(true, kUnposted, 4, 100, true, true);
    // An invoice of another year, and its opening row (type 11) in this one.
    invoice(true, kEarlier, 5, 700, true, false, 2);
    const long long opening = invoice(true, kEarlier, 5, 300, true, false, 1, 11);
    // A posted receipt reduces the balance, an unposted one nothing.
    invoice(true, kReduced, 6, 1000);
    settle(true, kReduced, 6, {.ret = 50, .payment = 300, .wht = 20, .flood = 5, .stax = 10, .adv = 10, .disc = 5,
                               .total = 400});
    settle(true, kReduced, 6, {.payment = 100, .total = 100}, false);

    struct Case {
        long long party;
        std::vector<double> balances;
    };
    for (const Case& c : std::vector<Case>{{kNone, {}}, {kSettled, {}}, {kUnposted, {}}, {kEarlier, {300}},
                                           {kReduced, {600}}}) {
        SCOPED_TRACE(c.party);
        EXPECT_EQ(balances(OpenItemSide::Receivable, c.party), c.balances);
    }

    db::Recordset rs = open(OpenItemSide::Receivable, kEarlier);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["TranNo"].toLongLong(), opening);

    // The eleven sums, in the dialog's order after the row's own columns.
    rs = open(OpenItemSide::Receivable, kReduced);
    const QStringList expected = {"TranNo", "DocNo", "TranDate", "PartyCode", "TrAmounts", "TrAmountsExTax",
                                  "Returns", "Payments", "WHTaxs", "FloodTaxs", "GSTaxs", "AdvAdjs", "Discounts",
                                  "TotPayments", "BalAmt", "DocType"};
    ASSERT_EQ(rs.FieldCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rs.Fields(i).Name().toLower(), expected[i].toLower());
    const std::vector<double> sums = {1000, 0, 50, 300, 20, 5, 10, 10, 5, 400, 600};
    for (int i = 0; i < static_cast<int>(sums.size()); ++i)
        EXPECT_DOUBLE_EQ(rs.Fields(4 + i).toDouble(), sums[static_cast<size_t>(i)]) << expected[4 + i].toStdString();

    const vouchers::PendingTotals t = vouchers::ComputePendingTotals(rs);
    const std::array<QString, vouchers::kPendingTotals> shown = {"1000.00", "50.00", "300.00", "20.00", "5.00",
                                                                  "10.00",   "10.00", "5.00",   "400.00", "600.00"};
    EXPECT_EQ(t.sums, shown);
    EXPECT_EQ(t.count, "1 Invoices");
    EXPECT_EQ(rs.CurrentIndex(), 0);  // the list's row stays
}

TEST_F(PendingItemsTest, EachDocumentIsAnItemOfItsOwnAndASettlementLowersTheOneItNames)
{
    constexpr long long kCustomer = 12001001, kVendor = 21001001;
    // A tax and a non-tax invoice of one number and date, and a receipt of the second.
    invoice(true, kCustomer, 5, 1000);
    invoice(true, kCustomer, 5, 500, true, false, 1, 32);
    settle(true, kCustomer, 5, {.payment = 200, .total = 200, .docType = 32});
    // A tax invoice and a journal's item of one number; a return that names no type lowers
    // the earliest item of its number, date and party.
    invoice(true, kCustomer, 6, 300);
    invoice(true, kCustomer, 6, 80, true, false, 1, 41);
    settle(true, kCustomer, 6, {.ret = 100, .total = 100});
    // Two bills of one vendor, one day and one vendor's number.
    invoice(false, kVendor, 7, 2000);
    invoice(false, kVendor, 8, 3265);
    settle(false, kVendor, 8, {.payment = 265, .total = 265, .docType = 21});

    struct Item {
        long long docNo;
        int docType;
        double balance;
        auto operator<=>(const Item&) const = default;
    };
    const auto items = [&](OpenItemSide side, long long party) {
        db::Recordset rs = open(side, party);
        std::vector<Item> out;
        for (; !rs.EOF(); rs.MoveNext())
            out.push_back({rs["DocNo"].toLongLong(), rs["DocType"].toInt(), rs["BalAmt"].toDouble()});
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(items(OpenItemSide::Receivable, kCustomer),
              (std::vector<Item>{{5, 31, 1000}, {5, 32, 300}, {6, 31, 200}, {6, 41, 80}}));
    EXPECT_EQ(items(OpenItemSide::Payable, kVendor), (std::vector<Item>{{7, 21, 2000}, {8, 21, 3000}}));
    // What the grid takes from a listed item names its document.
    const std::vector<vouchers::OpenItem> listed = vouchers::ReadOpenItems(open(OpenItemSide::Receivable, kCustomer));
    ASSERT_FALSE(listed.empty());
    const std::vector<vouchers::AllocationCell> cells = vouchers::FillFromOpenItem(listed.front(), true);
    const auto type = std::find_if(cells.begin(), cells.end(),
                                   [](const vouchers::AllocationCell& c) { return c.column == vouchers::kAgDocType; });
    ASSERT_NE(type, cells.end());
    EXPECT_EQ(type->value.toInt(), listed.front().DocType.toInt());
}

TEST_F(PendingItemsTest, TheBillSideListsABillOnceAndCountsInvoicesToo)
{
    constexpr long long kVendor = 21001001;
    invoice(false, kVendor, 40, 250);
    db::Recordset rs = open(OpenItemSide::Payable, kVendor);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(2).Name().toLower(), "vendorinvno");
    EXPECT_EQ(rs["VendorInvNo"].toString(), "V-1");
    EXPECT_EQ(vouchers::ComputePendingTotals(rs).count, "1 Invoices");

    // Nothing listed: ten zero totals; a list never opened counts as empty.
    const vouchers::PendingTotals none = vouchers::ComputePendingTotals(open(OpenItemSide::Payable, 21001009));
    for (const QString& s : none.sums)
        EXPECT_EQ(s, "0.00");
    EXPECT_EQ(none.count, "0 Invoices");
    EXPECT_EQ(vouchers::ComputePendingTotals(db::Recordset()).count, "0 Invoices");
}

} // namespace
