// The settlement reports' queries and totals on a fresh database: by invoice and bill (the
// invoice rows with the sums of their open items, the rows of one item), by party, and the
// totals boxes' text.
#include "SettlementRows.h"

#include "reports/rules/Settlement.h"

#include <gtest/gtest.h>

namespace {

using reports::AgingSide;
using reports::SettlementFilter;
using settlementtest::kBuyerOne;
using settlementtest::kDealerParty;
using settlementtest::kMillSupplier;

class SettlementRules : public settlementtest::SettlementRows<reportstest::ReportRulesTest> {
protected:
    QStringList invoices(AgingSide side, const SettlementFilter& f, const QStringList& fields)
    {
        return rows(open(reports::SettlementInvoicesSql(side, f, 1, 1)), fields);
    }
    // The rows of the item that the boxes of each invoice row would name.
    QList<QStringList> itemsOfInvoices(AgingSide side, const QStringList& fields)
    {
        const db::Recordset list = open(reports::SettlementInvoicesSql(side, {}, 1, 1));
        QList<QStringList> out;
        for (int r = 0; r < list.RecordCount(); ++r) {
            const auto text = [&](const char* f) { return list.ValueAt(r, list.FieldIndex(f)).toString(); };
            const bool bills = side == AgingSide::Payables;
            const std::optional<reports::SettlementItem> item = reports::SettlementItemOf(
                side, {.number = text(bills ? "VendorInvNo" : "DocNo"), .date = text("TranDate"),
                       .party = text("PartyCode"), .docType = text("DocType"), .billNo = text("DocNo")});
            EXPECT_TRUE(item);
            out << (item ? rows(open(reports::SettlementRowsSql(side, *item, 1, 1)), fields) : QStringList());
        }
        return out;
    }
    QStringList parties(AgingSide side, const SettlementFilter& f, const QStringList& fields)
    {
        return rows(open(reports::SettlementPartiesSql(side, f, 1, 1)), fields);
    }
    static SettlementFilter period(QDate from, QDate to)
    {
        return {.periodOn = true, .from = from, .to = to};
    }
};

const QStringList kInvoiceSums{"DocNo",  "TrAmounts", "Payments",  "Returns",     "WHTaxs", "FloodTaxs",
                               "STaxs",  "AdvAdjs",   "Discounts", "TotPayments", "BalAmt"};

// ---- By invoice -------------------------------------------------------------------------------

TEST_F(SettlementRules, AnInvoiceShowsTheSumsOfItsItemAndWhatIsStillOpen)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 1000}, .employee = ann});
    add({.type = 38, .docNo = 1, .day = 1, .day2 = 5, .a = {.pay = 941, .wh = 45, .flood = 9, .st = 5, .tot = 1000},
         .docNo2 = 7});
    // Nothing against it but the cash taken on the invoice itself.
    add({.type = 32, .docNo = 2, .day = 2, .a = {.tr = 500, .pay = 200, .tot = 200}});
    // A return and a journal against the third, with an advance and a discount.
    add({.type = 31, .docNo = 3, .day = 3, .a = {.tr = 300}});
    add({.type = 35, .docNo = 3, .day = 3, .day2 = 4, .a = {.ret = 50, .tot = 50}, .docNo2 = 1});
    add({.type = 41, .docNo = 3, .day = 3, .day2 = 6, .a = {.adv = 20, .disc = 10, .tot = 30}, .docNo2 = 2,
         .docType = 31});

    EXPECT_EQ(invoices(AgingSide::Receivables, {}, kInvoiceSums),
              (QStringList{"1 1000 941 0 45 9 5 0 0 1000 0", "2 500 200 0 0 0 0 0 0 200 300",
                           "3 300 0 50 0 0 0 20 10 80 220"}));
    EXPECT_EQ(invoices(AgingSide::Receivables, {}, {"TranType", "AccName", "EmpName"}),
              (QStringList{"31 Buyer One Ann", "32 Buyer One ", "31 Buyer One "}));
    // The lower grid of each: its rows by the writing document's date.
    EXPECT_EQ(itemsOfInvoices(AgingSide::Receivables, {"TranType", "DocNo2", "TrAmount", "Payment", "TotPayment"}),
              (QList<QStringList>{{"31 1 1000 0 0", "38 7 0 941 1000"},
                                  {"32 2 500 200 200"},
                                  {"31 3 300 0 0", "35 1 0 0 50", "41 2 0 0 30"}}));
}

