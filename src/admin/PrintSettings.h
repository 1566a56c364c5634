#pragma once
// The print layout settings of a document type, one window in five configurations
// (PrintSettingsOf): "Sale Invoice Settings" (InvoiceSettings), "Sales Tax Invoice Settings"
// (InvoiceSettingsTax), "Quotation Settings" (QuoteSettings), "Purchase Order Settings"
// (POSettings) and "Delivery Challan Settings" (DCSettings), shown modally by the "Print
// Settings" button of the document window.
//
// The window edits the layout number and the letterhead top margin of the current company's
// row: the options and the letterhead box preset from the stored number, the margin shown while
// the box is ticked. Save checks the margin (also when it is hidden), writes the row, and only
// once the write has succeeded sets the session's layout member (and, on letterhead, its margin
// member) and closes; a failed write is told and leaves the session as it was. Cancel and the
// close box write nothing.

#include "admin/PrintSettingsRules.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Form.h"

#include <array>

namespace admin {

class PrintSettings : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit PrintSettings(PrintSettingsKind kind, QWidget* parent = nullptr);

    const PrintSettingsConfig& config() const { return config_; }

    forms::DataControl InvoiceSet{QStringLiteral("InvoiceSet"), db::adLockOptimistic};
    forms::Label TitleLbl;
    forms::TextBox SIT;      // hidden: the stored layout number as text
    forms::TextBox ComName;  // hidden: the company's id
    forms::Frame SizeFrame;  // the paper options (InvoiceSettings)
    forms::Frame TypeFrame;  // the variant options
    // The options by index; element 0, and those beyond the configuration's count, are not used.
    std::array<forms::OptionButton, 5> InvSize;
    std::array<forms::OptionButton, 5> InvType;
    forms::CheckBox HeadCheck{QStringLiteral("Do not show headers. I want to print on my own letterhead.")};
    forms::Label MarginLbl{QStringLiteral("Top Margin (Value between 300 and 4000)")};
    forms::TextBox TM;
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

public slots:
    void HeadCheck_Click();
    void TM_GotFocus();
    void TM_KeyPress(int& keyAscii);
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    PrintLayoutChoice shownChoice() const;

    const PrintSettingsConfig& config_;
};

// Registers the five configurations by their window names.
void registerPrintSettingsWindows();

} // namespace admin
