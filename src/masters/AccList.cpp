#include "masters/AccList.h"

#include "app/Parent.h"
#include "masters/PartyForms.h"

#include <exception>

namespace masters {

namespace {

const char* const kLevel2And3 =
    " AS Level1 APPEND ((SHAPE {select * from acclevel2 order by level2id} AS Level2 APPEND "
    "({select * from acclevel3 order by acccode} AS Level3 RELATE 'level2ID' TO 'level2ID') AS level3) "
    "AS level2 RELATE 'typeID' TO 'typeID') AS level2";

} // namespace

db::Sql ChartShapeWhole()
{
    return db::Sql("SHAPE {select * from acclevel1 order by typeid}") + kLevel2And3;
}

db::Sql ChartShapeOfMainType(const QString& mainTypeCode)
{
    return db::Sql("SHAPE {select * from acclevel1 where typeid = ?}", {detail::CodeValue(mainTypeCode)})
        + kLevel2And3;
}

db::Sql ChartShapeOfSubType(const QString& mainTypeCode, const QString& subTypeCode)
{
    return db::Sql("SHAPE {select * from acclevel1 where typeid = ?} AS Level1 APPEND ((SHAPE {select * from "
                   "acclevel2 where level2id = ?} AS Level2 APPEND ({select * from acclevel3 order by acccode} "
                   "AS Level3 RELATE 'level2ID' TO 'level2ID') AS level3) AS level2 RELATE 'typeID' TO 'typeID') "
                   "AS level2",
                   {detail::CodeValue(mainTypeCode), detail::CodeValue(subTypeCode)});
}

report::Layout AccList::Open()
{
    report::Layout rpt{QString::fromLatin1(kAccListDesign)};
    rpt.control(QStringLiteral("CoName")).setCaption(::Parent->BizName);
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + ::Parent->UName);
    rpt.setDataSource(::Parent->CARst);
    return rpt;
}

void AccList::Show()
{
    try {
        const report::Layout rpt = Open();
        rpt.Show();
    } catch (const std::exception&) {
        // A layout that cannot be opened shows nothing; the recordset is released all the same.
    }
    ::Parent->CARst.Close();
}

bool PrintChartOfAccounts(const db::Sql& shape)
{
    db::Recordset& rst = ::Parent->CARst;
    if (rst.IsOpen())
        rst.Close();
    if (!rst.TryOpen(shape, ::Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly))
        return false;
    AccList::Show();
    return true;
}

} // namespace masters
