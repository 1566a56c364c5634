#include "platform/sheet/SheetWriter.h"

#include "platform/text/Text.h"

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
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace sheet {

namespace {

// The sheet's text is handed to the compressing thread in blocks of this size; at most
// kQueuedBlocks wait, so the memory stays flat however long the sheet is.
constexpr size_t kBlock = size_t(1) << 20;
constexpr size_t kQueuedBlocks = 4;
constexpr int kSheetLevel = 1;     // the sheet: speed first (a long one is mostly numbers)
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
    static constexpr const char* kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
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
    for (const char* month : kMonths) {
        const qsizetype full = qsizetype(std::strlen(month));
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

// Appends a text as XML character data: markup characters as entities, control characters
// (which XML cannot hold) and an underscore that would read as such an escape in the sheet's
// own "_xHHHH_" form.
void appendEscaped(std::string& out, std::string_view s)
{
    size_t start = 0;
    const auto flush = [&](size_t i) { out.append(s.data() + start, i - start); };
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x3F && c != '_')  // the common case: nothing to escape
            continue;
        const char* entity = nullptr;
        char code[8];
        switch (c) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        case '\t': case '\n': case '\r': continue;
        case '_':
            if (i + 6 < s.size() && s[i + 1] == 'x' && isHex(s[i + 2]) && isHex(s[i + 3]) && isHex(s[i + 4])
                && isHex(s[i + 5]) && s[i + 6] == '_')
                entity = "_x005F_";
            break;
        default:
            if (c < 0x20) {
                std::snprintf(code, sizeof code, "_x%04X_", unsigned(c));
                entity = code;
            }
        }
        if (!entity)
            continue;
        flush(i);
        out.append(entity);
        start = i + 1;
    }
    flush(s.size());
}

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

// The sheet's blocks, compressed on a thread of their own in the order given.
class Compressor {
public:
    Compressor(std::FILE* file, int level) : deflater_(file, level), thread_([this] { run(); }) {}
    ~Compressor()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            closing_ = true;
            queue_.clear(); // given up: what waits is dropped
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // Hands the block over and gives back an empty one to fill next; waits while the thread is
    // kQueuedBlocks behind.
    void push(std::string& block)
    {
        std::unique_lock<std::mutex> lock(m_);
        room_.wait(lock, [this] { return queue_.size() < kQueuedBlocks || failed_; });
        queue_.push_back(std::move(block));
        block = spare_.empty() ? std::string() : std::move(spare_.back());
        if (!spare_.empty())
            spare_.pop_back();
        block.clear();
        lock.unlock();
        cv_.notify_all();
    }
    // The last block: the stream is completed, the thread ends. False when a write failed.
    bool finish(std::string& block)
    {
        push(block);
        {
            std::lock_guard<std::mutex> lock(m_);
            closing_ = true;
            finishing_ = true;
        }
        cv_.notify_all();
        thread_.join();
        return deflater_.ok() && !failed_;
    }
    bool failed()
    {
        std::lock_guard<std::mutex> lock(m_);
        return failed_;
    }
    // The errno of the thread's write that failed (read once failed() or finish() said so).
    int error()
    {
        std::lock_guard<std::mutex> lock(m_);
        return deflater_.error();
    }
    const Deflater& stream() const { return deflater_; }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return !queue_.empty() || closing_; });
            if (queue_.empty()) {
                if (finishing_ && !failed_)
                    failed_ = !deflater_.add({}, true);
                return;
            }
            std::string block = std::move(queue_.front());
            queue_.pop_front();
            const bool last = queue_.empty() && finishing_;
            lock.unlock();
            room_.notify_all();
            const bool skip = failedSeen_;
            const bool ok = skip || deflater_.add(block, last);
            lock.lock();
            if (!ok)
                failed_ = failedSeen_ = true;
            if (last) {
                finishing_ = false; // completed with this block
                closing_ = true;
            }
            block.clear();
            if (spare_.size() < kQueuedBlocks)
                spare_.push_back(std::move(block));
            room_.notify_all();
        }
    }

    Deflater deflater_;
    std::mutex m_;
    std::condition_variable cv_;
    std::condition_variable room_;
    std::deque<std::string> queue_;
    std::vector<std::string> spare_;
    bool closing_ = false;
    bool finishing_ = false;
    bool failed_ = false;
    bool failedSeen_ = false; // failed_ as the thread last saw it (read without the lock)
    std::thread thread_;
};

} // namespace detail

