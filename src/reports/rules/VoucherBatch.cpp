#include "reports/rules/VoucherBatch.h"

#include "documents/DocumentSteps.h"

#include "platform/text/Text.h"

#include <QStringList>

#include <algorithm>

namespace reports {

const QList<VoucherKind>& VoucherKinds()
{
    static const QList<VoucherKind> kinds{
        {21, "Purchase Vouchers", {21, 22}, "Voucher2"},
        {25, "Purchase Return Vouchers", {25}, "Voucher2"},
        {28, "Bank Payment Vouchers", {28}, "Voucher1"},
        {29, "Cash Payment Vouchers", {29}, "Voucher1"},
        {31, "Sale Vouchers", {31, 32}, "Voucher2"},
        {35, "Sale Return Vouchers", {35}, "Voucher2"},
        {38, "Bank Receipt Vouchers", {38}, "Voucher1"},
        {39, "Cash Receipt Vouchers", {39}, "Voucher1"},
        {41, "General Journal Vouchers", {41}, "Voucher1"},
        {45, "Add Inventory Adjustment Vouchers", {45}, "Voucher2"},
        {47, "Reduce Inventory Adjustment Vouchers", {47}, "Voucher2"},
        {98, "Material Issue Vouchers", {98}, "Voucher2"},
        {99, "Production Vouchers", {99}, "Voucher2"},
    };
    return kinds;
}

std::optional<VoucherKind> VoucherKindOf(int index)
{
    for (const VoucherKind& k : VoucherKinds())
        if (k.index == index)
            return k;
    return std::nullopt;
}

QList<VoucherCheck> VoucherRangeChecks(VoucherSelection selection, const QString& serialFrom, const QString& serialTo)
{
    if (selection != VoucherSelection::Serials)
        return {};
    const QString title = QStringLiteral("Invalid Document No.");
    const std::optional<double> from = text::CDbl(serialFrom);
    const std::optional<double> to = text::CDbl(serialTo);
    const bool numeric = from && to;
    const bool tooLarge = numeric && (std::max(*from, *to) > kLargestDocNo || std::min(*from, *to) < -kLargestDocNo);
    return {
        {!numeric, QStringLiteral("The document no. must be a numeric."), title},
        {tooLarge, QStringLiteral("The document no. cannot be more than 2147483647."), title},
        {numeric && !tooLarge && *to < *from, QStringLiteral("The last document no. cannot be less than the first."),
         title},
    };
}

db::Sql VoucherBatchWhere(const VoucherBatch& b)
{
    QStringList types;
    db::Params values;
    for (int t : b.kind.types) {
        types << QStringLiteral("(transactions.trantype= ?)");
        values.emplace_back(t);
    }
    db::Sql sql(QStringLiteral("where (%1)").arg(types.join(QStringLiteral(" or "))), std::move(values));
    sql += db::Sql(" and (transactions.CompanyID=?)", {b.companyId});
    switch (b.selection) {
    case VoucherSelection::All:
        break;
    case VoucherSelection::Dates:
        sql += db::Sql(" and (transactions.trandate>=? and transactions.trandate<=?)", {b.dateFrom, b.dateTo});
        break;
    case VoucherSelection::Serials:
        sql += db::Sql(" and (transactions.docno>=? and transactions.docno<=?)", {b.serialFrom, b.serialTo});
        break;
    }
    sql += db::Sql(" and (transactions.fyid=?)", {b.fyId});
    return sql;
}

db::Sql VoucherBatchSql(const VoucherBatch& b, const QString& currencyName)
{
    return documents::LedgerVouchersWhereSql(VoucherBatchWhere(b), currencyName);
}

} // namespace reports
