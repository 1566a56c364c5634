#include "reports/layouts/AnalysisLayouts.h"

#include "reports/frame/RegisterFilters.h"
#include "reports/layouts/ReportHeader.h"
#include "reports/rules/ItemReportRules.h"
#include "reports/trade/InventorySaleAnalysis.h"
#include "reports/trade/ItemReports.h"

#include "app/Parent.h"

namespace reports {

namespace {

int analysisLayoutMode() { return ::Parent ? ::Parent->SaleOrPurchase : 0; }

// The analysis window of a mode's kind, when it is loaded.
const InventorySaleAnalysis* analysisWindowOf(const AnalysisLayoutTexts& texts)
{
    if (!texts.known)
        return nullptr;
    switch (texts.kind) {
    case AnalysisKind::ItemSale: return forms::loadedChild<InventorySaleAnalysis>();
    case AnalysisKind::Services: return forms::loadedChild<ServicesAnalysis>();
    case AnalysisKind::ItemPurchase: return forms::loadedChild<InventoryPurchAnalysis>();
    }
    return nullptr;
}

const ItemReport* itemReportWindowOf(const ItemReportLayoutTexts& texts)
{
    if (!texts.known)
        return nullptr;
    return texts.sale ? static_cast<const ItemReport*>(forms::loadedChild<SaleReportItem>())
                      : static_cast<const ItemReport*>(forms::loadedChild<PurchaseReportItem>());
}

} // namespace

// ---- PurchSaleAnalysis ----------------------------------------------------------------------

db::Sql PurchSaleAnalysis::Query(const app::LayoutArgs&)
{
    SaleAnalysisFilter f;
    f.itemCode = QStringLiteral("%");
    f.companyId = ::Parent ? ::Parent->CompanyID : 0;
    f.fyId = ::Parent ? ::Parent->FYID : 0;
    return SaleAnalysisSql(f);
}

report::Layout PurchSaleAnalysis::Open(int mode, const InventorySaleAnalysis* w, const QDate& today)
{
    const AnalysisLayoutTexts texts = AnalysisLayoutFor(mode, w ? w->IName.text() : QString());
    if (!texts.known)
        w = nullptr;
    HeaderValues values;
    if (w) {
        values.periodTicked = w->SelectionOpt[PeriodBox].value() == forms::CheckBox::vbChecked;
        values.first = w->DateFrom.value();
        values.last = w->DateTo.value();
    }
    values.items = {{QStringLiteral("ReportLabel"), texts.title}, {QStringLiteral("PName"), texts.partyHeading}};
    // Without a window of the mode there are no rows: one empty page.
    const db::Recordset none;
    report::Layout rpt =
        OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)), values,
                         w ? w->SAnalysisRst : none, today);
    rpt.setCaption(texts.caption);
    rpt.control(QStringLiteral("Text2")).setVisible(texts.showReference);
    rpt.control(QStringLiteral("Text11")).setVisible(texts.showD1);
    // This layout names no user at its foot.
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QString());
    if (!texts.known)
        rpt.control(QStringLiteral("ReportDate")).setCaption(QString());
    return rpt;
}

bool PurchSaleAnalysis::Show(const app::LayoutArgs& args)
{
    if (!ReportSessionOpen())
        return false;
    const int mode = analysisLayoutMode();
    const InventorySaleAnalysis* w = analysisWindowOf(AnalysisLayoutFor(mode, QString()));
    db::Recordset kept;  // the lines stay with the window
    return ShowReportLayout([mode, w] { return Open(mode, w); }, ReportHeaderFor(QString::fromLatin1(kName)), kept,
                            args.output);
}

// ---- SalePurchItems -------------------------------------------------------------------------

db::Sql SalePurchItems::Query(const app::LayoutArgs&)
{
    ItemReportFilter f;
    f.companyId = ::Parent ? ::Parent->CompanyID : 0;
    f.fyId = ::Parent ? ::Parent->FYID : 0;
    return ItemReportShapeSql(f);
}

report::Layout SalePurchItems::Open(int mode, const ItemReport* w, const QDate& today)
{
    const ItemReportLayoutTexts texts = ItemReportLayoutFor(mode);
    if (!texts.known)
        w = nullptr;
    HeaderValues values;
    if (w) {
        values.periodTicked = w->periodTicked();
        values.first = w->periodFrom();
        values.last = w->periodTo();
    }
    values.items = {{QStringLiteral("ReportLabel"), texts.title}};
    report::Layout rpt = OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)),
                                          values, ::Parent->DetailRepRst, today);
    rpt.setCaption(texts.caption);
    if (!w)
        rpt.control(QStringLiteral("ReportDate")).setCaption(QString());
    return rpt;
}

bool SalePurchItems::Show(const app::LayoutArgs& args)
{
    if (!ReportSessionOpen())
        return false;
    const int mode = analysisLayoutMode();
    const ItemReport* w = itemReportWindowOf(ItemReportLayoutFor(mode));
    // The preview's close closes the print rows (a closed one stays closed).
    return ShowReportLayout([mode, w] { return Open(mode, w); }, ReportHeaderFor(QString::fromLatin1(kName)),
                            ::Parent->DetailRepRst, args.output);
}

// ---- Registration ---------------------------------------------------------------------------

void RegisterAnalysisLayouts()
{
    RegisterReportLayout(QString::fromLatin1(PurchSaleAnalysis::kName), QString::fromLatin1(PurchSaleAnalysis::kDesign),
                         &PurchSaleAnalysis::Show, &PurchSaleAnalysis::Query);
    RegisterReportLayout(QString::fromLatin1(SalePurchItems::kName), QString::fromLatin1(SalePurchItems::kDesign),
                         &SalePurchItems::Show, &SalePurchItems::Query);
}

} // namespace reports
