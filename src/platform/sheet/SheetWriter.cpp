#include "platform/sheet/SheetWriter.h"

#include "platform/text/Text.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>

namespace sheet {

namespace {

// The sheet's text is handed to the compressing thread in blocks of this size; at most
// kQueuedBlocks wait, so the memory stays flat however long the sheet is.
constexpr size_t kBlock = size_t(1) << 20;
constexpr size_t kQueuedBlocks = 4;
constexpr int kSheetLevel = 1;     // the sheet: speed first (a long one is mostly numbers)
// Strings::Mixed: texts of up to this many bytes are shared, until this many different ones are.
constexpr size_t kMixedText = 64;
constexpr size_t kMixedTexts = size_t(1) << 16;
constexpr int kPartLevel = Z_DEFAULT_COMPRESSION;
constexpr std::uint32_t kZipMax = 0xFFFFFFFFu;

// The room a test leaves on the disk (SheetWriter::setDiskRoomForTests); -1: the disk's own.
std::atomic<std::int64_t> gDiskRoom{-1};

// Writes n bytes; false with errno set, on the thread that wrote, when they could not all be
// written (past the room a test leaves, as a full disk fails: ENOSPC).
bool writeBytes(std::FILE* file, const void* data, size_t n)
{
    if (const std::int64_t room = gDiskRoom.load(std::memory_order_relaxed);
        room >= 0 && std::int64_t(ftello(file)) + std::int64_t(n) > room) {
        errno = ENOSPC;
        return false;
    }
    return std::fwrite(data, 1, n, file) == n;
}

// The mistake of a write that failed, with its reason (an errno of the write) when known.
QString writeFailure(int error)
{
    if (error == 0)
        return QStringLiteral("The workbook could not be written.");
    return QStringLiteral("The workbook could not be written: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
}

bool isNumberType(int type)
{
    switch (type) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long:
    case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The days the sheet can hold as dates.
bool sheetDate(const QDate& date) { return date.isValid() && date.year() >= 1900 && date.year() <= 9999; }

void dateEntry(Entry& e, const QDate& date, const QTime& time, bool withTime)
{
    if (!date.isValid())
        return;
    if (!sheetDate(date)) { // before 1900 or after 9999: the sheet keeps it as text
        e.kind = Entry::Kind::Text;
        e.text = text::IsoDate(date);
        return;
    }
    e.kind = withTime ? Entry::Kind::DateTime : Entry::Kind::Date;
    e.number = double(date.toJulianDay());
    if (withTime && time.isValid())
        e.number += time.msecsSinceStartOfDay() / 86400000.0;
    e.numberFormat = withTime ? kDateTime : kShortDate;
}

// The spreadsheet's day number: 1 is 1 January 1900, and the sheet counts a 29 February 1900.
double sheetSerial(double julianDay)
{
    constexpr double kMarch1900 = 2415080; // julian day of 1 March 1900
    return julianDay - (julianDay >= kMarch1900 ? 2415019 : 2415020);
}

// Whether a text may read as a number or a date, from what it starts with past ASCII blanks:
// a digit, a sign, a point or an opening parenthesis; a word that is a month's name or its first
// three letters ("Mar 5, 2024"); or a character of another script (a blank or a digit of its
// own). No other text can, so it is text without being read further, which keeps a long sheet of
// names and codes quick. `at(i)` is the i-th code unit (a UTF-8 byte or a UTF-16 unit), below
// `size`.
template <class At>
bool mayReadAsNumberOrDate(qsizetype size, At at)
{
    static constexpr std::string_view kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                                   "july",    "august",   "september", "october", "november", "december"};
    const auto lower = [](char16_t c) { return char16_t(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c); };
    qsizetype i = 0;
    while (i < size && (at(i) == u' ' || (at(i) >= u'\t' && at(i) <= u'\r')))
        ++i;
    if (i == size)
        return false;
    const char16_t c = at(i);
    if (c >= 0x80 || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'(')
        return true;
    qsizetype end = i;
    while (end < size && lower(at(end)) >= u'a' && lower(at(end)) <= u'z')
        ++end;
    if (end < size && at(end) >= 0x80)  // the word goes on in another script
        return true;
    const qsizetype length = end - i;
    if (length < 3 || length > 9)  // no month's name nor its first three letters
        return false;
    for (const std::string_view month : kMonths) {
        const qsizetype full = qsizetype(month.size());
        if (length != full && length != 3)
            continue;
        qsizetype k = 0;
        while (k < length && lower(at(i + k)) == char16_t(month[k]))
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

bool mayReadAsNumberOrDate(std::string_view utf8)
{
    return mayReadAsNumberOrDate(qsizetype(utf8.size()),
                                 [&utf8](qsizetype i) { return char16_t(static_cast<unsigned char>(utf8[size_t(i)])); });
}

bool mayReadAsNumberOrDate(const QString& text)
{
    return mayReadAsNumberOrDate(text.size(), [&text](qsizetype i) { return char16_t(text[i].unicode()); });
}

// ---- XML text ---------------------------------------------------------------------------

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool needsPreserve(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}

void appendInt(std::string& out, long long n)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

void appendDouble(std::string& out, double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        appendInt(out, static_cast<long long>(v));
        return;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// ---- Cells written in place ----------------------------------------------------------------
// The writers below put a cell's text at a pointer into room made for it beforehand (each says
// how much it may take), which keeps a long sheet's millions of cells quick.

// Most bytes one character of a text takes escaped: "_x001F_".
constexpr size_t kMostEscaped = 7;
// Most bytes a number takes.
constexpr size_t kMostNumber = 32;

template <size_t N>
char* put(char* p, const char (&literal)[N])
{
    std::memcpy(p, literal, N - 1);
    return p + N - 1;
}

char* put(char* p, std::string_view s)
{
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}

char* putInt(char* p, long long n) { return std::to_chars(p, p + 24, n).ptr; }

// The shortest text that reads back as v, as std::to_chars writes it: a whole number as such,
// an amount of up to four decimals worked out at once, any other number by std::to_chars.
char* putDouble(char* p, double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return putInt(p, static_cast<long long>(v));
    // From 0.001 on the fixed form is never longer than the scientific one, so it is
    // std::to_chars' form; the fewest decimals that read back as v are its digits.
    const double magnitude = std::fabs(v);
    if (magnitude >= 1e-3 && magnitude < 1e11) {
        static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
        static constexpr long long kPower[] = {1, 10, 100, 1000, 10000};
        for (int decimals = 1; decimals <= 4; ++decimals) {
            const double scaled = std::nearbyint(magnitude * kScale[decimals]);
            if (scaled / kScale[decimals] != magnitude)
                continue;
            const long long digits = static_cast<long long>(scaled);
            if (v < 0)
                *p++ = '-';
            p = putInt(p, digits / kPower[decimals]);
            *p++ = '.';
            long long fraction = digits % kPower[decimals];
            for (int d = decimals - 1; d >= 0; --d) {
                p[d] = char('0' + fraction % 10);
                fraction /= 10;
            }
            return p + decimals;
        }
    }
    return std::to_chars(p, p + kMostNumber, v).ptr;
}

// ---- A cell's text as XML character data ----------------------------------------------------
// The markup characters go as entities, and every UTF-16 unit that is no character of XML 1.0
// as the sheet's own escape "_xHHHH_", which spreadsheet readers read back as that unit: the
// control characters but TAB and LF, U+FFFE and U+FFFF, and a surrogate that is not half of a
// pair. So does CR, which an XML reader would read back as LF (and CR LF as one LF). An
// underscore that would begin such an escape ("_x" and four hex digits) is written as the
// escape of an underscore, "_x005F_", so that what follows it reads back as it is. Any other
// character goes as it is, a pair of surrogates as the one character it encodes.

// The escape of a unit: "_xHHHH_".
char* putUnitEscape(char* p, unsigned unit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    p[0] = '_';
    p[1] = 'x';
    for (int k = 0; k < 4; ++k)
        p[2 + k] = kHex[(unit >> (12 - 4 * k)) & 0xF];
    p[6] = '_';
    return p + 7;
}

// Whether the underscore at s[i] begins an escape: "_x" and four hex digits.
template <class Unit>
bool beginsEscape(const Unit* s, size_t n, size_t i)
{
    const auto hex = [](Unit u) {
        const auto v = static_cast<std::make_unsigned_t<Unit>>(u);
        return v < 0x80 && isHex(char(v));
    };
    return i + 5 < n && s[i + 1] == Unit('x') && hex(s[i + 2]) && hex(s[i + 3]) && hex(s[i + 4]) && hex(s[i + 5]);
}

// A character as UTF-8; a surrogate's unit on its own in the three-byte form of its value.
char* putUtf8(char* p, char32_t c)
{
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

// A text of UTF-8 as XML character data; at most kMostEscaped bytes a byte. The text is UTF-8,
// except that a surrogate not in a pair may stand in its three-byte form (as cellUtf8 keeps it).
char* putEscaped(char* p, std::string_view s)
{
    size_t start = 0;
    const auto flush = [&](size_t i) {
        std::memcpy(p, s.data() + start, i - start);
        p += i - start;
    };
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x3F && c != '_' && c < 0xED)  // the common case: nothing to escape
            continue;
        if (c >= 0xED) {
            // U+FFFE and U+FFFF (EF BF BE, EF BF BF) and a lone surrogate (ED A0..BF ..).
            const unsigned char c1 = i + 2 < n ? static_cast<unsigned char>(s[i + 1]) : 0;
            const unsigned char c2 = i + 2 < n ? static_cast<unsigned char>(s[i + 2]) : 0;
            if ((c == 0xEF && c1 == 0xBF && c2 >= 0xBE) || (c == 0xED && c1 >= 0xA0)) {
                flush(i);
                p = putUnitEscape(p, unsigned((c & 0x0F) << 12 | (c1 & 0x3F) << 6 | (c2 & 0x3F)));
                i += 2;
                start = i + 1;
            }
            continue;
        }
        switch (c) {
        case '&': flush(i); p = put(p, "&amp;"); break;
        case '<': flush(i); p = put(p, "&lt;"); break;
        case '>': flush(i); p = put(p, "&gt;"); break;
        case '"': flush(i); p = put(p, "&quot;"); break;
        case '\t': case '\n': continue;
        case '_':
            if (!beginsEscape(s.data(), n, i))
                continue;
            flush(i);
            p = put(p, "_x005F_");
            break;
        default:
            if (c >= 0x20)
                continue;
            flush(i);
            p = putUnitEscape(p, c);
        }
        start = i + 1;
    }
    flush(n);
    return p;
}

// The same for a text of UTF-16 units, written as UTF-8; at most kMostEscaped bytes a unit.
char* putEscaped(char* p, QStringView s)
{
    const char16_t* u = s.utf16();
    const size_t n = size_t(s.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            if (c >= 0x3F && c != u'_') {
                *p++ = char(c);
                continue;
            }
            switch (c) {
            case u'&': p = put(p, "&amp;"); break;
            case u'<': p = put(p, "&lt;"); break;
            case u'>': p = put(p, "&gt;"); break;
            case u'"': p = put(p, "&quot;"); break;
            case u'\t': case u'\n': *p++ = char(c); break;
            case u'_': p = beginsEscape(u, n, i) ? put(p, "_x005F_") : put(p, "_"); break;
            default:
                if (c < 0x20)  // CR and the other control characters
                    p = putUnitEscape(p, c);
                else
                    *p++ = char(c);
            }
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            p = putUtf8(p, QChar::surrogateToUcs4(c, u[i + 1]));
            ++i;
        } else if (QChar::isSurrogate(c) || c >= 0xFFFE) {
            p = putUnitEscape(p, c);
        } else {
            p = putUtf8(p, c);
        }
    }
    return p;
}

// Appends a text of UTF-8 as XML character data (putEscaped's rules).
void appendEscaped(std::string& out, std::string_view s)
{
    const size_t at = out.size();
    out.resize(at + kMostEscaped * s.size());
    out.resize(size_t(putEscaped(out.data() + at, s) - out.data()));
}

// A text as UTF-8, as QString::toUtf8 writes it, except that a surrogate not in a pair keeps
// its three-byte form (for putEscaped to write as its escape) where toUtf8 writes "?".
std::string cellUtf8(QStringView s)
{
    std::string out(size_t(s.size()) * 3, '\0');
    char* p = out.data();
    const char16_t* u = s.utf16();
    const size_t n = size_t(s.size());
    for (size_t i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(u[i]) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            p = putUtf8(p, QChar::surrogateToUcs4(u[i], u[i + 1]));
            ++i;
        } else {
            p = putUtf8(p, u[i]);
        }
    }
    out.resize(size_t(p - out.data()));
    return out;
}

bool needsPreserve(QStringView s)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    return !s.isEmpty() && (blank(s.front()) || blank(s.back()));
}

} // namespace

namespace detail {

// Bytes whose room is not cleared as it is made: a block's text is written over at once.
class Bytes {
public:
    Bytes() = default;
    Bytes(Bytes&& o) noexcept : data_(std::move(o.data_)), size_(o.size_), capacity_(o.capacity_)
    {
        o.size_ = o.capacity_ = 0;
    }
    Bytes& operator=(Bytes&& o) noexcept
    {
        data_ = std::move(o.data_);
        size_ = o.size_;
        capacity_ = o.capacity_;
        o.size_ = o.capacity_ = 0;
        return *this;
    }
    char* data() { return data_.get(); }
    const char* data() const { return data_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    // Room for n bytes, what is there kept.
    void reserve(size_t n)
    {
        if (n <= capacity_)
            return;
        std::unique_ptr<char[]> more(new char[n]);
        if (size_)
            std::memcpy(more.get(), data_.get(), size_);
        data_ = std::move(more);
        capacity_ = n;
    }
    // n bytes, the first ones kept and any past them not yet written.
    void resize(size_t n)
    {
        reserve(n);
        size_ = n;
    }
    void clear() { size_ = 0; }

private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// The sheet's text not yet handed over, written in place: room is made before each cell
// (room()), the cell written at the pointer and the end given back (done()).
class TextBlock {
public:
    // Room for n more bytes: where to write them.
    char* room(size_t n)
    {
        if (text_.size() + n > text_.capacity())
            text_.reserve(std::max(text_.capacity() * 2, std::max(text_.size() + n, kBlockRoom)));
        return text_.data() + text_.size();
    }
    void done(char* end) { text_.resize(size_t(end - text_.data())); }
    template <size_t N>
    void append(const char (&literal)[N])
    {
        done(put(room(N - 1), literal));
    }
    size_t size() const { return text_.size(); }
    // The text written, for the compressor; `next` (an empty block to fill next) takes its place.
    Bytes take(Bytes&& next)
    {
        Bytes written = std::move(text_);
        text_ = std::move(next);
        text_.clear();
        text_.reserve(kBlockRoom);
        return written;
    }

    static constexpr size_t kBlockRoom = kBlock + 4096;

private:
    Bytes text_;
};

// The shared string table: each different text once, numbered in the order first given.
class SharedTexts {
public:
    // The number of the text, given one when it is new; -1 for a new text once `most` are held.
    int index(std::string_view text, size_t most)
    {
        if (2 * (entries_.size() + 1) > slots_.size())
            grow();
        const std::uint32_t hash = std::uint32_t(std::hash<std::string_view>()(text));
        const size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = slots_[at];
            if (slot == 0) {
                if (entries_.size() >= most)
                    return -1;
                entries_.push_back({std::uint32_t(bytes_.size()), std::uint32_t(text.size()), hash});
                bytes_.append(text);
                slots_[at] = std::uint32_t(entries_.size());
                return int(entries_.size() - 1);
            }
            const Entry& e = entries_[slot - 1];
            if (e.hash == hash && at_(e) == text)
                return int(slot - 1);
        }
    }
    size_t size() const { return entries_.size(); }
    std::string_view at(size_t i) const { return at_(entries_[i]); }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
        std::uint32_t hash;
    };
    std::string_view at_(const Entry& e) const { return std::string_view(bytes_).substr(e.offset, e.length); }
    void grow()
    {
        std::vector<std::uint32_t> wider(std::max<size_t>(1024, slots_.size() * 2), 0);
        const size_t mask = wider.size() - 1;
        for (size_t i = 0; i < entries_.size(); ++i) {
            size_t at = entries_[i].hash & mask;
            while (wider[at] != 0)
                at = (at + 1) & mask;
            wider[at] = std::uint32_t(i + 1);
        }
        slots_ = std::move(wider);
    }

