#pragma once
// LinkedDocumentDate: leaving a reference box fills in the date of the document it names.
//
// A document names another in a reference box: a journal voucher the invoice or bill it
// adjusts, a sale return the invoice returned, a challan the customer's order. When the focus
// leaves the box the window looks for a posted, not cancelled document of the linked types in
// the session's company and year whose matched column equals the reference, and copies its
// fields (its date first) into the window. When none is found nothing changes and nothing is
// said. Each window names its instance:
//
//   const LinkedDocument bills{.types = {21, 22}};                  // DocNo, TranDate
//   ShowLinkedDate(bills, D1.text(), D1Dt);                          // DocumentWindowSteps.h

#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace documents {

// The column of the linked document the reference is matched with.
enum class LinkedColumn {
    DocNo,  // its serial: the reference is a whole number in plain digits (blanks around it
            // allowed); any other text ("1,000", "1e3", "12.5", letters) names no document
    D1,     // its own first reference: the whole text, compared exactly but for case (a % or _
            // typed is that character, never a wildcard); an empty box names none
};

struct LinkedDocument {
    std::vector<int> types;                  // the linked document types (`TranType`)
    LinkedColumn match = LinkedColumn::DocNo;
    QStringList copied{QStringLiteral("TranDate")};  // its columns the window copies, the date first
};

// The copied columns of the first linked document, by TranNo, that the reference names; nothing
// when it names none, when none is found, or when the look-up fails.
std::optional<std::vector<db::Value>> FindLinkedDocument(const LinkedDocument& linked, const QString& reference,
                                                         const DocumentSession& session,
                                                         const std::shared_ptr<db::Database>& database =
                                                             db::Database::Current());
// Its date: the first copied column, when it holds one.
std::optional<QDate> LinkedDocumentDate(const LinkedDocument& linked, const QString& reference,
                                        const DocumentSession& session,
                                        const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace documents
