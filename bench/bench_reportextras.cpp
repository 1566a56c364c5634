// The batch printing of a year's sale vouchers and the production report over the busy year
// (support/BusyYear.h: 500,000 ledger lines, 200,000 stock lines), through the functions the
// windows call, each beside the fastest bare SQLite statements for the same rows on the same
// data. Before the timing each pair is run once and its figures compared (to the cent); a
// difference is printed and fails the benchmark. The figures are printed too ("figures ...").
//
//   sale vouchers:     "Sale Vouchers", "All Records": every sales tax and non-tax invoice of
//                      the year (types 31 and 32) with its ledger lines with an amount, in the
//                      shaped rows the voucher layout prints (documents by serial, each one's
//                      lines debits first), read and walked
//   production report: the stock-in lines of the year's production notes and runs (99, 42) per
//                      item, all items but services, with the total of the amounts
#include "support/BareReports.h"
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "reports/rules/ProductionReports.h"
#include "reports/rules/ReportQueries.h"
#include "reports/rules/VoucherBatch.h"

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

using benchsupport::BusyYear;
using benchsupport::Figures;

using benchsupport::Bare;

// Reads every column of the statement's current row, as a reader of the rows would.
long long cellsOf(Bare& b)
{
    long long n = 0;
    for (int c = 0; c < sqlite3_column_count(b.st); ++c) {
        n += sqlite3_column_type(b.st, c);
        if (sqlite3_column_type(b.st, c) == SQLITE_TEXT)
            n += sqlite3_column_bytes(b.st, c);
    }
    return n;
}

// ---- A year's sale vouchers in one batch --------------------------------------------------------

Figures saleVouchers(db::Connection& conn)
{
    const reports::VoucherBatch batch{.kind = *reports::VoucherKindOf(31), .companyId = 1, .fyId = 1};
    db::Recordset docs;
    if (!docs.TryOpen(reports::VoucherBatchSql(batch, QStringLiteral("Rupees")), conn, db::adOpenStatic,
                      db::adLockOptimistic))
        qFatal("sale vouchers");
    db::money::Sum debit, credit;
    double lines = 0;
    for (int i = 0; i < docs.RecordCount(); ++i) {
        db::Recordset child;
        if (!docs.TryMoveTo(i) || !docs.TryChapter(QStringLiteral("ChildCmd"), &child))
            qFatal("sale voucher lines");
        const int d = child.FieldIndex(QStringLiteral("Debit"));
        const int c = child.FieldIndex(QStringLiteral("Credit"));
        for (int r = 0; r < child.RecordCount(); ++r) {
            debit.add(child.ValueAt(r, d).toDouble());
            credit.add(child.ValueAt(r, c).toDouble());
        }
        lines += child.RecordCount();
    }
    return {{"documents", docs.RecordCount()}, {"lines", lines}, {"debit", debit.value()}, {"credit", credit.value()}};
}

Figures bareSaleVouchers(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    Bare docs(h, "SELECT TranNo, DocNo, TranDate, PartyCode, Text1, Text2, Text3, \"Desc\", 'Rupees ' || WordsAmt, "
                 "TranType, CASE WHEN Cancel = 0 THEN '' ELSE 'CANCELLED' END, Posted FROM Transactions WHERE TranType "
                 "IN (31, 32) AND CompanyID = 1 AND FYID = 1 ORDER BY DocNo");
    double count = 0;
    long long cells = 0;
    while (docs.row()) {
        ++count;
        cells += cellsOf(docs);
    }
    Bare lines(h, "SELECT s.Serial, s.AccCode, s.AccName, s.TranNo, s.\"Desc\", s.Debit, s.Credit FROM Transactions t "
                  "JOIN SubTransactions s ON s.TranNo = t.TranNo WHERE t.TranType IN (31, 32) AND t.CompanyID = 1 AND "
                  "t.FYID = 1 AND (s.Debit <> 0 OR s.Credit <> 0) ORDER BY s.TranNo, s.Debit DESC, s.Credit DESC");
    double n = 0, debit = 0, credit = 0;
    while (lines.row()) {
        ++n;
        cells += cellsOf(lines);
        debit += lines.column(5);
        credit += lines.column(6);
    }
    benchmark::DoNotOptimize(cells);
    return {{"documents", count}, {"lines", n}, {"debit", db::money::Round(debit)}, {"credit", db::money::Round(credit)}};
}

void BM_SaleVouchersBatch(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    benchsupport::RunChecked(
        state, "SaleVouchersBatch", [&] { return saleVouchers(conn); }, [&] { return bareSaleVouchers(y); });
}

void BM_SaleVouchersBatchBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSaleVouchers(y).size());
}

// ---- The production report ----------------------------------------------------------------------

Figures production(db::Connection& conn)
{
    reports::ProductionFilter f;
    f.companyId = 1;
    f.fyId = 1;
    db::Recordset rows;
    if (!rows.TryOpen(reports::ProductionViewSql(reports::ProductionReportSide(), f), conn, db::adOpenStatic,
                      db::adLockOptimistic))
        qFatal("production report");
    db::money::Sum quantity;
    const int q = rows.FieldIndex(QStringLiteral("Quantity"));
    for (int i = 0; i < rows.RecordCount(); ++i)
        quantity.add(rows.ValueAt(i, q).toDouble());
    return {{"items", rows.RecordCount()}, {"quantity", quantity.value()}, {"amount", reports::SumOfFields(rows, {QStringLiteral("TotAmt")}).front()}};
}

Figures bareProduction(const BusyYear& y)
{
    Bare b(y.database->handle(),
           "SELECT l3.ItemCode, l3.ItemName, l3.CatID, l3.SubCatID, total(f.StockIn), l3.Unit, avg(f.Rate), "
           "total(f.GrossAmt) FROM Transactions t JOIN StockFlow f ON f.TranNo = t.TranNo JOIN StockLevel3 l3 ON "
           "l3.ItemCode = f.ItemCode WHERE t.TranType IN (99, 42) AND t.Posted <> 0 AND t.Cancel = 0 AND t.FYID = 1 AND "
           "t.CompanyID = 1 AND f.StockIn IS NOT NULL AND l3.CatID NOT LIKE 'Service' GROUP BY l3.ItemCode, "
           "l3.ItemName, l3.CatID, l3.SubCatID, l3.Unit ORDER BY l3.ItemCode");
    double items = 0, quantity = 0, amount = 0;
    long long cells = 0;
    while (b.row()) {
        ++items;
        cells += cellsOf(b);
        quantity += b.column(4);
        amount += b.column(7);
    }
    benchmark::DoNotOptimize(cells);
    return {{"items", items}, {"quantity", db::money::Round(quantity)}, {"amount", db::money::Round(amount)}};
}

void BM_ProductionReport(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    benchsupport::RunChecked(
        state, "ProductionReport", [&] { return production(conn); }, [&] { return bareProduction(y); });
}

void BM_ProductionReportBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareProduction(y).size());
}

const bool kReportExtrasBenchmarks = [] {
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_SaleVouchersBatch", BM_SaleVouchersBatch},
             {"BM_SaleVouchersBatchBare", BM_SaleVouchersBatchBare},
             {"BM_ProductionReport", BM_ProductionReport},
             {"BM_ProductionReportBare", BM_ProductionReportBare},
         })
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
    return true;
}();

} // namespace
