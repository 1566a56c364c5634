#pragma once
// The rules of the job register, apart from its window: the Save checks in their order and the
// seventeen columns a Save writes, in the order of the table, from what the window shows.

#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace masters::jobs {

// What the window shows of a job when Save is pressed.
struct JobEntry {
    QString jobNo;
    QDate date;
    QString description;
    QString orderRef;      // "Order No. & Date", one text
    QString expDelivery;   // "Exp. Delivery Date", as typed
    QString customerCode;
    QString customerName;
    QString address;
    QString telephone;
    QString contact;
    QString estimatedCost;
    QString valueOfWork;
    // The person in charge: the combo's text, whether it is one of its entries and that
    // entry's EmpID; whether the user changed the combo since the job was shown, and the
    // InchargeID the job stores (a job whose person has left keeps it while untouched).
    QString inchargeText;
    bool inchargeMatched = false;
    std::int64_t inchargeId = 0;
    bool inchargeTouched = false;
    db::Value storedInchargeId;
    QString completionDate;
    bool completed = false;
    QString deliveryRef;
    QString remarks;
};

// The first refusal of a Save (its text, titled "Cannot Save"), or nullopt: Job No must read
// as a whole number (an empty box does not), a customer must be named, a typed person in charge
// must be one of the list, and a cost or value must be empty (0) or an amount the money type
// holds (db::money::Holds), the box named when it is not.
std::optional<QString> CheckJobSave(const JobEntry& job);

// The columns a Save writes, in the order of the table (JobID is the database's).
QStringList JobColumns();
// Their values for a Save that has passed CheckJobSave.
db::Params JobValues(const JobEntry& job);
// The InchargeID a Save writes: 0 for an empty combo, the chosen entry's EmpID, or, while the
// combo is untouched, what the job stores (0 when nothing).
db::Value InchargeIdOf(const JobEntry& job);

} // namespace masters::jobs
