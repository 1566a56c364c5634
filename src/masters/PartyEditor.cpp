#include "masters/PartyEditor.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "masters/AccountFinder.h"
#include "masters/ChartRules.h"
#include "masters/ModifyAccounts.h"
#include "masters/PartyForms.h"

#include "documents/TextColumns.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

namespace masters {

using forms::CheckBox;
using forms::CommandButton;
using forms::DataControl;
using forms::DropPendingEdits;
using forms::MsgBox;
using forms::MultiLineTextBox;
using forms::TextBox;
using forms::px;
using forms::vbInformation;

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
    : detail::ChartEditor(parent),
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

    TitleLbl.setText(QString::fromUtf8(t.heading));
    L2Frame.setCaption(QString::fromUtf8(t.typeFrame));
    SubCatCodeLbl.setText(QString::fromUtf8(t.typeLabel));
    L3Frame.setCaption(QString::fromUtf8(t.accountFrame));
    SCFrame.setText(QString::fromUtf8(t.keyHint));

    // The account boxes and their captions stay hidden until the editor lays out its fields
    // (layOutFields); those it leaves out keep their stored values.
    for (int i = 0; i < AccountBoxes::kCount; ++i)
        forms::nameHidden(L3Frame, {NAMED_AT(AccBox, i), NAMED_AT(AccBoxLbl, i)});
    for (CommandButton& b : PrintBttn)
        b.setCaption(QStringLiteral("Chart"));
    forms::nameHidden(*this, {NAMED_AT(PrintBttn, 0)});  // the account editor's whole chart; no party editor has it

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    SubCode.setLocked(true);
    SubCode.setFocusPolicy(Qt::ClickFocus);
    AccCode.setLocked(true);
    AccCode.setFocusPolicy(Qt::ClickFocus);

    L2Panel.layOut(detail::ListPlace::Above,
                   {{NAMED(SubCodeLbl), NAMED(SubCode)}, {NAMED(SubCatCodeLbl), NAMED(SubCatCodeTxt)}},
                   {NAMED_AT(PrintBttn, 1)});
    forms::nameHidden(L3Frame, {NAMED(AccDefault)});
    forms::GridRows(*this, forms::kStyleSpacing)
        .row({forms::span(NAMED(TitleLbl), 2)})
        .row({NAMED(L2Frame), NAMED(L3Frame)})
        .row({forms::span(NAMED(SCFrame), 2)})
        .stretchColumns({0}, 1)
        .stretchColumns({1}, 3);

    AccDefault.setDataSource(AccRst);
    AccDefault.setDataField(QStringLiteral("Default"));
    AccBox.bind(AccRst);

    setLevels();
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
        row.push_back({NAMED_AT(AccBoxLbl, i), NAMED_AT(AccBox, i)});
    return row;
}

