#pragma once
// `PurchaseRequisitions`: the purchase requisition window (type 90, caption "Purchase
// Requisitions"). The line document frame with the requisition's header (serial, date, the
// required-by date, location, job, employee), the line grid showing code, description,
// quantity, unit and the suggested supplier (the rate and amounts kept hidden, at the items'
// current cost), the remarks under it, and the New Item and Print buttons. The total and its
// words are kept in the hidden `TInc` and `AmtWords`. Its rules are the plain functions of
// RequisitionRules.h.
//
// Opening the window starts the main window's cost refresh for the period it holds, so that the
// items' costs the lines take are current.

#include "purchases/RequisitionRules.h"

#include "documents/LineDocumentWindow.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"

#include <QString>

namespace purchases {

class PurchaseRequisitions : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    explicit PurchaseRequisitions(QWidget* parent = nullptr);
    ~PurchaseRequisitions() override;

    void EditingRecord() override;
    void ComputeTotals() override;
    QString AmountInWords(double amount) const;

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget BottomRow;

    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label D1DtLbl{QStringLiteral("Required by Date")};
    forms::TextBox D1Dt;
    forms::Label LocLbl{QStringLiteral("Inventory Location")};
    forms::DataCombo LocationList;
    forms::Label JobLbl{QStringLiteral("Job No & Description")};
    forms::DataCombo JobList;
    forms::Label EmpLbl{QStringLiteral("Employee Reference")};
    forms::DataCombo EmpList;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::TextBox Desc;

    forms::CommandButton CI{QStringLiteral("New Item")};
    forms::CommandButton PrintBill{QStringLiteral("Print")};

    forms::TextBox TInc;     // hidden: the total
    forms::Label AmtWords;   // hidden: the total in words

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    bool PrintShortcut() override;
    void CloseDocumentRecordsets() override;

protected slots:
    void PrintBill_Click();
    void CI_Click();
    void DocNo_KeyPress(int& keyAscii);

private:
    void layoutControls();
    RequisitionEntry readEntry() const;
};

// Registers the window (its menu item and the requisitions it opens).
void registerRequisitionWindow();

} // namespace purchases
