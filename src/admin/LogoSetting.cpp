#include "admin/LogoSetting.h"

#include "admin/AdminWindows.h"
#include "app/Parent.h"

#include "platform/db/Status.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSaveFile>

namespace admin {

namespace {

constexpr int kLogoWidthTwips = 3060;
constexpr int kLogoHeightTwips = 1500;

QImage readLogoPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

bool ReplaceLogoFile(const QString& source, const QString& target, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;  // the current logo itself: kept
    if (readLogoPicture(source).isNull())
        return fail(QStringLiteral("The chosen file is not a JPEG or GIF picture."));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    const QByteArray bytes = in.readAll();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail(out.errorString());
    return true;
}

LogoSetting::LogoSetting(QWidget* parent) : ModalWindow(parent), folder_(QDir::currentPath())
{
    setObjectName(QStringLiteral("LogoSetting"));
    setWindowTitle(QStringLiteral("Logo Settings"));
    setClientSizeTwips(6000, 3500);
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    InfoLbl.setWordWrap(true);
    NoteLbl.setWordWrap(true);
    Lbl.setAlignment(Qt::AlignCenter);
    LogoImg.setFixedSize(forms::px(kLogoWidthTwips), forms::px(kLogoHeightTwips));
    Lbl.setFixedSize(forms::px(kLogoWidthTwips), forms::px(kLogoHeightTwips));

    forms::place(*this, forms::vbox({NAMED(TitleLbl),
                                     forms::hbox({forms::over({NAMED(LogoImg), NAMED(Lbl)}),
                                                  forms::vbox({NAMED(NewBttn), NAMED(NoLogoBttn), forms::stretch()})}),
                                     NAMED(InfoLbl), NAMED(NoteLbl), forms::stretch()},
                                    forms::kStyleSpacing));
    forms::nameChildren(*this, {NAMED(CD)});
    CD.setDialogTitle(QStringLiteral("Select Logo (.jpg Pictures Only)"));
    CD.setFilter(QStringLiteral("Pictures|*.jpg; *.gif"));
    CD.setDefaultExt(QStringLiteral("jpg"));
    // The dialog starts in the home folder (there is no drive "c:\" here).
    CD.setInitDir(QDir::homePath());
    setCancelButton(&NoLogoBttn);
    forms::ConnectHandlers(this);
}

QString LogoSetting::logoPath() const
{
    const int company = ::Parent ? ::Parent->CompanyID : 0;
    if (company < 1 || company > 5)
        return QString();
    return QDir(folder_).absoluteFilePath(QStringLiteral("mylogo%1.jpg").arg(company));
}

void LogoSetting::showLogo()
{
    const QString path = logoPath();
    if (path.isEmpty())
        return;
    const QImage picture = QFile::exists(path) ? readLogoPicture(path) : QImage();
    LogoImg.setPicture(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    LogoImg.setVisible(!picture.isNull());
    Lbl.setVisible(picture.isNull());
}

void LogoSetting::Form_Load()
{
    showLogo();
}

void LogoSetting::NewBttn_Click()
{
    if (!CD.showOpen())
        return;  // cancelled: nothing changes
    const QString target = logoPath();
    if (target.isEmpty())
        return;
    QString error;
    if (!ReplaceLogoFile(CD.fileName(), target, &error)) {
        TellChangeNotSaved(db::Status::Fail(db::ErrorCode::File, error));
        return;
    }
    showLogo();
}

void LogoSetting::NoLogoBttn_Click()
{
    const QString path = logoPath();
    if (path.isEmpty() || !QFile::exists(path))
        return;
    QFile file(path);
    if (!file.remove()) {
        TellChangeNotSaved(db::Status::Fail(db::ErrorCode::File, file.errorString()));
        return;
    }
    showLogo();
}

} // namespace admin
