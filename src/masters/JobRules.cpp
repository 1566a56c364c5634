#include "masters/JobRules.h"

#include "documents/PickLookups.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <cmath>

namespace masters::jobs {

namespace {

// A cost or value box: empty stores 0; a number is refused when it does not read as one.
bool JobAmountTaken(const QString& box)
{
    return box.isEmpty() || text::IsNumeric(box);
}

// Job No is kept in a whole-number column: a fraction, or a number too large to keep exactly,
// is refused rather than cut.
bool WholeJobNo(const QString& box)
{
    const std::optional<double> v = text::CDbl(box);
    return v && std::isfinite(*v) && std::trunc(*v) == *v && std::fabs(*v) < 9.0e15;
}

// A cost or value the money type holds (the check the document writer makes of its amounts).
bool JobAmountHeld(const QString& box)
{
    return box.isEmpty() || db::money::Holds(text::CDbl(box).value_or(0.0));
}

QString AmountBeyondText(const char* box)
{
    return QStringLiteral("%1 is beyond what an amount can hold (less than %2). Correct it and save again.")
        .arg(QLatin1String(box), text::Format(db::money::kLargest, QStringLiteral("#,##0")));
}

db::Value JobAmount(const QString& box)
{
    return db::Value(text::CDbl(box).value_or(0.0));
}

} // namespace

std::optional<QString> CheckJobSave(const JobEntry& job)
{
    if (!text::IsNumeric(job.jobNo))
        return QStringLiteral("Job No. must be a numeric figure.");
    if (!WholeJobNo(job.jobNo))
        return QStringLiteral("Job No. must be a whole number.");
    if (job.customerName.isEmpty())
        return QStringLiteral("Select a correct customer.");
    if (!job.inchargeText.isEmpty() && !job.inchargeMatched)
        return QStringLiteral("Select a correct employee or leave it blank if you do not want to save an employee "
                              "reference.");
    if (!JobAmountTaken(job.estimatedCost))
        return QStringLiteral("Enter a numeric estimated cost or leave it blank.");
    if (!JobAmountHeld(job.estimatedCost))
        return AmountBeyondText("Estimated Cost");
    if (!JobAmountTaken(job.valueOfWork))
        return QStringLiteral("Enter a numeric value of job or leave it blank.");
    if (!JobAmountHeld(job.valueOfWork))
        return AmountBeyondText("Value of Job");
    return std::nullopt;
}

QStringList JobColumns()
{
    return {QStringLiteral("JobNo"),          QStringLiteral("JobDate"),        QStringLiteral("JobDesc"),
            QStringLiteral("OrderRefDate"),   QStringLiteral("ExpDeliveryDate"), QStringLiteral("CustomerCode"),
            QStringLiteral("CustomerName"),   QStringLiteral("Address"),        QStringLiteral("Telephone"),
            QStringLiteral("Contact"),        QStringLiteral("EstimatedCost"),  QStringLiteral("ValueofWork"),
            QStringLiteral("InchargeID"),     QStringLiteral("CompletionDate"), QStringLiteral("Status"),
            QStringLiteral("DeliveryRefDate"), QStringLiteral("Remarks")};
}

db::Value InchargeIdOf(const JobEntry& job)
{
    if (!job.inchargeTouched)
        return job.storedInchargeId.isNull() ? db::Value(std::int64_t{0}) : job.storedInchargeId;
    if (job.inchargeText.isEmpty() || !job.inchargeMatched)
        return db::Value(std::int64_t{0});
    return db::Value(job.inchargeId);
}

db::Params JobValues(const JobEntry& job)
{
    const std::optional<long long> code = documents::AccountCodeOf(job.customerCode);
    return {db::Value(text::CDbl(job.jobNo).value_or(0.0)),
            job.date.isValid() ? db::Value(job.date) : db::Value(),
            job.description,
            job.orderRef,
            job.expDelivery,
            code ? db::Value(static_cast<std::int64_t>(*code)) : db::Value(),
            job.customerName,
            job.address,
            job.telephone,
            job.contact,
            JobAmount(job.estimatedCost),
            JobAmount(job.valueOfWork),
            InchargeIdOf(job),
            job.completionDate,
            db::Value(job.completed),
            job.deliveryRef,
            job.remarks};
}

} // namespace masters::jobs
