#include "vouchers/ReceiptPaymentWindow.h"

#include "vouchers/AllocationGrid.h"
#include "vouchers/AllocationTotals.h"
#include "vouchers/PartyBalances.h"
#include "vouchers/PendingItems.h"
#include "vouchers/PettyLines.h"
#include "vouchers/VoucherLoading.h"
#include "vouchers/VoucherPrinting.h"
#include "vouchers/VoucherValidation.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/TextColumns.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QFont>
#include <QPalette>

namespace vouchers {

using documents::AccountCodeOf;
using documents::AccountListSql;
using documents::AccountPick;
using documents::AccountQuery;
using documents::PickLookup;
using documents::PickRow;

namespace {

constexpr int kGridTarget = 1;
constexpr int kBankTarget = 2;
constexpr int kPartyTarget = 3;

// The record selectors at the left of the allocation grid, in pixels (the totals stand clear of them).
constexpr int kRecordSelectorWidth = 18;

// The largest advance the amount filter lets grow further by typing (seven nines).
constexpr double kAmountCap = 9999999;

// What the type table does not say of a voucher window: the captions of its party and account
// boxes, the heading of its allocation grid and the width of its account list.
struct Captions {
    const char* partyLabel;
    const char* accountLabel;
    const char* agingHeading;
    int listWidth;  // twips
};

Captions CaptionsOf(VoucherType type)
{
    switch (type) {
    case VoucherType::BankReceipt:
        return {"Received From ", "Bank Account", "Detail of Sale Invoices Against Which Amount has been Received",
                8160};
    case VoucherType::BankPayment:
        return {"Paid To ", "Bank Account", "Detail of Purchase Invoices Against Which Amount has been Paid", 8160};
    case VoucherType::CashPayment:
        return {"Paid To ", "Cash Account", "Detail of Purchase Invoices Against Which Amount has been Paid", 7680};
    case VoucherType::CashReceipt:
    default:
        return {"Received From ", "Cash Account", "Detail of Sale Invoices Against Which Amount has been Received",
                7680};
    }
}

void balanceLook(forms::TextBox& box)
{
    box.setLocked(true);
    box.setAlignment(Qt::AlignRight);
    box.setFontBold(true);
    box.setForeColor(0x000080);  // VB &H80&: dark red
}

void totalLook(forms::TextBox& box)
{
    box.setLocked(true);
    box.setAlignment(Qt::AlignRight);
}

bool ticked(const forms::CheckBox& box)
{
    return box.value() == forms::CheckBox::vbChecked;
}

} // namespace

ReceiptPaymentWindow::ReceiptPaymentWindow(VoucherType type, QWidget* parent)
    : DocumentFormShell(SetupOf(static_cast<int>(type)), parent),
      SubTran(QStringLiteral("SubTran"), db::adLockBatchOptimistic,
              db::Sql("SELECT * FROM SubTransactions where TranNo=0")),
      AgingTran(QStringLiteral("AgingTran"), db::adLockBatchOptimistic,
                RulesOf(type).receipt ? db::Sql("SELECT * FROM agingdr where TranNo=0")
                                      : db::Sql("SELECT * FROM agingcr where TranNo=0")),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic, AccountListSql({})),
      type_(type),
      rules_(RulesOf(type)),
      picker_(AccountPick(), AccCodeList, AccCodes, AccCodeTxt, IListTimer, PickFocus, &PickTarget)
{
    layoutControls();
    connectHandlers();

    picker_.addBox({.id = kBankTarget,
                    .code = &BankCode,
                    .name = &BankAcc,
                    .query = AccountQuery({rules_.accountMainType}),
                    .onLookup = {},
                    .afterChange = [this] { CashBankBalance(); },
                    .details = {}});
    picker_.addBox({.id = kPartyTarget,
                    .code = &PartyCode,
                    .name = &PartyAcc,
                    .query = AccountQuery({rules_.partyMainType}),
                    .onLookup =
                        [this](const PickLookup& found) {
                            if (rules_.receipt && found.result != PickLookup::NotLoaded)
                                EmpList.setBoundText(found.result == PickLookup::Found
                                                         ? found.text(QStringLiteral("empid"))
                                                         : QStringLiteral("0"));
                            if (found.result != PickLookup::Found)
                                return;
                            const auto code = AccountCodeOf(PartyCode.text());
                            PendingRst.Close();
                            (void)PendingRst.TryOpen(OpenItemsSql(rules_.receipt ? OpenItemSide::Receivable
                                                                           : OpenItemSide::Payable,
                                                            code.value_or(0), ::Parent->FYID,
                                                            ::Parent->CompanyID),
                                               ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
                        },
                    .afterChange = [this] { PartyBalance(); },
                    .details = {}});
    picker_.setGrid({.id = kGridTarget,
                     .take =
                         [this](const PickRow& row) {
                             Grid.setCol(kPettyAccCode);
                             Grid.column(kPettyAccCode).setText(row.code);
                             Grid.column(kPettyAccName).setText(row.name);
                         },
                     .focus = [this] { Grid.setFocus(Qt::OtherFocusReason); },
                     .control = &Grid,
                     .codeColumn = kPettyAccCode});
}

ReceiptPaymentWindow::~ReceiptPaymentWindow()
{
    // The grids and lists let go of the recordsets before the members holding them go.
    Grid.setDataSource(nullptr);
    AgingGrid.setDataSource(nullptr);
}

VoucherSession ReceiptPaymentWindow::session() const
{
    return documents::DocumentSessionOf(*::Parent);
}

// ---- Building the window ------------------------------------------------------------------

void ReceiptPaymentWindow::layoutControls()
{
    const Captions c = CaptionsOf(type_);

    // The containers first, in their places, so that what goes into them follows in the
    // order the focus takes.
    bodyLayout()->addLayout(forms::vbox({NAMED(Header), forms::stretch(NAMED(PartyFrame)),
                                         forms::stretch(NAMED(PettyFrame)), NAMED(WordsRow)}));

    // Header.
    RecOpt[0].setCaption(QString::fromLatin1(rules_.partyOption));
    RecOpt[1].setCaption(QString::fromLatin1(rules_.pettyOption));
    forms::place(Picture1, forms::hbox({NAMED(RecOpt[0]), NAMED(RecOpt[1])}, forms::kFramedSpacing));
    // The cheque boxes of the bank vouchers, in their frame before it takes its row, so that the
    // focus takes them after the bank and before the job.
    forms::place(Frame1, forms::hbox({NAMED(ChqNoLbl), NAMED(ChqNo), NAMED(ChqDtLbl), NAMED(ChqDt), NAMED(ChqBankLbl),
                                      NAMED(ChqBank)},
                                     forms::kFramedSpacing));
    BankLbl.setCaption(QString::fromLatin1(c.accountLabel));
    BalLbl[0].setCaption(QStringLiteral("Balance "));
    BalLbl[1].setCaption(QStringLiteral("Balance "));
    forms::GridRows(Header)
        .row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate), forms::span(NAMED(Picture1), 3)})
        .row({NAMED(BankLbl), NAMED(BankCode), forms::span(NAMED(BankAcc), 3), NAMED(BalLbl[1]), NAMED(CBBalance)})
        .row({forms::span(NAMED(Frame1), 7)})
        .row({NAMED(JobLbl), forms::span(NAMED(JobList), 2), NAMED(EmpLbl), forms::span(NAMED(EmpList), 3)})
        .row({NAMED(DescLbl), forms::span(NAMED(Desc), 6)})
        .stretchColumns({1, 4, 6});

    DocNo.setMaxLength(documents::kCodeBoxLength);
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setFontBold(true);
    DocNo.setForeColor(0x800000);  // VB &H800000&: dark blue
    Desc.setMaxLength(250);
    BankCode.setMaxLength(documents::kCodeBoxLength);
    PartyCode.setMaxLength(documents::kCodeBoxLength);
    BankAcc.setLocked(true);
    PartyAcc.setLocked(true);
    for (forms::TextBox* name : {&BankAcc, &PartyAcc})
        name->setMinimumWidth(forms::px(documents::kPartyNameBoxWidth));
    balanceLook(CBBalance);
    balanceLook(PartyBal);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));

    ChqNo.setMaxLength(20);
    ChqDt.setMaxLength(20);
    ChqBank.setMaxLength(100);
    ChqNo.setAlignment(Qt::AlignCenter);
    ChqDt.setAlignment(Qt::AlignCenter);
    ChqBank.setAlignment(Qt::AlignCenter);
    Frame1.setVisible(rules_.chequeBoxes);
    ChqBankLbl.setVisible(rules_.drawnOnBankBox);
    ChqBank.setVisible(rules_.drawnOnBankBox);

    // The party block.
    Label3.setCaption(QString::fromLatin1(c.partyLabel));
    AgingHeading.setCaption(QString::fromLatin1(c.agingHeading));
    F4Lbl.setCaption(QString::fromLatin1(kF4Hint));
    forms::GridRows party(PartyFrame, forms::kFramedSpacing);
    party.row({NAMED(Label3), NAMED(PartyCode), forms::span(NAMED(PartyAcc), 2), NAMED(BalLbl[0]), NAMED(PartyBal)})
        .row({forms::span(NAMED(AgingHeading), 4), forms::span(NAMED(F4Lbl), 2)})
        .row({forms::span(NAMED(AgingGrid), 6)})
        .row({forms::span(NAMED(TotalsFrame), 6)});
    party.stretchColumns({1, 3, 5});
    party.layout()->setRowStretch(2, 1);
    F4Lbl.setVisible(false);
    AgingGrid.setColumns(AllocationGridColumns(type_));
    AgingGrid.setAllowDelete(true);
    AgingGrid.setRefusal(forms::DataGrid::RefuseKeepsEditing);

    // Under the grid, each box under its column: the advance row (under the payment and the
    // party total) and the totals row (under every amount column).
    const QList<forms::ColumnDef> gridColumns = AllocationGridColumns(type_);
    forms::GridRows totals(TotalsFrame, {.left = forms::kFrameMargin, .top = forms::kFrameMargin,
                                         .right = forms::kFrameMargin, .bottom = forms::kFrameMargin,
                                         .hSpacing = 0});
    for (int col = 0; col <= kAgTotPayment; ++col) {
        const forms::ColumnDef& def = gridColumns.at(col);
        totals.layout()->setColumnMinimumWidth(col, def.visible ? forms::px(def.width) : 0);
    }
    totals.layout()->setColumnMinimumWidth(kAgInvoiceNo,
                                           forms::px(gridColumns.at(kAgInvoiceNo).width) + kRecordSelectorWidth);
    totals.stretchColumns({kAgTotPayment + 1});
    auto* totalsLbl = new forms::Label(QStringLiteral("Totals "));
    const auto under = [&](int row, int column, const forms::Named& box) {
        static_cast<QWidget*>(box.objects.front())->setFixedWidth(forms::px(gridColumns.at(column).width));
        totals.at(row, column, {box});
    };
    totals.at(0, kAgInvoiceNo, {forms::span(NAMED(AdvLbl), 2)});
    totals.at(1, kAgInvoiceNo, {forms::span(forms::Named(*totalsLbl, "TotalsLbl"), 2)});
    under(0, kAgPayment, NAMED(AdvTxt));
    under(0, kAgTotPayment, NAMED(AdvTtl));
    under(1, kAgPayment, NAMED(Amt));
    under(1, kAgWHTax, NAMED(WHTax));
    under(1, kAgFloodTax, NAMED(FloodTax));
    under(1, kAgSTax, NAMED(GSTax));
    under(1, kAgAdvAdj, NAMED(AdvAdj));
    under(1, kAgDiscount, NAMED(Disc));
    under(1, kAgTotPayment, NAMED(Amt2Party));
    AdvLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalsLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (forms::TextBox* box : {&AdvTtl, &Amt, &WHTax, &FloodTax, &GSTax, &AdvAdj, &Disc, &Amt2Party})
        totalLook(*box);
    // The flood tax total is kept like the others but not shown, as its grid columns.
    FloodTax.setVisible(false);
    AdvTxt.setMaxLength(14);
    AdvTxt.setAlignment(Qt::AlignRight);
    AdvTxt.setFontBold(true);
    AdvTxt.setForeColor(0x404040);
    {
        QPalette p = AdvTxt.palette();
        p.setColor(QPalette::Base, Qt::white);
        AdvTxt.setPalette(p);
    }

    // The petty block.
    forms::place(PettyFrame, forms::vbox({forms::stretch(NAMED(Grid)), NAMED(TFrame)}, forms::kFramedSpacing));
    forms::place(TFrame, forms::hbox({forms::stretch(), NAMED(TLbl), NAMED(TAmt)}, forms::kFramedSpacing));
    totalLook(TAmt);
    Grid.setColumns(PettyGridColumns(rules_.receipt));
    Grid.setAllowDelete(true);

    // The amount in words.
    forms::place(WordsRow, forms::hbox({NAMED(WordsLbl), forms::stretch(NAMED(AmtWords))}));

    // Buttons of the voucher beside the frame's.
    forms::nameChildren(ButtonBar, {NAMED(CA), NAMED(PrintBill[0]), NAMED(PrintBill[1])});
    PrintBill[0].setCaption(QStringLiteral("Print"));
    PrintBill[1].setCaption(QStringLiteral("Voucher"));
    buttonBar()->insertWidget(2, &CA);
    buttonBar()->insertWidget(buttonBar()->indexOf(&RetBttn) + 1, &PrintBill[0]);
    buttonBar()->insertWidget(buttonBar()->indexOf(&PrintBill[0]) + 1, &PrintBill[1]);
    addDocumentButton(&CA);
    addDocumentButton(&PrintBill[0]);
    addDocumentButton(&PrintBill[1]);

    // The pick list floats over the window, hidden until a code box or the grid shows it; the
    // timers are children too, so that their handlers connect by name.
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodeTxt), NAMED(IListTimer)});
    AccCodeList.setVisible(false);
    AccCodeTxt.setVisible(false);
    picker_.bindControls();  // AccCodeList on AccCodes showing Account, AccCodeTxt on its AccCode
    PendingRst.Close();
}

