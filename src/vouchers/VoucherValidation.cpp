#include "vouchers/VoucherValidation.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSerials.h"
#include "platform/db/Money.h"

namespace vouchers {

namespace {

Refusal refuse(const QString& text, Refusal::Focus focus = Refusal::Focus::Unchanged, int row = -1)
{
    Refusal r;
    r.text = text;
    r.title = QLatin1String(kCannotSave);
    r.focus = focus;
    r.row = row;
    return r;
}

// The allocated invoices or bills of another party: the key of the last such row, if any.
std::optional<db::Value> foreignInvoice(const VoucherEntry& e)
{
    std::optional<db::Value> found;
    for (const AllocationRow& row : e.allocations) {
        const db::Value& key = AllocationKey(row, e.type);
        if (IsBlankKey(key))
            continue;
        if (row.PartyCode.toString() != e.PartyCode)
            found = key;
    }
    return found;
}

// The first row whose key is that invoice: by number on receipts, by the vendor's invoice
// number (without regard to case, as the grid's criterion matched it) on payments.
int firstRowOf(const VoucherEntry& e, const db::Value& invoice)
{
    const bool receipt = RulesOf(e.type).receipt;
    for (size_t i = 0; i < e.allocations.size(); ++i) {
        const db::Value& key = AllocationKey(e.allocations[i], e.type);
        if (IsBlankKey(key))
            continue;
        const bool same = receipt ? db::Value::sameAs(key, invoice)
                                  : key.toString().compare(invoice.toString(), Qt::CaseInsensitive) == 0;
        if (same)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

std::optional<Refusal> ValidateEntries(const VoucherEntry& e, const VoucherSession& session)
{
    const VoucherRules& r = RulesOf(e.type);
    const bool party = e.RecOpt == VoucherKind::Party;
    const std::optional<db::Value> foreign = party ? foreignInvoice(e) : std::nullopt;

    if (e.TrDate < session.FYStart)
        return refuse(QLatin1String(kDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return refuse(QLatin1String(kDateAfterYear));
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (party && e.PartyAcc.isEmpty())
        return refuse(QLatin1String(r.partyMessage));
    if (e.BankAcc.isEmpty())
        return refuse(QLatin1String(r.accountMessage));
    if (!e.JobList.text.isEmpty() && !e.JobList.matchesEntry)
        return refuse(QLatin1String(kBadJob));
    if (!e.EmpList.text.isEmpty() && !e.EmpList.matchesEntry)
        return refuse(QLatin1String(kBadEmployee));
    if (foreign) {
        const QString text = QLatin1String(r.foreignInvoice) + foreign->toString() + QStringLiteral(" does not belong to ")
            + e.PartyAcc + QStringLiteral(".");
        return refuse(text, Refusal::Focus::Lines, firstRowOf(e, *foreign));
    }
    if (!party && db::money::IsZero(SignedReading(e.TAmt)))
        return refuse(QLatin1String(kZeroPettyTotal));
    return std::nullopt;
}

std::optional<Refusal> ValidateVoucher(const VoucherEntry& e, const VoucherSession& session,
                                       const std::shared_ptr<db::Database>& database)
{
    const int type = RulesOf(e.type).tranType;
    if (std::optional<Refusal> taken =
            documents::SerialTakenRefusal(type, e.DocNo, e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    return ValidateEntries(e, session);
}

} // namespace vouchers
