#include "reports/layouts/BelowReorderLayout.h"

#include "reports/rules/CatalogueReports.h"

#include "app/Parent.h"

namespace reports {

db::Sql InvBelowReorderRep::Query(const app::LayoutArgs& args)
{
    const bool showAll = args.keys.empty() || args.keys[0].isNull() || args.keys[0].toBool();
    return BelowReorderPrintSql(::Parent ? ::Parent->CompanyID : 0, ::Parent ? ::Parent->FYID : 0, showAll);
}

report::Layout InvBelowReorderRep::Open(db::Recordset& rows)
{
    report::Layout rpt{QString::fromLatin1(kDesign)};
    rpt.control(QStringLiteral("CoName")).setCaption(::Parent->BizName);
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + ::Parent->UName);
    rpt.setDataSource(rows);
    return rpt;
}

bool InvBelowReorderRep::Show(const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset own;
    db::Recordset& rows = args.rows ? *args.rows : own;
    if (!rows.IsOpen() && !rows.TryOpen(Query(args), ::Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly))
        return false;
    return app::ShowLayoutOver(rows, args.output, [&] { return Open(rows); });
}

void InvBelowReorderRep::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &InvBelowReorderRep::Show,
                                                     .query = &InvBelowReorderRep::Query,
                                                     .design = QString::fromLatin1(kDesign)});
}

} // namespace reports
