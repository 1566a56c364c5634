#include "vouchers/VoucherPosting.h"

#include "vouchers/GridCells.h"
#include "vouchers/VoucherValidation.h"

#include "documents/DocumentSteps.h"
#include "documents/DocumentTypes.h"

#include "platform/db/Money.h"

#include <QStringList>

namespace vouchers {

namespace {

bool isParty(const VoucherEntry& e) { return e.RecOpt == VoucherKind::Party; }

db::Value asDate(const db::Value& v)
{
    if (v.isNull() || v.type() == db::Type::Date)
        return v;
    if (v.isText() && v.asText().trimmed().isEmpty())
        return db::Value();
    const QDate d = v.toDate();
    return d.isValid() ? db::Value(d) : v;
}

db::Value listId(const PickListValue& list)
{
    return list.text.isEmpty() ? std::int64_t(0) : list.boundId;
}

LedgerLine debitLine(db::Value code, db::Value name, db::Value desc, db::Value amount)
{
    return LedgerLine{std::move(code), std::move(name), std::move(desc), std::move(amount), db::Value()};
}

LedgerLine creditLine(db::Value code, db::Value name, db::Value desc, db::Value amount)
{
    return LedgerLine{std::move(code), std::move(name), std::move(desc), db::Value(), std::move(amount)};
}

LedgerLine sideLine(bool debit, db::Value code, db::Value name, db::Value desc, db::Value amount)
{
    return debit ? debitLine(std::move(code), std::move(name), std::move(desc), std::move(amount))
                 : creditLine(std::move(code), std::move(name), std::move(desc), std::move(amount));
}

} // namespace

QString InvoiceList(const VoucherEntry& entry)
{
    QString list;
    if (!isParty(entry))
        return list;
    for (const AllocationRow& row : entry.allocations) {
        const db::Value& key = AllocationKey(row, entry.type);
        if (IsBlankKey(key))
            continue;
        list += key.toString() + QStringLiteral(", ");
    }
    return list;
}

QString AmountSummary(const VoucherEntry& entry)
{
    QString s = QLatin1String(RulesOf(entry.type).summaryStart) + entry.Amt;
    const struct {
        const char* label;
        const QString& box;
    } parts[] = {
        {", WHT Rs.", entry.WHTax},     {", FT Rs.", entry.FloodTax},        {", ST Rs.", entry.GSTax},
        {", Adv. Adj. Rs.", entry.AdvAdj}, {", Disc. Rs.", entry.Disc},
    };
    for (const auto& p : parts)
        if (!db::money::IsZero(PlainReading(p.box)))
            s += QLatin1String(p.label) + p.box;
    return s;
}

HeaderColumns ComputeHeader(const VoucherEntry& entry)
{
    const VoucherRules& r = RulesOf(entry.type);
    const bool party = isParty(entry);
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = WholeValue(entry.DocNo);
    const db::Value job = listId(entry.JobList);

    HeaderColumns h;
    h.reserve(43);
    h.push_back({"DocNo", serial});
    h.push_back({"DocNo2", serial});
    h.push_back({"TranDate", db::Value(entry.TrDate)});
    h.push_back({"Nature", QString::fromLatin1(party ? r.natureParty : r.naturePetty)});
    h.push_back({"EmpID", listId(entry.EmpList)});
    h.push_back({"JobIDFrom", job});
    h.push_back({"JobIDTo", job});
    h.push_back({"Desc", entry.Desc});
    h.push_back({"TranType", r.tranType});
    h.push_back({"D1", r.chequeBoxes ? entry.ChqNo : QString()});
    h.push_back({"D1Date", r.chequeBoxes ? entry.ChqDt : QString()});
    h.push_back({"D2", empty});
    h.push_back({"D2Date", empty});
    h.push_back({"PartyCode", party ? WholeValue(entry.PartyCode) : zero});
    h.push_back({"PartyCode2", WholeValue(entry.BankCode)});
    h.push_back({"Text1", party ? entry.PartyAcc : QString()});
    h.push_back({"Text2", entry.BankAcc});
    h.push_back({"Text3", QString::fromLatin1(r.paymentMode)});
    h.push_back({"Text4", r.drawnOnBankBox ? entry.ChqBank : QString()});
    h.push_back({"Text5", empty});
    h.push_back({"Text6", empty});
    h.push_back({"Text7", empty});
    h.push_back({"Text8", InvoiceList(entry)});
    h.push_back({"Text9", empty});
    h.push_back({"Text10", empty});
    h.push_back({"Text11", empty});
    h.push_back({"Text12", empty});
    h.push_back({"Numeric1", zero});
    h.push_back({"Numeric2", zero});
    h.push_back({"Discount", party ? AmountValue(entry.Disc) : zero});
    h.push_back({"Tax1", party ? AmountValue(entry.GSTax) : zero});
    h.push_back({"Tax2", party ? AmountValue(entry.FloodTax) : zero});
    h.push_back({"AdditionalTax", party ? AmountValue(entry.AdvAdj) : zero});
    h.push_back({"Carriage", party ? AmountValue(entry.WHTax) : zero});
    h.push_back({"TrAmount", AmountValue(party ? entry.Amt2Party : entry.TAmt)});
    h.push_back({"Received", AmountValue(party ? entry.Amt : entry.TAmt)});
    h.push_back({"Balance", party ? AmountValue(entry.AdvTxt) : zero});
    h.push_back({"WordsAmt", entry.AmountWords + QStringLiteral(" only.")});
    h.push_back({"LocationFrom", zero});
    h.push_back({"LocationTo", zero});
    h.push_back({"Posted", entry.PostOpt ? 1 : 0});
    h.push_back({"Cancel", entry.CancelOption ? 1 : 0});
    h.push_back({"InvLedger", zero});
    return h;
}

std::vector<AllocationRow> ComputeSettlementRows(const VoucherEntry& entry, const VoucherSession& session)
{
    std::vector<AllocationRow> rows;
    if (!isParty(entry))
        return rows;
    const VoucherRules& r = RulesOf(entry.type);
    const db::Value serial = WholeValue(entry.DocNo);
    const db::Value party = WholeValue(entry.PartyCode);
    for (const AllocationRow& grid : entry.allocations) {
        if (IsBlankKey(AllocationKey(grid, entry.type)))
            continue;
        AllocationRow row = grid;
        row.DocNo = CellWhole(grid.DocNo);
        row.DocType = CellWhole(grid.DocType);
        row.VendorInvNo = r.receipt ? db::Value() : CellText(grid.VendorInvNo);
        row.TranDate = asDate(grid.TranDate);
        row.DocNo2 = serial;
        row.TranDate2 = db::Value(entry.TrDate);
        row.PartyCode = party;
        row.TranType = r.tranType;
        row.TrAmount = std::int64_t(0);
        row.Return = std::int64_t(0);
        row.FYID = session.FYID;
        row.CompanyID = session.CompanyID;
        for (db::Value* v : {&row.TrAmountExTax, &row.Payment, &row.WHTaxRt, &row.WHTax, &row.FloodTaxRt,
                             &row.FloodTax, &row.STRt, &row.STax, &row.Discount, &row.AdvAdj, &row.TotPayment})
            *v = CellAmount(*v);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PettyLine> ComputePettyLines(const VoucherEntry& entry)
{
    std::vector<PettyLine> lines;
    if (isParty(entry))
        return lines;
    for (const PettyLine& grid : entry.pettyLines) {
        if (IsBlankKey(grid.AccCode))
            continue;
        PettyLine line = grid;
        line.AccCode = CellWhole(grid.AccCode);
        line.AccName = CellText(grid.AccName);
        line.Desc = IsBlankKey(grid.Desc) ? db::Value(entry.Desc) : CellText(grid.Desc);
        line.Amount = CellAmount(grid.Amount);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<LedgerLine> PettyLedgerLines(const VoucherEntry& entry)
{
    std::vector<LedgerLine> out;
    const bool receipt = RulesOf(entry.type).receipt;
    for (const PettyLine& l : ComputePettyLines(entry))
        {
        LedgerLine line = sideLine(!receipt, l.AccCode, l.AccName, l.Desc, l.Amount);
        line.Serial = l.Serial;
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<LedgerLine> ComputeLedgerLines(const VoucherEntry& entry)
{
    const VoucherRules& r = RulesOf(entry.type);
    std::vector<LedgerLine> lines;
    const db::Value bankCode = WholeValue(entry.BankCode);
    const db::Value bankName = entry.BankAcc;

    if (!isParty(entry)) {
        // The counter side of the voucher lines: a receipt debits the bank or cash account, a
        // payment credits it.
        if (r.counterLinePerPettyLine) {
            for (const PettyLine& l : ComputePettyLines(entry))
                lines.push_back(sideLine(r.receipt, bankCode, bankName, l.Desc, l.Amount));
        } else {
            lines.push_back(sideLine(r.receipt, bankCode, bankName, entry.Desc, AmountValue(entry.TAmt)));
        }
        return lines;
    }

    const QString tail = InvoiceList(entry) + AmountSummary(entry);
    const db::Value partyCode = WholeValue(entry.PartyCode);
    const db::Value partyName = entry.PartyAcc;
    const QString accountDesc = entry.PartyAcc + QStringLiteral(" - Invoices ") + tail;
    const QString partyDesc = QLatin1String(r.partyLineDesc) + tail;
    const QString advanceDesc = QStringLiteral("Advance Adjusted - Invoices ") + tail;

    // Lines 1 and 2: the debit of the pair first.
    LedgerLine account = sideLine(r.receipt, bankCode, bankName, accountDesc, AmountValue(entry.Amt));
    LedgerLine party = sideLine(!r.receipt, partyCode, partyName, partyDesc, AmountValue(entry.Amt2Party));
    const QString line1Desc = r.receipt ? accountDesc : partyDesc;
    if (r.receipt) {
        lines.push_back(account);
        lines.push_back(party);
    } else {
        lines.push_back(party);
        lines.push_back(account);
    }

    // Lines 3 to 6: deductions, debited on receipts and credited on payments.
    const bool deductionDebit = r.receipt;
    if (db::money::IsPositive(PlainReading(entry.WHTax))) {
        if (r.receipt)
            lines.push_back(sideLine(deductionDebit, kAdvanceIncomeTaxDeducted,
                                     QStringLiteral("Advance Income Tax Deducted"), line1Desc,
                                     AmountValue(entry.WHTax)));
        else
            lines.push_back(sideLine(deductionDebit, kIncomeTaxDeductedOfOtherParties,
                                     QStringLiteral("Income Tax Deducted of Other Parties"), line1Desc,
                                     AmountValue(entry.WHTax)));
    }
    if (db::money::IsPositive(PlainReading(entry.FloodTax)))
        lines.push_back(sideLine(deductionDebit, kFloodTaxPayable, QStringLiteral("Flood Tax Payable"), line1Desc,
                                 AmountValue(entry.FloodTax)));
    if (db::money::IsPositive(PlainReading(entry.GSTax)))
        lines.push_back(sideLine(deductionDebit, kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), line1Desc,
                                 AmountValue(entry.GSTax)));
    if (db::money::IsPositive(PlainReading(entry.AdvAdj)))
        lines.push_back(sideLine(deductionDebit, partyCode, partyName, advanceDesc, AmountValue(entry.AdvAdj)));

    // Lines 7 and 8: the discount by its sign (given on receipts, earned on payments).
    const double disc = SignedReading(entry.Disc);
    const std::int64_t discAccount = r.receipt ? kDiscountGivenToParties : kDiscountEarned;
    const QString discName = r.receipt ? QStringLiteral("Discount Given to Parties") : QStringLiteral("Discount Earned");
    if (db::money::IsPositive(disc))
        lines.push_back(sideLine(r.receipt, discAccount, discName, line1Desc, AmountValue(entry.Disc)));
    else if (db::money::IsNegative(disc))
        lines.push_back(sideLine(!r.receipt, discAccount, discName, line1Desc, db::money::Round(-disc)));
    return lines;
}

// ---- The save --------------------------------------------------------------------------

namespace {

constexpr const char* kAgingColumns[] = {
    "DocNo", "DocNo2", "VendorInvNo", "TranDate", "TranDate2", "PartyCode", "TranType",
    "TrAmount", "TrAmountExTax", "Return", "Payment", "WHTaxRt", "WHTax", "FloodTaxRt", "FloodTax",
    "STRt", "STax", "Discount", "AdvAdj", "TotPayment", "FYID", "CompanyID", "DocType",
};

documents::ChildRows settlementRows(const VoucherEntry& entry, const VoucherSession& session)
{
    const VoucherRules& r = RulesOf(entry.type);
    documents::ChildRows rows;
    rows.table = QLatin1String(r.agingTable);
    rows.keyColumn = QStringLiteral("Serial");
    for (const char* name : kAgingColumns)
        if (!(r.receipt && qstrcmp(name, "VendorInvNo") == 0))
            rows.columns << QLatin1String(name);
    if (!isParty(entry))
        return rows;  // a petty voucher keeps no settlement row
    for (const AllocationRow& row : ComputeSettlementRows(entry, session)) {
        db::Params p{row.DocNo, row.DocNo2};
        if (!r.receipt)
            p.push_back(row.VendorInvNo);
        for (const db::Value* v : {&row.TranDate, &row.TranDate2, &row.PartyCode, &row.TranType, &row.TrAmount,
                                   &row.TrAmountExTax, &row.Return, &row.Payment, &row.WHTaxRt, &row.WHTax,
                                   &row.FloodTaxRt, &row.FloodTax, &row.STRt, &row.STax, &row.Discount, &row.AdvAdj,
                                   &row.TotPayment, &row.FYID, &row.CompanyID, &row.DocType})
            p.push_back(*v);
        rows.rows.push_back(documents::ChildRow{row.Serial, std::move(p)});
    }
    return rows;
}

} // namespace

std::vector<LedgerLine> VoucherLedger(const VoucherEntry& entry)
{
    std::vector<LedgerLine> lines = PettyLedgerLines(entry);
    std::vector<LedgerLine> built = ComputeLedgerLines(entry);
    lines.insert(lines.end(), built.begin(), built.end());
    return lines;
}

documents::Document VoucherDocument(const VoucherEntry& entry, const VoucherSession& session)
{
    const int type = RulesOf(entry.type).tranType;
    documents::Document doc = documents::DocumentFrame(type, entry.Adding, entry.TranNo, entry.DocNo, entry.LoadedDocNo,
                                                       documents::DocumentTypeOf(type).serialTakenText);
    doc.header = ComputeHeader(entry);
    doc.ledger = VoucherLedger(entry);
    doc.children.push_back(settlementRows(entry, session));
    return doc;
}

SaveResult SaveVoucher(const VoucherEntry& entry, const VoucherSession& session,
                       const std::shared_ptr<db::Database>& database)
{
    return documents::WriteDocument(VoucherDocument(entry, session), session, database);
}

} // namespace vouchers
