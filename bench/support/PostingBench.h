#pragma once
// The shared steps of the posting benchmarks.
//
// The bare side: documents written as plain SQLite writes them at its fastest, with one
// prepared insert per table and prepared BEGIN and COMMIT, each document in one transaction of
// its own, as a save commits it; every value ready to bind (texts as UTF-8, dates as their ISO
// texts, amounts rounded to 4 decimals as the writer stores them). Nothing else: no recordset,
// no check, no serial look-up.
//
//   std::vector<benchsupport::BareDocument> bare = benchsupport::BareDocumentsOf(documents);  // untimed
//   if (benchsupport::Stopped(state, benchsupport::InsertBareDocuments(handle, bare))) return;  // timed
#include "documents/WriteDocument.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace benchsupport {

// One value as it is bound.
struct BareValue {
    enum class Kind { Null, Int, Double, Text } kind = Kind::Null;
    std::int64_t i = 0;
    double d = 0;
    std::string text;
};

// The rows of one table: its insert (TranNo first, given the new document's number) and the
// values of each row after TranNo.
struct BareRows {
    std::string insert;
    std::vector<std::vector<BareValue>> rows;
};

struct BareDocument {
    std::string headerInsert;
    std::vector<BareValue> header;
    std::vector<BareRows> children;  // the ledger lines first
};

// The documents with the header stamps the writer adds (company 1, year 1, user 1, the time
// now to the second).
std::vector<BareDocument> BareDocumentsOf(const std::vector<documents::Document>& documents);

// Inserts every document, each in one transaction; an error text, empty when every row went in.
std::string InsertBareDocuments(sqlite3* handle, const std::vector<BareDocument>& documents);

// The window's side: the checks' refusal, else the save's when it did not save; empty when the
// document was saved.
std::string SaveRefusal(const std::optional<documents::Refusal>& refused,
                        const std::function<documents::SaveResult()>& save);

// One timed posting run: the seconds of its writing (what it prepares first is not timed), or
// why it stopped.
struct PostingRun {
    double seconds = 0;
    std::string failure;
};
// A run of that many documents on a fresh database, in memory or on a WAL file.
using PostingRunner = std::function<PostingRun(bool onFile, int documents)>;

// The documents' rows as bare SQLite writes them (InsertBareDocuments), only the writing timed.
PostingRun TimedBareInserts(sqlite3* handle, const std::vector<documents::Document>& documents);
// `count` documents, document i from `build(i)`: what a bare run writes, built before its timing.
std::vector<documents::Document> BuildDocuments(int count, const std::function<documents::Document(int)>& build);

// Posting beside bare SQLite, sample by sample: each iteration runs `ours`, then `bare`, back to
// back, on fresh databases (in memory for argument 0, on a WAL file for argument 1), so that
// the machine's load at that moment weighs on both alike. The iteration's time is ours (manual
// time); the counters give bare_ms (the mean of bare's samples) and ratio, bare's time over ours
// (the mean), with ratio_min, the lowest of the samples. A first untimed run of a tenth of the
// documents each warms the process (its memory pools, the statement caches), so that no sample
// pays for it.
void RunPostingBeside(benchmark::State& state, int documents, const PostingRunner& ours, const PostingRunner& bare);

// The seconds since it was made.
class Stopwatch {
public:
    Stopwatch();
    double seconds() const;

private:
    std::int64_t start_;
};

// Stops the benchmark with the text when there is one.
inline bool Stopped(benchmark::State& state, std::string why)
{
    if (why.empty())
        return false;
    static std::string kept;  // SkipWithError keeps the pointer
    kept = std::move(why);
    state.SkipWithError(kept.c_str());
    return true;
}

} // namespace benchsupport
