#include "platform/forms/Twips.h"

#include <QWidget>

#include <cmath>

namespace forms {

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
    w.setGeometry(pxRect(l, t, wd, h));
}

void moveTwips(QWidget& w, int l, int t) { w.move(px(l), px(t)); }
void resizeTwips(QWidget& w, int wd, int h) { w.resize(px(wd), px(h)); }

} // namespace forms
