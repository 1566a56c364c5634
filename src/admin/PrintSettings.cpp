#include "admin/PrintSettings.h"

#include "admin/AdminWindows.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

#include <cstdint>
#include <vector>

namespace admin {

namespace {

// The session members of a document type's layout number and letterhead top margin.
struct PrintSettingsMembers {
    std::uint8_t* layout = nullptr;
    std::int16_t* margin = nullptr;
};

PrintSettingsMembers printSettingsMembers(PrintSettingsKind kind)
{
    if (!::Parent)
        return {};
    app::Parent& p = *::Parent;
    switch (kind) {
    case PrintSettingsKind::Invoice: return {&p.InvoiceType, &p.InvoiceTM};
    case PrintSettingsKind::InvoiceTax: return {&p.InvoiceTypeTax, &p.InvoiceTMTax};
    case PrintSettingsKind::Quote: return {&p.QuoteType, &p.QuoteTM};
    case PrintSettingsKind::PurchaseOrder: return {&p.POType, &p.POTM};
    case PrintSettingsKind::DeliveryChallan: return {&p.DCType, &p.DCTM};
    }
    return {};
}

// The order the options stand in, top to bottom: the paper options A4, A5 landscape, A5
// portrait, 80 mm; the variants in index order.
constexpr int kPaperOrder[] = {1, 3, 4, 2};

} // namespace

PrintSettings::PrintSettings(PrintSettingsKind kind, QWidget* parent)
    : ModalWindow(parent), config_(PrintSettingsOf(kind))
{
    setObjectName(QString::fromLatin1(config_.window));
    setWindowTitle(QString::fromLatin1(config_.caption));
    TitleLbl.setCaption(QString::fromLatin1(config_.heading));
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    TM.setMaxLength(4);

    std::vector<forms::Cell> sizes;
    for (const int i : kPaperOrder)
        if (i <= config_.sizeCount) {
            InvSize[static_cast<size_t>(i)].setCaption(QString::fromLatin1(config_.sizeCaptions[i]));
            sizes.push_back(NAMED_AT(InvSize, i));
        }
    std::vector<forms::Cell> types;
    for (int i = 1; i <= config_.typeCount; ++i) {
        InvType[static_cast<size_t>(i)].setCaption(QString::fromLatin1(config_.typeCaptions[i]));
        types.push_back(NAMED_AT(InvType, i));
    }
    std::vector<forms::Cell> rows{NAMED(TitleLbl)};
    if (!sizes.empty()) {
        forms::place(SizeFrame, forms::vbox(sizes, forms::kStyleSpacing));
        rows.push_back(NAMED(SizeFrame));
    }
    if (!types.empty()) {
        forms::place(TypeFrame, forms::vbox(types, forms::kStyleSpacing));
        rows.push_back(NAMED(TypeFrame));
    }
    rows.push_back(NAMED(HeadCheck));
    rows.push_back(forms::hbox({NAMED(MarginLbl), NAMED(TM), forms::stretch()}));
    rows.push_back(forms::stretch());
    rows.push_back(forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)}));
    forms::place(*this, forms::vbox(rows, forms::kStyleSpacing));
    forms::nameHidden(*this, {NAMED(SIT), NAMED(ComName)});
    if (sizes.empty())
        SizeFrame.hide();
    if (types.empty())
        TypeFrame.hide();
    TM.setMinimumWidth(forms::px(900));
    MarginLbl.setVisible(false);
    TM.setVisible(false);
    setCancelButton(&CancelBttn);

    const int optionRows = static_cast<int>(sizes.size() + types.size());
    setClientSizeTwips(6600, 2100 + optionRows * 330 + (sizes.empty() ? 0 : 450) + (types.empty() ? 0 : 450));

    SIT.setDataSource(InvoiceSet);
    SIT.setDataField(QString::fromLatin1(config_.layoutColumn));
    ComName.setDataSource(InvoiceSet);
    ComName.setDataField(QStringLiteral("CompanyID"));
    TM.setDataSource(InvoiceSet);
    TM.setDataField(QString::fromLatin1(config_.marginColumn));
    forms::ConnectHandlers(this);
}

