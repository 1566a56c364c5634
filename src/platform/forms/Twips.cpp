#include "platform/forms/Twips.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace forms {

int captionWidth(const QAbstractButton& b)
{
    const QStyle* style = b.style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b)
                     + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b);
    int width = b.fontMetrics().horizontalAdvance(b.text()) + 2 * margin;
    if (!b.icon().isNull())
        width += b.iconSize().width() + margin;
    return width;
}

namespace {

// A button placed by twips is never narrower than its caption at its font: it widens to
// the right, keeping its left edge.
int twipsPlacedWidth(const QWidget& w, int widthPx)
{
    const auto* b = qobject_cast<const QPushButton*>(&w);
    return b && !b->text().isEmpty() ? std::max(widthPx, captionWidth(*b)) : widthPx;
}

} // namespace

int px(int t)
{
    return static_cast<int>(std::lround(static_cast<double>(t) / TwipsPerPixel));
}

QRect pxRect(int l, int t, int w, int h)
{
    return QRect(px(l), px(t), px(w), px(h));
}

int leftOf(const QWidget& w) { return twips(w.x()); }
int topOf(const QWidget& w) { return twips(w.y()); }
int widthOf(const QWidget& w) { return twips(w.width()); }
int heightOf(const QWidget& w) { return twips(w.height()); }

void setGeometryTwips(QWidget& w, int l, int t, int wd, int h)
{
    QRect r = pxRect(l, t, wd, h);
    r.setWidth(twipsPlacedWidth(w, r.width()));
    w.setGeometry(r);
}

void moveTwips(QWidget& w, int l, int t) { w.move(px(l), px(t)); }
void resizeTwips(QWidget& w, int wd, int h) { w.resize(twipsPlacedWidth(w, px(wd)), px(h)); }

} // namespace forms
