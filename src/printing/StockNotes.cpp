#include "printing/StockNotes.h"

#include "printing/PurchaseBill.h"

namespace printing {

namespace {

// The frame every note shares: the logo or centred company lines, the serial number, the date,
// the location's name as the list shows it, the remarks and the user's name alone.
PrintHeaderFrame stockNoteFrame(int docType, const char* reference)
{
    PrintHeaderFrame f = CompanyHeaderFrame(docType);
    f.headerFields = {
        {QStringLiteral("DocNo"), QStringLiteral("DocNo")},
        {QStringLiteral("LocTxt"), QStringLiteral("LocationList")},
        {QStringLiteral("D1"), QString::fromLatin1(reference)},
        {QStringLiteral("RemLbl"), QStringLiteral("Desc")},
    };
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    f.preparerPrefix.clear();
    return f;
}

// The notes with amounts: the total's caption with the currency symbol and the words.
PrintHeaderFrame valuedNoteFrame(int docType)
{
    PrintHeaderFrame f = stockNoteFrame(docType, "D1");
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    return f;
}

PrintHeaderFrame requisitionFrame()
{
    // "Required by Date" is a text box, printed as typed.
    PrintHeaderFrame f = stockNoteFrame(documents::kRequisitionType, "D1Dt");
    f.words = {};
    return f;
}

// The bill of material: no date, location, reference or cancelled mark; the product and its
// quantity with the unit, the three costs as the window shows them.
PrintHeaderFrame billFrame()
{
    PrintHeaderFrame f = CompanyHeaderFrame(documents::kBillOfMaterialType);
    f.headerFields = {
        {QStringLiteral("DocNo"), QStringLiteral("DocNo")},
        {QStringLiteral("PrName"), QStringLiteral("IName")},
        {QStringLiteral("RemLbl"), QStringLiteral("Desc")},
    };
    f.totals = {{QStringLiteral("LCost"), QStringLiteral("Labour")},
                {QStringLiteral("FOH"), QStringLiteral("FOH")},
                {QStringLiteral("TCost"), QStringLiteral("TotalCost")}};
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    f.cancelled = {};
    f.centredAcross = QStringLiteral("HeadLine");
    f.preparerPrefix.clear();
    f.additions = [](report::Layout& rpt, const WindowReading& window, const PrintSession&) {
        if (report::Control* c = rpt.findControl(QStringLiteral("PrQty")))
            c->setCaption(window.text(QStringLiteral("QtyBox")) + QLatin1Char(' ') + window.text(QStringLiteral("UnitBox")));
    };
    f.additionsRead = {QStringLiteral("QtyBox"), QStringLiteral("UnitBox")};
    return f;
}

} // namespace

const PrintHeaderFrame& MaterialIssueNoteFrame()
{
    static const PrintHeaderFrame frame = valuedNoteFrame(documents::kMaterialIssueType);
    return frame;
}

const PrintHeaderFrame& ProductionNoteFrame()
{
    static const PrintHeaderFrame frame = valuedNoteFrame(documents::kProductionNoteType);
    return frame;
}

const PrintHeaderFrame& PurchaseRequisitionFrame()
{
    static const PrintHeaderFrame frame = requisitionFrame();
    return frame;
}

const PrintHeaderFrame& BOMFrame()
{
    static const PrintHeaderFrame frame = billFrame();
    return frame;
}

void MaterialIssueNote::Register()
{
    DocumentPrintHeader::Register(QString::fromLatin1(kName), QString::fromLatin1(kDesign), MaterialIssueNoteFrame(),
                                  &PurchaseBillLines);
}

void ProductionNote::Register()
{
    DocumentPrintHeader::Register(QString::fromLatin1(kName), QString::fromLatin1(kDesign), ProductionNoteFrame(),
                                  &PurchaseBillLines);
}

void PurchaseRequisition::Register()
{
    DocumentPrintHeader::Register(QString::fromLatin1(kName), QString::fromLatin1(kDesign),
                                  PurchaseRequisitionFrame(), &PurchaseBillLines);
}

void BOM::Register()
{
    DocumentPrintHeader::Register(QString::fromLatin1(kName), QString::fromLatin1(kDesign), BOMFrame(), &PurchaseBillLines);
}

} // namespace printing
