#include "masters/Sectors.h"

#include "app/Parent.h"
#include "masters/PartyForms.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"


namespace masters {

using forms::MsgBox;
using forms::vbInformation;

Sectors::Sectors(QWidget* parent) : detail::ListEditor(parent)
{
    setObjectName(QStringLiteral("Sectors"));
    setWindowTitle(QStringLiteral("Business Sectors"));
    setClientSizeTwips(6600, 4800);

    Locations.setObjectName(QStringLiteral("Locations"));

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    editor_.layOut(detail::ListPlace::BesideLines, {{NAMED(SectorLbl)}, {NAMED(LocName)}}, {}, {}, NAMED(TitleLbl));
    forms::nameHidden(*this, {NAMED(LID)});

    setList({.rows = &Locations,
             .key = QStringLiteral("SectorID"),
             .listField = QStringLiteral("SectorName"),
             .controls = {&LocList, &LocName, &LID, &AddBttn, &SaveBttn, &CancelBttn},
             .del = &DelBttn,
             .store = [this] { return saveSector(); }});
    forms::tabOrder({&LocList, &AddBttn});

    ConnectHandlers(this);
}

bool Sectors::saveSector()
{
    if (LocName.text().isEmpty()) {
        MsgBox(QStringLiteral("Give sector name to save."), vbInformation, QStringLiteral("Cannot Save"));
        return false;
    }
    if (LID.text() == QLatin1String("1")) {
        MsgBox(QStringLiteral("You cannot modify this sector."), vbInformation, QStringLiteral("Cannot Save"));
        return false;
    }
    db::Recordset& rs = Locations.recordset();
    if (!detail::HasCurrentRow(rs))
        return false;
    const db::Status s = rs.TryUpdate({QStringLiteral("SectorName")}, {LocName.text()});
    if (!s) {
        detail::ReportWriteFailure(s, QStringLiteral("Cannot Save"));
        return false;
    }
    return true;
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
    (void)detail::ConfirmAndDelete(Locations, QStringLiteral("Are you sure, you want to delete this sector?"));
}

} // namespace masters
