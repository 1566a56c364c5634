#pragma once
// The register of business sectors (`bizsectors`): a list of the sectors beside the name of
// the current one, with Add, Save, Cancel and Delete. Sector 1, the default, can be neither
// changed nor deleted. Shown modally from the Maintain menu and from the customer editor.

#include "masters/LevelPanel.h"
#include "masters/ListEditor.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

namespace masters {

class Sectors : public detail::ListEditor {
    Q_OBJECT
public:
    explicit Sectors(QWidget* parent = nullptr);

    forms::DataControl Locations{QStringLiteral("Locations"), db::adLockOptimistic,
                                 db::Sql("select * from Bizsectors order by SectorName")};
    forms::Label TitleLbl{QStringLiteral("BUSINESS SECTORS")};
    forms::DataList LocList;
    forms::Label SectorLbl{QStringLiteral("Sector")};
    forms::TextBox LocName;
    forms::TextBox LID;
    forms::CommandButton AddBttn{QStringLiteral("Add")};
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::CommandButton DelBttn{QStringLiteral("Delete")};

private:
    // The list editor: the list beside the name, the four buttons under both.
    detail::LevelPanel editor_{*this, NAMED(LocList), NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn), NAMED(DelBttn)};

    // Handlers, connected by their names.
public slots:
    void DelBttn_Click();

private:
    bool saveSector();
};

} // namespace masters
