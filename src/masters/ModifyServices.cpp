#include "masters/ModifyServices.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "masters/CatalogueForms.h"
#include "masters/PartyForms.h"

#include "platform/db/Database.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

namespace masters {

namespace {

using inventory::Focus;
using inventory::Level;

const QString kServiceSaveRefused = QStringLiteral("Cannot Save");
const QString kServiceDeleteRefused = QStringLiteral("Cannot Delete");

void ServiceTell(const QString& text, const QString& title)
{
    forms::MsgBox(text, forms::vbInformation, title);
}

} // namespace

// ---- The boxes ------------------------------------------------------------------------------

forms::TextBox& ServiceBoxes::operator[](int index)
{
    return boxes_.at(static_cast<size_t>(index));
}

const forms::TextBox& ServiceBoxes::operator[](int index) const
{
    return boxes_.at(static_cast<size_t>(index));
}

QString ServiceBoxes::text(int index) const
{
    if (index == 7)
        return description_.text();
    if (index < 0 || index >= static_cast<int>(boxes_.size()) || index == 2 || index == 5)
        return QString();
    return boxes_[static_cast<size_t>(index)].text();
}

void ServiceBoxes::setText(int index, const QString& text)
{
    if (index == 7)
        description_.setText(text);
    else if (index >= 0 && index < static_cast<int>(boxes_.size()) && index != 2 && index != 5)
        boxes_[static_cast<size_t>(index)].setText(text);
}

// ---- The window -----------------------------------------------------------------------------

ModifyServices::ModifyServices(QWidget* parent) : detail::ChartEditor(parent)
{
    setObjectName(QStringLiteral("ModifyServices"));
    setWindowTitle(QStringLiteral("Chart of Services"));
    T1[0].setCaption(QStringLiteral("Percent"));
    T1[1].setCaption(QStringLiteral("Amount"));
    T2[0].setCaption(QStringLiteral("Percent"));
    T2[1].setCaption(QStringLiteral("Amount"));

    buildLayout();

    // Bindings (the levels' lists and their code and name boxes: setLevels).
    SubCatCode.setMaxLength(100);
    SubCatCodeTxt.setMaxLength(100);

    for (int i : inventory::kServiceBoxes) {
        const QString column = QString::fromLatin1(inventory::ItemBoxColumns()[static_cast<size_t>(i)]);
        if (i == 7) {
            InvTxt.description().setDataSource(InvRst);
            InvTxt.description().setDataField(column);
            continue;
        }
        InvTxt[i].setMaxLength(inventory::ServiceBoxMaxLength(i));
        InvTxt[i].setDataSource(InvRst);
        InvTxt[i].setDataField(column);
    }
    InvTxt[6].setDataFormat(QStringLiteral("0.00;(0.00)"));
    InvTxt[8].setDataFormat(QStringLiteral("0.00;(0.00)"));
    detail::BindEntryCarriers(InvRst, StatusOpt, Rt1Opt, Rt2Opt, VM);

    // The options show the hidden check boxes of the current service whenever it changes.
    serviceRowObserver_ = InvRst.recordset().Subscribe([this](const db::RecordsetEvent& e) {
        if (e.kind == db::RecordsetEvent::CurrentChanged) {
            Rt1Opt_Click();
            Rt2Opt_Click();
            // Without a service (a category that has none) the Inactive box is clear, not grey.
            if (!InvRst.recordset().HasCurrentRow())
                StatusOpt.setValue(forms::CheckBox::vbUnchecked);
        }
    });

    setLevels();
    forms::ConnectHandlers(this);
}

ModifyServices::~ModifyServices()
{
    InvRst.recordset().Unsubscribe(serviceRowObserver_);
}

void ModifyServices::buildLayout()
{
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(TitleLbl.fontSize() + 4);
    TitleLbl.setAlignment(Qt::AlignHCenter);
    L2List.setMinimumWidth(forms::px(4200));
    L3List.setMinimumWidth(forms::px(4200));
    InvTxt.description().setFixedHeight(forms::px(900));
    Tax1Lbl.setMinimumWidth(forms::px(840));

    using detail::ListPlace;
    L2Panel
        .layOut(ListPlace::Beside,
                {{NAMED(SubCatCodeLbl), NAMED(SubCatCode)}, {NAMED(SubCatCodeTxtLbl), NAMED(SubCatCodeTxt)}},
                {forms::Named(RateListAll, "PrintBttn", 3)})
        .stretchColumns({2});
    L2List.setMaximumHeight(forms::px(1500));

    forms::place(Tax1Frame, forms::hbox({NAMED(T1)}, {.left = 60, .right = 60}));
    forms::place(Tax2Frame, forms::hbox({NAMED(T2)}));
    const auto box = [this](int i) { return forms::Named(InvTxt[i], "InvTxt", i); };
    L3Panel
        .layOut(ListPlace::Beside,
                {{NAMED(CodeLbl), box(0), NAMED(UnitLbl), box(4)},
                 {NAMED(NameLbl), forms::span(box(1), 3)},
                 {NAMED(DescLbl), forms::span(forms::Named(InvTxt.description(), "InvTxt", 7), 3)},
                 {NAMED(PriceLbl), box(3), NAMED(TaxLbl), forms::hbox({forms::stretch(box(8)), NAMED(Tax1Lbl)})},
                 {forms::skip(), forms::skip(), NAMED(Tax1Frame)},
                 {forms::span(NAMED(StatusOpt), 2)}},
                {forms::Named(RateListShown, "PrintBttn", 5)})
        .stretchColumns({2, 4});

    // The second tax and the carriers of the Yes/No columns are kept, never shown.
    forms::nameHidden(L3Frame, {box(6), NAMED(Tax2Frame), NAMED(Tax2Lbl), NAMED(Rt1Opt),
                                NAMED(Rt2Opt), NAMED(VM)});

    forms::GridRows window(*this, forms::kStyleSpacing);
    window.row({NAMED(TitleLbl)}).row({NAMED(L2Frame)}).row({NAMED(L3Frame)}).row({NAMED(SCFrame)});
    window.layout()->setRowStretch(2, 1);
    // The hint keeps its line while hidden, so the panels do not move when it shows.
    QSizePolicy hint = SCFrame.sizePolicy();
    hint.setRetainSizeWhenHidden(true);
    SCFrame.setSizePolicy(hint);
    resize(forms::px(13800), forms::px(9600));

    // The focus moves through the service boxes as they are placed, row by row.
    forms::tabOrder({&InvTxt[0], &InvTxt[4], &InvTxt[1], &InvTxt.description(), &InvTxt[3], &InvTxt[8], &T1[0], &T1[1],
                     &StatusOpt, &AddBttn3, &SaveBttn3, &CancelBttn3, &DelBttn3, &RateListShown});
}

void ModifyServices::focusRefused(Focus focus)
{
    QWidget* target = nullptr;
    switch (focus) {
    case Focus::SubCatCode: target = &SubCatCode; break;
    case Focus::SubCatName: target = &SubCatCodeTxt; break;
    case Focus::ItemCode: target = &InvTxt[0]; break;
    case Focus::ItemName: target = &InvTxt[1]; break;
    case Focus::SellingPrice: target = &InvTxt[3]; break;
    case Focus::SalesTaxRate: target = &InvTxt[8]; break;
    default: break;
    }
    if (target)
        target->setFocus();
}

// ---- Opening and closing ------------------------------------------------------------------

void ModifyServices::Form_Load()
{
    AddingSubCategory = AddingService = false;
    detail::ReloadPanel(SubCatRst);  // its first row shows its services
    UpdateServiceFrame();
}

void ModifyServices::Form_QueryUnload(bool& /*cancel*/, int /*unloadMode*/)
{
    // Closing never saves: every pending row and edit is dropped.
    detail::ReloadPanel(InvRst);
    detail::ReloadPanel(SubCatRst);
}

void ModifyServices::Form_Unload(bool& /*cancel*/)
{
    SubCatRst.close();
    InvRst.close();
    if (::Parent)
        ::Parent->InvTimer.setEnabled(true);
}

// ---- Following the current rows -------------------------------------------------------------

void ModifyServices::UpdateServiceFrame()
{
    const bool any = SubCatRst.recordset().RecordCount() > 0;
    L3Frame.setEnabled(any);
    SCFrame.setVisible(any);
}

QString ModifyServices::storedSubCatCode() const
{
    return detail::StoredCode(SubCatRst.recordset(), QStringLiteral("SubCatID"));
}

void ModifyServices::showServicesOf(const QString& subCatCode)
{
    if (subCatCode.isEmpty())
        InvRst.setRecordSource(db::Sql("SELECT * from stocklevel3 where catid like 'XOXOXOXOXOX'"));
    else
        InvRst.setRecordSource(
            db::Sql("SELECT * from Stocklevel3 where subcatid = ? order by itemcode", {subCatCode}));
    detail::ReloadPanel(InvRst);
}

void ModifyServices::SubCatCode_Change()
{
    // The services listed are those stored under the code the current row holds in the
    // database: a code being typed over changes nothing until it is saved.
    const QString stored = storedSubCatCode();
    const db::Sql& shown = InvRst.recordSource();
    if (!InvRst.recordset().IsOpen() || shown.params().empty() || shown.params().front().toString() != stored)
        showServicesOf(stored);
    if (!AddingSubCategory)
        UpdateServiceFrame();
}

void ModifyServices::InvTxt_GotFocus(int index)
{
    if (index == 7)
        InvTxt.description().selectWhole();
    else
        detail::SelectOnEntry(InvTxt[index]);
}

// ---- The two levels ------------------------------------------------------------------------

void ModifyServices::setLevels()
{
    setRows(detail::CatalogueRows());
    setLevel(2, L2Panel,
             {.rows = &SubCatRst,
              .key = QStringLiteral("SubCatID"),
              .listField = QStringLiteral("SubCatName"),
              .codeBox = &SubCatCode,
              .nameBox = &SubCatCodeTxt,
              .adding = &AddingSubCategory,
              .firstBox = &SubCatCode,
              .save = [this] { return saveSubCategory(); },
              .ended = [this] { UpdateServiceFrame(); },
              .remove = [this] { deleteSubCategory(); },
              .wholeOnEntry = {&SubCatCode}});
    setLevel(3, L3Panel,
             {.rows = &InvRst,
              .key = QStringLiteral("ItemCode"),
              .listField = QStringLiteral("ItemName"),
              .adding = &AddingService,
              .shownCode = [this] { return InvTxt[0].text(); },
              .started =
                  [this](const QString&) {
                      const inventory::ServiceEntry entry = inventory::NewServiceEntry(storedSubCatCode());
                      for (int i : {3, 6, 8})
                          InvTxt.setText(i, entry.boxes[static_cast<size_t>(i)]);
                      detail::StartEntryOptions({T1, Tax1Lbl, Rt1Opt}, {T2, Tax2Lbl, Rt2Opt}, StatusOpt);
                  },
              .firstBox = &InvTxt[0],
              .save = [this] { return saveService(); },
              .remove = [this] { deleteService(); }});
}

bool ModifyServices::saveSubCategory()
{
    db::Recordset& rs = SubCatRst.recordset();
    const inventory::PanelState panel = detail::PanelOf(rs, AddingSubCategory, QStringLiteral("SubCatID"));
    const QString code = SubCatCode.text();
    db::Status status;
    const std::optional<inventory::Refusal> refusal = inventory::CheckServiceSubCategorySave(
        panel, code, SubCatCodeTxt.text(), detail::CatalogueCodeLookup(Level::SubCategory), &status);
    if (refusal) {
        ServiceTell(refusal->text, kServiceSaveRefused);
        focusRefused(refusal->focus);
        return false;
    }
    if (!status || !rs.HasCurrentRow()) {
        detail::ReportCatalogueWriteFailure(kServiceSaveRefused);
        return false;
    }
    // A stored sub category saved under a new code takes its services with it, in the same
    // action, so that none is left under a code no sub category has.
    const QString stored = panel.storedCode;
    const db::Status written = db::RunAtomic([&]() -> db::Status {
        if (!AddingSubCategory && stored != code) {
            db::Recordset moved;
            const db::Status s = moved.TryOpen(
                db::Sql("UPDATE StockLevel3 SET SubCatID = ? WHERE SubCatID = ?", {code, stored}), ::Parent->Krovconn);
            if (!s)
                return s;
        }
        return rs.TryUpdate({QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), QStringLiteral("CatID")},
                            {code, SubCatCodeTxt.text(), QString::fromLatin1(inventory::kServiceCategory)});
    });
    if (!written) {
        detail::ReportCatalogueWriteFailure(kServiceSaveRefused);
        return false;
    }
    showServicesOf(code);
    return true;
}

