#pragma once
// A new database (the real schema and first rows) made current, a session of company 1 in its
// year, and sales documents as the windows hand them over.

#include "sales/SaleRules.h"

#include "documents/BoxReadings.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace salestest {

using namespace sales;
using documents::LoadResult;
using documents::Refusal;
using documents::SaveResult;
using documents::StockLine;

inline constexpr std::int64_t kSaleCustomer = 12001002;
inline constexpr std::int64_t kSaleIncome = 40001001;

// An amount as its box holds it: to two decimals.
inline double saleBox(double amount) { return text::RoundHalfAway(amount, 2); }

// One item line of value `value` with sales tax `tax`, as the grid computes it.
inline StockLine saleLine(const char* item, double quantity, double rate, double tax = 0)
{
    StockLine l;
    l.ItemCode = QString::fromLatin1(item);
    l.ItemName = QStringLiteral("Item %1").arg(QLatin1String(item));
    l.StockOut = quantity;
    l.Unit = QStringLiteral("Pcs");
    l.Rate = rate;
    l.GrossAmt = quantity * rate;
    l.DiscAmt = 0.0;
    l.ItemValue = quantity * rate;
    l.Tax1RateType = true;
    l.Tax1Rate = 18.0;
    l.Tax1Amt = tax;
    l.Tax2RateType = true;
    l.Tax2Rate = 0.0;
    l.Tax2Amt = 0.0;
    l.TotalInclTax = quantity * rate + tax;
    return l;
}

// The figures of one line: quantity at rate less a discount, with its two tax amounts.
struct LineFigures {
    double quantity, rate, discount, tax1, tax2;
};

// The lines as a grid holds them, each after a blank row: items A1, B2, B2 ..., each with its
// product serial (SN1, SN2, ...), packing and a further tax rate of `tax2Rate`.
inline std::vector<StockLine> figuredLines(const std::vector<LineFigures>& figures, double tax2Rate = 0)
{
    std::vector<StockLine> rows;
    int n = 0;
    for (const LineFigures& l : figures) {
        StockLine s = saleLine(++n == 1 ? "A1" : "B2", l.quantity, l.rate);
        s.DiscAmt = l.discount;
        s.ItemValue = l.quantity * l.rate - l.discount;
        s.Tax1Amt = l.tax1;
        s.Tax2Rate = tax2Rate;
        s.Tax2Amt = l.tax2;
        s.TotalInclTax = l.quantity * l.rate - l.discount + l.tax1 + l.tax2;
        s.ProductSerials = QStringLiteral("SN%1").arg(n);
        s.Packing = QStringLiteral("2 cartons");
        rows.push_back(StockLine());
        rows.push_back(s);
    }
    return rows;
}

// The totals boxes of an invoice, as ComputeTotals leaves them.
inline void saleTotals(SaleEntry& e, double valueExTax, double salesTax, double received, double carriage = 0,
                       double discount = 0, double addTax = 0, double furtherTax = 0)
{
    const double inclTax = valueExTax + salesTax + furtherTax;
    const double gTotal = inclTax + addTax - discount;
    const double net = gTotal + carriage;
    e.GrTot = saleBox(valueExTax);
    e.Disc = saleBox(0);
    e.TExc = saleBox(valueExTax);
    e.GST = saleBox(salesTax);
    e.SED = saleBox(furtherTax);
    e.TInc = saleBox(inclTax);
    e.Discount = saleBox(discount);
    e.AddTax = saleBox(addTax);
    e.Carriage = saleBox(carriage);
    e.Received = saleBox(received);
    e.GTotal = saleBox(gTotal);
    e.NetTotal = saleBox(net);
    e.Balance = saleBox(net - received);
}

class SalesDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &s);
        ASSERT_TRUE(db_) << s.message().toStdString();
        db::Database::SetCurrent(db_);
        db::Recordset fy;
        fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), db_);
        session_.CompanyID = 1;
        session_.FYID = 1;
        session_.FYStart = fy.ValueAt(0, 0).toDate();
        session_.FYEnd = fy.ValueAt(0, 1).toDate();
        session_.KrovUser = 1;
        session_.AutoPost = 1;
        session_.now = QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0));
        session_.CurrencyName = QStringLiteral("Rupees");
        session_.CurrencySymbol = QStringLiteral("Rs.");
        session_.SLocation = 1;
        session_.InvSI = 0;
        // The customer the documents post to, in the chart (the writer refuses any other).
        db::Recordset chart;
        chart.Open(db::Sql("SELECT * FROM AccLevel3 WHERE 1 = 0"), db_, db::adOpenStatic, db::adLockOptimistic);
        chart.AddNew({"AccCode", "AccName", "Level1ID", "Level2ID"}, {kSaleCustomer, "Alpha Traders", 120, 12001});
    }
    void TearDown() override { db::Database::SetCurrent(nullptr); }

    // A new credit sale of 500.00 and sales tax 90.00 to a customer, two lines among blank rows.
    SaleEntry invoice(const QString& serial = QStringLiteral("1"), double received = 0) const
    {
        SaleEntry e;
        e.TranType = kSaleInvoiceType;
        e.DocNo = serial;
        e.TrDate = session_.FYStart.addDays(10);
        e.Terms = QStringLiteral("30 days");
        e.Desc = QStringLiteral("remarks");
        e.IncomeCode = QString::number(kSaleIncome);
        e.IncomeAcc = QStringLiteral("Sales");
        e.PartyCodeTxt = QString::number(kSaleCustomer);
        e.PartyNameTxt = QStringLiteral("Alpha Traders");
        e.PartyAddress = QStringLiteral("Main Road");
        e.LocationList = {QStringLiteral("Main Store"), true, 1};
        e.PostOpt = true;
        e.lines = {saleLine("A1", 2, 100, 36), StockLine(), saleLine("B2", 3, 100, 54)};
        e.lines.resize(documents::kDocumentLineRows);
        saleTotals(e, 500, 90, received);
        return e;
    }

    std::int32_t save(const SaleEntry& e)
    {
        const SaveResult r = e.TranType == kQuotationType ? SaveQuotation(e, session_, db_) : SaveSale(e, session_, db_);
        EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : r.status.message().toStdString());
        return r.TranNo;
    }

    // The stored document as the window holds it after loading, with its lines and totals.
    SaleEntry reload(std::int32_t tranNo, int type = kSaleInvoiceType)
    {
        SaleEntry e;
        EXPECT_TRUE(LoadSale(tranNo, type, session_, &e, db_).loaded());
        db::Recordset lines;
        lines.Open(documents::StoredLinesSql(tranNo), db_);
        e.lines = documents::ReadStockLines(lines);
        e.lines.resize(documents::kDocumentLineRows);
        e.LocationList.matchesEntry = true;
        e.LocationList.text = QStringLiteral("Main Store");
        e.IncomeAcc = QStringLiteral("Sales");
        const documents::LineSums sums = documents::SumLines(e.lines);
        saleTotals(e, sums.ItemValue, sums.Tax1Amt, e.Received, e.Carriage, e.Discount, e.AddTax);
        return e;
    }

    db::Value scalar(const db::Sql& sql)
    {
        db::Recordset rs;
        rs.Open(sql, db_);
        return rs.EOF() ? db::Value() : rs.ValueAt(0, 0);
    }
    long long count(const char* table, std::int32_t tranNo)
    {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)),
                              {tranNo}))
            .toLongLong();
    }
    long long rows(const char* table)
    {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table)))).toLongLong();
    }
    // The ledger lines of a document in their order, with their totals.
    struct StoredLedger {
        std::vector<std::string> names;
        std::vector<double> debit;
        std::vector<double> credit;
        std::vector<QString> desc;
        double debits = 0;
        double credits = 0;
    };
    StoredLedger ledgerOf(std::int32_t tranNo)
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT AccName, Debit, Credit, Desc FROM SubTransactions WHERE TranNo = ? ORDER BY Serial",
                        {tranNo}),
                db_);
        StoredLedger l;
        for (int i = 0; i < rs.RecordCount(); ++i) {
            l.names.push_back(rs.ValueAt(i, 0).toString().toStdString());
            l.debit.push_back(rs.ValueAt(i, 1).toDouble());
            l.debits += l.debit.back();
            l.credit.push_back(rs.ValueAt(i, 2).toDouble());
            l.credits += l.credit.back();
            l.desc.push_back(rs.ValueAt(i, 3).toString());
        }
        return l;
    }
    db::Value header(std::int32_t tranNo, const char* column)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM Transactions WHERE TranNo = ?").arg(QLatin1String(column)),
                              {tranNo}));
    }

    std::shared_ptr<db::Database> db_;
    SaleSession session_;
};

} // namespace salestest
