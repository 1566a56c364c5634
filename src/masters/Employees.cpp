#include "masters/Employees.h"

#include "app/Parent.h"
#include "masters/PartyForms.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"


namespace masters {

using forms::CheckBox;
using forms::DatePicker;
using forms::MsgBox;
using forms::TextBox;
using forms::vbInformation;

namespace {

const char* const kDepartments =
    "SELECT department From employees GROUP BY department Having ((department) Is Not Null) ORDER BY department";

int slotOf(int index) { return index < 8 ? index : index - 1; }

} // namespace

TextBox& EmployeeBoxes::operator[](int index) { return boxes_[static_cast<size_t>(slotOf(index))]; }

const char* EmployeeBoxes::column(int index)
{
    switch (index) {
    case 0: return "EmpName";
    case 1: return "FatherName";
    case 2: return "Address";
    case 3: return "Telephone";
    case 4: return "EMail";
    case 5: return "NICNo";
    case 6: return "Salary";
    case 7: return "Designation";
    case 9: return "Remarks";
    case 10: return "Reference";
    default: return "";
    }
}

Employees::Employees(QWidget* parent) : detail::ListEditor(parent)
{
    setObjectName(QStringLiteral("Employees"));
    setWindowTitle(QStringLiteral("Employees"));
    setClientSizeTwips(10200, 7200);

    static const char* const captions[11] = {"Name", "Father Name", "Address", "Telephone", "E-Mail",
                                             "N.I.C. No.", "Salary", "Designation", "", "Remarks", "Reference"};
    for (int i : EmployeeBoxes::kIndexes) {
        EmpTxt[i].setMaxLength(200);
        EmpLbl[static_cast<size_t>(i)].setText(QString::fromLatin1(captions[i]));
    }

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);

    // Fields in the order of the tab order, the list beside every field, the buttons in a row
    // of their own under them (Add under the list).
    forms::GridRows g(*this, forms::kStyleSpacing);
    const auto field = [&](int i) {
        g.at(g.rowCount(), 1, {NAMED_AT(EmpLbl, i), forms::Named(EmpTxt[i], "EmpTxt", i)});
    };
    g.row({forms::span(NAMED(TitleLbl), 3)});
    for (int i : {0, 1, 2, 3, 4, 5})
        field(i);
    g.at(g.rowCount(), 1, {NAMED(DoBLbl), NAMED(DoB)});
    g.at(g.rowCount(), 1, {NAMED(JDtLbl), NAMED(JDt)});
    for (int i : {6, 7})
        field(i);
    g.at(g.rowCount(), 1, {NAMED(DepttLbl), NAMED(EmpDeptt)});
    for (int i : {9, 10})
        field(i);
    g.at(g.rowCount(), 2, {NAMED(StatusOpt)});
    g.at(g.rowCount(), 1, {NAMED(LDtLbl), NAMED(LDt)});
    const int r = g.rowCount();
    g.at(1, 0, {forms::spanRows(NAMED(EmpList), r - 1)});
    g.at(r, 0, {NAMED(AddBttn), forms::span(forms::hbox({NAMED(SaveBttn), NAMED(CancelBttn), NAMED(DelBttn)}), 2)});
    // The id of the current employee, and the caption of the unused box 8, kept hidden.
    forms::nameHidden(*this, {NAMED(EmpID), NAMED_AT(EmpLbl, 8)});

    QList<QWidget*> order{&EmpList, &AddBttn};
    for (int i : {0, 1, 2, 3, 4, 5})
        order << &EmpTxt[i];
    order << &DoB << &JDt << &EmpTxt[6] << &EmpTxt[7] << &EmpDeptt << &EmpTxt[9] << &EmpTxt[10] << &StatusOpt
          << &LDt << &SaveBttn << &CancelBttn << &DelBttn;
    forms::tabOrder(order);

    setList({.rows = &Emp,
             .key = QStringLiteral("EmpID"),
             .listField = QStringLiteral("EmpName"),
             .controls = {&EmpList, &EmpTxt[0], &EmpID, &AddBttn, &SaveBttn, &CancelBttn},
             .del = &DelBttn,
             .fillNew = [this] { fillNew(); },
             .reshown = [this] { leavingDateRule(); },
             .store = [this] { return saveEmployee(); }});
    for (int i : EmployeeBoxes::kIndexes) {
        if (i != 0) {
            EmpTxt[i].setDataSource(Emp);
            EmpTxt[i].setDataField(QString::fromLatin1(EmployeeBoxes::column(i)));
            watch(EmpTxt[i]);
        }
    }
    const std::pair<DatePicker*, const char*> dates[] = {{&DoB, "DateofBirth"}, {&JDt, "DateJoin"}, {&LDt, "DateLeft"}};
    for (const auto& [picker, column] : dates) {
        picker->setDataSource(Emp);
        picker->setDataField(QString::fromLatin1(column));
        watch(*picker);
    }
    EmpDeptt.setListField(QStringLiteral("department"));
    EmpDeptt.setBoundColumn(QStringLiteral("department"));
    EmpDeptt.setDataSource(Emp);
    EmpDeptt.setDataField(QStringLiteral("Department"));
    StatusOpt.setDataSource(Emp);
    StatusOpt.setDataField(QStringLiteral("Status"));
    watch(StatusOpt, &CheckBox::Click);

