#include "stock/ProductionCosting.h"

#include "app/ItemCosting.h"
#include "app/SessionRules.h"

#include "documents/BoxReadings.h"

#include "platform/text/Text.h"

#include <cmath>

namespace stock {

namespace {

double costingNumber(const db::Recordset& rs, const char* field)
{
    db::Value v;
    if (!rs.TryGet(QLatin1String(field), &v) || v.isNull())
        return 0;
    return v.toDouble();
}

QString costingText(const db::Recordset& rs, const char* field)
{
    db::Value v;
    if (!rs.TryGet(QLatin1String(field), &v) || v.isNull())
        return QString();
    return v.toString();
}

} // namespace

std::optional<ImportTarget> ImportableLine(const QString& productCode, const QString& quantityText)
{
    if (productCode.isEmpty() || quantityText.trimmed().isEmpty())
        return std::nullopt;
    const double quantity = documents::PlainReading(quantityText);
    if (!(quantity > 0) || !std::isfinite(quantity))
        return std::nullopt;
    return ImportTarget{productCode, quantity};
}

db::Sql BillComponentsSql(const QString& productCode, int companyId)
{
    return db::Sql(
        "SELECT Transactions.Text1, Transactions.tax1, Transactions.tax2, Transactions.additionaltax, "
        "Transactions.companyid, StockFlow.ItemCode, StockFlow.ItemName, StockFlow.StockOut, StockFlow.Unit, "
        "StockLevel3.ValuationCost2, StockFlow.Serial FROM StockLevel3 INNER JOIN (Transactions INNER JOIN "
        "StockFlow ON Transactions.TranNo = StockFlow.TranNo) ON StockLevel3.ItemCode = StockFlow.ItemCode "
        "WHERE Transactions.Text1 = ? AND Transactions.companyid = ? AND Transactions.TranType = ? "
        "ORDER BY StockFlow.Serial, Transactions.TranNo, StockFlow.FlowId",
        {productCode, companyId, kBillOfMaterialType});
}

db::Status ReadBillComponents(const QString& productCode, int companyId, db::Connection& connection,
                              std::vector<BillComponent>* components)
{
    db::Recordset rs;
    db::Status s = rs.TryOpen(BillComponentsSql(productCode, companyId), connection, db::adOpenStatic,
                              db::adLockReadOnly);
    if (!s)
        return s;
    std::vector<BillComponent> read;
    for (; !rs.EOF(); (void)rs.TryMoveNext()) {
        BillComponent c;
        c.ItemCode = costingText(rs, "ItemCode");
        c.ItemName = costingText(rs, "ItemName");
        c.Unit = costingText(rs, "Unit");
        c.quantity = costingNumber(rs, "StockOut");
        c.cost = costingNumber(rs, "ValuationCost2");
        c.labour = costingNumber(rs, "tax1");
        c.overhead = costingNumber(rs, "tax2");
        read.push_back(c);
    }
    rs.Close();
    if (components)
        *components = std::move(read);
    return db::Status();
}

std::optional<BillExpansion> ExpandBill(const std::vector<BillComponent>& components, double q)
{
    if (components.empty() || !(q > 0) || !std::isfinite(q))
        return std::nullopt;
    BillExpansion x;
    x.labour = components.front().labour * q;
    x.overhead = components.front().overhead * q;
    x.cost = x.labour + x.overhead;
    for (const BillComponent& c : components) {
        const double amount = c.quantity * c.cost * q;
        documents::StockLine l;
        l.ItemCode = c.ItemCode;
        l.ItemName = c.ItemName;
        l.StockOut = c.quantity * q;
        l.Unit = c.Unit;
        l.Rate = c.cost;
        l.GrossAmt = amount;
        l.DiscRate = 0.0;
        l.DiscAmt = 0.0;
        l.ItemValue = amount;
        l.Tax1RateType = true;
        l.Tax1Rate = 0.0;
        l.Tax1Amt = 0.0;
        l.Tax2RateType = true;
        l.Tax2Rate = 0.0;
        l.Tax2Amt = 0.0;
        l.TotalInclTax = amount;
        x.inputs.push_back(l);
        x.cost += amount;
    }
    x.rate = x.cost / q;
    return x;
}

QString AddToCostBox(const QString& box, double amount)
{
    return text::Format(documents::PlainReading(box) + amount, QStringLiteral("#0.00; (#0.00)"));
}

db::Status AppendImportedLines(db::Recordset& lines, const std::vector<documents::StockLine>& imported, int blankRows)
{
    // The blank rows go; a deleted row stays current until the next move.
    if (lines.RecordCount() > 0) {
        if (db::Status s = lines.TryMoveFirst(); !s)
            return s;
        for (; !lines.EOF(); ) {
            db::Value code;
            if (db::Status s = lines.TryGet(QStringLiteral("ItemCode"), &code); !s)
                return s;
            if (code.isNull())
                if (db::Status s = lines.TryDelete(); !s)
                    return s;
            if (db::Status s = lines.TryMoveNext(); !s)
                return s;
        }
    }
    static const std::pair<const char*, db::Value documents::StockLine::*> kImportFields[] = {
        {"ItemCode", &documents::StockLine::ItemCode},   {"ItemName", &documents::StockLine::ItemName},
        {"StockOut", &documents::StockLine::StockOut},   {"Unit", &documents::StockLine::Unit},
        {"Rate", &documents::StockLine::Rate},           {"GrossAmt", &documents::StockLine::GrossAmt},
        {"DiscRate", &documents::StockLine::DiscRate},   {"DiscAmt", &documents::StockLine::DiscAmt},
        {"ItemValue", &documents::StockLine::ItemValue}, {"Tax1RateType", &documents::StockLine::Tax1RateType},
        {"Tax1Rate", &documents::StockLine::Tax1Rate},   {"Tax1Amt", &documents::StockLine::Tax1Amt},
        {"Tax2RateType", &documents::StockLine::Tax2RateType}, {"Tax2Rate", &documents::StockLine::Tax2Rate},
        {"Tax2Amt", &documents::StockLine::Tax2Amt},     {"TotalInclTax", &documents::StockLine::TotalInclTax},
    };
    for (const documents::StockLine& l : imported) {
        if (db::Status s = lines.TryAddNew(); !s)
            return s;
        for (const auto& [field, member] : kImportFields)
            if (db::Status s = lines.TrySet(QLatin1String(field), l.*member); !s)
                return s;
        if (db::Status s = lines.TrySet(QStringLiteral("Packs"), 1); !s)
            return s;
        if (db::Status s = lines.TrySet(QStringLiteral("PackPcs"), 1); !s)
            return s;
        if (db::Status s = lines.TryUpdate(); !s)
            return s;
    }
    return documents::PadLines(lines, lines.RecordCount() + blankRows);
}

db::Status PriceOutputLine(db::Recordset& outputs, const BillExpansion& x)
{
    const std::pair<const char*, db::Value> fields[] = {
        {"Rate", x.rate},          {"GrossAmt", x.cost},   {"DiscRate", 0.0},  {"DiscAmt", 0.0},
        {"ItemValue", x.cost},     {"Tax1RateType", true}, {"Tax1Rate", 0.0},  {"Tax1Amt", 0.0},
        {"Tax2RateType", true},    {"Tax2Rate", 0.0},      {"Tax2Amt", 0.0},   {"TotalInclTax", x.cost},
    };
    for (const auto& [field, value] : fields)
        if (db::Status s = outputs.TrySet(QLatin1String(field), value); !s)
            return s;
    return outputs.TryUpdate();
}

std::optional<BillExpansion> ImportBill(const ImportTarget& target, const ImportPeriod& period,
                                        db::Connection& connection, db::Status* status)
{
    db::Status ignored;
    db::Status& s = status ? *status : ignored;
    s = app::RunWeightedAverageCosting(connection, period.companyId, period.fyId,
                                       app::CostStartDateText(period.yearStart), app::CostEndDateText(period.runDate));
    if (!s)
        return std::nullopt;
    std::vector<BillComponent> components;
    s = ReadBillComponents(target.product, period.companyId, connection, &components);
    if (!s)
        return std::nullopt;
    return ExpandBill(components, target.quantity);
}

} // namespace stock