void ReceiptPaymentWindow::connectHandlers()
{
    forms::ConnectHandlers(this);
    selectWholeOnEntry({&DocNo, &Desc, &ChqNo, &ChqDt, &ChqBank, &AdvTxt});
}

// ---- Load and unload ----------------------------------------------------------------------

void ReceiptPaymentWindow::prepareWindow()
{
    // The cash or bank balance only for users who may see it (no message either way).
    const bool seeBalance = ::Parent->KrovUser == 1 || ::Parent->RightAllowed(242);
    CBBalance.setVisible(seeBalance);
    BalLbl[1].setVisible(seeBalance);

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
    (void)PendingRst.TryOpen(NoOpenItemsSql(rules_.receipt ? OpenItemSide::Receivable : OpenItemSide::Payable),
                       ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);

    RecOpt[0].setValue(true);
}

void ReceiptPaymentWindow::CloseDocumentRecordsets()
{
    IListTimer.setEnabled(false);
    PrintTimer.setEnabled(false);
    DetachGrids();
    AgingTran.close();
    SubTran.close();
    AccCodes.close();
    JobRst.Close();
    EmpRst.Close();
    PartyBalRst.Close();
    CBBalanceRst.Close();
    PendingRst.Close();
}

// ---- New voucher and loading --------------------------------------------------------------

