#include "vouchers/GeneralJournal.h"

#include "vouchers/VoucherPrinting.h"
#include "vouchers/VoucherValidation.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/TextColumns.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include <algorithm>

namespace vouchers {

using documents::AccountListSql;
using documents::AccountPick;
using documents::AccountQuery;
using documents::kCustomerType;
using documents::kSupplierType;
using documents::PartyPick;
using documents::PickRow;

namespace {

constexpr int kJournalGridTarget = 1;
constexpr int kJournalPartyTarget = 3;
constexpr int kJournalListWidth = 7680;    // twips: the account list beside the grid
constexpr int kJournalListHeight = 3660;
constexpr int kJournalRowsUnderList = 6;   // the list opens under the first six rows shown
// The margins the style gives the layout of a frame (9 pixels), and the gap before the print
// buttons, in twips.
constexpr int kJournalFrameMargin = 135;
constexpr forms::Spacing kJournalFramed{.left = kJournalFrameMargin, .top = kJournalFrameMargin,
                                        .right = kJournalFrameMargin, .bottom = kJournalFrameMargin};
constexpr int kPrintButtonsGap = 240;

bool journalTicked(const forms::CheckBox& box)
{
    return box.value() == forms::CheckBox::vbChecked;
}

} // namespace

GeneralJournal::GeneralJournal(QWidget* parent)
    : DocumentFormShell(SetupOf(kJournalType), parent),
      SubTran(QStringLiteral("SubTran"), db::adLockBatchOptimistic,
              db::Sql("SELECT * FROM SubTransactions where TranNo=0")),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic, AccountListSql({})),
      AccCodesParty(QStringLiteral("AccCodesParty"), db::adLockBatchOptimistic,
                    AccountListSql({kCustomerType, kSupplierType})),
      picker_(AccountPick(), AccCodeList, AccCodes, AccCodeTxt, IListTimer, PickFocus),
      partyPicker_(PartyPick(), PartyList, AccCodesParty, AccCodeTxtParty, PListTimer, PartyPickFocus),
      lines_(Grid, picker_, *this, kJournalRowsUnderList, kJournalListWidth)
{
    layoutControls();
    forms::ConnectHandlers(this);
    // Header boxes select their whole text on entry (the party code box does it as a picker).
    selectWholeOnEntry({&DocNo, &Desc, &D1, &PartyNameTxt, &PartyAddress, &PartyTel});

    picker_.setListHeight(kJournalListHeight);
    picker_.setGrid({.id = kJournalGridTarget,
                     .take =
                         [this](const PickRow& row) {
                             Grid.setCol(kJournalAccCode);
                             Grid.column(kJournalAccCode).setText(row.code);
                             Grid.column(kJournalAccName).setText(row.name);
                         },
                     .focus = [this] { Grid.setFocus(Qt::OtherFocusReason); },
                     .control = &Grid,
                     .codeColumn = kJournalAccCode});
    partyPicker_.addBox({.id = kJournalPartyTarget,
                         .code = &PartyCodeTxt,
                         .name = &PartyNameTxt,
                         .query = AccountQuery({kCustomerType, kSupplierType}),
                         .onLookup = {},
                         .afterChange = {},
                         .details = {&PartyAddress, &PartyTel},
                         .under = &PartyFrame});
}

GeneralJournal::~GeneralJournal()
{
    // The grid lets go of its rows before the data control holding them goes.
    Grid.setDataSource(nullptr);
}

VoucherSession GeneralJournal::session() const
{
    return documents::DocumentSessionOf(*::Parent);
}

// ---- Building the window ------------------------------------------------------------------

