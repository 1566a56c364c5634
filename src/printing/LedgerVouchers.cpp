#include "printing/LedgerVouchers.h"

#include "app/Parent.h"

namespace printing {

namespace {

void ledgerVoucherCaption(report::Layout& rpt, const QString& control, const QString& caption)
{
    if (report::Control* c = rpt.findControl(control))
        c->setCaption(caption);
}

int ledgerVoucherDocType()
{
    return ::Parent ? static_cast<int>(::Parent->DocType) : 0;
}

} // namespace

QString Voucher1Title(int docType)
{
    switch (docType) {
    case 29: return QStringLiteral("CASH PAYMENT VOUCHER");
    case 28: return QStringLiteral("BANK PAYMENT VOUCHER");
    case 39: return QStringLiteral("CASH RECEIPT VOUCHER");
    case 38: return QStringLiteral("BANK RECEIPT VOUCHER");
    case 41: return QStringLiteral("GENERAL JOURNAL VOUCHER");
    default: return QString();
    }
}

QString Voucher1SignatureCaption(int docType)
{
    switch (docType) {
    case 28:
    case 29:
    case 38:
    case 39: return QStringLiteral("Received By");
    default: return QStringLiteral("Checked By");
    }
}

QString Voucher2Title(int docType)
{
    switch (docType) {
    case 21:
    case 22: return QStringLiteral("PURCHASE VOUCHER");
    case 25: return QStringLiteral("PURCHASE RETURN VOUCHER");
    case 31:
    case 32: return QStringLiteral("SALE VOUCHER");
    case 35: return QStringLiteral("SALE RETURN VOUCHER");
    case 42:
    case 99: return QStringLiteral("PRODUCTION VOUCHER");
    case 45: return QStringLiteral("ADD INVENTORY ADJUSTMENT VOUCHER");
    case 47: return QStringLiteral("REDUCE INVENTORY ADJUSTMENT VOUCHER");
    case 98: return QStringLiteral("MATERIAL ISSUE VOUCHER");
    default: return QString();
    }
}

PrintHeaderFrame LedgerVoucherFrame(LedgerVoucherKind kind, int docType)
{
    PrintHeaderFrame f;
    f.companyLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel")};
    // The cancelled stamp and the amount in words are fields of the handed rows.
    f.words = {};
    f.cancelled = {};
    f.preparerPrefix.clear();
    const QString title = kind == LedgerVoucherKind::Voucher1 ? Voucher1Title(docType) : Voucher2Title(docType);
    const QString signature =
        kind == LedgerVoucherKind::Voucher1 ? Voucher1SignatureCaption(docType) : QStringLiteral("Checked By");
    f.additions = [title, signature](report::Layout& rpt, const WindowReading&, const PrintSession& session) {
        ledgerVoucherCaption(rpt, QStringLiteral("DrLbl"), QStringLiteral("Debit (") + session.CurrencySymbol + u')');
        ledgerVoucherCaption(rpt, QStringLiteral("CrLbl"), QStringLiteral("Credit (") + session.CurrencySymbol + u')');
        ledgerVoucherCaption(rpt, QStringLiteral("VLabel"), title);
        ledgerVoucherCaption(rpt, QStringLiteral("Label2"), signature);
    };
    return f;
}

db::Sql LedgerVoucherRows(const app::LayoutArgs& args)
{
    const QString currency = args.keys.size() > 1 ? args.keys[1].toString() : QString();
    db::Sql parent = args.keys.empty()
                         ? db::Sql("Shape {select tranno, docno, trandate, [desc], (? & transactions.wordsamt) as "
                                   "WordsAmt, trantype, iif(cancel=0, '', 'CANCELLED') as CStatus, Posted from "
                                   "transactions order by docno}",
                                   {currency + QLatin1Char(' ')})
                         : db::Sql("Shape {select tranno, docno, trandate, [desc], (? & transactions.wordsamt) as "
                                   "WordsAmt, trantype, iif(cancel=0, '', 'CANCELLED') as CStatus, Posted from "
                                   "transactions where tranno= ?}",
                                   {currency + QLatin1Char(' '), args.keys.front()});
    return parent + " as ParentCmd append ({SELECT Serial, AccCode, AccName, TranNo, [Desc], Debit, Credit from "
                    "SubTransactions WHERE ((SubTransactions.Debit)<>0) OR ((SubTransactions.Credit)<>0) order by "
                    "debit desc, credit desc} as ChildCmd relate tranno to tranno) as ChildCmd";
}

bool Voucher1::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign),
                                    LedgerVoucherFrame(LedgerVoucherKind::Voucher1, ledgerVoucherDocType()),
                                    args.output);
}

void Voucher1::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &Voucher1::Show, .query = &LedgerVoucherRows,
                                                     .design = QString::fromLatin1(kDesign)});
}

bool Voucher2::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign),
                                    LedgerVoucherFrame(LedgerVoucherKind::Voucher2, ledgerVoucherDocType()),
                                    args.output);
}

void Voucher2::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &Voucher2::Show, .query = &LedgerVoucherRows,
                                                     .design = QString::fromLatin1(kDesign)});
}

} // namespace printing
