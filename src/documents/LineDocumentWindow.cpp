#include "documents/LineDocumentWindow.h"

#include "app/Parent.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/TextColumns.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>
#include <functional>

#include <vector>

namespace documents {

namespace {

constexpr int kLineGridTarget = 1;
constexpr int kLinePanelWidth = 3600;   // twips
constexpr int kLinePanelHeight = 2760;

} // namespace

LineDocumentWindow::LineDocumentWindow(const Setup& setup, const LineSetup& lineSetup, QWidget* parent)
    : DocumentFormShell(setup, parent),
      SubTran(QStringLiteral("SubTran"), db::adLockBatchOptimistic, NewLinesSql()),
      InvCodes(QStringLiteral("InvCodes"), db::adLockBatchOptimistic, ItemListSql(lineSetup.items)),
      checks_(lineSetup.checks),
      itemPanel_(lineSetup.itemPanel),
      itemPicker_(ItemPick(lineSetup.items), ItemCodeList, InvCodes, InvCodeTxt, IListTimer, ItemListFocus),
      lines_(lineSetup.grid, Grid, SubTran)
{
    // The floating panels and the item list, hidden until used.
    floatSerialPanel(NAMED(SerialTxt), NAMED(SerialLbl), NAMED(SerialBox));
    SerialTxt.setVisible(false);
    if (itemPanel_) {
        forms::nameChildren(*this, {NAMED(StockBox)});
        StockBox.resize(forms::px(kLinePanelWidth), forms::px(kLinePanelHeight));
        StockBox.setAutoFillBackground(true);
        if (lineSetup.history) {
            historyPanel_ = std::make_unique<ItemHistoryPanel>(*lineSetup.history);
            historyPanel_->layOut(StockBox);
        }
    }
    StockBox.setVisible(false);
    forms::nameHidden(*this, {NAMED(ItemCodeList), NAMED(InvCodeTxt), NAMED(InvCodeTran)});
    forms::nameChildren(*this, {NAMED(IListTimer)});
    itemPicker_.setAfterListLeft([this] { hideItemPanel(); });
    itemPicker_.bindControls();

    lines_.setItemPicker(&itemPicker_, itemPanel_ ? &StockBox : nullptr, lineGridTarget());
    lines_.setSerialPanel(&SerialTxt, &SerialBox);
    lines_.setAvailableStock(&InvCodeTran, &AvailableQty);
    lines_.setHooks({.computeTotals = [this] { ComputeTotals(); },
                     .checkCell = {},
                     .itemHistory = [this](const QString& code) {
                         if (itemPanel_)
                             ItemHistory(code);
                     }});
    lines_.setCellChecks(checks_, ::Parent ? &::Parent->InvListRst : nullptr);
    lines_.setUp();
    pickForLineGrid();
}

PickList::Grid LineDocumentWindow::lineGridTarget()
{
    return {.id = kLineGridTarget,
            .take = [this](const PickRow& row) { lines_.takeItem(row); },
            .focus = [this] { Grid.setFocus(Qt::OtherFocusReason); }};
}

void LineDocumentWindow::pickForLineGrid()
{
    itemPicker_.setGrid(lineGridTarget());
}

LineDocumentWindow::~LineDocumentWindow()
{
    // The grid and the bound boxes let go of the rows before the data control holding them.
    Grid.setDataSource(nullptr);
    SerialBox.setDataSource(nullptr);
    InvCodeTran.setDataSource(nullptr);
}

void LineDocumentWindow::useTightLayout()
{
    if (QLayout* outer = layout())
        forms::respace(*outer, {.left = 60, .top = 15, .right = 60, .bottom = 30, .vSpacing = 30});
    forms::respace(*bodyLayout(), {.vSpacing = 30});
}

void LineDocumentWindow::showNewDocument(const std::function<void()>& fill)
{
    documentCleared();
    SerialTxt.setVisible(false);
    (void)lines_.prepareNew();
    fill();
    ComputeTotals();
    lines_.bind();
    setDocumentButtonsEnabled(true);
}

bool LineDocumentWindow::showStoredDocument(std::int32_t tranNo, const TradeHeader& loaded,
                                            const std::function<LoadResult()>& load,
                                            const std::function<void()>& fill)
{
    if (!loadListedDocument(tranNo, load))
        return false;
    if (!lines_.prepareStored(tranNo)) {
        lines_.bind();
        return false;
    }
    SerialTxt.setVisible(false);
    documentShown(tranNo, loaded.LoadedDocNo);
    fill();
    ComputeTotals();
    lines_.bind();
    ::Parent->LOpen = false;
    return true;
}

void LineDocumentWindow::saveDocument(std::function<std::optional<Refusal>()> check, std::function<SaveResult()> write,
                                      QWidget* serialBox, std::function<void()> after,
                                      std::function<void(const SaveResult&)> saved)
{
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, std::move(check), std::move(write),
        [this, serialBox](const Refusal& refusal) { showRefusal(refusal, serialBox); }, std::move(saved));
    steps.afterSave = std::move(after);
    documents::ValidateAndSave(steps);
}

