#include "printing/TaxNotes.h"

#include "platform/text/Text.h"

#include <QDate>

#include <optional>

namespace printing {

namespace {

// What the two notes share: the logo and five company lines, always filled, the dates, the
// carriage and net total re-formatted, and the captions with the currency symbol.
PrintHeaderFrame taxNoteFrame(int tranType)
{
    PrintHeaderFrame f;
    f.window = QString::fromLatin1(documents::DocumentTypeOf(tranType).window);
    f.logo = true;
    f.companyLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                      QStringLiteral("CoEMail"), QStringLiteral("CoGST")};
    f.setting = LayoutSetting::None;
    f.headerFields = {
        {QStringLiteral("DocNo"), QStringLiteral("DocNo")},
        {QStringLiteral("Nature"), QStringLiteral("Terms")},
        {QStringLiteral("PartyName"), QStringLiteral("PartyNameTxt")},
        {QStringLiteral("PartyAdd"), QStringLiteral("PartyAddress")},
        {QStringLiteral("PartyTel"), QStringLiteral("PartyTel")},
        {QStringLiteral("PartyGST"), QStringLiteral("PartyGST")},
        {QStringLiteral("D1Txt"), QStringLiteral("D1")},
        {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")},
    };
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    f.totals = {{QStringLiteral("T3"), QStringLiteral("Carriage")}, {QStringLiteral("T4"), QStringLiteral("NetTotal")}};
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
                  {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
                  {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")}};
    return f;
}

PrintHeaderFrame saleReturnNoteFrame()
{
    // The return's D1Dt is a date picker: printed "dd-mm-yyyy". Its remarks are printed.
    PrintHeaderFrame f = taxNoteFrame(documents::kSaleReturnType);
    f.headerFields.push_back({QStringLiteral("DescLbl"), QStringLiteral("Desc")});
    return f;
}

PrintHeaderFrame purchaseBillFrame()
{
    // The vendor's dates are text boxes, printed as typed; the remarks are not printed.
    PrintHeaderFrame f = taxNoteFrame(documents::kPurchaseBillType);
    f.headerFields.push_back({QStringLiteral("D2Txt"), QStringLiteral("D2")});
    f.headerFields.push_back({QStringLiteral("D2DtTxt"), QStringLiteral("D2Dt")});
    return f;
}

PrintHeaderFrame purchaseReturnNoteFrame()
{
    // The returned purchase's date is a date picker (named D2Dt), printed "dd-mm-yyyy"; the
    // vendor's invoice date is a text box, re-read as a date where it is one.
    PrintHeaderFrame f = taxNoteFrame(documents::kPurchaseReturnType);
    f.headerFields.push_back({QStringLiteral("DescLbl"), QStringLiteral("Desc")});
    f.headerFields.push_back({QStringLiteral("D2Txt"), QStringLiteral("D2")});
    f.headerFields.push_back({QStringLiteral("D2DtTxt"), QStringLiteral("D2Dt")});
    f.additions = [](report::Layout& rpt, const WindowReading& window, const PrintSession&) {
        const QString typed = window.text(QStringLiteral("D1Dt"));
        const std::optional<QDate> date = text::ParseDate(typed);
        if (report::Control* c = rpt.findControl(QStringLiteral("D1DtTxt")))
            c->setCaption(date ? text::Format(*date, QStringLiteral("dd-mm-yyyy")) : typed);
    };
    return f;
}

} // namespace

const PrintHeaderFrame& PurchaseReturnNoteFrame()
{
    static const PrintHeaderFrame frame = purchaseReturnNoteFrame();
    return frame;
}

const PrintHeaderFrame& SaleReturnNoteFrame()
{
    static const PrintHeaderFrame frame = saleReturnNoteFrame();
    return frame;
}

const PrintHeaderFrame& PurchaseBillFrame()
{
    static const PrintHeaderFrame frame = purchaseBillFrame();
    return frame;
}

db::Sql TaxNoteLines(const app::LayoutArgs& args)
{
    const db::Value tranNo = args.keys.empty() ? db::Value(0) : args.keys.front();
    return db::Sql("Select * from stockflow where tranno = ? order by serial", {tranNo});
}

bool SReturn::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign), SaleReturnNoteFrame(), args.output);
}

void SReturn::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &SReturn::Show, .query = &TaxNoteLines, .design = QString::fromLatin1(kDesign)});
}

bool PurchaseBill1::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign), PurchaseBillFrame(), args.output);
}

void PurchaseBill1::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &PurchaseBill1::Show, .query = &TaxNoteLines,
                                                     .design = QString::fromLatin1(kDesign)});
}

} // namespace printing
