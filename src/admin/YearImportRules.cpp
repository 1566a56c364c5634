#include "admin/YearImportRules.h"

#include "documents/DocumentTypes.h"
#include "documents/StockLines.h"

#include "platform/db/Statistics.h"

#include <QStringList>

#include <functional>

namespace admin {

namespace {

// The source year's counted documents: posted, not cancelled, of the year and the company.
constexpr const char* kCountedDocuments =
    "Transactions.FYID = ? AND Transactions.CompanyID = ? AND Transactions.Posted = Yes AND "
    "Transactions.Cancel = No";

// A ledger line's account with its main type and nature, from the documents' lines.
constexpr const char* kLinesByNature =
    "(((Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo) "
    "INNER JOIN AccLevel3 ON SubTransactions.AccCode = AccLevel3.AccCode) "
    "INNER JOIN AccLevel1 ON AccLevel3.Level1ID = AccLevel1.TypeID) "
    "INNER JOIN FSNature ON AccLevel1.NatureID = FSNature.NatureID";

struct OpenItemQuery {
    const char* table;
    const char* types;       // the invoice or bill rows carried
    const char* groupExtra;  // the open item's further key
    const char* match;       // how a row finds its open item
    const char* order;
    const char* selectExtra;
};

const OpenItemQuery& openItemQueryOf(OpeningAgingSide side)
{
    static const OpenItemQuery invoices{"AgingDr", "11, 31, 32", "",
                                        "(AgingDr.PartyCode = SubAging.PartyCode) AND (AgingDr.TranDate = "
                                        "SubAging.TranDate) AND (AgingDr.DocNo = SubAging.DocNo) AND "
                                        "(AgingDr.DocType = SubAging.DocType)",
                                        "AgingDr.TranDate, AgingDr.DocNo", ""};
    static const OpenItemQuery bills{"AgingCr", "11, 21, 22", " AgingCr.VendorInvNo,",
                                     "(AgingCr.PartyCode = SubAging.PartyCode) AND (AgingCr.TranDate = "
                                     "SubAging.TranDate) AND (AgingCr.VendorInvNo = SubAging.VendorInvNo) AND "
                                     "(AgingCr.DocNo = SubAging.DocNo) AND (AgingCr.DocType = SubAging.DocType)",
                                     "AgingCr.TranDate, AgingCr.VendorInvNo", " AgingCr.VendorInvNo,"};
    return side == OpeningAgingSide::Invoices ? invoices : bills;
}

// Each row of a query as the values of the fields named, in that order.
db::Status readRows(const db::Sql& query, const std::shared_ptr<db::Database>& database, const QStringList& fields,
                    const std::function<void(const std::vector<db::Value>&)>& take)
{
    db::Recordset rs;
    if (db::Status s = rs.TryOpen(query, database, db::adOpenStatic, db::adLockReadOnly); !s)
        return s;
    std::vector<int> at;
    at.reserve(fields.size());
    for (const QString& f : fields) {
        const int i = rs.FieldIndex(f);
        if (i < 0)
            return db::Status::Fail(db::ErrorCode::NoSuchField, QStringLiteral("The query has no field %1.").arg(f));
        at.push_back(i);
    }
    std::vector<db::Value> row(at.size());
    for (int r = 0; r < rs.RecordCount(); ++r) {
        for (size_t c = 0; c < at.size(); ++c)
            row[c] = rs.ValueAt(r, at[c]);
        take(row);
    }
    return db::Status();
}

db::Status readOpenItems(OpeningAgingSide side, int sourceFyid, int companyId,
                         const std::shared_ptr<db::Database>& database, std::vector<YearOpenItem>* out)
{
    const bool bills = side == OpeningAgingSide::Bills;
    QStringList fields{QStringLiteral("DocNo"), QStringLiteral("TranDate"), QStringLiteral("PartyCode"),
                       QStringLiteral("BalAmt"), QStringLiteral("DocType")};
    if (bills)
        fields << QStringLiteral("VendorInvNo");
    return readRows(YearOpenItemsSql(side, sourceFyid, companyId), database, fields,
                    [&](const std::vector<db::Value>& v) {
                        out->push_back(YearOpenItem{v[0], bills ? v[5] : db::Value(), v[1], v[2], v[3], v[4]});
                    });
}

// Reads with `read` and adds the rows it gives to the opening document, all in one transaction.
documents::SaveResult importInto(std::int32_t tranNo, const documents::DocumentSession& session,
                                 const std::shared_ptr<db::Database>& database,
                                 const std::function<db::Status(std::vector<documents::ChildRows>*)>& read)
{
    documents::SaveResult result;
    if (!database) {
        result.status = db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
        return result;
    }
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            documents::Document doc;
            doc.tranType = documents::kOpeningBalanceType;
            doc.tranNo = tranNo;
            if (db::Status r = read(&doc.children); !r)
                return r;
            for (documents::ChildRows& rows : doc.children)
                rows.append = true;
            result = documents::WriteDocumentLines(doc, session, database);
            return result.status;
        },
        database);
    if (!s && (result.saved() || result.status.ok())) {
        // The reading or the commit failed.
        result = documents::SaveResult();
        result.status = s;
    }
    // A year's balances can bring a file many times the rows its statistics record (the open
    // items of a file measured before its first year): measured again now, not at the next
    // login; a file that cannot take them is imported all the same.
    if (result.saved())
        (void)db::MeasureGrownTables(*database);
    return result;
}

} // namespace