void GeneralJournal::layoutControls()
{
    // The containers are filled first and placed last, so that the focus takes the header, the
    // party block, the lines and the bottom row in that order.

    // The voucher's own header.
    forms::GridRows(Header)
        .row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)})
        .row({NAMED(EmpLbl), forms::span(NAMED(EmpList), 3)})
        .row({NAMED(JobLbl), forms::span(NAMED(JobList), 3)})
        .row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)})
        .stretchColumns({1, 3});
    DocNo.setAlignment(Qt::AlignCenter);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));

    // The party block, always shown.
    forms::GridRows(PartyFrame, kJournalFramed)
        .row({NAMED(JVTypeLbl), forms::span(NAMED(JVType), 3)})
        .row({NAMED(PartyCodeLbl), NAMED(PartyCodeTxt), NAMED(PartyNameLbl), NAMED(PartyNameTxt)})
        .row({NAMED(PartyAddressLbl), forms::span(NAMED(PartyAddress), 3)})
        .row({NAMED(PartyTelLbl), NAMED(PartyTel)})
        .row({NAMED(D1Lbl), NAMED(D1), NAMED(D1DtLbl), NAMED(D1Dt)})
        .stretchColumns({1})
        .stretchColumns({3}, 2);
    for (const QString& entry : JVTypeEntries())
        JVType.AddItem(entry);
    PartyCodeTxt.setMinimumWidth(forms::px(documents::kAccountCodeBoxWidth));
    PartyNameTxt.setMinimumWidth(forms::px(documents::kPartyNameBoxWidth));
    D1.setMaxLength(100);
    D1.setAlignment(Qt::AlignCenter);
    D1Dt.setFormat(QStringLiteral("dd-MM-yyyy"));

    // The lines.
    Grid.setColumns(JournalGridColumns());
    Grid.setAllowDelete(true);

    // Words on the left with the journal's own buttons under them, totals on the right (the
    // frame's button bar has no room for four more buttons).
    AmtWords.setWordWrap(true);
    PrintBill[0].setCaption(QStringLiteral("Voucher"));
    PrintBill[1].setCaption(QStringLiteral("Debit Note"));
    PrintBill[2].setCaption(QStringLiteral("Credit Note"));
    forms::GridRows words;
    words.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::align(NAMED(AmtWords), Qt::AlignTop)})
        .row({forms::align(forms::span(forms::hbox({NAMED(CA),
                                                    forms::hbox({NAMED(PrintBill[0]), NAMED(PrintBill[1]),
                                                                 NAMED(PrintBill[2])},
                                                                {.left = kPrintButtonsGap}),
                                                    forms::stretch()}),
                                       2),
                           Qt::AlignBottom)})
        .stretchColumns({1});
    for (forms::CommandButton& b : PrintBill)
        addDocumentButton(&b);
    addDocumentButton(&CA);
    addFootButtons({&CA, &PrintBill[0], &PrintBill[1], &PrintBill[2]});
    forms::GridRows(TFrame, kJournalFramed)
        .row({NAMED(TLbl), NAMED(DTot), NAMED(CTot)})
        .row({forms::span(NAMED(DiffLbl), 3)});
    for (forms::TextBox* box : {&DTot, &CTot}) {
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
        box->setFontBold(true);
        box->setMinimumWidth(forms::px(1700));
    }
    DiffLbl.setForeColor(0x0000C0);  // dark red
    DiffLbl.setAlignment(Qt::AlignRight);
    forms::place(BottomRow, forms::hbox({forms::stretch(words.layout()), NAMED(TFrame)}));

    // The party block takes the larger part of the row, so that the party's name shows whole
    // beside its code.
    bodyLayout()->addLayout(
        forms::vbox({forms::hbox({forms::stretch(NAMED(Header), 2), forms::stretch(NAMED(PartyFrame), 3)}),
                     forms::stretch(NAMED(Grid)), NAMED(BottomRow)}));

    // The pick lists float over the window, hidden until the grid or the party box shows them;
    // the timers are children too, so that their handlers connect by name.
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodeTxt), NAMED(PartyList), NAMED(AccCodeTxtParty),
                                NAMED(IListTimer), NAMED(PListTimer)});
    AccCodeList.setVisible(false);
    AccCodeTxt.setVisible(false);
    PartyList.setVisible(false);
    AccCodeTxtParty.setVisible(false);
    picker_.bindControls();
    partyPicker_.bindControls();
}

// ---- Load and unload ----------------------------------------------------------------------

