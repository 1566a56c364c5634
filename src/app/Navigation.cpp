#include "app/Navigation.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include "app/About.h"
#include "app/HelpForm.h"
#include "app/SearchItem.h"
#include "app/DailyFigures.h"
#include "app/Parent.h"
#include "app/SharedLists.h"

#include "platform/text/Text.h"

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

QLabel* Caption(const QString& text, bool heading = false)
{
    auto* l = new QLabel(text);
    if (heading) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A place of the layout holding a caption that no code reads (it takes its parent when placed).
forms::Cell CaptionCell(const char* text, bool heading = false)
{
    auto* box = new QHBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(Caption(QString::fromLatin1(text), heading));
    return forms::Cell(box);
}

// A label that opens something when clicked: underlined, with the hand cursor.
void LookAsLink(forms::Label& link, const char* caption)
{
    link.setCaption(QString::fromLatin1(caption));
    link.setCursor(Qt::PointingHandCursor);
    QFont f = link.font();
    f.setUnderline(true);
    link.setFont(f);
}

// The right of a link (refused under the link's caption where the rights table names none),
// then its window; the administrator (user 1) is never checked.
void OpenLinkedWindow(const Navigation::WindowLink& link)
{
    if (!::Parent || !::Parent->RightsCheck(link.right, QString::fromLatin1(link.caption)))
        return;
    (void)::Parent->OpenWindow(QString::fromLatin1(link.window));
}

template <std::size_t N>
void OpenLinkOfIndex(const std::array<Navigation::WindowLink, N>& links, int index)
{
    for (const Navigation::WindowLink& l : links)
        if (l.index == index)
            return OpenLinkedWindow(l);
}

constexpr int kReorderRight = 188;

} // namespace

Navigation::Navigation(QWidget* parent) : forms::ChildWindow(parent), refresh_(this)
{
    setObjectName(QStringLiteral("Navigation"));
    setWindowTitle(QStringLiteral("Welcome"));
    setClientSizeTwips(14400, 10050);

    DashFrame.setCaption(QStringLiteral(" Daily Report"));
    CoTxt.setLocked(true);

    // The dashboard: each block's heading, its row captions and its value labels.
    const Qt::Alignment right = Qt::AlignRight;
    forms::GridRows d(DashFrame, forms::kStyleSpacing);
    d.row({forms::span(forms::Cell(forms::hbox({NAMED(PrevBttn), NAMED(PositionDt), NAMED(NextBttn), forms::stretch()})),
                       2)});
    d.row({CaptionCell("Sales", true), forms::align(NAMED(SLbl), right)});
    d.row({forms::span(CaptionCell("Cash & Banks", true), 2)});
    d.row({CaptionCell("Opening Balance"), forms::align(NAMED(C1Lbl), right)});
    d.row({CaptionCell("Receipts"), forms::align(NAMED(C2Lbl), right)});
    d.row({CaptionCell("Payments"), forms::align(NAMED(C3Lbl), right)});
    d.row({CaptionCell("Current Balance"), forms::align(NAMED(C4Lbl), right)});
    d.row({forms::span(CaptionCell("Receivables / Customers", true), 2)});
    d.row({CaptionCell("Opening Balance"), forms::align(NAMED(D1Lbl), right)});
    d.row({CaptionCell("Sales (Debits)"), forms::align(NAMED(D2Lbl), right)});
    d.row({CaptionCell("Receipts (Credits)"), forms::align(NAMED(D3Lbl), right)});
    d.row({CaptionCell("Current Balance"), forms::align(NAMED(D4Lbl), right)});
    d.row({forms::span(CaptionCell("Payables / Vendors", true), 2)});
    d.row({CaptionCell("Opening Balance"), forms::align(NAMED(V1Lbl), right)});
    d.row({CaptionCell("Purchases (Credits)"), forms::align(NAMED(V2Lbl), right)});
    d.row({CaptionCell("Payments (Debits)"), forms::align(NAMED(V3Lbl), right)});
    d.row({CaptionCell("Current Balance"), forms::align(NAMED(V4Lbl), right)});
    d.row({CaptionCell(" No. of Items Below Re-Order Level", true), forms::align(NAMED(BelowLbl), right)});
    d.row({forms::skip(), forms::align(NAMED(ReorderBttn), right)});

    forms::place(NotesFrame, forms::vbox({forms::stretch(NAMED(NotesTxt)),
                                          forms::Cell(forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)}))},
                                         forms::kStyleSpacing));

    // The links, each opening its window after the right of its menu item.
    for (size_t i = 0; i < RecordLinks().size(); ++i) {
        LookAsLink(RecordNew[i], RecordLinks()[i].caption);
        connect(&RecordNew[i], &forms::Label::Click, this, [this, i] { RecordNew_Click(RecordLinks()[i].index); });
    }
    std::vector<forms::Cell> links{CaptionCell("Record New ...", true), NAMED(RecordNew), CaptionCell("View ...", true)};
    for (size_t i = 0; i < ViewLinks().size(); ++i) {
        const WindowLink& v = ViewLinks()[i];
        LookAsLink(ViewRep[i], v.caption);
        connect(&ViewRep[i], &forms::Label::Click, this, [this, index = v.index] { ViewRep_Click(index); });
        links.push_back(forms::Named(ViewRep[i], "ViewRep", v.index));
    }
    links.push_back(forms::stretch());
    for (size_t i = 0; i < Trouble.size(); ++i) {
        LookAsLink(Trouble[i], TroubleCaptions()[i]);
        Trouble[i].setWordWrap(true);
        connect(&Trouble[i], &forms::Label::Click, this, [this, i] { Trouble_Click(static_cast<int>(i)); });
    }

    QVBoxLayout* side = forms::vbox({NAMED(DtLbl), NAMED(CoTxt), forms::stretch(NAMED(NotesFrame)),
                                     CaptionCell(" Troubleshooting", true), NAMED(Trouble),
                                     forms::Cell(forms::hbox({CaptionCell("Search Item", true),
                                                              forms::stretch(NAMED(SearchBox))}))});
    forms::place(*this, forms::hbox({forms::stretch(NAMED(DashFrame), 4), forms::stretch(forms::vbox(links), 2),
                                     forms::stretch(side, 4)},
                                    forms::kStyleSpacing));
    forms::nameChildren(*this, {NAMED(TodayTimer)});

    forms::ConnectHandlers(this);
}

