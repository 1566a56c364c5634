#include "support/BareItemPanel.h"

#include <benchmark/benchmark.h>

namespace benchsupport {

void BareItemPanel(sqlite3* h, const std::string& code, int tranType, const char* quantityColumn, Figures& f)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT total(f.StockIn) - total(f.StockOut) FROM StockFlow f JOIN Transactions t ON t.TranNo "
                       "= f.TranNo WHERE f.ItemCode = ?1 AND t.Posted = 1 AND t.Cancel = 0 AND t.InvLedger = 0 AND "
                       "t.FYID = 1 AND t.CompanyID = 1",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    f["balance"] = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);

    const std::string history =
        std::string("WITH h AS (SELECT t.TranNo, t.TranType, t.DocNo, t.D1, t.TranDate, t.Text1, f.ItemCode, f.") +
        quantityColumn +
        ", f.Unit, f.Rate, f.GrossAmt FROM StockFlow f JOIN Transactions t ON t.TranNo = f.TranNo WHERE f.ItemCode = "
        "?1 AND t.TranType = ?2 AND t.Posted = 1 AND t.Cancel = 0 AND t.FYID = 1 AND t.CompanyID = 1), fifth AS "
        "(SELECT TranDate, DocNo FROM h ORDER BY TranDate DESC, DocNo LIMIT 1 OFFSET 4) SELECT h.* FROM h LEFT JOIN "
        "fifth WHERE fifth.DocNo IS NULL OR h.TranDate > fifth.TranDate OR (h.TranDate = fifth.TranDate AND h.DocNo "
        "<= fifth.DocNo) ORDER BY h.TranDate DESC, h.DocNo";
    sqlite3_prepare_v2(h, history.c_str(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, tranType);
    int rows = 0;
    double gross = 0;
    long long cells = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        gross += sqlite3_column_double(st, 10);
        for (int c = 0; c < 11; ++c)
            cells += sqlite3_column_type(st, c);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(cells);
    f["history"] = rows;
    f["historyGross"] = gross;
}

} // namespace benchsupport
