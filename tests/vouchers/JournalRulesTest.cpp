// The general journal's plain rules: the lines grid, the totals, the checks in their order,
// the serials and the rows a save writes (on a new database).
#include "VoucherFixture.h"

#include "vouchers/JournalRules.h"

#include "documents/DocumentSerials.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vtest {
namespace {

using documents::Refusal;

constexpr std::int64_t kJournalExpenseAccount = 60001001;

// ---- The lines grid ---------------------------------------------------------------------------

struct JournalGridCase {
    const char* name;
    bool commit;         // false: the edit starting; true: the edited value committed
    int column;
    const char* account;
    const char* debit;
    const char* credit;
    const char* text;    // the committed text
    bool allowed;
    const char* message;  // the "Select Account" message of a refused edit
};
void PrintTo(const JournalGridCase& c, std::ostream* os) { *os << c.name; }

class JournalGrid : public ::testing::TestWithParam<JournalGridCase> {};

TEST_P(JournalGrid, CellRules)
{
    const JournalGridCase& c = GetParam();
    if (!c.commit) {
        const JournalEditCheck check = CheckJournalEdit(c.column, c.account, c.debit, c.credit);
        EXPECT_EQ(check.allowed, c.allowed);
        EXPECT_EQ(check.message.toStdString(), c.message);
    } else {
        EXPECT_EQ(AcceptJournalValue(c.column, c.text), c.allowed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, JournalGrid,
    ::testing::Values(
        JournalGridCase{"CreditOnARowWithADebitRefusedSilently", false, kJournalCredit, "60001001", "(5.00)", "", "", false, ""},
        JournalGridCase{"CreditOnceTheDebitIsEmptied", false, kJournalCredit, "60001001", "", "", "", true, ""},
        JournalGridCase{"DebitOnARowWithACreditRefusedSilently", false, kJournalDebit, "60001001", "", "5.00", "", false, ""},
        JournalGridCase{"EmptyingADebitIsTaken", true, kJournalDebit, "", "", "", "", true, ""},
        JournalGridCase{"FourteenCharactersTaken", true, kJournalDebit, "", "", "", "12345678901.50", true, ""},
        JournalGridCase{"FifteenCharactersRefused", true, kJournalCredit, "", "", "", "123456789012.50", false, ""},
        JournalGridCase{"ANegativeDebitTaken", true, kJournalDebit, "", "", "", "-34.5", true, ""},
        JournalGridCase{"LettersRefused", true, kJournalCredit, "", "", "", "12a", false, ""},
        JournalGridCase{"DescriptionWithoutAccount", false, kJournalDesc, "", "", "", "", false,
                 "Select account before entering description."},
        JournalGridCase{"DebitWithoutAccount", false, kJournalDebit, "", "", "", "", false,
                 "Select account before entering amount."},
        JournalGridCase{"CreditWithoutAccount", false, kJournalCredit, "", "", "", "", false,
                 "Select account before entering amount."},
        JournalGridCase{"DescriptionOf250Taken", true, kJournalDesc, "", "", "", "", true, ""},
        JournalGridCase{"AccountNameNeverEdited", false, kJournalAccName, "60001001", "", "", "", false, ""},
        JournalGridCase{"AccountNameNeverTaken", true, kJournalAccName, "", "", "", "Typed Name", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JournalGridRules, DescriptionLengthAndPickListPlace)
{
    EXPECT_TRUE(AcceptJournalValue(kJournalDesc, QString(250, QLatin1Char('d'))));
    EXPECT_FALSE(AcceptJournalValue(kJournalDesc, QString(251, QLatin1Char('d'))));
    EXPECT_EQ(JournalPickListTop(1000, 5), 1320);  // the sixth row shown: under it
    EXPECT_EQ(JournalPickListTop(4000, 6), 350);   // the seventh: over it
}

// ---- Totals -----------------------------------------------------------------------------------

JournalLine journalLine(std::int64_t account, db::Value debit, db::Value credit, const char* desc = nullptr)
{
    JournalLine l;
    l.AccCode = account;
    l.AccName = QStringLiteral("Account %1").arg(account);
    if (desc)
        l.Desc = QString::fromUtf8(desc);
    l.Debit = std::move(debit);
    l.Credit = std::move(credit);
    return l;
}

TEST(JournalTotals, DifferenceIsAbsoluteAndGoneWhenTheTotalsAgreeToTheCent)
{
    const db::Value none;
    const JournalTotals more = ComputeJournalTotals({journalLine(kJournalExpenseAccount, 100.0, none), journalLine(kCash, none, 60.0)});
    EXPECT_EQ(more.DTot.toStdString(), "100.00");
    EXPECT_EQ(more.CTot.toStdString(), "60.00");
    EXPECT_EQ(more.DiffLbl.toStdString(), "There is a difference of Rs. 40.00 in totals.");
    const JournalTotals less = ComputeJournalTotals({journalLine(kJournalExpenseAccount, 60.0, none), journalLine(kCash, none, 100.0)});
    EXPECT_EQ(less.DiffLbl.toStdString(), "There is a difference of Rs. 40.00 in totals.");

    const JournalTotals cent = ComputeJournalTotals({journalLine(kJournalExpenseAccount, 10.004, none), journalLine(kCash, none, 10.001)});
    EXPECT_EQ(cent.DTot, cent.CTot);
    EXPECT_TRUE(cent.DiffLbl.isEmpty());

    // A negative debit lowers the total and shows with a minus sign; blank rows add nothing.
    const JournalTotals negative = ComputeJournalTotals({journalLine(kJournalExpenseAccount, -5.0, none), JournalLine{}});
    EXPECT_EQ(negative.DTot.toStdString(), "-5.00");
    EXPECT_EQ(negative.DiffLbl.toStdString(), "There is a difference of Rs. 5.00 in totals.");
    EXPECT_EQ(JournalWordsCaption(QStringLiteral("Rupees"), negative.DTot).toStdString(),
              "Rupees five and 00/100 only.");
}

// ---- Serials and checks -----------------------------------------------------------------------

class JournalDb : public VoucherDb {
protected:
    // A voucher of 100 on the expense and cash accounts, dated in the year.
    JournalEntry entry(const QString& serial = QStringLiteral("1"), AgingChoice choice = AgingChoice::None)
    {
        JournalEntry e;
        e.DocNo = serial;
        e.TrDate = session_.FYStart.addDays(10);
        e.Desc = QStringLiteral("adjustment");
        e.JVType = choice;
        e.PartyCodeTxt = QString::number(kVendor);
        e.PartyNameTxt = QStringLiteral("Beta Supplies");
        e.PartyAddress = QStringLiteral("Main Road");
        e.PartyTel = QStringLiteral("555");
        e.D1 = QStringLiteral("V-77");
        e.D1Dt = session_.FYStart.addDays(3);
        e.PostOpt = true;
        e.lines = {journalLine(kJournalExpenseAccount, 100.0, db::Value(), "expense"), journalLine(kCash, db::Value(), 100.0)};
        e.lines.resize(kJournalLines);  // the blank rows of the grid
        e.DTot = QStringLiteral("100.00");
        e.CTot = QStringLiteral("100.00");
        return e;
    }
    long long journals() { return scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 41")).toLongLong(); }
    std::int32_t saveJournal(const JournalEntry& e)
    {
        const SaveResult r = SaveJournal(e, session_, db_);
        EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : r.status.message().toStdString());
        return r.TranNo;
    }
    // The stored voucher loaded as the window holds it, with its lines.
    JournalEntry reload(std::int32_t tranNo)
    {
        JournalEntry e;
        EXPECT_TRUE(LoadJournal(tranNo, session_, &e, db_).loaded());
        db::Recordset lines;
        lines.Open(JournalLinesSql(tranNo), db_);
        e.lines = ReadJournalLines(lines);
        const JournalTotals t = ComputeJournalTotals(e.lines);
        e.DTot = t.DTot;
        e.CTot = t.CTot;
        return e;
    }
};

TEST_F(JournalDb, SerialsFollowTheHighestOfTheCompanyAndYear)
{
    EXPECT_EQ(NextJournalSerial(session_, db_), 1);
    for (const char* serial : {"1", "2", "7"})
        saveJournal(entry(QString::fromLatin1(serial)));
    EXPECT_EQ(NextJournalSerial(session_, db_), 8);

    // A duplicate is refused in the same company and year only.
    EXPECT_TRUE(JournalSerialTaken(entry(QStringLiteral("7")), session_, db_));
    EXPECT_FALSE(JournalSerialTaken(entry(QStringLiteral("8")), session_, db_));
    VoucherSession otherYear = session_;
    otherYear.FYID = 2;
    VoucherSession otherCompany = session_;
    otherCompany.CompanyID = 2;
    EXPECT_FALSE(JournalSerialTaken(entry(QStringLiteral("7")), otherYear, db_));
    EXPECT_FALSE(JournalSerialTaken(entry(QStringLiteral("7")), otherCompany, db_));
    EXPECT_EQ(NextJournalSerial(otherYear, db_), 1);

    // A stored voucher keeps its own serial (as a number) but may not take another's.
    JournalEntry edited = reload(saveJournal(entry(QStringLiteral("9"))));
    edited.DocNo = QStringLiteral("09");
    EXPECT_FALSE(JournalSerialTaken(edited, session_, db_));
    edited.DocNo = QStringLiteral("2");
    const std::optional<Refusal> refused = ValidateJournal(edited, session_, db_);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text.toStdString(), kDuplicateSerial);
    EXPECT_EQ(refused->focus, Refusal::Focus::DocNo);
}

// Each case breaks its own check and every later one it can: the first check fails first.
enum JournalFault : unsigned {
    JfDuplicate = 1, JfBeforeYear = 2, JfAfterYear = 4, JfNotNumeric = 8, JfJob = 16, JfEmployee = 32, JfNoParty = 64,
    JfNoInvoice = 128, JfUnequal = 256,
};
struct JournalCheckCase {
    const char* name;
    unsigned faults;
    const char* message;
};
void PrintTo(const JournalCheckCase& c, std::ostream* os) { *os << c.name; }

class JournalChecks : public JournalDb, public ::testing::WithParamInterface<JournalCheckCase> {};

TEST_P(JournalChecks, InTheirOrder)
{
    const JournalCheckCase& c = GetParam();
    saveJournal(entry(QStringLiteral("5")));
    JournalEntry e = entry(QStringLiteral("6"), AgingChoice::Receivable);
    if (c.faults & JfDuplicate)
        e.DocNo = QStringLiteral("5");
    if (c.faults & JfBeforeYear)
        e.TrDate = session_.FYStart.addDays(-1);
    if (c.faults & JfAfterYear)
        e.TrDate = session_.FYEnd.addDays(1);
    if (c.faults & JfNotNumeric)
        e.DocNo = QStringLiteral("6a");
    if (c.faults & JfJob)
        e.JobList = {QStringLiteral("no such job"), false, 0};
    if (c.faults & JfEmployee)
        e.EmpList = {QStringLiteral("no such person"), false, 0};
    if (c.faults & JfNoParty)
        e.PartyNameTxt.clear();
    if (c.faults & JfNoInvoice)
        e.D1.clear();
    if (c.faults & JfUnequal)
        e.CTot = QStringLiteral("99.99");
    const std::optional<Refusal> r = ValidateJournal(e, session_, db_);
    if (!c.message) {
        EXPECT_FALSE(r) << r->text.toStdString();
        return;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text.toStdString(), c.message);
    EXPECT_EQ(r->title.toStdString(), "Cannot Save");
}

constexpr unsigned kJournalLaterFaults = JfJob | JfEmployee | JfNoParty | JfNoInvoice | JfUnequal;
INSTANTIATE_TEST_SUITE_P(
    Nine, JournalChecks,
    ::testing::Values(
        JournalCheckCase{"DuplicateSerial", JfDuplicate | JfBeforeYear | kJournalLaterFaults, kDuplicateSerial},
        JournalCheckCase{"BeforeTheYear", JfBeforeYear | JfNotNumeric | kJournalLaterFaults, kDateBeforeYear},
        JournalCheckCase{"AfterTheYear", JfAfterYear | JfNotNumeric | kJournalLaterFaults, kDateAfterYear},
        JournalCheckCase{"SerialNotNumeric", JfNotNumeric | kJournalLaterFaults, documents::kSerialNotNumericText},
        JournalCheckCase{"Job", kJournalLaterFaults, kBadJob},
        JournalCheckCase{"Employee", JfEmployee | JfNoParty | JfNoInvoice | JfUnequal, kBadEmployee},
        JournalCheckCase{"Party", JfNoParty | JfNoInvoice | JfUnequal, kJournalPartyMissing},
        JournalCheckCase{"Invoice", JfNoInvoice | JfUnequal, kJournalInvoiceMissing},
        JournalCheckCase{"Totals", JfUnequal, kJournalUnequalTotals},
        JournalCheckCase{"Passes", 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalDb, WithoutAgingNoPartyOrInvoiceIsNeededAndAVoucherWithoutLinesIsSaved)
{
    JournalEntry e = entry();
    e.PartyCodeTxt.clear();
    e.PartyNameTxt.clear();
    e.D1.clear();
    e.lines.assign(kJournalLines, JournalLine{});
    e.DTot = e.CTot = QStringLiteral("0.00");
    ASSERT_FALSE(ValidateJournal(e, session_, db_));
    const std::int32_t tranNo = saveJournal(e);
    EXPECT_EQ(count("SubTransactions", tranNo), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT TrAmount FROM Transactions WHERE TranNo = ?", {tranNo})).toDouble(), 0.0);
}

// ---- The rows of a save -------------------------------------------------------------------------

struct JournalRowsCase {
    const char* name;
    AgingChoice first;
    std::optional<AgingChoice> second;  // saved again, loaded, with this choice
    bool cancel;
    const char* partyCode;
    long long agingCr;
    long long agingDr;
    long long storedParty;
};
void PrintTo(const JournalRowsCase& c, std::ostream* os) { *os << c.name; }

class JournalRows : public JournalDb, public ::testing::WithParamInterface<JournalRowsCase> {};

TEST_P(JournalRows, HeaderLinesAndTheOneAgingRow)
{
    const JournalRowsCase& c = GetParam();
    JournalEntry e = entry(QStringLiteral("4"), c.first);
    e.CancelOption = c.cancel;
    e.PartyCodeTxt = QString::fromLatin1(c.partyCode);
    std::int32_t tranNo = saveJournal(e);
    if (c.second) {
        JournalEntry again = reload(tranNo);
        EXPECT_EQ(again.JVType, c.first);
        again.JVType = *c.second;
        EXPECT_EQ(saveJournal(again), tranNo);
    }
    EXPECT_EQ(count("Transactions", tranNo), 1);
    EXPECT_EQ(count("AgingCr", tranNo), c.agingCr);
    EXPECT_EQ(count("AgingDr", tranNo), c.agingDr);
    EXPECT_EQ(rows("AgingCr") + rows("AgingDr"), c.agingCr + c.agingDr);

    // Blank rows are dropped; a line without description takes the voucher's.
    db::Recordset lines;
    lines.Open(db::Sql("SELECT AccCode, Desc, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial",
                       {tranNo}),
               db_);
    ASSERT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(lines.ValueAt(0, 1).toString().toStdString(), "expense");
    EXPECT_EQ(lines.ValueAt(1, 0).toLongLong(), kCash);
    EXPECT_EQ(lines.ValueAt(1, 1).toString().toStdString(), "adjustment");
    EXPECT_TRUE(lines.ValueAt(1, 2).isNull());

    db::Recordset h;
    h.Open(db::Sql("SELECT Nature, PartyCode, TrAmount, Cancel, WordsAmt, D1, D1Date, TranType FROM Transactions "
                   "WHERE TranNo = ?",
                   {tranNo}),
           db_);
    EXPECT_EQ(h["Nature"].toString().toStdString(),
              std::to_string(static_cast<int>(c.second.value_or(c.first))));
    EXPECT_EQ(h["PartyCode"].toLongLong(), c.storedParty);
    EXPECT_EQ(h["TrAmount"].toDouble(), 100.0);
    EXPECT_EQ(h["Cancel"].toInt(), c.cancel ? 1 : 0);
    EXPECT_EQ(h["WordsAmt"].toString().toStdString(), "one hundred and 00/100 only.");
    EXPECT_EQ(h["D1"].toString().toStdString(), "V-77");
    EXPECT_EQ(h["D1Date"].toDate(), session_.FYStart.addDays(3));
    EXPECT_EQ(h["TranType"].toInt(), 41);

    // The aging row: the voucher's own serial, its date, the party, the debit total.
    const char* table = c.agingCr ? "AgingCr" : c.agingDr ? "AgingDr" : nullptr;
    if (!table)
        return;
    db::Recordset a;
    a.Open(db::Sql(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)), {tranNo}), db_);
    EXPECT_EQ(a["DocNo"].toLongLong(), 4);
    EXPECT_EQ(a["DocNo2"].toLongLong(), 4);
    EXPECT_EQ(a["TranDate"].toDate(), e.TrDate);
    EXPECT_EQ(a["TranDate2"].toDate(), e.TrDate);
    EXPECT_EQ(a["PartyCode"].toLongLong(), c.storedParty);
    EXPECT_EQ(a["TranType"].toInt(), 41);
    EXPECT_EQ(a["TrAmount"].toDouble(), 100.0);
    EXPECT_EQ(a["Payment"].toDouble(), 0.0);
    EXPECT_EQ(a["FYID"].toInt(), 1);
    EXPECT_EQ(a["CompanyID"].toInt(), 1);
    if (c.agingCr) {
        EXPECT_EQ(a["VendorInvNo"].toString().toStdString(), "V-77");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, JournalRows,
    ::testing::Values(
        JournalRowsCase{"NoAging", AgingChoice::None, std::nullopt, false, "21001001", 0, 0, kVendor},
        JournalRowsCase{"Payable", AgingChoice::Payable, std::nullopt, false, "21001001", 1, 0, kVendor},
        JournalRowsCase{"Receivable", AgingChoice::Receivable, std::nullopt, false, "12001001", 0, 1, kCustomer},
        JournalRowsCase{"PayableChangedToReceivable", AgingChoice::Payable, AgingChoice::Receivable, false, "21001001", 0, 1,
                 kVendor},
        JournalRowsCase{"SavedTwiceKeepsOneRow", AgingChoice::Payable, AgingChoice::Payable, false, "21001001", 1, 0, kVendor},
        JournalRowsCase{"AgingRemovedByChoiceNone", AgingChoice::Receivable, AgingChoice::None, false, "21001001", 0, 0,
                 kVendor},
        JournalRowsCase{"CancelledKeepsLinesButNoAgingRow", AgingChoice::Payable, std::nullopt, true, "21001001", 0, 0,
                 kVendor},
        JournalRowsCase{"PartyCodeWithLettersStoredAsZero", AgingChoice::None, std::nullopt, false, "abc", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalDb, ASecondSaveRewritesTheHeaderAndFollowsTheGrid)
{
    const std::int32_t tranNo = saveJournal(entry());
    JournalEntry e = reload(tranNo);
    ASSERT_EQ(e.lines.size(), 2u);
    const std::int64_t keptSerial = e.lines[0].Serial;
    e.lines[1] = journalLine(kBank, db::Value(), 100.0, "to bank");  // the cash line replaced
    e.Desc = QStringLiteral("changed");
    session_.now = QDateTime(QDate(2024, 2, 3), QTime(9, 0, 0));
    session_.KrovUser = 3;
    EXPECT_EQ(saveJournal(e), tranNo);
    EXPECT_EQ(journals(), 1);
    const JournalEntry again = reload(tranNo);
    ASSERT_EQ(again.lines.size(), 2u);
    EXPECT_EQ(again.lines[0].Serial, keptSerial);
    EXPECT_EQ(again.lines[1].AccCode.toLongLong(), kBank);
    EXPECT_EQ(again.Desc.toStdString(), "changed");
    db::Recordset h;
    h.Open(db::Sql("SELECT UserAdded, UserEdited FROM Transactions WHERE TranNo = ?", {tranNo}), db_);
    EXPECT_EQ(h["UserAdded"].toInt(), 1);
    EXPECT_EQ(h["UserEdited"].toInt(), 3);
}

TEST_F(JournalDb, AStoredNatureOfNeitherAgingLoadsAsNone)
{
    for (const db::Value& nature : {db::Value(), db::Value(QStringLiteral("0")), db::Value(QStringLiteral("x")),
                                    db::Value(QStringLiteral("3"))})
        EXPECT_EQ(AgingChoiceOf(nature), AgingChoice::None);
    EXPECT_EQ(AgingChoiceOf(QStringLiteral("1")), AgingChoice::Payable);
    EXPECT_EQ(AgingChoiceOf(QStringLiteral("2")), AgingChoice::Receivable);
}

// ---- Failures -------------------------------------------------------------------------------------

TEST_F(JournalDb, AFailureAfterTheHeaderWriteLeavesNothingWritten)
{
    // The aging row, the last write of a save, is refused by the database.
    ASSERT_EQ(sqlite3_exec(db_->handle(),
                           "CREATE TRIGGER JournalTestRefuse BEFORE INSERT ON AgingCr BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const long long lines = rows("SubTransactions");
    const SaveResult r = SaveJournal(entry(QStringLiteral("1"), AgingChoice::Payable), session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Failed);
    EXPECT_EQ(journals(), 0);
    EXPECT_EQ(rows("SubTransactions"), lines);
    EXPECT_FALSE(db_->InTransaction());

    // A rewrite that fails keeps the stored voucher whole.
    const std::int32_t tranNo = saveJournal(entry(QStringLiteral("2")));
    JournalEntry e = reload(tranNo);
    e.Desc = QStringLiteral("changed");
    e.JVType = AgingChoice::Payable;
    EXPECT_EQ(SaveJournal(e, session_, db_).outcome, SaveResult::Outcome::Failed);
    EXPECT_EQ(reload(tranNo).Desc.toStdString(), "adjustment");
    EXPECT_EQ(count("SubTransactions", tranNo), 2);
}

TEST_F(JournalDb, SavingAVoucherGoneMeanwhileWritesNothing)
{
    const std::int32_t tranNo = saveJournal(entry(QStringLiteral("3"), AgingChoice::Receivable));
    JournalEntry e = reload(tranNo);
    db_->Execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {tranNo}));
    const long long lines = rows("SubTransactions");
    const SaveResult r = SaveJournal(e, session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title.toStdString(), "Record Not Found");
    EXPECT_EQ(journals(), 0);
    EXPECT_EQ(rows("AgingDr"), 0);
    EXPECT_EQ(rows("SubTransactions"), lines);
}

} // namespace
} // namespace vtest
