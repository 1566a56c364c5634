#pragma once
// A new database (the real schema and first rows) made current, a session of company 1 in
// its year, and builders of vouchers as the windows hand them over. The allocation totals are
// summed from the rows the way the allocation grid shows them ("0.00; (0.00)").

#include "vouchers/VoucherLoading.h"
#include "vouchers/VoucherNumbering.h"
#include "vouchers/VoucherPosting.h"
#include "vouchers/VoucherRecords.h"
#include "vouchers/VoucherValidation.h"

#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace vtest {

using namespace vouchers;

// The four vouchers, short.
constexpr auto BR = VoucherType::BankReceipt;
constexpr auto CR = VoucherType::CashReceipt;
constexpr auto BP = VoucherType::BankPayment;
constexpr auto CP = VoucherType::CashPayment;

inline constexpr std::int64_t kBank = 11001001;
inline constexpr std::int64_t kCash = 10001001;
inline constexpr std::int64_t kCustomer = 12001001;
inline constexpr std::int64_t kOtherCustomer = 12001002;
inline constexpr std::int64_t kVendor = 21001001;

inline QString box(double amount) { return text::Format(amount, QStringLiteral("0.00; (0.00)")); }

inline bool isReceipt(VoucherType t) { return RulesOf(t).receipt; }

// An open invoice (receipts) or bill (payments) settled with these amounts; the cash applied
// is the total less the deductions, as the allocation grid computes it.
inline AllocationRow Settle(VoucherType type, int number, double total, double wht = 0, double ft = 0,
                            double st = 0, double advAdj = 0, double disc = 0, std::int64_t party = 0)
{
    AllocationRow r;
    if (isReceipt(type)) {
        r.DocNo = number;
    } else {
        r.VendorInvNo = QStringLiteral("V-%1").arg(number);
        r.DocNo = number;
    }
    r.TranDate = QDate(2000, 1, 1);
    r.PartyCode = party ? party : (isReceipt(type) ? kCustomer : kVendor);
    r.TrAmountExTax = 0.0;
    r.TotPayment = total;
    r.WHTax = wht;
    r.FloodTax = ft;
    r.STax = st;
    r.AdvAdj = advAdj;
    r.Discount = disc;
    r.Payment = total - wht - ft - st - advAdj - disc;
    return r;
}

// TotalValue2's sums, written into the boxes.
inline void SumAllocations(VoucherEntry& e)
{
    db::money::Sum pay, wht, ft, st, adv, disc, tot;
    for (const AllocationRow& r : e.allocations) {
        if (!r.Payment.isNull()) pay.add(r.Payment.toDouble());
        if (!r.WHTax.isNull()) wht.add(r.WHTax.toDouble());
        if (!r.FloodTax.isNull()) ft.add(r.FloodTax.toDouble());
        if (!r.STax.isNull()) st.add(r.STax.toDouble());
        if (!r.AdvAdj.isNull()) adv.add(r.AdvAdj.toDouble());
        if (!r.Discount.isNull()) disc.add(r.Discount.toDouble());
        if (!r.TotPayment.isNull()) tot.add(r.TotPayment.toDouble());
    }
    const double advance = SignedReading(e.AdvTxt);
    e.Amt = box(advance + pay.value());
    e.Amt2Party = box(advance + tot.value());
    e.WHTax = box(wht.value());
    e.FloodTax = box(ft.value());
    e.GSTax = box(st.value());
    e.AdvAdj = box(adv.value());
    e.Disc = box(disc.value());
}

inline VoucherEntry Base(VoucherType type, VoucherKind kind, const QString& serial = QStringLiteral("1"))
{
    VoucherEntry e;
    e.type = type;
    e.RecOpt = kind;
    e.Adding = true;
    e.DocNo = serial;
    e.TrDate = QDate::currentDate();
    const bool cash = type == VoucherType::CashReceipt || type == VoucherType::CashPayment;
    e.BankCode = QString::number(cash ? kCash : kBank);
    e.BankAcc = cash ? QStringLiteral("Cash in Hand") : QStringLiteral("City Bank");
    if (RulesOf(type).chequeBoxes) {
        e.ChqNo = QStringLiteral("CH-77");
        e.ChqDt = QStringLiteral("07-15-2023");
    }
    if (RulesOf(type).drawnOnBankBox)
        e.ChqBank = QStringLiteral("Metro Bank");
    e.Desc = QStringLiteral("remarks");
    e.PostOpt = true;
    e.AmountWords = QStringLiteral("Some Amount");
    return e;
}

inline VoucherEntry Party(VoucherType type, std::vector<AllocationRow> rows, double advance = 0,
                          const QString& serial = QStringLiteral("1"))
{
    VoucherEntry e = Base(type, VoucherKind::Party, serial);
    const bool receipt = isReceipt(type);
    e.PartyCode = QString::number(receipt ? kCustomer : kVendor);
    e.PartyAcc = receipt ? QStringLiteral("Alpha Traders") : QStringLiteral("Beta Supplies");
    e.AdvTxt = box(advance);
    e.allocations = std::move(rows);
    PadGrids(e);
    SumAllocations(e);
    return e;
}

struct Line {
    std::int64_t account;
    const char* desc;  // nullptr: no description
    double amount;
};

inline VoucherEntry Petty(VoucherType type, const std::vector<Line>& lines, const QString& serial = QStringLiteral("1"))
{
    VoucherEntry e = Base(type, VoucherKind::Petty, serial);
    db::money::Sum total;
    for (const Line& l : lines) {
        PettyLine p;
        p.AccCode = l.account;
        p.AccName = QStringLiteral("Account %1").arg(l.account);
        if (l.desc)
            p.Desc = QString::fromUtf8(l.desc);
        p.Amount = l.amount;
        total.add(l.amount);
        e.pettyLines.push_back(p);
    }
    e.TAmt = text::Format(total.value(), QStringLiteral("0.00"));
    PadGrids(e);
    return e;
}

// A new database made current, and the session of company 1 in year 1.
class VoucherDb : public ::testing::Test {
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
        // The accounts the vouchers post to that the first rows do not hold.
        for (auto [code, name, type] : {std::tuple{kBank, "City Bank", 110}, {kOtherCustomer, "Gamma Stores", 120}})
            testrows::Insert(db_, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                             {code, name, type, code / 1000});
    }
    void TearDown() override { db::Database::SetCurrent(nullptr); }

    // A voucher dated within the year.
    VoucherEntry dated(VoucherEntry e) const
    {
        e.TrDate = session_.FYStart.addDays(10);
        return e;
    }

    std::int32_t save(const VoucherEntry& e)
    {
        SaveResult r = SaveVoucher(e, session_, db_);
        EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : r.status.message().toStdString());
        return r.TranNo;
    }

    VoucherEntry load(VoucherType type, std::int32_t tranNo, const VoucherEntry& onScreen = VoucherEntry())
    {
        VoucherEntry e;
        LoadResult r = LoadVoucher(type, tranNo, session_, onScreen, &e, db_);
        EXPECT_TRUE(r.loaded()) << r.status.message().toStdString();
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

    std::shared_ptr<db::Database> db_;
    VoucherSession session_;
};

} // namespace vtest
