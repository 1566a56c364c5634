#include "masters/ModifyCustomers.h"

#include "app/MainMenus.h"
#include "app/Parent.h"
#include "masters/Employees.h"
#include "masters/PartyForms.h"
#include "masters/Regions.h"
#include "masters/Sectors.h"

namespace masters {

using forms::DataCombo;
using forms::DataControl;
using forms::DataSource;
using forms::TextBox;
using forms::showModal;

namespace {

const char* const kRegionsQuery = "SELECT * FROM regions1 ORDER BY region1name";
const char* const kEmployeesQuery = "SELECT empid, empname FROM employees ORDER BY empname";
const char* const kSectorsQuery = "SELECT * FROM bizsectors ORDER BY sectorname";

void bindCombo(DataCombo& box, const DataSource& rows, const char* listField, const char* boundColumn,
               DataControl& accounts, const char* dataField)
{
    box.setRowSource(rows);
    box.setListField(QString::fromLatin1(listField));
    box.setBoundColumn(QString::fromLatin1(boundColumn));
    box.setDataSource(accounts);
    box.setDataField(QString::fromLatin1(dataField));
}

} // namespace

ModifyCustomers::ModifyCustomers(QWidget* parent) : PartyEditor(PartyKind::Customer, parent)
{
    setBoxCaption(0, "Contact Person");
    setBoxCaption(1, "Address");
    setBoxCaption(5, "Telephone");
    setBoxCaption(6, "Mobile");
    setBoxCaption(7, "Fax ");
    setBoxCaption(8, "E-Mail");
    setBoxCaption(9, "Website");
    setBoxCaption(10, "S. T. Reg. No.");
    setBoxCaption(11, "N.T.N. / C.N.I.C.");
    setBoxCaption(12, "Credit Limit");
    setBoxCaption(13, "Credit Terms ");
    setBoxCaption(14, "Remarks");
    TextBox& credit = AccBox.line(12);
    credit.setMaxLength(kCreditLimitLength);
    credit.setAlignment(Qt::AlignRight);

    // Boxes 2, 3 and 4 stay hidden: their stored values are written back unchanged.
    layOutFields({boxes({0}),
                  boxes({1}),
                  {{NAMED(RegionLbl1), NAMED(RegionList1), NAMED(RegionBttn)}, {NAMED(RegionLbl2), NAMED(RegionList2)}},
                  boxes({5}),
                  boxes({6, 7}),
                  boxes({8, 9}),
                  boxes({10, 11}),
                  {{NAMED(SectorLbl), NAMED(SectorList), NAMED(SectorBttn)}, {NAMED(EmpLbl), NAMED(EmpList), NAMED(EmpBttn)}},
                  boxes({12, 13}),
                  boxes({14})});

    bindCombo(RegionList1, RegionRst, "Region1Name", "Region1ID", AccRst, "Region1ID");
    bindCombo(RegionList2, R2Rst, "Region2Name", "Region2ID", AccRst, "Region2ID");
    bindCombo(SectorList, SectorRst, "SectorName", "SectorID", AccRst, "SectorID");
    bindCombo(EmpList, EmpRst, "EmpName", "EmpID", AccRst, "EmpID");

    // The handlers are connected as the fields are laid out; the credit limit is account box
    // 12, whose key filter is wired by hand.
    connect(&credit, &TextBox::KeyPress, this, &ModifyCustomers::CreditLimit_KeyPress);
}

ModifyCustomers::~ModifyCustomers() = default;

void ModifyCustomers::openLists()
{
    (void)R2Rst.tryRefresh();
    (void)RegionRst.TryOpen(db::Sql(kRegionsQuery), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    (void)EmpRst.TryOpen(db::Sql(kEmployeesQuery), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    (void)SectorRst.TryOpen(db::Sql(kSectorsQuery), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
}

void ModifyCustomers::closeLists()
{
    EmpRst.Close();
    SectorRst.Close();
    R2Rst.close();
    RegionRst.Close();
}

void ModifyCustomers::keepChoice(DataCombo& box, const std::function<void()>& reread)
{
    // The entry by its key: two entries may show the same name. A typed text that matches no
    // entry stays as typed.
    const bool matched = box.matchedWithList();
    const QString key = box.boundText();
    const QString shown = box.text();
    reread();
    if (matched)
        box.setBoundText(key);
    else
        box.setText(shown);
}

void ModifyCustomers::reread(DataCombo& box, db::Recordset& rs, const char* query)
{
    keepChoice(box, [&] {
        rs.Close();
        (void)rs.TryOpen(db::Sql(query), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
        box.setRowSource(rs);
    });
}

void ModifyCustomers::RegionList1_GotFocus() { reread(RegionList1, RegionRst, kRegionsQuery); }
void ModifyCustomers::SectorList_GotFocus() { reread(SectorList, SectorRst, kSectorsQuery); }
void ModifyCustomers::EmpList_GotFocus() { reread(EmpList, EmpRst, kEmployeesQuery); }

void ModifyCustomers::RegionList2_GotFocus()
{
    keepChoice(RegionList2, [this] { (void)R2Rst.tryRefresh(); });
}

void ModifyCustomers::RegionList1_Change()
{
    if (RegionList1.matchedWithList())
        R2Rst.setRecordSource(db::Sql("SELECT * from regions2 where region1id=? order by region2name",
                                      {detail::CodeValue(RegionList1.boundText())}));
    else
        R2Rst.setRecordSource(db::Sql("SELECT * from regions2 where region1id=0"));
    (void)R2Rst.tryRefresh();
}

void ModifyCustomers::RegionBttn_Click()
{
    if (app::WindowRightsCheck(QStringLiteral("Regions")))
        showModal<Regions>();
}

void ModifyCustomers::SectorBttn_Click()
{
    if (app::WindowRightsCheck(QStringLiteral("Sectors")))
        showModal<Sectors>();
}

void ModifyCustomers::EmpBttn_Click()
{
    if (app::WindowRightsCheck(QStringLiteral("Employees")))
        showModal<Employees>();
}

void ModifyCustomers::CreditLimit_KeyPress(int& keyAscii)
{
    keyAscii = FilterCreditLimitKey(keyAscii, AccBox.text(12));
}

void ModifyCustomers::readPickLists(AccountEntry& e)
{
    e.regionMatches = RegionList1.matchedWithList();
    e.subRegionMatches = RegionList2.matchedWithList();
    e.sectorMatches = SectorList.matchedWithList();
    e.managerMatches = EmpList.matchedWithList();
    e.region1Id = detail::CodeValue(RegionList1.boundText());
    e.region2Id = detail::CodeValue(RegionList2.boundText());
    e.sectorId = detail::CodeValue(SectorList.boundText());
    e.empId = detail::CodeValue(EmpList.boundText());
}

void ModifyCustomers::focusRefused(SaveFocus focus)
{
    switch (focus) {
    case SaveFocus::Region:
        RegionList1.setFocus();
        break;
    case SaveFocus::SubRegion:
        RegionList2.setFocus();
        break;
    case SaveFocus::Sector:
        SectorList.setFocus();
        break;
    case SaveFocus::AccountManager:
        EmpList.setFocus();
        break;
    default:
        PartyEditor::focusRefused(focus);
    }
}

} // namespace masters