void LineDocumentWindow::floatSerialPanel(const forms::Named& panel, const forms::Named& caption,
                                          const forms::Named& box)
{
    auto& frame = *static_cast<QWidget*>(panel.objects.front());
    frame.resize(forms::px(5190), forms::px(1575));
    frame.setAutoFillBackground(true);
    forms::place(frame, forms::vbox({caption, forms::stretch(box)}, forms::kStyleSpacing));
    forms::nameChildren(*this, {panel});
}

void LineDocumentWindow::placeHeaderAndParty(const forms::Named& header, const forms::Named& party)
{
    bodyLayout()->addLayout(forms::hbox({forms::stretch(header, 3), forms::stretch(party, 2)}));
}

void LineDocumentWindow::placeLineGrid()
{
    forms::nameChildren(Body, {NAMED(Grid)});
    bodyLayout()->addWidget(&Grid, 1);
}

void LineDocumentWindow::placeLineTotals(forms::Frame& frame, const LineTotalBoxes& b,
                                         std::initializer_list<forms::Cell> first)
{
    std::vector<forms::Cell> strip(first);
    for (auto [box, name] : {std::pair{&b.GrTot, "GrTot"}, std::pair{&b.Disc, "Disc"}, std::pair{&b.TExc, "TExc"},
                             std::pair{&b.GST, "GST"}, std::pair{&b.SED, "SED"}, std::pair{&b.TInc, "TInc"}}) {
        showAsTotals({box});
        strip.emplace_back(forms::Named(*box, name));
    }
    forms::place(frame, forms::hbox(strip, {.left = 90, .top = 15, .right = 90, .bottom = 15}));
    forms::nameChildren(Body, {forms::Named(frame, "Frame1")});
    bodyLayout()->addWidget(&frame);
}

namespace {

// Runs `place` whenever the watched widget is resized or shown.
class LineTotalsPlacer : public QObject {
public:
    LineTotalsPlacer(QWidget& watched, std::function<void()> place) : QObject(&watched), place_(std::move(place))
    {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest)
            place_();
        return QObject::eventFilter(o, e);
    }
    void place() const { place_(); }

private:
    std::function<void()> place_;
};

} // namespace