void ReceiptPaymentWindow::DetachGrids()
{
    AgingGrid.setDataSource(nullptr);
    Grid.setDataSource(nullptr);
}

void ReceiptPaymentWindow::AttachGrids()
{
    AgingGrid.setDataSource(AgingTran);
    Grid.setDataSource(SubTran);
}

void ReceiptPaymentWindow::NewRecord()
{
    documentCleared();
    const VoucherSession s = session();

    AgingTran.setRecordSource(rules_.receipt ? db::Sql("Select * from agingdr where tranno = 0")
                                             : db::Sql("Select * from agingcr where tranno = 0"));
    if (AgingTran.tryRefresh())
        (void)forms::appendBlankRows(AgingTran.recordset(), kAllocationRows);
    SubTran.setRecordSource(db::Sql("Select * from subtransactions where tranno = 0"));
    if (SubTran.tryRefresh())
        (void)forms::appendBlankRows(SubTran.recordset(), kPettyLines);

    VoucherEntry previous;
    previous.RecOpt = RecOpt[1].value() ? VoucherKind::Petty : VoucherKind::Party;
    previous.PostOpt = ticked(PostOpt);
    const VoucherEntry blank = NewVoucherEntry(type_, previous, proposedSerial().toLongLong(), s, QDate::currentDate());

    DocNo.setText(blank.DocNo);
    TrDate.setValue(blank.TrDate);
    PartyCode.setText(QString());
    PartyAcc.setText(QString());
    BankCode.setText(QString());
    BankAcc.setText(QString());
    if (rules_.chequeBoxes) {
        ChqNo.setText(QString());
        ChqDt.setText(QString());
    }
    if (rules_.drawnOnBankBox)
        ChqBank.setText(QString());
    JobList.setText(QString());
    EmpList.setText(QString());
    Desc.setText(QString());
    AdvTxt.setText(blank.AdvTxt);
    CancelOption.setValue(forms::CheckBox::vbUnchecked);
    if (const std::optional<bool> posted = PostedPreset(::Parent->AutoPost))
        PostOpt.setValue(*posted ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);

    ComputeTotals();
    TotalValue2();
    AttachGrids();
    setDocumentButtonsEnabled(true);
    applyPostRight(documents::DocumentTypeOf(docType()).postRight);
}

