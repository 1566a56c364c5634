#pragma once
// "Import Opening Balances": the modal windows that carry another financial year into the current
// year's opening document, opened by the "Import Balances" button of an opening-balance window:
//   - OpeningFYAcc, from OpeningBalancesAcc: the balance-sheet balances, the profit and the open
//     invoices and bills (its load adds account 32001001 when the chart lacks it);
//   - OpeningFYInv, from OpeningBalancesInv: the stock per item and location.
//
// Both are one frame (OpeningFYFrame): the year list `FinYearList`, the prompt `Label2`, the note
// `Label1` and the button `ImportBttn`. The button checks the year, asks, switches the calling
// window's buttons off and detaches its grid, and runs the import at once on the worker (a busy
// bar meanwhile; the window does not close while it runs). When it has been written, the calling
// window's lines are read again and bound, its totals recomputed, its buttons switched on, and
// this window closes. A failure writes nothing: the user is told, the calling window is as it
// was (its entries bound again, buttons on) and this window stays open.

#include "admin/YearImportRules.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/Worker.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

namespace forms {
class CommandButton;
class DataControl;
class DataGrid;
}

namespace admin {

class OpeningFYFrame : public forms::ModalWindow {
    Q_OBJECT
public:
    ~OpeningFYFrame() override;

    forms::Label Label2{QString::fromLatin1(kYearImportPrompt)};
    forms::DataCombo FinYearList;
    forms::Label Label1;
    forms::CommandButton ImportBttn{QString::fromLatin1(kYearImportButton)};
    db::Recordset YearRst;  // the list's years

public slots:
    void ImportBttn_Click();

public:
    // What one import needs of its calling window: its opening document, the buttons switched
    // off while it imports, its grid and the lines the grid shows, and its totals.
    struct Caller {
        QPointer<forms::Form> window;
        std::function<std::int32_t()> tranNo;
        QList<forms::CommandButton*> buttons;
        forms::DataGrid* grid = nullptr;
        forms::DataControl* lines = nullptr;
        std::function<void()> totalValue;
    };

protected:
    using Import = std::function<documents::SaveResult(int sourceFyid, std::int32_t tranNo,
                                                       const documents::DocumentSession& session,
                                                       const std::shared_ptr<db::Database>& database)>;

    OpeningFYFrame(const char* objectName, const char* note, const char* question, Import import,
                   QWidget* parent);

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;
    // The calling window when it is open (found at load).
    virtual Caller findCaller() = 0;

private:
    void setCallerLocked(bool locked);
    // After the import: the calling window's lines read again (`reread`; no blank rows added)
    // or, after a failure, its entries as they were, bound again; its buttons on.
    void releaseCaller(bool reread);

    const char* question_;
    Import import_;
    Caller caller_;
    forms::WorkerRun run_;
};

class OpeningFYAcc : public OpeningFYFrame {
    Q_OBJECT
public:
    explicit OpeningFYAcc(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    Caller findCaller() override;
};

class OpeningFYInv : public OpeningFYFrame {
    Q_OBJECT
public:
    explicit OpeningFYInv(QWidget* parent = nullptr);

protected:
    Caller findCaller() override;
};

// Registers both windows by name (the opening-balance windows open them so).
void registerYearImportWindows();

} // namespace admin
