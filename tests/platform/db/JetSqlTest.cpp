// Jet texts of the windows, run on the fixture: each is checked for its field names and rows.

#include "Fixture.h"

#include "platform/db/JetSql.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QStringList>

using namespace dbtest;

namespace {

struct Case {
    const char* name;
    const char* sql;
    db::Params params;
    const char* fields;  // field names joined by '|'
    std::vector<const char*> rows;  // each row's values (toString) joined by '|'
};

// The trial balance rows (6 columns): opening before 10 July, closing up to 31 August.
const char* kTrialBalance =
    "SELECT OBQry.AccCode, OBQry.AccName, OBQry.ODiff, OBQry.OBalance, OBQry.OStatus, [Cdebits]-[odebits] AS Debits, "
    "[Ccredits]-[ocredits] AS Credits, CBQry.CDiff, CBQry.CBalance, CBQry.CStatus FROM "
    "(SELECT AccLevel3.AccCode, AccLevel3.AccName, Sum(IIf(IsNull([debit]),0,[debit])) AS ODebits, "
    "Sum(IIf(IsNull([credit]),0,[credit])) AS OCredits, [ODebits]-[OCredits] AS ODiff, Abs([ODiff]) AS OBalance, "
    "IIf([ODiff]<0,'Credit','Debit') AS OStatus, AccLevel3.Level1ID FROM AccLevel3 LEFT JOIN [SELECT Transactions.TranDate, "
    "SubTransactions.AccCode, SubTransactions.Debit, SubTransactions.Credit FROM Transactions INNER JOIN SubTransactions ON "
    "Transactions.TranNo=SubTransactions.TranNo WHERE ((Transactions.TranDate)<#07-10-2023#) And (Transactions.FYID)=? And "
    "(Transactions.CompanyID)=? AND (Transactions.Posted)=Yes And (Transactions.Cancel)=No]. AS ABal ON AccLevel3.AccCode = "
    "ABal.AccCode GROUP BY AccLevel3.AccCode, AccLevel3.AccName, AccLevel3.Level1ID) AS OBQry INNER JOIN "
    "(SELECT AccLevel3.AccCode, Sum(IIf(IsNull([debit]),0,[debit])) AS CDebits, Sum(IIf(IsNull([credit]),0,[credit])) AS CCredits, "
    "[CDebits]-[CCredits] AS CDiff, Abs([CDiff]) AS CBalance, IIf([CDiff]<0,'Credit','Debit') AS CStatus FROM AccLevel3 LEFT JOIN "
    "[SELECT Transactions.TranDate, SubTransactions.AccCode, SubTransactions.Debit, SubTransactions.Credit FROM Transactions INNER "
    "JOIN SubTransactions ON Transactions.TranNo=SubTransactions.TranNo WHERE ((Transactions.TranDate)<=#08-31-2023#) And "
    "(Transactions.FYID)=? And (Transactions.CompanyID)=? AND (Transactions.Posted)=Yes And (Transactions.Cancel)=No]. AS ABal "
    "ON AccLevel3.AccCode = ABal.AccCode GROUP BY AccLevel3.AccCode) AS CBQry ON OBQry.AccCode = CBQry.AccCode "
    "Where ((OBQry.AccCode) >= ?) AND (((CBQry.CBalance)<>0)) ORDER BY OBQry.Acccode";

// The multi-ledger parent query: the closing balance is the stored balance of the last line
// by date and line order (the line of 1 August has a lower Serial than that of 10 July).
const char* kLedgerLast =
    "SELECT MainBal.AccCode, [MainBal].[AccName] AS AccountName, MainBal.OpBalance, MainBal.OpStatus, "
    "Last(IIf(IsNull([Balance]),[OpBalance],[Balance])) AS ClBalance, Last(IIf(IsNull([Balance]),[OpStatus],[Status])) AS ClStatus "
    "FROM (SELECT AccLevel3.AccCode, AccLevel3.AccName, Sum(IIf(IsNull([debit]),0,[debit])) AS Debits, "
    "Sum(IIf(IsNull([credit]),0,[credit])) AS Credits, [Debits]-[Credits] AS Diff, Abs([diff]) AS OpBalance, "
    "IIf([diff]<0,'Credit','Debit') AS OpStatus FROM AccLevel3 LEFT JOIN [SELECT Transactions.TranDate, Transactions.Posted, "
    "Transactions.Cancel, SubTransactions.AccCode, SubTransactions.Debit, SubTransactions.Credit FROM Transactions INNER JOIN "
    "SubTransactions ON Transactions.TranNo=SubTransactions.TranNo WHERE ((Transactions.TranDate)<#07-06-2023#) And "
    "(Transactions.FYID)=1 And (Transactions.CompanyID)=1 And (Transactions.Posted)=Yes And (Transactions.Cancel)=No]. AS ABal "
    "ON AccLevel3.AccCode = ABal.AccCode GROUP BY AccLevel3.AccCode, AccLevel3.AccName, AccLevel3.Level2ID, AccLevel3.Level1ID "
    "HAVING AccLevel3.Level1ID = ?) as MainBal LEFT JOIN (SELECT SubTransactions.AccCode, Transactions.TranDate, "
    "SubTransactions.Serial, SubTransactions.Balance, SubTransactions.Status FROM Transactions INNER JOIN SubTransactions ON "
    "Transactions.TranNo = SubTransactions.TranNo Where ((((Transactions.TranDate) >= #07-06-2023#) And "
    "(Transactions.TranDate) <= #08-31-2023#) And ((Transactions.FYID) = 1) And ((Transactions.CompanyID) = 1) And "
    "((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No)) GROUP BY SubTransactions.AccCode, Transactions.TranDate, "
    "SubTransactions.Serial, SubTransactions.Balance, SubTransactions.Status ORDER BY SubTransactions.AccCode, "
    "Transactions.TranDate, SubTransactions.Serial) as SubBal ON MainBal.AccCode = SubBal.AccCode GROUP BY MainBal.AccCode, "
    "[MainBal].[AccName], MainBal.OpBalance, MainBal.OpStatus Order By MainBal.AccCode";

// The open invoices of a customer (its balance above 0).
const char* kOpenItems =
    "SELECT AgingDr.TranNo, AgingDr.DocNo, SubAging.TrAmounts, SubAging.BalAmt FROM Transactions INNER JOIN (AgingDr INNER "
    "JOIN (SELECT AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode, AgingDr.FYID, AgingDr.CompanyID, Sum(AgingDr.TrAmount) AS "
    "TrAmounts, Min(AgingDr.TrAmountExTax) AS TrAmountsextax, Sum(AgingDr.TotPayment) AS Payments, [TrAmounts]-[Payments] AS "
    "BalAmt FROM Transactions INNER JOIN AgingDr ON Transactions.TranNo = AgingDr.TranNo WHERE (((Transactions.Posted)=Yes) AND "
    "((Transactions.Cancel)=No)) GROUP BY AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode, AgingDr.FYID, AgingDr.CompanyID "
    "HAVING (AgingDr.FYID=?) AND (AgingDr.CompanyID=?)) AS SubAging ON (AgingDr.PartyCode = SubAging.PartyCode) AND "
    "(AgingDr.TranDate = SubAging.TranDate) AND (AgingDr.DocNo = SubAging.DocNo)) ON Transactions.TranNo = AgingDr.TranNo "
    "Where (((AgingDr.PartyCode) = ?) And ((SubAging.BalAmt) > 0) And ((AgingDr.TranType) = 31)) ORDER BY AgingDr.DocNo";

class JetSqlTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Invoices of 0.60 (doc 7, paid 0.10 + 0.20 + 0.30), of three lines 0.10 + 0.20 + 0.30
        // (doc 8, paid 0.60) and of 5.00 (doc 9, paid 2.00).
        ASSERT_TRUE(db->TryExecuteScript(QStringLiteral(
            "INSERT INTO Transactions (TranNo, DocNo, TranDate, TranType, Posted, Cancel, FYID, CompanyID) VALUES "
            " (7, 7, '2023-07-01', 31, 1, 0, 1, 1), (8, 8, '2023-07-01', 31, 1, 0, 1, 1), (9, 9, '2023-07-02', 31, 1, 0, 1, 1);")));
        db::Recordset rs;
        rs.Open("SELECT * FROM AgingDr WHERE TranNo = 0", conn, db::adOpenStatic, db::adLockBatchOptimistic);
        const QStringList f{"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID", "CompanyID"};
        const auto add = [&](int doc, const char* date, double amount, double paid) {
            rs.AddNew(f, {doc, doc, QDate::fromString(date, Qt::ISODate), 12001001, 31, amount, paid, 1, 1});
        };
        add(7, "2023-07-01", 0.6, 0);
        add(7, "2023-07-01", 0, 0.1);
        add(7, "2023-07-01", 0, 0.2);
        add(7, "2023-07-01", 0, 0.3);
        add(8, "2023-07-01", 0.1, 0);
        add(8, "2023-07-01", 0.2, 0);
        add(8, "2023-07-01", 0.3, 0.6);
        add(9, "2023-07-02", 5, 2);
        rs.UpdateBatch();
    }

    void check(const Case& c)
    {
        SCOPED_TRACE(c.name);
        db::Recordset rs;
        db::Status s = rs.TryOpen(db::Sql(QString::fromUtf8(c.sql), c.params), conn);
        ASSERT_TRUE(s) << s.message().toStdString();
        EXPECT_EQ(rs.FieldNames().join(QLatin1Char('|')).toStdString(), c.fields);
        std::vector<std::string> got;
        for (; !rs.EOF(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row << rs.Fields(i).toString();
            got.push_back(row.join(QLatin1Char('|')).toStdString());
        }
        std::vector<std::string> want(c.rows.begin(), c.rows.end());
        EXPECT_EQ(got, want);
    }
};

