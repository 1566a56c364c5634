#include "masters/PartyEditor.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "masters/AccountFinder.h"
#include "masters/ChartRules.h"
#include "masters/ModifyAccounts.h"
#include "masters/PartyForms.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace masters {

using forms::CheckBox;
using forms::CommandButton;
using forms::DataControl;
using forms::DropPendingEdits;
using forms::MsgBox;
using forms::MultiLineTextBox;
using forms::TextBox;
using forms::name;
using forms::px;
using forms::vbCtrlMask;
using forms::vbInformation;
using forms::vbKeyA;
using forms::vbKeyEscape;
using forms::vbYes;
using forms::vbYesNo;

namespace {

// The least widths that keep the list's names and every box readable, in twips.
constexpr int kPartyListTwips = 2400;
constexpr int kPartyBoxTwips = 2100;
constexpr int kPartyButtonTwips = 300;  // room a ".." beside a list box takes from it

} // namespace

// ---- AccountBoxes -----------------------------------------------------------------------------

AccountBoxes::AccountBoxes()
{
    for (int i = 0; i < kCount; ++i) {
        if (isMultiLine(i))
            widgets_[static_cast<size_t>(i)] = std::make_unique<MultiLineTextBox>();
        else
            widgets_[static_cast<size_t>(i)] = std::make_unique<TextBox>();
        name(*widgets_[static_cast<size_t>(i)], "AccBox", i);
    }
}

AccountBoxes::~AccountBoxes() = default;

const char* AccountBoxes::column(int index)
{
    static const char* const columns[kCount] = {"Contact", "Address", "Branch", "AccountTitle", "AccountNo",
                                                "Phone", "Mobile", "Fax", "EMail", "Website",
                                                "SalesTaxRegnNo", "NTN", "CreditLimit", "CreditTerms", "Remarks"};
    return columns[index];
}

TextBox& AccountBoxes::line(int index) { return static_cast<TextBox&>((*this)[index]); }
MultiLineTextBox& AccountBoxes::multi(int index) { return static_cast<MultiLineTextBox&>((*this)[index]); }

QString AccountBoxes::text(int index) const
{
    QWidget* w = widgets_[static_cast<size_t>(index)].get();
    return isMultiLine(index) ? static_cast<MultiLineTextBox*>(w)->text() : static_cast<TextBox*>(w)->text();
}

void AccountBoxes::setText(int index, const QString& text)
{
    if (isMultiLine(index))
        multi(index).setText(text);
    else
        line(index).setText(text);
}

void AccountBoxes::bind(DataControl& source)
{
    for (int i = 0; i < kCount; ++i) {
        const QString field = QString::fromLatin1(column(i));
        if (isMultiLine(i)) {
            multi(i).setDataSource(source);
            multi(i).setDataField(field);
        } else {
            line(i).setDataSource(source);
            line(i).setDataField(field);
        }
    }
}

void AccountBoxes::selectWhole(int index)
{
    if (isMultiLine(index))
        multi(index).selectWhole();
    else
        line(index).selectWhole();
}

// ---- PartyEditor ------------------------------------------------------------------------------

