#pragma once
// The batch printing of vouchers `PrintVouchers` ("Print Vouchers"): the posting vouchers of
// every document of one kind in the current company and year (VoucherBatch.h), or of those
// dated within a range of days, or of those whose serial lies within a range, in one preview
// of the kind's layout (Voucher1 or Voucher2), one voucher per document. Unposted and cancelled
// documents print too, a cancelled one marked "CANCELLED". Shown modally.
//
// It opens with "Purchase Vouchers" and "All Records" chosen and today in both date pickers
// when today lies within the year (else the year's first and last day). "Print " checks the
// serial range when it is chosen ("Invalid Document No."), opens the kind's layout with
// Parent->DocType (the kind's type), then reads the batch and lays its pages out on the worker
// (StartPrintedPages), the button off and the busy bar showing; the pages show in the preview
// with the batch in Parent->VoucherRst, released when it closes. A layout that can only be
// shown takes the batch read on the worker through Parent->VoucherRst on the window thread.
// The window keeps its choices for another print.

#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"

#include "reports/frame/ReportRun.h"

#include <array>

namespace reports {

class PrintVouchers : public forms::ModalWindow {
    Q_OBJECT
public:
    PrintVouchers();
    ~PrintVouchers() override;

    // The kind chosen: the document type the print hands over (21 at open).
    int SelType = 21;

    // ---- Controls (containers before their contents) ---------------------------------------
    forms::Label Label1{QStringLiteral("Print Vouchers")};
    forms::Frame TypeFrame{QStringLiteral("Voucher Type")};
    forms::Frame SelFrame{QStringLiteral("Selection Criteria")};
    std::array<forms::OptionButton, 13> TypeOpt;  // named by their indexes, the document types
    std::array<forms::OptionButton, 3> Selection;
    forms::DatePicker DateFrom;
    forms::Label DtToLbl{QStringLiteral("To")};
    forms::DatePicker DateTo;
    forms::TextBox SerialFrom;
    forms::Label SrToLbl{QStringLiteral("To")};
    forms::TextBox SerialTo;
    forms::CommandButton PreviewBttn{QStringLiteral("Print ")};

    // The option of a kind's index; nullptr for an index without one.
    forms::OptionButton* typeOption(int index);

protected:
    void Form_Load() override;

protected slots:
    void TypeOpt_Click(int index);
    void Selection_Click(int index);
    void SerialFrom_GotFocus();
    void SerialTo_GotFocus();
    void SerialFrom_KeyPress(int& KeyAscii);
    void SerialTo_KeyPress(int& KeyAscii);
    void PreviewBttn_Click();

private:
    void layoutControls();
    int selection() const;

    ReportRun run_;
};

} // namespace reports