TEST_F(JetSqlTest, TextsOfTheWindowsGiveTheirRows)
{
    const std::vector<Case> cases = {
        {"simple select with order", "SELECT * from AccLevel1 order by TypeID desc", {}, "TypeID|Type|NatureID",
         {"400|Income|40", "120|Customers|10", "100|Cash|10"}},
        {"Yes/No and a bound value", "SELECT TranNo FROM Transactions WHERE (Transactions.Posted)=Yes And (Transactions.Cancel)=No AND TranType = ? AND TranNo < 5 ORDER BY TranNo",
         {31}, "TranNo", {"1", "2"}},
        {"any non-zero number is Yes", "SELECT TranNo FROM Transactions WHERE posted = yes and cancel = No and TranType=11", {}, "TranNo", {"4"}},
        {"& joins texts, Null is empty, numbers without .0",
         "SELECT (AccCode & '  ' & AccName) as Account, Phone & '/' & CreditLimit AS P, ('Rs. ' & ?) AS SPrice from acclevel3 where AccCode < 12001002 order by AccCode",
         {25.0}, "Account|P|SPrice", {"10001001  Cash in Hand|/|Rs. 25", "12001001  Customer A|555-1/|Rs. 25"}},
        {"IIf with two and three arguments, Null condition is false",
         "SELECT TranNo, IIf(IsNull(Text1),'none','has') AS A, IIf(Cancel=1,'CANCELLED') AS B, IIf(PartyCode2 > 0, 'party', 'no party') AS C, "
         "IIf(TranType=35, 'SALE RETURNS', IIF(TranType=31, 'SALES TAX INVOICES','OTHER')) as TypeName FROM Transactions WHERE TranNo <= 4 ORDER BY TranNo",
         {}, "TranNo|A|B|C|TypeName",
         {"1|has||party|SALES TAX INVOICES", "2|none||party|SALES TAX INVOICES", "3|has|CANCELLED|party|SALES TAX INVOICES",
          "4|has||no party|OTHER"}},
        {"dates: #MM-dd-yyyy# equality and range, bound QDate",
         "SELECT TranNo, TranDate FROM Transactions WHERE ((Transactions.TranDate) = #07-10-2023#) OR (TranDate >= ? AND TranDate <= #08-31-2023#) ORDER BY TranNo",
         {QDate(2023, 8, 1)}, "TranNo|TranDate", {"2|2023-07-10", "3|2023-07-10", "4|2023-08-01"}},
        {"Left of a number compared with a number", "SELECT TranNo FROM Transactions WHERE (left(Transactions.PartyCode2,5) = ?) AND TranNo < 3 ORDER BY TranNo",
         {12001}, "TranNo", {"1", "2"}},
        {"a numeric text against a number column", "SELECT AccName FROM AccLevel3 WHERE AccCode = ?", {QStringLiteral("12001001")}, "AccName",
         {"Customer A"}},
        {"text comparisons without regard to case", "SELECT AccCode FROM AccLevel3 WHERE AccName = 'CUSTOMER B' OR AccName like 'cash%'", {},
         "AccCode", {"10001001", "12001002"}},
        {"real division", "SELECT 7/2 AS D, TrAmount/3 AS T FROM Transactions WHERE TranNo = 2", {}, "D|T", {"3.5|16.6666666666667"}},
        {"Format Fixed and a party balance",
         "SELECT SubTransactions.AccCode, Sum(IIf(IsNull([debit]),0,[debit])) AS Debits, Sum(IIf(IsNull([credit]),0,[credit])) AS Credits, "
         "[Debits]-[Credits] AS Dif, IIf([Dif]>0,Format(Abs([Dif]),'Fixed') & ' Dr',Format(Abs([Dif]),'Fixed') & ' Cr') AS PBalance "
         "FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo GROUP BY SubTransactions.AccCode, "
         "Transactions.Cancel, Transactions.FYID, Transactions.CompanyID HAVING (((SubTransactions.AccCode)=?) AND ((Transactions.Cancel)=No) "
         "AND ((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?))",
         {12001001, 1, 1}, "AccCode|Debits|Credits|Dif|PBalance", {"12001001|150|60|90|90.00 Dr"}},
        {"Format of a date", "SELECT Format(TranDate, 'dd-MM-yyyy') AS D FROM Transactions WHERE TranNo = 4", {}, "D", {"01-08-2023"}},
        {"trial balance with chained aliases", kTrialBalance, {1, 1, 1, 1, 10000000}, "AccCode|AccName|ODiff|OBalance|OStatus|Debits|Credits|CDiff|CBalance|CStatus",
         {"10001001|Cash in Hand|0|0|Debit|60|0|60|60|Debit", "12001001|Customer A|100|100|Debit|50|60|90|90|Debit",
          "40001001|Sales|-100|100|Credit|0|50|-150|150|Credit"}},
        {"two-column balances: IIf with two arguments leaves the other side Null",
         "SELECT SubTransactions.AccCode, Sum(IIf(IsNull([Debit]),0,[Debit])) AS Debit1, Sum(IIf(IsNull([Credit]),0,[Credit])) AS Credit1, "
         "[Debit1]-[Credit1] AS Diff, IIf(([Diff]>=0),[diff]) AS Debits, IIf(([Diff]<0),abs([diff])) AS Credits FROM Transactions INNER JOIN "
         "SubTransactions ON Transactions.TranNo = SubTransactions.TranNo WHERE Transactions.Cancel = No GROUP BY SubTransactions.AccCode "
         "Having (Sum(IIf(IsNull([Debit]),0,[Debit]))<> Sum(IIf(IsNull([Credit]),0,[Credit]))) ORDER BY SubTransactions.AccCode",
         {}, "AccCode|Debit1|Credit1|Diff|Debits|Credits", {"10001001|60|0|60|60|", "12001001|150|60|90|90|", "40001001|0|150|-150||150"}},
        {"Last() by the order of the ordered derived table", kLedgerLast, {120}, "AccCode|AccountName|OpBalance|OpStatus|ClBalance|ClStatus",
         {"12001001|Customer A|100|Debit|90|Debit", "12001002|customer b|0|Debit|0|Debit"}},
        {"open items: paid in parts leaves exactly nothing", kOpenItems, {1, 1, 12001001}, "TranNo|DocNo|TrAmounts|BalAmt", {"9|9|5|3"}},
        {"an alias equal to a column name: the column comes first",
         "SELECT FlowId, iif(isnull(stockin), unit, '') as unit, iif(isnull(stockin), rate, '') as Rate, iif(isnull(stockout), unit, '') as unitout "
         "FROM StockFlow Where TranNo = ? ORDER BY stockout, FlowId",
         {1}, "FlowId|unit|Rate|unitout", {"1|||kg", "2|pcs|2|"}},
        {"Jet's names of the same column from two sources",
         "SELECT Transactions.TranNo, Users.UserName, Users_1.UserName, Transactions.TranType, TranType.TranType FROM ((Transactions INNER JOIN Users ON "
         "Transactions.UserAdded = Users.UserID) INNER JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID) INNER JOIN TranType ON "
         "TranType.TranType = Transactions.TranType WHERE Transactions.TranNo = 1",
         {}, "TranNo|Users.UserName|Users_1.UserName|Transactions.TranType|TranType.TranType", {"1|Admin|Clerk|31|31"}},
        {"reserved words as column names", "SELECT Serial, AccCode, Desc, Debit from SubTransactions WHERE TranNo = 1 order by debit desc, credit desc",
         {}, "Serial|AccCode|Desc|Debit", {"1|12001001|Invoice 1|100", "2|40001001|Invoice 1|"}},
        {"expressions without alias are Expr1000...", "SELECT TranNo, TrAmount*2, TrAmount+1 FROM Transactions WHERE TranNo = 2", {},
         "TranNo|Expr1000|Expr1001", {"2|100|51"}},
        {"a typed % in a bound LIKE pattern stays a wildcard", "SELECT AccCode FROM AccLevel3 WHERE AccName like ? ORDER BY AccCode", {"%stomer%"},
         "AccCode", {"12001001", "12001002"}},
        {"like with the pattern framed in the text", "SELECT AccCode FROM AccLevel3 WHERE (AccCode & '  ' & AccName) like '%' & ? & '%'",
         {"in h"}, "AccCode", {"10001001"}},
    };
    // Stock lines for the alias case.
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral(
        "INSERT INTO StockFlow (FlowId, TranNo, ItemCode, StockIn, StockOut, Unit, Rate) VALUES (1, 1, '01010001', 5, NULL, 'kg', 3),"
        " (2, 1, '01010002', NULL, 2, 'pcs', 2);")));
    for (const Case& c : cases)
        check(c);
}

