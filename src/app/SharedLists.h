#pragma once
// The two shared lists of the session, snapshots that the code pickers and line grids search
// instead of querying the database for each code:
//   AccListRst: every account of the chart in code order ("SELECT * from AccLevel3 order by acccode");
//   InvListRst: every item and service in code order ("SELECT * FROM StockLevel3 ORDER BY ItemCode").
// Both are static, read-only recordsets on the shared connection. A row added, changed or
// deleted after a load is seen only after the next one: the main window's AccTimer and
// InvTimer reload them once a second after they are enabled (at the main window's load and
// when a master editor closes).

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

namespace app {

struct SessionValues;

// Closes the list when it is open and opens it again on the connection.
db::Status ReloadAccountList(db::Recordset& list, db::Connection& connection);
db::Status ReloadItemList(db::Recordset& list, db::Connection& connection);

// The same on the session's lists (Parent.AccListRst / Parent.InvListRst on Parent.Krovconn);
// the main window's AccTimer_Timer and InvTimer_Timer call them while their timer is enabled.
// No message is shown; a list that fails to open stays closed.
void LoadAccountList(SessionValues& session);
void LoadItemList(SessionValues& session);

} // namespace app
