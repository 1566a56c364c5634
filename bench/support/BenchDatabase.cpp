#include "support/BenchDatabase.h"

#include "documents/StockLines.h"

#include "platform/db/Recordset.h"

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
                     int level1, int level2)
{
    for (int p = 0; p < 8; ++p)
        (void)database->TryInsert(QStringLiteral("AccLevel3"),
                                  {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                                   QStringLiteral("Level2ID")},
                                  {first + p, QStringLiteral("%1 %2").arg(name).arg(p), level1, level2});
}

db::Status OpenNewBenchLines(db::Recordset& lines, const std::shared_ptr<db::Database>& database)
{
    db::Status s = lines.TryOpen(documents::NewLinesSql(), database, db::adOpenStatic, db::adLockBatchOptimistic);
    if (s)
        s = documents::PadLines(lines, documents::kDocumentLineRows);
    return s;
}

} // namespace benchsupport