void ModifyServices::deleteSubCategory()
{
    db::Recordset& rs = SubCatRst.recordset();
    if (!rs.HasCurrentRow())
        return;
    if (rs.RecordCount() == 1) {
        ServiceTell(QStringLiteral("The only service category cannot be deleted."), kServiceDeleteRefused);
        return;
    }
    // The services counted are those stored under the code the row holds in the database.
    const std::optional<bool> services = detail::AnyRow(
        db::Sql("SELECT TOP 1 ItemCode FROM StockLevel3 WHERE SubCatID = ?", {storedSubCatCode()}));
    if (!services)
        return;
    if (*services) {
        ServiceTell(QStringLiteral("There have been service present in this category. Delete them before deleting it."),
                    kServiceDeleteRefused);
        return;
    }
    if (detail::DeletePanelRow(SubCatRst, QStringLiteral("Are you sure, you want to delete this selected category?")))
        UpdateServiceFrame();
}

bool ModifyServices::saveService()
{
    db::Recordset& rs = InvRst.recordset();
    inventory::ServiceEntry entry;
    for (int i : inventory::kServiceBoxes)
        entry.boxes[static_cast<size_t>(i)] = InvTxt.text(i);
    const inventory::PanelState panel = detail::PanelOf(rs, AddingService, QStringLiteral("ItemCode"));
    db::Status status;
    const std::optional<inventory::Refusal> refusal = inventory::CheckServiceSave(
        panel, entry.boxes, detail::StoredCode(rs, QStringLiteral("ItemName")),
        detail::CatalogueCodeLookup(Level::Item), detail::StockLinesLookup(), &status);
    if (refusal) {
        ServiceTell(refusal->text, kServiceSaveRefused);
        focusRefused(refusal->focus);
        return false;
    }
    // Services are saved under the code the sub category shown holds in the database.
    entry.subCatCode = storedSubCatCode();
    if (!status || !rs.HasCurrentRow() || entry.subCatCode.isEmpty()) {
        detail::ReportCatalogueWriteFailure(kServiceSaveRefused);
        return false;
    }
    entry.tax1Percent = detail::RateTypeControls{T1, Tax1Lbl, Rt1Opt}.keepChoice();
    entry.tax2Percent = detail::RateTypeControls{T2, Tax2Lbl, Rt2Opt}.keepChoice();
    VM.setValue(forms::CheckBox::vbChecked);
    entry.inactive = StatusOpt.value() == forms::CheckBox::vbChecked;
    if (!rs.TryUpdate(inventory::ItemColumns(), inventory::ServiceValues(entry))) {
        detail::ReportCatalogueWriteFailure(kServiceSaveRefused);
        return false;
    }
    return true;
}

