#include "app/Parent.h"

#include "app/ItemCosting.h"
#include "app/MainMenus.h"
#include "app/Navigation.h"
#include "app/SessionRules.h"
#include "app/SharedLists.h"
#include "app/StartupRepair.h"

#include "platform/db/Database.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/Shell.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

app::Parent* Parent = nullptr;

namespace app {

namespace {

std::optional<int>& ScreenWidthOverride()
{
    static std::optional<int> width;
    return width;
}

int PrimaryScreenWidth()
{
    if (ScreenWidthOverride())
        return *ScreenWidthOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

const QString kNotAllowed = QStringLiteral("Not Allowed");

// The right or administrator rule of a menu item, refused with its message.
bool GuardPasses(Parent& parent, const MenuItemDef& item)
{
    if (item.rule == MenuRule::Right)
        return parent.RightsCheck(item.right, ShownCaption(item.caption));
    if (item.rule == MenuRule::AdminOnly && parent.KrovUser != 1) {
        forms::MsgBox(QString::fromUtf8(item.refusal), forms::vbInformation + forms::vbOKOnly, kNotAllowed);
        return false;
    }
    return true;
}

} // namespace

Parent::Parent()
{
    setObjectName(QStringLiteral("Parent"));
    setWindowTitle(QString::fromLatin1(kProductTitle));
    setAttribute(Qt::WA_DeleteOnClose);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(QColor(0xAB, 0xAB, 0xAB));
    setCentralWidget(mdi_);
    forms::setMdiArea(mdi_);

    KrovStatusBar = statusBar();
    KrovStatusBar->setObjectName(QStringLiteral("KrovStatusBar"));
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(KrovStatusBar);
        panels_[i]->setObjectName(QStringLiteral("KrovStatusBarPanel%1").arg(i + 1));
        KrovStatusBar->addWidget(panels_[i], i == 0 ? 0 : 1);
    }

    // The rights lookup: hidden controls over the data control RightRst.
    forms::nameHidden(*this, {NAMED(RightOpt), NAMED(RightType)});
    RightType.setDataSource(RightRst);
    RightType.setDataField(QStringLiteral("RightType"));

    connect(&AccTimer, &forms::Timer::Tick, this, &Parent::AccTimer_Timer);
    connect(&InvTimer, &forms::Timer::Tick, this, &Parent::InvTimer_Timer);
    connect(&CostTimer, &forms::Timer::Tick, this, &Parent::CostTimer_Timer);

    buildMenus();
    resize(1024, 740);
}

Parent::~Parent()
{
    if (loaded_ && !unloaded_) {
        bool cancel = false;
        MDIForm_Unload(cancel);
    }
    if (forms::mdiArea() == mdi_)
        forms::setMdiArea(nullptr);
    if (::Parent == this)
        ::Parent = nullptr;
}

void Parent::setStatusPanelText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 2)
        panels_[panel - 1]->setText(text);
}

QString Parent::statusPanelText(int panel) const
{
    return panel >= 1 && panel <= 2 ? panels_[panel - 1]->text() : QString();
}

// ---- Load, close, unload ------------------------------------------------------------------

bool Parent::MDIForm_Load()
{
    if (loaded_)
        return true;
    loaded_ = true;

    Krovconn.CursorLocation = db::adUseClient;
    if (!Krovconn.TryOpen(db::ConnectionString(), QString(), QString())) {
        const auto current = db::Database::Current();
        const QString file = current ? current->path() : db::Database::DefaultPath();
        forms::MsgBox(QStringLiteral("The database file %1 cannot be opened. The program stops.")
                          .arg(QDir::toNativeSeparators(file)),
                      forms::vbCritical, QString::fromLatin1(kProductTitle));
        unloaded_ = true;
        return false;
    }
    KrovconnShape = db::ShapeConnectionString();

    // The user's column of the rights table, fixed for the run.
    RightOpt.setDataField(OperatorColumn(KrovUser));
    RightOpt.setDataSource(RightRst);

    KrovWelcome = true;
    if (KrovUser != 1)
        KrovWelcome = RightAllowed(kWelcomeRight);
    ShowNavigation(KrovWelcome);

    ExitOpt = false;
    CostStartDate = CostStartDateText(FYStart);
    CostEndDate = CostEndDateText(FYEnd);

    if (ScreenTooNarrow(PrimaryScreenWidth())) {
        forms::MsgBox(QStringLiteral(
                          "It has been detected that your screen resolution has been set lesser "
                          "than the minimum requirement for Telquist Financials. The minimum "
                          "screen display settings requirement for this software is 1024 X 768 . "
                          "Kindly reset your display settings for proper visibility."),
                      forms::vbInformation + forms::vbOKOnly,
                      QStringLiteral("Screen Display Resolution"));
    }

    // The shared lists are loaded one second after the load.
    AccTimer.setEnabled(true);
    InvTimer.setEnabled(true);
    return true;
}

