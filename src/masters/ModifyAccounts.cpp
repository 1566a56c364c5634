#include "masters/ModifyAccounts.h"

#include "app/MainMenus.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "masters/AccountFinder.h"
#include "masters/ChartRules.h"
#include "masters/ModifyBanks.h"
#include "masters/ModifyCustomers.h"
#include "masters/ModifySuppliers.h"
#include "masters/PartyForms.h"

#include "platform/db/Recordset.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

namespace masters {

namespace {

ModifyAccounts* g_loaded = nullptr;

const QString kSaveRefused = QStringLiteral("Cannot Save");
const QString kDeleteRefused = QStringLiteral("Cannot Delete");
const QString kDeleteQuestionTitle = QStringLiteral("Delete Confirmation");
const QString kClickAddFirst = QStringLiteral("Click on Add Button before adding record.");

void Inform(const QString& text, const QString& title)
{
    forms::MsgBox(text, forms::vbInformation, title);
}

bool Confirm(const QString& text)
{
    return forms::MsgBox(text, forms::vbYesNo, kDeleteQuestionTitle) == forms::vbYes;
}

void Reload(forms::DataControl& dc)
{
    (void)dc.tryRefresh();
}

using detail::CodeValue;
using detail::HasCurrentRow;
using detail::HighestCode;

} // namespace

ModifyAccounts* ModifyAccounts::loadedInstance()
{
    return g_loaded;
}

ModifyAccounts::ModifyAccounts(QWidget* parent) : detail::ChartEditor(parent)
{
    setObjectName(QStringLiteral("ModifyAccounts"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));

    for (int i = 0; i < static_cast<int>(AccBox.size()); ++i) {
        AccBox[i].setDataSource(AccRst);
        AccBox[i].setDataField(QString::fromLatin1(chart::DetailBoxColumns()[i]));
    }
    for (forms::CommandButton& b : PrintBttn)
        b.setCaption(QStringLiteral("Chart"));

    // Bindings (the levels' lists and boxes: setLevels). The codes are the window's, never typed.
    MainCode.setLocked(true);
    SubCode.setLocked(true);
    AccCode.setLocked(true);
    FSList.setRowSource(FSRst);
    FSList.setListField(QStringLiteral("AccNatureTop"));
    FSList.setBoundColumn(QStringLiteral("NatureID"));
    FSList.setDataSource(MainTypeRst);
    FSList.setDataField(QStringLiteral("natureid"));
    FSList.setEnabled(false);
    AccDefault.setDataSource(AccRst);
    AccDefault.setDataField(QStringLiteral("Default"));
    AccDefault.hide();
    DetailLbl.hide();
    DetailLbl.setCursor(Qt::PointingHandCursor);

    buildLayout();

    setLevels();
    forms::ConnectHandlers(this);
}

ModifyAccounts::~ModifyAccounts()
{
    if (g_loaded == this)
        g_loaded = nullptr;
}

void ModifyAccounts::buildLayout()
{
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(TitleLbl.fontSize() + 4);

    using detail::ListPlace;
    // The nature's caption stands over its box, which takes the pane's width: beside it, the
    // caption and the box's longest entry would widen the window past its designed width.
    L1Panel.layOut(ListPlace::Above,
                   {{NAMED(MainCodeLbl), NAMED(MainCode)},
                    {forms::span(NAMED(FSListLbl), 2)},
                    {forms::span(NAMED(FSList), 2)},
                    {NAMED(CatCodeTxtLbl), NAMED(CatCodeTxt)}},
                   {NAMED_AT(PrintBttn, 0)});
    L2Panel.layOut(ListPlace::Above,
                   {{NAMED(SubCodeLbl), NAMED(SubCode)}, {NAMED(SubCatCodeTxtLbl), NAMED(SubCatCodeTxt)}},
                   {NAMED_AT(PrintBttn, 1)});
    L3Panel.layOut(ListPlace::Above, {{NAMED(AccCodeLbl), NAMED(AccCode)}, {NAMED(AccCodeTxtLbl), NAMED(AccCodeTxt)}},
                   {NAMED(FindBttn), NAMED_AT(PrintBttn, 2)}, {NAMED(DetailLbl)});
    // The account's detail boxes and its default mark are bound and kept, never shown.
    forms::nameHidden(L3Frame, {NAMED(AccBox), NAMED(AccDefault)});

    forms::place(*this, forms::vbox({NAMED(TitleLbl),
                                     forms::stretch(forms::hbox({NAMED(L1Frame), NAMED(L2Frame), NAMED(L3Frame)}), 1),
                                     NAMED(SCFrame)},
                                    forms::kStyleSpacing));
    resize(forms::px(15000), forms::px(7800));
}

void ModifyAccounts::reportWriteFailure(const QString& title)
{
    forms::MsgBox(QStringLiteral("The change could not be written to the database. Nothing was changed."),
                  forms::vbExclamation, title);
}

// ---- Opening and closing ------------------------------------------------------------------

void ModifyAccounts::Form_Load()
{
    g_loaded = this;
    Reload(FSRst);
    Reload(MainTypeRst);  // its first row fills the sub-type pane, whose first row fills the accounts
    UpdateSubTypeFrame();
    UpdateAccountFrame();
    AddingMainType = AddingSubType = AddingAccount = false;
    FSList.setEnabled(false);
}

void ModifyAccounts::Form_QueryUnload(bool& /*cancel*/, int /*unloadMode*/)
{
    // Closing never saves: every pending row and edit is dropped.
    Reload(AccRst);
    Reload(SubTypeRst);
    Reload(MainTypeRst);
}

void ModifyAccounts::Form_Unload(bool& /*cancel*/)
{
    MainTypeRst.close();
    SubTypeRst.close();
    AccRst.close();
    FSRst.close();
    if (g_loaded == this)
        g_loaded = nullptr;
    if (::Parent)
        ::Parent->AccTimer.setEnabled(true);
}

// ---- Following the current rows -------------------------------------------------------------

void ModifyAccounts::UpdateSubTypeFrame()
{
    L2Frame.setEnabled(MainTypeRst.recordset().RecordCount() > 0);
}

void ModifyAccounts::UpdateAccountFrame()
{
    const bool any = SubTypeRst.recordset().RecordCount() > 0;
    L3Frame.setEnabled(any);
    SCFrame.setVisible(any);
}

void ModifyAccounts::MainCode_Change()
{
    const QString code = MainCode.text();
    if (!code.isEmpty()) {
        SubTypeRst.setRecordSource(
            db::Sql("SELECT * from Acclevel2 where typeid=? order by level2id", {CodeValue(code)}));
        Reload(SubTypeRst);
        const db::Value n = CodeValue(code);
        const std::int64_t type = n.isNull() ? 0 : n.toLongLong();
        if (type == 110) {
            DetailLbl.setCaption(QStringLiteral("Click Here to Record Details of Bank Accounts ...."));
            DetailLbl.show();
        } else if (type == 120) {
            DetailLbl.setCaption(QStringLiteral("Click Here to Record Details of Customers ...."));
            DetailLbl.show();
        } else if (type == 210) {
            DetailLbl.setCaption(QStringLiteral("Click Here to Record Details of Suppliers / Vendors ...."));
            DetailLbl.show();
        } else {
            DetailLbl.hide();
        }
    } else {
        SubTypeRst.setRecordSource(db::Sql("SELECT * from Acclevel2 where typeid=0"));
        Reload(SubTypeRst);
    }
    UpdateSubTypeFrame();
    UpdateAccountFrame();
    if (AddingMainType)
        L2Frame.setEnabled(false);
}

void ModifyAccounts::SubCode_Change()
{
    const QString code = SubCode.text();
    if (!code.isEmpty())
        AccRst.setRecordSource(
            db::Sql("SELECT * from Acclevel3 where level2id=? order by acccode", {CodeValue(code)}));
    else
        AccRst.setRecordSource(db::Sql("SELECT * from Acclevel3 where level2id=0"));
    Reload(AccRst);
    UpdateAccountFrame();
}

void ModifyAccounts::leaveSubTypeRow()
{
    db::Recordset& rs = SubTypeRst.recordset();
    if (!HasCurrentRow(rs) || !rs.IsDirty())
        return;
    if (SubCatCodeTxt.text().isEmpty() || !rs.TryUpdate())
        rs.CancelUpdate();
}

void ModifyAccounts::leaveAccountRow()
{
    db::Recordset& rs = AccRst.recordset();
    if (!HasCurrentRow(rs) || !rs.IsDirty())
        return;
    // A default account is never changed, and an account never loses its name.
    if (AccDefault.value() == forms::CheckBox::vbChecked || AccCodeTxt.text().isEmpty() || !rs.TryUpdate())
        rs.CancelUpdate();
}

// ---- The three levels ----------------------------------------------------------------------

void ModifyAccounts::setLevels()
{
    setRows({.reshow = detail::ReloadAtCode});
    // Main types: the nature picked decides the code (FSList_Change).
    setLevel(1, L1Panel,
             {.rows = &MainTypeRst,
              .key = QStringLiteral("typeid"),
              .listField = QStringLiteral("type"),
              .codeBox = &MainCode,
              .nameBox = &CatCodeTxt,
              .adding = &AddingMainType,
              .started = [this](const QString&) { FSList.setEnabled(true); },
              .firstBox = &FSList,
              .save = [this] { return saveMainType(); },
              .ended =
                  [this] {
                      FSList.setEnabled(false);
                      UpdateSubTypeFrame();
                      UpdateAccountFrame();
                  },
              .noneText = QStringLiteral("There is no main account type to be deleted."),
              .noneTitle = QStringLiteral("No Main Account Type"),
              .remove = [this] { deleteMainType(); }});

    // Pending changes of the main types stay in the batch until their Save; an edit of a sub
    // type or an account is written when another row is chosen, if it would pass its Save.
    setLevel(2, L2Panel,
             {.rows = &SubTypeRst,
              .key = QStringLiteral("Level2ID"),
              .listField = QStringLiteral("L2AccName"),
              .codeBox = &SubCode,
              .nameBox = &SubCatCodeTxt,
              .adding = &AddingSubType,
              .leave = [this](db::Recordset&) { leaveSubTypeRow(); },
              .proposeCode =
                  [this] {
                      return chart::NextSubTypeCode(HighestCode(SubTypeRst.recordset(), QStringLiteral("Level2ID")),
                                                    MainCode.text());
                  },
              .firstBox = &SubCatCodeTxt,
              .save = [this] { return saveSubType(); },
              .ended = [this] { UpdateAccountFrame(); },
              .noneText = QStringLiteral("There is no sub account type to be deleted."),
              .noneTitle = QStringLiteral("No Sub Account Type"),
              .remove = [this] { deleteSubType(); }});

    setLevel(3, L3Panel,
             {.rows = &AccRst,
              .key = QStringLiteral("AccCode"),
              .listField = QStringLiteral("AccName"),
              .codeBox = &AccCode,
              .nameBox = &AccCodeTxt,
              .adding = &AddingAccount,
              .leave = [this](db::Recordset&) { leaveAccountRow(); },
              .proposeCode =
                  [this] {
                      return chart::NextAccountCode(HighestCode(AccRst.recordset(), QStringLiteral("AccCode")),
                                                    SubCode.text());
                  },
              .started =
                  [this](const QString&) {
                      FindBttn.setEnabled(false);
                      AccDefault.setValue(forms::CheckBox::vbUnchecked);
                  },
              .firstBox = &AccCodeTxt,
              .save = [this] { return saveAccount(); },
              .ended = [this] { FindBttn.setEnabled(true); },
              .noneText = QStringLiteral("There is no account to be deleted."),
              .noneTitle = QStringLiteral("No Account Found"),
              .remove = [this] { deleteAccount(); }});

}

void ModifyAccounts::FSList_Change()
{
    if (!AddingMainType)
        return;
    std::optional<int> nature;
    if (FSList.matchedWithList())
        nature = FSList.boundText().toInt();
    QList<chart::MainTypeCode> types;
    if (nature && ::Parent) {
        db::Recordset rs;
        if (rs.TryOpen(db::Sql("SELECT TypeID, NatureID FROM AccLevel1"), ::Parent->Krovconn, db::adOpenStatic,
                       db::adLockReadOnly)) {
            for (int i = 0; i < rs.RecordCount(); ++i) {
                chart::MainTypeCode t;
                t.typeId = rs.ValueAt(i, 0).toLongLong();
                if (const auto n = rs.ValueAt(i, 1).number())
                    t.natureId = static_cast<int>(*n);
                types << t;
            }
        }
    }
    MainCode.setText(chart::NextMainTypeCode(nature, types));
}

bool ModifyAccounts::saveMainType()
{
    db::Recordset& rs = MainTypeRst.recordset();
    if (rs.RecordCount() == 0 && !AddingMainType) {
        Inform(kClickAddFirst, kSaveRefused);
        CatCodeTxt.setFocus();
        return false;
    }
    if (MainCode.text().isEmpty()) {
        Inform(QStringLiteral("Select correct financial statements component to save or you may have added maximum "
                              "number of account types in the selected component."),
               kSaveRefused);
        FSList.setFocus();
        return false;
    }
    if (CatCodeTxt.text().isEmpty()) {
        Inform(QStringLiteral("Enter main account type to save."), kSaveRefused);
        CatCodeTxt.setFocus();
        return false;
    }
    if (AddingMainType && HasCurrentRow(rs)) {
        (void)rs.TrySet(QStringLiteral("typeid"), MainCode.text());
        (void)rs.TrySet(QStringLiteral("type"), CatCodeTxt.text());
        (void)rs.TrySet(QStringLiteral("natureid"), FSList.boundText());
    }
    if (!rs.TryUpdateBatch()) {
        reportWriteFailure(kSaveRefused);
        return false;
    }
    return true;
}

void ModifyAccounts::deleteMainType()
{
    db::Recordset& rs = MainTypeRst.recordset();
    const db::Value code = CodeValue(MainCode.text());
    if (!code.isNull() && chart::IsFixedMainType(code.toLongLong())) {
        Inform(QStringLiteral("This account type cannot be deleted."), kDeleteRefused);
        return;
    }
    if (SubTypeRst.recordset().RecordCount() > 0) {
        Inform(QStringLiteral("There have been sub account types present in this main account type. Delete them "
                              "before deleting it."),
               kDeleteRefused);
        return;
    }
    if (!Confirm(QStringLiteral("Are you sure, you want to delete this selected main account type?")))
        return;
    if (!rs.TryDelete() || !rs.TryUpdateBatch()) {
        reportWriteFailure(kDeleteRefused);
        Reload(MainTypeRst);
        return;
    }
    Reload(MainTypeRst);
    UpdateSubTypeFrame();
    UpdateAccountFrame();
}

bool ModifyAccounts::saveSubType()
{
    db::Recordset& rs = SubTypeRst.recordset();
    const char* refusal = nullptr;
    if (rs.RecordCount() == 0 && !AddingSubType)
        refusal = "Click on Add Button before adding record.";
    else if (SubCode.text().isEmpty())
        refusal = "You have added maximum number of sub account types in the selected main account type.";
    else if (SubCatCodeTxt.text().isEmpty())
        refusal = "Enter sub account type to save.";
    if (refusal) {
        Inform(QString::fromLatin1(refusal), kSaveRefused);
        SubCatCodeTxt.setFocus();
        return false;
    }
    if (!HasCurrentRow(rs)
        || !rs.TryUpdate({QStringLiteral("Level2ID"), QStringLiteral("L2AccName"), QStringLiteral("TypeID")},
                         {SubCode.text(), SubCatCodeTxt.text(), MainCode.text()})) {
        reportWriteFailure(kSaveRefused);
        return false;
    }
    return true;
}

void ModifyAccounts::deleteSubType()
{
    if (AccRst.recordset().RecordCount() > 0) {
        Inform(QStringLiteral("There have been accounts present in this sub account type. Delete them before "
                              "deleting it."),
               kDeleteRefused);
        return;
    }
    if (!Confirm(QStringLiteral("Are you sure, you want to delete this selected sub account type?")))
        return;
    if (!SubTypeRst.recordset().TryDelete())
        reportWriteFailure(kDeleteRefused);
    Reload(SubTypeRst);
    UpdateAccountFrame();
}

bool ModifyAccounts::saveAccount()
{
    db::Recordset& rs = AccRst.recordset();
    if (rs.RecordCount() == 0 && !AddingAccount) {
        Inform(kClickAddFirst, kSaveRefused);
        return false;
    }
    const char* refusal = nullptr;
    if (AccCode.text().isEmpty())
        refusal = "You have added maximum number of accounts in the selected sub account type.";
    else if (AccCodeTxt.text().isEmpty())
        refusal = "Enter account name to save.";
    else if (AccDefault.value() == forms::CheckBox::vbChecked)
        refusal = "This is a default account. You cannot edit it.";
    if (refusal) {
        Inform(QString::fromLatin1(refusal), kSaveRefused);
        AccCodeTxt.setFocus();
        return false;
    }
    chart::DetailBoxes boxes;
    for (int i = 0; i < chart::kDetailBoxes; ++i)
        boxes[i] = AccBox[i].text();
    const db::Params values =
        chart::AccountValues(AccCode.text(), AccCodeTxt.text(), MainCode.text(), SubCode.text(), boxes, false);
    if (!HasCurrentRow(rs) || !rs.TryUpdate(chart::AccountColumns(), values)) {
        reportWriteFailure(kSaveRefused);
        return false;
    }
    return true;
}

void ModifyAccounts::deleteAccount()
{
    db::Recordset& rs = AccRst.recordset();
    if (AccDefault.value() == forms::CheckBox::vbChecked) {
        Inform(QStringLiteral("This is a default account. You cannot delete it."), kDeleteRefused);
        return;
    }
    if (!::Parent || !HasCurrentRow(rs))
        return;
    const QString name = rs[QStringLiteral("AccName")].toString();
    bool hasLines = false;
    if (!chart::AccountHasLedgerLines(::Parent->Krovconn, rs[QStringLiteral("AccCode")].toLongLong(), &hasLines)) {
        reportWriteFailure(kDeleteRefused);
        return;
    }
    if (hasLines) {
        Inform(QStringLiteral("There have been ledger entries recorded for the selected account, ") + name
                   + QLatin1Char('.'),
               kDeleteRefused);
        return;
    }
    if (!Confirm(QStringLiteral("Are you sure, you want to delete this selected account, ") + name
                 + QLatin1Char('?')))
        return;
    if (!rs.TryDelete())
        reportWriteFailure(kDeleteRefused);
    Reload(AccRst);
}

void ModifyAccounts::FindBttn_Click()
{
    if (!::Parent)
        return;
    ::Parent->CAType = 1;
    OpenAccountFinder({&MainTypeRst, &L1List, &SubTypeRst, &L2List, &SubCode, &AccRst, &L3List});
}

void ModifyAccounts::PrintBttn_Click(int index)
{
    // A pane whose code box is empty has nothing to print.
    if (index == 0)
        app::ShowLayout(QStringLiteral("AccList"));
    else if (index == 1 && !MainCode.text().isEmpty())
        app::ShowLayout(QStringLiteral("AccList"), {.keys = {detail::CodeValue(MainCode.text())}});
    else if (index == 2 && !MainCode.text().isEmpty() && !SubCode.text().isEmpty())
        app::ShowLayout(QStringLiteral("AccList"),
                        {.keys = {detail::CodeValue(MainCode.text()), detail::CodeValue(SubCode.text())}});
}

void ModifyAccounts::DetailLbl_Click()
{
    const QString code = MainCode.text();
    // The party editor takes this window's place: it closes this one as it loads. It is
    // opened after the right the Maintain menu checks for it.
    const auto allowed = [](const char* window) {
        return ::Parent && app::WindowRightsCheck(QString::fromLatin1(window));
    };
    if (code == QLatin1String("110")) {
        if (allowed("ModifyBanks"))
            forms::showModal<ModifyBanks>();
    } else if (code == QLatin1String("120")) {
        if (allowed("ModifyCustomers"))
            forms::showModal<ModifyCustomers>();
    } else if (code == QLatin1String("210")) {
        if (allowed("ModifySuppliers"))
            forms::showModal<ModifySuppliers>();
    }
}

void registerMastersChartWindows()
{
    app::RegisterModal<ModifyAccounts>(QStringLiteral("ModifyAccounts"));
}

} // namespace masters
