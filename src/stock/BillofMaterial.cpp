#include "stock/BillofMaterial.h"

#include "stock/ProductionRules.h"
#include "stock/StockGrids.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"
#include "app/SessionRules.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace stock {

using documents::DocumentFormShell;
using documents::LineDocumentWindow;

namespace {

// The pick list's target while it serves the product box (the grid is the frame's).
constexpr int kProductTarget = 3;
constexpr int kProductCodeLength = 25;

DocumentFormShell::Setup billSetup()
{
    DocumentFormShell::Setup s = DocumentFormShell::SetupOf(documents::kBillOfMaterialType);
    s.openRight = 0;  // Previous and Next check no right
    return s;
}

LineDocumentWindow::LineSetup billLineSetup()
{
    LineDocumentWindow::LineSetup l;
    l.grid = StockGridSettings(StockGrid::BillofMaterial);
    l.items = StockItemQuery(StockGrid::BillofMaterial);
    l.checks = documents::LineCheckConfig::StockDocuments();
    l.itemPanel = false;
    return l;
}

void billSetText(forms::TextBox& box, const QString& text)
{
    if (box.text() != text)
        box.setText(text);
}

// An amount box left holding no number: "0.00", and the box's message.
void billNumberLeft(forms::TextBox& box, const char* message, const char* title)
{
    if (text::IsNumeric(box.text()))
        return;
    box.setText(QStringLiteral("0.00"));
    forms::MsgBox(QString::fromLatin1(message), forms::vbInformation, QString::fromLatin1(title));
}

} // namespace

BillofMaterial::BillofMaterial(QWidget* parent) : LineDocumentWindow(billSetup(), billLineSetup(), parent)
{
    // The item list serves the product box too: a row taken from it gives the product's unit,
    // which a typed code leaves as it was.
    itemPicker().addBox({.id = kProductTarget,
                         .code = &ICode,
                         .name = &IName,
                         .query = BillProductListSql,
                         .take = [this](const documents::PickRow& row) {
                             UnitBox.setText(row.text(QStringLiteral("unit")));
                         }});
    layoutControls();
    forms::ConnectHandlers(this);
}

BillofMaterial::~BillofMaterial() = default;

documents::DocumentSession BillofMaterial::session() const
{
    return documents::DocumentSessionOf(*::Parent);
}

void BillofMaterial::layoutControls()
{
    useTightLayout();
    // A bill is never posted nor cancelled.
    for (QWidget* w : std::initializer_list<QWidget*>{&PostBttn, &CancelOption, &PostPic})
        w->setVisible(false);
    // Straight in the frame's body, which outlives Previous and Next placed among them.
    forms::GridRows h;
    bodyLayout()->addLayout(h.layout());
    h.row({NAMED(DocNoLbl), forms::hbox({NAMED(PrevBttn), forms::stretch(NAMED(DocNo)), NAMED(NextBttn)}),
           NAMED(ProductLbl), forms::hbox({NAMED(ICode), forms::stretch(NAMED(IName))})});
    h.row({NAMED(QtyLbl), NAMED(QtyBox), NAMED(UnitLbl), NAMED(UnitBox)});
    h.stretchColumns({3});
    for (forms::CommandButton* b : {&PrevBttn, &NextBttn})
        b->setMaximumWidth(forms::px(600));
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(documents::DocumentTypeOf(docType()).serialLength);
    ICode.setMaxLength(kProductCodeLength);
    for (forms::TextBox* box : {&ICode, &QtyBox, &UnitBox})
        box->setAlignment(Qt::AlignCenter);
    for (forms::TextBox* box : {&IName, &QtyBox, &UnitBox})
        box->setLocked(true);
    selectWholeOnEntry({&DocNo, &Labour, &FOH, &QtyBox});
    selectWholeOnEntry({&Desc});

    InputsLbl.setFontBold(true);
    forms::nameChildren(Body, {NAMED(InputsLbl)});
    bodyLayout()->addWidget(&InputsLbl);
    placeLineGrid();

    showAsTotals({&TExc, &TotalCost});
    for (forms::TextBox* box : {&Labour, &FOH}) {
        box->setAlignment(Qt::AlignRight);
        box->setMaxLength(documents::kAmountBoxLength);
    }
    // The remarks at the bottom left, on several lines beside the totals block.
    Desc.setMaxLength(250);
    Desc.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AmtWords.setWordWrap(true);
    forms::GridRows b(BottomRow);
    b.row({forms::skip(), forms::skip(), NAMED(TExcLbl), NAMED(TExc)});
    b.row({forms::align(NAMED(DescLbl), Qt::AlignTop), forms::spanRows(NAMED(Desc), 3), NAMED(LabourLbl), NAMED(Labour)});
    b.row({forms::skip(), forms::skip(), NAMED(FOHLbl), NAMED(FOH)});
    b.row({forms::skip(), forms::skip(), NAMED(TotalCostLbl), NAMED(TotalCost)});
    b.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::span(forms::align(NAMED(AmtWords), Qt::AlignTop), 3)});
    b.stretchColumns({1});
    // As tall as the three rows it spans.
    Desc.setFixedHeight(TExc.sizeHint().height() * 3 + std::max(0, b.layout()->verticalSpacing()) * 2);
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);
    placeTitleBand({NAMED(CI), NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn), NAMED(DelBttn), NAMED(EditBttn),
                    NAMED(RetBttn)});
    forms::tabOrder({&DocNo, &ICode, &IName, &QtyBox, &UnitBox, &Grid, &Labour, &FOH, &Desc, &PrevBttn, &NextBttn, &CI,
                     &AddBttn, &SaveBttn, &CancelBttn, &DelBttn, &EditBttn, &RetBttn});
}

