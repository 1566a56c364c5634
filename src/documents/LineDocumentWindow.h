#pragma once
// LineDocumentWindow: the document frame of every window whose document lists goods (sales,
// purchase, dispatch, order and stock documents): the item line grid `Grid` over the line
// recordset `SubTran` (StockLineGrid), the item pick list `ItemCodeList` over `InvCodes` with
// its timer, the item panel `StockBox` beside it, the Product Serials panel and the header lists
// of jobs, employees and locations. The pick list and the line grid connect the events of
// their controls themselves.
//
// A window derives from it, passes its grid's parameters, item list and cell checks, lays out
// its own controls (the grid and the three lists among them, through the shared layout steps
// below) and implements ComputeTotals:
//
//   class SaleInvoices : public documents::LineDocumentWindow {
//       SaleInvoices() : LineDocumentWindow(setup, {.grid = SalesGridConfig(...), .items = ItemQuery::Sales,
//                                                  .checks = LineCheckConfig::SaleInvoices(), .itemPanel = true}) {...}
//       void ComputeTotals() override;
//   };

#include "documents/ConvertDocument.h"
#include "documents/DocumentFormShell.h"
#include "documents/ItemHistoryPanel.h"
#include "documents/LineArithmetic.h"
#include "documents/LineChecks.h"
#include "documents/PickList.h"
#include "documents/StockLineGrid.h"
#include "documents/TradeHeader.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Timer.h"

#include <QHBoxLayout>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace documents {

// The header boxes of a trade document window, each by the name the windows give it; a box the
// window does not have (or reads itself) is null.
struct TradeHeaderBoxes {
    forms::TextBox* DocNo = nullptr;
    forms::DatePicker* TrDate = nullptr;
    forms::TextBox* D1 = nullptr;
    forms::TextBox* D1Dt = nullptr;
    forms::TextBox* D2 = nullptr;
    forms::TextBox* D2Dt = nullptr;
    forms::TextBox* Terms = nullptr;
    forms::TextBox* Desc = nullptr;
    forms::TextBox* IncomeCode = nullptr;
    forms::TextBox* IncomeAcc = nullptr;
    forms::TextBox* PartyCodeTxt = nullptr;
    forms::TextBox* PartyNameTxt = nullptr;
    forms::TextBox* PartyAddress = nullptr;
    forms::TextBox* PartyTel = nullptr;
    forms::TextBox* PartyGST = nullptr;
    forms::TextBox* PartyNTN = nullptr;
    forms::TextBox* PartyContact = nullptr;
    // The address and the remarks where their boxes have several lines (PartyAddress and Desc
    // are then null).
    forms::MultiLineTextBox* PartyAddressLines = nullptr;
    forms::MultiLineTextBox* DescLines = nullptr;
    forms::DataCombo* JobList = nullptr;
    forms::DataCombo* EmpList = nullptr;
    forms::DataCombo* LocationList = nullptr;
    // The typed amounts, then the totals.
    forms::TextBox* Discount = nullptr;
    forms::TextBox* AddTax = nullptr;
    forms::TextBox* Carriage = nullptr;
    forms::TextBox* Received = nullptr;
    forms::TextBox* GrTot = nullptr;
    forms::TextBox* Disc = nullptr;
    forms::TextBox* TExc = nullptr;
    forms::TextBox* GST = nullptr;
    forms::TextBox* SED = nullptr;
    forms::TextBox* TInc = nullptr;
    forms::TextBox* GTotal = nullptr;
    forms::TextBox* NetTotal = nullptr;
    forms::TextBox* Balance = nullptr;
    // The conversion marks (Text9 to Text11).
    forms::Label* ConvLbl1 = nullptr;
    forms::Label* ConvLbl2 = nullptr;
    forms::Label* ConvLbl3 = nullptr;
};

class LineDocumentWindow : public DocumentFormShell {
    Q_OBJECT
public:
    struct LineSetup {
        StockGridConfig grid;
        ItemQuery items = ItemQuery::Sales;
        LineCheckConfig checks;
        bool itemPanel = false;  // StockBox beside the item list
        // The item history the panel shows (ItemHistorySetupOf); none: the window fills the
        // panel itself (ItemHistory).
        std::optional<ItemHistorySetup> history;
    };

    LineDocumentWindow(const Setup& setup, const LineSetup& lines, QWidget* parent = nullptr);
    ~LineDocumentWindow() override;

    // The totals from every line row (and the window's typed amounts).
    virtual void ComputeTotals() = 0;