void ReceiptPaymentWindow::fillHeader(const VoucherEntry& loaded)
{
    DocNo.setText(loaded.DocNo);
    TrDate.setValue(loaded.TrDate);
    if (loaded.RecOpt == VoucherKind::Petty) {
        RecOpt[1].setValue(true);
        PartyCode.setText(QString());
    } else {
        RecOpt[0].setValue(true);
        PartyCode.setText(loaded.PartyCode);
    }
    BankCode.setText(loaded.BankCode);
    if (rules_.chequeBoxes) {
        ChqNo.setText(loaded.ChqNo);
        ChqDt.setText(loaded.ChqDt);
    }
    if (rules_.drawnOnBankBox)
        ChqBank.setText(loaded.ChqBank);
    // After the party, whose account manager the party box proposes: the stored employee wins.
    JobList.setBoundText(QString::number(loaded.JobList.boundId));
    EmpList.setBoundText(QString::number(loaded.EmpList.boundId));
    Desc.setText(loaded.Desc);
    AdvTxt.setText(loaded.AdvTxt);
    CancelOption.setValue(loaded.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    PostOpt.setValue(loaded.PostOpt ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
}

void ReceiptPaymentWindow::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    VoucherEntry onScreen;
    onScreen.RecOpt = RecOpt[1].value() ? VoucherKind::Petty : VoucherKind::Party;
    onScreen.PartyCode = PartyCode.text();
    VoucherEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadVoucher(type_, tranNo, session(), onScreen, &loaded); }))
        return;  // not found (told), or a database failure: the screen stays as it was

    documentShown(loaded.TranNo, loaded.LoadedDocNo);
    fillHeader(loaded);

    DetachGrids();
    const db::Sql lines = rules_.receipt
                              ? db::Sql("Select * from subtransactions where tranno = ? and debit is null order by serial",
                                        {loaded.TranNo})
                              : db::Sql("Select * from subtransactions where tranno = ? and credit is null order by serial",
                                        {loaded.TranNo});
    SubTran.setRecordSource(lines);
    if (SubTran.tryRefresh())
        (void)forms::appendBlankRows(SubTran.recordset(), kPettyLines);
    AgingTran.setRecordSource(rules_.receipt
                                  ? db::Sql("Select * from agingdr where tranno = ? order by serial", {loaded.TranNo})
                                  : db::Sql("Select * from agingcr where tranno = ? order by serial", {loaded.TranNo}));
    if (AgingTran.tryRefresh())
        (void)forms::appendBlankRows(AgingTran.recordset(), kAllocationRows);

    CashBankBalance();
    PartyBalance();
    // The words left on screen are those of the voucher's own total.
    if (RecOpt[1].value()) {
        TotalValue2();
        ComputeTotals();
    } else {
        ComputeTotals();
        TotalValue2();
    }
    AttachGrids();
    ::Parent->LOpen = false;
}

