// The one column table of the trade documents' headers, as each header plan of the type table
// writes it, and the open-item rows of the invoices, bills and returns.
#include "documents/TradeHeader.h"

#include "documents/AmountInWords.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A header whose every figure differs, so that each column shows which one it took.
documents::TradeHeader tradeHeaderOf(int type, bool adding)
{
    documents::TradeHeader h;
    h.TranType = type;
    h.Adding = adding;
    h.TranNo = adding ? 0 : 70;
    h.DocNo = QStringLiteral("12");
    h.TrDate = QDate(2026, 8, 3);
    h.IncomeCode = QStringLiteral("40001001");
    h.PartyCodeTxt = QStringLiteral("12001002");
    h.EmpList = {QStringLiteral("Ali"), true, 7};
    h.JobList = {QStringLiteral("Roof"), true, 9};
    h.LocationList = {QStringLiteral("Shop"), true, 3};
    h.Discount = 5;
    h.AddTax = 6;
    h.Carriage = 7;
    h.Received = 8;
    h.GST = 10;
    h.SED = 11;
    h.TExc = 100;
    h.TInc = 121;
    h.NetTotal = 133;
    h.Balance = 125;
    h.ConvLbl1 = QStringLiteral("Invoice No. 4");
    return h;
}

bool hasColumn(const documents::HeaderColumns& columns, const char* name)
{
    for (const documents::HeaderColumn& c : columns)
        if (qstrcmp(c.name, name) == 0)
            return true;
    return false;
}

