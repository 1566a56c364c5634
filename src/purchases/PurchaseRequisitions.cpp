#include "purchases/PurchaseRequisitions.h"

#include "app/Parent.h"
#include "documents/AmountInWords.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include <QDate>

namespace purchases {

using documents::DocumentTypeOf;
using documents::LineDocumentWindow;

namespace {

LineDocumentWindow::LineSetup requisitionLines()
{
    LineDocumentWindow::LineSetup l;
    l.grid = RequisitionGridConfig();
    l.items = documents::ItemQuery::Stock;  // the active items with their cost
    l.checks = RequisitionLineChecks();
    l.itemPanel = false;
    return l;
}

} // namespace

PurchaseRequisitions::PurchaseRequisitions(QWidget* parent)
    : LineDocumentWindow(SetupOf(kRequisitionType), requisitionLines(), parent)
{
    layoutControls();
    setHeaderBoxes({.DocNo = &DocNo, .TrDate = &TrDate, .D1Dt = &D1Dt, .Desc = &Desc, .JobList = &JobList,
                    .EmpList = &EmpList, .LocationList = &LocationList, .TInc = &TInc});
    selectWholeOnEntry({&DocNo, &D1Dt, &Desc});
    forms::ConnectHandlers(this);
}

PurchaseRequisitions::~PurchaseRequisitions() = default;

// ---- Building the window ------------------------------------------------------------------------

void PurchaseRequisitions::layoutControls()
{
    useTightLayout();
    // Straight in the frame's body, which outlives the Cancel box placed among them.
    forms::GridRows h({.vSpacing = 30});
    bodyLayout()->addLayout(h.layout());
    // The Cancel box at the top right, out of the frame's bar.
    buttonBar()->removeWidget(&CancelOption);
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate), forms::align(NAMED(CancelOption), Qt::AlignRight)});
    h.row({NAMED(D1DtLbl), NAMED(D1Dt), NAMED(LocLbl), NAMED(LocationList)});
    h.row({NAMED(JobLbl), NAMED(JobList), NAMED(EmpLbl), NAMED(EmpList)});
    h.stretchColumns({1, 3});
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(DocumentTypeOf(kRequisitionType).serialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    TrDate.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    D1Dt.setAlignment(Qt::AlignCenter);
    D1Dt.setMaxLength(100);
    Desc.setMaxLength(250);

    placeLineGrid();

    forms::GridRows bottom(BottomRow, {.vSpacing = 30});
    bottom.row({NAMED(DescLbl), NAMED(Desc)});
    bottom.row({forms::span(documentButtonRow({NAMED(CI), NAMED(PrintBill)}), 2)});
    bottom.stretchColumns({1});
    forms::nameHidden(BottomRow, {NAMED(TInc), NAMED(AmtWords)});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);

    // No posting on this window: a requisition is always stored posted.
    PostBttn.setVisible(false);
    PostPic.setVisible(false);
}

// ---- Load and unload ----------------------------------------------------------------------------

void PurchaseRequisitions::prepareWindow()
{
    openHeaderLists(&JobList, &EmpList, &LocationList);
    // The items' costs are refreshed shortly after the load, for the period the main window holds.
    ::Parent->CostTimer.setEnabled(true);
    (void)InvCodes.tryRefresh();
}

void PurchaseRequisitions::CloseDocumentRecordsets()
{
    closeLineRecordsets();
}

// ---- Totals and words ---------------------------------------------------------------------------

void PurchaseRequisitions::ComputeTotals()
{
    const RequisitionTotals t = ComputeRequisitionTotals(lines().lines());
    TInc.setText(t.TInc);
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
}

QString PurchaseRequisitions::AmountInWords(double amount) const
{
    return documents::AmountInWords(amount);
}

// ---- A new requisition and a stored one ---------------------------------------------------------

RequisitionEntry PurchaseRequisitions::readEntry() const
{
    RequisitionEntry e;
    static_cast<documents::TradeHeader&>(e) = readHeader();
    return e;
}

void PurchaseRequisitions::NewRecord()
{
    showNewDocument([this] {
        RequisitionEntry e;
        e.DocNo = proposedSerial();
        e.TrDate = QDate::currentDate();
        e.LocationList.boundId = ::Parent->SLocation;
        fillHeader(e);
    });
}

void PurchaseRequisitions::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    RequisitionEntry loaded;
    (void)showStoredDocument(
        tranNo, loaded, [&] { return LoadRequisition(tranNo, documents::DocumentSessionOf(*::Parent), &loaded); },
        [&] {
            loaded.PostOpt = false;  // always stored posted; the window has no posting
            fillHeader(loaded);
        });
}

// ---- Saving and printing ------------------------------------------------------------------------

void PurchaseRequisitions::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();
    const documents::DocumentSession s = documents::DocumentSessionOf(*::Parent);
    const RequisitionEntry entry = readEntry();
    saveDocument([&] { return ValidateRequisition(entry, s); }, [&] { return SaveRequisition(entry, s); }, &DocNo,
                 [this] {
                     // The layout reads the window's boxes while it is shown, modally.
                     if (AfterSave == 1)
                         (void)printStoredLines(
                             QString::fromLatin1(documents::LayoutOf(DocumentTypeOf(kRequisitionType))));
                     NewRecord();
                 });
}

void PurchaseRequisitions::PrintBill_Click()
{
    saveWith(1);
}

bool PurchaseRequisitions::PrintShortcut()
{
    PrintBill_Click();
    return true;
}

// ---- Commands -----------------------------------------------------------------------------------

void PurchaseRequisitions::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, DocumentTypeOf(kRequisitionType).serialLength);
}

void PurchaseRequisitions::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void registerRequisitionWindow()
{
    documents::RegisterDocumentWindow<PurchaseRequisitions>(kRequisitionType);
}

} // namespace purchases