TEST_F(JetSqlTest, TranslatorCases)
{
    // Document 10: invoiced 0.3, paid 0.1, credited 0.2; the text literal pair and TOP as below.
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral(
        "INSERT INTO AgingDr (TranNo, DocNo, TrAmount, TotPayment, TrAmountExTax) VALUES (9, 10, 0.3, 0.1, 0.2);"
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID) VALUES (12001005, 'A 2021b', 120);")));
    const std::vector<Case> cases = {
        {"a literal with % and a digit in a TOP query stays intact",
         "SELECT TOP 2 AccCode, AccName FROM AccLevel3 WHERE AccName LIKE 'a%1b' OR AccCode = ? ORDER BY AccCode", {10001001},
         "AccCode|AccName", {"10001001|Cash in Hand", "12001005|A 2021b"}},
        {"a text literal against a number literal reads as text",
         "SELECT IIf('12001' = 12001, 'y', 'n') AS A, IIf(12001 <> '12001', 'y', 'n') AS B, IIf('-5' = -5, 'y', 'n') AS C, "
         "IIf('12001.0' = 12001, 'y', 'n') AS D, IIf('abc' = 1, 'y', 'n') AS E, IIf('9' > 10, 'y', 'n') AS F FROM AccLevel1 WHERE TypeID = 100",
         {}, "A|B|C|D|E|F", {"y|n|y|n|n|y"}},
        {"amounts subtract without residue outside Sum",
         "SELECT TrAmount - TotPayment - TrAmountExTax AS X, IIf([X] < 0, 'Cr', 'Dr') AS S, IIf(TrAmount - TotPayment = TrAmountExTax, 'eq', 'ne') AS E, "
         "0.1 * 3 - 0.3 AS P, TrAmount + TotPayment AS Y FROM AgingDr WHERE DocNo = 10",
         {}, "X|S|E|P|Y", {"0|Dr|eq|0|0.4"}},
        {"a run of steps through an alias is exact, and Null ends it",
         "SELECT TrAmount - TotPayment AS A, [A] - TrAmountExTax + 0.1 AS B, TrAmount - Null - 0.1 AS N, "
         "TrAmount - (TotPayment + TrAmountExTax) AS C FROM AgingDr WHERE DocNo = 10",
         {}, "A|B|N|C", {"0.2|0.1||0"}},
        {"Sum of differences stays exact", "SELECT Sum(TrAmount - TotPayment - TrAmountExTax) AS X FROM AgingDr WHERE DocNo = 10", {}, "X", {"0"}},
        {"other arithmetic is unchanged",
         "SELECT TranNo + 9007199254740990 AS I, 7 - 2 + 1 AS J, '5' + 1 AS T, 'a' & 1 + 2 AS C, TrAmount - Null AS N, "
         "1.2345 * 1.1 - 0.0001 AS R, TranDate & '' AS D FROM Transactions WHERE TranNo = 3",
         {}, "I|J|T|C|N|R|D", {"9007199254740993|6|6|a3||1.35785|2023-07-10"}},
    };
    for (const Case& c : cases)
        check(c);
    // The literal reaches SQLite as written, whole numbers stay whole, and a non-amount is
    // left as the double arithmetic gives it.
    QString sql;
    ASSERT_TRUE(db->TryTranslate(QString::fromUtf8(cases[0].sql), &sql));
    EXPECT_TRUE(sql.contains(QLatin1String("'a%1b'"))) << sql.toStdString();
    ASSERT_TRUE(db->TryTranslate(QString::fromUtf8(cases[3].sql), &sql));  // the steps through the alias: one call
    EXPECT_TRUE(sql.contains(QLatin1String("jet_chain('--+', \"TrAmount\", \"TotPayment\", \"TrAmountExTax\", 0.1)")))
        << sql.toStdString();
    EXPECT_TRUE(scalar("SELECT TranNo + 9007199254740990 AS I FROM Transactions WHERE TranNo = 3").isInt());
    EXPECT_EQ(scalar("SELECT 1/3 + 1 AS Q FROM AccLevel1 WHERE TypeID = 100").toDouble(), 1.0 / 3 + 1);
}