namespace {

using detail::Compressor;
using detail::Deflater;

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
    } else if (const std::optional<QDate> date = text::ParseDate(s); date && sheetDate(*date)) {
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
    std::string block;            // the sheet's text not yet handed over
    std::vector<std::string> columnNames;
    std::unordered_map<std::string, int> shared;
    std::vector<const std::string*> sharedOrder;

    int selectedRow = 0; // select(), when given
    int selectedColumn = 0;
    int row = 0;       // the row being written (0 before the first cell)
    int column = 0;    // its last column written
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
        addPart("[Content_Types].xml", std::string(kContentTypes) + (strings == Strings::Shared ? kSharedStringsType : "")
                                           + "</Types>");
        addPart("_rels/.rels", kRootRels);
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
        block.reserve(kBlock + 4096);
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

    void addPart(const char* partName, const std::string& text)
    {
        ZipEntry e;
        e.name = partName;
        e.offset = std::uint64_t(ftello(file));
        const std::string placeholder = localHeader(e);
        if (!writeFile(placeholder.data(), placeholder.size()))
            return;
        Deflater z(file, kPartLevel);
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
                block += "</row>";
            rowOpen = false;
            row = r;
        }
        column = c;
        return error.isEmpty();
    }

    // Opens the cell's element: <c r="B5" s="2"
    void open(int r, int c, int style)
    {
        if (!rowOpen) {
            block += "<row r=\"";
            appendInt(block, r);
            block += "\">";
            rowOpen = true;
        }
        block += "<c r=\"";
        block += name(c);
        appendInt(block, r);
        block += '"';
        if (style) {
            block += " s=\"";
            appendInt(block, style);
            block += '"';
        }
    }

    void flush()
    {
        if (block.size() >= kBlock) {
            compressor->push(block);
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
        open(r, c, xf(style, numberFormat));
        block += "><v>";
        appendDouble(block, value);
        block += "</v></c>";
        flush();
    }

    void text(int r, int c, std::string_view utf8, StyleId style)
    {
        const int s = xf(style, 0);
        open(r, c, s);
        if (strings == Strings::Shared) {
            auto [it, added] = shared.try_emplace(std::string(utf8), int(shared.size()));
            if (added)
                sharedOrder.push_back(&it->first);
            block += " t=\"s\"><v>";
            appendInt(block, it->second);
            block += "</v></c>";
        } else {
            block += needsPreserve(utf8) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
            appendEscaped(block, utf8);
            block += "</t></is></c>";
        }
        flush();
    }

    bool finishFile()
    {
        if (!started)
            start();
        if (!error.isEmpty())
            return false;
        if (rowOpen)
            block += "</row>";
        block += "</sheetData></worksheet>";
        if (!compressor->finish(block)) {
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
        const Deflater& body = compressor->stream();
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

        addPart("xl/workbook.xml", kWorkbook);
        addPart("xl/_rels/workbook.xml.rels",
                std::string(kWorkbookRels) + (strings == Strings::Shared ? kSharedStringsRel : "") + "</Relationships>");
        addPart("xl/styles.xml", stylesXml());
        if (strings == Strings::Shared)
            addPart("xl/sharedStrings.xml", sharedStringsXml());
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
        x += std::to_string(sharedOrder.size()) + "\" uniqueCount=\"" + std::to_string(sharedOrder.size()) + "\">";
        for (const std::string* s : sharedOrder) {
            x += needsPreserve(*s) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
            appendEscaped(x, *s);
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
    d_->open(row, column, d_->xf(style, 0));
    d_->block += value ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
    d_->flush();
}

void SheetWriter::writeText(int row, int column, std::string_view utf8, StyleId style)
{
    if (utf8.empty()) {
        writeEmpty(row, column, style);
        return;
    }
    if (!d_->place(row, column))
        return;
    // Fewer bytes than a cell holds characters: nothing to cut.
    if (utf8.size() <= size_t(kMaxText)) {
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
    const QByteArray utf8 = CellText(text).toUtf8();
    if (d_->place(row, column))
        d_->text(row, column, std::string_view(utf8.constData(), size_t(utf8.size())), style);
}

void SheetWriter::writeDate(int row, int column, const QDate& date, StyleId style)
{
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
    d_->open(row, column, d_->xf(style, 0));
    d_->block += "/>";
    d_->flush();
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
