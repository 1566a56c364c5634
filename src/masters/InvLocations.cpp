#include "masters/InvLocations.h"

#include "masters/CatalogueForms.h"
#include "masters/CatalogueRules.h"
#include "masters/PartyForms.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

namespace masters {

// ---- What both editors do ---------------------------------------------------------------------

LocationsEditor::LocationsEditor(const Setup& setup, QWidget* parent)
    : detail::ListEditor(parent),
      Locations(QStringLiteral("Locations"), db::adLockOptimistic, db::Sql(setup.query)),
      nameField_(QString::fromLatin1(setup.nameField))
{
    setObjectName(QString::fromLatin1(setup.objectName));
    setWindowTitle(QString::fromLatin1(setup.caption));
    TitleLbl.setCaption(QString::fromLatin1(setup.heading));
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    NameLbl.setCaption(QString::fromLatin1(setup.nameCaption));
    LocName.setMaxLength(200);

    setList({.rows = &Locations,
             .key = QString::fromLatin1(setup.idField),
             .listField = nameField_,
             .controls = {&LocList, &LocName, &LID, &AddBttn, &SaveBttn, &CancelBttn},
             .dropPendingOnAdd = true,
             .firstBox = &LocName,
             .proposeId = [this] { return newRowId(); },
             .store = [this] { return saveRow(); }});
}

void LocationsEditor::placeControls(std::initializer_list<forms::Cell> ownRows,
                                    std::initializer_list<forms::Cell> ownButtons)
{
    std::vector<forms::Cell> fields{NAMED(NameLbl), NAMED(LocName)};
    fields.insert(fields.end(), ownRows);
    fields.push_back(forms::stretch());
    std::vector<forms::Cell> buttons{NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn)};
    buttons.insert(buttons.end(), ownButtons);
    buttons.push_back(forms::stretch());
    forms::GridRows(*this, forms::kStyleSpacing)
        .row({forms::span(NAMED(TitleLbl), 2)})
        .row({forms::stretch(NAMED(LocList)), forms::stretch(forms::vbox(fields))})
        .row({forms::span(forms::hbox(buttons), 2)})
        .stretchColumns({0, 1});
    forms::nameHidden(*this, {NAMED(LID)});
    LocList.setMinimumWidth(forms::px(2700));
    forms::tabOrder({&LocList, &AddBttn});
}

QStringList LocationsEditor::savedColumns(bool /*adding*/) const
{
    return {nameField_};
}

db::Params LocationsEditor::savedValues(bool /*adding*/) const
{
    return {LocName.text()};
}

bool LocationsEditor::saveRow()
{
    if (const std::optional<QString> refusal = checkName(LocName.text())) {
        forms::MsgBox(*refusal, forms::vbInformation, QStringLiteral("Cannot Save"));
        return false;
    }
    db::Recordset& rs = Locations.recordset();
    if (!rs.HasCurrentRow()) {
        // A name typed while the list is empty, without Add.
        forms::MsgBox(QStringLiteral("Click on Add Button before adding record."), forms::vbInformation,
                      QStringLiteral("Cannot Save"));
        return false;
    }
    if (!rs.TryUpdate(savedColumns(adding()), savedValues(adding()))) {
        detail::ReportCatalogueWriteFailure(QStringLiteral("Cannot Save"));
        return false;
    }
    return true;
}

// ---- Locations ------------------------------------------------------------------------------

InvLocations::InvLocations(QWidget* parent)
    : LocationsEditor({"InvLocations", "Inventory Locations", "INVENTORY LOCATIONS",
                       "select * from StockLocation order by LocationName", "LocationName", "LocationID", "Location"},
                      parent)
{
    setClientSizeTwips(7800, 4500);
    LocDesc.setMaxLength(200);
    LocDesc.setDataSource(Locations);
    LocDesc.setDataField(QStringLiteral("Description"));
    watch(LocDesc);
    placeControls({NAMED(DescLbl), forms::stretch(NAMED(LocDesc))}, {});
    forms::ConnectHandlers(this);
}

std::optional<QString> InvLocations::checkName(const QString& name) const
{
    return inventory::CheckLocationSave(name);
}

QString InvLocations::newRowId() const
{
    // The id follows the stored locations (the list holds them all).
    const db::Recordset& rs = Locations.recordset();
    std::vector<std::int64_t> ids;
    const int f = rs.FieldIndex(QStringLiteral("LocationID"));
    for (int i = 0; f >= 0 && i < rs.RecordCount(); ++i)
        ids.push_back(rs.ValueAt(i, f).toLongLong());
    return QString::number(inventory::NextLocationId(ids));
}

QStringList InvLocations::savedColumns(bool adding) const
{
    QStringList columns{QStringLiteral("LocationName"), QStringLiteral("Description")};
    if (adding)
        columns.prepend(QStringLiteral("LocationID"));
    return columns;
}

db::Params InvLocations::savedValues(bool adding) const
{
    db::Params values{LocName.text(), LocDesc.text()};
    if (adding)
        values.insert(values.begin(), detail::CodeValue(LID.text()));
    return values;
}

// ---- Brands ---------------------------------------------------------------------------------

InvBrands::InvBrands(QWidget* parent)
    : LocationsEditor({"InvBrands", "Inventory Brands", "Inventory Brands",
                       "select * from brands where brandid>1 order by BrandName", "BrandName", "BrandID", "Brand Name"},
                      parent)
{
    setClientSizeTwips(7200, 4200);
    placeControls({}, {forms::Named(PrintBttn, "PrintBttn", 1)});
    forms::ConnectHandlers(this);
}

std::optional<QString> InvBrands::checkName(const QString& name) const
{
    return inventory::CheckBrandSave(name);
}

void InvBrands::PrintBttn_Click(int /*index*/)
{
    (void)app::ShowLayout(QStringLiteral("StockList3"), {.keys = {detail::CodeValue(LID.text())}});
}

} // namespace masters
