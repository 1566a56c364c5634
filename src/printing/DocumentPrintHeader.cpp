#include "printing/DocumentPrintHeader.h"

#include "app/Parent.h"
#include "documents/DocumentTypes.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <utility>
#include <exception>

namespace printing {

namespace {

forms::Form* printHeaderWindow(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (forms::ChildWindow* w : forms::childWindows())
        if (w && w->objectName() == name)
            return w;
    // A modal window that prints (the job register) is a loaded window of its own.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = qobject_cast<forms::Form*>(top);
        if (w && w->isLoaded() && w->objectName() == name)
            return w;
    }
    return nullptr;
}

void printHeaderRead(QWidget* control, const QString& name, WindowReading& reading)
{
    if (auto* picker = dynamic_cast<forms::DatePicker*>(control))
        reading.dates.insert(name, picker->value());
    else if (auto* check = dynamic_cast<forms::CheckBox*>(control))
        reading.values.insert(name, check->value());
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        reading.values.insert(name, combo->currentIndex());
        reading.texts.insert(name, combo->currentText());
    }
    else if (auto* box = qobject_cast<QLineEdit*>(control))
        reading.texts.insert(name, box->text());
    else if (auto* label = qobject_cast<QLabel*>(control))
        reading.texts.insert(name, label->text());
    else if (auto* many = dynamic_cast<forms::MultiLineTextBox*>(control))
        reading.texts.insert(name, many->text());
}

bool printHeaderHas(const std::vector<int>& numbers, int number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

void printHeaderCaption(report::Layout& rpt, const QString& control, const QString& caption)
{
    if (report::Control* c = rpt.findControl(control))
        c->setCaption(caption);
}

void printHeaderShow(report::Layout& rpt, const QString& control, bool visible)
{
    if (report::Control* c = rpt.findControl(control))
        c->setVisible(visible);
}

// The session member each company line prints.
QString printHeaderCompanyLine(const QString& line, const PrintSession& session)
{
    if (line == QLatin1String("CoName"))
        return session.BizName;
    if (line == QLatin1String("CoAdd"))
        return session.BizAdd;
    if (line == QLatin1String("CoTel"))
        return session.BizTel;
    if (line == QLatin1String("CoEMail"))
        return session.BizEMail;
    if (line == QLatin1String("CoGST"))
        return session.BizGST;
    if (line == QLatin1String("CoNTN"))
        return session.BizNTN;
    return QString();
}

// Step 1: the logo, or the company lines centred across the width of the cancelled mark. A
// file that is there but is no picture counts as no logo.
void printHeaderLogo(report::Layout& rpt, const PrintHeaderFrame& frame, const PrintSession& session)
{
    report::Control* logo = rpt.findControl(QStringLiteral("Logo"));
    const QString path = DocumentPrintHeader::LogoPath(session.CompanyID, session.folder);
    if (logo && logo->setPicture(path))
        return;
    const report::Control* mark =
        rpt.findControl(frame.centredAcross.isEmpty() ? frame.cancelled.label : frame.centredAcross);
    for (const QString& line : frame.companyLines) {
        report::Control* c = rpt.findControl(line);
        if (!c)
            continue;
        c->setLeft(0);
        if (mark)
            c->setWidth(mark->width());
        c->setAlignment(report::Align::Center);
    }
}

// The layout number and letterhead top margin of a setting.
std::pair<int, int> printHeaderSetting(LayoutSetting setting, const PrintSession& s)
{
    switch (setting) {
    case LayoutSetting::Invoice: return {s.InvoiceType, s.InvoiceTM};
    case LayoutSetting::InvoiceTax: return {s.InvoiceTypeTax, s.InvoiceTMTax};
    case LayoutSetting::Quote: return {s.QuoteType, s.QuoteTM};
    case LayoutSetting::PurchaseOrder: return {s.POType, s.POTM};
    case LayoutSetting::DeliveryChallan: return {s.DCType, s.DCTM};
    case LayoutSetting::None: break;
    }
    return {0, 0};
}

// Step 8: the company block, or its room left blank under the letterhead's top margin.
void printHeaderLetterhead(report::Layout& rpt, const PrintHeaderFrame& frame, const PrintSession& session)
{
    const auto [number, topMargin] = printHeaderSetting(frame.setting, session);
    const bool letterhead = frame.setting != LayoutSetting::None && printHeaderHas(frame.letterheadNumbers, number);
    const bool companyBlock =
        frame.setting == LayoutSetting::None || printHeaderHas(frame.companyBlockNumbers, number);
    if (!letterhead && !companyBlock)
        return;
    if (letterhead)
        rpt.setTopMargin(topMargin);
    QStringList block = frame.companyLines;
    if (frame.logo)
        block << QStringLiteral("Logo");
    block << QStringLiteral("HeadLine");
    for (const QString& control : block)
        printHeaderShow(rpt, control, companyBlock);
    if (companyBlock)
        for (const QString& line : frame.companyLines)
            printHeaderCaption(rpt, line, printHeaderCompanyLine(line, session));
}

} // namespace

