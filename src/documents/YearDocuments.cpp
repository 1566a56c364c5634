#include "documents/YearDocuments.h"

#include "documents/DocumentTypes.h"

namespace documents {

namespace {

constexpr const char* kYearTextColumns[] = {"Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
                                            "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
constexpr const char* kYearAmountColumns[] = {"Discount", "Tax1",     "Tax2",     "AdditionalTax",
                                              "Carriage", "TrAmount", "Received", "Balance"};

} // namespace

HeaderColumns YearDocumentHeader(int tranType, const QDate& day, const char* description)
{
    const QString empty;
    HeaderColumns h{
        {"DocNo", 1},       {"DocNo2", 1},      {"TranDate", db::Value(day)}, {"Nature", empty},
        {"EmpID", 0},       {"JobIDFrom", 0},   {"JobIDTo", 0},               {"Desc", description},
        {"TranType", tranType}, {"D1", empty},  {"D1Date", empty},            {"D2", empty},
        {"D2Date", empty},  {"PartyCode", 0},   {"PartyCode2", 0},
    };
    for (const char* c : kYearTextColumns)
        h.push_back({c, empty});
    h.push_back({"Numeric1", 0});
    h.push_back({"Numeric2", 0});
    for (const char* c : kYearAmountColumns)
        h.push_back({c, 0});
    h.push_back({"WordsAmt", empty});
    h.push_back({"LocationFrom", 0});
    h.push_back({"LocationTo", 0});
    h.push_back({"Posted", true});
    h.push_back({"Cancel", false});
    h.push_back({"InvLedger", false});
    return h;
}

std::vector<LedgerLine> ClosingStockLines(double value)
{
    const QString name = QStringLiteral("Closing Inventory");
    const QString desc = QStringLiteral("Closing Balance");
    return {
        LedgerLine{.AccCode = kClosingInventoryAccount, .AccName = name, .Desc = desc, .Debit = value,
                   .Credit = db::Value()},
        LedgerLine{.AccCode = kClosingStockContraAccount, .AccName = name, .Desc = desc, .Debit = db::Value(),
                   .Credit = value},
    };
}

Document ClosingStockDocument(const QDate& day, double value)
{
    Document d;
    d.tranType = kClosingStockType;
    d.checkSerial = false;
    d.header = YearDocumentHeader(kClosingStockType, day, "Closing Balance");
    d.ledger = ClosingStockLines(value);
    return d;
}

} // namespace documents