// ---- The window's texts and the year check ----------------------------------------------------

QString ImportFailureText(const db::Status& failure)
{
    QString text = QStringLiteral("The balances could not be imported, and nothing of them has been written.");
    if (!failure.message().isEmpty())
        text += QStringLiteral("\n\n") + failure.message();
    return text;
}

db::Sql ImportYearsSql()
{
    return db::Sql("Select FYID, Abbreviation from financialyear order by abbreviation");
}

std::optional<documents::Refusal> CheckImportYear(bool chosen, const db::Value& source, int currentFyid)
{
    const auto refusal = [](const char* text) {
        documents::Refusal r;
        r.text = QString::fromLatin1(text);
        r.title = QString::fromLatin1(kFinancialYearTitle);
        return r;
    };
    if (!chosen || source.isNull())
        return refusal(kSelectCorrectYearText);
    if (source.toLongLong() == currentFyid)
        return refusal(kSameYearText);
    return std::nullopt;
}

// ---- Accounts -----------------------------------------------------------------------------------

db::Status EnsureProfitAndLossAccount(const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
    bool found = false;
    if (db::Status s = database->TryExists(db::Sql("Select AccCode from acclevel3 Where acccode = ?",
                                                   {static_cast<long long>(kProfitAndLossAccount)}),
                                           &found);
        !s || found)
        return s;
    const QString empty;
    return database->TryInsert(
        QStringLiteral("AccLevel3"),
        {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"), QStringLiteral("Level2ID"),
         QStringLiteral("Contact"), QStringLiteral("Address"), QStringLiteral("Branch"), QStringLiteral("AccountTitle"),
         QStringLiteral("AccountNo"), QStringLiteral("Phone"), QStringLiteral("Mobile"), QStringLiteral("Fax"),
         QStringLiteral("EMail"), QStringLiteral("Website"), QStringLiteral("SalesTaxRegnNo"), QStringLiteral("NTN"),
         QStringLiteral("CreditLimit"), QStringLiteral("CreditTerms"), QStringLiteral("Remarks"),
         QStringLiteral("Default")},
        {static_cast<long long>(kProfitAndLossAccount), QString::fromLatin1(kProfitAndLossName), 320, 32001, empty,
         empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, empty, 0, empty, empty, true});
}

