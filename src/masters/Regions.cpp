#include "masters/Regions.h"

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

Regions::Regions(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("Regions"));
    setWindowTitle(QStringLiteral("Regions"));
    setClientSizeTwips(7200, 7800);

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    CatCodeTxt.setMaxLength(255);
    SubCatCodeTxt.setMaxLength(100);

    using detail::ListPlace;
    regions_.layOut(ListPlace::BesideLines, {{NAMED(CatCodeLbl)}, {NAMED(CatCodeTxt)}});
    subRegions_.layOut(ListPlace::BesideLines, {{NAMED(SubCatCodeLbl)}, {NAMED(SubCatCodeTxt)}});
    // The ids of the current rows, kept hidden.
    forms::nameHidden(L1Frame, {NAMED(CatCode)});
    forms::nameHidden(L2Frame, {NAMED(SubCatCode)});
    forms::place(*this, forms::vbox({NAMED(TitleLbl), NAMED(L1Frame), NAMED(L2Frame)}, forms::kStyleSpacing));

    L1List.setRowSource(R1Rst);
    L1List.setListField(QStringLiteral("Region1Name"));
    L1List.setBoundColumn(QStringLiteral("Region1ID"));
    L1List.followRowOf(R1Rst, QStringLiteral("Region1ID"));
    CatCodeTxt.setDataSource(R1Rst);
    CatCodeTxt.setDataField(QStringLiteral("Region1Name"));
    CatCode.setDataSource(R1Rst);
    CatCode.setDataField(QStringLiteral("Region1ID"));

    L2List.setRowSource(R2Rst);
    L2List.setListField(QStringLiteral("Region2Name"));
    L2List.setBoundColumn(QStringLiteral("Region2ID"));
    L2List.followRowOf(R2Rst, QStringLiteral("Region2ID"));
    SubCatCodeTxt.setDataSource(R2Rst);
    SubCatCodeTxt.setDataField(QStringLiteral("Region2Name"));
    SubCatCode.setDataSource(R2Rst);
    SubCatCode.setDataField(QStringLiteral("Region2ID"));

    ConnectHandlers(this);
}

void Regions::Form_Load()
{
    UpdateSubRegionFrame();
    AddingRegion = false;
    AddingSubRegion = false;
    (void)R1Rst.tryRefresh();
    // With no region the number box stays empty and never changes: list no sub region.
    if (!R2Rst.recordset().IsOpen())
        CatCode_Change();
}

void Regions::UpdateSubRegionFrame()
{
    if (!R1Rst.recordset().IsOpen())
        return;
    L2Frame.setEnabled(R1Rst.recordset().RecordCount() >= 1);
}

void Regions::CatCode_Change()
{
    const QString code = CatCode.text();
    if (code.isEmpty())
        R2Rst.setRecordSource(db::Sql("SELECT * from regions2 where region1id = 0"));
    else
        R2Rst.setRecordSource(
            db::Sql("SELECT * from regions2 where region1id = ? order by region2name", {detail::CodeValue(code)}));
    (void)R2Rst.tryRefresh();
    UpdateSubRegionFrame();
}

// Moving to another row drops what was typed into the row left.
void Regions::L1List_Click()
{
    MoveToChosen(L1List, R1Rst, QStringLiteral("Region1ID"), DropPendingEdits);
}

void Regions::L2List_Click()
{
    MoveToChosen(L2List, R2Rst, QStringLiteral("Region2ID"), DropPendingEdits);
}

// The name boxes select their whole text on entry.
void Regions::CatCodeTxt_GotFocus() { CatCodeTxt.selectWhole(); }
void Regions::SubCatCodeTxt_GotFocus() { SubCatCodeTxt.selectWhole(); }

// ---- Regions ------------------------------------------------------------------------------

void Regions::AddBttn_Click()
{
    (void)R1Rst.recordset().TryAddNew();
    AddingRegion = true;
    L2Frame.setEnabled(false);
    regions_.setEditing(true);
    CatCodeTxt.setFocus();
}

void Regions::endRegionEdit()
{
    regions_.setEditing(false);
    UpdateSubRegionFrame();
    L1List.setFocus();
    AddingRegion = false;
}

void Regions::SaveBttn_Click()
{
    db::Recordset& rs = R1Rst.recordset();
    auto refuse = [this](const char* text) {
        MsgBox(QString::fromUtf8(text), vbInformation, QStringLiteral("Cannot Save"));
        CatCodeTxt.setFocus();
    };
    if (rs.RecordCount() == 0 && !AddingRegion)
        return refuse("Click on Add Button before adding record.");
    if (CatCodeTxt.text().isEmpty())
        return refuse("Enter region name to save.");
    if (!detail::HasCurrentRow(rs))
        return;
    const db::Status s = rs.TryUpdate({QStringLiteral("region1name")}, {CatCodeTxt.text()});
    if (!s)
        return detail::ReportWriteFailure(s, QStringLiteral("Cannot Save"));
    if (AddingRegion)
        (void)rs.TryMoveLast();
    endRegionEdit();
}

