#include "printing/PrintingLayouts.h"

#include "printing/AccList.h"
#include "printing/CatalogueLists.h"
#include "printing/CompactInvoices.h"
#include "printing/LedgerVouchers.h"
#include "printing/NonTaxInvoices.h"
#include "printing/PurchaseBill.h"
#include "printing/ReceiptPaymentNotes.h"
#include "printing/SalesTaxInvoices.h"
#include "printing/TaxNotes.h"

namespace printing {

void registerPrintingLayouts()
{
    AccList::Register();
    RegisterSalesTaxInvoices();
    RegisterNonTaxInvoices();
    RegisterCompactInvoices();
    Voucher1::Register();
    Voucher2::Register();
    SReturn::Register();
    PurchaseBill1::Register();
    PurchaseBill::Register();
    RecPay::Register();
    RecPayPetty::Register();
    RegisterCatalogueLists();
}

} // namespace printing
