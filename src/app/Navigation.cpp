#include "app/Navigation.h"

#include "platform/forms/Handlers.h"

#include "app/About.h"
#include "app/DailyFigures.h"
#include "app/Parent.h"
#include "app/SharedLists.h"

#include "platform/text/Text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace app {

namespace {

// The rights that hide the blocks of the dashboard from an operator.
constexpr int kSalesRight = 212;
constexpr int kCashRight = 242;
constexpr int kReceivablesRight = 244;
constexpr int kPayablesRight = 246;

QLabel* Caption(const QString& text, QWidget* parent, bool heading = false)
{
    auto* l = new QLabel(text, parent);
    if (heading) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

Navigation::Navigation(QWidget* parent) : forms::ChildWindow(parent), refresh_(this)
{
    setObjectName(QStringLiteral("Navigation"));
    setWindowTitle(QStringLiteral("Welcome"));
    setClientSizeTwips(11400, 7800);

    forms::name(DashFrame, "DashFrame", this);
    DashFrame.setCaption(QStringLiteral(" Daily Report"));
    forms::name(NotesFrame, "NotesFrame", this);

    forms::name(SLbl, "SLbl", &DashFrame);
    forms::name(C1Lbl, "C1Lbl", &DashFrame);
    forms::name(C2Lbl, "C2Lbl", &DashFrame);
    forms::name(C3Lbl, "C3Lbl", &DashFrame);
    forms::name(C4Lbl, "C4Lbl", &DashFrame);
    forms::name(D1Lbl, "D1Lbl", &DashFrame);
    forms::name(D2Lbl, "D2Lbl", &DashFrame);
    forms::name(D3Lbl, "D3Lbl", &DashFrame);
    forms::name(D4Lbl, "D4Lbl", &DashFrame);
    forms::name(V1Lbl, "V1Lbl", &DashFrame);
    forms::name(V2Lbl, "V2Lbl", &DashFrame);
    forms::name(V3Lbl, "V3Lbl", &DashFrame);
    forms::name(V4Lbl, "V4Lbl", &DashFrame);
    forms::name(BelowLbl, "BelowLbl", &DashFrame);
    forms::name(PositionDt, "PositionDt", &DashFrame);
    forms::name(PrevBttn, "PrevBttn", &DashFrame);
    forms::name(NextBttn, "NextBttn", &DashFrame);
    forms::name(DtLbl, "DtLbl", this);
    forms::name(CoTxt, "CoTxt", this);
    forms::name(SearchBox, "SearchBox", this);
    forms::name(NotesTxt, "NotesTxt", &NotesFrame);
    forms::name(SaveBttn, "SaveBttn", &NotesFrame);
    forms::name(CancelBttn, "CancelBttn", &NotesFrame);
    forms::name(TodayTimer, "TodayTimer", this);

    CoTxt.setLocked(true);
    PositionDt.setCalendarPopup(true);
    PositionDt.setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));

