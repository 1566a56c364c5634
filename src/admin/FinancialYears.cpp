#include "admin/FinancialYears.h"

#include "app/Parent.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

namespace admin {

using forms::DatePicker;
using forms::DropPendingEdits;
using forms::MsgBox;
using forms::vbInformation;
using forms::vbOKOnly;

FinancialYears::FinancialYears(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("FinancialYears"));
    setWindowTitle(QStringLiteral("Financial Years"));
    setClientSizeTwips(6600, 4200);

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    FYDateLbl[0].setText(QStringLiteral("Starting Date"));
    FYDateLbl[1].setText(QStringLiteral("Ending Date"));
    for (DatePicker& picker : FYDate)
        picker.setRange(YearPickerFirstDay(), YearPickerLastDay());
    AddBttn.setToolTip(QStringLiteral("Add New Financial Year"));

    // The list beside the year's fields, the buttons at the right under them.
    forms::GridRows fields;
    fields.row({NAMED_AT(FYDateLbl, 0), NAMED_AT(FYDate, 0)})
        .row({NAMED_AT(FYDateLbl, 1), NAMED_AT(FYDate, 1)})
        .row({NAMED(FYAbbreviationLbl), NAMED(FYAbbreviation)});
    fields.layout()->setRowStretch(3, 1);
    forms::place(*this, forms::vbox({NAMED(TitleLbl),
                                     forms::stretch(forms::hbox({forms::stretch(NAMED(FYList), 1),
                                                                 forms::stretch(fields.layout(), 2)})),
                                     forms::hbox({forms::stretch(), NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn)})},
                                    forms::kStyleSpacing));
    forms::nameHidden(*this, {NAMED(FID)});
    forms::nameChildren(*this, {NAMED(Timer1)});

    FYList.setRowSource(FY);
    FYList.setListField(QStringLiteral("Abbreviation"));
    FYList.setBoundColumn(QStringLiteral("FYID"));
    FYList.followRowOf(FY, QStringLiteral("FYID"));
    FID.setDataSource(FY);
    FID.setDataField(QStringLiteral("FYID"));
    FYDate[0].setDataSource(FY);
    FYDate[0].setDataField(QStringLiteral("FinancialYearStart"));
    FYDate[1].setDataSource(FY);
    FYDate[1].setDataField(QStringLiteral("FinancialYearEnd"));
    FYAbbreviation.setDataSource(FY);
    FYAbbreviation.setDataField(QStringLiteral("Abbreviation"));

    ConnectHandlers(this);
}

void FinancialYears::Form_Load()
{
    NewFY = false;
    PendingYear.reset();
    (void)FY.tryRefresh();
}

void FinancialYears::FYList_Click()
{
    MoveToChosen(FYList, FY, QStringLiteral("FYID"), DropPendingEdits);
}

void FinancialYears::AddBttn_Click()
{
    db::Recordset& rs = FY.recordset();
    if (!rs.IsOpen())
        return;
    (void)rs.TrySort(QStringLiteral("fyid asc"));
    std::optional<int> largest;
    if (rs.TryMoveLast())
        largest = rs.Get(QStringLiteral("FYID")).toInt();
    const std::optional<int> next = NextYearNumber(largest);
    if (!next) {
        MsgBox(YearNumbersUsedUpText(), vbInformation, QString::fromLatin1(kCannotAddTitle));
        return;
    }
    FYList.setEnabled(false);
    AddBttn.setEnabled(false);
    if (!rs.TryAddNew()) {
        FYList.setEnabled(true);
        AddBttn.setEnabled(true);
        return;
    }
    NewFY = true;
    const QDate today = ClampToYearPickers(QDate::currentDate());
    FYDate[0].setValue(today);
    FYDate[1].setValue(today);
    FID.setText(QString::number(*next));
}

// A date changed by the user (not by moving to another year) locks the list and Add until the
// year is saved or the window closed.
void FinancialYears::FYDate_Change(int index)
{
    if (!FYDate[static_cast<size_t>(index)].dataChanged())
        return;
    FYList.setEnabled(false);
    AddBttn.setEnabled(false);
}

void FinancialYears::SaveBttn_Click()
{
    const QDate start = FYDate[0].value();
    const QDate end = FYDate[1].value();
    if (!YearDatesValid(start, end)) {
        MsgBox(QString::fromLatin1(kInvalidDateText), vbInformation + vbOKOnly, QString::fromLatin1(kInvalidDateTitle));
        return;
    }
    bool numbered = false;
    const int fyid = FID.text().toInt(&numbered);
    if (!numbered)  // no year is shown
        return;
    AddBttn.setEnabled(false);
    SaveBttn.setEnabled(false);
    CancelBttn.setEnabled(false);
    FYAbbreviation.setText(YearAbbreviation(start, end));
    PendingYear = YearEntry{.FYID = fyid, .start = start, .end = end, .isNew = NewFY};
    Timer1.setEnabled(true);
}

void FinancialYears::CancelBttn_Click()
{
    (void)FY.tryRefresh();
    FYList.setEnabled(true);
    AddBttn.setEnabled(true);
    NewFY = false;
    unload();
}

// Stores the year Save took, with its documents, once.
void FinancialYears::Timer1_Timer()
{
    if (!Timer1.enabled())
        return;
    Timer1.setEnabled(false);
    if (!PendingYear)
        return;
    const YearEntry year = *PendingYear;
    PendingYear.reset();
    const db::Status s = SaveYear(year, ::Parent ? ::Parent->KrovUser : 1);
    if (!s) {
        // Nothing was stored: the entries stay, to be saved again or dropped with Cancel.
        MsgBox(YearSaveFailureText(s), vbInformation, QStringLiteral("Cannot Save"));
        AddBttn.setEnabled(FYList.isEnabled());
        SaveBttn.setEnabled(true);
        CancelBttn.setEnabled(true);
        return;
    }
    NewFY = false;
    showStoredYear(year.FYID);
    FYList.setEnabled(true);
    AddBttn.setEnabled(true);
    SaveBttn.setEnabled(true);
    CancelBttn.setEnabled(true);
}

// Reads the years again, in the order the list had, and shows the year stored.
void FinancialYears::showStoredYear(int fyid)
{
    const QString sort = FY.recordset().SortText();
    (void)FY.tryRefresh();
    if (!sort.isEmpty())
        (void)FY.recordset().TrySort(sort);
    (void)MoveToKey(db::Value(fyid), FY, QStringLiteral("FYID"));
}

void FinancialYears::Form_QueryUnload(bool& cancel, int unloadMode)
{
    if (Timer1.enabled())
        cancel = true;
}

// A new year or changed dates that were not saved are dropped, never stored.
void FinancialYears::Form_Unload(bool& cancel)
{
    FY.recordset().CancelUpdate();
    NewFY = false;
    FY.close();
}

} // namespace admin
