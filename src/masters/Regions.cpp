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

Regions::Regions(QWidget* parent) : detail::ChartEditor(parent)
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


    setLevels();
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

// ---- The two panes ----------------------------------------------------------------------------

void Regions::setLevels()
{
    // Moving to another row drops what was typed into the row left.
    setRows({.reshow = detail::ReloadAtCode, .leave = DropPendingEdits});
    setLevel(1, regions_,
             {.rows = &R1Rst,
              .key = QStringLiteral("Region1ID"),
              .listField = QStringLiteral("Region1Name"),
              .codeBox = &CatCode,
              .nameBox = &CatCodeTxt,
              .adding = &AddingRegion,
              .firstBox = &CatCodeTxt,
              .save = [this] { return saveRegion(); },
              .ended = [this] { UpdateSubRegionFrame(); },
              .noneText = QStringLiteral("There is no region to be deleted."),
              .noneTitle = QStringLiteral("No Region"),
              .remove = [this] { deleteRegion(); }});

    setLevel(2, subRegions_,
             {.rows = &R2Rst,
              .key = QStringLiteral("Region2ID"),
              .listField = QStringLiteral("Region2Name"),
              .codeBox = &SubCatCode,
              .nameBox = &SubCatCodeTxt,
              .adding = &AddingSubRegion,
              .firstBox = &SubCatCodeTxt,
              .save = [this] { return saveSubRegion(); },
              .noneText = QStringLiteral("There is no sub region to be deleted."),
              .noneTitle = QStringLiteral("No Sub Region Found"),
              .remove = [this] { deleteSubRegion(); }});

}

bool Regions::saveRegion()
{
    db::Recordset& rs = R1Rst.recordset();
    auto refuse = [this](const char* text) {
        MsgBox(QString::fromUtf8(text), vbInformation, QStringLiteral("Cannot Save"));
        CatCodeTxt.setFocus();
        return false;
    };
    if (rs.RecordCount() == 0 && !AddingRegion)
        return refuse("Click on Add Button before adding record.");
    if (CatCodeTxt.text().isEmpty())
        return refuse("Enter region name to save.");
    if (!detail::HasCurrentRow(rs))
        return false;
    const db::Status s = rs.TryUpdate({QStringLiteral("region1name")}, {CatCodeTxt.text()});
    if (!s) {
        detail::ReportWriteFailure(s, QStringLiteral("Cannot Save"));
        return false;
    }
    if (AddingRegion)
        (void)rs.TryMoveLast();
    return true;
}

void Regions::deleteRegion()
{
    db::Recordset& rs = R1Rst.recordset();
    if (!detail::HasCurrentRow(rs))
        return;
    if (R2Rst.recordset().RecordCount() >= 1) {
        MsgBox(QStringLiteral("There have been sub regions present in this region. Delete them before deleting it."),
               vbInformation, QStringLiteral("Cannot Delete"));
        return;
    }
    if (detail::ConfirmAndDelete(R1Rst, QStringLiteral("Are you sure, you want to delete this selected region?")))
        UpdateSubRegionFrame();
}

bool Regions::saveSubRegion()
{
    db::Recordset& rs = R2Rst.recordset();
    auto refuse = [this](const char* text) {
        MsgBox(QString::fromUtf8(text), vbInformation, QStringLiteral("Cannot Save"));
        SubCatCodeTxt.setFocus();
        return false;
    };
    if (rs.RecordCount() == 0 && !AddingSubRegion)
        return refuse("Click on Add Button before adding record.");
    if (SubCatCodeTxt.text().isEmpty())
        return refuse("Enter sub region name to save.");
    if (!detail::HasCurrentRow(rs))
        return false;
    const db::Status s = rs.TryUpdate({QStringLiteral("region2name"), QStringLiteral("region1id")},
                                      {SubCatCodeTxt.text(), detail::CodeValue(CatCode.text())});
    if (!s) {
        detail::ReportWriteFailure(s, QStringLiteral("Cannot Save"));
        return false;
    }
    if (AddingSubRegion)
        (void)rs.TryMoveLast();
    return true;
}

void Regions::deleteSubRegion()
{
    db::Recordset& rs = R2Rst.recordset();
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
    (void)detail::ConfirmAndDelete(
        R2Rst, QStringLiteral("Are you sure, you want to delete this selected sub region, ") + name + QLatin1Char('?'));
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
