#include "masters/ModifySuppliers.h"

namespace masters {

ModifySuppliers::ModifySuppliers(QWidget* parent) : PartyEditor(PartyKind::Supplier, parent)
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
    setBoxCaption(13, "Credit Terms ");
    setBoxCaption(14, "Remarks");
    // Boxes 2, 3, 4 and 12 stay hidden: their stored values are written back unchanged.
    layOutFields({boxes({0}), boxes({1}), boxes({5}), boxes({6, 7}), boxes({8}), boxes({9}), boxes({10, 11}),
                  boxes({13}), boxes({14})});
}

} // namespace masters