    ConnectHandlers(this);
}

void Employees::openDepartments()
{
    if (DeptRst.IsOpen())
        DeptRst.Close();
    (void)DeptRst.TryOpen(db::Sql(kDepartments), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    EmpDeptt.setRowSource(DeptRst);
}

void Employees::Form_Load()
{
    openDepartments();
    ListEditor::Form_Load();
}

void Employees::leavingDateRule()
{
    const int v = StatusOpt.value();
    if (v == CheckBox::vbUnchecked)
        LDt.setEnabled(false);
    else if (v == CheckBox::vbChecked)
        LDt.setEnabled(true);
}

void Employees::StatusOpt_Click()
{
    leavingDateRule();
}

void Employees::EmpDeptt_GotFocus()
{
    const QString shown = EmpDeptt.text();
    openDepartments();
    EmpDeptt.setText(shown);
}

void Employees::fillNew()
{
    const QDate today = QDate::currentDate();
    DoB.setValue(today);
    JDt.setValue(today);
    LDt.setValue(today);
    StatusOpt.setValue(CheckBox::vbUnchecked);
    leavingDateRule();
}

bool Employees::saveEmployee()
{
    if (EmpTxt[0].text().isEmpty()) {
        MsgBox(QStringLiteral("Give employee name to save record."), vbInformation, QStringLiteral("Cannot Save"));
        return false;
    }
    db::Recordset& rs = Emp.recordset();
    if (!detail::HasCurrentRow(rs))
        return false;
    db::Value status;
    if (StatusOpt.value() == CheckBox::vbChecked)
        status = true;
    else if (StatusOpt.value() == CheckBox::vbUnchecked)
        status = false;
    const QStringList columns{"EmpName",   "FatherName", "Address",  "Telephone", "EMail",
                              "DateofBirth", "NICNo",    "Department", "Designation", "Salary",
                              "DateJoin",  "DateLeft",   "Remarks",  "Reference", "Status"};
    const db::Params values{EmpTxt[0].text(), EmpTxt[1].text(), EmpTxt[2].text(), EmpTxt[3].text(),
                            EmpTxt[4].text(), db::Value(DoB.value()), EmpTxt[5].text(), EmpDeptt.text(),
                            EmpTxt[7].text(), EmpTxt[6].text(), db::Value(JDt.value()), db::Value(LDt.value()),
                            EmpTxt[9].text(), EmpTxt[10].text(), status};
    const db::Status s = rs.TryUpdate(columns, values);
    if (!s) {
        detail::ReportWriteFailure(s, QStringLiteral("Cannot Save"));
        return false;
    }
    return true;
}

void Employees::DelBttn_Click()
{
    db::Recordset& rs = Emp.recordset();
    if (!detail::HasCurrentRow(rs))
        return;
    if (rs.RecordCount() == 1) {
        MsgBox(QStringLiteral("You cannot delete the last employee in record."), vbInformation,
               QStringLiteral("Cannot Delete"));
        EmpTxt[0].setFocus();
        return;
    }
    const db::Value id = detail::CodeValue(EmpID.text());
    std::optional<bool> used = detail::AnyRow(db::Sql("SELECT TOP 1 TranNo FROM Transactions WHERE EmpID = ?", {id}));
    if (!used)
        return;
    if (*used) {
        MsgBox(QStringLiteral("There have been transactions recorded for the selected employee."), vbInformation,
               QStringLiteral("Cannot Delete"));
        return;
    }
    used = detail::AnyRow(db::Sql("SELECT TOP 1 AccCode FROM AccLevel3 WHERE EmpID = ?", {id}));
    if (!used)
        return;
    if (*used) {
        MsgBox(QStringLiteral("There have been customers linked with the selected employee."), vbInformation,
               QStringLiteral("Cannot Delete"));
        return;
    }
    if (detail::ConfirmAndDelete(Emp, QStringLiteral("Are you sure, you want to delete this employee?")))
        leavingDateRule();
}

void Employees::Form_Unload(bool& cancel)
{
    ListEditor::Form_Unload(cancel);
    DeptRst.Close();
}

} // namespace masters
