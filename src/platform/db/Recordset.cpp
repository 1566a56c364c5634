#include "platform/db/Recordset.h"

#include "platform/db/JetSql.h"

#include "platform/db/Criteria.h"
#include "platform/db/Money.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Shape.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace db {

Status OpenShape(RecordsetImpl* d, const Sql& source, const std::shared_ptr<Database>& database);  // Shape.cpp

namespace {

Status notOpen() { return Status::Fail(ErrorCode::NotOpen, QStringLiteral("The recordset is not open.")); }

// What a field's cell in the row before was read as, for the next row's: the same text again
// shares its bytes (a document's party on each of its lines) and the same date's text is not
// read again (a day's lines).
struct ColumnMemo {
    Cell text = Cell::null();
    char day[10] = {};
    std::int64_t julianDay = 0;
    bool hasDay = false;
};

std::atomic<bool> textsAreUtf8{true};

// The cell as SQLite holds it, read through its value: one call into the statement a cell,
// not one for its type and another for its content. `memo`, when given, is the field's memo
// of the row before.
Cell readCell(RowSet& rs, sqlite3_stmt* st, int c, Type type, ColumnMemo* memo = nullptr)
{
    sqlite3_value* v = sqlite3_column_value(st, c);
    Cell cell = Cell::null();
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        cell.i = sqlite3_value_int64(v);
        cell.type = type == Type::Bool ? Type::Bool : Type::Int;
        if (cell.type == Type::Bool)
            cell.i = cell.i != 0;
        return cell;
    case SQLITE_FLOAT:
        cell.d = sqlite3_value_double(v);
        cell.type = Type::Double;
        return cell;
    case SQLITE_NULL: return cell;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
    default: {
        const char* p = TextBytes(v);
        const int n = sqlite3_value_bytes(v);
        if (type == Type::Date) {
            constexpr int kDay = sizeof memo->day;
            if (memo && memo->hasDay && n == kDay && std::memcmp(p, memo->day, kDay) == 0) {
                cell.i = memo->julianDay;
                cell.type = Type::Date;
                return cell;
            }
            if (auto d = ParseIsoDateFast(p, n)) {
                cell.i = d->toJulianDay();
                cell.type = Type::Date;
                if (memo && n == kDay) {
                    std::memcpy(memo->day, p, kDay);
                    memo->julianDay = cell.i;
                    memo->hasDay = true;
                }
                return cell;
            }
        } else if (type == Type::DateTime) {
            if (auto ms = ParseIsoDateTimeMs(p, n)) {
                cell.i = *ms;
                cell.type = Type::DateTime;
                return cell;
            }
            if (auto d = ParseIsoDateFast(p, n)) {
                cell.i = (d->toJulianDay() - kEpochJulianDay) * kMsPerDay;
                cell.type = Type::DateTime;
                return cell;
            }
        }
        if (!memo)
            return rs.textCell(p, n);
        Cell& last = memo->text;
        if (last.type == Type::Text && last.t.length == static_cast<std::uint32_t>(n) &&
            (n == 0 || std::memcmp(rs.text.at(last.t.offset), p, static_cast<size_t>(n)) == 0))
            return last;
        last = rs.textCell(p, n);
        return last;
    }
    }
}

// A cell read as the field's type wants it, as a Value.
Value readValue(sqlite3_stmt* st, int c, Type type)
{
    RowSet scratch;
    const Cell cell = readCell(scratch, st, c, type);
    return scratch.valueOf(cell);
}

// A value as the column stores it: dates as ISO text, fractions rounded to 4 decimals.
void bindForColumn(sqlite3_stmt* st, int i, const Value& v) { DatabaseImpl::bindValue(st, i, v, true); }

} // namespace

// ---------------------------------------------------------------------------------------
// RowSet

class ValueAccess {
public:
    static Value date(std::int64_t jd)
    {
        Value v;
        v.v_ = Value::DateJd{jd};
        return v;
    }
    static Value dateTime(std::int64_t ms)
    {
        Value v;
        v.v_ = Value::DateTimeMs{ms};
        return v;
    }
    static std::int64_t jd(const Value& v) { return std::get<Value::DateJd>(v.v_).jd; }
    static std::int64_t ms(const Value& v) { return std::get<Value::DateTimeMs>(v.v_).ms; }
};

namespace {

// A fresh block's pages mapped in one call, not one fault each as the rows are read into it:
// each fault is a trap of its own, and on a virtual machine a costly one.
void prefault(void* p, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
    if (end > start)
        (void)madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

// Memory of closed recordsets, kept for the next ones (a pick list re-queried on every key,
// a report opened again): fresh memory costs a page fault per page on first use. Both pools, of
// the cells' segments and of the text chunks, hand memory out as it was left: whoever takes it
// writes all of it.
constexpr size_t kRowBlocksKept = size_t(48) << 20;  // bytes of segments the pool keeps

class BlockPool {
public:
    // Never destroyed: recordsets held by globals may close after static destruction.
    static BlockPool& rows()
    {
        static BlockPool* pool = new BlockPool(kRowBlocksKept);
        return *pool;
    }
    static BlockPool& texts()
    {
        static BlockPool* pool = new BlockPool(size_t(16) << 20);
        return *pool;
    }
    void* take(size_t bytes)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = free_.find(bytes);
            if (it != free_.end() && !it->second.empty()) {
                void* p = it->second.back();
                it->second.pop_back();
                pooled_ -= bytes;
                return p;
            }
        }
        void* p = std::malloc(bytes);
        if (!p)
            throw std::bad_alloc();
        if (bytes >= kPrefaulted)
            prefault(p, bytes);
        return p;
    }
    void give(void* p, size_t bytes)
    {
        if (!p)
            return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (pooled_ + bytes <= capacity_) {
                pooled_ += bytes;
                free_[bytes].push_back(p);
                return;
            }
        }
        std::free(p);
    }

private:
    // Memory of at least this many bytes is mapped at once (a text chunk; a segment spans a
    // page or two, which its first writes map).
    static constexpr size_t kPrefaulted = size_t(32) << 10;
    explicit BlockPool(size_t capacity) : capacity_(capacity) {}
    const size_t capacity_;
    std::mutex mutex_;
    std::unordered_map<size_t, std::vector<void*>> free_;
    size_t pooled_ = 0;
};

constexpr size_t kSlotsBytes = sizeof(Slot) * RowSet::kBlockRows;
constexpr size_t kNarrowBytes = sizeof(std::int32_t) * RowSet::kBlockRows;

using namespace slotbits;

