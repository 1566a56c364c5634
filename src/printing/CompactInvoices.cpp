#include "printing/CompactInvoices.h"

#include "printing/CompactInvoiceRules.h"
#include "printing/SalesTaxInvoices.h"

#include "platform/text/Text.h"

namespace printing {

namespace {

enum class CompactKind { HalfSheet, Narrow, PointOfSale };

constexpr int kPreparerGap = 144;  // Invoice6: the printed-by line under the last shown row

struct CompactFormats {
    QString discount;  // T1: a positive discount in parentheses
    QString amounts;   // T3 and T4
};

CompactFormats compactFormats(CompactKind kind)
{
    if (kind == CompactKind::HalfSheet)
        return {QStringLiteral("(#,##0.00); #,##0.00"), QStringLiteral("#,##0.00; (#,##0.00)")};
    return {QStringLiteral("(0.00); 0.00"), QStringLiteral("0.00; (0.00)")};
}

void compactCaption(report::Layout& rpt, const char* control, const QString& caption)
{
    if (report::Control* c = rpt.findControl(QLatin1String(control)))
        c->setCaption(caption);
}

// Applies the collapse to one column of the block: its Discount, Carriage and Net Total controls.
void compactCollapseColumn(report::Layout& rpt, const CompactTotalsInput& in, const char* discount,
                           const char* carriage, const char* net)
{
    report::Control* d = rpt.findControl(QLatin1String(discount));
    report::Control* c = rpt.findControl(QLatin1String(carriage));
    report::Control* n = rpt.findControl(QLatin1String(net));
    if (!d || !c || !n)
        return;
    const CompactTotalsRows rows = CollapseCompactTotals(in, d->top(), d->height(), c->height(), n->height());
    const auto apply = [](report::Control* control, const CompactTotalsRow& row) {
        control->setTop(row.top);
        control->setHeight(row.height);
        if (!row.shown)
            control->setVisible(false);
    };
    apply(d, rows.discount);
    apply(c, rows.carriage);
    apply(n, rows.net);
}

void compactAdditions(CompactKind kind, report::Layout& rpt, const WindowReading& window,
                      const PrintSession& session)
{
    // The company lines of Invoice02 are filled whatever the number (Invoice6's by the frame).
    if (kind == CompactKind::Narrow) {
        compactCaption(rpt, "CoName", session.BizName);
        compactCaption(rpt, "CoAdd", session.BizAdd);
        compactCaption(rpt, "CoTel", session.BizTel);
    }
    const CompactTotalsInput in{
        .discounts = text::Val(window.text(QStringLiteral("Disc"))) + text::Val(window.text(QStringLiteral("Discount"))),
        .carriage = text::Val(window.text(QStringLiteral("Carriage"))),
        .netTotal = text::Val(window.text(QStringLiteral("NetTotal"))),
        .grossSum = text::Val(window.text(QStringLiteral("GrTot")))};
    const CompactFormats formats = compactFormats(kind);
    compactCaption(rpt, "T1", text::Format(in.discounts, formats.discount));
    compactCaption(rpt, "T3", text::Format(window.text(QStringLiteral("Carriage")), formats.amounts));
    compactCaption(rpt, "T4", text::Format(window.text(QStringLiteral("NetTotal")), formats.amounts));

    compactCollapseColumn(rpt, in, "T1", "T3", "T4");
    compactCollapseColumn(rpt, in, "TLbl1", "TLbl3", "TLbl4");
    if (kind == CompactKind::PointOfSale) {
        report::Control* t4 = rpt.findControl(QStringLiteral("T4"));
        report::Control* by = rpt.findControl(QStringLiteral("PrintByLbl"));
        if (t4 && by)
            by->setTop(t4->top() + t4->height() + kPreparerGap);
    }
}

PrintHeaderFrame compactFrame(CompactKind kind)
{
    PrintHeaderFrame f;
    f.window = QString::fromLatin1(kNonTaxInvoiceRow.window);
    f.logo = false;
    f.companyLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel")};
    switch (kind) {
    case CompactKind::HalfSheet:
        f.setting = LayoutSetting::Invoice;
        f.companyBlockNumbers = {3};
        f.letterheadNumbers = {13};
        f.typeList = QStringLiteral("InvTypeList");
        f.serviceTitle = QStringLiteral("SERVICE INVOICE");
        f.serviceHidden = {QStringLiteral("Label3"), QStringLiteral("Lbl5"), QStringLiteral("Text29"),
                           QStringLiteral("Text37"), QStringLiteral("Text30")};
        break;
    case CompactKind::Narrow:
        f.setting = LayoutSetting::Invoice;
        f.companyBlockNumbers = {4};
        f.letterheadNumbers = {14};
        break;
    case CompactKind::PointOfSale:
        f.setting = LayoutSetting::None;
        break;
    }
    f.headerFields = {{QStringLiteral("DocNo"), QStringLiteral("DocNo")},
                      {QStringLiteral("PartyName"), QStringLiteral("PartyNameTxt")}};
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    // The Totals value is the window's total on the half sheets; the roll sums its lines.
    if (kind != CompactKind::PointOfSale)
        f.totals = {{QStringLiteral("T"), QStringLiteral("GTotal")}};
    f.totalsFormat = QStringLiteral("#,##0.00; (#,##0.00)");
    if (kind == CompactKind::PointOfSale)
        f.words = {};
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
                  {QStringLiteral("TLbl1"), QStringLiteral("Discount  ")},
                  {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
                  {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")}};
    f.additions = [kind](report::Layout& rpt, const WindowReading& window, const PrintSession& session) {
        compactAdditions(kind, rpt, window, session);
    };
    f.additionsRead = {QStringLiteral("Disc"), QStringLiteral("Discount"), QStringLiteral("Carriage"),
                       QStringLiteral("NetTotal"), QStringLiteral("GrTot")};
    return f;
}

} // namespace

const PrintHeaderFrame& HalfSheetInvoiceFrame()
{
    static const PrintHeaderFrame frame = compactFrame(CompactKind::HalfSheet);
    return frame;
}

const PrintHeaderFrame& NarrowInvoiceFrame()
{
    static const PrintHeaderFrame frame = compactFrame(CompactKind::Narrow);
    return frame;
}

const PrintHeaderFrame& PointOfSaleInvoiceFrame()
{
    static const PrintHeaderFrame frame = compactFrame(CompactKind::PointOfSale);
    return frame;
}

void RegisterCompactInvoices()
{
    DocumentPrintHeader::Register(QString::fromLatin1(Invoice01::kName), QString::fromLatin1(Invoice01::kDesign),
                                  HalfSheetInvoiceFrame(), &SalesTaxInvoiceLines);
    DocumentPrintHeader::Register(QString::fromLatin1(Invoice02::kName), QString::fromLatin1(Invoice02::kDesign),
                                  NarrowInvoiceFrame(), &SalesTaxInvoiceLines);
    DocumentPrintHeader::Register(QString::fromLatin1(Invoice6::kName), QString::fromLatin1(Invoice6::kDesign),
                                  PointOfSaleInvoiceFrame(), &SalesTaxInvoiceLines);
}

} // namespace printing
