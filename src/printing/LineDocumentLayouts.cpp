#include "printing/LineDocumentLayouts.h"

#include "printing/TaxNotes.h"

#include "documents/DocumentTypes.h"
#include "documents/PrintHandOver.h"
#include "documents/StockLines.h"

namespace printing {

namespace {

using documents::DocumentTypeOf;
using documents::LayoutOf;

const QStringList kFourLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                                QStringLiteral("CoEMail")};

// What the line documents with a logo share: the four company lines beside it, the serial and
// the date, the amount in words, the cancelled mark and "Prepared By: " with the user.
PrintHeaderFrame logoFrame(int tranType)
{
    PrintHeaderFrame f;
    f.window = QString::fromLatin1(DocumentTypeOf(tranType).window);
    f.logo = true;
    f.companyLines = kFourLines;
    f.headerFields = {{QStringLiteral("DocNo"), QStringLiteral("DocNo")}};
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    return f;
}

// The party block of the trade documents.
void addParty(PrintHeaderFrame& f)
{
    f.headerFields.push_back({QStringLiteral("PartyName"), QStringLiteral("PartyNameTxt")});
    f.headerFields.push_back({QStringLiteral("PartyAdd"), QStringLiteral("PartyAddress")});
    f.headerFields.push_back({QStringLiteral("PartyTel"), QStringLiteral("PartyTel")});
}

PrintHeaderFrame quotationFrame()
{
    PrintHeaderFrame f = logoFrame(documents::kQuotationType);
    addParty(f);
    f.headerFields.insert(f.headerFields.end(), {{QStringLiteral("Nature"), QStringLiteral("Terms")},
                                                 {QStringLiteral("PartyContact"), QStringLiteral("PartyContact")},
                                                 {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")},
                                                 {QStringLiteral("SubjLbl"), QStringLiteral("Subject")},
                                                 {QStringLiteral("TermsLbl"), QStringLiteral("Conditions")}});
    f.setting = LayoutSetting::Quote;
    f.companyBlockNumbers = {1, 2};
    f.letterheadNumbers = {11, 12};
    return f;
}

PrintHeaderFrame saleOrderFrame()
{
    PrintHeaderFrame f = logoFrame(documents::kSaleOrderType);
    addParty(f);
    f.headerFields.insert(f.headerFields.end(), {{QStringLiteral("Nature"), QStringLiteral("Terms")},
                                                 {QStringLiteral("D1Txt"), QStringLiteral("D1")},
                                                 {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")}});
    return f;
}

// The challan and the gate pass print no amounts: no words and no totals caption.
PrintHeaderFrame dispatchFrame(int tranType)
{
    PrintHeaderFrame f = logoFrame(tranType);
    addParty(f);
    f.headerFields.insert(f.headerFields.end(), {{QStringLiteral("SupLbl"), QStringLiteral("SupplyTime")},
                                                 {QStringLiteral("VehLbl"), QStringLiteral("Vehicle")},
                                                 {QStringLiteral("DriverLbl"), QStringLiteral("Driver")},
                                                 {QStringLiteral("RemLbl"), QStringLiteral("Desc")}});
    f.words = {};
    f.captions = {};
    return f;
}

PrintHeaderFrame deliveryChallanFrame()
{
    PrintHeaderFrame f = dispatchFrame(documents::kDeliveryChallanType);
    f.headerFields.insert(f.headerFields.end(), {{QStringLiteral("D1Txt"), QStringLiteral("D1")},
                                                 {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")}});
    f.setting = LayoutSetting::DeliveryChallan;
    f.companyBlockNumbers = {1};
    f.letterheadNumbers = {2};
    return f;
}

PrintHeaderFrame inwardGatePassFrame()
{
    // The window's second reference is our purchase order, the first the vendor's challan.
    PrintHeaderFrame f = dispatchFrame(documents::kGatePassInType);
    f.headerFields.insert(f.headerFields.end(), {{QStringLiteral("D1Txt"), QStringLiteral("D2")},
                                                 {QStringLiteral("D1DtTxt"), QStringLiteral("D2Dt")},
                                                 {QStringLiteral("D2Txt"), QStringLiteral("D1")},
                                                 {QStringLiteral("D2DtTxt"), QStringLiteral("D1Dt")}});
    return f;
}

PrintHeaderFrame purchaseOrderFrame()
{
    PrintHeaderFrame f = logoFrame(documents::kPurchaseOrderType);
    f.companyLines << QStringLiteral("CoGST");
    f.headerFields.clear();  // the serial prints after "PO "
    addParty(f);
    f.headerFields.insert(f.headerFields.end(), {{QStringLiteral("Nature"), QStringLiteral("Terms")},
                                                 {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")},
                                                 {QStringLiteral("TermsLbl"), QStringLiteral("Conditions")}});
    f.setting = LayoutSetting::PurchaseOrder;
    f.companyBlockNumbers = {1};
    f.letterheadNumbers = {2};
    f.additionsRead = {QStringLiteral("DocNo")};
    f.additions = [](report::Layout& rpt, const WindowReading& window, const PrintSession&) {
        if (report::Control* c = rpt.findControl(QStringLiteral("DocNo")))
            c->setCaption(QStringLiteral("PO ") + window.text(QStringLiteral("DocNo")));
    };
    return f;
}

// The adjustment and transfer notes: the user's name alone, under the "Prepared By" caption.
PrintHeaderFrame stockNoteFrame(int tranType)
{
    PrintHeaderFrame f = logoFrame(tranType);
    f.headerFields.push_back({QStringLiteral("RemLbl"), QStringLiteral("Desc")});
    f.preparerPrefix.clear();
    return f;
}

PrintHeaderFrame adjustmentFrame(int tranType)
{
    PrintHeaderFrame f = stockNoteFrame(tranType);
    f.headerFields.push_back({QStringLiteral("LocTxt"), QStringLiteral("LocationList")});
    return f;
}

PrintHeaderFrame addAdjustmentFrame() { return adjustmentFrame(documents::kAddInventoryType); }
PrintHeaderFrame reduceAdjustmentFrame() { return adjustmentFrame(documents::kReduceInventoryType); }

PrintHeaderFrame transferNoteFrame()
{
    PrintHeaderFrame f = stockNoteFrame(documents::kTransferType);
    f.headerFields.push_back({QStringLiteral("LocTxtFrom"), QStringLiteral("LocationList1")});
    f.headerFields.push_back({QStringLiteral("LocTxtTo"), QStringLiteral("LocationList2")});
    return f;
}

PrintHeaderFrame productionNoteFrame()
{
    // The company name alone, no logo; the run's three charges as its boxes show them; the
    // total captioned with the currency symbol, the user's name alone.
    PrintHeaderFrame f;
    f.window = QString::fromLatin1(DocumentTypeOf(documents::kProductionType).window);
    f.companyLines = {QStringLiteral("CoName")};
    f.headerFields = {{QStringLiteral("DocNo"), QStringLiteral("DocNo")},
                      {QStringLiteral("LocTxt"), QStringLiteral("LocationList")},
                      {QStringLiteral("RemLbl"), QStringLiteral("Desc")},
                      {QStringLiteral("OSParty"), QStringLiteral("PartyList")}};
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    f.totals = {{QStringLiteral("LabLbl"), QStringLiteral("TotL")},
                {QStringLiteral("FOHLbl"), QStringLiteral("TotFOH")},
                {QStringLiteral("OSLbl"), QStringLiteral("TotOS")}};
    f.totalsFormat = QStringLiteral("#,##0.00");
    f.words = {};
    f.captions = {{QStringLiteral("PLbl"), QStringLiteral("Total Value of Goods Manufactured  ")}};
    f.preparerPrefix.clear();
    return f;
}

db::Sql savedLines(std::int32_t tranNo) { return documents::StoredLinesSql(tranNo); }
db::Sql transferLines(std::int32_t tranNo)
{
    return documents::StoredLinesSql(tranNo, documents::StoredLineFilter::StockOutNotNull);
}
db::Sql productionLines(std::int32_t tranNo) { return documents::ProductionPrintSql(tranNo); }

// A frame built once, on first use (the registrations keep a reference to it).
template <PrintHeaderFrame (*Build)()>
const PrintHeaderFrame& built()
{
    static const PrintHeaderFrame frame = Build();
    return frame;
}

constexpr int kQuotationSetting = 2;  // the setting that prints without tax columns

const LineDocumentLayout kLineDocumentLayouts[] = {
    {documents::kQuotationType, LayoutOf(DocumentTypeOf(documents::kQuotationType), kQuotationSetting),
     ":/layouts/Quotation.json", &built<&quotationFrame>, &savedLines},
    {documents::kSaleOrderType, LayoutOf(DocumentTypeOf(documents::kSaleOrderType)), ":/layouts/SaleOrder.json",
     &built<&saleOrderFrame>, &savedLines},
    {documents::kDeliveryChallanType, LayoutOf(DocumentTypeOf(documents::kDeliveryChallanType)),
     ":/layouts/DeliveryChallan.json", &built<&deliveryChallanFrame>, &savedLines},
    {documents::kGatePassInType, LayoutOf(DocumentTypeOf(documents::kGatePassInType)), ":/layouts/IGP.json",
     &built<&inwardGatePassFrame>, &savedLines},
    {documents::kPurchaseReturnType, LayoutOf(DocumentTypeOf(documents::kPurchaseReturnType)),
     ":/layouts/PReturn.json", &PurchaseReturnNoteFrame, &savedLines},
    {documents::kPurchaseOrderType, LayoutOf(DocumentTypeOf(documents::kPurchaseOrderType)),
     ":/layouts/PurchaseOrder.json", &built<&purchaseOrderFrame>, &savedLines},
    {documents::kAddInventoryType, LayoutOf(DocumentTypeOf(documents::kAddInventoryType)),
     ":/layouts/AddInvAdjustment.json", &built<&addAdjustmentFrame>, &savedLines},
    {documents::kReduceInventoryType, LayoutOf(DocumentTypeOf(documents::kReduceInventoryType)),
     ":/layouts/RedInvAdjustment.json", &built<&reduceAdjustmentFrame>, &savedLines},
    {documents::kTransferType, LayoutOf(DocumentTypeOf(documents::kTransferType)), ":/layouts/InvTransfer.json",
     &built<&transferNoteFrame>, &transferLines},
    {documents::kProductionType, LayoutOf(DocumentTypeOf(documents::kProductionType)),
     ":/layouts/ProdAssembly.json", &built<&productionNoteFrame>, &productionLines},
};

} // namespace

std::span<const LineDocumentLayout> LineDocumentLayouts() { return kLineDocumentLayouts; }

const LineDocumentLayout* FindLineDocumentLayout(const QString& name)
{
    for (const LineDocumentLayout& l : kLineDocumentLayouts)
        if (name == QLatin1String(l.name))
            return &l;
    return nullptr;
}

void RegisterLineDocumentLayouts()
{
    for (const LineDocumentLayout& l : kLineDocumentLayouts) {
        db::Sql (*rows)(std::int32_t) = l.rows;
        DocumentPrintHeader::Register(QString::fromLatin1(l.name), QString::fromLatin1(l.design), l.frame(),
                                      [rows](const app::LayoutArgs& args) {
                                          const db::Value tranNo = args.keys.empty() ? db::Value(0) : args.keys.front();
                                          return rows(static_cast<std::int32_t>(tranNo.toLongLong()));
                                      });
    }
}

} // namespace printing