    std::vector<std::uint32_t> slots_;  // an entry's number plus one; 0: empty
    std::vector<Entry> entries_;
    std::string bytes_;
};

} // namespace detail

namespace {

using detail::TextBlock;

// The file's column width of a width in characters, as the spreadsheet keeps it (with the
// padding of the default font's digits).
double fileWidth(double width)
{
    constexpr double digit = 7;
    constexpr double padding = 5;
    if (width <= 0)
        return 0;
    if (width < 1)
        return int(int(width * (digit + padding) + 0.5) / digit * 256.0) / 256.0;
    return int((int(width * digit + 0.5) + padding) / digit * 256.0) / 256.0;
}

// ---- The zip container -----------------------------------------------------------------

void put16(std::string& b, unsigned v)
{
    b.push_back(char(v & 0xFF));
    b.push_back(char((v >> 8) & 0xFF));
}
void put32(std::string& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

} // namespace

// The writer's parts (named, so that its Impl may hold them).
namespace detail {

struct ZipEntry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0; // of its local header
};

} // namespace detail

namespace {

using detail::ZipEntry;

constexpr unsigned kDosDate = (0 << 9) | (1 << 5) | 1; // 1 January 1980, as the sheet programs write

std::string localHeader(const ZipEntry& e)
{
    std::string b;
    put32(b, 0x04034b50);
    put16(b, 20);    // version needed
    put16(b, 0);     // flags
    put16(b, 8);     // deflate
    put16(b, 0);     // time
    put16(b, kDosDate);
    put32(b, e.crc);
    put32(b, std::uint32_t(e.compressed));
    put32(b, std::uint32_t(e.size));
    put16(b, unsigned(e.name.size()));
    put16(b, 0);
    b += e.name;
    return b;
}

} // namespace

namespace detail {

// One deflate stream into the file: raw (no zlib wrapper), as a zip entry holds it.
class Deflater {
public:
    Deflater(std::FILE* file, int level) : file_(file)
    {
        ok_ = deflateInit2(&z_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        inited_ = ok_;
    }
    ~Deflater()
    {
        if (inited_)
            deflateEnd(&z_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool add(std::string_view data, bool last)
    {
        if (!data.empty()) // (a null buffer would restart the sum)
            crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(data.data()), data.size());
        size_ += data.size();
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z_.avail_in = uInt(data.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            z_.next_out = out_.data();
            z_.avail_out = uInt(out_.size());
            const int rc = deflate(&z_, flush);
            if (rc == Z_STREAM_ERROR)
                return ok_ = false;
            const size_t have = out_.size() - z_.avail_out;
            if (have && !writeBytes(out_.data(), have)) {
                error_ = errno;  // this thread's: the write's own reason
                return ok_ = false;
            }
            written_ += have;
            if (last ? rc == Z_STREAM_END : (z_.avail_in == 0 && z_.avail_out != 0))
                break;
        }
        return ok_;
    }
    bool ok() const { return ok_; }
    // The errno of the write that failed; 0 while none has (or when deflating itself failed).
    int error() const { return error_; }
    std::uint32_t crc() const { return std::uint32_t(crc_); }
    std::uint64_t size() const { return size_; }
    std::uint64_t written() const { return written_; }

private:
    bool writeBytes(const void* data, size_t n) { return sheet::writeBytes(file_, data, n); }

    std::FILE* file_;
    z_stream z_{};
    bool ok_ = false;
    int error_ = 0;
    bool inited_ = false;
    uLong crc_ = crc32_z(0, nullptr, 0);
    std::uint64_t size_ = 0;
    std::uint64_t written_ = 0;
    std::array<Bytef, 1 << 16> out_{};
};

// The sheet's blocks, compressed on up to kCompressors threads at once and written to the file
// in the order given. Each block is a deflate stream of its own, primed with the 32 KB of text
// before it (so the file is hardly larger than one stream's) and ended on a whole byte (a sync
// flush), the last one finished: together they are one valid stream of the whole sheet.
class Compressor {
public:
    Compressor(std::FILE* file, int level) : file_(file), level_(level) {}
    ~Compressor()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            closing_ = true;
            failed_ = failed_ || !finished_;  // given up: nothing more is written
        }
        work_.notify_all();
        room_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable())
                t.join();
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // Hands the block over and gives back an empty one to fill next; waits while kQueuedBlocks
    // wait for a thread.
    void push(Bytes& block) { add(block, false); }
    // The last block: the stream is completed and written, the threads end. False when a write
    // failed.
    bool finish(Bytes& block)
    {
        add(block, true);
        std::unique_lock<std::mutex> lock(m_);
        if (threads_.empty()) {  // a sheet of one block: compressed here
            lock.unlock();
            compressNext();
            lock.lock();
        }
        written_.wait(lock, [this] { return jobs_.empty() || failed_; });
        finished_ = !failed_;
        closing_ = true;
        lock.unlock();
        work_.notify_all();
        for (std::thread& t : threads_)
            if (t.joinable())
                t.join();
        return finished_;
    }
    bool failed()
    {
        std::lock_guard<std::mutex> lock(m_);
        return failed_;
    }
    // The errno of the write that failed (read once failed() or finish() said so); 0 when
    // deflating itself failed.
    int error()
    {
        std::lock_guard<std::mutex> lock(m_);
        return error_;
    }
    // The stream written: the sum (CRC-32) and size of the text, the bytes written.
    std::uint32_t crc() const { return std::uint32_t(crc_); }
    std::uint64_t size() const { return size_; }
    std::uint64_t written() const { return compressed_; }

private:
    static constexpr size_t kWindow = 32768;