TEST_F(JetSqlTest, ARunOfStepsGivesWhatTheStepsOneByOneGive)
{
    // jet_chain against jet_add / jet_sub nested as the steps were written, on the connection's
    // handle: whole numbers, their overflow, amounts, other doubles, texts, Null and Inf - Inf.
    const char* operands[] = {"3", "9223372036854775807", "0.3", "0.1", "'0.2'", "1.0/3", "2.0", "NULL", "9e999", "'12abc'"};
    sqlite3* h = db->handle();
    const auto value = [&](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW) << sqlite3_errmsg(h);
        const int type = sqlite3_column_type(st, 0);
        const std::string text = type == SQLITE_NULL ? "Null" : reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        char exact[32] = "";
        if (type == SQLITE_FLOAT)
            std::snprintf(exact, sizeof exact, ":%.17g", sqlite3_column_double(st, 0));
        const std::string shown = std::to_string(type) + ":" + text + exact;
        sqlite3_finalize(st);
        return shown;
    };
    for (const char* a : operands)
        for (const char* b : operands)
            for (const char* c : operands)
                for (const char* ops : {"-+", "--", "+-", "++"}) {
                    const auto step = [](char op) { return std::string(op == '-' ? "jet_sub(" : "jet_add("); };
                    const std::string nested = "SELECT " + step(ops[1]) + step(ops[0]) + a + ", " + b + "), " + c + ")";
                    const std::string chain = std::string("SELECT jet_chain('") + ops + "', " + a + ", " + b + ", " + c + ")";
                    EXPECT_EQ(value(chain), value(nested)) << nested;
                }
    for (const char* wrong : {"SELECT jet_chain('--', 1, 2)", "SELECT jet_chain()"}) {  // a step without its operand
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h, wrong, -1, &st, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ERROR) << wrong;
        sqlite3_finalize(st);
    }
}

