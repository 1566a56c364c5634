// Every design file of the report layouts, as embedded: it loads, a layout of its name is
// registered, and every field it binds is a column of the level of that layout's rows it
// prints at (or of a level above it).
#include "ReportsFixture.h"

#include "app/WindowRegistry.h"

#include "platform/report/Design.h"

#include <QDirIterator>

#include <vector>

namespace {

class ReportLayoutsTest : public reportstest::ReportsTest {};

// The rows of each level as the layout walks them: the root, then each chapter its groups and
// detail name, read from the first row of the level above.
std::vector<db::Recordset> layoutLevels(db::Recordset root, const report::Design& design)
{
    QStringList members;
    for (const report::Section& s : design.sections)
        if (s.kind() == report::SectionKind::GroupHeader)
            members << s.member();
    if (const report::Section* detail = design.findSection(report::SectionKind::Detail); detail && members.size())
        members << detail->member();
    std::vector<db::Recordset> levels;
    levels.push_back(std::move(root));
    for (int i = 1; i < members.size(); ++i) {
        db::Recordset child;
        if (levels.back().EOF() || !levels.back().TryChapter(members[i], &child)) {
            ADD_FAILURE() << "no chapter " << members[i].toStdString();
            break;
        }
        levels.push_back(std::move(child));
    }
    return levels;
}

TEST_F(ReportLayoutsTest, EveryBoundFieldIsAColumnOfItsLevel)
{
    QStringList files;
    for (QDirIterator it(QStringLiteral(":/layouts"), {QStringLiteral("*.json")}, QDir::Files); it.hasNext();)
        files << it.next();
    files.sort();
    for (const char* expected : {":/layouts/BalSheet.json", ":/layouts/IncStatement.json", ":/layouts/StockBinRpt.json",
                                 ":/layouts/StockBalRpt.json", ":/layouts/StockBalRpt2.json",
                                 ":/layouts/StockBalRptRange.json", ":/layouts/StockBalRptRange2.json",
                                 ":/layouts/AccLedger.json", ":/layouts/AccLedgerMulti.json", ":/layouts/AgingReport10.json",
                                 ":/layouts/AgingReport30.json", ":/layouts/AccBalRptCus.json", ":/layouts/GJ.json",
                                 ":/layouts/InvOB.json", ":/layouts/AccOB.json",
                                 ":/layouts/StockBinRptMulti.json", ":/layouts/ItemProfits.json", ":/layouts/SOTrack.json",
                                 ":/layouts/POTrack.json", ":/layouts/SalePurch.json", ":/layouts/SalePurchParty.json",
                                 ":/layouts/SalePurchDetail.json", ":/layouts/JobLedger.json", ":/layouts/AccBalRpt.json",
                                 ":/layouts/AccBalRpt2.json", ":/layouts/AccBalRptRange.json",
                                 ":/layouts/AccBalRptRange2.json", ":/layouts/RecReport.json", ":/layouts/ProdRep.json"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(expected))) << expected;
    // A category with a sub category and an item, so that the grouped layouts reach their lines.
    testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Goods"});
    testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Small", "C1"});
    // An opening stock line at the default location, so that the opening stock list reaches its lines.
    testrows::Insert(database(), "StockLevel3", {"ItemCode", "CatID"}, {"OB-1", "C1"});
    testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "LocationID"},
                     {testrows::Scalar(database(), db::Sql("SELECT Min(TranNo) FROM Transactions WHERE TranType = 11")),
                      "OB-1", 1.0, Parent->SLocation});
    // An opening balance of the year, so that the opening balances list reaches its lines.
    const db::Value opening = testrows::Scalar(
        database(), db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1 AND CompanyID = 1"));
    testrows::Insert(database(), "SubTransactions", {"TranNo", "AccCode", "AccName", "Debit"},
                     {opening, 13001001, "Closing Inventory", 5.0});
    testrows::InsertItem(database(), "A1", 1);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        report::Design design;
        QString error;
        ASSERT_TRUE(report::loadDesign(file, design, &error)) << error.toStdString();
        const app::PageLayout layout = app::FindLayout(design.name);
        ASSERT_TRUE(layout.show && layout.query);
        EXPECT_EQ(layout.design, file);
        db::Recordset rows;
        const db::Status opened = rows.TryOpen(layout.query({}), Parent->KrovconnShape, db::adOpenStatic,
                                               db::adLockReadOnly);
        ASSERT_TRUE(opened) << opened.message().toStdString();
        const std::vector<db::Recordset> levels = layoutLevels(std::move(rows), design);
        // Group headers print at their level, the detail at the innermost; footers close the
        // levels innermost first; the report and page sections see every level.
        int header = 0;
        int footer = 0;
        const int headers = static_cast<int>(levels.size()) - 1;
        QStringList missing;
        for (const report::Section& s : design.sections) {
            int at = headers;
            if (s.kind() == report::SectionKind::GroupHeader)
                at = header++;
            else if (s.kind() == report::SectionKind::GroupFooter)
                at = std::max(0, headers - 1 - footer++);
            for (const report::Control& c : s.controls()) {
                if (c.field().isEmpty())
                    continue;
                // A sum adds up the detail rows under its section.
                const int reach = c.type() == report::ControlType::Sum ? headers : at;
                bool found = false;
                for (int l = 0; l <= reach && l < static_cast<int>(levels.size()); ++l)
                    found = found || levels[static_cast<size_t>(l)].HasField(c.field());
                if (!found)
                    missing << c.name() + ": " + c.field();
            }
        }
        EXPECT_EQ(missing, QStringList{});
    }
}

} // namespace
