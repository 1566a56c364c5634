#include "printing/AccList.h"

#include "app/Parent.h"

#include <exception>

namespace printing {

namespace {

const char* const kLevel2And3 =
    " AS Level1 APPEND ((SHAPE {select * from acclevel2 order by level2id} AS Level2 APPEND "
    "({select * from acclevel3 order by acccode} AS Level3 RELATE 'level2ID' TO 'level2ID') AS level3) "
    "AS level2 RELATE 'typeID' TO 'typeID') AS level2";

} // namespace

db::Sql AccList::Query(const app::LayoutArgs& args)
{
    const db::Params& keys = args.keys;
    if (keys.empty())
        return db::Sql("SHAPE {select * from acclevel1 order by typeid}") + kLevel2And3;
    if (keys.size() == 1)
        return db::Sql("SHAPE {select * from acclevel1 where typeid = ?}", {keys[0]}) + kLevel2And3;
    return db::Sql("SHAPE {select * from acclevel1 where typeid = ?} AS Level1 APPEND ((SHAPE {select * from "
                   "acclevel2 where level2id = ?} AS Level2 APPEND ({select * from acclevel3 order by acccode} "
                   "AS Level3 RELATE 'level2ID' TO 'level2ID') AS level3) AS level2 RELATE 'typeID' TO 'typeID') "
                   "AS level2",
                   {keys[0], keys[1]});
}

report::Layout AccList::Open()
{
    report::Layout rpt{QString::fromLatin1(kDesign)};
    rpt.control(QStringLiteral("CoName")).setCaption(::Parent->BizName);
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + ::Parent->UName);
    rpt.setDataSource(::Parent->CARst);
    return rpt;
}

bool AccList::Show(const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset& rst = ::Parent->CARst;
    if (rst.IsOpen())
        rst.Close();
    if (!rst.TryOpen(Query(args), ::Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly))
        return false;
    try {
        const report::Layout rpt = Open();
        if (args.output == app::LayoutOutput::Print)
            rpt.printReport();
        else
            rpt.Show();
    } catch (const std::exception&) {
        // A layout that cannot be opened shows nothing; the recordset is released all the same.
    }
    rst.Close();
    return true;
}

void AccList::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &AccList::Show, .query = &AccList::Query, .design = QString::fromLatin1(kDesign)});
}

} // namespace printing
