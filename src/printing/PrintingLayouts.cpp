#include "printing/PrintingLayouts.h"

#include "printing/AccList.h"
#include "printing/SalesTaxInvoices.h"

namespace printing {

void registerPrintingLayouts()
{
    AccList::Register();
    Invoice1::Register();
    Invoice3::Register();
}

} // namespace printing
