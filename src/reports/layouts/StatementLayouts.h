#pragma once
// The page layouts of the two statements, `BalSheet` and `IncStatement`, registered by name
// with app::ShowLayout; their designs are layouts/BalSheet.json and layouts/IncStatement.json.
//
// Each opens with the company name in `CoName`, its date line (`BSDate` / `PLSDate`), "Amount "
// and the currency symbol in `Ttl`, "Printed By: " and the user's name in `PrintByLbl`, and the
// window's print recordset as its rows (BalanceSheet.BSRptRst, IncomeStatement.PLSRst); the
// window releases the recordset when the preview closes. Amounts print in whole units,
// "#,##0;(#,##0)": a loss and the costs in parentheses.
//
// Shown by name without a window (app::ShowLayout("BalSheet")), a layout opens its own rows:
// the balance sheet from the scratch rows of the last run, the income statement for the year.

#include "app/WindowRegistry.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

#include <QString>

namespace reports {

class BalSheet {
public:
    static constexpr const char* kName = "BalSheet";
    static constexpr const char* kDesign = ":/layouts/BalSheet.json";
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout as it opens, over the rows; throws report::Error when the design is missing.
    static report::Layout Open(const QString& heading, const db::Recordset& rows);
    // Previews (or prints) the rows; false when the design cannot be opened.
    static bool Preview(const QString& heading, const db::Recordset& rows,
                        app::LayoutOutput output = app::LayoutOutput::Preview);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

class IncStatement {
public:
    static constexpr const char* kName = "IncStatement";
    static constexpr const char* kDesign = ":/layouts/IncStatement.json";
    static db::Sql Query(const app::LayoutArgs& args);
    static report::Layout Open(const QString& period, const db::Recordset& rows);
    static bool Preview(const QString& period, const db::Recordset& rows,
                        app::LayoutOutput output = app::LayoutOutput::Preview);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace reports
