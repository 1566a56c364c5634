// Dates: VB's date Format, the ISO form the database stores, and reading the date texts the
// windows show. Month and day names are always English; the date separator is '/', the time
// separator ':', whatever the machine's locale.

#include "platform/text/Text.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace text {

namespace {

const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 7> kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The named formats, in a fixed English form. "Short Date" reads back through ParseDate.
const char* const kShortDate = "mm/dd/yyyy";
const char* const kLongDate = "dddd, mmmm d, yyyy";
const char* const kMediumDate = "dd-mmm-yy";
const char* const kLongTime = "h:nn:ss AM/PM";
const char* const kMediumTime = "hh:nn AM/PM";
const char* const kShortTime = "hh:nn";

QString monthName(int m, bool full)
{
    const QString name = QString::fromLatin1(kMonths[static_cast<size_t>(m - 1)]);
    return full ? name : name.left(3);
}

QString dayName(int dayOfWeek /* 1 = Monday .. 7 = Sunday, as QDate */, bool full)
{
    const QString name = QString::fromLatin1(kDays[static_cast<size_t>(dayOfWeek % 7)]);
    return full ? name : name.left(3);
}

QString pad2(int v) { return QString::number(v).rightJustified(2, u'0'); }

struct DateTok {
    enum Kind {
        Literal,
        Day, Day2, DayShort, DayLong, ShortDate, LongDate,
        Month, Month2, MonthShort, MonthLong,
        Minute, Minute2,
        DayOfYear, Year2, Year4,
        Hour, Hour2, Second, Second2,
        WeekDay, Week, Quarter, General,
        AmPm
    } kind;
    QString text; // literal text, or the two AM/PM texts separated by '/'
};

struct DateFormat {
    std::vector<DateTok> toks;
    bool twelveHour = false;
};

DateFormat parseDateFormat(const QString& f)
{
    DateFormat df;
    auto literal = [&](const QString& t) {
        if (!df.toks.empty() && df.toks.back().kind == DateTok::Literal)
            df.toks.back().text += t;
        else
            df.toks.push_back({DateTok::Literal, t});
    };
    auto push = [&](DateTok::Kind k) { df.toks.push_back({k, {}}); };
    const qsizetype n = f.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            qsizetype j = f.indexOf(u'"', i + 1);
            if (j < 0)
                j = n;
            literal(f.mid(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < n)
                literal(QString(f[i + 1]));
            i += 2;
            continue;
        }
        if (lc == u'a') {
            const QStringView rest = QStringView(f).mid(i);
            if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
                const QString t = f.mid(i, 5);
                df.toks.push_back({DateTok::AmPm, t.left(2) + u'/' + t.mid(3, 2)});
                df.twelveHour = true;
                i += 5;
                continue;
            }
            if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
                const QString t = f.mid(i, 3);
                df.toks.push_back({DateTok::AmPm, t});
                df.twelveHour = true;
                i += 3;
                continue;
            }
            if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
                df.toks.push_back({DateTok::AmPm, QStringLiteral("AM/PM")});
                df.twelveHour = true;
                i += 4;
                continue;
            }
        }
        qsizetype run = 1;
        while (i + run < n && f[i + run].toLower() == lc)
            ++run;
        switch (lc.unicode()) {
        case 'd': {
            static const DateTok::Kind kinds[] = {DateTok::Day, DateTok::Day2, DateTok::DayShort,
                                                  DateTok::DayLong, DateTok::ShortDate, DateTok::LongDate};
            run = std::min<qsizetype>(run, 6);
            push(kinds[run - 1]);
            break;
        }
        case 'm': {
            run = std::min<qsizetype>(run, 4);
            static const DateTok::Kind kinds[] = {DateTok::Month, DateTok::Month2, DateTok::MonthShort,
                                                  DateTok::MonthLong};
            push(kinds[run - 1]);
            break;
        }
        case 'y':
            if (run >= 4) {
                run = 4;
                push(DateTok::Year4);
            } else if (run >= 2) {
                run = 2;
                push(DateTok::Year2);
            } else {
                push(DateTok::DayOfYear);
            }
            break;
        case 'h':
            run = std::min<qsizetype>(run, 2);
            push(run == 2 ? DateTok::Hour2 : DateTok::Hour);
            break;
        case 'n':
            run = std::min<qsizetype>(run, 2);
            push(run == 2 ? DateTok::Minute2 : DateTok::Minute);
            break;
        case 's':
            run = std::min<qsizetype>(run, 2);
            push(run == 2 ? DateTok::Second2 : DateTok::Second);
            break;
        case 'w':
            run = std::min<qsizetype>(run, 2);
            push(run == 2 ? DateTok::Week : DateTok::WeekDay);
            break;
        case 'q':
            run = 1;
            push(DateTok::Quarter);
            break;
        case 'c':
            run = 1;
            push(DateTok::General);
            break;
        default:
            run = 1;
            literal(QString(c)); // '/', ':', '-', blanks, commas and anything else stand as typed
            break;
        }
        i += run;
    }
    // "m" and "mm" right after an hour or right before a second are minutes.
    for (size_t k = 0; k < df.toks.size(); ++k) {
        DateTok& t = df.toks[k];
        if (t.kind != DateTok::Month && t.kind != DateTok::Month2)
            continue;
        bool minute = false;
        for (size_t p = k; p-- > 0;) {
            if (df.toks[p].kind == DateTok::Literal)
                continue;
            minute = df.toks[p].kind == DateTok::Hour || df.toks[p].kind == DateTok::Hour2;
            break;
        }
        if (!minute) {
            for (size_t q = k + 1; q < df.toks.size(); ++q) {
                if (df.toks[q].kind == DateTok::Literal)
                    continue;
                minute = df.toks[q].kind == DateTok::Second || df.toks[q].kind == DateTok::Second2;
                break;
            }
        }
        if (minute)
            t.kind = t.kind == DateTok::Month ? DateTok::Minute : DateTok::Minute2;
    }
    return df;
}