// ---- Reading the voucher, checking and saving ---------------------------------------------

VoucherEntry ReceiptPaymentWindow::readEntry()
{
    VoucherEntry e;
    e.type = type_;
    e.RecOpt = RecOpt[1].value() ? VoucherKind::Petty : VoucherKind::Party;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = shownDocNo();
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.PartyCode = PartyCode.text();
    e.PartyAcc = PartyAcc.text();
    e.BankCode = BankCode.text();
    e.BankAcc = BankAcc.text();
    if (rules_.chequeBoxes) {
        e.ChqNo = ChqNo.text();
        e.ChqDt = ChqDt.text();
    }
    if (rules_.drawnOnBankBox)
        e.ChqBank = ChqBank.text();
    e.JobList = documents::PickOf(JobList);
    e.EmpList = documents::PickOf(EmpList);
    e.Desc = Desc.text();
    e.PostOpt = ticked(PostOpt);
    e.CancelOption = ticked(CancelOption);
    e.Amt = Amt.text();
    e.Amt2Party = Amt2Party.text();
    e.AdvTxt = AdvTxt.text();
    e.WHTax = WHTax.text();
    e.FloodTax = FloodTax.text();
    e.GSTax = GSTax.text();
    e.AdvAdj = AdvAdj.text();
    e.Disc = Disc.text();
    e.TAmt = TAmt.text();
    e.AmountWords = documents::AmountInWords(WordsAmount(e));

    db::Recordset rows;
    if (AgingTran.recordset().IsOpen() && AgingTran.recordset().TryClone(&rows))
        for (bool more = rows.TryMoveFirst().ok(); more && !rows.EOF(); more = rows.TryMoveNext().ok())
            e.allocations.push_back(ReadAllocationRow(rows));
    db::Recordset lines;
    if (SubTran.recordset().IsOpen() && SubTran.recordset().TryClone(&lines))
        for (bool more = lines.TryMoveFirst().ok(); more && !lines.EOF(); more = lines.TryMoveNext().ok())
            e.pettyLines.push_back(ReadPettyLine(lines, type_));
    return e;
}

