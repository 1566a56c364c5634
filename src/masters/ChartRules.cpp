#include "masters/ChartRules.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace masters::chart {

bool IsFixedMainType(std::int64_t typeId)
{
    return std::find(kFixedMainTypes.begin(), kFixedMainTypes.end(), typeId) != kFixedMainTypes.end();
}

QList<int> NatureGroup(int natureId)
{
    static const QList<QList<int>> groups{{10, 11}, {20, 21}, {30}, {40}, {50}, {60}, {61, 62, 65}};
    for (const QList<int>& group : groups) {
        if (group.contains(natureId))
            return group;
    }
    return {};
}

QString NextMainTypeCode(std::optional<int> natureId, const QList<MainTypeCode>& mainTypes)
{
    if (!natureId)
        return QString();
    const QList<int> group = NatureGroup(*natureId);
    std::optional<std::int64_t> highest;
    for (const MainTypeCode& t : mainTypes) {
        const bool counts = group.isEmpty() || (t.natureId && group.contains(*t.natureId));
        if (counts && (!highest || t.typeId > *highest))
            highest = t.typeId;
    }
    if (!highest)
        return group.isEmpty() ? QString() : QString::number(group.first() * 10);
    if (QString::number(*highest).endsWith(QLatin1String("99")))
        return QString();
    return QString::number(*highest + 1);
}

QString NextChildCode(std::optional<std::int64_t> highestSibling, const QString& parentCode, int digits)
{
    if (!highestSibling)
        return parentCode + QString(digits - 1, QLatin1Char('0')) + QLatin1Char('1');
    if (QString::number(*highestSibling).endsWith(QString(digits, QLatin1Char('9'))))
        return QString();
    return QString::number(*highestSibling + 1);
}

const std::array<const char*, kDetailBoxes>& DetailBoxColumns()
{
    static const std::array<const char*, kDetailBoxes> columns{
        "Contact", "Address", "Branch", "AccountTitle", "AccountNo", "Phone", "Mobile",
        "Fax", "EMail", "Website", "SalesTaxRegnNo", "NTN", "CreditLimit", "CreditTerms",
        "Remarks", "EmpID", "Region1ID", "Region2ID", "SectorID"};
    return columns;
}

DetailBoxes NormalizeDetailBoxes(DetailBoxes boxes)
{
    for (int i : {12, 15})
        if (!text::IsNumeric(boxes[i]))
            boxes[i] = QStringLiteral("0");
    for (int i : {16, 17, 18})
        if (!text::IsNumeric(boxes[i]))
            boxes[i] = QStringLiteral("1");
    return boxes;
}

QStringList AccountColumns()
{
    return {QStringLiteral("AccCode"),        QStringLiteral("AccName"),     QStringLiteral("Level1ID"),
            QStringLiteral("Level2ID"),       QStringLiteral("Contact"),     QStringLiteral("Address"),
            QStringLiteral("Branch"),         QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"),
            QStringLiteral("Phone"),          QStringLiteral("Mobile"),      QStringLiteral("Fax"),
            QStringLiteral("EMail"),          QStringLiteral("Website"),     QStringLiteral("SalesTaxRegnNo"),
            QStringLiteral("NTN"),            QStringLiteral("CreditLimit"), QStringLiteral("CreditTerms"),
            QStringLiteral("Remarks"),        QStringLiteral("Default"),     QStringLiteral("EmpID"),
            QStringLiteral("SectorID"),       QStringLiteral("Region1ID"),   QStringLiteral("Region2ID")};
}

db::Params AccountValues(const QString& accCode, const QString& accName, const QString& mainCode,
                         const QString& subCode, const DetailBoxes& input, bool isDefault)
{
    const DetailBoxes boxes = NormalizeDetailBoxes(input);
    db::Params values{accCode, accName, mainCode, subCode};
    for (int i = 0; i <= 14; ++i)
        values.emplace_back(boxes[i]);
    values.emplace_back(isDefault);
    values.emplace_back(boxes[15]);  // EmpID
    values.emplace_back(boxes[18]);  // SectorID
    values.emplace_back(boxes[16]);  // Region1ID
    values.emplace_back(boxes[17]);  // Region2ID
    return values;
}

db::Status AccountHasLedgerLines(db::Connection& connection, std::int64_t accCode, bool* has)
{
    *has = false;
    db::Recordset lines;
    // Counted in the database: an account may carry many thousands of lines.
    db::Status s = lines.TryOpen(db::Sql("select Count(*) AS Lines from subtransactions where acccode = ?",
                                         {accCode}),
                                 connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    db::Value n;
    s = lines.TryGet(QStringLiteral("Lines"), &n);
    lines.Close();
    if (s)
        *has = n.toLongLong() > 0;
    return s;
}

} // namespace masters::chart