QString namedDateFormat(const QString& f)
{
    struct Named {
        const char16_t* name;
        const char* format;
    };
    static const Named named[] = {{u"Short Date", kShortDate},   {u"Long Date", kLongDate},
                                  {u"Medium Date", kMediumDate}, {u"Long Time", kLongTime},
                                  {u"Medium Time", kMediumTime}, {u"Short Time", kShortTime}};
    for (const Named& n : named)
        if (f.compare(QStringView(n.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(n.format);
    return f;
}

bool isGeneralDate(const QString& f)
{
    return f.isEmpty() || f.compare(u"General Date", Qt::CaseInsensitive) == 0;
}

QString generalDate(const QDate& date, const QTime& time, bool hasTime);

const DateFormat& parsedDateFormat(const QString& f)
{
    thread_local QHash<QString, DateFormat> cache;
    auto it = cache.constFind(f);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 256)
        cache.clear();
    return *cache.insert(f, parseDateFormat(f));
}

QString formatDateTime(const QDate& date, const QTime& time, bool hasTime, const QString& format)
{
    if (!date.isValid())
        return {};
    if (isGeneralDate(format))
        return generalDate(date, time, hasTime);
    const DateFormat& df = parsedDateFormat(namedDateFormat(format));
    QString out;
    const int hour = time.hour();
    const int shownHour = df.twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    for (const DateTok& t : df.toks) {
        switch (t.kind) {
        case DateTok::Literal: out += t.text; break;
        case DateTok::Day: out += QString::number(date.day()); break;
        case DateTok::Day2: out += pad2(date.day()); break;
        case DateTok::DayShort: out += dayName(date.dayOfWeek(), false); break;
        case DateTok::DayLong: out += dayName(date.dayOfWeek(), true); break;
        case DateTok::ShortDate: out += formatDateTime(date, time, false, QString::fromLatin1(kShortDate)); break;
        case DateTok::LongDate: out += formatDateTime(date, time, false, QString::fromLatin1(kLongDate)); break;
        case DateTok::Month: out += QString::number(date.month()); break;
        case DateTok::Month2: out += pad2(date.month()); break;
        case DateTok::MonthShort: out += monthName(date.month(), false); break;
        case DateTok::MonthLong: out += monthName(date.month(), true); break;
        case DateTok::Minute: out += QString::number(time.minute()); break;
        case DateTok::Minute2: out += pad2(time.minute()); break;
        case DateTok::DayOfYear: out += QString::number(date.dayOfYear()); break;
        case DateTok::Year2: out += pad2(date.year() % 100); break;
        case DateTok::Year4: out += QString::number(date.year()).rightJustified(4, u'0'); break;
        case DateTok::Hour: out += QString::number(shownHour); break;
        case DateTok::Hour2: out += pad2(shownHour); break;
        case DateTok::Second: out += QString::number(time.second()); break;
        case DateTok::Second2: out += pad2(time.second()); break;
        case DateTok::WeekDay: out += QString::number(date.dayOfWeek() % 7 + 1); break; // 1 = Sunday
        case DateTok::Week: {
            const QDate jan1(date.year(), 1, 1);
            const int jan1Offset = jan1.dayOfWeek() % 7; // 0 = Sunday
            out += QString::number((date.dayOfYear() - 1 + jan1Offset) / 7 + 1);
            break;
        }
        case DateTok::Quarter: out += QString::number((date.month() - 1) / 3 + 1); break;
        case DateTok::General: out += generalDate(date, time, hasTime); break;
        case DateTok::AmPm: {
            const qsizetype slash = t.text.indexOf(u'/');
            out += hour < 12 ? t.text.left(slash) : t.text.mid(slash + 1);
            break;
        }
        }
    }
    return out;
}

// VB's General Date: the short date, and the long time when the time is not midnight.
QString generalDate(const QDate& date, const QTime& time, bool hasTime)
{
    QString out = formatDateTime(date, time, false, QString::fromLatin1(kShortDate));
    if (hasTime && time.isValid() && time != QTime(0, 0))
        out += u' ' + formatDateTime(date, time, false, QString::fromLatin1(kLongTime));
    return out;
}

// Reads minWidth..maxWidth digits at `i`, not followed by a further digit.
bool readInt(QStringView s, qsizetype& i, int minWidth, int maxWidth, int& value)
{
    qsizetype j = i;
    value = 0;
    while (j < s.size() && j - i < maxWidth && s[j] >= u'0' && s[j] <= u'9') {
        value = value * 10 + (s[j].unicode() - '0');
        ++j;
    }
    if (j - i < minWidth || (j < s.size() && s[j] >= u'0' && s[j] <= u'9'))
        return false;
    i = j;
    return true;
}

bool readMonthName(QStringView s, qsizetype& i, int& month)
{
    qsizetype j = i;
    while (j < s.size() && s[j].isLetter())
        ++j;
    const QStringView word = s.mid(i, j - i);
    for (int m = 1; m <= 12; ++m) {
        const QString full = QString::fromLatin1(kMonths[static_cast<size_t>(m - 1)]);
        if (word.compare(full, Qt::CaseInsensitive) == 0 || word.compare(full.left(3), Qt::CaseInsensitive) == 0) {
            month = m;
            i = j;
            return true;
        }
    }
    return false;
}

bool expect(QStringView s, qsizetype& i, QChar c)
{
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

std::optional<QDate> makeDate(int y, int m, int d)
{
    QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// "yyyy-MM-dd" at the start of s; i moves past it.
std::optional<QDate> readIsoDate(QStringView s, qsizetype& i)
{
    int y, m, d;
    qsizetype j = i;
    if (readInt(s, j, 4, 4, y) && expect(s, j, u'-') && readInt(s, j, 2, 2, m) && expect(s, j, u'-')
        && readInt(s, j, 2, 2, d)) {
        if (auto date = makeDate(y, m, d)) {
            i = j;
            return date;
        }
    }
    return std::nullopt;
}

// " HH:mm:ss" (or "THH:mm:ss"), seconds optional.
std::optional<QTime> readIsoTime(QStringView s, qsizetype& i)
{
    qsizetype j = i;
    if (!(expect(s, j, u' ') || expect(s, j, u'T')))
        return std::nullopt;
    int h, mi, sec = 0;
    if (!(readInt(s, j, 2, 2, h) && expect(s, j, u':') && readInt(s, j, 2, 2, mi)))
        return std::nullopt;
    if (expect(s, j, u':') && !readInt(s, j, 2, 2, sec))
        return std::nullopt;
    QTime t(h, mi, sec);
    if (!t.isValid())
        return std::nullopt;
    i = j;
    return t;
}

} // namespace

QString Format(const QDate& date, const QString& format) { return formatDateTime(date, QTime(0, 0), false, format); }

QString Format(const QDateTime& dateTime, const QString& format)
{
    if (!dateTime.isValid())
        return {};
    return formatDateTime(dateTime.date(), dateTime.time(), true, format);
}

namespace {
bool isNamedNumberFormat(const QString& f)
{
    for (const char16_t* n : {u"Fixed", u"Standard", u"Percent", u"General Number"})
        if (f.compare(QStringView(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A format is a date format when it is a named date format, or has date letters and no
// digit placeholder.
bool isDateFormat(const QString& f)
{
    if (isGeneralDate(f) || namedDateFormat(f) != f)
        return !f.isEmpty();
    if (isNamedNumberFormat(f))
        return false;
    bool letters = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            const qsizetype j = f.indexOf(u'"', i + 1);
            i = j < 0 ? f.size() : j;
            continue;
        }
        if (c == u'\\') {
            ++i;
            continue;
        }
        if (c == u'0' || c == u'#')
            return false;
        if (QStringLiteral("dmyhnswqc").contains(c.toLower()))
            letters = true;
    }
    return letters;
}
} // namespace

QString Format(const QString& value, const QString& format)
{
    if (format.isEmpty())
        return value;
    const bool dateFormat = isDateFormat(format);
    if (!dateFormat) {
        if (auto v = CDbl(value))
            return Format(*v, format);
        return value;
    }
    if (auto dt = FromIsoDateTime(value.trimmed()))
        return Format(*dt, format);
    if (auto d = ParseDate(value))
        return Format(*d, format);
    return value;
}

QString IsoDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QString::number(date.year()).rightJustified(4, u'0') + u'-' + pad2(date.month()) + u'-' + pad2(date.day());
}

QString IsoDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QTime t = dateTime.time();
    return IsoDate(dateTime.date()) + u' ' + pad2(t.hour()) + u':' + pad2(t.minute()) + u':' + pad2(t.second());
}

std::optional<QDate> FromIso(const QString& text)
{
    QStringView s(text);
    qsizetype i = 0;
    auto d = readIsoDate(s, i);
    if (!d)
        return std::nullopt;
    if (i != s.size() && !(readIsoTime(s, i) && i == s.size()))
        return std::nullopt;
    return d;
}

std::optional<QDateTime> FromIsoDateTime(const QString& text)
{
    QStringView s(text);
    qsizetype i = 0;
    auto d = readIsoDate(s, i);
    if (!d)
        return std::nullopt;
    QTime t(0, 0);
    if (i != s.size()) {
        auto time = readIsoTime(s, i);
        if (!time || i != s.size())
            return std::nullopt;
        t = *time;
    }
    return QDateTime(*d, t);
}

std::optional<QDate> ParseDate(const QString& text, DateOrder order)
{
    const QString trimmed = text.trimmed();
    QStringView s(trimmed);
    if (s.isEmpty())
        return std::nullopt;
    if (auto d = FromIso(trimmed))
        return d;
    qsizetype i = 0;
    int y = 0, m = 0, d = 0;
    if (s[0].isDigit()) {
        if (!readInt(s, i, 1, 2, d))
            return std::nullopt;
        const qsizetype sepAt = i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'/' || s[i] == u' '))
            ++i;
        else
            return std::nullopt;
        const QChar sep = s[sepAt];
        if (sep == u' ') {
            // d mmm yyyy / d mmmm yyyy
            while (i < s.size() && s[i] == u' ')
                ++i;
            if (!readMonthName(s, i, m) || !expect(s, i, u' '))
                return std::nullopt;
            while (i < s.size() && s[i] == u' ')
                ++i;
            if (!readInt(s, i, 4, 4, y))
                return std::nullopt;
        } else if (i < s.size() && s[i].isLetter()) {
            // dd-MMM-yyyy
            if (sep != u'-' || !readMonthName(s, i, m) || !expect(s, i, u'-') || !readInt(s, i, 4, 4, y))
                return std::nullopt;
        } else {
            // MM-dd-yyyy or MM/dd/yyyy month first, dd-MM-yyyy or dd/MM/yyyy day first.
            int second = 0;
            if (!readInt(s, i, 1, 2, second) || !expect(s, i, sep) || !readInt(s, i, 4, 4, y))
                return std::nullopt;
            m = second;
            if (order == DateOrder::MonthFirst)
                std::swap(d, m);
        }
    } else {
        // mmm d, yyyy / mmmm d, yyyy
        if (!readMonthName(s, i, m) || !expect(s, i, u' '))
            return std::nullopt;
        while (i < s.size() && s[i] == u' ')
            ++i;
        if (!readInt(s, i, 1, 2, d) || !expect(s, i, u','))
            return std::nullopt;
        while (i < s.size() && s[i] == u' ')
            ++i;
        if (!readInt(s, i, 4, 4, y))
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    return makeDate(y, m, d);
}

bool IsDate(const QString& text) { return ParseDate(text).has_value(); }

} // namespace text
