#pragma once
// What the two catalogue editors (ModifyInventory, ModifyServices) share: reloading a panel's
// data control, the panel's row as a Save sees it, the highest code of a list, the look-ups on
// the shared connection, the report of a write the database refused and the delete of a
// panel's current row after its question.

#include "masters/ChartEditor.h"
#include "masters/InventoryRules.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace masters::detail {

// Reloads a data control (dropping what was typed and a pending new row); a failed query
// keeps the rows it held.
void ReloadPanel(forms::DataControl& dc);
// Moves it to the first row whose field equals the code (the first row when none does).
void MovePanelTo(forms::DataControl& dc, const QString& field, const QString& code);
// Reloads it and moves it so.
void ReloadPanelAt(forms::DataControl& dc, const QString& field, const QString& code);

// What the catalogue's charts do with their rows: Cancel reads them again and shows the row of
// the code (ReloadPanelAt); choosing another entry, and Add, drop what was typed into the row
// left, so that only Save stores.
ChartRows CatalogueRows();

// The stored code a list's current row holds (what the database holds, whatever the bound
// box shows); empty when the list is on no row or on a new one.
QString StoredCode(const db::Recordset& rs, const QString& field);
// The panel's rows as its Save sees them.
inventory::PanelState PanelOf(const db::Recordset& rs, bool adding, const QString& codeField);

// The highest code of the loaded rows in text order, as a copy sorted by the code shows it
// last; nullopt when there is none.
std::optional<QString> HighestListedCode(const db::Recordset& rs, const QString& field);

// The duplicate look-up of a level's codes, and the stock-line look-up of an item code, on
// the shared connection.
inventory::CodeLookup CatalogueCodeLookup(inventory::Level level);
inventory::CodeLookup StockLinesLookup();

// Tells the user that the database did not take a change ("Cannot Save" or "Cannot Delete");
// the window keeps its entries.
void ReportCatalogueWriteFailure(const QString& title);

// Asks the question ("Delete Confirmation", Yes and No) and on Yes deletes the current row of
// the data control and reloads it; a delete the database refuses is reported. True when the
// row went.
bool DeletePanelRow(forms::DataControl& dc, const QString& question);

// The Delete of a level with rows below it (a category, a sub category): nothing without a
// current row; refused while the rows below hold any ("Cannot Delete", childrenText); else
// asked and deleted as DeletePanelRow does. True when the row went.
bool DeleteChildlessRow(forms::DataControl& dc, const forms::DataControl& children, const QString& childrenText,
                        const QString& question);

// The Delete of an item or a service (the current row of the data control): refused while any
// stock line carries its stored code, with usedText of its stored name ("Cannot Delete");
// else asked with questionPrefix, the name and "?". Nothing without a current row.
void DeleteUnusedEntry(forms::DataControl& dc, const std::function<QString(const QString& name)>& usedText,
                       const QString& questionPrefix);

// A box entered selects its whole text, so that typing replaces it ("0.00" of a new row's
// price): at once (the Tab key), and again once a mouse press that gave the focus has placed
// the cursor, which would drop the selection.
void SelectOnEntry(forms::TextBox& box);

// A tax rate's two options ("Percent", "Amount"), the caption beside its box and the hidden
// check box that carries its Yes/No column (ticked: Percent).
struct RateTypeControls {
    std::array<forms::OptionButton, 2>& options;
    forms::Label& caption;
    forms::CheckBox& carrier;

    // The row's column shown: its option chosen (which sets the caption); Percent without a row.
    void showCarrier();
    // An option chosen: the caption "%" or "/ " and the unit.
    void optionChosen(int index, const QString& unit);
    // The unit box changed: an amount's caption follows it.
    void unitChanged(const QString& unit);
    // Before a Save: the chosen option into the carrier; true for Percent.
    bool keepChoice();
};

// The hidden check boxes of an item or a service bound to its row: the Inactive box (`Status`),
// the carriers of the two taxes' rate types and of the valuation method.
void BindEntryCarriers(forms::DataControl& rows, forms::CheckBox& inactive, forms::CheckBox& tax1Carrier,
                       forms::CheckBox& tax2Carrier, forms::CheckBox& valuation);

// A new item's or service's options: Percent for both taxes, their captions "%", and the
// Inactive box clear.
void StartEntryOptions(RateTypeControls tax1, RateTypeControls tax2, forms::CheckBox& inactive);

} // namespace masters::detail
