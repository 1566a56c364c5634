#include "printing/NonTaxInvoices.h"

#include "printing/SalesTaxInvoices.h"

#include "platform/text/Text.h"

#include <vector>

namespace printing {

namespace {

constexpr int kNonTaxRowsDropped = 576;  // the discount and gross total rows, 288 each

// The sales tax invoice's frame on the window without taxes: four company lines, no
// registration numbers, Parent.InvoiceType, and the totals box from the discount to the balance.
PrintHeaderFrame nonTaxFrame()
{
    PrintHeaderFrame f = SalesTaxInvoiceFrame();
    f.window = QString::fromLatin1(kNonTaxInvoiceRow.window);
    f.companyLines.removeAll(QStringLiteral("CoGST"));
    f.companyLines.removeAll(QStringLiteral("CoNTN"));
    f.setting = LayoutSetting::Invoice;
    f.companyBlockNumbers = {1, 2};
    f.letterheadNumbers = {11, 12};
    std::erase_if(f.headerFields, [](const CopiedText& c) {
        return c.label == QLatin1String("PartyGST") || c.label == QLatin1String("PartyNTN");
    });
    f.totals = {{QStringLiteral("T1"), QStringLiteral("Discount")}, {QStringLiteral("T2"), QStringLiteral("GTotal")},
                {QStringLiteral("T3"), QStringLiteral("Carriage")}, {QStringLiteral("T4"), QStringLiteral("NetTotal")},
                {QStringLiteral("T5"), QStringLiteral("Received")}, {QStringLiteral("T6"), QStringLiteral("Balance")}};
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
                  {QStringLiteral("TLbl1"), QStringLiteral("Additional Discount  ")},
                  {QStringLiteral("TLbl2"), QStringLiteral("Gross Total  ")},
                  {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
                  {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")},
                  {QStringLiteral("TLbl5"), QStringLiteral("Amount Received  ")},
                  {QStringLiteral("TLbl6"), QStringLiteral("Balance  ")}};
    return f;
}

// `Invoice0`: the first row holds both discounts; without any, it goes with the gross total.
void noDiscountAdditions(report::Layout& rpt, const WindowReading& window, const PrintSession&)
{
    const double discounts = text::Val(window.text(QStringLiteral("Disc"))) + text::Val(window.text(QStringLiteral("Discount")));
    if (report::Control* t1 = rpt.findControl(QStringLiteral("T1")))
        t1->setCaption(text::Format(discounts, NonTaxInvoiceFrame().totalsFormat));
    if (discounts != 0)
        return;
    for (const char* dropped : {"TLbl1", "TLbl2", "T1", "T2"})
        if (report::Control* c = rpt.findControl(QLatin1String(dropped)))
            c->setVisible(false);
    for (const char* moved : {"T3", "T4", "T5", "T6", "TLbl3", "TLbl4", "TLbl5", "TLbl6"})
        if (report::Control* c = rpt.findControl(QLatin1String(moved)))
            c->setTop(c->top() - kNonTaxRowsDropped);
    if (report::Control* box = rpt.findControl(QStringLiteral("TBox")))
        box->setHeight(box->height() - kNonTaxRowsDropped);
}

PrintHeaderFrame noDiscountFrame()
{
    PrintHeaderFrame f = nonTaxFrame();
    f.captions[1].text = QStringLiteral("Discount  ");
    f.additions = &noDiscountAdditions;
    f.additionsRead = {QStringLiteral("Disc"), QStringLiteral("Discount")};
    return f;
}

} // namespace

const PrintHeaderFrame& NonTaxInvoiceFrame()
{
    static const PrintHeaderFrame frame = nonTaxFrame();
    return frame;
}

const PrintHeaderFrame& NonTaxInvoiceNoDiscountFrame()
{
    static const PrintHeaderFrame frame = noDiscountFrame();
    return frame;
}

void RegisterNonTaxInvoices()
{
    DocumentPrintHeader::Register(QString::fromLatin1(Invoice::kName), QString::fromLatin1(Invoice::kDesign),
                                  NonTaxInvoiceFrame(), &SalesTaxInvoiceLines);
    DocumentPrintHeader::Register(QString::fromLatin1(Invoice0::kName), QString::fromLatin1(Invoice0::kDesign),
                                  NonTaxInvoiceNoDiscountFrame(), &SalesTaxInvoiceLines);
}

} // namespace printing
