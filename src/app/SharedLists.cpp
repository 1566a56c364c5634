#include "app/SharedLists.h"

#include "app/Session.h"

namespace app {

namespace {

db::Status Reload(db::Recordset& list, db::Connection& connection, const char* query)
{
    if (list.IsOpen())
        list.Close();
    return list.TryOpen(db::Sql(query), connection, db::adOpenStatic, db::adLockReadOnly);
}

} // namespace

db::Status ReloadAccountList(db::Recordset& list, db::Connection& connection)
{
    return Reload(list, connection, "SELECT * from AccLevel3 order by acccode");
}

db::Status ReloadItemList(db::Recordset& list, db::Connection& connection)
{
    return Reload(list, connection, "SELECT * FROM StockLevel3 ORDER BY ItemCode");
}

void LoadAccountList(SessionValues& session)
{
    (void)ReloadAccountList(session.AccListRst, session.Krovconn);
}

void LoadItemList(SessionValues& session)
{
    (void)ReloadItemList(session.InvListRst, session.Krovconn);
}

} // namespace app