    struct Job {
        Bytes text;
        std::string dictionary;  // the text before it, at most kWindow bytes
        Bytes out;
        uLong crc = 0;
        bool last = false;
        bool claimed = false;
        bool done = false;
        bool ok = true;
    };

    // How many threads compress at once: the processors but one, at most three.
    static size_t compressors()
    {
        const unsigned n = std::thread::hardware_concurrency();
        return std::clamp<size_t>(n > 1 ? n - 1 : 1, 1, 3);
    }

    void add(Bytes& block, bool last)
    {
        auto job = std::make_unique<Job>();
        job->last = last;
        job->dictionary.assign(tail_);
        if (block.size() >= kWindow) {
            tail_.assign(block.data() + block.size() - kWindow, kWindow);
        } else {
            tail_.append(block.data(), block.size());
            if (tail_.size() > kWindow)
                tail_.erase(0, tail_.size() - kWindow);
        }
        std::unique_lock<std::mutex> lock(m_);
        // At most kQueuedBlocks wait for a thread, and no more than that again are compressed or
        // wait to be written, so the memory stays flat however long the sheet is.
        room_.wait(lock, [this] { return (waiting() < kQueuedBlocks && jobs_.size() < 2 * kQueuedBlocks) || failed_; });
        job->text = std::move(block);
        block = spare_.empty() ? Bytes() : std::move(spare_.back());
        if (!spare_.empty())
            spare_.pop_back();
        block.clear();
        jobs_.push_back(std::move(job));
        // Another thread while blocks wait and there is room for one; a sheet of one block gets
        // none (finish compresses it).
        const bool another = !last || !threads_.empty();
        if (another && threads_.size() < compressors() && waiting() > idle_)
            threads_.emplace_back([this] { run(); });
        lock.unlock();
        work_.notify_one();
    }