Navigation::~Navigation() = default;

const std::array<Navigation::WindowLink, 11>& Navigation::RecordLinks()
{
    static const std::array<WindowLink, 11> links{{
        {0, "Purchase (Non Tax)", 57, "PurchaseBillsSimple"},
        {1, "Purchase (Sales Tax)", 56, "PurchaseBills"},
        {2, "Cash Payment", 68, "CashPayments"},
        {3, "Outwards Gate Pass", 156, "GatePassesOut"},
        {4, "Inwards Gate Pass", 152, "GatePassesIn"},
        {5, "Delivery Challan", 90, "DeliveryChallans"},
        {6, "Sales Tax Invoice", 94, "SaleInvoices"},
        {7, "Cash Receipt", 106, "CashReceipts"},
        {8, "Bank Payment", 64, "BankPayments"},
        {9, "Bank Receipt", 102, "BankReceipts"},
        {10, "Sale Invoice (Non Tax)", 95, "SaleInvoicesSimple"},
    }};
    return links;
}

const std::array<Navigation::WindowLink, 8>& Navigation::ViewLinks()
{
    static const std::array<WindowLink, 8> links{{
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

const std::array<const char*, 6>& Navigation::TroubleCaptions()
{
    static const std::array<const char*, 6> captions{{
        "How can I change the date format being displayed in the software?",
        "What are the steps to be followed to start working in this software?",
        "How to move focus within controls of a form?",
        "When I try to print some report, it displays the message \"Report width is larger than the paper width.\" "
        "What should I do to correct this issue?",
        "When I try to save a transaction, it displays the message \"Transaction date cannot be before starting date "
        "of financial year.\" or \"Transaction date cannot be after ending date of financial year.\"",
        "How and when should I take back-up of my data?",
    }};
    return captions;
}

void Navigation::RecordNew_Click(int index) { OpenLinkOfIndex(RecordLinks(), index); }

void Navigation::ViewRep_Click(int index) { OpenLinkOfIndex(ViewLinks(), index); }

void Navigation::Trouble_Click(int index)
{
    if (!::Parent)
        return;
    ::Parent->HelpID = static_cast<std::int16_t>(index + 1);
    forms::showModal<HelpForm>();
}

void Navigation::ReorderBttn_Click()
{
    OpenLinkedWindow({0, "Click Here to View", kReorderRight, "InvBelowReorder"});
}

void Navigation::SearchBox_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode != 13 || SearchBox.text().isEmpty())
        return;
    forms::showModal<SearchItem>();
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
        PositionDt.setValue(today);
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
    reportDate_ = PositionDt.value();
    ShowDailyReport();
}

// The picker's change shows the day's figures.
void Navigation::stepDate(int days) { PositionDt.setValue(PositionDt.value().addDays(days)); }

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
    RegisterModal<HelpForm>(QStringLiteral("HelpForm"));
    RegisterModal<SearchItem>(QStringLiteral("SearchItem"));
}

} // namespace app
