#include "purchases/GatePassRules.h"

#include "app/Parent.h"
#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace purchases {

using documents::HeaderColumns;
using documents::LoadResult;
using documents::Refusal;
using documents::StockLine;

namespace {

// A line value as the summary writes it: a number in its plain form ("50", "8.5"), whether the
// grid holds it as a number or as the text it formatted; Null as nothing.
QString gatePassPlain(const db::Value& v)
{
    if (v.isNull())
        return QString();
    if (v.isNumber())
        return text::CStr(v.toDouble());
    const QString s = v.toString();
    if (const std::optional<double> n = text::CDbl(s))
        return text::CStr(*n);
    return s;
}

} // namespace

QString GatePassDeleteQuestion(const QString& storedDocNo)
{
    return documents::DeleteQuestion(storedDocNo);
}

GatePassSession GatePassSessionOf(const app::Parent& parent)
{
    GatePassSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(parent);
    s.SLocation = parent.SLocation;
    s.InvIGP = parent.InvIGP;
    s.CurrencySymbol = parent.CurrencySymbol;
    return s;
}

// ---- The line grid ------------------------------------------------------------------------------

documents::StockGridConfig GatePassGridConfig()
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
                          Look{kLineTax2Amt, "SED Amount", 1095},
                          Look{kLinePacking, "                           Packing Detail", 3795}}) {
        c.columns[l.column].caption = QString::fromLatin1(l.caption);
        c.columns[l.column].width = l.width;
    }
    c.taxAmountsTyped = true;
    c.discountRounding = DiscountRounding::TwoDecimals;
    c.listOffsetTwips = 320;
    c.listWidthTwips = 7800;
    c.productSerials = true;
    c.availableStock = false;
    c.rows = kDocumentLineRows;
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
    return {documents::TotalText(sums.GrossAmt), documents::TotalText(sums.Tax1Amt), documents::TotalText(sums.Tax2Amt),
            documents::TotalText(sums.TotalInclTax)};
}

// ---- Checks and the save ------------------------------------------------------------------------

std::optional<Refusal> ValidateGatePass(const GatePassEntry& e, const documents::DocumentSession& session,
                                        const std::shared_ptr<db::Database>& database)
{
    // The serial is looked up as a number, so a serial that is none is refused before any query.
    if (!text::IsNumeric(e.DocNo))
        return documents::CannotSaveRefusal(QLatin1String(kGatePassSerialNotNumeric));
    db::Status status;
    if (documents::SerialTaken(kGatePassInType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database, &status))
        return documents::CannotSaveRefusal(QLatin1String(kGatePassSerialTaken), Refusal::Focus::DocNo);
    if (!status)
        return documents::CannotSaveRefusal(documents::SaveFailureText(status));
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
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = documents::SerialColumnValue(e.DocNo);
    const db::Value party = documents::WholeValue(e.PartyCodeTxt);
    const db::Value job = documents::PickListId(e.JobList);
    const db::Value location = e.LocationList.boundId;
    HeaderColumns h;
    h.reserve(43);
    h.push_back({"DocNo", serial});
    h.push_back({"DocNo2", serial});
    h.push_back({"TranDate", db::Value(e.TrDate)});
    h.push_back({"Nature", e.Terms});
    h.push_back({"EmpID", zero});
    h.push_back({"JobIDFrom", job});
    h.push_back({"JobIDTo", job});
    h.push_back({"Desc", e.Desc});
    h.push_back({"TranType", kGatePassInType});
    h.push_back({"D1", e.D1});
    h.push_back({"D1Date", e.D1Dt});
    h.push_back({"D2", e.D2});
    h.push_back({"D2Date", e.D2Dt});
    h.push_back({"PartyCode", party});
    h.push_back({"PartyCode2", party});
    h.push_back({"Text1", e.PartyNameTxt});
    h.push_back({"Text2", e.PartyAddress});
    h.push_back({"Text3", e.PartyTel});
    h.push_back({"Text4", e.PartyGST});
    h.push_back({"Text5", e.PartyNTN});
    h.push_back({"Text6", e.SupplyTime});
    h.push_back({"Text7", e.Vehicle});
    h.push_back({"Text8", e.Driver});
    if (e.Adding)  // a stored gate pass keeps the mark its conversion wrote
        h.push_back({"Text9", empty});
    h.push_back({"Text10", empty});
    h.push_back({"Text11", empty});
    h.push_back({"Text12", empty});
    for (const char* name : {"Numeric1", "Numeric2", "Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage"})
        h.push_back({name, zero});
    h.push_back({"TrAmount", documents::AmountValue(e.TExc)});
    h.push_back({"Received", zero});
    h.push_back({"Balance", zero});
    h.push_back({"WordsAmt", documents::StoredAmountWords(documents::PlainReading(e.TExc))});
    h.push_back({"LocationFrom", location});
    h.push_back({"LocationTo", location});
    h.push_back({"Posted", std::int64_t(1)});
    h.push_back({"Cancel", std::int64_t(e.CancelOption ? 1 : 0)});
    h.push_back({"InvLedger", std::int64_t(session.InvIGP)});
    return h;
}

