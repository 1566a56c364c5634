#include "masters/ModifyBanks.h"

namespace masters {

ModifyBanks::ModifyBanks(QWidget* parent) : PartyEditor(PartyKind::Bank, parent)
{
    SubCatCodeTxt.setMaxLength(255);
    AccCodeTxt.setLocked(true);
    AccCodeTxt.setFocusPolicy(Qt::ClickFocus);
    setBoxCaption(13, "Bank Name");
    setBoxCaption(2, "Branch");
    setBoxCaption(3, "Account Title");
    setBoxCaption(4, "Account No.");
    setBoxCaption(0, "Contact Person");
    setBoxCaption(1, "Address");
    setBoxCaption(5, "Telephone");
    setBoxCaption(6, "Mobile");
    setBoxCaption(7, "Fax ");
    setBoxCaption(8, "E-Mail");
    setBoxCaption(9, "Website ");
    setBoxCaption(14, "Remarks");
    for (int i : {13, 0, 5, 6, 7, 8, 9})
        AccBox.line(i).setMaxLength(255);
    AccBox.multi(1).setMaxLength(255);
    AccBox.multi(14).setMaxLength(255);
    // Boxes 10, 11 and 12 stay hidden: their stored values are written back unchanged.
    layOutFields({boxes({13}), boxes({2}), boxes({3}), boxes({4}), boxes({0}), boxes({1}), boxes({5}),
                  boxes({6, 7}), boxes({8, 9}), boxes({14})});

    for (int i : {13, 4})
        connect(&AccBox.line(i), &forms::TextBox::KeyUp, this, [this](int&, int) { ComposeAccountName(); });
}

void ModifyBanks::ComposeAccountName()
{
    AccCodeTxt.setText(ComposeBankAccountName(AccBox.text(13), AccBox.text(4)));
}

} // namespace masters
