// Jet SQL -> SQLite. A small recursive-descent reader builds a tree of the statement; the
// printer writes SQLite text from it, resolving select-list aliases, mapping Jet functions
// onto the layer's registered functions and naming the result fields as Jet does.

#include "platform/db/JetSql.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {

namespace {

// ---------------------------------------------------------------------------------------
// Tokens

enum class Tok { End, Ident, Bracket, String, Number, Date, Param, Op, SubSelect };

struct Token {
    Tok kind = Tok::End;
    QString text;  // identifier / string value / number text / operator / date ISO / inner select text
    int pos = 0;
    int param = 0;  // Param: its 1-based place in the whole text
};

struct SyntaxError {
    QString message;
};

bool isJetSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v';
}

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || (c.unicode() >= 0x80 && !isJetSpace(c));
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           (c.unicode() >= 0x80 && !isJetSpace(c));
}

std::optional<QString> jetDateToIso(const QString& raw)
{
    const QString t = raw.trimmed();
    QString datePart = t, timePart;
    const int sp = t.indexOf(QLatin1Char(' '));
    if (sp > 0) {
        datePart = t.left(sp);
        timePart = t.mid(sp + 1).trimmed();
    }
    QDate d;
    const QStringList slash = datePart.split(QRegularExpression(QStringLiteral("[-/]")));
    if (slash.size() == 3) {
        bool ok1, ok2, ok3;
        const int a = slash[0].toInt(&ok1), b = slash[1].toInt(&ok2), c = slash[2].toInt(&ok3);
        if (ok1 && ok2 && ok3) {
            if (slash[0].size() == 4)
                d = QDate(a, b, c);  // yyyy-MM-dd
            else
                d = QDate(c < 100 ? c + 2000 : c, a, b);  // MM-dd-yyyy
        }
    }
    if (!d.isValid())
        return std::nullopt;
    QString iso = d.toString(QStringLiteral("yyyy-MM-dd"));
    if (!timePart.isEmpty()) {
        QTime tm = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(timePart, QStringLiteral("H:mm"));
        if (!tm.isValid())
            return std::nullopt;
        iso += QLatin1Char(' ') + tm.toString(QStringLiteral("HH:mm:ss"));
    }
    return iso;
}

class Lexer {
public:
    Lexer(const QString& text, int* paramCounter) : t_(text), params_(paramCounter) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        const int n = t_.size();
        int i = 0;
        while (true) {
            while (i < n && isJetSpace(t_.at(i)))
                ++i;
            Token tok;
            tok.pos = i;
            if (i >= n) {
                out.push_back(tok);
                break;
            }
            const QChar c = t_.at(i);
            if (isIdentStart(c)) {
                int j = i + 1;
                while (j < n && isIdentChar(t_.at(j)))
                    ++j;
                tok.kind = Tok::Ident;
                tok.text = t_.mid(i, j - i);
                i = j;
            } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && t_.at(i + 1).isDigit() &&
                                       (out.empty() || out.back().kind == Tok::Op))) {
                int j = i;
                while (j < n && t_.at(j).isDigit())
                    ++j;
                if (j < n && t_.at(j) == QLatin1Char('.') && !(j + 1 < n && isIdentStart(t_.at(j + 1)))) {
                    ++j;
                    while (j < n && t_.at(j).isDigit())
                        ++j;
                }
                if (j < n && (t_.at(j) == QLatin1Char('e') || t_.at(j) == QLatin1Char('E'))) {
                    int k = j + 1;
                    if (k < n && (t_.at(k) == QLatin1Char('+') || t_.at(k) == QLatin1Char('-')))
                        ++k;
                    if (k < n && t_.at(k).isDigit()) {
                        while (k < n && t_.at(k).isDigit())
                            ++k;
                        j = k;
                    }
                }
                if (j < n && isIdentStart(t_.at(j)))
                    throw SyntaxError{QStringLiteral("A name cannot start with a digit (at %1).").arg(i)};
                tok.kind = Tok::Number;
                tok.text = t_.mid(i, j - i);
                i = j;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                QString s;
                int j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (t_.at(j) == c) {
                        if (j + 1 < n && t_.at(j + 1) == c) {
                            s += c;
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    s += t_.at(j);
                    ++j;
                }
                if (!closed)
                    throw SyntaxError{QStringLiteral("A quoted text is not closed.")};
                tok.kind = Tok::String;
                tok.text = s;
                i = j;
            } else if (c == QLatin1Char('[')) {
                int j = i + 1;
                while (j < n && isJetSpace(t_.at(j)))
                    ++j;
                if (t_.mid(j, 6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0 &&
                    j + 6 < n && isJetSpace(t_.at(j + 6))) {
                    // Jet's bracketed derived table: [SELECT ...]. AS x
                    int depth = 1;
                    int k = i + 1;
                    bool inQuote = false;
                    QChar q;
                    for (; k < n; ++k) {
                        const QChar ch = t_.at(k);
                        if (inQuote) {
                            if (ch == q)
                                inQuote = false;
                            continue;
                        }
                        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
                            inQuote = true;
                            q = ch;
                        } else if (ch == QLatin1Char('[')) {
                            ++depth;
                        } else if (ch == QLatin1Char(']')) {
                            if (--depth == 0)
                                break;
                        }
                    }
                    if (k >= n)
                        throw SyntaxError{QStringLiteral("A bracketed select is not closed.")};
                    tok.kind = Tok::SubSelect;
                    tok.text = t_.mid(i + 1, k - i - 1);
                    tok.param = *params_;  // marks before it
                    // Count the marks of the inner text so later marks keep their places.
                    i = k + 1;
                    if (i < n && t_.at(i) == QLatin1Char('.'))
                        ++i;
                    subSelectTexts_.push_back(tok.text);
                    // The inner text is lexed when parsed; reserve its marks now.
                    int inner = 0;
                    Lexer probe(tok.text, &inner);
                    probe.run();
                    *params_ += inner;
                } else {
                    const int k = t_.indexOf(QLatin1Char(']'), i + 1);
                    if (k < 0)
                        throw SyntaxError{QStringLiteral("A bracketed name is not closed.")};
                    tok.kind = Tok::Bracket;
                    tok.text = t_.mid(i + 1, k - i - 1);
                    i = k + 1;
                }
            } else if (c == QLatin1Char('#')) {
                const int k = t_.indexOf(QLatin1Char('#'), i + 1);
                if (k < 0)
                    throw SyntaxError{QStringLiteral("A #date# is not closed.")};
                auto iso = jetDateToIso(t_.mid(i + 1, k - i - 1));
                if (!iso)
                    throw SyntaxError{QStringLiteral("Not a date: #%1#").arg(t_.mid(i + 1, k - i - 1))};
                tok.kind = Tok::Date;
                tok.text = *iso;
                i = k + 1;
            } else if (c == QLatin1Char('?')) {
                tok.kind = Tok::Param;
                tok.param = ++*params_;
                tok.text = QStringLiteral("?");
                ++i;
            } else {
                static const QString two[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                              QStringLiteral("!=")};
                tok.kind = Tok::Op;
                bool matched = false;
                for (const QString& op : two) {
                    if (t_.mid(i, 2) == op) {
                        tok.text = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
                        i += 2;
                        matched = true;
                        break;
                    }
                }
                if (!matched) {
                    static const QString one = QStringLiteral("(),.*+-/&=<>;{}");
                    if (!one.contains(c))
                        throw SyntaxError{QStringLiteral("The character '%1' is not understood (at %2).").arg(c).arg(i)};
                    tok.text = QString(c);
                    ++i;
                }
            }
            out.push_back(tok);
        }
        return out;
    }