    // ---- Window state --------------------------------------------------------------------
    bool ItemListFocus = false;  // the grid or the item list has the focus
    double AvailableQty = 0;     // stock in hand of the current line's item (where kept)
    db::Recordset JobRst;        // row sources of the header lists
    db::Recordset EmpRst;
    db::Recordset LocRst;

    // ---- Controls (the window lays out the grid; the header lists are the window's own, since
    // they sit in its containers) -----------------------------------------------------------
    forms::Frame SerialTxt;
    forms::Frame StockBox;
    forms::DataGrid Grid;
    forms::Label SerialLbl{QStringLiteral("Product Serials")};
    forms::MultiLineTextBox SerialBox;
    forms::DataList ItemCodeList;
    forms::TextBox InvCodeTxt;   // hidden: ItemCode of InvCodes' current row
    forms::TextBox InvCodeTran;  // hidden: ItemCode of the current line
    forms::Timer IListTimer{200};
    forms::DataControl SubTran;
    forms::DataControl InvCodes;

protected:
    StockLineGrid& lines() { return lines_; }
    const StockLineGrid& lines() const { return lines_; }
    PickList& itemPicker() { return itemPicker_; }
    const LineCheckConfig& lineChecks() const { return checks_; }

    // The header lists of the window's load (a list may be null where the window has none),
    // each over its row source's static copy.
    void openHeaderLists(forms::DataCombo* jobs, forms::DataCombo* employees, forms::DataCombo* locations);
    // The window's header boxes, once, from its constructor; the amount boxes get their key
    // rule (amountBoxKey).
    void setHeaderBoxes(const TradeHeaderBoxes& boxes);
    // The key rule of the typed amount boxes: AmountBoxKey, unless the window has its own.
    virtual int amountBoxKey(const forms::TextBox& box, int keyAscii);
    const TradeHeaderBoxes& headerBoxes() const { return header_; }
    // The document on screen as values: the frame's state (type, mode, TranNo, the serial it was
    // loaded with, Cancel and Posted), every header box there is (amounts read as numbers, a text
    // in parentheses negative), and every grid row.
    TradeHeader readHeader() const;
    // Shows a header in the boxes there are, the party code before the party's texts (its
    // look-up fills them, and the stored texts replace what it filled) and the terms after it;
    // the typed amounts as a stored document shows them ("#0.00; (#0.00)"), the marks, the
    // Cancel and Posted boxes. The totals are left to ComputeTotals.
    void fillHeader(const TradeHeader& header);
    // The party code changed: the party block filled from the shared account list (ShowParty).
    AccountLookup showParty();
    // The line totals strip (GrTot, Disc, TExc, GST, SED, TInc) in the boxes there are.
    void showLineTotals(const LineTotals& totals);
    // The source side of the window's conversions: its type, the Cancel box with the refusal
    // `cancelledText`, the save through saveWith and a new document after the tick. The window
    // adds its own refusals and failure texts.
    ConvertDocument::Source conversionSource(const QString& cancelledText);
    // The unload's part of the lines, lists and timers.
    void closeLineRecordsets();
    void DetachGrids() override;
    void AttachGrids() override;
    // The item taken from the list fills the current line, as a typed code does.
    void fillItemIntoLine(const QString& code);
    // The same for a second line grid the window hosts with its own StockLineGrid.
    void fillItemIntoLine(forms::DataGrid& grid, StockLineGrid& lines, const QString& code);
    // The item list serves the frame's grid (again, after a second grid of the window took it).
    void pickForLineGrid();
    // The item panel follows the list's current item: with a history setup, the panel's
    // ItemHistory for the party in the window's party boxes.
    virtual void ItemHistory(const QString& itemCode);
    // The history panel in StockBox (null without a history setup).
    ItemHistoryPanel* itemHistoryPanel() { return historyPanel_.get(); }
    // Tight margins, so that a whole document fits the window.
    void useTightLayout();

    // ---- The document steps the line documents share -----------------------------------------
    // NewRecord: adding mode, the lines of a new document (the Product Serials panel hidden),
    // `fill` the boxes with the new document's header, then the totals, the grid bound and the
    // document's buttons enabled.
    void showNewDocument(const std::function<void()>& fill);
    // EditingRecord: the header list read again and the document `tranNo` read by `load` into
    // `loaded` ("Record Not Found" when it is not listed or not stored), then its lines. Only when
    // both are read does the window change: editing mode on the serial `loaded` holds, the
    // Product Serials panel hidden, `fill` the boxes, the totals, the grid bound and the hand-over
    // cleared. False, the window as it was, otherwise.
    bool showStoredDocument(std::int32_t tranNo, const TradeHeader& loaded, const std::function<LoadResult()>& load,
                            const std::function<void()>& fill);
    // ValidateAndSave (once the cell being edited is taken and the document read): `check` and
    // `write` through the frame's save steps (setCheckAndWrite; a refused serial puts the focus
    // into `serialBox`), `saved` after a write that saved, then `after`, the after-save action.
    void saveDocument(std::function<std::optional<Refusal>()> check, std::function<SaveResult()> write,
                      QWidget* serialBox, std::function<void()> after,
                      std::function<void(const SaveResult&)> saved = {});

