#pragma once
// The batch prints read after another program's save: the save, made on a handle of its own;
// the print, with the running balances it hands its layout, its pages and how often the window
// showed its wait labels meanwhile; and the balances a fresh walk of the lines gives. Balances
// read as one entry a printed key, "key: b1 b2 ... = closing", each with its sign ("blank" for
// a line that holds none), a whole year printed.

#include "reports/frame/BatchPrint.h"
#include "reports/rules/StoredBalances.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace reportstest {

// Another program saves on the file: `rows` are written in one transaction on a handle of its own.
inline void SaveFromAnotherProgram(const QString& path,
                                   const std::function<void(const std::shared_ptr<db::Database>&)>& rows)
{
    const std::shared_ptr<db::Database> other = db::Database::OpenExisting(path);
    ASSERT_TRUE(other);
    ASSERT_TRUE(db::RunAtomic(
        [&] {
            rows(other);
            return true;
        },
        other));
}

// A balance as the print holds it: without sign beside its side, or with its sign.
inline QString SignedBalance(const db::Value& balance, const db::Value& side = {})
{
    if (balance.isNull())
        return QStringLiteral("blank");
    const double v = balance.toDouble();
    return QString::number(side.toString() == QLatin1String("Credit") ? -v : v);
}

// What the print hands its layout: each parent row's key (`keyField`), the balances of its
// chapter ChildCmd and its closing; `withSide`: Status beside Balance, ClStatus beside ClBalance.
inline QStringList HandedBalances(db::Recordset& print, const char* keyField, bool withSide)
{
    QStringList out;
    const auto side = [&](db::Recordset& rs, const char* field) { return withSide ? rs[field].value() : db::Value(); };
    for (bool more = print.TryMoveFirst().ok(); more && !print.EOF(); more = print.TryMoveNext().ok()) {
        QStringList balances;
        db::Recordset lines;
        if (print.TryChapter(QStringLiteral("ChildCmd"), &lines))
            for (bool line = lines.TryMoveFirst().ok(); line && !lines.EOF(); line = lines.TryMoveNext().ok())
                balances << SignedBalance(lines["Balance"].value(), side(lines, "Status"));
        out << print[keyField].value().toString() + QStringLiteral(": ") + balances.join(' ') + QStringLiteral(" = ") +
                   SignedBalance(print["ClBalance"].value(), side(print, "ClStatus"));
    }
    return out;
}

// What a walk of the instance's lines as they stand gives the keys `keys` (a key without lines
// closes at 0).
inline QStringList WalkedBalances(db::Connection& connection, const reports::RunningBalanceInstance& instance,
                                  const QStringList& keys)
{
    db::Recordset rs;
    if (!rs.TryOpen(instance.lines(1, 1), connection, db::adOpenStatic, db::adLockReadOnly))
        return {QStringLiteral("the lines could not be read")};
    std::vector<reports::RunningRow> rows;
    const int key = rs.FieldIndex(QStringLiteral("LineKey"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        rows.push_back({rs.ValueAt(r, key), rs.ValueAt(r, rs.FieldIndex(QStringLiteral("LineIn"))).toDouble(),
                        rs.ValueAt(r, rs.FieldIndex(QStringLiteral("LineOut"))).toDouble()});
    const std::vector<double> walk = reports::WalkRunningBalances(rows);
    QMap<QString, QStringList> byKey;
    for (int r = 0; r < rs.RecordCount(); ++r)
        byKey[rs.ValueAt(r, key).toString()] << QString::number(walk[static_cast<size_t>(r)]);
    QStringList out;
    for (const QString& k : keys) {
        const QStringList b = byKey.value(k);
        out << k + QStringLiteral(": ") + b.join(' ') + QStringLiteral(" = ") +
                   (b.isEmpty() ? QStringLiteral("0") : b.back());
    }
    return out;
}

// Counts the times a widget is shown.
class ShownCount : public QObject {
public:
    explicit ShownCount(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Show;
        return false;
    }
};

// What a print showed.
struct ReadPrint {
    QStringList handed;               // the balances handed to the layout (HandedBalances)
    std::vector<report::Page> pages;  // the preview's pages
    int waits = 0;                    // the times the wait labels showed
};

// Print pressed on the window as it stands and the preview read: `rows` is the recordset the
// window hands its layout, its keys in `keyField`.
inline ReadPrint PrintAndRead(reports::BatchPrintWindow& w, db::Recordset& rows, const char* keyField, bool withSide,
                              forms::ModalScript& modal)
{
    ReadPrint out;
    const ShownCount shown(w.WaitLbl);
    modal.next<report::Preview>([&](report::Preview& p) {
        EXPECT_FALSE(w.WaitLbl.isVisibleTo(&w));
        EXPECT_TRUE(w.LFrame.isVisibleTo(&w));
        out.handed = HandedBalances(rows, keyField, withSide);
        for (int i = 0; i < p.pageCount(); ++i) {
            p.showPage(i);
            out.pages.push_back(p.page());
        }
    });
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    out.waits = shown.count;
    return out;
}

// The print ran the pass again first, its wait labels showing once, and handed its layout the
// balances a walk of the window's lines as they stand gives the keys: `byHand`, as worked out
// from the lines.
inline void ExpectTheWalkOfTheLines(const ReadPrint& print, db::Connection& connection, const char* window,
                                    const QStringList& keys, const QStringList& byHand)
{
    EXPECT_EQ(print.waits, 1);
    EXPECT_EQ(print.handed, WalkedBalances(connection, reports::RunningBalanceFor(QString::fromLatin1(window)), keys));
    EXPECT_EQ(print.handed, byHand);
}

} // namespace reportstest