db::Sql YearProfitSql(int sourceFyid, int companyId)
{
    db::Sql sql(QStringLiteral("SELECT Sum(IIf(IsNull(SubTransactions.Debit),0,SubTransactions.Debit)) AS Dr, "
                               "Sum(IIf(IsNull(SubTransactions.Credit),0,SubTransactions.Credit)) AS Cr, [Cr]-[Dr] AS PL "
                               "FROM (%1) INNER JOIN FS ON FSNature.FSID = FS.FSID WHERE ")
                    .arg(QLatin1String(kLinesByNature)));
    sql += db::Sql(kCountedDocuments, {sourceFyid, companyId});
    sql += " AND FS.FSID >= 3";
    return sql;
}

db::Sql YearBalancesSql(int sourceFyid, int companyId)
{
    db::Sql sql(QStringLiteral("SELECT SubTransactions.AccCode, AccLevel3.AccName, "
                               "Sum(IIf(IsNull(SubTransactions.Debit),0,SubTransactions.Debit)) AS Debit1, "
                               "Sum(IIf(IsNull(SubTransactions.Credit),0,SubTransactions.Credit)) AS Credit1, "
                               "[Debit1]-[Credit1] AS Diff, IIf([Diff]>=0,[Diff],Null) AS Debits, "
                               "IIf([Diff]<0,Abs([Diff]),Null) AS Credits FROM %1 WHERE ")
                    .arg(QLatin1String(kLinesByNature)));
    sql += db::Sql(kCountedDocuments, {sourceFyid, companyId});
    sql += " AND AccLevel3.Level1ID > 0 AND FSNature.FSID IN (1, 2) GROUP BY SubTransactions.AccCode, "
           "AccLevel3.AccName ORDER BY SubTransactions.AccCode";
    return sql;
}

db::Sql YearOpenItemsSql(OpeningAgingSide side, int sourceFyid, int companyId)
{
    const OpenItemQuery& q = openItemQueryOf(side);
    const QString t = QLatin1String(q.table);
    // The open items of the year: every posted, not cancelled row of an invoice or bill, with
    // its settlements, summed by the item's key.
    db::Sql sql(QStringLiteral("SELECT %1.TranNo, %1.DocNo,%2 %1.TranDate, %1.PartyCode, SubAging.TrAmounts, "
                               "SubAging.BalAmt, %1.DocType FROM (Transactions INNER JOIN %1 ON Transactions.TranNo = "
                               "%1.TranNo) INNER JOIN [SELECT %1.DocType, %1.DocNo,%3 %1.TranDate, %1.PartyCode, %1.FYID, %1.CompanyID, "
                               "Sum(%1.TrAmount) AS TrAmounts, Sum(%1.TotPayment) AS Payments, "
                               "[TrAmounts]-[Payments] AS BalAmt FROM Transactions INNER JOIN %1 ON "
                               "Transactions.TranNo = %1.TranNo WHERE Transactions.Posted = Yes AND "
                               "Transactions.Cancel = No AND ")
                    .arg(t, QLatin1String(q.selectExtra), QLatin1String(q.groupExtra)));
    sql += db::Sql(QStringLiteral("%1.FYID = ? AND %1.CompanyID = ? GROUP BY %1.DocType, %1.DocNo,%2 %1.TranDate, %1.PartyCode, "
                                  "%1.FYID, %1.CompanyID]. AS SubAging ON %3 WHERE %1.TranType IN (%4) AND %1.FYID = ? "
                                  "AND %1.CompanyID = ? AND Transactions.Posted = Yes AND Transactions.Cancel = No AND "
                                  "SubAging.BalAmt > 0 ORDER BY %5")
                       .arg(t, QLatin1String(q.groupExtra), QLatin1String(q.match), QLatin1String(q.types),
                            QLatin1String(q.order)),
                   {sourceFyid, companyId, sourceFyid, companyId});
    return sql;
}

