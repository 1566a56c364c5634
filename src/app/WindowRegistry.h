#pragma once
// The windows the main window's menus open, registered by the libraries that own them.
//
// The main window knows each menu item's window only by name (`SaleInvoices`,
// `ModifyAccounts`, `CompanyInfo`, ...: the `window` of each item in MainMenus.cpp). A
// business library attaches its windows with one call made at start-up, from main.cpp and
// from its tests:
//
//   void sales::registerSalesWindows()
//   {
//       app::RegisterChild<SaleInvoices>("SaleInvoices");     // child, one instance
//       app::RegisterModal<InvoiceSettings>("InvoiceSettings"); // modal
//       app::RegisterOpener("Quotations", [] { ... });          // any other way
//   }
//
// Until a window is registered its menu item checks its right and then opens nothing.
// Registering a name again replaces the earlier registration.
//
// Two more registries let one library open what another owns without including its headers
// (a finder, a drill-down, a register or a conversion reaches a document or a layout by key):
//
//   app::OpenDocument(38, tranNo);      // the stored document in its window (BankReceipts)
//   app::ShowLayout("AccList", {.keys = {mainType}});   // a page layout by name
//
// Document windows are registered by type through documents::RegisterDocumentWindow
// (documents/OpenDocument.h), page layouts by name by their classes in printing/ and reports/.

#include <QAbstractButton>  // before Form.h, which holds a QPointer<QAbstractButton>

#include "platform/db/Sql.h"
#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
class Recordset;
}
namespace report {
class Layout;
}

namespace app {

// What a caller tells the user when it finds no target of the name it asked for (information
// icon, "Not Available"): ShowLayout, OpenDocument and Parent::OpenWindow say so themselves;
// a menu item whose window is not registered opens nothing, silently.
inline constexpr const char* kNotAvailableTitle = "Not Available";
QString LayoutNotAvailableText(const QString& layout);
QString WindowNotAvailableText(const QString& window);
QString DocumentWindowNotAvailableText(int tranType);
void TellNotAvailable(const QString& text);

// How the menus open a window (documentation of each item in MainMenus.cpp):
//   Child: a child window in the main window's MDI area with one instance, loaded when it is
//          not open and brought to the front with the focus (forms::showChild);
//   Modal: shown modally, the caller continues when it closes (forms::showModal);
//   Shown: a child window shown without waiting, loaded first when it is not open, and
//          brought to the front (also forms::showChild).
enum class OpenWay { Child, Modal, Shown };

using WindowOpener = std::function<void()>;

void RegisterOpener(const QString& name, WindowOpener opener);
void UnregisterWindow(const QString& name);
bool IsWindowRegistered(const QString& name);
// The opener of a name; an empty function when none is registered.
WindowOpener FindWindowOpener(const QString& name);
// The names of every registered window, sorted.
QStringList RegisteredWindows();

// A child window class T (a forms::ChildWindow), opened the menus' child way.
template <class T>
void RegisterChild(const QString& name)
{
    RegisterOpener(name, [] { forms::showChild<T>(); });
}
// A modal window class T (a forms::ModalWindow), a fresh instance each time.
template <class T>
void RegisterModal(const QString& name)
{
    RegisterOpener(name, [] { forms::showModal<T>(); });
}

// ---- Stored documents by type ------------------------------------------------------------

// Shows the window of a document type and loads the stored document `tranNo` into it; true
// when the window now shows it.
using DocumentOpener = std::function<bool(std::int32_t tranNo)>;

void RegisterDocumentOpener(int tranType, DocumentOpener opener);
void UnregisterDocumentOpener(int tranType);
bool IsDocumentTypeRegistered(int tranType);

// Opens the stored document `tranNo` of type `tranType` (Transactions.TranType) in the window
// registered for the type: the child window is shown (loaded when it is not open, one
// instance, brought to the front) and the document handed over to it. False when no window is
// registered for the type (nothing is opened; the user is told so) or the window could not
// load the document (it has told the user, e.g. "Record Not Found").
bool OpenDocument(int tranType, std::int32_t tranNo);

// ---- Page layouts by name ----------------------------------------------------------------

// Where a layout goes: the modal print preview, or straight to the printer.
enum class LayoutOutput { Preview, Print };

// What a layout is asked to print. `keys` are the values its query selects by, in the order
// the layout documents: e.g. AccList takes none (the whole chart), a main type's code, or a
// main type's and a sub type's code.
// `rows` are rows a window has opened for the layout and hands over (the job card's
// Jobs.JobCardRst): the layout prints them and closes them when it closes; none, it opens
// its own rows by its keys.
struct LayoutArgs {
    db::Params keys;
    LayoutOutput output = LayoutOutput::Preview;
    db::Recordset* rows = nullptr;
};

struct PageLayout {
    // Opens the layout's rows for the arguments and previews or prints it; false when its rows
    // or its design could not be opened (nothing is shown then).
    std::function<bool(const LayoutArgs&)> show;
    // The query the layout prints from for the arguments (a SELECT or a SHAPE command): the
    // fields its design binds come from its rows.
    std::function<db::Sql(const LayoutArgs&)> query;
    // The design file (":/layouts/AccList.json").
    QString design;
    // Opens the layout into `rpt` without showing it: its design loaded and its opening steps
    // run over the rows it is handed the way `show` takes them, so that a caller can set its
    // rows and lay its pages out elsewhere (on a worker). False when its design could not be
    // loaded. Empty for a layout that can only be shown.
    std::function<bool(report::Layout& rpt, const LayoutArgs&)> open;
};

void RegisterLayout(const QString& name, PageLayout layout);
void UnregisterLayout(const QString& name);
bool IsLayoutRegistered(const QString& name);
// The layout of a name; one with empty functions when none is registered.
PageLayout FindLayout(const QString& name);
// The names of every registered layout, sorted.
QStringList RegisteredLayouts();

// Shows (or prints) the layout of a name. False when no layout of that name is registered (the
// user is told so) or the layout could not be shown.
bool ShowLayout(const QString& name, const LayoutArgs& args = {});

// The rows a layout prints, for the layout classes: those handed over in args.rows, else `own`
// opened (static, read-only) on `query` over `connection`; nullptr when that cannot be opened.
db::Recordset* LayoutRows(const LayoutArgs& args, db::Recordset& own, const db::Sql& query,
                          db::Connection& connection);

// The end of a layout's show, for the layout classes: the layout `open` gives (over `rows`) is
// previewed or printed, then `rows` is closed. False when it could not be opened (a missing
// design): nothing is shown, and the rows are closed all the same.
bool ShowLayoutOver(db::Recordset& rows, LayoutOutput output, const std::function<report::Layout()>& open);

} // namespace app
