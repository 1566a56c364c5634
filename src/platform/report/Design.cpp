#include "platform/report/Design.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <map>
#include <mutex>

namespace report {

void Control::setAlignment(int align)
{
    if (align >= 0 && align <= 2)
        align_ = static_cast<Align>(align);
}

bool Control::setPicture(const QString& path)
{
    picture_ = QImage();
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    picture_ = std::move(image);
    return true;
}

Control* Section::findControl(const QString& name)
{
    for (Control& c : controls_)
        if (c.name().compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Control* Section::findControl(const QString& name) const
{
    return const_cast<Section*>(this)->findControl(name);
}

Control& Section::control(const QString& name)
{
    if (Control* c = findControl(name))
        return *c;
    throw Error(QStringLiteral("section %1 has no control %2").arg(name_, name));
}

Section* Design::findSection(const QString& sectionName)
{
    for (Section& s : sections)
        if (s.name().compare(sectionName, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const Section* Design::findSection(const QString& sectionName) const
{
    return const_cast<Design*>(this)->findSection(sectionName);
}

Section* Design::findSection(SectionKind kind)
{
    for (Section& s : sections)
        if (s.kind() == kind)
            return &s;
    return nullptr;
}

const Section* Design::findSection(SectionKind kind) const
{
    return const_cast<Design*>(this)->findSection(kind);
}

Control* Design::findControl(const QString& controlName)
{
    for (Section& s : sections)
        if (Control* c = s.findControl(controlName))
            return c;
    return nullptr;
}

const Control* Design::findControl(const QString& controlName) const
{
    return const_cast<Design*>(this)->findControl(controlName);
}

QString sectionKindName(SectionKind kind)
{
    switch (kind) {
    case SectionKind::ReportHeader: return QStringLiteral("reportHeader");
    case SectionKind::PageHeader: return QStringLiteral("pageHeader");
    case SectionKind::GroupHeader: return QStringLiteral("groupHeader");
    case SectionKind::Detail: return QStringLiteral("detail");
    case SectionKind::GroupFooter: return QStringLiteral("groupFooter");
    case SectionKind::PageFooter: return QStringLiteral("pageFooter");
    case SectionKind::ReportFooter: return QStringLiteral("reportFooter");
    }
    return {};
}

// Reads the JSON form of a design strictly: an unknown key, a value of the wrong type or an
// inconsistent arrangement of sections is an error naming where it is.
class DesignReader {
public:
    explicit DesignReader(QString source) : source_(std::move(source)) {}

    Design read(const QByteArray& json)
    {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            fail(QStringLiteral("offset %1: %2").arg(parseError.offset).arg(parseError.errorString()));
        if (!doc.isObject())
            fail(QStringLiteral("the design is not a JSON object"));
        Design d;
        readReport(doc.object(), d);
        validate(d);
        return d;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(QStringLiteral("%1: %2").arg(source_, what));
    }

    void allowKeys(const QJsonObject& o, std::initializer_list<const char*> keys, const QString& where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const char* k : keys)
                if (it.key() == QLatin1String(k))
                    known = true;
            if (!known)
                fail(QStringLiteral("%1: unknown key \"%2\"").arg(where, it.key()));
        }
    }

    QString str(const QJsonObject& o, const char* key, const QString& where, const QString& fallback = {}) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            fail(QStringLiteral("%1: \"%2\" must be a text").arg(where, QLatin1String(key)));
        return v.toString();
    }

    int twips(const QJsonObject& o, const char* key, const QString& where, int fallback = 0) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()))
            fail(QStringLiteral("%1: \"%2\" must be a whole number of twips").arg(where, QLatin1String(key)));
        return v.toInt();
    }

