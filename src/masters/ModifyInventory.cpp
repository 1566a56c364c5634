#include "masters/ModifyInventory.h"

#include "app/Navigation.h"
#include "app/MainMenus.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "masters/CatalogueForms.h"
#include "masters/ChartofInventory.h"
#include "masters/InvLocations.h"
#include "masters/InventoryRules.h"
#include "masters/ModifyServices.h"
#include "masters/PartyForms.h"

#include "platform/db/Recordset.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

#include <QPointer>

namespace masters {

namespace {

using inventory::Focus;
using inventory::Level;

const QString kInventorySaveRefused = QStringLiteral("Cannot Save");

// The editor while it is loaded: the catalogue browser moves its lists.
QPointer<ModifyInventory> gLoadedInventoryEditor;

} // namespace

ModifyInventory::ModifyInventory(QWidget* parent) : detail::ChartEditor(parent)
{
    setObjectName(QStringLiteral("ModifyInventory"));
    setWindowTitle(QStringLiteral("Chart of Inventory"));

    static const char* const printCaptions[] = {"Chart", "Price List", "Chart",       "Price List",
                                                "Chart", "Price List", "Small Label", "A4 Label"};
    for (int i = 0; i < static_cast<int>(PrintBttn.size()); ++i) {
        PrintBttn[i].setCaption(QString::fromLatin1(printCaptions[i]));
    }
    T1[0].setCaption(QStringLiteral("Percent"));
    T1[1].setCaption(QStringLiteral("Amount"));
    T2[0].setCaption(QStringLiteral("Percent"));
    T2[1].setCaption(QStringLiteral("Amount"));
    CostOpt[0].setCaption(QStringLiteral(" Weighted Average Price"));
    CostOpt[1].setCaption(QStringLiteral("Manual Valuation Cost"));

    // Bindings (the levels' lists and their code and name boxes: setLevels).
    CatCode.setMaxLength(5);
    CatCode.setLocked(true);
    CatCodeTxt.setMaxLength(255);

    SubCatCode.setMaxLength(100);
    SubCatCode.setLocked(true);
    SubCatCodeTxt.setMaxLength(100);

    for (int i = 0; i < inventory::kItemBoxes; ++i) {
        InvTxt[i].setMaxLength(inventory::ItemBoxMaxLength(i));
        InvTxt[i].setDataSource(InvRst);
        InvTxt[i].setDataField(QString::fromLatin1(inventory::ItemBoxColumns()[i]));
    }
    InvTxt[0].setLocked(true);
    InvTxt[6].setDataFormat(QStringLiteral("0.00;(0.00)"));
    InvTxt[8].setDataFormat(QStringLiteral("0.00;(0.00)"));
    BrandList.setRowSource(BrandRst);
    BrandList.setListField(QStringLiteral("BrandName"));
    BrandList.setBoundColumn(QStringLiteral("BrandID"));
    BrandList.setDataSource(InvRst);
    BrandList.setDataField(QStringLiteral("BrandID"));
    detail::BindEntryCarriers(InvRst, StatusOpt, Rt1Opt, Rt2Opt, VM);

    buildLayout();

    // The options show the hidden check boxes of the current item whenever it changes, also
    // when its value is the same as the last item's (an option clicked without Save goes).
    itemRowObserver_ = InvRst.recordset().Subscribe([this](const db::RecordsetEvent& e) {
        if (e.kind == db::RecordsetEvent::CurrentChanged) {
            Rt1Opt_Click();
            Rt2Opt_Click();
            VM_Click();
        }
    });

    setLevels();
    forms::ConnectHandlers(this);
}

ModifyInventory::~ModifyInventory()
{
    InvRst.recordset().Unsubscribe(itemRowObserver_);
}

void ModifyInventory::buildLayout()
{
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(TitleLbl.fontSize() + 4);
    TitleLbl.setAlignment(Qt::AlignHCenter);

    // The two upper panels: the list at the left, code, name and buttons at the right.
    using detail::ListPlace;
    for (forms::DataList* list : {&L1List, &L2List}) {
        list->setMinimumWidth(forms::px(4200));
        list->setMaximumHeight(forms::px(1650));
    }
    L1Panel
        .layOut(ListPlace::Beside,
                {{NAMED(CatCodeLbl), NAMED(CatCode)}, {NAMED(CatCodeTxtLbl), NAMED(CatCodeTxt)}},
                {NAMED_AT(PrintBttn, 0), NAMED_AT(PrintBttn, 1)})
        .stretchColumns({2});
    L2Panel
        .layOut(ListPlace::Beside,
                {{NAMED(SubCatCodeLbl), NAMED(SubCatCode)}, {NAMED(SubCatCodeTxtLbl), NAMED(SubCatCodeTxt)}},
                {NAMED_AT(PrintBttn, 2), NAMED_AT(PrintBttn, 3)})
        .stretchColumns({2});

    // The item panel: the list at the left, the item's boxes in two columns at the right.
    L3List.setMinimumWidth(forms::px(4200));
    BrandBttn.setMaximumWidth(forms::px(480));
    Tax1Lbl.setMinimumWidth(forms::px(840));
    forms::place(Tax1Frame, forms::hbox({NAMED(T1)}, {.left = 60, .right = 60}));
    forms::place(Tax2Frame, forms::hbox({NAMED(T2)}, forms::kStyleSpacing));
    forms::place(CostFrame, forms::hbox({NAMED(CostOpt)}, forms::kStyleSpacing));
    const auto box = [this](int i) { return forms::Named(InvTxt[static_cast<size_t>(i)], "InvTxt", i); };
    L3Panel
        .layOut(ListPlace::Beside,
                {{NAMED(CodeLbl), box(0), NAMED(UnitLbl), box(4)},
                 {NAMED(NameLbl), forms::span(box(1), 3)},
                 {NAMED(DescLbl), forms::span(box(7), 3)},
                 {NAMED(BrandLbl), forms::hbox({forms::stretch(NAMED(BrandList)), NAMED(BrandBttn)}), NAMED(RackLbl),
                  box(10)},
                 {NAMED(PurchaseLbl), box(2), NAMED(PriceLbl), box(3)},
                 {NAMED(ReorderLbl), box(5), NAMED(TaxLbl), forms::hbox({forms::stretch(box(8)), NAMED(Tax1Lbl)})},
                 {forms::skip(), forms::skip(), forms::skip(), NAMED(Tax1Frame)},
                 {forms::span(NAMED(CostFrame), 2), NAMED(CostLbl), box(9)},
                 {forms::span(NAMED(StatusOpt), 2)}},
                {NAMED(FindBttn)},
                {forms::hbox({NAMED_AT(PrintBttn, 4), NAMED_AT(PrintBttn, 5), NAMED_AT(PrintBttn, 6),
                              NAMED_AT(PrintBttn, 7), forms::stretch()})})
        .stretchColumns({2, 4});
    // The second tax is kept for each item but not shown, nor the carriers of the Yes/No columns.
    forms::nameHidden(L3Frame, {box(6), NAMED(Tax2Frame), NAMED(Tax2Lbl), NAMED(Rt1Opt), NAMED(Rt2Opt), NAMED(VM)});

    // The focus moves through the item boxes as they are placed, row by row.
    forms::tabOrder({&InvTxt[0], &InvTxt[4], &InvTxt[1], &InvTxt[7], &BrandList, &BrandBttn, &InvTxt[10], &InvTxt[2],
                     &InvTxt[3], &InvTxt[5], &InvTxt[8], &T1[0], &T1[1], &CostOpt[0], &CostOpt[1], &InvTxt[9], &StatusOpt,
                     &AddBttn3, &SaveBttn3, &CancelBttn3, &DelBttn3, &FindBttn});

    // The panels closer than the style spaces them, so that the window stands whole on a 1024 by
    // 768 screen with the window manager's title bar and frame.
    forms::place(*this, forms::vbox({NAMED(TitleLbl), NAMED(L1Frame), NAMED(L2Frame), forms::stretch(NAMED(L3Frame)),
                                     NAMED(SCFrame)},
                                    {.left = -1, .top = -1, .right = -1, .bottom = -1, .vSpacing = 60}));
    // The hint keeps its line while hidden, so the panels do not move when it shows.
    QSizePolicy hint = SCFrame.sizePolicy();
    hint.setRetainSizeWhenHidden(true);
    SCFrame.setSizePolicy(hint);
    resize(forms::px(15000), forms::px(10800));
}

void ModifyInventory::reportWriteFailure()
{
    detail::ReportCatalogueWriteFailure(kInventorySaveRefused);
}

void ModifyInventory::focusRefused(int focus)
{
    QWidget* target = nullptr;
    switch (static_cast<Focus>(focus)) {
    case Focus::Stay: break;
    case Focus::CatCode: target = &CatCode; break;
    case Focus::CatName: target = &CatCodeTxt; break;
    case Focus::SubCatCode: target = &SubCatCode; break;
    case Focus::SubCatName: target = &SubCatCodeTxt; break;
    case Focus::ItemCode: target = &InvTxt[0]; break;
    case Focus::ItemName: target = &InvTxt[1]; break;
    case Focus::Brand: target = &BrandList; break;
    case Focus::PurchasePrice: target = &InvTxt[2]; break;
    case Focus::SellingPrice: target = &InvTxt[3]; break;
    case Focus::Unit: target = &InvTxt[4]; break;
    case Focus::ReorderLevel: target = &InvTxt[5]; break;
    case Focus::SalesTaxRate: target = &InvTxt[8]; break;
    case Focus::ValuationCost: target = &InvTxt[9]; break;
    }
    if (target)
        target->setFocus();
}

// ---- Opening and closing ------------------------------------------------------------------

void ModifyInventory::Form_Load()
{
    detail::ReloadPanel(BrandRst);
    detail::ReloadPanel(InvRst);
    detail::ReloadPanel(SubCatRst);
    detail::ReloadPanel(CatRst);  // its first row fills the sub category panel, whose first row the items
    UpdateSubCategoryFrame();
    UpdateItemFrame();
    VM_Click();
    AddingCategory = AddingSubCategory = AddingItem = false;
    gLoadedInventoryEditor = this;
}

void ModifyInventory::Form_QueryUnload(bool& /*cancel*/, int /*unloadMode*/)
{
    // Closing never saves: every pending row and edit is dropped.
    detail::ReloadPanel(InvRst);
    detail::ReloadPanel(BrandRst);
    detail::ReloadPanel(SubCatRst);
    detail::ReloadPanel(CatRst);
}

void ModifyInventory::Form_Unload(bool& /*cancel*/)
{
    if (gLoadedInventoryEditor == this)
        gLoadedInventoryEditor = nullptr;
    app::RequestDashboardRefresh();
    CatRst.close();
    SubCatRst.close();
    BrandRst.close();
    InvRst.close();
    if (::Parent)
        ::Parent->InvTimer.setEnabled(true);
}

// ---- Following the current rows -------------------------------------------------------------

void ModifyInventory::UpdateSubCategoryFrame()
{
    L2Frame.setEnabled(CatRst.recordset().RecordCount() > 0);
}

void ModifyInventory::UpdateItemFrame()
{
    const bool any = SubCatRst.recordset().RecordCount() > 0;
    L3Frame.setEnabled(any);
    SCFrame.setVisible(any);
}

void ModifyInventory::CatCode_Change()
{
    const QString code = CatCode.text();
    if (!code.isEmpty())
        SubCatRst.setRecordSource(db::Sql("SELECT * from stocklevel2 where catid like ? order by subcatid", {code}));
    else
        SubCatRst.setRecordSource(db::Sql("SELECT * from stocklevel2 where catid like '0X0X0X0'"));
    detail::ReloadPanel(SubCatRst);
    UpdateSubCategoryFrame();
    UpdateItemFrame();
    // The code being typed for a new category opens neither of the lower panels.
    if (AddingCategory) {
        L2Frame.setEnabled(false);
        L3Frame.setEnabled(false);
    }
}

void ModifyInventory::SubCatCode_Change()
{
    const QString code = SubCatCode.text();
    if (!code.isEmpty())
        InvRst.setRecordSource(db::Sql("SELECT * from Stocklevel3 where subcatid like ? order by itemcode", {code}));
    else
        InvRst.setRecordSource(db::Sql("SELECT * from Stocklevel3 where subcatid like '0X0X0X0X0'"));
    detail::ReloadPanel(InvRst);
    UpdateItemFrame();
    if (AddingSubCategory)
        L3Frame.setEnabled(false);
}

void ModifyInventory::InvTxt_GotFocus(int index) { detail::SelectOnEntry(InvTxt[index]); }

// ---- The three levels ----------------------------------------------------------------------

void ModifyInventory::setLevels()
{
    setRows(detail::CatalogueRows());
    // Categories: the code is typed, and never retyped once stored (its sub categories and
    // items carry it).
    setLevel(1, L1Panel,
             {.rows = &CatRst,
              .key = QStringLiteral("CatID"),
              .listField = QStringLiteral("CatName"),
              .codeBox = &CatCode,
              .nameBox = &CatCodeTxt,
              .adding = &AddingCategory,
              .started = [this](const QString&) { CatCode.setLocked(false); },
              .firstBox = &CatCode,
              .save = [this] { return saveCategory(); },
              .ended =
                  [this] {
                      CatCode.setLocked(true);
                      UpdateSubCategoryFrame();
                      UpdateItemFrame();
                  },
              .noneText = QStringLiteral("There is no category to be deleted."),
              .noneTitle = QStringLiteral("No Category"),
              .remove =
                  [this] {
                      if (!detail::DeleteChildlessRow(CatRst, SubCatRst,
                                                      QStringLiteral("There have been sub categories present in this "
                                                                     "category. Delete them before deleting it."),
                                                      QStringLiteral("Are you sure, you want to delete this selected "
                                                                     "category?")))
                          return;
                      UpdateSubCategoryFrame();
                      UpdateItemFrame();
                  },
              .wholeOnEntry = {&CatCode}});
    setLevel(2, L2Panel,
             {.rows = &SubCatRst,
              .key = QStringLiteral("SubCatID"),
              .listField = QStringLiteral("SubCatName"),
              .codeBox = &SubCatCode,
              .nameBox = &SubCatCodeTxt,
              .adding = &AddingSubCategory,
              .proposeCode =
                  [this] {
                      return inventory::NextSubCategoryCode(
                          detail::HighestListedCode(SubCatRst.recordset(), QStringLiteral("SubCatID")),
                          CatCode.text());
                  },
              .firstBox = &SubCatCodeTxt,
              .save = [this] { return saveSubCategory(); },
              .ended = [this] { UpdateItemFrame(); },
              .noneText = QStringLiteral("There is no sub categories to be deleted."),
              .noneTitle = QStringLiteral("No Sub Category"),
              // The item list holds every item of the sub category, inactive ones too.
              .remove =
                  [this] {
                      if (detail::DeleteChildlessRow(SubCatRst, InvRst,
                                                     QStringLiteral("There have been items present in this sub "
                                                                    "category. Delete them before deleting it."),
                                                     QStringLiteral("Are you sure, you want to delete this selected "
                                                                    "sub category?")))
                          UpdateItemFrame();
                  },
              .wholeOnEntry = {&SubCatCode}});
    setLevel(3, L3Panel,
             {.rows = &InvRst,
              .key = QStringLiteral("ItemCode"),
              .listField = QStringLiteral("ItemName"),
              .adding = &AddingItem,
              .shownCode = [this] { return InvTxt[0].text(); },
              .proposeCode =
                  [this] {
                      return inventory::NextItemCode(
                          detail::HighestListedCode(InvRst.recordset(), QStringLiteral("ItemCode")),
                          SubCatCode.text());
                  },
              .started =
                  [this](const QString& code) {
                      FindBttn.setEnabled(false);
                      const inventory::ItemEntry entry =
                          inventory::NewItemEntry(code, CatCode.text(), SubCatCode.text());
                      for (int i = 0; i < inventory::kItemBoxes; ++i)
                          InvTxt[i].setText(entry.boxes[i]);
                      BrandList.setBoundText(entry.brandId);
                      detail::StartEntryOptions({T1, Tax1Lbl, Rt1Opt}, {T2, Tax2Lbl, Rt2Opt}, StatusOpt);
                      CostOpt[0].setValue(true);
                  },
              .firstBox = &InvTxt[1],
              .save = [this] { return saveItem(); },
              .ended = [this] { FindBttn.setEnabled(true); },
              .noneText = QStringLiteral("There is no inventory item to be deleted."),
              .noneTitle = QStringLiteral("No Item Found"),
              .remove = [this] { deleteItem(); }});
}

bool ModifyInventory::saveCategory()
{
    db::Recordset& rs = CatRst.recordset();
    db::Status status;
    const std::optional<inventory::Refusal> refusal =
        inventory::CheckCategorySave(detail::PanelOf(rs, AddingCategory, QStringLiteral("CatID")), CatCode.text(),
                                     CatCodeTxt.text(), detail::CatalogueCodeLookup(Level::Category), &status);
    if (refusal) {
        forms::MsgBox(refusal->text, forms::vbInformation, kInventorySaveRefused);
        focusRefused(static_cast<int>(refusal->focus));
        return false;
    }
    if (!status || !rs.HasCurrentRow()
        || !rs.TryUpdate({QStringLiteral("catid"), QStringLiteral("catname")}, {CatCode.text(), CatCodeTxt.text()})) {
        reportWriteFailure();
        return false;
    }
    return true;
}

bool ModifyInventory::saveSubCategory()
{
    db::Recordset& rs = SubCatRst.recordset();
    db::Status status;
    const std::optional<inventory::Refusal> refusal = inventory::CheckSubCategorySave(
        detail::PanelOf(rs, AddingSubCategory, QStringLiteral("SubCatID")), SubCatCode.text(), SubCatCodeTxt.text(),
        detail::CatalogueCodeLookup(Level::SubCategory), &status);
    if (refusal) {
        forms::MsgBox(refusal->text, forms::vbInformation, kInventorySaveRefused);
        focusRefused(static_cast<int>(refusal->focus));
        return false;
    }
    if (!status || !rs.HasCurrentRow()
        || !rs.TryUpdate({QStringLiteral("subcatid"), QStringLiteral("subcatname"), QStringLiteral("catid")},
                         {SubCatCode.text(), SubCatCodeTxt.text(), CatCode.text()})) {
        reportWriteFailure();
        return false;
    }
    return true;
}

bool ModifyInventory::saveItem()
{
    db::Recordset& rs = InvRst.recordset();
    inventory::ItemEntry entry;
    for (int i = 0; i < inventory::kItemBoxes; ++i)
        entry.boxes[i] = InvTxt[i].text();
    db::Status status;
    const std::optional<inventory::Refusal> refusal =
        inventory::CheckItemSave(detail::PanelOf(rs, AddingItem, QStringLiteral("ItemCode")), entry.boxes,
                                 BrandList.matchedWithList(), detail::CatalogueCodeLookup(Level::Item), &status);
    if (refusal) {
        forms::MsgBox(refusal->text, forms::vbInformation, kInventorySaveRefused);
        focusRefused(static_cast<int>(refusal->focus));
        return false;
    }
    if (!status || !rs.HasCurrentRow()) {
        reportWriteFailure();
        return false;
    }
    // The options go into their hidden check boxes, which hold the item's Yes/No columns.
    entry.tax1Percent = detail::RateTypeControls{T1, Tax1Lbl, Rt1Opt}.keepChoice();
    entry.tax2Percent = detail::RateTypeControls{T2, Tax2Lbl, Rt2Opt}.keepChoice();
    VM.setValue(CostOpt[0].value() ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    entry.brandId = BrandList.boundText();
    entry.weightedAverage = VM.value() == forms::CheckBox::vbChecked;
    entry.inactive = StatusOpt.value() == forms::CheckBox::vbChecked;
    entry.catCode = CatCode.text();
    entry.subCatCode = SubCatCode.text();
    if (!rs.TryUpdate(inventory::ItemColumns(), inventory::ItemValues(entry))) {
        reportWriteFailure();
        return false;
    }
    return true;
}

void ModifyInventory::deleteItem()
{
    detail::DeleteUnusedEntry(
        InvRst,
        [](const QString& name) {
            return QStringLiteral("There have been ledger entries recorded for the selected item, ") + name
                   + QLatin1Char('.');
        },
        QStringLiteral("Are you sure, you want to delete this selected inventory item, "));
}

void ModifyInventory::FindBttn_Click()
{
    // The catalogue browser moves this window's lists to the item chosen there (ShowItem).
    if (::Parent)
        (void)::Parent->OpenWindow(QStringLiteral("ChartofInventory"));
}

void ModifyInventory::BrandBttn_Click()
{
    // The brand editor is opened as the Maintain menu opens it, after its right.
    if (::Parent && app::WindowRightsCheck(QStringLiteral("InvBrands")))
        (void)::Parent->OpenWindow(QStringLiteral("InvBrands"));
}

ModifyInventory* ModifyInventory::loaded()
{
    return gLoadedInventoryEditor.data();
}

void ModifyInventory::ShowItem(const QString& catId, const QString& subCatId, const QString& itemCode)
{
    // The category, then its sub category, then the item; each list follows the code box of
    // the level above it.
    detail::ReloadPanelAt(CatRst, QStringLiteral("CatID"), catId);
    detail::MovePanelTo(SubCatRst, QStringLiteral("SubCatID"), subCatId);
    detail::ReloadPanelAt(InvRst, QStringLiteral("ItemCode"), itemCode);
}

void ModifyInventory::BrandList_GotFocus()
{
    // Brands added in the brand editor meanwhile are offered.
    const QString shown = BrandList.text();
    detail::ReloadPanel(BrandRst);
    BrandList.setText(shown);
}

void ModifyInventory::PrintBttn_Click(int index)
{
    static const char* const layouts[] = {"StockList1", "StockList2", "StockList1",     "StockList2",
                                          "StockList1", "StockList2", "BarCodesPrint", "BarCodesPrint2"};
    if (index < 0 || index >= static_cast<int>(PrintBttn.size()))
        return;
    app::LayoutArgs args;
    if (index == 2 || index == 3)
        args.keys = {CatCode.text()};
    else if (index == 4 || index == 5)
        args.keys = {CatCode.text(), SubCatCode.text()};
    else if (index >= 6)
        args.keys = {InvTxt[0].text()};
    (void)app::ShowLayout(QString::fromLatin1(layouts[index]), args);
}

// ---- Item boxes and options -----------------------------------------------------------------

void ModifyInventory::InvTxt_Change(int index)
{
    if (index != 4)
        return;
    detail::RateTypeControls{T1, Tax1Lbl, Rt1Opt}.unitChanged(InvTxt[4].text());
    detail::RateTypeControls{T2, Tax2Lbl, Rt2Opt}.unitChanged(InvTxt[4].text());
}

void ModifyInventory::InvTxt_KeyPress(int index, int& keyAscii)
{
    if (inventory::IsNumberBox(index) && !inventory::NumberKeyAccepted(InvTxt[index].text(), keyAscii))
        keyAscii = 0;
}

void ModifyInventory::T1_Click(int index)
{
    detail::RateTypeControls{T1, Tax1Lbl, Rt1Opt}.optionChosen(index, InvTxt[4].text());
}

void ModifyInventory::T2_Click(int index)
{
    detail::RateTypeControls{T2, Tax2Lbl, Rt2Opt}.optionChosen(index, InvTxt[4].text());
}

void ModifyInventory::CostOpt_Click(int index)
{
    // The weighted average is computed by the cost refresh, a manual cost is typed.
    InvTxt[9].setLocked(index == 0);
}

void ModifyInventory::Rt1Opt_Click()
{
    detail::RateTypeControls{T1, Tax1Lbl, Rt1Opt}.showCarrier();
}

void ModifyInventory::Rt2Opt_Click()
{
    detail::RateTypeControls{T2, Tax2Lbl, Rt2Opt}.showCarrier();
}

void ModifyInventory::VM_Click()
{
    CostOpt[VM.value() == forms::CheckBox::vbChecked ? 0 : 1].setValue(true);
}

void registerMastersInventoryWindows()
{
    app::RegisterModal<ModifyInventory>(QStringLiteral("ModifyInventory"));
    app::RegisterModal<ModifyServices>(QStringLiteral("ModifyServices"));
    app::RegisterModal<InvLocations>(QStringLiteral("InvLocations"));
    app::RegisterModal<InvBrands>(QStringLiteral("InvBrands"));
    app::RegisterOpener(QStringLiteral("ChartofInventory"), [] { OpenCatalogueBrowser(ModifyInventory::loaded()); });
}

} // namespace masters