void Parent::MDIForm_QueryUnload(bool& cancel, int /*unloadMode*/)
{
    if (ExitOpt)
        return;
    const int answer = forms::MsgBox(QStringLiteral("Do you want to save back-up of your data?"),
                                     forms::vbYesNoCancel + forms::vbDefaultButton1,
                                     QStringLiteral("Back-Up Confirmation"));
    if (answer == forms::vbCancel) {
        cancel = true;
        return;
    }
    if (answer == forms::vbYes)
        StartBackUp();  // a program that cannot be started is ignored; the close goes ahead
}

void Parent::MDIForm_Unload(bool& /*cancel*/)
{
    RightRst.close();
    InvListRst.Close();
    AccListRst.Close();
    // The planner's statistics are brought up to date with what this session wrote.
    if (Krovconn.IsOpen())
        (void)OptimizeStatistics(Krovconn);
    Krovconn.Close();
    unloaded_ = true;
}

void Parent::closeEvent(QCloseEvent* e)
{
    if (unloaded_ || !loaded_) {
        e->accept();
        return;
    }
    bool cancel = false;
    MDIForm_QueryUnload(cancel, forms::vbFormControlMenu);
    if (cancel || !forms::unloadChildWindows(forms::vbFormMDIForm)) {
        e->ignore();
        return;
    }
    MDIForm_Unload(cancel);
    e->accept();
}

QString Parent::BackUpProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("back-up-utility"));
}

bool Parent::StartBackUp()
{
    return shell::startProgram(BackUpProgram());
}

void Parent::setScreenWidthForTests(std::optional<int> pixels)
{
    ScreenWidthOverride() = pixels;
}

// ---- Rights -------------------------------------------------------------------------------

bool Parent::lookupDenied(int right, QString* rightName)
{
    rightName->clear();
    if (KrovUser == 1)
        return false;
    RightRst.setRecordSource(db::Sql("SELECT * from userrights where rightid=?", {right}));
    // A failed query, a right without a row and a user without a column all refuse.
    if (!RightRst.tryRefresh() || RightRst.recordset().EOF())
        return true;
    *rightName = RightType.text();
    if (RightOpt.dataField().isEmpty())
        return true;
    return RightOpt.value() == forms::CheckBox::vbChecked;
}

bool WindowRightsCheck(const QString& window)
{
    const MenuItemDef* item = MenuItemOpening(window);
    return !item || !::Parent || GuardPasses(*::Parent, *item);
}

bool Parent::RightAllowed(int right)
{
    QString name;
    return !lookupDenied(right, &name);
}

bool Parent::RightsCheck(int right, const QString& refused)
{
    QString name;
    if (!lookupDenied(right, &name))
        return true;
    if (name.isEmpty())
        name = refused.isEmpty() ? RightCaption(right) : refused;
    forms::MsgBox(QStringLiteral("You do not have access to ") + name,
                  forms::vbInformation + forms::vbOKOnly, kNotAllowed);
    return false;
}

// ---- Windows ------------------------------------------------------------------------------

bool Parent::OpenWindow(const QString& name)
{
    const WindowOpener opener = FindWindowOpener(name);
    if (!opener) {
        TellNotAvailable(WindowNotAvailableText(name));
        return false;
    }
    opener();
    return true;
}

void Parent::ShowNavigation(bool visible)
{
    ShowNavigationWindow(visible);
}

void Parent::AccTimer_Timer()
{
    if (!AccTimer.enabled())
        return;
    AccTimer.setEnabled(false);
    LoadAccountList(*this);
}

void Parent::InvTimer_Timer()
{
    if (!InvTimer.enabled())
        return;
    InvTimer.setEnabled(false);
    LoadItemList(*this);
}

void Parent::CostTimer_Timer()
{
    if (!CostTimer.enabled())
        return;
    CostTimer.setEnabled(false);
    WeightedAverageCosting(*this);
}

// ---- Menus --------------------------------------------------------------------------------

QMap<int, QAction*>& Parent::itemArray(const QString& array)
{
    static QMap<int, QAction*> none;
    if (array == QLatin1String("Gen")) return Gen;
    if (array == QLatin1String("Maintain")) return Maintain;
    if (array == QLatin1String("PurchMod")) return PurchMod;
    if (array == QLatin1String("SalMod")) return SalMod;
    if (array == QLatin1String("AdjMod")) return AdjMod;
    if (array == QLatin1String("AccAdj")) return AccAdj;
    if (array == QLatin1String("Reports")) return Reports;
    if (array == QLatin1String("PurReports")) return PurReports;
    if (array == QLatin1String("SalReports")) return SalReports;
    if (array == QLatin1String("Hlp")) return Hlp;
    none.clear();
    return none;
}

