// One key released in the item code cell of a stock line grid over a catalogue of 20,000 items
// (one in ten inactive), offscreen: the grid's key-up step re-queries the pick list's rows with
// the cell's text (the Jet text translated, the text bound, every row read into the client
// recordset), the list takes the new rows, and the window thread paints them; beside it the
// bare SQLite select of the same rows, read column by column. Two texts: a narrow one (10
// items) and a broad one (every active item). Before the timing each side's rows are counted
// and compared. The bare select is timed three ways (the text bound inside '%' || ? || '%', the
// pattern bound whole, and the list's own translated text); the fastest is the figure to beat.
#include "support/BenchDatabase.h"

#include "stock/StockGrids.h"

#include "documents/PickList.h"
#include "documents/StockLineGrid.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Timer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

constexpr int kCatalogueItems = 20000;

// The catalogue's database, made once; released by main() while the application still stands.
std::shared_ptr<db::Database>& stockGridDatabaseHolder()
{
    static std::shared_ptr<db::Database> database;
    return database;
}

std::shared_ptr<db::Database> stockGridDatabase()
{
    std::shared_ptr<db::Database>& database = stockGridDatabaseHolder();
    if (!database) {
        database = [] {
            std::shared_ptr<db::Database> d = benchsupport::OpenBenchDatabase(false).database;
            sqlite3* h = d->handle();
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h,
                               "INSERT INTO StockLevel3 (ItemCode, ItemName, Unit, ValuationCost2, Tax1RateType, "
                               "Tax1Rate, Tax2RateType, Tax2Rate, Status) VALUES (?, ?, 'Pcs', ?, 1, 17, 0, 0, ?)",
                               -1, &st, nullptr);
            for (int i = 0; i < kCatalogueItems; ++i) {
                const QByteArray code = QStringLiteral("IT%1").arg(i, 5, 10, QLatin1Char('0')).toLatin1();
                const QByteArray itemName = QStringLiteral("Item %1 %2").arg(i).arg(i % 3 ? "bolt" : "washer").toUtf8();
                sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, itemName.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 3, 1.25 + i % 97);
                sqlite3_bind_int(st, 4, i % 10 == 9 ? 1 : 0);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            return d;
        }();
    }
    db::Database::SetCurrent(database);
    return database;
}

void releaseStockGridDatabase()
{
    db::Database::SetCurrent(nullptr);
    stockGridDatabaseHolder().reset();
}

// The grid of an addition with its pick list, the item code cell of the first line in editing.
struct StockGridHost {
    QWidget window;
    forms::DataGrid Grid{&window};
    forms::DataList ItemCodeList{&window};
    forms::TextBox InvCodeTxt{&window};
    forms::Timer IListTimer{200};
    bool GridFocus = false;
    forms::DataControl SubTran{QStringLiteral("SubTran"), db::adLockBatchOptimistic, documents::NewLinesSql()};
    forms::DataControl InvCodes{QStringLiteral("InvCodes"), db::adLockBatchOptimistic,
                                documents::ItemListSql(stock::StockItemQuery(stock::StockGrid::AddInventory))};
    documents::PickList picker{documents::ItemPick(stock::StockItemQuery(stock::StockGrid::AddInventory)),
                               ItemCodeList, InvCodes, InvCodeTxt, IListTimer, GridFocus};
    documents::StockLineGrid lines{stock::StockGridSettings(stock::StockGrid::AddInventory), Grid, SubTran};

    StockGridHost()
    {
        window.resize(1024, 700);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&Grid);
        InvCodeTxt.hide();
        picker.bindControls();
        const documents::PickList::Grid target{.id = 1, .take = {}, .focus = {}};
        lines.setItemPicker(&picker, nullptr, target);
        lines.setUp();
        picker.setGrid(target);
        (void)InvCodes.tryRefresh();
        if (!lines.prepareNew())
            qFatal("the lines did not open");
        lines.bind();
        window.show();
        Grid.setFocus(Qt::OtherFocusReason);
        Grid.setCol(documents::kLineItemCode);
        QApplication::processEvents();
        if (!Grid.beginEdit() || !Grid.editor())
            qFatal("the item code cell did not open");
    }
    // The cell holds the text; a key is released in it.
    int release(const QString& text)
    {
        Grid.editor()->setText(text);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
        QApplication::sendEvent(Grid.editor(), &up);
        QApplication::processEvents();
        return ItemCodeList.listCount();
    }
};

