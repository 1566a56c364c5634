#include "reports/frame/AccountChoice.h"

namespace reports {

void EnableAccountChoice(const AccountChoiceBoxes& b, bool mainType, bool range)
{
    b.mainList.setEnabled(mainType);
    b.subTypeOpt.setEnabled(mainType);
    b.subList.setEnabled(false);
    if (!mainType) {
        b.mainList.setText(QString());
        b.subTypeOpt.setValue(forms::CheckBox::vbUnchecked);
        b.subList.setText(QString());
    }
    for (QWidget* w : b.rangeBoxes)
        w->setEnabled(range);
}

db::Status OpenMainTypes(const AccountChoiceBoxes& b, db::Recordset& rows, db::Connection& connection)
{
    const db::Status s = rows.TryOpen(
        db::Sql("SELECT [AccLevel1].[Type] & ' (' & [FSNature].[AccNatureTop] & ')' AS MainType, AccLevel1.TypeID FROM "
                "FSNature INNER JOIN AccLevel1 ON FSNature.NatureID = AccLevel1.NatureID ORDER BY [AccLevel1].[Type] & "
                "' (' & [FSNature].[AccNatureTop] & ')'"),
        connection, db::adOpenStatic, db::adLockOptimistic);
    b.mainList.setRowSource(rows);
    b.mainList.setListField(QStringLiteral("MainType"));
    b.mainList.setBoundColumn(QStringLiteral("TypeID"));
    return s;
}

void BindSubTypes(const AccountChoiceBoxes& b, forms::DataControl& subRows)
{
    (void)subRows.tryRefresh();
    b.subList.setRowSource(subRows);
    b.subList.setListField(QStringLiteral("L2AccName"));
    b.subList.setBoundColumn(QStringLiteral("Level2ID"));
}

void FollowMainType(const AccountChoiceBoxes& b, db::Recordset& mainRows, forms::DataControl& subRows)
{
    if (b.mainList.matchedWithList()) {
        (void)forms::MoveToChosen(b.mainList, mainRows, QStringLiteral("TypeID"));
        subRows.setRecordSource(db::Sql("SELECT Level2ID, L2AccName, TypeID from acclevel2 where typeid=? order by "
                                        "L2AccName",
                                        {b.mainList.boundValue()}));
        (void)subRows.tryRefresh();
    }
    b.subList.setText(QString());
}

} // namespace reports
