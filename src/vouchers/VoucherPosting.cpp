#include "vouchers/VoucherPosting.h"

#include "vouchers/VoucherNumbering.h"
#include "vouchers/VoucherValidation.h"

#include "documents/DocumentLifeCycle.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QSet>
#include <QStringList>

#include <limits>

namespace vouchers {

namespace {

bool isParty(const VoucherEntry& e) { return e.RecOpt == VoucherKind::Party; }

// A grid cell converted to its column's kind; a value the kind cannot take is passed on as it
// is, for the column to refuse.
db::Value asWhole(const db::Value& v)
{
    if (v.isNull() || v.isInt())
        return v;
    if (v.isText())
        return WholeValue(v.asText());
    if (auto c = v.convertedTo(db::Type::Int))
        return *c;
    return v;
}

db::Value asAmount(const db::Value& v)
{
    if (v.isNull())
        return v;
    if (v.isText())
        return AmountValue(v.asText());
    if (v.isNumber())
        return db::money::Round(v.toDouble());
    return v;
}

db::Value asText(const db::Value& v)
{
    if (v.isNull() || v.isText())
        return v;
    return v.toString();
}

db::Value asDate(const db::Value& v)
{
    if (v.isNull() || v.type() == db::Type::Date)
        return v;
    if (v.isText() && v.asText().trimmed().isEmpty())
        return db::Value();
    const QDate d = v.toDate();
    return d.isValid() ? db::Value(d) : v;
}

QDateTime stampOf(const VoucherSession& session)
{
    QDateTime now = session.now.isValid() ? session.now : QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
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

db::Value HeaderValue(const HeaderColumns& columns, const QString& name)
{
    for (const HeaderColumn& c : columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    return db::Value();
}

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

HeaderColumns ComputeHeader(const VoucherEntry& entry, const VoucherSession& session, bool insert)
{
    const VoucherRules& r = RulesOf(entry.type);
    const bool party = isParty(entry);
    const QDateTime stamp = stampOf(session);
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = WholeValue(entry.DocNo);
    const db::Value job = listId(entry.JobList);

    HeaderColumns h;
    h.reserve(49);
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
    h.push_back({"FYID", session.FYID});
    h.push_back({"CompanyID", session.CompanyID});
    if (insert) {
        h.push_back({"UserAdded", session.KrovUser});
        h.push_back({"TimeAdded", db::Value(stamp)});
    }
    h.push_back({"UserEdited", session.KrovUser});
    h.push_back({"TimeEdited", db::Value(stamp)});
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
        row.DocNo = asWhole(grid.DocNo);
        row.VendorInvNo = r.receipt ? db::Value() : asText(grid.VendorInvNo);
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
            *v = asAmount(*v);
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
        line.AccCode = asWhole(grid.AccCode);
        line.AccName = asText(grid.AccName);
        line.Desc = IsBlankKey(grid.Desc) ? db::Value(entry.Desc) : asText(grid.Desc);
        line.Amount = asAmount(grid.Amount);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<LedgerLine> PettyLedgerLines(const VoucherEntry& entry)
{
    std::vector<LedgerLine> out;
    const bool receipt = RulesOf(entry.type).receipt;
    for (const PettyLine& l : ComputePettyLines(entry))
        out.push_back(sideLine(!receipt, l.AccCode, l.AccName, l.Desc, l.Amount));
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
    "TranNo", "DocNo", "DocNo2", "VendorInvNo", "TranDate", "TranDate2", "PartyCode", "TranType",
    "TrAmount", "TrAmountExTax", "Return", "Payment", "WHTaxRt", "WHTax", "FloodTaxRt", "FloodTax",
    "STRt", "STax", "Discount", "AdvAdj", "TotPayment", "FYID", "CompanyID",
};

QStringList agingColumns(bool receipt)
{
    QStringList c;
    for (const char* name : kAgingColumns)
        if (!(receipt && qstrcmp(name, "VendorInvNo") == 0))
            c << QLatin1String(name);
    return c;
}

db::Params agingValues(const AllocationRow& row, std::int32_t tranNo, bool receipt)
{
    db::Params p{tranNo, row.DocNo, row.DocNo2};
    if (!receipt)
        p.push_back(row.VendorInvNo);
    for (const db::Value* v : {&row.TranDate, &row.TranDate2, &row.PartyCode, &row.TranType, &row.TrAmount,
                               &row.TrAmountExTax, &row.Return, &row.Payment, &row.WHTaxRt, &row.WHTax,
                               &row.FloodTaxRt, &row.FloodTax, &row.STRt, &row.STax, &row.Discount, &row.AdvAdj,
                               &row.TotPayment, &row.FYID, &row.CompanyID})
        p.push_back(*v);
    return p;
}

QString bracketList(const QStringList& names, const QString& suffix = QString())
{
    QStringList b;
    for (const QString& n : names)
        b << QLatin1Char('[') + n + QLatin1Char(']') + suffix;
    return b.join(QStringLiteral(", "));
}

// New rows of one table, each written at once (AddNew on an empty recordset of the table).
class RowInserter {
public:
    RowInserter(const std::shared_ptr<db::Database>& database, const QString& table) : database_(database), table_(table) {}
    db::Status add(const QStringList& columns, const db::Params& values)
    {
        if (!rs_.IsOpen()) {
            const db::Status s = rs_.TryOpen(db::Sql(QStringLiteral("SELECT * FROM %1 WHERE TranNo = 0").arg(table_)),
                                             database_, db::adOpenStatic, db::adLockOptimistic);
            if (!s)
                return s;
        }
        return rs_.TryAddNew(columns, values);
    }
    db::Recordset& recordset() { return rs_; }

private:
    std::shared_ptr<db::Database> database_;
    QString table_;
    db::Recordset rs_;
};

QString updateText(const QString& table, const QStringList& columns, const QString& where)
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, bracketList(columns, QStringLiteral(" = ?")), where);
}

// The serials of the rows of a voucher in a table (with an extra fixed condition).
db::Status storedSerials(const std::shared_ptr<db::Database>& database, const QString& table, const QString& extra,
                         std::int32_t tranNo, QSet<std::int64_t>* out)
{
    db::Recordset rs;
    db::Status s = rs.TryOpen(db::Sql(QStringLiteral("SELECT Serial FROM %1 WHERE TranNo = ?%2").arg(table, extra),
                                      {tranNo}),
                              database, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    for (int i = 0; i < rs.RecordCount(); ++i)
        out->insert(rs.ValueAt(i, 0).toLongLong());
    return db::Status();
}

// Makes the stored rows of a voucher in `table` follow the grid: stored rows that the grid
// no longer keeps are deleted, kept rows rewritten in place, new rows inserted, in that order.
template <class Row, class Values>
db::Status followGrid(const std::shared_ptr<db::Database>& database, const QString& table, const QString& sideCondition,
                      const QStringList& columns, const std::vector<Row>& rows, std::int32_t tranNo, bool adding,
                      Values valuesOf)
{
    QSet<std::int64_t> stored;
    if (!adding) {
        if (db::Status s = storedSerials(database, table, sideCondition, tranNo, &stored); !s)
            return s;
    }
    QSet<std::int64_t> kept;
    for (const Row& row : rows)
        if (row.Serial > 0 && stored.contains(row.Serial))
            kept.insert(row.Serial);
    for (std::int64_t serial : stored)
        if (!kept.contains(serial))
            if (db::Status s = database->TryExecute(
                    db::Sql(QStringLiteral("DELETE FROM %1 WHERE Serial = ?").arg(table), {serial}));
                !s)
                return s;
    const QString update = updateText(table, columns, QStringLiteral("Serial = ?"));
    for (const Row& row : rows) {
        if (!kept.contains(row.Serial))
            continue;
        db::Params p = valuesOf(row);
        p.push_back(row.Serial);
        if (db::Status s = database->TryExecute(db::Sql(update, std::move(p))); !s)
            return s;
    }
    RowInserter inserter(database, table);
    for (const Row& row : rows) {
        if (kept.contains(row.Serial))
            continue;
        if (db::Status s = inserter.add(columns, valuesOf(row)); !s)
            return s;
    }
    return db::Status();
}

db::Status writeLedgerLines(const std::shared_ptr<db::Database>& database, const std::vector<LedgerLine>& lines,
                            std::int32_t tranNo)
{
    static const QStringList columns{QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("AccName"),
                                     QStringLiteral("Desc"),   QStringLiteral("Debit"),   QStringLiteral("Credit")};
    RowInserter inserter(database, QStringLiteral("SubTransactions"));
    for (const LedgerLine& l : lines)
        if (db::Status s = inserter.add(columns, {tranNo, l.AccCode, l.AccName, l.Desc, l.Debit, l.Credit}); !s)
            return s;
    return db::Status();
}

Refusal messageRefusal(const QString& text, const QString& title, Refusal::Focus focus = Refusal::Focus::Unchanged)
{
    Refusal r;
    r.text = text;
    r.title = title;
    r.focus = focus;
    return r;
}

} // namespace

SaveResult SaveVoucher(const VoucherEntry& entry, const VoucherSession& session,
                       const std::shared_ptr<db::Database>& database)
{
    SaveResult result;
    if (!database) {
        result.status = db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
        result.refusal = messageRefusal(documents::SaveFailureText(result.status), QLatin1String(kCannotSave));
        return result;
    }
    const VoucherRules& r = RulesOf(entry.type);
    const QString agingTable = QLatin1String(r.agingTable);
    const bool adding = entry.Adding;
    std::optional<Refusal> refusal;
    std::int32_t tranNo = adding ? 0 : entry.TranNo;

    db::Status status = db::RunAtomic(
        [&]() -> db::Status {
            // The serial check, inside the transaction that writes it.
            db::Status q;
            if (SerialTaken(entry, session, database, &q)) {
                refusal = messageRefusal(QLatin1String(kDuplicateSerial), QLatin1String(kCannotSave),
                                         Refusal::Focus::DocNo);
                return db::Status::Fail(db::ErrorCode::Argument, QLatin1String(kDuplicateSerial));
            }
            if (!q)
                return q;

            // The header: inserted with 49 columns, or rewritten in place with 47.
            const HeaderColumns header = ComputeHeader(entry, session, adding);
            QStringList names;
            db::Params values;
            for (const HeaderColumn& c : header) {
                names << QLatin1String(c.name);
                values.push_back(c.value);
            }
            if (adding) {
                RowInserter inserter(database, QStringLiteral("Transactions"));
                if (db::Status s = inserter.add(names, values); !s)
                    return s;
                const long long id = inserter.recordset()["TranNo"].toLongLong();
                if (id <= 0 || id > std::numeric_limits<std::int32_t>::max())
                    return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The new voucher got no number."));
                tranNo = static_cast<std::int32_t>(id);
            } else {
                static const QString update =
                    updateText(QStringLiteral("Transactions"), names,
                               QStringLiteral("TranNo = ? AND TranType = ? AND FYID = ? AND CompanyID = ?"));
                values.push_back(tranNo);
                values.push_back(r.tranType);
                values.push_back(session.FYID);
                values.push_back(session.CompanyID);
                int changes = 0;
                if (db::Status s = database->TryExecute(db::Sql(update, std::move(values)), &changes); !s)
                    return s;
                if (changes != 1) {
                    refusal = messageRefusal(QLatin1String(documents::kRecordNotFoundText),
                                             QLatin1String(documents::kRecordNotFoundTitle));
                    return db::Status::Fail(db::ErrorCode::RowChanged, QLatin1String(documents::kRecordNotFoundText));
                }
            }

            if (isParty(entry)) {
                // Settlement rows follow the grid; every ledger line is written again.
                const std::vector<AllocationRow> rows = ComputeSettlementRows(entry, session);
                if (db::Status s = followGrid(database, agingTable, QString(), agingColumns(r.receipt), rows, tranNo,
                                              adding,
                                              [&](const AllocationRow& row) {
                                                  return agingValues(row, tranNo, r.receipt);
                                              });
                    !s)
                    return s;
                if (!adding)
                    if (db::Status s = database->TryExecute(
                            db::Sql("DELETE FROM SubTransactions WHERE TranNo = ?", {tranNo}));
                        !s)
                        return s;
                return writeLedgerLines(database, ComputeLedgerLines(entry), tranNo);
            }

            // Petty voucher: its lines follow the grid (the grid's side of the ledger), the
            // counter lines are written again, and no settlement row remains.
            const QString amountColumn = r.receipt ? QStringLiteral("Credit") : QStringLiteral("Debit");
            const QString counterColumn = r.receipt ? QStringLiteral("Debit") : QStringLiteral("Credit");
            const std::vector<PettyLine> lines = ComputePettyLines(entry);
            const QStringList lineColumns{QStringLiteral("TranNo"), QStringLiteral("AccCode"),
                                          QStringLiteral("AccName"), QStringLiteral("Desc"), amountColumn};
            if (db::Status s = followGrid(database, QStringLiteral("SubTransactions"),
                                          QStringLiteral(" AND %1 IS NULL").arg(counterColumn), lineColumns, lines,
                                          tranNo, adding,
                                          [&](const PettyLine& l) {
                                              return db::Params{tranNo, l.AccCode, l.AccName, l.Desc, l.Amount};
                                          });
                !s)
                return s;
            if (!adding) {
                if (db::Status s = database->TryExecute(
                        db::Sql(QStringLiteral("DELETE FROM SubTransactions WHERE TranNo = ? AND %1 IS NOT NULL")
                                    .arg(counterColumn),
                                {tranNo}));
                    !s)
                    return s;
            }
            if (db::Status s = writeLedgerLines(database, ComputeLedgerLines(entry), tranNo); !s)
                return s;
            if (!adding)
                return database->TryExecute(
                    db::Sql(QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(agingTable), {tranNo}));
            return db::Status();
        },
        database);

    if (status.ok()) {
        result.outcome = SaveResult::Outcome::Saved;
        result.TranNo = tranNo;
        return result;
    }
    result.status = status;
    if (refusal) {
        result.outcome = SaveResult::Outcome::Refused;
        result.refusal = refusal;
    } else {
        result.outcome = SaveResult::Outcome::Failed;
        result.refusal = messageRefusal(documents::SaveFailureText(status), QLatin1String(kCannotSave));
    }
    return result;
}

} // namespace vouchers
