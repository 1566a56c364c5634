#include "documents/ItemHistoryPanel.h"

#include "documents/StockLines.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QHeaderView>

namespace documents {

namespace {

constexpr unsigned kCaptionColour = 0x404040;   // dark grey
constexpr unsigned kBalanceColour = 0x0000C0;   // dark red (&HBBGGRR)

QString rowText(const db::Recordset& rows, const QString& field)
{
    db::Value v;
    if (rows.RecordCount() == 0 || rows.EOF() || rows.BOF() || !rows.TryGet(field, &v) || v.isNull())
        return QString();
    return v.toString();
}

} // namespace

ItemHistoryPanel::ItemHistoryPanel(ItemHistorySetup setup) : PriceLbl(setup.priceCaption), setup_(std::move(setup))
{
    for (forms::Label* caption : {&PriceLbl, &CategoryCaption, &DescriptionCaption, &HistoryCaption})
        caption->setForeColor(kCaptionColour);
    for (forms::Label* value : {&Label11, &CatLbl, &Label12, &HisParty})
        value->setFontBold(true);
    BalanceCaption.setFontBold(true);
    BalanceCaption.setForeColor(kBalanceColour);
    StockBalance.setFontBold(true);
    StockBalance.setFontSize(12);
    StockBalance.setForeColor(kBalanceColour);
    DetailGrid.setColumns(ItemHistoryColumns(setup_));
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setAllowDelete(false);
    // Compact, as the panel is small: one heading line, no row selectors, the columns whole.
    DetailGrid.setHeadLines(1);
    DetailGrid.setRowHeight(240);
    DetailGrid.verticalHeader()->hide();
    DetailGrid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

ItemHistoryPanel::~ItemHistoryPanel()
{
    DetailGrid.setDataSource(nullptr);
}

void ItemHistoryPanel::layOut(QWidget& stockBox)
{
    forms::GridRows p(stockBox, {.left = 90, .top = 60, .right = 90, .bottom = 60, .vSpacing = 0});
    p.row({NAMED(PriceLbl), NAMED(Label11), NAMED(BalanceCaption), NAMED(StockBalance)});
    p.row({NAMED(CategoryCaption), forms::span(NAMED(CatLbl), 3)});
    p.row({NAMED(DescriptionCaption), forms::span(NAMED(Label12), 3)});
    p.row({NAMED(HistoryCaption), forms::span(NAMED(HisParty), 3)});
    p.row({forms::span(forms::stretch(NAMED(DetailGrid)), 4)});
    p.stretchColumns({1, 3});
    p.layout()->setRowStretch(4, 1);
    forms::nameHidden(stockBox, {NAMED(ItemUnit)});
    stockBox.resize(forms::px(6600), forms::px(2760));
}

void ItemHistoryPanel::showCurrency(const QString& symbol)
{
    QString caption = setup_.priceCaption;
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    PriceLbl.setCaption(caption + QLatin1Char(' ') + symbol + QLatin1Char(':'));
}

void ItemHistoryPanel::ItemHistory(const db::Recordset& items, const QString& itemCode, const QString& partyCode,
                                   const QString& partyName)
{
    // What the list's current row shows of the item.
    const QString price = rowText(items, setup_.priceField);
    Label11.setCaption(price.isEmpty() ? QString()
                                       : text::Format(text::Val(price), QStringLiteral("#,##0.00;(#,##0.00)")));
    CatLbl.setCaption(rowText(items, QStringLiteral("ItemCategory")));
    Label12.setCaption(rowText(items, QStringLiteral("Description")));
    ItemUnit.setCaption(itemCode.isEmpty() ? QString() : rowText(items, QStringLiteral("Unit")));

    const int fyid = ::Parent->FYID;
    const int company = ::Parent->CompanyID;
    if (const std::optional<ItemStock> stock = ItemStockInHand(itemCode, company, fyid))
        StockBalance.setCaption(ItemBalanceText(stock->moved ? std::optional<double>(stock->balance) : std::nullopt,
                                                ItemUnit.caption()));

    HisParty.setCaption(HistoryPartyCaption(partyCode, partyName));
    db::Recordset rows;
    if (!rows.TryOpen(ItemHistorySql(setup_, itemCode, partyCode, fyid, company), ::Parent->Krovconn,
                      db::adOpenStatic, db::adLockReadOnly))
        return;
    DetailGrid.setDataSource(nullptr);
    history_ = std::move(rows);
    DetailGrid.setDataSource(history_);
}

} // namespace documents
