#pragma once
// Helpers to read the years and documents back, over the session of a fixture `Base`
// (testsupport::RulesTest or testsupport::SessionTest).
#include "support/Rows.h"
#include "support/Workspace.h"

#include "platform/db/Recordset.h"

#include <QStringList>

namespace yearstest {

template <class Base>
class YearsOf : public Base {
protected:
    // Each row of the query as its fields joined by '|' (Null as "-").
    QStringList rows(const db::Sql& query)
    {
        db::Recordset rs;
        rs.Open(query, this->session().database());
        QStringList out;
        for (; !rs.EOF(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const db::Value v = rs.Fields(i).value();
                fields << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    QString value(const db::Sql& query)
    {
        const QStringList r = rows(query);
        return r.isEmpty() ? QString() : r.first();
    }
    void addYear(int fyid, const char* start, const char* end, const char* abbreviation)
    {
        testrows::Insert(this->session().database(), "FinancialYear",
                         {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
                         {fyid, QDate::fromString(QString::fromLatin1(start), Qt::ISODate),
                          QDate::fromString(QString::fromLatin1(end), Qt::ISODate), QString::fromLatin1(abbreviation)});
    }
    // The headers of a year: type, company, date, posted, user added, user edited.
    QStringList headers(int fyid)
    {
        return rows(db::Sql("SELECT TranType, CompanyID, TranDate, Posted, UserAdded, UserEdited FROM Transactions "
                            "WHERE FYID = ? ORDER BY TranType, CompanyID",
                            {fyid}));
    }
};

} // namespace yearstest
