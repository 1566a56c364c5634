#include "platform/report/Engine.h"

#include "platform/report/BarCode.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>

namespace report {

namespace {

constexpr int kRollLength = 200 * kTwipsPerInch; // the longest sheet cut from a roll

// "%p" the page number, "%P" the number of pages, "%d" the date of printing.
QString fillPageFields(const QString& caption, int page, int pages, const QString& date)
{
    if (!caption.contains(u'%'))
        return caption;
    QString out;
    out.reserve(caption.size() + 8);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == u'%' && i + 1 < caption.size()) {
            const QChar k = caption[i + 1];
            if (k == u'p') {
                out += QString::number(page);
                ++i;
                continue;
            }
            if (k == u'P') {
                out += QString::number(pages);
                ++i;
                continue;
            }
            if (k == u'd') {
                out += date;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool isNumberType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The number a field adds to a sum: numbers, and texts that read as numbers.
std::optional<double> toNumber(const QVariant& v)
{
    if (isNull(v))
        return std::nullopt;
    const int id = v.metaType().id();
    if (isNumberType(id))
        return v.toDouble();
    if (id == QMetaType::QString)
        return text::CDbl(v.toString());
    return std::nullopt;
}

bool truthy(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::Bool)
        return v.toBool();
    if (isNumberType(id))
        return v.toDouble() != 0;
    if (id == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(u"true", Qt::CaseInsensitive) == 0 || s.compare(u"yes", Qt::CaseInsensitive) == 0 ||
            s.compare(u"on", Qt::CaseInsensitive) == 0)
            return true;
        const std::optional<double> d = text::CDbl(s);
        return d && *d != 0;
    }
    return false;
}

// A field's value as printed: Null prints nothing; numbers, dates and numeric or date texts
// take the format; other texts print unchanged.
QString formatValue(const QVariant& v, const Control& c)
{
    if (c.hasYesNo()) {
        if (isNull(v))
            return c.nullText();
        return truthy(v) ? c.yesText() : c.noText();
    }
    if (isNull(v))
        return {};
    const int id = v.metaType().id();
    const QString& f = c.format();
    if (id == QMetaType::Bool) {
        if (f.isEmpty())
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return text::Format(v.toBool() ? -1.0 : 0.0, f);
    }
    if (id == QMetaType::QDate)
        return text::Format(v.toDate(), f);
    if (id == QMetaType::QDateTime)
        return text::Format(v.toDateTime(), f);
    if (isNumberType(id))
        return text::Format(v.toDouble(), f);
    const QString s = v.toString();
    return f.isEmpty() ? s : text::Format(s, f);
}

bool overlapsX(const QRect& a, const QRect& b)
{
    const int aw = std::max(1, a.width()), bw = std::max(1, b.width());
    return a.x() < b.x() + bw && b.x() < a.x() + aw;
}

} // namespace

QSize paperSize(Paper paper)
{
    switch (paper) {
    case Paper::A4: return {11906, 16838};
    case Paper::Letter: return {12240, 15840};
    case Paper::A5: return {8391, 11906};
    case Paper::Roll80: return {4535, kRollLength};
    }
    return {11906, 16838};
}

PageSetup pageSetup(const Design& design)
{
    PageSetup s;
    const QSize p = paperSize(design.paper);
    s.width = p.width();
    s.height = p.height();
    s.roll = design.paper == Paper::Roll80;
    s.margins = design.margins;
    if (!s.roll) {
        const bool landscape =
            design.orientation == Orientation::Landscape ||
            (design.orientation == Orientation::Default &&
             design.margins.left + design.width + design.margins.right > p.width());
        if (landscape)
            std::swap(s.width, s.height);
    }
    return s;
}

Engine::Engine(const Design& design, std::shared_ptr<const RowSource> data, QDate printDate)
    : design_(design), data_(std::move(data)), printDate_(text::Format(printDate, QStringLiteral("Short Date"))),
      setup_(pageSetup(design))
{
    const int n = static_cast<int>(design_.sections.size());
    sectionLevel_.assign(static_cast<size_t>(n), -1);
    reportSums_.assign(static_cast<size_t>(n), -2);
    std::vector<int> footers;
    int ordinal = 0;
    for (int i = 0; i < n; ++i) {
        const Section& s = design_.sections[static_cast<size_t>(i)];
        controlOrdinal_.push_back(ordinal);
        ordinal += static_cast<int>(s.controls().size());
        switch (s.kind()) {
        case SectionKind::ReportHeader: reportHeader_ = i; break;
        case SectionKind::PageHeader: pageHeader_ = i; break;
        case SectionKind::GroupHeader: groupHeader_.push_back(i); break;
        case SectionKind::Detail: detail_ = i; break;
        case SectionKind::GroupFooter: footers.push_back(i); break;
        case SectionKind::PageFooter: pageFooter_ = i; break;
        case SectionKind::ReportFooter: reportFooter_ = i; break;
        }
    }
    groups_ = static_cast<int>(groupHeader_.size());
    // Footers stand in print order, innermost first.
    groupFooter_.assign(footers.rbegin(), footers.rend());
    groupFooter_.resize(static_cast<size_t>(groups_), -1);
    for (int level = 0; level < groups_; ++level) {
        member_.push_back(design_.sections[static_cast<size_t>(groupHeader_[static_cast<size_t>(level)])].member());
        sectionLevel_[static_cast<size_t>(groupHeader_[static_cast<size_t>(level)])] = level;
        if (groupFooter_[static_cast<size_t>(level)] >= 0)
            sectionLevel_[static_cast<size_t>(groupFooter_[static_cast<size_t>(level)])] = level;
    }
    member_.push_back(detail_ >= 0 ? design_.sections[static_cast<size_t>(detail_)].member() : QString());
    if (detail_ >= 0)
        sectionLevel_[static_cast<size_t>(detail_)] = groups_;
    fieldCache_.resize(static_cast<size_t>(ordinal));
    warned_.assign(static_cast<size_t>(ordinal), false);
    paginate();
}

Engine::~Engine() = default;

int Engine::levelOfMember(const QString& member) const
{
    for (size_t level = 0; level < member_.size(); ++level)
        if (!member_[level].isEmpty() && member_[level].compare(member, Qt::CaseInsensitive) == 0)
            return static_cast<int>(level);
    return -1;
}

// ---- pagination ------------------------------------------------------------------------

void Engine::paginate()
{
    const Margins& m = setup_.margins;
    if (pageFooter_ >= 0)
        pageFooterHeight_ = layoutBand(pageFooter_, -1, sumsFor(pageFooter_, -1), 1, 1).height;
    if (pageHeader_ >= 0) {
        const Band ph = layoutBand(pageHeader_, -1, sumsFor(pageHeader_, -1), 1, 1);
        pageHeaderHeight_ = ph.items.empty() && ph.height == 0 ? -1 : ph.height;
    }
    bodyBottom_ = setup_.height - m.bottom - pageFooterHeight_;
    limit_ = setup_.height - pageFooterHeight_;

    // The page header of the first page follows the report header.
    newPage(reportHeader_ < 0);
    if (reportHeader_ >= 0) {
        emitBand(reportHeader_, -1);
        if (pageHeader_ >= 0 && pageHeaderHeight_ >= 0 && pages_.size() == 1) {
            placements_.push_back({pageHeader_, -1, y_, 0, INT_MAX, sumsFor(pageHeader_, -1)});
            y_ += pageHeaderHeight_;
        }
    }
    if (data_) {
        sources_.push_back(data_);
        walk(0, 0, -1);
    }
    emitBand(reportFooter_, -1);

    PageRange& last = pages_.back();
    last.end = static_cast<int>(placements_.size());
    if (setup_.roll)
        last.height = std::min(setup_.height, y_ + m.bottom + pageFooterHeight_);
}

void Engine::walk(int level, int sourceIndex, int parentNode)
{
    const std::shared_ptr<const RowSource> source = sources_[static_cast<size_t>(sourceIndex)];
    const int rows = source->rowCount();
    for (int r = 0; r < rows; ++r) {
        nodes_.push_back({parentNode, sourceIndex, r, level});
        const int node = static_cast<int>(nodes_.size()) - 1;
        if (level < groups_) {
            emitBand(groupHeader_[static_cast<size_t>(level)], node);
            const QString& childMember = member_[static_cast<size_t>(level) + 1];
            if (!childMember.isEmpty()) {
                if (std::shared_ptr<const RowSource> child = source->chapter(r, childMember)) {
                    sources_.push_back(std::move(child));
                    walk(level + 1, static_cast<int>(sources_.size()) - 1, node);
                } else if (!chapterWarned_) {
                    chapterWarned_ = true;
                    qWarning().noquote() << QStringLiteral("layout %1: the rows have no chapter %2")
                                                .arg(design_.name, childMember);
                }
            }
            emitBand(groupFooter_[static_cast<size_t>(level)], node);
        } else {
            emitBand(detail_, node);
        }
    }
}

void Engine::emitBand(int section, int node)
{
    if (section < 0)
        return;
    const Section& s = design_.sections[static_cast<size_t>(section)];
    const int sums = sumsFor(section, node);
    // A band of design height 0 prints only if something in it shows: look at all of it.
    Band band = layoutBand(section, node, sums, static_cast<int>(pages_.size()), 0, s.height() == 0);
    if (band.height <= 0 && band.items.empty()) {
        // A band that takes no room prints nothing, but its page breaks still count.
        if ((s.breaksBefore() && hasBody_) || s.breaksAfter())
            pendingBreak_ = true;
        return;
    }
    if ((pendingBreak_ || s.breaksBefore()) && hasBody_)
        newPage(true);
    pendingBreak_ = false;
    place(section, node, std::move(band), sums);
    if (s.breaksAfter())
        pendingBreak_ = true;
}

void Engine::place(int section, int node, Band band, int sums)
{
    const int h = band.height;
    auto add = [&](int top, int bottom) {
        placements_.push_back({section, node, y_, top, bottom, sums});
        hasBody_ = true;
    };
    if (h <= bodyBottom_ - y_) {
        add(0, INT_MAX);
        y_ += h;
        return;
    }
    if (hasBody_) {
        newPage(true);
        if (h <= bodyBottom_ - y_) {
            add(0, INT_MAX);
            y_ += h;
            return;
        }
    }
    // A band taller than the page body. It may run on into the bottom margin; when even that
    // is too little it is split between pages; a page with no room at all takes it whole.
    bool full = false;
    int top = 0;
    for (;;) {
        const int rest = h - top;
        const int room = bodyBottom_ - y_;
        if (rest <= limit_ - y_ || room <= 0) {
            add(top, INT_MAX);
            y_ += rest;
            return;
        }
        if (!full) { // the cut needs the lines of every text
            band = layoutBand(section, node, sums, static_cast<int>(pages_.size()), 0, true);
            full = true;
        }
        const int cut = cutFor(band, top, room);
        add(top, cut);
        y_ += cut - top;
        newPage(true);
        top = cut;
    }
}

// Where a slice of a band that starts at sliceTop and has `room` ends: at the room's end,
// or higher, at the top of a line of text that would be cut.
int Engine::cutFor(const Band& band, int sliceTop, int room) const
{
    int cut = sliceTop + room;
    for (bool changed = true; changed;) {
        changed = false;
        for (const PageItem& it : band.items) {
            if (it.kind != PageItem::Kind::Text)
                continue;
            for (qsizetype i = 0; i < it.lines.size(); ++i) {
                const int lt = it.rect.y() + static_cast<int>(i) * it.lineHeight;
                if (lt > sliceTop && lt < cut && lt + it.lineHeight > cut) {
                    cut = lt;
                    changed = true;
                }
            }
        }
    }
    return cut;
}

void Engine::newPage(bool withPageHeader)
{
    const int count = static_cast<int>(placements_.size());
    if (!pages_.empty()) {
        PageRange& last = pages_.back();
        last.end = count;
        if (setup_.roll)
            last.height = std::min(setup_.height, y_ + setup_.margins.bottom + pageFooterHeight_);
    }
    pages_.push_back({count, count, setup_.height});
    y_ = setup_.margins.top;
    hasBody_ = false;
    if (withPageHeader && pageHeader_ >= 0 && pageHeaderHeight_ >= 0) {
        placements_.push_back({pageHeader_, -1, y_, 0, INT_MAX, sumsFor(pageHeader_, -1)});
        y_ += pageHeaderHeight_;
    }
}

// ---- sums ------------------------------------------------------------------------------

int Engine::sumsFor(int section, int node)
{
    const Section& s = design_.sections[static_cast<size_t>(section)];
    const int scope = sectionLevel_[static_cast<size_t>(section)];
    if (scope < 0 && reportSums_[static_cast<size_t>(section)] != -2)
        return reportSums_[static_cast<size_t>(section)];

    struct Target {
        const Control* control;
        int ordinal;
        int level;
        db::money::Sum total;
    };
    std::vector<Target> targets;
    const int base = controlOrdinal_[static_cast<size_t>(section)];
    for (size_t i = 0; i < s.controls().size(); ++i) {
        const Control& c = s.controls()[i];
        if (!c.isTotal())
            continue;
        int level = c.member().isEmpty() ? groups_ : levelOfMember(c.member());
        if (level < 0)
            level = groups_;
        targets.push_back({&c, base + static_cast<int>(i), level, {}});
    }
    int result = -1;
    if (!targets.empty()) {
        auto add = [&](int level, const RowSource& src, int row) {
            for (Target& t : targets) {
                if (t.level != level)
                    continue;
                if (t.control->type() == ControlType::Count) {
                    t.total.add(1);
                    continue;
                }
                FieldCache& fc = fieldCache_[static_cast<size_t>(t.ordinal)];
                if (fc.source != &src) {
                    fc.source = &src;
                    fc.index = src.fieldIndex(t.control->field());
                }
                if (fc.index >= 0)
                    if (const std::optional<double> v = toNumber(src.value(row, fc.index)))
                        t.total.add(*v);
            }
        };
        int deepest = 0;
        for (const Target& t : targets)
            deepest = std::max(deepest, t.level);
        // Visits a row and the rows of its chapters down to the deepest level summed.
        std::function<void(int, const RowSource&, int)> visit = [&](int level, const RowSource& src, int row) {
            add(level, src, row);
            if (level >= deepest || level >= groups_)
                return;
            const QString& childMember = member_[static_cast<size_t>(level) + 1];
            if (childMember.isEmpty())
                return;
            const std::shared_ptr<const RowSource> child = src.chapter(row, childMember);
            if (!child)
                return;
            for (int r = 0, n = child->rowCount(); r < n; ++r)
                visit(level + 1, *child, r);
        };
        if (scope < 0) {
            if (data_)
                for (int r = 0, n = data_->rowCount(); r < n; ++r)
                    visit(0, *data_, r);
        } else if (node >= 0) {
            const Node& own = nodes_[static_cast<size_t>(node)];
            // A field of a parent level sums that parent's one row.
            for (int n = own.parent; n >= 0; n = nodes_[static_cast<size_t>(n)].parent) {
                const Node& up = nodes_[static_cast<size_t>(n)];
                add(up.level, *sources_[static_cast<size_t>(up.source)], up.row);
            }
            visit(own.level, *sources_[static_cast<size_t>(own.source)], own.row);
        }
        std::vector<double> values;
        for (const Target& t : targets)
            values.push_back(t.total.value());
        sums_.push_back(std::move(values));
        result = static_cast<int>(sums_.size()) - 1;
    }
    if (scope < 0)
        reportSums_[static_cast<size_t>(section)] = result;
    return result;
}

// ---- bands -----------------------------------------------------------------------------

QVariant Engine::fieldValue(const Control& c, int ordinal, int node)
{
    if (node < 0)
        return {};
    auto lookup = [&](int n) -> std::optional<QVariant> {
        const Node& nd = nodes_[static_cast<size_t>(n)];
        const RowSource* src = sources_[static_cast<size_t>(nd.source)].get();
        FieldCache& fc = fieldCache_[static_cast<size_t>(ordinal)];
        if (fc.source != src) {
            fc.source = src;
            fc.index = src->fieldIndex(c.field());
        }
        if (fc.index < 0)
            return std::nullopt;
        return src->value(nd.row, fc.index);
    };
    std::optional<QVariant> v;
    const int level = c.member().isEmpty() ? -1 : levelOfMember(c.member());
    if (level >= 0) {
        int n = node;
        while (n >= 0 && nodes_[static_cast<size_t>(n)].level > level)
            n = nodes_[static_cast<size_t>(n)].parent;
        if (n >= 0 && nodes_[static_cast<size_t>(n)].level == level)
            v = lookup(n);
    } else {
        for (int n = node; n >= 0 && !v; n = nodes_[static_cast<size_t>(n)].parent)
            v = lookup(n);
    }
    if (!v) {
        if (!warned_[static_cast<size_t>(ordinal)]) {
            warned_[static_cast<size_t>(ordinal)] = true;
            qWarning().noquote() << QStringLiteral("layout %1: control %2: the rows have no field %3")
                                        .arg(design_.name, c.name(), c.field());
        }
        return {};
    }
    return *v;
}

QString Engine::textOf(const Control& c, int ordinal, int node, const std::vector<double>* sums, int sumIndex,
                       int pageNumber, int pageCount)
{
    switch (c.type()) {
    case ControlType::Label:
        return fillPageFields(c.caption(), pageNumber, pageCount, printDate_);
    case ControlType::Field:
        return formatValue(fieldValue(c, ordinal, node), c);
    case ControlType::BarCode:
        return formatValue(fieldValue(c, ordinal, node), c);
    case ControlType::Sum:
    case ControlType::Count: {
        const double v = sums && sumIndex >= 0 && sumIndex < static_cast<int>(sums->size()) ? (*sums)[static_cast<size_t>(sumIndex)] : 0.0;
        return text::Format(v, c.format());
    }
    default:
        return {};
    }
}

Engine::Band Engine::layoutBand(int section, int node, int sums, int pageNumber, int pageCount, bool full)
{
    const Section& s = design_.sections[static_cast<size_t>(section)];
    const std::vector<double>* sumValues = sums >= 0 ? &sums_[static_cast<size_t>(sums)] : nullptr;
    struct Work {
        const Control* c = nullptr;
        QRect rect; // design place
        int growth = 0;
        int shift = 0;
        QString text;
        QStringList lines;
        int lineHeight = 0;
        bool clip = false;
    };
    const int base = controlOrdinal_[static_cast<size_t>(section)];
    // The text a control lays out, wrapped into its width: a visible text control with a width,
    // and when only the height is asked for, a growing one. True when its lines need more room
    // than the control has.
    const auto wrapText = [&](size_t i, int thisSum, Work& w) {
        const Control& c = s.controls()[i];
        if (!c.visible() || !c.isText() || c.width() <= 0 || !(full || c.canGrow()))
            return false;
        w.text = textOf(c, base + static_cast<int>(i), node, sumValues, thisSum, pageNumber, pageCount);
        if (w.text.isEmpty())
            return false;
        w.lineHeight = measure_.lineHeight(c.font());
        w.lines = measure_.wrap(w.text, c.font(), c.width());
        return static_cast<int>(w.lines.size()) * w.lineHeight > c.height();
    };
    if (!full) {
        // Pagination asks only for the height: while no growing text needs more room than its
        // control has, the band keeps its design height and nothing else need be laid out.
        bool grows = false;
        int sumIndex = 0;
        Work measured;
        for (size_t i = 0; i < s.controls().size() && !grows; ++i) {
            const int thisSum = s.controls()[i].isTotal() ? sumIndex++ : -1;
            grows = wrapText(i, thisSum, measured);
        }
        if (!grows) {
            Band band;
            band.height = s.height();
            return band;
        }
    }
    std::vector<Work> work;
    work.reserve(s.controls().size());
    int sumIndex = 0;
    bool grew = false;
    for (size_t i = 0; i < s.controls().size(); ++i) {
        const Control& c = s.controls()[i];
        const int thisSum = c.isTotal() ? sumIndex++ : -1;
        if (!c.visible())
            continue;
        Work w;
        w.c = &c;
        w.rect = QRect(c.left(), c.top(), c.width(), c.height());
        if (wrapText(i, thisSum, w)) {
            if (c.canGrow()) {
                w.growth = static_cast<int>(w.lines.size()) * w.lineHeight - c.height();
                grew = true;
            } else {
                // The lines that fit show; when not even one does, the first, cut.
                const int keep = c.height() <= 0 ? 0 : std::max(1, c.height() / w.lineHeight);
                w.lines = w.lines.mid(0, keep);
                w.clip = true;
            }
        }
        work.push_back(std::move(w));
    }

    Band band;
    band.height = s.height();
    if (grew) {
        // A control that grows pushes down the controls that stand below it, and the band
        // grows by as much as its lowest moved control went down.
        std::vector<size_t> order(work.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const QRect& ra = work[a].rect;
            const QRect& rb = work[b].rect;
            if (ra.y() != rb.y())
                return ra.y() < rb.y();
            return ra.y() + ra.height() < rb.y() + rb.height();
        });
        for (size_t j = 0; j < order.size(); ++j) {
            Work& wj = work[order[j]];
            for (size_t i = 0; i < j; ++i) {
                const Work& wi = work[order[i]];
                if (wi.growth + wi.shift <= 0)
                    continue;
                if (wi.rect.y() + wi.rect.height() <= wj.rect.y() && overlapsX(wi.rect, wj.rect))
                    wj.shift = std::max(wj.shift, wi.shift + wi.growth);
            }
        }
        for (const Work& w : work) {
            if (w.growth + w.shift <= 0)
                continue;
            const int designBottom = w.rect.y() + w.rect.height();
            const int below = std::max(0, s.height() - designBottom);
            band.height = std::max(band.height, designBottom + w.shift + w.growth + below);
        }
    }