    // The jobs not yet claimed by a thread (under the lock).
    size_t waiting() const
    {
        size_t n = 0;
        for (const auto& job : jobs_)
            n += !job->claimed;
        return n;
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            ++idle_;
            work_.wait(lock, [this] { return closing_ || failed_ || waiting() > 0; });
            --idle_;
            if (failed_ || (closing_ && waiting() == 0))
                return;
            lock.unlock();
            compressNext();
            lock.lock();
        }
    }

    // Claims the first job no thread has, compresses it, then writes every job done at the
    // front, in order.
    void compressNext()
    {
        Job* job = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_);
            for (auto& j : jobs_)
                if (!j->claimed) {
                    job = j.get();
                    job->claimed = true;
                    break;
                }
        }
        if (!job)
            return;
        room_.notify_all();
        job->ok = compress(*job);
        std::unique_lock<std::mutex> lock(m_);
        job->done = true;
        if (!job->ok)
            failed_ = true;
        // The thread that finds the front done writes it (one at a time: under the lock).
        while (!failed_ && !jobs_.empty() && jobs_.front()->done) {
            std::unique_ptr<Job> front = std::move(jobs_.front());
            jobs_.pop_front();
            if (!front->out.empty() && !writeBytes(file_, front->out.data(), front->out.size())) {
                error_ = errno;  // this thread's: the write's own reason
                failed_ = true;
                break;
            }
            crc_ = crc32_combine(crc_, front->crc, z_off_t(front->text.size()));
            size_ += front->text.size();
            compressed_ += front->out.size();
            front->text.clear();
            if (spare_.size() < kQueuedBlocks)
                spare_.push_back(std::move(front->text));
        }
        lock.unlock();
        written_.notify_all();
        room_.notify_all();
    }

    // The job's text as its own deflate stream; false when deflating failed.
    bool compress(Job& job) const
    {
        z_stream z{};
        if (deflateInit2(&z, level_, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        bool ok = job.dictionary.empty()
                  || deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(job.dictionary.data()),
                                          uInt(job.dictionary.size())) == Z_OK;
        job.crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(job.text.data()), job.text.size());
        job.out.resize(deflateBound(&z, uLong(job.text.size())) + 64);
        z.next_in = reinterpret_cast<Bytef*>(job.text.data());
        z.avail_in = uInt(job.text.size());
        const int flush = job.last ? Z_FINISH : Z_SYNC_FLUSH;
        size_t have = 0;
        while (ok) {
            z.next_out = reinterpret_cast<Bytef*>(job.out.data() + have);
            z.avail_out = uInt(job.out.size() - have);
            const int rc = deflate(&z, flush);
            have = job.out.size() - z.avail_out;
            if (rc == Z_STREAM_ERROR) {
                ok = false;
            } else if (job.last ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) {
                break;
            } else if (z.avail_out == 0) {
                job.out.resize(job.out.size() * 2);
            }
        }
        job.out.resize(have);
        deflateEnd(&z);
        return ok;
    }

    std::FILE* file_;
    const int level_;
    std::string tail_;  // the last kWindow bytes handed over
    std::mutex m_;
    std::condition_variable work_;
    std::condition_variable room_;
    std::condition_variable written_;
    std::deque<std::unique_ptr<Job>> jobs_;  // in order: waiting, being compressed, done
    std::vector<Bytes> spare_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool closing_ = false;
    bool finished_ = false;
    bool failed_ = false;
    int error_ = 0;
    uLong crc_ = crc32_z(0, nullptr, 0);
    std::uint64_t size_ = 0;
    std::uint64_t compressed_ = 0;
};

// A part's text deflated (raw, as a zip entry holds it), with the sum of the text.
struct DeflatedPart {
    std::string bytes;
    std::uint32_t crc = 0;
};

// The parts every sheet of the process writes alike, each deflated once: the texts are few
// (the package's and the workbook's parts, the styles of the few kinds of sheet); past
// kMostParts others are deflated each time.
class PartCache {
public:
    // The part of the text; nullptr when it is not kept.
    static std::shared_ptr<const DeflatedPart> deflated(const std::string& text)
    {
        static std::mutex m;
        static std::map<std::string, std::shared_ptr<const DeflatedPart>> parts;
        std::lock_guard<std::mutex> lock(m);
        if (const auto it = parts.find(text); it != parts.end())
            return it->second;
        if (parts.size() >= kMostParts)
            return nullptr;
        auto part = std::make_shared<DeflatedPart>();
        if (!deflate(text, part.get()))
            return nullptr;
        parts.emplace(text, part);
        return part;
    }

private:
    static constexpr size_t kMostParts = 64;

    static bool deflate(const std::string& text, DeflatedPart* part)
    {
        z_stream z{};
        if (deflateInit2(&z, kPartLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        part->bytes.resize(deflateBound(&z, uLong(text.size())) + 64);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = uInt(text.size());
        z.next_out = reinterpret_cast<Bytef*>(part->bytes.data());
        z.avail_out = uInt(part->bytes.size());
        const bool ok = ::deflate(&z, Z_FINISH) == Z_STREAM_END;
        part->bytes.resize(part->bytes.size() - z.avail_out);
        deflateEnd(&z);
        part->crc = std::uint32_t(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()), text.size()));
        return ok;
    }
};

} // namespace detail

