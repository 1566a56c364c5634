#pragma once
// The balance lists of customers (main type 120), suppliers (210) and cash and banks (100 and
// 110): one row per account of the group whose balance at the period's end is not 0, in
// AccCode order, over the ledger lines of posted, not cancelled documents of the company and
// year (a Null amount counts 0).
//
// Columns: AccCode, AccName, [EmpID,] ODiff, OBalance, OStatus (the balance before the first
// day), Debits, Credits (the sums up to the last day less the sums before the first day),
// CDiff, CBalance, CStatus (the balance up to the last day), Level1ID (level2id while the type
// filter is on), and for customers Department, SectorID, Region1ID, Region2ID. A balance is
// without sign, its status "Credit" below 0 and "Debit" otherwise. Dates are not checked: a
// first day after the last gives the closing balance at the last day and differences of the
// two sums that may be negative.
//
// The totals are the trial balance's six-column sums and texts (TrialBalance.h).

#include "reports/rules/TrialBalance.h"

#include "platform/db/Sql.h"
#include "platform/db/Value.h"

namespace reports {

enum class BalanceGroup { Customers, Vendors, CashAndBanks };

// The ticked filters and their values (customers: all six; vendors: the type alone).
struct BalanceFilter {
    bool typeOn = false;
    db::Value level2Id;    // the customer or supplier type: replaces the main-type condition
    bool departmentOn = false;
    db::Value department;  // matched exactly
    bool employeeOn = false;
    db::Value employee;
    bool sectorOn = false;
    db::Value sector;
    bool mainRegionOn = false;
    db::Value mainRegion;
    bool subRegionOn = false;
    db::Value subRegion;
};

db::Sql BalanceListSql(BalanceGroup group, const BalanceFilter& filter, const TrialPeriod& period, int companyId,
                       int fyId, BalanceSource source);

} // namespace reports
