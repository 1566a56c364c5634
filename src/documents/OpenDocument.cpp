#include "documents/OpenDocument.h"

#include "app/Parent.h"
#include "documents/DocumentLifeCycle.h"

namespace documents {

bool PrepareHandOver(std::int32_t tranNo)
{
    if (!::Parent)
        return false;
    HandOver(::Parent->LedgerRef, ::Parent->LOpen, tranNo);
    return true;
}

bool OpenInWindow(DocumentFormShell& window, bool wasLoaded, std::int32_t tranNo)
{
    if (!::Parent)
        return false;
    // A window that was not open has run the hand-over in its load.
    if (wasLoaded)
        window.EditingRecord();
    const bool shown = !::Parent->LOpen && !window.Adding && window.shownTranNo() == tranNo;
    ::Parent->LOpen = false;
    return shown;
}

} // namespace documents