void LineDocumentWindow::placeLineTotalsUnderColumns(forms::Frame& frame, const LineTotalBoxes& b,
                                                     const forms::Named& caption,
                                                     std::initializer_list<ApartTotal> apart)
{
    struct Placed {
        forms::TextBox* box;
        int column;
        QWidget* label = nullptr;  // shown while the box sits apart
    };
    std::vector<Placed> placed{{&b.GrTot, kLineGrossAmt}, {&b.Disc, kLineDiscAmt},   {&b.TExc, kLineItemValue},
                               {&b.GST, kLineTax1Amt},    {&b.SED, kLineTax2Amt},    {&b.TInc, kLineTotalInclTax}};
    for (const Placed& p : placed)
        showAsTotals({p.box});
    forms::nameChildren(frame, {caption, forms::Named(b.GrTot, "GrTot"), forms::Named(b.Disc, "Disc"),
                                forms::Named(b.TExc, "TExc"), forms::Named(b.GST, "GST"), forms::Named(b.SED, "SED"),
                                forms::Named(b.TInc, "TInc")});
    for (const ApartTotal& a : apart) {
        forms::nameChildren(frame, {a.label});
        for (Placed& p : placed)
            if (p.box == &a.box)
                p.label = qobject_cast<QWidget*>(a.label.objects.front());
    }
    auto* label = qobject_cast<QWidget*>(caption.objects.front());
    const int boxHeight = b.TInc.sizeHint().height();
    const int margin = forms::px(15);
    frame.setFixedHeight(boxHeight + 2 * margin);
    const auto place = [this, &frame, label, placed, boxHeight, margin] {
        if (!isAncestorOf(&frame) || !isAncestorOf(Grid.viewport()))
            return;  // not yet in the window
        const int gap = forms::px(90);
        int next = gap;  // the caption, then the boxes whose column the grid hides, each after its label
        const auto putNext = [&](QWidget* w, int width) {
            w->setGeometry(next, margin, width, boxHeight);
            next += width + gap;
        };
        if (label)
            putNext(label, label->sizeHint().width());
        for (const Placed& p : placed) {
            const bool apart = Grid.isColumnHidden(p.column);
            if (p.label)
                p.label->setVisible(apart && !p.box->isHidden());
            if (p.box->isHidden())
                continue;
            if (apart) {
                if (p.label)
                    putNext(p.label, p.label->sizeHint().width());
                putNext(p.box, forms::px(1200));
                continue;
            }
            // Through the window, which holds both the grid and the strip.
            const QPoint inWindow = Grid.viewport()->mapTo(this, QPoint(Grid.columnViewportPosition(p.column), 0));
            p.box->setGeometry(frame.mapFrom(this, inWindow).x(), margin, Grid.columnWidth(p.column), boxHeight);
        }
    };
    auto* placer = new LineTotalsPlacer(frame, place);
    QHeaderView* header = Grid.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, placer, [placer] { placer->place(); });
    connect(header, &QHeaderView::geometriesChanged, placer, [placer] { placer->place(); });
    connect(Grid.horizontalScrollBar(), &QScrollBar::valueChanged, placer, [placer] { placer->place(); });
    forms::nameChildren(Body, {forms::Named(frame, "Frame1")});
    bodyLayout()->addWidget(&frame);
}

void LineDocumentWindow::layOutTotalsBlock(QWidget& frame, const TotalsBlock& b)
{
    forms::GridRows t(frame, {.left = 90, .top = 30, .right = 90, .bottom = 30, .vSpacing = 15});
    t.row({forms::Named(b.AddTaxLbl, "AddTaxLbl"), forms::Named(b.AddTax, "AddTax")});
    t.row({forms::Named(b.DiscountLbl, "DiscountLbl"), forms::Named(b.Discount, "Discount")});
    t.row({forms::Named(b.GTotalLbl, "GTotalLbl"), forms::Named(b.GTotal, "GTotal")});
    t.row({forms::Named(b.CarriageLbl, "CarriageLbl"), forms::Named(b.Carriage, "Carriage")});
    t.row({forms::Named(b.NetTotalLbl, "NetTotalLbl"), forms::Named(b.NetTotal, "NetTotal")});
    t.row({forms::Named(b.ReceivedLbl, "ReceivedLbl"), forms::Named(b.Received, "Received")});
    t.row({forms::Named(b.BalanceLbl, "BalanceLbl"), forms::Named(b.Balance, "Balance")});
    for (forms::TextBox* box : {&b.AddTax, &b.Discount, &b.GTotal, &b.Carriage, &b.NetTotal, &b.Received, &b.Balance}) {
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(forms::px(1500));
    }
    showAsTotals({&b.GTotal, &b.NetTotal, &b.Balance});
}

