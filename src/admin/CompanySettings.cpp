#include "admin/CompanySettings.h"

#include "admin/AdminWindows.h"
#include "app/Parent.h"
#include "app/Session.h"
#include "app/SessionRules.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace admin {

namespace {

int CurrentCompany() { return ::Parent ? ::Parent->CompanyID : 0; }

} // namespace

// ---- Inventory movement -------------------------------------------------------------------------

InventorySettings::InventorySettings(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("InventorySettings"));
    setWindowTitle(QStringLiteral("Inventory Movement Settings"));
    setClientSizeTwips(5400, 4500);
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    InvIn[1].setCaption(QStringLiteral("Inwards Gate Passes"));
    InvIn[2].setCaption(QStringLiteral("Purchases"));
    InvOut[1].setCaption(QStringLiteral("Outwards Gate Passes"));
    InvOut[2].setCaption(QStringLiteral("Delivery Challans"));
    InvOut[3].setCaption(QStringLiteral("Sale Invoices"));

    forms::place(InFrame, forms::vbox({NAMED_AT(InvIn, 1), NAMED_AT(InvIn, 2)}, forms::kStyleSpacing));
    forms::place(OutFrame,
                 forms::vbox({NAMED_AT(InvOut, 1), NAMED_AT(InvOut, 2), NAMED_AT(InvOut, 3)}, forms::kStyleSpacing));
    forms::place(*this, forms::vbox({NAMED(TitleLbl), NAMED(InFrame), NAMED(OutFrame), forms::stretch(),
                                     forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)})},
                                    forms::kStyleSpacing));
    forms::nameHidden(*this, {NAMED(InvNum), NAMED(ComName)});

    InvNum.setDataSource(InvSet);
    InvNum.setDataField(QStringLiteral("StockMovement"));
    ComName.setDataSource(InvSet);
    ComName.setDataField(QStringLiteral("CompanyID"));
    forms::ConnectHandlers(this);
}

void InventorySettings::Form_Load()
{
    InvSet.setRecordSource(
        db::Sql("SELECT CompanyID, StockMovement from Companies where CompanyID = ?", {CurrentCompany()}));
    (void)InvSet.tryRefresh();
    // A stored code other than the six chooses nothing.
    const app::StockMovementChoice choice = app::StockMovementOptions(InvNum.text());
    if (choice.inward != 0)
        InvIn[static_cast<size_t>(choice.inward)].setValue(true);
    if (choice.outward != 0)
        InvOut[static_cast<size_t>(choice.outward)].setValue(true);
}

void InventorySettings::SaveBttn_Click()
{
    app::StockMovementChoice choice;
    for (int digit = 1; digit <= 2; ++digit)
        if (InvIn[static_cast<size_t>(digit)].value())
            choice.inward = digit;
    for (int digit = 1; digit <= 3; ++digit)
        if (InvOut[static_cast<size_t>(digit)].value())
            choice.outward = digit;
    // With a group left empty the stored code and the flags stay as they are.
    if (const std::optional<int> code = app::ComposeStockMovement(choice)) {
        const db::Status s = InvSet.recordset().TryUpdate({QStringLiteral("StockMovement")}, {*code});
        if (!s) {
            TellChangeNotSaved(s);
            return;
        }
        if (::Parent)
            app::SetStockMovementFlags(*::Parent, *app::DecodeStockMovement(*code));
    }
    unload();
}

void InventorySettings::CancelBttn_Click()
{
    (void)InvSet.tryRefresh();
    unload();
}

void InventorySettings::Form_Unload(bool& /*cancel*/)
{
    InvSet.close();
}

// ---- Posting preference ---------------------------------------------------------------------------

PostingOption::PostingOption(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("PostingOption"));
    setWindowTitle(QStringLiteral("Voucher Posting Preferences"));
    setClientSizeTwips(5400, 2400);
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);

    forms::place(*this, forms::vbox({NAMED(TitleLbl), NAMED(OptCheck), forms::stretch(),
                                     forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)})},
                                    forms::kStyleSpacing));
    forms::nameHidden(*this, {NAMED(ComName)});

    OptCheck.setDataSource(PostSet);
    OptCheck.setDataField(QStringLiteral("status"));
    ComName.setDataSource(PostSet);
    ComName.setDataField(QStringLiteral("companyid"));
    forms::ConnectHandlers(this);
}

void PostingOption::Form_Load()
{
    PostSet.setRecordSource(
        db::Sql("SELECT CompanyID, Status from Companies Where CompanyID = ?", {CurrentCompany()}));
    (void)PostSet.tryRefresh();
}

void PostingOption::SaveBttn_Click()
{
    // The column keeps any value other than unchecked as Yes, and the session follows it.
    const bool posted = OptCheck.value() != forms::CheckBox::vbUnchecked;
    const db::Status s = PostSet.recordset().TryUpdate({QStringLiteral("status")}, {db::Value(posted)});
    if (!s) {
        TellChangeNotSaved(s);
        return;
    }
    if (::Parent)
        ::Parent->AutoPost = posted ? 1 : 0;
    unload();
}

void PostingOption::CancelBttn_Click()
{
    (void)PostSet.tryRefresh();
    unload();
}

void PostingOption::Form_Unload(bool& /*cancel*/)
{
    PostSet.close();
}

} // namespace admin