TEST(TradeHeaderColumns, EachPlanWritesItsOwnColumns)
{
    constexpr std::int64_t kSessionLocation = 4;
    struct Case {
        int type;
        long long partyCode, partyCode2;
        long long emp, job;
        bool amounts;  // the typed and computed amounts written (else 0)
        double trAmount, words;
        int posted;
        long long location;
        std::string keptOnRewrite;  // the marks left out of a stored document's columns
    } cases[] = {
        {documents::kSaleInvoiceType, 40001001, 12001002, 7, 9, true, 133, 133, 0, 3, "Text10"},
        {documents::kPurchaseBillType, 40001001, 12001002, 7, 9, true, 133, 133, 0, 3, ""},
        {documents::kQuotationType, 12001002, 12001002, 7, 0, false, 100, 121, 1, kSessionLocation,
         "Text9 Text10 Text11"},
        {documents::kPurchaseOrderType, 12001002, 12001002, 7, 9, false, 100, 121, 1, kSessionLocation,
         "Text9 Text10"},
        {documents::kDeliveryChallanType, 12001002, 12001002, 0, 9, false, 100, 100, 1, 3, "Text9 Text10"},
        {documents::kGatePassInType, 12001002, 12001002, 0, 9, false, 100, 100, 1, 3, "Text9"},
        // No party: 0 in both party columns, whatever the party box holds; no mark is kept.
        {documents::kRequisitionType, 0, 0, 7, 9, false, 121, 121, 1, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const documents::HeaderPlan& plan = documents::DocumentTypeOf(c.type).header;
        const documents::TradeTexts texts{.Text6 = QStringLiteral("six")};
        const documents::HeaderColumns stored =
            documents::TradeHeaderColumns(tradeHeaderOf(c.type, false), plan, texts, false, kSessionLocation);
        const auto value = [&stored](const char* name) { return documents::HeaderValue(stored, QLatin1String(name)); };
        EXPECT_EQ(value("PartyCode").toLongLong(), c.partyCode);
        EXPECT_EQ(value("PartyCode2").toLongLong(), c.partyCode2);
        EXPECT_FALSE(value("PartyCode").isNull());
        EXPECT_EQ(value("EmpID").toLongLong(), c.emp);
        EXPECT_EQ(value("JobIDFrom").toLongLong(), c.job);
        EXPECT_EQ(value("JobIDTo").toLongLong(), c.job);
        for (const auto& [column, amount] : {std::pair{"Discount", 5.0}, std::pair{"AdditionalTax", 6.0},
                                             std::pair{"Carriage", 7.0}, std::pair{"Received", 8.0},
                                             std::pair{"Tax1", 10.0}, std::pair{"Tax2", 11.0},
                                             std::pair{"Balance", 125.0}})
            EXPECT_DOUBLE_EQ(value(column).toDouble(), c.amounts ? amount : 0) << column;
        EXPECT_DOUBLE_EQ(value("TrAmount").toDouble(), c.trAmount);
        EXPECT_EQ(value("WordsAmt").toString(), documents::StoredAmountWords(c.words));
        EXPECT_EQ(value("Posted").toLongLong(), c.posted);
        EXPECT_EQ(value("LocationFrom").toLongLong(), c.location);
        EXPECT_EQ(value("LocationTo").toLongLong(), c.location);
        EXPECT_EQ(value("Text6").toString(), QStringLiteral("six"));
        EXPECT_EQ(value("DocNo").toLongLong(), 12);
        std::string left;
        for (const char* mark : {"Text9", "Text10", "Text11"}) {
            if (!hasColumn(stored, mark)) {
                left += left.empty() ? mark : std::string(" ") + mark;
            } else {
                EXPECT_EQ(value(mark).toString(), QString()) << mark;
            }
        }
        EXPECT_EQ(left, c.keptOnRewrite);

        // A new document writes every column, the marks empty.
        const documents::HeaderColumns added =
            documents::TradeHeaderColumns(tradeHeaderOf(c.type, true), plan, texts, false, kSessionLocation);
        EXPECT_EQ(added.size(), 43u);
        for (const char* mark : {"Text9", "Text10", "Text11"}) {
            EXPECT_TRUE(hasColumn(added, mark)) << mark;
            EXPECT_EQ(documents::HeaderValue(added, QLatin1String(mark)).toString(), QString()) << mark;
        }
    }
}

TEST(TradeHeaderColumns, AHeaderWithoutChoicesWritesZerosAndSpellsNoNegativeTotal)
{
    documents::TradeHeader h = tradeHeaderOf(documents::kSaleInvoiceType, true);
    h.EmpList = {};
    h.JobList = {QString(), false, 9};  // a list cleared by hand keeps its bound id
    h.NetTotal = -20;
    h.PostOpt = true;
    const documents::HeaderColumns c =
        documents::TradeHeaderColumns(h, documents::kPostedTradeHeader, {}, true, 0);
    EXPECT_EQ(documents::HeaderValue(c, QStringLiteral("EmpID")).toLongLong(), 0);
    EXPECT_EQ(documents::HeaderValue(c, QStringLiteral("JobIDFrom")).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(documents::HeaderValue(c, QStringLiteral("TrAmount")).toDouble(), -20);
    EXPECT_EQ(documents::HeaderValue(c, QStringLiteral("WordsAmt")).toString(), documents::StoredAmountWords(0));
    EXPECT_EQ(documents::HeaderValue(c, QStringLiteral("Posted")).toLongLong(), 1);
    EXPECT_TRUE(documents::HeaderValue(c, QStringLiteral("InvLedger")).toBool());
}

TEST(OpenItemRows, ReceivablesAndPayablesGoToTheirTablesWithTheirColumns)
{
    documents::DocumentSession session;
    session.CompanyID = 2;
    session.FYID = 3;
    documents::OpenItem item;
    item.DocNo = 12;
    item.DocNo2 = 12;
    item.VendorInvNo = QStringLiteral("V-9");
    item.TranDate = QDate(2026, 8, 3);
    item.PartyCode = 21001002;
    item.TranType = documents::kPurchaseBillType;
    item.TrAmount = 118.00004;
    item.TotPayment = 18;
    struct Case {
        documents::OpenItemSide side;
        const char* table;
        bool vendorInvoice;
    } cases[] = {{documents::OpenItemSide::Receivable, "AgingDr", false},
                 {documents::OpenItemSide::Payable, "AgingCr", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const documents::ChildRows rows = documents::OpenItemRows(c.side, item, session);
        EXPECT_EQ(rows.table, QLatin1String(c.table));
        EXPECT_EQ(rows.columns.contains(QStringLiteral("VendorInvNo")), c.vendorInvoice);
        ASSERT_EQ(rows.rows.size(), 1u);
        const db::Params& v = rows.rows[0].values;
        ASSERT_EQ(v.size(), static_cast<size_t>(rows.columns.size()));
        const auto at = [&](const char* column) { return v[static_cast<size_t>(rows.columns.indexOf(column))]; };
        EXPECT_EQ(at("PartyCode").toLongLong(), 21001002);
        EXPECT_DOUBLE_EQ(at("TrAmount").toDouble(), 118);
        EXPECT_DOUBLE_EQ(at("TotPayment").toDouble(), 18);
        EXPECT_DOUBLE_EQ(at("WHTax").toDouble(), 0);
        EXPECT_EQ(at("FYID").toLongLong(), 3);
        EXPECT_EQ(at("CompanyID").toLongLong(), 2);
        if (c.vendorInvoice) {
            EXPECT_EQ(at("VendorInvNo").toString(), QStringLiteral("V-9"));
        }

        // No open item (a cancelled document): the table with no row, so the stored one goes.
        const documents::ChildRows none = documents::OpenItemRows(c.side, std::nullopt, session);
        EXPECT_EQ(none.table, QLatin1String(c.table));
        EXPECT_TRUE(none.rows.empty());
    }
}

} // namespace