namespace {

using detail::Compressor;
using detail::DeflatedPart;
using detail::Deflater;
using detail::PartCache;

const char* const kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
const char* const kSharedStringsType =
    "<Override PartName=\"/xl/sharedStrings.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
const char* const kRootRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char* const kWorkbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<bookViews><workbookView activeTab=\"0\"/></bookViews>"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* const kWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>";
const char* const kSharedStringsRel =
    "<Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/>";
const char* const kSheetStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">";
// The room kept for the selection, which is known only when the sheet is complete.
const char* const kWidestSelection = "<selection activeCell=\"XFD1048576\" sqref=\"XFD1048576\"/>";

} // namespace

QColor paletteColor(int index)
{
    static const QRgb palette[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                   0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
    if (index < 1 || index > int(std::size(palette)))
        return QColor();
    return QColor::fromRgb(palette[index - 1]);
}

QString CellText(const QString& text)
{
    if (text.size() <= kMaxText)
        return text;
    const qsizetype kept = text.at(kMaxText - 1).isHighSurrogate() ? kMaxText - 1 : kMaxText;
    return text.left(kept);
}

Entry ReadEntry(const QVariant& value)
{
    Entry e;
    const int type = value.metaType().id();
    if (!value.isValid() || value.isNull())
        return e;
    if (type == QMetaType::Bool) {
        e.kind = Entry::Kind::Bool;
        e.number = value.toBool() ? 1 : 0;
    } else if (isNumberType(type)) {
        e.kind = Entry::Kind::Number;
        e.number = value.toDouble();
        e.finite = std::isfinite(e.number);
    } else if (type == QMetaType::QDate) {
        dateEntry(e, value.toDate(), QTime(0, 0), false);
    } else if (type == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        dateEntry(e, dateTime.date(), dateTime.time(), dateTime.time() != QTime(0, 0));
    } else {
        return ReadTextEntry(value.toString());
    }
    return e;
}

Entry ReadTextEntry(const QString& s)
{
    Entry e;
    if (s.isEmpty())
        return e;
    if (const std::optional<double> number = text::CDbl(s); number && std::isfinite(*number)) {
        e.kind = Entry::Kind::Number;
        e.number = *number;
        if (s.contains(QLatin1Char(',')))
            e.numberFormat = s.contains(QLatin1Char('.')) ? kThousandsCents : kThousands;
    } else if (const std::optional<QDate> date = text::ParseDate(s, text::DateOrder::DayFirst); date && sheetDate(*date)) {
        dateEntry(e, *date, QTime(0, 0), false);
    } else if (const std::optional<QDateTime> stamp = text::FromIsoDateTime(s.trimmed());
               stamp && sheetDate(stamp->date())) {
        dateEntry(e, stamp->date(), stamp->time(), stamp->time() != QTime(0, 0));
    } else {
        e.kind = Entry::Kind::Text;
        e.text = CellText(s);
    }
    return e;
}


// ---- SheetWriter ---------------------------------------------------------------------------

struct SheetWriter::Impl {
    QString path;
    QString partName;
    std::FILE* file = nullptr;
    Strings strings = Strings::Inline;
    QString error;
    bool finished = false;

    std::vector<CellStyle> styles{CellStyle()};
    struct Xf {
        StyleId style;
        std::uint8_t numberFormat;
    };
    std::vector<Xf> xfs{{0, 0}};
    std::map<int, double> widths;

    std::vector<ZipEntry> entries;
    std::unique_ptr<Compressor> compressor;
    std::uint64_t headOffset = 0; // where the sheet's head lies in the file
    std::string head;             // its text, the selection's room still blank
    size_t selectionAt = 0;
    TextBlock block;              // the sheet's text not yet handed over
    detail::Bytes spare;          // an empty block to fill after it
    std::vector<std::string> columnNames;
    char rowDigits[12] = {};      // the number of the row being written, as text
    size_t rowDigitCount = 0;
    detail::SharedTexts shared;

    int selectedRow = 0; // select(), when given
    int selectedColumn = 0;
    int row = 0;       // the row being written (0 before the first cell)
    int column = 0;    // its last column written
    int written = 0;   // the column of its last cell in the text (0: none yet)
    bool rowOpen = false;
    bool started = false;

    void record(const QString& mistake)
    {
        if (error.isEmpty())
            error = mistake;
    }

    int xf(StyleId style, std::uint8_t numberFormat)
    {
        if (style == 0 && numberFormat == 0)
            return 0;
        for (size_t i = 1; i < xfs.size(); ++i)
            if (xfs[i].style == style && xfs[i].numberFormat == numberFormat)
                return int(i);
        xfs.push_back({style, numberFormat});
        return int(xfs.size() - 1);
    }

    const std::string& name(int c)
    {
        if (size_t(c) >= columnNames.size())
            columnNames.resize(size_t(c) + 1);
        std::string& n = columnNames[size_t(c)];
        if (n.empty())
            n = columnName(c).toStdString();
        return n;
    }

    bool writeFile(const void* data, size_t n)
    {
        if (n && !writeBytes(file, data, n)) {
            record(writeFailure(errno));
            return false;
        }
        return true;
    }

    // The parts before the sheet, then the sheet's head in stored blocks of the deflate stream
    // (rewritten once the selection is known), then the compressed rows.
    void start()
    {
        started = true;
        addSharedPart("[Content_Types].xml", std::string(kContentTypes) + (strings != Strings::Inline ? kSharedStringsType : "")
                                           + "</Types>");
        addSharedPart("_rels/.rels", kRootRels);
        head = kSheetStart;
        selectionAt = head.size();
        head.append(std::strlen(kWidestSelection), ' ');
        head += "</sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
        if (!widths.empty()) {
            head += "<cols>";
            for (auto it = widths.begin(); it != widths.end();) {
                auto end = it;
                while (std::next(end) != widths.end() && std::next(end)->first == end->first + 1
                       && std::next(end)->second == it->second)
                    ++end;
                head += "<col min=\"" + std::to_string(it->first) + "\" max=\"" + std::to_string(end->first)
                        + "\" width=\"";
                appendDouble(head, fileWidth(it->second));
                head += it->second == 0 ? "\" hidden=\"1\" customWidth=\"1\"/>" : "\" customWidth=\"1\"/>";
                it = std::next(end);
            }
            head += "</cols>";
        }
        head += "<sheetData>";

        ZipEntry sheet;
        sheet.name = "xl/worksheets/sheet1.xml";
        sheet.offset = std::uint64_t(ftello(file));
        const std::string local = localHeader(sheet);
        if (!writeFile(local.data(), local.size()))
            return;
        headOffset = sheet.offset + local.size();
        entries.push_back(sheet);
        const std::string stored = storedHead();
        if (!writeFile(stored.data(), stored.size()))
            return;
        compressor = std::make_unique<Compressor>(file, kSheetLevel);
        (void)block.room(TextBlock::kBlockRoom);
    }

    std::string storedHead() const
    {
        std::string b;
        for (size_t at = 0; at < head.size();) {
            const size_t n = std::min<size_t>(head.size() - at, 0xFFFF);
            b.push_back(0); // not the last block, stored
            put16(b, unsigned(n));
            put16(b, unsigned(~n & 0xFFFF));
            b.append(head, at, n);
            at += n;
        }
        return b;
    }

    // A part that the sheets of a process share (the package's, the workbook's, most sheets'
    // styles): deflated once (PartCache) and copied.
    void addSharedPart(const char* partName, const std::string& text)
    {
        const std::shared_ptr<const DeflatedPart> part = PartCache::deflated(text);
        if (!part) {
            addPart(partName, text);
            return;
        }
        ZipEntry e;
        e.name = partName;
        e.offset = std::uint64_t(ftello(file));
        e.crc = part->crc;
        e.size = text.size();
        e.compressed = part->bytes.size();
        const std::string local = localHeader(e);
        if (!writeFile(local.data(), local.size()) || !writeFile(part->bytes.data(), part->bytes.size()))
            return;
        entries.push_back(e);
    }

    void addPart(const char* partName, const std::string& text, int level = kPartLevel)
    {
        ZipEntry e;
        e.name = partName;
        e.offset = std::uint64_t(ftello(file));
        const std::string placeholder = localHeader(e);
        if (!writeFile(placeholder.data(), placeholder.size()))
            return;
        Deflater z(file, level);
        if (!z.add(text, true)) {
            record(writeFailure(z.error()));
            return;
        }
        e.crc = z.crc();
        e.size = z.size();
        e.compressed = z.written();
        const off_t end = ftello(file);
        fseeko(file, off_t(e.offset), SEEK_SET);
        const std::string local = localHeader(e);
        writeFile(local.data(), local.size());
        fseeko(file, end, SEEK_SET);
        entries.push_back(e);
    }

    // The position of the next cell; false (with the mistake kept) when it cannot go there.
    bool place(int r, int c)
    {
        if (!error.isEmpty())
            return false;
        if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns) {
            record(QStringLiteral("The cell at row %1, column %2 lies outside the sheet.").arg(r).arg(c));
            return false;
        }
        if (r < row || (r == row && c <= column)) {
            record(QStringLiteral("The cell %1%2 comes after a cell to its right or below it.").arg(columnName(c)).arg(r));
            return false;
        }
        if (!started)
            start();
        if (r != row) {
            if (rowOpen)
                block.append("</row>");
            rowOpen = false;
            row = r;
            rowDigitCount = size_t(putInt(rowDigits, r) - rowDigits);
            written = 0;
        }
        column = c;
        return error.isEmpty();
    }

    // Most bytes open() writes.
    static constexpr size_t kMostOpen = 64;

    // Opens the cell's element at p: <c r="B5" s="2"  (the row's element first when it is new).
    // A cell just right of the row's last one written (or in column A, the row's first) goes
    // without its reference, which is then its place: the sheet's text is a third shorter, and
    // quicker to compress.
    char* open(char* p, int c, int style)
    {
        if (!rowOpen) {
            p = put(p, "<row r=\"");
            p = put(p, std::string_view(rowDigits, rowDigitCount));
            p = put(p, "\">");
            rowOpen = true;
        }
        if (c == written + 1) {
            p = put(p, "<c");
        } else {
            p = put(p, "<c r=\"");
            p = put(p, name(c));
            p = put(p, std::string_view(rowDigits, rowDigitCount));
            *p++ = '"';
        }
        written = c;
        if (style) {
            p = put(p, " s=\"");
            p = putInt(p, style);
            *p++ = '"';
        }
        return p;
    }

    // A cell of no value: <c r="B5" s="2"/> and the like, `rest` closing it.
    template <size_t N>
    void cell(int c, int style, const char (&rest)[N])
    {
        block.done(put(open(block.room(kMostOpen + N), c, style), rest));
        flush();
    }

    void flush()
    {
        if (block.size() >= kBlock) {
            detail::Bytes full = block.take(std::move(spare));
            compressor->push(full);
            spare = std::move(full);  // the empty block the compressor gave back, for the next
            if (compressor->failed())
                record(writeFailure(compressor->error()));
        }
    }

    void number(int r, int c, double value, StyleId style, std::uint8_t numberFormat)
    {
        if (!std::isfinite(value)) {
            record(QStringLiteral("The cell %1%2 cannot hold the value %3.").arg(columnName(c)).arg(r).arg(value));
            return;
        }
        const int s = xf(style, numberFormat);
        char* p = open(block.room(kMostOpen + kMostNumber + 16), c, s);
        p = put(p, "><v>");
        p = putDouble(p, value);
        block.done(put(p, "</v></c>"));
        flush();
    }

    void text(int r, int c, std::string_view utf8, StyleId style)
    {
        (void)r;
        const int s = xf(style, 0);
        const int index = strings == Strings::Shared                                ? shared.index(utf8, SIZE_MAX)
                          : strings == Strings::Mixed && utf8.size() <= kMixedText ? shared.index(utf8, kMixedTexts)
                                                                                   : -1;
        if (index >= 0) {
            char* p = open(block.room(kMostOpen + 40), c, s);
            p = put(p, " t=\"s\"><v>");
            p = putInt(p, index);
            block.done(put(p, "</v></c>"));
        } else {
            char* p = open(block.room(kMostOpen + 64 + kMostEscaped * utf8.size()), c, s);
            p = needsPreserve(utf8) ? put(p, " t=\"inlineStr\"><is><t xml:space=\"preserve\">")
                                    : put(p, " t=\"inlineStr\"><is><t>");
            p = putEscaped(p, utf8);
            block.done(put(p, "</t></is></c>"));
        }
        flush();
    }

    // The same for a text of UTF-16 units that a cell holds whole; false, and nothing written,
    // when it is written through its UTF-8 instead (a shared string).
    bool text(int c, QStringView utf16, StyleId style)
    {
        if (strings == Strings::Shared || (strings == Strings::Mixed && size_t(utf16.size()) <= kMixedText))
            return false;
        const int s = xf(style, 0);
        char* p = open(block.room(kMostOpen + 64 + kMostEscaped * size_t(utf16.size())), c, s);
        p = needsPreserve(utf16) ? put(p, " t=\"inlineStr\"><is><t xml:space=\"preserve\">")
                                 : put(p, " t=\"inlineStr\"><is><t>");
        p = putEscaped(p, utf16);
        block.done(put(p, "</t></is></c>"));
        flush();
        return true;
    }

    bool finishFile()
    {
        if (!started)
            start();
        if (!error.isEmpty())
            return false;
        if (rowOpen)
            block.append("</row>");
        block.append("</sheetData></worksheet>");
        detail::Bytes last = block.take(detail::Bytes());
        if (!compressor->finish(last)) {
            record(writeFailure(compressor->error()));
            return false;
        }
        // The head with its selection, in the room kept for it.
        if (selectedRow > 0 || row > 0) {
            const std::string cell = selectedRow > 0 ? name(selectedColumn) + std::to_string(selectedRow)
                                                     : name(column) + std::to_string(row);
            const std::string selection = "<selection activeCell=\"" + cell + "\" sqref=\"" + cell + "\"/>";
            head.replace(selectionAt, selection.size(), selection);
        }
        const std::string stored = storedHead();
        ZipEntry& sheet = entries.back();
        const Compressor& body = *compressor;
        sheet.size = head.size() + body.size();
        sheet.compressed = stored.size() + body.written();
        const uLong headCrc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(head.data()), head.size());
        sheet.crc = std::uint32_t(crc32_combine(headCrc, body.crc(), z_off_t(body.size())));
        if (sheet.size > kZipMax || sheet.compressed > kZipMax) {
            record(QStringLiteral("The sheet is too large for a workbook."));
            return false;
        }
        const off_t end = ftello(file);
        fseeko(file, off_t(sheet.offset), SEEK_SET);
        const std::string local = localHeader(sheet);
        if (!writeFile(local.data(), local.size()) || !writeFile(stored.data(), stored.size()))
            return false;
        fseeko(file, end, SEEK_SET);

        addSharedPart("xl/workbook.xml", kWorkbook);
        addSharedPart("xl/_rels/workbook.xml.rels",
                std::string(kWorkbookRels) + (strings != Strings::Inline ? kSharedStringsRel : "") + "</Relationships>");
        addSharedPart("xl/styles.xml", stylesXml());
        if (strings != Strings::Inline)
            addPart("xl/sharedStrings.xml", sharedStringsXml(), kSheetLevel);  // a long sheet's may be long
        if (!error.isEmpty())
            return false;
        return writeDirectory();
    }

    std::string stylesXml() const
    {
        std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        x += "<fonts count=\"" + std::to_string(styles.size()) + "\">";
        for (const CellStyle& s : styles) {
            x += "<font>";
            if (s.bold)
                x += "<b/>";
            x += "<sz val=\"11\"/>";
            if (s.color.isValid()) {
                char rgb[40];
                std::snprintf(rgb, sizeof rgb, "<color rgb=\"FF%06X\"/>", unsigned(s.color.rgb() & 0xFFFFFF));
                x += rgb;
            }
            x += "<name val=\"Calibri\"/><family val=\"2\"/></font>";
        }
        x += "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
             "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
        x += "<cellXfs count=\"" + std::to_string(xfs.size()) + "\">";
        for (const Xf& f : xfs) {
            x += "<xf numFmtId=\"" + std::to_string(f.numberFormat) + "\" fontId=\"" + std::to_string(f.style)
                 + "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
            if (f.numberFormat)
                x += " applyNumberFormat=\"1\"";
            if (f.style)
                x += " applyFont=\"1\"";
            x += "/>";
        }
        x += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
             "</styleSheet>";
        return x;
    }

    std::string sharedStringsXml() const
    {
        std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"";
        x += std::to_string(shared.size()) + "\" uniqueCount=\"" + std::to_string(shared.size()) + "\">";
        for (size_t i = 0; i < shared.size(); ++i) {
            const std::string_view s = shared.at(i);
            x += needsPreserve(s) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
            appendEscaped(x, s);
            x += "</t></si>";
        }
        x += "</sst>";
        return x;
    }

    bool writeDirectory()
    {
        const std::uint64_t at = std::uint64_t(ftello(file));
        std::string b;
        for (const ZipEntry& e : entries) {
            put32(b, 0x02014b50);
            put16(b, 20); // made by
            put16(b, 20); // needed
            put16(b, 0);
            put16(b, 8);
            put16(b, 0);
            put16(b, kDosDate);
            put32(b, e.crc);
            put32(b, std::uint32_t(e.compressed));
            put32(b, std::uint32_t(e.size));
            put16(b, unsigned(e.name.size()));
            put16(b, 0); // extra
            put16(b, 0); // comment
            put16(b, 0); // disk
            put16(b, 0); // internal attributes
            put32(b, 0); // external attributes
            put32(b, std::uint32_t(e.offset));
            b += e.name;
        }
        const std::uint32_t directory = std::uint32_t(b.size());
        put32(b, 0x06054b50);
        put16(b, 0);
        put16(b, 0);
        put16(b, unsigned(entries.size()));
        put16(b, unsigned(entries.size()));
        put32(b, directory);
        put32(b, std::uint32_t(at));
        put16(b, 0);
        if (at + b.size() > kZipMax) {
            record(QStringLiteral("The sheet is too large for a workbook."));
            return false;
        }
        return writeFile(b.data(), b.size());
    }
};

