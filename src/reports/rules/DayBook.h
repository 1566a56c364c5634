#pragma once
// The day book: every ledger line with a debit or a credit that is not 0 of the documents of
// the company and year dated within the range, whether posted, unposted or cancelled, in
// document order: by date, then by the short reference as text (type prefix, a blank, the
// serial as characters, so number 10 comes before 9), then the debits largest first, then the
// credits largest first.
//
// Fields: TranNo, TranDate, TranType, TranRefLong, TranRefShort, AccCode, AccName, Desc,
// Debit, Credit, FYID, CompanyID, Posted, Cancel.

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace reports {

db::Sql DayBookSql(const QDate& first, const QDate& last, int companyId, int fyId);

struct DayBookTotals {
    double debit = 0;
    double credit = 0;
};
// The fields the totals add: Debit, Credit (FieldSums, part by part as the lines are read).
const QStringList& DayBookTotalFields();
// The sums of Debit and Credit over every row (an empty amount counts 0).
DayBookTotals SumDayBook(const db::Recordset& rows);
// A totals box: "0.00;(0.00)".
QString DayBookTotalText(double total);

} // namespace reports
