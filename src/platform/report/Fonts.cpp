#include "platform/report/Fonts.h"

#include <QTextLayout>

#include <cmath>

namespace report {

QString freeFace(const QString& designedFace)
{
    const QString f = designedFace.trimmed().toLower();
    static const char* const serif[] = {"times new roman", "times", "century", "century schoolbook", "georgia",
                                        "garamond", "book antiqua", "cambria", "bookman old style", "liberation serif"};
    static const char* const mono[] = {"courier new", "courier", "lucida console", "consolas", "fixedsys",
                                       "liberation mono"};
    static const char* const narrow[] = {"arial narrow", "liberation sans narrow"};
    for (const char* n : narrow)
        if (f == QLatin1String(n))
            return QStringLiteral("Liberation Sans Narrow");
    for (const char* n : serif)
        if (f == QLatin1String(n))
            return QStringLiteral("Liberation Serif");
    for (const char* n : mono)
        if (f == QLatin1String(n))
            return QStringLiteral("Liberation Mono");
    // Arial, MS Sans Serif, Tahoma, Verdana and any face we do not know.
    return QStringLiteral("Liberation Sans");
}

QFont qtFont(const Font& font)
{
    QFont f;
    f.setFamilies({freeFace(font.name), QStringLiteral("Liberation Sans")});
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * kTwipsPerPoint))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    // Unhinted outlines scale linearly, so a text measured here has the same width on the
    // preview, the printer and the PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
    return f;
}

namespace {

// The wrapped texts a font keeps at most (a print of long descriptions has few repeats).
constexpr qsizetype kWrapsKept = 1 << 16;

} // namespace

TextMeasure::Entry& TextMeasure::entry(const Font& font)
{
    if (last_ < cache_.size() && cache_[last_].font == font)
        return cache_[last_];
    for (last_ = 0; last_ < cache_.size(); ++last_)
        if (cache_[last_].font == font)
            return cache_[last_];
    QFont f = qtFont(font);
    QFontMetricsF fm(f);
    const int lineHeight = static_cast<int>(std::ceil(fm.lineSpacing()));
    cache_.push_back(Entry{font, Metrics{f, fm, lineHeight}, {}, 0});
    return cache_.back();
}

const TextMeasure::Metrics& TextMeasure::metrics(const Font& font) { return entry(font).metrics; }

QStringList TextMeasure::wrap(const QString& text, const Font& font, int width)
{
    Entry& e = entry(font);
    QHash<QString, QStringList>& ofWidth = e.wrapped[width];
    if (const auto kept = ofWidth.constFind(text); kept != ofWidth.cend())
        return *kept;
    const Metrics& m = e.metrics;
    QStringList out;
    const QStringList paragraphs = QString(text).remove(u'\r').split(u'\n');
    for (const QString& para : paragraphs) {
        if (para.isEmpty() || m.metrics.horizontalAdvance(para) <= width) {
            out << para;
            continue;
        }
        QTextLayout layout(para, m.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(std::max(1, width));
            QString piece = para.mid(line.textStart(), line.textLength());
            while (piece.endsWith(u' '))
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    if (e.kept < kWrapsKept) {
        ofWidth.insert(text, out);
        ++e.kept;
    }
    return out;
}

} // namespace report
