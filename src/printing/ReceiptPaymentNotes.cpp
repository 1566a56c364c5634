#include "printing/ReceiptPaymentNotes.h"

#include "app/Parent.h"
#include "documents/PrintHandOver.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

namespace printing {

namespace {

const char* const kNoteAmountLabels[6] = {"Amt2", "Amt3", "Amt4", "Amt5", "Amt6", "Amt7"};
const char* const kNoteCaptionLabels[6] = {"ITLbl", "FTLbl", "SLbl", "AdvLbl", "DiscLbl", "TLbl"};

void noteCaption(report::Layout& rpt, const QString& control, const QString& caption)
{
    if (report::Control* c = rpt.findControl(control))
        c->setCaption(caption);
}

bool noteIsReceipt(int docType) { return docType == 38 || docType == 39; }
bool noteIsPayment(int docType) { return docType == 28 || docType == 29; }

// Step by document type, shared by both notes: the preview's title, the title and captions.
void noteTitles(report::Layout& rpt, int docType)
{
    if (!noteIsReceipt(docType) && !noteIsPayment(docType))
        return;
    const bool receipt = noteIsReceipt(docType);
    rpt.setCaption(NoteTitle(docType));
    noteCaption(rpt, QStringLiteral("VLabel"), NoteTitle(docType));
    noteCaption(rpt, QStringLiteral("PartyName"), receipt ? QStringLiteral("Received From:") : QStringLiteral("Payment To:"));
    noteCaption(rpt, QStringLiteral("NatureLbl"), receipt ? QStringLiteral("Receipt Type:") : QStringLiteral("Payment Type:"));
}

PrintHeaderFrame noteFrame()
{
    return VoucherFamilyFrame();
}

int noteDocType() { return ::Parent ? static_cast<int>(::Parent->DocType) : 0; }

} // namespace

NoteDeductions ReadNoteDeductions(db::Recordset& row)
{
    NoteDeductions n;
    if (!row.IsOpen() || row.EOF())
        return n;
    const char* const fields[5] = {"carriage", "tax2", "tax1", "additionaltax", "discount"};
    for (int i = 0; i < 5; ++i)
        n.deductions[static_cast<size_t>(i)] = row.Fields(QString::fromLatin1(fields[i])).value().toDouble();
    n.total = row.Fields(QStringLiteral("tramount")).value().toDouble();
    n.received = row.Fields(QStringLiteral("received")).value().toDouble();
    return n;
}

std::array<NoteRow, 6> CloseUpNoteRows(const NoteDeductions& amounts, int firstTop, const std::array<int, 6>& heights)
{
    std::array<NoteRow, 6> rows;
    int top = firstTop;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].top = top;
        rows[i].height = heights[i];
        if (i < amounts.deductions.size() && db::money::Compare(amounts.deductions[i], 0) == 0) {
            rows[i].visible = false;
            rows[i].height = 0;
        }
        top += rows[i].height;
    }
    if (db::money::Compare(amounts.total, amounts.received) == 0)
        rows[5].visible = false;
    return rows;
}

QString NoteTitle(int docType)
{
    if (noteIsReceipt(docType))
        return QStringLiteral("RECEIPT NOTE");
    if (noteIsPayment(docType))
        return QStringLiteral("PAYMENT NOTE");
    return QString();
}