    if (!full)
        return band;
    for (Work& w : work) {
        const Control& c = *w.c;
        const QRect r(w.rect.x(), w.rect.y() + w.shift, w.rect.width(), w.rect.height() + w.growth);
        auto box = [&](const QColor& fill, const QColor& border) {
            if (!fill.isValid() && !border.isValid())
                return;
            if (r.width() <= 0 || r.height() <= 0)
                return;
            PageItem it;
            it.kind = PageItem::Kind::Box;
            it.section = s.name();
            it.control = c.name();
            it.rect = r;
            it.fill = fill;
            it.border = border;
            it.lineWidth = c.lineWidth();
            band.items.push_back(std::move(it));
        };
        switch (c.type()) {
        case ControlType::BarCode:
            // The bars, centred in the control, each module as wide as the control allows; a
            // text that Code 39 cannot carry prints as text.
            if (const std::vector<bool> modules = Code39Modules(w.text); !modules.empty() && r.height() > 0) {
                box(c.back(), c.border());
                const int n = static_cast<int>(modules.size());
                const int module = std::max(1, r.width() / n);
                int x = r.x() + std::max(0, (r.width() - module * n) / 2);
                for (int i = 0; i < n;) {
                    int j = i;
                    while (j < n && modules[static_cast<size_t>(j)] == modules[static_cast<size_t>(i)])
                        ++j;
                    if (modules[static_cast<size_t>(i)]) {
                        PageItem it;
                        it.kind = PageItem::Kind::Box;
                        it.section = s.name();
                        it.control = c.name();
                        it.rect = QRect(x, r.y(), module * (j - i), r.height());
                        it.fill = c.color();
                        it.lineWidth = 0;
                        band.items.push_back(std::move(it));
                    }
                    x += module * (j - i);
                    i = j;
                }
                break;
            }
            [[fallthrough]];
        case ControlType::Label:
        case ControlType::Field:
        case ControlType::Sum:
        case ControlType::Count: {
            box(c.back(), c.border());
            if (w.text.isEmpty() || w.lines.isEmpty())
                break;
            PageItem it;
            it.kind = PageItem::Kind::Text;
            it.section = s.name();
            it.control = c.name();
            it.rect = r;
            it.text = std::move(w.text);
            it.lines = std::move(w.lines);
            it.lineHeight = w.lineHeight;
            it.font = c.font();
            it.align = c.alignment();
            it.color = c.color();
            it.clip = w.clip;
            band.items.push_back(std::move(it));
            break;
        }
        case ControlType::Image: {
            if (!c.picture().isNull() && r.width() > 0 && r.height() > 0) {
                PageItem it;
                it.kind = PageItem::Kind::Picture;
                it.section = s.name();
                it.control = c.name();
                it.rect = r;
                it.image = c.picture();
                it.sizeMode = c.sizeMode();
                band.items.push_back(std::move(it));
            }
            box(QColor(), c.border());
            break;
        }
        case ControlType::Box:
            box(c.back(), c.border());
            break;
        case ControlType::Line: {
            PageItem it;
            it.kind = PageItem::Kind::Line;
            it.section = s.name();
            it.control = c.name();
            it.line = QLine(r.x(), r.y(), r.x() + c.width(), r.y() + c.height());
            it.rect = QRect(it.line.p1(), it.line.p2()).normalized();
            it.color = c.color();
            it.lineWidth = c.lineWidth();
            band.items.push_back(std::move(it));
            break;
        }
        }
    }
    return band;
}