void LineDocumentWindow::showAsTotals(std::initializer_list<forms::TextBox*> boxes)
{
    for (forms::TextBox* box : boxes) {
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
        box->setFontBold(true);
    }
}

QHBoxLayout* LineDocumentWindow::documentButtonRow(std::initializer_list<forms::Named> buttons,
                                                   std::initializer_list<forms::Named> others)
{
    std::vector<forms::Cell> row(buttons.begin(), buttons.end());
    row.insert(row.end(), others.begin(), others.end());
    row.push_back(forms::stretch());
    auto* box = forms::hbox(row);
    for (const forms::Named& b : buttons)
        for (QObject* o : b.objects)
            if (auto* button = qobject_cast<QAbstractButton*>(o))
                addDocumentButton(button);
    for (int i = 0; i < box->count(); ++i)
        if (auto* button = qobject_cast<QAbstractButton*>(box->itemAt(i)->widget()))
            addFootButtons({button});
    return box;
}

void LineDocumentWindow::layOutItemPanel(std::initializer_list<forms::Named> labels)
{
    std::vector<forms::Cell> panel(labels.begin(), labels.end());
    panel.push_back(forms::stretch());
    forms::place(StockBox, forms::vbox(panel, forms::kStyleSpacing));
}

void LineDocumentWindow::layOutContactBlock(QWidget& frame, const ContactBlock& b)
{
    forms::GridRows p(frame, {.left = 90, .top = 30, .right = 90, .bottom = 30});
    p.row({forms::Named(b.codeLbl, "PartyCodeLbl"), forms::Named(b.code, "PartyCodeTxt")});
    p.row({forms::Named(b.nameLbl, "PartyNameLbl"), forms::Named(b.name, "PartyNameTxt")});
    p.row({forms::Named(b.addressLbl, "PartyAddressLbl"), forms::Named(b.address, "PartyAddress")});
    p.row({forms::Named(b.telLbl, "PartyTelLbl"), forms::Named(b.tel, "PartyTel")});
    p.stretchColumns({1});
    forms::nameHidden(frame, {forms::Named(b.gst, "PartyGST"), forms::Named(b.ntn, "PartyNTN"),
                              forms::Named(b.terms, "Terms")});
    b.code.setMaxLength(kCodeBoxLength);
    b.name.setLocked(true);
    b.name.setMinimumWidth(forms::px(kPartyNameBoxWidth));
}

void LineDocumentWindow::openHeaderLists(forms::DataCombo* jobs, forms::DataCombo* employees,
                                         forms::DataCombo* locations)
{
    if (jobs)
        OpenHeaderList(JobRst, *jobs, HeaderList::Jobs);
    if (employees)
        OpenHeaderList(EmpRst, *employees, HeaderList::Employees);
    if (locations)
        OpenHeaderList(LocRst, *locations, HeaderList::Locations);
    ItemListFocus = false;
}

void LineDocumentWindow::closeLineRecordsets()
{
    IListTimer.setEnabled(false);
    DetachGrids();
    SerialBox.setDataSource(nullptr);
    InvCodeTran.setDataSource(nullptr);
    SubTran.close();
    InvCodes.close();
    JobRst.Close();
    EmpRst.Close();
    LocRst.Close();
}

void LineDocumentWindow::DetachGrids()
{
    lines_.detach();
}

void LineDocumentWindow::AttachGrids()
{
    lines_.bind();
}

void LineDocumentWindow::fillItemIntoLine(const QString& code)
{
    fillItemIntoLine(Grid, lines_, code);
}

void LineDocumentWindow::fillItemIntoLine(forms::DataGrid& /*grid*/, StockLineGrid& lines, const QString& code)
{
    PickRow row;
    row.code = code;
    lines.takeItem(row);
}