void ReceiptPaymentWindow::showRefusal(const Refusal& refusal)
{
    forms::MsgBox(refusal.text, forms::vbInformation, refusal.title);
    if (refusal.focus == Refusal::Focus::DocNo) {
        DocNo.setFocus(Qt::OtherFocusReason);
    } else if (refusal.focus == Refusal::Focus::Lines) {
        if (refusal.row >= 0)
            (void)AgingTran.recordset().TryMoveTo(refusal.row);
        AgingGrid.setFocus(Qt::OtherFocusReason);
    }
}

void ReceiptPaymentWindow::ValidateAndSave()
{
    // A cell still being typed in counts as entered.
    if (Grid.editActive())
        Grid.commitEdit();
    if (AgingGrid.editActive())
        AgingGrid.commitEdit();

    const VoucherSession s = session();
    VoucherEntry entry = readEntry();
    documents::SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateVoucher(entry, s); }, [&] { return SaveVoucher(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal); });
    steps.afterSave = [this] {
        if (AfterSave == 0)
            NewRecord();
        else if (AfterSave == 1 || AfterSave == 2)
            PrintTimer.setEnabled(true);
    };
    documents::ValidateAndSave(steps);
}


bool ReceiptPaymentWindow::PrintShortcut()
{
    PrintBill_Click(0);
    return true;
}

void ReceiptPaymentWindow::PrintBill_Click(int index)
{
    saveWith(static_cast<std::uint8_t>(index + 1));
}

void ReceiptPaymentWindow::printOnTick()
{
    // The saved voucher is still on screen, of the kind it was saved with.
    const VoucherKind kind = RecOpt[1].value() ? VoucherKind::Petty : VoucherKind::Party;
    if (const std::optional<documents::PrintHandOver> handOver =
            VoucherPrintHandOver(type_, AfterSave, kind, PrintTranNo, ::Parent->CurrencyName))
        (void)documents::ShowHandOver(*handOver);
}

void ReceiptPaymentWindow::CA_Click()
{
    if (!::Parent->RightsCheck(12))
        return;
    // The chart of accounts editor, modal; the voucher waits with its entries untouched.
    ::Parent->OpenWindow(QStringLiteral("ModifyAccounts"));
}

// ---- Totals, words and balances -----------------------------------------------------------

void ReceiptPaymentWindow::ComputeTotals()
{
    TAmt.setText(PettyTotalText(PettyTotal(SubTran.recordset(), PettyAmountField(rules_.receipt))));
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, PlainReading(TAmt.text())));
}

void ReceiptPaymentWindow::TotalValue2()
{
    const AllocationTotals t = ComputeAllocationTotals(AgingTran.recordset(), AdvTxt.text());
    if (t.advanceReset && documents::TypedAmountShown(AdvTxt.text(), QStringLiteral("0.00")))
        AdvTxt.setText(QStringLiteral("0.00"));  // runs these totals again for the number
    AdvTtl.setText(t.AdvTtl);
    Amt.setText(t.Amt);
    WHTax.setText(t.WHTax);
    FloodTax.setText(t.FloodTax);
    GSTax.setText(t.GSTax);
    AdvAdj.setText(t.AdvAdj);
    Disc.setText(t.Disc);
    Amt2Party.setText(t.Amt2Party);
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, PlainReading(Amt2Party.text())));
}

