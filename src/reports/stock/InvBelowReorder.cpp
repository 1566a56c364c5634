#include "reports/stock/InvBelowReorder.h"

#include "reports/frame/TextColumns.h"
#include "reports/rules/CatalogueReports.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace reports {

namespace {

const char* const kBelowReorderLayout = "InvBelowReorderRep";

} // namespace

InvBelowReorder::InvBelowReorder()
    : run_(QStringLiteral("Inventory Below Re-Order Level"), {&AllBttn, &NonZeroBttn, &PrintBttn})
{
    setObjectName(QStringLiteral("InvBelowReorder"));
    setWindowTitle(QStringLiteral("Inventory Below Re-Order Level"));
    setClientSizeTwips(11400, 7200);
    Heading.setFontBold(true);
    Heading.setFontSize(12);

    forms::GridRows rows(*this, forms::kStyleSpacing);
    rows.row({NAMED(Heading)})
        .row({forms::stretch(NAMED(DetailGrid))})
        .row({forms::hbox({NAMED(AllBttn), NAMED(NonZeroBttn), forms::stretch(), NAMED(PrintBttn)})})
        .stretchColumns({0});
    rows.layout()->setRowStretch(1, 1);

    const QString amount = QStringLiteral("0.00;(0.00)");
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        // The widest item code whole, the item's name giving it the room.
        {QStringLiteral("ItemCode"), QStringLiteral("Item Code"), kItemCodeWidth},
        {QStringLiteral("ItemName"), QStringLiteral("Item Name"), 5700 - kItemCodeWidth},
        {QStringLiteral("Unit"), QStringLiteral("Unit"), 900},
        {QStringLiteral("ReorderLevel"), QStringLiteral("Re-Order Level Quantity"), 2000, amount, forms::Align::Right},
        {QStringLiteral("TBal"), QStringLiteral("Balance in Hand"), 1800, amount, forms::Align::Right},
    });
    forms::ConnectHandlers(this);
}

InvBelowReorder::~InvBelowReorder() = default;

void InvBelowReorder::Form_Load()
{
    placeAt(0, 0);
    AllBttn_Click();
}

void InvBelowReorder::Form_Unload(bool&)
{
    DetailGrid.setDataSource(nullptr);
    InvRst.Close();
}

void InvBelowReorder::AllBttn_Click()
{
    ShowAll = true;
    showList();
}

void InvBelowReorder::NonZeroBttn_Click()
{
    ShowAll = false;
    showList();
}

void InvBelowReorder::showList()
{
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    const bool showAll = ShowAll;
    (void)run_.startStream(
        InvRst, {.selects = {BelowReorderSql(companyId, fyId, showAll)},
                 // The first items apart from the rest, so that they come at once.
                 .before = [companyId, fyId, showAll](forms::WorkerTask& task, RowStream& plan) {
                     return BelowReorderSelects(companyId, fyId, showAll, kBelowReorderFirstItems, task.connection(),
                                                &plan.selects);
                 },
                 .show = [this](db::Recordset& first) {
                     DetailGrid.setDataSource(nullptr);
                     InvRst.Close();
                     InvRst = std::move(first);
                     DetailGrid.setDataSource(InvRst);
                 }});
}

void InvBelowReorder::PrintBttn_Click()
{
    const app::LayoutArgs keys{.keys = {ShowAll}};
    const app::PageLayout layout = app::FindLayout(QString::fromLatin1(kBelowReorderLayout));
    if (!layout.query) {
        (void)app::ShowLayout(QString::fromLatin1(kBelowReorderLayout));  // says it is not there
        return;
    }
    (void)run_.startRows(layout.query(keys), [keys](db::Recordset& rows) {
        db::Recordset& handed = ::Parent->DetailRepRst;
        handed.Close();
        handed = std::move(rows);
        app::LayoutArgs args = keys;
        args.rows = &handed;
        (void)app::ShowLayout(QString::fromLatin1(kBelowReorderLayout), args);
    });
}

} // namespace reports