void GeneralJournal::prepareWindow()
{
    (void)JobRst.TryOpen(db::Sql("select Jobid, (JobNo & ' (' & JobDesc &')') as Job from jobs where status=no order by jobno"),
                         ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    JobList.setRowSource(JobRst);
    JobList.setListField(QStringLiteral("Job"));
    JobList.setBoundColumn(QStringLiteral("Jobid"));
    (void)EmpRst.TryOpen(db::Sql("Select Empid, EmpName from Employees where status=no order by empname"),
                         ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    EmpList.setRowSource(EmpRst);
    EmpList.setListField(QStringLiteral("EmpName"));
    EmpList.setBoundColumn(QStringLiteral("Empid"));
    PartyPickFocus = false;
}

void GeneralJournal::CloseDocumentRecordsets()
{
    IListTimer.setEnabled(false);
    PListTimer.setEnabled(false);
    PrintTimer.setEnabled(false);
    DetachGrids();
    SubTran.close();
    AccCodes.close();
    AccCodesParty.close();
    JobRst.Close();
    EmpRst.Close();
}

// ---- New voucher and loading --------------------------------------------------------------

void GeneralJournal::DetachGrids()
{
    Grid.setDataSource(nullptr);
}

void GeneralJournal::AttachGrids()
{
    Grid.setDataSource(SubTran);
}

void GeneralJournal::NewRecord()
{
    documentCleared();

    SubTran.setRecordSource(db::Sql("Select * from subtransactions where tranno = 0"));
    if (SubTran.tryRefresh())
        (void)forms::appendBlankRows(SubTran.recordset(), kJournalLines);

    DocNo.setText(proposedSerial());

    const QDate today = QDate::currentDate();
    TrDate.setValue(today);
    JobList.setText(QString());
    EmpList.setText(QString());
    JVType.setListIndex(static_cast<int>(AgingChoice::None));
    D1.setText(QString());
    D1Dt.setValue(today);
    PartyCodeTxt.setText(QString());
    PartyNameTxt.setText(QString());
    PartyAddress.setText(QString());
    PartyTel.setText(QString());
    Desc.setText(QString());
    CancelOption.setValue(forms::CheckBox::vbUnchecked);
    if (const std::optional<bool> posted = PostedPreset(::Parent->AutoPost))
        PostOpt.setValue(*posted ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);

    ComputeTotals();
    AttachGrids();
    setDocumentButtonsEnabled(true);
    applyPostRight(documents::DocumentTypeOf(kJournalType).postRight);
}

void GeneralJournal::fillHeader(const JournalEntry& loaded)
{
    DocNo.setText(loaded.DocNo);
    TrDate.setValue(loaded.TrDate);
    JobList.setBoundText(QString::number(loaded.JobList.boundId));
    EmpList.setBoundText(QString::number(loaded.EmpList.boundId));
    JVType.setListIndex(static_cast<int>(loaded.JVType));
    D1.setText(loaded.D1);
    D1Dt.setValue(loaded.D1Dt);
    // The code first: its look-up fills the name, address and telephone, which the stored
    // texts then replace.
    PartyCodeTxt.setText(loaded.PartyCodeTxt);
    PartyNameTxt.setText(loaded.PartyNameTxt);
    PartyAddress.setText(loaded.PartyAddress);
    PartyTel.setText(loaded.PartyTel);
    Desc.setText(loaded.Desc);
    CancelOption.setValue(loaded.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    PostOpt.setValue(loaded.PostOpt ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
}

void GeneralJournal::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    JournalEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadJournal(tranNo, session(), &loaded); }))
        return;  // not found (told), or a database failure: the screen stays as it was

    DetachGrids();
    SubTran.setRecordSource(JournalLinesSql(tranNo));
    if (!SubTran.tryRefresh()) {
        // The lines could not be read: the voucher on screen stays as it was.
        AttachGrids();
        return;
    }
    // Padded while it holds fewer rows than the grid offers; a stored line is never dropped.
    (void)forms::appendBlankRows(SubTran.recordset(), kJournalLines);

    documentShown(tranNo, loaded.LoadedDocNo);
    fillHeader(loaded);
    ComputeTotals();
    AttachGrids();
    ::Parent->LOpen = false;
}

// ---- Totals ----------------------------------------------------------------------------------

void GeneralJournal::ComputeTotals()
{
    const JournalTotals t = ComputeJournalTotals(ReadJournalLines(SubTran.recordset()));
    DTot.setText(t.DTot);
    CTot.setText(t.CTot);
    AmtWords.setCaption(JournalWordsCaption(::Parent->CurrencyName, t.DTot));
    DiffLbl.setCaption(t.DiffLbl);
}

