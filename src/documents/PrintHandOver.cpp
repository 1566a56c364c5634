#include "documents/PrintHandOver.h"

namespace documents {

namespace {

// The header columns the two notes share up to the bank's, in the bank's order.
QLatin1String noteTexts(NoteBankColumn bank)
{
    return bank == NoteBankColumn::Text2 ? QLatin1String("text1, text2 as ChqBank, text3, text4")
                                         : QLatin1String("text1, text2, text3, text4 as ChqBank");
}

// The notes' header: the cheque fields, the texts with the bank's, `totals`, the words with the
// currency name's parameter and the status, from Transactions.
db::Sql noteHeader(NoteBankColumn bank, const char* totals, const QString& currencyName)
{
    return db::Sql(QStringLiteral("select TranNo, DocNo, DocNo2, TranDate, Nature, [Desc], D1 as ChqNo, D1Date as "
                                  "ChqDt, D2, D2Date, %1, text5, text6, %2, Received, Balance, (? & WordsAmt) as "
                                  "WordsAmount, iif(cancel=0, '', 'CANCELLED') as CStatus from Transactions")
                       .arg(noteTexts(bank), QLatin1String(totals)),
                   {currencyName + QLatin1Char(' ')});
}

db::Sql pettyNote(db::Sql header, bool creditLines)
{
    const char* lines = creditLines ? "Credit as Amt from SubTransactions where Credit <> 0"
                                    : "Debit as Amt from SubTransactions where Debit <> 0";
    db::Sql shape("Shape {");
    shape += header;
    shape += db::Sql(QStringLiteral("} as ParentCmd append ({select TranNo, AccCode, AccName, [Desc], %1 order by "
                                    "Serial} as ChildCmd relate tranno to tranno) as ChildCmd")
                         .arg(QLatin1String(lines)));
    return shape;
}

constexpr const char* kPartyNoteTotals = "text8, Discount, tax1, tax2, additionaltax, carriage, tramount";
constexpr const char* kPettyNoteTotals = "Discount, carriage, tramount";

} // namespace

db::Sql PartyNoteSql(std::int32_t tranNo, const QString& currencyName, NoteBankColumn bank)
{
    return noteHeader(bank, kPartyNoteTotals, currencyName) + db::Sql(" where TranNo = ?", {tranNo});
}

db::Sql PettyNoteSql(std::int32_t tranNo, const QString& currencyName, NoteBankColumn bank, bool creditLines)
{
    return pettyNote(noteHeader(bank, kPettyNoteTotals, currencyName) + db::Sql(" where TranNo = ?", {tranNo}),
                     creditLines);
}

db::Sql PettyNotesSql(const QString& currencyName, NoteBankColumn bank, bool creditLines)
{
    return pettyNote(noteHeader(bank, kPettyNoteTotals, currencyName) + " order by DocNo", creditLines);
}

db::Sql ProductionPrintSql(std::int32_t tranNo)
{
    return db::Sql("SELECT TranNo, flowid, serial, itemcode, itemname, iif(isnull(stockin), Stockout, '') as Qty, "
                   "iif(isnull(stockin), unit, '') as unit, iif(isnull(stockin), rate, '') as Rate, "
                   "iif(isnull(stockin), grossamt, '') as grossamt, iif(isnull(stockin), grossamt, 0) as valueout, "
                   "iif(isnull(stockout), Stockin, '') as Qtyout, iif(isnull(stockout), unit, '') as unitout, "
                   "iif(isnull(stockout), rate, '') as Rateout, iif(isnull(stockout), grossamt, '') as grossamtout, "
                   "iif(isnull(stockout), grossamt, 0) as valuein FROM StockFlow Where TranNo = ? "
                   "ORDER BY stockout, serial",
                   {tranNo});
}

} // namespace documents
