#pragma once
// The About window `About`: a fixed information window about the product and its maker,
// shown modally by the Help menu. It reads and writes nothing; its only action is the web
// link `weblink`, which opens the maker's address with the desktop's browser (a failure
// shows nothing and the window stays open).

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace app {

class About : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);

    // The address the link opens.
    static const char* const kWebAddress;

    forms::PictureBox Picture;
    forms::Label weblink;

    void weblink_Click();
};

} // namespace app