SheetWriter::SheetWriter(const QString& path, Strings strings) : d_(std::make_unique<Impl>())
{
    d_->path = path;
    d_->strings = strings;
    // Written under a new name next to the target, then renamed over it: the file at path is
    // either the complete workbook or what it was before.
    const QFileInfo target(path);
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    part.setAutoRemove(false);
    if (!part.open()) {
        d_->record(QStringLiteral("The workbook cannot be written in \"%1\": %2")
                       .arg(QDir::toNativeSeparators(target.absolutePath()), part.errorString()));
        return;
    }
    d_->partName = part.fileName();
    part.close();
    d_->file = std::fopen(QFile::encodeName(d_->partName).constData(), "wb");
    if (!d_->file)
        d_->record(QStringLiteral("The workbook cannot be written in \"%1\": %2")
                       .arg(QDir::toNativeSeparators(target.absolutePath()), QString::fromLocal8Bit(std::strerror(errno))));
}

SheetWriter::~SheetWriter()
{
    d_->compressor.reset();
    if (d_->file)
        std::fclose(d_->file);
    if (!d_->finished && !d_->partName.isEmpty())
        QFile::remove(d_->partName);
}

QString SheetWriter::errorText() const { return d_->error; }
bool SheetWriter::failed() const { return !d_->error.isEmpty(); }

