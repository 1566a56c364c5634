#pragma once
// The rules of a bill of material (`BillofMaterial`, "Bill of Materials", type 95), without
// widgets. A bill names one product of the catalogue (`Text1` code, `Text2` name, `Text3` unit),
// the quantity its components make (`AdditionalTax`, always 1 from the window), the components
// in the line grid (quantities in StockOut), an estimated labour (`Tax1`) and factory overhead
// (`Tax2`) per unit, the materials (`Discount`) and the total cost (`TrAmount`). The production
// import reads it (ProductionCosting.h).
//
// A bill counts nowhere: it is stored unposted, cancelled and outside the stock ledger, with no
// ledger lines. Bills are numbered, checked, listed and loaded over every company and year
// (the type table's `allCompanies`); a save stamps the saving session's company and year and
// today's date, so a bill saved again in another company or year moves to it.

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentTypes.h"
#include "documents/StockLines.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace stock {

// Messages of the checks (title "Cannot Save").
inline constexpr const char* kBillNoProduct = "Select a correct product name from inventory.";
inline constexpr const char* kBillBadQuantity = "Give a positive value for quantity.";

// The bill on screen.
struct BillEntry {
    bool Adding = true;
    std::int32_t TranNo = 0;  // the stored bill (editing)
    QString LoadedDocNo;      // its stored serial
    QString DocNo;
    QString ICode;    // the product's code, its name (empty while the code names no item), its unit
    QString IName;
    QString UnitBox;
    QString QtyBox;
    QString Desc;
    // The typed costs and the totals as shown ("0.00; (0.00)").
    QString Labour;
    QString FOH;
    QString TExc;
    QString TotalCost;
    QDate today;                   // the bill's date: the day of the save
    std::int64_t location = 0;     // the lines' location: the session's default
    std::vector<documents::StockLine> lines;
};

// The rows the product box's list offers: every item but the services whose code and name
// contain the typed text (all of them for an empty text), in code order, with their unit.
db::Sql BillProductListSql(const QString& typed);

// A new bill: the next serial over every company and year, quantity 1, no costs.
std::int64_t NextBillSerial(const documents::DocumentSession& session,
                            const std::shared_ptr<db::Database>& database = db::Database::Current());
BillEntry NewBillEntry(std::int64_t serial);

// Every check in its order (a numeric serial first, then its duplicate over every company and
// year, the product, the quantity); the first refusal, or none.
std::optional<documents::Refusal> ValidateBill(const BillEntry& entry, const documents::DocumentSession& session,
                                               const std::shared_ptr<db::Database>& database =
                                                   db::Database::Current());

// The rows of a save: the header (Posted No, Cancel Yes, InvLedger Yes), the kept lines
// numbered 1..n at the default location with no job; no ledger line.
documents::HeaderColumns ComputeBillHeader(const BillEntry& entry);
documents::ChildRows ComputeBillLines(const BillEntry& entry);
documents::Document BillDocument(const BillEntry& entry);
documents::SaveResult SaveBill(const BillEntry& entry, const documents::DocumentSession& session,
                               const std::shared_ptr<db::Database>& database = db::Database::Current());

// A stored bill of any company and year: its header (the product name is the window's look-up,
// the lines the grid's).
documents::LoadResult LoadBill(std::int32_t tranNo, const documents::DocumentSession& session, BillEntry* loaded,
                               const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace stock
