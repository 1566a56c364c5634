#include "masters/Sectors.h"

#include "app/Parent.h"
#include "masters/PartyForms.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"


namespace masters {

using forms::DropPendingEdits;
using forms::MsgBox;
using forms::vbInformation;
using forms::vbYes;
using forms::vbYesNo;

Sectors::Sectors(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("Sectors"));
    setWindowTitle(QStringLiteral("Business Sectors"));
    setClientSizeTwips(6600, 4800);

    Locations.setObjectName(QStringLiteral("Locations"));

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    editor_.layOut(detail::ListPlace::BesideLines, {{NAMED(SectorLbl)}, {NAMED(LocName)}}, {}, {}, NAMED(TitleLbl));
    forms::nameHidden(*this, {NAMED(LID)});

    LocList.setRowSource(Locations);
    LocList.setListField(QStringLiteral("SectorName"));
    LocList.setBoundColumn(QStringLiteral("SectorID"));
    LocList.followRowOf(Locations, QStringLiteral("SectorID"));
    LocName.setDataSource(Locations);
    LocName.setDataField(QStringLiteral("SectorName"));
    LID.setDataSource(Locations);
    LID.setDataField(QStringLiteral("SectorID"));

    setTabOrder(&LocList, &AddBttn);
    setCancelButton(&CancelBttn);

    ConnectHandlers(this);
}

void Sectors::Form_Load()
{
    (void)Locations.tryRefresh();
    setBrowsing(true);
}

void Sectors::setBrowsing(bool browsing)
{
    editor_.setEditing(!browsing);
}

void Sectors::LocList_Click()
{
    // Moving to another row drops what was typed into the row left.
    MoveToChosen(LocList, Locations, QStringLiteral("SectorID"), DropPendingEdits);
}

void Sectors::LocName_Change()
{
    if (LocName.dataChanged())
        setBrowsing(false);
}

void Sectors::LocName_GotFocus()
{
    LocName.selectWhole();
}

void Sectors::AddBttn_Click()
{
    setBrowsing(false);
    (void)Locations.recordset().TryAddNew();
}

void Sectors::SaveBttn_Click()
{
    if (LocName.text().isEmpty()) {
        MsgBox(QStringLiteral("Give sector name to save."), vbInformation, QStringLiteral("Cannot Save"));
        return;
    }
    if (LID.text() == QLatin1String("1")) {
        MsgBox(QStringLiteral("You cannot modify this sector."), vbInformation, QStringLiteral("Cannot Save"));
        return;
    }
    db::Recordset& rs = Locations.recordset();
    if (!detail::HasCurrentRow(rs))
        return;
    const db::Status s = rs.TryUpdate({QStringLiteral("SectorName")}, {LocName.text()});
    if (!s) {
        detail::ReportWriteFailure(s, QStringLiteral("Cannot Save"));
        return;
    }
    LocName.setDataChanged(false);  // the box now holds what is stored
    setBrowsing(true);
}

void Sectors::CancelBttn_Click()
{
    (void)Locations.tryRefresh();
    setBrowsing(true);
}

void Sectors::DelBttn_Click()
{
    db::Recordset& rs = Locations.recordset();
    if (!detail::HasCurrentRow(rs))
        return;
    if (LID.text() == QLatin1String("1")) {
        MsgBox(QStringLiteral("You cannot delete this sector."), vbInformation, QStringLiteral("Cannot Delete"));
        LocName.setFocus();
        return;
    }
    const std::optional<bool> used =
        detail::AnyRow(db::Sql("SELECT TOP 1 AccCode FROM AccLevel3 WHERE SectorID = ?", {detail::CodeValue(LID.text())}));
    if (!used)
        return;
    if (*used) {
        MsgBox(QStringLiteral("There have been customers recorded for the selected sector."), vbInformation,
               QStringLiteral("Cannot Delete"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure, you want to delete this sector?"), vbYesNo,
               QStringLiteral("Delete Confirmation"))
        != vbYes)
        return;
    const db::Status s = rs.TryDelete();
    if (!s) {
        detail::ReportWriteFailure(s, QStringLiteral("Cannot Delete"));
        return;
    }
    (void)Locations.tryRefresh();
}

void Sectors::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)Locations.tryRefresh();
}

void Sectors::Form_Unload(bool& cancel)
{
    Locations.close();
}

} // namespace masters
