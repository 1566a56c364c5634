#include "documents/DocumentSteps.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentConversion.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentTypes.h"

#include "platform/text/Text.h"

namespace documents {

DocumentSession DocumentSessionOf(const app::SessionValues& values)
{
    DocumentSession s;
    s.CompanyID = values.CompanyID;
    s.FYID = values.FYID;
    s.FYStart = values.FYStart;
    s.FYEnd = values.FYEnd;
    s.KrovUser = values.KrovUser;
    s.AutoPost = values.AutoPost;
    return s;
}

db::Status NoDatabaseStatus(db::ErrorCode code)
{
    return db::Status::Fail(code, QStringLiteral("No database is open."));
}

Refusal CannotSaveRefusal(const QString& text, Refusal::Focus focus)
{
    Refusal r;
    r.text = text;
    r.title = QString::fromLatin1(kCannotSaveTitle);
    r.focus = focus;
    return r;
}

Document DocumentFrame(int tranType, bool adding, std::int32_t tranNo, const QString& docNo, const QString& loadedDocNo,
                       const char* serialTakenText)
{
    Document doc;
    doc.tranType = tranType;
    doc.tranNo = adding ? 0 : tranNo;
    doc.serial = SerialLookupValue(docNo);
    doc.checkSerial = adding || SerialChanged(docNo, loadedDocNo);
    doc.serialTakenText = QLatin1String(serialTakenText);
    return doc;
}

SaveResult StoredDocumentGone()
{
    SaveResult r;
    r.outcome = SaveOutcome::Refused;
    r.refusal = Refusal{QString::fromLatin1(kRecordNotFoundText), QString::fromLatin1(kRecordNotFoundTitle)};
    return r;
}

LoadResult OpenStoredHeader(db::Recordset& header, std::int32_t tranNo, int tranType, const DocumentSession& session,
                            const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    result.status = header.TryOpen(db::Sql("SELECT * from transactions where tranno = ? and trantype = ?",
                                           {tranNo, tranType})
                                       + SessionScope(tranType, session),
                                   database, db::adOpenStatic, db::adLockReadOnly);
    if (!result.status)
        return result;
    result.outcome = header.EOF() ? LoadResult::Outcome::NotFound : LoadResult::Outcome::Loaded;
    return result;
}

QString DateBoxRefusedText(const QString& boxCaption)
{
    return QStringLiteral("\"%1\" is not a date. Give a correct date or leave it empty.").arg(boxCaption.trimmed());
}

std::optional<Refusal> DateBoxRefusal(const QString& typed, const QString& boxCaption)
{
    if (typed.trimmed().isEmpty() || text::IsDate(typed))
        return std::nullopt;
    return CannotSaveRefusal(DateBoxRefusedText(boxCaption));
}

db::Status ClearConversionMarks(int tranType, const db::Value& serial, const DocumentSession& session,
                                const std::shared_ptr<db::Database>& database)
{
    const char* prefix = DocumentTypeOf(tranType).conversionMark;
    if (!prefix || !*prefix || serial.isNull() || !database)
        return db::Status();
    const QString mark = ConversionMark(QString::fromLatin1(prefix), serial.toLongLong());
    // The mark columns are fixed names, never a typed text.
    for (const char* column : {"Text9", "Text10", "Text11"})
        if (db::Status s = database->TryExecute(
                db::Sql(QStringLiteral("UPDATE Transactions SET [%1] = '' WHERE [%1] = ? AND FYID = ? AND CompanyID = ?")
                            .arg(QLatin1String(column)),
                        {mark, session.FYID, session.CompanyID}));
            !s)
            return s;
    return db::Status();
}

db::Status DeleteStoredDocument(std::int32_t tranNo, int tranType, const DocumentSession& session, bool* found,
                                const std::shared_ptr<db::Database>& database)
{
    *found = false;
    if (!database)
        return NoDatabaseStatus();
    int changes = 0;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            // The serial the marks of its sources name it by, read before the header goes.
            db::Recordset stored;
            if (db::Status read = stored.TryOpen(
                    db::Sql("SELECT DocNo FROM Transactions WHERE TranNo = ? AND TranType = ? AND FYID = ? AND "
                            "CompanyID = ?",
                            {tranNo, tranType, session.FYID, session.CompanyID}),
                    database, db::adOpenStatic, db::adLockReadOnly);
                !read)
                return read;
            const db::Value serial = stored.EOF() ? db::Value() : stored.ValueAt(0, 0);
            stored.Close();
            if (db::Status header = database->TryExecute(
                    db::Sql("DELETE FROM Transactions WHERE TranNo = ? AND TranType = ?", {tranNo, tranType})
                        + SessionScope(tranType, session),
                    &changes);
                !header)
                return header;
            if (changes != 1)
                return db::Status();
            // The lines go with the header through the cascade on TranNo; deleted here as well,
            // so that the action never depends on it.
            for (const char* table : {"SubTransactions", "StockFlow", "AgingDr", "AgingCr"})
                if (db::Status lines = database->TryExecute(
                        db::Sql(QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)), {tranNo}));
                    !lines)
                    return lines;
            return ClearConversionMarks(tranType, serial, session, database);
        },
        database);
    *found = s.ok() && changes == 1;
    return s;
}

