#include "vouchers/VoucherRecords.h"

#include "documents/DocumentSerials.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

namespace vouchers {

namespace {

// One row per voucher; every difference of the four is a column here.
const VoucherRules kRules[] = {
    {VoucherType::BankReceipt, 38, true, "AgingDr", "DocNo", true, true, "Cheque", "Customer Receipt",
     "Petty Receipt", "Receipt From Customer", "Petty Receipt", "Chq Rec Rs.", "Cheque Rcvd - Invoices ", false,
     "Select a correct account from where payment has been received.", "Select correct bank account.",
     "Sale Invoice No. ", 120, 110, documents::NoteBankColumn::Text4},
    {VoucherType::CashReceipt, 39, true, "AgingDr", "DocNo", false, false, "Cash", "Customer Receipt",
     "Petty Receipt", "Receipt From Customer", "Petty Receipt", "Cash Rec Rs.", "Cash Rcvd - Invoices ", true,
     "Select a correct account from where payment has been received.", "Select correct cash account.",
     "Sale Invoice No. ", 120, 100, documents::NoteBankColumn::Text4},
    {VoucherType::BankPayment, 28, false, "AgingCr", "VendorInvNo", true, false, "Cheque", "Vendor Payment",
     "Petty Payment", "Payment To Vendor", "Petty Payment", "Chq Paid Rs.", "Cheque Paid - Invoices ", false,
     "Select a correct account to whom payment has been made.", "Select correct bank account.",
     "Purchase Invoice No. ", 210, 110, documents::NoteBankColumn::Text2},
    {VoucherType::CashPayment, 29, false, "AgingCr", "VendorInvNo", false, false, "Cash", "Vendor Payment",
     "Petty Payment", "Payment To Vendor", "Petty Payment", "Cash Paid Rs.", "Cash Paid - Invoices ", true,
     "Select a correct account to whom payment has been made.", "Select correct cash account.",
     "Purchase Invoice No. ", 210, 100, documents::NoteBankColumn::Text4},
};


} // namespace

const VoucherRules& RulesOf(VoucherType type)
{
    for (const VoucherRules& r : kRules)
        if (r.type == type)
            return r;
    return kRules[0];
}

const db::Value& AllocationKey(const AllocationRow& row, VoucherType type)
{
    return RulesOf(type).receipt ? row.DocNo : row.VendorInvNo;
}

std::optional<bool> PostedPreset(int autoPost)
{
    if (autoPost == 1)
        return true;
    if (autoPost == 0)
        return false;
    return std::nullopt;
}

void PadGrids(VoucherEntry& entry)
{
    if (entry.allocations.size() < static_cast<size_t>(kAllocationRows))
        entry.allocations.resize(kAllocationRows);
    if (entry.pettyLines.size() < static_cast<size_t>(kPettyLines))
        entry.pettyLines.resize(kPettyLines);
}

VoucherEntry NewVoucherEntry(VoucherType type, const VoucherEntry& previous, std::int64_t nextSerial,
                             const VoucherSession& session, QDate today)
{
    VoucherEntry e;
    e.type = type;
    e.RecOpt = previous.RecOpt;
    e.Adding = true;
    e.DocNo = documents::SerialText(nextSerial);
    e.TrDate = today.isValid() ? today : QDate::currentDate();
    e.AdvTxt = QStringLiteral("0.00");
    e.CancelOption = false;
    e.PostOpt = PostedPreset(session.AutoPost).value_or(previous.PostOpt);
    PadGrids(e);
    return e;
}

double WordsAmount(const VoucherEntry& entry)
{
    return PlainReading(entry.RecOpt == VoucherKind::Party ? entry.Amt2Party : entry.TAmt);
}

} // namespace vouchers