// ---- Load and unload ----------------------------------------------------------------------------

void BillofMaterial::prepareWindow()
{
    // The item costs of the whole year are refreshed shortly after the load; the components
    // take their rates from them.
    ::Parent->CostStartDate = app::CostStartDateText(::Parent->FYStart);
    ::Parent->CostEndDate = app::CostEndDateText(::Parent->FYEnd);
    ::Parent->CostTimer.setEnabled(true);
    (void)InvCodes.tryRefresh();
}

void BillofMaterial::CloseDocumentRecordsets()
{
    closeLineRecordsets();
}

void BillofMaterial::ComputeTotals()
{
    // Writing a corrected cost box runs its change handler, which finds nothing more to do.
    if (computing_)
        return;
    computing_ = true;
    const BillOfMaterialTotals t = ComputeBillOfMaterialTotals(lines().sums(), {Labour.text(), FOH.text()});
    billSetText(Labour, t.Labour);
    billSetText(FOH, t.FOH);
    billSetText(TExc, t.TExc);
    billSetText(TotalCost, t.TotalCost);
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
    computing_ = false;
}

// ---- A new bill and a stored one ----------------------------------------------------------------

void BillofMaterial::fillHeader(const BillEntry& e)
{
    DocNo.setText(e.DocNo);
    ICode.setText(e.ICode);  // the name follows from the code
    UnitBox.setText(e.UnitBox);
    QtyBox.setText(e.QtyBox);
    Desc.setText(e.Desc);
    Labour.setText(e.Labour);
    FOH.setText(e.FOH);
}

void BillofMaterial::NewRecord()
{
    documentCleared();
    SerialTxt.setVisible(false);
    (void)lines().prepareNew();
    fillHeader(NewBillEntry(proposedSerial().toLongLong()));
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
}

void BillofMaterial::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    BillEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadBill(tranNo, session(), &loaded); }))
        return;
    if (!lines().prepareStored(tranNo)) {
        lines().bind();
        return;
    }
    documentShown(tranNo, loaded.LoadedDocNo);
    fillHeader(loaded);
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

// ---- Checking and saving ------------------------------------------------------------------------

BillEntry BillofMaterial::readEntry() const
{
    BillEntry e;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = shownDocNo();
    e.DocNo = DocNo.text();
    e.ICode = ICode.text();
    e.IName = IName.text();
    e.UnitBox = UnitBox.text();
    e.QtyBox = QtyBox.text();
    e.Desc = Desc.text();
    e.Labour = Labour.text();
    e.FOH = FOH.text();
    e.TExc = TExc.text();
    e.TotalCost = TotalCost.text();
    e.today = QDate::currentDate();
    e.location = ::Parent->SLocation;
    e.lines = lines().lines();
    return e;
}

void BillofMaterial::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();
    const documents::DocumentSession s = session();
    const BillEntry entry = readEntry();
    documents::SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateBill(entry, s); }, [&] { return SaveBill(entry, s); },  // SaveRecord
        [this](const documents::Refusal& refusal) { showRefusal(refusal, &DocNo); });
    steps.afterSave = [this] { NewRecord(); };
    documents::ValidateAndSave(steps);
}

// ---- The other controls --------------------------------------------------------------------------

void BillofMaterial::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void BillofMaterial::DocNo_KeyPress(int& keyAscii)
{
    // Digits and Backspace, eight digits at most.
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, DocNo.maxLength());
}

void BillofMaterial::Labour_Change() { ComputeTotals(); }
void BillofMaterial::FOH_Change() { ComputeTotals(); }
void BillofMaterial::Labour_KeyPress(int& keyAscii) { keyAscii = CostBoxKey(Labour.text(), keyAscii, true); }
void BillofMaterial::FOH_KeyPress(int& keyAscii) { keyAscii = CostBoxKey(FOH.text(), keyAscii, true); }
void BillofMaterial::Labour_LostFocus() { billNumberLeft(Labour, "Labour must be a numeric figure.", "Numeric Labour"); }
void BillofMaterial::FOH_LostFocus() { billNumberLeft(FOH, "FOH must be a numeric figure.", "Numeric FOH"); }
void BillofMaterial::QtyBox_LostFocus()
{
    billNumberLeft(QtyBox, "Quantity must be a numeric figure.", "Numeric Quantity");
}

void registerBillOfMaterialWindow()
{
    documents::RegisterDocumentWindow<BillofMaterial>(documents::kBillOfMaterialType);
}

} // namespace stock