namespace {

// The voucher command over the headers `headers` selects (the conditions and order of the
// parent select, with their own values), with the lines of `side`. With `batch` (the headers'
// conditions alone) the lines are read from the documents it selects only, by document: a
// batch's lines are found from its headers, not tested one by one against them.
db::Sql ledgerVoucherCommand(const db::Sql& headers, LedgerSide side, const QString& currencyName,
                             const db::Sql& batch = {})
{
    const char* lines = side == LedgerSide::Credits ? "((SubTransactions.Credit)<>0)"
                        : side == LedgerSide::Debits ? "((SubTransactions.Debit)<>0)"
                                                     : "((SubTransactions.Debit)<>0) OR ((SubTransactions.Credit)<>0)";
    db::Sql sql("Shape {select tranno, docno, trandate, partycode, text1, text2, text3, [desc], (? & "
                "transactions.wordsamt) as WordsAmt, trantype, iif(cancel=0, '', 'CANCELLED') as CStatus, Posted from "
                "transactions ",
                {currencyName + QLatin1Char(' ')});
    sql += headers;
    if (batch.isEmpty()) {
        sql += db::Sql(QStringLiteral("} as ParentCmd append ({SELECT Serial, AccCode, AccName, TranNo, [Desc], Debit, "
                                      "Credit from SubTransactions WHERE %1 order by debit desc, credit desc} as "
                                      "ChildCmd relate tranno to tranno) as ChildCmd")
                           .arg(QLatin1String(lines)));
        return sql;
    }
    sql += "} as ParentCmd append ({SELECT SubTransactions.Serial, SubTransactions.AccCode, SubTransactions.AccName, "
           "SubTransactions.TranNo, SubTransactions.[Desc], SubTransactions.Debit, SubTransactions.Credit FROM "
           "transactions INNER JOIN SubTransactions ON transactions.TranNo = SubTransactions.TranNo ";
    sql += batch;
    sql += db::Sql(QStringLiteral(" AND (%1) order by SubTransactions.TranNo, SubTransactions.Debit desc, "
                                  "SubTransactions.Credit desc} as ChildCmd relate tranno to tranno) as ChildCmd")
                       .arg(QLatin1String(lines)));
    return sql;
}

} // namespace

db::Sql LedgerVoucherSql(std::int32_t tranNo, const QString& currencyName, LedgerSide side)
{
    return ledgerVoucherCommand(db::Sql("where tranno= ?", {tranNo}), side, currencyName);
}

db::Sql LedgerVouchersSql(const QString& currencyName)
{
    return ledgerVoucherCommand("order by docno", LedgerSide::Both, currencyName);
}

db::Sql LedgerVouchersWhereSql(const db::Sql& where, const QString& currencyName)
{
    return ledgerVoucherCommand(where + " order by docno", LedgerSide::Both, currencyName, where);
}

db::Value FieldOrNull(const db::Recordset& rs, const char* name)
{
    db::Value v;
    if (rs.FieldIndex(QLatin1String(name)) < 0 || !rs.TryGet(QLatin1String(name), &v))
        return db::Value();
    return v;
}

double CellNumber(const db::Value& v)
{
    if (v.isNull())
        return 0;
    if (v.isNumber())
        return v.toDouble();
    return PlainReading(v.toString());
}

PickListValue StoredPick(const db::Value& id)
{
    PickListValue v;
    v.boundId = id.isNull() ? 0 : id.toLongLong();
    v.matchesEntry = v.boundId != 0;
    return v;
}

QString DeleteQuestion(const QString& storedDocNo)
{
    return QStringLiteral("Are you sure, you want to delete this transaction, Serial No. ") + storedDocNo
        + QStringLiteral("? Deleting this transaction will remove all the ledger entries in accounts relating to "
                         "this transaction.");
}

int DigitsOnlyKey(int keyAscii)
{
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    return keyAscii == kBackspaceKey || digit ? keyAscii : 0;
}

int SerialBoxKey(qsizetype typedLength, int keyAscii, qsizetype longest)
{
    if (typedLength > longest && keyAscii != kBackspaceKey)
        return 0;
    return DigitsOnlyKey(keyAscii);
}

namespace {

// The column of a window's default: a name of this table, never a typed text.
const char* defaultTermsColumn(DefaultTermsOf window)
{
    return window == DefaultTermsOf::Quotations ? "termsquote" : "termspo";
}

} // namespace

db::Status ReadDefaultTerms(DefaultTermsOf window, int companyId, QString* terms,
                            const std::shared_ptr<db::Database>& database)
{
    terms->clear();
    if (!database)
        return NoDatabaseStatus();
    const QString column = QLatin1String(defaultTermsColumn(window));
    db::Recordset rs;
    const db::Status s = rs.TryOpen(
        db::Sql(QStringLiteral("select companyid, %1 from companies where companyid = ?").arg(column), {companyId}),
        database, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    if (!rs.EOF())
        *terms = FieldOrNull(rs, column.toLatin1().constData()).toString();
    return s;
}

db::Status SetDefaultTerms(DefaultTermsOf window, int companyId, const QString& terms,
                           const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return NoDatabaseStatus();
    return database->TryExecute(db::Sql(
        QStringLiteral("UPDATE Companies SET %1 = ? WHERE CompanyID = ?").arg(QLatin1String(defaultTermsColumn(window))),
        {terms, companyId}));
}

} // namespace documents
