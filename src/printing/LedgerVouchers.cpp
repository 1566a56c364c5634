#include "printing/LedgerVouchers.h"

#include "app/Parent.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentTypes.h"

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
    case documents::kCashPaymentType: return QStringLiteral("CASH PAYMENT VOUCHER");
    case documents::kBankPaymentType: return QStringLiteral("BANK PAYMENT VOUCHER");
    case documents::kCashReceiptType: return QStringLiteral("CASH RECEIPT VOUCHER");
    case documents::kBankReceiptType: return QStringLiteral("BANK RECEIPT VOUCHER");
    case documents::kJournalType: return QStringLiteral("GENERAL JOURNAL VOUCHER");
    default: return QString();
    }
}

QString Voucher1SignatureCaption(int docType)
{
    switch (docType) {
    case documents::kBankPaymentType:
    case documents::kCashPaymentType:
    case documents::kBankReceiptType:
    case documents::kCashReceiptType: return QStringLiteral("Received By");
    default: return QStringLiteral("Checked By");
    }
}

QString Voucher2Title(int docType)
{
    switch (docType) {
    case documents::kPurchaseBillType:
    case documents::kPurchaseBillSimpleType: return QStringLiteral("PURCHASE VOUCHER");
    case documents::kPurchaseReturnType: return QStringLiteral("PURCHASE RETURN VOUCHER");
    case documents::kSaleInvoiceType:
    case documents::kSimpleInvoiceType: return QStringLiteral("SALE VOUCHER");
    case documents::kSaleReturnType: return QStringLiteral("SALE RETURN VOUCHER");
    case documents::kProductionType:
    case documents::kProductionNoteType: return QStringLiteral("PRODUCTION VOUCHER");
    case documents::kAddInventoryType: return QStringLiteral("ADD INVENTORY ADJUSTMENT VOUCHER");
    case documents::kReduceInventoryType: return QStringLiteral("REDUCE INVENTORY ADJUSTMENT VOUCHER");
    case documents::kMaterialIssueType: return QStringLiteral("MATERIAL ISSUE VOUCHER");
    default: return QString();
    }
}

PrintHeaderFrame LedgerVoucherFrame(LedgerVoucherKind kind, int docType)
{
    PrintHeaderFrame f = VoucherFamilyFrame();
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
    if (!args.keys.empty())
        return documents::LedgerVoucherSql(static_cast<std::int32_t>(args.keys.front().toLongLong()), currency);
    return documents::LedgerVouchersSql(currency);
}

bool Voucher1::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign),
                                    LedgerVoucherFrame(LedgerVoucherKind::Voucher1, ledgerVoucherDocType()),
                                    args.output);
}

bool Voucher1::Open(report::Layout& rpt, const app::LayoutArgs&)
{
    return DocumentPrintHeader::Load(rpt, QString::fromLatin1(kDesign),
                                     LedgerVoucherFrame(LedgerVoucherKind::Voucher1, ledgerVoucherDocType()));
}

void Voucher1::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &Voucher1::Show, .query = &LedgerVoucherRows,
                                                     .design = QString::fromLatin1(kDesign), .open = &Voucher1::Open});
}

bool Voucher2::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign),
                                    LedgerVoucherFrame(LedgerVoucherKind::Voucher2, ledgerVoucherDocType()),
                                    args.output);
}

bool Voucher2::Open(report::Layout& rpt, const app::LayoutArgs&)
{
    return DocumentPrintHeader::Load(rpt, QString::fromLatin1(kDesign),
                                     LedgerVoucherFrame(LedgerVoucherKind::Voucher2, ledgerVoucherDocType()));
}

void Voucher2::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &Voucher2::Show, .query = &LedgerVoucherRows,
                                                     .design = QString::fromLatin1(kDesign), .open = &Voucher2::Open});
}

} // namespace printing