Slot narrowSlot(std::int32_t v, Type type)
{
    if (v == Segment::kNarrowNull)
        return kNullSlot;
    switch (type) {
    case Type::Double: {
        const double d = v;
        std::uint64_t raw;
        std::memcpy(&raw, &d, sizeof raw);
        return ~raw;
    }
    case Type::Bool: return tagged(kBoolTag, static_cast<std::uint64_t>(v));
    case Type::Date: return tagged(kDateTag, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    default: return tagged(kIntTag, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    }
}

// The 32-bit whole number a Narrow segment holds for the (inverted) bits of a slot, or nullopt
// when it cannot hold it: of a number segment, a number without a fraction (and not -0); of
// another, a value of its tag (a whole number, a Yes/No or a date); within 32 bits.
inline std::optional<std::int32_t> narrowedNumber(std::uint64_t raw)
{
    double d;
    std::memcpy(&d, &raw, sizeof d);
    if ((raw >> 48) >= kFirstTag || !(d > INT32_MIN && d <= INT32_MAX))
        return std::nullopt;
    const auto v = static_cast<std::int32_t>(d);
    if (static_cast<double>(v) != d || (v == 0 && std::signbit(d)))
        return std::nullopt;
    return v;
}

inline std::optional<std::int32_t> narrowedTagged(std::uint64_t raw, std::uint64_t tag)
{
    const std::int64_t v = signedPayload(raw);
    if ((raw >> 48) != tag || v <= INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::uint64_t narrowTag(Type type) { return type == Type::Int ? kIntTag : type == Type::Bool ? kBoolTag : kDateTag; }

// The value a Narrow segment of `type` holds for a slot (kNarrowNull for Null), when it can.
std::optional<std::int32_t> narrowed(Slot s, Type type)
{
    if (s == kNullSlot)
        return Segment::kNarrowNull;
    return type == Type::Double ? narrowedNumber(~s) : narrowedTagged(~s, narrowTag(type));
}

// Every cell of a block's field narrowed by `one` into `values`; false when one cannot be.
template <class Narrow>
bool narrowEach(const Slot* cells, std::int32_t* values, Narrow one)
{
    for (int k = 0; k < RowSet::kBlockRows; ++k) {
        if (cells[k] == kNullSlot) {
            values[k] = Segment::kNarrowNull;
            continue;
        }
        const std::optional<std::int32_t> v = one(~cells[k]);
        if (!v)
            return false;
        values[k] = *v;
    }
    return true;
}

// The type of Narrow segment a slot asks for (Null: none can hold it).
Type narrowTypeOf(Slot s)
{
    const std::uint64_t tag = (~s) >> 48;
    if (tag < kFirstTag)
        return Type::Double;
    return tag == kIntTag ? Type::Int : tag == kBoolTag ? Type::Bool : tag == kDateTag ? Type::Date : Type::Null;
}

void freeSegment(Segment& g)
{
    if (g.form == Segment::Wide)
        BlockPool::rows().give(g.wide, kSlotsBytes);
    else if (g.form == Segment::Narrow)
        BlockPool::rows().give(g.narrow, kNarrowBytes);
    g.form = Segment::Same;
    g.same = kNullSlot;
}

// The segment with a slot a row, its cells as they were.
void widen(Segment& g)
{
    if (g.form == Segment::Wide)
        return;
    auto* cells = static_cast<Slot*>(BlockPool::rows().take(kSlotsBytes));
    if (g.form == Segment::Same) {
        std::fill(cells, cells + RowSet::kBlockRows, g.same);
    } else {
        for (int r = 0; r < RowSet::kBlockRows; ++r)
            cells[r] = narrowSlot(g.narrow[r], g.narrowType);
        BlockPool::rows().give(g.narrow, kNarrowBytes);
    }
    g.wide = cells;
    g.form = Segment::Wide;
}

// The narrowest form that holds a field's cells in a block (kBlockRows slots): Same, Narrow (its
// values written into `values`, of `*type`) or Wide.
Segment::Form fitOf(const Slot* cells, std::int32_t* values, Type* type)
{
    const Slot first = cells[0];
    int r = 1;
    while (r < RowSet::kBlockRows && cells[r] == first)
        ++r;
    if (r == RowSet::kBlockRows)
        return Segment::Same;
    int k = 0;
    while (cells[k] == kNullSlot)  // some slot is not Null: they are not all the same
        ++k;
    *type = narrowTypeOf(cells[k]);
    if (*type == Type::Null)
        return Segment::Wide;
    const std::uint64_t tag = narrowTag(*type);
    const bool fits = *type == Type::Double
        ? narrowEach(cells, values, narrowedNumber)
        : narrowEach(cells, values, [tag](std::uint64_t raw) { return narrowedTagged(raw, tag); });
    return fits ? Segment::Narrow : Segment::Wide;
}

// The segment in the narrowest form that holds these cells; `cells` may be its own.
void fill(Segment& g, const Slot* cells)
{
    std::int32_t values[RowSet::kBlockRows];
    Type type = Type::Null;
    const Segment::Form form = fitOf(cells, values, &type);
    if (form == Segment::Wide) {
        if (g.form != Segment::Wide || g.wide != cells) {
            auto* wide = static_cast<Slot*>(BlockPool::rows().take(kSlotsBytes));
            std::memcpy(wide, cells, kSlotsBytes);
            freeSegment(g);
            g.wide = wide;
            g.form = Segment::Wide;
        }
        return;
    }
    const Slot same = cells[0];
    freeSegment(g);
    if (form == Segment::Same) {
        g.same = same;
        return;
    }
    g.narrow = static_cast<std::int32_t*>(BlockPool::rows().take(kNarrowBytes));
    std::memcpy(g.narrow, values, kNarrowBytes);
    g.form = Segment::Narrow;
    g.narrowType = type;
}

Segment* newBlock(int ncols) { return new Segment[static_cast<size_t>(std::max(ncols, 1))]; }

void freeBlock(Segment* block, int ncols)
{
    if (!block)
        return;
    for (int c = 0; c < ncols; ++c)
        freeSegment(block[c]);
    delete[] block;
}

} // namespace

namespace {

// A chunk back to the texts' pool; a chunk of another size than the pool's (a long text's, a
// trimmed one) is freed.
void giveChunk(char* chunk, std::uint32_t size)
{
    if (size == TextStore::kChunk)
        BlockPool::texts().give(chunk, size);
    else
        std::free(chunk);
}

} // namespace

TextStore::~TextStore()
{
    for (size_t i = 0; i < chunks_.size(); ++i)
        giveChunk(chunks_[i], sizes_[i]);
}

std::size_t TextStore::bytes() const
{
    std::size_t n = 0;
    for (std::uint32_t size : sizes_)
        n += size;
    return n;
}

std::uint32_t TextStore::add(const char* utf8, std::uint32_t length)
{
    if (length == 0)
        return 0;
    if (length > kChunk) {
        // A long text has a chunk of its own.
        auto* chunk = static_cast<char*>(std::malloc(length));
        if (!chunk)
            throw std::bad_alloc();
        std::memcpy(chunk, utf8, length);
        chunks_.push_back(chunk);
        sizes_.push_back(length);
        used_ = kChunk;
        return static_cast<std::uint32_t>(chunks_.size() - 1) << 16;
    }
    if (sizes_.empty() || used_ + length > std::min(sizes_.back(), kChunk)) {
        chunks_.push_back(static_cast<char*>(BlockPool::texts().take(kChunk)));
        sizes_.push_back(kChunk);
        used_ = 0;
    }
    const std::uint32_t off = (static_cast<std::uint32_t>(chunks_.size() - 1) << 16) | used_;
    std::memcpy(chunks_.back() + used_, utf8, length);
    used_ += length;
    return off;
}

void TextStore::trim()
{
    if (chunks_.empty() || !chunks_.back() || sizes_.back() != kChunk || used_ >= kChunk)
        return;
    const std::uint32_t keep = std::max<std::uint32_t>(used_, 1);
    if (void* p = std::realloc(chunks_.back(), keep)) {
        chunks_.back() = static_cast<char*>(p);
        sizes_.back() = keep;
        used_ = kChunk;  // a text added later starts a chunk of its own
    }
}

void TextStore::startAfter(std::uint32_t chunks)
{
    for (size_t i = 0; i < chunks_.size(); ++i)
        giveChunk(chunks_[i], sizes_[i]);
    chunks_.assign(chunks, nullptr);
    sizes_.assign(chunks, 0);
    used_ = kChunk;
}

bool TextStore::takeChunks(TextStore& from)
{
    const size_t own = chunks_.size();
    // From's first `own` chunks are the places of this store's, and no more.
    if (from.chunks_.size() < own || (from.chunks_.size() > own && from.chunks_[own] == nullptr) ||
        std::any_of(from.chunks_.begin(), from.chunks_.begin() + static_cast<std::ptrdiff_t>(own),
                    [](const char* c) { return c != nullptr; }))
        return false;
    if (from.chunks_.size() > own) {
        chunks_.insert(chunks_.end(), from.chunks_.begin() + static_cast<std::ptrdiff_t>(own), from.chunks_.end());
        sizes_.insert(sizes_.end(), from.sizes_.begin() + static_cast<std::ptrdiff_t>(own), from.sizes_.end());
        used_ = from.used_;
    }
    from.chunks_.clear();
    from.sizes_.clear();
    from.used_ = kChunk;
    return true;
}

RowSet::~RowSet()
{
    for (Segment* b : blocks)
        freeBlock(b, ncols);
}

Slot RowSet::slot(int r, int c) const
{
    const Segment& g = segment(r, c);
    const int at = r & (kBlockRows - 1);
    switch (g.form) {
    case Segment::Same: return g.same;
    case Segment::Narrow: return narrowSlot(g.narrow[at], g.narrowType);
    case Segment::Wide: return g.wide[at];
    }
    return kNullSlot;
}

void RowSet::setSlot(int r, int c, Slot s)
{
    Segment& g = segment(r, c);
    const int at = r & (kBlockRows - 1);
    if (g.form == Segment::Same && g.same == s)
        return;
    if (g.form == Segment::Narrow) {
        if (const std::optional<std::int32_t> v = narrowed(s, g.narrowType)) {
            g.narrow[at] = *v;
            return;
        }
    }
    widen(g);
    g.wide[at] = s;
}

Slot RowSet::keepWhole(const Cell& c) { return tagged(kKeptTag, text.add(reinterpret_cast<const char*>(&c), sizeof c)); }

Slot RowSet::adopt(const RowSet& from, Slot s)
{
    Cell c = from.decode(s);
    if (c.type == Type::Text && c.t.length > 0)
        c.t.offset = text.add(from.text.at(c.t.offset), c.t.length);
    return encode(c);
}

void RowSet::readBlock(int b, Slot* cells) const
{
    const Segment* block = blocks[static_cast<size_t>(b)];
    for (int c = 0; c < ncols; ++c) {
        Slot* col = cells + static_cast<size_t>(c) * kBlockRows;
        const Segment& g = block[c];
        switch (g.form) {
        case Segment::Same: std::fill(col, col + kBlockRows, g.same); break;
        case Segment::Narrow:
            for (int r = 0; r < kBlockRows; ++r)
                col[r] = narrowSlot(g.narrow[r], g.narrowType);
            break;
        case Segment::Wide: std::memcpy(col, g.wide, kSlotsBytes); break;
        }
    }
}

void RowSet::writeBlock(int b, const Slot* cells)
{
    Segment* block = blocks[static_cast<size_t>(b)];
    for (int c = 0; c < ncols; ++c)
        fill(block[c], cells + static_cast<size_t>(c) * kBlockRows);
}

void RowSet::narrowBlock(int b)
{
    Segment* block = blocks[static_cast<size_t>(b)];
    for (int c = 0; c < ncols; ++c)
        if (block[c].form == Segment::Wide)
            fill(block[c], block[c].wide);
}

std::size_t RowSet::cellBytes() const
{
    std::size_t n = blocks.size() * sizeof(Segment) * static_cast<size_t>(std::max(ncols, 1));
    for (const Segment* b : blocks)
        for (int c = 0; c < ncols; ++c)
            n += b[c].form == Segment::Wide ? kSlotsBytes : b[c].form == Segment::Narrow ? kNarrowBytes : 0;
    return n;
}

Value RowSet::valueOf(const Cell& c) const
{
    switch (c.type) {
    case Type::Null: return Value();
    case Type::Bool: return Value(c.i != 0);
    case Type::Int: return Value(c.i);
    case Type::Double: return Value(c.d);
    case Type::Text:
        return c.t.length == 0 ? Value(QString()) : Value(QString::fromUtf8(text.at(c.t.offset), static_cast<qsizetype>(c.t.length)));
    case Type::Date: return ValueAccess::date(c.i);
    case Type::DateTime: return ValueAccess::dateTime(c.i);
    }
    return Value();
}

Cell RowSet::textCell(const char* utf8, int length)
{
    Cell c;
    c.type = Type::Text;
    c.t.length = static_cast<std::uint32_t>(length);
    c.t.offset = text.add(utf8, c.t.length);
    return c;
}

Cell RowSet::cellOf(const Value& v)
{
    Cell c = Cell::null();
    switch (v.type()) {
    case Type::Null: break;
    case Type::Bool:
        c.type = Type::Bool;
        c.i = v.asBool() ? 1 : 0;
        break;
    case Type::Int:
        c.type = Type::Int;
        c.i = v.asInt();
        break;
    case Type::Double:
        c.type = Type::Double;
        c.d = v.asDouble();
        break;
    case Type::Text: {
        thread_local std::string u;
        u.clear();
        AppendUtf8(u, v.asText());
        return textCell(u.data(), static_cast<int>(u.size()));
    }
    case Type::Date:
        c.type = Type::Date;
        c.i = ValueAccess::jd(v);
        break;
    case Type::DateTime:
        c.type = Type::DateTime;
        c.i = ValueAccess::ms(v);
        break;
    }
    return c;
}

int RowSet::compare(const Cell& a, const Cell& b) const
{
    const auto isNum = [](const Cell& c) { return c.type == Type::Int || c.type == Type::Bool || c.type == Type::Double; };
    if (a.type == Type::Null || b.type == Type::Null)
        return a.type == b.type ? 0 : (a.type == Type::Null ? -1 : 1);
    if (isNum(a) && isNum(b)) {
        if (a.type != Type::Double && b.type != Type::Double)
            return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
        const double x = a.type == Type::Double ? a.d : static_cast<double>(a.i);
        const double y = b.type == Type::Double ? b.d : static_cast<double>(b.i);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto isDate = [](const Cell& c) { return c.type == Type::Date || c.type == Type::DateTime; };
    if (isDate(a) && isDate(b)) {
        const auto wallMs = [](const Cell& c) { return c.type == Type::Date ? (c.i - kEpochJulianDay) * kMsPerDay : c.i; };
        const std::int64_t x = wallMs(a), y = wallMs(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type == Type::Text && b.type == Type::Text) {
        // ASCII texts compare without regard to case here; others through QString.
        const char* p = a.t.length ? text.at(a.t.offset) : "";
        const char* q = b.t.length ? text.at(b.t.offset) : "";
        const std::uint32_t n = std::min(a.t.length, b.t.length);
        bool ascii = true;
        for (std::uint32_t k = 0; k < n && ascii; ++k) {
            const unsigned char x = static_cast<unsigned char>(p[k]), y = static_cast<unsigned char>(q[k]);
            if (x >= 0x80 || y >= 0x80) {
                ascii = false;
                break;
            }
            const int lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
            const int ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
            if (lx != ly)
                return lx < ly ? -1 : 1;
        }
        if (ascii) {
            const auto restAscii = [](const char* s, std::uint32_t from, std::uint32_t to) {
                for (std::uint32_t k = from; k < to; ++k)
                    if (static_cast<unsigned char>(s[k]) >= 0x80)
                        return false;
                return true;
            };
            if (restAscii(p, n, a.t.length) && restAscii(q, n, b.t.length))
                return a.t.length == b.t.length ? 0 : (a.t.length < b.t.length ? -1 : 1);
        }
    }
    return Value::compare(valueOf(a), valueOf(b));
}

int RowSet::fieldIndex(const QString& name) const
{
    const auto hit = byGivenName.constFind(name);
    if (hit != byGivenName.constEnd())
        return *hit;
    const int f = findFieldIndex(name);
    if (byGivenName.size() < kGivenNamesKept)
        byGivenName.insert(name, f);
    return f;
}

int RowSet::findFieldIndex(const QString& name) const
{
    const QString n = name.toLower();
    auto it = byName.constFind(n);
    if (it != byName.constEnd())
        return *it;
    const int dot = n.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        // "Table.Column": the column part, or a field of that base table and column.
        const QString table = n.left(dot), col = n.mid(dot + 1);
        for (int i = 0; i < ncols; ++i)
            if (fields[i].baseTable.toLower() == table && fields[i].baseColumn.toLower() == col)
                return i;
        auto c = byName.constFind(col);
        if (c != byName.constEnd())
            return *c;
        return -1;
    }
    // "UserName" finds "Users.UserName".
    for (int i = 0; i < ncols; ++i) {
        const QString fn = fields[i].name.toLower();
        const int d = fn.lastIndexOf(QLatin1Char('.'));
        if (d >= 0 && fn.mid(d + 1) == n)
            return i;
    }
    return -1;
}

void RowSet::indexNames()
{
    byName.clear();
    byGivenName.clear();
    for (int i = 0; i < ncols; ++i) {
        const QString n = fields[i].name.toLower();
        if (!byName.contains(n))
            byName.insert(n, i);
    }
}

void RowSet::makeRoom(int rows)
{
    while (blocks.size() << kBlockShift < static_cast<size_t>(rows))
        blocks.push_back(newBlock(ncols));
}

int RowSet::addRow() { return addRows(1); }

int RowSet::addRows(int n)
{
    // The cells of rows not yet added are Null: nothing is written for blank rows.
    const int first = rowCount();
    const int end = first + n;
    makeRoom(end);
    status.resize(static_cast<size_t>(end), RowNew);
    return first;
}

void RowSet::setFieldCount(int n)
{
    writeTables.clear();
    insertShapes.clear();
    fieldTable.clear();
    namedFields.clear();
    namedIndexes.clear();
    byGivenName.clear();
    // Each block keeps the segments of the first fields as they are; new ones are Null.
    for (Segment*& b : blocks) {
        Segment* fresh = newBlock(n);
        for (int c = 0; c < std::min(n, ncols); ++c) {
            fresh[c] = b[c];
            b[c] = Segment();
        }
        freeBlock(b, ncols);
        b = fresh;
    }
    ncols = n;
}

bool SelectFields::matches(sqlite3_stmt* st, const QStringList& names) const
{
    const int n = sqlite3_column_count(st);
    if (static_cast<size_t>(n) != columnNames.size() || names != fieldNames)
        return false;
    for (int c = 0; c < n; ++c) {
        const char* name = sqlite3_column_name(st, c);
        if (!name || columnNames[static_cast<size_t>(c)] != name)
            return false;
    }
    return true;
}

std::vector<FieldInfo> ReadFields(DatabaseImpl& impl, sqlite3_stmt* st, const QStringList& fieldNames)
{
    const int n = sqlite3_column_count(st);
    std::vector<FieldInfo> fields(static_cast<size_t>(n));
    const bool useNames = fieldNames.size() == n;
    // The columns of the table the last field came from: a select mostly reads one table, its
    // columns in the table's order, so each field's column is looked for from after the last.
    QByteArray lastTable;
    QString baseTable;
    QList<Database::ColumnInfo> cols;
    int pkCount = 0;
    qsizetype next = 0;
    for (int c = 0; c < n; ++c) {
        FieldInfo& f = fields[static_cast<size_t>(c)];
        const char* name = sqlite3_column_name(st, c);
        const bool named = useNames && !fieldNames[c].isEmpty();
        f.name = named ? fieldNames[c] : QString::fromUtf8(name);
        const char* table = sqlite3_column_table_name(st, c);
        const char* column = sqlite3_column_origin_name(st, c);
        if (table && column) {
            if (baseTable.isNull() || lastTable != table) {
                lastTable = table;
                baseTable = QString::fromUtf8(table);
                cols = impl.tableColumns(baseTable);
                pkCount = 0;
                for (const auto& ci : cols)
                    pkCount += ci.primaryKey ? 1 : 0;
                next = 0;
            }
            f.baseTable = baseTable;
            f.baseColumn = !named && name && std::strcmp(name, column) == 0 ? f.name : QString::fromUtf8(column);
            for (qsizetype k = 0; k < cols.size(); ++k) {
                const qsizetype at = (next + k) % cols.size();
                const auto& ci = cols[at];
                if (ci.name.compare(f.baseColumn, Qt::CaseInsensitive) == 0) {
                    f.type = ci.type;
                    f.primaryKey = ci.primaryKey;
                    f.autoIncrement = ci.primaryKey && pkCount == 1 && ci.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                    next = at + 1;
                    break;
                }
            }
        }
    }
    return fields;
}

Value ReadValue(sqlite3_stmt* st, int c, Type type) { return readValue(st, c, type); }

void NoteTextEncoding(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &st, nullptr) != SQLITE_OK)
        return;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!name || std::strcmp(name, "UTF-8") != 0)
            textsAreUtf8.store(false, std::memory_order_relaxed);
    }
    sqlite3_finalize(st);
}

