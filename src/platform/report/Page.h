#pragma once
// A laid-out page as data: what is drawn where, in twips from the top left corner of the
// sheet, in drawing order. The preview, the printer and the PDF all draw these items, and
// tests read them.

#include "platform/report/Types.h"

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <vector>

namespace report {

struct PageItem {
    enum class Kind { Text, Picture, Box, Line };
    Kind kind = Kind::Text;
    QString section; // the section and control it comes from
    QString control;

    QRect rect; // Text, Picture, Box: the control's area after growing; Line: its bounds
    // Text
    QString text;      // the printed text (of this page's part, for a text split over pages)
    QStringList lines; // the text as wrapped into the control's width, one entry a line
    int lineHeight = 0;
    Font font;
    Align align = Align::Left;
    QColor color;       // text colour, or the stroke of a line
    bool clip = false;  // the text is taller than its control and is cut at its bottom
    // Picture
    QImage image;
    SizeMode sizeMode = SizeMode::Clip;
    // Box (also the background and border of a text control)
    QColor fill;   // invalid = not filled
    QColor border; // invalid = no border
    int lineWidth = 0;
    // Line
    QLine line;
};

struct Page {
    int number = 0; // 1-based
    QSize size;     // the sheet, twips
    std::vector<PageItem> items;

    // The text items, in drawing order.
    std::vector<const PageItem*> texts() const;
    // The first text item of a control; nullptr when the control printed no text here.
    const PageItem* text(const QString& control) const;
    // Every text printed by a control on this page (a control in the detail prints once a row).
    QStringList textsOf(const QString& control) const;
    bool containsText(const QString& text) const;
    std::vector<const PageItem*> itemsOf(const QString& control) const;
};

} // namespace report
