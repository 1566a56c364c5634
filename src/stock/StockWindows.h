#pragma once
// The store document windows: `AddInventory` ("Add Inventory Adjustments", type 45),
// `ReduceInventory` ("Reduce Inventory Adjustments", 47), `InventoryTransfers` ("Inventory
// Transfers", 43), `MaterialIssues` ("Material Issue Notes", 98) and `ProductionNotes`
// ("Production Notes", 99). One window class over the line document frame, five configurations
// (StockDocKind); names, rights, the find dialog and the layout are the type table's, the
// checks, saving and loading the plain functions of StockRules.h, and the serial proposal,
// the delete, the print hand-over and the ledger voucher the frame's.
//
// The adjustments have one location list and one job list (`LocationList`, `JobList`); the
// transfer has two of each, named `LocationList1`/`LocationList2` and `JobList1`/`JobList2`
// (the members LocationList and JobList carry the From lists' names there). The two notes add
// the reference box `D1` and the debit and credit accounts (`CodeFrom` with `AccFrom`, `CodeTo`
// with `AccTo`), served by one account pick list (`AccCodeList`): it offers the accounts of main
// type 500, and a code typed in full names any account of the chart.

#include "stock/StockRules.h"

#include "documents/LineDocumentWindow.h"
#include "documents/PickList.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <array>
#include <memory>

namespace stock {

class StockDocumentWindow : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    explicit StockDocumentWindow(StockDocKind kind, QWidget* parent = nullptr);
    ~StockDocumentWindow() override;

    StockDocKind kind() const { return kind_; }
    void EditingRecord() override;
    void ComputeTotals() override;

    // ---- Controls ----------------------------------------------------------------------------
    QWidget BottomRow;
    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label LocLbl;
    forms::DataCombo LocationList;   // LocationList1 in the transfer window
    forms::Label Loc2Lbl{QStringLiteral("Transfer To Location ")};
    forms::DataCombo LocationList2;  // transfers only
    forms::Label JobLbl;
    forms::DataCombo JobList;        // JobList1 in the transfer window
    forms::Label Job2Lbl{QStringLiteral("Transfer To Job No. ")};
    forms::DataCombo JobList2;       // transfers only
    forms::Label EmpLbl{QStringLiteral("Employee Reference")};
    forms::DataCombo EmpList;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::TextBox Desc;
    // The notes only.
    forms::Label D1Lbl;
    forms::TextBox D1;
    forms::Label DebitLbl{QStringLiteral("Debit Account ")};
    forms::TextBox CodeFrom;
    forms::TextBox AccFrom;
    forms::Label CreditLbl{QStringLiteral("Credit Account ")};
    forms::TextBox CodeTo;
    forms::TextBox AccTo;
    forms::DataList AccCodeList;
    forms::TextBox ACodeTxt;  // hidden: acccode of AccCodes' current row
    forms::Timer AListTimer{200};
    forms::DataControl AccCodes;
    int PickTarget = 0;  // the box the account list serves: -1 CodeFrom, 0 CodeTo
    forms::Label TotalLbl{QStringLiteral("Totals ")};
    forms::TextBox TInc;
    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;
    forms::CommandButton CI{QStringLiteral("New Item")};
    std::array<forms::CommandButton, 2> PrintBill;  // the transfer window shows index 0 only

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    bool PrintShortcut() override;
    void CloseDocumentRecordsets() override;

protected slots:
    void PrintBill_Click(int index) { printDocument(index); }
    void CI_Click();
    void DocNo_KeyPress(int& keyAscii);

private:
    void layoutControls();
    void fillHeader(const StockEntry& entry);
    StockEntry readEntry() const;
    void printDocument(int index);
    void printSavedDocument();
    documents::DocumentSession session() const;

    StockDocKind kind_;
    std::unique_ptr<documents::PickList> accounts_;  // the notes' account pick list
};

class AddInventory : public StockDocumentWindow {
    Q_OBJECT
public:
    explicit AddInventory(QWidget* parent = nullptr);
};

class ReduceInventory : public StockDocumentWindow {
    Q_OBJECT
public:
    explicit ReduceInventory(QWidget* parent = nullptr);
};

class InventoryTransfers : public StockDocumentWindow {
    Q_OBJECT
public:
    explicit InventoryTransfers(QWidget* parent = nullptr);
};

class MaterialIssues : public StockDocumentWindow {
    Q_OBJECT
public:
    explicit MaterialIssues(QWidget* parent = nullptr);
};

class ProductionNotes : public StockDocumentWindow {
    Q_OBJECT
public:
    explicit ProductionNotes(QWidget* parent = nullptr);
};

// Registers the five windows by name and by document type (and the production, bill of
// material and opening stock windows beside them).
void registerStockWindows();

} // namespace stock
