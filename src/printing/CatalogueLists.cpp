#include "printing/CatalogueLists.h"

#include "app/Parent.h"

namespace printing {

namespace {

const char* const kLayouts[] = {"StockList1", "StockList2", "StockList3", "StockList4", "BarCodesPrint",
                                "BarCodesPrint2"};

db::Value key(const app::LayoutArgs& args, size_t i)
{
    return i < args.keys.size() ? args.keys[i] : db::Value();
}

const char* const kSubCategoriesAndItems =
    " AS Level1 APPEND ((SHAPE {select * from stocklevel2%1} AS Level2 APPEND ({select * from stocklevel3 order by "
    "itemcode} AS Level3 RELATE 'subcatID' TO 'subcatID') AS level3) AS level2 RELATE 'catID' TO 'catID') AS level2";

db::Sql chartQuery(const app::LayoutArgs& args)
{
    const db::Sql all(QString::fromLatin1(kSubCategoriesAndItems).arg(QStringLiteral(" order by subcatid")));
    if (args.keys.empty())
        return db::Sql("SHAPE {select * from stocklevel1 where catid not like 'Service' order by catid}") + all;
    if (args.keys.size() == 1)
        return db::Sql("SHAPE {select * from stocklevel1 where catid like ?}", {key(args, 0)}) + all;
    return db::Sql(QStringLiteral("SHAPE {select * from stocklevel1 where catid like ?}") +
                       QString::fromLatin1(kSubCategoriesAndItems).arg(QStringLiteral(" where subcatid like ?")),
                   {key(args, 0), key(args, 1)});
}

db::Sql servicesQuery(const app::LayoutArgs& args)
{
    const char* const items =
        " AS Level1 APPEND ({select itemcode, itemname, sellingprice, subcatid from stocklevel3 where status = no "
        "order by itemcode} AS Level3 RELATE 'subcatID' TO 'subcatID') AS level3";
    if (args.keys.empty())
        return db::Sql("SHAPE {select * from stocklevel2 where catid like 'Service' order by subcatid}") + items;
    return db::Sql("SHAPE {select * from stocklevel2 where subcatid like ? order by subcatid}", {key(args, 0)}) + items;
}

db::Sql brandQuery(const app::LayoutArgs& args)
{
    const char* const items =
        " AS Level1 APPEND ({select itemcode, itemname, sellingprice, Brandid from stocklevel3 where status = no "
        "order by itemcode} AS Level3 RELATE 'brandID' TO 'brandid') AS level3";
    if (args.keys.empty())
        return db::Sql("SHAPE {select * from Brands order by brandid}") + items;
    return db::Sql("SHAPE {select * from Brands where brandid = ?}", {key(args, 0)}) + items;
}

db::Sql labelQuery(const app::LayoutArgs& args)
{
    return db::Sql("SELECT '*' & [ItemCode] & '*' AS ItemBarCode, ItemCode, ItemName, Description, (? & ' ' & "
                   "[SellingPrice]) as SPrice FROM StockLevel3 WHERE ItemCode like ?",
                   {::Parent ? ::Parent->CurrencySymbol : QString(), key(args, 0)});
}

bool isLabel(const QString& layout)
{
    return layout.startsWith(QLatin1String("BarCodesPrint"));
}

bool showCatalogueList(const QString& layout, const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset own;
    db::Recordset& rows = args.rows ? *args.rows : own;
    if (!rows.IsOpen()) {
        const db::Sql query = CatalogueListQuery(layout, args);
        const db::Status opened = isLabel(layout)
            ? rows.TryOpen(query, ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly)
            : rows.TryOpen(query, ::Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly);
        if (!opened)
            return false;
    }
    return app::ShowLayoutOver(rows, args.output, [&] { return OpenCatalogueList(layout, rows); });
}

} // namespace

db::Sql CatalogueListQuery(const QString& layout, const app::LayoutArgs& args)
{
    if (layout == QLatin1String("StockList3"))
        return brandQuery(args);
    if (layout == QLatin1String("StockList4"))
        return servicesQuery(args);
    if (isLabel(layout))
        return labelQuery(args);
    return chartQuery(args);
}

report::Layout OpenCatalogueList(const QString& layout, db::Recordset& rows)
{
    report::Layout rpt{QStringLiteral(":/layouts/%1.json").arg(layout)};
    if (!isLabel(layout)) {
        rpt.control(QStringLiteral("CoName")).setCaption(::Parent->BizName);
        rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + ::Parent->UName);
        if (report::Control* currency = rpt.findControl(QStringLiteral("CurrLbl")))
            currency->setCaption(::Parent->CurrencySymbol);
    }
    rpt.setDataSource(rows);
    return rpt;
}

void RegisterCatalogueLists()
{
    for (const char* name : kLayouts) {
        const QString layout = QString::fromLatin1(name);
        app::RegisterLayout(layout,
                            {.show = [layout](const app::LayoutArgs& args) { return showCatalogueList(layout, args); },
                             .query = [layout](const app::LayoutArgs& args) { return CatalogueListQuery(layout, args); },
                             .design = QStringLiteral(":/layouts/%1.json").arg(layout)});
    }
}

} // namespace printing