TEST_F(SettlementRules, OnlyInvoiceAndOpeningRowsOfCountedDocumentsAreListed)
{
    add({.type = 11, .docNo = 1, .day = 0, .a = {.tr = 100}});
    add({.type = 41, .docNo = 2, .day = 0, .a = {.tr = 70}});      // a journal's own receivable
    add({.type = 38, .docNo = 9, .day = 0, .a = {.pay = 5, .tot = 5}});  // a receipt of no invoice
    add({.type = 31, .docNo = 3, .day = 1, .a = {.tr = 400}});
    add({.type = 39, .docNo = 3, .day = 1, .a = {.pay = 150, .tot = 150}, .posted = false, .docNo2 = 11});
    add({.type = 39, .docNo = 3, .day = 1, .a = {.pay = 60, .tot = 60}, .cancelled = true, .docNo2 = 12});
    add({.type = 31, .docNo = 4, .day = 1, .a = {.tr = 80}, .posted = false});
    add({.type = 31, .docNo = 5, .day = 1, .a = {.tr = 90}, .cancelled = true});
    add({.type = 31, .docNo = 6, .day = 1, .party = 12009999, .a = {.tr = 10}});  // no such customer
    add({.type = 31, .docNo = 7, .day = 1, .a = {.tr = 20}, .fy = 2});

    EXPECT_EQ(invoices(AgingSide::Receivables, {}, {"TranType", "DocNo", "TrAmounts", "TotPayments", "BalAmt"}),
              (QStringList{"11 1 100 0 100", "31 3 400 0 400"}));
    // The unposted and the cancelled receipts are not among the invoice's rows either.
    EXPECT_EQ(itemsOfInvoices(AgingSide::Receivables, {"TranType", "TotPayment"}),
              (QList<QStringList>{{"11 0"}, {"31 0"}}));
}

TEST_F(SettlementRules, ThePeriodLimitsTheInvoicesNeverTheRowsSummed)
{
    add({.type = 31, .docNo = 1, .day = 3, .a = {.tr = 1000}});
    add({.type = 38, .docNo = 1, .day = 3, .day2 = 40, .a = {.pay = 600, .tot = 600}, .docNo2 = 2});
    add({.type = 31, .docNo = 2, .day = 10, .a = {.tr = 50}});
    const QStringList fields{"DocNo", "Payments", "BalAmt"};
    EXPECT_EQ(invoices(AgingSide::Receivables, period(day(0), day(5)), fields), QStringList{"1 600 400"});
    EXPECT_EQ(invoices(AgingSide::Receivables, period(day(3), day(10)), fields),
              (QStringList{"1 600 400", "2 0 50"}));
    EXPECT_EQ(invoices(AgingSide::Receivables, period(day(11), day(50)), fields), QStringList{});
}

