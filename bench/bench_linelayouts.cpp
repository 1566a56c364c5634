// The printed line documents at length: a purchase order and a production run of N lines each,
// laid out page by page by their layouts (the design loaded, the frame's opening steps, every
// page with its rows, sums and repeated header), against the bare SQLite statements that read
// the same figures (the line count and the sums the pages print). Each pair checks first that
// both read the same figures.
#include "printing/DocumentPrintHeader.h"
#include "printing/LineDocumentLayouts.h"

#include "support/Figures.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

constexpr int kOrderTranNo = 900001;
constexpr int kRunTranNo = 900002;

struct LayoutBench {
    std::shared_ptr<db::Database> database;
    int lines = 0;
};

// One purchase order and one production run of `lines` lines each (the run's first fifth its
// products, the rest its materials).
LayoutBench layoutDatabase(int lines)
{
    LayoutBench b;
    b.lines = lines;
    b.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Database::SetCurrent(b.database);
    sqlite3* h = b.database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* doc = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Transactions (TranNo, DocNo, TranDate, TranType, CompanyID, FYID) "
                          "VALUES (?, 1, '2024-03-05', ?, 1, 1)",
                       -1, &doc, nullptr);
    for (const auto& [tranNo, type] : {std::pair{kOrderTranNo, 92}, std::pair{kRunTranNo, 42}}) {
        sqlite3_bind_int(doc, 1, tranNo);
        sqlite3_bind_int(doc, 2, type);
        sqlite3_step(doc);
        sqlite3_reset(doc);
    }
    sqlite3_finalize(doc);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockIn, StockOut, Unit, Rate, "
                       "GrossAmt, ItemValue, Tax1Rate, Tax1Amt, Tax2Rate, Tax2Amt, TotalInclTax) VALUES (?, ?, ?, ?, "
                       "?, ?, 'Pcs', ?, ?, ?, 17, ?, 0, 0, ?)",
                       -1, &line, nullptr);
    for (const int tranNo : {kOrderTranNo, kRunTranNo}) {
        for (int i = 0; i < lines; ++i) {
            const std::string code = "IT" + std::to_string(100000 + i);
            const std::string name = "Item number " + std::to_string(i);
            const double quantity = 1 + i % 13;
            const double rate = 1.25 + i % 97;
            const double value = quantity * rate;
            const double tax = text::RoundHalfAway(value * 0.17, 0);
            const bool in = tranNo == kOrderTranNo || i < lines / 5;
            sqlite3_bind_int(line, 1, tranNo);
            sqlite3_bind_int(line, 2, i + 1);
            sqlite3_bind_text(line, 3, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 4, name.c_str(), -1, SQLITE_TRANSIENT);
            if (in) {
                sqlite3_bind_double(line, 5, quantity);
                sqlite3_bind_null(line, 6);
            } else {
                sqlite3_bind_null(line, 5);
                sqlite3_bind_double(line, 6, quantity);
            }
            sqlite3_bind_double(line, 7, rate);
            sqlite3_bind_double(line, 8, value);
            sqlite3_bind_double(line, 9, value);
            sqlite3_bind_double(line, 10, tax);
            sqlite3_bind_double(line, 11, value + tax);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(line);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return b;
}

LayoutBench& bench(int lines)
{
    static LayoutBench b;
    if (b.lines != lines)
        b = layoutDatabase(lines);
    return b;
}

// What a window reads into the page's header, the same on every run.
printing::WindowReading reading()
{
    printing::WindowReading w;
    w.found = true;
    w.texts = {{"DocNo", "1"}, {"PartyNameTxt", "Delta Supplies"}, {"AmtWords", "Rupees only."},
               {"TotL", "0"}, {"TotFOH", "0"}, {"TotOS", "0"}, {"LocationList", "Main"}};
    w.dates = {{"TrDate", QDate(2024, 3, 5)}};
    w.values = {{"CancelOption", 0}};
    return w;
}

// The layout's pages of the document: their printed line count and the sum under `sum`.
bool layOut(const char* name, int tranNo, const char* line, const char* sum, benchsupport::Figures* figures)
{
    const printing::LineDocumentLayout* l = printing::FindLineDocumentLayout(QString::fromLatin1(name));
    db::Recordset rows;
    if (!l || !rows.TryOpen(l->rows(tranNo), db::Database::Current(), db::adOpenStatic, db::adLockReadOnly))
        return false;
    report::Layout rpt;
    if (!rpt.load(QString::fromLatin1(l->design)))
        return false;
    printing::PrintSession session;
    session.CompanyID = 1;
    session.POType = 1;
    session.BizName = QStringLiteral("Telquist Traders");
    printing::DocumentPrintHeader::Open(rpt, l->frame(), reading(), session, &rows);
    const std::vector<report::Page> pages = rpt.pages();
    double printed = 0;
    QString total;
    for (const report::Page& p : pages) {
        printed += static_cast<double>(p.textsOf(QString::fromLatin1(line)).size());
        if (const report::PageItem* it = p.text(QString::fromLatin1(sum)))
            total = it->text;
    }
    if (figures) {
        (*figures)["lines"] = printed;
        (*figures)["total"] = text::CDbl(total).value_or(-1);
    }
    return !pages.empty();
}

bool bare(const char* sql, int tranNo, benchsupport::Figures* figures)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db::Database::Current()->handle(), sql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, tranNo);
    double lines = 0;
    double total = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++lines;
        total += sqlite3_column_double(st, 0);
    }
    sqlite3_finalize(st);
    if (figures) {
        (*figures)["lines"] = lines;
        (*figures)["total"] = text::RoundHalfAway(total, 2);
    }
    return lines > 0;
}

constexpr const char* kBareOrder = "SELECT TotalInclTax FROM StockFlow WHERE TranNo = ? ORDER BY Serial";
constexpr const char* kBareRun = "SELECT CASE WHEN StockOut IS NULL THEN GrossAmt ELSE 0 END FROM StockFlow "
                                 "WHERE TranNo = ? ORDER BY StockOut, Serial";

// One printed document: its layout, its stored document, the control of a line and of the sum
// the pages print, and the bare statement of the same rows in the same order (the sum's column
// first).
struct Printed {
    const char* layout;
    int tranNo;
    const char* line;
    const char* sum;
    const char* bare;
};

constexpr Printed kOrder{"PurchaseOrder", kOrderTranNo, "Text18", "Function4", kBareOrder};
constexpr Printed kRun{"ProdAssembly", kRunTranNo, "Text2", "Function2", kBareRun};

void BM_Pages(benchmark::State& state, Printed d)
{
    bench(static_cast<int>(state.range(0)));
    if (benchsupport::FirstCall(state, d.layout)) {
        benchsupport::Figures laidOut, read;
        if (!layOut(d.layout, d.tranNo, d.line, d.sum, &laidOut) || !bare(d.bare, d.tranNo, &read)
            || !benchsupport::SameFigures(d.layout, laidOut, read))
            state.SkipWithError("the layout and the bare statements disagree");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(layOut(d.layout, d.tranNo, d.line, d.sum, nullptr));
}

void BM_Bare(benchmark::State& state, Printed d)
{
    bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(d.bare, d.tranNo, nullptr));
}

BENCHMARK_CAPTURE(BM_Pages, PurchaseOrder, kOrder)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bare, PurchaseOrder, kOrder)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pages, ProdAssembly, kRun)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bare, ProdAssembly, kRun)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The pages measure their texts with the fonts of a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
