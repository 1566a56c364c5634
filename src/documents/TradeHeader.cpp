#include "documents/TradeHeader.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

#include "platform/db/Money.h"

namespace documents {

namespace {

double tradeFigure(const TradeHeader& h, HeaderFigure figure)
{
    switch (figure) {
    case HeaderFigure::TotalExTax: return h.TExc;
    case HeaderFigure::TotalInclTax: return h.TInc;
    case HeaderFigure::NetTotal: break;
    }
    return h.NetTotal;
}

} // namespace

double PlainFigure(double amount)
{
    return amount < 0 ? 0.0 : amount;
}

db::Value MoneyValue(double amount)
{
    const double rounded = db::money::Round(amount);
    return rounded == 0.0 ? 0.0 : rounded;  // no negative zero
}

HeaderColumns TradeHeaderColumns(const TradeHeader& h, const HeaderPlan& plan, const TradeTexts& texts,
                                 const db::Value& invLedger, std::int64_t sessionLocation)
{
    const db::Value zero = std::int64_t(0);
    const db::Value serial = SerialColumnValue(h.DocNo);
    const db::Value party = WholeValue(h.PartyCodeTxt);
    const db::Value job = plan.job ? PickListId(h.JobList) : zero;
    const db::Value location =
        plan.location == HeaderLocation::Session ? db::Value(sessionLocation) : db::Value(h.LocationList.boundId);
    const auto amount = [&](double v) { return plan.amounts ? MoneyValue(v) : zero; };
    const auto mark = [&](const char* name, std::uint8_t kept, HeaderColumns& out) {
        if (h.Adding || !(plan.keptMarks & kept))
            out.push_back({name, QString()});
    };

    HeaderColumns c;
    c.reserve(43);
    c.push_back({"DocNo", serial});
    c.push_back({"DocNo2", serial});
    c.push_back({"TranDate", db::Value(h.TrDate)});
    c.push_back({"Nature", h.Terms});
    c.push_back({"EmpID", plan.employee ? PickListId(h.EmpList) : zero});
    c.push_back({"JobIDFrom", job});
    c.push_back({"JobIDTo", job});
    c.push_back({"Desc", h.Desc});
    c.push_back({"TranType", h.TranType});
    c.push_back({"D1", h.D1});
    c.push_back({"D1Date", h.D1Dt});
    c.push_back({"D2", h.D2});
    c.push_back({"D2Date", h.D2Dt});
    if (plan.party == PartyColumns::IncomeAndParty) {
        c.push_back({"PartyCode", WholeValue(h.IncomeCode)});
        c.push_back({"PartyCode2", party});
    } else if (plan.party == PartyColumns::None) {
        c.push_back({"PartyCode", zero});
        c.push_back({"PartyCode2", zero});
    } else {
        c.push_back({"PartyCode", party});
        c.push_back({"PartyCode2", party});
    }
    c.push_back({"Text1", h.PartyNameTxt});
    c.push_back({"Text2", h.PartyAddress});
    c.push_back({"Text3", h.PartyTel});
    c.push_back({"Text4", h.PartyGST});
    c.push_back({"Text5", h.PartyNTN});
    c.push_back({"Text6", texts.Text6});
    c.push_back({"Text7", texts.Text7});
    c.push_back({"Text8", texts.Text8});
    mark("Text9", kKeepText9, c);
    mark("Text10", kKeepText10, c);
    mark("Text11", kKeepText11, c);
    c.push_back({"Text12", texts.Text12});
    c.push_back({"Numeric1", zero});
    c.push_back({"Numeric2", zero});
    c.push_back({"Discount", amount(h.Discount)});
    c.push_back({"Tax1", amount(h.GST)});
    c.push_back({"Tax2", amount(h.SED)});
    c.push_back({"AdditionalTax", amount(h.AddTax)});
    c.push_back({"Carriage", amount(h.Carriage)});
    c.push_back({"TrAmount", MoneyValue(tradeFigure(h, plan.amount))});
    c.push_back({"Received", amount(h.Received)});
    c.push_back({"Balance", amount(h.Balance)});
    c.push_back({"WordsAmt", StoredAmountWords(PlainFigure(tradeFigure(h, plan.words)))});
    c.push_back({"LocationFrom", location});
    c.push_back({"LocationTo", location});
    c.push_back({"Posted", std::int64_t(plan.alwaysPosted || h.PostOpt ? 1 : 0)});
    c.push_back({"Cancel", std::int64_t(h.CancelOption ? 1 : 0)});
    c.push_back({"InvLedger", invLedger});
    return c;
}

Document TradeDocument(const TradeHeader& h, HeaderColumns columns)
{
    Document doc = DocumentFrame(h.TranType, h.Adding, h.TranNo, h.DocNo, h.LoadedDocNo,
                                 DocumentTypeOf(h.TranType).serialTakenText);
    doc.header = std::move(columns);
    return doc;
}

std::optional<Refusal> TradeSerialRefusal(const TradeHeader& h, const DocumentSession& session,
                                          const std::shared_ptr<db::Database>& database)
{
    if (!h.Adding && !SerialChanged(h.DocNo, h.LoadedDocNo))
        return std::nullopt;
    return SerialTakenRefusal(h.TranType, h.DocNo, h.Adding ? 0 : h.TranNo, session, database);
}

QString StoredText(const db::Recordset& row, const char* name)
{
    const db::Value v = FieldOrNull(row, name);
    return v.isNull() ? QString() : v.toString();
}

LoadResult LoadTradeHeader(std::int32_t tranNo, int tranType, const DocumentSession& session, TradeHeader* header,
                           db::Recordset* row, const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    if (!header || !row || !database) {
        result.status = NoDatabaseStatus();
        return result;
    }
    result = OpenStoredHeader(*row, tranNo, tranType, session, database);
    if (!result.loaded())
        return result;
    const db::Recordset& r = *row;
    const HeaderPlan& plan = DocumentTypeOf(tranType).header;
    const auto text = [&r](const char* name) { return StoredText(r, name); };
    const auto number = [&r](const char* name) { return FieldOrNull(r, name).toDouble(); };

    TradeHeader h;
    h.TranType = tranType;
    h.Adding = false;
    h.TranNo = tranNo;
    h.DocNo = text("DocNo");
    h.LoadedDocNo = h.DocNo;
    h.TrDate = FieldOrNull(r, "TranDate").toDate();
    h.Terms = text("Nature");
    h.Desc = text("Desc");
    h.D1 = text("D1");
    h.D1Dt = text("D1Date");
    h.D2 = text("D2");
    h.D2Dt = text("D2Date");
    if (plan.party == PartyColumns::IncomeAndParty) {
        h.IncomeCode = text("PartyCode");
        h.PartyCodeTxt = text("PartyCode2");
    } else if (plan.party == PartyColumns::PartyTwice) {
        h.PartyCodeTxt = text("PartyCode");
    }
    h.PartyNameTxt = text("Text1");
    h.PartyAddress = text("Text2");
    h.PartyTel = text("Text3");
    h.PartyGST = text("Text4");
    h.PartyNTN = text("Text5");
    h.EmpList.boundId = FieldOrNull(r, "EmpID").toLongLong();
    h.JobList.boundId = FieldOrNull(r, "JobIDFrom").toLongLong();
    h.LocationList.boundId = FieldOrNull(r, "LocationTo").toLongLong();
    h.CancelOption = FieldOrNull(r, "Cancel").toBool();
    h.PostOpt = FieldOrNull(r, "Posted").toBool();
    if (plan.amounts) {
        h.Discount = number("Discount");
        h.AddTax = number("AdditionalTax");
        h.Carriage = number("Carriage");
        h.Received = number("Received");
    }
    h.ConvLbl1 = text("Text9");
    h.ConvLbl2 = text("Text10");
    h.ConvLbl3 = text("Text11");
    *header = std::move(h);
    return result;
}

ChildRows OpenItemRows(OpenItemSide side, const std::optional<OpenItem>& item, const DocumentSession& session)
{
    const bool payable = side == OpenItemSide::Payable;
    ChildRows rows;
    rows.table = payable ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
    rows.keyColumn = QStringLiteral("Serial");
    rows.columns = {QStringLiteral("DocNo"), QStringLiteral("DocNo2")};
    if (payable)
        rows.columns << QStringLiteral("VendorInvNo");
    rows.columns << QStringLiteral("TranDate") << QStringLiteral("TranDate2") << QStringLiteral("PartyCode")
                 << QStringLiteral("TranType") << QStringLiteral("TrAmount") << QStringLiteral("TrAmountExTax")
                 << QStringLiteral("Return") << QStringLiteral("Payment") << QStringLiteral("WHTaxRt")
                 << QStringLiteral("WHTax") << QStringLiteral("FloodTaxRt") << QStringLiteral("FloodTax")
                 << QStringLiteral("STRt") << QStringLiteral("STax") << QStringLiteral("Discount")
                 << QStringLiteral("AdvAdj") << QStringLiteral("TotPayment") << QStringLiteral("FYID")
                 << QStringLiteral("CompanyID");
    if (!item)
        return rows;
    const OpenItem& i = *item;
    const db::Value zero = std::int64_t(0);
    db::Params p{i.DocNo, i.DocNo2};
    if (payable)
        p.push_back(i.VendorInvNo);
    p.insert(p.end(), {i.TranDate, i.TranDate2, i.PartyCode, i.TranType, MoneyValue(i.TrAmount),
                       MoneyValue(i.TrAmountExTax), MoneyValue(i.Return), MoneyValue(i.Payment)});
    for (int n = 0; n < 8; ++n)  // WHTaxRt ... AdvAdj
        p.push_back(zero);
    p.push_back(MoneyValue(i.TotPayment));
    p.push_back(session.FYID);
    p.push_back(session.CompanyID);
    rows.rows.push_back(ChildRow{0, std::move(p)});
    return rows;
}

} // namespace documents
