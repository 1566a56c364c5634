#include "admin/OpeningBalanceRules.h"

#include "documents/PickLookups.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

namespace admin {

namespace {

constexpr const char* kOpeningTotalFormat = "0.00; (0.00)";

bool emptyCell(const db::Value& v)
{
    return v.isNull() || (v.isText() && v.asText().trimmed().isEmpty());
}

} // namespace

// ---- The opening document and its account lines ---------------------------------------------

db::Sql OpeningDocumentSql(int fyid, int companyId)
{
    return db::Sql("SELECT * from transactions where trantype=11 and fyid = ? and companyid = ? order by docno",
                   {fyid, companyId});
}

db::Sql OpeningLinesSql(std::int32_t tranNo)
{
    return db::Sql("Select * from subtransactions where tranno = ? order by serial", {tranNo});
}

db::Sql AccountCountSql()
{
    return db::Sql("SELECT Count(AccLevel3.AccCode) AS NoofAcc FROM AccLevel1 INNER JOIN AccLevel3 ON "
                   "AccLevel1.TypeID = AccLevel3.Level1ID");
}

db::Sql DeleteOpeningLinesSql(std::int32_t tranNo)
{
    return db::Sql("DELETE * From SubTransactions Where TranNo = ?", {tranNo});
}

QList<forms::ColumnDef> OpeningLinesColumns()
{
    using forms::Align;
    using forms::ColumnDef;
    const QString amounts = QStringLiteral("0.00;(0.00)");
    return {
        ColumnDef(QStringLiteral("AccCode"), QStringLiteral("       Account Code"), 1800, QString(), Align::Center),
        ColumnDef(QStringLiteral("AccName"), QStringLiteral(" Account Name"), 6600).lock(),
        ColumnDef(QStringLiteral("Desc"), QStringLiteral("Description"), 3000).hide(),
        ColumnDef(QStringLiteral("Debit"), QStringLiteral("                  Debit"), 2100, amounts, Align::Right),
        ColumnDef(QStringLiteral("Credit"), QStringLiteral("                  Credit"), 2100, amounts, Align::Right),
    };
}

db::Status PrepareOpeningLines(db::Recordset& lines, std::int32_t tranNo)
{
    if (!lines.IsOpen() || lines.RecordCount() == 0)
        return db::Status();
    if (db::Status s = lines.TryMoveFirst(); !s)
        return s;
    while (!lines.EOF()) {
        db::Value code;
        (void)lines[QStringLiteral("AccCode")].TryGet(&code);
        if (emptyCell(code)) {
            if (db::Status s = lines.TryDelete(); !s)
                return s;
        } else {
            if (db::Status s = lines[QStringLiteral("TranNo")].TrySet(tranNo); !s)
                return s;
            if (db::Status s = lines[QStringLiteral("Desc")].TrySet(QString::fromLatin1(kLineDescription)); !s)
                return s;
        }
        if (db::Status s = lines.TryMoveNext(); !s)
            return s;
    }
    if (lines.RecordCount() > 0)
        return lines.TryMoveFirst();
    return db::Status();
}

db::Status FindAccountLine(db::Recordset& lines, const QString& text, bool fromNext)
{
    if (!lines.IsOpen() || lines.RecordCount() == 0)
        return db::Status();
    if (text.contains(QLatin1Char('\''))) {
        // Names no line: past the last row, as a search that finds nothing ends.
        if (db::Status s = lines.TryMoveLast(); !s)
            return s;
        return lines.TryMoveNext();
    }
    int skip = 0;
    if (fromNext) {
        if (lines.EOF())
            if (db::Status s = lines.TryMoveFirst(); !s)
                return s;
        skip = 1;
    } else if (db::Status s = lines.TryMoveFirst(); !s) {
        return s;
    }
    return lines.TryFind(QStringLiteral("AccName like ?"), {QLatin1Char('%') + text + QLatin1Char('%')}, skip);
}

OpeningPartyCheck CheckOpeningParty(const QString& accountCell, int mainType)
{
    if (accountCell.isEmpty())
        return OpeningPartyCheck::NoAccount;
    return accountCell.left(3) == QString::number(mainType) ? OpeningPartyCheck::Opens : OpeningPartyCheck::WrongType;
}

// ---- The unpaid invoices and bills -----------------------------------------------------------

const OpeningAgingConfig& OpeningAgingOf(OpeningAgingSide side)
{
    static const OpeningAgingConfig invoices{OpeningAgingSide::Invoices,
                                             "OBInvoices",
                                             "Detail of Sale Invoices",
                                             "Pending Sale Invoices:",
                                             "AgingDr",
                                             "DocNo",
                                             documents::kCustomerType,
                                             documents::kLineDebit,
                                             "Select a Customer",
                                             "You can only give pending sale invoices for a customer."};
    static const OpeningAgingConfig bills{OpeningAgingSide::Bills,
                                          "OBBills",
                                          "Detail of Purchase Invoices",
                                          "Pending Purchase Invoices:",
                                          "AgingCr",
                                          "VendorInvNo",
                                          documents::kSupplierType,
                                          documents::kLineCredit,
                                          "Select a Vendor",
                                          "You can only give pending purchase invoices for a vendor."};
    return side == OpeningAgingSide::Invoices ? invoices : bills;
}

db::Sql OpeningAgingSql(OpeningAgingSide side, std::int32_t tranNo, long long partyCode)
{
    if (side == OpeningAgingSide::Invoices)
        return db::Sql("Select * from agingdr where tranno = ? and partycode = ? order by serial", {tranNo, partyCode});
    return db::Sql("Select * from agingcr where tranno = ? and partycode = ? order by serial", {tranNo, partyCode});
}

QList<forms::ColumnDef> OpeningAgingColumns(OpeningAgingSide side)
{
    using forms::Align;
    using forms::ColumnDef;
    const QString amounts = QStringLiteral("0.00;(0.00)");
    return {
        ColumnDef(QString::fromLatin1(OpeningAgingOf(side).numberField), QStringLiteral("      Invoice No."), 1800,
                  QString(), Align::Center),
        ColumnDef(QStringLiteral("TranDate"), QStringLiteral("     Invoice Date"), 1500, QStringLiteral("dd-MM-yyyy"),
                  Align::Center),
        ColumnDef(QStringLiteral("TrAmount"), QStringLiteral("Invoice Amount (Incl. Tax)"), 2400, amounts, Align::Right),
        ColumnDef(QStringLiteral("TrAmountExTax"), QStringLiteral("             Sales Tax"), 2000, amounts,
                  Align::Right),
    };
}

QStringList CheckOpeningAgingEdit(int column, const QString& numberCell, const QString& dateCell)
{
    QStringList refusals;
    if (column == 1 && numberCell.isEmpty())
        refusals << QStringLiteral("Select invoice no. before entering invoice date.");
    if (column == 2 || column == 3) {
        if (numberCell.isEmpty())
            refusals << QStringLiteral("Select invoice no. before entering invoice balance amount.");
        if (dateCell.isEmpty())
            refusals << QStringLiteral("Select invoice date before entering invoice balance amount.");
    }
    return refusals;
}

bool AcceptOpeningAgingValue(OpeningAgingSide side, int column, const QString& typed)
{
    auto amount = [&typed] {
        const std::optional<double> v = text::CDbl(typed);
        return v && *v <= kOpeningAgingLimit;
    };
    switch (column) {
    case 0:
        return side == OpeningAgingSide::Bills ? typed.size() <= kVendorInvNoLength : amount();
    case 1:
        return OpeningAgingDate(typed).has_value();
    case 2:
    case 3:
        return amount();
    default:
        return false;
    }
}

std::optional<QDate> OpeningAgingDate(const QString& typed)
{
    const QString t = typed.trimmed();
    for (const char* shown : {"dd-MM-yyyy", "d-M-yyyy"})
        if (const QDate d = QDate::fromString(t, QString::fromLatin1(shown)); d.isValid())
            return d;
    return text::ParseDate(t);
}

db::Status PrepareOpeningAging(db::Recordset& rows, OpeningAgingSide side, const OpeningAgingKeys& keys)
{
    if (!rows.IsOpen() || rows.RecordCount() == 0)
        return db::Status();
    const bool invoices = side == OpeningAgingSide::Invoices;
    const QString numberField = QString::fromLatin1(OpeningAgingOf(side).numberField);
    if (db::Status s = rows.TryMoveFirst(); !s)
        return s;
    while (!rows.EOF()) {
        db::Value number;
        db::Value date;
        (void)rows[numberField].TryGet(&number);
        (void)rows[QStringLiteral("TranDate")].TryGet(&date);
        db::Status s;
        if (emptyCell(number) || date.isNull()) {
            s = rows.TryDelete();
        } else {
            db::Value amount;
            db::Value salesTax;
            (void)rows[QStringLiteral("TrAmount")].TryGet(&amount);
            (void)rows[QStringLiteral("TrAmountExTax")].TryGet(&salesTax);
            const db::Value docNo = invoices ? number : db::Value(1);
            const QStringList fields = {"TranNo", "DocNo", "DocNo2", "TranDate2", "PartyCode", "TranType",
                                        "TrAmount", "TrAmountExTax", "Return", "Payment", "WHTaxRt", "WHTax",
                                        "FloodTaxRt", "FloodTax", "STRt", "STax", "AdvAdj", "Discount",
                                        "TotPayment", "FYID", "CompanyID", "DocType"};
            const db::Params values = {keys.tranNo, docNo, docNo, date, keys.partyCode,
                                       documents::kOpeningBalanceType, amount.isNull() ? db::Value(0.0) : amount,
                                       salesTax.isNull() ? db::Value(0.0) : salesTax, 0.0, 0.0, 0.0, 0.0, 0.0,
                                       0.0, 0.0, 0.0, 0.0, 0.0, 0.0, keys.fyid, keys.companyId,
                                       documents::kOpeningBalanceType};
            for (int i = 0; i < fields.size() && s; ++i)
                s = rows[fields[i]].TrySet(values[static_cast<size_t>(i)]);
        }
        if (!s)
            return s;
        if (db::Status m = rows.TryMoveNext(); !m)
            return m;
    }
    if (rows.RecordCount() > 0)
        return rows.TryMoveFirst();
    return db::Status();
}

OpeningAgingTotals ComputeOpeningAgingTotals(const db::Recordset& rows)
{
    db::money::Sum amounts;
    db::money::Sum salesTax;
    if (rows.IsOpen()) {
        const int amount = rows.FieldIndex(QStringLiteral("TrAmount"));
        const int tax = rows.FieldIndex(QStringLiteral("TrAmountExTax"));
        for (int r = 0; r < rows.RecordCount(); ++r) {
            if (amount >= 0 && !rows.ValueAt(r, amount).isNull())
                amounts.add(rows.ValueAt(r, amount).toDouble());
            if (tax >= 0 && !rows.ValueAt(r, tax).isNull())
                salesTax.add(rows.ValueAt(r, tax).toDouble());
        }
    }
    const QString format = QString::fromLatin1(kOpeningTotalFormat);
    return {text::Format(amounts.value(), format), text::Format(salesTax.value(), format)};
}

} // namespace admin
