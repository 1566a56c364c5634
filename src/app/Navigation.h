#pragma once
// The welcome window `Navigation`: a child window of the main window with a dashboard of one
// day's figures for the current company and financial year (sales, cash and banks,
// receivables, payables, items below their re-order level), the current user's own notes,
// and the item search box.
//
// The figures are computed two seconds after the window loads and again two seconds after
// another window enables TodayTimer (the document and stock windows do so when they unload:
// RequestDashboardRefresh()), always for the date chosen in the picker. Each refresh also
// reloads the shared item list Parent.InvListRst.
//
// Beside the dashboard the window has its shortcuts: links that open the entry window of a
// document type and report windows (after the right of the main menu item opening the same
// window), the trouble-shooting questions whose answers show in the help window, the button
// listing the items below their re-order level, and the item search box. A refresh reads on the worker (its own
// handle) and shows its figures on the window thread; a day chosen while one is pending is
// refreshed once that one is shown.

#include "app/DailyFigures.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Worker.h"

#include <QDate>

#include <array>

namespace app {

class Navigation : public forms::ChildWindow {
    Q_OBJECT
public:
    explicit Navigation(QWidget* parent = nullptr);
    ~Navigation() override;

    // Enabled by other windows to have the figures recomputed once, 2000 ms later.
    forms::Timer TodayTimer{2000};
    // The item search box; the item search window reads its text.
    forms::TextBox SearchBox;

    // The date the figures are computed for.
    const QDate& reportDate() const { return reportDate_; }

    // A link to a window: its index in its control array, caption, the right checked (that of
    // the main menu item opening the same window) and the window opened.
    struct WindowLink {
        int index;
        const char* caption;
        int right;
        const char* window;
    };
    // The "Record New ..." links (`RecordNew`, indexes 0 to 10).
    static const std::array<WindowLink, 11>& RecordLinks();
    std::array<forms::Label, 11> RecordNew;
    // The "View ..." links (`ViewRep`, indexes 0, 2, 3, 5, 6, 7, 8 and 10).
    static const std::array<WindowLink, 8>& ViewLinks();
    std::array<forms::Label, 8> ViewRep;
    // The trouble-shooting questions (`Trouble`, indexes 0 to 5): each shows the help text of
    // id index + 1.
    static const std::array<const char*, 6>& TroubleCaptions();
    std::array<forms::Label, 6> Trouble;

    // A click on a link of `index`: the right (every user but user 1), then its window.
    void RecordNew_Click(int index);
    void ViewRep_Click(int index);
    // The help window, modally, on the text of id index + 1; no right is checked.
    void Trouble_Click(int index);

    // Dashboard (the frame before what it holds).
    forms::Frame DashFrame;
    forms::Label SLbl{QStringLiteral("NIL")};
    forms::Label C1Lbl{QStringLiteral("NIL")}, C2Lbl{QStringLiteral("NIL")}, C3Lbl{QStringLiteral("NIL")},
        C4Lbl{QStringLiteral("NIL")};
    forms::Label D1Lbl{QStringLiteral("NIL")}, D2Lbl{QStringLiteral("NIL")}, D3Lbl{QStringLiteral("NIL")},
        D4Lbl{QStringLiteral("NIL")};
    forms::Label V1Lbl{QStringLiteral("NIL")}, V2Lbl{QStringLiteral("NIL")}, V3Lbl{QStringLiteral("NIL")},
        V4Lbl{QStringLiteral("NIL")};
    forms::Label BelowLbl{QStringLiteral("0")};
    forms::CommandButton ReorderBttn{QStringLiteral("Click Here to View")};
    forms::Label DtLbl;
    forms::TextBox CoTxt;
    forms::DatePicker PositionDt;
    forms::CommandButton PrevBttn{QStringLiteral("<<")};
    forms::CommandButton NextBttn{QStringLiteral(">>")};

    // Notes.
    forms::Frame NotesFrame{QStringLiteral(" My Notes")};
    forms::MultiLineTextBox NotesTxt;
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

public slots:  // handlers connected by their names
    void PositionDt_Change();
    // The items below their re-order level (right 188).
    void ReorderBttn_Click();
    // Enter in a box that is not empty shows the item search modally.
    void SearchBox_KeyDown(int& keyCode, int shift);
    void PrevBttn_Click();
    void NextBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void TodayTimer_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void ShowDailyReport();
    // Shows the figures read (nullptr: a query failed, the labels keep what they show).
    void showFigures(const db::Value* sales, const DailyBalances* balances, const int* below);
    void OpenNotes();
    void stepDate(int days);

    QDate reportDate_;
    db::Recordset notesRst_;
    forms::WorkerRun refresh_;
    bool refreshAgain_ = false;
};

// Shows the welcome window (loading it when it is not open) with the given visibility, and
// brings it to the front when visible: the main window's ShowNavigation.
void ShowNavigationWindow(bool visible);

// Asks the welcome window to recompute its figures two seconds from now (enables its
// TodayTimer). A welcome window the user has closed is not opened again for it.
void RequestDashboardRefresh();

// Registers the welcome window ("Navigation"), the About window ("About"), the help window
// ("HelpForm") and the item search ("SearchItem") with the menus' window registry; called once
// at start-up (main.cpp, the test fixture).
void registerWelcomeAndAboutWindows();

} // namespace app
