#pragma once
// The batch printing of vouchers (`PrintVouchers`) as plain functions: the voucher kinds, the
// checks of the serial range and the shaped rows of a batch.
//
// A batch is every document of the chosen kind of the session's company and year, posted or
// not, cancelled or not (a cancelled one's CStatus reads "CANCELLED"), or those dated within a
// range of days, or those whose serial lies within a range (both ends included), by serial.
// Each document comes with its ledger lines with an amount, debits first by size, then credits
// by size, in the chapter `ChildCmd`: the rows of the single voucher print (LedgerVoucherSql),
// one parent row per document. Every value is bound.

#include "platform/db/Sql.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace reports {

struct VoucherKind {
    int index;             // TypeOpt's index: the document type the print hands over
    const char* caption;   // the option's caption
    QList<int> types;      // the document types it prints
    const char* layout;    // "Voucher1" / "Voucher2"
};

// The thirteen kinds in the order of the window's options.
const QList<VoucherKind>& VoucherKinds();
// The kind of an option's index; nullopt for an index without one.
std::optional<VoucherKind> VoucherKindOf(int index);

// The Selection options.
enum class VoucherSelection { All = 0, Dates = 1, Serials = 2 };

// The checks of the serial range, in their order (only with "Serial From" chosen): both boxes
// numeric (an empty box is not), neither beyond the range of a document number, the last not
// below the first. Each failing check moves the focus to SerialFrom.
struct VoucherCheck {
    bool failing = false;
    QString text;
    QString title;
};
QList<VoucherCheck> VoucherRangeChecks(VoucherSelection selection, const QString& serialFrom,
                                       const QString& serialTo);

// The largest serial a document number holds.
inline constexpr double kLargestDocNo = 2147483647.0;

struct VoucherBatch {
    VoucherKind kind;
    VoucherSelection selection = VoucherSelection::All;
    QDate dateFrom;
    QDate dateTo;
    double serialFrom = 0;  // read from the boxes once the checks have passed
    double serialTo = 0;
    int companyId = 0;
    int fyId = 0;
};

// The conditions on `transactions` of a batch: "where" with the kind's types, the company, the
// range and the year.
db::Sql VoucherBatchWhere(const VoucherBatch& batch);
// The shaped rows of a batch, the currency name before each document's stored words.
db::Sql VoucherBatchSql(const VoucherBatch& batch, const QString& currencyName);

} // namespace reports
