#include "finders/FindRules.h"

#include "documents/DocumentTypes.h"

#include "platform/text/Text.h"

#include <QRegularExpression>

namespace finders {

using forms::Align;
using forms::ColumnDef;

namespace {

const char* const kFindSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.Nature, "
    "Transactions.Desc, Transactions.TranType, Transactions.D1, Transactions.D1Date, Transactions.D2, "
    "Transactions.D2Date, Transactions.Text1, Transactions.Text2, Transactions.Text3, Transactions.TrAmount, "
    "Transactions.Received, Transactions.Balance, Transactions.FYID, Employees.EmpName, "
    "StockLocation.LocationName, Users.UserName, Transactions.TimeAdded, Users_1.UserName, "
    "Transactions.TimeEdited, Transactions.Posted, Transactions.Cancel "
    "FROM (((Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) "
    "INNER JOIN StockLocation ON Transactions.LocationFrom = StockLocation.LocationID) "
    "INNER JOIN Users ON Transactions.UserAdded = Users.UserID) "
    "INNER JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID "
    "Where (((Transactions.TranType) = ?) And ((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?)";

// ---- Grid columns ----------------------------------------------------------------------------

ColumnDef findColumn(const char* field, const char* caption, int width, Align align, const char* format = "")
{
    return ColumnDef(QString::fromLatin1(field), QString::fromLatin1(caption), width, QString::fromLatin1(format),
                     align);
}

ColumnDef findSerialColumn() { return findColumn("DocNo", "Serial No.", 885, Align::Center); }
ColumnDef findDateColumn() { return findColumn("TranDate", "      Date", 1050, Align::Center, "dd-MM-yyyy"); }
ColumnDef findAmountColumn() { return findColumn("TrAmount", "        Amount", 1500, Align::Right, "0.00;(0.00)"); }
ColumnDef findPostedColumn()
{
    return findColumn("Posted", "    Posted", 1005, Align::Center).asYesNo(QStringLiteral("Posted"), QString());
}
ColumnDef findStatusColumn()
{
    return findColumn("Cancel", "    Status", 1005, Align::Center).asYesNo(QStringLiteral("Cancelled"), QString());
}

// The eleven columns of the invoice and bill finders; only the captions of 2 to 6 differ.
QList<ColumnDef> findDocumentColumns(const char* d1, const char* d1Date, const char* d2, const char* d2Date,
                                     const char* party)
{
    return {findSerialColumn(),
            findDateColumn(),
            findColumn("D1", d1, 1500, Align::Center),
            findColumn("D1Date", d1Date, 1050, Align::Center),
            findColumn("D2", d2, 1500, Align::Center),
            findColumn("D2Date", d2Date, 1050, Align::Center),
            findColumn("Text1", party, 2220, Align::Left),
            findColumn("Nature", "Terms of Payment", 1545, Align::Left),
            findAmountColumn(),
            findPostedColumn(),
            findStatusColumn()};
}

// ---- Search choices --------------------------------------------------------------------------

FindChoice findChoice(const char* entry, FindMatch match, const char* column, const char* refusal = "")
{
    return {QString::fromLatin1(entry), match, QString::fromLatin1(column), QString::fromLatin1(refusal)};
}

FindChoice findSerialChoice()
{
    return findChoice("Serial No.", FindMatch::Number, "Transactions.DocNo", "Give serial no. to find.");
}
FindChoice findDateChoice() { return findChoice("Date", FindMatch::Date, "Transactions.TranDate"); }
FindChoice findTermsChoice()
{
    return findChoice("Terms of Payment", FindMatch::Whole, "Transactions.Nature", "Give terms of payment to find.");
}
FindChoice findAmountChoice()
{
    return findChoice("Amount", FindMatch::Number, "Transactions.TrAmount", "Give amount to find.");
}

// The nine choices of the invoice and bill finders: the entries and messages of 3 to 7 differ.
QList<FindChoice> findDocumentChoices(const char* party)
{
    const bool vendor = QLatin1String(party) == QLatin1String("vendor");
    QList<FindChoice> choices{findSerialChoice(), findDateChoice(), findTermsChoice()};
    if (vendor)
        choices << findChoice("Vendor Invoice No.", FindMatch::Whole, "Transactions.D1",
                              "Give vendor invoice no. to find.")
                << findChoice("Vendor Invoice Date", FindMatch::Whole, "Transactions.D1Date",
                              "Give vendor invoice date to find.")
                << findChoice("Purchase Order No.", FindMatch::Whole, "Transactions.D2",
                              "Give purchase order no. to find.")
                << findChoice("Purchase Order Date", FindMatch::Whole, "Transactions.D2Date",
                              "Give purchase order date to find.")
                << findChoice("Vendor Name", FindMatch::Contains, "Transactions.Text1", "Give vendor name to find.");
    else
        choices << findChoice("Purchase Order No.", FindMatch::Whole, "Transactions.D1",
                              "Give purchase order no. to find.")
                << findChoice("Purchase Order Date", FindMatch::Whole, "Transactions.D1Date",
                              "Give purchase order date to find.")
                << findChoice("Delivery Challan No.", FindMatch::Whole, "Transactions.D2",
                              "Give delivery challan no. to find.")
                << findChoice("Delivery Challan Date", FindMatch::Whole, "Transactions.D2Date",
                              "Give delivery challan date to find.")
                << findChoice("Customer Name", FindMatch::Contains, "Transactions.Text1",
                              "Give customer name to find.");
    choices << findAmountChoice();
    return choices;
}

// The finder of a document type as the type table names it: the finder's name, "Find " and the
// type's caption, the caption over the list, the type and its edit right.
FindSetup findSetupOf(int tranType, QList<ColumnDef> columns, QList<FindChoice> choices)
{
    const documents::DocumentType& t = documents::DocumentTypeOf(tranType);
    return {t.finder, QStringLiteral("Find ") + QString::fromLatin1(t.caption), t.caption, t.number, t.editRight,
            std::move(columns), std::move(choices)};
}

FindSetup findPurchaseBillSetup(int tranType)
{
    return findSetupOf(tranType,
                       findDocumentColumns("Vendor Invoice No.", "Invoice Date", "        P. O. No.", "  P. O. Date",
                                           "Vendor"),
                       findDocumentChoices("vendor"));
}

} // namespace

db::Sql FindListSql(int tranType, int fyId, int companyId, const db::Sql* condition)
{
    db::Sql sql(kFindSelect, {tranType, fyId, companyId});
    if (condition)
        sql += *condition;
    sql += ") ORDER BY Transactions.DocNo";
    return sql;
}

std::optional<double> FindPlainNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    return text::CDbl(t);
}

