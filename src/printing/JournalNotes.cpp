#include "printing/JournalNotes.h"

namespace printing {

const PrintHeaderFrame& JournalNoteFrame()
{
    static const PrintHeaderFrame frame = VoucherFamilyFrame();
    return frame;
}

db::Sql JournalNoteRows(const app::LayoutArgs& args, documents::LedgerSide side)
{
    const QString currency = args.keys.size() > 1 ? args.keys[1].toString() : QString();
    if (args.keys.empty())
        return documents::LedgerVouchersSql(currency);
    return documents::LedgerVoucherSql(static_cast<std::int32_t>(args.keys.front().toLongLong()), currency, side);
}

void DebitNote2::Register()
{
    DocumentPrintHeader::Register(QString::fromLatin1(kName), QString::fromLatin1(kDesign), JournalNoteFrame(),
                                  [](const app::LayoutArgs& args) {
                                      return JournalNoteRows(args, documents::LedgerSide::Credits);
                                  });
}

void CreditNote2::Register()
{
    DocumentPrintHeader::Register(QString::fromLatin1(kName), QString::fromLatin1(kDesign), JournalNoteFrame(),
                                  [](const app::LayoutArgs& args) {
                                      return JournalNoteRows(args, documents::LedgerSide::Debits);
                                  });
}

} // namespace printing
