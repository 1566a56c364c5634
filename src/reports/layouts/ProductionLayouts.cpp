#include "reports/layouts/ProductionLayouts.h"

#include "reports/layouts/ReportHeader.h"
#include "reports/rules/ProductionReports.h"
#include "reports/stock/ProductionReports.h"

#include "app/Parent.h"

namespace reports {

db::Sql ProductionLayout::Query(const ProductionSide& side)
{
    ProductionFilter f;
    f.companyId = ::Parent ? ::Parent->CompanyID : 0;
    f.fyId = ::Parent ? ::Parent->FYID : 0;
    return ProductionPrintSql(side, f);
}

report::Layout ProductionLayout::Open(const ProductionReports& w)
{
    const QString title = QString::fromLatin1(w.side().caption);
    const HeaderValues values{
        .periodTicked = w.DateOpt.value() == forms::CheckBox::vbChecked,
        .first = w.BalDt[0].value(),
        .last = w.BalDt[1].value(),
        .items = {{QStringLiteral("ReportLabel"), title}},
    };
    report::Layout rpt = OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(w.side().layout)),
                                          values, w.printRows());
    rpt.setCaption(title);
    return rpt;
}

bool ProductionLayout::Show(const ProductionSide& side, const app::LayoutArgs& args)
{
    ProductionReports* w = side.consumption ? static_cast<ProductionReports*>(forms::loadedChild<ConsumptionReport>())
                                            : static_cast<ProductionReports*>(forms::loadedChild<ProductionReport>());
    if (!w || !ReportSessionOpen())
        return false;
    return ShowReportLayout([w] { return Open(*w); }, ReportHeaderFor(QString::fromLatin1(side.layout)), w->printRows(),
                            args.output);
}

void ProductionLayout::Register()
{
    for (const ProductionSide* side : {&ProductionReportSide(), &ConsumptionReportSide()})
        RegisterReportLayout(
            QString::fromLatin1(side->layout), QString::fromLatin1(kDesign),
            [side](const app::LayoutArgs& a) { return Show(*side, a); },
            [side](const app::LayoutArgs&) { return Query(*side); });
}

} // namespace reports
