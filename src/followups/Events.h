#pragma once
// The customer follow-up window `Events` (document type 100): the document frame with the
// follow-up's serial, date, event type, account manager and job, the customer block with its
// pick list of customers, and the details box. No posting, no print and no posted-edit question.
//
// The follow-up on screen is read into a FollowUpEntry (FollowUpRules.h) for the checks and the
// save, which writes its one row through the posting writer. Numbering, the serial check,
// Previous and Next and the loading run over every company and financial year.

#include "documents/DocumentFormShell.h"
#include "documents/PickList.h"
#include "followups/FollowUpRules.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <array>

namespace followups {

// The right Previous and Next check before the edit right of the type.
inline constexpr int kBrowseFollowUpsRight = 74;
// The right of the New Customer button.
inline constexpr int kNewAccountRight = 12;

class Events : public documents::DocumentFormShell {
    Q_OBJECT
public:
    explicit Events(QWidget* parent = nullptr);
    ~Events() override;

    // Loads the follow-up whose TranNo is in Parent->LedgerRef (the find dialog calls it).
    void EditingRecord() override;

    // The follow-up on screen as plain values (what the checks and the save read).
    FollowUpEntry readEntry() const;

    // ---- Window state --------------------------------------------------------------------
    bool PickerFocus = false;     // the customer code box or its pick list has the focus
    db::Recordset EventTypeRst;   // row source of EventList
    db::Recordset EmpRst;         // row source of EmpList
    db::Recordset JobRst;         // row source of JobList

    // ---- Controls (containers before their contents) ---------------------------------------
    // The header fields are laid out straight in the frame's body, which also holds Previous
    // and Next and outlives them.
    forms::Frame PartyFrame{QStringLiteral("Customer")};

    std::array<forms::Label, 5> TrLbl;  // Serial No, Date, Event Type, Acc. Manager, Job No
    forms::TextBox DocNo;
    forms::DatePicker TrDate;
    forms::DataCombo EventList;
    forms::DataCombo EmpList;
    forms::DataCombo JobList;

    forms::Label PartyCodeLbl{QStringLiteral("Code")};
    forms::TextBox PartyCodeTxt;
    forms::Label PartyNameLbl{QStringLiteral("Name")};
    forms::TextBox PartyNameTxt;
    forms::Label PartyAddressLbl{QStringLiteral("Address")};
    forms::MultiLineTextBox PartyAddress;
    forms::Label PartyTelLbl{QStringLiteral("Telephone")};
    forms::TextBox PartyTel;

    forms::Label DescLbl{QStringLiteral("Details / Remarks")};
    forms::Label DescNote{QStringLiteral("(Formatted text and documents can be pasted in this section)")};
    forms::RichTextBox Desc;

    forms::CommandButton CA{QStringLiteral("New Customer")};

    forms::DataList PartyList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::Timer PListTimer{200};
    forms::DataControl AccCodes;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    void CloseDocumentRecordsets() override;
    QString deleteQuestion(const QString& storedDocNo) const override;

    // ---- Handlers (connected by their names) ------------------------------------------------
protected slots:
    void CA_Click();
    void DocNo_KeyPress(int& keyAscii);
    void EventList_GotFocus();
    void Desc_GotFocus();

private:
    FollowUpSession session() const;
    void layoutControls();
    void openEventTypes();
    void fillFollowUp(const FollowUpEntry& loaded);

    documents::PickList picker_;  // PartyList for PartyCodeTxt
};

} // namespace followups