TEST_F(SettlementRules, EachTickedFilterNarrowsTheInvoices)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 10}, .employee = bob});
    add({.type = 31, .docNo = 2, .day = 1, .party = kDealerParty, .a = {.tr = 20}, .employee = ann});
    add({.type = 32, .docNo = 3, .day = 1, .a = {.tr = 30}});
    const struct {
        const char* name;
        SettlementFilter filter;
        QStringList docs;
    } cases[] = {
        {"customer type", {.partyTypeOn = true, .partyType = 12002}, {"2"}},
        {"customer", {.partyOn = true, .party = kBuyerOne}, {"1", "3"}},
        {"a customer code that is no number", {.partyOn = true, .party = db::Value()}, {}},
        {"the invoice's own employee", {.employeeOn = true, .employee = ann}, {"2"}},
        {"unticked values count nothing", {.party = kDealerParty, .employee = ann, .from = day(9), .to = day(9)},
         {"1", "2", "3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(invoices(AgingSide::Receivables, c.filter, {"DocNo"}), c.docs) << c.name;
}

TEST_F(SettlementRules, EachDocumentIsAnItemOfItsOwnWhateverItsNumberAndDate)
{
    // A tax and a non-tax invoice of one number and date: the receipt names the second.
    add({.type = 31, .docNo = 5, .day = 2, .a = {.tr = 1000}});
    add({.type = 32, .docNo = 5, .day = 2, .a = {.tr = 500}});
    add({.type = 38, .docNo = 5, .day = 2, .day2 = 3, .a = {.pay = 200, .tot = 200}, .docNo2 = 9, .docType = 32});
    // The same number on another day is another item.
    add({.type = 31, .docNo = 5, .day = 4, .a = {.tr = 70}});
    EXPECT_EQ(invoices(AgingSide::Receivables, {}, {"TranType", "DocNo", "TrAmounts", "BalAmt"}),
              (QStringList{"31 5 1000 1000", "32 5 500 300", "31 5 70 70"}));
    EXPECT_EQ(itemsOfInvoices(AgingSide::Receivables, {"TranType", "DocNo2"}),
              (QList<QStringList>{{"31 5"}, {"32 5", "38 9"}, {"31 5"}}));
}

TEST_F(SettlementRules, BillsComeByTheVendorsNumberAsTextAndEachOfOurBillsIsItsOwnItem)
{
    // Two of our bills under one vendor number and day; the payment names the second.
    add({.type = 21, .docNo = 7, .day = 1, .party = kMillSupplier, .a = {.tr = 2000}, .vendorInv = "A'12"});
    add({.type = 22, .docNo = 8, .day = 1, .party = kMillSupplier, .a = {.tr = 3265}, .vendorInv = "A'12"});
    add({.type = 28, .docNo = 8, .day = 1, .day2 = 6, .party = kMillSupplier, .a = {.pay = 265, .tot = 265},
         .vendorInv = "A'12", .docNo2 = 3});
    add({.type = 21, .docNo = 9, .day = 1, .party = kMillSupplier, .a = {.tr = 40}, .vendorInv = "10"});
    add({.type = 11, .docNo = 1, .day = 0, .party = kMillSupplier, .a = {.tr = 15}, .vendorInv = "9"});
    add({.type = 31, .docNo = 1, .day = 0, .a = {.tr = 99}});  // a receivable: not a bill
    EXPECT_EQ(invoices(AgingSide::Payables, {}, {"TranType", "DocNo", "VendorInvNo", "TrAmounts", "BalAmt"}),
              (QStringList{"11 1 9 15 15", "21 9 10 40 40", "21 7 A'12 2000 2000", "22 8 A'12 3265 3000"}));
    EXPECT_EQ(itemsOfInvoices(AgingSide::Payables, {"VendorInvNo", "TranType", "TotPayment"}),
              (QList<QStringList>{{"9 11 0"}, {"10 21 0"}, {"A'12 21 0"}, {"A'12 22 0", "A'12 28 265"}}));
    SettlementFilter vendor{.partyOn = true, .party = kMillSupplier};
    EXPECT_EQ(invoices(AgingSide::Payables, vendor, {"DocNo"}).size(), 4);
}

TEST_F(SettlementRules, TheRowsOfAnItemNameTheirDocumentsAndComeByTheirDate)
{
    add({.type = 31, .docNo = 4, .day = 1, .a = {.tr = 100}});
    add({.type = 39, .docNo = 4, .day = 1, .day2 = 9, .a = {.pay = 10, .tot = 10}, .docNo2 = 2});
    add({.type = 38, .docNo = 4, .day = 1, .day2 = 5, .a = {.pay = 20, .tot = 20}, .docNo2 = 3});
    const QList<QStringList> items = itemsOfInvoices(AgingSide::Receivables, {"TranType", "Name", "DocNo2", "TranDate2"});
    ASSERT_EQ(items.size(), 1);
    ASSERT_EQ(items[0].size(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(items[0][r].startsWith(QStringList{"31 ", "38 ", "39 "}[r])) << items[0][r].toStdString();
    const db::Recordset first = open(reports::SettlementRowsSql(
        AgingSide::Receivables, *reports::SettlementItemOf(AgingSide::Receivables,
                                                           {.number = "4", .date = day(1).toString(Qt::ISODate),
                                                            .party = QString::number(kBuyerOne), .docType = "31"}),
        1, 1));
    ASSERT_EQ(first.RecordCount(), 3);
    EXPECT_EQ(first.FieldNames().mid(0, 4), (QStringList{"TranNo", "TranType", "Name", "DocRef"}));
    EXPECT_TRUE(first.ValueAt(0, first.FieldIndex("DocRef")).toString().endsWith(QStringLiteral(" 4")));
}

TEST_F(SettlementRules, EmptyBoxesNameNoItemAndTextsThatAreNoNumbersFindNothing)
{
    const QString date = day(1).toString(Qt::ISODate);
    const struct {
        const char* name;
        reports::SettlementBoxes boxes;
        bool item;
    } cases[] = {
        {"all three", {.number = "5", .date = date, .party = "12001002", .docType = "31"}, true},
        {"no number", {.number = "", .date = date, .party = "12001002"}, false},
        {"no date", {.number = "5", .date = "", .party = "12001002"}, false},
        {"no party", {.number = "5", .date = date, .party = ""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::SettlementItemOf(AgingSide::Receivables, c.boxes).has_value(), c.item) << c.name;
    add({.type = 31, .docNo = 5, .day = 1, .a = {.tr = 100}});
    const auto found = [&](const char* number, const char* party) {
        const auto item = reports::SettlementItemOf(
            AgingSide::Receivables, {.number = number, .date = date, .party = party, .docType = "31"});
        return open(reports::SettlementRowsSql(AgingSide::Receivables, *item, 1, 1)).RecordCount();
    };
    EXPECT_EQ(found("5", "12001002"), 1);
    EXPECT_EQ(found("5 OR 1=1", "12001002"), 0);
    EXPECT_EQ(found("5", "12001002 OR 1=1"), 0);
}

TEST_F(SettlementRules, TotalsAddEachColumnAndReadWithABlankBeforeTheirParentheses)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 1000.25}});
    add({.type = 38, .docNo = 1, .day = 1, .a = {.pay = 1012.75, .tot = 1012.75}, .docNo2 = 2});
    add({.type = 31, .docNo = 2, .day = 1, .a = {.tr = 0.1}});
    add({.type = 31, .docNo = 3, .day = 1, .a = {.tr = 0.2}});
    const std::vector<double> sums =
        reports::SumSettlement(open(reports::SettlementInvoicesSql(AgingSide::Receivables, {}, 1, 1)),
                               reports::SettlementView::Invoices);
    ASSERT_EQ(sums.size(), 9u);
    EXPECT_EQ(reports::SettlementTotalText(sums[0]), QStringLiteral("1000.55"));
    EXPECT_EQ(reports::SettlementTotalText(sums[1]), QStringLiteral("1012.75"));
    EXPECT_EQ(reports::SettlementTotalText(sums[8]), QStringLiteral(" (12.20)"));
    const struct {
        double total;
        const char* text;
    } texts[] = {{0, "0.00"}, {-12.5, " (12.50)"}, {1234567.891, "1234567.89"}};
    for (const auto& t : texts)
        EXPECT_EQ(reports::SettlementTotalText(t.total), QString::fromLatin1(t.text)) << t.total;
    EXPECT_EQ(reports::SumSettlement(db::Recordset(), reports::SettlementView::InvoiceRows),
              std::vector<double>(8, 0.0));
    EXPECT_EQ(reports::SettlementTotalFields(reports::SettlementView::Parties).size(), 10);
}

// The invoices as each invoice row joined to the sums of its item grouped apart, and the parties
// as every counted row joined to the chart and grouped on the party's columns, over many rows of
// both sides: each invoice row summed with its item's rows through their key, and each party's
// rows summed before the chart is joined, give the same rows under every filter.
TEST_F(SettlementRules, TheQueriesGiveTheRowsOfTheirJoinedAndGroupedForms)
{
    unsigned seed = 5;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const long long parties[] = {kBuyerOne, kDealerParty, 12009999, kMillSupplier};
    const char* vendors[] = {"A1", "a1", "B'2"};
    for (int i = 0; i < 160; ++i) {
        const long long party = parties[next(4)];
        const bool payable = party == kMillSupplier;
        const int item[] = {payable ? 21 : 31, payable ? 22 : 32, 11};
        const int settle[] = {payable ? 28 : 38, payable ? 29 : 39, payable ? 25 : 35, 41};
        const bool opening = next(3) == 0;
        settlementtest::Entry e{.type = opening ? item[next(3)] : settle[next(4)],
                                .docNo = int(next(6)) + 1,
                                .day = int(next(8)),
                                .day2 = int(next(20)),
                                .party = party,
                                .a = {.tr = opening ? double(next(900)) : 0, .ret = double(next(3)),
                                      .pay = double(next(50)), .wh = 0.25 * next(5), .tot = double(next(60))},
                                .vendorInv = vendors[next(3)],
                                .employee = next(2) ? db::Value(ann) : db::Value(bob),
                                .posted = next(9) != 0,
                                .cancelled = next(11) == 0,
                                .docNo2 = int(next(40)) + 1};
        add(e);
    }
    // The queries before.
    const auto invoicesBefore = [](AgingSide side, const db::Sql& conditions) {
        const bool sale = side == AgingSide::Receivables;
        const QString t = sale ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr");
        const QString key = sale ? QStringLiteral("%1.DocType, %1.DocNo, %1.TranDate, %1.PartyCode").arg(t)
                                 : QStringLiteral("%1.DocType, %1.DocNo, %1.VendorInvNo, %1.TranDate, %1.PartyCode").arg(t);
        QStringList meet;
        for (const QString& c : key.split(QStringLiteral(", ")))
            meet << QStringLiteral("(%1 = SubAging.%2)").arg(c, c.section(QLatin1Char('.'), 1));
        db::Sql sql(QStringLiteral(
                        "SELECT %1.TranNo, %1.TranType, %2, SubAging.TrAmounts, SubAging.Returns, SubAging.Payments, "
                        "SubAging.WHTaxs, SubAging.FloodTaxs, SubAging.STaxs, SubAging.AdvAdjs, SubAging.Discounts, "
                        "SubAging.TotPayments, SubAging.BalAmt, AccLevel3.AccName, Employees.EmpName, "
                        "Transactions.Posted, Transactions.Cancel FROM (Transactions LEFT JOIN Employees ON "
                        "Transactions.EmpID = Employees.EmpID) INNER JOIN (AccLevel3 INNER JOIN (%1 INNER JOIN (SELECT "
                        "%2, Sum(%1.TrAmount) AS TrAmounts, Sum(%1.Return) AS Returns, Sum(%1.Payment) AS Payments, "
                        "Sum(%1.WHTax) AS WHTaxs, Sum(%1.FloodTax) AS FloodTaxs, Sum(%1.STax) AS STaxs, Sum(%1.AdvAdj) "
                        "AS AdvAdjs, Sum(%1.Discount) AS Discounts, Sum(%1.TotPayment) AS TotPayments, "
                        "[TrAmounts]-[TotPayments] AS BalAmt FROM Transactions INNER JOIN %1 ON Transactions.TranNo = "
                        "%1.TranNo WHERE Transactions.Posted = Yes AND Transactions.Cancel = No AND %1.FYID = 1 AND "
                        "%1.CompanyID = 1 GROUP BY %2) AS SubAging ON %3) ON AccLevel3.AccCode = %1.PartyCode) ON "
                        "Transactions.TranNo = %1.TranNo Where %1.TranType In (%4) And %1.FYID = 1 And %1.CompanyID = 1 "
                        "And Transactions.Posted = Yes And Transactions.Cancel = No")
                        .arg(t, key, meet.join(QStringLiteral(" AND ")),
                             sale ? QStringLiteral("11, 31, 32") : QStringLiteral("11, 21, 22")));
        sql += conditions;
        return sql;
    };
    const auto partiesBefore = [](AgingSide side, const db::Sql& rows, const db::Sql& lines) {
        const bool sale = side == AgingSide::Receivables;
        const QString t = sale ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr");
        const QString employee = sale ? QStringLiteral("AccLevel3.EmpID") : QStringLiteral("Transactions.EmpID");
        db::Sql sql(QStringLiteral(
                        "SELECT %1.PartyCode, AccLevel3.AccName, %2, Employees.EmpName, Sum(%1.TrAmount) AS TrAmounts, "
                        "Sum(%1.Return) AS Returns, Sum(%1.Payment) AS Payments, Sum(%1.WHTax) AS WHTaxs, "
                        "Sum(%1.FloodTax) AS FloodTaxs, Sum(%1.STax) AS STaxs, Sum(%1.AdvAdj) AS AdvAdjs, "
                        "Sum(%1.Discount) AS Discounts, Sum(%1.TotPayment) AS TotPayments, (Sum(%1.TrAmount)-"
                        "Sum(%1.TotPayment)) AS TotBalance FROM Employees RIGHT JOIN (Transactions INNER JOIN (AccLevel3 "
                        "INNER JOIN %1 ON AccLevel3.AccCode = %1.PartyCode) ON Transactions.TranNo = %1.TranNo) ON "
                        "Employees.EmpID = %2 Where %1.FYID = 1 AND %1.CompanyID = 1 And Transactions.Posted = Yes And "
                        "Transactions.Cancel = No")
                        .arg(t, employee));
        sql += rows;
        sql += db::Sql(QStringLiteral(" GROUP BY %1.PartyCode, AccLevel3.AccName, %2, Employees.EmpName HAVING "
                                      "%1.PartyCode > 0")
                           .arg(t, employee));
        sql += lines;
        return sql;
    };
    // Every field of every row, the rows sorted (the order is the tests' above).
    const auto cells = [this](const db::Sql& sql, const QStringList& drop = {}) {
        const db::Recordset rs = open(sql);
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rs.FieldCount(); ++c)
                if (!drop.contains(rs.FieldAt(c).name, Qt::CaseInsensitive))
                    row << rs.FieldAt(c).name.toLower() + QLatin1Char('=') + rs.ValueAt(r, c).toString();
            row.sort();
            out << row.join(QLatin1Char(' '));
        }
        out.sort();
        return out;
    };
    struct Case {
        const char* name;
        SettlementFilter filter;
        db::Sql invoices;  // the reference's conditions on the invoice rows
        db::Sql rows;      // by party: on the rows summed, and on the lines
        db::Sql lines;
    };
    const QDate from = day(2), to = day(5);
    for (const AgingSide side : {AgingSide::Receivables, AgingSide::Payables}) {
        const bool sale = side == AgingSide::Receivables;
        const QString t = sale ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr");
        const long long party = sale ? kBuyerOne : kMillSupplier;
        const int type = sale ? 12001 : 21001;
        const QString employee = sale ? QStringLiteral("AccLevel3.EmpID") : QStringLiteral("Transactions.EmpID");
        const QList<Case> cases = {
            {"no filter", {}, {}, {}, {}},
            {"party type", {.partyTypeOn = true, .partyType = type},
             db::Sql(QStringLiteral(" And Left(%1.PartyCode, 5) = ?").arg(t), {type}), {},
             db::Sql(QStringLiteral(" And Left(%1.PartyCode, 5) = ?").arg(t), {type})},
            {"party", {.partyOn = true, .party = party}, db::Sql(QStringLiteral(" And %1.PartyCode = ?").arg(t), {party}),
             {}, db::Sql(QStringLiteral(" And %1.PartyCode = ?").arg(t), {party})},
            {"employee", {.employeeOn = true, .employee = ann}, db::Sql(" And Transactions.EmpID = ?", {ann}), {},
             db::Sql(QStringLiteral(" And %1 = ?").arg(employee), {ann})},
            {"period", {.periodOn = true, .from = from, .to = to},
             db::Sql(QStringLiteral(" And %1.TranDate >= ? And %1.TranDate <= ?").arg(t), {from, to}),
             db::Sql(QStringLiteral(" And %1.TranDate2 >= ? And %1.TranDate2 <= ?").arg(t), {from, to}), {}},
            {"every filter",
             {.partyTypeOn = true, .partyType = type, .partyOn = true, .party = party, .employeeOn = true,
              .employee = bob, .periodOn = true, .from = day(0), .to = day(10)},
             db::Sql(QStringLiteral(" And Left(%1.PartyCode, 5) = ? And %1.PartyCode = ? And Transactions.EmpID = ? And "
                                    "%1.TranDate >= ? And %1.TranDate <= ?")
                         .arg(t),
                     {type, party, bob, day(0), day(10)}),
             db::Sql(QStringLiteral(" And %1.TranDate2 >= ? And %1.TranDate2 <= ?").arg(t), {day(0), day(10)}),
             db::Sql(QStringLiteral(" And %1.PartyCode = ? And Left(%1.PartyCode, 5) = ? And %2 = ?").arg(t, employee),
                     {party, type, bob})},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sale ? "receivables, " : "payables, ") + c.name);
            const QStringList now = cells(reports::SettlementInvoicesSql(side, c.filter, 1, 1));
            EXPECT_EQ(now, cells(invoicesBefore(side, c.invoices)));
            if (c.filter.employee != db::Value(bob)) {
                EXPECT_FALSE(now.isEmpty());
            }
            EXPECT_EQ(cells(reports::SettlementPartiesSql(side, c.filter, 1, 1)),
                      cells(partiesBefore(side, c.rows, c.lines)));
        }
    }
}