private:
    const QString& t_;
    int* params_;
    std::vector<QString> subSelectTexts_;
};

// ---------------------------------------------------------------------------------------
// Tree

struct Select;
using SelectP = std::shared_ptr<Select>;

struct Expr;
using ExprP = std::shared_ptr<Expr>;

struct Expr {
    enum Kind { Column, Number, String, Date, Null, YesNo, Param, Unary, Binary, IsNull, Func, Star, Sub, In, Between };
    Kind kind;
    QString op;                // Unary: "-", "+", "NOT"; Binary: = <> < > <= >= + - * / & AND OR LIKE "NOT LIKE"
    QStringList parts;         // Column: [qualifier.]name
    bool bracketed = false;    // Column written in brackets (never Yes/No)
    QString text;              // literal text
    int param = 0;
    bool negated = false;      // IsNull: IS NOT NULL; In/Between: NOT
    QString func;              // Func: name as written
    std::vector<ExprP> args;   // Func args, Binary/Unary operands, In list (args[0] is the operand)
    SelectP sub;               // Sub / In (SELECT ...)
};

struct Source;
using SourceP = std::shared_ptr<Source>;

struct Source {
    enum Kind { Table, Derived, Join };
    Kind kind;
    QString table;  // Table
    QString alias;  // Table/Derived
    SelectP select; // Derived
    QString joinType;  // "INNER JOIN", "LEFT JOIN", "RIGHT JOIN"
    SourceP left, right;
    ExprP on;
};

struct SelectItem {
    ExprP expr;
    QString alias;
    bool star = false;
    QString starQualifier;
};

struct OrderItem {
    ExprP expr;
    bool desc = false;
};

struct Select {
    bool distinct = false;
    long long top = -1;
    std::vector<SelectItem> items;
    std::vector<SourceP> from;  // comma-separated sources
    ExprP where;
    std::vector<ExprP> groupBy;
    ExprP having;
    std::vector<OrderItem> orderBy;
    bool addOrderColumn = false;  // add ROW_NUMBER() over the ORDER BY as jet_ord_ (for Last())
};

struct UpdateStmt {
    QString table;
    std::vector<std::pair<QString, ExprP>> sets;
    ExprP where;
};

struct DeleteStmt {
    QString table;
    ExprP where;
};

// ---------------------------------------------------------------------------------------
// Reader

bool isKeyword(const Token& t, const char* kw)
{
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
}

bool isOp(const Token& t, const char* op) { return t.kind == Tok::Op && t.text == QLatin1String(op); }

// Words that end an expression or a name list; never taken as an alias without AS.
bool isClauseWord(const Token& t)
{
    static const char* words[] = {"from", "where", "group", "having", "order", "inner", "left", "right",
                                  "outer", "join", "on", "as", "and", "or", "not", "union", "set", "by",
                                  "like", "is", "in", "between", "asc", "desc", "select", "full", "cross"};
    if (t.kind != Tok::Ident)
        return false;
    for (const char* w : words)
        if (isKeyword(t, w))
            return true;
    return false;
}

class Parser {
public:
    Parser(const QString& text, int* paramCounter)
    {
        Lexer lx(text, paramCounter);
        toks_ = lx.run();
    }

    const Token& peek(int k = 0) const
    {
        const size_t i = std::min(pos_ + k, toks_.size() - 1);
        return toks_[i];
    }
    Token next() { Token t = peek(); if (pos_ < toks_.size() - 1) ++pos_; return t; }
    bool atEnd() const { return peek().kind == Tok::End; }

    [[noreturn]] void fail(const QString& what) const
    {
        const Token& t = peek();
        QString near = t.kind == Tok::End ? QStringLiteral("the end of the text") : QStringLiteral("'%1'").arg(t.text);
        throw SyntaxError{QStringLiteral("%1 near %2.").arg(what, near)};
    }
    void expectOp(const char* op)
    {
        if (!isOp(peek(), op))
            fail(QStringLiteral("Expected '%1'").arg(QLatin1String(op)));
        next();
    }
    void expectKeyword(const char* kw)
    {
        if (!isKeyword(peek(), kw))
            fail(QStringLiteral("Expected %1").arg(QString::fromLatin1(kw).toUpper()));
        next();
    }
    bool acceptKeyword(const char* kw)
    {
        if (isKeyword(peek(), kw)) {
            next();
            return true;
        }
        return false;
    }
    bool acceptOp(const char* op)
    {
        if (isOp(peek(), op)) {
            next();
            return true;
        }
        return false;
    }

    QString name()
    {
        const Token& t = peek();
        if (t.kind == Tok::Ident || t.kind == Tok::Bracket) {
            next();
            return t.text;
        }
        fail(QStringLiteral("Expected a name"));
    }

    void skipSemicolons()
    {
        while (acceptOp(";")) {
        }
        if (!atEnd())
            fail(QStringLiteral("Unexpected text after the statement"));
    }

