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

#include <QAbstractButton>  // before Form.h, which holds a QPointer<QAbstractButton>

#include "platform/forms/Form.h"

#include <QString>

#include <functional>

namespace app {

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

} // namespace app
