#pragma once
// DocumentPrintHeader: what every printed document's layout does when it opens and closes.
//
// On opening, in this order: the logo (or, without one, the company lines centred across the
// page), the service-invoice title and hidden columns, the header fields and totals copied
// from the document window, the amount in words, the cancelled mark, the totals captions with
// the currency symbol, the company block or the empty room of the own letterhead, the
// layout's own additions, the preparer and the handed rows. On closing it releases
// Parent->VoucherRst. A layout only describes its values (a PrintHeaderFrame):
//
//   static const PrintHeaderFrame frame = SalesTaxInvoiceFrame();
//   report::Layout rpt(":/layouts/Invoice1.json");
//   DocumentPrintHeader::Open(rpt, frame);      // reads the window and Parent
//   rpt.Show();
//   DocumentPrintHeader::Close();
//
// The steps themselves take plain values (the window's reading, the session's members), so
// tests lay a design out from values without a window.

#include "app/WindowRegistry.h"

#include "platform/report/Layout.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db {
class Recordset;
}

namespace printing {

// The controls of a document window, read as the window shows them.
struct WindowReading {
    bool found = false;          // the window was open
    QHash<QString, QString> texts; // text boxes: their text; labels: their caption; lists: the shown text
    QHash<QString, QDate> dates;   // date pickers: their value
    QHash<QString, int> values;    // combo boxes: the list index (-1 none); check boxes: 0, 1, 2

    QString text(const QString& control) const { return texts.value(control); }
    QDate date(const QString& control) const { return dates.value(control); }
    // `missing` when the window has no such list or box.
    int value(const QString& control, int missing = -1) const { return values.value(control, missing); }
};

// Reads the named controls of the open child window whose objectName is `window` (e.g.
// "SaleInvoices"), or of the loaded modal window of that name (the job register "Jobs"). A
// control the window lacks is left out; a window that is not open gives a reading with found
// false and nothing in it.
WindowReading ReadDocumentWindow(const QString& window, const QStringList& controls);

// The session members a layout prints from (Parent's, or a test's).
struct PrintSession {
    int CompanyID = 0;
    QString BizName, BizAdd, BizTel, BizEMail, BizGST, BizNTN;
    int InvoiceType = 0, InvoiceTM = 0;       // non-tax invoices: layout number, top margin
    int InvoiceTypeTax = 0, InvoiceTMTax = 0; // sales tax invoices
    int QuoteType = 0, QuoteTM = 0;           // quotations
    int POType = 0, POTM = 0;                 // purchase orders
    int DCType = 0, DCTM = 0;                 // delivery challans
    QString CurrencySymbol;
    QString UName;
    QString folder = QDir::currentPath();     // the working folder, where the logos are
};
PrintSession PrintSessionOfParent();

// Which session members give a layout its layout number and letterhead top margin.
enum class LayoutSetting {
    None,       // no letterhead switch: the company block is always filled
    Invoice,    // Parent.InvoiceType, Parent.InvoiceTM
    InvoiceTax,     // Parent.InvoiceTypeTax, Parent.InvoiceTMTax
    Quote,          // Parent.QuoteType, Parent.QuoteTM
    PurchaseOrder,  // Parent.POType, Parent.POTM
    DeliveryChallan // Parent.DCType, Parent.DCTM
};

struct CopiedText {
    QString label;   // the layout's label
    QString control; // the window's control
};
struct FixedCaption {
    QString label;
    QString text;    // followed by the currency symbol
};

// The values with which a layout runs the frame.
struct PrintHeaderFrame {
    QString window;           // objectName of the document window read
    bool logo = false;        // the layout has a logo beside its company lines
    QStringList companyLines; // CoName, CoAdd, CoTel, CoEMail, CoGST, CoNTN: the lines it has
    LayoutSetting setting = LayoutSetting::None;
    std::vector<int> companyBlockNumbers; // layout numbers that fill the company block
    std::vector<int> letterheadNumbers;   // layout numbers that leave room for the letterhead

