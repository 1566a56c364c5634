#include "admin/PrintSettingsRules.h"

#include "documents/DocumentSteps.h"

#include "platform/text/Text.h"

#include <array>

namespace admin {

namespace {

constexpr const char* kInvoiceSizes[] = {nullptr, "A4 Size Print", "Point of Sale Invoice (80mm)",
                                         "A5 SIze Print (Half of A4 Size) Landscape",
                                         "A5 SIze Print (Half of A4 Size) Portrait"};
constexpr const char* kInvoiceTypes[] = {nullptr, "Print Discount Column", "Do Not Print DIscount Column"};
constexpr const char* kTaxTypes[] = {nullptr, "Sales Tax && Further Tax Invoice",
                                     "Commercial Invoice (Sales Tax && Further Tax)", "Sales Tax Invoice",
                                     "Commercial Invoice (Sales Tax)"};
constexpr const char* kQuoteTypes[] = {nullptr, "Print Sales Tax Columns", "Do Not Print Sales Tax Columns"};

const std::array<PrintSettingsConfig, 5> kPrintSettings = {{
    {PrintSettingsKind::Invoice, "InvoiceSettings", "Sale Invoice Settings", "Invoice Settings",
     "SELECT CompanyID, SIF, SITM from Companies Where CompanyID = ?", "SIF", "SITM", 4, kInvoiceSizes, 2,
     kInvoiceTypes},
    {PrintSettingsKind::InvoiceTax, "InvoiceSettingsTax", "Sales Tax Invoice Settings", "Sales Tax Invoice Settings",
     "SELECT CompanyID, SIFtax, SITMtax from Companies Where CompanyID = ?", "SIFtax", "SITMtax", 0, nullptr, 4,
     kTaxTypes},
    {PrintSettingsKind::Quote, "QuoteSettings", "Quotation Settings", "Quotation Settings",
     "SELECT CompanyID, QF, QTM from Companies Where CompanyID = ?", "QF", "QTM", 0, nullptr, 2, kQuoteTypes},
    {PrintSettingsKind::PurchaseOrder, "POSettings", "Purchase Order Settings", "Purchase Order Settings",
     "SELECT CompanyID, POF, POTM from Companies Where CompanyID = ?", "POF", "POTM", 0, nullptr, 0, nullptr},
    {PrintSettingsKind::DeliveryChallan, "DCSettings", "Delivery Challan Settings", "Delivery Challan Settings",
     "SELECT CompanyID, DCF, DCTM from Companies Where CompanyID = ?", "DCF", "DCTM", 0, nullptr, 0, nullptr},
}};

// The variants of the non-tax invoice, in the order a save tests them: base number, paper
// option, discount option (0: only the paper option is tested).
struct InvoiceVariant {
    int base;
    int size;
    int type;
};
constexpr InvoiceVariant kInvoiceVariants[] = {{1, 1, 1}, {2, 1, 2}, {3, 3, 0}, {4, 4, 0}, {6, 2, 1}, {7, 2, 2}};

constexpr int kLetterheadStep = 10;

} // namespace

const PrintSettingsConfig& PrintSettingsOf(PrintSettingsKind kind)
{
    return kPrintSettings[static_cast<size_t>(kind)];
}

PrintLayoutChoice PrintLayoutOptions(PrintSettingsKind kind, const QString& storedNumber)
{
    PrintLayoutChoice choice;
    switch (kind) {
    case PrintSettingsKind::Invoice:
        // The stored text is compared with the twelve numbers as texts.
        for (const InvoiceVariant& v : kInvoiceVariants)
            for (const int letterhead : {0, 1})
                if (storedNumber == QString::number(v.base + letterhead * kLetterheadStep)) {
                    choice.size = v.size;
                    choice.type = v.type == 0 ? 2 : v.type; // the A5 layouts show "Do Not Print"
                    choice.letterhead = letterhead == 1;
                }
        break;
    case PrintSettingsKind::InvoiceTax:
    case PrintSettingsKind::Quote: {
        const int n = static_cast<int>(text::Val(storedNumber));
        const int count = PrintSettingsOf(kind).typeCount;
        for (int i = 1; i <= count; ++i)
            if (n == i || n == i + kLetterheadStep)
                choice.type = i;
        choice.letterhead = n > kLetterheadStep;
        break;
    }
    case PrintSettingsKind::PurchaseOrder:
    case PrintSettingsKind::DeliveryChallan:
        choice.letterhead = storedNumber.trimmed() == QLatin1String("2");
        break;
    }
    return choice;
}

std::optional<int> ComposePrintLayout(PrintSettingsKind kind, const PrintLayoutChoice& choice)
{
    std::optional<int> base;
    switch (kind) {
    case PrintSettingsKind::Invoice:
        for (const InvoiceVariant& v : kInvoiceVariants)
            if (choice.size == v.size && (v.type == 0 || choice.type == v.type)) {
                base = v.base;
                break;
            }
        break;
    case PrintSettingsKind::InvoiceTax:
    case PrintSettingsKind::Quote:
        if (choice.type >= 1 && choice.type <= PrintSettingsOf(kind).typeCount)
            base = choice.type;
        break;
    case PrintSettingsKind::PurchaseOrder:
    case PrintSettingsKind::DeliveryChallan:
        return choice.letterhead ? 2 : 1;
    }
    if (base && choice.letterhead)
        *base += kLetterheadStep;
    return base;
}

std::optional<QString> TopMarginRefusal(const QString& marginText)
{
    if (!text::IsNumeric(marginText))
        return QString::fromLatin1(kTopMarginNotNumeric);
    const double margin = text::Val(marginText);
    if (margin < kMinTopMargin || margin > kMaxTopMargin)
        return QString::fromLatin1(kTopMarginOutOfRange);
    return std::nullopt;
}

int TopMarginValue(const QString& marginText)
{
    return text::CInt(marginText).value_or(0);
}

int TopMarginKey(qsizetype typedLength, int keyAscii)
{
    return documents::SerialBoxKey(typedLength, keyAscii, 4);
}

} // namespace admin