    // The dashboard: each block's heading, its row captions and its value labels.
    auto* grid = new QGridLayout(&DashFrame);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(&PrevBttn);
    dateRow->addWidget(&PositionDt);
    dateRow->addWidget(&NextBttn);
    dateRow->addStretch();
    int row = 0;
    grid->addLayout(dateRow, row++, 0, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Sales"), &DashFrame, true), row, 0);
    grid->addWidget(&SLbl, row++, 1, Qt::AlignRight);
    struct Block {
        const char* heading;
        const char* captions[4];
        forms::Label* labels[4];
    };
    const Block blocks[] = {
        {"Cash & Banks", {"Opening Balance", "Receipts", "Payments", "Current Balance"},
         {&C1Lbl, &C2Lbl, &C3Lbl, &C4Lbl}},
        {"Receivables / Customers", {"Opening Balance", "Sales (Debits)", "Receipts (Credits)", "Current Balance"},
         {&D1Lbl, &D2Lbl, &D3Lbl, &D4Lbl}},
        {"Payables / Vendors", {"Opening Balance", "Purchases (Credits)", "Payments (Debits)", "Current Balance"},
         {&V1Lbl, &V2Lbl, &V3Lbl, &V4Lbl}},
    };
    for (const Block& b : blocks) {
        grid->addWidget(Caption(QString::fromLatin1(b.heading), &DashFrame, true), row++, 0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(Caption(QString::fromLatin1(b.captions[i]), &DashFrame), row, 0);
            grid->addWidget(b.labels[i], row++, 1, Qt::AlignRight);
        }
    }
    grid->addWidget(Caption(QStringLiteral(" No. of Items Below Re-Order Level"), &DashFrame, true), row, 0);
    grid->addWidget(&BelowLbl, row++, 1, Qt::AlignRight);

    auto* notes = new QVBoxLayout(&NotesFrame);
    notes->addWidget(&NotesTxt);
    auto* noteButtons = new QHBoxLayout;
    noteButtons->addStretch();
    noteButtons->addWidget(&SaveBttn);
    noteButtons->addWidget(&CancelBttn);
    notes->addLayout(noteButtons);

    // The "View ..." links, each opening its window after the right of its menu item.
    auto* views = new QVBoxLayout;
    views->addWidget(Caption(QStringLiteral("View ..."), this, true));
    for (size_t i = 0; i < ViewLinks().size(); ++i) {
        const ViewLink& v = ViewLinks()[i];
        forms::Label& link = ViewRep[i];
        forms::name(link, "ViewRep", v.index, this);
        link.setCaption(QString::fromLatin1(v.caption));
        link.setCursor(Qt::PointingHandCursor);
        QFont f = link.font();
        f.setUnderline(true);
        link.setFont(f);
        connect(&link, &forms::Label::Click, this, [this, index = v.index] { ViewRep_Click(index); });
        views->addWidget(&link);
    }

    auto* search = new QHBoxLayout;
    search->addWidget(Caption(QStringLiteral("Search Item"), this, true));
    search->addWidget(&SearchBox);

    auto* right = new QVBoxLayout;
    right->addWidget(&DtLbl);
    right->addWidget(&CoTxt);
    right->addWidget(&NotesFrame, 1);
    right->addLayout(views);
    right->addLayout(search);

    auto* top = new QHBoxLayout(this);
    top->addWidget(&DashFrame, 1);
    top->addLayout(right, 1);

    connect(&PositionDt, &QDateEdit::dateChanged, this, &Navigation::PositionDt_Change);
    forms::ConnectHandlers(this);
}

Navigation::~Navigation() = default;

const std::array<Navigation::ViewLink, 8>& Navigation::ViewLinks()
{
    static const std::array<ViewLink, 8> links{{
        {0, "Purchase Report", 192, "PurchaseReport"},
        {2, "Vendors' Balances", kPayablesRight, "VendorBalances"},
        {3, "Sale Report", kSalesRight, "SaleReport"},
        {5, "Customers' Balances", kReceivablesRight, "CustomerBalances"},
        {6, "Inventory Ledgers", 232, "InventoryLedgers"},
        {7, "Inventory Balances", 236, "InventoryBalances"},
        {8, "Accounts' Ledgers", 240, "AccLedgers"},
        {10, "Trial Balance", 248, "AccBalances"},
    }};
    return links;
}

void Navigation::ViewRep_Click(int index)
{
    for (const ViewLink& v : ViewLinks()) {
        if (v.index != index)
            continue;
        if (!::Parent)
            return;
        if (::Parent->KrovUser > 1 && !::Parent->RightsCheck(v.right))
            return;
        (void)::Parent->OpenWindow(QString::fromLatin1(v.window));
        return;
    }
}

void Navigation::Form_Load()
{
    placeAt(0, 0);
    setWindowTitle(QStringLiteral("Welcome ") + (::Parent ? ::Parent->UName : QString()));
    if (::Parent)
        CoTxt.setText(::Parent->BizName);
    const QDate today = QDate::currentDate();
    DtLbl.setCaption(text::Format(today, QStringLiteral("MMMM dd, yyyy")));
    OpenNotes();
    reportDate_ = today;
    {
        // Setting the picker here is not a change of the user's: the figures come later.
        const QSignalBlocker block(PositionDt);
        PositionDt.setDate(today);
    }
    TodayTimer.setEnabled(true);
}

void Navigation::Form_Unload(bool& /*cancel*/)
{
    TodayTimer.setEnabled(false);
    NotesTxt.setDataSource(nullptr);
    notesRst_.Close();
}

void Navigation::OpenNotes()
{
    if (!::Parent)
        return;
    (void)notesRst_.TryOpen(db::Sql("Select UserID, Notes from Users where UserID=?", {::Parent->KrovUser}),
                            ::Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
    NotesTxt.setDataSource(notesRst_);
    NotesTxt.setDataField(QStringLiteral("notes"));
}

void Navigation::TodayTimer_Timer()
{
    if (!TodayTimer.enabled())
        return;
    ShowDailyReport();
    TodayTimer.setEnabled(false);
}

void Navigation::PositionDt_Change()
{
    reportDate_ = PositionDt.date();
    ShowDailyReport();
}

void Navigation::stepDate(int days)
{
    {
        const QSignalBlocker block(PositionDt);
        PositionDt.setDate(PositionDt.date().addDays(days));
    }
    reportDate_ = PositionDt.date();
    ShowDailyReport();
}

void Navigation::PrevBttn_Click() { stepDate(-1); }
void Navigation::NextBttn_Click() { stepDate(1); }

void Navigation::SaveBttn_Click()
{
    if (notesRst_.IsOpen() && !notesRst_.EOF())
        (void)notesRst_.TryUpdate();
}

void Navigation::CancelBttn_Click()
{
    if (notesRst_.IsOpen() && !notesRst_.EOF())
        notesRst_.CancelUpdate();
    NotesTxt.setDataSource(nullptr);
    notesRst_.Close();
    OpenNotes();
}

namespace {

// The figures of one refresh, read on the worker.
struct DailyReport {
    bool salesRead = false;
    db::Value sales;
    bool balancesRead = false;
    DailyBalances balances;
    bool belowRead = false;
    int below = 0;
    bool listRead = false;
    db::Recordset items;  // the shared item list, detached
};

} // namespace

void Navigation::ShowDailyReport()
{
    Parent* session = ::Parent;
    if (!session || !session->Krovconn.IsOpen())
        return;
    if (refresh_.pending()) {
        refreshAgain_ = true;  // the figures follow the latest day once this run is applied
        return;
    }
    const int co = session->CompanyID;
    const int fy = session->FYID;
    const QDate day = reportDate_;
    (void)refresh_.start<DailyReport>(
        [co, fy, day](forms::WorkerTask& task, DailyReport& out) {
            db::Connection& conn = task.connection();
            out.salesRead = QueryDailySales(conn, co, fy, day, &out.sales).ok();
            out.balancesRead = QueryDailyBalances(conn, co, fy, day, &out.balances).ok();
            out.belowRead = QueryItemsBelowReorder(conn, co, fy, &out.below).ok();
            out.listRead = ReloadItemList(out.items, conn).ok();
            out.items.Detach();
            return db::Status();
        },
        [this](DailyReport& r) {
            showFigures(r.salesRead ? &r.sales : nullptr, r.balancesRead ? &r.balances : nullptr,
                        r.belowRead ? &r.below : nullptr);
            if (r.listRead && ::Parent) {
                ::Parent->InvListRst.Close();
                ::Parent->InvListRst = std::move(r.items);
            }
            if (refreshAgain_) {
                refreshAgain_ = false;
                ShowDailyReport();
            }
        });
}

void Navigation::showFigures(const db::Value* sales, const DailyBalances* balances, const int* below)
{
    Parent* session = ::Parent;
    if (!session)
        return;
    const QString& symbol = session->CurrencySymbol;
    // A block the operator is denied reads "N.A."; the administrator sees every block.
    auto denied = [session](int right) { return session->KrovUser > 1 && !session->RightAllowed(right); };
    const QString na = QStringLiteral("N.A.");

    // 1. Sales.
    if (sales)
        SLbl.setCaption(denied(kSalesRight) ? na : FigureCaption(*sales, false, symbol));

    // 2 to 4. Cash and banks, receivables, payables.
    struct BlockView {
        const BlockFigures* figures;
        int right;
        forms::Label* labels[4];
        bool negate[4];     // opening balance, the day's first and second movement, current balance
        bool creditsFirst;  // the payables show their credits before their debits
    };
    if (balances) {
        const BlockView views[] = {
            {&balances->cashAndBanks, kCashRight, {&C1Lbl, &C2Lbl, &C3Lbl, &C4Lbl}, {false, false, true, false}, false},
            {&balances->receivables, kReceivablesRight, {&D1Lbl, &D2Lbl, &D3Lbl, &D4Lbl}, {false, false, true, false},
             false},
            {&balances->payables, kPayablesRight, {&V1Lbl, &V2Lbl, &V3Lbl, &V4Lbl}, {true, false, true, true}, true},
        };
        for (const BlockView& v : views) {
            if (denied(v.right)) {
                for (forms::Label* l : v.labels)
                    l->setCaption(na);
                continue;
            }
            const BlockFigures& f = *v.figures;
            const db::Value* values[4] = {&f.obalance, v.creditsFirst ? &f.credits : &f.debits,
                                          v.creditsFirst ? &f.debits : &f.credits, &f.cbalance};
            for (int i = 0; i < 4; ++i)
                v.labels[i]->setCaption(FigureCaption(*values[i], v.negate[i], symbol));
        }
    }

    // 5. Items at or below their re-order level.
    if (below)
        BelowLbl.setCaption(QString::number(*below) + QStringLiteral(" Items"));
}

void ShowNavigationWindow(bool visible)
{
    Navigation& w = forms::child<Navigation>();
    if (visible) {
        w.show();
        forms::showChild<Navigation>();
        return;
    }
    w.hide();
    if (QWidget* frame = w.subWindow())
        frame->hide();
}

void RequestDashboardRefresh()
{
    if (Navigation* w = forms::loadedChild<Navigation>())
        w->TodayTimer.setEnabled(true);
}

void registerWelcomeAndAboutWindows()
{
    RegisterOpener(QStringLiteral("Navigation"), [] { ShowNavigationWindow(true); });
    RegisterModal<About>(QStringLiteral("About"));
}

} // namespace app
