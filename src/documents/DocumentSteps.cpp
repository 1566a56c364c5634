#include "documents/DocumentSteps.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/PickList.h"

#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QGridLayout>

namespace documents {

DocumentSession DocumentSessionOf(const app::Parent& parent)
{
    DocumentSession s;
    s.CompanyID = parent.CompanyID;
    s.FYID = parent.FYID;
    s.FYStart = parent.FYStart;
    s.FYEnd = parent.FYEnd;
    s.KrovUser = parent.KrovUser;
    s.AutoPost = parent.AutoPost;
    return s;
}

db::Status NoDatabaseStatus(db::ErrorCode code)
{
    return db::Status::Fail(code, QStringLiteral("No database is open."));
}

Refusal CannotSaveRefusal(const QString& text, Refusal::Focus focus)
{
    Refusal r;
    r.text = text;
    r.title = QString::fromLatin1(kCannotSaveTitle);
    r.focus = focus;
    return r;
}

Document DocumentFrame(int tranType, bool adding, std::int32_t tranNo, const QString& docNo, const QString& loadedDocNo,
                       const char* serialTakenText)
{
    Document doc;
    doc.tranType = tranType;
    doc.tranNo = adding ? 0 : tranNo;
    doc.serial = SerialLookupValue(docNo);
    doc.checkSerial = adding || SerialChanged(docNo, loadedDocNo);
    doc.serialTakenText = QLatin1String(serialTakenText);
    return doc;
}

SaveResult StoredDocumentGone()
{
    SaveResult r;
    r.outcome = SaveOutcome::Refused;
    r.refusal = Refusal{QString::fromLatin1(kRecordNotFoundText), QString::fromLatin1(kRecordNotFoundTitle)};
    return r;
}

LoadResult OpenStoredHeader(db::Recordset& header, std::int32_t tranNo, int tranType, const DocumentSession& session,
                            const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    result.status = header.TryOpen(db::Sql("SELECT * from transactions where tranno = ? and trantype = ? and fyid = ? "
                                           "and companyid = ?",
                                           {tranNo, tranType, session.FYID, session.CompanyID}),
                                   database, db::adOpenStatic, db::adLockReadOnly);
    if (!result.status)
        return result;
    result.outcome = header.EOF() ? LoadResult::Outcome::NotFound : LoadResult::Outcome::Loaded;
    return result;
}

db::Status DeleteStoredDocument(std::int32_t tranNo, int tranType, const DocumentSession& session, bool* found,
                                const std::shared_ptr<db::Database>& database)
{
    *found = false;
    if (!database)
        return NoDatabaseStatus();
    int changes = 0;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            if (db::Status header = database->TryExecute(
                    db::Sql("DELETE FROM Transactions WHERE TranNo = ? AND TranType = ? AND FYID = ? AND CompanyID = ?",
                            {tranNo, tranType, session.FYID, session.CompanyID}),
                    &changes);
                !header)
                return header;
            if (changes != 1)
                return db::Status();
            // The lines go with the header through the cascade on TranNo; deleted here as well,
            // so that the action never depends on it.
            for (const char* table : {"SubTransactions", "StockFlow", "AgingDr", "AgingCr"})
                if (db::Status lines = database->TryExecute(
                        db::Sql(QStringLiteral("DELETE FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)), {tranNo}));
                    !lines)
                    return lines;
            return db::Status();
        },
        database);
    *found = s.ok() && changes == 1;
    return s;
}

namespace {

// The voucher command over the headers `headers` selects (a text with the currency name's
// parameter first).
db::Sql ledgerVoucherCommand(const char* headers, db::Params params)
{
    return db::Sql(QStringLiteral("Shape {select tranno, docno, trandate, [desc], (? & transactions.wordsamt) as "
                                  "WordsAmt, trantype, iif(cancel=0, '', 'CANCELLED') as CStatus, Posted from "
                                  "transactions %1} as ParentCmd append ({SELECT Serial, AccCode, AccName, TranNo, "
                                  "[Desc], Debit, Credit from SubTransactions WHERE ((SubTransactions.Debit)<>0) OR "
                                  "((SubTransactions.Credit)<>0) order by debit desc, credit desc} as ChildCmd relate "
                                  "tranno to tranno) as ChildCmd")
                       .arg(QLatin1String(headers)),
                   std::move(params));
}

} // namespace

db::Sql LedgerVoucherSql(std::int32_t tranNo, const QString& currencyName)
{
    return ledgerVoucherCommand("where tranno= ?", {currencyName + QLatin1Char(' '), tranNo});
}

db::Sql LedgerVouchersSql(const QString& currencyName)
{
    return ledgerVoucherCommand("order by docno", {currencyName + QLatin1Char(' ')});
}

db::Value FieldOrNull(const db::Recordset& rs, const char* name)
{
    db::Value v;
    if (rs.FieldIndex(QLatin1String(name)) < 0 || !rs.TryGet(QLatin1String(name), &v))
        return db::Value();
    return v;
}

double CellNumber(const db::Value& v)
{
    if (v.isNull())
        return 0;
    if (v.isNumber())
        return v.toDouble();
    return PlainReading(v.toString());
}

PickListValue StoredPick(const db::Value& id)
{
    PickListValue v;
    v.boundId = id.isNull() ? 0 : id.toLongLong();
    v.matchesEntry = v.boundId != 0;
    return v;
}

QString DeleteQuestion(const QString& storedDocNo)
{
    return QStringLiteral("Are you sure, you want to delete this transaction, Serial No. ") + storedDocNo
        + QStringLiteral("? Deleting this transaction will remove all the ledger entries in accounts relating to "
                         "this transaction.");
}

void LayOutPartyBlock(QWidget& frame, const PartyBlock& b)
{
    auto* p = new QGridLayout(&frame);
    p->setContentsMargins(forms::px(90), forms::px(30), forms::px(90), forms::px(30));
    p->setVerticalSpacing(forms::px(30));
    const auto place = [&](QWidget& control, const char* objectName, int row, int column, int columns = 1) {
        forms::name(control, objectName, &frame);
        p->addWidget(&control, row, column, 1, columns);
    };
    place(b.codeLbl, "PartyCodeLbl", 0, 0);
    place(b.code, "PartyCodeTxt", 0, 1);
    place(b.balanceLbl, "PartyBalLbl", 0, 2);
    place(b.balance, "PartyBal", 0, 3);
    place(b.nameLbl, "PartyNameLbl", 1, 0);
    place(b.name, "PartyNameTxt", 1, 1, 3);
    place(b.addressLbl, "PartyAddressLbl", 2, 0);
    place(b.address, "PartyAddress", 2, 1, 3);
    place(b.telLbl, "PartyTelLbl", 3, 0);
    if (b.contactLbl && b.contact) {
        place(b.tel, "PartyTel", 3, 1);
        place(*b.contactLbl, "PartyContactLbl", 3, 2);
        place(*b.contact, "PartyContact", 3, 3);
    } else {
        place(b.tel, "PartyTel", 3, 1, 3);
    }
    place(b.gstLbl, "PartyGSTLbl", 4, 0);
    place(b.gst, "PartyGST", 4, 1);
    place(b.ntnLbl, "PartyNTNLbl", 4, 2);
    place(b.ntn, "PartyNTN", 4, 3);
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 1);
}

int DigitsOnlyKey(int keyAscii)
{
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    return keyAscii == forms::vbKeyBack || digit ? keyAscii : 0;
}

int SerialBoxKey(qsizetype typedLength, int keyAscii, qsizetype longest)
{
    if (typedLength > longest && keyAscii != forms::vbKeyBack)
        return 0;
    return DigitsOnlyKey(keyAscii);
}

bool ShowSavedLines(std::uint8_t docType, const db::Sql& lines, const QString& layout, LinesConnection connection)
{
    ::Parent->DocType = docType;
    ::Parent->VoucherRst.Close();
    const db::Status opened =
        connection == LinesConnection::Shape
            ? ::Parent->VoucherRst.TryOpen(lines, ::Parent->KrovconnShape, db::adOpenStatic, db::adLockOptimistic)
            : ::Parent->VoucherRst.TryOpen(lines, ::Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
    if (!opened)
        return false;
    if (!app::ShowLayout(layout, {})) {
        ::Parent->VoucherRst.Close();  // no layout took the lines (an unregistered one has said so)
        return false;
    }
    return true;
}

bool ShowLedgerVoucher(std::uint8_t docType, std::int32_t tranNo)
{
    return ShowSavedLines(docType, LedgerVoucherSql(tranNo, ::Parent->CurrencyName), QStringLiteral("Voucher2"),
                          LinesConnection::Shape);
}

PickListValue PickOf(const forms::DataCombo& list)
{
    PickListValue v;
    v.text = list.text();
    v.matchesEntry = list.matchedWithList();
    v.boundId = list.boundText().toLongLong();
    return v;
}

void SetPick(forms::DataCombo& list, std::int64_t id)
{
    if (id == 0)
        list.setText(QString());
    else
        list.setBoundText(QString::number(id));
}

AccountLookup ShowParty(db::Recordset& accountList, const QString& codeText, const PartyBoxes& boxes)
{
    const auto clear = [&boxes] {
        for (forms::TextBox* box : {boxes.name, boxes.address, boxes.phone, boxes.salesTaxNo, boxes.ntn,
                                    boxes.creditTerms, boxes.contact})
            if (box)
                box->setText(QString());
    };
    if (!text::IsNumeric(codeText)) {
        clear();
        AccountLookup none;
        none.result = PickLookup::NotFound;
        return none;
    }
    const AccountLookup found = LookupAccount(accountList, codeText);
    if (found.result == PickLookup::NotLoaded)
        return found;
    if (found.result != PickLookup::Found) {
        clear();
        return found;
    }
    const auto show = [](forms::TextBox* box, const QString& value) {
        if (box)
            box->setText(value);
    };
    show(boxes.name, found.accName);
    show(boxes.address, found.address);
    show(boxes.phone, found.phone);
    show(boxes.salesTaxNo, found.text(QStringLiteral("SalesTaxRegnNo")));
    show(boxes.ntn, found.text(QStringLiteral("NTN")));
    show(boxes.creditTerms, found.text(QStringLiteral("CreditTerms")));
    show(boxes.contact, found.text(QStringLiteral("Contact")));
    return found;
}

} // namespace documents
