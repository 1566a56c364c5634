#include "purchases/GatePassRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"
#include "documents/LinkedDocumentDate.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace purchases {

using documents::HeaderColumns;
using documents::LoadResult;
using documents::Refusal;
using documents::StockLine;

GatePassSession GatePassSessionOf(const app::SessionValues& values)
{
    GatePassSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(values);
    s.SLocation = values.SLocation;
    s.InvIGP = values.InvIGP;
    s.InvPB = values.InvPB;
    s.CurrencySymbol = values.CurrencySymbol;
    return s;
}

// ---- The line grid ------------------------------------------------------------------------------

documents::StockGridConfig InwardGridConfig(const QString& packingCaption, forms::Align packingAlign)
{
    using namespace documents;
    StockGridConfig c;
    c.quantityField = QStringLiteral("StockIn");
    c.columns = StockLineColumns(c.quantityField);
    ShowLineColumns(c.columns, {kLineItemCode, kLineItemName, kLineQuantity, kLineUnit, kLinePacking});
    struct Look {
        int column;
        const char* caption;
        int width;
    };
    for (const Look& l : {Look{kLineItemCode, "           Item Code", 1995},
                          Look{kLineItemName, "  Description", 5640},
                          Look{kLineQuantity, "           Quantity", 1800},
                          Look{kLineUnit, "  Unit", 600},
                          Look{kLineRate, "               Rate", 1800},
                          Look{kLineGrossAmt, "             Amount", 1995},
                          Look{kLineTax1Rate, "GST Rate", 885},
                          Look{kLineTax1Amt, "GST Amount", 1095},
                          Look{kLineTax2Rate, "SED Rate", 870},
                          Look{kLineTax2Amt, "SED Amount", 1095}}) {
        c.columns[l.column].caption = QString::fromLatin1(l.caption);
        c.columns[l.column].width = l.width;
    }
    c.columns[kLinePacking].caption = packingCaption;
    c.columns[kLinePacking].width = 3795;
    c.columns[kLinePacking].align = packingAlign;
    c.discountRounding = DiscountRounding::TwoDecimals;
    c.listOffsetTwips = 320;
    c.listWidthTwips = 7800;
    c.productSerials = true;
    c.availableStock = false;
    c.rows = kDocumentLineRows;
    return c;
}

documents::StockGridConfig GatePassGridConfig()
{
    documents::StockGridConfig c =
        InwardGridConfig(QStringLiteral("                           Packing Detail"), forms::Align::Center);
    c.taxAmountsTyped = true;
    return c;
}

documents::LineCheckConfig GatePassLineChecks()
{
    return documents::LineCheckConfig::PurchaseBills();
}

// ---- Numbering and totals -----------------------------------------------------------------------

std::int64_t NextGatePassSerial(const documents::DocumentSession& session, const std::shared_ptr<db::Database>& database,
                                db::Status* status)
{
    return documents::NextSerialOfType(kGatePassInType, session, database, status);
}

GatePassTotals ComputeGatePassTotals(const std::vector<StockLine>& lines)
{
    const documents::LineSums sums = documents::SumLines(lines);
    const auto shown = [](double amount) { return documents::SignedReading(documents::TotalText(amount)); };
    return {shown(sums.GrossAmt), shown(sums.Tax1Amt), shown(sums.Tax2Amt), shown(sums.TotalInclTax)};
}

// ---- Checks and the save ------------------------------------------------------------------------