void ReceiptPaymentWindow::RecalcPayment()
{
    const double payment = AllocationPayment(AgingGrid.column(kAgTotPayment).text(), AgingGrid.column(kAgWHTax).text(),
                                             AgingGrid.column(kAgFloodTax).text(), AgingGrid.column(kAgSTax).text(),
                                             AgingGrid.column(kAgAdvAdj).text(), AgingGrid.column(kAgDiscount).text());
    (void)AgingGrid.column(kAgPayment).setValue(db::Value(payment));
    TotalValue2();
}

void ReceiptPaymentWindow::PartyBalance()
{
    PartyBal.setText(AccountBalance(PartyBalRst, ::Parent->Krovconn, PartyAcc.text(), PartyCode.text(),
                                    ::Parent->FYID, ::Parent->CompanyID));
}

void ReceiptPaymentWindow::CashBankBalance()
{
    CBBalance.setText(AccountBalance(CBBalanceRst, ::Parent->Krovconn, BankAcc.text(), BankCode.text(),
                                     ::Parent->FYID, ::Parent->CompanyID));
}

// ---- The kind -----------------------------------------------------------------------------

void ReceiptPaymentWindow::RecOpt_Click(int index)
{
    if (index == 0) {
        PartyFrame.setVisible(true);
        PettyFrame.setVisible(false);
        TotalValue2();
    } else {
        PartyFrame.setVisible(false);
        PettyFrame.setVisible(true);
        ComputeTotals();
    }
}

// ---- The petty lines grid -----------------------------------------------------------------

void ReceiptPaymentWindow::Grid_BeforeColEdit(int colIndex, int /*keyAscii*/, bool& cancel)
{
    if (colIndex == kPettyAccCode) {
        // The list under the row near the top of the grid, over it further down.
        const QPoint gridAt = Grid.mapTo(this, QPoint(0, 0));
        const int left = forms::twips(gridAt.x()) + Grid.column(kPettyAccCode).left();
        const int top = PettyPickListTop(forms::twips(gridAt.y()) + Grid.rowTop(Grid.row()), Grid.row());
        picker_.showForGrid(left, std::max(0, top), CaptionsOf(type_).listWidth);
        return;
    }
    const PettyEditCheck check = CheckPettyEdit(colIndex, Grid.column(kPettyAccCode).text());
    if (check.allowed)
        return;
    cancel = true;
    if (!check.message.isEmpty())
        forms::MsgBox(check.message, forms::vbInformation, QString::fromLatin1(kSelectAccountTitle));
}

void ReceiptPaymentWindow::Grid_BeforeColUpdate(int colIndex, const db::Value& /*oldValue*/, bool& cancel)
{
    if (colIndex == kPettyAccCode) {
        // Any account of the chart, looked up in the shared account list; a code that cannot
        // be looked up is refused like one that names no account.
        const documents::AccountLookup found =
            documents::LookupAccount(::Parent->AccListRst, Grid.column(kPettyAccCode).text());
        if (found.result != documents::AccountLookup::Found) {
            cancel = true;
            return;
        }
        Grid.column(kPettyAccCode).setText(QString::number(*AccountCodeOf(Grid.column(kPettyAccCode).text())));
        Grid.column(kPettyAccName).setText(found.accName);
        return;
    }
    if (!AcceptPettyValue(colIndex, Grid.column(colIndex).text())) {
        cancel = true;
        return;
    }
    if (colIndex == kPettyAmount)
        Grid.column(kPettyAmount).setText(documents::AmountEntry(Grid.column(kPettyAmount).text()));
}

void ReceiptPaymentWindow::Grid_AfterColUpdate(int colIndex)
{
    if (colIndex == kPettyAmount)
        ComputeTotals();
}

void ReceiptPaymentWindow::Grid_AfterDelete()
{
    ComputeTotals();
}

void ReceiptPaymentWindow::Grid_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == forms::vbKeyEscape) {
        Grid.cancelEdit();
        ComputeTotals();
    } else if (keyCode == forms::vbKeyDown || keyCode == forms::vbKeyUp) {
        if (picker_.gridArrowKey())
            keyCode = 0;
    }
}

