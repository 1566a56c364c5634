#include "finders/FindDialog.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/Text.h"

#include <QHeaderView>
#include <QPalette>

namespace finders {

using forms::BusyPointer;
using forms::MsgBox;
using forms::TextBox;
using forms::setGeometryTwips;
using forms::vbFormCode;
using forms::vbInformation;
using forms::vbOKOnly;

namespace {

constexpr int kFindEnterKey = 13;

void findFill(QWidget& w, int grey)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor(grey, grey, grey));
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

void findTextColour(QWidget& w, int grey)
{
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, QColor(grey, grey, grey));
    p.setColor(QPalette::Text, QColor(grey, grey, grey));
    w.setPalette(p);
}

void findItalic(QWidget& w, bool bold = false, double points = 0)
{
    QFont f = w.font();
    f.setItalic(true);
    f.setBold(bold);
    if (points > 0)
        f.setPointSizeF(points);
    w.setFont(f);
}

} // namespace

FindDialog::FindDialog(const FindSetup& setup, QWidget* parent) : ModalWindow(parent), setup_(setup)
{
    setObjectName(QString::fromLatin1(setup_.objectName));
    setWindowTitle(setup_.caption);
    setClientSizeTwips(14880, 9525);
    findFill(*this, 245);

    name(Shape1, "Shape1", this);
    name(Shape2, "Shape2", this);
    name(Label2, "Label2", this);
    nameArray(Label1, "Label1", this);
    name(ColList, "ColList", this);
    name(ValueBox, "ValueBox", this);
    name(TrDate, "TrDate", this);
    name(FindBttn, "FindBttn", this);
    name(RefBttn, "RefBttn", this);
    name(Label3, "Label3", this);
    name(TranGrid, "TranGrid", this);
    name(Picture1, "Picture1", this);
    nameArray(TrLbl, "TrLbl", &Picture1);
    name(ChqBank, "ChqBank", &Picture1);
    name(Text2, "Text2", &Picture1);
    name(Text1, "Text1", &Picture1);
    name(Text3, "Text3", &Picture1);
    name(TranNo, "TranNo", this);
    placeControls();

    Label2.setCaption(QString::fromLatin1(setup_.title));
    Label1[0].setCaption(QStringLiteral("Find"));
    Label1[1].setCaption(QStringLiteral("Value"));
    TrLbl[3].setCaption(QStringLiteral("Added By User"));
    TrLbl[1].setCaption(QStringLiteral("On "));
    TrLbl[0].setCaption(QStringLiteral("Edited By User"));
    TrLbl[2].setCaption(QStringLiteral("On "));

    for (const FindChoice& choice : setup_.choices)
        ColList.AddItem(choice.entry);
    ValueBox.setMaxLength(250);
    TrDate.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    TrDate.setVisible(false);
    TranNo.setVisible(false);

    TranGrid.setColumns(setup_.columns);
    for (int i = 0; i < TranGrid.columnCount(); ++i)
        TranGrid.column(i).setLocked(true);
    TranGrid.setAllowUpdate(false);
    TranGrid.setAllowDelete(false);
    TranGrid.setDataSource(TranRst);
    TranNo.setDataSource(TranRst);
    TranNo.setDataField(QStringLiteral("TranNo"));
    const std::array<std::pair<TextBox*, const char*>, 4> band{
        {{&ChqBank, "Users.UserName"}, {&Text2, "TimeAdded"}, {&Text1, "Users_1.UserName"}, {&Text3, "TimeEdited"}}};
    for (const auto& [box, field] : band) {
        box->setLocked(true);
        box->setDataSource(TranRst);
        box->setDataField(QString::fromLatin1(field));
    }

    // The grid first, so that Enter opens the first row at once.
    setTabOrder(&TranGrid, &ColList);
    setTabOrder(&ColList, &ValueBox);
    setTabOrder(&ValueBox, &TrDate);
    setTabOrder(&TrDate, &FindBttn);
    setTabOrder(&FindBttn, &RefBttn);

    ConnectHandlers(this);
}

FindDialog::~FindDialog() = default;