    // Service invoice: when the list's second entry is chosen the title takes serviceTitle
    // and the controls of serviceHidden are hidden. No list: no such step.
    QString typeList;
    QString titleLabel = QStringLiteral("VLabel");
    QString serviceTitle;
    QStringList serviceHidden;

    std::vector<CopiedText> headerFields; // copied as the window shows them (a date picker's date "dd-mm-yyyy")
    CopiedText dateField;                 // a date picker, printed "dd-mm-yyyy" (empty: none)
    std::vector<CopiedText> totals;       // amounts, formatted with totalsFormat
    QString totalsFormat = QStringLiteral("#,##0.00; (#,##0.00)");
    CopiedText words{QStringLiteral("WrdsLbl"), QStringLiteral("AmtWords")};
    CopiedText cancelled{QStringLiteral("CLbl"), QStringLiteral("CancelOption")};
    // The control whose width the company lines take when they are centred for want of a
    // logo; empty: the cancelled mark's.
    QString centredAcross;
    std::vector<FixedCaption> captions;   // totals captions
    QString preparer = QStringLiteral("PrintByLbl");
    QString preparerPrefix = QStringLiteral("Prepared By: "); // empty: the user's name alone

    // The layout's own additions, run after the letterhead switch, and the window controls they
    // read besides those the steps above copy.
    std::function<void(report::Layout&, const WindowReading&, const PrintSession&)> additions;
    QStringList additionsRead;

    // Every window control the frame reads.
    QStringList windowControls() const;
};

// The frame of a document layout with a company header: the window of the document type, the
// logo and the four company lines CoName, CoAdd, CoTel and CoEMail, no letterhead switch.
PrintHeaderFrame CompanyHeaderFrame(int docType);
// The frame of a voucher-family layout over a shaped recordset: the company name, address and
// telephone from the session, the status and the words from the handed rows (no cancelled mark,
// no words copied), the user's name alone; no window read, no logo.
PrintHeaderFrame VoucherFamilyFrame();
// The party block as the layouts copy it: PartyName, PartyAdd and PartyTel from the window's
// PartyNameTxt, PartyAddress and PartyTel.
std::vector<CopiedText> PartyBlockFields();
// The two references with their dates, as typed: D1Txt, D1DtTxt, D2Txt and D2DtTxt from D1,
// D1Dt, D2 and D2Dt.
std::vector<CopiedText> ReferenceFields();

class DocumentPrintHeader {
public:
    // "mylogo1.jpg" ... "mylogo5.jpg" in the folder, for companies 1 to 5; empty otherwise.
    static QString LogoPath(int companyId, const QString& folder);

    // The opening steps from values. `rows` is the handed recordset (nullptr or closed: a
    // page with no lines). A control the design lacks is skipped.
    static void Open(report::Layout& rpt, const PrintHeaderFrame& frame, const WindowReading& window,
                     const PrintSession& session, const db::Recordset* rows);
    // The opening steps from the open window, Parent's members and Parent->VoucherRst.
    static void Open(report::Layout& rpt, const PrintHeaderFrame& frame);
    // Closing: Parent->VoucherRst is closed and emptied.
    static void Close();

    // A document layout's whole print: loads the design, opens it, previews (or prints) it
    // and closes. False when the design cannot be loaded; the handed rows are released in
    // every case.
    static bool Run(const QString& design, const PrintHeaderFrame& frame, app::LayoutOutput output);
    // The first half of Run: the design loaded into `rpt` and opened, nothing shown. False when
    // the design cannot be loaded. A failing opening step throws.
    static bool Load(report::Layout& rpt, const QString& design, const PrintHeaderFrame& frame);
    // Registers a document layout by name: shown, it runs its design through the frame (which
    // must outlive the registration) with the rows handed over; `rows` is the query those rows
    // come from, for the check of the design's fields.
    static void Register(const QString& name, const QString& design, const PrintHeaderFrame& frame,
                         std::function<db::Sql(const app::LayoutArgs&)> rows);
};

} // namespace printing