bool TextsAreUtf8() { return textsAreUtf8.load(std::memory_order_relaxed); }

const char* TextBytes(sqlite3_value* v)
{
    static const char empty = '\0';
    // A text read from a page or a sorted row is not ended by a NUL: sqlite3_value_text adds
    // one by copying it into memory of its own, a malloc and a free a cell. A blob's bytes are
    // the text's own in UTF-8; a number gives its text either way.
    const void* p = TextsAreUtf8() ? sqlite3_value_blob(v) : sqlite3_value_text(v);
    return p ? static_cast<const char*>(p) : &empty;
}

Status LoadRows(const std::shared_ptr<Database>& db, const QString& sqliteText, const QStringList& fieldNames,
                const Params& params, std::shared_ptr<RowSet>* out)
{
    DatabaseImpl& impl = db->impl();
    Statement st;
    Status s = impl.prepare(sqliteText, &st);
    if (s)
        s = impl.bind(st.get(), params, false);
    if (!s)
        return s;
    auto rs = std::make_shared<RowSet>();
    rs->db = db;
    const int n = sqlite3_column_count(st.get());
    rs->ncols = n;
    CachedStatement* entry = st.entry();
    std::shared_ptr<const SelectFields> known = entry ? entry->fields : nullptr;
    if (!known || !known->matches(st.get(), fieldNames)) {
        auto read = std::make_shared<SelectFields>();
        read->fieldNames = fieldNames;
        read->columnNames.reserve(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c)
            read->columnNames.emplace_back(sqlite3_column_name(st.get(), c));
        read->fields = ReadFields(impl, st.get(), fieldNames);
        rs->fields = read->fields;
        rs->indexNames();
        read->byName = rs->byName;
        if (entry)
            entry->fields = std::move(read);
    } else {
        rs->fields = known->fields;
        rs->byName = known->byName;
    }
    std::vector<Type> types(static_cast<size_t>(n), Type::Null);
    for (int c = 0; c < n; ++c)
        types[static_cast<size_t>(c)] = rs->fields[static_cast<size_t>(c)].type;
    int rc = SQLITE_DONE;
    (void)ReadRows(*rs, st.get(), types, -1, &rc);
    if (rc != SQLITE_DONE)
        return impl.sqliteError(rc);
    *out = std::move(rs);
    return Status();
}

namespace {

// The key text of a number: a whole number below 1E+15 as its digits (what JetNumberText
// writes for it, without its work), any other as JetNumberText writes it.
QString relationNumber(double n)
{
    if (std::fabs(n) < 1e15 && n == std::trunc(n))
        return QStringLiteral("n:") + QString::number(static_cast<qint64>(n));
    return QStringLiteral("n:") + JetNumberText(n);
}

} // namespace

int ReadRows(RowSet& rows, sqlite3_stmt* st, const std::vector<Type>& types, int maxRows, int* rc,
             std::optional<std::chrono::steady_clock::time_point> until)
{
    const int n = rows.ncols;
    // The rows of a block go into slots a field after another as they are read; the block takes
    // them, each field in its narrowest form, once it is full and when the reading ends. The
    // cells of rows not yet added are Null: a block begun at its first row starts from nothing.
    std::vector<Slot> cells(static_cast<size_t>(std::max(n, 1)) * RowSet::kBlockRows);
    std::vector<ColumnMemo> memos(static_cast<size_t>(n));
    int open = -1;
    int begun = 0;  // the first row of the open block read here
    const auto putBlock = [&](int end) {
        if (begun == 0)  // the rest of the block is Null
            for (int c = 0; c < n; ++c) {
                Slot* col = cells.data() + static_cast<size_t>(c) * RowSet::kBlockRows;
                std::fill(col + end, col + RowSet::kBlockRows, kNullSlot);
            }
        rows.writeBlock(open, cells.data());
    };
    int read = 0;
    *rc = SQLITE_ROW;
    while (maxRows < 0 || read < maxRows) {
        *rc = sqlite3_step(st);
        if (*rc != SQLITE_ROW)
            break;
        const int r = rows.rowCount();
        const int at = r & (RowSet::kBlockRows - 1);
        if ((r >> RowSet::kBlockShift) != open) {
            if (open >= 0)
                putBlock(RowSet::kBlockRows);
            open = r >> RowSet::kBlockShift;
            begun = at;
            rows.makeRoom(r + 1);
            if (at > 0)
                rows.readBlock(open, cells.data());
        }
        for (int c = 0; c < n; ++c)
            cells[static_cast<size_t>(c) * RowSet::kBlockRows + static_cast<size_t>(at)] =
                rows.encode(readCell(rows, st, c, types[static_cast<size_t>(c)], &memos[static_cast<size_t>(c)]));
        rows.status.push_back(RowUnchanged);
        ++read;
        if (until && std::chrono::steady_clock::now() >= *until)
            break;
    }
    if (open >= 0)
        putBlock(((rows.rowCount() - 1) & (RowSet::kBlockRows - 1)) + 1);
    rows.text.trim();
    return read;
}

void AdoptRows(Recordset& rs, std::shared_ptr<RowSet> rows, const Sql& source, LockTypeEnum lock)
{
    RecordsetImpl& d = *rs.impl();
    const bool wasOpen = d.open;
    d.closeQuiet();
    if (wasOpen)
        d.notify(RecordsetEvent::Closed);
    d.recordsAffected = 0;
    d.source = source;
    d.cursor = adOpenStatic;
    d.lock = lock;
    d.db = rows->db;
    d.rows = std::move(rows);
    d.open = true;
    d.resetView();
    d.notify(RecordsetEvent::Opened);
    d.notify(RecordsetEvent::CurrentChanged);
}

QString RelationKey(const Value& v)
{
    switch (v.type()) {
    case Type::Null: return QString();
    case Type::Bool:
    case Type::Int:
    case Type::Double: return relationNumber(v.toDouble());
    case Type::Text: {
        if (auto n = v.number())
            return relationNumber(*n);
        return QStringLiteral("t:") + v.asText().toCaseFolded();
    }
    case Type::Date:
    case Type::DateTime: return QStringLiteral("d:") + v.toString();
    }
    return QString();
}

// ---------------------------------------------------------------------------------------
// RecordsetImpl

void RecordsetImpl::notify(RecordsetEvent::Kind kind, int field, Bookmark row)
{
    if (observers.empty())
        return;
    notify(RecordsetEvent{kind, field, row});
}

void RecordsetImpl::notify(const RecordsetEvent& e)
{
    if (e.kind == RecordsetEvent::Opened || e.kind == RecordsetEvent::Closed || e.kind == RecordsetEvent::RowsChanged) {
        unannounced = 0;  // the observers read every row again
    } else if (unannounced > 0 && e.kind != RecordsetEvent::RowsAppended) {
        // The rows added unannounced first, so that an observer told of a row knows of it.
        RecordsetEvent added{RecordsetEvent::RowsAppended};
        added.first = static_cast<int>(order.size()) - unannounced;
        added.count = unannounced;
        unannounced = 0;
        notify(added);
    }
    if (observers.empty())
        return;
    const auto copy = observers;
    for (const auto& [id, fn] : copy)
        if (fn)
            fn(e);
}

Status RecordsetImpl::needOpen() const { return open ? Status() : notOpen(); }

Status RecordsetImpl::needCurrent() const
{
    if (!open)
        return notOpen();
    if (onDeleted)
        return Status::Fail(ErrorCode::NoCurrentRow, QStringLiteral("The current row has been deleted."));
    if (!hasCurrent())
        return Status::Fail(ErrorCode::NoCurrentRow, QStringLiteral("Either BOF or EOF is True: there is no current row."));
    return Status();
}

namespace {

// Letting go of a long result (the window thread replacing a register of a million lines) takes
// tens of milliseconds: rows of more than a few million cells, held by nothing else and never
// written through, are let go of on a thread of their own (smaller ones go back to the pools at
// once, for the next result). Their database is let go of here first.
constexpr size_t kCellsFreedApart = size_t(3) << 20;

void releaseRows(std::shared_ptr<RowSet>& rows)
{
    if (rows && rows.use_count() == 1 && rows->chapters.empty() && rows->writeTables.empty() && rows->insertShapes.empty() &&
        static_cast<size_t>(rows->rowCount()) * static_cast<size_t>(std::max(rows->ncols, 1)) >= kCellsFreedApart) {
        static QThreadPool* freeing = [] {
            auto* pool = new QThreadPool;  // never destroyed, like the block pools
            pool->setMaxThreadCount(1);
            return pool;
        }();
        rows->db.reset();
        freeing->start([held = std::move(rows)]() mutable { held.reset(); });
    }
    rows.reset();
}

} // namespace

void RecordsetImpl::closeQuiet()
{
    unannounced = 0;
    open = false;
    releaseRows(rows);
    order.clear();
    pos = -1;
    onDeleted = false;
    filterText.clear();
    filterParams.clear();
    sortText.clear();
    beforeAddNew = kNoBookmark;
}

void RecordsetImpl::resetView()
{
    order.clear();
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->status[static_cast<size_t>(r)] != RowGone && rows->status[static_cast<size_t>(r)] != RowDeleted)
                order.push_back(r);
    }
    pos = 0;
    onDeleted = false;
}