void LineDocumentWindow::setHeaderBoxes(const TradeHeaderBoxes& boxes)
{
    header_ = boxes;
    for (forms::TextBox* box : {boxes.Discount, boxes.AddTax, boxes.Carriage, boxes.Received}) {
        if (box)
            connect(box, &forms::TextBox::KeyPress, this, [this, box](int& keyAscii) { keyAscii = amountBoxKey(*box, keyAscii); });
    }
}

int LineDocumentWindow::amountBoxKey(const forms::TextBox& box, int keyAscii)
{
    return AmountBoxKey(box.textReplacingSelection(), box.selStart(), keyAscii);
}

TradeHeader LineDocumentWindow::readHeader() const
{
    const TradeHeaderBoxes& b = header_;
    const auto text = [](const forms::TextBox* box) { return box ? box->text() : QString(); };
    const auto amount = [](const forms::TextBox* box) { return box ? SignedReading(box->text()) : 0.0; };
    const auto pick = [](const forms::DataCombo* list) { return list ? PickOf(*list) : PickListValue{}; };
    const auto caption = [](const forms::Label* label) { return label ? label->caption() : QString(); };
    TradeHeader h;
    h.TranType = docType();
    h.Adding = Adding;
    h.TranNo = shownTranNo();
    h.LoadedDocNo = shownDocNo();
    h.DocNo = text(b.DocNo);
    if (b.TrDate)
        h.TrDate = b.TrDate->value();
    h.D1 = text(b.D1);
    h.D1Dt = text(b.D1Dt);
    h.D2 = text(b.D2);
    h.D2Dt = text(b.D2Dt);
    h.Terms = text(b.Terms);
    h.Desc = b.DescLines ? b.DescLines->text() : text(b.Desc);
    h.IncomeCode = text(b.IncomeCode);
    h.IncomeAcc = text(b.IncomeAcc);
    h.PartyCodeTxt = text(b.PartyCodeTxt);
    h.PartyNameTxt = text(b.PartyNameTxt);
    h.PartyAddress = b.PartyAddressLines ? b.PartyAddressLines->text() : text(b.PartyAddress);
    h.PartyTel = text(b.PartyTel);
    h.PartyGST = text(b.PartyGST);
    h.PartyNTN = text(b.PartyNTN);
    h.PartyContact = text(b.PartyContact);
    h.JobList = pick(b.JobList);
    h.EmpList = pick(b.EmpList);
    h.LocationList = pick(b.LocationList);
    h.CancelOption = CancelOption.value() == forms::CheckBox::vbChecked;
    h.PostOpt = PostOpt.value() == forms::CheckBox::vbChecked;
    h.Discount = amount(b.Discount);
    h.AddTax = amount(b.AddTax);
    h.Carriage = amount(b.Carriage);
    h.Received = amount(b.Received);
    h.GrTot = amount(b.GrTot);
    h.Disc = amount(b.Disc);
    h.TExc = amount(b.TExc);
    h.GST = amount(b.GST);
    h.SED = amount(b.SED);
    h.TInc = amount(b.TInc);
    h.GTotal = amount(b.GTotal);
    h.NetTotal = amount(b.NetTotal);
    h.Balance = amount(b.Balance);
    h.ConvLbl1 = caption(b.ConvLbl1);
    h.ConvLbl2 = caption(b.ConvLbl2);
    h.ConvLbl3 = caption(b.ConvLbl3);
    h.lines = lines_.lines();
    return h;
}

