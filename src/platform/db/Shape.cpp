#include "platform/db/Shape.h"

#include "platform/db/RecordsetImpl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace db {

namespace {

class ShapeReader {
public:
    explicit ShapeReader(const QString& t) : t_(t) {}

    void skip()
    {
        while (i_ < t_.size() && t_.at(i_).isSpace())
            ++i_;
    }
    bool word(const char* w)
    {
        skip();
        const int n = static_cast<int>(qstrlen(w));
        if (t_.mid(i_, n).compare(QLatin1String(w), Qt::CaseInsensitive) == 0 &&
            (i_ + n >= t_.size() || !(t_.at(i_ + n).isLetterOrNumber() || t_.at(i_ + n) == QLatin1Char('_')))) {
            i_ += n;
            return true;
        }
        return false;
    }
    bool ch(QChar c)
    {
        skip();
        if (i_ < t_.size() && t_.at(i_) == c) {
            ++i_;
            return true;
        }
        return false;
    }
    Status fail(const QString& what) const
    {
        return Status::Fail(ErrorCode::Syntax, QStringLiteral("SHAPE: %1 at \"%2\".").arg(what, t_.mid(i_, 30)));
    }
    // {sql}: the text up to the closing brace outside quotes.
    Status braced(QString* out)
    {
        if (!ch(QLatin1Char('{')))
            return fail(QStringLiteral("expected {"));
        const int start = i_;
        QChar quote;
        for (; i_ < t_.size(); ++i_) {
            const QChar c = t_.at(i_);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                quote = c;
            else if (c == QLatin1Char('}')) {
                *out = t_.mid(start, i_ - start);
                ++i_;
                return Status();
            }
        }
        return fail(QStringLiteral("a { is not closed"));
    }
    Status name(QString* out)
    {
        skip();
        if (i_ < t_.size() && (t_.at(i_) == QLatin1Char('\'') || t_.at(i_) == QLatin1Char('"'))) {
            const QChar q = t_.at(i_);
            const int k = t_.indexOf(q, i_ + 1);
            if (k < 0)
                return fail(QStringLiteral("a quoted name is not closed"));
            *out = t_.mid(i_ + 1, k - i_ - 1);
            i_ = k + 1;
            return Status();
        }
        if (i_ < t_.size() && t_.at(i_) == QLatin1Char('[')) {
            const int k = t_.indexOf(QLatin1Char(']'), i_ + 1);
            if (k < 0)
                return fail(QStringLiteral("a bracketed name is not closed"));
            *out = t_.mid(i_ + 1, k - i_ - 1);
            i_ = k + 1;
            return Status();
        }
        const int start = i_;
        while (i_ < t_.size() && (t_.at(i_).isLetterOrNumber() || t_.at(i_) == QLatin1Char('_')))
            ++i_;
        if (i_ == start)
            return fail(QStringLiteral("expected a name"));
        *out = t_.mid(start, i_ - start);
        return Status();
    }

    // SHAPE {sql} [AS alias] [APPEND (child) [AS chapter]]
    Status shape(ShapeCommand* out, int depth)
    {
        if (depth > 3)
            return fail(QStringLiteral("more than three levels"));
        if (!word("shape"))
            return fail(QStringLiteral("expected SHAPE"));
        Status s = braced(&out->sql);
        if (!s)
            return s;
        if (word("as")) {
            s = name(&out->alias);
            if (!s)
                return s;
        }
        if (!word("append"))
            return Status();
        if (!ch(QLatin1Char('(')))
            return fail(QStringLiteral("expected ( after APPEND"));
        auto child = std::make_unique<ShapeCommand>();
        skip();
        if (ch(QLatin1Char('('))) {
            s = shape(child.get(), depth + 1);
            if (!s)
                return s;
            if (!ch(QLatin1Char(')')))
                return fail(QStringLiteral("expected ) after the inner SHAPE"));
        } else {
            s = braced(&child->sql);
            if (!s)
                return s;
        }
        if (word("as")) {
            QString alias;
            s = name(&alias);
            if (!s)
                return s;
            child->alias = alias;
        }
        if (!word("relate"))
            return fail(QStringLiteral("expected RELATE"));
        s = name(&out->parentColumn);
        if (s && !word("to"))
            return fail(QStringLiteral("expected TO"));
        if (s)
            s = name(&out->childColumn);
        if (!s)
            return s;
        if (ch(QLatin1Char(',')))
            return fail(QStringLiteral("only one relation pair is offered"));
        if (!ch(QLatin1Char(')')))
            return fail(QStringLiteral("expected ) after RELATE"));
        if (word("as")) {
            s = name(&out->chapterName);
            if (!s)
                return s;
        }
        if (out->chapterName.isEmpty())
            out->chapterName = child->alias.isEmpty() ? QStringLiteral("Chapter1") : child->alias;
        if (ch(QLatin1Char(',')))
            return fail(QStringLiteral("only one APPEND item is offered"));
        out->child = std::move(child);
        return Status();
    }

