#include "vouchers/VoucherLoading.h"

#include "documents/DocumentSteps.h"

#include "platform/text/Text.h"

namespace vouchers {

namespace {

db::Value field(const db::Recordset& rs, const char* name)
{
    return documents::FieldOrNull(rs, name);
}

std::int64_t serialOf(const db::Recordset& rs)
{
    return field(rs, "Serial").toLongLong();
}

} // namespace

AllocationRow ReadAllocationRow(const db::Recordset& rs)
{
    AllocationRow row;
    row.Serial = serialOf(rs);
    row.DocNo = field(rs, "DocNo");
    row.DocNo2 = field(rs, "DocNo2");
    row.VendorInvNo = field(rs, "VendorInvNo");
    row.TranDate = field(rs, "TranDate");
    row.TranDate2 = field(rs, "TranDate2");
    row.PartyCode = field(rs, "PartyCode");
    row.TranType = field(rs, "TranType");
    row.TrAmount = field(rs, "TrAmount");
    row.TrAmountExTax = field(rs, "TrAmountExTax");
    row.Return = field(rs, "Return");
    row.Payment = field(rs, "Payment");
    row.WHTaxRt = field(rs, "WHTaxRt");
    row.WHTax = field(rs, "WHTax");
    row.FloodTaxRt = field(rs, "FloodTaxRt");
    row.FloodTax = field(rs, "FloodTax");
    row.STRt = field(rs, "STRt");
    row.STax = field(rs, "STax");
    row.Discount = field(rs, "Discount");
    row.AdvAdj = field(rs, "AdvAdj");
    row.TotPayment = field(rs, "TotPayment");
    row.FYID = field(rs, "FYID");
    row.CompanyID = field(rs, "CompanyID");
    row.DocType = field(rs, "DocType");
    return row;
}

PettyLine ReadPettyLine(const db::Recordset& rs, VoucherType type)
{
    PettyLine line;
    line.Serial = serialOf(rs);
    line.AccCode = field(rs, "AccCode");
    line.AccName = field(rs, "AccName");
    line.Desc = field(rs, "Desc");
    line.Amount = field(rs, RulesOf(type).receipt ? "Credit" : "Debit");
    return line;
}

LoadResult LoadVoucher(VoucherType type, std::int32_t tranNo, const VoucherSession& session,
                       const VoucherEntry& onScreen, VoucherEntry* loaded,
                       const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    if (!loaded) {
        result.status = db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("No voucher to load into."));
        return result;
    }
    if (!database) {
        result.status = db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
        return result;
    }
    const VoucherRules& r = RulesOf(type);

    db::Recordset header;
    if (const LoadResult found = documents::OpenStoredHeader(header, tranNo, r.tranType, session, database);
        !found.loaded())
        return found;

    // Everything is read into a new entry; the caller's entry changes only when all of it
    // was read.
    VoucherEntry e;
    e.type = type;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = field(header, "DocNo").toString();
    e.LoadedDocNo = e.DocNo;
    e.TrDate = field(header, "TranDate").toDate();
    const QString nature = field(header, "Nature").toString();
    if (nature == QLatin1String(r.natureParty)) {
        e.RecOpt = VoucherKind::Party;
        e.PartyCode = field(header, "PartyCode").toString();
    } else if (nature == QLatin1String(r.naturePetty)) {
        e.RecOpt = VoucherKind::Petty;
        e.PartyCode.clear();
    } else {
        e.RecOpt = onScreen.RecOpt;
        e.PartyCode = onScreen.PartyCode;
    }
    e.BankCode = field(header, "PartyCode2").toString();
    if (r.chequeBoxes) {
        e.ChqNo = field(header, "D1").toString();
        e.ChqDt = field(header, "D1Date").toString();
    }
    if (r.drawnOnBankBox)
        e.ChqBank = field(header, "Text4").toString();
    e.JobList.boundId = field(header, "JobIDFrom").toLongLong();
    e.EmpList.boundId = field(header, "EmpID").toLongLong();
    e.Desc = field(header, "Desc").toString();
    e.AdvTxt = text::Format(field(header, "Balance").toDouble(), QStringLiteral("#0.00; (#0.00)"));
    e.CancelOption = field(header, "Cancel").toBool();
    e.PostOpt = field(header, "Posted").toBool();

    const QString linesSql = r.receipt
        ? QStringLiteral("Select * from subtransactions where tranno = ? and debit is null order by serial")
        : QStringLiteral("Select * from subtransactions where tranno = ? and credit is null order by serial");
    db::Recordset lines;
    result.status = lines.TryOpen(db::Sql(linesSql, {tranNo}), database, db::adOpenStatic, db::adLockReadOnly);
    if (!result.status)
        return result;
    for (; !lines.EOF(); lines.MoveNext())
        e.pettyLines.push_back(ReadPettyLine(lines, type));

    db::Recordset aging;
    result.status = aging.TryOpen(
        db::Sql(QStringLiteral("Select * from %1 where tranno = ? order by serial").arg(QLatin1String(r.agingTable)),
                {tranNo}),
        database, db::adOpenStatic, db::adLockReadOnly);
    if (!result.status)
        return result;
    for (; !aging.EOF(); aging.MoveNext())
        e.allocations.push_back(ReadAllocationRow(aging));

    PadGrids(e);
    *loaded = std::move(e);
    result.outcome = LoadResult::Outcome::Loaded;
    return result;
}

} // namespace vouchers
