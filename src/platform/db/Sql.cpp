#include "platform/db/Sql.h"

#include <QStringList>

#include <utility>

namespace db {

bool operator==(const Sql& a, const Sql& b)
{
    if (a.text_ != b.text_ || a.params_.size() != b.params_.size())
        return false;
    for (size_t i = 0; i < a.params_.size(); ++i)
        if (a.params_[i].type() != b.params_[i].type() || !(a.params_[i] == b.params_[i]))
            return false;
    return true;
}

int CountParameters(const QString& t)
{
    int n = 0;
    const int len = t.size();
    for (int i = 0; i < len; ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            for (++i; i < len; ++i) {
                if (t.at(i) == c) {
                    if (i + 1 < len && t.at(i + 1) == c)
                        ++i;  // doubled quote
                    else
                        break;
                }
            }
        } else if (c == QLatin1Char('[')) {
            // A bracketed name; a bracketed select ([SELECT ...].) holds marks of its own.
            int j = i + 1;
            while (j < len && t.at(j).isSpace())
                ++j;
            if (t.mid(j, 6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0)
                continue;
            while (i < len && t.at(i) != QLatin1Char(']'))
                ++i;
        } else if (c == QLatin1Char('?')) {
            ++n;
        }
    }
    return n;
}

Sql WithoutOrderBy(const Sql& select)
{
    const QString& t = select.text();
    const qsizetype len = t.size();
    const auto word = [&](qsizetype at, QLatin1String w) {
        const auto boundary = [&](qsizetype i) {
            return i < 0 || i >= len || !(t.at(i).isLetterOrNumber() || t.at(i) == QLatin1Char('_'));
        };
        return at + w.size() <= len && QStringView(t).mid(at, w.size()).compare(w, Qt::CaseInsensitive) == 0
               && boundary(at - 1) && boundary(at + w.size());
    };
    const auto skipBlanks = [&](qsizetype i) {
        while (i < len && t.at(i).isSpace())
            ++i;
        return i;
    };
    // Rows chosen by their order.
    qsizetype i = skipBlanks(0);
    if (word(i, QLatin1String("select"))) {
        i = skipBlanks(i + 6);
        if (word(i, QLatin1String("distinctrow")))
            i = skipBlanks(i + 11);
        else if (word(i, QLatin1String("distinct")))
            i = skipBlanks(i + 8);
        if (word(i, QLatin1String("top")))
            return select;
    }
    qsizetype order = -1;
    int depth = 0;
    for (i = 0; i < len; ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
            for (++i; i < len; ++i) {
                if (t.at(i) == c) {
                    if (c != QLatin1Char('#') && i + 1 < len && t.at(i + 1) == c)
                        ++i;  // doubled quote
                    else
                        break;
                }
            }
        } else if (c == QLatin1Char('[')) {
            // A bracketed name, or a bracketed select with brackets of its own.
            for (int inner = 0; i < len; ++i) {
                if (t.at(i) == QLatin1Char('['))
                    ++inner;
                else if (t.at(i) == QLatin1Char(']') && --inner == 0)
                    break;
            }
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && word(i, QLatin1String("order")) && word(skipBlanks(i + 5), QLatin1String("by"))) {
            order = i;
        }
    }
    if (order < 0 || CountParameters(t.mid(order)) > 0)
        return select;
    qsizetype end = order;
    while (end > 0 && t.at(end - 1).isSpace())
        --end;
    return Sql(t.left(end), select.params());
}

namespace {

// The spellings of a code without wildcards that only the like folds alike (k as the Kelvin
// sign, s as the long s) beside its own, which '=' finds in any case: empty when the code holds
// no k or s, or a letter outside ASCII that '=' would not fold as the like does, or more k and s
// than are worth looking up one by one.
QStringList foldedSpellings(const QString& code)
{
    // At most 2^4 spellings looked up; a code with more k and s in it is read by its like.
    constexpr int kMostFolded = 4;
    QStringList spellings{QString()};
    int folded = 0;
    for (const QChar c : code) {
        const char16_t f = c.toCaseFolded().unicode();
        if (c.unicode() >= 0x80 && f != u's' && f != u'k')
            return {};
        if (f == u's' || f == u'k') {
            if (++folded > kMostFolded)
                return {};
            const QChar other = f == u's' ? QChar(u'\u017F') : QChar(u'\u212A');
            QStringList both;
            for (const QString& start : std::as_const(spellings))
                both << start + QChar(f) << start + other;
            spellings = both;
        } else {
            for (QString& start : spellings)
                start += c;
        }
    }
    return folded ? spellings : QStringList();
}

} // namespace

Sql CodeLookup(const char* column, const QString& pattern)
{
    const QString name = QString::fromLatin1(column);
    // The literal start that '=' and the range fold as the like does.
    qsizetype literal = 0;
    bool wildcard = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            wildcard = true;
            break;
        }
        const char16_t u = c.toLower().unicode();
        if (c.unicode() >= 0x80 || u == u'k' || u == u's')
            break;
        ++literal;
    }
    if (!wildcard && literal == pattern.size())
        return Sql(QStringLiteral("(%1 = ?)").arg(name), {pattern});
    if (!pattern.contains(QLatin1Char('%')) && !pattern.contains(QLatin1Char('_')))
        if (const QStringList spellings = foldedSpellings(pattern); !spellings.isEmpty()) {
            Sql sql(QStringLiteral("(%1 IN (").arg(name));
            sql.bindList(Params(spellings.begin(), spellings.end()));
            return sql + Sql(QStringLiteral(") AND %1 like ?)").arg(name), {pattern});
        }
    if (literal == 0)
        return Sql(QStringLiteral("(%1 like ?)").arg(name), {pattern});
    // NOCASE orders texts by their letters in lower case: the start in lower case up to the
    // start with its last character raised by one ('@' raised is 'A', which NOCASE reads as
    // 'a': '[' comes next in its order).
    const QString low = pattern.left(literal).toLower();
    QString high = low;
    const char16_t last = high.back().unicode();
    high.back() = last == u'@' ? QChar(u'[') : QChar(char16_t(last + 1));
    return Sql(QStringLiteral("(%1 >= ? AND %1 < ? AND %1 like ?)").arg(name), {low, high, pattern});
}

} // namespace db