    bool atEnd()
    {
        skip();
        return i_ >= t_.size();
    }

private:
    const QString& t_;
    int i_ = 0;
};

// Loads one level: its select (filtered to the parent keys when given), then its child.
Status loadLevel(const std::shared_ptr<Database>& db, const ShapeCommand& cmd, Params& params, size_t& paramPos,
                 const QString& keyField, const QJsonArray* keys, std::shared_ptr<RowSet>* out)
{
    DatabaseImpl& impl = db->impl();
    const int own = CountParameters(cmd.sql);
    if (paramPos + static_cast<size_t>(own) > params.size())
        return Status::Fail(ErrorCode::Parameters, QStringLiteral("The SHAPE command has more '?' than values."));
    Params mine(params.begin() + static_cast<long>(paramPos), params.begin() + static_cast<long>(paramPos) + own);
    paramPos += static_cast<size_t>(own);

    // The translations are kept by the database, as those of its statements are.
    const JetTranslation* translation = nullptr;
    DatabaseImpl::KeyedTranslation keyed;
    // Up to this many parent keys the child's rows are sought by key; beyond, they are read and
    // tested, which costs one pass instead of a search per key and row.
    constexpr int kSeekKeys = 64;
    Status s = keys ? impl.translateKeyed(cmd.sql, keyField, keys->size() <= kSeekKeys, &keyed)
                    : impl.translate(cmd.sql, &translation);
    if (!s)
        return s;
    if (keys)
        translation = keyed.translation.get();
    const bool filtered = keyed.filtered;
    const JetTranslation& t = *translation;
    if (t.kind != JetTranslation::Select)
        return Status::Fail(ErrorCode::Syntax, QStringLiteral("A SHAPE level must be a select."));
    if (filtered)
        mine.push_back(Value(QString::fromUtf8(QJsonDocument(*keys).toJson(QJsonDocument::Compact))));
    std::shared_ptr<RowSet> rows;
    s = LoadRows(db, t.sql, t.fieldNames, mine, &rows);
    if (!s)
        return s;

    if (cmd.child) {
        const int pf = rows->fieldIndex(cmd.parentColumn);
        if (pf < 0)
            return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("SHAPE: the parent has no field %1.").arg(cmd.parentColumn));
        QJsonArray childKeys;
        QSet<QString> seen;
        for (int r = 0; r < rows->rowCount(); ++r) {
            const Value v = rows->get(r, pf);
            const QString k = RelationKey(v);
            if (k.isEmpty() || seen.contains(k))
                continue;
            seen.insert(k);
            if (v.isInt() || v.isBool())
                childKeys.append(static_cast<qint64>(v.toLongLong()));
            else if (v.isDouble())
                childKeys.append(v.asDouble());
            else
                childKeys.append(v.toString());
        }
        std::shared_ptr<RowSet> child;
        s = loadLevel(db, *cmd.child, params, paramPos, cmd.childColumn, &childKeys, &child);
        if (!s)
            return s;
        const int cf = child->fieldIndex(cmd.childColumn);
        if (cf < 0)
            return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("SHAPE: the child has no field %1.").arg(cmd.childColumn));
        ChapterLink link;
        link.parentField = pf;
        link.childField = cf;
        link.child = child;
        // Rows of one key often come one after another (a child read in key order): a run of
        // the same whole number goes to the bucket found for its first row.
        std::vector<int>* run = nullptr;
        std::int64_t runKey = 0;
        for (int r = 0; r < child->rowCount(); ++r) {
            const Value v = child->get(r, cf);
            if (run && v.isInt() && v.asInt() == runKey) {
                run->push_back(r);
                continue;
            }
            run = nullptr;
            const QString k = RelationKey(v);
            if (k.isEmpty())
                continue;
            std::vector<int>& bucket = link.rowsByKey[k];
            bucket.push_back(r);
            if (v.isInt()) {
                run = &bucket;
                runKey = v.asInt();
            }
        }
        // Add the chapter field to every parent row.
        const int oldCols = rows->ncols;
        rows->setFieldCount(oldCols + 1);
        FieldInfo fi;
        fi.name = cmd.chapterName;
        fi.chapter = true;
        rows->fields.push_back(fi);
        link.field = oldCols;
        rows->chapters.push_back(std::move(link));
        rows->indexNames();
    }
    *out = std::move(rows);
    return Status();
}

} // namespace

bool IsShapeCommand(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i, 5).compare(QLatin1String("shape"), Qt::CaseInsensitive) == 0 &&
           (i + 5 >= text.size() || text.at(i + 5).isSpace() || text.at(i + 5) == QLatin1Char('{'));
}

Status ParseShape(const QString& text, ShapeCommand* out)
{
    ShapeReader r(text);
    Status s = r.shape(out, 1);
    if (s && !r.atEnd())
        return r.fail(QStringLiteral("unexpected text after the command"));
    return s;
}

Status OpenShape(RecordsetImpl* d, const Sql& source, const std::shared_ptr<Database>& database)
{
    ShapeCommand cmd;
    Status s = ParseShape(source.text(), &cmd);
    if (!s)
        return s;
    Params params = source.params();
    size_t used = 0;
    s = loadLevel(database, cmd, params, used, QString(), nullptr, &d->rows);
    if (s && used != params.size())
        s = Status::Fail(ErrorCode::Parameters, QStringLiteral("The SHAPE command has %1 '?' but %2 values were given.").arg(used).arg(params.size()));
    return s;
}

} // namespace db