db::Status ReadYearAccounts(int sourceFyid, int companyId, const std::shared_ptr<db::Database>& database,
                            YearAccounts* out)
{
    if (db::Status s = readRows(YearBalancesSql(sourceFyid, companyId), database,
                                {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Debits"),
                                 QStringLiteral("Credits")},
                                [&](const std::vector<db::Value>& v) {
                                    out->balances.push_back(YearBalance{v[0], v[1], v[2], v[3]});
                                });
        !s)
        return s;
    if (db::Status s = readRows(YearProfitSql(sourceFyid, companyId), database, {QStringLiteral("PL")},
                                [&](const std::vector<db::Value>& v) { out->profit = v[0]; });
        !s)
        return s;
    if (db::Status s = readOpenItems(OpeningAgingSide::Invoices, sourceFyid, companyId, database, &out->receivables);
        !s)
        return s;
    return readOpenItems(OpeningAgingSide::Bills, sourceFyid, companyId, database, &out->payables);
}

documents::ChildRows ImportedLedgerLines(const std::vector<YearBalance>& balances, const db::Value& profit)
{
    documents::ChildRows rows;
    rows.table = QStringLiteral("SubTransactions");
    rows.keyColumn = QStringLiteral("Serial");
    rows.columns = {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Desc"),
                    QStringLiteral("Debit"),   QStringLiteral("Credit"),  QStringLiteral("Balance"),
                    QStringLiteral("Status")};
    const QString empty;
    rows.rows.reserve(balances.size() + 1);
    for (const YearBalance& b : balances) {
        const bool closingStock = !b.AccCode.isNull() && b.AccCode.toLongLong() == kClosingInventoryAccount;
        rows.rows.push_back(documents::ChildRow{
            0,
            {closingStock ? db::Value(static_cast<long long>(kOpeningInventoryAccount)) : b.AccCode,
             closingStock ? db::Value(QString::fromLatin1(kOpeningInventoryName)) : b.AccName, empty, b.Debits,
             b.Credits, 0, empty}});
    }
    rows.rows.push_back(documents::ChildRow{0,
                                            {static_cast<long long>(kProfitAndLossAccount),
                                             QString::fromLatin1(kProfitAndLossName), empty, db::Value(), profit, 0,
                                             empty}});
    return rows;
}

documents::ChildRows ImportedOpenItems(OpeningAgingSide side, const std::vector<YearOpenItem>& items, int fyid,
                                       int companyId)
{
    const bool bills = side == OpeningAgingSide::Bills;
    documents::ChildRows rows;
    rows.table = QLatin1String(OpeningAgingOf(side).table);
    rows.keyColumn = QStringLiteral("Serial");
    rows.columns = {QStringLiteral("DocNo"), QStringLiteral("DocNo2")};
    if (bills)
        rows.columns << QStringLiteral("VendorInvNo");
    rows.columns << QStringLiteral("TranDate") << QStringLiteral("TranDate2") << QStringLiteral("PartyCode")
                 << QStringLiteral("TranType") << QStringLiteral("TrAmount") << QStringLiteral("TrAmountExTax");
    const QStringList settlement{QStringLiteral("Return"),     QStringLiteral("Payment"),   QStringLiteral("WHTaxRt"),
                                 QStringLiteral("WHTax"),      QStringLiteral("FloodTaxRt"), QStringLiteral("FloodTax"),
                                 QStringLiteral("STRt"),       QStringLiteral("STax"),      QStringLiteral("AdvAdj"),
                                 QStringLiteral("Discount"),   QStringLiteral("TotPayment")};
    rows.columns << settlement << QStringLiteral("FYID") << QStringLiteral("CompanyID") << QStringLiteral("DocType");
    rows.rows.reserve(items.size());
    for (const YearOpenItem& item : items) {
        db::Params v{item.DocNo, item.DocNo};
        if (bills)
            v.push_back(item.VendorInvNo);
        v.insert(v.end(), {item.TranDate, item.TranDate, item.PartyCode, documents::kOpeningBalanceType, item.BalAmt,
                           item.BalAmt});
        v.insert(v.end(), static_cast<size_t>(settlement.size()), db::Value(0));
        v.insert(v.end(), {fyid, companyId, item.DocType});
        rows.rows.push_back(documents::ChildRow{0, std::move(v)});
    }
    return rows;
}

