#include "masters/AccountFinder.h"

#include "app/Parent.h"
#include "masters/PartyForms.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace masters {

using forms::ColumnDef;
using forms::DataControl;

namespace {

const char* const kFinderSelect =
    "SELECT AccLevel3.AccCode, [AccLevel3].[AccCode] & '  ' & [AccLevel3].[AccName] AS AccL3, AccLevel1.TypeID, "
    "[AccLevel1].[TypeID] & '  ' & [AccLevel1].[Type] AS AccL1, AccLevel2.Level2ID, "
    "[AccLevel2].[Level2ID] & '  ' & [AccLevel2].[L2AccName] AS AccL2 FROM (AccLevel1 INNER JOIN AccLevel2 ON "
    "AccLevel1.TypeID = AccLevel2.TypeID) INNER JOIN AccLevel3 ON AccLevel2.Level2ID = AccLevel3.Level2ID";

bool isPartyType(int caType) { return caType == 110 || caType == 120 || caType == 210; }

// Moves a data control to the first row where field equals value, searching from its first row.
void moveTo(DataControl& dc, const char* criterion, const db::Value& value)
{
    db::Recordset& rs = dc.recordset();
    if (rs.TryMoveFirst())
        (void)rs.TryFind(QString::fromLatin1(criterion), {value});
}

} // namespace

db::Sql ChartofAccounts::QueryFor(int caType)
{
    if (isPartyType(caType))
        return db::Sql(kFinderSelect) + db::Sql(" WHERE AccLevel1.TypeID=? ORDER BY AccLevel3.AccCode", {caType});
    return db::Sql(kFinderSelect) + " ORDER BY AccLevel3.AccCode";
}

ChartofAccounts::ChartofAccounts(AccountFinderTarget target, QWidget* parent)
    : ModalWindow(parent), target_(target)
{
    setObjectName(QStringLiteral("ChartofAccounts"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    setClientSizeTwips(11400, 7200);

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    SearchBox.setMaxLength(250);

    detail::LayOutFinder(*this, NAMED(TitleLbl), NAMED(SearchLbl), NAMED(SearchBox), NAMED(RefBttn), NAMED(InvGrid));
    forms::nameHidden(*this, {NAMED(ACode)});

    auto column = [](const char* field, const char* caption, int width, bool visible) {
        ColumnDef c;
        c.field = QString::fromLatin1(field);
        c.caption = QString::fromLatin1(caption);
        c.width = width;
        c.visible = visible;
        return c;
    };
    InvGrid.setColumns({column("AccCode", "AccCode", 1000, false),
                        column("AccL3", "Account Name", 4800, true),
                        column("TypeID", "Level1ID", 1000, false),
                        column("AccL1", "Main Account Type", 2900, true),
                        column("Level2ID", "", 1000, false),
                        column("AccL2", "Sub Account Type", 2900, true)});
    InvGrid.setAllowUpdate(false);
    InvGrid.setDataSource(Level3);
    ACode.setDataSource(Level3);
    ACode.setDataField(QStringLiteral("AccCode"));

    ConnectHandlers(this);
}

void ChartofAccounts::Form_Load()
{
    Level3.setRecordSource(QueryFor(::Parent->CAType));
    (void)Level3.tryRefresh();
    SearchBox.clear();
}

void ChartofAccounts::SearchBox_KeyUp(int& keyCode, int shift)
{
    detail::SearchLoadedRows(Level3, SearchBox, QStringLiteral("AccL3 like ? or AccL2 like ? or AccL1 like ?"));
}

void ChartofAccounts::RefBttn_Click()
{
    detail::ReloadSearchedRows(Level3, SearchBox);
}

void ChartofAccounts::InvGrid_DblClick()
{
    db::Recordset& rs = Level3.recordset();
    if (ACode.text().isEmpty() || !detail::HasCurrentRow(rs))
        return;
    const db::Value mainType = rs.Get(QStringLiteral("TypeID"));
    const db::Value subType = rs.Get(QStringLiteral("Level2ID"));
    const db::Value accCode = rs.Get(QStringLiteral("AccCode"));
    const int caType = ::Parent->CAType;

    if (caType == 1 || isPartyType(caType)) {
        if (caType == 1) {
            if (target_.MainTypeRst) {
                (void)target_.MainTypeRst->tryRefresh();
                moveTo(*target_.MainTypeRst, "typeid = ?", mainType);
            }
            if (target_.L1List)
                target_.L1List->setBoundText(mainType.toString());
        } else if (target_.SubTypeRst) {
            (void)target_.SubTypeRst->tryRefresh();
        }
        if (target_.SubTypeRst)
            moveTo(*target_.SubTypeRst, "level2id = ?", subType);
        if (target_.L2List)
            target_.L2List->setBoundText(subType.toString());
        if (target_.AccRst && target_.SubCode) {
            target_.AccRst->setRecordSource(db::Sql("SELECT * from Acclevel3 where level2id=? order by acccode",
                                                    {detail::CodeValue(target_.SubCode->text())}));
            (void)target_.AccRst->tryRefresh();
            moveTo(*target_.AccRst, "Acccode = ?", accCode);
        }
        if (target_.L3List)
            target_.L3List->setBoundText(accCode.toString());
    }
    unload();
}

void ChartofAccounts::Form_Unload(bool& cancel)
{
    Level3.close();
}

void OpenAccountFinder(const AccountFinderTarget& target)
{
    ChartofAccounts finder(target);
    showModal(finder);
}

} // namespace masters