Status RecordsetImpl::rebuildView()
{
    resetView();
    if (!filterText.trimmed().isEmpty()) {
        Criterion c;
        Status s = ParseCriterion(filterText, filterParams, [this](const QString& n) { return rows->fieldIndex(n); }, &c);
        if (!s)
            return s;
        std::vector<int> kept;
        for (size_t i = 0; i < order.size(); ++i) {
            const int r = order[i];
            if (c.matches([&](int f) { return rows->get(r, f); }))
                kept.push_back(r);
        }
        order.assign(std::move(kept));
    }
    if (!sortText.trimmed().isEmpty()) {
        std::vector<std::pair<int, bool>> keys;
        for (QString part : sortText.split(QLatin1Char(','))) {
            part = part.trimmed();
            if (part.isEmpty())
                continue;
            bool desc = false;
            if (part.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
                desc = true;
                part.chop(5);
            } else if (part.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive)) {
                part.chop(4);
            }
            part = part.trimmed();
            if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
                part = part.mid(1, part.size() - 2);
            const int f = rows->fieldIndex(part);
            if (f < 0)
                return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The sort names no field of the recordset: %1").arg(part));
            keys.emplace_back(f, desc);
        }
        std::vector<int>& sorted = order.list();
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
            for (const auto& [f, desc] : keys) {
                const int c = rows->compare(rows->cell(a, f), rows->cell(b, f));
                if (c != 0)
                    return desc ? c > 0 : c < 0;
            }
            return false;
        });
    }
    pos = 0;
    return Status();
}

Status RecordsetImpl::openOn(const Sql& src, const std::shared_ptr<Database>& database, CursorTypeEnum c, LockTypeEnum l,
                             bool keepOnFailure)
{
    if (keepOnFailure) {
        // Read first; what the recordset holds is replaced only by a complete result.
        if (!database)
            return Status::Fail(ErrorCode::NotOpen, QStringLiteral("The database file is not open."));
        const JetTranslation* t = nullptr;
        Status s = IsShapeCommand(src.text())
            ? Status::Fail(ErrorCode::Parameters, QStringLiteral("A SHAPE command cannot replace the rows of a recordset."))
            : database->impl().translate(src.text(), &t);
        if (s && t->parameterCount != static_cast<int>(src.params().size()))
            s = Status::Fail(ErrorCode::Parameters, QStringLiteral("The text has %1 '?' but %2 values were given.")
                                                        .arg(t->parameterCount)
                                                        .arg(src.params().size()));
        if (s && t->kind != JetTranslation::Select)
            s = Status::Fail(ErrorCode::Parameters, QStringLiteral("Only a select can replace the rows of a recordset."));
        std::shared_ptr<RowSet> fresh;
        if (s)
            s = LoadRows(database, t->sql, t->fieldNames, src.params(), &fresh);
        if (!s) {
            database->impl().noteFailure(s);
            return s;
        }
        const bool wasOpen = open;
        closeQuiet();
        if (wasOpen)
            notify(RecordsetEvent::Closed);
        recordsAffected = 0;
        source = src;
        cursor = c;
        lock = l == adLockUnspecified ? adLockReadOnly : (l == adLockPessimistic ? adLockOptimistic : l);
        db = database;
        rows = std::move(fresh);
        open = true;
        resetView();
        notify(RecordsetEvent::Opened);
        notify(RecordsetEvent::CurrentChanged);
        return Status();
    }

    const bool wasOpen = open;
    closeQuiet();
    if (wasOpen)
        notify(RecordsetEvent::Closed);
    recordsAffected = 0;
    source = src;
    cursor = c;
    lock = l == adLockUnspecified ? adLockReadOnly : (l == adLockPessimistic ? adLockOptimistic : l);
    db = database;
    if (!db)
        return Status::Fail(ErrorCode::NotOpen, QStringLiteral("The database file is not open."));
    Status s;
    if (IsShapeCommand(src.text())) {
        s = OpenShape(this, src, db);
    } else {
        const JetTranslation* t = nullptr;
        s = db->impl().translate(src.text(), &t);
        if (s && t->parameterCount != static_cast<int>(src.params().size()))
            s = Status::Fail(ErrorCode::Parameters, QStringLiteral("The text has %1 '?' but %2 values were given.")
                                                        .arg(t->parameterCount)
                                                        .arg(src.params().size()));
        if (s) {
            if (t->kind != JetTranslation::Select) {
                // An action query runs and leaves the recordset closed.
                int changes = 0;
                s = db->impl().execute(src, &changes);
                recordsAffected = changes;
                return s;
            }
            s = LoadRows(db, t->sql, t->fieldNames, src.params(), &rows);
        }
    }
    if (!s) {
        db->impl().noteFailure(s);
        closeQuiet();
        return s;
    }
    open = true;
    resetView();
    notify(RecordsetEvent::Opened);
    notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Status RecordsetImpl::setField(int row, int field, const Value& v, bool notifyChange, std::vector<std::uint8_t>* changedFlags)
{
    if (field < 0 || field >= rows->ncols)
        return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("No such field."));
    const FieldInfo& f = rows->fields[static_cast<size_t>(field)];
    if (f.chapter)
        return Status::Fail(ErrorCode::ReadOnly, QStringLiteral("The chapter field %1 cannot be written.").arg(f.name));
    const auto converted = v.convertedTo(f.type);
    if (!converted) {
        const char* kind = f.type == Type::Date || f.type == Type::DateTime ? "date" : (f.type == Type::Text ? "text" : "number");
        Status s = Status::Fail(ErrorCode::TypeMismatch, QStringLiteral("The value \"%1\" cannot be stored in the %2 field %3.")
                                                             .arg(v.toString(), QLatin1String(kind), f.name));
        db->impl().noteFailure(s);
        return s;
    }
    const auto st = rows->status[static_cast<size_t>(row)];
    if (st == RowGone || st == RowDeleted)
        return Status::Fail(ErrorCode::NoCurrentRow, QStringLiteral("The row has been deleted."));
    if (st == RowUnchanged) {
        std::vector<Slot> orig(static_cast<size_t>(rows->ncols));
        for (int c = 0; c < rows->ncols; ++c)
            orig[static_cast<size_t>(c)] = rows->slot(row, c);
        rows->original[row] = std::move(orig);
        rows->status[static_cast<size_t>(row)] = RowModified;
    }
    std::vector<std::uint8_t>* ch = changedFlags;
    if (!ch)
        ch = &rows->changed[row];
    if (ch->size() != static_cast<size_t>(rows->ncols))
        ch->assign(static_cast<size_t>(rows->ncols), 0);
    (*ch)[static_cast<size_t>(field)] = 1;
    rows->set(row, field, *converted);
    if (notifyChange)
        notify(RecordsetEvent::FieldChanged, field, row);
    return Status();
}

struct Staged {
    int row = -1;
    std::uint8_t status = RowUnchanged;
    std::vector<std::pair<int, Value>> readBack;
    const std::vector<int>* notifyFields = nullptr;  // fields to announce (else those read back)
};

