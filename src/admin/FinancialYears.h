#pragma once
// The register of financial years ("Financial Years"): lists the years by abbreviation, adds a
// year with the next number and changes a year's dates. Shown modally from the Administration
// menu, to the administrator only.
//
// Save checks the dates and keeps the year it will store (number, dates, new or not); one
// second later Timer1 stores that year's row and its documents together (SaveYear), whatever
// the window shows by then, and restores the buttons. While the write is pending the window
// refuses to close. A new year that was never saved is never stored.

#include "admin/FinancialYearRules.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <array>
#include <optional>

namespace admin {

class FinancialYears : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit FinancialYears(QWidget* parent = nullptr);

    forms::DataControl FY{QStringLiteral("FY"), db::adLockOptimistic,
                          db::Sql("select * from FinancialYear order by Abbreviation")};
    // True while a new year is being added, from Add until it is stored or dropped.
    bool NewFY = false;
    // The year Save took, until Timer1 stores it.
    std::optional<YearEntry> PendingYear;

    forms::Label TitleLbl{QStringLiteral("Financial Years")};
    forms::DataList FYList;
    forms::TextBox FID;
    std::array<forms::Label, 2> FYDateLbl;
    std::array<forms::DatePicker, 2> FYDate;
    forms::Label FYAbbreviationLbl{QStringLiteral("Abbreviation")};
    forms::TextBox FYAbbreviation;
    forms::CommandButton AddBttn{QStringLiteral("Add")};
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::Timer Timer1{1000};

    // Handlers, connected by their names.
public slots:
    void FYList_Click();
    void AddBttn_Click();
    void FYDate_Change(int index);
    void SaveBttn_Click();
    void CancelBttn_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

private:
    void showStoredYear(int fyid);
};

} // namespace admin
