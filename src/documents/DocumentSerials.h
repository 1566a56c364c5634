#pragma once
// Serial numbers of the documents and the ids their header lists write, the same for every
// document window: each document type is numbered on its own within a company and financial
// year; the proposal is the highest stored serial plus 1 (gaps below it are never filled).

#include "documents/DocumentLifeCycle.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace documents {

// The condition that keeps a type's documents to those the session sees: " AND FYID = ? AND
// CompanyID = ?" with the session's year and company, or nothing for a type kept over every
// company and year (DocumentType::allCompanies). Appended to a condition on the type.
db::Sql SessionScope(int tranType, const DocumentSession& session);

// The serial `NewRecord` proposes: one past the highest of the document type in the company
// and year (in the session's scope); 1 for the first, and after a failed read (the failure in *status).
std::int64_t NextSerialOfType(int tranType, const DocumentSession& session,
                              const std::shared_ptr<db::Database>& database = db::Database::Current(),
                              db::Status* status = nullptr);

// A proposal that does not fit its serial box is never cut (a cut one is a serial taken
// already): the box is left empty for the user to type a free one, with this message.
inline constexpr const char* kSerialsUsedUpTitle = "Serial No.";
// The proposal `serial` for a box of `boxLength` characters (0: no limit): its digits, or
// nothing when they do not fit.
QString FittingSerial(std::int64_t serial, int boxLength);
QString SerialsUsedUpText(const QString& documents, int boxLength);
// The serial a new document shows: its digits, nothing for 0 (no proposal).
QString SerialText(std::int64_t serial);

// A serial is a whole number above 0 written in digits: the number of the text typed, with any
// zeros before it ("007" is 7) and blanks around it passed over; none for a text that is empty,
// 0, or holds anything but digits: a sign, a decimal point, grouping commas, brackets or an
// exponent ("-0", "(5)", "1,000", "1.5", "1e3"), whatever number it reads as elsewhere. A
// number of more than 15 digits is none either (a serial is kept exact).
std::optional<std::int64_t> SerialNumber(const QString& docNo);

// The one check of the serial typed that every document's save runs, at the place its checks
// give it: a text that is no SerialNumber, an empty one included, is refused ("Cannot Save").
inline constexpr const char* kSerialNotNumericText = "Serial number must be a numeric figure.";
std::optional<Refusal> SerialNumberRefusal(const QString& docNo);

// The serial typed, as the duplicate check looks it up: its SerialNumber; Null when it has none
// (such a serial is never looked up).
db::Value SerialLookupValue(const QString& docNo);
// The serial as a header stores it: the number, or the text as typed (which the column refuses).
db::Value SerialColumnValue(const QString& docNo);
// Whether the serial typed differs, as a number, from the one the stored document was loaded
// with (as text when either is not a number).
bool SerialChanged(const QString& typed, const QString& loaded);

// The duplicate check of every save: true when a document of the type in the company and year
// other than `ownTranNo` (the stored document being saved; 0 for a new one) has the serial
// typed, compared as a number ("007" is 7). A serial that is no SerialNumber is never looked
// up (false). A failed look-up gives false with the failure in *status.
bool SerialTaken(int tranType, const QString& docNo, std::int32_t ownTranNo, const DocumentSession& session,
                 const std::shared_ptr<db::Database>& database = db::Database::Current(),
                 db::Status* status = nullptr);
// The same for a serial already read as the column stores it (SerialLookupValue).
db::Status SerialValueTaken(int tranType, const db::Value& serial, std::int32_t ownTranNo,
                            const DocumentSession& session, const std::shared_ptr<db::Database>& database, bool* taken);

// The check of the serial as the documents' checks run it: the type's refusal ("Cannot Save",
// the focus to the serial box) when SerialTaken, the save-failure message when the look-up
// failed, none otherwise.
std::optional<Refusal> SerialTakenRefusal(int tranType, const QString& docNo, std::int32_t ownTranNo,
                                          const DocumentSession& session,
                                          const std::shared_ptr<db::Database>& database = db::Database::Current());

// The id a header pick list writes: 0 while it shows no text, else its chosen entry's id.
db::Value PickListId(const PickListValue& list);
// A pick list holding a text that is none of its entries.
bool PickListRefused(const PickListValue& list);

} // namespace documents
