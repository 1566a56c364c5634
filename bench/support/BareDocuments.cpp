#include "support/BareDocuments.h"

#include <QString>
#include <QStringList>

namespace benchsupport {

namespace {

void bareBind(sqlite3_stmt* st, int at, const db::Value& val)
{
    if (val.isNull()) {
        sqlite3_bind_null(st, at);
    } else if (val.isBool()) {
        sqlite3_bind_int64(st, at, val.asBool() ? 1 : 0);
    } else if (val.isInt()) {
        sqlite3_bind_int64(st, at, val.asInt());
    } else if (val.isDouble()) {
        sqlite3_bind_double(st, at, val.asDouble());
    } else {
        const QByteArray u = val.toString().toUtf8();
        sqlite3_bind_text(st, at, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    }
}

QByteArray bareChildInsert(const QString& table, const QStringList& columns)
{
    QString names = QStringLiteral("TranNo");
    QString marks = QStringLiteral("?");
    for (const QString& c : columns) {
        names += QStringLiteral(", \"") + c + QLatin1Char('"');
        marks += QStringLiteral(", ?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names, marks).toUtf8();
}

bool bareStep(sqlite3* h, sqlite3_stmt* st, benchmark::State& state)
{
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    if (!done)
        state.SkipWithError(sqlite3_errmsg(h));
    sqlite3_reset(st);
    return done;
}

} // namespace

void AddWriterStamps(documents::Document& doc, const QDateTime& now)
{
    for (documents::HeaderColumn c : documents::HeaderColumns{{"FYID", 1},       {"CompanyID", 1}, {"UserAdded", 1},
                                                              {"TimeAdded", now}, {"UserEdited", 1}, {"TimeEdited", now}})
        doc.header.push_back(c);
}

bool InsertDocumentsBare(sqlite3* h, const std::vector<documents::Document>& docs, benchmark::State& state)
{
    if (docs.empty())
        return true;
    QString cols, marks;
    for (const documents::HeaderColumn& c : docs.front().header) {
        cols += (cols.isEmpty() ? "\"" : ", \"") + QLatin1String(c.name) + "\"";
        marks += marks.isEmpty() ? "?" : ", ?";
    }
    const QByteArray headerSql = QStringLiteral("INSERT INTO Transactions (%1) VALUES (%2)").arg(cols, marks).toUtf8();
    sqlite3_stmt *header = nullptr, *ledger = nullptr;
    sqlite3_prepare_v2(h, headerSql.constData(), -1, &header, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &ledger, nullptr);
    std::vector<sqlite3_stmt*> children;
    for (const documents::ChildRows& t : docs.front().children) {
        children.push_back(nullptr);
        sqlite3_prepare_v2(h, bareChildInsert(t.table, t.columns).constData(), -1, &children.back(), nullptr);
    }
    bool ok = true;
    for (const documents::Document& doc : docs) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t i = 0; i < doc.header.size(); ++i)
            bareBind(header, static_cast<int>(i) + 1, doc.header[i].value);
        ok = bareStep(h, header, state);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
        for (const documents::LedgerLine& l : doc.ledger) {
            sqlite3_bind_int64(ledger, 1, tranNo);
            bareBind(ledger, 2, l.AccCode);
            bareBind(ledger, 3, l.AccName);
            bareBind(ledger, 4, l.Desc);
            bareBind(ledger, 5, l.Debit);
            bareBind(ledger, 6, l.Credit);
            ok = ok && bareStep(h, ledger, state);
        }
        for (size_t t = 0; t < doc.children.size(); ++t) {
            for (const documents::ChildRow& row : doc.children[t].rows) {
                sqlite3_bind_int64(children[t], 1, tranNo);
                for (size_t k = 0; k < row.values.size(); ++k)
                    bareBind(children[t], static_cast<int>(k) + 2, row.values[k]);
                ok = ok && bareStep(h, children[t], state);
            }
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        if (!ok)
            break;
    }
    sqlite3_finalize(header);
    sqlite3_finalize(ledger);
    for (sqlite3_stmt* st : children)
        sqlite3_finalize(st);
    return ok;
}

} // namespace benchsupport
