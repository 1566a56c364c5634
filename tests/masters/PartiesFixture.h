#pragma once
// What the party tests share: a logged-in session, test rows (tests/support/Rows.h) and a
// few readings of the database.

#include "support/Rows.h"
#include "support/Session.h"

#include "platform/db/Recordset.h"
#include "platform/forms/DataList.h"

#include <gtest/gtest.h>

namespace partiestest {

class PartiesTest : public testsupport::SessionTest {
protected:
    void insert(const char* table, const QStringList& fields, const db::Params& values)
    {
        testrows::Insert(session().database(), table, fields, values);
    }
    // A customer, supplier or bank account row with the given code and name.
    void insertAccount(qint64 code, const QString& name, const db::Params& extra = {}, const QStringList& fields = {})
    {
        QStringList f{"AccCode", "AccName", "Level1ID", "Level2ID", "CreditLimit", "Default",
                      "EmpID",   "SectorID", "Region1ID", "Region2ID"};
        db::Params v{code, name, code / 100000, code / 1000, 0, false, 0, 1, 1, 1};
        for (int i = 0; i < fields.size(); ++i) {
            const int at = static_cast<int>(f.indexOf(fields[i]));
            if (at >= 0)
                v[static_cast<size_t>(at)] = extra[static_cast<size_t>(i)];
            else {
                f << fields[i];
                v.push_back(extra[static_cast<size_t>(i)]);
            }
        }
        insert("AccLevel3", f, v);
    }
    // A ledger line of another company and year on an account.
    void insertLedgerLine(qint64 accCode)
    {
        insert("Transactions", {"TranType", "CompanyID", "FYID", "DocNo"}, {41, 2, 7, 1});
        const qint64 tranNo = scalar(db::Sql("SELECT Max(TranNo) FROM Transactions")).toLongLong();
        insert("SubTransactions", {"TranNo", "AccCode"}, {tranNo, accCode});
    }

    db::Value scalar(const db::Sql& q) { return testrows::Scalar(session().database(), q); }
    long long count(const db::Sql& q) { return scalar(q).toLongLong(); }
    // One stored row as field -> value.
    db::Value column(const char* table, const char* key, const db::Value& id, const char* field)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM %2 WHERE %3 = ?")
                                  .arg(QLatin1String(field), QLatin1String(table), QLatin1String(key)),
                              {id}));
    }

    QStringList texts() const { return const_cast<PartiesTest*>(this)->msgBox().texts(); }
    QString lastText() { return msgBox().count() ? msgBox().last().text : QString(); }
};

// The user picks an entry of a list (by its key), then the list's handler runs.
template <class W, class Base>
void choose(forms::DataList& list, const QString& key, W& w, void (Base::*click)())
{
    list.setBoundText(key);
    ASSERT_TRUE(list.matchedWithList()) << key.toStdString();
    (w.*click)();
}

} // namespace partiestest
