#pragma once
// The choice of accounts of the trial balance and of the batch printing of ledgers: all
// accounts, one main type (optionally one of its sub types) or a range of codes.
//
//   - choosing all accounts or the range empties and disables the main type, unticks and
//     disables "Sub Type" and empties and disables the sub type; the range's boxes are enabled
//     for the range alone;
//   - choosing the main type enables its list and "Sub Type" and disables the sub type list,
//     leaving its text and the box's tick as they are;
//   - a change of the main type whose text matches an entry moves the main types' rows to it
//     and lists that type's sub types; in every case the sub type's text is emptied.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Status.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"

#include <QList>
#include <QWidget>

namespace reports {

struct AccountChoiceBoxes {
    forms::DataCombo& mainList;
    forms::CheckBox& subTypeOpt;
    forms::DataCombo& subList;
    QList<QWidget*> rangeBoxes;
};

void EnableAccountChoice(const AccountChoiceBoxes& boxes, bool mainType, bool range);
// The main types, "Type (Nature)" as MainType with TypeID, in the order of that text, opened
// into `rows` and made the main list's rows.
db::Status OpenMainTypes(const AccountChoiceBoxes& boxes, db::Recordset& rows, db::Connection& connection);
// The sub types' rows start empty; the sub list shows L2AccName, bound to Level2ID.
void BindSubTypes(const AccountChoiceBoxes& boxes, forms::DataControl& subRows);
// The main list's Change.
void FollowMainType(const AccountChoiceBoxes& boxes, db::Recordset& mainRows, forms::DataControl& subRows);

} // namespace reports