std::optional<std::pair<int, int>> ColumnRange(const QString& columns)
{
    const QStringList ends = columns.split(QLatin1Char(':'));
    const int first = ends.size() <= 2 ? SheetWriter::columnNumber(ends.first()) : 0;
    const int last = ends.size() == 2 ? SheetWriter::columnNumber(ends.last()) : first;
    if (first == 0 || last == 0)
        return std::nullopt;
    return std::make_pair(std::min(first, last), std::max(first, last));
}

QString ColumnWidthMistake(int firstColumn, int lastColumn, double width)
{
    if (firstColumn < 1 || lastColumn > kMaxColumns || firstColumn > lastColumn)
        return QStringLiteral("Columns %1 to %2 are not columns of the sheet.").arg(firstColumn).arg(lastColumn);
    if (!(width >= 0 && width <= kMaxColumnWidth))
        return QStringLiteral("%1 is not a column width.").arg(width);
    return QString();
}

void SheetWriter::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    if (failed())
        return;
    if (d_->started) {
        d_->record(QStringLiteral("Column widths are set before the first cell."));
        return;
    }
    if (const QString mistake = ColumnWidthMistake(firstColumn, lastColumn, width); !mistake.isEmpty()) {
        d_->record(mistake);
        return;
    }
    for (int column = firstColumn; column <= lastColumn; ++column)
        d_->widths[column] = width;
}

void SheetWriter::setColumnWidth(const QString& columns, double width)
{
    const std::optional<std::pair<int, int>> range = ColumnRange(columns);
    if (!range) {
        d_->record(QStringLiteral("\"%1\" is not a range of columns.").arg(columns));
        return;
    }
    setColumnWidth(range->first, range->second, width);
}

