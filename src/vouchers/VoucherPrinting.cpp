#include "vouchers/VoucherPrinting.h"

#include "documents/DocumentTypes.h"

namespace vouchers {

std::optional<documents::PrintHandOver> VoucherPrintHandOver(VoucherType type, std::uint8_t afterSave,
                                                             VoucherKind kind, std::int32_t printTranNo,
                                                             const QString& currencyName)
{
    const VoucherRules& r = RulesOf(type);
    const auto docType = static_cast<std::uint8_t>(r.tranType);
    if (afterSave == 1 && kind == VoucherKind::Party)
        return documents::PrintHandOver{docType, QString::fromLatin1(kPartyNoteLayout),
                                        documents::PartyNoteSql(printTranNo, currencyName, r.noteBank)};
    if (afterSave == 1)
        return documents::PrintHandOver{docType, QString::fromLatin1(kPettyNoteLayout),
                                        documents::PettyNoteSql(printTranNo, currencyName, r.noteBank, r.receipt)};
    if (afterSave == 2)
        return documents::PrintHandOver{docType, QString::fromLatin1(kVoucherLayout),
                                        documents::LedgerVoucherSql(printTranNo, currencyName)};
    return std::nullopt;
}

std::optional<documents::PrintHandOver> JournalPrintHandOver(std::uint8_t afterSave, std::int32_t printTranNo,
                                                             const QString& currencyName)
{
    struct Print {
        const char* layout;
        documents::LedgerSide side;
    };
    static constexpr Print kPrints[] = {{kVoucherLayout, documents::LedgerSide::Both},
                                        {kDebitNoteLayout, documents::LedgerSide::Credits},
                                        {kCreditNoteLayout, documents::LedgerSide::Debits}};
    if (afterSave < 1 || afterSave > 3)
        return std::nullopt;
    const Print& p = kPrints[afterSave - 1];
    return documents::PrintHandOver{static_cast<std::uint8_t>(kJournalType), QString::fromLatin1(p.layout),
                                    documents::LedgerVoucherSql(printTranNo, currencyName, p.side)};
}

std::optional<documents::LinkedDocument> JournalLinkedDocument(AgingChoice choice)
{
    switch (choice) {
    case AgingChoice::Payable:
        return documents::LinkedDocument{.types = {documents::kPurchaseBillType, documents::kPurchaseBillSimpleType}};
    case AgingChoice::Receivable:
        return documents::LinkedDocument{.types = {documents::kSaleInvoiceType, documents::kSimpleInvoiceType}};
    case AgingChoice::None:
        break;
    }
    return std::nullopt;
}

} // namespace vouchers
