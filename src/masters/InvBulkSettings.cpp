#include "masters/InvBulkSettings.h"

#include "masters/CatalogueForms.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

namespace masters {

using bulk::CellCheck;
using bulk::Choice;
using bulk::Setting;

InvBulkSettings::InvBulkSettings(Setting setting, QWidget* parent)
    : ModalWindow(parent), config_(bulk::BulkWindowOf(setting))
{
    setObjectName(QString::fromLatin1(config_.name));
    setWindowTitle(QString::fromLatin1(config_.caption));
    Heading.setCaption(QString::fromLatin1(config_.heading));
    layoutControls();
    forms::ConnectHandlers(this);
}

void InvBulkSettings::layoutControls()
{
    setClientSizeTwips(11100, 7800);
    Heading.setFontBold(true);
    Heading.setFontSize(12);
    ItemOpt[0].setCaption(QStringLiteral("All Inventory Items"));
    ItemOpt[1].setCaption(QStringLiteral("Category"));
    ItemOpt[2].setCaption(QStringLiteral("Brand"));

    // The update row of each window: its box stands in the blanks of its label, in it before the
    // label takes its row, so that the focus takes the box after the grid and before the button.
    for (forms::TextBox* box : {&ProfitTxt, &TaxTxt})
        box->setParent(box == &ProfitTxt ? &ProfitLbl : &TaxLbl);
    const Setting setting = config_.setting;
    forms::Cell update = forms::skip();
    if (setting == Setting::Prices)
        update = forms::hbox({forms::sized(NAMED(ProfitLbl), 5400, 345), NAMED(UpdateBttn), forms::stretch()});
    else if (setting == Setting::Taxes)
        update = forms::hbox({forms::sized(NAMED(TaxLbl), 5400, 345), NAMED(UpdateGST), forms::stretch()});
    else if (setting == Setting::Valuation)
        update = forms::hbox({NAMED(PPBttn), NAMED(WABttn), forms::stretch()});

    forms::GridRows rows(*this, forms::kStyleSpacing);
    rows.row({forms::span(NAMED(Heading), 3)})
        .row({NAMED_AT(ItemOpt, 0), forms::skip(), forms::skip()})
        .row({NAMED_AT(ItemOpt, 1), forms::sized(NAMED(CatList), 4200, 315), forms::stretch()})
        .row({NAMED_AT(ItemOpt, 2), forms::sized(NAMED(BrandList), 4200, 315), forms::stretch()})
        .row({forms::span(forms::stretch(NAMED(Grid)), 3)})
        .row({forms::span(setting == Setting::Valuation ? forms::Cell(NAMED(HintLbl)) : forms::skip(), 3)})
        .row({forms::span(update, 3)})
        .row({forms::span(forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)}), 3)})
        .stretchColumns({2});
    rows.layout()->setRowStretch(4, 1);
    forms::nameChildren(*this, {NAMED(InvRst)});

    for (forms::TextBox* box : {&ProfitTxt, &TaxTxt}) {
        forms::Label& label = box == &ProfitTxt ? ProfitLbl : TaxLbl;
        box->setObjectName(box == &ProfitTxt ? QStringLiteral("ProfitTxt") : QStringLiteral("TaxTxt"));
        box->setGeometry(label.fontMetrics().horizontalAdvance(QStringLiteral("Set ")), 0, forms::px(900),
                         forms::px(315));
    }
    ProfitTxt.setMaxLength(2);
    TaxTxt.setMaxLength(10);
    // The update controls of the other windows are named and hidden.
    const struct {
        QWidget* control;
        const char* name;
        Setting owner;
    } updates[] = {{&ProfitLbl, "ProfitLbl", Setting::Prices}, {&UpdateBttn, "UpdateBttn", Setting::Prices},
                   {&TaxLbl, "TaxLbl", Setting::Taxes},       {&UpdateGST, "UpdateGST", Setting::Taxes},
                   {&PPBttn, "PPBttn", Setting::Valuation},   {&WABttn, "WABttn", Setting::Valuation},
                   {&HintLbl, "HintLbl", Setting::Valuation}};
    for (const auto& u : updates)
        if (u.owner != setting) {
            u.control->setObjectName(QString::fromLatin1(u.name));
            u.control->setParent(this);
            u.control->hide();
        }

    QList<forms::ColumnDef> columns;
    for (const bulk::BulkColumn& c : config_.grid) {
        forms::ColumnDef def(QString::fromLatin1(c.field), QString::fromLatin1(c.caption), c.width,
                             QString::fromLatin1(c.format),
                             *c.format ? forms::Align::Right : forms::Align::Left);
        if (QLatin1String(c.field) == QLatin1String("ValuationType"))
            def.asYesNo(QStringLiteral("Weighted Average Cost"), QStringLiteral("Manual Cost"), QString());
        columns << def;
    }
    Grid.setColumns(columns);
    Grid.setAllowDelete(false);
    Grid.setAllowUpdate(setting != Setting::Valuation);
    Grid.setRefusal(forms::DataGrid::RefuseKeepsEditing);
    Grid.setDataSource(InvRst);
}