PartyEditor::PartyEditor(PartyKind kind, QWidget* parent)
    : ModalWindow(parent),
      SubTypeRst(QStringLiteral("SubTypeRst"), db::adLockOptimistic,
                 db::Sql("SELECT * from acclevel2 where typeid=? order by level2id", {MainTypeOf(kind)})),
      AccRst(QStringLiteral("AccRst"), db::adLockOptimistic,
             db::Sql("SELECT * from AccLevel3 where acccode=0 order by acccode")),
      kind_(kind)
{
    const PartyTexts& t = TextsOf(kind);
    setObjectName(QString::fromLatin1(t.windowName));
    setWindowTitle(QString::fromUtf8(t.caption));
    setClientSizeTwips(15000, 9000);  // fits a 1024 x 768 screen with every box readable
    setKeyPreview(true);

    TitleLbl.setText(QString::fromUtf8(t.heading));
    L2Frame.setCaption(QString::fromUtf8(t.typeFrame));
    SubCatCodeLbl.setText(QString::fromUtf8(t.typeLabel));
    L3Frame.setCaption(QString::fromUtf8(t.accountFrame));
    SCFrame.setText(QString::fromUtf8(t.keyHint));

    name(TitleLbl, "TitleLbl", this);
    name(L2Frame, "L2Frame", this);
    name(L2List, "L2List", &L2Frame);
    name(SubCodeLbl, "SubCodeLbl", &L2Frame);
    name(SubCode, "SubCode", &L2Frame);
    name(SubCatCodeLbl, "SubCatCodeLbl", &L2Frame);
    name(SubCatCodeTxt, "SubCatCodeTxt", &L2Frame);
    name(AddBttn2, "AddBttn2", &L2Frame);
    name(SaveBttn2, "SaveBttn2", &L2Frame);
    name(CancelBttn2, "CancelBttn2", &L2Frame);
    name(DelBttn2, "DelBttn2", &L2Frame);
    name(L3Frame, "L3Frame", this);
    name(L3List, "L3List", &L3Frame);
    name(AddBttn3, "AddBttn3", &L3Frame);
    name(SaveBttn3, "SaveBttn3", &L3Frame);
    name(CancelBttn3, "CancelBttn3", &L3Frame);
    name(DelBttn3, "DelBttn3", &L3Frame);
    name(FindBttn, "FindBttn", &L3Frame);
    name(SCFrame, "SCFrame", this);
    name(AccCodeLbl, "AccCodeLbl", &L3Frame);
    name(AccCode, "AccCode", &L3Frame);
    name(AccCodeTxtLbl, "AccCodeTxtLbl", &L3Frame);
    name(AccCodeTxt, "AccCodeTxt", &L3Frame);
    name(AccDefault, "AccDefault", &L3Frame);
    nameArray(AccBoxLbl, "AccBoxLbl", &L3Frame);
    for (int i = 0; i < AccountBoxes::kCount; ++i) {
        AccBox[i].setParent(&L3Frame);
        AccBox[i].setVisible(false);
        AccBoxLbl[static_cast<size_t>(i)].setVisible(false);
    }
    nameArray(PrintBttn, "PrintBttn");
    for (CommandButton& b : PrintBttn)
        b.setCaption(QStringLiteral("Chart"));
    PrintBttn[0].setParent(this);
    PrintBttn[0].setVisible(false);  // the account editor's whole chart; no party editor has it
    PrintBttn[1].setParent(&L2Frame);
    PrintBttn[2].setParent(&L3Frame);

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    SubCode.setLocked(true);
    SubCode.setFocusPolicy(Qt::ClickFocus);
    AccCode.setLocked(true);
    AccCode.setFocusPolicy(Qt::ClickFocus);
    AccDefault.setVisible(false);

    // The type pane.
    {
        auto* g = new QGridLayout(&L2Frame);
        g->addWidget(&L2List, 0, 0, 1, 2);
        g->addWidget(&SubCodeLbl, 1, 0);
        g->addWidget(&SubCode, 1, 1);
        g->addWidget(&SubCatCodeLbl, 2, 0);
        g->addWidget(&SubCatCodeTxt, 2, 1);
        auto* row = new QHBoxLayout;
        for (CommandButton* b : {&AddBttn2, &SaveBttn2, &CancelBttn2, &DelBttn2, &PrintBttn[1]})
            row->addWidget(b);
        g->addLayout(row, 3, 0, 1, 2);
    }
    auto* top = new QGridLayout(this);
    top->addWidget(&TitleLbl, 0, 0, 1, 2);
    top->addWidget(&L2Frame, 1, 0);
    top->addWidget(&L3Frame, 1, 1);
    top->addWidget(&SCFrame, 2, 0, 1, 2);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 3);

    L2List.setRowSource(SubTypeRst);
    L2List.setListField(QStringLiteral("L2AccName"));
    L2List.setBoundColumn(QStringLiteral("Level2ID"));
    L2List.followRowOf(SubTypeRst, QStringLiteral("Level2ID"));
    SubCode.setDataSource(SubTypeRst);
    SubCode.setDataField(QStringLiteral("Level2ID"));
    SubCatCodeTxt.setDataSource(SubTypeRst);
    SubCatCodeTxt.setDataField(QStringLiteral("L2AccName"));

    L3List.setRowSource(AccRst);
    L3List.setListField(QStringLiteral("AccName"));
    L3List.setBoundColumn(QStringLiteral("AccCode"));
    L3List.followRowOf(AccRst, QStringLiteral("AccCode"));
    AccCode.setDataSource(AccRst);
    AccCode.setDataField(QStringLiteral("AccCode"));
    AccCodeTxt.setDataSource(AccRst);
    AccCodeTxt.setDataField(QStringLiteral("AccName"));
    AccDefault.setDataSource(AccRst);
    AccDefault.setDataField(QStringLiteral("Default"));
    AccBox.bind(AccRst);

    ConnectHandlers(this);
}

