#include "support/PostingBench.h"

#include "platform/db/Money.h"

#include <QDateTime>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace benchsupport {

namespace {

BareValue bareValueOf(const db::Value& v)
{
    BareValue b;
    if (v.isNull()) {
        b.kind = BareValue::Kind::Null;
    } else if (v.isBool()) {
        b.kind = BareValue::Kind::Int;
        b.i = v.asBool() ? 1 : 0;
    } else if (v.isInt()) {
        b.kind = BareValue::Kind::Int;
        b.i = v.asInt();
    } else if (v.isDouble()) {
        b.kind = BareValue::Kind::Double;
        b.d = db::money::Round(v.asDouble());
    } else {
        b.kind = BareValue::Kind::Text;
        b.text = v.toString().toStdString();  // a date as its ISO text
    }
    return b;
}

std::string insertOf(const QString& table, const QStringList& columns)
{
    std::string names = "TranNo";
    std::string marks = "?";
    for (const QString& c : columns) {
        names += ", \"" + c.toStdString() + '"';
        marks += ", ?";
    }
    return "INSERT INTO " + table.toStdString() + " (" + names + ") VALUES (" + marks + ")";
}

BareRows bareRowsOf(const documents::ChildRows& rows)
{
    BareRows b;
    b.insert = insertOf(rows.table, rows.columns);
    b.rows.reserve(rows.rows.size());
    for (const documents::ChildRow& row : rows.rows) {
        std::vector<BareValue> values;
        values.reserve(row.values.size());
        for (const db::Value& v : row.values)
            values.push_back(bareValueOf(v));
        b.rows.push_back(std::move(values));
    }
    return b;
}

void bind(sqlite3_stmt* st, int at, const BareValue& v)
{
    switch (v.kind) {
    case BareValue::Kind::Null: sqlite3_bind_null(st, at); break;
    case BareValue::Kind::Int: sqlite3_bind_int64(st, at, v.i); break;
    case BareValue::Kind::Double: sqlite3_bind_double(st, at, v.d); break;
    case BareValue::Kind::Text:
        sqlite3_bind_text(st, at, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
        break;
    }
}

// The prepared statements by their text, finalized at the end.
class Statements {
public:
    explicit Statements(sqlite3* handle) : handle_(handle) {}
    ~Statements()
    {
        for (auto& [text, st] : prepared_)
            sqlite3_finalize(st);
    }
    sqlite3_stmt* of(const std::string& text)
    {
        sqlite3_stmt*& st = prepared_[text];
        if (!st)
            sqlite3_prepare_v3(handle_, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        return st;
    }

private:
    sqlite3* handle_;
    std::map<std::string, sqlite3_stmt*> prepared_;
};

bool step(sqlite3_stmt* st)
{
    const bool done = st && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    return done;
}

} // namespace

std::vector<BareDocument> BareDocumentsOf(const std::vector<documents::Document>& documents)
{
    QDateTime now = QDateTime::currentDateTime();
    now = now.addMSecs(-now.time().msec());
    std::vector<BareDocument> out;
    out.reserve(documents.size());
    for (const documents::Document& doc : documents) {
        documents::HeaderColumns header = doc.header;
        for (const documents::HeaderColumn& c : documents::HeaderColumns{{"FYID", 1}, {"CompanyID", 1},
                                                                          {"UserAdded", 1}, {"TimeAdded", now},
                                                                          {"UserEdited", 1}, {"TimeEdited", now}})
            header.push_back(c);
        BareDocument b;
        std::string names, marks;
        for (const documents::HeaderColumn& c : header) {
            names += (names.empty() ? "\"" : ", \"") + std::string(c.name) + '"';
            marks += marks.empty() ? "?" : ", ?";
            b.header.push_back(bareValueOf(c.value));
        }
        b.headerInsert = "INSERT INTO Transactions (" + names + ") VALUES (" + marks + ")";
        documents::ChildRows ledger;
        ledger.table = QStringLiteral("SubTransactions");
        ledger.columns = {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Desc"),
                          QStringLiteral("Debit"), QStringLiteral("Credit")};
        for (const documents::LedgerLine& l : doc.ledger)
            ledger.rows.push_back({0, {l.AccCode, l.AccName, l.Desc, l.Debit, l.Credit}});
        b.children.push_back(bareRowsOf(ledger));
        for (const documents::ChildRows& rows : doc.children)
            b.children.push_back(bareRowsOf(rows));
        out.push_back(std::move(b));
    }
    return out;
}

std::string InsertBareDocuments(sqlite3* handle, const std::vector<BareDocument>& documents)
{
    Statements statements(handle);
    sqlite3_stmt* begin = statements.of("BEGIN");
    sqlite3_stmt* commit = statements.of("COMMIT");
    for (const BareDocument& doc : documents) {
        bool ok = step(begin);
        sqlite3_stmt* header = statements.of(doc.headerInsert);
        for (size_t i = 0; i < doc.header.size(); ++i)
            bind(header, static_cast<int>(i) + 1, doc.header[i]);
        ok = ok && step(header);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(handle);
        for (const BareRows& table : doc.children) {
            sqlite3_stmt* insert = table.rows.empty() ? nullptr : statements.of(table.insert);
            for (const std::vector<BareValue>& row : table.rows) {
                sqlite3_bind_int64(insert, 1, tranNo);
                for (size_t k = 0; k < row.size(); ++k)
                    bind(insert, static_cast<int>(k) + 2, row[k]);
                ok = ok && step(insert);
            }
        }
        if (!ok) {
            const std::string error = sqlite3_errmsg(handle);
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
        if (!step(commit))
            return sqlite3_errmsg(handle);
    }
    return {};
}

Stopwatch::Stopwatch() : start_(std::chrono::steady_clock::now().time_since_epoch().count()) {}

double Stopwatch::seconds() const
{
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::chrono::duration<double>(std::chrono::steady_clock::duration(now - start_)).count();
}

PostingRun TimedBareInserts(sqlite3* handle, const std::vector<documents::Document>& documents)
{
    const std::vector<BareDocument> bare = BareDocumentsOf(documents);
    PostingRun run;
    const Stopwatch clock;
    run.failure = InsertBareDocuments(handle, bare);
    run.seconds = clock.seconds();
    return run;
}

std::vector<documents::Document> BuildDocuments(int count, const std::function<documents::Document(int)>& build)
{
    std::vector<documents::Document> documents;
    documents.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        documents.push_back(build(i));
    return documents;
}

void RunPostingBeside(benchmark::State& state, int documents, const PostingRunner& ours, const PostingRunner& bare)
{
    const bool onFile = state.range(0) != 0;
    for (const PostingRunner* warm : {&ours, &bare})
        if (Stopped(state, (*warm)(false, std::max(1, documents / 10)).failure))
            return;
    double bareSeconds = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const PostingRun mine = ours(onFile, documents);
        if (Stopped(state, mine.failure))
            return;
        const PostingRun plain = bare(onFile, documents);
        if (Stopped(state, plain.failure))
            return;
        state.SetIterationTime(mine.seconds);
        bareSeconds += plain.seconds;
        ratios.push_back(mine.seconds > 0 ? plain.seconds / mine.seconds : 0);
    }
    if (ratios.empty())
        return;
    const double n = static_cast<double>(ratios.size());
    double sum = 0;
    for (const double r : ratios)
        sum += r;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = sum / n;
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.SetItemsProcessed(state.iterations() * documents);
}

std::string SaveRefusal(const std::optional<documents::Refusal>& refused,
                        const std::function<documents::SaveResult()>& save)
{
    if (refused)
        return "a check refused the document: " + refused->text.toStdString();
    const documents::SaveResult saved = save();
    if (saved.saved())
        return {};
    return "a save failed: " + (saved.refusal ? saved.refusal->text : saved.status.message()).toStdString();
}

} // namespace benchsupport
