#pragma once
// The page layouts of the accounting reports, registered by name with app::ShowLayout; their
// designs are layouts/<name>.json. Each starts through ReportHeader.h with its row of the
// instance table and opens over its window's rows (without its window, Show shows nothing):
//
//   AccLedger       one account's ledger (AccLedgers.LedgerQry): code and name, the opening line
//                   on every page (its amount with thousands separators), the sums and the
//                   closing balance; leaves the rows to the window.
//   AccLedgerMulti  the ledgers of the batch printing (PrintLedgers.MultiLedgersQry), a group
//                   per account; in year mode without the opening line; a new page per account
//                   when the window's box asks for it; closes the rows when the preview closes.
//   AgingReport10   the aging of the window Parent->SaleOrPurchase names (4 receivables,
//   AgingReport30   2 payables): its title, our or the vendor's invoice number, the window's
//                   bucket totals with thousands separators, the sums of amount and balance.
//   AccBalRptCus    the balance lists (CusBalances, SupBalances, LiqBalances): one design with
//   AccBalRptSup    the window's title and name caption; the window's opening and closing
//   AccBalRptCash   totals as they show, the sums of debits and credits.
//   GJ              the day book (DailyJournal.GJQry).

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class AccLedgers;
class PrintLedgers;
class AgingWindow;
class BalanceList;
class DailyJournal;

class AccLedger {
public:
    static constexpr const char* kName = "AccLedger";
    static constexpr const char* kDesign = ":/layouts/AccLedger.json";
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout as it opens over the window; throws report::Error without its design.
    static report::Layout Open(const AccLedgers& window);
    static bool Show(const app::LayoutArgs& args);
};

class AccLedgerMulti {
public:
    static constexpr const char* kName = "AccLedgerMulti";
    static constexpr const char* kDesign = ":/layouts/AccLedgerMulti.json";
    static db::Sql Query(const app::LayoutArgs& args);
    static report::Layout Open(const PrintLedgers& window);
    static bool Show(const app::LayoutArgs& args);
};

class AgingLayout {
public:
    // AgingReport10 (thirtyDays false) or AgingReport30.
    static db::Sql Query(const app::LayoutArgs& args);
    static report::Layout Open(const AgingWindow& window, bool thirtyDays);
    static bool Show(bool thirtyDays, const app::LayoutArgs& args);
};

class BalanceListLayout {
public:
    static constexpr const char* kDesign = ":/layouts/AccBalRptCus.json";
    static report::Layout Open(const BalanceList& window);
};

class GJ {
public:
    static constexpr const char* kName = "GJ";
    static constexpr const char* kDesign = ":/layouts/GJ.json";
    static db::Sql Query(const app::LayoutArgs& args);
    static report::Layout Open(const DailyJournal& window);
    static bool Show(const app::LayoutArgs& args);
};

// Registers every layout above.
void RegisterAccountLayouts();

} // namespace reports
