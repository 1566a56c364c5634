#include "printing/SalesTaxInvoices.h"

namespace printing {

namespace {

PrintHeaderFrame salesTaxFrame()
{
    PrintHeaderFrame f;
    f.window = QString::fromLatin1(kSalesTaxInvoiceRow.window);
    f.logo = true;
    f.companyLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                      QStringLiteral("CoEMail"), QStringLiteral("CoGST"), QStringLiteral("CoNTN")};
    f.setting = LayoutSetting::InvoiceTax;
    f.companyBlockNumbers = {1, 2, 3, 4};
    f.letterheadNumbers = {11, 12, 13, 14};
    f.typeList = QStringLiteral("InvTypeList");
    f.serviceTitle = QStringLiteral("SERVICE INVOICE");
    f.serviceHidden = {QStringLiteral("Label3"), QStringLiteral("Lbl5"), QStringLiteral("Text29"),
                       QStringLiteral("Text37"), QStringLiteral("Text30")};
    f.headerFields = {
        {QStringLiteral("DocNo"), QStringLiteral("DocNo")},
        {QStringLiteral("Nature"), QStringLiteral("Terms")},
        {QStringLiteral("PartyName"), QStringLiteral("PartyNameTxt")},
        {QStringLiteral("PartyAdd"), QStringLiteral("PartyAddress")},
        {QStringLiteral("PartyTel"), QStringLiteral("PartyTel")},
        {QStringLiteral("PartyGST"), QStringLiteral("PartyGST")},
        {QStringLiteral("PartyNTN"), QStringLiteral("PartyNTN")},
        {QStringLiteral("D1Txt"), QStringLiteral("D1")},
        {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")},
        {QStringLiteral("D2Txt"), QStringLiteral("D2")},
        {QStringLiteral("D2DtTxt"), QStringLiteral("D2Dt")},
    };
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    f.totals = {{QStringLiteral("T3"), QStringLiteral("Carriage")}, {QStringLiteral("T4"), QStringLiteral("NetTotal")}};
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
                  {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
                  {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")}};
    return f;
}

// The commercial invoices caption their totals box in this order; `Invoice4` has no further-tax
// row, so its caption finds no control there.
PrintHeaderFrame commercialFrame()
{
    PrintHeaderFrame f = salesTaxFrame();
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
                  {QStringLiteral("TLbl1"), QStringLiteral("Total Excluding Sales Tax  ")},
                  {QStringLiteral("TLbl2"), QStringLiteral("Sales Tax  ")},
                  {QStringLiteral("TLbl5"), QStringLiteral("Further Tax  ")},
                  {QStringLiteral("TLbl6"), QStringLiteral("Total Including Sales Tax  ")},
                  {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
                  {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")}};
    return f;
}

} // namespace

const PrintHeaderFrame& SalesTaxInvoiceFrame()
{
    static const PrintHeaderFrame frame = salesTaxFrame();
    return frame;
}

const PrintHeaderFrame& CommercialInvoiceFrame()
{
    static const PrintHeaderFrame frame = commercialFrame();
    return frame;
}

db::Sql SalesTaxInvoiceLines(const app::LayoutArgs& args)
{
    const db::Value tranNo = args.keys.empty() ? db::Value(0) : args.keys.front();
    return db::Sql("Select * from stockflow where tranno = ? order by serial", {tranNo});
}

void RegisterSalesTaxInvoices()
{
    const auto add = [](const char* name, const char* design, const PrintHeaderFrame& frame) {
        DocumentPrintHeader::Register(QString::fromLatin1(name), QString::fromLatin1(design), frame,
                                      &SalesTaxInvoiceLines);
    };
    add(Invoice1::kName, Invoice1::kDesign, SalesTaxInvoiceFrame());
    add(Invoice2::kName, Invoice2::kDesign, CommercialInvoiceFrame());
    add(Invoice3::kName, Invoice3::kDesign, SalesTaxInvoiceFrame());
    add(Invoice4::kName, Invoice4::kDesign, CommercialInvoiceFrame());
}

} // namespace printing
