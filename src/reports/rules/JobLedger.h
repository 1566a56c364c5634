#pragma once
// The job ledger (`JobLedgers`) as plain functions: the list of jobs, the check of the chosen
// job, the ledger lines of one job and their running profit or loss.
//
// A line counts when its document is posted, not cancelled, of the session's company and year,
// names the job in its first job field (Transactions.JobIDFrom: a transfer into the job through
// JobIDTo does not count), and the line's account belongs to a main type whose nature is 40 or
// more (income and expenses); lines whose debit and credit are both 0 are left out. They come
// by date and, within a day, in the order they were stored (SubTransactions.Serial).
//
// The running profit starts at 0 and grows by each line's credit less its debit (an empty
// amount counting 0); each line's Balance holds it, with its sign, in memory only (the stored
// balances of SubTransactions stay as they are).

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QString>

namespace reports {

// Every job, completed ones too, by JobNo: JobID, JobNo, Job ("<JobNo> (<JobDesc>)"), JobDate,
// ExpDeliveryDate, CustomerName, EstimatedCost, ValueofWork, EmpName (the person in charge),
// Status, CompletionDate.
db::Sql JobListSql();

// The check of Display and Print: the job list's text must match one of its entries.
struct JobCheck {
    bool failing = false;
    QString text;
    QString title;
};
JobCheck JobChoiceCheck(bool jobMatchesEntry);

// The lines of the job: TranNo, TranDate, TranRefLong ("<type name> No. <serial>"),
// TranRefShort ("<type short> <serial>"), AccCode, AccName, Desc, Debit, Credit, Balance,
// TranType.
db::Sql JobLedgerSql(const db::Value& jobId, int companyId, int fyId);

struct JobLedgerSums {
    double debit = 0;
    double credit = 0;
    double profit = 0;  // credits less debits, after the last line
};
// Writes the running profit into each line's Balance and returns the sums.
JobLedgerSums RunningProfit(db::Recordset& lines);
// The same gone on from one part of the lines to the next (a ledger read in parts, each part in
// its turn): walk() each part, sums() after the last.
class JobLedgerRunning {
public:
    void walk(db::Recordset& lines);
    JobLedgerSums sums() const;

private:
    db::money::Sum debits_;
    db::money::Sum credits_;
    double profit_ = 0;
};

// A total box of the window: "0.00;(0.00)" (a loss in parentheses).
QString JobLedgerAmountText(double amount);

} // namespace reports
