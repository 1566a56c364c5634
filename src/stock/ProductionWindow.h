#pragma once
// The production window `Production` ("Production & Assembly", type 42) over the line
// document frame: the materials consumed in the frame's grid (`GridIn` over `SubTranIn`) and
// the goods made in a second grid the window hosts itself (`GridOut` over `SubTranOut`, its own
// StockLineGrid), the input and output accounts (`IHead`), the outsourcing party, the cost
// boxes, the import of a product's bill of material (`ImportBttn`, `Costing`), and the two
// print buttons (`PrintBill`: the run on `ProdAssembly`, its ledger voucher on `Voucher2`), both
// printed on the frame's print tick after the save. The rules are the plain functions of
// ProductionRules.h and ProductionCosting.h.

#include "stock/ProductionRules.h"

#include "documents/LineDocumentWindow.h"
#include "documents/StockLineGrid.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <array>

namespace stock {

class Production : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    explicit Production(QWidget* parent = nullptr);
    ~Production() override;

    void EditingRecord() override;
    void ComputeTotals() override;

    // ---- Controls ----------------------------------------------------------------------------
    // `Grid` (the frame's) is named GridIn, `SubTran` SubTranIn.
    QWidget Header;
    QWidget FrameIn;
    QWidget FrameOut;
    QWidget CostRow;
    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label DescLbl{QStringLiteral("Remarks ")};
    forms::TextBox Desc;
    forms::Label InAccLbl{QStringLiteral("Input Account to be Credited")};
    forms::Label OutAccLbl{QStringLiteral("Output Account to be Debited ")};
    std::array<forms::DataCombo, 2> IHead;
    forms::Label PartyLbl{QStringLiteral("Production Outsource to Party")};
    forms::DataCombo PartyList;
    forms::Label LocLbl{QStringLiteral("Inventory Location")};
    forms::DataCombo LocationList;
    forms::Label JobLbl{QStringLiteral("Job No & Description")};
    forms::DataCombo JobList;
    forms::Label EmpLbl{QStringLiteral("Employee Reference ")};
    forms::DataCombo EmpList;
    forms::Label InTitle{QStringLiteral("PROCESS COMPONENTS / RAW MATERIALS")};
    forms::Label OutTitle{QStringLiteral("PROCESS OUTPUTS / FINISHED GOODS")};
    forms::DataGrid GridOut;
    forms::Label TotMLbl{QStringLiteral("Material Cost ")};
    forms::TextBox TotM;
    forms::Label TotLLbl{QStringLiteral("Labour Cost")};
    forms::TextBox TotL;
    forms::Label TotFOHLbl{QStringLiteral("Factory Overhead")};
    forms::TextBox TotFOH;
    forms::Label TotOSLbl{QStringLiteral("Outsourcing Charges ")};
    forms::TextBox TotOS;
    forms::Label TotCOPLbl{QStringLiteral("Total Cost of Production ")};
    forms::TextBox TotCOP;
    forms::Label TotCGMLbl{QStringLiteral("Total Cost of Goods Manufactured ")};
    forms::TextBox TotCGM;
    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;
    forms::CommandButton ImportBttn{QStringLiteral("Import Components")};
    forms::CommandButton CI{QStringLiteral("New Item")};
    std::array<forms::CommandButton, 2> PrintBill;
    // The Product Serials panel of the output lines (the frame's, SerialTxt1, serves the inputs).
    forms::Frame SerialTxt2;
    forms::Label SerialLbl2{QStringLiteral("Product Serials")};
    forms::MultiLineTextBox SerialBox2;
    forms::TextBox ProductTxt;  // hidden: ItemCode of SubTranOut's current row
    forms::TextBox ProductQty;  // hidden: StockIn of the same row
    forms::Timer Costing{2000};
    forms::DataControl SubTranOut;
    db::Recordset InputAccRst;
    db::Recordset VendorRst;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    void DetachGrids() override;
    void AttachGrids() override;
    void CloseDocumentRecordsets() override;
    bool PrintShortcut() override;
    void printOnTick() override;

protected slots:
    void ImportBttn_Click();
    void Costing_Timer();
    void CI_Click();
    void PrintBill_Click(int index);
    void DocNo_KeyPress(int& keyAscii);
    void TotL_Change();
    void TotFOH_Change();
    void TotOS_Change();
    void TotL_KeyPress(int& keyAscii);
    void TotFOH_KeyPress(int& keyAscii);
    void TotOS_KeyPress(int& keyAscii);
    void TotL_LostFocus();
    void TotFOH_LostFocus();
    void TotOS_LostFocus();

private:
    void layoutControls();
    void fillHeader(const ProductionEntry& entry);
    ProductionEntry readEntry() const;
    documents::DocumentSession session() const;
    void endImport();

    documents::StockLineGrid outLines_;
    bool computing_ = false;
};

// Registers the production window by name and by document type.
void registerProductionWindow();

} // namespace stock