StyleId SheetWriter::style(const CellStyle& style)
{
    const auto same = [&](const CellStyle& s) {
        return s.bold == style.bold && s.color.isValid() == style.color.isValid()
               && (!s.color.isValid() || (s.color.rgb() & 0xFFFFFF) == (style.color.rgb() & 0xFFFFFF));
    };
    const auto it = std::find_if(d_->styles.begin(), d_->styles.end(), same);
    if (it != d_->styles.end())
        return StyleId(it - d_->styles.begin());
    d_->styles.push_back(style);
    return StyleId(d_->styles.size() - 1);
}

void SheetWriter::writeEntry(int row, int column, const Entry& e, StyleId style)
{
    switch (e.kind) {
    case Entry::Kind::Empty: writeEmpty(row, column, style); return;
    case Entry::Kind::Bool: writeBool(row, column, e.number != 0, style); return;
    case Entry::Kind::Text: writeText(row, column, e.text, style); return;
    case Entry::Kind::Date:
    case Entry::Kind::DateTime:
        if (d_->place(row, column))
            d_->number(row, column, sheetSerial(e.number), style, e.numberFormat);
        return;
    case Entry::Kind::Number:
        if (!e.finite) {
            if (d_->place(row, column))
                d_->number(row, column, e.number, style, 0); // names the mistake
            return;
        }
        writeNumber(row, column, e.number, style, e.numberFormat);
        return;
    }
}

void SheetWriter::writeValue(int row, int column, const QVariant& value, StyleId style)
{
    writeEntry(row, column, ReadEntry(value), style);
}

void SheetWriter::writeTypedText(int row, int column, std::string_view utf8, StyleId style)
{
    if (!mayReadAsNumberOrDate(utf8)) {
        writeText(row, column, utf8, style);
        return;
    }
    writeEntry(row, column, ReadTextEntry(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))), style);
}

void SheetWriter::writeTypedText(int row, int column, const QString& text, StyleId style)
{
    if (!mayReadAsNumberOrDate(text)) {
        writeText(row, column, text, style);
        return;
    }
    writeEntry(row, column, ReadTextEntry(text), style);
}

void SheetWriter::writeNumber(int row, int column, double value, StyleId style, std::uint8_t numberFormat)
{
    if (d_->place(row, column))
        d_->number(row, column, value, style, numberFormat);
}

void SheetWriter::writeBool(int row, int column, bool value, StyleId style)
{
    if (!d_->place(row, column))
        return;
    if (value)
        d_->cell(column, d_->xf(style, 0), " t=\"b\"><v>1</v></c>");
    else
        d_->cell(column, d_->xf(style, 0), " t=\"b\"><v>0</v></c>");
}

void SheetWriter::writeText(int row, int column, std::string_view utf8, StyleId style)
{
    if (utf8.empty()) {
        writeEmpty(row, column, style);
        return;
    }
    if (!d_->place(row, column))
        return;
    // Fewer bytes than a cell holds characters: nothing to cut. Bytes that are not UTF-8 are
    // written as a text of them reads (each bad sequence a replacement character).
    if (utf8.size() <= size_t(kMaxText) && QByteArrayView(utf8.data(), qsizetype(utf8.size())).isValidUtf8()) {
        d_->text(row, column, utf8, style);
        return;
    }
    const QByteArray kept = CellText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))).toUtf8();
    d_->text(row, column, std::string_view(kept.constData(), size_t(kept.size())), style);
}

void SheetWriter::writeText(int row, int column, const QString& text, StyleId style)
{
    if (text.isEmpty()) {
        writeEmpty(row, column, style);
        return;
    }
    if (!d_->place(row, column))
        return;
    if (text.size() <= kMaxText && d_->text(column, QStringView(text), style))
        return;
    d_->text(row, column, cellUtf8(CellText(text)), style);
}

void SheetWriter::writeDate(int row, int column, const QDate& date, StyleId style)
{
    if (sheetDate(date)) {  // the common case: its day number at once
        if (d_->place(row, column))
            d_->number(row, column, sheetSerial(double(date.toJulianDay())), style, kShortDate);
        return;
    }
    Entry e;
    dateEntry(e, date, QTime(0, 0), false);
    writeEntry(row, column, e, style);
}

void SheetWriter::writeDateTime(int row, int column, const QDateTime& dateTime, StyleId style)
{
    Entry e;
    dateEntry(e, dateTime.date(), dateTime.time(), dateTime.time() != QTime(0, 0));
    writeEntry(row, column, e, style);
}

void SheetWriter::writeDay(int row, int column, double julianDay, bool withTime, StyleId style)
{
    constexpr double kFirst = 2415021;  // 1 January 1900
    constexpr double kAfter = 5373484;  // 1 January 10000
    if (julianDay >= kFirst && julianDay < kAfter) {
        if (d_->place(row, column))
            d_->number(row, column, sheetSerial(julianDay), style, withTime ? kDateTime : kShortDate);
        return;
    }
    const double day = std::floor(julianDay);
    const QDate date = QDate::fromJulianDay(qint64(day));
    if (!withTime)
        writeDate(row, column, date, style);
    else
        writeDateTime(row, column, QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(std::lround((julianDay - day) * 86400000.0)) % 86400000)), style);
}

void SheetWriter::writeEmpty(int row, int column, StyleId style)
{
    if (!d_->place(row, column))
        return;
    if (style == 0)
        return;
    d_->cell(column, d_->xf(style, 0), "/>");
}

void SheetWriter::select(int row, int column)
{
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
        d_->record(QStringLiteral("The cell at row %1, column %2 lies outside the sheet.").arg(row).arg(column));
        return;
    }
    d_->selectedRow = row;
    d_->selectedColumn = column;
}

bool SheetWriter::finish(QString* error)
{
    auto fail = [&] {
        if (error)
            *error = d_->error;
        d_->compressor.reset();
        if (d_->file)
            std::fclose(d_->file);
        d_->file = nullptr;
        if (!d_->partName.isEmpty())
            QFile::remove(d_->partName);
        d_->partName.clear();
        return false;
    };
    if (d_->finished || !d_->file) {
        d_->record(QStringLiteral("The workbook is already complete."));
        return fail();
    }
    if (!d_->finishFile())
        return fail();
    d_->compressor.reset();
    const bool closed = std::fclose(d_->file) == 0;
    d_->file = nullptr;
    if (!closed) {
        d_->record(writeFailure(errno));
        return fail();
    }
    const QFileInfo target(d_->path);
    if (std::rename(QFile::encodeName(d_->partName).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        d_->record(QStringLiteral("The workbook could not be saved as \"%1\": %2")
                       .arg(QDir::toNativeSeparators(target.absoluteFilePath()), QString::fromLocal8Bit(std::strerror(errno))));
        return fail();
    }
    d_->finished = true;
    return true;
}

void SheetWriter::setDiskRoomForTests(std::optional<std::int64_t> bytes)
{
    gDiskRoom.store(bytes ? std::max<std::int64_t>(0, *bytes) : -1, std::memory_order_relaxed);
}

QString SheetWriter::columnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar('A' + (n - 1) % 26));
    return name;
}

int SheetWriter::columnNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            return 0;
        column = column * 26 + (u - 'A' + 1);
    }
    return column <= kMaxColumns ? column : 0;
}

} // namespace sheet
