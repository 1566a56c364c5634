#pragma once
// The petty lines of a receipt or payment voucher: the rules of the lines grid `Grid` (account,
// description, amount) and its total. The grid's handlers in the window call these; the total
// goes into `TAmt` and its words into `AmtWords`.

#include "platform/db/Recordset.h"
#include "platform/forms/ColumnDef.h"

#include <QList>
#include <QString>

namespace vouchers {

// The columns of the lines grid, in order.
enum PettyColumn : int { kPettyAccCode = 0, kPettyAccName = 1, kPettyDesc = 2, kPettyAmount = 3 };

inline constexpr int kPettyDescLength = 250;
inline constexpr int kPettyAmountLength = 14;

// The grid's columns; the amount column is bound to `Credit` on receipts, `Debit` on payments.
QList<forms::ColumnDef> PettyGridColumns(bool receipt);
// The field of the amount column.
QString PettyAmountField(bool receipt);

// Whether a cell may start being edited, given the row's account code cell; a refusal of the
// description or amount carries the message (titled "Select Account"), that of the account
// name none.
struct PettyEditCheck {
    bool allowed = true;
    QString message;
};
inline constexpr const char* kSelectAccountTitle = "Select Account";
PettyEditCheck CheckPettyEdit(int column, const QString& accountCodeCell);

// Whether an edited description or amount is taken when committed (refusals are silent): a
// description of at most 250 characters; an amount of at most 14 characters that is a number
// (an empty cell is not). The account code is judged by its look-up, the name never taken.
bool AcceptPettyValue(int column, const QString& text);

// The top of the pick list for an account cell being edited, in the window's twips: under the
// row in the first five rows shown, above it further down.
int PettyPickListTop(int rowTopTwips, int visibleRow);

// The total of the amount field over every row of the lines (through a second cursor, so the
// grid's current row stays where it is); rows without an amount add nothing.
double PettyTotal(const db::Recordset& lines, const QString& amountField);
// `TAmt`: the total with two decimals, a minus sign when negative.
QString PettyTotalText(double total);

} // namespace vouchers
