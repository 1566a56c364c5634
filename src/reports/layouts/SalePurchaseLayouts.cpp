#include "reports/layouts/SalePurchaseLayouts.h"

#include "reports/frame/RegisterWindow.h"
#include "reports/layouts/ReportHeader.h"
#include "reports/rules/RegisterQueries.h"

#include "app/Parent.h"

#include <QList>

#include <functional>
#include <utility>

namespace reports {

namespace {

// What differs between the three layouts and between their two modes.
struct SalePurchaseKind {
    const char* name;
    const char* saleWindow;
    const char* purchaseWindow;
    const char* saleTitle;      // ReportLabel; nullptr: the design's own title stays
    const char* purchaseTitle;
    const char* saleBox;        // the first column's box of each mode; nullptr: one box
    const char* purchaseBox;
    bool companyLines;          // CoAdd and CoGST
    bool ntnLine;               // CoNTN
    std::function<db::Sql(const TradeQuery&)> print;
};

const QList<SalePurchaseKind>& salePurchaseKinds()
{
    static const QList<SalePurchaseKind> kinds = {
        {"SalePurch", "SaleReport", "PurchaseReport", "Sale Report", "Purchase Report", "Text1", "Text10", false,
         false, DocumentListPrintSql},
        {"SalePurchParty", "SaleReportParty", "PurchaseReportParty", nullptr, nullptr, nullptr, nullptr, true, true,
         PartySummaryPrintSql},
        {"SalePurchDetail", "SaleReportRegister", "PurchaseReportRegister",
         "REGISTER OF SUPPLIES AND SALES    (Under Section 22(1)(a) of the Sales Tax Act, 1990)",
         "REGISTER OF PURCHASES    (Under Section 22(1)(a) of the Sales Tax Act, 1990)", "Text1", "Text6", true,
         false, RegisterPrintSql},
    };
    return kinds;
}

const SalePurchaseKind* salePurchaseKind(const QString& name)
{
    for (const SalePurchaseKind& k : salePurchaseKinds())
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

QString salePurchaseDesign(const SalePurchaseKind& k) { return QStringLiteral(":/layouts/%1.json").arg(QLatin1String(k.name)); }

} // namespace

report::Layout OpenSalePurchaseLayout(const QString& name, int mode, const QDate& today)
{
    const SalePurchaseKind* k = salePurchaseKind(name);
    if (!k)
        throw report::Error(QStringLiteral("no layout %1").arg(name));
    const bool sale = mode == 3;
    const bool purchase = mode == 1;
    const RegisterWindow* w =
        sale || purchase ? LoadedRegisterWindow(QLatin1String(sale ? k->saleWindow : k->purchaseWindow)) : nullptr;
    HeaderValues values;
    if (w) {
        values.periodTicked = w->periodTicked();
        values.first = w->periodFrom();
        values.last = w->periodTo();
    }
    if (k->companyLines && ::Parent) {
        values.items.append({QStringLiteral("CoAdd"), ::Parent->BizAdd});
        values.items.append({QStringLiteral("CoGST"), ::Parent->BizGST});
    }
    if (k->ntnLine && ::Parent)
        values.items.append({QStringLiteral("CoNTN"), ::Parent->BizNTN});
    if ((sale || purchase) && k->saleTitle)
        values.items.append(
            {QStringLiteral("ReportLabel"), QString::fromLatin1(sale ? k->saleTitle : k->purchaseTitle)});
    static const db::Recordset none;
    report::Layout rpt = OpenReportLayout(salePurchaseDesign(*k), ReportHeaderFor(name), values,
                                          ::Parent ? ::Parent->DetailRepRst : none, today);
    if (sale || purchase) {
        rpt.setCaption(sale ? QStringLiteral("Sale Report") : QStringLiteral("Purchase Report"));
        if (k->saleBox) {
            rpt.control(QLatin1String(k->saleBox)).setVisible(sale);
            rpt.control(QLatin1String(k->purchaseBox)).setVisible(purchase);
        }
    }
    return rpt;
}

db::Sql SalePurchaseLayoutQuery(const QString& name)
{
    const SalePurchaseKind* k = salePurchaseKind(name);
    if (!k)
        return {};
    TradeQuery q;
    q.sale = !::Parent || ::Parent->SaleOrPurchase != 1;
    q.companyId = ::Parent ? ::Parent->CompanyID : 0;
    q.fyId = ::Parent ? ::Parent->FYID : 0;
    return k->print(q);
}

void RegisterSalePurchaseLayouts()
{
    for (const SalePurchaseKind& k : salePurchaseKinds()) {
        const QString name = QString::fromLatin1(k.name);
        RegisterReportLayout(
            name, salePurchaseDesign(k),
            [name](const app::LayoutArgs& args) {
                if (!ReportSessionOpen())
                    return false;
                return ShowReportLayout([name] { return OpenSalePurchaseLayout(name, ::Parent->SaleOrPurchase); },
                                        ReportHeaderFor(name), ::Parent->DetailRepRst, args.output);
            },
            [name](const app::LayoutArgs&) { return SalePurchaseLayoutQuery(name); });
    }
}

} // namespace reports