    // ---- The layout steps the line documents share -------------------------------------------
    // A Product Serials panel (the frame's, or a second grid's): its caption over its box, in a
    // panel of its own over the window, placed by the grid beside the line.
    void floatSerialPanel(const forms::Named& panel, const forms::Named& caption, const forms::Named& box);
    // The header block at the left (three fifths) and the party block at the right, over the grid.
    void placeHeaderAndParty(const forms::Named& header, const forms::Named& party);
    // The line grid `Grid`, taking the height left.
    void placeLineGrid();
    // The line totals strip in its frame `Frame1` under the grid: what the window puts first
    // (a caption and a stretch), then GrTot, Disc, TExc, GST, SED and TInc, locked, right-aligned
    // and bold.
    struct LineTotalBoxes {
        forms::TextBox& GrTot;
        forms::TextBox& Disc;
        forms::TextBox& TExc;
        forms::TextBox& GST;
        forms::TextBox& SED;
        forms::TextBox& TInc;
    };
    void placeLineTotals(forms::Frame& frame, const LineTotalBoxes& boxes,
                         std::initializer_list<forms::Cell> first = {});
    // The same strip with each box under its column of the grid (Gross Amount, Discount, Value
    // Excl. Tax, the two tax amounts, Value Incl. Tax), following the columns as they are
    // resized or scrolled, and `caption` at the left. A shown box whose column the grid hides
    // sits after the caption, behind its label of `apart` (the label shows only then).
    struct ApartTotal {
        forms::TextBox& box;
        forms::Named label;
    };
    void placeLineTotalsUnderColumns(forms::Frame& frame, const LineTotalBoxes& boxes, const forms::Named& caption,
                                     std::initializer_list<ApartTotal> apart = {});
    // The totals block of the trade documents, one label and box a row: the additional tax and
    // discount, the gross total, carriage, net total, the amount received or paid and the
    // balance; the boxes right-aligned, the computed ones shown as totals.
    struct TotalsBlock {
        forms::Label& AddTaxLbl;
        forms::TextBox& AddTax;
        forms::Label& DiscountLbl;
        forms::TextBox& Discount;
        forms::Label& GTotalLbl;
        forms::TextBox& GTotal;
        forms::Label& CarriageLbl;
        forms::TextBox& Carriage;
        forms::Label& NetTotalLbl;
        forms::TextBox& NetTotal;
        forms::Label& ReceivedLbl;
        forms::TextBox& Received;
        forms::Label& BalanceLbl;
        forms::TextBox& Balance;
    };
    void layOutTotalsBlock(QWidget& frame, const TotalsBlock& block);
    // Boxes that show computed totals: locked, right-aligned and bold.
    static void showAsTotals(std::initializer_list<forms::TextBox*> boxes);
    // The window's own buttons in a row at its foot, a stretch after them, which Tab reaches after
    // Previous and Next (addFootButtons): `buttons` are document buttons (disabled while a save
    // locks the window), `others` after them are not.
    QHBoxLayout* documentButtonRow(std::initializer_list<forms::Named> buttons,
                                   std::initializer_list<forms::Named> others = {});
    // The item panel's labels, one under another from its top.
    void layOutItemPanel(std::initializer_list<forms::Named> labels);
    // The short party block of the dispatch documents: code, name (locked), address and
    // telephone; the tax numbers and terms, which the trade header reads, kept hidden in it.
    struct ContactBlock {
        forms::Label& codeLbl;
        forms::TextBox& code;
        forms::Label& nameLbl;
        forms::TextBox& name;
        forms::Label& addressLbl;
        QWidget& address;  // a box of one line or of several
        forms::Label& telLbl;
        forms::TextBox& tel;
        forms::TextBox& gst;
        forms::TextBox& ntn;
        forms::TextBox& terms;
    };
    void layOutContactBlock(QWidget& frame, const ContactBlock& block);

private:
    void hideItemPanel();
    PickList::Grid lineGridTarget();

    TradeHeaderBoxes header_;
    LineCheckConfig checks_;
    bool itemPanel_;
    std::unique_ptr<ItemHistoryPanel> historyPanel_;
    PickList itemPicker_;
    StockLineGrid lines_;
};

} // namespace documents
