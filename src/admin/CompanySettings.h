#pragma once
// Two settings of the current company that the running session follows at once:
// "Inventory Movement Settings" (InventorySettings), which inward and which outward kind of
// document moves stock (`Companies.StockMovement`, the session's five stock-movement flags),
// and "Voucher Posting Preferences" (PostingOption), whether new documents start out posted
// (`Companies.Status`, the session's `AutoPost`). Shown modally from the Maintain menu after
// the rights checks of rights 38 and 36.
//
// Save writes the current company's row first and sets the session's members only once the
// write has succeeded, then closes; a failed write is told and leaves the session as it was.
// Cancel and the close box write nothing. Stored documents keep what they were saved with.

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Form.h"

#include <array>

namespace admin {

class InventorySettings : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit InventorySettings(QWidget* parent = nullptr);

    forms::DataControl InvSet{QStringLiteral("InvSet"), db::adLockOptimistic};
    forms::Label TitleLbl{QStringLiteral("Inventory Movement Settings")};
    forms::Frame InFrame{QStringLiteral("Inwards Inventory Movement Through")};
    forms::Frame OutFrame{QStringLiteral("Outwards Inventory Movement Through")};
    // The options by their digit: InvIn(1) and InvIn(2), InvOut(1) to InvOut(3); element 0 of
    // each array is not used.
    std::array<forms::OptionButton, 3> InvIn;
    std::array<forms::OptionButton, 4> InvOut;
    forms::TextBox InvNum;   // hidden: the stored code as text
    forms::TextBox ComName;  // hidden: the company's id
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

public slots:
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

class PostingOption : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit PostingOption(QWidget* parent = nullptr);

    forms::DataControl PostSet{QStringLiteral("PostSet"), db::adLockOptimistic};
    forms::Label TitleLbl{QStringLiteral("Voucher Posting Preferences")};
    forms::CheckBox OptCheck{QStringLiteral("Automatically post vouchers, when saved.")};
    forms::TextBox ComName;  // hidden: the company's id
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

public slots:
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

} // namespace admin