// A busy year's invoice list is walked through the date index in the order it shows, each item's
// rows found by their whole key: no sort, so its first rows come at once, and a period does not
// spread to the rows of each item.
TEST_F(SettlementRules, TheInvoicesAreReadInTheirOrderWithoutASort)
{
    for (const AgingSide side : {AgingSide::Receivables, AgingSide::Payables})
        for (const SettlementFilter& f : {SettlementFilter{}, period(day(0), day(30))}) {
            const std::string plan = reportstest::PlanOf(database(), reports::SettlementInvoicesSql(side, f, 1, 1));
            EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
            EXPECT_NE(plan.find("AND DocType=?)"), std::string::npos) << plan;
        }
}

// ---- By party ---------------------------------------------------------------------------------

const QStringList kPartySums{"AccName", "EmpName", "TrAmounts", "Payments", "Returns", "TotPayments", "TotBalance"};

TEST_F(SettlementRules, EveryPartyWithACountedRowIsListedItsBalanceZeroIncluded)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 100}});
    add({.type = 38, .docNo = 1, .day = 1, .a = {.pay = 100, .tot = 100}, .docNo2 = 2});
    add({.type = 11, .docNo = 2, .day = 0, .party = kDealerParty, .a = {.tr = 40}});
    add({.type = 35, .docNo = 2, .day = 0, .day2 = 3, .party = kDealerParty, .a = {.ret = 15, .tot = 15}});
    add({.type = 41, .docNo = 3, .day = 0, .party = kDealerParty, .a = {.tr = 5}});
    add({.type = 31, .docNo = 4, .day = 1, .party = kDealerParty, .a = {.tr = 900}, .posted = false});
    add({.type = 31, .docNo = 5, .day = 1, .party = 12001001, .a = {.tr = 900}, .cancelled = true});
    EXPECT_EQ(parties(AgingSide::Receivables, {}, kPartySums),
              (QStringList{"Buyer One Ann 100 100 0 100 0", "Dealer  45 0 15 15 30"}));
    EXPECT_EQ(parties(AgingSide::Receivables, {.partyOn = true, .party = kDealerParty}, {"AccName"}),
              QStringList{"Dealer"});
    EXPECT_EQ(parties(AgingSide::Receivables, {.partyTypeOn = true, .partyType = 12001}, {"AccName"}),
              QStringList{"Buyer One"});
}

