#include "admin/CompanyWindows.h"

#include "admin/AdminWindows.h"
#include "app/Parent.h"
#include "app/SessionRules.h"

#include "platform/forms/Handlers.h"

namespace admin {

namespace {

// The boxes' columns and lengths, by index, as the row is written.
struct InfoField {
    const char* column;
    const char* caption;
    int maxLength;
};
constexpr InfoField kInfoFields[9] = {
    {"name", nullptr, 100},  // the caption is the window's own
    {"address", "Address", 150},
    {"telephones", "Phone(s)", 100},
    {"fax", "Fax", 100},
    {"website", "Website", 100},
    {"email", "E-Mail", 100},
    {"ntn", "N.T.N.", 100},
    {"salestaxreg", "G.S.T. Regn. No.", 100},
    {"description", "Deals In", 200},
};
// The tab order of the boxes.
constexpr int kTabOrder[9] = {0, 1, 2, 3, 5, 4, 7, 6, 8};

} // namespace

// ---- What both windows do -------------------------------------------------------------------

CompanyDetails::CompanyDetails(const char* objectName, const char* caption, const char* heading,
                               const char* nameCaption, QWidget* parent)
    : ModalWindow(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(caption));
    TitleLbl.setCaption(QString::fromLatin1(heading));
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    for (int i = 0; i < 9; ++i) {
        const InfoField& f = kInfoFields[i];
        InfoLbl[static_cast<size_t>(i)].setCaption(QString::fromLatin1(f.caption ? f.caption : nameCaption));
        forms::TextBox& box = Info[static_cast<size_t>(i)];
        box.setMaxLength(f.maxLength);
        box.setDataSource(CoInfo);
        box.setDataField(QString::fromLatin1(f.column));
    }
    Info[0].setFontBold(true);
}

void CompanyDetails::placeControls(forms::Cell beside, std::initializer_list<forms::Cell> below)
{
    forms::GridRows boxes({.hSpacing = 120, .vSpacing = 60});
    for (const int i : kTabOrder) {
        boxes.row({forms::Named(InfoLbl[static_cast<size_t>(i)], "InfoLbl", i),
                   forms::Named(Info[static_cast<size_t>(i)], "Info", i)});
    }
    for (const forms::Cell& cell : below)
        boxes.row({forms::skip(), cell});
    boxes.stretchColumns({1});
    boxes.layout()->setRowStretch(boxes.rowCount(), 1);

    forms::GridRows window(*this, forms::kStyleSpacing);
    window.row({forms::span(NAMED(TitleLbl), 2)});
    window.row({beside, forms::Cell(boxes.layout())});
    window.row({forms::span(forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)}), 2)});
    window.stretchColumns({1});
    window.layout()->setRowStretch(1, 1);
    QList<QWidget*> order;
    for (const int i : kTabOrder)
        order << &Info[static_cast<size_t>(i)];
    forms::tabOrder(order);
}

void CompanyDetails::Info_GotFocus(int index)
{
    if (index >= 0 && index < 9)
        Info[static_cast<size_t>(index)].selectWhole();
}

db::Status CompanyDetails::writeDetails(const QStringList& moreColumns, const db::Params& moreValues)
{
    QStringList columns;
    db::Params values;
    for (int i = 0; i < 9; ++i) {
        columns << QString::fromLatin1(kInfoFields[i].column);
        values.push_back(Info[static_cast<size_t>(i)].text());
    }
    columns << moreColumns;
    values.insert(values.end(), moreValues.begin(), moreValues.end());
    return CoInfo.recordset().TryUpdate(columns, values);
}

void CompanyDetails::Form_Unload(bool& /*cancel*/)
{
    // What was typed goes with the rows: closing never writes.
    CoInfo.close();
}

// ---- My Company -------------------------------------------------------------------------------

CompanyInfo::CompanyInfo(QWidget* parent)
    : CompanyDetails("CompanyInfo", "Company Setup", "My Company", "Business Name", parent)
{
    setClientSizeTwips(7800, 5400);
    placeControls(forms::Cell(), {});
    forms::ConnectHandlers(this);
}

void CompanyInfo::Form_Load()
{
    placeAt(0, 0);
    CoInfo.setRecordSource(db::Sql("Select * from companies where CompanyID = ?",
                                   {::Parent ? ::Parent->CompanyID : 0}));
    (void)CoInfo.tryRefresh();
}

void CompanyInfo::SaveBttn_Click()
{
    const db::Status s = writeDetails();
    if (!s) {
        TellChangeNotSaved(s);
        return;
    }
    // The row is stored: from here on every printout carries the new details.
    if (::Parent)
        app::SetCompanyLines(*::Parent, app::MakeCompanyHeader(Info[0].text(), Info[1].text(), Info[2].text(),
                                                               Info[3].text(), Info[5].text(), Info[7].text(),
                                                               Info[6].text()));
    unload();
}

void CompanyInfo::CancelBttn_Click()
{
    (void)CoInfo.tryRefresh();
    unload();
}

// ---- The register -------------------------------------------------------------------------------

Companies::Companies(QWidget* parent)
    : CompanyDetails("Companies", "List of Companies", "Companies", "Company Name", parent)
{
    setClientSizeTwips(10200, 5700);
    CoInfo.setRecordSource(db::Sql("select * from companies"));
    placeControls(forms::vbox({NAMED(CoListLbl), forms::stretch(NAMED(CoList))}), {NAMED(StatusOpt)});
    forms::nameHidden(*this, {NAMED(CompID)});
    CoList.setMinimumWidth(forms::px(2700));

    CoList.setRowSource(CoInfo);
    CoList.setListField(QStringLiteral("Name"));
    CoList.setBoundColumn(QStringLiteral("CompanyID"));
    CoList.followRowOf(CoInfo, QStringLiteral("CompanyID"));
    CompID.setDataSource(CoInfo);
    CompID.setDataField(QStringLiteral("CompanyID"));
    StatusOpt.setDataSource(CoInfo);
    StatusOpt.setDataField(QStringLiteral("Active"));
    forms::ConnectHandlers(this);
}

void Companies::Form_Load()
{
    placeAt(0, 0);
    (void)CoInfo.tryRefresh();
    CompID_Change();
}

void Companies::CoList_Click()
{
    // Choosing another company drops what was typed into the one left.
    forms::MoveToChosen(CoList, CoInfo, QStringLiteral("CompanyID"), forms::DropPendingEdits);
}

void Companies::CompID_Change()
{
    // The company one is logged into can never be marked inactive here.
    const bool current = ::Parent && !CompID.text().isEmpty() && CompID.text().toInt() == ::Parent->CompanyID;
    StatusOpt.setEnabled(!current);
}

void Companies::SaveBttn_Click()
{
    // The session is not touched, also for the current company's row.
    const db::Status s = writeDetails({QStringLiteral("active")},
                                      {db::Value(StatusOpt.value() != forms::CheckBox::vbUnchecked)});
    if (!s)
        TellChangeNotSaved(s);
}

void Companies::CancelBttn_Click()
{
    (void)CoInfo.tryRefresh();
}

} // namespace admin
