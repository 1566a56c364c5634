#pragma once
// The item panel `StockBox` beside the item pick list of a line document window: the price,
// stock balance, category and description of the item under the list's cursor, and its latest
// lines on the window's document types (ItemHistory.h) to the document's party or to all.
// LineDocumentWindow builds it in its StockBox when the window's lines name a history setup,
// and runs it at every change of the item under the list's cursor.

#include "documents/ItemHistory.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"

#include <QString>
#include <QWidget>

namespace documents {

class ItemHistoryPanel {
public:
    explicit ItemHistoryPanel(ItemHistorySetup setup);
    ~ItemHistoryPanel();
    ItemHistoryPanel(const ItemHistoryPanel&) = delete;
    ItemHistoryPanel& operator=(const ItemHistoryPanel&) = delete;

    const ItemHistorySetup& setup() const { return setup_; }

    // Lays the controls out in the panel (6600 by 2760 twips).
    void layOut(QWidget& stockBox);
    // The price caption with the company's currency: "Selling Price Rs.:".
    void showCurrency(const QString& symbol);
    // `ItemHistory`: the panel for the item under the cursor of `items` (the pick list's rows):
    // its price, category, description and unit from that row, its stock balance in the
    // company and year, and its history to the party `partyCode` (all parties when empty).
    // A query that cannot run leaves what it would have replaced.
    void ItemHistory(const db::Recordset& items, const QString& itemCode, const QString& partyCode,
                     const QString& partyName);

    // ---- Controls (the texts as shown) ---------------------------------------------------------
    forms::Label PriceLbl;
    forms::Label Label11;        // the price
    forms::Label BalanceCaption{QStringLiteral("Balance:")};
    forms::Label StockBalance;
    forms::Label CategoryCaption{QStringLiteral("Category:")};
    forms::Label CatLbl;
    forms::Label DescriptionCaption{QStringLiteral("Description:")};
    forms::Label Label12;        // the description
    forms::Label HistoryCaption{QStringLiteral("History:")};
    forms::Label HisParty;
    forms::Label ItemUnit;       // hidden: the unit of the item shown
    forms::DataGrid DetailGrid;

private:
    ItemHistorySetup setup_;
    db::Recordset history_;  // the rows DetailGrid shows, until the next run
};

} // namespace documents