documents::ChildRows ComputeGatePassLines(const GatePassEntry& e)
{
    documents::LineStamp stamp;
    stamp.quantityField = QStringLiteral("StockIn");
    stamp.LocationID = e.LocationList.boundId;
    stamp.JobID = documents::PickListId(e.JobList);
    return documents::StockLineBatch(e.lines, stamp);
}

QString GatePassLineSummary(const std::vector<StockLine>& lines, const QString& currencySymbol)
{
    QString out;
    for (const StockLine& l : lines) {
        if (!l.isLine())
            continue;
        const double taxes = documents::CellNumber(l.Tax1Amt) + documents::CellNumber(l.Tax2Amt);
        out += QLatin1Char('(') + gatePassPlain(l.ItemName) + QLatin1String(" - ") + gatePassPlain(l.StockIn) +
               gatePassPlain(l.Unit) + QLatin1String(" @") + currencySymbol + gatePassPlain(l.Rate) +
               QLatin1String(" =Rs.") + gatePassPlain(l.ItemValue) + QLatin1String(" +S.Tax Rs.") + text::CStr(taxes) +
               QLatin1String(" =Rs.") + gatePassPlain(l.TotalInclTax) + QLatin1String(") ");
    }
    return out;
}

documents::Document GatePassDocument(const GatePassEntry& e, const GatePassSession& session)
{
    documents::Document doc = documents::DocumentFrame(kGatePassInType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo, kGatePassSerialTaken);
    doc.header = ComputeGatePassHeader(e, session);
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

// ---- Load and delete ----------------------------------------------------------------------------

LoadResult LoadGatePass(std::int32_t tranNo, const documents::DocumentSession& session, GatePassEntry* loaded,
                        const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    if (!loaded || !database) {
        result.status = documents::NoDatabaseStatus();
        return result;
    }
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, kGatePassInType, session, database);
    if (!result.loaded())
        return result;
    const auto text = [&h](const char* name) {
        const db::Value v = documents::FieldOrNull(h, name);
        return v.isNull() ? QString() : v.toString();
    };
    GatePassEntry e;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = text("DocNo");
    e.LoadedDocNo = e.DocNo;
    e.TrDate = documents::FieldOrNull(h, "TranDate").toDate();
    e.D1 = text("D1");
    e.D1Dt = text("D1Date");
    e.D2 = text("D2");
    e.D2Dt = text("D2Date");
    e.PartyCodeTxt = text("PartyCode");
    e.PartyNameTxt = text("Text1");
    e.PartyAddress = text("Text2");
    e.PartyTel = text("Text3");
    e.PartyGST = text("Text4");
    e.PartyNTN = text("Text5");
    e.Terms = text("Nature");
    e.JobList.boundId = documents::FieldOrNull(h, "JobIDFrom").toLongLong();
    e.LocationList.boundId = documents::FieldOrNull(h, "LocationTo").toLongLong();
    e.SupplyTime = text("Text6");
    e.Vehicle = text("Text7");
    e.Driver = text("Text8");
    e.ConvLbl1 = text("Text9");
    e.Desc = text("Desc");
    e.CancelOption = documents::FieldOrNull(h, "Cancel").toBool();
    *loaded = std::move(e);
    result.outcome = LoadResult::Outcome::Loaded;
    return result;
}

db::Status DeleteGatePass(std::int32_t tranNo, const documents::DocumentSession& session, bool* found,
                          const std::shared_ptr<db::Database>& database)
{
    *found = false;
    if (!database)
        return documents::NoDatabaseStatus();
    int changes = 0;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            // The lines go with the header through the cascade on TranNo; deleted here first so
            // that the action does not depend on it.
            if (db::Status lines = database->TryExecute(db::Sql(
                    "DELETE FROM StockFlow WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE TranNo = ? AND "
                    "TranType = 20 AND FYID = ? AND CompanyID = ?)",
                    {tranNo, session.FYID, session.CompanyID}));
                !lines)
                return lines;
            return database->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ? AND TranType = 20 AND "
                                                "FYID = ? AND CompanyID = ?",
                                                {tranNo, session.FYID, session.CompanyID}),
                                        &changes);
        },
        database);
    *found = s.ok() && changes == 1;
    return s;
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
    c.JobRef = documents::PickListId(e.JobList).toLongLong();
    c.CancelValue = e.CancelOption ? 1 : 0;
    c.LineSummary = GatePassLineSummary(e.lines, currencySymbol);
    return c;
}

} // namespace purchases
