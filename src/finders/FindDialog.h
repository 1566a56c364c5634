#pragma once
// FindDialog: the find dialog of a document type, shown modally by the Find button of the
// type's document window (its EditBttn opens the dialog by name). It lists the type's
// documents of the current company and year, replaces the list by those that meet one
// condition on the column the user chooses, sorts it by serial or date on a header click, and
// opens the chosen document in its owner window after the open right's check; it then
// unloads itself. One class serves every type; a finder is a row of the table of FindSetups
// (FindRules.h), shown as it is or through a class of its own:
//
//   forms::showModal<FindDialog>(*FindSetupNamed("FindBankReceipts"));
//   class FindSales : public FindDialog {
//   public:
//       FindSales() : FindDialog(FindSalesSetup()) {}
//   };
//
// A finder whose setup has no search row (FindEvents) is a variant of this dialog: the same
// frame, title, list, band, hidden TranNo and open path, with filter boxes of its own placed
// in the banner beside the title (placeFilters) and its own FInd.
//
// The owner window is reached through app::OpenDocument (the window registered for the
// type), never by its class: Parent->LedgerRef and Parent->LOpen are set and the owner's
// EditingRecord loads the document, or tells that it is not found ("Record Not Found"). The
// dialog has gone either way. A refused right keeps it open.

#include "finders/FindRules.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"

#include <array>

class QGridLayout;
class QLayout;

namespace finders {

class FindDialog : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit FindDialog(const FindSetup& setup, QWidget* parent = nullptr);
    ~FindDialog() override;

    const FindSetup& setup() const { return setup_; }

    // Containers first: members are destroyed before the containers they are placed in.
    QWidget Picture1;                    // band of the added-by and edited-by boxes
    QWidget Shape1;                      // banner behind the top row
    QWidget Shape2;                      // shadow of the title
    forms::Label Label2;                 // the title
    std::array<forms::Label, 2> Label1;  // "Find", "Value"
    forms::ComboBox ColList;
    forms::TextBox ValueBox;
    forms::DatePicker TrDate;
    forms::CommandButton FindBttn{QString::fromLatin1(kFindCaption)};
    forms::CommandButton RefBttn{QStringLiteral("Refresh")};
    forms::Label Label3{QString::fromLatin1(kFindHint)};
    forms::DataGrid TranGrid;
    std::array<forms::Label, 4> TrLbl;   // "On ", "On ", ... as the band names them
    forms::TextBox ChqBank;              // added by
    forms::TextBox Text2;                // added on
    forms::TextBox Text1;                // edited by
    forms::TextBox Text3;                // edited on
    forms::TextBox TranNo;               // hidden: TranNo of the grid's current row
    forms::DataControl TranRst{QStringLiteral("TranRst"), db::adLockOptimistic, db::Sql()};

    // Handlers, connected by their names (public, so that tests may run them).
public slots:
    void ColList_Click();
    virtual void FindBttn_Click();
    void RefBttn_Click();
    void TranGrid_HeadClick(int colIndex);
    void TranGrid_DblClick();
    void TranGrid_KeyPress(int& keyAscii);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Replaces the list by the rows of the query; a query the database refuses keeps the rows.
    void openList(const db::Sql& query);
    // A variant's filter boxes, placed in the banner to the right of the title, from its top.
    void placeFilters(QLayout* filters);

private:
    void placeControls();
    void openCurrentDocument();

    FindSetup setup_;
    QGridLayout* banner_ = nullptr;
};

} // namespace finders
