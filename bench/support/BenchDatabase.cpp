#include "support/BenchDatabase.h"

#include "documents/LineArithmetic.h"
#include "documents/StockLines.h"

#include "platform/db/Recordset.h"

#include <cmath>

namespace benchsupport {

BenchDatabase OpenBenchDatabase(bool onFile)
{
    BenchDatabase s;
    if (onFile) {
        s.folder = std::make_unique<QTemporaryDir>();
        s.database = db::Database::Open(s.folder->filePath(QStringLiteral("bench.db")));
    } else {
        s.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    }
    db::Database::SetCurrent(s.database);
    db::Recordset fy;
    fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), s.database);
    s.session.CompanyID = 1;
    s.session.FYID = 1;
    s.session.FYStart = fy.ValueAt(0, 0).toDate();
    s.session.FYEnd = fy.ValueAt(0, 1).toDate();
    s.session.KrovUser = 1;
    s.session.AutoPost = 1;
    return s;
}

void AddBenchParties(const std::shared_ptr<db::Database>& database, long long first, const QString& name,
                     int level1, int level2, int count)
{
    for (int p = 0; p < count; ++p)
        (void)database->TryInsert(QStringLiteral("AccLevel3"),
                                  {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                                   QStringLiteral("Level2ID")},
                                  {first + p, QStringLiteral("%1 %2").arg(name).arg(p), level1, level2});
}

void CloseBenchDatabase(BenchDatabase& b)
{
    db::Database::SetCurrent(nullptr);
    b.database.reset();
}

db::Status OpenNewBenchLines(db::Recordset& lines, const std::shared_ptr<db::Database>& database)
{
    db::Status s = lines.TryOpen(documents::NewLinesSql(), database, db::adOpenStatic, db::adLockBatchOptimistic);
    if (s)
        s = documents::PadLines(lines, documents::kDocumentLineRows);
    return s;
}

void TypeBenchLines(db::Recordset& lines, int i, int rows, const QString& quantityField)
{
    for (int row = 0; row < rows; ++row) {
        (void)lines.TryMoveTo(row);
        const int item = (i * rows + row) % 100;
        const double qty = 1 + (i + row) % 7;
        const double rate = 10.5 + row;
        const double value = documents::TwoDecimals(qty * rate);
        const double tax = std::nearbyint(value * 0.17);
        lines["ItemCode"] = db::Value(QStringLiteral("1201%1").arg(item, 4, 10, QLatin1Char('0')));
        lines["ItemName"] = db::Value(QStringLiteral("Item %1").arg(item));
        lines[quantityField] = db::Value(qty);
        lines["Unit"] = db::Value(QStringLiteral("Pcs"));
        lines["Rate"] = db::Value(rate);
        lines["GrossAmt"] = db::Value(value);
        lines["DiscAmt"] = db::Value(0.0);
        lines["ItemValue"] = db::Value(value);
        lines["Tax1RateType"] = db::Value(1);
        lines["Tax1Rate"] = db::Value(17.0);
        lines["Tax1Amt"] = db::Value(tax);
        lines["Tax2RateType"] = db::Value(1);
        lines["Tax2Rate"] = db::Value(0.0);
        lines["Tax2Amt"] = db::Value(0.0);
        lines["TotalInclTax"] = db::Value(value + tax);
    }
    (void)lines.TryMoveTo(0);
}

std::vector<documents::StockLine> BusyBenchLines(int count, double furtherRate, double furtherTax)
{
    std::vector<documents::StockLine> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        documents::StockLine l;
        l.ItemCode = QStringLiteral("1201%1").arg(i, 4, 10, QLatin1Char('0'));
        l.ItemName = QStringLiteral("Item %1").arg(i);
        l.StockOut = 2.0;
        l.Unit = QStringLiteral("Pcs");
        l.Rate = 100.0;
        l.GrossAmt = 200.0;
        l.DiscRate = 0.0;
        l.DiscAmt = 0.0;
        l.ItemValue = 200.0;
        l.Tax1RateType = true;
        l.Tax1Rate = 17.0;
        l.Tax1Amt = 34.0;
        l.Tax2RateType = true;
        l.Tax2Rate = furtherRate;
        l.Tax2Amt = furtherTax;
        l.TotalInclTax = 234.0 + furtherTax;
        lines.push_back(l);
    }
    return lines;
}

} // namespace benchsupport
