#include "vouchers/GeneralJournal.h"

#include "vouchers/VoucherValidation.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "app/Parent.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace vouchers {

using namespace documents;

namespace {

constexpr int kJournalGridTarget = 1;
constexpr int kJournalPartyTarget = 3;
constexpr int kJournalListWidth = 7680;    // twips: the account list beside the grid
constexpr int kJournalListHeight = 3660;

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
      partyPicker_(PartyPick(), PartyList, AccCodesParty, AccCodeTxtParty, PListTimer, PartyPickFocus)
{
    layoutControls();
    forms::ConnectHandlers(this);
    holdWhile(PrintTimer);
    // Header boxes select their whole text on entry (the party code box does it as a picker).
    for (forms::TextBox* box : {&DocNo, &Desc, &D1, &PartyNameTxt, &PartyAddress, &PartyTel})
        connect(box, &forms::TextBox::GotFocus, this, [box] { box->selectWhole(); });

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
    return DocumentSessionOf(*::Parent);
}

// ---- Building the window ------------------------------------------------------------------

void GeneralJournal::layoutControls()
{
    forms::name(Header, "Header", &Body);
    forms::name(PartyFrame, "PartyFrame", &Body);
    forms::name(BottomRow, "BottomRow", &Body);
    forms::name(TFrame, "TFrame", &BottomRow);

    auto* top = new QHBoxLayout();
    top->addWidget(&Header, 1);
    top->addWidget(&PartyFrame, 1);
    bodyLayout()->addLayout(top);

    // The voucher's own header.
    auto* h = new QGridLayout(&Header);
    h->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&DocNoLbl, "DocNoLbl"}, {&DocNo, "DocNo"}, {&DateLbl, "DateLbl"}, {&TrDate, "TrDate"},
             {&EmpLbl, "EmpLbl"}, {&EmpList, "EmpList"}, {&JobLbl, "JobLbl"}, {&JobList, "JobList"},
             {&DescLbl, "DescLbl"}, {&Desc, "Desc"}})
        forms::name(*control, name, &Header);
    h->addWidget(&DocNoLbl, 0, 0);
    h->addWidget(&DocNo, 0, 1);
    h->addWidget(&DateLbl, 0, 2);
    h->addWidget(&TrDate, 0, 3);
    h->addWidget(&EmpLbl, 1, 0);
    h->addWidget(&EmpList, 1, 1, 1, 3);
    h->addWidget(&JobLbl, 2, 0);
    h->addWidget(&JobList, 2, 1, 1, 3);
    h->addWidget(&DescLbl, 3, 0);
    h->addWidget(&Desc, 3, 1, 1, 3);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    DocNo.setAlignment(Qt::AlignCenter);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));

    // The party block, always shown.
    auto* p = new QGridLayout(&PartyFrame);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&JVTypeLbl, "JVTypeLbl"}, {&JVType, "JVType"}, {&PartyCodeLbl, "PartyCodeLbl"},
             {&PartyCodeTxt, "PartyCodeTxt"}, {&PartyNameLbl, "PartyNameLbl"}, {&PartyNameTxt, "PartyNameTxt"},
             {&PartyAddressLbl, "PartyAddressLbl"}, {&PartyAddress, "PartyAddress"},
             {&PartyTelLbl, "PartyTelLbl"}, {&PartyTel, "PartyTel"}, {&D1Lbl, "D1Lbl"}, {&D1, "D1"},
             {&D1DtLbl, "D1DtLbl"}, {&D1Dt, "D1Dt"}})
        forms::name(*control, name, &PartyFrame);
    p->addWidget(&JVTypeLbl, 0, 0);
    p->addWidget(&JVType, 0, 1, 1, 3);
    p->addWidget(&PartyCodeLbl, 1, 0);
    p->addWidget(&PartyCodeTxt, 1, 1);
    p->addWidget(&PartyNameLbl, 1, 2);
    p->addWidget(&PartyNameTxt, 1, 3);
    p->addWidget(&PartyAddressLbl, 2, 0);
    p->addWidget(&PartyAddress, 2, 1, 1, 3);
    p->addWidget(&PartyTelLbl, 3, 0);
    p->addWidget(&PartyTel, 3, 1);
    p->addWidget(&D1Lbl, 4, 0);
    p->addWidget(&D1, 4, 1);
    p->addWidget(&D1DtLbl, 4, 2);
    p->addWidget(&D1Dt, 4, 3);
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 2);
    for (const QString& entry : JVTypeEntries())
        JVType.AddItem(entry);
    D1.setMaxLength(100);
    D1.setAlignment(Qt::AlignCenter);
    D1Dt.setFormat(QStringLiteral("dd-MM-yyyy"));

    // The lines.
    forms::name(Grid, "Grid", &Body);
    bodyLayout()->addWidget(&Grid, 1);
    Grid.setColumns(JournalGridColumns());
    Grid.setAllowDelete(true);

    // Words on the left with the journal's own buttons under them, totals on the right (the
    // frame's button bar has no room for four more buttons).
    auto* bottom = new QGridLayout(&BottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    forms::name(WordsLbl, "WordsLbl", &BottomRow);
    forms::name(AmtWords, "AmtWords", &BottomRow);
    AmtWords.setWordWrap(true);
    bottom->addWidget(&WordsLbl, 0, 0, Qt::AlignTop);
    bottom->addWidget(&AmtWords, 0, 1, Qt::AlignTop);
    bottom->addWidget(&TFrame, 0, 2, 2, 1);
    bottom->setColumnStretch(1, 1);
    auto* printRow = new QHBoxLayout();
    forms::name(CA, "CA", &BottomRow);
    forms::nameArray(PrintBill, "PrintBill", &BottomRow);
    PrintBill[0].setCaption(QStringLiteral("Voucher"));
    PrintBill[1].setCaption(QStringLiteral("Debit Note"));
    PrintBill[2].setCaption(QStringLiteral("Credit Note"));
    printRow->addWidget(&CA);
    printRow->addSpacing(forms::px(240));
    for (forms::CommandButton& b : PrintBill) {
        printRow->addWidget(&b);
        addDocumentButton(&b);
    }
    printRow->addStretch(1);
    addDocumentButton(&CA);
    bottom->addLayout(printRow, 1, 0, 1, 2, Qt::AlignBottom);
    auto* t = new QGridLayout(&TFrame);
    forms::name(TLbl, "TLbl", &TFrame);
    forms::name(DTot, "DTot", &TFrame);
    forms::name(CTot, "CTot", &TFrame);
    forms::name(DiffLbl, "DiffLbl", &TFrame);
    t->addWidget(&TLbl, 0, 0);
    t->addWidget(&DTot, 0, 1);
    t->addWidget(&CTot, 0, 2);
    t->addWidget(&DiffLbl, 1, 0, 1, 3);
    for (forms::TextBox* box : {&DTot, &CTot}) {
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
        box->setFontBold(true);
        box->setMinimumWidth(forms::px(1700));
    }
    DiffLbl.setForeColor(0x0000C0);  // dark red
    DiffLbl.setAlignment(Qt::AlignRight);
    bodyLayout()->addWidget(&BottomRow);

    // The pick lists float over the window, hidden until the grid or the party box shows them.
    forms::name(AccCodeList, "AccCodeList", this);
    AccCodeList.setVisible(false);
    forms::name(AccCodeTxt, "AccCodeTxt", this);
    AccCodeTxt.setVisible(false);
    forms::name(PartyList, "PartyList", this);
    PartyList.setVisible(false);
    forms::name(AccCodeTxtParty, "AccCodeTxtParty", this);
    AccCodeTxtParty.setVisible(false);
    picker_.bindControls();
    partyPicker_.bindControls();
    // The timers are children too, so that their handlers connect by name.
    forms::name(IListTimer, "IListTimer", this);
    forms::name(PListTimer, "PListTimer", this);
    forms::name(PrintTimer, "PrintTimer", this);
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
    applyPostRight(DocumentTypeOf(kJournalType).postRight);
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
    e.JobList = PickOf(JobList);
    e.EmpList = PickOf(EmpList);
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
    SaveSteps steps = documentSaveSteps();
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

void GeneralJournal::DeleteDocument()
{
    deleteShownDocument();
}

void GeneralJournal::PrintBill_Click(int index)
{
    saveWith(static_cast<std::uint8_t>(index + 1));
}

void GeneralJournal::PrintTimer_Timer()
{
    // One tick only, whatever happens in it.
    if (!PrintTimer.enabled())
        return;
    PrintTimer.setEnabled(false);
    // The voucher, debit note or credit note of the saved voucher (PrintTranNo, by AfterSave)
    // is shown here once its page layout exists.
    NewRecord();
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
    // The date of the posted invoice or bill named here is looked up and put into D1Dt.
}

void GeneralJournal::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = SerialBoxKey(DocNo.text().size(), keyAscii, kCodeBoxLength);
}