void ReceiptPaymentWindow::Grid_KeyPress(int& keyAscii) { Grid.enterMovesToNextCell(keyAscii); }

// ---- The allocation grid ------------------------------------------------------------------

void ReceiptPaymentWindow::AgingGrid_BeforeColEdit(int colIndex, int /*keyAscii*/, bool& cancel)
{
    const AllocationEditCheck check =
        CheckAllocationEdit(rules_.receipt, colIndex, AgingGrid.column(kAgInvoiceNo).text());
    if (check.allowed)
        return;
    cancel = true;
    if (!check.message.isEmpty())
        forms::MsgBox(check.message, forms::vbInformation, check.title);
}

void ReceiptPaymentWindow::AgingGrid_BeforeColUpdate(int colIndex, const db::Value& /*oldValue*/, bool& cancel)
{
    if (colIndex == kAgInvoiceNo) {
        // The party's open items as last listed; an invoice or bill not among them is refused.
        const std::vector<OpenItem> items = ReadOpenItems(PendingRst);
        const int found = FindOpenItem(items, rules_.receipt, AgingGrid.column(kAgInvoiceNo).text());
        if (found < 0) {
            cancel = true;
            return;
        }
        for (const AllocationCell& cell : FillFromOpenItem(items[static_cast<size_t>(found)], rules_.receipt))
            (void)AgingGrid.column(cell.column).setValue(cell.value);
        return;
    }
    cancel = !AcceptAllocationValue(colIndex, AgingGrid.column(colIndex).text());
    // The deductions follow the typed text even when it is refused.
    for (const DeductionStep& step : DeductionsAfterEdit(colIndex))
        if (const std::optional<QString> amount =
                DeductionText(AgingGrid.column(step.base).text(), AgingGrid.column(step.rate).text()))
            (void)AgingGrid.column(step.target).setText(*amount);
}

void ReceiptPaymentWindow::AgingGrid_AfterColUpdate(int /*colIndex*/)
{
    RecalcPayment();
}

void ReceiptPaymentWindow::AgingGrid_AfterDelete()
{
    TotalValue2();
}

void ReceiptPaymentWindow::AgingGrid_KeyDown(int& keyCode, int /*shift*/)
{
    // Ctrl+S and Ctrl+P are the frame's, seen before the grid.
    if (keyCode == forms::vbKeyEscape) {
        TotalValue2();  // the grid then abandons the edit
    } else if (keyCode == forms::vbKeyF4) {
        if (PartyAcc.text().isEmpty()) {
            forms::MsgBox(QString::fromLatin1(rules_.receipt ? kSelectCustomerText : kSelectVendorText),
                          forms::vbInformation,
                          QString::fromLatin1(rules_.receipt ? kSelectCustomerTitle : kSelectVendorTitle));
            return;
        }
        ::Parent->DocType = static_cast<std::uint8_t>(rules_.tranType);
        ::Parent->OpenWindow(QString::fromLatin1(rules_.receipt ? kPendingInvoicesWindow : kPendingBillsWindow));
    }
}

void ReceiptPaymentWindow::AgingGrid_KeyPress(int& keyAscii) { AgingGrid.enterMovesToNextCell(keyAscii); }

void ReceiptPaymentWindow::AgingGrid_GotFocus() { F4Lbl.setVisible(true); }
void ReceiptPaymentWindow::AgingGrid_LostFocus() { F4Lbl.setVisible(false); }

// ---- Header boxes -------------------------------------------------------------------------

void ReceiptPaymentWindow::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, documents::kCodeBoxLength);
}

void ReceiptPaymentWindow::AdvTxt_KeyPress(int& keyAscii)
{
    // Judged against the text as it will be once the key replaces the selection.
    const QString replaced = AdvTxt.textReplacingSelection();
    if (PlainReading(replaced) > kAmountCap)
        keyAscii = keyAscii == forms::vbKeyBack ? keyAscii : 0;
    else
        keyAscii = documents::AmountBoxKey(replaced, AdvTxt.selStart(), keyAscii, false);
}

void ReceiptPaymentWindow::AdvTxt_Change()
{
    TotalValue2();
}

void ReceiptPaymentWindow::AdvTxt_LostFocus()
{
    AdvTxt.setText(text::Format(text::CDbl(AdvTxt.text()).value_or(0.0), QString::fromLatin1(kTotalsPattern)));
}

} // namespace vouchers
