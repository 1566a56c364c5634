#pragma once
// The page layouts of the sale and purchase report windows, registered by name with
// app::ShowLayout; their designs are layouts/<name>.json. Each prints the two-level rows that
// the window's PrintReport left in Parent->DetailRepRst (one group per listed document type,
// in type order, each with its total line, then the net total line) and closes them when its
// preview closes. Parent->SaleOrPurchase tells which window printed: 3 the sale window, 1 the
// purchase window; that window's "Period From" box and dates give the period line ("For The
// Period From  July 01, 2023  To  July 31, 2023", unticked "For The Period Ended On  " and
// today). The group lines and totals print the unsigned amounts, so a return group is
// positive; the net total line sums the signed ones, returns subtracted. The total captions end
// with the currency symbol.
//
//   SalePurch        the report by document (SaleReport, PurchaseReport): titled "Sale Report"
//                    or "Purchase Report"; the document's reference first on a sale, the
//                    vendor's invoice number on a purchase; landscape.
//   SalePurchParty   the summary statement by party (SaleReportParty, PurchaseReportParty):
//                    with the company's address, sales-tax registration and NTN lines; one
//                    entry per party as typed, with its number of documents; portrait.
//   SalePurchDetail  the registers (SaleReportRegister, PurchaseReportRegister) under their
//                    statutory titles, one line per stock line in whole currency units;
//                    landscape.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

#include <QDate>
#include <QString>

namespace reports {

// The layout of that name laid out for the mode (3 sale, 1 purchase) over Parent->DetailRepRst
// (read through a clone); throws report::Error when its design cannot be loaded.
report::Layout OpenSalePurchaseLayout(const QString& name, int mode, const QDate& today = QDate::currentDate());
// The print command each layout prints, with no filter ticked (for the check of its fields).
db::Sql SalePurchaseLayoutQuery(const QString& name);

// Registers the three layouts.
void RegisterSalePurchaseLayouts();

} // namespace reports