PrintHeaderFrame RecPayFrame(int docType, const NoteDeductions& amounts)
{
    PrintHeaderFrame f = noteFrame();
    f.captions = {{QStringLiteral("ITLbl"), QStringLiteral("With-holding Tax Deducted ")},
                  {QStringLiteral("FTLbl"), QStringLiteral("Flood Tax Deducted ")},
                  {QStringLiteral("SLbl"), QStringLiteral("Sales Tax Deducted ")},
                  {QStringLiteral("AdvLbl"), QStringLiteral("Advance Adjusted ")},
                  {QStringLiteral("DiscLbl"), QStringLiteral("Discount ")},
                  {QStringLiteral("TLbl"), QStringLiteral("Total ")}};
    f.additions = [docType, amounts](report::Layout& rpt, const WindowReading&, const PrintSession& session) {
        noteTitles(rpt, docType);
        if (noteIsReceipt(docType) || noteIsPayment(docType))
            noteCaption(rpt, QStringLiteral("AmtLbl"),
                        (noteIsReceipt(docType) ? QStringLiteral("Amount Received ") : QStringLiteral("Amount Paid ")) +
                            session.CurrencySymbol);
        // The rows close up under the first row's place, each pair (caption, amount) apart.
        report::Control* firstAmount = rpt.findControl(QString::fromLatin1(kNoteAmountLabels[0]));
        report::Control* firstCaption = rpt.findControl(QString::fromLatin1(kNoteCaptionLabels[0]));
        if (!firstAmount || !firstCaption)
            return;
        std::array<int, 6> heights{};
        for (size_t i = 0; i < heights.size(); ++i)
            if (const report::Control* c = rpt.findControl(QString::fromLatin1(kNoteAmountLabels[i])))
                heights[i] = c->height();
        const std::array<NoteRow, 6> amountRows = CloseUpNoteRows(amounts, firstAmount->top(), heights);
        const std::array<NoteRow, 6> captionRows = CloseUpNoteRows(amounts, firstCaption->top(), heights);
        for (size_t i = 0; i < amountRows.size(); ++i) {
            for (const auto& [name, row] : {std::pair{kNoteAmountLabels[i], amountRows[i]},
                                            std::pair{kNoteCaptionLabels[i], captionRows[i]}}) {
                report::Control* c = rpt.findControl(QString::fromLatin1(name));
                if (!c)
                    continue;
                c->setTop(row.top);
                c->setHeight(row.height);
                c->setVisible(row.visible);
            }
        }
    };
    return f;
}

PrintHeaderFrame RecPayPettyFrame(int docType)
{
    PrintHeaderFrame f = noteFrame();
    f.captions = {{QStringLiteral("AmtLbl"), QStringLiteral("Amount ")}, {QStringLiteral("TLbl"), QStringLiteral("Total ")}};
    f.additions = [docType](report::Layout& rpt, const WindowReading&, const PrintSession&) { noteTitles(rpt, docType); };
    return f;
}

db::Sql RecPayRows(const app::LayoutArgs& args)
{
    const std::int32_t tranNo = args.keys.empty() ? 0 : static_cast<std::int32_t>(args.keys.front().toLongLong());
    const QString currency = args.keys.size() > 1 ? args.keys[1].toString() : QString();
    return documents::PartyNoteSql(tranNo, currency, documents::NoteBankColumn::Text4);
}

db::Sql RecPayPettyRows(const app::LayoutArgs& args)
{
    const QString currency = args.keys.size() > 1 ? args.keys[1].toString() : QString();
    const bool credits = args.keys.size() > 2 && args.keys[2].toBool();
    // Without keys every document, by serial number (the rows the layout-design check reads).
    if (args.keys.empty())
        return documents::PettyNotesSql(currency, documents::NoteBankColumn::Text4, credits);
    return documents::PettyNoteSql(static_cast<std::int32_t>(args.keys.front().toLongLong()), currency,
                                   documents::NoteBankColumn::Text4, credits);
}

bool RecPay::Show(const app::LayoutArgs& args)
{
    const NoteDeductions amounts = ::Parent ? ReadNoteDeductions(::Parent->VoucherRst) : NoteDeductions{};
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign), RecPayFrame(noteDocType(), amounts), args.output);
}

void RecPay::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &RecPay::Show, .query = &RecPayRows, .design = QString::fromLatin1(kDesign)});
}

bool RecPayPetty::Show(const app::LayoutArgs& args)
{
    return DocumentPrintHeader::Run(QString::fromLatin1(kDesign), RecPayPettyFrame(noteDocType()), args.output);
}

void RecPayPetty::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &RecPayPetty::Show, .query = &RecPayPettyRows,
                                                     .design = QString::fromLatin1(kDesign)});
}

} // namespace printing