TEST_F(SettlementRules, ASuppliersLinesFollowTheEmployeeOfEachDocument)
{
    add({.type = 21, .docNo = 1, .day = 1, .party = kMillSupplier, .a = {.tr = 500}, .vendorInv = "V1", .employee = ann});
    add({.type = 28, .docNo = 1, .day = 1, .day2 = 30, .party = kMillSupplier, .a = {.pay = 200, .tot = 200},
         .vendorInv = "V1", .docNo2 = 4});
    QStringList lines = parties(AgingSide::Payables, {}, kPartySums);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"Mill  0 200 0 200 -200", "Mill Ann 500 0 0 0 500"}));
    EXPECT_EQ(parties(AgingSide::Payables, {.employeeOn = true, .employee = ann}, {"EmpName", "TotBalance"}),
              QStringList{"Ann 500"});
    // A period that covers the payment alone.
    EXPECT_EQ(parties(AgingSide::Payables, period(day(20), day(40)), kPartySums),
              QStringList{"Mill  0 200 0 200 -200"});
}

// The lines by party read in two selects, the first parties through the party's index and the
// rest after them: together, in their order, the lines of the one select.
TEST_F(SettlementRules, TheFirstPartiesAndTheRestAreTheLinesInTheirOrder)
{
    testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                     {12001010, "Alpha", 120, 12001});
    testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                     {21001010, "Zed Mills", 210, 21001});
    for (const long long party : {12001010LL, kBuyerOne, kDealerParty, kMillSupplier, 21001010LL})
        for (int n = 1; n <= 3; ++n) {
            add({.type = party / 1000000 == 21 ? 21 : 31, .docNo = n, .day = n, .party = party, .a = {.tr = 10.0 * n},
                 .vendorInv = "V", .employee = ann});
            add({.type = party / 1000000 == 21 ? 28 : 38, .docNo = n, .day = n, .day2 = n + 5, .party = party,
                 .a = {.pay = 1, .tot = 1}, .vendorInv = "V", .employee = n == 2 ? db::Value(bob) : db::Value(ann)});
        }
    std::optional<reports::SettlementPartySplit> split;
    ASSERT_TRUE(reports::SplitSettlementParties(AgingSide::Receivables, {}, 1, 1000, session().Krovconn, &split));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->firstParties.throughName, QStringLiteral("Alpha"));
    ASSERT_TRUE(reports::SplitSettlementParties(AgingSide::Receivables, {}, 20, 6, session().Krovconn, &split));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->firstParties.throughName, QStringLiteral("Alpha"));  // its six rows end the first parties
    ASSERT_TRUE(reports::SplitSettlementParties(AgingSide::Receivables, {}, 20, 1000, session().Krovconn, &split));
    EXPECT_FALSE(split);
    // After Alpha's six rows the two other customers hold twelve: a list whose rest is shorter
    // than asked for is one select, unless its first parties are cheap.
    ASSERT_TRUE(reports::SplitSettlementParties(AgingSide::Receivables, {}, 1, 1000, session().Krovconn, &split, 2));
    EXPECT_TRUE(split);
    ASSERT_TRUE(reports::SplitSettlementParties(AgingSide::Receivables, {}, 1, 1000, session().Krovconn, &split, 3));
    EXPECT_FALSE(split);
    ASSERT_TRUE(reports::SplitSettlementParties(AgingSide::Receivables, {}, 1, 1000, session().Krovconn, &split, 3, 6));
    EXPECT_TRUE(split);
    ASSERT_TRUE(reports::SplitSettlementParties(AgingSide::Receivables, {.partyOn = true, .party = kBuyerOne}, 1, 1000,
                                                session().Krovconn, &split));
    EXPECT_FALSE(split);
    for (const AgingSide side : {AgingSide::Receivables, AgingSide::Payables})
        for (const SettlementFilter& f : {SettlementFilter{}, period(day(6), day(7)),
                                          SettlementFilter{.employeeOn = true, .employee = ann}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(int(side)).arg(f.periodOn).arg(f.employeeOn).toStdString());
            ASSERT_TRUE(reports::SplitSettlementParties(side, f, 1, 1000, session().Krovconn, &split));
            ASSERT_TRUE(split);
            db::Recordset first = open(reports::SettlementPartiesSql(side, split->firstParties, 1, 1));
            db::Recordset rest = open(reports::SettlementPartiesSql(side, split->rest, 1, 1));
            ASSERT_TRUE(first.TryAppendRows(rest));
            EXPECT_EQ(reportstest::DifferenceOf(first, open(reports::SettlementPartiesSql(side, f, 1, 1))), "");
            if (f.employeeOn)  // Alpha has no manager: the first parties may show nothing
                continue;
            const std::string plan = reportstest::PlanOf(database(), reports::SettlementPartiesSql(side, split->firstParties, 1, 1));
            EXPECT_NE(plan.find("_Party (PartyCode=?)"), std::string::npos) << plan;
        }
}

// The first parties are found in the chart's name order without a sort, so that only the
// parties read before the split are counted.
TEST_F(SettlementRules, TheFirstPartiesAreReadThroughTheNamesIndex)
{
    for (const AgingSide side : {AgingSide::Receivables, AgingSide::Payables}) {
        const std::string plan = reportstest::PlanOf(database(), reports::SettlementPartyRowsSql(side));
        EXPECT_NE(plan.find("USING COVERING INDEX AccLevel3_Name"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    }
}

TEST_F(SettlementRules, TheSaleEmployeeIsTheCustomersAccountManager)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 100}, .employee = bob});
    add({.type = 31, .docNo = 2, .day = 1, .party = kDealerParty, .a = {.tr = 50}, .employee = ann});
    EXPECT_EQ(parties(AgingSide::Receivables, {.employeeOn = true, .employee = ann}, {"AccName", "EmpName"}),
              QStringList{"Buyer One Ann"});
    EXPECT_EQ(parties(AgingSide::Receivables, {.employeeOn = true, .employee = bob}, {"AccName"}), QStringList{});
}

} // namespace
