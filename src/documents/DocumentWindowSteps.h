#pragma once
// The window side of the document steps (DocumentSteps.h): the session of the logged-in main
// window, the print hand-over of a saved document's lines, the header pick lists read and set,
// and the party block of a header laid out and filled.

#include "documents/DocumentSteps.h"
#include "documents/LinkedDocumentDate.h"
#include "documents/PickList.h"
#include "documents/PrintHandOver.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace report {
class Layout;
}

namespace documents {

// A rule's yes/no question asked with MsgBox: the text, Yes and No buttons, the title.
Ask MsgBoxAsk();

// The print hand-over of a saved document: its type in Parent->DocType, Parent->VoucherRst
// opened afresh on `lines` (over the shared connection, or over the data-shape connection for
// a shaped command), then the layout `layout`, shown modally. When the lines cannot be read
// nothing is shown and false is returned; when the layout is not registered (the user is told
// so) or cannot be shown, the lines are closed again and false is returned.
enum class LinesConnection { Shared, Shape };
bool ShowSavedLines(std::uint8_t docType, const db::Sql& lines, const QString& layout,
                    LinesConnection connection = LinesConnection::Shared);
// The same with the lines already read (on a worker, say): they go into Parent->VoucherRst in
// place of what it held, then the layout; false, and the lines closed, when no layout took them.
bool ShowReadLines(std::uint8_t docType, db::Recordset lines, const QString& layout);
// The same in steps, for lines read and laid out on a worker. OpenLinesLayout: the type into
// Parent->DocType, Parent->VoucherRst closed, and the layout opened into `rpt` without being
// shown (app::PageLayout::open); false when the layout cannot be opened so or its design could
// not be loaded (a failing opening step throws). HandReadLines: the read lines into
// Parent->VoucherRst while their pages show; ReleaseReadLines: closed and emptied after.
bool OpenLinesLayout(std::uint8_t docType, const QString& layout, report::Layout& rpt);
void HandReadLines(db::Recordset& lines);
void ReleaseReadLines();
// The print hand-over of a saved document as values (PrintHandOver.h): ShowSavedLines over the
// data-shape connection.
bool ShowHandOver(const PrintHandOver& handOver);
// The posting voucher of the stored document `tranNo` (LedgerVoucherSql, in the session's
// currency) on `Voucher2`.
bool ShowLedgerVoucher(std::uint8_t docType, std::int32_t tranNo);

// Leaving a reference box (LinkedDocumentDate.h): the date of the document `reference` names, of
// the session's company and year, put into `date`. Without an instance, or when no such
// document is found, `date` keeps its value and nothing is said.
void ShowLinkedDate(const std::optional<LinkedDocument>& linked, const QString& reference, forms::DatePicker& date);

// The "Set as Default Terms && Conditions" button: `terms` stored as the session company's
// default of the window (SetDefaultTerms), with no question; a failure says so ("Cannot Save")
// and the earlier default stays.
void StoreDefaultTerms(DefaultTermsOf window, const QString& terms);

// A header pick list as the rules read it: its typed text, whether that matches an entry, and
// its bound id.
PickListValue PickOf(const forms::DataCombo& list);

// The header pick lists of the document windows: the open jobs (the job number followed by its
// description in parentheses, bound to Jobid), the current employees (EmpName, bound to Empid)
// and the stock locations (LocationName, bound to Locationid).
enum class HeaderList { Jobs, Employees, Locations };
// Opens `rows` on the list's query over the shared connection (static, read-only) and makes it
// the row source of `list`, with the list's shown and bound fields.
void OpenHeaderList(db::Recordset& rows, forms::DataCombo& list, HeaderList which);

// A header pick list set by its stored id; 0 selects no entry (the list shows nothing).
void SetPick(forms::DataCombo& list, std::int64_t id);

// The party block of a document's header (customer or vendor), laid out on its frame: code and
// balance, name, address, telephone (beside it the contact person, where the window has one),
// sales tax and NTN numbers. Each control is named as the windows name it ("PartyCodeLbl", ...).
struct PartyBlock {
    QWidget& codeLbl;
    QWidget& code;
    QWidget& balanceLbl;
    QWidget& balance;
    QWidget& nameLbl;
    QWidget& name;
    QWidget& addressLbl;
    QWidget& address;
    QWidget& telLbl;
    QWidget& tel;
    QWidget& gstLbl;
    QWidget& gst;
    QWidget& ntnLbl;
    QWidget& ntn;
    QWidget* contactLbl = nullptr;
    QWidget* contact = nullptr;
};
void LayOutPartyBlock(QWidget& frame, const PartyBlock& block);

// The vendor's or customer's boxes beside a party code box.
struct PartyBoxes {
    forms::TextBox* name = nullptr;
    forms::TextBox* address = nullptr;
    forms::TextBox* phone = nullptr;
    forms::TextBox* salesTaxNo = nullptr;   // SalesTaxRegnNo
    forms::TextBox* ntn = nullptr;          // NTN
    forms::TextBox* creditTerms = nullptr;  // CreditTerms
    forms::TextBox* contact = nullptr;      // Contact
    // The address where its box has several lines (`address` is then null).
    forms::MultiLineTextBox* addressLines = nullptr;
};

// The party code box changed: the account typed is looked up in the shared account list
// (`accountList`) and its name, address, telephone, sales tax number, NTN, credit terms and
// contact fill the boxes; a code that is not a number or not an account clears them. While the
// list is not loaded the boxes stay as they are. Returns the look-up (NotFound for a code that
// is not a number), for what a window takes beyond the boxes.
AccountLookup ShowParty(db::Recordset& accountList, const QString& codeText, const PartyBoxes& boxes);

} // namespace documents