    double number(const QJsonObject& o, const char* key, const QString& where, double fallback) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(QStringLiteral("%1: \"%2\" must be a number").arg(where, QLatin1String(key)));
        return v.toDouble();
    }

    bool flag(const QJsonObject& o, const char* key, const QString& where, bool fallback) const
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(QStringLiteral("%1: \"%2\" must be true or false").arg(where, QLatin1String(key)));
        return v.toBool();
    }

    QColor color(const QJsonObject& o, const char* key, const QString& where, const QColor& fallback) const
    {
        const QString text = str(o, key, where);
        if (text.isEmpty())
            return fallback;
        if (text.compare(u"none", Qt::CaseInsensitive) == 0)
            return QColor();
        QColor c = QColor::fromString(text);
        if (!c.isValid())
            fail(QStringLiteral("%1: \"%2\" is not a colour: %3").arg(where, QLatin1String(key), text));
        return c;
    }

    template <typename E>
    E choice(const QJsonObject& o, const char* key, const QString& where, E fallback,
             std::initializer_list<std::pair<const char*, E>> names) const
    {
        const QString text = str(o, key, where);
        if (text.isEmpty())
            return fallback;
        for (const auto& [n, e] : names)
            if (text.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return e;
        QStringList allowed;
        for (const auto& [n, e] : names)
            allowed << QLatin1String(n);
        fail(QStringLiteral("%1: \"%2\" must be one of %3, not \"%4\"")
                 .arg(where, QLatin1String(key), allowed.join(QStringLiteral(", ")), text));
    }

    Font readFont(const QJsonValue& v, const Font& base, const QString& where) const
    {
        if (v.isUndefined())
            return base;
        if (!v.isObject())
            fail(QStringLiteral("%1: \"font\" must be an object").arg(where));
        const QJsonObject o = v.toObject();
        const QString w = where + QStringLiteral(".font");
        allowKeys(o, {"name", "size", "bold", "italic", "underline", "strikeout"}, w);
        Font f = base;
        f.name = str(o, "name", w, base.name);
        f.size = number(o, "size", w, base.size);
        if (f.size <= 0)
            fail(QStringLiteral("%1: \"size\" must be above 0").arg(w));
        f.bold = flag(o, "bold", w, base.bold);
        f.italic = flag(o, "italic", w, base.italic);
        f.underline = flag(o, "underline", w, base.underline);
        f.strikeout = flag(o, "strikeout", w, base.strikeout);
        return f;
    }

    void readReport(const QJsonObject& o, Design& d)
    {
        allowKeys(o, {"name", "caption", "width", "margins", "paper", "orientation", "font", "sections"},
                  QStringLiteral("report"));
        const QString w = QStringLiteral("report");
        d.name = str(o, "name", w, QFileInfo(source_).completeBaseName());
        d.caption = str(o, "caption", w);
        d.width = twips(o, "width", w);
        const QJsonValue m = o.value(QLatin1String("margins"));
        if (!m.isUndefined()) {
            if (!m.isObject())
                fail(QStringLiteral("report: \"margins\" must be an object"));
            const QJsonObject mo = m.toObject();
            const QString mw = QStringLiteral("report.margins");
            allowKeys(mo, {"left", "right", "top", "bottom"}, mw);
            d.margins.left = twips(mo, "left", mw, d.margins.left);
            d.margins.right = twips(mo, "right", mw, d.margins.right);
            d.margins.top = twips(mo, "top", mw, d.margins.top);
            d.margins.bottom = twips(mo, "bottom", mw, d.margins.bottom);
        }
        d.paper = choice(o, "paper", w, Paper::A4,
                         {{"A4", Paper::A4}, {"Letter", Paper::Letter}, {"A5", Paper::A5}, {"Roll80", Paper::Roll80}});
        d.orientation = choice(o, "orientation", w, Orientation::Default,
                               {{"default", Orientation::Default},
                                {"portrait", Orientation::Portrait},
                                {"landscape", Orientation::Landscape}});
        defaultFont_ = readFont(o.value(QLatin1String("font")), Font{}, w);

        const QJsonValue sv = o.value(QLatin1String("sections"));
        if (!sv.isArray())
            fail(QStringLiteral("report: \"sections\" must be a list"));
        for (const QJsonValue& s : sv.toArray()) {
            if (!s.isObject())
                fail(QStringLiteral("report.sections: each section must be an object"));
            d.sections.push_back(readSection(s.toObject()));
        }
    }

    Section readSection(const QJsonObject& o)
    {
        const QString name = str(o, "name", QStringLiteral("section"));
        if (name.isEmpty())
            fail(QStringLiteral("a section has no \"name\""));
        const QString w = QStringLiteral("section %1").arg(name);
        allowKeys(o, {"name", "kind", "height", "member", "keepTogether", "pageBreak", "controls"}, w);
        if (str(o, "kind", w).isEmpty())
            fail(QStringLiteral("%1: \"kind\" is missing").arg(w));
        Section s(name, choice(o, "kind", w, SectionKind::Detail,
                               {{"reportHeader", SectionKind::ReportHeader},
                                {"pageHeader", SectionKind::PageHeader},
                                {"groupHeader", SectionKind::GroupHeader},
                                {"detail", SectionKind::Detail},
                                {"groupFooter", SectionKind::GroupFooter},
                                {"pageFooter", SectionKind::PageFooter},
                                {"reportFooter", SectionKind::ReportFooter}}));
        s.height_ = twips(o, "height", w);
        if (s.height_ < 0)
            fail(QStringLiteral("%1: \"height\" must not be negative").arg(w));
        s.member_ = str(o, "member", w);
        if (!s.member_.isEmpty() && s.kind_ != SectionKind::GroupHeader && s.kind_ != SectionKind::Detail)
            fail(QStringLiteral("%1: only group headers and the detail name a member").arg(w));
        s.keepTogether_ = flag(o, "keepTogether", w, false);
        s.pageBreak_ = choice(o, "pageBreak", w, PageBreak::None,
                              {{"none", PageBreak::None},
                               {"before", PageBreak::Before},
                               {"after", PageBreak::After},
                               {"beforeAndAfter", PageBreak::BeforeAndAfter}});
        const QJsonValue cv = o.value(QLatin1String("controls"));
        if (!cv.isUndefined()) {
            if (!cv.isArray())
                fail(QStringLiteral("%1: \"controls\" must be a list").arg(w));
            for (const QJsonValue& c : cv.toArray()) {
                if (!c.isObject())
                    fail(QStringLiteral("%1: each control must be an object").arg(w));
                s.controls_.push_back(readControl(c.toObject(), w));
            }
        }
        return s;
    }

    Control readControl(const QJsonObject& o, const QString& sectionWhere)
    {
        const QString name = str(o, "name", sectionWhere);
        if (name.isEmpty())
            fail(QStringLiteral("%1: a control has no \"name\"").arg(sectionWhere));
        const QString w = QStringLiteral("control %1").arg(name);
        if (str(o, "type", w).isEmpty())
            fail(QStringLiteral("%1: \"type\" is missing").arg(w));
        const ControlType type = choice(o, "type", w, ControlType::Label,
                                        {{"label", ControlType::Label},
                                         {"field", ControlType::Field},
                                         {"sum", ControlType::Sum},
                                         {"count", ControlType::Count},
                                         {"barcode", ControlType::BarCode},
                                         {"image", ControlType::Image},
                                         {"line", ControlType::Line},
                                         {"box", ControlType::Box}});
        switch (type) {
        case ControlType::Label:
            allowKeys(o, {"name", "type", "left", "top", "width", "height", "visible", "caption", "align", "font",
                          "color", "back", "border", "lineWidth", "canGrow"},
                      w);
            break;
        case ControlType::Field:
            allowKeys(o, {"name", "type", "left", "top", "width", "height", "visible", "field", "member", "format",
                          "yesNo", "align", "font", "color", "back", "border", "lineWidth", "canGrow"},
                      w);
            break;
        case ControlType::Sum:
            allowKeys(o, {"name", "type", "left", "top", "width", "height", "visible", "field", "member", "format",
                          "align", "font", "color", "back", "border", "lineWidth", "canGrow"},
                      w);
            break;
        case ControlType::Count:
            allowKeys(o, {"name", "type", "left", "top", "width", "height", "visible", "member", "format", "align",
                          "font", "color", "back", "border", "lineWidth"},
                      w);
            break;
        case ControlType::BarCode:
            allowKeys(o, {"name", "type", "left", "top", "width", "height", "visible", "field", "member", "align",
                          "font", "color", "back", "border", "lineWidth"},
                      w);
            break;
        case ControlType::Image:
            allowKeys(o, {"name", "type", "left", "top", "width", "height", "visible", "picture", "sizeMode", "border",
                          "lineWidth"},
                      w);
            break;
        case ControlType::Line:
            allowKeys(o, {"name", "type", "left", "top", "width", "height", "visible", "color", "lineWidth"}, w);
            break;
        case ControlType::Box:
            allowKeys(o, {"name", "type", "left", "top", "width", "height", "visible", "back", "border", "lineWidth"},
                      w);
            break;
        }
        Control c(name, type);
        c.left_ = twips(o, "left", w);
        c.top_ = twips(o, "top", w);
        c.width_ = twips(o, "width", w);
        c.height_ = twips(o, "height", w);
        if (type != ControlType::Line && (c.width_ < 0 || c.height_ < 0))
            fail(QStringLiteral("%1: \"width\" and \"height\" must not be negative").arg(w));
        c.visible_ = flag(o, "visible", w, true);
        c.caption_ = str(o, "caption", w);
        c.align_ = choice(o, "align", w, Align::Left,
                          {{"left", Align::Left}, {"right", Align::Right}, {"center", Align::Center}});
        c.font_ = readFont(o.value(QLatin1String("font")), defaultFont_, w);
        c.color_ = color(o, "color", w, QColor(Qt::black));
        c.back_ = color(o, "back", w, QColor());
        // A box has a black border unless it says otherwise; text controls and pictures none.
        c.border_ = color(o, "border", w, type == ControlType::Box ? QColor(Qt::black) : QColor());
        c.lineWidth_ = twips(o, "lineWidth", w, kTwipsPerPixel);
        if (c.lineWidth_ < 0)
            fail(QStringLiteral("%1: \"lineWidth\" must not be negative").arg(w));
        c.canGrow_ = flag(o, "canGrow", w, false);
        c.field_ = str(o, "field", w);
        c.member_ = str(o, "member", w);
        c.format_ = str(o, "format", w);
        if ((type == ControlType::Field || type == ControlType::Sum || type == ControlType::BarCode) &&
            c.field_.isEmpty())
            fail(QStringLiteral("%1: \"field\" is missing").arg(w));
        const QJsonValue yn = o.value(QLatin1String("yesNo"));
        if (!yn.isUndefined()) {
            if (!yn.isObject())
                fail(QStringLiteral("%1: \"yesNo\" must be an object").arg(w));
            const QJsonObject yo = yn.toObject();
            const QString yw = w + QStringLiteral(".yesNo");
            allowKeys(yo, {"true", "false", "null"}, yw);
            c.hasYesNo_ = true;
            c.yesText_ = str(yo, "true", yw);
            c.noText_ = str(yo, "false", yw);
            c.nullText_ = str(yo, "null", yw);
        }
        c.sizeMode_ = choice(o, "sizeMode", w, SizeMode::Clip,
                             {{"clip", SizeMode::Clip}, {"stretch", SizeMode::Stretch}, {"zoom", SizeMode::Zoom}});
        const QString picture = str(o, "picture", w);
        if (!picture.isEmpty())
            c.setPicture(resolve(picture)); // a missing picture leaves the image blank
        return c;
    }

    // A design's picture path is taken relative to the design file's folder unless it is
    // absolute or a resource.
    QString resolve(const QString& path) const
    {
        if (path.startsWith(u':') || QFileInfo(path).isAbsolute())
            return path;
        const QFileInfo design(source_);
        return design.dir().filePath(path);
    }

    void validate(const Design& d) const
    {
        QSet<QString> sectionNames, controlNames;
        int groupHeaders = 0, groupFooters = 0;
        int counts[7] = {};
        for (const Section& s : d.sections) {
            if (sectionNames.contains(s.name().toLower()))
                fail(QStringLiteral("two sections are named %1").arg(s.name()));
            sectionNames.insert(s.name().toLower());
            ++counts[static_cast<int>(s.kind())];
            if (s.kind() == SectionKind::GroupHeader)
                ++groupHeaders;
            if (s.kind() == SectionKind::GroupFooter)
                ++groupFooters;
            for (const Control& c : s.controls()) {
                if (controlNames.contains(c.name().toLower()))
                    fail(QStringLiteral("two controls are named %1").arg(c.name()));
                controlNames.insert(c.name().toLower());
            }
        }
        for (SectionKind k : {SectionKind::ReportHeader, SectionKind::PageHeader, SectionKind::Detail,
                              SectionKind::PageFooter, SectionKind::ReportFooter})
            if (counts[static_cast<int>(k)] > 1)
                fail(QStringLiteral("more than one %1 section").arg(sectionKindName(k)));
        if (groupHeaders != groupFooters)
            fail(QStringLiteral("%1 group headers but %2 group footers").arg(groupHeaders).arg(groupFooters));
        // Every level below the outermost is a chapter of its parent's rows and must be named:
        // the group headers (outer to inner, in file order), then the detail.
        int level = 0;
        for (const Section& s : d.sections) {
            if (s.kind() != SectionKind::GroupHeader)
                continue;
            if (level > 0 && s.member().isEmpty())
                fail(QStringLiteral("section %1: \"member\" must name the chapter of the level above").arg(s.name()));
            ++level;
        }
        const Section* detail = d.findSection(SectionKind::Detail);
        if (detail && groupHeaders > 0 && detail->member().isEmpty())
            fail(QStringLiteral("section %1: \"member\" must name the chapter of the level above").arg(detail->name()));
    }

    QString source_;
    Font defaultFont_;
};

Design parseDesign(const QByteArray& json, const QString& sourceName)
{
    return DesignReader(sourceName).read(json);
}

Design loadDesign(const QString& path)
{
    // A design embedded in the program (a ":/" resource) never changes: it is read once, and each
    // load is a copy of it, which the caller may change as it likes.
    static std::mutex keptLock;
    static std::map<QString, Design>* const kept = new std::map<QString, Design>;
    const bool embedded = path.startsWith(QLatin1Char(':'));
    if (embedded) {
        const std::lock_guard<std::mutex> hold(keptLock);
        if (const auto found = kept->find(path); found != kept->end())
            return found->second;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1: %2").arg(path, file.errorString()));
    Design design = parseDesign(file.readAll(), path);
    if (embedded) {
        const std::lock_guard<std::mutex> hold(keptLock);
        kept->emplace(path, design);
    }
    return design;
}

bool loadDesign(const QString& path, Design& design, QString* error)
{
    try {
        design = loadDesign(path);
        return true;
    } catch (const Error& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

} // namespace report
