#include "documents/ConvertDocument.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentWindowSteps.h"

#include "platform/db/Sql.h"
#include "platform/forms/MsgBox.h"

#include <utility>

namespace documents {

namespace {

DocumentSession conversionSessionOfParent()
{
    if (!::Parent)
        return DocumentSession();
    return DocumentSessionOf(*::Parent);
}

void conversionMessage(const QString& text)
{
    forms::MsgBox(text, forms::vbInformation, QString::fromLatin1(kCannotSaveTitle));
}

} // namespace

ConversionInstance OnControls(const ConversionTarget& target, QAbstractButton* button, forms::Timer* timer)
{
    return {button,           target.afterSave,  timer,           target.targetType, target.targetWindow,
            target.markColumn, target.markPrefix, target.markDateColumn};
}

void ReportConversionFailure(const ConversionResult& result, const QString& failedText)
{
    QString text = failedText.isEmpty() ? QString::fromLatin1(kConversionFailedText) : failedText;
    const QString cause = result.save.refusal && !result.save.refusal->text.isEmpty() ? result.save.refusal->text
                                                                                       : result.save.status.message();
    if (!cause.isEmpty())
        text += QStringLiteral("\n\n") + cause;
    conversionMessage(text);
}

QString ConversionNotAvailableText(const QString& conversion)
{
    return QStringLiteral("The conversion \"%1\" is not available in this version: the document has been saved, "
                          "and nothing has been converted.")
        .arg(conversion);
}

ConvertDocument::ConvertDocument(Source source, std::vector<ConversionInstance> instances)
    : source_(std::move(source)), instances_(std::move(instances))
{
}

const ConversionInstance* ConvertDocument::instance(std::uint8_t afterSave) const
{
    for (const ConversionInstance& i : instances_)
        if (i.afterSave == afterSave)
            return &i;
    return nullptr;
}

bool ConvertDocument::click(std::uint8_t afterSave)
{
    const ConversionInstance* i = instance(afterSave);
    if (!i || running_)
        return false;
    if (const int right = ConversionRight(i->targetType); ::Parent && right != 0 && !::Parent->RightsCheck(right))
        return false;
    if (source_.cancelTicked && source_.cancelTicked()) {
        conversionMessage(source_.cancelledText);
        return false;
    }
    if (source_.refuse) {
        if (const std::optional<Refusal> refusal = source_.refuse()) {
            forms::MsgBox(refusal->text, forms::vbInformation,
                          refusal->title.isEmpty() ? QString::fromLatin1(kCannotSaveTitle) : refusal->title);
            return false;
        }
    }
    if (source_.confirm && !source_.confirm())
        return false;
    // A capture of an earlier save that never ticked is not converted by this one.
    pending_.reset();
    if (source_.save)
        source_.save(afterSave);
    return true;
}

void ConvertDocument::capture(std::uint8_t afterSave, std::int32_t sourceTranNo, ConversionRows rows)
{
    if (!instance(afterSave) || sourceTranNo == 0 || !rows) {
        pending_.reset();
        return;
    }
    pending_ = Pending{afterSave, sourceTranNo, std::move(rows)};
}

void ConvertDocument::captureHandOver(std::uint8_t afterSave, std::int32_t sourceTranNo,
                                      std::function<void()> handOver)
{
    if (!instance(afterSave) || sourceTranNo == 0) {
        pending_.reset();
        return;
    }
    pending_ = Pending{afterSave, sourceTranNo, {}, std::move(handOver), false};
}

bool ConvertDocument::arm(std::uint8_t afterSave)
{
    const ConversionInstance* i = instance(afterSave);
    if (!i || !i->timer || !pending_ || pending_->afterSave != afterSave)
        return false;
    i->timer->setEnabled(true);
    return true;
}

std::optional<ConversionResult> ConvertDocument::tick(forms::Timer& timer)
{
    if (!timer.enabled() || running_)
        return std::nullopt;
    // First of all: the timer off and the capture used up, whatever happens next.
    timer.setEnabled(false);
    std::optional<Pending> job = std::move(pending_);
    pending_.reset();
    const ConversionInstance* i = job ? instance(job->afterSave) : nullptr;
    if (!i || i->timer != &timer)
        return std::nullopt;  // nothing waits for this timer
    running_ = true;
    if (!job->writes) {
        if (job->handOver)
            job->handOver();
        else
            app::TellNotAvailable(ConversionNotAvailableText(i->button ? i->button->text() : i->targetWindow));
        if (source_.reset)
            source_.reset();
        running_ = false;
        return std::nullopt;
    }
    const DocumentSession session = source_.session ? source_.session() : conversionSessionOfParent();
    ConversionResult made =
        WriteConversion(*i, source_.sourceType, job->sourceTranNo, job->rows, session, QDate::currentDate());
    if (made.serialsUsedUp && made.save.refusal)
        forms::MsgBox(made.save.refusal->text, forms::vbInformation, made.save.refusal->title);
    else if (!made.save.saved()) {
        if (source_.showRefusal && made.save.outcome == SaveOutcome::Refused && made.save.refusal)
            source_.showRefusal(*made.save.refusal);
        else
            ReportConversionFailure(made, i->failedText.isEmpty() ? source_.failedText : i->failedText);
    }
    if (source_.reset)
        source_.reset();
    if (made.save.saved())
        (void)app::OpenDocument(i->targetType, made.save.TranNo);
    running_ = false;
    return made;
}

void ConvertDocument::drop()
{
    pending_.reset();
    for (const ConversionInstance& i : instances_)
        if (i.timer)
            i.timer->setEnabled(false);
}

} // namespace documents