TEST_F(JetSqlTest, LikeFoldsEveryLetter)
{
    // like(pattern, text[, escape]) on the connection's handle, as SQLite calls it for X LIKE Y.
    struct LikeCase {
        const char* name;
        const char* text;
        QByteArray pattern;
        const char* escape;  // nullptr: no ESCAPE
        int match;
    };
    const QByteArray longPattern = "%" + QByteArray(50000, 'x') + "%";
    const std::vector<LikeCase> cases = {
        {"ASCII case", "Cash in Hand", "%IN h%", nullptr, 1},
        {"non-ASCII Latin", "\xc3\x84pfel GmbH", "\xc3\xa4pfel%", nullptr, 1},
        {"Cyrillic", "\xd0\x94\xd0\x95\xd0\x9b\xd0\xac\xd0\xa2\xd0\x90 Ltd", "%\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8c\xd1\x82\xd0\xb0%", nullptr, 1},
        {"Greek final sigma folds as in Filter", "\xce\xa3\xce\x9f\xce\xa6\xce\x99\xce\x91", "%\xcf\x86\xce\xb9\xce\xb1", nullptr, 1},
        {"% inside", "Customer A", "c%r a", nullptr, 1},
        {"% takes the last of several", "mississippi", "%iss%ppi", nullptr, 1},
        {"% cannot skip what is missing", "abc", "%a%c%d", nullptr, 0},
        {"_ is one letter of two bytes", "\xc3\x84" "b", "_b", nullptr, 1},
        {"_ is not two", "\xc3\x84" "b", "__b", nullptr, 0},
        {"escaped %", "100% Cotton", "100\\%%", "\\", 1},
        {"escaped % is no wildcard", "1000 Cotton", "100\\%%", "\\", 0},
        {"escaped _", "A_B", "a!_b", "!", 1},
        {"escaped _ is no wildcard", "AxB", "a!_b", "!", 0},
        {"no match", "Sales", "%xyz%", nullptr, 0},
        {"the whole text must match", "Sales", "sale", nullptr, 0},
        {"over-long pattern finds nothing", "xxxx", longPattern, nullptr, 0},
    };
    sqlite3* h = db->handle();
    for (const LikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        sqlite3_stmt* st = nullptr;
        const char* sql = c.escape ? "SELECT ?2 LIKE ?1 ESCAPE ?3" : "SELECT ?2 LIKE ?1";
        ASSERT_EQ(sqlite3_prepare_v2(h, sql, -1, &st, nullptr), SQLITE_OK);
        sqlite3_bind_text(st, 1, c.pattern.constData(), static_cast<int>(c.pattern.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, c.text, -1, SQLITE_STATIC);
        if (c.escape)
            sqlite3_bind_text(st, 3, c.escape, -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW) << sqlite3_errmsg(h);
        EXPECT_EQ(sqlite3_column_int(st, 0), c.match);
        sqlite3_finalize(st);
    }

    // The account picker's query finds what Filter finds, and an over-long text finds nothing.
    ASSERT_TRUE(db->TryExecuteScript(QString::fromUtf8(
        "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID) VALUES (12001003, '\xc3\x84pfel Handel', 120), (12001004, '\xd0\x94\xd0\x95\xd0\x9b\xd0\xac\xd0\xa2\xd0\x90 Trading', 120);")));
    const char* picker = "SELECT AccCode, AccName, (AccCode & '  ' & AccName) as Account from acclevel3 where  ((AccCode & '  ' & AccName) like ?) order by AccCode";
    const auto found = [&](const QString& typed, bool filter) {
        const QString pattern = QStringLiteral("%") + typed + QStringLiteral("%");
        db::Recordset rs;
        db::Status s = filter ? rs.TryOpen("SELECT AccCode, (AccCode & '  ' & AccName) as Account from acclevel3 order by AccCode", conn)
                              : rs.TryOpen(db::Sql(QString::fromUtf8(picker), {pattern}), conn);
        if (s && filter)
            s = rs.TryFilter(QStringLiteral("Account like ?"), {pattern});
        EXPECT_TRUE(s) << s.message().toStdString();
        QStringList codes;
        for (; s && !rs.EOF(); rs.MoveNext())
            codes << rs["AccCode"].toString();
        return codes.join(QLatin1Char(',')).toStdString();
    };
    const std::vector<std::pair<QString, std::string>> typed = {
        {QString::fromUtf8("\xc3\xa4pfel"), "12001003"},
        {QString::fromUtf8("\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8c\xd1\x82\xd0\xb0"), "12001004"},
        {QStringLiteral("CUSTOMER"), "12001001,12001002"},
        {QStringLiteral("1  cu"), "12001001"},
    };
    for (const auto& [t, codes] : typed) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(found(t, false), codes);
        EXPECT_EQ(found(t, true), codes);
    }
    EXPECT_EQ(found(QString(50001, QLatin1Char('x')), false), "");
}