void ModifyServices::deleteService()
{
    db::Recordset& rs = InvRst.recordset();
    if (!rs.HasCurrentRow())
        return;
    if (rs.RecordCount() == 1) {
        ServiceTell(QStringLiteral("The only service cannot be deleted."), kServiceDeleteRefused);
        return;
    }
    detail::DeleteUnusedEntry(InvRst, inventory::ServiceUsedText,
                              QStringLiteral("Are you sure, you want to delete this selected inventory service, "));
}

void ModifyServices::PrintBttn_Click(int index)
{
    app::LayoutArgs args;
    if (index == 5)
        args.keys = {storedSubCatCode()};
    (void)app::ShowLayout(QStringLiteral("StockList4"), args);
}

// ---- Service boxes and options --------------------------------------------------------------

void ModifyServices::InvTxt_Change(int index)
{
    if (index != 4)
        return;
    detail::RateTypeControls{T1, Tax1Lbl, Rt1Opt}.unitChanged(InvTxt[4].text());
    detail::RateTypeControls{T2, Tax2Lbl, Rt2Opt}.unitChanged(InvTxt[4].text());
}

void ModifyServices::InvTxt_KeyPress(int index, int& keyAscii)
{
    if (inventory::IsNumberBox(index) && !inventory::NumberKeyAccepted(InvTxt.text(index), keyAscii))
        keyAscii = 0;
}

void ModifyServices::T1_Click(int index)
{
    detail::RateTypeControls{T1, Tax1Lbl, Rt1Opt}.optionChosen(index, InvTxt[4].text());
}

void ModifyServices::T2_Click(int index)
{
    detail::RateTypeControls{T2, Tax2Lbl, Rt2Opt}.optionChosen(index, InvTxt[4].text());
}

void ModifyServices::Rt1Opt_Click()
{
    detail::RateTypeControls{T1, Tax1Lbl, Rt1Opt}.showCarrier();
}

void ModifyServices::Rt2Opt_Click()
{
    detail::RateTypeControls{T2, Tax2Lbl, Rt2Opt}.showCarrier();
}

} // namespace masters