    // SELECT ...
    SelectP select()
    {
        expectKeyword("select");
        auto s = std::make_shared<Select>();
        if (acceptKeyword("distinct"))
            s->distinct = true;
        else if (acceptKeyword("distinctrow"))
            fail(QStringLiteral("DISTINCTROW is not supported"));
        if (acceptKeyword("top")) {
            const Token t = next();
            bool ok = false;
            if (t.kind == Tok::Number)
                s->top = t.text.toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("TOP needs a whole number"));
            if (isKeyword(peek(), "percent"))
                fail(QStringLiteral("TOP ... PERCENT is not supported"));
        }
        // items
        do {
            SelectItem item;
            if (isOp(peek(), "*")) {
                next();
                item.star = true;
            } else if ((peek().kind == Tok::Ident || peek().kind == Tok::Bracket) && isOp(peek(1), ".") &&
                       isOp(peek(2), "*")) {
                item.star = true;
                item.starQualifier = next().text;
                next();
                next();
            } else {
                item.expr = expr();
                if (acceptKeyword("as"))
                    item.alias = name();
            }
            s->items.push_back(std::move(item));
        } while (acceptOp(","));
        if (acceptKeyword("from")) {
            do {
                s->from.push_back(joinedSource());
            } while (acceptOp(","));
        }
        if (acceptKeyword("where"))
            s->where = expr();
        if (isKeyword(peek(), "group")) {
            next();
            expectKeyword("by");
            do {
                s->groupBy.push_back(expr());
            } while (acceptOp(","));
        }
        if (acceptKeyword("having"))
            s->having = expr();
        if (isKeyword(peek(), "order")) {
            next();
            expectKeyword("by");
            do {
                OrderItem o;
                o.expr = expr();
                if (acceptKeyword("desc"))
                    o.desc = true;
                else
                    acceptKeyword("asc");
                s->orderBy.push_back(std::move(o));
            } while (acceptOp(","));
        }
        if (isKeyword(peek(), "union"))
            fail(QStringLiteral("UNION is not supported"));
        return s;
    }

    SourceP joinedSource()
    {
        SourceP left = primarySource();
        while (true) {
            QString type;
            if (isKeyword(peek(), "inner") && isKeyword(peek(1), "join")) {
                next(); next();
                type = QStringLiteral("INNER JOIN");
            } else if ((isKeyword(peek(), "left") || isKeyword(peek(), "right"))) {
                const bool isLeft = isKeyword(peek(), "left");
                next();
                acceptKeyword("outer");
                expectKeyword("join");
                type = isLeft ? QStringLiteral("LEFT JOIN") : QStringLiteral("RIGHT JOIN");
            } else if (isKeyword(peek(), "join")) {
                next();
                type = QStringLiteral("INNER JOIN");
            } else {
                break;
            }
            auto j = std::make_shared<Source>();
            j->kind = Source::Join;
            j->joinType = type;
            j->left = left;
            j->right = primarySource();
            expectKeyword("on");
            j->on = expr();
            left = j;
        }
        return left;
    }

    QString optionalAlias()
    {
        if (acceptKeyword("as"))
            return name();
        const Token& t = peek();
        if ((t.kind == Tok::Ident && !isClauseWord(t)) || t.kind == Tok::Bracket)
            return next().text;
        return QString();
    }

    SourceP primarySource()
    {
        auto s = std::make_shared<Source>();
        if (peek().kind == Tok::SubSelect) {
            const Token t = next();
            s->kind = Source::Derived;
            s->select = parseInner(t);
            s->alias = optionalAlias();
            return s;
        }
        if (isOp(peek(), "(")) {
            if (isKeyword(peek(1), "select")) {
                next();
                s->kind = Source::Derived;
                s->select = select();
                expectOp(")");
                s->alias = optionalAlias();
                return s;
            }
            next();
            SourceP inner = joinedSource();
            expectOp(")");
            return inner;
        }
        s->kind = Source::Table;
        s->table = name();
        if (isOp(peek(), ".")) {  // owner.table is not Jet
            fail(QStringLiteral("A qualified table name is not supported"));
        }
        s->alias = optionalAlias();
        return s;
    }

    SelectP parseInner(const Token& t)
    {
        int counter = t.param;
        Parser inner(t.text, &counter);
        SelectP s = inner.select();
        if (!inner.atEnd())
            inner.fail(QStringLiteral("Unexpected text after the bracketed select"));
        return s;
    }

    // Expressions, Jet precedence: OR < AND < NOT < comparison < & < + - < * / < unary.
    ExprP expr() { return orExpr(); }

    ExprP binary(const QString& op, ExprP a, ExprP b)
    {
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Binary;
        e->op = op;
        e->args = {std::move(a), std::move(b)};
        return e;
    }

    ExprP orExpr()
    {
        ExprP e = andExpr();
        while (acceptKeyword("or"))
            e = binary(QStringLiteral("OR"), e, andExpr());
        return e;
    }
    ExprP andExpr()
    {
        ExprP e = notExpr();
        while (acceptKeyword("and"))
            e = binary(QStringLiteral("AND"), e, notExpr());
        return e;
    }
    ExprP notExpr()
    {
        if (acceptKeyword("not")) {
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Unary;
            e->op = QStringLiteral("NOT");
            e->args = {notExpr()};
            return e;
        }
        return cmpExpr();
    }
    ExprP cmpExpr()
    {
        ExprP e = concatExpr();
        while (true) {
            const Token& t = peek();
            if (t.kind == Tok::Op && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") ||
                                      t.text == QLatin1String("<") || t.text == QLatin1String(">") ||
                                      t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
                const QString op = next().text;
                e = binary(op, e, concatExpr());
            } else if (isKeyword(t, "like")) {
                next();
                e = binary(QStringLiteral("LIKE"), e, concatExpr());
            } else if (isKeyword(t, "not") && isKeyword(peek(1), "like")) {
                next(); next();
                e = binary(QStringLiteral("NOT LIKE"), e, concatExpr());
            } else if (isKeyword(t, "is")) {
                next();
                auto n = std::make_shared<Expr>();
                n->kind = Expr::IsNull;
                n->negated = acceptKeyword("not");
                expectKeyword("null");
                n->args = {e};
                e = n;
            } else if (isKeyword(t, "in") || (isKeyword(t, "not") && isKeyword(peek(1), "in"))) {
                auto n = std::make_shared<Expr>();
                n->kind = Expr::In;
                n->negated = acceptKeyword("not");
                expectKeyword("in");
                expectOp("(");
                n->args = {e};
                if (isKeyword(peek(), "select")) {
                    n->sub = select();
                } else {
                    do {
                        n->args.push_back(expr());
                    } while (acceptOp(","));
                }
                expectOp(")");
                e = n;
            } else if (isKeyword(t, "between") || (isKeyword(t, "not") && isKeyword(peek(1), "between"))) {
                auto n = std::make_shared<Expr>();
                n->kind = Expr::Between;
                n->negated = acceptKeyword("not");
                expectKeyword("between");
                ExprP lo = concatExpr();
                expectKeyword("and");
                ExprP hi = concatExpr();
                n->args = {e, lo, hi};
                e = n;
            } else {
                break;
            }
        }
        return e;
    }
    ExprP concatExpr()
    {
        ExprP e = addExpr();
        while (acceptOp("&"))
            e = binary(QStringLiteral("&"), e, addExpr());
        return e;
    }
    ExprP addExpr()
    {
        ExprP e = mulExpr();
        while (isOp(peek(), "+") || isOp(peek(), "-")) {
            const QString op = next().text;
            e = binary(op, e, mulExpr());
        }
        return e;
    }
    ExprP mulExpr()
    {
        ExprP e = unary();
        while (isOp(peek(), "*") || isOp(peek(), "/") || isKeyword(peek(), "mod")) {
            if (isKeyword(peek(), "mod"))
                fail(QStringLiteral("Mod is not supported"));
            const QString op = next().text;
            e = binary(op, e, unary());
        }
        return e;
    }
    ExprP unary()
    {
        if (isOp(peek(), "-") || isOp(peek(), "+")) {
            const QString op = next().text;
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Unary;
            e->op = op;
            e->args = {unary()};
            return e;
        }
        return primary();
    }
    ExprP primary()
    {
        const Token t = peek();
        auto e = std::make_shared<Expr>();
        switch (t.kind) {
        case Tok::Number:
            next();
            e->kind = Expr::Number;
            e->text = t.text;
            return e;
        case Tok::String:
            next();
            e->kind = Expr::String;
            e->text = t.text;
            return e;
        case Tok::Date:
            next();
            e->kind = Expr::Date;
            e->text = t.text;
            return e;
        case Tok::Param:
            next();
            e->kind = Expr::Param;
            e->param = t.param;
            return e;
        case Tok::SubSelect:
            fail(QStringLiteral("A bracketed select is only allowed as a table"));
        case Tok::Op:
            if (t.text == QLatin1String("(")) {
                next();
                if (isKeyword(peek(), "select")) {
                    e->kind = Expr::Sub;
                    e->sub = select();
                    expectOp(")");
                    return e;
                }
                ExprP inner = expr();
                expectOp(")");
                return inner;
            }
            if (t.text == QLatin1String("*")) {
                next();
                e->kind = Expr::Star;
                return e;
            }
            fail(QStringLiteral("Expected a value"));
        case Tok::Bracket:
        case Tok::Ident: {
            if (t.kind == Tok::Ident) {
                if (isKeyword(t, "null")) {
                    next();
                    e->kind = Expr::Null;
                    return e;
                }
                if (isKeyword(t, "select") || isKeyword(t, "from") || isKeyword(t, "where"))
                    fail(QStringLiteral("Expected a value"));
                if (isOp(peek(1), "(")) {
                    next();
                    next();
                    e->kind = Expr::Func;
                    e->func = t.text;
                    if (!isOp(peek(), ")")) {
                        do {
                            e->args.push_back(expr());
                        } while (acceptOp(","));
                    }
                    expectOp(")");
                    return e;
                }
            }
            next();
            e->kind = Expr::Column;
            e->bracketed = t.kind == Tok::Bracket;
            e->parts << t.text;
            while (isOp(peek(), ".") && (peek(1).kind == Tok::Ident || peek(1).kind == Tok::Bracket)) {
                next();
                const Token p = next();
                e->parts << p.text;
                e->bracketed = e->bracketed || p.kind == Tok::Bracket;
            }
            if (e->parts.size() > 2)
                e->parts = e->parts.mid(e->parts.size() - 2);  // db.table.col: keep table.col
            return e;
        }
        case Tok::End:
            fail(QStringLiteral("Expected a value"));
        }
        fail(QStringLiteral("Expected a value"));
    }

    // UPDATE t SET [t.]col = expr, ... [WHERE ...]
    UpdateStmt update()
    {
        expectKeyword("update");
        UpdateStmt u;
        u.table = name();
        if (!isKeyword(peek(), "set"))
            fail(QStringLiteral("Only UPDATE of one table is supported"));
        next();
        do {
            QString col = name();
            if (acceptOp(".")) {
                if (col.compare(u.table, Qt::CaseInsensitive) != 0)
                    fail(QStringLiteral("SET names a column of another table"));
                col = name();
            }
            expectOp("=");
            u.sets.emplace_back(col, expr());
        } while (acceptOp(","));
        if (acceptKeyword("where"))
            u.where = expr();
        return u;
    }

    // DELETE [*|t.*] FROM t [WHERE ...]
    DeleteStmt del()
    {
        expectKeyword("delete");
        if (acceptOp("*")) {
        } else if ((peek().kind == Tok::Ident || peek().kind == Tok::Bracket) && !isKeyword(peek(), "from")) {
            next();
            expectOp(".");
            expectOp("*");
        }
        expectKeyword("from");
        DeleteStmt d;
        d.table = name();
        if (isKeyword(peek(), "inner") || isKeyword(peek(), "left") || acceptOp(","))
            fail(QStringLiteral("Only DELETE from one table is supported"));
        if (acceptKeyword("where"))
            d.where = expr();
        return d;
    }