namespace {

// The write-path description of a base table of the recordset, worked out on first use.
const WriteTable& writeTable(RowSet& rs, const QString& table, int* index = nullptr)
{
    for (size_t i = 0; i < rs.writeTables.size(); ++i) {
        if (rs.writeTables[i]->table == table || rs.writeTables[i]->table.compare(table, Qt::CaseInsensitive) == 0) {
            if (index)
                *index = static_cast<int>(i);
            return *rs.writeTables[i];
        }
    }
    auto wt = std::make_unique<WriteTable>();
    wt->table = table;
    wt->info = rs.db->impl().tableInfo(table);
    wt->column.assign(static_cast<size_t>(rs.ncols), -1);
    for (int i = 0; i < rs.ncols; ++i) {
        const FieldInfo& f = rs.fields[static_cast<size_t>(i)];
        if (f.baseTable.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        wt->fields.push_back(i);
        if (wt->info)
            wt->column[static_cast<size_t>(i)] = wt->info->column(f.baseColumn);
    }
    if (wt->info) {
        const auto& cols = wt->info->columns;
        int pk = 0, found = 0, present = 0;
        for (int c = 0; c < cols.size(); ++c) {
            int idx = -1;
            for (int i : wt->fields)
                if (wt->column[static_cast<size_t>(i)] == c) {
                    idx = i;
                    break;
                }
            if (idx >= 0)
                ++present;
            if (cols[c].primaryKey) {
                ++pk;
                if (idx >= 0) {
                    wt->keyFields.push_back(idx);
                    ++found;
                }
            }
        }
        wt->keyComplete = pk > 0 && found == pk;
        wt->allColumns = !cols.isEmpty() && present == cols.size();
    }
    rs.writeTables.push_back(std::move(wt));
    if (index)
        *index = static_cast<int>(rs.writeTables.size()) - 1;
    return *rs.writeTables.back();
}

// Each field's base table as an index into RowSet::writeTables (-1: an expression).
const std::vector<int>& fieldTables(RowSet& rs)
{
    if (rs.fieldTable.size() != static_cast<size_t>(rs.ncols)) {
        std::vector<int> t(static_cast<size_t>(rs.ncols), -1);
        for (int f = 0; f < rs.ncols; ++f) {
            const QString& table = rs.fields[static_cast<size_t>(f)].baseTable;
            if (!table.isEmpty())
                writeTable(rs, table, &t[static_cast<size_t>(f)]);
        }
        rs.fieldTable = std::move(t);
    }
    return rs.fieldTable;
}

// WHERE text and values that find the row of a table by its key (or, for a table without
// one, by every column's value when the recordset holds them all).
Status rowCriterion(RowSet& rs, int row, const QString& table, const WriteTable& tf, QString* where,
                    std::vector<Value>* values)
{
    auto orig = rs.original.find(row);
    auto valueOf = [&](int f) -> Value {
        if (orig != rs.original.end())
            return rs.valueOf(rs.decode(orig->second[static_cast<size_t>(f)]));
        return rs.get(row, f);
    };
    QStringList terms;
    if (tf.keyComplete) {
        for (int f : tf.keyFields) {
            terms << QStringLiteral("%1 = ?").arg(QuoteIdentifier(rs.fields[static_cast<size_t>(f)].baseColumn));
            values->push_back(valueOf(f));
        }
        *where = terms.join(QStringLiteral(" AND "));
        return Status();
    }
    if (!tf.allColumns)
        return Status::Fail(ErrorCode::NotUpdatable,
                            QStringLiteral("The row cannot be written back to %1: its key is not a field of the recordset.").arg(table));
    for (int f : tf.fields) {
        terms << QStringLiteral("%1 IS ?").arg(QuoteIdentifier(rs.fields[static_cast<size_t>(f)].baseColumn));
        values->push_back(valueOf(f));
    }
    *where = QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(QuoteIdentifier(table), terms.join(QStringLiteral(" AND ")));
    return Status();
}

// Runs a statement with values; collects the RETURNING row into readBack for fields.
Status runWrite(RowSet& rs, const QString& sql, const std::vector<Value>& values, const std::vector<int>& returning,
                Staged* staged, bool* gotRow)
{
    DatabaseImpl& impl = rs.db->impl();
    Statement st;
    Status s = impl.prepare(sql, &st);
    if (!s)
        return s;
    for (size_t i = 0; i < values.size(); ++i)
        bindForColumn(st.get(), static_cast<int>(i) + 1, values[i]);
    *gotRow = false;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (!*gotRow) {
            for (size_t i = 0; i < returning.size(); ++i) {
                const int f = returning[i];
                staged->readBack.emplace_back(f, readValue(st.get(), static_cast<int>(i), rs.fields[static_cast<size_t>(f)].type));
            }
        }
        *gotRow = true;
    }
    if (rc != SQLITE_DONE)
        return impl.sqliteError(rc);
    return Status();
}

// Binds a cell as DatabaseImpl::bindValue binds its value (amounts rounded to 4 decimals,
// dates as ISO text), without making a Value: texts go straight from the row set's store.
void bindCell(sqlite3_stmt* st, int i, const RowSet& rs, const Cell& c)
{
    switch (c.type) {
    case Type::Null: sqlite3_bind_null(st, i); break;
    case Type::Bool:
    case Type::Int: sqlite3_bind_int64(st, i, c.i); break;
    case Type::Double: sqlite3_bind_double(st, i, money::Round(c.d)); break;
    case Type::Text:
        // The store does not move its bytes; the statement is reset before the row set changes.
        sqlite3_bind_text(st, i, c.t.length ? rs.text.at(c.t.offset) : "", static_cast<int>(c.t.length), SQLITE_STATIC);
        break;
    case Type::Date:
    case Type::DateTime: DatabaseImpl::bindValue(st, i, rs.valueOf(c), true); break;
    }
}

// Whether the database stores what a field of this type writes into a column of this declared
// type in a form the layer can work out without reading it back (no affinity conversion
// beyond the ones storedForm makes).
bool storedFormKnown(Type type, const QString& declaredType)
{
    const Affinity a = AffinityOf(declaredType);
    switch (type) {
    case Type::Int: return a == Affinity::Integer;
    case Type::Bool: return a == Affinity::Integer || a == Affinity::Numeric;
    case Type::Double: return a == Affinity::Real;
    case Type::Text: return a == Affinity::Text;
    case Type::Date:
    case Type::DateTime: return a == Affinity::Text || a == Affinity::Numeric;
    case Type::Null: return a == Affinity::Blob;
    }
    return false;
}

// What reading back a written cell would give, when that differs from the cell (nullopt
// when it is the same). The cell went through Value::convertedTo of the field's type.
std::optional<Value> storedForm(const RowSet& rs, const Cell& c, Type type)
{
    const auto inIsoRange = [](const QDate& d) { return d.year() >= 1000 && d.year() <= 9999; };
    switch (c.type) {
    case Type::Null:
    case Type::Text: return std::nullopt;
    case Type::Int:
        if (type == Type::Double)
            return Value(static_cast<double>(c.i));  // a REAL column stores it as a number
        return std::nullopt;
    case Type::Bool:
        if (type == Type::Null)
            return Value(c.i);  // stored 1 / 0, read as a whole number
        return std::nullopt;
    case Type::Double: {
        const double r = money::Round(c.d);
        if (r == c.d || (r != r && c.d != c.d))
            return std::nullopt;
        return Value(r);
    }
    case Type::Date:
    case Type::DateTime: {
        if (type == Type::Date && c.type == Type::Date && inIsoRange(QDate::fromJulianDay(c.i)))
            return std::nullopt;
        const Value v = rs.valueOf(c);
        if (type == Type::DateTime && c.type == Type::DateTime && c.i % 1000 == 0 && inIsoRange(v.asDate()))
            return std::nullopt;
        // Stored as its ISO text, read back as the field's type reads that text.
        const QByteArray u = v.toString().toUtf8();
        const int n = static_cast<int>(u.size());
        if (type == Type::Date) {
            if (auto d = ParseIsoDateFast(u.constData(), n))
                return Value(*d);
        } else if (type == Type::DateTime) {
            if (auto ms = ParseIsoDateTimeMs(u.constData(), n))
                return ValueAccess::dateTime(*ms);
            if (auto d = ParseIsoDateFast(u.constData(), n))
                return ValueAccess::dateTime((d->toJulianDay() - kEpochJulianDay) * kMsPerDay);
        }
        return Value(QString::fromUtf8(u));
    }
    }
    return std::nullopt;
}

// How a new row writing these fields into this table is inserted: the columns given, and
// what is read back. Only what the database decides is read: the new rowid, and the defaults
// of the columns the row does not give; every other field already holds what is stored (or
// what storedForm works out).
Status insertShape(RowSet& rs, int tableIndex, const std::vector<int>& written, InsertShape** out)
{
    for (InsertShape& sh : rs.insertShapes)
        if (sh.table == tableIndex && sh.written == written) {
            *out = &sh;
            return Status();
        }
    const WriteTable& wt = *rs.writeTables[static_cast<size_t>(tableIndex)];
    if (!wt.info)
        return Status::Fail(ErrorCode::NotUpdatable, QStringLiteral("There is no table %1 to write the new row to.").arg(wt.table));
    InsertShape sh;
    sh.table = tableIndex;
    sh.written = written;
    QStringList columns, returning;
    for (int f : written)
        columns << rs.fields[static_cast<size_t>(f)].baseColumn;
    for (int f : wt.fields) {
        const FieldInfo& fi = rs.fields[static_cast<size_t>(f)];
        const int c = wt.column[static_cast<size_t>(f)];
        const bool given = std::find(written.begin(), written.end(), f) != written.end();
        if (c >= 0 && c == wt.info->rowidColumn) {
            if (sh.rowidField < 0) {
                sh.rowidField = f;  // also when given: a Null key is assigned by the database
                continue;
            }
        } else if (given && c >= 0 && storedFormKnown(fi.type, wt.info->columns[c].declaredType)) {
            sh.computed.push_back(f);
            continue;
        } else if (!given && c >= 0 && !wt.info->columns[c].hasDefault) {
            continue;  // stored as Null, as the new row holds it
        }
        sh.returning.push_back(f);
        returning << fi.baseColumn;
    }
    Status s = rs.db->impl().insertPlan(wt.info->name, columns, returning, &sh.plan);
    if (!s)
        return s;
    rs.insertShapes.push_back(std::move(sh));
    *out = &rs.insertShapes.back();
    return Status();
}

Status stageInsert(RowSet& rs, int row, Staged* staged)
{
    const auto chIt = rs.changed.find(row);
    const bool anyChanged = chIt != rs.changed.end() && chIt->second.size() == static_cast<size_t>(rs.ncols);
    const std::vector<int>& tableOf = fieldTables(rs);
    int ti = -1;
    std::vector<int> written;
    for (int f = 0; f < rs.ncols; ++f) {
        const int t = tableOf[static_cast<size_t>(f)];
        if (t < 0 || !anyChanged || !chIt->second[static_cast<size_t>(f)])
            continue;
        if (ti < 0)
            ti = t;
        else if (t != ti)
            return Status::Fail(ErrorCode::NotUpdatable, QStringLiteral("A new row with fields of %1 and %2 cannot be written.")
                                                             .arg(rs.writeTables[static_cast<size_t>(ti)]->table, rs.fields[static_cast<size_t>(f)].baseTable));
        written.push_back(f);
    }
    if (ti < 0) {
        for (int t : tableOf)
            if (t >= 0) {
                if (ti < 0)
                    ti = t;
                else if (t != ti)
                    return Status::Fail(ErrorCode::NotUpdatable, QStringLiteral("The new row names no table to be written to."));
            }
        if (ti < 0)
            return Status::Fail(ErrorCode::NotUpdatable, QStringLiteral("The new row names no table to be written to."));
    }
    const WriteTable& wt = *rs.writeTables[static_cast<size_t>(ti)];
    InsertShape* shape = nullptr;
    Status s = insertShape(rs, ti, written, &shape);
    if (!s)
        return s;
    DatabaseImpl& impl = rs.db->impl();
    {
        Statement st;
        s = impl.prepare(shape->plan->stmt, shape->plan->sql, &st);
        if (!s)
            return s;
        // The ISO texts of the dates, bound from a buffer that is not moved until the step is done.
        thread_local std::string dates;
        dates.clear();
        dates.reserve(10 * written.size());
        for (size_t i = 0; i < written.size(); ++i) {
            const Cell c = rs.cell(row, written[i]);
            if (c.type == Type::Date) {
                int y = 0, m = 0, d = 0;
                QDate::fromJulianDay(c.i).getDate(&y, &m, &d);
                if (y >= 1000 && y <= 9999) {
                    const size_t at = dates.size();
                    char iso[11];
                    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", y, m, d);
                    dates.append(iso, 10);
                    sqlite3_bind_text(st.get(), static_cast<int>(i) + 1, dates.data() + at, 10, SQLITE_STATIC);
                    continue;
                }
            }
            bindCell(st.get(), static_cast<int>(i) + 1, rs, c);
        }
        bool got = false;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            if (!got)
                for (size_t i = 0; i < shape->returning.size(); ++i) {
                    const int f = shape->returning[i];
                    staged->readBack.emplace_back(f, readValue(st.get(), static_cast<int>(i), rs.fields[static_cast<size_t>(f)].type));
                }
            got = true;
        }
        if (rc != SQLITE_DONE)
            return impl.sqliteError(rc);
    }
    if (shape->rowidField >= 0)
        staged->readBack.emplace_back(shape->rowidField, Value(static_cast<std::int64_t>(sqlite3_last_insert_rowid(impl.db))));
    for (int f : shape->computed)
        if (auto v = storedForm(rs, rs.cell(row, f), rs.fields[static_cast<size_t>(f)].type))
            staged->readBack.emplace_back(f, std::move(*v));
    staged->notifyFields = &wt.fields;
    staged->row = row;
    staged->status = RowUnchanged;
    return Status();
}

Status stageUpdate(RowSet& rs, int row, Staged* staged)
{
    staged->row = row;
    staged->status = RowUnchanged;
    const auto chIt = rs.changed.find(row);
    if (chIt == rs.changed.end())
        return Status();
    // Changed fields by base table; expressions are memory-only.
    std::vector<std::pair<QString, std::vector<int>>> byTable;
    for (int f = 0; f < rs.ncols; ++f) {
        if (chIt->second.size() != static_cast<size_t>(rs.ncols) || !chIt->second[static_cast<size_t>(f)])
            continue;
        const FieldInfo& fi = rs.fields[static_cast<size_t>(f)];
        if (fi.baseTable.isEmpty())
            continue;
        auto it = std::find_if(byTable.begin(), byTable.end(),
                               [&](const auto& p) { return p.first.compare(fi.baseTable, Qt::CaseInsensitive) == 0; });
        if (it == byTable.end())
            byTable.emplace_back(fi.baseTable, std::vector<int>{f});
        else
            it->second.push_back(f);
    }
    for (const auto& [table, fields] : byTable) {
        const WriteTable& tf = writeTable(rs, table);
        QString where;
        std::vector<Value> keyValues;
        Status s = rowCriterion(rs, row, table, tf, &where, &keyValues);
        if (!s)
            return s;
        QStringList sets, ret;
        std::vector<Value> values;
        for (int f : fields) {
            sets << QStringLiteral("%1 = ?").arg(QuoteIdentifier(rs.fields[static_cast<size_t>(f)].baseColumn));
            values.push_back(rs.get(row, f));
        }
        values.insert(values.end(), keyValues.begin(), keyValues.end());
        for (int f : tf.fields)
            ret << QuoteIdentifier(rs.fields[static_cast<size_t>(f)].baseColumn);
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                                .arg(QuoteIdentifier(table), sets.join(QStringLiteral(", ")), where, ret.join(QStringLiteral(", ")));
        bool got = false;
        s = runWrite(rs, sql, values, tf.fields, staged, &got);
        if (!s)
            return s;
        if (!got)
            return Status::Fail(ErrorCode::RowChanged, QStringLiteral("The row to be updated is no longer in %1.").arg(table));
    }
    return Status();
}

Status stageDelete(RowSet& rs, int row, Staged* staged)
{
    staged->row = row;
    staged->status = RowGone;
    // The table: the one base table of the fields, or the one whose key is among them.
    QStringList tables;
    for (const FieldInfo& fi : rs.fields)
        if (!fi.baseTable.isEmpty() && !tables.contains(fi.baseTable, Qt::CaseInsensitive))
            tables << fi.baseTable;
    QString table;
    if (tables.size() == 1) {
        table = tables.front();
    } else {
        for (const QString& t : tables)
            if (writeTable(rs, t).keyComplete) {
                if (!table.isEmpty())
                    return Status::Fail(ErrorCode::NotUpdatable, QStringLiteral("The row to delete belongs to several tables."));
                table = t;
            }
    }
    if (table.isEmpty())
        return Status::Fail(ErrorCode::NotUpdatable, QStringLiteral("The row to delete names no table."));
    const WriteTable& tf = writeTable(rs, table);
    QString where;
    std::vector<Value> values;
    Status s = rowCriterion(rs, row, table, tf, &where, &values);
    if (!s)
        return s;
    DatabaseImpl& impl = rs.db->impl();
    Statement st;
    s = impl.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuoteIdentifier(table), where), &st);
    if (!s)
        return s;
    for (size_t i = 0; i < values.size(); ++i)
        bindForColumn(st.get(), static_cast<int>(i) + 1, values[i]);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE)
        return impl.sqliteError(rc);
    if (sqlite3_changes(impl.db) == 0)
        return Status::Fail(ErrorCode::RowChanged, QStringLiteral("The row to be deleted is no longer in %1.").arg(table));
    return Status();
}

Status stageRow(RowSet& rs, int row, Staged* staged)
{
    switch (rs.status[static_cast<size_t>(row)]) {
    case RowNew: return stageInsert(rs, row, staged);
    case RowModified: return stageUpdate(rs, row, staged);
    case RowDeleted: return stageDelete(rs, row, staged);
    default: staged->row = -1; return Status();
    }
}