documents::SaveResult ImportAccountBalances(int sourceFyid, std::int32_t tranNo,
                                            const documents::DocumentSession& session,
                                            const std::shared_ptr<db::Database>& database)
{
    return importInto(tranNo, session, database, [&](std::vector<documents::ChildRows>* children) {
        YearAccounts year;
        if (db::Status s = ReadYearAccounts(sourceFyid, session.CompanyID, database, &year); !s)
            return s;
        children->push_back(ImportedLedgerLines(year.balances, year.profit));
        children->push_back(ImportedOpenItems(OpeningAgingSide::Invoices, year.receivables, session.FYID,
                                              session.CompanyID));
        children->push_back(ImportedOpenItems(OpeningAgingSide::Bills, year.payables, session.FYID,
                                              session.CompanyID));
        return db::Status();
    });
}

// ---- Stock --------------------------------------------------------------------------------------

db::Sql YearStockSql(int sourceFyid, int companyId)
{
    db::Sql sql("SELECT StockLevel3.ItemCode, StockLevel3.ItemName, InvDetails.LocationID, InvDetails.Bal, "
                "StockLevel3.Unit, StockLevel3.ValuationCost2, [Bal]*[ValuationCost2] AS StockValue, "
                "StockLevel3.Tax1RateType, StockLevel3.Tax2RateType FROM [SELECT StockFlow.ItemCode, "
                "StockFlow.LocationID, Sum(IIf(IsNull(StockFlow.StockIn),0,StockFlow.StockIn)) AS StocksIn, "
                "Sum(IIf(IsNull(StockFlow.StockOut),0,StockFlow.StockOut)) AS Stocksout, [StocksIn]-[Stocksout] AS "
                "Bal FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo WHERE ");
    sql += db::Sql(kCountedDocuments, {sourceFyid, companyId});
    sql += " AND Transactions.InvLedger = No GROUP BY StockFlow.ItemCode, StockFlow.LocationID]. AS InvDetails "
           "INNER JOIN StockLevel3 ON InvDetails.ItemCode = StockLevel3.ItemCode WHERE StockLevel3.CatID Not Like "
           "'Service' ORDER BY StockLevel3.ItemCode, InvDetails.LocationID";
    return sql;
}

db::Status ReadYearStock(int sourceFyid, int companyId, const std::shared_ptr<db::Database>& database,
                         std::vector<YearStockBalance>* out)
{
    return readRows(YearStockSql(sourceFyid, companyId), database,
                    {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("LocationID"),
                     QStringLiteral("Bal"), QStringLiteral("Unit"), QStringLiteral("ValuationCost2"),
                     QStringLiteral("StockValue"), QStringLiteral("Tax1RateType"), QStringLiteral("Tax2RateType")},
                    [&](const std::vector<db::Value>& v) {
                        out->push_back(YearStockBalance{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
                    });
}

documents::ChildRows ImportedStockLines(const std::vector<YearStockBalance>& balances)
{
    documents::ChildRows rows = documents::ReceivedStockLines();
    rows.rows.reserve(balances.size());
    for (const YearStockBalance& b : balances)
        rows.rows.push_back(documents::ChildRow{
            0,
            {0, b.ItemCode, b.ItemName, 1, 1, b.Bal, b.Unit, b.ValuationCost2, b.StockValue, 0, 0, b.StockValue,
             b.Tax1RateType, 0, 0, b.Tax2RateType, 0, 0, b.StockValue, b.LocationID, 0}});
    return rows;
}

documents::SaveResult ImportOpeningStock(int sourceFyid, std::int32_t tranNo, const documents::DocumentSession& session,
                                         const std::shared_ptr<db::Database>& database)
{
    return importInto(tranNo, session, database, [&](std::vector<documents::ChildRows>* children) {
        std::vector<YearStockBalance> year;
        if (db::Status s = ReadYearStock(sourceFyid, session.CompanyID, database, &year); !s)
            return s;
        children->push_back(ImportedStockLines(year));
        return db::Status();
    });
}

} // namespace admin