void Parent::buildMenus()
{
    QMenu** tops[] = {&General, &Main, &PurchaseMod, &SaleMod, &AdjustmentMod, &AccAdjMod,
                      &Report, &Help};
    int t = 0;
    std::function<void(QMenu*, const QString&)> fill = [&](QMenu* menu, const QString& array) {
        QMap<int, QAction*>& items = itemArray(array);
        for (const MenuItemDef& def : MenuItemsOf(array)) {
            QAction* action = nullptr;
            if (def.submenu) {
                QMenu* sub = menu->addMenu(QString::fromUtf8(def.caption));
                sub->setObjectName(QString::fromLatin1(def.submenu));
                fill(sub, QString::fromLatin1(def.submenu));
                action = sub->menuAction();
            } else if (QLatin1String(def.caption) == QLatin1String("-")) {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(QString::fromUtf8(def.caption));
            }
            action->setObjectName(forms::arrayElementName(array, def.index));
            items.insert(def.index, action);
            if (!def.submenu && !action->isSeparator()) {
                const int index = def.index;
                connect(action, &QAction::triggered, this,
                        [this, array, index] { menuClicked(array, index); });
            }
        }
    };
    for (const TopMenuDef& top : TopMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        *tops[t++] = menu;
        fill(menu, QString::fromLatin1(top.array));
    }
}

void Parent::menuClicked(const QString& array, int index)
{
    if (array == QLatin1String("Gen")) Gen_Click(index);
    else if (array == QLatin1String("Maintain")) Maintain_Click(index);
    else if (array == QLatin1String("PurchMod")) PurchMod_Click(index);
    else if (array == QLatin1String("SalMod")) SalMod_Click(index);
    else if (array == QLatin1String("AdjMod")) AdjMod_Click(index);
    else if (array == QLatin1String("AccAdj")) AccAdj_Click(index);
    else if (array == QLatin1String("Reports")) Reports_Click(index);
    else if (array == QLatin1String("PurReports")) PurReports_Click(index);
    else if (array == QLatin1String("SalReports")) SalReports_Click(index);
    else if (array == QLatin1String("Hlp")) Hlp_Click(index);
}

// The common way of an item: its rule, then its window.
void Parent::runItem(const QString& array, int index)
{
    const MenuItemDef* def = FindMenuItem(array, index);
    if (!def || def->submenu || QLatin1String(def->caption) == QLatin1String("-"))
        return;
    switch (def->rule) {
    case MenuRule::Right:
    case MenuRule::AdminOnly:
        if (!GuardPasses(*this, *def))
            return;
        break;
    case MenuRule::Welcome:
        if (!KrovWelcome) {
            forms::MsgBox(QStringLiteral("You do not have access to welcome screen."),
                          forms::vbInformation + forms::vbOKOnly, kNotAllowed);
            return;
        }
        ShowNavigation(true);
        return;
    case MenuRule::EveryUser:
    case MenuRule::None:
        break;
    }
    // A menu item whose window is not built yet says so, naming it; one without a window of its
    // own is run by its array's handler.
    if (def->window && *def->window)
        (void)OpenWindow(QString::fromUtf8(def->window));
}

void Parent::Gen_Click(int index)
{
    switch (index) {
    case 120:  // Back-Up Utility: no question at the close that follows
        ExitOpt = true;
        if (StartBackUp())
            close();
        return;
    case 140:  // Exit: the close asks the back-up question
        close();
        return;
    default:
        runItem(QStringLiteral("Gen"), index);
    }
}

void Parent::Maintain_Click(int index) { runItem(QStringLiteral("Maintain"), index); }
void Parent::PurchMod_Click(int index) { runItem(QStringLiteral("PurchMod"), index); }
void Parent::SalMod_Click(int index) { runItem(QStringLiteral("SalMod"), index); }

void Parent::AdjMod_Click(int index)
{
    if (index == 26) {
        // Bill of Materials: only on a file that has the document type 95.
        db::Recordset types;
        if (!types.TryOpen(db::Sql("select * from trantype where trantype=95"), Krovconn,
                           db::adOpenStatic, db::adLockReadOnly)
            || types.EOF())
            return;
        types.Close();
    }
    runItem(QStringLiteral("AdjMod"), index);
}

void Parent::AccAdj_Click(int index) { runItem(QStringLiteral("AccAdj"), index); }
void Parent::Reports_Click(int index) { runItem(QStringLiteral("Reports"), index); }
void Parent::PurReports_Click(int index) { runItem(QStringLiteral("PurReports"), index); }
void Parent::SalReports_Click(int index) { runItem(QStringLiteral("SalReports"), index); }
void Parent::Hlp_Click(int index) { runItem(QStringLiteral("Hlp"), index); }

} // namespace app
