#pragma once
// The bill of material window `BillofMaterial` ("Bill of Materials", type 95) over the line
// document frame: the product (`ICode` with its name `IName`, its unit `UnitBox` and the
// quantity `QtyBox`, always 1), the components in the frame's grid, the estimated labour and
// factory overhead, the materials' and the total cost. The frame's item pick list serves the
// product box too (non-service items; a row taken from it gives the unit). Bills are listed,
// numbered and loaded over every company and year (the type table says so); the window has no
// posting, no Cancel box, no posted-edit question and nothing to print, and Previous and Next
// check no right. The rules are the plain functions of BillRules.h.

#include "stock/BillRules.h"

#include "documents/LineDocumentWindow.h"

#include "platform/forms/Controls.h"

#include <QString>
#include <QWidget>

namespace stock {

class BillofMaterial : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    explicit BillofMaterial(QWidget* parent = nullptr);
    ~BillofMaterial() override;

    void EditingRecord() override;
    void ComputeTotals() override;

    // ---- Controls ----------------------------------------------------------------------------
    QWidget BottomRow;
    forms::Label DocNoLbl{QStringLiteral("Combination No.")};
    forms::TextBox DocNo;
    forms::Label ProductLbl{QStringLiteral("Product")};
    forms::TextBox ICode;
    forms::TextBox IName;
    forms::Label QtyLbl{QStringLiteral("Quantity ")};
    forms::TextBox QtyBox;
    forms::Label UnitLbl{QStringLiteral("Unit ")};
    forms::TextBox UnitBox;
    forms::Label InputsLbl{QStringLiteral("Details of Process Inputs to produce given units of above product.")};
    forms::Label TExcLbl{QStringLiteral("Total Cost of Materials ")};
    forms::TextBox TExc;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::MultiLineTextBox Desc;
    forms::Label LabourLbl{QStringLiteral("Estimated Labour Cost ")};
    forms::TextBox Labour;
    forms::Label FOHLbl{QStringLiteral("Estimated Factory Overheads")};
    forms::TextBox FOH;
    forms::Label TotalCostLbl{QStringLiteral("Total Cost ")};
    forms::TextBox TotalCost;
    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;
    forms::CommandButton CI{QStringLiteral("New Item")};

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    void CloseDocumentRecordsets() override;

protected slots:
    void CI_Click();
    void DocNo_KeyPress(int& keyAscii);
    void Labour_Change();
    void FOH_Change();
    void Labour_KeyPress(int& keyAscii);
    void FOH_KeyPress(int& keyAscii);
    void Labour_LostFocus();
    void FOH_LostFocus();
    void QtyBox_LostFocus();

private:
    void layoutControls();
    void fillHeader(const BillEntry& entry);
    BillEntry readEntry() const;
    documents::DocumentSession session() const;

    bool computing_ = false;
};

// Registers the window by name and by document type.
void registerBillOfMaterialWindow();

} // namespace stock
