#include "documents/AccountLinesGrid.h"

#include "documents/AccountLines.h"
#include "documents/BoxReadings.h"
#include "documents/PickLookups.h"
#include "app/Parent.h"

#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include <algorithm>

namespace documents {

void AccountLinesGrid::beforeColEdit(int colIndex, bool& cancel)
{
    if (colIndex == kLineAccCode) {
        const QPoint gridAt = grid_.mapTo(&window_, QPoint(0, 0));
        const int left = forms::twips(gridAt.x()) + grid_.column(kLineAccCode).left();
        const int top =
            AccountPickListTop(forms::twips(gridAt.y()) + grid_.rowTop(grid_.row()), grid_.row(), rowsUnderList_);
        picker_.showForGrid(left, std::max(0, top), listWidth_);
        return;
    }
    const AccountLineEditCheck check = CheckAccountLineEdit(colIndex, grid_.column(kLineAccCode).text(),
                                                            grid_.column(kLineDebit).text(),
                                                            grid_.column(kLineCredit).text());
    if (check.allowed)
        return;
    cancel = true;
    if (!check.message.isEmpty())
        forms::MsgBox(check.message, forms::vbInformation, QString::fromLatin1(kSelectAccountTitle));
}

void AccountLinesGrid::beforeColUpdate(int colIndex, bool& cancel)
{
    if (colIndex == kLineAccCode) {
        // Any account of the chart; a code that cannot be looked up is refused like one that
        // names no account.
        const AccountLookup found = LookupAccount(::Parent->AccListRst, grid_.column(kLineAccCode).text());
        if (found.result != AccountLookup::Found) {
            cancel = true;
            return;
        }
        grid_.column(kLineAccCode).setText(QString::number(*AccountCodeOf(grid_.column(kLineAccCode).text())));
        grid_.column(kLineAccName).setText(found.accName);
        return;
    }
    if (!AcceptAccountLineValue(colIndex, grid_.column(colIndex).text())) {
        cancel = true;
        return;
    }
    if (colIndex == kLineDebit || colIndex == kLineCredit)
        grid_.column(colIndex).setText(AmountEntry(grid_.column(colIndex).text()));
}

} // namespace documents
