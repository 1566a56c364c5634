#pragma once
// The help window `HelpForm` ("Troubleshooting"): the heading and the text of one row of
// `helpindex`, the row whose id the caller left in Parent.HelpID. Shown modally by the
// welcome window's trouble-shooting links; it writes nothing. An id without a row shows an
// empty heading and text.

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Form.h"
#include "platform/forms/RichTextBox.h"

namespace app {

class HelpForm : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit HelpForm(QWidget* parent = nullptr);
    ~HelpForm() override;

    forms::Label Label1;             // the heading, bound to Heading
    forms::RichTextBox RichTextBox1;  // the text, bound to Matter (rich text keeps its formatting)
    forms::DataControl HelpIndex;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

} // namespace app