private:
    std::vector<Token> toks_;
    size_t pos_ = 0;
};

// ---------------------------------------------------------------------------------------
// Printer

QString quoteIdent(const QString& name) { return QuoteIdentifier(name); }

QString quoteString(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

struct Scope {
    QSet<QString> columns;       // lower-case column names of every FROM source
    bool columnsKnown = true;    // false when a source's columns are unknown
    QHash<QString, int> aliases; // lower-case alias -> item
    const Select* select = nullptr;
    int currentItem = -1;
    QStringList resolving;       // aliases being inlined (cycle guard)
    QString lastOrderRef;        // "alias"."jet_ord_" for Last()
};

class Printer {
public:
    explicit Printer(const TableColumnsLookup& lookup) : lookup_(lookup) {}

    // Columns (lower-case) of the result of a select, for the scope of an enclosing one.
    QSet<QString> outputColumns(const Select& s, bool* known)
    {
        QSet<QString> out;
        for (const SelectItem& it : s.items) {
            if (it.star) {
                Scope sc = scopeOf(s);
                if (!sc.columnsKnown)
                    *known = false;
                out.unite(sc.columns);
                continue;
            }
            if (!it.alias.isEmpty())
                out.insert(it.alias.toLower());
            else if (it.expr->kind == Expr::Column)
                out.insert(it.expr->parts.last().toLower());
        }
        return out;
    }

    void addSourceColumns(const Source& src, Scope& sc)
    {
        switch (src.kind) {
        case Source::Table: {
            const QStringList cols = lookup_ ? lookup_(src.table) : QStringList();
            if (cols.isEmpty())
                sc.columnsKnown = false;
            for (const QString& c : cols)
                sc.columns.insert(c.toLower());
            break;
        }
        case Source::Derived: {
            bool known = true;
            sc.columns.unite(outputColumns(*src.select, &known));
            if (!known)
                sc.columnsKnown = false;
            break;
        }
        case Source::Join:
            addSourceColumns(*src.left, sc);
            addSourceColumns(*src.right, sc);
            break;
        }
    }

    Scope scopeOf(const Select& s)
    {
        Scope sc;
        sc.select = &s;
        for (const SourceP& src : s.from)
            addSourceColumns(*src, sc);
        for (size_t i = 0; i < s.items.size(); ++i)
            if (!s.items[i].alias.isEmpty() && !sc.aliases.contains(s.items[i].alias.toLower()))
                sc.aliases.insert(s.items[i].alias.toLower(), static_cast<int>(i));
        return sc;
    }

    static bool isTextFunction(const Expr& e)
    {
        if (e.kind == Expr::Binary && e.op == QLatin1String("&"))
            return true;
        if (e.kind == Expr::Func) {
            const QString f = e.func.toLower();
            return f == QLatin1String("left") || f == QLatin1String("format");
        }
        return false;
    }

    bool isYesNo(const Expr& e, const Scope* sc, bool* value) const
    {
        if (e.kind == Expr::YesNo) {
            *value = e.text == QLatin1String("1");
            return true;
        }
        if (e.kind != Expr::Column || e.bracketed || e.parts.size() != 1)
            return false;
        const QString n = e.parts[0].toLower();
        if (n != QLatin1String("yes") && n != QLatin1String("no"))
            return false;
        if (sc && sc->columns.contains(n))
            return false;
        *value = n == QLatin1String("yes");
        return true;
    }

    static bool hasAggregate(const Expr& e)
    {
        if (e.kind == Expr::Func) {
            const QString f = e.func.toLower();
            if (f == QLatin1String("sum") || f == QLatin1String("count") || f == QLatin1String("min") ||
                f == QLatin1String("max") || f == QLatin1String("avg") || f == QLatin1String("last"))
                return true;
        }
        for (const ExprP& a : e.args)
            if (a && hasAggregate(*a))
                return true;
        return false;
    }

    // Whether the expression contains an aggregate Last().
    static bool hasLast(const Expr& e)
    {
        if (e.kind == Expr::Func && e.func.compare(QLatin1String("last"), Qt::CaseInsensitive) == 0)
            return true;
        for (const ExprP& a : e.args)
            if (a && hasLast(*a))
                return true;
        return false;
    }

    // The last derived table with an ORDER BY among the sources (Last() follows its order).
    static const Source* orderedDerived(const Source& src)
    {
        switch (src.kind) {
        case Source::Table: return nullptr;
        case Source::Derived: return src.select->orderBy.empty() ? nullptr : &src;
        case Source::Join: {
            const Source* r = orderedDerived(*src.right);
            return r ? r : orderedDerived(*src.left);
        }
        }
        return nullptr;
    }

    QString expr(const Expr& e, Scope* sc)
    {
        switch (e.kind) {
        case Expr::Number: return e.text;
        case Expr::String: return quoteString(e.text);
        case Expr::Date: return quoteString(e.text);
        case Expr::Null: return QStringLiteral("NULL");
        case Expr::YesNo: return e.text;
        case Expr::Param: return QStringLiteral("?%1").arg(e.param);
        case Expr::Star: return QStringLiteral("*");
        case Expr::Column: return column(e, sc);
        case Expr::Unary: {
            if (e.op == QLatin1String("NOT"))
                return QStringLiteral("(NOT %1)").arg(expr(*e.args[0], sc));
            return QStringLiteral("(%1%2)").arg(e.op, expr(*e.args[0], sc));
        }
        case Expr::IsNull:
            return QStringLiteral("(%1 IS %2NULL)").arg(expr(*e.args[0], sc), e.negated ? QStringLiteral("NOT ") : QString());
        case Expr::Between:
            return QStringLiteral("(%1 %2BETWEEN %3 AND %4)")
                .arg(expr(*e.args[0], sc), e.negated ? QStringLiteral("NOT ") : QString(), expr(*e.args[1], sc),
                     expr(*e.args[2], sc));
        case Expr::In: {
            QString list;
            if (e.sub) {
                list = select(*e.sub, false, nullptr);
            } else {
                QStringList parts;
                for (size_t i = 1; i < e.args.size(); ++i)
                    parts << expr(*e.args[i], sc);
                list = parts.join(QStringLiteral(", "));
            }
            return QStringLiteral("(%1 %2IN (%3))").arg(expr(*e.args[0], sc), e.negated ? QStringLiteral("NOT ") : QString(), list);
        }
        case Expr::Sub: return QStringLiteral("(%1)").arg(select(*e.sub, false, nullptr));
        case Expr::Binary: return binary(e, sc);
        case Expr::Func: return func(e, sc);
        }
        return QString();
    }

    // The expression of the select list's alias that a column name stands for, with the alias
    // (lower case), when the name is no column of the sources and the alias is not being put
    // in its own place.
    static const Expr* aliasExpr(const Expr& e, const Scope* sc, QString* name)
    {
        if (e.kind != Expr::Column || e.parts.size() != 1 || !sc || !sc->select)
            return nullptr;
        const QString n = e.parts[0].toLower();
        const bool isColumn = sc->columns.contains(n) || !sc->columnsKnown;
        if (isColumn || !sc->aliases.contains(n))
            return nullptr;
        const int idx = sc->aliases.value(n);
        if (idx == sc->currentItem || sc->resolving.contains(n))
            return nullptr;
        *name = n;
        return sc->select->items[idx].expr.get();
    }

    QString column(const Expr& e, Scope* sc)
    {
        bool yn;
        if (isYesNo(e, sc, &yn))
            return yn ? QStringLiteral("1") : QStringLiteral("0");
        QString n;
        if (const Expr* aliased = aliasExpr(e, sc, &n)) {
            sc->resolving.push_back(n);
            const QString inlined = expr(*aliased, sc);
            sc->resolving.pop_back();
            return QStringLiteral("(%1)").arg(inlined);
        }
        QStringList q;
        for (const QString& p : e.parts)
            q << quoteIdent(p);
        return q.join(QLatin1Char('.'));
    }

    QString operand(const Expr& e, Scope* sc, bool castText)
    {
        const QString s = expr(e, sc);
        if (castText && isTextFunction(e))
            return QStringLiteral("CAST(%1 AS TEXT)").arg(s);
        return s;
    }

    void flattenConcat(const Expr& e, std::vector<const Expr*>& out)
    {
        if (e.kind == Expr::Binary && e.op == QLatin1String("&")) {
            flattenConcat(*e.args[0], out);
            flattenConcat(*e.args[1], out);
        } else {
            out.push_back(&e);
        }
    }

    QString binary(const Expr& e, Scope* sc)
    {
        const QString& op = e.op;
        if (op == QLatin1String("&")) {
            std::vector<const Expr*> parts;
            flattenConcat(e, parts);
            QStringList s;
            for (const Expr* p : parts)
                s << expr(*p, sc);
            return QStringLiteral("jet_concat(%1)").arg(s.join(QStringLiteral(", ")));
        }
        const bool comparison = op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
                                op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=");
        if (comparison && (op == QLatin1String("=") || op == QLatin1String("<>"))) {
            // x = Yes reads any non-zero number as Yes.
            bool yn;
            const Expr* other = nullptr;
            if (isYesNo(*e.args[1], sc, &yn))
                other = e.args[0].get();
            else if (isYesNo(*e.args[0], sc, &yn))
                other = e.args[1].get();
            if (other && yn) {
                const bool eq = op == QLatin1String("=");
                return QStringLiteral("(%1 %2 0)").arg(expr(*other, sc), eq ? QStringLiteral("<>") : QStringLiteral("="));
            }
        }
        if (op == QLatin1String("/"))
            return QStringLiteral("(CAST(%1 AS REAL) / %2)").arg(expr(*e.args[0], sc), expr(*e.args[1], sc));
        if (comparison) {
            const bool anyText = isTextFunction(*e.args[0]) || isTextFunction(*e.args[1]);
            // A text literal against a number literal reads the number as text, as a text
            // column does ('12001' = 12001): the literal gets a text column's affinity.
            const bool literalPair = (e.args[0]->kind == Expr::String && isNumberLiteral(*e.args[1])) ||
                                     (e.args[1]->kind == Expr::String && isNumberLiteral(*e.args[0]));
            const auto side = [&](const Expr& x) {
                return literalPair && x.kind == Expr::String ? QStringLiteral("CAST(%1 AS TEXT)").arg(expr(x, sc))
                                                             : operand(x, sc, anyText);
            };
            return QStringLiteral("(%1 %2 %3)").arg(side(*e.args[0]), op, side(*e.args[1]));
        }
        if (isAmountStep(e)) {
            // Amounts add and subtract without binary residue (0.3 - 0.1 - 0.2 is 0, not
            // -2.8e-17); inside Sum the sum itself is exact and rounded. A run of steps
            // (a - b - c + d, through the aliases it names) is one call.
            QString ops;
            QStringList operands;
            amountSteps(e, sc, &ops, &operands);
            if (ops.size() == 1)
                return QStringLiteral("%1(%2, %3)")
                    .arg(op == QLatin1String("+") ? QLatin1String("jet_add") : QLatin1String("jet_sub"), operands[0],
                         operands[1]);
            return QStringLiteral("jet_chain('%1', %2)").arg(ops, operands.join(QStringLiteral(", ")));
        }
        return QStringLiteral("(%1 %2 %3)").arg(expr(*e.args[0], sc), op, expr(*e.args[1], sc));
    }

    // a + b or a - b of amounts (jet_add / jet_sub), not of two whole literals nor inside Sum.
    bool isAmountStep(const Expr& e) const
    {
        return e.kind == Expr::Binary && (e.op == QLatin1String("+") || e.op == QLatin1String("-")) && inSum_ == 0 &&
               !(isWholeLiteral(*e.args[0]) && isWholeLiteral(*e.args[1]));
    }

    // The operands of a left-nested run of amount steps, translated in order, and their
    // operators: the run goes on into an alias of the select list that is one too.
    void amountSteps(const Expr& e, Scope* sc, QString* ops, QStringList* operands)
    {
        if (isAmountStep(e)) {
            amountSteps(*e.args[0], sc, ops, operands);
            *ops += e.op;
            *operands << expr(*e.args[1], sc);
            return;
        }
        QString name;
        bool yn;
        if (const Expr* inlined = isYesNo(e, sc, &yn) ? nullptr : aliasExpr(e, sc, &name); inlined && isAmountStep(*inlined)) {
            sc->resolving.push_back(name);
            amountSteps(*inlined, sc, ops, operands);
            sc->resolving.pop_back();
            return;
        }
        *operands << expr(e, sc);
    }

    // A number written in the text, with or without its sign.
    static bool isNumberLiteral(const Expr& e)
    {
        if (e.kind == Expr::Unary && (e.op == QLatin1String("-") || e.op == QLatin1String("+")))
            return isNumberLiteral(*e.args[0]);
        return e.kind == Expr::Number;
    }

    static bool isWholeLiteral(const Expr& e)
    {
        if (e.kind == Expr::Unary && (e.op == QLatin1String("-") || e.op == QLatin1String("+")))
            return isWholeLiteral(*e.args[0]);
        if (e.kind != Expr::Number)
            return false;
        for (QChar c : e.text)
            if (!c.isDigit())
                return false;
        return true;
    }

    QString func(const Expr& e, Scope* sc)
    {
        const QString f = e.func.toLower();
        auto argc = [&](int lo, int hi) {
            if (static_cast<int>(e.args.size()) < lo || static_cast<int>(e.args.size()) > hi)
                throw SyntaxError{QStringLiteral("%1 takes %2 arguments.")
                                      .arg(e.func, lo == hi ? QString::number(lo) : QStringLiteral("%1 to %2").arg(lo).arg(hi))};
        };
        auto args = [&](const char* name) {
            QStringList s;
            for (const ExprP& a : e.args)
                s << expr(*a, sc);
            return QStringLiteral("%1(%2)").arg(QLatin1String(name), s.join(QStringLiteral(", ")));
        };
        if (f == QLatin1String("iif")) {
            argc(2, 3);
            if (e.args.size() == 2)
                return QStringLiteral("(CASE WHEN %1 THEN %2 END)").arg(expr(*e.args[0], sc), expr(*e.args[1], sc));
            return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)")
                .arg(expr(*e.args[0], sc), expr(*e.args[1], sc), expr(*e.args[2], sc));
        }
        if (f == QLatin1String("isnull")) {
            argc(1, 1);
            return QStringLiteral("(%1 IS NULL)").arg(expr(*e.args[0], sc));
        }
        if (f == QLatin1String("format")) {
            argc(1, 2);
            if (e.args.size() == 1)
                return QStringLiteral("jet_format(%1, '')").arg(expr(*e.args[0], sc));
            return args("jet_format");
        }
        if (f == QLatin1String("left")) {
            argc(2, 2);
            return args("jet_left");
        }
        if (f == QLatin1String("abs")) {
            argc(1, 1);
            return args("abs");
        }
        if (f == QLatin1String("sum")) {
            argc(1, 1);
            ++inSum_;
            const QString out = args("jet_sum");
            --inSum_;
            return out;
        }
        if (f == QLatin1String("count")) {
            argc(1, 1);
            return args("count");
        }
        if (f == QLatin1String("min") || f == QLatin1String("max")) {
            argc(1, 1);
            return args(f == QLatin1String("min") ? "min" : "max");
        }
        if (f == QLatin1String("avg")) {
            argc(1, 1);
            return args("avg");
        }
        if (f == QLatin1String("last")) {
            argc(1, 1);
            const QString v = expr(*e.args[0], sc);
            if (sc && !sc->lastOrderRef.isEmpty())
                return QStringLiteral("jet_last(%1, %2)").arg(v, sc->lastOrderRef);
            return QStringLiteral("jet_last(%1, NULL)").arg(v);
        }
        throw SyntaxError{QStringLiteral("The function %1() is not offered by the database layer.").arg(e.func)};
    }

    QString source(const Source& src, bool nested)
    {
        switch (src.kind) {
        case Source::Table: {
            QString s = quoteIdent(src.table);
            if (!src.alias.isEmpty())
                s += QStringLiteral(" AS ") + quoteIdent(src.alias);
            return s;
        }
        case Source::Derived: {
            QString s = QStringLiteral("(%1)").arg(select(*src.select, false, nullptr));
            if (!src.alias.isEmpty())
                s += QStringLiteral(" AS ") + quoteIdent(src.alias);
            return s;
        }
        case Source::Join: {
            Scope sc;  // ON conditions name columns of the joined tables only
            QString s = QStringLiteral("%1 %2 %3 ON %4")
                            .arg(source(*src.left, false), src.joinType, source(*src.right, true), expr(*src.on, nullptr));
            return nested ? QStringLiteral("(%1)").arg(s) : s;
        }
        }
        return QString();
    }

    // Jet's names of the result fields.
    QStringList fieldNames(const Select& s, bool topLevel)
    {
        QStringList names;
        int exprNo = 1000;
        struct Col { int item; QString qualifier; QString base; };
        std::vector<Col> cols;
        for (size_t i = 0; i < s.items.size(); ++i) {
            const SelectItem& it = s.items[i];
            if (it.star) {
                names << QString();
                continue;
            }
            if (!it.alias.isEmpty()) {
                names << it.alias;
            } else if (it.expr->kind == Expr::Column) {
                names << it.expr->parts.last();
                cols.push_back({static_cast<int>(i), it.expr->parts.size() > 1 ? it.expr->parts[0] : QString(),
                                it.expr->parts.last()});
            } else {
                names << QStringLiteral("Expr%1").arg(exprNo++);
            }
        }
        if (!topLevel)
            return names;
        // The same column name from several sources: qualified names.
        QHash<QString, std::vector<int>> groups;
        for (size_t k = 0; k < cols.size(); ++k)
            groups[cols[k].base.toLower()].push_back(static_cast<int>(k));
        QSet<QString> used;
        for (const QString& n : names)
            used.insert(n.toLower());
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            const std::vector<int>& g = it.value();
            if (g.size() < 2)
                continue;
            QSet<QString> quals;
            bool distinct = true;
            for (int k : g) {
                const QString q = cols[k].qualifier.toLower();
                if (q.isEmpty() || quals.contains(q))
                    distinct = false;
                quals.insert(q);
            }
            if (distinct) {
                for (int k : g)
                    names[cols[k].item] = cols[k].qualifier + QLatin1Char('.') + cols[k].base;
            } else {
                const QString firstQ = cols[g[0]].qualifier.toLower();
                int n = 1;
                for (size_t m = 1; m < g.size(); ++m) {
                    const Col& c = cols[g[m]];
                    QString candidate;
                    if (!c.qualifier.isEmpty() && c.qualifier.toLower() != firstQ)
                        candidate = c.qualifier + QLatin1Char('.') + c.base;
                    if (candidate.isEmpty() || used.contains(candidate.toLower())) {
                        do {
                            candidate = c.base + QString::number(n++);
                        } while (used.contains(candidate.toLower()));
                    }
                    used.insert(candidate.toLower());
                    names[c.item] = candidate;
                }
            }
        }
        return names;
    }

    QString orderTerm(const OrderItem& o, Scope* sc)
    {
        QString t = expr(*o.expr, sc);
        if (o.expr->kind != Expr::Column)
            t += QStringLiteral(" COLLATE NOCASE");
        else if (o.expr->parts.size() == 1 && sc && !sc->columns.contains(o.expr->parts[0].toLower()) &&
                 sc->aliases.contains(o.expr->parts[0].toLower()))
            t += QStringLiteral(" COLLATE NOCASE");  // an alias of an expression
        if (o.desc)
            t += QStringLiteral(" DESC");
        return t;
    }

    QString select(const Select& s, bool topLevel, QStringList* namesOut)
    {
        // A select inside a Sum's argument sums nothing of its own.
        struct InSumReset {
            int& depth;
            int saved;
            ~InSumReset() { depth = saved; }
        } inSumReset{inSum_, std::exchange(inSum_, 0)};
        Scope sc = scopeOf(s);
        // Last(): order by the ordered derived table it reads.
        bool usesLast = false;
        for (const SelectItem& it : s.items)
            if (!it.star && hasLast(*it.expr))
                usesLast = true;
        if (usesLast) {
            const Source* od = nullptr;
            for (const SourceP& src : s.from)
                if (const Source* r = orderedDerived(*src))
                    od = r;
            if (od) {
                od->select->addOrderColumn = true;
                sc.lastOrderRef = (od->alias.isEmpty() ? QString() : quoteIdent(od->alias) + QLatin1Char('.')) +
                                  QStringLiteral("\"jet_ord_\"");
            }
        }
        // FROM first: it may mark derived tables.
        QStringList from;
        for (const SourceP& src : s.from)
            from << source(*src, false);

        const QStringList names = fieldNames(s, topLevel);
        if (namesOut)
            *namesOut = names;

        const bool top = s.top >= 0;
        QStringList items;
        for (size_t i = 0; i < s.items.size(); ++i) {
            const SelectItem& it = s.items[i];
            if (it.star) {
                if (top)
                    throw SyntaxError{QStringLiteral("TOP with * is not supported.")};
                items << (it.starQualifier.isEmpty() ? QStringLiteral("*") : quoteIdent(it.starQualifier) + QStringLiteral(".*"));
                continue;
            }
            sc.currentItem = static_cast<int>(i);
            const QString e = expr(*it.expr, &sc);
            sc.currentItem = -1;
            const QString name = top ? QStringLiteral("c%1").arg(i + 1) : names[i];
            const bool plainColumn = !topLevel && !top && it.alias.isEmpty() && it.expr->kind == Expr::Column;
            items << (plainColumn ? e : e + QStringLiteral(" AS ") + quoteIdent(name));
        }
        QStringList orderTerms;
        for (const OrderItem& o : s.orderBy)
            orderTerms << orderTerm(o, &sc);
        if (s.addOrderColumn) {
            items << (orderTerms.isEmpty() ? QStringLiteral("ROW_NUMBER() OVER () AS \"jet_ord_\"")
                                           : QStringLiteral("ROW_NUMBER() OVER (ORDER BY %1) AS \"jet_ord_\"").arg(orderTerms.join(QStringLiteral(", "))));
        }
        QString body;
        if (!from.isEmpty())
            body += QStringLiteral(" FROM ") + from.join(QStringLiteral(", "));
        QString keyCondition;
        if (topLevel && !keyFilter.isEmpty() && !top) {
            for (size_t i = 0; i < s.items.size() && keyCondition.isEmpty(); ++i) {
                const SelectItem& it = s.items[i];
                if (it.star || names[i].compare(keyFilter, Qt::CaseInsensitive) != 0 || hasAggregate(*it.expr))
                    continue;
                sc.currentItem = static_cast<int>(i);
                keyCondition = expr(*it.expr, &sc);
                sc.currentItem = -1;
            }
            if (keyCondition.isEmpty()) {
                bool star = false;
                for (const SelectItem& it : s.items)
                    star = star || (it.star && it.starQualifier.isEmpty());
                if (star && sc.columns.contains(keyFilter.toLower()))
                    keyCondition = quoteIdent(keyFilter);
            }
            if (!keyCondition.isEmpty()) {
                // Many keys: a membership test the planner does not drive an index search by (it would
                // search the child's index once for every key and every row of the other tables).
                keyCondition = (keySeek ? QStringLiteral("(%1 IN (SELECT value FROM json_each(?%2)))")
                                        : QStringLiteral("coalesce((%1 IN (SELECT value FROM json_each(?%2))), 0)"))
                                   .arg(keyCondition, QString::number(keyParam));
                keyFiltered = true;
            }
        }
        if (s.where && !keyCondition.isEmpty())
            body += QStringLiteral(" WHERE (") + expr(*s.where, &sc) + QStringLiteral(") AND ") + keyCondition;
        else if (s.where)
            body += QStringLiteral(" WHERE ") + expr(*s.where, &sc);
        else if (!keyCondition.isEmpty())
            body += QStringLiteral(" WHERE ") + keyCondition;
        if (!s.groupBy.empty()) {
            QStringList g;
            for (const ExprP& x : s.groupBy)
                g << expr(*x, &sc);
            body += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
        }
        if (s.having)
            body += QStringLiteral(" HAVING ") + expr(*s.having, &sc);

        const QString distinct = s.distinct ? QStringLiteral("DISTINCT ") : QString();
        if (top && !orderTerms.isEmpty()) {
            // TOP n keeps the rows tied with the n-th.
            const QString ob = orderTerms.join(QStringLiteral(", "));
            QString inner = QStringLiteral("SELECT %1%2, RANK() OVER (ORDER BY %3) AS \"jet_rank_\", ROW_NUMBER() OVER (ORDER BY %3) AS \"jet_row_\"%4")
                                .arg(distinct, items.join(QStringLiteral(", ")), ob, body);
            QStringList outer;
            for (size_t i = 0; i < s.items.size(); ++i)
                outer << QStringLiteral("\"c%1\" AS %2").arg(i + 1).arg(quoteIdent(names[i]));
            // One pass: a second would read a "%1" inside a literal of the inner text.
            return QStringLiteral("SELECT %1 FROM (%2) WHERE \"jet_rank_\" <= %3 ORDER BY \"jet_row_\"")
                .arg(outer.join(QStringLiteral(", ")), inner, QString::number(s.top));
        }
        QString out = QStringLiteral("SELECT %1%2%3").arg(distinct, items.join(QStringLiteral(", ")), body);
        if (!orderTerms.isEmpty())
            out += QStringLiteral(" ORDER BY ") + orderTerms.join(QStringLiteral(", "));
        if (top)
            out += QStringLiteral(" LIMIT %1").arg(s.top);
        return out;
    }

    QString update(const UpdateStmt& u)
    {
        Scope sc;
        sc.columnsKnown = true;
        const QStringList cols = lookup_ ? lookup_(u.table) : QStringList();
        for (const QString& c : cols)
            sc.columns.insert(c.toLower());
        QStringList sets;
        for (const auto& [col, e] : u.sets)
            sets << QStringLiteral("%1 = %2").arg(quoteIdent(col), expr(*e, &sc));
        QString out = QStringLiteral("UPDATE %1 SET %2").arg(quoteIdent(u.table), sets.join(QStringLiteral(", ")));
        if (u.where)
            out += QStringLiteral(" WHERE ") + expr(*u.where, &sc);
        return out;
    }

    QString del(const DeleteStmt& d)
    {
        Scope sc;
        const QStringList cols = lookup_ ? lookup_(d.table) : QStringList();
        for (const QString& c : cols)
            sc.columns.insert(c.toLower());
        QString out = QStringLiteral("DELETE FROM %1").arg(quoteIdent(d.table));
        if (d.where)
            out += QStringLiteral(" WHERE ") + expr(*d.where, &sc);
        return out;
    }

    // SHAPE children: keep only rows whose keyFilter field is in a JSON array bound to ?keyParam.
    QString keyFilter;
    int keyParam = 0;
    bool keySeek = true;  // the condition may lead the child's index search
    bool keyFiltered = false;

