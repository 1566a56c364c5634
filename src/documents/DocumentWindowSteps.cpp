#include "documents/DocumentWindowSteps.h"
#include "documents/TextColumns.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QGridLayout>

namespace documents {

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
    b.name.setMinimumWidth(forms::px(kPartyNameBoxWidth));
}

namespace {

// The layout of the lines in Parent->VoucherRst.
bool showVoucherRst(const QString& layout)
{
    if (!app::ShowLayout(layout, {})) {
        ::Parent->VoucherRst.Close();  // no layout took the lines (an unregistered one has said so)
        return false;
    }
    return true;
}

} // namespace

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
    return showVoucherRst(layout);
}

bool ShowReadLines(std::uint8_t docType, db::Recordset lines, const QString& layout)
{
    ::Parent->DocType = docType;
    ::Parent->VoucherRst.Close();
    ::Parent->VoucherRst = std::move(lines);
    return showVoucherRst(layout);
}

bool OpenLinesLayout(std::uint8_t docType, const QString& layout, report::Layout& rpt)
{
    const app::PageLayout found = app::FindLayout(layout);
    if (!found.open)
        return false;
    ::Parent->DocType = docType;
    ::Parent->VoucherRst.Close();
    return found.open(rpt, {});
}

void HandReadLines(db::Recordset& lines)
{
    ::Parent->VoucherRst.Close();
    ::Parent->VoucherRst = std::move(lines);
}

void ReleaseReadLines()
{
    ::Parent->VoucherRst.Close();
    ::Parent->VoucherRst = db::Recordset();
}

bool ShowHandOver(const PrintHandOver& handOver)
{
    return ShowSavedLines(handOver.docType, handOver.rows, handOver.layout, LinesConnection::Shape);
}

bool ShowLedgerVoucher(std::uint8_t docType, std::int32_t tranNo)
{
    return ShowHandOver({docType, QStringLiteral("Voucher2"), LedgerVoucherSql(tranNo, ::Parent->CurrencyName)});
}

void ShowLinkedDate(const std::optional<LinkedDocument>& linked, const QString& reference, forms::DatePicker& date)
{
    if (!linked)
        return;
    if (const std::optional<QDate> found = LinkedDocumentDate(*linked, reference, DocumentSessionOf(*::Parent)))
        date.setValue(*found);
}

PickListValue PickOf(const forms::DataCombo& list)
{
    PickListValue v;
    v.text = list.text();
    v.matchesEntry = list.matchedWithList();
    v.boundId = list.boundText().toLongLong();
    return v;
}

void OpenHeaderList(db::Recordset& rows, forms::DataCombo& list, HeaderList which)
{
    struct Source {
        const char* sql;
        const char* shown;
        const char* bound;
    };
    static constexpr Source kSources[] = {
        {"select Jobid, (JobNo & ' (' & JobDesc &')') as Job from jobs where status=no order by jobno", "Job", "Jobid"},
        {"Select Empid, EmpName from Employees where status=no order by empname", "EmpName", "Empid"},
        {"Select Locationid, LocationName from StockLocation order by LocationName", "LocationName", "Locationid"},
    };
    const Source& source = kSources[static_cast<int>(which)];
    (void)rows.TryOpen(db::Sql(source.sql), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    list.setRowSource(rows);
    list.setListField(QString::fromLatin1(source.shown));
    list.setBoundColumn(QString::fromLatin1(source.bound));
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
        if (boxes.addressLines)
            boxes.addressLines->setText(QString());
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
    if (boxes.addressLines)
        boxes.addressLines->setText(found.address);
    show(boxes.phone, found.phone);
    show(boxes.salesTaxNo, found.text(QStringLiteral("SalesTaxRegnNo")));
    show(boxes.ntn, found.text(QStringLiteral("NTN")));
    show(boxes.creditTerms, found.text(QStringLiteral("CreditTerms")));
    show(boxes.contact, found.text(QStringLiteral("Contact")));
    return found;
}

Ask MsgBoxAsk()
{
    return [](const QString& text, const QString& title) {
        return forms::MsgBox(text, forms::vbYesNo, title) == forms::vbYes ? Answer::Yes : Answer::No;
    };
}

void StoreDefaultTerms(DefaultTermsOf window, const QString& terms)
{
    if (!SetDefaultTerms(window, ::Parent->CompanyID, terms))
        forms::MsgBox(QString::fromLatin1(kDefaultTermsFailedText), forms::vbInformation,
                      QString::fromLatin1(kCannotSaveTitle));
}

} // namespace documents
