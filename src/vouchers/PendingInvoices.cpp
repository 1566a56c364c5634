#include "vouchers/PendingInvoices.h"

#include "vouchers/AllocationGrid.h"
#include "vouchers/BankPayments.h"
#include "vouchers/BankReceipts.h"
#include "vouchers/CashPayments.h"
#include "vouchers/CashReceipts.h"

#include "documents/DocumentTypes.h"
#include "documents/PickLookups.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

namespace vouchers {

namespace {

constexpr int kPendingMargin = 120;  // twips
// The grid's record selector less the frame's own edge, in pixels: the first box column starts
// under the first amount column.
constexpr int kPendingSelectorWidth = 13;
constexpr int kPendingFirstAmountColumn = 2;

} // namespace

ReceiptPaymentWindow* PendingCaller(std::uint8_t docType)
{
    switch (docType) {
    case documents::kBankReceiptType:
        return forms::loadedChild<BankReceipts>();
    case documents::kCashReceiptType:
        return forms::loadedChild<CashReceipts>();
    case documents::kBankPaymentType:
        return forms::loadedChild<BankPayments>();
    case documents::kCashPaymentType:
        return forms::loadedChild<CashPayments>();
    default:
        return nullptr;
    }
}

PendingItemsDialog::PendingItemsDialog(OpenItemSide side, QWidget* parent)
    : ModalWindow(parent), config_(PendingDialogOf(side))
{
    setObjectName(QString::fromLatin1(config_.window));
    setWindowTitle(QString::fromLatin1(config_.caption));

    HeadingLbl.setCaption(QString::fromLatin1(config_.heading));
    HeadingLbl.setFontBold(true);
    {
        QFont f = HeadingLbl.font();
        f.setPointSizeF(12);
        HeadingLbl.setFont(f);
    }
    PartyCodeLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PartyNameLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PartyCodeLbl.setFontBold(true);
    PartyNameLbl.setFontBold(true);

    const QList<forms::ColumnDef> columns = PendingGridColumns(side);
    InvoicesGrid.setColumns(columns);
    InvoicesGrid.setAllowUpdate(false);
    InvoicesGrid.setAllowDelete(false);

    // Each totals box under the column it totals; the count at the left, under the number
    // and the date.
    forms::GridRows totals(DetailTotals, {.left = 0, .top = kPendingMargin, .right = 0, .bottom = kPendingMargin,
                                          .hSpacing = 0});
    totals.layout()->setColumnMinimumWidth(0, forms::px(columns.at(0).width + columns.at(1).width)
                                                  + kPendingSelectorWidth);
    totals.at(0, 0, {NAMED(NoLbl)});
    const std::array<forms::Named, kPendingTotals> boxes = {NAMED(InvTxt), NAMED(RetTxt), NAMED(RecTxt),
                                                             NAMED(WHTxt),  NAMED(FTTxt),  NAMED(STTxt),
                                                             NAMED(AdvTxt), NAMED(DisTxt), NAMED(TotTxt),
                                                             NAMED(BalTxt)};
    for (int i = 0; i < kPendingTotals; ++i) {
        const int width = forms::px(columns.at(kPendingFirstAmountColumn + i).width);
        auto* box = static_cast<forms::TextBox*>(boxes[static_cast<size_t>(i)].objects.front());
        box->setFixedWidth(width);
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
        totals.at(0, i + 1, {boxes[static_cast<size_t>(i)]});
    }
    totals.stretchColumns({kPendingTotals + 1});
    NoLbl.setFontBold(true);

    forms::place(*this, forms::vbox({forms::hbox({NAMED(HeadingLbl), forms::stretch(),
                                                  forms::vbox({NAMED(PartyCodeLbl), NAMED(PartyNameLbl)})}),
                                     forms::stretch(NAMED(InvoicesGrid)), NAMED(DetailTotals)},
                                    forms::kStyleSpacing));
    int width = 0;
    for (const forms::ColumnDef& c : columns)
        width += c.width;
    setClientSizeTwips(width + 1200, 6600);
    forms::ConnectHandlers(this);
}

PendingItemsDialog::~PendingItemsDialog()
{
    InvoicesGrid.setDataSource(nullptr);
}

std::array<forms::TextBox*, kPendingTotals> PendingItemsDialog::totalBoxes()
{
    return {&InvTxt, &RetTxt, &RecTxt, &WHTxt, &FTTxt, &STTxt, &AdvTxt, &DisTxt, &TotTxt, &BalTxt};
}

void PendingItemsDialog::Form_Load()
{
    ReceiptPaymentWindow* caller = PendingCaller(::Parent->DocType);
    const QString partyCode = caller ? caller->PartyCode.text() : QString();
    // The party code as a whole number; the caller's name box is filled only for one.
    const long long party = documents::AccountCodeOf(partyCode).value_or(0);
    OpenItemsRst.Close();
    // A list that cannot be read stays empty: the dialog shows no items.
    (void)OpenItemsRst.TryOpen(OpenItemsSql(config_.side, party, ::Parent->FYID, ::Parent->CompanyID),
                               ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    PartyCodeLbl.setCaption(partyCode);
    PartyNameLbl.setCaption(caller ? caller->PartyAcc.text() : QString());
    InvoicesGrid.setDataSource(OpenItemsRst);
    ComputeTotals();
}

void PendingItemsDialog::Form_Unload(bool& /*cancel*/)
{
    InvoicesGrid.setDataSource(nullptr);
    OpenItemsRst.Close();
}

void PendingItemsDialog::ComputeTotals()
{
    const PendingTotals t = ComputePendingTotals(OpenItemsRst);
    const auto boxes = totalBoxes();
    for (int i = 0; i < kPendingTotals; ++i)
        boxes[static_cast<size_t>(i)]->setText(t.sums[static_cast<size_t>(i)]);
    NoLbl.setCaption(t.count);
}

void PendingItemsDialog::ChooseItem()
{
    if (!OpenItemsRst.IsOpen() || OpenItemsRst.RecordCount() == 0)
        return;  // nothing listed: the dialog stays open
    const int current = OpenItemsRst.CurrentIndex();
    ReceiptPaymentWindow* caller = PendingCaller(::Parent->DocType);
    if (current < 0 || !caller)
        return;
    const bool receipt = config_.side == OpenItemSide::Receivable;
    const OpenItem item = ReadOpenItems(OpenItemsRst).at(static_cast<size_t>(current));
    // The chosen item replaces whatever was being typed into a cell of the row: written while
    // the cell stayed in editing, its number would wait there as typed text and be looked up
    // again among the party's open items when the user moves on.
    caller->AgingGrid.cancelEdit();
    for (const AllocationCell& cell : FillFromOpenItem(item, receipt))
        (void)caller->AgingGrid.column(cell.column).setValue(cell.value);
    caller->TotalValue2();
    unload();
}

void PendingItemsDialog::InvoicesGrid_DblClick()
{
    ChooseItem();
}

void PendingItemsDialog::InvoicesGrid_KeyPress(int& keyAscii)
{
    if (keyAscii == forms::vbKeyReturn)
        ChooseItem();
}

} // namespace vouchers