std::optional<Refusal> ValidateGatePass(const GatePassEntry& e, const documents::DocumentSession& session,
                                        const std::shared_ptr<db::Database>& database)
{
    // The serial is looked up as a number, so a serial that is none is refused before any query.
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (std::optional<Refusal> taken = documents::TradeSerialRefusal(e, session, database))
        return taken;
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(QLatin1String(kGatePassDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(QLatin1String(kGatePassDateAfterYear));
    if (e.PartyNameTxt.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kGatePassBadVendor));
    if (documents::PickListRefused(e.JobList))
        return documents::CannotSaveRefusal(QLatin1String(kGatePassBadJob));
    if (!e.LocationList.matchesEntry)
        return documents::CannotSaveRefusal(QLatin1String(kGatePassBadLocation));
    return std::nullopt;
}

HeaderColumns ComputeGatePassHeader(const GatePassEntry& e, const GatePassSession& session)
{
    return documents::TradeHeaderColumns(e, documents::DocumentTypeOf(kGatePassInType).header,
                                         {e.SupplyTime, e.Vehicle, e.Driver, QString()}, std::int64_t(session.InvIGP));
}

documents::ChildRows InwardLineBatch(const documents::TradeHeader& header)
{
    documents::LineStamp stamp;
    stamp.quantityField = QStringLiteral("StockIn");
    stamp.LocationID = header.LocationList.boundId;
    stamp.JobID = documents::PickListId(header.JobList);
    return documents::StockLineBatch(header.lines, stamp);
}

documents::ChildRows ComputeGatePassLines(const GatePassEntry& e)
{
    return InwardLineBatch(e);
}

QString GatePassLineSummary(const std::vector<StockLine>& lines, const QString& currencySymbol)
{
    return documents::LineNarration(lines, currencySymbol, QStringLiteral("StockIn"));
}

documents::Document GatePassDocument(const GatePassEntry& e, const GatePassSession& session)
{
    documents::Document doc = documents::TradeDocument(e, ComputeGatePassHeader(e, session));
    doc.children.push_back(ComputeGatePassLines(e));
    return doc;
}

documents::SaveResult SaveGatePass(const GatePassEntry& e, const GatePassSession& session,
                                   const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo <= 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(GatePassDocument(e, session), session, database);
}

// ---- The purchase order reference --------------------------------------------------------------

std::optional<QString> PurchaseOrderDate(const QString& d2, const documents::DocumentSession& session,
                                         const std::shared_ptr<db::Database>& database)
{
    const documents::LinkedDocument orders{.types = {documents::kPurchaseOrderType}};
    const std::optional<QDate> date = documents::LinkedDocumentDate(orders, d2, session, database);
    if (!date)
        return std::nullopt;
    return text::Format(*date, QStringLiteral("Short Date"));
}

// ---- Load and delete ----------------------------------------------------------------------------

LoadResult LoadGatePass(std::int32_t tranNo, const documents::DocumentSession& session, GatePassEntry* loaded,
                        const std::shared_ptr<db::Database>& database)
{
    GatePassEntry e;
    db::Recordset h;
    const LoadResult result = documents::LoadTradeHeader(tranNo, kGatePassInType, session, &e, &h, database);
    if (!result.loaded() || !loaded)
        return result;
    e.SupplyTime = documents::StoredText(h, "Text6");
    e.Vehicle = documents::StoredText(h, "Text7");
    e.Driver = documents::StoredText(h, "Text8");
    *loaded = std::move(e);
    return result;
}

db::Status DeleteGatePass(std::int32_t tranNo, const documents::DocumentSession& session, bool* found,
                          const std::shared_ptr<db::Database>& database)
{
    return documents::DeleteStoredDocument(tranNo, kGatePassInType, session, found, database);
}

// ---- Conversion capture -------------------------------------------------------------------------

GatePassCapture CaptureGatePass(const GatePassEntry& e, std::int32_t savedTranNo, std::uint8_t afterSave,
                                const QString& currencySymbol)
{
    GatePassCapture c;
    c.TranNo = savedTranNo;
    c.afterSave = afterSave;
    c.entry = e;
    c.entry.Adding = false;
    c.entry.TranNo = savedTranNo;
    c.entry.lines.clear();
    for (const StockLine& l : e.lines)
        if (l.isLine())
            c.entry.lines.push_back(l);
    c.LineSummary = GatePassLineSummary(e.lines, currencySymbol);
    return c;
}

documents::ConversionTarget GatePassBillInstance(std::uint8_t afterSave)
{
    const bool tax = afterSave == 3;
    const int type = tax ? documents::kPurchaseBillType : documents::kPurchaseBillSimpleType;
    return documents::ConversionInto(type, afterSave, QStringLiteral("Text9"),
                                     tax ? QStringLiteral("Purchase (Tax) No. ")
                                         : QStringLiteral("Purchase (Non Tax) No. "));
}

} // namespace purchases
