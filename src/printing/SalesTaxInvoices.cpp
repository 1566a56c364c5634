#include "printing/SalesTaxInvoices.h"

namespace printing {

namespace {

PrintHeaderFrame salesTaxFrame()
{
    PrintHeaderFrame f;
    f.window = QString::fromLatin1(documents::DocumentTypeOf(documents::kSaleInvoiceType).window);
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

} // namespace

const PrintHeaderFrame& SalesTaxInvoiceFrame()
{
    static const PrintHeaderFrame frame = salesTaxFrame();
    return frame;
}

db::Sql SalesTaxInvoiceLines(const app::LayoutArgs& args)
{
    const db::Value tranNo = args.keys.empty() ? db::Value(0) : args.keys.front();
    return db::Sql("Select * from stockflow where tranno = ? order by serial", {tranNo});
}

bool Invoice1::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign), SalesTaxInvoiceFrame(), args.output);
}

void Invoice1::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &Invoice1::Show, .query = &SalesTaxInvoiceLines,
                                                     .design = QString::fromLatin1(kDesign)});
}

bool Invoice3::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign), SalesTaxInvoiceFrame(), args.output);
}

void Invoice3::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &Invoice3::Show, .query = &SalesTaxInvoiceLines,
                                                     .design = QString::fromLatin1(kDesign)});
}

} // namespace printing