// ---- Reading the voucher, checking and saving ---------------------------------------------

JournalEntry GeneralJournal::readEntry()
{
    JournalEntry e;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = shownDocNo();
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.Desc = Desc.text();
    e.JobList = documents::PickOf(JobList);
    e.EmpList = documents::PickOf(EmpList);
    const int choice = JVType.listIndex();
    e.JVType = choice == 1 ? AgingChoice::Payable : choice == 2 ? AgingChoice::Receivable : AgingChoice::None;
    e.PartyCodeTxt = PartyCodeTxt.text();
    e.PartyNameTxt = PartyNameTxt.text();
    e.PartyAddress = PartyAddress.text();
    e.PartyTel = PartyTel.text();
    e.D1 = D1.text();
    e.D1Dt = D1Dt.value();
    e.PostOpt = journalTicked(PostOpt);
    e.CancelOption = journalTicked(CancelOption);
    e.DTot = DTot.text();
    e.CTot = CTot.text();
    e.lines = ReadJournalLines(SubTran.recordset());
    return e;
}

void GeneralJournal::ValidateAndSave()
{
    // A cell still being typed in counts as entered.
    if (Grid.editActive())
        Grid.commitEdit();

    const VoucherSession s = session();
    const JournalEntry entry = readEntry();
    documents::SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateJournal(entry, s); }, [&] { return SaveJournal(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); });
    steps.afterSave = [this] {
        if (AfterSave == 0)
            NewRecord();
        else if (AfterSave >= 1 && AfterSave <= 3)
            PrintTimer.setEnabled(true);
    };
    documents::ValidateAndSave(steps);
}


void GeneralJournal::PrintBill_Click(int index)
{
    saveWith(static_cast<std::uint8_t>(index + 1));
}

void GeneralJournal::CA_Click()
{
    if (!::Parent->RightsCheck(12))
        return;
    // The chart of accounts editor, modal; the voucher waits with its entries untouched.
    ::Parent->OpenWindow(QStringLiteral("ModifyAccounts"));
}

void GeneralJournal::D1_LostFocus()
{
    // The date of the posted invoice or bill named here, by the aging choice, at every leaving.
    documents::ShowLinkedDate(JournalLinkedDocument(AgingChoiceOf(db::Value(JVType.listIndex()))), D1.text(), D1Dt);
}

void GeneralJournal::printOnTick()
{
    const std::optional<documents::PrintHandOver> handOver =
        JournalPrintHandOver(AfterSave, PrintTranNo, ::Parent->CurrencyName);
    // Until the debit and credit note layouts are registered their buttons save the voucher, say
    // the page is not available and start a new one.
    if (handOver)
        (void)documents::ShowHandOver(*handOver);
}

void GeneralJournal::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, documents::kCodeBoxLength);
}

// ---- The lines grid -----------------------------------------------------------------------

void GeneralJournal::Grid_BeforeColEdit(int colIndex, int /*keyAscii*/, bool& cancel)
{
    // The list under the row near the top of the grid, over it further down.
    lines_.beforeColEdit(colIndex, cancel);
}

void GeneralJournal::Grid_BeforeColUpdate(int colIndex, const db::Value& /*oldValue*/, bool& cancel)
{
    lines_.beforeColUpdate(colIndex, cancel);
}

void GeneralJournal::Grid_AfterColUpdate(int colIndex)
{
    if (colIndex == kJournalDebit || colIndex == kJournalCredit)
        ComputeTotals();
}

void GeneralJournal::Grid_AfterDelete()
{
    ComputeTotals();
}

void GeneralJournal::Grid_KeyDown(int& keyCode, int /*shift*/)
{
    // Ctrl+S is seen and consumed by the window before the grid, so one press saves once.
    if (keyCode == forms::vbKeyEscape) {
        Grid.cancelEdit();
        ComputeTotals();
    } else if (keyCode == forms::vbKeyDown || keyCode == forms::vbKeyUp) {
        if (picker_.gridArrowKey())
            keyCode = 0;
    }
}

void GeneralJournal::Grid_KeyPress(int& keyAscii) { Grid.enterMovesToNextCell(keyAscii); }

} // namespace vouchers
