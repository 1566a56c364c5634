#include "printing/PrintingLayouts.h"

#include "printing/AccList.h"

namespace printing {

void registerPrintingLayouts()
{
    AccList::Register();
}

} // namespace printing
