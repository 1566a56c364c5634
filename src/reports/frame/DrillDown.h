#pragma once
// The drill-down from a report row into its document: the row's document type picks an entry
// of the document map (the right that guards it, the window that shows it); once the current
// user holds that right, the document is handed over to its window (Parent->LedgerRef and
// Parent->LOpen, then the window's EditingRecord, through app::OpenDocument).
//
//   void Host::DetailGrid_DblClick() { reports::DrillDown(LTranNo.text(), LTranType.text()); }
//   reports::DrillDown(31, tranNo);        // a host that holds the values as numbers
//
// The account ledger (and every host that goes through Hooks().openLedgerLine) reaches it
// through the hook, which registerReportWindows sets.
//
// Steps, for every host:
//   - an empty row (no TranNo text) does nothing;
//   - the type text is compared exactly with each entry's type ("31"; no blanks, no leading
//     zeros); a type without an entry does nothing, without a message;
//   - the right is checked by Parent->RightsCheck: the administrator (user 1) alone passes
//     without a query; a right marked denied, or one without a `userrights` row, shows
//     "You do not have access to " and the right's name, titled "Not Allowed", and nothing
//     changes (the hand-over slots are set only after the check passes);
//   - a document entry hands the document over to the window registered for its type; a type
//     whose window is not registered (yet) does nothing more;
//   - the opening-balances entry (type 11) sets LedgerRef to 0 and LOpen to false and brings
//     its window forward by name, whichever row was chosen.
// The drill-down writes nothing to the database.

#include "platform/forms/Controls.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace reports {

enum class DrillKind { Document, OpeningBalances };

struct DrillEntry {
    int tranType = 0;
    int right = 0;
    QString window;   // the target window's name
    QString caption;  // its caption
    DrillKind kind = DrillKind::Document;
};

// Every document type a report row can open (21 entries).
const QList<DrillEntry>& DocumentDrillMap();
// The map without the inward and outward gate passes (20, 30), for hosts that never list them.
QList<DrillEntry> DrillMapWithoutGatePasses();
// The stock ledger's map: the types that move stock, with the stock opening balances (type 11
// under right 24, `OpeningBalancesInv`) in place of the accounts' ones.
QList<DrillEntry> StockLedgerDrillMap();
// The entries of DocumentDrillMap for the given types only, in the map's order: the map of a
// host whose view lists those types alone (the sale side's 31, 32, 35; receipts' 38, 39).
QList<DrillEntry> DrillMapOf(const QList<int>& types);

// The entry whose type, in decimal, equals the text exactly; nullopt when none does.
std::optional<DrillEntry> FindDrillEntry(const QList<DrillEntry>& map, const QString& tranTypeText);

// The drill-down of a host's hidden boxes LTranNo and LTranType. True when a document (or the
// opening balances) was handed to its window.
bool DrillDown(const QString& tranNoText, const QString& tranTypeText,
               const QList<DrillEntry>& map = DocumentDrillMap());
// The same from values (the type in decimal is looked up in the map; the full map unless given).
bool DrillDown(int tranType, std::int32_t tranNo);
bool DrillDown(int tranType, std::int32_t tranNo, const QList<DrillEntry>& map);

// Binds a host's hidden boxes LTranNo and LTranType to the document of its rows' current row.
void BindDrillBoxes(forms::TextBox& tranNo, forms::TextBox& tranType, const forms::DataSource& rows);
// A list of ledger lines and its controls: the grid, the heading label over it that shows the
// current line's document (its field `headingField`) and the hidden drill boxes. Bind() binds
// them to the lines, unbind() lets them go, before the lines are replaced or closed.
struct LedgerControls {
    forms::DataGrid& grid;
    forms::Label& heading;
    QString headingField;
    forms::TextBox& tranNo;
    forms::TextBox& tranType;
    void bind(db::Recordset& lines) const;
    void unbind() const;
};

// The drill-down of the balance lists and the trial balance into an account's ledger: for
// users other than 1 right 240 is checked first ("Not Allowed" when it is denied); then, when
// the code is not empty, the account ledger window is loaded afresh on that account
// (Parent->AccCodeRef, Parent->BOpen), showing its ledger for the whole year. True when the
// ledger was opened.
bool DrillDownLedger(const QString& accCode);
// The same from the stock balances into an item's stock ledger: an empty code does nothing,
// for every user; then right 232 is checked for users other than 1; then the stock ledger
// window is loaded afresh on that item (Parent->BalCodeRef, Parent->BOpen), for the whole
// year and every location. True when the ledger was opened.
bool DrillDownStockLedger(const QString& itemCode);

} // namespace reports
