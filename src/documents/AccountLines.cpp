#include "documents/AccountLines.h"

#include "documents/BoxReadings.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <cmath>

namespace documents {

namespace {

constexpr const char* kLineTotalFormat = "0.00";

} // namespace

AccountLineEditCheck CheckAccountLineEdit(int column, const QString& accountCell, const QString& debitCell,
                                          const QString& creditCell)
{
    switch (column) {
    case kLineAccName:
        return {false, QString()};
    case kLineDesc:
        if (accountCell.isEmpty())
            return {false, QStringLiteral("Select account before entering description.")};
        return {};
    case kLineDebit:
    case kLineCredit: {
        if (accountCell.isEmpty())
            return {false, QStringLiteral("Select account before entering amount.")};
        const QString& other = column == kLineDebit ? creditCell : debitCell;
        if (!other.isEmpty())
            return {false, QString()};
        return {};
    }
    default:
        return {};
    }
}

bool AcceptAccountLineValue(int column, const QString& text)
{
    switch (column) {
    case kLineDesc:
        return text.size() <= kLineDescLength;
    case kLineDebit:
    case kLineCredit:
        if (text.isEmpty())
            return true;
        return text.size() <= kLineAmountLength && text::IsNumeric(text);
    default:
        return false;
    }
}

int AccountPickListTop(int rowTopTwips, int visibleRow, int rowsUnder)
{
    return visibleRow >= 0 && visibleRow < rowsUnder ? rowTopTwips + 320 : rowTopTwips - 3650;
}

AccountLineTotals ComputeAccountLineTotals(const std::vector<AccountLine>& lines)
{
    db::money::Sum debits;
    db::money::Sum credits;
    for (const AccountLine& l : lines) {
        if (!l.Debit.isNull())
            debits.add(l.Debit.isText() ? SignedReading(l.Debit.asText()) : l.Debit.toDouble());
        if (!l.Credit.isNull())
            credits.add(l.Credit.isText() ? SignedReading(l.Credit.asText()) : l.Credit.toDouble());
    }
    const QString format = QLatin1String(kLineTotalFormat);
    AccountLineTotals t;
    t.DTot = text::Format(debits.value(), format);
    t.CTot = text::Format(credits.value(), format);
    if (t.DTot != t.CTot) {
        const double difference = std::fabs(SignedReading(t.DTot) - SignedReading(t.CTot));
        t.DiffLbl = QStringLiteral("There is a difference of Rs. ") + text::Format(difference, format)
            + QStringLiteral(" in totals.");
    }
    return t;
}

std::vector<AccountLine> ReadAccountLines(const db::Recordset& lines)
{
    std::vector<AccountLine> out;
    if (!lines.IsOpen())
        return out;
    // Rows are read by their place, which never moves the cursor; the blank rows padding the
    // grid are not read.
    const int n = lines.FilledRecordCount();
    out.reserve(static_cast<size_t>(n));
    const int serial = lines.FieldIndex(QStringLiteral("Serial"));
    const int code = lines.FieldIndex(QStringLiteral("AccCode"));
    const int name = lines.FieldIndex(QStringLiteral("AccName"));
    const int desc = lines.FieldIndex(QStringLiteral("Desc"));
    const int debit = lines.FieldIndex(QStringLiteral("Debit"));
    const int credit = lines.FieldIndex(QStringLiteral("Credit"));
    auto at = [&lines](int row, int field) { return field < 0 ? db::Value() : lines.ValueAt(row, field); };
    for (int i = 0; i < n; ++i) {
        AccountLine l;
        l.Serial = at(i, serial).toLongLong();
        l.AccCode = at(i, code);
        l.AccName = at(i, name);
        l.Desc = at(i, desc);
        l.Debit = at(i, debit);
        l.Credit = at(i, credit);
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace documents