// The bare select of the list's rows for a text, every column read.
int bareItemRows(sqlite3_stmt* st, const QByteArray& typed)
{
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, typed.constData(), -1, SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
        }
        ++rows;
    }
    return rows;
}

const char* const kBareItemSql =
    "SELECT ItemCode, ItemName, valuationcost2, (ItemCode || '  (' || ItemName || ')') AS InvItem, Unit, "
    "Tax1RateType, Tax1Rate, Tax2RateType, Tax2Rate, status FROM StockLevel3 "
    "WHERE Status = 0 AND (ItemCode || '  (' || ItemName || ')') LIKE '%' || ?1 || '%' ORDER BY ItemCode";

// The same select with the pattern bound whole ('%' + text + '%'), as the list binds it.
const char* const kBareItemSqlWholePattern =
    "SELECT ItemCode, ItemName, valuationcost2, (ItemCode || '  (' || ItemName || ')') AS InvItem, Unit, "
    "Tax1RateType, Tax1Rate, Tax2RateType, Tax2Rate, status FROM StockLevel3 "
    "WHERE Status = 0 AND (ItemCode || '  (' || ItemName || ')') LIKE ?1 ORDER BY ItemCode";

const char* const kTexts[] = {"IT0012", "item"};

int bareRowsOf(const char* typed)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(stockGridDatabase()->handle(), kBareItemSql, -1, &st, nullptr);
    const int rows = bareItemRows(st, typed);
    sqlite3_finalize(st);
    return rows;
}

void BM_KeyReleasedInTheItemCell(benchmark::State& state)
{
    stockGridDatabase();
    const char* typed = kTexts[state.range(0)];
    StockGridHost host;
    const int rows = host.release(QString::fromLatin1(typed));

    if (rows != bareRowsOf(typed)) {
        std::fprintf(stderr, "MISMATCH %s: %d rows against %d\n", typed, rows, bareRowsOf(typed));
        state.SkipWithError("the list and the bare select differ");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(host.release(QString::fromLatin1(typed)));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_KeyReleasedInTheItemCell)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The SQLite text the list's select translates to: its concatenation is the layer's one-pass
// function in place of a chain of ||.
QByteArray translatedItemSql()
{
    QString translated;
    if (!stockGridDatabase()->TryTranslate(documents::ItemListSql(documents::ItemQuery::Stock, QStringLiteral("x")).text(),
                                           &translated))
        return QByteArray();
    return translated.toUtf8();
}

// The bare select: the text bound inside the pattern (0), the pattern bound whole (1), or the
// translated text run bare, the pattern bound whole (2).
void BM_BareItemQuery(benchmark::State& state)
{
    const char* typed = kTexts[state.range(0)];
    const bool whole = state.range(1) >= 1;
    const QByteArray bound = whole ? QByteArray("%") + typed + "%" : QByteArray(typed);
    const QByteArray translated = translatedItemSql();
    const char* sql = state.range(1) == 2 ? translated.constData()
                    : whole               ? kBareItemSqlWholePattern
                                          : kBareItemSql;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(stockGridDatabase()->handle(), sql, -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError("the bare select did not prepare");
        return;
    }
    int rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = bareItemRows(st, bound));
    sqlite3_finalize(st);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareItemQuery)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

// The grid's widgets need an application for their whole life: it is made here, on main's
// stack, and outlives every window and the database, which go before it does (an application
// made as a static would be torn down after the libraries' own statics, and crash there).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseStockGridDatabase();
    return 0;
}
