#pragma once
// The planner's statistics of the file (sqlite_stat1), kept true as its tables grow.
//
// SQLite plans every statement on the rows its statistics say each table and index holds. A
// file measured once, when it was new, would count its documents as ten however many the years
// bring, and SQLite would then lead its joins from them, read whole. MeasureGrownTables measures
// the file again when it has no statistics, or when a table holds more than kStatisticsGrowth
// times the rows they record for it (a table they do not name, as it was empty, records none).
// A table's rows are read cheaply: the span of its row ids, which the file assigns one after
// another, and where that span is wider than the growth allows while the table is small (codes
// as keys, such as the chart's) the rows themselves, counted no further than the growth. A
// table without row ids (the day totals) grows with the lines it totals and is measured with
// the others. Measuring samples about kStatisticsSampleRows entries of each index (PRAGMA
// analysis_limit), so that a year of millions of lines takes milliseconds, and makes the
// statistics anew in one transaction: sqlite_stat1 made again changes the schema, which every
// other handle on the file reads again, the statistics with it, before its next statement.
//
//   bool measured = false;
//   if (db::Status s = db::MeasureGrownTables(*database, &measured); !s) ...the file is as it was...

#include "platform/db/Database.h"
#include "platform/db/Status.h"

namespace db {

inline constexpr long long kStatisticsGrowth = 4;
inline constexpr int kStatisticsSampleRows = 1000;
// The most rows a table's count reads to tell its growth; a table whose statistics record more
// than this over the growth is judged by the span of its row ids alone.
inline constexpr long long kStatisticsCountedRows = 100000;

// Measures the file as above; *measured (optional) says whether it did. Inside a transaction of
// the handle nothing is done: the statistics wait for the next chance.
Status MeasureGrownTables(Database& database, bool* measured = nullptr);

} // namespace db
