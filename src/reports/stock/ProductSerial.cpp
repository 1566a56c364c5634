#include "reports/stock/ProductSerial.h"

#include "reports/frame/DrillDown.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/CatalogueReports.h"

#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace reports {

ProductSerial::ProductSerial() : run_(QStringLiteral("Product Serial Tracking"), {&TrackBttn})
{
    setObjectName(QStringLiteral("ProductSerial"));
    setWindowTitle(QStringLiteral("Product Serial Tracking"));
    // As wide as the columns need to show the widest item code and a party's name of 30
    // characters whole.
    setClientSizeTwips(12600 + (kItemCodeWidth - 1300) + (kPartyNameColumnWidth - 2400), 6600);
    Heading.setFontBold(true);
    Heading.setFontSize(12);

    forms::GridRows rows(*this, forms::kStyleSpacing);
    rows.row({NAMED(Heading)})
        .row({forms::hbox({NAMED(SerialLbl), forms::sized(NAMED(SerialTxt), 3600, 315), NAMED(TrackBttn),
                           forms::stretch()})})
        .row({forms::stretch(NAMED(DetailGrid))})
        .row({forms::hbox({NAMED_AT(TranLbl, 5), forms::stretch(), NAMED_AT(TranLbl, 6)})})
        .stretchColumns({0});
    rows.layout()->setRowStretch(2, 1);
    forms::nameHidden(*this, {NAMED(TranNo), NAMED(TranType)});

    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("TranRefShort"), QStringLiteral("Tran. No."), 1400},
        {QStringLiteral("TranDate"), QStringLiteral("Date"), 1000, QStringLiteral("dd-MM-yy")},
        {QStringLiteral("ItemCode"), QStringLiteral("Item Code"), kItemCodeWidth},
        {QStringLiteral("ItemName"), QStringLiteral("Item Name"), 2300},
        {QStringLiteral("Text1"), QStringLiteral("Party Name"), kPartyNameColumnWidth},
        {QStringLiteral("Text2"), QStringLiteral("Address"), 2000},
        {QStringLiteral("Text3"), QStringLiteral("Telephone"), 1300},
    });
    forms::ConnectHandlers(this);
}

ProductSerial::~ProductSerial() = default;

void ProductSerial::Form_Load()
{
    placeAt(0, 0);
}

void ProductSerial::Form_Unload(bool&)
{
    bindRows(db::Recordset());
}

void ProductSerial::bindRows(db::Recordset rows)
{
    DetailGrid.setDataSource(nullptr);
    TranNo.setDataSource(nullptr);
    TranType.setDataSource(nullptr);
    SerialRst.Close();
    SerialRst = std::move(rows);
    if (!SerialRst.IsOpen())
        return;
    TranType.setDataSource(SerialRst);
    TranType.setDataField(QStringLiteral("trantype"));
    TranNo.setDataSource(SerialRst);
    TranNo.setDataField(QStringLiteral("tranno"));
    DetailGrid.setDataSource(SerialRst);
}

void ProductSerial::TrackBttn_Click()
{
    if (SerialTxt.text().isEmpty())
        return;
    (void)run_.startRows(SerialSearchSql(::Parent->CompanyID, ::Parent->FYID, SerialTxt.text()),
                         [this](db::Recordset& rows) {
                             bindRows(std::move(rows));
                             TranLbl[5].setCaption(RecordsFoundText(SerialRst.RecordCount()));
                             if (!TranNo.text().isEmpty())
                                 showDaysPassed();
                         });
}

void ProductSerial::TranNo_Change()
{
    if (!TranNo.text().isEmpty())
        showDaysPassed();
}

void ProductSerial::showDaysPassed()
{
    db::Value date;
    if (SerialRst.HasCurrentRow() && SerialRst.TryGet(QStringLiteral("TranDate"), &date) && !date.isNull())
        TranLbl[6].setCaption(DaysPassedText(date.toDate(), QDate::currentDate()));
}

void ProductSerial::DetailGrid_DblClick()
{
    (void)DrillDown(TranNo.text(), TranType.text(), StockLedgerDrillMap());
}

} // namespace reports