void PrintSettings::Form_Load()
{
    InvoiceSet.setRecordSource(
        db::Sql(QString::fromLatin1(config_.query), {::Parent ? ::Parent->CompanyID : 0}));
    (void)InvoiceSet.tryRefresh();
    const PrintLayoutChoice choice = PrintLayoutOptions(config_.kind, SIT.text());
    if (choice.size != 0)
        InvSize[static_cast<size_t>(choice.size)].setValue(true);
    if (choice.type != 0)
        InvType[static_cast<size_t>(choice.type)].setValue(true);
    HeadCheck.setValue(choice.letterhead ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    HeadCheck_Click();
}

void PrintSettings::HeadCheck_Click()
{
    const bool letterhead = HeadCheck.value() == forms::CheckBox::vbChecked;
    MarginLbl.setVisible(letterhead);
    TM.setVisible(letterhead);
}

void PrintSettings::TM_GotFocus()
{
    TM.selectWhole();
}

void PrintSettings::TM_KeyPress(int& keyAscii)
{
    keyAscii = TopMarginKey(TM.text().size(), keyAscii);
}

PrintLayoutChoice PrintSettings::shownChoice() const
{
    PrintLayoutChoice choice;
    for (int i = 1; i <= config_.sizeCount; ++i)
        if (InvSize[static_cast<size_t>(i)].value())
            choice.size = i;
    for (int i = 1; i <= config_.typeCount; ++i)
        if (InvType[static_cast<size_t>(i)].value())
            choice.type = i;
    choice.letterhead = HeadCheck.value() == forms::CheckBox::vbChecked;
    return choice;
}

void PrintSettings::SaveBttn_Click()
{
    // The margin is checked whether or not it is shown.
    if (const std::optional<QString> refusal = TopMarginRefusal(TM.text())) {
        forms::MsgBox(*refusal, forms::vbInformation + forms::vbOKOnly, QString::fromLatin1(kTopMarginRefusalTitle));
        return;
    }
    const PrintLayoutChoice choice = shownChoice();
    const int margin = TopMarginValue(TM.text());
    // Without a chosen variant the stored number stays; the margin is stored all the same.
    const std::optional<int> number = ComposePrintLayout(config_.kind, choice);
    QStringList columns{QString::fromLatin1(config_.marginColumn)};
    db::Params values{margin};
    if (number) {
        columns << QString::fromLatin1(config_.layoutColumn);
        values.push_back(*number);
    }
    const db::Status s = InvoiceSet.recordset().TryUpdate(columns, values);
    if (!s) {
        TellChangeNotSaved(s);
        return;
    }
    // The session follows only what was written.
    const PrintSettingsMembers members = printSettingsMembers(config_.kind);
    if (choice.letterhead && members.margin)
        *members.margin = static_cast<std::int16_t>(margin);
    if (number && members.layout)
        *members.layout = static_cast<std::uint8_t>(*number);
    unload();
}

void PrintSettings::CancelBttn_Click()
{
    (void)InvoiceSet.tryRefresh();
    unload();
}

void PrintSettings::Form_Unload(bool& /*cancel*/)
{
    InvoiceSet.close();
}

void registerPrintSettingsWindows()
{
    for (const PrintSettingsKind kind :
         {PrintSettingsKind::Invoice, PrintSettingsKind::InvoiceTax, PrintSettingsKind::Quote,
          PrintSettingsKind::PurchaseOrder, PrintSettingsKind::DeliveryChallan})
        app::RegisterOpener(QString::fromLatin1(PrintSettingsOf(kind).window),
                            [kind] { forms::showModal<PrintSettings>(kind); });
}

} // namespace admin
