#include "finders/FindDialog.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/Text.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPalette>

#include <vector>

namespace finders {

using forms::BusyPointer;
using forms::MsgBox;
using forms::TextBox;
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
    setEscapeCloses(true);
    findFill(*this, 245);
    placeControls();

    Label2.setCaption(QString::fromLatin1(setup_.title));
    Label1[0].setCaption(QStringLiteral("Find"));
    Label1[1].setCaption(QStringLiteral("Value"));
    if (!setup_.hint.isEmpty())
        Label3.setCaption(setup_.hint);
    TrLbl[3].setCaption(QStringLiteral("Added By User"));
    TrLbl[1].setCaption(QStringLiteral("On "));
    TrLbl[0].setCaption(QStringLiteral("Edited By User"));
    TrLbl[2].setCaption(QStringLiteral("On "));

    for (const FindChoice& choice : setup_.choices)
        ColList.AddItem(choice.entry);
    ValueBox.setMaxLength(250);
    TrDate.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    TrDate.setVisible(false);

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
    // The times added and edited as the grid shows them.
    Text2.setDataFormat(QStringLiteral("General Date"));
    Text3.setDataFormat(QStringLiteral("General Date"));

    // The grid first, so that Enter opens the first row at once.
    QList<QWidget*> tabs{&TranGrid};
    switch (setup_.tabOrder) {
    case FindTabOrder::Template:
        tabs << QList<QWidget*>{&ColList, &ValueBox, &TrDate, &FindBttn, &RefBttn};
        break;
    case FindTabOrder::DateLast:
        tabs << QList<QWidget*>{&ColList, &ValueBox, &FindBttn, &RefBttn, &ChqBank, &Text2, &Text1, &Text3, &TrDate};
        break;
    case FindTabOrder::Reversed:
        tabs << QList<QWidget*>{&RefBttn, &FindBttn, &ValueBox, &ColList, &TranNo, &TrDate};
        break;
    case FindTabOrder::Own:
        tabs.clear();
        break;
    }
    if (!setup_.datePicker)
        tabs.removeAll(&TrDate);
    forms::tabOrder(tabs);

    ConnectHandlers(this);
}

FindDialog::~FindDialog() = default;

