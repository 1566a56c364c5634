#pragma once
// The main window `Parent` and the session context of the run.
//
// There is one main window per run and it carries the session: who is logged in, to which
// company and year, how the company prints and posts, the shared connection, the shared lists
// and the hand-over slots through which one window passes a document, a code or a recordset
// to the next. Every window reaches it through the global pointer `Parent` (global namespace):
//
//   db::Sql q("SELECT * FROM Transactions WHERE CompanyID = ? AND FYID = ?",
//             {Parent->CompanyID, Parent->FYID});
//   rs.Open(q, Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
//   if (!Parent->RightsCheck(94)) return;         // "Not Allowed" already shown
//   Parent->LedgerRef = tranNo; Parent->LOpen = true;
//
// The members are plain public fields with the design's names and types; there are no
// accessors behind them. Code inside namespace app writes `::Parent` (there `Parent` names the
// class). The pointer is null before the login and after the main window has gone.
//
// The menus open windows by name through the registry of WindowRegistry.h; each business
// library registers its own windows, so this library depends on none of them.

#include "app/Session.h"
#include "app/WindowRegistry.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Timer.h"

#include <QDate>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMdiArea;
class QMenu;
class QStatusBar;

namespace app {

class Parent : public QMainWindow, public SessionValues {
    Q_OBJECT
public:
    Parent();
    ~Parent() override;

    // ---- Session context (beside the values of SessionValues) ---------------------------------
    QString KrovconnShape;        // the data-shape connection string (SHAPE commands)
    bool KrovWelcome = false;     // the user may see the welcome window (right 2)
    bool ExitOpt = false;         // true = close without the back-up question
    db::Recordset CARst;          // accounts of the printed chart of accounts
    std::uint8_t CAType = 0;
    std::int16_t HelpID = 0;
    bool LOpen = false;           // open-document hand-over: load LedgerRef
    std::int32_t LedgerRef = 0;   // Transactions.TranNo of the document to open
    bool BOpen = false;           // a ledger opened from a balance list
    QString BalCodeRef;
    QString AccCodeRef;
    // Print hand-over slots. A recordset member always exists: "setting it to nothing" is
    // Close(), after which it can be opened again; assigning a Clone() hands one over.
    db::Recordset VoucherRst;
    std::uint8_t DocType = 0;
    std::uint8_t SaleOrPurchase = 0;
    db::Recordset DetailRepRst;

    // ---- Controls other windows use --------------------------------------------------------
    forms::DataControl RightRst{QStringLiteral("RightRst"), db::adLockOptimistic,
                                db::Sql("SELECT * from userrights where rightid=2")};
    forms::CheckBox RightOpt;     // bound to the user's column of RightRst; 1 = denied
    forms::TextBox RightType;     // bound to RightRst.RightType
    forms::Timer AccTimer{1000};  // reloads AccListRst once when enabled
    forms::Timer InvTimer{1000};  // reloads InvListRst once when enabled
    forms::Timer CostTimer{100};  // runs the item-cost refresh once when enabled
    QStatusBar* KrovStatusBar = nullptr;
    // Panel n (1-based) of the status bar; panel 2 shows the financial year.
    void setStatusPanelText(int panel, const QString& text);
    QString statusPanelText(int panel) const;

    QMdiArea* mdiArea() const { return mdi_; }

    // ---- Rights -----------------------------------------------------------------------------
    // Whether the current user may go on with the action guarded by `right`. The
    // administrator (user 1) passes without a query; for every other user the right's row is
    // read through RightRst, and the right is refused when the user's column holds Yes, when
    // there is no row for it, or when the user has no column. A refusal has already shown
    // "You do not have access to " and the right's name, titled "Not Allowed"; the caller then
    // does nothing else. A right the table does not name (no row, or an empty name) is named by
    // `refused`, what the caller refuses (a menu item's or a window's caption), or else by its
    // menu item or document window (RightCaption).
    bool RightsCheck(int right, const QString& refused = QString());
    // The same lookup without any message (the Post buttons, hidden balances, the dashboard).
    bool RightAllowed(int right);

    // ---- Windows ----------------------------------------------------------------------------
    // Opens the window registered under `name` (see WindowRegistry.h); false, after telling the
    // user (WindowNotAvailableText), when none is.
    bool OpenWindow(const QString& name);

    // ---- Life of the window -----------------------------------------------------------------
    // The load: opens the shared connection, binds the rights column of the user, decides the
    // welcome window, presets the cost period, checks the screen. Runs once; the login calls
    // it after filling the session members. False when the shared connection cannot be
    // opened: the user has been told, and the run must stop.
    bool MDIForm_Load();
    bool isLoaded() const { return loaded_; }
    void MDIForm_QueryUnload(bool& cancel, int unloadMode);
    void MDIForm_Unload(bool& cancel);

    // ---- Menus ------------------------------------------------------------------------------
    QMenu* General = nullptr;        // "&Administration"
    QMenu* Main = nullptr;           // "&Maintain"
    QMenu* PurchaseMod = nullptr;    // "&Purchases"
    QMenu* SaleMod = nullptr;        // "&Sales"
    QMenu* AdjustmentMod = nullptr;  // "S&tore"
    QMenu* AccAdjMod = nullptr;      // "A&djustments"
    QMenu* Report = nullptr;         // "&Reports"
    QMenu* Help = nullptr;           // "A&bout"
    // The item arrays by index; each action's objectName is the array and index, "Gen(10)".
    QMap<int, QAction*> Gen, Maintain, PurchMod, SalMod, AdjMod, AccAdj, Reports, PurReports,
        SalReports, Hlp;

    void Gen_Click(int index);
    void Maintain_Click(int index);
    void PurchMod_Click(int index);
    void SalMod_Click(int index);
    void AdjMod_Click(int index);
    void AccAdj_Click(int index);
    void Reports_Click(int index);
    void PurReports_Click(int index);
    void SalReports_Click(int index);
    void Hlp_Click(int index);

    // ---- Deferred work and the welcome window -------------------------------------------------
    void AccTimer_Timer();
    void InvTimer_Timer();
    void CostTimer_Timer();
    // Shows the welcome window `Navigation` as a child window (loading it when it is not open)
    // with the given visibility, and brings it to the front when visible.
    void ShowNavigation(bool visible);

    // The back-up program: "back-up-utility" beside this program, started by absolute path.
    static QString BackUpProgram();

    // Tests: the width of the primary screen in pixels that the load checks (nullopt: the
    // real screen's).
    static void setScreenWidthForTests(std::optional<int> pixels);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    QMap<int, QAction*>& itemArray(const QString& array);
    void menuClicked(const QString& array, int index);
    void runItem(const QString& array, int index);
    bool StartBackUp();
    bool lookupDenied(int right, QString* rightName);

    QMdiArea* mdi_ = nullptr;
    QLabel* panels_[2] = {nullptr, nullptr};
    bool loaded_ = false;
    bool unloaded_ = false;
};

} // namespace app

// The main window and session context of the run; nullptr before the login and after the
// main window has gone.
extern app::Parent* Parent;
