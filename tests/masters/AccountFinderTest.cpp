// The account finder and the printed chart of accounts.
#include "PartiesFixture.h"

#include "masters/AccountFinder.h"
#include "masters/ModifySuppliers.h"
#include "printing/AccList.h"
#include "printing/PrintingLayouts.h"

#include "platform/report/Preview.h"

using namespace masters;
using partiestest::choose;

namespace {

class FinderTest : public partiestest::PartiesTest {
protected:
    void SetUp() override
    {
        PartiesTest::SetUp();
        printing::registerPrintingLayouts();
        insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {21003, "Importers", 210});
        insertAccount(21003001, "Overseas Metals");
        insertAccount(21003002, "Harbour Freight");
        insertAccount(21001002, "O'Brien & Sons");
    }

    // The rows the finder lists, as "AccL3" texts.
    static QStringList listed(ChartofAccounts& f)
    {
        QStringList out;
        db::Recordset& rs = f.Level3.recordset();
        const int field = rs.FieldIndex("AccL3");
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.ValueAt(i, field).toString();
        return out;
    }
    static void type(ChartofAccounts& f, const QString& text)
    {
        f.SearchBox.setText(text);
        int key = 0;
        f.SearchBox_KeyUp(key, 0);
    }
};

QStringList allTexts(const std::vector<report::Page>& pages, const QString& control)
{
    QStringList out;
    for (const report::Page& p : pages)
        out << p.textsOf(control);
    return out;
}

} // namespace

TEST_F(FinderTest, ListsTheEditorsAccountsAndNarrowsAsTheUserTypes)
{
    Parent->CAType = 210;
    ChartofAccounts f;
    f.load();
    EXPECT_EQ(listed(f), (QStringList{"21001001  Cash Supplier", "21001002  O'Brien & Sons",
                                      "21003001  Overseas Metals", "21003002  Harbour Freight"}));
    type(f, "import");  // the sub type's name
    EXPECT_EQ(listed(f), (QStringList{"21003001  Overseas Metals", "21003002  Harbour Freight"}));
    type(f, "O'Br");
    EXPECT_EQ(listed(f), QStringList{"21001002  O'Brien & Sons"});
    type(f, "nothing like it");
    EXPECT_TRUE(listed(f).isEmpty());
    type(f, "");  // an empty list ignores keys until Refresh
    EXPECT_TRUE(listed(f).isEmpty());
    f.RefBttn_Click();
    EXPECT_EQ(listed(f).size(), 4);
    EXPECT_TRUE(f.SearchBox.text().isEmpty());
    f.unload();

    Parent->CAType = 1;  // the account editor's finder lists every account
    ChartofAccounts all;
    all.load();
    EXPECT_EQ(listed(all).size(), count(db::Sql("SELECT Count(*) FROM AccLevel3")));
    type(all, "210");
    for (const QString& row : listed(all))
        EXPECT_TRUE(row.startsWith("210")) << row.toStdString();
}

TEST_F(FinderTest, DoubleClickMovesTheSupplierEditorToTheAccount)
{
    ModifySuppliers editor;
    editor.load();
    ASSERT_EQ(editor.SubCode.text(), "21001");
    forms::ModalScript modal;
    modal.next<ChartofAccounts>([](ChartofAccounts& f) {
        db::Recordset& rs = f.Level3.recordset();
        ASSERT_TRUE(rs.TryFind("AccCode = ?", {21003002}));
        f.InvGrid_DblClick();
    });
    editor.FindBttn_Click();
    EXPECT_EQ(Parent->CAType, 210);
    EXPECT_EQ(modal.shown(), QStringList{"ChartofAccounts"});
    EXPECT_TRUE(modal.failures().isEmpty());
    EXPECT_EQ(editor.SubCode.text(), "21003");
    EXPECT_EQ(editor.L2List.boundText(), "21003");
    EXPECT_EQ(editor.AccRst.recordset().RecordCount(), 2);
    EXPECT_EQ(editor.AccCode.text(), "21003002");
    EXPECT_EQ(editor.AccCodeTxt.text(), "Harbour Freight");
    EXPECT_EQ(editor.L3List.boundText(), "21003002");
    editor.unload();
}

TEST_F(FinderTest, PrintedChartOfTheWholeChartAndOfOneMainType)
{
    Parent->BizName = "Acme Traders";
    Parent->UName = "admin";
    for (int i = 3; i <= 150; ++i)
        insertAccount(21001000 + i, QStringLiteral("Supplier %1").arg(i));

    using printing::AccList;
    ASSERT_TRUE(Parent->CARst.TryOpen(AccList::Query({}), Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly));
    std::vector<report::Page> pages = AccList::Open().pages();
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[0].text("CoName")->text, "Acme Traders");
    EXPECT_TRUE(pages[0].containsText("Chart of Accounts"));
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].text("PageLbl")->text, QStringLiteral("Page  %1  of  %2").arg(i + 1).arg(pages.size()));
        EXPECT_EQ(pages[i].text("PrintByLbl")->text, "Printed By: admin");
    }
    QStringList types;
    for (const QString& t : allTexts(pages, "typeid"))
        types << t;
    EXPECT_EQ(types, (QStringList{"100", "110", "120", "130", "140", "210", "220", "320", "400", "500", "600"}));
    const QStringList codes = allTexts(pages, "acccode");
    EXPECT_EQ(codes.size(), count(db::Sql("SELECT Count(*) FROM AccLevel3")));
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    Parent->CARst.Close();

    ASSERT_TRUE(Parent->CARst.TryOpen(AccList::Query({.keys = {210}}), Parent->KrovconnShape, db::adOpenStatic,
                                      db::adLockReadOnly));
    pages = AccList::Open().pages();
    EXPECT_EQ(allTexts(pages, "typeid"), QStringList{"210"});
    EXPECT_EQ(allTexts(pages, "level2id"), (QStringList{"21001", "21003"}));
    EXPECT_EQ(allTexts(pages, "acccode").size(), 152);
    Parent->CARst.Close();
}

TEST_F(FinderTest, ChartButtonPrintsTheCurrentTypeAndReleasesTheRecordset)
{
    ModifySuppliers editor;
    editor.load();
    choose(editor.L2List, "21003", editor, &PartyEditor::L2List_Click);
    forms::ModalScript modal;
    QStringList codes;
    auto look = [&](report::Preview& p) {
        for (int i = 0; i < p.pageCount(); ++i) {
            p.showPage(i);
            codes << p.page().textsOf("acccode");
        }
    };
    modal.next<report::Preview>(look);
    editor.PrintBttn_Click(2);
    EXPECT_EQ(modal.shown(), QStringList{"AccList"});
    EXPECT_EQ(codes, (QStringList{"21003001", "21003002"}));
    EXPECT_FALSE(Parent->CARst.IsOpen());

    codes.clear();
    modal.next<report::Preview>(look);
    editor.PrintBttn_Click(1);  // twice in a row: the second finds the recordset released
    EXPECT_EQ(codes.size(), 4);
    EXPECT_FALSE(Parent->CARst.IsOpen());
    editor.unload();
}