void Regions::CancelBttn_Click()
{
    db::Recordset& rs = R1Rst.recordset();
    if (rs.RecordCount() < 1)
        return;
    if (AddingRegion) {
        (void)R1Rst.tryRefresh();
    } else {
        const db::Value code = detail::CodeValue(CatCode.text());
        (void)R1Rst.tryRefresh();
        (void)rs.TryFind(QStringLiteral("region1id = ?"), {code});
    }
    endRegionEdit();
}

void Regions::DelBttn_Click()
{
    db::Recordset& rs = R1Rst.recordset();
    if (rs.RecordCount() < 1) {
        MsgBox(QStringLiteral("There is no region to be deleted."), vbInformation, QStringLiteral("No Region"));
        return;
    }
    if (!detail::HasCurrentRow(rs))
        return;
    if (R2Rst.recordset().RecordCount() >= 1) {
        MsgBox(QStringLiteral("There have been sub regions present in this region. Delete them before deleting it."),
               vbInformation, QStringLiteral("Cannot Delete"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure, you want to delete this selected region?"), vbYesNo,
               QStringLiteral("Delete Confirmation"))
        != vbYes)
        return;
    const db::Status s = rs.TryDelete();
    if (!s)
        return detail::ReportWriteFailure(s, QStringLiteral("Cannot Delete"));
    (void)R1Rst.tryRefresh();
    UpdateSubRegionFrame();
}

// ---- Sub regions --------------------------------------------------------------------------

void Regions::AddBttn2_Click()
{
    (void)R2Rst.recordset().TryAddNew();
    AddingSubRegion = true;
    L1Frame.setEnabled(false);
    subRegions_.setEditing(true);
    SubCatCodeTxt.setFocus();
}

void Regions::endSubRegionEdit()
{
    subRegions_.setEditing(false);
    L1Frame.setEnabled(true);
    L2List.setFocus();
    AddingSubRegion = false;
}

void Regions::SaveBttn2_Click()
{
    db::Recordset& rs = R2Rst.recordset();
    auto refuse = [this](const char* text) {
        MsgBox(QString::fromUtf8(text), vbInformation, QStringLiteral("Cannot Save"));
        SubCatCodeTxt.setFocus();
    };
    if (rs.RecordCount() == 0 && !AddingSubRegion)
        return refuse("Click on Add Button before adding record.");
    if (SubCatCodeTxt.text().isEmpty())
        return refuse("Enter sub region name to save.");
    if (!detail::HasCurrentRow(rs))
        return;
    const db::Status s = rs.TryUpdate({QStringLiteral("region2name"), QStringLiteral("region1id")},
                                      {SubCatCodeTxt.text(), detail::CodeValue(CatCode.text())});
    if (!s)
        return detail::ReportWriteFailure(s, QStringLiteral("Cannot Save"));
    if (AddingSubRegion)
        (void)rs.TryMoveLast();
    endSubRegionEdit();
}

void Regions::CancelBttn2_Click()
{
    db::Recordset& rs = R2Rst.recordset();
    if (rs.RecordCount() < 1)
        return;
    if (AddingSubRegion) {
        (void)R2Rst.tryRefresh();
    } else {
        const db::Value code = detail::CodeValue(SubCatCode.text());
        (void)R2Rst.tryRefresh();
        (void)rs.TryFind(QStringLiteral("region2id = ?"), {code});
    }
    endSubRegionEdit();
}

void Regions::DelBttn2_Click()
{
    db::Recordset& rs = R2Rst.recordset();
    if (rs.RecordCount() < 1) {
        MsgBox(QStringLiteral("There is no sub region to be deleted."), vbInformation,
               QStringLiteral("No Sub Region Found"));
        return;
    }
    if (!detail::HasCurrentRow(rs))
        return;
    const QString name = rs.Get(QStringLiteral("Region2Name")).toString();
    const std::optional<bool> used = detail::AnyRow(
        db::Sql("SELECT TOP 1 AccCode FROM AccLevel3 WHERE Region2ID = ?", {detail::CodeValue(SubCatCode.text())}));
    if (!used)
        return;
    if (*used) {
        MsgBox(QStringLiteral("There have been customers recorded in this sub region, ") + name + QLatin1Char('.'),
               vbInformation, QStringLiteral("Cannot Delete"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure, you want to delete this selected sub region, ") + name + QLatin1Char('?'),
               vbYesNo, QStringLiteral("Delete Confirmation"))
        != vbYes)
        return;
    const db::Status s = rs.TryDelete();
    if (!s)
        return detail::ReportWriteFailure(s, QStringLiteral("Cannot Delete"));
    (void)R2Rst.tryRefresh();
}

// ---- Closing ------------------------------------------------------------------------------

void Regions::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)R2Rst.tryRefresh();
    (void)R1Rst.tryRefresh();
}

void Regions::Form_Unload(bool& cancel)
{
    R1Rst.close();
    R2Rst.close();
}

} // namespace masters
