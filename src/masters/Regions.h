#pragma once
// The regions of customers (`Regions1`) and their sub regions (`Regions2`): one pane for the
// regions, one for the sub regions of the region chosen in the first. Region 1, the default,
// is not listed. Shown modally from the Maintain menu and from the customer editor.

#include "masters/LevelPanel.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

namespace masters {

class Regions : public forms::ModalWindow {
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
    forms::Frame L1Frame{QStringLiteral("Main Region")};
    forms::DataList L1List;
    forms::Label CatCodeLbl{QStringLiteral("Main Region")};
    forms::TextBox CatCodeTxt;
    forms::TextBox CatCode;
    forms::CommandButton AddBttn{QStringLiteral("Add")};
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::CommandButton DelBttn{QStringLiteral("Delete")};
    // The sub region pane.
    forms::Frame L2Frame{QStringLiteral("Sub Region")};
    forms::DataList L2List;
    forms::Label SubCatCodeLbl{QStringLiteral("Sub Region")};
    forms::TextBox SubCatCodeTxt;
    forms::TextBox SubCatCode;
    forms::CommandButton AddBttn2{QStringLiteral("Add")};
    forms::CommandButton SaveBttn2{QStringLiteral("Save")};
    forms::CommandButton CancelBttn2{QStringLiteral("Cancel")};
    forms::CommandButton DelBttn2{QStringLiteral("Delete")};

private:
    // The two list editors, each in its frame: the list beside the name, the buttons under both.
    detail::LevelPanel regions_ = MASTERS_LEVEL_PANEL(1, );
    detail::LevelPanel subRegions_ = MASTERS_LEVEL_PANEL(2, 2);

    // Handlers, connected by their names.
public slots:
    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();
    void AddBttn2_Click();
    void SaveBttn2_Click();
    void CancelBttn2_Click();
    void DelBttn2_Click();
    void L1List_Click();
    void L2List_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

private slots:
    void CatCode_Change();
    void CatCodeTxt_GotFocus();
    void SubCatCodeTxt_GotFocus();

private:
    void UpdateSubRegionFrame();
    void endRegionEdit();
    void endSubRegionEdit();
};

} // namespace masters