void Engine::appendSlice(Page& page, const Band& band, const Placement& p) const
{
    const int dx = setup_.margins.left;
    const int dy = p.y - p.sliceTop;
    const bool whole = p.sliceTop == 0 && p.sliceBottom == INT_MAX;
    const int lo = p.sliceTop == 0 ? INT_MIN : p.sliceTop;
    const int hi = p.sliceBottom;
    auto inSlice = [&](int y) { return y >= lo && y < hi; };
    for (const PageItem& item : band.items) {
        if (whole) {
            PageItem it = item;
            it.rect.translate(dx, dy);
            it.line.translate(dx, dy);
            page.items.push_back(std::move(it));
            continue;
        }
        switch (item.kind) {
        case PageItem::Kind::Text: {
            QStringList lines;
            int first = -1;
            for (qsizetype i = 0; i < item.lines.size(); ++i) {
                const int lt = item.rect.y() + static_cast<int>(i) * item.lineHeight;
                if (inSlice(lt)) {
                    if (first < 0)
                        first = lt;
                    lines << item.lines[i];
                }
            }
            if (lines.isEmpty())
                break;
            PageItem it = item;
            it.lines = lines;
            it.text = lines.join(u'\n');
            const bool last = hi == INT_MAX;
            const int bottom = last ? item.rect.y() + item.rect.height() : first + static_cast<int>(lines.size()) * item.lineHeight;
            it.rect = QRect(item.rect.x() + dx, first + dy, item.rect.width(), bottom - first);
            page.items.push_back(std::move(it));
            break;
        }
        case PageItem::Kind::Box: {
            const int top = std::max(item.rect.y(), lo);
            const int bottom = std::min<long long>(static_cast<long long>(item.rect.y()) + item.rect.height(), hi);
            if (bottom <= top)
                break;
            PageItem it = item;
            it.rect = QRect(item.rect.x() + dx, top + dy, item.rect.width(), bottom - top);
            page.items.push_back(std::move(it));
            break;
        }
        case PageItem::Kind::Picture:
            if (inSlice(item.rect.y())) {
                PageItem it = item;
                it.rect.translate(dx, dy);
                page.items.push_back(std::move(it));
            }
            break;
        case PageItem::Kind::Line: {
            const QLine& l = item.line;
            if (l.x1() == l.x2() && l.y1() != l.y2()) {
                const int top = std::max(std::min(l.y1(), l.y2()), lo);
                const int bottom = static_cast<int>(std::min<long long>(std::max(l.y1(), l.y2()), hi));
                if (bottom <= top)
                    break;
                PageItem it = item;
                it.line = QLine(l.x1() + dx, top + dy, l.x2() + dx, bottom + dy);
                it.rect = QRect(it.line.p1(), it.line.p2()).normalized();
                page.items.push_back(std::move(it));
            } else if (inSlice(std::min(l.y1(), l.y2()))) {
                PageItem it = item;
                it.rect.translate(dx, dy);
                it.line.translate(dx, dy);
                page.items.push_back(std::move(it));
            }
            break;
        }
        }
    }
}

Page Engine::page(int index)
{
    Page page;
    if (index < 0 || index >= pageCount())
        return page;
    const PageRange& range = pages_[static_cast<size_t>(index)];
    page.number = index + 1;
    page.size = QSize(setup_.width, range.height);
    for (int i = range.first; i < range.end; ++i) {
        const Placement& p = placements_[static_cast<size_t>(i)];
        const Band band = layoutBand(p.section, p.node, p.sums, page.number, pageCount());
        appendSlice(page, band, p);
    }
    if (pageFooter_ >= 0) {
        const int sums = sumsFor(pageFooter_, -1);
        const Band band = layoutBand(pageFooter_, -1, sums, page.number, pageCount());
        const Placement p{pageFooter_, -1, range.height - setup_.margins.bottom - pageFooterHeight_, 0, INT_MAX, sums};
        appendSlice(page, band, p);
    }
    return page;
}

} // namespace report
