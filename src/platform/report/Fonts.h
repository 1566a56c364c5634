#pragma once
// Fonts of the layouts. The Windows faces that designs name are drawn with metric-compatible
// free faces (Arial as Liberation Sans, Times New Roman as Liberation Serif, Courier New as
// Liberation Mono), so a text takes the room it was designed for. Fonts are sized in pixels
// of one twip, so measuring and drawing work in twips on every device.

#include "platform/report/Types.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <deque>

namespace report {

// The free face drawn for a designed face.
QString freeFace(const QString& designedFace);
// A QFont of the free face whose pixel is one twip.
QFont qtFont(const Font& font);

// Measures and wraps texts in twips. Keeps its fonts for reuse, and the lines of the texts it
// wrapped: a print's labels, names and dates come again on every page, and each is laid out once.
class TextMeasure {
public:
    struct Metrics {
        QFont font;
        QFontMetricsF metrics;
        int lineHeight; // twips
    };
    const Metrics& metrics(const Font& font);
    int lineHeight(const Font& font) { return metrics(font).lineHeight; }
    // The lines of a text wrapped into a width (at word boundaries, inside a word when one
    // word is wider than the width); explicit line breaks are kept.
    QStringList wrap(const QString& text, const Font& font, int width);

private:
    struct Entry {
        Font font;
        Metrics metrics;
        QHash<int, QHash<QString, QStringList>> wrapped;  // by the width, then the text
        qsizetype kept = 0;                                // texts kept over every width
    };
    Entry& entry(const Font& font);
    std::deque<Entry> cache_; // a deque keeps the references metrics() hands out
    size_t last_ = 0;         // the entry found last: a band's texts mostly share one font
};

} // namespace report
