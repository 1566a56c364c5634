#pragma once
// Pagination of a design over its rows, and the pages it makes. Layout drives it; it is
// public so that other tools of this folder can reach it.
//
// The walk: the report header once; for each row of the outermost level its group header,
// the rows of its chapter (recursively, level by level), its group footer; at the innermost
// level one detail band per row; the report footer once. The page header opens every page
// (on the first page after the report header); the page footer closes every page at the
// bottom margin. A band that does not fit in the room left on a page starts a new page; a
// band taller than a whole page is split between pages (never inside a line of text). A page
// that has no room at all for a band still takes one, so pagination always ends.

#include "platform/report/Design.h"
#include "platform/report/Fonts.h"
#include "platform/report/Page.h"
#include "platform/report/RowSource.h"

#include <QDate>

#include <memory>
#include <vector>

namespace report {

struct PageSetup {
    int width = 0;  // the sheet, twips, after orientation
    int height = 0; // for a roll: the longest sheet; each page is cut to its content
    bool roll = false;
    Margins margins;
};
PageSetup pageSetup(const Design& design);
QSize paperSize(Paper paper); // portrait, twips (a roll: its width and the longest sheet)

class Engine {
public:
    Engine(const Design& design, std::shared_ptr<const RowSource> data, QDate printDate);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The page (0-based) with every item in place and the page fields filled in.
    Page page(int index);

private:
    struct Node {
        int parent; // -1 on the outermost level
        int source; // index into sources_
        int row;
        int level;
    };
    struct Placement {
        int section;
        int node; // -1: no row (report and page sections)
        int y;    // where the slice's top goes on the page
        int sliceTop, sliceBottom;
        int sums; // index into sums_, -1 when the section has no sum
    };
    struct PageRange {
        int first, end; // placements
        int height;     // of the sheet
    };
    struct Band {
        int height = 0;
        std::vector<PageItem> items; // in band coordinates
    };

    void paginate();
    void walk(int level, int sourceIndex, int parentNode);
    void emitBand(int section, int node);
    void place(int section, int node, Band band, int sums);
    void newPage(bool withPageHeader);
    int cutFor(const Band& band, int sliceTop, int room) const;

    // full: every text and item; otherwise only what decides the band's height (the texts of
    // growing controls), which is all pagination needs.
    Band layoutBand(int section, int node, int sums, int pageNumber, int pageCount, bool full = true);
    void appendSlice(Page& page, const Band& band, const Placement& p) const;
    QString textOf(const Control& c, int ordinal, int node, const std::vector<double>* sums, int sumIndex,
                   int pageNumber, int pageCount);
    QVariant fieldValue(const Control& c, int ordinal, int node);
    int sumsFor(int section, int node);
    int levelOfMember(const QString& member) const;

    const Design design_; // a copy: the layout may change or go while the pages are shown
    std::shared_ptr<const RowSource> data_;
    QString printDate_; // "%d"
    PageSetup setup_;
    TextMeasure measure_;

    int groups_ = 0;
    std::vector<int> groupHeader_, groupFooter_; // section index per level
    int detail_ = -1, reportHeader_ = -1, reportFooter_ = -1, pageHeader_ = -1, pageFooter_ = -1;
    std::vector<QString> member_;      // per level 0..groups_
    std::vector<int> sectionLevel_;    // per section: -1 report/page, 0..groups_
    std::vector<int> controlOrdinal_;  // first ordinal of each section's controls

    struct FieldCache {
        const RowSource* source = nullptr;
        int index = -1;
    };
    std::vector<FieldCache> fieldCache_;     // per control ordinal
    std::vector<bool> warned_;               // per control ordinal: a missing field reported once
    bool chapterWarned_ = false;

    std::vector<std::shared_ptr<const RowSource>> sources_;
    std::vector<Node> nodes_;
    std::vector<std::vector<double>> sums_;
    std::vector<int> reportSums_; // per section: the sums of a report-wide section, -2 not yet
    std::vector<Placement> placements_;
    std::vector<PageRange> pages_;

    int y_ = 0;
    bool hasBody_ = false;
    bool pendingBreak_ = false;
    int pageHeaderHeight_ = 0, pageFooterHeight_ = 0;
    int bodyBottom_ = 0, limit_ = 0;
};

} // namespace report