TEST_F(JetSqlTest, MoneyHasNoResidue)
{
    // Documents 7 and 8 are paid exactly: their balances are 0, not 1e-16.
    db::Recordset rs;
    rs.Open(db::Sql("SELECT DocNo, Sum(TrAmount) AS A, Sum(TotPayment) AS P, [A]-[P] AS Bal FROM AgingDr GROUP BY DocNo ORDER BY DocNo"), conn);
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs["Bal"].toDouble(), 0.0);
    rs.MoveNext();
    EXPECT_EQ(rs["Bal"].toDouble(), 0.0);
    rs.MoveNext();
    EXPECT_EQ(rs["Bal"].toDouble(), 3.0);
}

TEST_F(JetSqlTest, TopKeepsTheRowsTiedWithTheLast)
{
    // Seven invoices of item X on seven days; invoice 102 holds the item on two lines.
    QString script;
    for (int i = 0; i < 7; ++i)
        script += QStringLiteral("INSERT INTO Transactions (TranNo, DocNo, TranDate, TranType, Posted, Cancel) VALUES (%1, %2, '2023-07-0%3', 31, 1, 0);"
                                 "INSERT INTO StockFlow (TranNo, ItemCode, StockOut) VALUES (%1, 'X', %2);")
                      .arg(20 + i)
                      .arg(100 + i)
                      .arg(i + 1);
    script += QStringLiteral("INSERT INTO StockFlow (TranNo, ItemCode, StockOut) VALUES (22, 'X', 1);");
    ASSERT_TRUE(db->TryExecuteScript(script));
    const QString text = QStringLiteral(
        "SELECT TOP %1 Transactions.TranNo, Transactions.docno, Transactions.TranDate, StockFlow.StockOut FROM Transactions "
        "INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo WHERE (((StockFlow.ItemCode) Like ?) AND "
        "((Transactions.TranType)=31 Or (Transactions.TranType)=32)) ORDER BY Transactions.TranDate desc, Transactions.docno");
    const auto docs = [&](int n) {
        db::Recordset rs;
        rs.Open(db::Sql(text.arg(n), {"x"}), conn);
        EXPECT_EQ(rs.FieldNames().join(QLatin1Char(',')), QStringLiteral("TranNo,docno,TranDate,StockOut"));
        QStringList d;
        for (; !rs.EOF(); rs.MoveNext())
            d << rs["DocNo"].toString();
        return d.join(QLatin1Char(',')).toStdString();
    };
    EXPECT_EQ(docs(5), "106,105,104,103,102,102");  // the fifth row's tie is kept
    EXPECT_EQ(docs(4), "106,105,104,103");
}