QStringList PrintHeaderFrame::windowControls() const
{
    QStringList controls;
    if (!typeList.isEmpty())
        controls << typeList;
    for (const CopiedText& f : headerFields)
        controls << f.control;
    if (!dateField.control.isEmpty())
        controls << dateField.control;
    for (const CopiedText& t : totals)
        controls << t.control;
    controls << words.control << cancelled.control << additionsRead;
    controls.removeAll(QString());
    return controls;
}

WindowReading ReadDocumentWindow(const QString& window, const QStringList& controls)
{
    WindowReading reading;
    forms::Form* w = printHeaderWindow(window);
    if (!w)
        return reading;
    reading.found = true;
    for (const QString& name : controls)
        if (auto* control = w->findChild<QWidget*>(name))
            printHeaderRead(control, name, reading);
    return reading;
}

PrintSession PrintSessionOfParent()
{
    PrintSession s;
    if (!::Parent)
        return s;
    const app::Parent& p = *::Parent;
    s.CompanyID = p.CompanyID;
    s.BizName = p.BizName;
    s.BizAdd = p.BizAdd;
    s.BizTel = p.BizTel;
    s.BizEMail = p.BizEMail;
    s.BizGST = p.BizGST;
    s.BizNTN = p.BizNTN;
    s.InvoiceType = p.InvoiceType;
    s.InvoiceTM = p.InvoiceTM;
    s.InvoiceTypeTax = p.InvoiceTypeTax;
    s.InvoiceTMTax = p.InvoiceTMTax;
    s.QuoteType = p.QuoteType;
    s.QuoteTM = p.QuoteTM;
    s.POType = p.POType;
    s.POTM = p.POTM;
    s.DCType = p.DCType;
    s.DCTM = p.DCTM;
    s.CurrencySymbol = p.CurrencySymbol;
    s.UName = p.UName;
    return s;
}

PrintHeaderFrame CompanyHeaderFrame(int docType)
{
    PrintHeaderFrame f;
    f.window = QString::fromLatin1(documents::DocumentTypeOf(docType).window);
    f.logo = true;
    f.companyLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                      QStringLiteral("CoEMail")};
    return f;
}

PrintHeaderFrame VoucherFamilyFrame()
{
    PrintHeaderFrame f;
    f.companyLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel")};
    f.words = {};
    f.cancelled = {};
    f.preparerPrefix.clear();
    return f;
}

std::vector<CopiedText> PartyBlockFields()
{
    return {{QStringLiteral("PartyName"), QStringLiteral("PartyNameTxt")},
            {QStringLiteral("PartyAdd"), QStringLiteral("PartyAddress")},
            {QStringLiteral("PartyTel"), QStringLiteral("PartyTel")}};
}

