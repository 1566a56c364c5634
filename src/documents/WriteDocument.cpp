#include "documents/WriteDocument.h"

#include "documents/DocumentSerials.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/text/Text.h"

#include <QSet>

#include <cmath>
#include <ctime>
#include <limits>

namespace documents {

namespace {

// The wall-clock time of the save, to the second. It is kept without a time zone, so that
// writing it as text never consults the zone database again. The local time comes from the C
// library, which reads the zone once, where QDateTime's local time reads the zone file again on
// every call (a save after another would pay that each time).
QDateTime stampOf(const DocumentSession& session)
{
    if (session.now.isValid()) {
        const QTime t = session.now.time();
        return QDateTime(session.now.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        const QDateTime qt = QDateTime::currentDateTime();
        const QTime t = qt.time();
        return QDateTime(qt.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
    }
    return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, local.tm_sec), Qt::UTC);
}

// The columns the writer stamps itself; a header that names them has them replaced.
bool isStamp(const char* name)
{
    for (const char* stamp : {"CompanyID", "FYID", "UserAdded", "TimeAdded", "UserEdited", "TimeEdited"})
        if (qstricmp(name, stamp) == 0)
            return true;
    return false;
}

QString bracketed(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

QString assignments(const QStringList& columns)
{
    QStringList parts;
    parts.reserve(columns.size());
    for (const QString& c : columns)
        parts << bracketed(c) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
}

Refusal refusalOf(const QString& text, const QString& title, Refusal::Focus focus = Refusal::Focus::Unchanged)
{
    Refusal r;
    r.text = text;
    r.title = title;
    r.focus = focus;
    return r;
}

// The refusal the writer found inside the transaction; the status rolls the action back.
struct Refused {
    std::optional<Refusal> refusal;
    db::Status fail(Refusal r, db::ErrorCode code)
    {
        const QString text = r.text;
        refusal = std::move(r);
        return db::Status::Fail(code, text);
    }
};

// The refusal of a document whose ledger lines or open items name no sound account: a ledger
// line without an account or with one that is not in the chart, an open item without a party.
db::Status accountsRefused(const Document& doc, const std::shared_ptr<db::Database>& database,
                           std::optional<Refusal>* refusal)
{
    QList<std::int64_t> codes;
    for (const LedgerLine& l : doc.ledger) {
        const std::optional<db::Value> code = l.AccCode.isNull() ? std::nullopt : l.AccCode.convertedTo(db::Type::Int);
        if (!code) {
            *refusal = refusalOf(QLatin1String(kNoAccountText), QLatin1String(kCannotSaveTitle));
            return db::Status();
        }
        if (!codes.contains(code->toLongLong()))
            codes << code->toLongLong();
    }
    for (const ChildRows& rows : doc.children) {
        if (rows.table.compare(QLatin1String("AgingDr"), Qt::CaseInsensitive) != 0
            && rows.table.compare(QLatin1String("AgingCr"), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype party = rows.columns.indexOf(QStringLiteral("PartyCode"));
        for (const ChildRow& row : rows.rows) {
            const db::Value& v = party >= 0 && static_cast<size_t>(party) < row.values.size() ? row.values[party]
                                                                                               : db::Value();
            const std::optional<db::Value> code = v.isNull() ? std::nullopt : v.convertedTo(db::Type::Int);
            if (!code || code->toLongLong() == 0) {
                *refusal = refusalOf(QLatin1String(kNoPartyText), QLatin1String(kCannotSaveTitle));
                return db::Status();
            }
        }
    }
    for (std::int64_t c : codes) {
        bool inChart = false;
        if (db::Status s = database->TryExists(db::Sql("SELECT AccCode FROM AccLevel3 WHERE AccCode = ?", {c}), &inChart);
            !s)
            return s;
        if (!inChart) {
            *refusal = refusalOf(UnknownAccountText(c), QLatin1String(kCannotSaveTitle));
            break;
        }
    }
    return db::Status();
}

// The condition that narrows a document's stored rows to the scope of the list (none without).
db::Sql scopeOf(const ChildRows& rows)
{
    if (rows.scopeColumn.isEmpty())
        return db::Sql();
    return db::Sql(QStringLiteral(" AND %1 = ?").arg(bracketed(rows.scopeColumn)), {rows.scopeValue});
}

// The keys of the stored rows of a document in a child table.
db::Status storedKeys(const std::shared_ptr<db::Database>& database, const ChildRows& rows, std::int32_t tranNo,
                      QSet<std::int64_t>* out)
{
    db::Recordset rs;
    const db::Status s =
        rs.TryOpen(db::Sql(QStringLiteral("SELECT %1 FROM %2 WHERE TranNo = ?").arg(bracketed(rows.keyColumn), rows.table),
                           {tranNo}) + scopeOf(rows),
                   database, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    for (int i = 0; i < rs.RecordCount(); ++i)
        out->insert(rs.ValueAt(i, 0).toLongLong());
    return db::Status();
}

// Makes the stored rows of the document in one table follow the list: stored rows the list
// does not keep are deleted, kept rows rewritten in place, new rows inserted, in that order.
// `adding` (a new document, or rows appended): every row is inserted and none is deleted.
db::Status followRows(const std::shared_ptr<db::Database>& database, const ChildRows& rows, std::int32_t tranNo,
                      bool adding)
{
    QStringList columns{QStringLiteral("TranNo")};
    columns += rows.columns;
    bool anyKept = false;
    for (const ChildRow& row : rows.rows)
        anyKept = anyKept || row.key > 0;

    QSet<std::int64_t> kept;
    if (!adding) {
        if (!anyKept) {
            // Nothing is kept: every stored row goes.
            if (db::Status s = database->TryExecute(
                    db::Sql(QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(rows.table), {tranNo}) + scopeOf(rows));
                !s)
                return s;
        } else {
            QSet<std::int64_t> stored;
            if (db::Status s = storedKeys(database, rows, tranNo, &stored); !s)
                return s;
            for (const ChildRow& row : rows.rows)
                if (row.key > 0 && stored.contains(row.key))
                    kept.insert(row.key);
            const QString remove = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(rows.table, bracketed(rows.keyColumn));
            for (std::int64_t key : stored)
                if (!kept.contains(key))
                    if (db::Status s = database->TryExecute(db::Sql(remove, {key})); !s)
                        return s;
            const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                       .arg(rows.table, assignments(columns), bracketed(rows.keyColumn));
            for (const ChildRow& row : rows.rows) {
                if (!kept.contains(row.key))
                    continue;
                db::Params p;
                p.reserve(row.values.size() + 2);
                p.push_back(tranNo);
                p.insert(p.end(), row.values.begin(), row.values.end());
                p.push_back(row.key);
                if (db::Status s = database->TryExecute(db::Sql(update, std::move(p))); !s)
                    return s;
            }
        }
    }
    for (const ChildRow& row : rows.rows) {
        if (kept.contains(row.key))
            continue;
        if (row.values.size() != static_cast<size_t>(rows.columns.size()))
            return db::Status::Fail(db::ErrorCode::Argument,
                                    QStringLiteral("A row of %1 has %2 values for %3 columns.")
                                        .arg(rows.table)
                                        .arg(row.values.size())
                                        .arg(rows.columns.size()));
        db::Params p;
        p.reserve(row.values.size() + 1);
        p.push_back(tranNo);
        p.insert(p.end(), row.values.begin(), row.values.end());
        if (db::Status s = database->TryInsert(rows.table, columns, p); !s)
            return s;
    }
    return db::Status();
}

ChildRows ledgerRows(const std::vector<LedgerLine>& lines)
{
    ChildRows rows;
    rows.table = QStringLiteral("SubTransactions");
    rows.keyColumn = QStringLiteral("Serial");
    rows.columns = {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Desc"),
                    QStringLiteral("Debit"), QStringLiteral("Credit")};
    rows.rows.reserve(lines.size());
    for (const LedgerLine& l : lines)
        rows.rows.push_back(ChildRow{l.Serial, {l.AccCode, l.AccName, l.Desc, l.Debit, l.Credit}});
    return rows;
}

// An amount of a ledger line as the column will hold it; a text that is no number counts 0
// (the column refuses it when written).
double amountOf(const db::Value& v)
{
    if (v.isNull())
        return 0.0;
    if (v.isNumber())
        return v.toDouble();
    if (v.isText())
        return text::CDbl(v.asText()).value_or(0.0);
    return v.toDouble();
}

// What stops a document before its transaction: no database, or an amount the money type
// does not hold.
std::optional<SaveResult> refusedBeforeWriting(const Document& doc, const std::shared_ptr<db::Database>& database)
{
    SaveResult result;
    if (!database) {
        result.status = db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
        result.refusal = refusalOf(SaveFailureText(result.status), QLatin1String(kCannotSaveTitle));
        return result;
    }
    if (const std::optional<double> amount = AmountNotHeld(doc)) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = refusalOf(AmountOutOfRangeText(*amount), QLatin1String(kCannotSaveTitle));
        result.status = db::Status::Fail(db::ErrorCode::Argument, result.refusal->text);
        return result;
    }
    return std::nullopt;
}

// The outcome of a document's transaction.
SaveResult resultOf(const db::Status& status, const Refused& refused, std::int32_t tranNo)
{
    SaveResult result;
    result.status = status;
    if (status.ok()) {
        result.outcome = SaveOutcome::Saved;
        result.TranNo = tranNo;
    } else if (refused.refusal) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = refused.refusal;
    } else {
        result.outcome = SaveOutcome::Failed;
        result.refusal = refusalOf(SaveFailureText(status), QLatin1String(kCannotSaveTitle));
    }
    return result;
}

} // namespace

db::Value HeaderValue(const HeaderColumns& columns, const QString& name)
{
    for (const HeaderColumn& c : columns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    return db::Value();
}

ChildRows StockLines(QStringList columns)
{
    ChildRows rows;
    rows.table = QStringLiteral("StockFlow");
    rows.keyColumn = QStringLiteral("FlowId");
    rows.columns = std::move(columns);
    return rows;
}

QString UnknownAccountText(std::int64_t accCode)
{
    return QStringLiteral("The account %1 is not in the chart of accounts, so this document has not been saved. "
                          "Select a correct account and save again.")
        .arg(accCode);
}

QString UnbalancedText(double debits, double credits)
{
    const QString format = QStringLiteral("#,##0.00##");
    return QStringLiteral("The debits (%1) and credits (%2) of this document do not balance, so it has not been "
                          "saved. Correct the amounts and save again.")
        .arg(text::Format(debits, format), text::Format(credits, format));
}

QString AmountOutOfRangeText(double amount)
{
    const QString shown = std::isfinite(amount) ? text::Format(amount, QStringLiteral("#,##0.00##"))
                                                : QString::number(amount);
    return QStringLiteral("The amount %1 is beyond what an amount can hold (less than %2), so this document has not "
                          "been saved. Correct the amount and save again.")
        .arg(shown, text::Format(db::money::kLargest, QStringLiteral("#,##0")));
}

std::optional<double> AmountNotHeld(const Document& doc)
{
    for (const LedgerLine& l : doc.ledger)
        for (const db::Value* v : {&l.Debit, &l.Credit})
            if (const double a = amountOf(*v); !db::money::Holds(a))
                return a;
    const auto fraction = [](const db::Value& v) -> std::optional<double> {
        if (v.type() == db::Type::Double && !db::money::Holds(v.toDouble()))
            return v.toDouble();
        return std::nullopt;
    };
    for (const HeaderColumn& c : doc.header)
        if (const std::optional<double> a = fraction(c.value))
            return a;
    for (const ChildRows& rows : doc.children)
        for (const ChildRow& row : rows.rows)
            for (const db::Value& v : row.values)
                if (const std::optional<double> a = fraction(v))
                    return a;
    return std::nullopt;
}

bool LedgerBalances(const std::vector<LedgerLine>& lines, double* debits, double* credits)
{
    db::money::Sum dr;
    db::money::Sum cr;
    for (const LedgerLine& l : lines) {
        dr.add(db::money::Round(amountOf(l.Debit)));
        cr.add(db::money::Round(amountOf(l.Credit)));
    }
    if (debits)
        *debits = dr.value();
    if (credits)
        *credits = cr.value();
    return db::money::Equal(dr.value(), cr.value());
}

SaveResult WriteDocument(const Document& doc, const DocumentSession& session, const std::shared_ptr<db::Database>& database)
{
    if (std::optional<SaveResult> early = refusedBeforeWriting(doc, database))
        return *early;
    SaveResult result;

    double debits = 0;
    double credits = 0;
    if (!LedgerBalances(doc.ledger, &debits, &credits)) {
        result.outcome = SaveOutcome::Refused;
        result.refusal = refusalOf(UnbalancedText(debits, credits), QLatin1String(kUnbalancedTitle));
        result.status = db::Status::Fail(db::ErrorCode::Argument, result.refusal->text);
        return result;
    }

    const bool adding = doc.tranNo == 0;
    std::int32_t tranNo = doc.tranNo;
    Refused refused;

    const db::Status status = db::RunAtomic(
        [&]() -> db::Status {
            if (doc.checkSerial && !doc.serial.isNull()) {
                bool taken = false;
                if (db::Status s = SerialValueTaken(doc.tranType, doc.serial, doc.tranNo, session, database, &taken); !s)
                    return s;
                if (taken)
                    return refused.fail(refusalOf(doc.serialTakenText, QLatin1String(kCannotSaveTitle),
                                                  Refusal::Focus::DocNo),
                                        db::ErrorCode::Argument);
            }

            std::optional<Refusal> unsound;
            if (db::Status s = accountsRefused(doc, database, &unsound); !s)
                return s;
            if (unsound)
                return refused.fail(std::move(*unsound), db::ErrorCode::Argument);

            // The header, stamped.
            const QDateTime stamp = stampOf(session);
            QStringList names;
            db::Params values;
            names.reserve(static_cast<int>(doc.header.size()) + 6);
            values.reserve(doc.header.size() + 6);
            for (const HeaderColumn& c : doc.header) {
                if (isStamp(c.name) || qstricmp(c.name, "TranNo") == 0)
                    continue;
                names << QLatin1String(c.name);
                values.push_back(c.value);
            }
            names << QStringLiteral("FYID") << QStringLiteral("CompanyID");
            values.push_back(session.FYID);
            values.push_back(session.CompanyID);
            if (adding || doc.restampAdded) {
                names << QStringLiteral("UserAdded") << QStringLiteral("TimeAdded");
                values.push_back(session.KrovUser);
                values.push_back(db::Value(stamp));
            }
            names << QStringLiteral("UserEdited") << QStringLiteral("TimeEdited");
            values.push_back(session.KrovUser);
            values.push_back(db::Value(stamp));

            if (adding) {
                long long id = 0;
                if (db::Status s = database->TryInsert(QStringLiteral("Transactions"), names, values, &id); !s)
                    return s;
                if (id <= 0 || id > std::numeric_limits<std::int32_t>::max())
                    return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The new document got no number."));
                tranNo = static_cast<std::int32_t>(id);
            } else {
                // Only the stored document of this type, company and year is rewritten (of any
                // company and year for a type kept over all of them).
                const QString update =
                    QStringLiteral("UPDATE Transactions SET %1 WHERE TranNo = ? AND TranType = ?").arg(assignments(names));
                values.push_back(tranNo);
                values.push_back(doc.tranType);
                int changes = 0;
                if (db::Status s = database->TryExecute(db::Sql(update, std::move(values))
                                                            + SessionScope(doc.tranType, session),
                                                        &changes);
                    !s)
                    return s;
                if (changes != 1)
                    return refused.fail(refusalOf(QLatin1String(kRecordNotFoundText), QLatin1String(kRecordNotFoundTitle)),
                                        db::ErrorCode::RowChanged);
            }

            if (db::Status s = followRows(database, ledgerRows(doc.ledger), tranNo, adding); !s)
                return s;
            for (const ChildRows& rows : doc.children)
                if (db::Status s = followRows(database, rows, tranNo, adding || rows.append); !s)
                    return s;
            return db::Status();
        },
        database);

    return resultOf(status, refused, tranNo);
}

SaveResult WriteDocumentLines(const Document& doc, const DocumentSession& session,
                              const std::shared_ptr<db::Database>& database)
{
    if (std::optional<SaveResult> early = refusedBeforeWriting(doc, database))
        return *early;
    Refused refused;
    const db::Status status = db::RunAtomic(
        [&]() -> db::Status {
            bool stored = false;
            if (db::Status s = database->TryExists(
                    db::Sql("SELECT TranNo FROM Transactions WHERE TranNo = ? AND TranType = ?",
                            {doc.tranNo, doc.tranType})
                        + SessionScope(doc.tranType, session),
                    &stored);
                !s)
                return s;
            if (!stored)
                return refused.fail(refusalOf(QLatin1String(kRecordNotFoundText), QLatin1String(kRecordNotFoundTitle)),
                                    db::ErrorCode::RowChanged);
            for (const ChildRows& rows : doc.children)
                if (db::Status s = followRows(database, rows, doc.tranNo, rows.append); !s)
                    return s;
            return db::Status();
        },
        database);
    return resultOf(status, refused, doc.tranNo);
}

} // namespace documents