FindSearch FindSearchFor(const FindChoice& choice, const QString& value, const QDate& date)
{
    FindSearch s;
    const QString compared = QStringLiteral(" And ((%1)").arg(choice.column);
    switch (choice.match) {
    case FindMatch::Number: {
        if (!text::IsNumeric(value)) {
            s.refusal = choice.refusal;
            return s;
        }
        // A number written in a way no serial or amount is stored ("1,000", "(5)") finds nothing.
        const std::optional<double> number = FindPlainNumber(value);
        if (!number)
            s.condition = db::Sql(" And (0 = 1)");
        else
            s.condition = db::Sql(compared + QStringLiteral(" = ?)"), {*number});
        return s;
    }
    case FindMatch::Date:
        s.condition = db::Sql(compared + QStringLiteral(" = ?)"), {date});
        return s;
    case FindMatch::Whole:
    case FindMatch::Contains:
        if (value.isEmpty()) {
            s.refusal = choice.refusal;
            return s;
        }
        s.condition = db::Sql(compared + QStringLiteral(" like ?)"),
                              {choice.match == FindMatch::Contains ? QStringLiteral("%") + value + QStringLiteral("%")
                                                                   : value});
        return s;
    }
    return s;
}

QDate FindDatePreset(const QDate& today, const QDate& fyStart, const QDate& fyEnd)
{
    return (fyEnd >= today && fyStart <= today) ? today : fyStart;
}

QString FindSortFor(int column)
{
    if (column == 0)
        return QStringLiteral("docno asc");
    if (column == 1)
        return QStringLiteral("trandate asc");
    return QString();
}

const FindSetup& FindSalesSetup()
{
    static const FindSetup setup = findSetupOf(
        documents::kSaleInvoiceType,
        findDocumentColumns("        P. O. No.", "  P. O. Date", "        D. C. No.", "  D. C. Date", "Customer"),
        findDocumentChoices("customer"));
    return setup;
}

const FindSetup& FindPurchasesSetup()
{
    static const FindSetup setup = findPurchaseBillSetup(documents::kPurchaseBillType);
    return setup;
}

const FindSetup& FindPurchasesSimpleSetup()
{
    static const FindSetup setup = findPurchaseBillSetup(documents::kPurchaseBillSimpleType);
    return setup;
}

const FindSetup& FindPReturnsSetup()
{
    // The returns' finder has captions of its own, shorter than the type's.
    const documents::DocumentType& t = documents::DocumentTypeOf(documents::kPurchaseReturnType);
    static const FindSetup setup{
        t.finder,
        QStringLiteral("Find Purchase Returns"),
        "Purchase Returns",
        t.number,
        t.editRight,
        {findSerialColumn(), findDateColumn(), findColumn("D1", "Vendor Invoice No.", 1500, Align::Center),
         findColumn("D1Date", "Purchase Date", 1245, Align::Center), findColumn("Text1", "Vendor", 3615, Align::Left),
         findColumn("Nature", "Terms of Payment", 2505, Align::Left), findAmountColumn(), findPostedColumn(),
         findStatusColumn()},
        {findSerialChoice(), findDateChoice(), findTermsChoice(),
         findChoice("Purchase No.", FindMatch::Whole, "Transactions.D1", "Give purchase no. to find."),
         findChoice("Purchase Date", FindMatch::Whole, "Transactions.D1Date", "Give purchase date to find."),
         findChoice("Vendor Name", FindMatch::Contains, "Transactions.Text1", "Give vendor name to find."),
         findAmountChoice()}};
    return setup;
}

const FindSetup& FindPurchaseRequisitionsSetup()
{
    static const FindSetup setup = findSetupOf(
        documents::kRequisitionType,
        {findSerialColumn(), findDateColumn(), findColumn("d1date", "Required by Date", 1425, Align::Center),
         findColumn("Desc", "Remarks", 7005, Align::Left),
         findColumn("LocationName", "Inventory Location", 2940, Align::Left), findStatusColumn()},
        {findSerialChoice(), findDateChoice(),
         findChoice("Remarks", FindMatch::Contains, "Transactions.desc", "Give remarks to find.")});
    return setup;
}

} // namespace finders
