#include "platform/forms/RichTextBox.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"

#include <QColor>
#include <QFocusEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace forms {

// ---- RTF reader ---------------------------------------------------------------------------

namespace {

QChar cp1252(int b)
{
    static const ushort high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    if (b >= 0x80 && b < 0xA0)
        return QChar(high[b - 0x80]);
    return QChar(b);
}

struct RtfState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;
    int color = 0;
    bool skip = false;
    bool colorTable = false;
    int uc = 1;
};

class RtfReader {
public:
    RtfReader(const QString& s, QTextDocument& doc) : s_(s), doc_(doc), cursor_(&doc) {}

    void run()
    {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        bool firstBlock = true;
        const int n = s_.size();
        int i = 0;
        int skipChars = 0;
        while (i < n) {
            const QChar c = s_.at(i);
            if (c == QLatin1Char('{')) {
                flush();
                stack_.push_back(st_);
                ++i;
                continue;
            }
            if (c == QLatin1Char('}')) {
                flush();
                if (!stack_.empty()) {
                    st_ = stack_.back();
                    stack_.pop_back();
                }
                ++i;
                continue;
            }
            if (c == QLatin1Char('\\')) {
                ++i;
                if (i >= n)
                    break;
                const QChar d = s_.at(i);
                if (d.isLetter()) {
                    int j = i;
                    while (j < n && s_.at(j).isLetter())
                        ++j;
                    const QString word = s_.mid(i, j - i);
                    bool hasArg = false;
                    int arg = 0;
                    int k = j;
                    if (k < n && (s_.at(k) == QLatin1Char('-') || s_.at(k).isDigit())) {
                        int m = k + 1;
                        while (m < n && s_.at(m).isDigit())
                            ++m;
                        arg = s_.mid(k, m - k).toInt();
                        hasArg = true;
                        k = m;
                    }
                    if (k < n && s_.at(k) == QLatin1Char(' '))
                        ++k;
                    i = k;
                    if (skipChars > 0 && word != QLatin1String("u")) {
                        --skipChars;
                        continue;
                    }
                    controlWord(word, hasArg, arg, skipChars, firstBlock);
                    continue;
                }
                ++i;
                if (d == QLatin1Char('\'')) {
                    const int b = s_.mid(i, 2).toInt(nullptr, 16);
                    i += 2;
                    if (skipChars > 0) {
                        --skipChars;
                        continue;
                    }
                    text(cp1252(b));
                } else if (d == QLatin1Char('*')) {
                    st_.skip = true;
                } else if (d == QLatin1Char('~')) {
                    text(QChar(0xA0));
                } else if (d == QLatin1Char('_')) {
                    text(QLatin1Char('-'));
                } else if (d == QLatin1Char('-')) {
                    // optional hyphen: nothing
                } else if (d == QLatin1Char('\r') || d == QLatin1Char('\n')) {
                    paragraph(firstBlock);
                } else {
                    text(d);  // \\ \{ \}
                }
                continue;
            }
            ++i;
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            if (skipChars > 0) {
                --skipChars;
                continue;
            }
            if (st_.colorTable) {
                if (c == QLatin1Char(';'))
                    addColor();
                continue;
            }
            text(c);
        }
        flush();
    }

private:
    void controlWord(const QString& w, bool hasArg, int arg, int& skipChars, bool& firstBlock)
    {
        static const QStringList skipped = {
            "fonttbl",  "stylesheet", "info",     "pict",     "object",   "header",  "footer",   "headerl",
            "headerr",  "headerf",    "footerl",  "footerr",  "footerf",  "fldinst", "xe",       "tc",
            "bkmkstart", "bkmkend",   "themedata", "colorschememapping", "latentstyles", "datastore",
            "generator", "listtable", "listoverridetable", "rsidtbl", "mmathPr", "pgdsctbl", "filetbl",
            "revtbl",   "xmlnstbl",  "wgrffmtfilter", "nonshppict", "pn", "listtext"};
        if (skipped.contains(w)) {
            flush();
            st_.skip = true;
            return;
        }
        if (w == QLatin1String("colortbl")) {
            flush();
            st_.colorTable = true;
            colors_.clear();
            r_ = g_ = b_ = 0;
            return;
        }
        if (st_.colorTable) {
            if (w == QLatin1String("red"))
                r_ = arg;
            else if (w == QLatin1String("green"))
                g_ = arg;
            else if (w == QLatin1String("blue"))
                b_ = arg;
            else
                return;
            seenColor_ = true;
            return;
        }
        if (st_.skip)
            return;
        const bool on = !hasArg || arg != 0;
        if (w == QLatin1String("par")) {
            paragraph(firstBlock);
        } else if (w == QLatin1String("line")) {
            text(QChar(QChar::LineSeparator));
        } else if (w == QLatin1String("tab")) {
            text(QLatin1Char('\t'));
        } else if (w == QLatin1String("b")) {
            setFormat([&] { st_.bold = on; });
        } else if (w == QLatin1String("i")) {
            setFormat([&] { st_.italic = on; });
        } else if (w == QLatin1String("ul")) {
            setFormat([&] { st_.underline = on; });
        } else if (w == QLatin1String("ulnone")) {
            setFormat([&] { st_.underline = false; });
        } else if (w == QLatin1String("fs")) {
            setFormat([&] { st_.halfPoints = arg; });
        } else if (w == QLatin1String("cf")) {
            setFormat([&] { st_.color = arg; });
        } else if (w == QLatin1String("plain")) {
            setFormat([&] {
                st_.bold = st_.italic = st_.underline = false;
                st_.halfPoints = 0;
                st_.color = 0;
            });
        } else if (w == QLatin1String("pard")) {
            flush();
            align_ = Qt::AlignLeft;
            applyAlignment();
        } else if (w == QLatin1String("ql") || w == QLatin1String("qr") || w == QLatin1String("qc")
                   || w == QLatin1String("qj")) {
            flush();
            align_ = w == QLatin1String("qr") ? Qt::AlignRight
                   : w == QLatin1String("qc") ? Qt::AlignHCenter
                   : w == QLatin1String("qj") ? Qt::AlignJustify
                                              : Qt::AlignLeft;
            applyAlignment();
        } else if (w == QLatin1String("uc")) {
            st_.uc = arg;
        } else if (w == QLatin1String("u")) {
            text(QChar(static_cast<ushort>(arg < 0 ? arg + 65536 : arg)));
            skipChars = st_.uc;
        } else if (w == QLatin1String("emdash")) {
            text(QChar(0x2014));
        } else if (w == QLatin1String("endash")) {
            text(QChar(0x2013));
        } else if (w == QLatin1String("bullet")) {
            text(QChar(0x2022));
        } else if (w == QLatin1String("lquote")) {
            text(QChar(0x2018));
        } else if (w == QLatin1String("rquote")) {
            text(QChar(0x2019));
        } else if (w == QLatin1String("ldblquote")) {
            text(QChar(0x201C));
        } else if (w == QLatin1String("rdblquote")) {
            text(QChar(0x201D));
        }
    }

