#pragma once
// ConvertDocument: how a saved document becomes the next document of its chain (a quotation
// an invoice, a challan an invoice, ...), written once for every source window.
//
// A conversion runs in three steps:
//   1. the convert button (click): the right of the target type, the source's Cancel box, the
//      source's own refusals of a conversion and its question, then the after-save code and
//      the source's save;
//   2. the save: on success the window captures what the tick needs (capture) and arms the
//      instance's one-shot timer (arm); the saved document stays on screen, its buttons off;
//   3. the tick: the timer is stopped first and the capture used up, so one save gives at most
//      one target and a failed tick never runs again; the target's rows, its serial and the
//      mark on the source are written in one transaction (WriteConversion); the source window
//      starts a new document and the target opens in its own window (app::OpenDocument).
//
//   documents::ConvertDocument convert({.sourceType = 91, .cancelledText = "...",
//                                       .save = [this](std::uint8_t code) { AfterSave = code; ValidateAndSave(); },
//                                       .reset = [this] { NewRecord(); }},
//                                      {{&ConvertBttn3, 3, &ConvertTimerInvoice, 31, "SaleInvoices",
//                                        "Text11", "Sales Tax Invoice No. "}});
//   ConvertBttn3_Click:            convert.click(3);
//   the save, when it succeeded:   convert.capture(AfterSave, tranNo, [values](std::int64_t serial,
//                                                                      const QDate& today) { ... });
//   the after-save action:         convert.arm(AfterSave);
//   ConvertTimerInvoice_Timer:     convert.tick(ConvertTimerInvoice);
//   the unload:                    convert.drop();

#include "documents/DocumentConversion.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Status.h"
#include "platform/forms/Timer.h"

#include <QAbstractButton>
#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace documents {

// One conversion of a source window: its button, the after-save code it sets, its timer, the target's type and window, and the mark it writes on the source.
//
// The right its button checks is its target type's add right (ConversionRight); a target type of
// 0 checks none. A conversion whose target this window does not write captures with
// captureHandOver: its tick writes nothing, runs the hand-over and starts a new document.
struct ConversionInstance {
    QAbstractButton* button = nullptr;
    std::uint8_t afterSave = 0;
    forms::Timer* timer = nullptr;
    int targetType = 0;            // `Transactions.TranType` of the target (0: none written here)
    QString targetWindow;          // the window that opens it ("SaleInvoices")
    QString markColumn;            // the source's header column of the mark ("Text11")
    QString markPrefix;            // "Sales Tax Invoice No. "
    QString markDateColumn;        // the mark's date column ("D2Date"); empty: none
    QString failedText;            // the text of its failed tick; empty: the source's

    // The instance's values, as the rules take them.
    operator ConversionTarget() const
    {
        return {afterSave, targetType, targetWindow, markColumn, markPrefix, markDateColumn};
    }
};

// A conversion target of the rules on its button and timer.
ConversionInstance OnControls(const ConversionTarget& target, QAbstractButton* button, forms::Timer* timer);

// Tells the user that a conversion failed and wrote nothing ("Cannot Save", with the cause);
// `failedText` replaces kConversionFailedText when it is not empty.
void ReportConversionFailure(const ConversionResult& result, const QString& failedText = QString());

// What the tick of a conversion without a hand-over says (app::TellNotAvailable), naming the
// conversion by its button's caption.
QString ConversionNotAvailableText(const QString& conversion);

class ConvertDocument {
public:
    // The source window's side of a conversion.
    struct Source {
        int sourceType = 0;
        QString cancelledText;  // the refusal of a source whose Cancel box is ticked
        std::function<bool()> cancelTicked;
        // The source's own refusals of a conversion, checked after the Cancel box (none: empty).
        std::function<std::optional<Refusal>()> refuse;
        // The source's question after its refusals (it asks and does what the answer needs):
        // false ends the click without a further message (none: nothing asked).
        std::function<bool()> confirm;
        // Sets the after-save code and runs the source's ValidateAndSave.
        std::function<void(std::uint8_t afterSave)> save;
        // The source's NewRecord.
        std::function<void()> reset;
        // The session at the moment of the tick; by default the one of `Parent`.
        std::function<DocumentSession()> session;
        // The text of a failed tick; empty: kConversionFailedText.
        QString failedText;
        // Shows the target's own refusal when the writer refused it; none: the refusal is told
        // as the cause of the failure text.
        std::function<void(const Refusal&)> showRefusal;
    };

    ConvertDocument(Source source, std::vector<ConversionInstance> instances);

    const ConversionInstance* instance(std::uint8_t afterSave) const;

    // Step 1 for the instance of `afterSave`: false when it was refused (its message shown,
    // nothing saved) or no instance has that code.
    bool click(std::uint8_t afterSave);
    // Step 2, inside a successful save: keeps what the tick of `afterSave` builds the target
    // from. A code of no instance keeps nothing.
    void capture(std::uint8_t afterSave, std::int32_t sourceTranNo, ConversionRows rows);
    // Step 2 for a conversion whose target this window does not write (its rows are another
    // library's, or not built yet): the tick of `afterSave` writes nothing, runs `handOver`
    // (without one it tells the user the conversion is not available) and then the source's
    // reset.
    void captureHandOver(std::uint8_t afterSave, std::int32_t sourceTranNo, std::function<void()> handOver);
    // Step 2, the after-save action: enables the timer of `afterSave` when a capture waits for
    // it; false otherwise.
    bool arm(std::uint8_t afterSave);
    // Step 3 on the tick of `timer`. Does nothing unless the timer is enabled and no tick is
    // running. Returns the result when it converted.
    std::optional<ConversionResult> tick(forms::Timer& timer);
    // The unload: timers stopped and the capture dropped, so nothing converts after it.
    void drop();

    bool pending() const { return pending_.has_value(); }
    bool running() const { return running_; }

private:
    struct Pending {
        std::uint8_t afterSave = 0;
        std::int32_t sourceTranNo = 0;
        ConversionRows rows;
        std::function<void()> handOver;  // captureHandOver: run instead of a write
        bool writes = true;
    };

    Source source_;
    std::vector<ConversionInstance> instances_;
    std::optional<Pending> pending_;
    bool running_ = false;
};

} // namespace documents