PartyEditor::~PartyEditor() = default;

void PartyEditor::setBoxCaption(int index, const char* caption)
{
    AccBoxLbl[static_cast<size_t>(index)].setText(QString::fromUtf8(caption));
}

PartyEditor::FieldRow PartyEditor::boxes(std::initializer_list<int> indexes)
{
    FieldRow row;
    for (int i : indexes)
        row.push_back({&AccBoxLbl[static_cast<size_t>(i)], &AccBox[i], nullptr});
    return row;
}

void PartyEditor::layOutFields(const std::vector<FieldRow>& rows)
{
    auto* v = new QVBoxLayout(&L3Frame);
    auto* upper = new QHBoxLayout;
    L3List.setMinimumWidth(px(kPartyListTwips));  // the names whole
    upper->addWidget(&L3List, 1);
    auto* g = new QGridLayout;
    upper->addLayout(g, 3);
    v->addLayout(upper);
    auto* buttons = new QHBoxLayout;
    for (CommandButton* b : {&AddBttn3, &SaveBttn3, &CancelBttn3, &DelBttn3, &FindBttn, &PrintBttn[2]})
        buttons->addWidget(b);
    v->addLayout(buttons);

    std::vector<FieldRow> all;
    all.push_back({{&AccCodeLbl, &AccCode, nullptr}});
    all.push_back({{&AccCodeTxtLbl, &AccCodeTxt, nullptr}});
    all.insert(all.end(), rows.begin(), rows.end());

    QWidget* previous = nullptr;
    auto chain = [this, &previous](QWidget* w) {
        if (w->focusPolicy() & Qt::TabFocus) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    };
    int r = 0;
    for (const FieldRow& row : all) {
        int c = 0;
        for (const FieldCell& cell : row) {
            g->addWidget(cell.caption, r, c++);
            cell.caption->setVisible(true);
            if (cell.button) {
                auto* pair = new QHBoxLayout;
                pair->addWidget(cell.box, 1);
                pair->addWidget(cell.button);
                g->addLayout(pair, r, c++);
            } else {
                g->addWidget(cell.box, r, c++);
            }
            g->setColumnStretch(c - 1, 1);
            cell.box->setMinimumWidth(px(cell.button ? kPartyBoxTwips - kPartyButtonTwips : kPartyBoxTwips));
            cell.box->setVisible(true);
            chain(cell.box);
            if (cell.button)
                chain(cell.button);
        }
        ++r;
    }
}

// ---- Loading and closing ------------------------------------------------------------------------