    template <class F>
    void setFormat(F change)
    {
        flush();
        change();
    }

    void text(QChar c)
    {
        if (st_.skip || st_.colorTable)
            return;
        pending_ += c;
    }

    void flush()
    {
        if (pending_.isEmpty())
            return;
        QTextCharFormat f;
        f.setFontWeight(st_.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(st_.italic);
        f.setFontUnderline(st_.underline);
        if (st_.halfPoints > 0)
            f.setFontPointSize(st_.halfPoints / 2.0);
        if (st_.color > 0 && st_.color < static_cast<int>(colors_.size()) && colors_[st_.color].isValid())
            f.setForeground(colors_[st_.color]);
        cursor_.insertText(pending_, f);
        pending_.clear();
    }

    void paragraph(bool& firstBlock)
    {
        if (st_.skip || st_.colorTable)
            return;
        flush();
        cursor_.insertBlock();
        applyAlignment();
        firstBlock = false;
    }

    void applyAlignment()
    {
        QTextBlockFormat bf = cursor_.blockFormat();
        bf.setAlignment(align_);
        cursor_.setBlockFormat(bf);
    }

    void addColor()
    {
        colors_.push_back(seenColor_ ? QColor(r_, g_, b_) : QColor());
        seenColor_ = false;
        r_ = g_ = b_ = 0;
    }

    const QString& s_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    std::vector<RtfState> stack_;
    RtfState st_;
    QString pending_;
    std::vector<QColor> colors_;
    int r_ = 0, g_ = 0, b_ = 0;
    bool seenColor_ = false;
    Qt::Alignment align_ = Qt::AlignLeft;
};

} // namespace

bool isRtf(const QString& t) { return t.trimmed().startsWith(QLatin1String("{\\rtf")); }

bool readRtf(const QString& rtf, QTextDocument& doc)
{
    if (!isRtf(rtf))
        return false;
    RtfReader r(rtf, doc);
    r.run();
    return true;
}

// ---- RichTextBox --------------------------------------------------------------------------

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::changed);
    binding_.show = [this](const db::Value& v) {
        loading_ = true;
        setContents(v.toString());
        loading_ = false;
        dataChanged_ = false;
    };
}

void RichTextBox::setText(const QString& plain) { setPlainText(plain); }

void RichTextBox::setTextRTF(const QString& rtf)
{
    if (!readRtf(rtf, *document()))
        setPlainText(rtf);
    changed();
}

void RichTextBox::setContents(const QString& stored)
{
    if (isRtf(stored))
        setTextRTF(stored);
    else if (Qt::mightBeRichText(stored))
        setHtml(stored);
    else
        setPlainText(stored);
}

void RichTextBox::changed()
{
    const QString t = toPlainText();
    if (t == last_)
        return;
    last_ = t;
    if (!loading_) {
        dataChanged_ = true;
        if (binding_.bound())
            binding_.write(db::Value(t));
    }
    emit Change();
}

void RichTextBox::setDataSource(const DataSource& source) { binding_.setSource(source); }
void RichTextBox::setDataField(const QString& field) { binding_.setField(field); }

bool RichTextBox::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress && detail::raiseKeyPress(this, static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::KeyRelease && detail::raiseKeyRelease(this, static_cast<QKeyEvent*>(e)))
        return true;
    return QTextEdit::event(e);
}

void RichTextBox::focusInEvent(QFocusEvent* e)
{
    QTextEdit::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void RichTextBox::focusOutEvent(QFocusEvent* e)
{
    QTextEdit::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

} // namespace forms