// ---- Life of the window ---------------------------------------------------------------------

void InvBulkSettings::Form_Load()
{
    (void)CatRst.TryOpen(db::Sql("SELECT catid, catname from Stocklevel1 where catid not like 'Service' order by "
                                 "catname"),
                         ::Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
    (void)BrandRst.TryOpen(db::Sql("SELECT brandid, brandname FROM brands ORDER BY brandname"), ::Parent->Krovconn,
                           db::adOpenStatic, db::adLockOptimistic);
    CatList.setRowSource(CatRst);
    CatList.setListField(QStringLiteral("catname"));
    CatList.setBoundColumn(QStringLiteral("catid"));
    BrandList.setRowSource(BrandRst);
    BrandList.setListField(QStringLiteral("brandName"));
    BrandList.setBoundColumn(QStringLiteral("brandID"));
    CatList.setText(QString());
    BrandList.setText(QString());
    ItemOpt[0].setValue(true);
    CatList.setEnabled(false);
    BrandList.setEnabled(false);
    reload();
}

void InvBulkSettings::Form_Unload(bool&)
{
    Grid.setDataSource(nullptr);
    InvRst.close();
    CatList.setRowSource(nullptr);
    BrandList.setRowSource(nullptr);
    CatRst.Close();
    BrandRst.Close();
}

// ---- The choice of items ---------------------------------------------------------------------

Choice InvBulkSettings::choice() const
{
    if (ItemOpt[1].value())
        return Choice::Category;
    if (ItemOpt[2].value())
        return Choice::Brand;
    return Choice::All;
}

void InvBulkSettings::reload()
{
    db::Value code;
    if (choice() == Choice::Category)
        code = CatList.boundValue();
    else if (choice() == Choice::Brand)
        code = BrandList.boundValue();
    InvRst.setRecordSource(bulk::BulkItemsSql(config_.setting, choice(), code));
    (void)InvRst.tryRefresh();
}

void InvBulkSettings::ItemOpt_Click(int index)
{
    const auto chosen = static_cast<Choice>(index);
    CatList.setEnabled(chosen == Choice::Category);
    BrandList.setEnabled(chosen == Choice::Brand);
    const bool shown = chosen == Choice::Category ? CatList.matchedWithList() : BrandList.matchedWithList();
    if (bulk::ChoiceReloads(chosen, shown))
        reload();
}

void InvBulkSettings::CatList_Change()
{
    if (choice() == Choice::Category && CatList.matchedWithList())
        reload();
}

void InvBulkSettings::BrandList_Change()
{
    if (choice() == Choice::Brand && BrandList.matchedWithList())
        reload();
}

// ---- The grid --------------------------------------------------------------------------------

void InvBulkSettings::Grid_BeforeColEdit(int colIndex, int, bool& cancel)
{
    if (colIndex < 0 || colIndex >= config_.grid.size())
        return;
    const CellCheck check = config_.grid[colIndex].check;
    if (check == CellCheck::Refused || check == CellCheck::Locked)
        cancel = true;
}

void InvBulkSettings::Grid_BeforeColUpdate(int colIndex, const db::Value&, bool& cancel)
{
    if (colIndex < 0 || colIndex >= config_.grid.size()) {
        cancel = true;
        return;
    }
    const CellCheck check = config_.grid[colIndex].check;
    const QString typed = Grid.column(colIndex).text();
    if (bulk::CellTaken(check, typed))
        return;
    cancel = true;
    if (const std::optional<QString> refused = bulk::CellRefusalText(check, typed))
        forms::MsgBox(*refused, forms::vbInformation, QString::fromLatin1(bulk::kUpdateRefusedTitle));
}

void InvBulkSettings::Grid_KeyPress(int& keyAscii)
{
    if (config_.setting != Setting::Valuation)
        Grid.enterMovesToNextCell(keyAscii);
}

void InvBulkSettings::Grid_DblClick()
{
    if (config_.setting != Setting::Valuation)
        return;
    db::Recordset& rs = InvRst.recordset();
    db::Value method;
    if (!rs.HasCurrentRow() || !rs.TryGet(QStringLiteral("ValuationType"), &method))
        return;
    (void)rs.TrySet(QStringLiteral("ValuationType"), bulk::ToggledValuation(method));
}

void InvBulkSettings::setEveryRow(const QString& field, const std::function<db::Value(int row)>& value)
{
    db::Recordset& rs = InvRst.recordset();
    const int index = rs.FieldIndex(field);
    if (index < 0)
        return;
    for (int row = 0, n = rs.RecordCount(); row < n; ++row)
        (void)rs.TrySetValueAt(row, index, value(row));
}

// ---- The update buttons ------------------------------------------------------------------------

void InvBulkSettings::UpdateBttn_Click()
{
    if (const std::optional<QString> refused = bulk::CheckMarginText(ProfitTxt.text())) {
        forms::MsgBox(*refused, forms::vbInformation, QString::fromLatin1(bulk::kUpdateRefusedTitle));
        ProfitTxt.setFocus();
        return;
    }
    const double margin = text::Val(ProfitTxt.text());
    db::Recordset& rs = InvRst.recordset();
    const int purchase = rs.FieldIndex(QStringLiteral("purchaseprice"));
    setEveryRow(QStringLiteral("sellingprice"),
                [&](int row) { return bulk::MarginPrice(rs.ValueAt(row, purchase), margin); });
}

void InvBulkSettings::UpdateGST_Click()
{
    if (const std::optional<QString> refused = bulk::CheckTaxRateText(TaxTxt.text())) {
        forms::MsgBox(*refused, forms::vbInformation, QString::fromLatin1(bulk::kUpdateRefusedTitle));
        TaxTxt.setFocus();
        return;
    }
    const db::Value rate(bulk::StoredTaxRate(TaxTxt.text()));
    setEveryRow(QStringLiteral("Tax1Rate"), [&](int) { return rate; });
}

void InvBulkSettings::PPBttn_Click()
{
    setEveryRow(QStringLiteral("ValuationType"), [](int) { return db::Value(false); });
}

void InvBulkSettings::WABttn_Click()
{
    setEveryRow(QStringLiteral("ValuationType"), [](int) { return db::Value(true); });
}

// ---- Save and Cancel -------------------------------------------------------------------------

void InvBulkSettings::SaveBttn_Click()
{
    if (Grid.editActive() && !Grid.commitEdit())
        return;
    // One transaction: every changed row or none; a refusal keeps the edits on screen.
    if (!InvRst.recordset().TryUpdateBatch())
        detail::ReportCatalogueWriteFailure(QStringLiteral("Cannot Save"));
}

void InvBulkSettings::CancelBttn_Click()
{
    reload();
}

void registerBulkSettingsWindows()
{
    app::RegisterModal<InvPrices>(QStringLiteral("InvPrices"));
    app::RegisterModal<InvTaxes>(QStringLiteral("InvTaxes"));
    app::RegisterModal<InvReorderSettings>(QStringLiteral("InvReorderSettings"));
    app::RegisterModal<InvValuation>(QStringLiteral("InvValuation"));
}

} // namespace masters
