// Every design file of the printed documents, as embedded: it loads, a layout of its name is
// registered, every field it binds is a column of that layout's rows, its cancelled stamp is
// drawn over what it crosses, and its titles and headings keep inside their boxes and bands.
#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "printing/PrintingLayouts.h"

#include "platform/db/Recordset.h"
#include "platform/report/Design.h"
#include "platform/report/Fonts.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <QDirIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The embedded design files of this folder, enumerated, so that a new file is covered.
QStringList designFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/layouts"), {QStringLiteral("*.json")}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// One level of a layout's rows: the root rows, then each chapter the design's groups name.
struct Level {
    QString name;  // the member naming it in the design (empty when not named)
    db::Recordset rows;
};

// The levels as the layout walks them: group headers outermost first, then the detail; each
// level below the root is the chapter its section's member names, read from the first row of
// the level above.
std::vector<Level> levelsOf(db::Recordset root, const report::Design& design)
{
    QStringList members;
    for (const report::Section& s : design.sections)
        if (s.kind() == report::SectionKind::GroupHeader)
            members << s.member();
    if (!members.isEmpty())
        if (const report::Section* detail = design.findSection(report::SectionKind::Detail))
            members << detail->member();
    std::vector<Level> levels;
    levels.push_back({members.value(0), std::move(root)});
    for (int i = 1; i < members.size(); ++i) {
        db::Recordset& above = levels.back().rows;
        db::Recordset child;
        if (above.EOF() || !above.TryChapter(members[i], &child)) {
            ADD_FAILURE() << "no chapter " << members[i].toStdString() << " to read level " << i << " from";
            break;
        }
        levels.push_back({members[i], std::move(child)});
    }
    return levels;
}

// The level each section prints at: group headers and footers their group's, the detail the
// innermost; the report and page sections every level (their sums run over the detail rows).
std::vector<int> sectionLevels(const report::Design& design, int innermost)
{
    std::vector<int> levels(design.sections.size(), innermost);
    int header = 0;
    std::vector<size_t> footers;
    for (size_t i = 0; i < design.sections.size(); ++i) {
        const report::SectionKind kind = design.sections[i].kind();
        if (kind == report::SectionKind::GroupHeader)
            levels[i] = header++;
        else if (kind == report::SectionKind::GroupFooter)
            footers.push_back(i);
    }
    // Footers close the groups innermost first.
    for (size_t j = 0; j < footers.size(); ++j)
        levels[footers[j]] = std::max(0, header - 1 - static_cast<int>(j));
    return levels;
}

// The controls whose bound field the rows lack, as "control: field".
QStringList unboundFields(const report::Design& design, db::Recordset root)
{
    const std::vector<Level> levels = levelsOf(std::move(root), design);
    const std::vector<int> at = sectionLevels(design, static_cast<int>(levels.size()) - 1);
    QStringList missing;
    for (size_t s = 0; s < design.sections.size(); ++s) {
        for (const report::Control& c : design.sections[s].controls()) {
            if (c.field().isEmpty())
                continue;
            // A member names the one level the field is read from; otherwise the section's own
            // level or one above it.
            bool found = false;
            for (int l = 0; l < static_cast<int>(levels.size()) && !found; ++l) {
                const Level& level = levels[static_cast<size_t>(l)];
                const bool eligible = c.member().isEmpty() ? l <= at[s]
                                                           : level.name.compare(c.member(), Qt::CaseInsensitive) == 0;
                found = eligible && level.rows.HasField(c.field());
            }
            if (!found)
                missing << c.name() + QStringLiteral(": ") + c.field();
        }
    }
    return missing;
}

class LayoutDesignsTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        printing::registerPrintingLayouts();
        // A category with a sub category and an item, so that the catalogue lists reach their items.
        testrows::Insert(session().database(), "StockLevel1", {"CatID", "CatName"}, {"01", "Pens"});
        testrows::Insert(session().database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"0101", "Ball", "01"});
        testrows::Insert(session().database(), "StockLevel3", {"ItemCode", "ItemName", "SubCatID", "CatID"},
                         {"01010001", "Blue Pen", "0101", "01"});
    }

    // The rows of a registered layout on the test database, for its arguments.
    static db::Recordset rowsOf(const app::PageLayout& layout, const app::LayoutArgs& args = {})
    {
        db::Recordset rows;
        const db::Status opened =
            rows.TryOpen(layout.query(args), Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly);
        EXPECT_TRUE(opened) << opened.message().toStdString();
        return rows;
    }
};

TEST_F(LayoutDesignsTest, EveryBoundFieldIsAColumnOfTheLayoutsRows)
{
    const QStringList files = designFiles();
    ASSERT_TRUE(files.contains(QStringLiteral(":/layouts/AccList.json"))) << files.join(' ').toStdString();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QString error;
        report::Design design;
        ASSERT_TRUE(report::loadDesign(file, design, &error)) << error.toStdString();
        const app::PageLayout layout = app::FindLayout(design.name);
        ASSERT_TRUE(layout.show && layout.query) << "no layout registered as " << design.name.toStdString();
        EXPECT_EQ(layout.design, file);
        EXPECT_EQ(unboundFields(design, rowsOf(layout)), QStringList{});
    }
}