// ---- The lines grid -----------------------------------------------------------------------

void GeneralJournal::Grid_BeforeColEdit(int colIndex, int /*keyAscii*/, bool& cancel)
{
    if (colIndex == kJournalAccCode) {
        // The list under the row near the top of the grid, over it further down.
        const QPoint gridAt = Grid.mapTo(this, QPoint(0, 0));
        const int left = forms::twips(gridAt.x()) + Grid.column(kJournalAccCode).left();
        const int top = JournalPickListTop(forms::twips(gridAt.y()) + Grid.rowTop(Grid.row()), Grid.row());
        picker_.showForGrid(left, std::max(0, top), kJournalListWidth);
        return;
    }
    const JournalEditCheck check = CheckJournalEdit(colIndex, Grid.column(kJournalAccCode).text(),
                                                    Grid.column(kJournalDebit).text(),
                                                    Grid.column(kJournalCredit).text());
    if (check.allowed)
        return;
    cancel = true;
    if (!check.message.isEmpty())
        forms::MsgBox(check.message, forms::vbInformation, QString::fromLatin1(kJournalSelectAccountTitle));
}

void GeneralJournal::Grid_BeforeColUpdate(int colIndex, const db::Value& /*oldValue*/, bool& cancel)
{
    if (colIndex == kJournalAccCode) {
        // Any account of the chart, looked up in the shared account list; a code that cannot
        // be looked up is refused like one that names no account.
        const AccountLookup found = LookupAccount(::Parent->AccListRst, Grid.column(kJournalAccCode).text());
        if (found.result != AccountLookup::Found) {
            cancel = true;
            return;
        }
        Grid.column(kJournalAccCode).setText(QString::number(*AccountCodeOf(Grid.column(kJournalAccCode).text())));
        Grid.column(kJournalAccName).setText(found.accName);
        return;
    }
    if (!AcceptJournalValue(colIndex, Grid.column(colIndex).text())) {
        cancel = true;
        return;
    }
    if (colIndex == kJournalDebit || colIndex == kJournalCredit)
        Grid.column(colIndex).setText(AmountEntry(Grid.column(colIndex).text()));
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
