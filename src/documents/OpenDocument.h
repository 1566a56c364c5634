#pragma once
// The document windows by type, for app::OpenDocument (app/WindowRegistry.h).
//
// A business library registers each document window once at start-up, with its menu name and
// its document type:
//
//   documents::RegisterDocumentWindow<BankReceipts>(kBankReceiptType);   // named as the type table says
//
// which registers the window as the one that opens stored documents of type 38 and, unless the
// name is taken already, for its menu item (a child window, one instance). app::OpenDocument(38, tranNo) then shows the
// window (loaded when it is not open, brought to the front) and hands the document over:
// Parent->LedgerRef = tranNo, Parent->LOpen = true, then the window's EditingRecord (run by the
// window's load when it was not open yet).

#include "app/WindowRegistry.h"
#include "documents/DocumentFormShell.h"
#include "documents/DocumentTypes.h"

#include <QString>

#include <concepts>
#include <cstdint>
#include <functional>

namespace documents {

// The hand-over into a document window that is already shown and brought to the front:
// `wasLoaded` says whether it was open before (when it was not, its load has run the
// hand-over already). True when the window now shows `tranNo`. A hand-over that did not load
// is withdrawn, so that the next document window to load does not pick it up.
bool OpenInWindow(DocumentFormShell& window, bool wasLoaded, std::int32_t tranNo);

// Sets Parent->LedgerRef and Parent->LOpen for `tranNo` (documents::HandOver); false when
// there is no session (no main window), and nothing may open.
bool PrepareHandOver(std::int32_t tranNo);

// The hand-over for a window class T: shows it and loads `tranNo` into it.
template <class T>
    requires std::derived_from<T, DocumentFormShell>
bool OpenDocumentIn(std::int32_t tranNo)
{
    const bool wasLoaded = forms::loadedChild<T>() != nullptr;
    if (!PrepareHandOver(tranNo))
        return false;
    return OpenInWindow(forms::showChild<T>(), wasLoaded, tranNo);
}

// Registers T as the window of document type `tranType` for app::OpenDocument, and as the
// menus' child window `name` unless that name is registered already.
template <class T>
    requires std::derived_from<T, DocumentFormShell>
void RegisterDocumentWindow(int tranType, const QString& name)
{
    if (!app::IsWindowRegistered(name))
        app::RegisterChild<T>(name);
    app::RegisterDocumentOpener(tranType, [](std::int32_t tranNo) { return OpenDocumentIn<T>(tranNo); });
}

// The same under the window name the type table gives the type.
template <class T>
    requires std::derived_from<T, DocumentFormShell>
void RegisterDocumentWindow(int tranType)
{
    RegisterDocumentWindow<T>(tranType, QString::fromLatin1(DocumentTypeOf(tranType).window));
}

} // namespace documents
