#include "app/About.h"

#include "app/SessionRules.h"

#include "platform/forms/FormLayout.h"
#include "platform/shell/Shell.h"

#include <QLinearGradient>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

const char* const About::kWebAddress = "https://www.telquist.example/";

namespace {

// The background: 600 by 600 pixels, drawn rather than read from a file.
QPixmap BackgroundPicture()
{
    QPixmap pixmap(600, 600);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0.0, QColor(0x1F, 0x3A, 0x5F));
    g.setColorAt(1.0, QColor(0xE8, 0xEE, 0xF4));
    p.fillRect(pixmap.rect(), g);
    QFont f = p.font();
    f.setPointSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 90, 600, 80), Qt::AlignCenter, QString::fromLatin1(kProductTitle));
    return pixmap;
}

} // namespace

About::About(QWidget* parent) : forms::ModalWindow(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QString::fromLatin1(kProductTitle));
    setFixedSize(600, 600);

    Picture.setPicture(BackgroundPicture());
    Picture.setStretch(true);

    // The address lines at the foot of the picture, the web link under them.
    auto* lines = new QVBoxLayout();
    lines->setContentsMargins(0, 0, 0, 0);
    const char* texts[] = {"A Project of", "Telquist Software House", "14 Harbour Road, Port Lane",
                           "Tel: +00 21 5550 1234, +00 21 5550 1235", "E-Mail: info@telquist.example"};
    for (const char* line : texts) {
        auto* l = new QLabel(QString::fromLatin1(line), &Picture);
        l->setAlignment(Qt::AlignHCenter);
        lines->addWidget(l);
    }
    weblink.setCaption(QString::fromLatin1(kWebAddress));
    weblink.setAlignment(Qt::AlignHCenter);
    weblink.setCursor(Qt::PointingHandCursor);
    QFont f = weblink.font();
    f.setUnderline(true);
    weblink.setFont(f);
    forms::place(Picture, forms::vbox({forms::stretch(), forms::Cell(lines), NAMED(weblink)}, forms::kStyleSpacing));
    forms::place(*this, forms::vbox({NAMED(Picture)}));

    connect(&weblink, &forms::Label::Click, this, &About::weblink_Click);
}

void About::weblink_Click()
{
    // The address is fixed; which browser opens it is the desktop's choice.
    (void)shell::openUrl(QUrl(QString::fromLatin1(kWebAddress)));
}

} // namespace app