void FindDialog::placeControls()
{
    using forms::gap;
    using forms::over;
    using forms::sized;
    using forms::stretch;

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9);
    setFont(arial);
    arial.setPointSizeF(setup_.cellPoints);
    TranGrid.setFont(arial);
    arial.setPointSizeF(8.25);
    arial.setItalic(true);
    TranGrid.horizontalHeader()->setFont(arial);
    findFill(Shape1, 224);
    findFill(Shape2, 64);
    findFill(Label2, 192);
    findTextColour(Label2, 64);
    Label2.setAlignment(Qt::AlignCenter);
    findItalic(Label2, true, 14.25);
    for (forms::Label& l : Label1) {
        l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        findItalic(l, true);
    }
    FindBttn.setFontSize(8.25);
    RefBttn.setFontSize(8.25);
    findTextColour(Label3, 64);
    findItalic(Label3);
    findFill(Picture1, 224);
    for (forms::Label& l : TrLbl) {
        findTextColour(l, 64);
        findItalic(l);
    }

    // The banner: the title over its shadow (one place, the shadow down and right of it), and
    // the search row beside it.
    forms::GridRows banner(Shape1, {.left = 240, .top = 120, .right = 0, .bottom = 0, .hSpacing = 0, .vSpacing = 0});
    banner.at(0, 0, {forms::spanRows(forms::align(sized(NAMED(Shape2), 4455, 375), Qt::AlignRight | Qt::AlignBottom), 3)});
    banner.at(0, 0, {forms::spanRows(forms::align(sized(NAMED(Label2), 4455, 375), Qt::AlignLeft | Qt::AlignTop), 3)});
    if (setup_.searchRow)
        banner.at(1, 1,
                  {forms::hbox({gap(1185), sized(NAMED_AT(Label1, 0), 495, 255), gap(105),
                                sized(NAMED(ColList), 2535, 345), gap(105), sized(NAMED_AT(Label1, 1), 615, 255),
                                gap(105), sized(over({NAMED(ValueBox), NAMED(TrDate)}), 2895, 345), gap(105),
                                sized(NAMED(FindBttn), 840, 345), sized(NAMED(RefBttn), 855, 345), stretch()},
                               {.hSpacing = 0})});
    else {
        // The variant places its own boxes and the buttons (placeFilters); the search row is
        // kept, hidden.
        forms::nameHidden(*this, {NAMED(Label1), NAMED(ColList), NAMED(ValueBox), NAMED(TrDate), NAMED(Label3)});
        forms::nameChildren(Shape1, {NAMED(FindBttn), NAMED(RefBttn)});
    }
    QGridLayout& g = *banner.layout();
    banner_ = &g;
    g.setColumnMinimumWidth(0, forms::px(4575));
    g.setRowMinimumHeight(0, forms::px(60));
    g.setRowMinimumHeight(1, forms::px(345));
    g.setRowMinimumHeight(2, forms::px(90));
    g.setColumnStretch(1, 1);
    g.setRowStretch(3, 1);

    // The band of who added and who last edited the current row. (FInd and each label of the
    // band are one pixel narrower than designed, the pixel that what follows them covers.)
    forms::place(Picture1, forms::hbox({sized(NAMED_AT(TrLbl, 3), 1320, 285), sized(NAMED(ChqBank), 2640, 345),
                                        gap(120), sized(NAMED_AT(TrLbl, 1), 360, 285), sized(NAMED(Text2), 2520, 345),
                                        gap(480), sized(NAMED_AT(TrLbl, 0), 1320, 285),
                                        sized(NAMED(Text1), 2640, 345), gap(120),
                                        sized(NAMED_AT(TrLbl, 2), 360, 285), sized(NAMED(Text3), 2520, 345),
                                        stretch()},
                                       {.left = 240, .top = 120, .right = 0, .bottom = 165, .hSpacing = 0}));

    if (setup_.searchRow)
        forms::place(*this, forms::vbox({sized(NAMED(Shape1), 0, setup_.bannerHeight), gap(105),
                                         forms::hbox({gap(360), sized(NAMED(Label3), 7815, 240), stretch()}),
                                         stretch(NAMED(TranGrid)), sized(NAMED(Picture1), 0, 630)},
                                        {.vSpacing = 0}));
    else
        forms::place(*this, forms::vbox({sized(NAMED(Shape1), 0, setup_.bannerHeight), gap(105),
                                         stretch(NAMED(TranGrid)), sized(NAMED(Picture1), 0, 630)},
                                        {.vSpacing = 0}));
    forms::nameHidden(*this, {NAMED(TranNo)});
}

void FindDialog::placeFilters(QLayout* filters)
{
    // From the banner's top, over the rows the title spans and below them.
    banner_->addLayout(filters, 0, 1, 4, 1, Qt::AlignLeft | Qt::AlignTop);
}

// ---- Opening and closing ------------------------------------------------------------------

void FindDialog::Form_Load()
{
    openList(FindListSql(setup_, ::Parent->FYID, ::Parent->CompanyID));
    if (ColList.listCount() > 0)
        ColList.setListIndex(0);
    ColList_Click();
    if (setup_.datePicker)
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
            forms::RefocusSelected(ValueBox);
            return;
        }
        condition = search.condition;
    }
    openList(FindListSql(setup_, ::Parent->FYID, ::Parent->CompanyID, &condition));
}

void FindDialog::RefBttn_Click()
{
    openList(FindListSql(setup_, ::Parent->FYID, ::Parent->CompanyID));
}

void FindDialog::TranGrid_HeadClick(int colIndex)
{
    const QString sort = FindSortFor(setup_, colIndex);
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