void applyStaged(RowSet& rs, const Staged& st)
{
    if (st.row < 0)
        return;
    for (const auto& [f, v] : st.readBack)
        rs.set(st.row, f, v);
    rs.status[static_cast<size_t>(st.row)] = st.status;
    rs.changed.erase(st.row);
    rs.original.erase(st.row);
}

// Runs the writes of some rows as one action; applies what the database holds afterwards.
Status writeRows(RowSet& rs, const std::vector<int>& rowsToWrite, std::vector<Staged>* done)
{
    Transaction t(Transaction::NoThrow{}, rs.db);
    if (!t.Begun())
        return t.BeginStatus();
    std::vector<Staged> staged;
    for (int r : rowsToWrite) {
        Staged st;
        Status s = stageRow(rs, r, &st);
        if (!s) {
            rs.db->impl().noteFailure(s);
            t.Rollback();
            return s;
        }
        staged.push_back(std::move(st));
    }
    Status s = t.TryCommit();
    if (!s)
        return s;
    for (const Staged& st : staged)
        applyStaged(rs, st);
    if (done)
        *done = std::move(staged);
    return Status();
}

} // namespace

// Announces the fields of written rows that hold what the database stored.
void RecordsetImpl::notifyWritten(const std::vector<Staged>& done)
{
    if (observers.empty())
        return;
    for (const Staged& st : done) {
        if (st.notifyFields) {
            for (int f : *st.notifyFields)
                notify(RecordsetEvent::FieldChanged, f, st.row);
        } else {
            for (const auto& [f, v] : st.readBack)
                notify(RecordsetEvent::FieldChanged, f, st.row);
        }
    }
}

Status RecordsetImpl::writeRow(int row)
{
    std::vector<Staged> done;
    Status s = writeRows(*rows, {row}, &done);
    if (!s)
        return s;
    notifyWritten(done);
    return s;
}

Status RecordsetImpl::namedFields(const QStringList& names, const std::vector<int>** out)
{
    // A window gives the same list for every row: the names are looked up once.
    if (rows->namedIndexes.size() != static_cast<size_t>(names.size()) || rows->namedFields != names) {
        std::vector<int> idx;
        idx.reserve(static_cast<size_t>(names.size()));
        for (const QString& f : names) {
            const int i = rows->fieldIndex(f);
            if (i < 0)
                return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The recordset has no field %1.").arg(f));
            idx.push_back(i);
        }
        rows->namedFields = names;
        rows->namedIndexes = std::move(idx);
    }
    *out = &rows->namedIndexes;
    return Status();
}

Status RecordsetImpl::deleteRowNow(int row)
{
    std::vector<std::uint8_t> saved = {rows->status[static_cast<size_t>(row)]};
    rows->status[static_cast<size_t>(row)] = RowDeleted;
    Status s = writeRows(*rows, {row}, nullptr);
    if (!s)
        rows->status[static_cast<size_t>(row)] = saved[0];
    return s;
}

// ---------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset() : d_(std::make_unique<RecordsetImpl>(this)) {}
Recordset::~Recordset() = default;

Recordset::Recordset(Recordset&& o) noexcept : d_(std::move(o.d_))
{
    d_->q = this;
    o.d_ = std::make_unique<RecordsetImpl>(&o);
}

Recordset& Recordset::operator=(Recordset&& o) noexcept
{
    if (this != &o) {
        d_ = std::move(o.d_);
        d_->q = this;
        o.d_ = std::make_unique<RecordsetImpl>(&o);
    }
    return *this;
}

Status Recordset::TryOpen(const Sql& source, Connection& connection, CursorTypeEnum cursor, LockTypeEnum lock, int)
{
    if (!connection.IsOpen()) {
        d_->closeQuiet();
        return Status::Fail(ErrorCode::NotOpen, QStringLiteral("The connection is not open."));
    }
    return d_->openOn(source, connection.database(), cursor, lock);
}

Status Recordset::TryOpen(const Sql& source, const QString& connectionString, CursorTypeEnum cursor, LockTypeEnum lock, int)
{
    Connection c;
    Status s = c.TryOpen(connectionString);
    if (!s) {
        d_->closeQuiet();
        return s;
    }
    return d_->openOn(source, c.database(), cursor, lock);
}

Status Recordset::TryOpen(const Sql& source, const std::shared_ptr<Database>& database, CursorTypeEnum cursor, LockTypeEnum lock)
{
    return d_->openOn(source, database, cursor, lock);
}

Status Recordset::TryOpenReplacing(const Sql& source, const std::shared_ptr<Database>& database, CursorTypeEnum cursor,
                                   LockTypeEnum lock)
{
    return d_->openOn(source, database, cursor, lock, true);
}

Status Recordset::TryRequery()
{
    if (!d_->open)
        return notOpen();
    const Sql src = d_->source;
    const auto db = d_->db;
    return d_->openOn(src, db, d_->cursor, d_->lock);
}

void Recordset::Close()
{
    if (!d_->open)
        return;
    d_->closeQuiet();
    d_->notify(RecordsetEvent::Closed);
}

ObjectStateEnum Recordset::State() const { return d_->open ? adStateOpen : adStateClosed; }
const Sql& Recordset::Source() const { return d_->source; }
LockTypeEnum Recordset::LockType() const { return d_->lock; }
CursorTypeEnum Recordset::CursorType() const { return d_->cursor; }
int Recordset::RecordsAffected() const { return d_->recordsAffected; }

bool Recordset::BOF() const
{
    if (!d_->open)
        return true;
    if (d_->onDeleted)
        return false;
    return d_->order.empty() || d_->pos < 0;
}

bool Recordset::EOF() const
{
    if (!d_->open)
        return true;
    if (d_->onDeleted)
        return false;
    return d_->order.empty() || d_->pos >= static_cast<int>(d_->order.size());
}

int Recordset::RecordCount() const { return d_->open ? static_cast<int>(d_->order.size()) : 0; }

int Recordset::FilledRecordCount() const
{
    if (!d_->open)
        return 0;
    const RowSet& rs = *d_->rows;
    // A row is blank while it is a new row nothing was written into.
    std::vector<std::uint8_t> blank(rs.status.size(), 0);
    for (size_t r = 0; r < blank.size(); ++r)
        blank[r] = rs.status[r] == RowNew;
    for (const auto& [r, fields] : rs.changed)
        blank[static_cast<size_t>(r)] = 0;
    const RowOrder& order = d_->order;
    size_t n = order.size();
    while (n > 0 && blank[static_cast<size_t>(order[n - 1])])
        --n;
    return static_cast<int>(n);
}

bool Recordset::HasCurrentRow() const { return d_ && d_->hasCurrent(); }

