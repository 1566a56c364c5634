#pragma once
// Window coordinates in twips, the unit of the window designs: 15 twips a pixel
// (1440 twips an inch at 96 pixels an inch). Every conversion goes through here.

#include <QPoint>
#include <QRect>
#include <QSize>

class QAbstractButton;
class QWidget;

namespace forms {

inline constexpr int TwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
int px(int twips);
// Pixels to twips.
constexpr int twips(int pixels) { return pixels * TwipsPerPixel; }

QRect pxRect(int leftTwips, int topTwips, int widthTwips, int heightTwips);

// A widget's geometry in twips, relative to its parent (VB's Left, Top, Width, Height).
int leftOf(const QWidget& w);
int topOf(const QWidget& w);
int widthOf(const QWidget& w);
int heightOf(const QWidget& w);
// A command button given a width too narrow for its caption at its font is widened to the
// caption's width (captionWidth), its left edge kept.
void setGeometryTwips(QWidget& w, int left, int top, int width, int height);
void moveTwips(QWidget& w, int left, int top);
void resizeTwips(QWidget& w, int width, int height);

// The width in pixels a button needs to show its whole caption (and icon) at its font, with
// the style's margins.
int captionWidth(const QAbstractButton& button);

} // namespace forms