TEST_F(LayoutDesignsTest, AFieldOfALevelBelowItsSectionIsUnbound)
{
    // The sub type's band reading an account's name: a field of the detail's rows only.
    QFile file(QStringLiteral(":/layouts/AccList.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray json = file.readAll();
    ASSERT_TRUE(json.contains(R"("field": "l2accname")"));
    json.replace(R"("field": "l2accname")", R"("field": "accname")");
    const report::Design design = report::parseDesign(json, QStringLiteral("AccList.json"));
    EXPECT_EQ(unboundFields(design, rowsOf(app::FindLayout(QStringLiteral("AccList")))),
              QStringList{QStringLiteral("l2accname: accname")});
}

// A cancelled stamp reads over the rules, boxes and headings it crosses: it comes after every
// control of its band that it overlaps, as a band draws its controls in their order.
TEST_F(LayoutDesignsTest, TheCancelledStampIsDrawnOverWhatItCrosses)
{
    int stamps = 0;
    for (const QString& file : designFiles()) {
        QString error;
        report::Design design;
        ASSERT_TRUE(report::loadDesign(file, design, &error)) << error.toStdString();
        for (const report::Section& s : design.sections) {
            const std::vector<report::Control>& controls = s.controls();
            for (size_t i = 0; i < controls.size(); ++i) {
                const report::Control& stamp = controls[i];
                if (stamp.caption() != QStringLiteral("CANCELLED"))
                    continue;
                ++stamps;
                const QRect area(stamp.left(), stamp.top(), stamp.width(), stamp.height());
                QStringList over;
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const report::Control& c = controls[j];
                    if (area.intersects(QRect(c.left(), c.top(), std::max(1, c.width()), std::max(1, c.height()))))
                        over << c.name();
                }
                EXPECT_EQ(over.join(' ').toStdString(), "") << file.toStdString() << " " << s.name().toStdString();
            }
        }
    }
    EXPECT_GE(stamps, 20);
}

// The place of a control in its band.
QRect placeOf(const report::Control& c) { return QRect(c.left(), c.top(), c.width(), c.height()); }

// What a design draws out of its boxes, as "control: what": a fixed title whose letters come
// within 120 twips of its border (or run over it); a text inside a framed box that starts or
// ends within 30 twips of the frame; a filled label drawn over a bordered box's border.
QStringList outOfTheirBoxes(const report::Design& design)
{
    constexpr int kTitleRoom = 120;
    constexpr int kFrameRoom = 30;
    report::TextMeasure measure;
    QStringList out;
    for (const report::Section& s : design.sections) {
        const std::vector<report::Control>& controls = s.controls();
        for (size_t i = 0; i < controls.size(); ++i) {
            const report::Control& c = controls[i];
            if (c.isText() && c.border().isValid() && !c.caption().isEmpty()) {
                const report::TextMeasure::Metrics& m = measure.metrics(c.font());
                for (const QString& line : measure.wrap(c.caption(), c.font(), c.width())) {
                    const double advance = m.metrics.horizontalAdvance(line);
                    const double start = c.alignment() == report::Align::Center ? (c.width() - advance) / 2
                                         : c.alignment() == report::Align::Right ? c.width() - advance
                                                                                 : 0;
                    const QRectF ink = m.metrics.tightBoundingRect(line);
                    if (start + ink.left() < kTitleRoom || c.width() - (start + ink.right()) < kTitleRoom)
                        out << c.name() + QStringLiteral(": title at its border");
                }
            }
            if (c.type() != report::ControlType::Box || !c.border().isValid())
                continue;
            const QRect frame = placeOf(c);
            const int border = std::max(1, c.lineWidth());
            for (size_t j = 0; j < controls.size(); ++j) {
                const report::Control& t = controls[j];
                const QRect place = placeOf(t);
                if (j == i)
                    continue;
                if (t.isText() && frame.contains(place)
                    && ((t.alignment() == report::Align::Left && place.left() - frame.left() < kFrameRoom)
                        || (t.alignment() == report::Align::Right && frame.right() - place.right() < kFrameRoom)))
                    out << t.name() + QStringLiteral(": on the frame of ") + c.name();
                const QRect inside = frame.adjusted(border, border, -border, -border);
                if (j > i && t.back().isValid() && place.intersects(frame) && !inside.contains(place))
                    out << t.name() + QStringLiteral(": over the border of ") + c.name();
            }
        }
    }
    return out;
}

TEST_F(LayoutDesignsTest, TitlesAndHeadingsStayInsideTheirBoxes)
{
    for (const QString& file : designFiles()) {
        QString error;
        report::Design design;
        ASSERT_TRUE(report::loadDesign(file, design, &error)) << error.toStdString();
        EXPECT_EQ(outOfTheirBoxes(design).join(QStringLiteral("; ")).toStdString(), "") << file.toStdString();
    }
}

// The headings on a grey ground make one band: each row of filled headings runs from its first
// to its last with no white gap between two of them.
TEST_F(LayoutDesignsTest, HeadingBandsHaveNoGaps)
{
    for (const char* name : {"PurchaseOrder", "AddInvAdjustment", "RedInvAdjustment", "InvTransfer"}) {
        SCOPED_TRACE(name);
        QString error;
        report::Design design;
        ASSERT_TRUE(report::loadDesign(QStringLiteral(":/layouts/%1.json").arg(QLatin1String(name)), design, &error))
            << error.toStdString();
        const report::Section* header = design.findSection(report::SectionKind::PageHeader);
        ASSERT_NE(header, nullptr);
        std::map<int, std::vector<const report::Control*>> rows;  // by top
        for (const report::Control& c : header->controls())
            if (c.isText() && c.back().isValid())
                rows[c.top()].push_back(&c);
        ASSERT_FALSE(rows.empty());
        QStringList gaps;
        for (auto& [top, headings] : rows) {
            std::sort(headings.begin(), headings.end(),
                      [](const report::Control* a, const report::Control* b) { return a->left() < b->left(); });
            for (size_t k = 1; k < headings.size(); ++k)
                if (headings[k]->left() > headings[k - 1]->left() + headings[k - 1]->width())
                    gaps << headings[k - 1]->name() + QLatin1Char('-') + headings[k]->name();
        }
        EXPECT_EQ(gaps.join(' ').toStdString(), "");
    }
}

} // namespace
