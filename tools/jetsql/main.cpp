// jetsql FILE "SQL" [VALUE...]
// Runs one Jet SQL text (a select, an action query or a SHAPE command) through platform/db on
// a database file, binding the VALUEs to its '?' in order, and prints the rows tab-separated
// under a header line of the field names. An action query prints the number of rows it
// changed. A SHAPE command prints the parent rows (chapter fields show the number of their
// child rows). An error is one line on standard error, and the exit status is 1.
//
// A VALUE is bound as a whole number or a number when it reads as one, as text otherwise;
// "NULL" binds Null; a prefix "s:" forces text ("s:0012"), "d:" a date ("d:2023-07-01").

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

#include <cstdio>

namespace {

db::Value parseArgument(const QString& a)
{
    if (a.startsWith(QLatin1String("s:")))
        return db::Value(a.mid(2));
    if (a.startsWith(QLatin1String("d:"))) {
        const QDate d = QDate::fromString(a.mid(2), Qt::ISODate);
        return d.isValid() ? db::Value(d) : db::Value(a.mid(2));
    }
    if (a == QLatin1String("NULL"))
        return db::Value();
    bool ok = false;
    const qlonglong i = a.toLongLong(&ok);
    if (ok)
        return db::Value(static_cast<std::int64_t>(i));
    const double d = a.toDouble(&ok);
    if (ok)
        return db::Value(d);
    return db::Value(a);
}

QString cell(const db::Value& v)
{
    QString s = v.toString();
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

int fail(const QString& message)
{
    QString m = message;
    m.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "jetsql: %s\n", m.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return fail(QStringLiteral("usage: jetsql FILE \"SQL\" [VALUE...]"));

    db::Status s;
    auto database = db::Database::OpenExisting(args[1], &s);
    if (!database)
        return fail(s.message());

    db::Params params;
    for (int i = 3; i < args.size(); ++i)
        params.push_back(parseArgument(args[i]));

    db::Recordset rs;
    s = rs.TryOpen(db::Sql(args[2], params), database, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return fail(s.message());

    QTextStream out(stdout);
    if (!rs.IsOpen()) {
        out << "RecordsAffected\n" << rs.RecordsAffected() << "\n";
        return 0;
    }
    out << rs.FieldNames().join(QLatin1Char('\t')) << "\n";
    const int fields = rs.FieldCount();
    for (int i = 0; i < rs.RecordCount(); ++i) {
        s = rs.TryMoveTo(i);  // makes row i current for its chapters
        if (!s)
            return fail(s.message());
        QStringList row;
        for (int f = 0; f < fields; ++f) {
            if (rs.FieldAt(f).chapter) {
                db::Recordset child;
                s = rs.TryChapter(rs.FieldAt(f).name, &child);
                if (!s)
                    return fail(s.message());
                row << QString::number(child.RecordCount());
            } else {
                row << cell(rs.ValueAt(i, f));
            }
        }
        out << row.join(QLatin1Char('\t')) << "\n";
    }
    return 0;
}
