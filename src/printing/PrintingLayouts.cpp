#include "printing/PrintingLayouts.h"

#include "printing/AccList.h"
#include "printing/CatalogueLists.h"
#include "printing/CompactInvoices.h"
#include "printing/EventReport.h"
#include "printing/JobCard.h"
#include "printing/JournalNotes.h"
#include "printing/LedgerVouchers.h"
#include "printing/LineDocumentLayouts.h"
#include "printing/NonTaxInvoices.h"
#include "printing/OGP.h"
#include "printing/PurchaseBill.h"
#include "printing/Quotation0.h"
#include "printing/ReceiptPaymentNotes.h"
#include "printing/SalesTaxInvoices.h"
#include "printing/StockNotes.h"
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
    OGP::Register();
    Quotation0::Register();
    DebitNote2::Register();
    CreditNote2::Register();
    MaterialIssueNote::Register();
    ProductionNote::Register();
    PurchaseRequisition::Register();
    BOM::Register();
    EventReport::Register();
    JobCardRpt::Register();
    RegisterLineDocumentLayouts();
    RegisterCatalogueLists();
}

} // namespace printing
