#pragma once
// The start of every report layout: what a layout fills from the session and from the window
// that shows it before its first page is laid out, on every showing (so a second print shows
// the window as it is then), configured by the layout's row of the instance table
// (LayoutHeaders.h).
//
//   1. CoName takes Parent->BizName;
//   2. the instance's own items (header lines, the opening line, totals the window computed)
//      take the texts the window hands over;
//   3. the period label takes the period text of the instance's form;
//   4. the currency captions take their word and Parent->CurrencySymbol;
//   5. PrintByLbl takes "Printed By: " and Parent->UName;
//   6. the rows become the window's recordset (read through a clone: the window's stays
//      where it is).
// When the preview closes, a layout whose row says so closes the window's recordset.
//
//   report::Layout rpt = OpenReportLayout(kDesign, ReportHeaderFor("GJ"),
//                                         {.periodTicked = true, .first = d0, .last = d1}, w.GJQry);
//   ShowReportLayout([&] { return AccLedger::Open(w); }, ReportHeaderFor("AccLedger"), w.LedgerQry, output);

#include "reports/rules/LayoutHeaders.h"

#include "app/WindowRegistry.h"

#include "platform/db/Recordset.h"
#include "platform/report/Layout.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace reports {

// What the window hands to the start of its layout.
struct HeaderValues {
    bool periodTicked = false;  // the window's period box
    QDate first;
    QDate last;
    // The instance's own items: control and text.
    QList<std::pair<QString, QString>> items;
};

// Loads the design and runs the start on it; throws report::Error when the design cannot be
// loaded or lacks a control the start fills.
report::Layout OpenReportLayout(const QString& design, const ReportHeaderInstance& instance,
                                const HeaderValues& values, const db::Recordset& rows,
                                const QDate& today = QDate::currentDate());

// Previews (or prints) the layout that `open` gives, then closes `rows` when the instance
// closes its recordset. False when the layout could not be opened (nothing is shown).
bool ShowReportLayout(const std::function<report::Layout()>& open, const ReportHeaderInstance& instance,
                      db::Recordset& rows, app::LayoutOutput output);

// True while there is a session to take the header from.
bool ReportSessionOpen();

// ShowReportLayout over a window's rows, the layout's row of the instance table; nothing
// without the window (or the session).
template <class Window>
bool ShowLayoutOver(Window* w, const QString& layout, std::function<report::Layout(const Window&)> open,
                    db::Recordset Window::*rows, app::LayoutOutput output)
{
    if (!w || !ReportSessionOpen())
        return false;
    return ShowReportLayout([w, open] { return open(*w); }, ReportHeaderFor(layout), w->*rows, output);
}
// Registers a report layout by name with app::ShowLayout.
void RegisterReportLayout(const QString& name, const QString& design, std::function<bool(const app::LayoutArgs&)> show,
                          std::function<db::Sql(const app::LayoutArgs&)> query);

} // namespace reports