void PartyEditor::Form_Load()
{
    // This editor takes the place of the account editor whose details link opened it.
    if (ModifyAccounts* accounts = ModifyAccounts::loadedInstance())
        accounts->unload();
    openLists();
    AddingSubType = false;
    AddingAccount = false;
    (void)SubTypeRst.tryRefresh();
    // No type (or a first type whose code the box already showed): list its parties all the same.
    if (!AccRst.recordset().IsOpen())
        SubCode_Change();
    UpdatePartyFrame();
}

void PartyEditor::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)AccRst.tryRefresh();
    (void)SubTypeRst.tryRefresh();
}

void PartyEditor::Form_Unload(bool& cancel)
{
    SubTypeRst.close();
    AccRst.close();
    closeLists();
    if (::Parent)
        ::Parent->AccTimer.setEnabled(true);
}

void PartyEditor::UpdatePartyFrame()
{
    const db::Recordset& rs = SubTypeRst.recordset();
    if (!rs.IsOpen())
        return;
    const bool any = rs.RecordCount() >= 1;
    L3Frame.setEnabled(any);
    SCFrame.setVisible(any);
}

// ---- Lists ------------------------------------------------------------------------------------

// Moving to another row drops what was typed into the row left: nothing reaches the database
// without the checks of Save.
void PartyEditor::L2List_Click()
{
    MoveToChosen(L2List, SubTypeRst, QStringLiteral("Level2ID"), DropPendingEdits);
}

void PartyEditor::L3List_Click()
{
    MoveToChosen(L3List, AccRst, QStringLiteral("AccCode"), DropPendingEdits);
}

// The name boxes and the account boxes select their whole text on entry.
void PartyEditor::AccCodeTxt_GotFocus() { AccCodeTxt.selectWhole(); }
void PartyEditor::SubCatCodeTxt_GotFocus() { SubCatCodeTxt.selectWhole(); }
void PartyEditor::AccBox_GotFocus(int index) { AccBox.selectWhole(index); }

void PartyEditor::SubCode_Change()
{
    const QString code = SubCode.text();
    if (code.isEmpty())
        AccRst.setRecordSource(db::Sql("SELECT * from Acclevel3 where level2id=0"));
    else
        AccRst.setRecordSource(
            db::Sql("SELECT * from Acclevel3 where level2id=? order by acccode", {detail::CodeValue(code)}));
    (void)AccRst.tryRefresh();
    UpdatePartyFrame();
}

// ---- The type pane ------------------------------------------------------------------------------

void PartyEditor::AddBttn2_Click()
{
    db::Recordset& rs = SubTypeRst.recordset();
    const std::optional<std::int64_t> highest =
        rs.RecordCount() > 0 ? detail::HighestCode(rs, QStringLiteral("Level2ID")) : std::nullopt;
    if (!rs.TryAddNew())
        return;
    SubCode.setText(chart::NextSubTypeCode(highest, QString::number(mainType())));
    AddingSubType = true;
    L3Frame.setEnabled(false);
    L2List.setEnabled(false);
    AddBttn2.setEnabled(false);
    DelBttn2.setEnabled(false);
    SubCatCodeTxt.setFocus();
}

void PartyEditor::endTypeEdit()
{
    L2List.setEnabled(true);
    AddBttn2.setEnabled(true);
    DelBttn2.setEnabled(true);
    UpdatePartyFrame();
    L2List.setFocus();
    AddingSubType = false;
}

void PartyEditor::SaveBttn2_Click()
{
    db::Recordset& rs = SubTypeRst.recordset();
    SubTypeEntry e;
    e.hasRows = rs.RecordCount() > 0;
    e.adding = AddingSubType;
    e.subCode = SubCode.text();
    e.name = SubCatCodeTxt.text();
    if (const std::optional<Refusal> r = CheckSubTypeSave(kind_, e)) {
        MsgBox(r->message, vbInformation, QString::fromLatin1(kCannotSave));
        SubCatCodeTxt.setFocus();
        return;
    }
    if (!detail::HasCurrentRow(rs))
        return;
    const db::Status s = rs.TryUpdate({QStringLiteral("level2id"), QStringLiteral("l2accname"), QStringLiteral("typeid")},
                                      {e.subCode, e.name, mainType()});
    if (!s)
        return detail::ReportWriteFailure(s, QString::fromLatin1(kCannotSave));
    endTypeEdit();
}