std::vector<CopiedText> ReferenceFields()
{
    return {{QStringLiteral("D1Txt"), QStringLiteral("D1")},
            {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")},
            {QStringLiteral("D2Txt"), QStringLiteral("D2")},
            {QStringLiteral("D2DtTxt"), QStringLiteral("D2Dt")}};
}

QString DocumentPrintHeader::LogoPath(int companyId, const QString& folder)
{
    // The name comes from the company number alone, never from a typed text.
    if (companyId < 1 || companyId > 5)
        return QString();
    return QDir(folder).absoluteFilePath(QStringLiteral("mylogo%1.jpg").arg(companyId));
}

void DocumentPrintHeader::Open(report::Layout& rpt, const PrintHeaderFrame& frame, const WindowReading& window,
                               const PrintSession& session, const db::Recordset* rows)
{
    // 1. Logo.
    if (frame.logo)
        printHeaderLogo(rpt, frame, session);

    // 2. Service invoice.
    if (!frame.typeList.isEmpty() && window.value(frame.typeList) == 1) {
        printHeaderCaption(rpt, frame.titleLabel, frame.serviceTitle);
        for (const QString& control : frame.serviceHidden)
            printHeaderShow(rpt, control, false);
    }

    // 3. Header fields, as the window shows them; the date as "dd-mm-yyyy".
    for (const CopiedText& f : frame.headerFields) {
        const QDate picked = window.date(f.control);
        printHeaderCaption(rpt, f.label,
                           window.texts.contains(f.control) || !picked.isValid()
                               ? window.text(f.control)
                               : text::Format(picked, QStringLiteral("dd-mm-yyyy")));
    }
    if (!frame.dateField.label.isEmpty()) {
        const QDate date = window.date(frame.dateField.control);
        printHeaderCaption(rpt, frame.dateField.label,
                           date.isValid() ? text::Format(date, QStringLiteral("dd-mm-yyyy")) : QString());
    }

    // 4. Totals.
    for (const CopiedText& t : frame.totals)
        printHeaderCaption(rpt, t.label, text::Format(window.text(t.control), frame.totalsFormat));

    // 5. Amount in words, unchanged.
    if (!frame.words.label.isEmpty())
        printHeaderCaption(rpt, frame.words.label, window.text(frame.words.control));

    // 6. Cancelled mark: hidden when the box is clear, shown when ticked, else as designed. A
    // window that is not open has no mark to show.
    if (!frame.cancelled.label.isEmpty()) {
        const int cancel = window.value(frame.cancelled.control, window.found ? -1 : 0);
        if (cancel == 0 || cancel == 1)
            printHeaderShow(rpt, frame.cancelled.label, cancel == 1);
    }

    // 7. Totals captions.
    for (const FixedCaption& c : frame.captions)
        printHeaderCaption(rpt, c.label, c.text + session.CurrencySymbol);

    // 8. Letterhead switch.
    printHeaderLetterhead(rpt, frame, session);

    // 9. The layout's additions.
    if (frame.additions)
        frame.additions(rpt, window, session);

    // 10. Preparer.
    if (!frame.preparer.isEmpty())
        printHeaderCaption(rpt, frame.preparer, frame.preparerPrefix + session.UName);

    // 11. The handed rows; without them the page prints no lines.
    if (rows && rows->IsOpen())
        rpt.setDataSource(*rows);
    else
        rpt.clearDataSource();
}

void DocumentPrintHeader::Open(report::Layout& rpt, const PrintHeaderFrame& frame)
{
    const WindowReading window = ReadDocumentWindow(frame.window, frame.windowControls());
    Open(rpt, frame, window, PrintSessionOfParent(), ::Parent ? &::Parent->VoucherRst : nullptr);
}

void DocumentPrintHeader::Close()
{
    if (!::Parent)
        return;
    ::Parent->VoucherRst.Close();
    ::Parent->VoucherRst = db::Recordset();
}

bool DocumentPrintHeader::Load(report::Layout& rpt, const QString& design, const PrintHeaderFrame& frame)
{
    if (!rpt.load(design))
        return false;
    Open(rpt, frame);
    return true;
}

bool DocumentPrintHeader::Run(const QString& design, const PrintHeaderFrame& frame, app::LayoutOutput output)
{
    report::Layout rpt;
    bool loaded = false;
    try {
        loaded = Load(rpt, design, frame);
        if (loaded) {
            if (output == app::LayoutOutput::Print)
                rpt.printReport();
            else
                rpt.Show();
        }
    } catch (const std::exception&) {
        // A step that fails ends the print here; the handed rows are released below.
        loaded = true;
    }
    Close();
    return loaded;
}

void DocumentPrintHeader::Register(const QString& name, const QString& design, const PrintHeaderFrame& frame,
                                   std::function<db::Sql(const app::LayoutArgs&)> rows)
{
    app::RegisterLayout(name, {.show = [design, &frame](const app::LayoutArgs& args) { return Run(design, frame, args.output); },
                               .query = std::move(rows),
                               .design = design});
}

} // namespace printing