private:
    const TableColumnsLookup& lookup_;
    int inSum_ = 0;  // printing the argument of a Sum
};

} // namespace

namespace {
Status translate(const QString& jetText, const TableColumnsLookup& columns, const QString& keyField, JetTranslation* out,
                 bool* filtered, bool seekByKey = true)
{
    *out = JetTranslation();
    if (filtered)
        *filtered = false;
    try {
        int counter = 0;
        Parser p(jetText, &counter);
        Printer pr(columns);
        pr.keyFilter = keyField;
        pr.keyParam = counter + 1;
        pr.keySeek = seekByKey;
        const Token& first = p.peek();
        if (isKeyword(first, "select")) {
            SelectP s = p.select();
            p.skipSemicolons();
            out->kind = JetTranslation::Select;
            out->sql = pr.select(*s, true, &out->fieldNames);
            bool star = false;
            for (const SelectItem& it : s->items)
                star = star || it.star;
            if (star)
                out->fieldNames.clear();
            if (pr.keyFiltered) {
                ++counter;
                if (filtered)
                    *filtered = true;
            }
        } else if (isKeyword(first, "update")) {
            UpdateStmt u = p.update();
            p.skipSemicolons();
            out->kind = JetTranslation::Update;
            out->sql = pr.update(u);
        } else if (isKeyword(first, "delete")) {
            DeleteStmt d = p.del();
            p.skipSemicolons();
            out->kind = JetTranslation::Delete;
            out->sql = pr.del(d);
        } else if (first.kind == Tok::End) {
            return Status::Fail(ErrorCode::Syntax, QStringLiteral("The SQL text is empty."));
        } else {
            return Status::Fail(ErrorCode::Syntax,
                                QStringLiteral("Only SELECT, UPDATE and DELETE statements are offered (the text starts with '%1').")
                                    .arg(first.text));
        }
        out->parameterCount = counter;
        return Status();
    } catch (const SyntaxError& e) {
        *out = JetTranslation();
        return Status::Fail(ErrorCode::Syntax, e.message);
    }
}
} // namespace

Status TranslateJet(const QString& jetText, const TableColumnsLookup& columns, JetTranslation* out)
{
    return translate(jetText, columns, QString(), out, nullptr);
}

Status TranslateJetKeyFiltered(const QString& jetText, const TableColumnsLookup& columns, const QString& keyField,
                               JetTranslation* out, bool* filtered, bool seekByKey)
{
    return translate(jetText, columns, keyField, out, filtered, seekByKey);
}

QString QuoteIdentifier(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace db