TEST_F(JetSqlTest, ActionQueriesRunAndLeaveTheRecordsetClosed)
{
    db::Recordset rs;
    rs.Open(db::Sql("update acclevel3 set acclevel3.CreditLimit=? where acclevel3.AccCode=? and [Level1ID]=120", {1000.123456, 12001001}), conn);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(rs.RecordsAffected(), 1);
    EXPECT_EQ(scalar("SELECT CreditLimit FROM AccLevel3 WHERE AccCode = 12001001").toDouble(), 1000.1235);  // 4 decimals
    // The same object opens a select next, without Close.
    rs.Open("Delete * from SubTransactions where TranNo = 3", conn);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(rs.RecordsAffected(), 2);
    rs.Open("SELECT * FROM SubTransactions", conn);
    EXPECT_EQ(rs.RecordCount(), 6);
    // Deleting a header deletes its lines (foreign keys are on).
    rs.Open("DELETE * FROM Transactions WHERE TranNo = 1", conn);
    EXPECT_EQ(scalar("SELECT Count(Serial) AS N FROM SubTransactions WHERE TranNo = 1").toInt(), 0);
}

TEST_F(JetSqlTest, WhatCannotBeTranslatedIsAnError)
{
    const char* bad[] = {
        "SELECT Mid(AccName, 2, 3) FROM AccLevel3",       // a function the layer does not offer
        "SELECT AccCode FROM AccLevel3 WHERE TranDate = #13-45-2023#",  // not a date
        "SELECT IIf(1) AS X FROM AccLevel3",                // wrong argument count
        "INSERT INTO AccLevel3 (AccCode) VALUES (1)",       // not offered: inserts go through AddNew
        "SELECT AccCode FROM AccLevel3 UNION SELECT TypeID FROM AccLevel1",
        "SELECT [AccCode FROM AccLevel3",
        "SELECT NoSuchColumn FROM AccLevel3",                // SQLite's own error, never a text
    };
    for (const char* sql : bad) {
        db::Recordset rs;
        db::Status s = rs.TryOpen(sql, conn);
        EXPECT_FALSE(s) << sql;
        EXPECT_FALSE(s.message().isEmpty());
        EXPECT_FALSE(rs.IsOpen());
        EXPECT_THROW(rs.Open(sql, conn), db::Error) << sql;
    }
    db::Recordset rs;
    EXPECT_EQ(rs.TryOpen(db::Sql("SELECT * FROM AccLevel3 WHERE AccCode = ?"), conn).code(), db::ErrorCode::Parameters);
    EXPECT_EQ(rs.TryOpen(db::Sql("SELECT * FROM AccLevel3", {1}), conn).code(), db::ErrorCode::Parameters);
}

TEST_F(JetSqlTest, NoFunctionShadowsSQLitesOwn)
{
    QString sql;
    ASSERT_TRUE(db->TryTranslate(QStringLiteral("SELECT Format(1.5,'Fixed') & IIf(1=1,'a','b') AS X FROM AccLevel1"), &sql));
    EXPECT_TRUE(sql.contains(QLatin1String("jet_format(")));
    EXPECT_TRUE(sql.contains(QLatin1String("jet_concat(")));
    EXPECT_FALSE(sql.contains(QRegularExpression(QStringLiteral("[^_]format\\("))));
    EXPECT_FALSE(sql.contains(QLatin1String("iif("), Qt::CaseInsensitive));
}

} // namespace
