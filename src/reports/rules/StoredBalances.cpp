#include "reports/rules/StoredBalances.h"

#include "app/ItemCosting.h"

#include "reports/rules/LedgerRows.h"
#include "reports/rules/ReportQueries.h"

#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"

#include <cmath>
#include <optional>

namespace reports {

std::vector<double> WalkRunningBalances(const std::vector<RunningRow>& rows)
{
    std::vector<double> balances;
    balances.reserve(rows.size());
    double running = 0;
    const db::Value* previous = nullptr;
    for (const RunningRow& r : rows) {
        if (!previous || !(r.key == *previous))
            running = 0;
        previous = &r.key;
        running = db::money::Round(r.in + running - r.out);
        balances.push_back(running);
    }
    return balances;
}

db::Sql LedgerRunningLinesSql(int companyId, int fyId)
{
    return db::Sql("SELECT SubTransactions.Serial AS LineId, SubTransactions.AccCode AS LineKey, "
                   "SubTransactions.Debit AS LineIn, SubTransactions.Credit AS LineOut, SubTransactions.Balance AS "
                   "LineBalance, SubTransactions.Status AS LineSide FROM Transactions INNER JOIN "
                   "SubTransactions ON Transactions.TranNo = SubTransactions.TranNo Where "
                   "((((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) AND ((Transactions.FYID) =?) AND "
                   "((Transactions.CompanyID) =?) And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No)) "
                   "ORDER BY SubTransactions.AccCode, Transactions.TranDate, SubTransactions.Serial",
                   {fyId, companyId});
}

db::Sql StockRunningLinesSql(int companyId, int fyId)
{
    return db::Sql("SELECT StockFlow.FlowId AS LineId, StockFlow.ItemCode AS LineKey, StockFlow.StockIn AS LineIn, "
                   "StockFlow.StockOut AS LineOut, StockFlow.Balance AS LineBalance FROM Transactions INNER JOIN "
                   "StockFlow ON Transactions.TranNo = "
                   "StockFlow.TranNo Where (((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?) And "
                   "((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And ((Transactions.InvLedger) = No)) "
                   "ORDER BY StockFlow.ItemCode, Transactions.TranDate, StockFlow.FlowId",
                   {fyId, companyId});
}

const QList<RunningBalanceInstance>& RunningBalanceInstances()
{
    static const QList<RunningBalanceInstance> table{
        {QStringLiteral("PrintLedgers"), &LedgerRunningLinesSql, QStringLiteral("SubTransactions"),
         QStringLiteral("Serial"), QStringLiteral("Balance"), QStringLiteral("Status"),
         QStringLiteral("LedgerLineChanges")},
        {QStringLiteral("PrintBins"), &StockRunningLinesSql, QStringLiteral("StockFlow"), QStringLiteral("FlowId"),
         QStringLiteral("Balance"), QString(), QStringLiteral("StockLineChanges")},
    };
    return table;
}

RunningBalanceInstance RunningBalanceFor(const QString& window)
{
    return InstanceNamed(RunningBalanceInstances(), &RunningBalanceInstance::window, window);
}

db::Status PersistRunningBalance(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                                 int fyId, int* written)
{
    if (written)
        *written = 0;
    if (!instance.lines)
        return db::Status();
    // The lines' change count before they are read: a change made while the pass runs leaves
    // the count kept below behind, so that the next pass walks again.
    bool counted = false;
    db::Status s = app::KeepsChangeCounts(connection, &counted);
    if (!s)
        return s;
    long long changes = 0;
    if (counted) {
        std::optional<db::Value> now, last;
        s = db::ReadFirstValue(db::Sql(QStringLiteral("SELECT Changes FROM %1 WHERE CompanyID = ? AND FYID = ?")
                                           .arg(instance.changesTable),
                                       {companyId, fyId}),
                               connection, &now);
        if (s)
            s = db::ReadFirstValue(
                db::Sql("SELECT Changes FROM BalanceRuns WHERE Lines = ? AND CompanyID = ? AND FYID = ?",
                        {instance.table, companyId, fyId}),
                connection, &last);
        if (!s)
            return s;
        changes = now ? now->toLongLong() : 0;
        if (last && last->toLongLong() == changes)
            return db::Status();
    }
    db::Recordset lines;
    s = lines.TryOpen(instance.lines(companyId, fyId), connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    const int id = lines.FieldIndex(QStringLiteral("LineId"));
    const int key = lines.FieldIndex(QStringLiteral("LineKey"));
    const int in = lines.FieldIndex(QStringLiteral("LineIn"));
    const int out = lines.FieldIndex(QStringLiteral("LineOut"));
    const int count = lines.RecordCount();
    std::vector<RunningRow> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({lines.ValueAt(i, key), lines.ValueAt(i, in).toDouble(), lines.ValueAt(i, out).toDouble()});
    const std::vector<double> balances = WalkRunningBalances(rows);

    const bool withSide = !instance.sideColumn.isEmpty();
    const int held = lines.FieldIndex(QStringLiteral("LineBalance"));
    const int heldSide = withSide ? lines.FieldIndex(QStringLiteral("LineSide")) : -1;
    // A line that holds its balance (and side) already is not written again: a second pass
    // over a year that did not change writes nothing.
    const auto holds = [&](int i, double b) {
        const db::Value stored = lines.ValueAt(i, held);
        if (stored.isNull() || stored.toDouble() != (withSide ? std::fabs(b) : b))
            return false;
        return !withSide || lines.ValueAt(i, heldSide).toString() == BalanceSide(b);
    };
    const QString update = withSide ? QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                                          .arg(instance.table, instance.balanceColumn, instance.sideColumn,
                                               instance.idColumn)
                                    : QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                          .arg(instance.table, instance.balanceColumn, instance.idColumn);
    int changed = 0;
    s = db::RunAtomic(
        [&]() -> db::Status {
            changed = 0;
            for (int i = 0; i < count; ++i) {
                const double b = balances[static_cast<size_t>(i)];
                if (holds(i, b))
                    continue;
                ++changed;
                const db::Status w =
                    withSide ? connection.TryExecute(
                                   db::Sql(update, {std::fabs(b), BalanceSide(b), lines.ValueAt(i, id)}))
                             : connection.TryExecute(db::Sql(update, {b, lines.ValueAt(i, id)}));
                if (!w)
                    return w;
            }
            if (!counted)
                return db::Status();
            return connection.database()->TryExecuteNative(
                QStringLiteral("INSERT INTO BalanceRuns (Lines, CompanyID, FYID, Changes) VALUES (?1, ?2, ?3, ?4) "
                               "ON CONFLICT (Lines, CompanyID, FYID) DO UPDATE SET Changes = excluded.Changes"),
                {instance.table, companyId, fyId, changes});
        },
        connection.database());
    if (s && written)
        *written = changed;
    return s;
}

} // namespace reports
