#include "printing/PurchaseBill.h"

namespace printing {

namespace {

PrintHeaderFrame purchaseBillSimpleFrame()
{
    PrintHeaderFrame f;
    f.window = QString::fromLatin1(documents::DocumentTypeOf(documents::kPurchaseBillSimpleType).window);
    f.logo = true;
    f.companyLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                      QStringLiteral("CoEMail")};
    f.setting = LayoutSetting::None;
    // The vendor's dates are text boxes, printed as typed.
    f.headerFields = {
        {QStringLiteral("DocNo"), QStringLiteral("DocNo")},
        {QStringLiteral("Nature"), QStringLiteral("Terms")},
        {QStringLiteral("PartyName"), QStringLiteral("PartyNameTxt")},
        {QStringLiteral("PartyAdd"), QStringLiteral("PartyAddress")},
        {QStringLiteral("PartyTel"), QStringLiteral("PartyTel")},
        {QStringLiteral("D1Txt"), QStringLiteral("D1")},
        {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")},
        {QStringLiteral("D2Txt"), QStringLiteral("D2")},
        {QStringLiteral("D2DtTxt"), QStringLiteral("D2Dt")},
    };
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    f.totals = {{QStringLiteral("T1"), QStringLiteral("Discount")}, {QStringLiteral("T2"), QStringLiteral("GTotal")},
                {QStringLiteral("T3"), QStringLiteral("Carriage")}, {QStringLiteral("T4"), QStringLiteral("NetTotal")},
                {QStringLiteral("T5"), QStringLiteral("Received")}, {QStringLiteral("T6"), QStringLiteral("Balance")}};
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
                  {QStringLiteral("TLbl1"), QStringLiteral("Additional Discount  ")},
                  {QStringLiteral("TLbl2"), QStringLiteral("Gross Total  ")},
                  {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
                  {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")},
                  {QStringLiteral("TLbl5"), QStringLiteral("Amount Paid  ")},
                  {QStringLiteral("TLbl6"), QStringLiteral("Balance  ")}};
    return f;
}

} // namespace

const PrintHeaderFrame& PurchaseBillSimpleFrame()
{
    static const PrintHeaderFrame frame = purchaseBillSimpleFrame();
    return frame;
}

db::Sql PurchaseBillLines(const app::LayoutArgs& args)
{
    const db::Value tranNo = args.keys.empty() ? db::Value(0) : args.keys.front();
    return db::Sql("Select * from stockflow where tranno = ? order by serial", {tranNo});
}

bool PurchaseBill::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign), PurchaseBillSimpleFrame(), args.output);
}

void PurchaseBill::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &PurchaseBill::Show, .query = &PurchaseBillLines,
                                                     .design = QString::fromLatin1(kDesign)});
}

} // namespace printing
