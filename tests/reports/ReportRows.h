#pragma once
// Helpers that write documents with ledger and stock lines for the report tests, over the
// session of a fixture `Base` (testsupport::RulesTest or testsupport::SessionTest), and the
// comparison of two recordsets.

#include "app/SharedLists.h"

#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "support/QueryPlans.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace reportstest {

struct Line {
    long long acc;
    db::Value debit;
    db::Value credit;
};

struct DocFlags {
    int company = 1;
    int fy = 1;
    bool posted = true;
    bool cancelled = false;
    bool invLedger = false;
    int type = 31;
};

// A sale, purchase or voucher document of the register reports: its header amounts and its
// party (PartyCode2 on a sale or purchase, PartyCode on a receipt or payment).
struct TradeDoc {
    int type = 31;
    long long docNo = 1;
    int day = 0;  // days after the year's first
    db::Value party = 12001002LL;
    db::Value employee;
    const char* d1 = "";
    const char* name = "Buyer One";
    const char* address = "Main Road";
    double amount = 0;  // TrAmount
    double tax1 = 0;
    double tax2 = 0;
    double carriage = 0;
    double discount = 0;
    double received = 0;
    bool posted = true;
    bool cancelled = false;
    int company = 1;
    int fy = 1;
};

// One of its stock lines, of item A1.
struct TradeLine {
    double in = 0;
    double out = 0;
    double value = 0;
    double tax1 = 0;
    double tax2 = 0;
    double incl = 0;
};

template <class Base>
class ReportRows : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // The session's year: financial year 1.
        firstDay_ = testrows::Scalar(database(), db::Sql("SELECT FinancialYearStart FROM FinancialYear WHERE FYID = ?",
                                                         {1}))
                        .toDate();
    }

public:
    const std::shared_ptr<db::Database>& database() { return this->session().database(); }
    QDate day(int n) const { return firstDay_.addDays(n); }

    // A document with ledger lines, stored in the order given; returns its TranNo.
    long long doc(const QDate& date, std::initializer_list<Line> lines, DocFlags f = {})
    {
        const long long t = testrows::Insert(
            database(), "Transactions",
            {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger", "D1"},
            {++docNo_, date, f.type, f.company, f.fy, f.posted, f.cancelled, f.invLedger, "R"});
        for (const Line& l : lines)
            testrows::Insert(database(), "SubTransactions", {"TranNo", "AccCode", "Desc", "Debit", "Credit"},
                             {t, l.acc, "line", l.debit, l.credit});
        return t;
    }
    // A document with one stock line.
    long long stock(const QDate& date, const char* item, db::Value in, db::Value out, db::Value value,
                    DocFlags f = {})
    {
        const long long t = doc(date, {}, f);
        testrows::InsertStockLine(database(), static_cast<int>(t), item, in, out, value);
        return t;
    }

    // A trade document with its stock lines, numbered 1, 2, ... in the order given.
    long long trade(const TradeDoc& d, std::initializer_list<TradeLine> lines = {})
    {
        const bool voucher = d.type == 28 || d.type == 29 || d.type == 38 || d.type == 39;
        const long long t = testrows::Insert(
            database(), "Transactions",
            {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel",
             voucher ? "PartyCode" : "PartyCode2", "EmpID", "D1", "Text1", "Text2", "TrAmount", "Tax1", "Tax2",
             "Carriage", "Discount", "Received"},
            {d.docNo, day(d.day), d.type, d.company, d.fy, d.posted, d.cancelled, d.party, d.employee, d.d1, d.name,
             d.address, d.amount, d.tax1, d.tax2, d.carriage, d.discount, d.received});
        int serial = 0;
        for (const TradeLine& l : lines)
            testrows::Insert(database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "StockOut", "Unit", "ItemValue",
                              "Tax1Amt", "Tax2Amt", "TotalInclTax"},
                             {t, ++serial, "A1", "Item", l.in, l.out, "Pcs", l.value, l.tax1, l.tax2, l.incl});
        return t;
    }

private:
    int docNo_ = 100;
    QDate firstDay_;
};

// The report rules' fixture: a session without windows, the shared lists loaded.
class ReportRulesTest : public ReportRows<testsupport::RulesTest> {
protected:
    void SetUp() override
    {
        ReportRows::SetUp();
        app::LoadAccountList(session());
        app::LoadItemList(session());
    }
    db::Recordset open(const db::Sql& query)
    {
        db::Recordset rs;
        const db::Status s = rs.TryOpen(query, session().Krovconn, db::adOpenStatic, db::adLockReadOnly);
        EXPECT_TRUE(s) << s.message().toStdString();
        return rs;
    }
    // The fields of every row, blank-separated, one entry a row; a field the rows lack fails.
    static QStringList rows(const db::Recordset& rs, const QStringList& fields)
    {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                const int i = rs.FieldIndex(f);
                EXPECT_GE(i, 0) << f.toStdString();
                cells << (i < 0 ? QStringLiteral("?") : rs.ValueAt(r, i).toString());
            }
            out << cells.join(' ');
        }
        return out;
    }
};

// Two amounts equal to 4 decimals.
inline bool SameAmount(const db::Value& a, const db::Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.isText() || b.isText())
        return a.toString() == b.toString();
    return db::money::Equal(a.toDouble(), b.toDouble());
}

// Every row and field of two recordsets, in order ("" when they agree).
inline std::string DifferenceOf(const db::Recordset& a, const db::Recordset& b)
{
    if (a.FieldNames() != b.FieldNames())
        return "fields " + a.FieldNames().join(',').toStdString() + " / " + b.FieldNames().join(',').toStdString();
    if (a.RecordCount() != b.RecordCount())
        return "rows " + std::to_string(a.RecordCount()) + " / " + std::to_string(b.RecordCount());
    for (int r = 0; r < a.RecordCount(); ++r)
        for (int f = 0; f < a.FieldCount(); ++f)
            if (!SameAmount(a.ValueAt(r, f), b.ValueAt(r, f)))
                return "row " + std::to_string(r) + " " + a.FieldAt(f).name.toStdString() + ": " +
                       a.ValueAt(r, f).toString().toStdString() + " / " + b.ValueAt(r, f).toString().toStdString();
    return {};
}

// The plan SQLite takes for a translated statement, its lines joined.
using testrows::PlanOf;

} // namespace reportstest