void FindDialog::placeControls()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9);
    setFont(arial);
    arial.setPointSizeF(8.25);
    TranGrid.setFont(arial);
    arial.setItalic(true);
    TranGrid.horizontalHeader()->setFont(arial);
    findFill(Shape1, 224);
    setGeometryTwips(Shape1, 0, 0, 14900, 735);
    findFill(Shape2, 64);
    setGeometryTwips(Shape2, 360, 240, 4455, 375);
    findFill(Label2, 192);
    findTextColour(Label2, 64);
    Label2.setAlignment(Qt::AlignCenter);
    findItalic(Label2, true, 14.25);
    setGeometryTwips(Label2, 240, 120, 4455, 375);
    for (forms::Label& l : Label1) {
        l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        findItalic(l, true);
    }
    setGeometryTwips(Label1[0], 6000, 210, 495, 255);
    setGeometryTwips(ColList, 6600, 180, 2535, 345);
    setGeometryTwips(Label1[1], 9240, 210, 615, 255);
    setGeometryTwips(ValueBox, 9960, 180, 2895, 345);
    setGeometryTwips(TrDate, 9960, 180, 2895, 345);
    FindBttn.setFontSize(8.25);
    RefBttn.setFontSize(8.25);
    setGeometryTwips(FindBttn, 12960, 180, 855, 345);
    setGeometryTwips(RefBttn, 13800, 180, 855, 345);
    findTextColour(Label3, 64);
    findItalic(Label3);
    setGeometryTwips(Label3, 360, 840, 7815, 255);
    setGeometryTwips(TranGrid, 0, 1080, 14880, 7785);
    findFill(Picture1, 224);
    setGeometryTwips(Picture1, 0, 8880, 14880, 630);
    for (forms::Label& l : TrLbl) {
        findTextColour(l, 64);
        findItalic(l);
    }
    setGeometryTwips(TrLbl[3], 240, 150, 1335, 285);
    setGeometryTwips(ChqBank, 1560, 120, 2640, 345);
    setGeometryTwips(TrLbl[1], 4320, 150, 375, 285);
    setGeometryTwips(Text2, 4680, 120, 2520, 345);
    setGeometryTwips(TrLbl[0], 7680, 150, 1335, 285);
    setGeometryTwips(Text1, 9000, 120, 2640, 345);
    setGeometryTwips(TrLbl[2], 11760, 150, 375, 285);
    setGeometryTwips(Text3, 12120, 120, 2520, 345);
    setGeometryTwips(TranNo, 14640, 0, 255, 285);
}

// ---- Opening and closing ------------------------------------------------------------------

void FindDialog::Form_Load()
{
    openList(FindListSql(setup_.tranType, ::Parent->FYID, ::Parent->CompanyID));
    if (ColList.listCount() > 0)
        ColList.setListIndex(0);
    ColList_Click();
    TrDate.setValue(FindDatePreset(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd));
    TranGrid.setFocus();
}

void FindDialog::Form_Unload(bool& cancel)
{
    TranRst.close();
}

void FindDialog::openList(const db::Sql& query)
{
    // A query the database refuses keeps the rows shown (the data control reopens its
    // previous source), so the dialog stays usable. A busy year's list shows the hourglass.
    BusyPointer busy;
    TranRst.setRecordSource(query);
    (void)TranRst.tryRefresh();
}

// ---- Searching ----------------------------------------------------------------------------

void FindDialog::ColList_Click()
{
    const int index = ColList.listIndex();
    if (index < 0 || index >= setup_.choices.size())
        return;
    const bool date = setup_.choices.at(index).match == FindMatch::Date;
    ValueBox.setVisible(!date);
    TrDate.setVisible(date);
}

void FindDialog::FindBttn_Click()
{
    const int index = ColList.listIndex();
    db::Sql condition;
    if (index >= 0 && index < setup_.choices.size()) {
        const FindSearch search = FindSearchFor(setup_.choices.at(index), ValueBox.text(), TrDate.value());
        if (!search.refusal.isEmpty()) {
            MsgBox(search.refusal, vbInformation + vbOKOnly, QString::fromLatin1(kFindRefusalTitle));
            ValueBox.setFocus();
            return;
        }
        condition = search.condition;
    }
    openList(FindListSql(setup_.tranType, ::Parent->FYID, ::Parent->CompanyID, &condition));
}

void FindDialog::RefBttn_Click()
{
    openList(FindListSql(setup_.tranType, ::Parent->FYID, ::Parent->CompanyID));
}

void FindDialog::TranGrid_HeadClick(int colIndex)
{
    const QString sort = FindSortFor(colIndex);
    if (!sort.isEmpty())
        (void)TranRst.recordset().TrySort(sort);
}

// ---- Opening a document -------------------------------------------------------------------

void FindDialog::TranGrid_DblClick()
{
    openCurrentDocument();
}

void FindDialog::TranGrid_KeyPress(int& keyAscii)
{
    if (keyAscii == kFindEnterKey)
        openCurrentDocument();
}

void FindDialog::openCurrentDocument()
{
    const QString text = TranNo.text();
    if (text.isEmpty() || !::Parent)
        return;
    // Only the administrator (user 1) opens without the check.
    if (!::Parent->RightsCheck(setup_.openRight))
        return;
    const std::int32_t tranNo = text::CLng(text::Val(text)).value_or(0);
    ::Parent->LedgerRef = tranNo;
    ::Parent->LOpen = true;
    // The owner window loads the document (or tells that it is gone) and ends the hand-over;
    // a hand-over no window took is withdrawn.
    (void)app::OpenDocument(setup_.tranType, tranNo);
    ::Parent->LOpen = false;
    unload(vbFormCode);
}

} // namespace finders
