#pragma once
// forms::RichTextBox: a text box that shows formatted text. A text stored as RTF ("{\rtf1
// ...") shows with its formatting (bold, italic, underline, sizes, colours, paragraphs and
// alignment), HTML shows as HTML, anything else as plain text. text() is always the plain
// text, which is what a bound box writes back into its field (formatting pasted into the box
// is not kept).

#include "platform/forms/DataControl.h"

#include <QTextEdit>

class QTextDocument;

namespace forms {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& plain);
    // Shows a stored text: RTF, HTML or plain, as its form says.
    void setContents(const QString& stored);
    void setTextRTF(const QString& rtf);
    void setLocked(bool on) { setReadOnly(on); }
    bool locked() const { return isReadOnly(); }

    void setDataSource(const DataSource& source);
    void setDataField(const QString& field);
    const QString& dataField() const { return binding_.field(); }
    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool on) { dataChanged_ = on; }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void changed();
    detail::FieldBinding binding_;
    QString last_;
    bool loading_ = false;
    bool dataChanged_ = false;
};

// Reads an RTF text into a document (a small reader for the help texts: groups, skipped
// destinations, \par \line \tab, \b \i \ul \fs \cf \plain \pard \ql \qc \qr \qj, \'hh in
// Windows-1252, \uN, the usual symbols). False when the text is not RTF.
bool readRtf(const QString& rtf, QTextDocument& document);
bool isRtf(const QString& text);

} // namespace forms
