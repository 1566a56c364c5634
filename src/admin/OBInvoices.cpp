#include "admin/OBInvoices.h"

#include "admin/OpeningBalancesAcc.h"

#include "documents/AccountLines.h"
#include "documents/PickLookups.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

namespace admin {

namespace {

constexpr int kAmountColumn = 2;
constexpr int kSalesTaxColumn = 3;
// The grid's record selector less the frame's own edge, in pixels: the totals start under the
// amount column.
constexpr int kSelectorInFrame = 13;

} // namespace

OpeningAgingWindow::OpeningAgingWindow(OpeningAgingSide side, QWidget* parent)
    : ModalWindow(parent),
      AgingTran(QStringLiteral("AgingTran"), db::adLockBatchOptimistic,
                side == OpeningAgingSide::Invoices ? db::Sql("SELECT * FROM agingdr where TranNo=0")
                                                   : db::Sql("SELECT * FROM agingcr where TranNo=0")),
      config_(OpeningAgingOf(side))
{
    setObjectName(QString::fromLatin1(config_.window));
    setWindowTitle(QString::fromLatin1(config_.caption));
    Label1.setCaption(QString::fromLatin1(config_.label));
    Label1.setFontBold(true);
    PartyTxt.setLocked(true);

    const QList<forms::ColumnDef> columns = OpeningAgingColumns(side);
    InvoicesGrid.setColumns(columns);
    InvoicesGrid.setAllowDelete(true);
    InvoicesGrid.setRefusal(forms::DataGrid::RefuseKeepsEditing);

    // The totals under the amount and sales tax columns.
    for (forms::TextBox* box : {&Tot, &Tot2}) {
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
        box->setFontBold(true);
    }
    Tot.setFixedWidth(forms::px(columns.at(kAmountColumn).width));
    Tot2.setFixedWidth(forms::px(columns.at(kSalesTaxColumn).width));
    TLbl.setFontBold(true);
    TLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::GridRows totals(Frame1, {.top = 60, .bottom = 60, .hSpacing = 0});
    totals.layout()->setColumnMinimumWidth(0, forms::px(columns.at(0).width + columns.at(1).width)
                                                  + kSelectorInFrame);
    totals.row({NAMED(TLbl), NAMED(Tot), NAMED(Tot2)}).stretchColumns({3});

    forms::place(*this, forms::vbox({forms::hbox({NAMED(Label1), forms::stretch(NAMED(PartyTxt))}),
                                     forms::stretch(NAMED(InvoicesGrid)), NAMED(Frame1),
                                     forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)})},
                                    forms::kStyleSpacing));
    int width = 0;
    for (const forms::ColumnDef& c : columns)
        width += c.width;
    setClientSizeTwips(width + 900, 6300);
    forms::ConnectHandlers(this);
}

OpeningAgingWindow::~OpeningAgingWindow()
{
    InvoicesGrid.setDataSource(nullptr);
}

void OpeningAgingWindow::Form_Load()
{
    // The opening document, the party and its name, from the accounts window's current row.
    const OpeningBalancesAcc* accounts = forms::loadedChild<OpeningBalancesAcc>();
    tranNo_ = accounts ? accounts->openingTranNo() : 0;
    partyCode_ = accounts ? documents::AccountCodeOf(accounts->Grid.column(documents::kLineAccCode).text()).value_or(0)
                          : 0;
    PartyTxt.setText(accounts ? accounts->Grid.column(documents::kLineAccName).text() : QString());

    InvoicesGrid.setDataSource(nullptr);
    AgingTran.setRecordSource(OpeningAgingSql(config_.side, tranNo_, partyCode_));
    if (AgingTran.tryRefresh()) {
        // Blank rows live in the batch only; they are written when the user fills them.
        db::Recordset& rs = AgingTran.recordset();
        (void)forms::appendBlankRows(rs, kOpeningAgingRows);
        if (rs.RecordCount() > 0)
            (void)rs.TryMoveFirst();
    }
    TotalValue();
    InvoicesGrid.setDataSource(AgingTran);
}

void OpeningAgingWindow::Form_Unload(bool& /*cancel*/)
{
    // Cancel and the close box: the batch is dropped with every edit.
    InvoicesGrid.setDataSource(nullptr);
    AgingTran.close();
}

void OpeningAgingWindow::TotalValue()
{
    const OpeningAgingTotals t = ComputeOpeningAgingTotals(AgingTran.recordset());
    Tot.setText(t.Tot);
    Tot2.setText(t.Tot2);
}

void OpeningAgingWindow::SaveBttn_Click()
{
    if (InvoicesGrid.editActive() && !InvoicesGrid.commitEdit())
        return;  // a refused entry waits in its cell
    OpeningBalancesAcc* accounts = forms::loadedChild<OpeningBalancesAcc>();
    if (tranNo_ <= 0 || !accounts) {
        OpeningBalancesAcc::TellNoOpeningDocument();
        return;
    }
    InvoicesGrid.setDataSource(nullptr);
    db::Recordset& rs = AgingTran.recordset();
    db::Status s = PrepareOpeningAging(rs, config_.side,
                                       {.tranNo = tranNo_, .partyCode = partyCode_, .fyid = ::Parent->FYID,
                                        .companyId = ::Parent->CompanyID});
    if (s)
        s = rs.TryUpdateBatch();  // one transaction: every row or none
    if (!s) {
        forms::MsgBox(QStringLiteral("The invoices could not be saved; nothing has been written. Your entries are "
                                     "kept."),
                      forms::vbInformation, QStringLiteral("Cannot Save"));
        InvoicesGrid.setDataSource(AgingTran);
        return;
    }
    // The total into the account's row, over whatever the row's other amount holds; the
    // cell takes the text as an amount, so " (500.00)" is stored as -500.
    accounts->Grid.column(config_.accountsColumn).setText(Tot.text());
    unload();
}

void OpeningAgingWindow::CancelBttn_Click()
{
    unload();
}

void OpeningAgingWindow::InvoicesGrid_BeforeColEdit(int colIndex, int /*keyAscii*/, bool& cancel)
{
    const QStringList refusals =
        CheckOpeningAgingEdit(colIndex, InvoicesGrid.column(0).text(), InvoicesGrid.column(1).text());
    if (refusals.isEmpty())
        return;
    cancel = true;
    for (const QString& message : refusals)
        forms::MsgBox(message, forms::vbInformation, QString::fromLatin1(kSelectInvoiceTitle));
}

void OpeningAgingWindow::InvoicesGrid_BeforeColUpdate(int colIndex, const db::Value& /*oldValue*/, bool& cancel)
{
    const QString typed = InvoicesGrid.column(colIndex).text();
    if (!AcceptOpeningAgingValue(config_.side, colIndex, typed)) {
        cancel = true;
        return;
    }
    if (colIndex == 1)
        InvoicesGrid.column(1).setText(text::IsoDate(*OpeningAgingDate(typed)));
}

void OpeningAgingWindow::InvoicesGrid_AfterColUpdate(int /*colIndex*/)
{
    TotalValue();
}

void OpeningAgingWindow::InvoicesGrid_AfterDelete()
{
    TotalValue();
}

void OpeningAgingWindow::InvoicesGrid_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == forms::vbKeyEscape) {
        InvoicesGrid.cancelEdit();
        TotalValue();
    }
}

void OpeningAgingWindow::InvoicesGrid_KeyPress(int& keyAscii) { InvoicesGrid.enterMovesToNextCell(keyAscii); }

} // namespace admin