Status Recordset::TryMoveFirst()
{
    if (!d_->open)
        return notOpen();
    if (d_->order.empty())
        return Status::Fail(ErrorCode::NoCurrentRow, QStringLiteral("The recordset holds no rows."));
    d_->pos = 0;
    d_->onDeleted = false;
    d_->notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Status Recordset::TryMoveLast()
{
    if (!d_->open)
        return notOpen();
    if (d_->order.empty())
        return Status::Fail(ErrorCode::NoCurrentRow, QStringLiteral("The recordset holds no rows."));
    d_->pos = static_cast<int>(d_->order.size()) - 1;
    d_->onDeleted = false;
    d_->notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Status Recordset::TryMoveNext()
{
    if (!d_->open)
        return notOpen();
    if (d_->onDeleted) {
        d_->onDeleted = false;  // order[pos] already is the row after the deleted one
    } else {
        if (EOF())
            return Status::Fail(ErrorCode::NoCurrentRow, QStringLiteral("EOF is True: there is no next row."));
        ++d_->pos;
    }
    d_->notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Status Recordset::TryMovePrevious()
{
    if (!d_->open)
        return notOpen();
    if (d_->onDeleted) {
        d_->onDeleted = false;
        --d_->pos;
    } else {
        if (BOF())
            return Status::Fail(ErrorCode::NoCurrentRow, QStringLiteral("BOF is True: there is no previous row."));
        --d_->pos;
    }
    d_->pos = std::max(d_->pos, -1);
    d_->notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Bookmark Recordset::GetBookmark() const { return d_->currentRow(); }

Status Recordset::TrySetBookmark(Bookmark bookmark)
{
    if (!d_->open)
        return notOpen();
    const int idx = IndexOf(bookmark);
    if (idx < 0)
        return Status::Fail(ErrorCode::Argument, QStringLiteral("The bookmark names no row of the recordset."));
    d_->pos = idx;
    d_->onDeleted = false;
    d_->notify(RecordsetEvent::CurrentChanged);
    return Status();
}

int Recordset::CurrentIndex() const { return d_->hasCurrent() ? d_->pos : -1; }

Status Recordset::TryMoveTo(int index)
{
    if (!d_->open)
        return notOpen();
    if (index < 0 || index >= static_cast<int>(d_->order.size()))
        return Status::Fail(ErrorCode::Argument, QStringLiteral("There is no row %1.").arg(index));
    if (d_->pos == index && !d_->onDeleted)
        return Status();
    d_->pos = index;
    d_->onDeleted = false;
    d_->notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Bookmark Recordset::BookmarkAt(int index) const
{
    if (!d_->open || index < 0 || index >= static_cast<int>(d_->order.size()))
        return kNoBookmark;
    return d_->order[static_cast<size_t>(index)];
}

Value Recordset::ValueAt(int index, int field) const
{
    const Bookmark r = BookmarkAt(index);
    if (r < 0 || field < 0 || field >= d_->rows->ncols)
        return Value();
    return d_->rows->get(r, field);
}

namespace {

// A slot as NumbersAt reads it.
Recordset::NumberKind numberOf(const RowSet& rows, Slot s, double* number)
{
    using Kind = Recordset::NumberKind;
    const std::uint64_t raw = ~s;
    const std::uint64_t tag = raw >> 48;
    if (tag < kFirstTag) {
        std::memcpy(number, &raw, sizeof *number);
        return Kind::Number;
    }
    switch (tag) {
    case kIntTag: *number = static_cast<double>(signedPayload(raw)); return Kind::Number;
    case kBoolTag: *number = (raw & kPayload) != 0 ? 1.0 : 0.0; return Kind::Number;
    case kDateTag:
    case kDateTimeTag:
    case kTextTag: return Kind::Other;
    case kKeptTag: {
        const Cell c = rows.decode(s);
        if (c.type != Type::Int)
            return c.type == Type::Null ? Kind::Null : Kind::Other;
        *number = static_cast<double>(c.i);
        return Kind::Number;
    }
    default: return Kind::Null;
    }
}

} // namespace

void Recordset::NumbersAt(int field, int first, int count, double* numbers, NumberKind* kinds) const
{
    const int n = RecordCount();
    const RowSet* rows = d_->open ? d_->rows.get() : nullptr;
    const bool known = rows && field >= 0 && field < rows->ncols;
    const Segment* g = nullptr;
    int block = -1;
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        numbers[i] = 0;
        if (!known || index < 0 || index >= n) {
            kinds[i] = NumberKind::Null;
            continue;
        }
        const int r = d_->order[static_cast<size_t>(index)];
        if ((r >> RowSet::kBlockShift) != block) {
            block = r >> RowSet::kBlockShift;
            g = &rows->segment(r, field);
        }
        switch (g->form) {
        case Segment::Same: kinds[i] = numberOf(*rows, g->same, &numbers[i]); break;
        case Segment::Narrow: {
            const std::int32_t v = g->narrow[r & (RowSet::kBlockRows - 1)];
            if (v == Segment::kNarrowNull) {
                kinds[i] = NumberKind::Null;
            } else if (g->narrowType == Type::Date) {
                kinds[i] = NumberKind::Other;
            } else {
                numbers[i] = g->narrowType == Type::Bool ? (v != 0 ? 1.0 : 0.0) : static_cast<double>(v);
                kinds[i] = NumberKind::Number;
            }
            break;
        }
        case Segment::Wide: kinds[i] = numberOf(*rows, g->wide[r & (RowSet::kBlockRows - 1)], &numbers[i]); break;
        }
    }
}

Recordset::CellView Recordset::CellAt(int index, int field) const
{
    CellView view;
    const Bookmark r = BookmarkAt(index);
    if (r < 0 || field < 0 || field >= d_->rows->ncols)
        return view;
    const RowSet& rows = *d_->rows;
    const Cell c = rows.cell(r, field);
    view.type = c.type;
    switch (c.type) {
    case Type::Null: break;
    case Type::Bool:
    case Type::Int:
    case Type::Date:
    case Type::DateTime: view.whole = c.i; break;
    case Type::Double: view.number = c.d; break;
    case Type::Text:
        if (c.t.length > 0)
            view.text = std::string_view(rows.text.at(c.t.offset), c.t.length);
        break;
    }
    return view;
}

Status Recordset::TrySetValueAt(int index, int field, const Value& v)
{
    const Bookmark r = BookmarkAt(index);
    if (r < 0)
        return Status::Fail(ErrorCode::Argument, QStringLiteral("There is no row %1.").arg(index));
    return d_->setField(r, field, v, true);
}

Status Recordset::TrySetComputedColumn(int field, const std::vector<Value>& values)
{
    if (!d_->open)
        return notOpen();
    RowSet& rs = *d_->rows;
    if (field < 0 || field >= rs.ncols)
        return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("No such field."));
    const FieldInfo& f = rs.fields[static_cast<size_t>(field)];
    if (f.chapter)
        return Status::Fail(ErrorCode::ReadOnly, QStringLiteral("The chapter field %1 cannot be written.").arg(f.name));
    if (values.size() != d_->order.size())
        return Status::Fail(ErrorCode::Argument, QStringLiteral("%1 values were given for %2 rows.")
                                                     .arg(values.size())
                                                     .arg(d_->order.size()));
    // Each value converted once (a value of the field's own type as it is); a text like the
    // one before (a running balance's side) shares that one's bytes. Nothing is written before
    // every value has been found to suit the field.
    std::vector<Slot> cells;
    cells.reserve(values.size());
    QString lastText;
    std::optional<Slot> lastTextSlot;
    for (const Value& given : values) {
        std::optional<Value> converted;
        const Value* v = &given;
        if (!given.isNull() && f.type != Type::Null && given.type() != f.type) {
            converted = given.convertedTo(f.type);
            if (!converted)
                return Status::Fail(ErrorCode::TypeMismatch, QStringLiteral("The value \"%1\" cannot be stored in the field %2.")
                                                                 .arg(given.toString(), f.name));
            v = &*converted;
        }
        if (v->isText() && lastTextSlot && v->asText() == lastText) {
            cells.push_back(*lastTextSlot);
            continue;
        }
        cells.push_back(rs.encode(rs.cellOf(*v)));
        if (v->isText()) {
            lastText = v->asText();
            lastTextSlot = cells.back();
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const int row = d_->order[i];
        rs.setSlot(row, field, cells[i]);
        // A row edited before keeps the figure as its loaded value too.
        if (!rs.original.empty())
            if (const auto o = rs.original.find(row); o != rs.original.end())
                o->second[static_cast<size_t>(field)] = cells[i];
    }
    d_->notify(RecordsetEvent::RowsChanged);
    return Status();
}

namespace {

// The rows of a part read as the continuation of `to` (RowReader::TryReadPart with the view's
// end): its blocks and text chunks join `to` as they are, without a copy of its cells. Its first
// block starts where `to`'s last block does, with placeholders (RowGone) for the rows `to`
// already holds there, which are copied into it. False, and nothing taken, when the part is
// not laid out so.
bool takeContinuation(RowSet& to, RowSet& from, const RowOrder& taken)
{
    const int lead = from.rowCount() - static_cast<int>(taken.size());
    const int held = to.rowCount();
    if (taken.empty() || to.ncols != from.ncols || lead != (held & (RowSet::kBlockRows - 1)) ||
        taken.front() != lead || taken.back() != from.rowCount() - 1 ||
        to.blocks.size() != static_cast<size_t>((held + RowSet::kBlockRows - 1) >> RowSet::kBlockShift) ||
        !to.original.empty() || !from.original.empty())
        return false;
    for (int r = 0; r < lead; ++r)
        if (from.status[static_cast<size_t>(r)] != RowGone)
            return false;
    if (!to.text.takeChunks(from.text))
        return false;
    const int start = held - lead;  // the row of `to` at which the part's first block starts
    if (lead > 0) {
        for (int r = 0; r < lead; ++r)
            for (int c = 0; c < to.ncols; ++c)
                from.setSlot(r, c, to.slot(start + r, c));
        from.narrowBlock(0);
        freeBlock(to.blocks.back(), to.ncols);
        to.blocks.pop_back();
    }
    to.blocks.insert(to.blocks.end(), from.blocks.begin(), from.blocks.end());
    from.blocks.clear();
    return true;
}

} // namespace

Status Recordset::TryAppendRows(Recordset& part, bool announce)
{
    if (!d_->open || !part.d_->open)
        return notOpen();
    RowSet& to = *d_->rows;
    const RowSet& from = *part.d_->rows;
    if (&to == &from)
        return Status::Fail(ErrorCode::Argument, QStringLiteral("A recordset cannot take its own rows again."));
    if (!to.chapters.empty() || !from.chapters.empty())
        return Status::Fail(ErrorCode::Argument, QStringLiteral("The rows of a SHAPE command cannot be added to."));
    if (to.ncols != from.ncols)
        return Status::Fail(ErrorCode::Argument, QStringLiteral("The rows have %1 fields, the recordset %2.")
                                                     .arg(from.ncols)
                                                     .arg(to.ncols));
    for (int c = 0; c < to.ncols; ++c)
        if (to.fields[static_cast<size_t>(c)].name.compare(from.fields[static_cast<size_t>(c)].name, Qt::CaseInsensitive) != 0)
            return Status::Fail(ErrorCode::Argument, QStringLiteral("The field %1 of the rows is %2 in the recordset.")
                                                         .arg(from.fields[static_cast<size_t>(c)].name,
                                                              to.fields[static_cast<size_t>(c)].name));
    const RowOrder& taken = part.d_->order;
    const int first = to.rowCount();
    const int n = static_cast<int>(taken.size());
    if (part.d_->rows.use_count() > 1 || !takeContinuation(to, *part.d_->rows, taken)) {
        to.makeRoom(first + n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < to.ncols; ++c)
                to.setSlot(first + i, c, to.adopt(from, from.slot(taken[static_cast<size_t>(i)], c)));
        for (int b = first >> RowSet::kBlockShift; b < static_cast<int>(to.blocks.size()); ++b)
            to.narrowBlock(b);
    }
    to.status.resize(static_cast<size_t>(first + n), RowUnchanged);
    part.Close();
    if (n == 0)
        return Status();

    RecordsetImpl& d = *d_;
    const bool wasEmpty = d.order.empty();
    if (!d.filterText.trimmed().isEmpty() || !d.sortText.trimmed().isEmpty()) {
        const Bookmark current = d.currentRow();
        const bool atEof = !wasEmpty && !d.onDeleted && d.pos >= static_cast<int>(d.order.size());
        const bool deleted = d.onDeleted;
        if (Status s = d.rebuildView(); !s)
            return s;
        const int at = d.order.find(current);
        if (atEof)
            d.pos = static_cast<int>(d.order.size());
        else if (!wasEmpty && at >= 0)
            d.pos = at;
        d.onDeleted = deleted && at >= 0;
        d.notify(RecordsetEvent::RowsChanged);
        d.notify(RecordsetEvent::CurrentChanged);
        return Status();
    }
    const int at = static_cast<int>(d.order.size());
    const bool atEof = !wasEmpty && !d.onDeleted && d.pos >= at;
    d.order.append(first, n);
    if (atEof)
        d.pos = static_cast<int>(d.order.size());
    d.unannounced += n;
    if (announce || wasEmpty)
        AnnounceAppendedRows();
    if (wasEmpty) {
        d.pos = 0;
        d.notify(RecordsetEvent::CurrentChanged);
    }
    return Status();
}

void Recordset::AnnounceAppendedRows()
{
    RecordsetImpl& d = *d_;
    if (d.unannounced <= 0)
        return;
    RecordsetEvent e{RecordsetEvent::RowsAppended};
    e.first = static_cast<int>(d.order.size()) - d.unannounced;
    e.count = d.unannounced;
    d.unannounced = 0;
    d.notify(e);
}

int Recordset::IndexOf(Bookmark bookmark) const
{
    if (!d_->open || bookmark < 0)
        return -1;
    const auto& o = d_->order;
    // The current row and its neighbours first (the common case of a list's selection).
    if (d_->pos >= 0 && d_->pos < static_cast<int>(o.size()) && o[static_cast<size_t>(d_->pos)] == bookmark)
        return d_->pos;
    return o.find(bookmark);
}

Status Recordset::TryFind(const QString& criterion, const Params& values, int skipRows, SearchDirectionEnum direction)
{
    if (!d_->open)
        return notOpen();
    Criterion c;
    Status s = ParseCriterion(criterion, values, [this](const QString& n) { return d_->rows->fieldIndex(n); }, &c);
    if (!s)
        return s;
    if (c.kind != Criterion::Compare)
        return Status::Fail(ErrorCode::Syntax, QStringLiteral("Find takes one comparison; use Filter for AND / OR."));
    const int n = static_cast<int>(d_->order.size());
    int start = d_->pos;
    if (d_->onDeleted && direction == adSearchBackward)
        --start;
    if (start < 0)
        start = direction == adSearchForward ? 0 : -1;
    start += direction == adSearchForward ? skipRows : -skipRows;
    const RowSet& rs = *d_->rows;
    int found = direction == adSearchForward ? n : -1;
    if (direction == adSearchForward) {
        for (int i = std::max(start, 0); i < n; ++i) {
            if (CompareMatches(rs.get(d_->order[static_cast<size_t>(i)], c.field), c.op, c.value)) {
                found = i;
                break;
            }
        }
    } else {
        for (int i = std::min(start, n - 1); i >= 0; --i) {
            if (CompareMatches(rs.get(d_->order[static_cast<size_t>(i)], c.field), c.op, c.value)) {
                found = i;
                break;
            }
        }
    }
    d_->pos = found;
    d_->onDeleted = false;
    d_->notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Status Recordset::TryFilter(const QString& criterion, const Params& values)
{
    if (!d_->open)
        return notOpen();
    const QString oldText = d_->filterText;
    const Params oldParams = d_->filterParams;
    d_->filterText = criterion;
    d_->filterParams = values;
    Status s = d_->rebuildView();
    if (!s) {
        d_->filterText = oldText;
        d_->filterParams = oldParams;
        (void)d_->rebuildView();  // the earlier filter was readable before
        return s;
    }
    d_->notify(RecordsetEvent::RowsChanged);
    d_->notify(RecordsetEvent::CurrentChanged);
    return s;
}

const QString& Recordset::FilterText() const { return d_->filterText; }

Status Recordset::TrySort(const QString& sort)
{
    if (!d_->open)
        return notOpen();
    const QString old = d_->sortText;
    d_->sortText = sort;
    Status s = d_->rebuildView();
    if (!s) {
        d_->sortText = old;
        (void)d_->rebuildView();  // the earlier sort was readable before
        return s;
    }
    d_->notify(RecordsetEvent::RowsChanged);
    d_->notify(RecordsetEvent::CurrentChanged);
    return s;
}

const QString& Recordset::SortText() const { return d_->sortText; }

Status Recordset::TryClone(Recordset* out) const
{
    if (!d_->open)
        return notOpen();
    RecordsetImpl& c = *out->d_;
    c.closeQuiet();
    c.rows = d_->rows;
    c.db = d_->db;
    c.source = d_->source;
    c.lock = d_->lock;
    c.cursor = d_->cursor;
    c.open = true;
    c.resetView();
    c.notify(RecordsetEvent::Opened);
    c.notify(RecordsetEvent::CurrentChanged);
    return Status();
}

bool Recordset::SharesRowsWith(const Recordset& other) const
{
    return d_->open && other.d_->open && d_->rows && d_->rows == other.d_->rows;
}

namespace {

// The rows, and the child rows of every chapter below them, let go of their handle.
void detachRows(RowSet& rows)
{
    rows.db.reset();
    rows.writeTables.clear();
    rows.insertShapes.clear();
    for (ChapterLink& link : rows.chapters)
        if (link.child)
            detachRows(*link.child);
}

} // namespace

void Recordset::Detach()
{
    d_->db.reset();
    d_->lock = adLockReadOnly;
    if (d_->rows)
        detachRows(*d_->rows);
}

Recordset Recordset::Clone() const
{
    Recordset r;
    TryClone(&r).orThrow();
    return r;
}

int Recordset::FieldCount() const { return d_->open ? d_->rows->ncols : 0; }

const FieldInfo& Recordset::FieldAt(int index) const
{
    static const FieldInfo none;
    if (!d_->open || index < 0 || index >= d_->rows->ncols)
        return none;
    return d_->rows->fields[static_cast<size_t>(index)];
}

int Recordset::FieldIndex(const QString& name) const { return d_->open ? d_->rows->fieldIndex(name) : -1; }

QStringList Recordset::FieldNames() const
{
    QStringList n;
    if (d_->open)
        for (const FieldInfo& f : d_->rows->fields)
            n << f.name;
    return n;
}

Field Recordset::Fields(const QString& name)
{
    const int i = FieldIndex(name);
    if (i < 0) {
        if (!d_->open)
            throw Error(notOpen());
        throw Error(Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The recordset has no field %1.").arg(name)));
    }
    return Field(this, i);
}

Field Recordset::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        throw Error(Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The recordset has no field %1.").arg(index)));
    return Field(this, index);
}

Value Recordset::Get(const QString& name) const
{
    Value v;
    TryGet(name, &v).orThrow();
    return v;
}

Status Recordset::TryGet(const QString& name, Value* out) const
{
    if (!d_->open)
        return notOpen();
    const int f = d_->rows->fieldIndex(name);
    if (f < 0)
        return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The recordset has no field %1.").arg(name));
    return TryGet(f, out);
}

Status Recordset::TryGet(int field, Value* out) const
{
    Status s = d_->needCurrent();
    if (!s)
        return s;
    if (field < 0 || field >= d_->rows->ncols)
        return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The recordset has no field %1.").arg(field));
    *out = d_->rows->get(d_->currentRow(), field);
    return Status();
}

Status Recordset::TryGetOriginal(const QString& name, Value* out) const
{
    if (!d_->open)
        return notOpen();
    const int f = d_->rows->fieldIndex(name);
    if (f < 0)
        return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The recordset has no field %1.").arg(name));
    Status s = d_->needCurrent();
    if (!s)
        return s;
    const int row = d_->currentRow();
    if (d_->rows->status[static_cast<size_t>(row)] == RowNew) {
        *out = Value();
        return Status();
    }
    const auto orig = d_->rows->original.find(row);
    *out = orig != d_->rows->original.end() ? d_->rows->valueOf(d_->rows->decode(orig->second[static_cast<size_t>(f)]))
                                            : d_->rows->get(row, f);
    return Status();
}

Status Recordset::TrySet(const QString& name, const Value& v)
{
    if (!d_->open)
        return notOpen();
    const int f = d_->rows->fieldIndex(name);
    if (f < 0)
        return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The recordset has no field %1.").arg(name));
    return TrySet(f, v);
}

Status Recordset::TrySet(int field, const Value& v)
{
    Status s = d_->needCurrent();
    if (!s)
        return s;
    return d_->setField(d_->currentRow(), field, v, true);
}

Status Recordset::TryAddNew()
{
    if (!d_->open)
        return notOpen();
    d_->beforeAddNew = d_->currentRow();
    const int r = d_->rows->addRow();
    d_->order.push_back(r);
    d_->pos = static_cast<int>(d_->order.size()) - 1;
    d_->onDeleted = false;
    d_->notify(RecordsetEvent::RowsChanged);
    d_->notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Status Recordset::TryAddNew(const QStringList& fields, const Params& values)
{
    if (!d_->open)
        return notOpen();
    if (fields.size() != static_cast<int>(values.size()))
        return Status::Fail(ErrorCode::Argument, QStringLiteral("AddNew was given %1 fields and %2 values.").arg(fields.size()).arg(values.size()));
    const std::vector<int>* idx = nullptr;
    Status s = d_->namedFields(fields, &idx);
    if (!s)
        return s;
    s = TryAddNew();
    if (!s)
        return s;
    const int r = d_->currentRow();
    auto& changed = d_->rows->changed[r];  // entries of an unordered_map stay where they are
    for (size_t i = 0; i < idx->size(); ++i) {
        s = d_->setField(r, (*idx)[i], values[i], true, &changed);
        if (!s)
            return s;
    }
    return TryUpdate();
}

Status Recordset::TryUpdate()
{
    Status s = d_->needCurrent();
    if (!s)
        return s;
    const int r = d_->currentRow();
    const auto st = d_->rows->status[static_cast<size_t>(r)];
    if (st == RowUnchanged)
        return Status();
    if (d_->lock == adLockBatchOptimistic)
        return Status();  // kept for UpdateBatch
    if (d_->lock == adLockReadOnly) {
        s = Status::Fail(ErrorCode::ReadOnly, QStringLiteral("The recordset is read-only."));
        if (d_->db)
            d_->db->impl().noteFailure(s);
        return s;
    }
    return d_->writeRow(r);
}

Status Recordset::TryUpdate(const QStringList& fields, const Params& values)
{
    Status s = d_->needCurrent();
    if (!s)
        return s;
    if (fields.size() != static_cast<int>(values.size()))
        return Status::Fail(ErrorCode::Argument, QStringLiteral("Update was given %1 fields and %2 values.").arg(fields.size()).arg(values.size()));
    const int r = d_->currentRow();
    const std::vector<int>* idx = nullptr;
    s = d_->namedFields(fields, &idx);
    if (!s)
        return s;
    for (size_t i = 0; i < idx->size(); ++i) {
        s = d_->setField(r, (*idx)[i], values[i], true);
        if (!s)
            return s;
    }
    return TryUpdate();
}

Status Recordset::TryUpdateBatch()
{
    if (!d_->open)
        return notOpen();
    RowSet& rs = *d_->rows;
    std::vector<int> pending;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto st = rs.status[static_cast<size_t>(r)];
        if (st == RowModified || st == RowDeleted)
            pending.push_back(r);
        else if (st == RowNew && rs.changed.count(r))  // a new row nothing was written into stays in memory
            pending.push_back(r);
    }
    if (pending.empty())
        return Status();
    if (d_->lock == adLockReadOnly) {
        Status s = Status::Fail(ErrorCode::ReadOnly, QStringLiteral("The recordset is read-only."));
        if (d_->db)
            d_->db->impl().noteFailure(s);
        return s;
    }
    std::vector<Staged> done;
    Status s = writeRows(rs, pending, &done);
    if (!s)
        return s;
    d_->notifyWritten(done);
    return s;
}

void Recordset::CancelUpdate()
{
    if (!d_->hasCurrent())
        return;
    RowSet& rs = *d_->rows;
    const int r = d_->currentRow();
    const auto st = rs.status[static_cast<size_t>(r)];
    if (st == RowNew) {
        rs.status[static_cast<size_t>(r)] = RowGone;
        rs.changed.erase(r);
        d_->order.erase(static_cast<size_t>(d_->pos));
        const int back = IndexOf(d_->beforeAddNew);
        d_->pos = back >= 0 ? back : std::min(d_->pos, static_cast<int>(d_->order.size()));
        d_->notify(RecordsetEvent::RowsChanged);
        d_->notify(RecordsetEvent::CurrentChanged);
    } else if (st == RowModified) {
        auto o = rs.original.find(r);
        if (o != rs.original.end())
            for (int c = 0; c < rs.ncols; ++c)
                rs.setSlot(r, c, o->second[static_cast<size_t>(c)]);
        rs.original.erase(r);
        rs.changed.erase(r);
        rs.status[static_cast<size_t>(r)] = RowUnchanged;
        d_->notify(RecordsetEvent::FieldChanged, -1, r);
    }
}

Status Recordset::TryDelete()
{
    Status s = d_->needCurrent();
    if (!s)
        return s;
    RowSet& rs = *d_->rows;
    const int r = d_->currentRow();
    const auto st = rs.status[static_cast<size_t>(r)];
    if (st == RowNew) {
        rs.status[static_cast<size_t>(r)] = RowGone;
        rs.changed.erase(r);
    } else if (d_->lock == adLockBatchOptimistic) {
        rs.status[static_cast<size_t>(r)] = RowDeleted;
    } else if (d_->lock == adLockReadOnly) {
        s = Status::Fail(ErrorCode::ReadOnly, QStringLiteral("The recordset is read-only."));
        if (d_->db)
            d_->db->impl().noteFailure(s);
        return s;
    } else {
        s = d_->deleteRowNow(r);
        if (!s)
            return s;
        rs.status[static_cast<size_t>(r)] = RowGone;
        rs.changed.erase(r);
        rs.original.erase(r);
    }
    d_->order.erase(static_cast<size_t>(d_->pos));
    d_->onDeleted = true;
    d_->notify(RecordsetEvent::RowsChanged);
    return Status();
}

bool Recordset::IsDirty() const
{
    if (!d_->hasCurrent())
        return false;
    const auto st = d_->rows->status[static_cast<size_t>(d_->currentRow())];
    return st == RowModified || st == RowNew;
}

bool Recordset::HasPendingChanges() const
{
    if (!d_->open)
        return false;
    for (auto st : d_->rows->status)
        if (st == RowModified || st == RowNew || st == RowDeleted)
            return true;
    return false;
}

Status Recordset::TryChapter(const QString& field, Recordset* out) const
{
    Status s = d_->needCurrent();
    if (!s)
        return s;
    const int f = d_->rows->fieldIndex(field);
    const ChapterLink* link = nullptr;
    for (const ChapterLink& l : d_->rows->chapters)
        if (l.field == f)
            link = &l;
    if (f < 0 || !link)
        return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The recordset has no chapter field %1.").arg(field));
    RecordsetImpl& c = *out->d_;
    c.closeQuiet();
    c.rows = link->child;
    c.db = d_->db;
    c.lock = adLockReadOnly;
    c.cursor = adOpenStatic;
    c.open = true;
    const QString key = RelationKey(d_->rows->get(d_->currentRow(), link->parentField));
    const auto it = link->rowsByKey.constFind(key);
    if (it != link->rowsByKey.constEnd())
        for (int r : *it)
            if (c.rows->status[static_cast<size_t>(r)] != RowGone && c.rows->status[static_cast<size_t>(r)] != RowDeleted)
                c.order.push_back(r);
    c.pos = 0;
    c.notify(RecordsetEvent::Opened);
    c.notify(RecordsetEvent::CurrentChanged);
    return Status();
}

Recordset Recordset::Chapter(const QString& field) const
{
    Recordset r;
    TryChapter(field, &r).orThrow();
    return r;
}

int Recordset::Subscribe(RecordsetObserver observer)
{
    const int id = d_->nextObserver++;
    d_->observers.emplace_back(id, std::move(observer));
    return id;
}

void Recordset::Unsubscribe(int id)
{
    auto& o = d_->observers;
    o.erase(std::remove_if(o.begin(), o.end(), [id](const auto& p) { return p.first == id; }), o.end());
}

// ---------------------------------------------------------------------------------------
// Field

const QString& Field::Name() const { return rs_->FieldAt(index_).name; }
const FieldInfo& Field::Info() const { return rs_->FieldAt(index_); }

Value Field::value() const
{
    Value v;
    rs_->TryGet(index_, &v).orThrow();
    return v;
}

Status Field::TryGet(Value* out) const { return rs_->TryGet(index_, out); }

Field& Field::operator=(const Value& v)
{
    rs_->TrySet(index_, v).orThrow();
    return *this;
}

Status Field::TrySet(const Value& v) { return rs_->TrySet(index_, v); }

bool Field::IsChapter() const { return Info().chapter; }

Recordset Field::Chapter() const { return rs_->Chapter(Name()); }

Status AppendBlankRows(Recordset& rs, int total)
{
    // As that many AddNew calls leave it, with observers told once.
    RecordsetImpl& d = *rs.impl();
    const int have = rs.RecordCount();
    if (have < total) {
        if (!d.open)
            return notOpen();
        // The row current before the last AddNew: the one before it, or the current row.
        d.beforeAddNew = total - have > 1 ? d.rows->rowCount() + (total - have) - 2 : d.currentRow();
        const int first = d.rows->addRows(total - have);
        for (int r = first; r < first + (total - have); ++r)
            d.order.push_back(r);
        d.pos = static_cast<int>(d.order.size()) - 1;
        d.onDeleted = false;
        d.notify(RecordsetEvent::RowsChanged);
        d.notify(RecordsetEvent::CurrentChanged);
    }
    if (rs.RecordCount() > 0)
        return rs.TryMoveFirst();
    return Status();
}

} // namespace db
