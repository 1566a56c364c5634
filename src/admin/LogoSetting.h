#pragma once
// "Logo Settings" (LogoSetting): shows the current company's logo, the picture file
// "mylogo" n ".jpg" of company n (1 to 5) in the working folder, replaces it by a copy of a
// picture the user picks, or removes it. Shown modally from the Administration menu's
// "My L&ogo", to the administrator only. The printed documents look for the same file.
//
// A new logo is decoded first (a JPEG or a GIF, by its content), then written to a temporary
// file beside the logo and renamed over it: choosing the current logo keeps it, and a file
// that is no picture or cannot be written leaves the old logo as it was (and says so). The
// working folder is never changed. "Do Not Show Logo" (Esc) deletes the file.

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QString>

namespace admin {

// Makes `target` a copy of the picture file `source`. False, with *error, when the source is no
// picture or the copy cannot be written; `target` is then as it was. A source that is the
// target itself is kept as it is.
bool ReplaceLogoFile(const QString& source, const QString& target, QString* error = nullptr);

class LogoSetting : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit LogoSetting(QWidget* parent = nullptr);

    forms::Label TitleLbl{QStringLiteral("Logo Settings")};
    forms::PictureBox LogoImg;
    forms::Label Lbl{QStringLiteral("No Logo")};
    forms::Label InfoLbl{QStringLiteral(
        "Your selected logo will be printed on your documents, such as invoices etc. If you select not to show "
        "logo then no logo will be printed. Make sure that your logo size is displayed correctly here to print "
        "nicely.")};
    forms::Label NoteLbl{QStringLiteral("Note: Only .jpeg or .gif files can be set as logo.")};
    forms::CommandButton NewBttn{QStringLiteral("Set New Logo")};
    forms::CommandButton NoLogoBttn{QStringLiteral("Do Not Show Logo")};
    forms::CommonDialog CD;

    // The logo file of the current company; empty for a company outside 1 to 5.
    QString logoPath() const;

public slots:
    void NewBttn_Click();
    void NoLogoBttn_Click();

protected:
    void Form_Load() override;

private:
    // Shows the file when it is there and a picture, "No Logo" otherwise.
    void showLogo();

    QString folder_;
};

} // namespace admin
