#pragma once
// "Currency Settings" (CurrencySettings): the administrator chooses the current company's
// country from the delivered `Currencies`, which fills in the country's currency name and
// symbol, adjusts both, and saves them into the company's row, into the chosen country's row
// (the default for every company that chooses it later) and into the session. Shown modally
// from the Administration menu's "&Currency", to the administrator only.
//
// Save writes both rows in one action, with the texts as bound values (a name holding an
// apostrophe is stored as typed); with no country chosen no `Currencies` row changes. The
// session follows once the action is written; a failed one is told, writes nothing and keeps
// the window open. Cancel, Esc and the close box write nothing.

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

namespace admin {

// The symbol and name columns of `Currencies`: "CCode" and "Curency", each followed by two
// no-break spaces.
QString CurrencySymbolColumn();
QString CurrencyNameColumn();

class CurrencySettings : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit CurrencySettings(QWidget* parent = nullptr);

    forms::DataControl CY{QStringLiteral("CY"), db::adLockReadOnly};
    forms::DataControl CoInfo{QStringLiteral("CoInfo"), db::adLockOptimistic};
    forms::Label TitleLbl{QStringLiteral("Currency Settings")};
    forms::Label HintLbl{
        QStringLiteral("(Select country of your business from the list to display currency details.)")};
    forms::Label CountryLbl{QStringLiteral("Country Name")};
    forms::DataCombo CountryList{forms::DataCombo::dbcDropdownList};
    forms::Label CNameLbl{QStringLiteral("Currency Name ")};
    forms::TextBox CName;
    forms::Label CSymbolLbl{QStringLiteral("Currency Symbol ")};
    forms::TextBox CSymbol;
    forms::Label MaxLbl{QStringLiteral("(Maximum 3 characters)")};
    forms::TextBox CSerial;    // hidden: Serial of the chosen country's row
    forms::TextBox CurName;    // hidden: its currency name
    forms::TextBox CurSymbol;  // hidden: its symbol
    forms::TextBox CoyName;    // hidden: the company's id
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

public slots:
    void CountryList_Click();
    void CName_GotFocus();
    void CSymbol_GotFocus();
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

private:
    bool saved_ = false;
};

} // namespace admin
