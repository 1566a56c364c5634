#pragma once
// The regions of customers (`Regions1`) and their sub regions (`Regions2`): one pane for the
// regions, one for the sub regions of the region chosen in the first. Region 1, the default,
// is not listed. Shown modally from the Maintain menu and from the customer editor.

#include "masters/ChartEditor.h"
#include "masters/LevelPanel.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

namespace masters {

class Regions : public detail::ChartEditor {
    Q_OBJECT
public:
    explicit Regions(QWidget* parent = nullptr);

    forms::DataControl R1Rst{QStringLiteral("R1Rst"), db::adLockOptimistic,
                             db::Sql("SELECT * from Regions1 where Region1ID>1 order by Region1name")};
    forms::DataControl R2Rst{QStringLiteral("R2Rst"), db::adLockOptimistic,
                             db::Sql("SELECT * from Regions2 where Region1ID=0")};
    bool AddingRegion = false;
    bool AddingSubRegion = false;

    forms::Label TitleLbl{QStringLiteral("REGIONS")};
    // The region pane.
    MASTERS_LEVEL_CONTROLS(1, , "Main Region");
    forms::Label CatCodeLbl{QStringLiteral("Main Region")};
    forms::TextBox CatCodeTxt;
    forms::TextBox CatCode;
    // The sub region pane.
    MASTERS_LEVEL_CONTROLS(2, 2, "Sub Region");
    forms::Label SubCatCodeLbl{QStringLiteral("Sub Region")};
    forms::TextBox SubCatCodeTxt;
    forms::TextBox SubCatCode;

private:
    // The two list editors, each in its frame: the list beside the name, the buttons under both.
    detail::LevelPanel regions_ = MASTERS_LEVEL_PANEL(1, );
    detail::LevelPanel subRegions_ = MASTERS_LEVEL_PANEL(2, 2);

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    // Handlers, connected by their names (the panes' lists and buttons are ChartEditor's).
private slots:
    void CatCode_Change();

private:
    void UpdateSubRegionFrame();
    void setLevels();
    bool saveRegion();
    void deleteRegion();
    bool saveSubRegion();
    void deleteSubRegion();
};

} // namespace masters
