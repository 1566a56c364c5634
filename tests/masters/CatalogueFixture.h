#pragma once
// What the catalogue tests share: a logged-in session, catalogue rows, stock lines and a few
// readings of the database, and the window under test opened on what the database holds.

#include "support/Rows.h"
#include "support/Session.h"

#include "platform/db/Recordset.h"
#include "platform/forms/DataList.h"

#include <gtest/gtest.h>

#include <memory>

namespace cataloguetest {

class CatalogueTest : public testsupport::SessionTest {
public:
    void insert(const char* table, const QStringList& fields, const db::Params& values)
    {
        testrows::Insert(session().database(), table, fields, values);
    }
    void category(const QString& code, const QString& name) { insert("StockLevel1", {"CatID", "CatName"}, {code, name}); }
    void subCategory(const QString& code, const QString& cat, const QString& name = QString())
    {
        insert("StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {code, name.isEmpty() ? "Sub " + code : name, cat});
    }
    void item(const QString& code, const QString& sub, const QString& cat, const QString& name = QStringLiteral("Item"),
              bool inactive = false, int brand = 1)
    {
        insert("StockLevel3",
               {"ItemCode", "ItemName", "SubCatID", "CatID", "BrandID", "Unit", "PurchasePrice", "SellingPrice",
                "ReorderLevel", "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate", "ValuationCost2",
                "ValuationType", "Status"},
               {code, name, sub, cat, brand, "Pcs", 2.5, 4, 0, 1, 0, 0, 3, 1.5, 1, inactive});
    }
    // A service under a service sub category (the new file holds "Service01").
    void service(const QString& code, const QString& name, const QString& sub = QStringLiteral("Service01"))
    {
        item(code, sub, QStringLiteral("Service"), name);
    }
    // A stock line of the item on a new document; returns the document's TranNo.
    int stockLine(const char* itemCode, bool posted = true, bool cancelled = false, int company = 1)
    {
        const int tranNo = nextTranNo++;
        testrows::InsertDoc(session().database(), {.tranNo = tranNo, .type = 31, .date = QDate(2024, 1, 5),
                                                   .company = company, .posted = posted, .cancelled = cancelled});
        testrows::InsertStockLine(session().database(), tranNo, itemCode, 0, 1, 4);
        return tranNo;
    }
    // Deletes a document (its lines go with it).
    void deleteDocument(int tranNo)
    {
        ASSERT_TRUE(db::Recordset().TryOpen(db::Sql("Delete * from Transactions where TranNo = ?", {tranNo}),
                                            session().database()));
    }

    std::shared_ptr<db::Database> database() { return session().database(); }
    db::Value scalar(const db::Sql& q) { return testrows::Scalar(session().database(), q); }
    long long count(const char* table, const char* where, db::Params p)
    {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2").arg(table, where), std::move(p)))
            .toLongLong();
    }
    QString lastText() { return msgBox().count() ? msgBox().last().text : QString(); }
    QString lastTitle() { return msgBox().count() ? msgBox().last().title : QString(); }

    int nextTranNo = 900;  // above the documents a new file holds
};

// The window under test, opened (loaded) on what the database holds.
template <class W>
class WindowTest : public CatalogueTest {
public:
    void open()
    {
        close();
        w = std::make_unique<W>();
        w->load();
    }
    void close()
    {
        if (w && w->isLoaded())
            w->unload();
        w.reset();
    }
    // The user picks an entry of a list (by its key), then the list's handler runs.
    template <class Base>
    void choose(forms::DataList& list, const QString& key, void (Base::*click)())
    {
        list.setBoundText(key);
        ASSERT_TRUE(list.matchedWithList()) << key.toStdString();
        ((*w).*click)();
    }
    std::unique_ptr<W> w;

protected:
    void TearDown() override
    {
        close();
        CatalogueTest::TearDown();
    }
};

} // namespace cataloguetest