void LineDocumentWindow::fillHeader(const TradeHeader& h)
{
    const TradeHeaderBoxes& b = header_;
    const auto show = [](forms::TextBox* box, const QString& value) {
        if (box)
            box->setText(value);
    };
    const auto typed = [](forms::TextBox* box, double value) {
        if (box)
            box->setText(text::Format(value, QStringLiteral("#0.00; (#0.00)")));
    };
    const auto mark = [](forms::Label* label, const QString& value) {
        if (label)
            label->setCaption(value);
    };
    show(b.DocNo, h.DocNo);
    if (b.TrDate)
        b.TrDate->setValue(h.TrDate);
    show(b.D1, h.D1);
    show(b.D1Dt, h.D1Dt);
    show(b.D2, h.D2);
    show(b.D2Dt, h.D2Dt);
    show(b.IncomeCode, h.IncomeCode);  // its change handling fills IncomeAcc
    show(b.PartyCodeTxt, h.PartyCodeTxt);
    show(b.PartyNameTxt, h.PartyNameTxt);
    show(b.PartyAddress, h.PartyAddress);
    if (b.PartyAddressLines)
        b.PartyAddressLines->setText(h.PartyAddress);
    show(b.PartyTel, h.PartyTel);
    show(b.PartyGST, h.PartyGST);
    show(b.PartyNTN, h.PartyNTN);
    show(b.PartyContact, h.PartyContact);
    show(b.Terms, h.Terms);
    if (b.JobList)
        SetPick(*b.JobList, h.JobList.boundId);
    if (b.EmpList)
        SetPick(*b.EmpList, h.EmpList.boundId);
    if (b.LocationList)
        b.LocationList->setBoundText(QString::number(h.LocationList.boundId));
    show(b.Desc, h.Desc);
    if (b.DescLines)
        b.DescLines->setText(h.Desc);
    typed(b.Discount, h.Discount);
    typed(b.AddTax, h.AddTax);
    typed(b.Carriage, h.Carriage);
    typed(b.Received, h.Received);
    mark(b.ConvLbl1, h.ConvLbl1);
    mark(b.ConvLbl2, h.ConvLbl2);
    mark(b.ConvLbl3, h.ConvLbl3);
    CancelOption.setValue(h.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    CancelOption_Click();
    PostOpt.setValue(h.PostOpt ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    PostOpt_Click();
}

AccountLookup LineDocumentWindow::showParty()
{
    const TradeHeaderBoxes& b = header_;
    return ShowParty(::Parent->AccListRst, b.PartyCodeTxt ? b.PartyCodeTxt->text() : QString(),
                     {b.PartyNameTxt, b.PartyAddress, b.PartyTel, b.PartyGST, b.PartyNTN, b.Terms, b.PartyContact,
                      b.PartyAddressLines});
}

void LineDocumentWindow::showLineTotals(const LineTotals& t)
{
    const TradeHeaderBoxes& b = header_;
    for (auto [box, text] : {std::pair{b.GrTot, &t.GrTot}, std::pair{b.Disc, &t.Disc}, std::pair{b.TExc, &t.TExc},
                             std::pair{b.GST, &t.GST}, std::pair{b.SED, &t.SED}, std::pair{b.TInc, &t.TInc}})
        if (box)
            box->setText(*text);
}

ConvertDocument::Source LineDocumentWindow::conversionSource(const QString& cancelledText)
{
    ConvertDocument::Source source;
    source.sourceType = docType();
    source.cancelledText = cancelledText;
    source.cancelTicked = [this] { return CancelOption.value() == forms::CheckBox::vbChecked; };
    source.save = [this](std::uint8_t afterSave) { saveWith(afterSave); };
    source.reset = [this] { NewRecord(); };
    return source;
}

void LineDocumentWindow::ItemHistory(const QString& itemCode)
{
    if (!historyPanel_)
        return;
    const TradeHeaderBoxes& b = header_;
    historyPanel_->ItemHistory(InvCodes.recordset(), itemCode, b.PartyCodeTxt ? b.PartyCodeTxt->text() : QString(),
                               b.PartyNameTxt ? b.PartyNameTxt->text() : QString());
}

void LineDocumentWindow::hideItemPanel()
{
    if (!ItemCodeList.isVisible())
        StockBox.setVisible(false);
}

} // namespace documents