void PartyEditor::CancelBttn2_Click()
{
    db::Recordset& rs = SubTypeRst.recordset();
    if (rs.RecordCount() < 1)
        return;
    if (AddingSubType) {
        (void)SubTypeRst.tryRefresh();
    } else {
        const db::Value code = detail::CodeValue(SubCode.text());
        (void)SubTypeRst.tryRefresh();
        (void)rs.TryFind(QStringLiteral("level2id = ?"), {code});
    }
    endTypeEdit();
}

void PartyEditor::DelBttn2_Click()
{
    db::Recordset& rs = SubTypeRst.recordset();
    if (rs.RecordCount() < 1) {
        MsgBox(QString::fromLatin1(kNoType), vbInformation, QString::fromLatin1(kNoTypeTitle));
        return;
    }
    if (!detail::HasCurrentRow(rs))
        return;
    if (AccRst.recordset().RecordCount() >= 1) {
        MsgBox(QString::fromUtf8(TextsOf(kind_).typeHasAccounts), vbInformation, QString::fromLatin1(kCannotDelete));
        return;
    }
    if (MsgBox(QString::fromLatin1(kDeleteTypeQuestion), vbYesNo, QString::fromLatin1(kDeleteConfirmation)) != vbYes)
        return;
    const db::Status s = rs.TryDelete();
    if (!s)
        return detail::ReportWriteFailure(s, QString::fromLatin1(kCannotDelete));
    (void)SubTypeRst.tryRefresh();
    UpdatePartyFrame();
}

// ---- The party pane -----------------------------------------------------------------------------

void PartyEditor::AddBttn3_Click()
{
    db::Recordset& rs = AccRst.recordset();
    const std::optional<std::int64_t> highest =
        rs.RecordCount() > 0 ? detail::HighestCode(rs, QStringLiteral("AccCode")) : std::nullopt;
    if (!rs.TryAddNew())
        return;
    AccCode.setText(chart::NextAccountCode(highest, SubCode.text()));
    AddingAccount = true;
    AccBox.setText(12, QStringLiteral("0"));
    L2Frame.setEnabled(false);
    L3List.setEnabled(false);
    AddBttn3.setEnabled(false);
    DelBttn3.setEnabled(false);
    AccDefault.setValue(CheckBox::vbUnchecked);
    addFocus()->setFocus();
}

void PartyEditor::endAccountEdit(QWidget* focus)
{
    L3List.setEnabled(true);
    AddBttn3.setEnabled(true);
    DelBttn3.setEnabled(true);
    L2Frame.setEnabled(true);
    focus->setFocus();
    AddingAccount = false;
}

void PartyEditor::focusRefused(SaveFocus focus)
{
    switch (focus) {
    case SaveFocus::Name:
        AccCodeTxt.setFocus();
        break;
    case SaveFocus::CreditLimit:
        AccBox[12].setFocus();
        break;
    default:
        break;
    }
}

void PartyEditor::SaveBttn3_Click()
{
    db::Recordset& rs = AccRst.recordset();
    AccountEntry e;
    e.hasRows = rs.RecordCount() > 0;
    e.adding = AddingAccount;
    e.accCode = AccCode.text();
    e.accName = AccCodeTxt.text();
    e.subCode = SubCode.text();
    e.isDefault = AccDefault.value() == CheckBox::vbChecked;
    for (int i = 0; i < AccountBoxes::kCount; ++i)
        e.boxes[static_cast<size_t>(i)] = AccBox.text(i);
    readPickLists(e);
    if (const std::optional<Refusal> r = CheckAccountSave(kind_, e)) {
        MsgBox(r->message, vbInformation, QString::fromLatin1(kCannotSave));
        focusRefused(r->focus);
        return;
    }
    if (!detail::HasCurrentRow(rs))
        return;
    const db::Status s = rs.TryUpdate(chart::AccountColumns(), PartyAccountValues(kind_, e));
    if (!s)
        return detail::ReportWriteFailure(s, QString::fromLatin1(kCannotSave));
    endAccountEdit(&AddBttn3);
}

