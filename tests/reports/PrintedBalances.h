#pragma once
// The batch prints read after another program's save: the save, made on a handle of its own;
// the print, with the running balances it hands its layout, its pages and how often the window
// showed its wait labels meanwhile; the balances a fresh walk of the lines gives and those the
// lines hold. Balances read as one entry a printed key, "key: b1 b2 ... = closing", each with
// its sign ("blank" for a line that holds none), a whole year printed. And prints made while
// another program saves again and again.

#include "reports/frame/BatchPrint.h"
#include "reports/rules/StoredBalances.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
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
// closes at 0), or, with `held`, what the lines hold.
inline QStringList WalkedBalances(db::Connection& connection, const reports::RunningBalanceInstance& instance,
                                  const QStringList& keys, bool held = false)
{
    db::Recordset rs;
    if (!rs.TryOpen(instance.lines(1, 1, {}), connection, db::adOpenStatic, db::adLockReadOnly))
        return {QStringLiteral("the lines could not be read")};
    std::vector<reports::RunningRow> rows;
    const int key = rs.FieldIndex(QStringLiteral("LineKey"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        rows.push_back({rs.ValueAt(r, key), rs.ValueAt(r, rs.FieldIndex(QStringLiteral("LineIn"))).toDouble(),
                        rs.ValueAt(r, rs.FieldIndex(QStringLiteral("LineOut"))).toDouble()});
    const std::vector<double> walk = reports::WalkRunningBalances(rows);
    const int balance = rs.FieldIndex(QStringLiteral("LineBalance"));
    const int side = rs.FieldIndex(QStringLiteral("LineSide"));
    QMap<QString, QStringList> byKey;
    for (int r = 0; r < rs.RecordCount(); ++r)
        byKey[rs.ValueAt(r, key).toString()]
            << (held ? SignedBalance(rs.ValueAt(r, balance), side < 0 ? db::Value() : rs.ValueAt(r, side))
                     : QString::number(walk[static_cast<size_t>(r)]));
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

// The print handed its layout the balances a walk of the window's lines as they stand gives the
// keys (`byHand`, as worked out from the lines), showing no wait labels; then, apart from it,
// the pass stored them in the lines (waited for as the print's run was).
inline void ExpectTheWalkOfTheLines(const ReadPrint& print, db::Connection& connection, const char* window,
                                    const QStringList& keys, const QStringList& byHand)
{
    const reports::RunningBalanceInstance instance = reports::RunningBalanceFor(QString::fromLatin1(window));
    EXPECT_EQ(print.waits, 0);
    EXPECT_EQ(print.handed, WalkedBalances(connection, instance, keys));
    EXPECT_EQ(print.handed, byHand);
    EXPECT_EQ(WalkedBalances(connection, instance, keys, true), byHand);
}

// The balances the print handed its layout against a walk of the lines it handed, the whole year
// printed: of each key, the running value (`in` added, `out` taken away, kept to 4 decimals)
// after each line from 0, and the closing the last of them ("key: b1 b2 ... = closing" each).
inline QStringList WalkOfTheHandedLines(db::Recordset& print, const char* keyField, const char* in, const char* out)
{
    QStringList walked;
    for (bool more = print.TryMoveFirst().ok(); more && !print.EOF(); more = print.TryMoveNext().ok()) {
        QStringList balances;
        double running = 0;
        db::Recordset lines;
        if (print.TryChapter(QStringLiteral("ChildCmd"), &lines))
            for (bool line = lines.TryMoveFirst().ok(); line && !lines.EOF(); line = lines.TryMoveNext().ok()) {
                running = db::money::Round(running + lines[in].toDouble() - lines[out].toDouble());
                balances << QString::number(running);
            }
        walked << print[keyField].value().toString() + QStringLiteral(": ") + balances.join(' ') +
                      QStringLiteral(" = ") + QString::number(running);
    }
    return walked;
}

// Prints the whole year at least `prints` times while another program saves on the file every
// 100 ms (`save`, the save's number, in one transaction on a handle of its own, on a thread of its
// own), until it has saved `saves` times, and once more after: every print shows its preview, and
// its running and closing balances are those of a walk of the lines it prints. Then the pass
// stored apart leaves the lines holding what a walk of them gives.
inline void PrintBesideSaves(reports::BatchPrintWindow& w, db::Recordset& rows, const char* keyField, bool withSide,
                             const char* in, const char* out,
                             const std::function<void(const std::shared_ptr<db::Database>&, int)>& save, int prints,
                             int saves, forms::ModalScript& modal)
{
    const QString path = db::Database::Current()->path();
    std::atomic<int> saved{0};
    std::thread other([&] {
        const std::shared_ptr<db::Database> database = db::Database::OpenExisting(path);
        for (int n = 0; n < saves && database; ++n) {
            EXPECT_TRUE(db::RunAtomic(
                [&] {
                    save(database, n);
                    return true;
                },
                database));
            ++saved;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    int printed = 0;
    QStringList keys;
    const auto print = [&] {
        bool previewed = false;
        modal.next<report::Preview>([&](report::Preview&) {
            previewed = true;
            const QStringList handed = HandedBalances(rows, keyField, withSide);
            EXPECT_EQ(handed, WalkOfTheHandedLines(rows, keyField, in, out)) << "print " << printed;
            keys = QStringList(handed).replaceInStrings(QRegularExpression(QStringLiteral(":.*")), QString());
        });
        w.PrintBttn.click();
        testsupport::waitForRun(w);
        EXPECT_TRUE(previewed) << "print " << printed;
        ++printed;
    };
    while (printed < prints || saved.load() < saves)
        print();
    other.join();
    print();  // after the last save
    const reports::RunningBalanceInstance instance = reports::RunningBalanceFor(w.objectName());
    db::Connection connection(db::Database::Current());
    EXPECT_EQ(WalkedBalances(connection, instance, keys, true), WalkedBalances(connection, instance, keys));
}

} // namespace reportstest
