// test_tools_writer FILE
// Saves documents into the database FILE without pause until it is killed, as another
// program would while a back-up is taken: each document is a Transactions header and its
// SubTransactions lines, written in one transaction, the header's Numeric1 holding the number
// of its lines. Prints "saving" once the first documents are committed.
#include <sqlite3.h>

#include <cstdio>

namespace {

int WriterFail(sqlite3* db, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: test_tools_writer FILE\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return WriterFail(db, argv[1]);
    sqlite3_busy_timeout(db, 10000);
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        return WriterFail(db, "journal mode");

    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* line = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO Transactions (DocNo, TranType, TranDate, Numeric1, TrAmount) "
                           "VALUES (?, 1, '2024-04-01', ?, ?)",
                           -1, &header, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO SubTransactions (TranNo, AccCode, \"Desc\", Debit, Credit) "
                           "VALUES (?, ?, 'A line saved while a back-up is taken', ?, ?)",
                           -1, &line, nullptr) != SQLITE_OK)
        return WriterFail(db, "prepare");

    for (long long docNo = 1;; ++docNo) {
        const int lines = 2 + int(docNo % 7);
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return WriterFail(db, "begin");
        sqlite3_bind_int64(header, 1, docNo);
        sqlite3_bind_int(header, 2, lines);
        sqlite3_bind_double(header, 3, 10.0 * (lines - 1));
        if (sqlite3_step(header) != SQLITE_DONE)
            return WriterFail(db, "header");
        sqlite3_reset(header);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(db);
        for (int i = 0; i < lines; ++i) {
            // The last line balances the others.
            const bool last = i == lines - 1;
            sqlite3_bind_int64(line, 1, tranNo);
            sqlite3_bind_int(line, 2, 1000 + i);
            sqlite3_bind_double(line, 3, last ? 0.0 : 10.0);
            sqlite3_bind_double(line, 4, last ? 10.0 * (lines - 1) : 0.0);
            if (sqlite3_step(line) != SQLITE_DONE)
                return WriterFail(db, "line");
            sqlite3_reset(line);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return WriterFail(db, "commit");
        if (docNo == 20) {
            std::printf("saving\n");
            std::fflush(stdout);
        }
    }
}