void PartyEditor::layOutFields(const std::vector<FieldRow>& rows)
{
    const auto widget = [](const forms::Named& n) { return static_cast<QWidget*>(n.objects.front()); };
    std::vector<FieldRow> all;
    all.push_back({{NAMED(AccCodeLbl), NAMED(AccCode)}});
    // The name across the row, as wide as a party's name.
    all.push_back({{NAMED(AccCodeTxtLbl), NAMED(AccCodeTxt), std::nullopt, true}});
    all.insert(all.end(), rows.begin(), rows.end());

    forms::GridRows fields;
    std::vector<QWidget*> shown;  // in the order of the tab order
    int r = 0;
    for (const FieldRow& row : all) {
        int c = 0;
        for (const FieldCell& cell : row) {
            fields.at(r, c++, {cell.caption});
            if (cell.button)
                fields.at(r, c++, {forms::hbox({forms::stretch(cell.box), *cell.button})});
            else if (cell.wholeRow)
                fields.at(r, c++, {forms::span(cell.box, 3)});
            else
                fields.at(r, c++, {cell.box});
            fields.stretchColumns({c - 1});
            widget(cell.box)->setMinimumWidth(px(cell.wholeRow ? documents::kPartyNameBoxWidth
                                                 : cell.button ? kPartyBoxTwips - kPartyButtonTwips
                                                               : kPartyBoxTwips));
            shown.push_back(widget(cell.caption));
            shown.push_back(widget(cell.box));
            if (cell.button)
                shown.push_back(widget(*cell.button));
        }
        ++r;
    }

    L3List.setMinimumWidth(px(kPartyListTwips));  // the names whole
    L3Panel.grid()
        .row({forms::hbox({forms::stretch(NAMED(L3List), 1), forms::stretch(fields.layout(), 3)})})
        .row({forms::hbox({NAMED(AddBttn3), NAMED(SaveBttn3), NAMED(CancelBttn3), NAMED(DelBttn3), NAMED(FindBttn),
                           NAMED_AT(PrintBttn, 2)})});

    // The list at the left, then the fields at its right (the boxes were placed, hidden, before
    // the list).
    QList<QWidget*> order{&L3List};
    for (QWidget* w : shown) {
        w->setVisible(true);
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    }
    forms::tabOrder(order);
    // Every control is named and placed now: the handlers of the editor (and of its subclass,
    // whose constructor runs this) are connected.
    ConnectHandlers(this);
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

// ---- The two levels ----------------------------------------------------------------------------

void PartyEditor::setLevels()
{
    const PartyTexts& t = TextsOf(kind_);
    // Moving to another row drops what was typed into the row left: nothing reaches the
    // database without the checks of Save.
    setRows({.reshow = detail::ReloadAtCode, .leave = DropPendingEdits});
    setLevel(2, L2Panel,
             {.rows = &SubTypeRst,
              .key = QStringLiteral("Level2ID"),
              .listField = QStringLiteral("L2AccName"),
              .codeBox = &SubCode,
              .nameBox = &SubCatCodeTxt,
              .adding = &AddingSubType,
              .proposeCode =
                  [this] {
                      return chart::NextSubTypeCode(
                          detail::HighestCode(SubTypeRst.recordset(), QStringLiteral("Level2ID")),
                          QString::number(mainType()));
                  },
              .firstBox = &SubCatCodeTxt,
              .save = [this] { return saveSubType(); },
              .ended = [this] { UpdatePartyFrame(); },
              .noneText = QString::fromLatin1(kNoType),
              .noneTitle = QString::fromLatin1(kNoTypeTitle),
              .remove = [this] { deleteSubType(); }});

    setLevel(3, L3Panel,
             {.rows = &AccRst,
              .key = QStringLiteral("AccCode"),
              .listField = QStringLiteral("AccName"),
              .codeBox = &AccCode,
              .nameBox = &AccCodeTxt,
              .adding = &AddingAccount,
              .proposeCode =
                  [this] {
                      return chart::NextAccountCode(detail::HighestCode(AccRst.recordset(), QStringLiteral("AccCode")),
                                                    SubCode.text());
                  },
              .fillNew = [this](const QString&) { AccBox.setText(12, QStringLiteral("0")); },
              .started =
                  [this](const QString&) {
                      AccDefault.setValue(CheckBox::vbUnchecked);
                      addFocus()->setFocus();
                  },
              .save = [this] { return saveAccount(); },
              .noneText = QString::fromUtf8(t.noAccount),
              .noneTitle = QString::fromUtf8(t.noAccountTitle),
              .remove = [this] { deleteAccount(); }});

}

bool PartyEditor::saveSubType()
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
        return false;
    }
    if (!detail::HasCurrentRow(rs))
        return false;
    const db::Status s = rs.TryUpdate({QStringLiteral("level2id"), QStringLiteral("l2accname"), QStringLiteral("typeid")},
                                      {e.subCode, e.name, mainType()});
    if (!s) {
        detail::ReportWriteFailure(s, QString::fromLatin1(kCannotSave));
        return false;
    }
    return true;
}

void PartyEditor::deleteSubType()
{
    db::Recordset& rs = SubTypeRst.recordset();
    if (!detail::HasCurrentRow(rs))
        return;
    if (AccRst.recordset().RecordCount() >= 1) {
        MsgBox(QString::fromUtf8(TextsOf(kind_).typeHasAccounts), vbInformation, QString::fromLatin1(kCannotDelete));
        return;
    }
    if (detail::ConfirmAndDelete(SubTypeRst, QString::fromLatin1(kDeleteTypeQuestion)))
        UpdatePartyFrame();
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

bool PartyEditor::saveAccount()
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
        return false;
    }
    if (!detail::HasCurrentRow(rs))
        return false;
    const db::Status s = rs.TryUpdate(chart::AccountColumns(), PartyAccountValues(kind_, e));
    if (!s) {
        detail::ReportWriteFailure(s, QString::fromLatin1(kCannotSave));
        return false;
    }
    return true;
}

void PartyEditor::deleteAccount()
{
    const PartyTexts& t = TextsOf(kind_);
    db::Recordset& rs = AccRst.recordset();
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
    (void)detail::ConfirmAndDelete(AccRst, QString::fromUtf8(t.deleteQuestion) + name + QLatin1Char('?'));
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

} // namespace masters