void PartyEditor::CancelBttn3_Click()
{
    db::Recordset& rs = AccRst.recordset();
    if (rs.RecordCount() < 1)
        return;
    if (AddingAccount) {
        (void)AccRst.tryRefresh();
    } else {
        const db::Value code = detail::CodeValue(AccCode.text());
        (void)AccRst.tryRefresh();
        (void)rs.TryFind(QStringLiteral("Acccode = ?"), {code});
    }
    endAccountEdit(&L3List);
}

void PartyEditor::DelBttn3_Click()
{
    const PartyTexts& t = TextsOf(kind_);
    db::Recordset& rs = AccRst.recordset();
    if (rs.RecordCount() < 1) {
        MsgBox(QString::fromUtf8(t.noAccount), vbInformation, QString::fromUtf8(t.noAccountTitle));
        return;
    }
    if (!detail::HasCurrentRow(rs))
        return;
    if (AccDefault.value() == CheckBox::vbChecked) {
        MsgBox(QString::fromLatin1(kDefaultNoDelete), vbInformation, QString::fromLatin1(kCannotDelete));
        return;
    }
    const QString name = rs.Get(QStringLiteral("AccName")).toString();
    const db::Value code = detail::CodeValue(AccCode.text());
    bool lines = false;
    if (!code.isNull() && !chart::AccountHasLedgerLines(::Parent->Krovconn, code.toLongLong(), &lines))
        return;
    if (lines) {
        MsgBox(QString::fromLatin1(kLedgerLines) + name + QLatin1Char('.'), vbInformation,
               QString::fromLatin1(kCannotDelete));
        return;
    }
    if (MsgBox(QString::fromUtf8(t.deleteQuestion) + name + QLatin1Char('?'), vbYesNo,
               QString::fromLatin1(kDeleteConfirmation))
        != vbYes)
        return;
    const db::Status s = rs.TryDelete();
    if (!s)
        return detail::ReportWriteFailure(s, QString::fromLatin1(kCannotDelete));
    (void)AccRst.tryRefresh();
}

void PartyEditor::FindBttn_Click()
{
    ::Parent->CAType = static_cast<std::uint8_t>(mainType());
    OpenAccountFinder({nullptr, nullptr, &SubTypeRst, &L2List, &SubCode, &AccRst, &L3List});
}

void PartyEditor::PrintBttn_Click(int index)
{
    const QString main = QString::number(mainType());
    if (index == 1) {
        app::ShowLayout(QStringLiteral("AccList"), {.keys = {detail::CodeValue(main)}});
    } else if (index == 2) {
        // The current type only; with no type shown there is nothing to print.
        if (SubCode.text().isEmpty())
            return;
        app::ShowLayout(QStringLiteral("AccList"),
                        {.keys = {detail::CodeValue(main), detail::CodeValue(SubCode.text())}});
    }
}

// ---- Keys ---------------------------------------------------------------------------------------

void PartyEditor::Form_KeyDown(int& keyCode, int shift)
{
    if (!L3Frame.isEnabled())
        return;
    if (keyCode == vbKeyA + ('N' - 'A') && shift == vbCtrlMask) {
        keyCode = 0;
        if (AddBttn3.isEnabled())
            AddBttn3_Click();
    } else if (keyCode == vbKeyA + ('S' - 'A') && shift == vbCtrlMask) {
        keyCode = 0;
        SaveBttn3_Click();
    } else if (keyCode == vbKeyEscape) {
        keyCode = 0;
        CancelBttn3_Click();
    }
}

} // namespace masters
