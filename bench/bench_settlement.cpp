// The settlement reports' ShowReport on the busy year's receivable rows (support/BusyYear.h:
// 500,000 ledger lines; each invoice of types 31 and 32 has its own receivable row, one in three
// is settled in full and one in three in part by a row of a later sale return): the query as the
// worker of the window runs it, opened into the static recordset the grid shows, with the totals
// boxes' sums; beside it the bare SQL of the same query, SQLite stepping the very text the query
// translates to, every cell read and the same columns summed. Before the timing each pair runs
// once and its figures (rows and sums) are compared to the cent; a difference fails the
// benchmark. Generating is not timed.
//
//   by invoice: SaleActivityReportInvoice, no filter ticked (every invoice of the year)
//   by party:   SaleActivityReportParty, no filter ticked
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "reports/rules/Settlement.h"

#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using benchsupport::BusyYear;
using benchsupport::Figures;
using reports::AgingSide;
using reports::SettlementView;

db::Sql settlementQuery(SettlementView view)
{
    return view == SettlementView::Parties ? reports::SettlementPartiesSql(AgingSide::Receivables, {}, 1, 1)
                                           : reports::SettlementInvoicesSql(AgingSide::Receivables, {}, 1, 1);
}

Figures figuresOf(int rows, const std::vector<double>& sums, SettlementView view)
{
    Figures f{{"rows", rows}};
    const QStringList& fields = reports::SettlementTotalFields(view);
    for (int i = 0; i < fields.size(); ++i)
        f[fields[i].toStdString()] = db::money::Round(sums[static_cast<std::size_t>(i)]);
    return f;
}

// ShowReport's run: the rows into a static recordset, then the totals.
Figures ours(const BusyYear& y, SettlementView view)
{
    db::Recordset rows;
    if (!rows.TryOpen(settlementQuery(view), y.database, db::adOpenStatic, db::adLockReadOnly))
        qFatal("the settlement query did not open");
    return figuresOf(rows.RecordCount(), reports::SumSettlement(rows, view), view);
}

// The same text as SQLite runs it, its values bound, every cell read, the totals' columns summed.
Figures bare(const BusyYear& y, SettlementView view)
{
    const db::Sql query = settlementQuery(view);
    QString text;
    if (!y.database->TryTranslate(query.text(), &text))
        qFatal("cannot translate the settlement query");
    sqlite3* h = y.database->handle();
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v2(h, utf8.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("bare: %s", sqlite3_errmsg(h));
    for (std::size_t i = 0; i < query.params().size(); ++i)
        sqlite3_bind_int64(st, static_cast<int>(i) + 1, query.params()[i].toLongLong());
    const QStringList& fields = reports::SettlementTotalFields(view);
    std::vector<int> columns;
    for (const QString& f : fields)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (QString::fromUtf8(sqlite3_column_name(st, c)).compare(f, Qt::CaseInsensitive) == 0)
                columns.push_back(c);
    if (columns.size() != static_cast<std::size_t>(fields.size()))
        qFatal("bare: a totals column is missing");
    std::vector<db::money::Sum> sums(columns.size());
    long long cells = 0;
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            cells += sqlite3_column_type(st, c);
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                cells += sqlite3_column_bytes(st, c);
        }
        for (std::size_t k = 0; k < columns.size(); ++k)
            sums[k].add(sqlite3_column_double(st, columns[k]));
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(cells);
    std::vector<double> totals;
    for (const db::money::Sum& s : sums)
        totals.push_back(s.value());
    return figuresOf(rows, totals, view);
}

void runView(benchmark::State& state, const char* name, SettlementView view)
{
    const BusyYear& y = benchsupport::ReceivableYearOf(static_cast<int>(state.range(0)));
    benchsupport::RunChecked(state, name, [&] { return ours(y, view); }, [&] { return bare(y, view); });
}

void runBare(benchmark::State& state, SettlementView view)
{
    const BusyYear& y = benchsupport::ReceivableYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(y, view).size());
}

void BM_SettlementByInvoice(benchmark::State& state)
{
    runView(state, "SettlementByInvoice", SettlementView::Invoices);
}
void BM_SettlementByInvoiceBare(benchmark::State& state) { runBare(state, SettlementView::Invoices); }
void BM_SettlementByParty(benchmark::State& state) { runView(state, "SettlementByParty", SettlementView::Parties); }
void BM_SettlementByPartyBare(benchmark::State& state) { runBare(state, SettlementView::Parties); }

const bool kSettlementBenchmarks = [] {
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_SettlementByInvoice", BM_SettlementByInvoice},
             {"BM_SettlementByInvoiceBare", BM_SettlementByInvoiceBare},
             {"BM_SettlementByParty", BM_SettlementByParty},
             {"BM_SettlementByPartyBare", BM_SettlementByPartyBare},
         })
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
    return true;
}();

} // namespace
