#pragma once
// The writes of a conversion (ConvertDocument.h): what a target is, the mark on the source and
// the one transaction of a tick, without a widget.

#include "documents/DocumentLifeCycle.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace documents {

inline constexpr const char* kConversionFailedText =
    "The document could not be converted, and nothing of the conversion has been written.";

// The target's rows, built from the values the save captured, with its serial and its date.
using ConversionRows = std::function<Document(std::int64_t serial, const QDate& today)>;

// What a conversion writes, without its controls: the after-save code it sets, the target's type
// and window, and the mark it writes on the source. The right it checks is the new-document right
// of its target type in the type table (ConversionRight), never a number of its own. A window
// binds it to its button and timer (ConvertDocument.h).
struct ConversionTarget {
    std::uint8_t afterSave = 0;
    int targetType = 0;            // `Transactions.TranType` of the target (0: none written here)
    QString targetWindow;          // the window that opens it ("SaleInvoices")
    QString markColumn;            // the source's header column of the mark ("Text11")
    QString markPrefix;            // "Sales Tax Invoice No. "
    // A second column of the mark that takes the day of the conversion, as a date box shows it
    // (a sale invoice's `D2Date` beside the challan's number in `D2`); empty: none.
    QString markDateColumn;
};

// A conversion into a document of `targetType`, the target's window from the type table.
ConversionTarget ConversionInto(int targetType, std::uint8_t afterSave, const QString& markColumn,
                                const QString& markPrefix, const QString& markDateColumn = QString());
// The right a conversion checks before it saves: the add right of its target type (0: none).
int ConversionRight(int targetType);

// The mark on the source: the prefix and the target's serial in plain digits.
QString ConversionMark(const QString& prefix, std::int64_t serial);
// The day of a conversion in a mark's date column: the text a date box shows ("Short Date").
QString ConversionMarkDate(const QDate& today);

// A source's header as a new document of `targetType`, numbered `serial`, dated `today`.
TradeHeader ConvertedHeader(const TradeHeader& source, int targetType, std::int64_t serial, const QDate& today);

// A source's kept lines as new lines of a converted document: no FlowId, no packing, and the
// product serials only when `copyProductSerials`.
std::vector<StockLine> ConvertedLines(std::vector<StockLine> lines, bool copyProductSerials);

// The lines of a target without tax (an invoice or a bill without sales tax): tax rates and
// amounts 0, each line's value including tax its value.
std::vector<StockLine> LinesWithoutTax(std::vector<StockLine> lines);

// What a tick wrote: Saved with the target's TranNo and serial; otherwise nothing at all.
struct ConversionResult {
    SaveResult save;
    std::int64_t serial = 0;
    bool serialsUsedUp = false;  // refused: no serial of the target fits its box (save.refusal says so)
};

// The tick's writes in one transaction: the serial (the highest of the target type in the
// company and year plus 1, within its type's serial box: none left refuses the conversion with
// the serials-used-up message and writes nothing), the target's rows, and the mark on the source's header row (which
// must still be a document of `sourceType` in the company and year), with the day in its date
// column when the instance has one. Any failure rolls all of it back.
ConversionResult WriteConversion(const ConversionTarget& instance, int sourceType, std::int32_t sourceTranNo,
                                 const ConversionRows& rows, const DocumentSession& session, const QDate& today,
                                 const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace documents
