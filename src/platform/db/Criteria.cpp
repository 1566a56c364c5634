#include "platform/db/Criteria.h"

#include <QDate>

namespace db {

namespace {

struct CritToken {
    enum Kind { End, Name, Op, Value, Param, LParen, RParen } kind = End;
    QString text;
    db::Value value;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('$') ||
           (c.unicode() >= 0x80 && c.unicode() != 0x20);
}

Status lex(const QString& t, std::vector<CritToken>* out)
{
    const int n = t.size();
    int i = 0;
    while (true) {
        while (i < n && (t.at(i) == QLatin1Char(' ') || t.at(i) == QLatin1Char('\t') || t.at(i) == QLatin1Char('\n') ||
                         t.at(i) == QLatin1Char('\r')))
            ++i;
        CritToken tok;
        if (i >= n) {
            out->push_back(tok);
            return Status();
        }
        const QChar c = t.at(i);
        if (c == QLatin1Char('(')) {
            tok.kind = CritToken::LParen;
            ++i;
        } else if (c == QLatin1Char(')')) {
            tok.kind = CritToken::RParen;
            ++i;
        } else if (c == QLatin1Char('?')) {
            tok.kind = CritToken::Param;
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (t.at(j) == c) {
                    if (j + 1 < n && t.at(j + 1) == c) {
                        s += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                s += t.at(j++);
            }
            if (!closed)
                return Status::Fail(ErrorCode::Syntax, QStringLiteral("A quoted text of the criterion is not closed."));
            tok.kind = CritToken::Value;
            tok.value = db::Value(s);
            i = j;
        } else if (c == QLatin1Char('#')) {
            const int k = t.indexOf(QLatin1Char('#'), i + 1);
            if (k < 0)
                return Status::Fail(ErrorCode::Syntax, QStringLiteral("A #date# of the criterion is not closed."));
            const QString raw = t.mid(i + 1, k - i - 1).trimmed();
            QDate d = QDate::fromString(raw, QStringLiteral("MM-dd-yyyy"));
            if (!d.isValid())
                d = QDate::fromString(raw, QStringLiteral("MM/dd/yyyy"));
            if (!d.isValid())
                d = QDate::fromString(raw, Qt::ISODate);
            if (!d.isValid())
                return Status::Fail(ErrorCode::Syntax, QStringLiteral("Not a date: #%1#").arg(raw));
            tok.kind = CritToken::Value;
            tok.value = db::Value(d);
            i = k + 1;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n && t.at(i + 1).isDigit())) {
            int j = i + 1;
            while (j < n && (t.at(j).isDigit() || t.at(j) == QLatin1Char('.')))
                ++j;
            const QString num = t.mid(i, j - i);
            bool ok = false;
            const qlonglong iv = num.toLongLong(&ok);
            if (ok) {
                tok.value = db::Value(static_cast<std::int64_t>(iv));
            } else {
                const double dv = num.toDouble(&ok);
                if (!ok)
                    return Status::Fail(ErrorCode::Syntax, QStringLiteral("Not a number: %1").arg(num));
                tok.value = db::Value(dv);
            }
            tok.kind = CritToken::Value;
            i = j;
        } else if (c == QLatin1Char('[')) {
            const int k = t.indexOf(QLatin1Char(']'), i + 1);
            if (k < 0)
                return Status::Fail(ErrorCode::Syntax, QStringLiteral("A bracketed name of the criterion is not closed."));
            tok.kind = CritToken::Name;
            tok.text = t.mid(i + 1, k - i - 1);
            i = k + 1;
            // [Table].[Field]
            while (i + 1 < n && t.at(i) == QLatin1Char('.') && t.at(i + 1) == QLatin1Char('[')) {
                const int k2 = t.indexOf(QLatin1Char(']'), i + 2);
                if (k2 < 0)
                    break;
                tok.text += QLatin1Char('.') + t.mid(i + 2, k2 - i - 2);
                i = k2 + 1;
            }
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            tok.kind = CritToken::Op;
            if (i + 1 < n && (t.mid(i, 2) == QLatin1String("<>") || t.mid(i, 2) == QLatin1String("<=") ||
                              t.mid(i, 2) == QLatin1String(">="))) {
                tok.text = t.mid(i, 2);
                i += 2;
            } else {
                tok.text = QString(c);
                ++i;
            }
        } else if (isNameChar(c)) {
            int j = i;
            while (j < n && isNameChar(t.at(j)))
                ++j;
            tok.kind = CritToken::Name;
            tok.text = t.mid(i, j - i);
            i = j;
        } else {
            return Status::Fail(ErrorCode::Syntax, QStringLiteral("The criterion cannot be read at '%1'.").arg(t.mid(i, 10)));
        }
        out->push_back(tok);
    }
}

bool isWord(const CritToken& t, const char* w)
{
    return t.kind == CritToken::Name && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

class CritParser {
public:
    CritParser(std::vector<CritToken> toks, const std::vector<Value>& values, const std::function<int(const QString&)>& fi)
        : toks_(std::move(toks)), values_(values), fieldIndex_(fi)
    {
    }

    Status parse(Criterion* out)
    {
        Status s = orExpr(out);
        if (s && toks_[pos_].kind != CritToken::End)
            return Status::Fail(ErrorCode::Syntax, QStringLiteral("Unexpected text in the criterion."));
        if (s && used_ != values_.size())
            return Status::Fail(ErrorCode::Parameters, QStringLiteral("The criterion has %1 '?' but %2 values were given.")
                                                           .arg(used_)
                                                           .arg(values_.size()));
        return s;
    }

private:
    const CritToken& peek() const { return toks_[pos_]; }
    void next()
    {
        if (pos_ + 1 < toks_.size())
            ++pos_;
    }

    Status orExpr(Criterion* out)
    {
        Criterion first;
        Status s = andExpr(&first);
        if (!s)
            return s;
        if (!isWord(peek(), "or")) {
            *out = std::move(first);
            return s;
        }
        Criterion c;
        c.kind = Criterion::Or;
        c.parts.push_back(std::move(first));
        while (isWord(peek(), "or")) {
            next();
            Criterion p;
            s = andExpr(&p);
            if (!s)
                return s;
            c.parts.push_back(std::move(p));
        }
        *out = std::move(c);
        return s;
    }

    Status andExpr(Criterion* out)
    {
        Criterion first;
        Status s = factor(&first);
        if (!s)
            return s;
        if (!isWord(peek(), "and")) {
            *out = std::move(first);
            return s;
        }
        Criterion c;
        c.kind = Criterion::And;
        c.parts.push_back(std::move(first));
        while (isWord(peek(), "and")) {
            next();
            Criterion p;
            s = factor(&p);
            if (!s)
                return s;
            c.parts.push_back(std::move(p));
        }
        *out = std::move(c);
        return s;
    }

    Status factor(Criterion* out)
    {
        if (isWord(peek(), "not")) {
            next();
            Criterion inner;
            Status s = factor(&inner);
            if (!s)
                return s;
            out->kind = Criterion::Not;
            out->parts.push_back(std::move(inner));
            return s;
        }
        if (peek().kind == CritToken::LParen) {
            next();
            Status s = orExpr(out);
            if (!s)
                return s;
            if (peek().kind != CritToken::RParen)
                return Status::Fail(ErrorCode::Syntax, QStringLiteral("A parenthesis of the criterion is not closed."));
            next();
            return s;
        }
        return comparison(out);
    }

    Status comparison(Criterion* out)
    {
        if (peek().kind != CritToken::Name)
            return Status::Fail(ErrorCode::Syntax, QStringLiteral("The criterion must start with a field name."));
        const QString name = peek().text;
        const int f = fieldIndex_(name);
        if (f < 0)
            return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The criterion names no field of the recordset: %1").arg(name));
        next();
        out->kind = Criterion::Compare;
        out->field = f;
        if (peek().kind == CritToken::Op) {
            out->op = peek().text;
            next();
        } else if (isWord(peek(), "like")) {
            out->op = QStringLiteral("LIKE");
            next();
        } else if (isWord(peek(), "alike")) {
            out->op = QStringLiteral("ALIKE");
            next();
        } else if (isWord(peek(), "not")) {
            next();
            if (!isWord(peek(), "like"))
                return Status::Fail(ErrorCode::Syntax, QStringLiteral("Expected LIKE after NOT in the criterion."));
            next();
            out->op = QStringLiteral("NOT LIKE");
        } else if (isWord(peek(), "is")) {
            next();
            bool neg = false;
            if (isWord(peek(), "not")) {
                neg = true;
                next();
            }
            if (!isWord(peek(), "null"))
                return Status::Fail(ErrorCode::Syntax, QStringLiteral("Expected NULL after IS in the criterion."));
            next();
            out->op = neg ? QStringLiteral("IS NOT NULL") : QStringLiteral("IS NULL");
            return Status();
        } else {
            return Status::Fail(ErrorCode::Syntax, QStringLiteral("Expected a comparison after %1 in the criterion.").arg(name));
        }
        if (peek().kind == CritToken::Param) {
            if (used_ >= values_.size())
                return Status::Fail(ErrorCode::Parameters, QStringLiteral("The criterion has more '?' than values."));
            out->value = values_[used_++];
            next();
        } else if (peek().kind == CritToken::Value) {
            out->value = peek().value;
            next();
        } else if (isWord(peek(), "null")) {
            out->value = Value();
            next();
        } else {
            return Status::Fail(ErrorCode::Syntax, QStringLiteral("Expected a value after %1 %2 in the criterion.").arg(name, out->op));
        }
        return Status();
    }

    std::vector<CritToken> toks_;
    size_t pos_ = 0;
    const std::vector<Value>& values_;
    size_t used_ = 0;
    const std::function<int(const QString&)>& fieldIndex_;
};

} // namespace

namespace {

// Wildcard match without regard to case, backtracking to the last run wildcard. ANSI: '%' is
// the run and '_' any one character; else '*' and '%' are runs and every other one is itself.
bool WildcardMatches(const QString& text, const QString& pattern, bool ansi)
{
    const QString s = text.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    auto isRun = [ansi](QChar c) { return c == QLatin1Char('%') || (!ansi && c == QLatin1Char('*')); };
    qsizetype si = 0, pi = 0, star = -1, mark = 0;
    const qsizetype sn = s.size(), pn = p.size();
    while (si < sn) {
        if (pi < pn && isRun(p.at(pi))) {
            star = pi++;
            mark = si;
        } else if (pi < pn && (p.at(pi) == s.at(si) || (ansi && p.at(pi) == QLatin1Char('_')))) {
            ++pi;
            ++si;
        } else if (star >= 0) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < pn && isRun(p.at(pi)))
        ++pi;
    return pi == pn;
}

} // namespace

bool LikeMatches(const QString& text, const QString& pattern)
{
    return WildcardMatches(text, pattern, false);
}

bool AnsiLikeMatches(const QString& text, const QString& pattern)
{
    return WildcardMatches(text, pattern, true);
}

bool CompareMatches(const Value& cell, const QString& op, const Value& value)
{
    if (op == QLatin1String("IS NULL"))
        return cell.isNull();
    if (op == QLatin1String("IS NOT NULL"))
        return !cell.isNull();
    if (cell.isNull() || value.isNull())
        return false;
    if (op == QLatin1String("LIKE"))
        return LikeMatches(cell.toString(), value.toString());
    if (op == QLatin1String("NOT LIKE"))
        return !LikeMatches(cell.toString(), value.toString());
    if (op == QLatin1String("ALIKE"))
        return AnsiLikeMatches(cell.toString(), value.toString());
    int c;
    if (cell.isNumber()) {
        const auto n = value.number();
        if (!n)
            return false;
        const double a = cell.toDouble();
        c = a < *n ? -1 : (a > *n ? 1 : 0);
    } else {
        c = Value::compare(cell, value);
    }
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    if (op == QLatin1String(">="))
        return c >= 0;
    return false;
}

bool Criterion::matches(const std::function<Value(int)>& cell) const
{
    switch (kind) {
    case Compare: return CompareMatches(cell(field), op, value);
    case And:
        for (const Criterion& p : parts)
            if (!p.matches(cell))
                return false;
        return true;
    case Or:
        for (const Criterion& p : parts)
            if (p.matches(cell))
                return true;
        return false;
    case Not: return !parts.front().matches(cell);
    }
    return false;
}

Status ParseCriterion(const QString& text, const std::vector<Value>& values,
                      const std::function<int(const QString&)>& fieldIndex, Criterion* out)
{
    std::vector<CritToken> toks;
    Status s = lex(text, &toks);
    if (!s)
        return s;
    CritParser p(std::move(toks), values, fieldIndex);
    return p.parse(out);
}

} // namespace db
