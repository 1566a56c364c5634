#include "printing/EventReport.h"

#include "app/Parent.h"
#include "documents/DocumentTypes.h"

#include "platform/db/Recordset.h"

#include <exception>

namespace printing {

db::Sql EventReport::Query(const app::LayoutArgs& args)
{
    const db::Value fy = args.keys.size() > 0 ? args.keys[0] : db::Value(::Parent ? ::Parent->FYID : 0);
    const db::Value company = args.keys.size() > 1 ? args.keys[1] : db::Value(::Parent ? ::Parent->CompanyID : 0);
    return db::Sql("SELECT Transactions.DocNo, Transactions.TranDate, Transactions.Text1, Transactions.Nature, "
                   "Employees.EmpName, Transactions.Desc FROM Transactions LEFT JOIN Employees ON "
                   "Transactions.EmpID = Employees.EmpID Where (((Transactions.TranType) = ?) And "
                   "((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?)) "
                   "ORDER BY Transactions.TranDate, Transactions.DocNo",
                   {documents::kFollowUpType, fy, company});
}

report::Layout EventReport::Open(const db::Recordset& rows, const PrintSession& session)
{
    report::Layout rpt{QString::fromLatin1(kDesign)};
    rpt.control(QStringLiteral("CoName")).setCaption(session.BizName);
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + session.UName);
    if (rows.IsOpen())
        rpt.setDataSource(rows);  // read through a clone: the rows do not move
    return rpt;
}

bool EventReport::Show(const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset own;
    const db::Recordset* rows = app::LayoutRows(args, own, Query(args), ::Parent->Krovconn);
    if (!rows)
        return false;
    // Handed rows stay their owner's: they are neither moved nor closed here.
    try {
        const report::Layout rpt = Open(*rows, PrintSessionOfParent());
        if (args.output == app::LayoutOutput::Print)
            rpt.printReport();
        else
            rpt.Show();
    } catch (const std::exception&) {
        return false;  // a layout that cannot be opened shows nothing
    }
    return true;
}

void EventReport::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &EventReport::Show, .query = &EventReport::Query, .design = QString::fromLatin1(kDesign)});
}

} // namespace printing
