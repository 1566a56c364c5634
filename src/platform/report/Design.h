#pragma once
// The design of a page layout: page setup, named sections and their controls, as read from a
// design file (README.md beside this header gives the file format). Code changes the
// run-time properties (caption, visibility, geometry, alignment, picture, page break, top
// margin, orientation, caption of the preview) before the layout is shown.

#include "platform/report/Types.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace report {

class Control {
public:
    Control() = default;
    Control(QString name, ControlType type) : name_(std::move(name)), type_(type) {}

    const QString& name() const { return name_; }
    ControlType type() const { return type_; }

    // Run-time properties.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    int left() const { return left_; }
    void setLeft(int twips) { left_ = twips; }
    int top() const { return top_; }
    void setTop(int twips) { top_ = twips; }
    int width() const { return width_; }
    void setWidth(int twips) { width_ = twips; }
    int height() const { return height_; }
    void setHeight(int twips) { height_ = twips; }
    Align alignment() const { return align_; }
    void setAlignment(Align align) { align_ = align; }
    void setAlignment(int align); // 0 left, 1 right, 2 centre; any other number is ignored
    // Loads the picture of an image from a file or resource path (JPEG, GIF, PNG, BMP; the
    // format is read from the content, not the name). A missing or unreadable file leaves
    // the control blank and returns false.
    bool setPicture(const QString& path);
    void setPicture(const QImage& picture) { picture_ = picture; }
    const QImage& picture() const { return picture_; }

    // Design properties.
    const QString& field() const { return field_; }
    // Binds a field or sum to another field of its level (a layout that serves two recordsets).
    void setField(const QString& field) { field_ = field; }
    const QString& member() const { return member_; }
    const QString& format() const { return format_; }
    bool canGrow() const { return canGrow_; }
    const Font& font() const { return font_; }
    const QColor& color() const { return color_; }     // text, or the stroke of a line
    const QColor& back() const { return back_; }       // fill; invalid = transparent
    const QColor& border() const { return border_; }   // border; invalid = none
    int lineWidth() const { return lineWidth_; }       // stroke of lines and borders, twips
    SizeMode sizeMode() const { return sizeMode_; }
    // Yes/No format of a field: the texts for true, false and Null.
    bool hasYesNo() const { return hasYesNo_; }
    const QString& yesText() const { return yesText_; }
    const QString& noText() const { return noText_; }
    const QString& nullText() const { return nullText_; }

    bool isText() const
    {
        return type_ == ControlType::Label || type_ == ControlType::Field || type_ == ControlType::Sum ||
               type_ == ControlType::Count || type_ == ControlType::BarCode;
    }
    // A control whose figure is worked out over rows (a sum or a count).
    bool isTotal() const { return type_ == ControlType::Sum || type_ == ControlType::Count; }

private:
    friend class DesignReader;

    QString name_;
    ControlType type_ = ControlType::Label;
    QString caption_;
    bool visible_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    Align align_ = Align::Left;
    QImage picture_;
    QString field_, member_, format_;
    bool canGrow_ = false;
    Font font_;
    QColor color_ = Qt::black;
    QColor back_, border_;
    int lineWidth_ = kTwipsPerPixel;
    SizeMode sizeMode_ = SizeMode::Clip;
    bool hasYesNo_ = false;
    QString yesText_, noText_, nullText_;
};

class Section {
public:
    Section() = default;
    Section(QString name, SectionKind kind) : name_(std::move(name)), kind_(kind) {}

    const QString& name() const { return name_; }
    SectionKind kind() const { return kind_; }
    int height() const { return height_; }
    // For a group header or the detail: the chapter field of the parent level whose rows this
    // level prints (empty on the outermost level, where it may name the root rows).
    const QString& member() const { return member_; }

    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool on) { keepTogether_ = on; }
    PageBreak forcePageBreak() const { return pageBreak_; }
    void setForcePageBreak(PageBreak pageBreak) { pageBreak_ = pageBreak; }
    // true: a page break after this section; false: none.
    void setForcePageBreak(bool after) { pageBreak_ = after ? PageBreak::After : PageBreak::None; }
    // 0 none, 1 before, 2 after, 3 before and after; any other number is ignored.
    void setForcePageBreak(int pageBreak)
    {
        if (pageBreak >= 0 && pageBreak <= 3)
            pageBreak_ = static_cast<PageBreak>(pageBreak);
    }
    bool breaksBefore() const { return pageBreak_ == PageBreak::Before || pageBreak_ == PageBreak::BeforeAndAfter; }
    bool breaksAfter() const { return pageBreak_ == PageBreak::After || pageBreak_ == PageBreak::BeforeAndAfter; }

    std::vector<Control>& controls() { return controls_; }
    const std::vector<Control>& controls() const { return controls_; }
    Control* findControl(const QString& name);
    const Control* findControl(const QString& name) const;
    Control& control(const QString& name); // throws Error when the section has no such control

private:
    friend class DesignReader;

    QString name_;
    SectionKind kind_ = SectionKind::Detail;
    int height_ = 0;
    QString member_;
    bool keepTogether_ = false;
    PageBreak pageBreak_ = PageBreak::None;
    std::vector<Control> controls_;
};

struct Margins {
    int left = 1440, right = 1440, top = 1440, bottom = 1440;
};

class Design {
public:
    QString name;      // the layout's name (the file's base name unless the file says otherwise)
    QString caption;   // the preview window's title
    int width = 0;     // the report width, twips
    Margins margins;
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Default;
    std::vector<Section> sections; // in the order of the file

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    Control* findControl(const QString& name);
    const Control* findControl(const QString& name) const;
    Section* findSection(SectionKind kind);                 // the first section of a kind
    const Section* findSection(SectionKind kind) const;
};

// Reads a design file (any QFile path, ":/..." resources included). Throws Error with the
// path and the fault. A resource is parsed once; every load gives a copy of it.
Design loadDesign(const QString& path);
// Non-throwing form: false and the message in *error.
bool loadDesign(const QString& path, Design& design, QString* error);
// Parses design text (JSON); sourceName names it in messages.
Design parseDesign(const QByteArray& json, const QString& sourceName);

QString sectionKindName(SectionKind kind);

} // namespace report
