// Pagination of layouts over hierarchical rows, read back from the laid-out pages.
#include "TestRows.h"

#include "platform/report/Layout.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using namespace report;
using report::test::Rows;

namespace {


// Geometry of Chart.json (twips).
constexpr int kLeft = 1000, kTop = 300, kPaperHeight = 16838, kBottom = 200;
constexpr int kReportHeader = 720, kPageHeader = 300, kTypeHeader = 300, kSubHeader = 270, kDetail = 240;
constexpr int kSubFooter = 270, kTypeFooter = 300, kPageFooter = 400;
constexpr int kBodyBottom = kPaperHeight - kBottom - kPageFooter;

struct Chart {
    std::shared_ptr<Rows> rows;
    std::vector<QString> codes;   // every account code, in print order
    std::vector<double> balances; // and its balance
};

// Main types 110, 120, ... each with sub types and accounts, as the SHAPE of the chart of
// accounts gives them: chapter level2 of a type, chapter level3 of a sub type.
Chart makeChart(int types, int subsPerType, int accountsPerSub)
{
    Chart c;
    c.rows = std::make_shared<Rows>(QStringList{"TypeID", "Type"});
    for (int t = 0; t < types; ++t) {
        const int typeId = 110 + 10 * t;
        const int tr = c.rows->add({typeId, QStringLiteral("Type %1").arg(typeId)});
        auto subs = std::make_shared<Rows>(QStringList{"Level2ID", "L2AccName", "TypeID"});
        for (int s = 0; s < subsPerType; ++s) {
            const int subId = typeId * 100 + s + 1;
            const int sr = subs->add({subId, QStringLiteral("Sub %1").arg(subId), typeId});
            auto accounts = std::make_shared<Rows>(QStringList{"AccCode", "AccName", "Balance"});
            for (int a = 0; a < accountsPerSub; ++a) {
                const QString code = QString::number(subId * 1000 + a + 1);
                const double balance = (a % 3 == 2 ? -1 : 1) * (1000.25 + 10 * a);
                accounts->add({code, QStringLiteral("Account %1").arg(code), balance});
                c.codes.push_back(code);
                c.balances.push_back(balance);
            }
            subs->setChapter(sr, "level3", accounts);
        }
        c.rows->setChapter(tr, "level2", subs);
    }
    return c;
}

QString money(double v) { return text::Format(v, QStringLiteral("#,##0.00;(#,##0.00)")); }

QStringList allTexts(const std::vector<Page>& pages, const QString& control)
{
    QStringList out;
    for (const Page& p : pages)
        out << p.textsOf(control);
    return out;
}

} // namespace

TEST(ReportLayout, GroupsSumsAndPageNumbersOverThreeLevels)
{
    const Chart chart = makeChart(2, 2, 3);
    Layout rpt(kChart);
    rpt.control("CoName").setCaption("Acme Traders");
    rpt.control("PrintByLbl").setCaption("Printed By: admin");
    rpt.section("Section7").setForcePageBreak(true); // each main type on a page of its own
    rpt.setDataSource(chart.rows);
    const std::vector<Page> pages = rpt.pages();
    ASSERT_EQ(pages.size(), 3u); // the break after the last type puts the report footer on a page of its own

    // Page 1: report header, then the page header, then type 110 with its two sub types.
    const Page& p1 = pages[0];
    EXPECT_EQ(p1.size, QSize(11906, 16838));
    ASSERT_NE(p1.text("CoName"), nullptr);
    EXPECT_EQ(p1.text("CoName")->text, "Acme Traders");
    EXPECT_EQ(p1.text("CoName")->rect, QRect(kLeft, kTop, 9360, 330));
    EXPECT_EQ(p1.text("CoName")->font.size, 14.25);
    const int pageHeaderY = kTop + kReportHeader;
    EXPECT_EQ(p1.text("CodeHead")->rect.topLeft(), QPoint(kLeft + 144, pageHeaderY + 30));
    EXPECT_EQ(p1.textsOf("TypeID"), QStringList{"110"});
    EXPECT_EQ(p1.text("TypeID")->rect.y(), pageHeaderY + kPageHeader);
    EXPECT_EQ(p1.textsOf("SubID"), (QStringList{"11001", "11002"}));
    EXPECT_EQ(p1.textsOf("AccCode"), (QStringList{"11001001", "11001002", "11001003", "11002001", "11002002", "11002003"}));
    EXPECT_EQ(p1.textsOf("AccName").first(), "Account 11001001");

    // Rows follow one another band by band.
    int y = pageHeaderY + kPageHeader + kTypeHeader + kSubHeader;
    const auto codes = p1.texts();
    std::vector<int> detailTops;
    for (const PageItem* t : codes)
        if (t->control == "AccCode")
            detailTops.push_back(t->rect.y());
    ASSERT_EQ(detailTops.size(), 6u);
    EXPECT_EQ(detailTops[0], y);
    EXPECT_EQ(detailTops[1], y + kDetail);
    EXPECT_EQ(detailTops[3], y + 3 * kDetail + kSubFooter + kSubHeader); // after sub 11001's footer

    // Sums: each sub type over its accounts, the type over all its accounts (another format).
    EXPECT_EQ(p1.textsOf("SubTotal"), (QStringList{money(1000.25 + 1010.25 - 1020.25), money(1000.25 + 1010.25 - 1020.25)}));
    EXPECT_EQ(p1.textsOf("TypeTotal"), QStringList{"1980.50"});
    EXPECT_EQ(p1.textsOf("Balance")[2], "(1,020.25)");
    EXPECT_TRUE(p1.textsOf("GrandTotal").isEmpty());

    // Page 2: the page header at the top margin, then type 120; page 3 the report footer.
    const Page& p2 = pages[1];
    EXPECT_EQ(p2.text("CoName"), nullptr);
    EXPECT_EQ(p2.text("CodeHead")->rect.y(), kTop + 30);
    EXPECT_EQ(p2.textsOf("TypeID"), QStringList{"120"});
    EXPECT_EQ(p2.text("TypeID")->rect.y(), kTop + kPageHeader);
    EXPECT_EQ(p2.textsOf("AccCode").size(), 6);
    EXPECT_TRUE(p2.textsOf("GrandTotal").isEmpty());
    EXPECT_EQ(pages[2].textsOf("GrandTotal"), QStringList{money(2 * 1980.50)});
    EXPECT_EQ(pages[2].text("GrandTotal")->rect.y(), kTop + kPageHeader);

    // Page fields, filled per page, in the page footer at the bottom margin.
    const QString today = text::Format(QDate::currentDate(), "Short Date");
    for (int i = 0; i < 3; ++i) {
        const Page& p = pages[static_cast<size_t>(i)];
        ASSERT_NE(p.text("PageLbl"), nullptr);
        EXPECT_EQ(p.text("PageLbl")->text, QStringLiteral("Page  %1  of  3").arg(i + 1));
        EXPECT_EQ(p.text("PageLbl")->rect.y(), kBodyBottom + 144);
        EXPECT_EQ(p.text("PageLbl")->align, Align::Center);
        EXPECT_EQ(p.text("DateLbl")->text, "Date " + today);
        EXPECT_EQ(p.text("PrintByLbl")->text, "Printed By: admin");
    }

    // Without the break the two types follow each other on one page.
    rpt.section("Section7").setForcePageBreak(false);
    const std::vector<Page> one = rpt.pages();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].textsOf("TypeID"), (QStringList{"110", "120"}));
    EXPECT_EQ(one[0].text("PageLbl")->text, "Page  1  of  1");
}

TEST(ReportLayout, LongReportBreaksPagesWithinTheBody)
{
    const Chart chart = makeChart(2, 3, 40); // 240 accounts
    Layout rpt(kChart);
    rpt.setDataSource(chart.rows);
    const std::vector<Page> pages = rpt.pages();
    ASSERT_GE(pages.size(), 4u);

    // Every account prints once, in order, and nothing runs into the page footer.
    QStringList expected;
    for (const QString& c : chart.codes)
        expected << c;
    EXPECT_EQ(allTexts(pages, "AccCode"), expected);
    for (const Page& p : pages) {
        SCOPED_TRACE(p.number);
        EXPECT_NE(p.text("CodeHead"), nullptr); // the page header on every page
        for (const PageItem* t : p.texts()) {
            if (t->section != "Section3") {
                EXPECT_LE(t->rect.y() + t->rect.height(), kBodyBottom);
            }
        }
        EXPECT_EQ(p.text("PageLbl")->text,
                  QStringLiteral("Page  %1  of  %2").arg(p.number).arg(pages.size()));
    }
    // A page is filled: the first band of the next page would not have fitted.
    const int firstTop = pages[1].text("CodeHead")->rect.y();
    EXPECT_EQ(firstTop, kTop + 30);
    EXPECT_EQ(allTexts(pages, "TypeID"), (QStringList{"110", "120"}));
    double grand = 0;
    for (double b : chart.balances)
        grand += b;
    EXPECT_EQ(pages.back().textsOf("GrandTotal"), QStringList{money(grand)});
}

TEST(ReportLayout, WithoutRowsOnePageOfFixedSections)
{
    Layout rpt(kChart);
    rpt.control("CoName").setCaption("Acme Traders");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1)
            rpt.setDataSource(std::make_shared<Rows>(QStringList{"TypeID", "Type"})); // no rows
        const std::vector<Page> pages = rpt.pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].textsOf("CoName"), QStringList{"Acme Traders"});
        EXPECT_NE(pages[0].text("CodeHead"), nullptr);
        EXPECT_TRUE(pages[0].textsOf("AccCode").isEmpty());
        EXPECT_EQ(pages[0].textsOf("GrandTotal"), QStringList{"0.00"});
        EXPECT_EQ(pages[0].text("PageLbl")->text, "Page  1  of  1");
    }
}

TEST(ReportLayout, TopMarginWithoutRoomStillEndsWithOneBandAPage)
{
    const Chart chart = makeChart(1, 1, 5);
    Layout rpt(kChart);
    rpt.setDataSource(chart.rows);
    for (const int margin : {16000, 16838, 30000}) {
        SCOPED_TRACE(margin);
        rpt.setTopMargin(margin);
        const std::vector<Page> pages = rpt.pages();
        // 11 bands (report header, 2 headers, 5 rows, 2 footers, report footer), at most one a
        // page, the report header in two parts when its first lines still fit
        EXPECT_LE(pages.size(), 12u);
        EXPECT_GE(pages.size(), 2u);
        QStringList expected;
        for (const QString& c : chart.codes)
            expected << c;
        EXPECT_EQ(allTexts(pages, "AccCode"), expected);
    }
}

TEST(ReportLayout, RunTimeChangesShowOnThePage)
{
    const Chart chart = makeChart(1, 1, 2);
    Layout rpt(kChart);
    rpt.setDataSource(chart.rows);
    rpt.setCaption("Accounts List");
    Control& code = rpt.control("CodeHead");
    code.setCaption("Acc Code");
    code.setLeft(288);
    code.setTop(0);
    code.setWidth(2000);
    code.setAlignment(1);
    rpt.control("AmountHead").setVisible(false);
    rpt.control("Balance").setAlignment(Align::Center);
    rpt.control("Balance").setAlignment(7); // not an alignment: ignored
    rpt.control("AccName").setField("AccCode"); // a field bound to another field of its level
    rpt.setTopMargin(1440);
    const Page p = rpt.pages().at(0);
    EXPECT_EQ(p.textsOf("AccName"), QStringList(chart.codes.begin(), chart.codes.end()));
    EXPECT_EQ(rpt.caption(), "Accounts List");
    const PageItem* head = p.text("CodeHead");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->text, "Acc Code");
    EXPECT_EQ(head->rect, QRect(kLeft + 288, 1440 + kReportHeader, 2000, 240));
    EXPECT_EQ(head->align, Align::Right);
    EXPECT_EQ(p.text("AmountHead"), nullptr);
    EXPECT_EQ(p.text("Balance")->align, Align::Center);
    // A hidden control keeps its place: the page header keeps its height.
    EXPECT_EQ(p.text("TypeID")->rect.y(), 1440 + kReportHeader + kPageHeader);
}

namespace {

// A detail row whose description wraps and whose serial numbers line, 0 high at the bottom
// of the row, grows only when there are serial numbers.
const char* kGrowDesign = R"json({
  "width": 6000, "margins": {"left": 500, "right": 500, "top": 500, "bottom": 500},
  "font": {"name": "Arial", "size": 8.25},
  "sections": [
    {"name": "Section1", "kind": "detail", "height": 300, "controls": [
      {"name": "Serial", "type": "field", "field": "serial", "left": 0, "top": 50, "width": 400, "height": 200},
      {"name": "ItemName", "type": "field", "field": "itemname", "left": 720, "top": 50, "width": 1500,
       "height": 200, "canGrow": true},
      {"name": "Serials", "type": "field", "field": "productserials", "left": 864, "top": 300, "width": 1400,
       "height": 0, "canGrow": true, "font": {"italic": true}},
      {"name": "Amount", "type": "field", "field": "amount", "format": "#,##0.00", "left": 4000, "top": 50,
       "width": 1400, "height": 200, "align": "right"},
      {"name": "Cut", "type": "field", "field": "itemname", "left": 2400, "top": 50, "width": 600, "height": 200}
    ]}
  ]})json";

} // namespace

TEST(ReportLayout, GrowingFieldsPushDownAndTakeNoRoomWhenEmpty)
{
    Layout rpt(parseDesign(kGrowDesign, "Grow.json"));
    auto rows = std::make_shared<Rows>(QStringList{"serial", "itemname", "productserials", "amount"});
    rows->add({1, "Blue ball point pen with a long name that wraps", "SN-1, SN-2", 25.5});
    rows->add({2, "Pencil", QVariant(), 3});
    rows->add({3, "Eraser", "", 4});
    rpt.setDataSource(rows);
    const Page p = rpt.pages().at(0);

    const auto items = p.texts();
    auto find = [&](const QString& control, int nth) -> const PageItem* {
        for (const PageItem* t : items)
            if (t->control == control && nth-- == 0)
                return t;
        return nullptr;
    };
    const PageItem* name1 = find("ItemName", 0);
    ASSERT_NE(name1, nullptr);
    const int lh = name1->lineHeight;
    ASSERT_GT(name1->lines.size(), 1);
    EXPECT_EQ(name1->lines.join(' '), "Blue ball point pen with a long name that wraps");
    EXPECT_EQ(name1->rect.height(), name1->lines.size() * lh); // grown to its lines
    const int growth = static_cast<int>(name1->lines.size()) * lh - 200;
    // The serial numbers line stands below the name and is pushed down by its growth.
    const PageItem* serials = find("Serials", 0);
    ASSERT_NE(serials, nullptr);
    EXPECT_EQ(serials->text, "SN-1, SN-2");
    EXPECT_EQ(serials->rect.y(), 500 + 300 + growth);
    EXPECT_EQ(serials->rect.height(), lh);
    // Fields beside the growing one keep their place; a field that cannot grow is cut.
    EXPECT_EQ(find("Amount", 0)->rect.y(), 500 + 50);
    EXPECT_EQ(find("Amount", 0)->text, "25.50");
    EXPECT_EQ(find("Cut", 0)->lines.size(), 1);
    EXPECT_TRUE(find("Cut", 0)->clip);
    // The row grew by the name's growth and the serial line; the next rows take 300 each.
    const int row2 = 500 + 300 + growth + lh;
    EXPECT_EQ(find("Serial", 1)->rect.y(), row2 + 50);
    EXPECT_EQ(find("Serial", 2)->rect.y(), row2 + 300 + 50);
    EXPECT_EQ(find("Serials", 1), nullptr); // Null and empty serials print nothing
    EXPECT_EQ(p.textsOf("Serials").size(), 1);
}

TEST(ReportLayout, BandTallerThanAPageIsSplitBetweenLines)
{
    Layout rpt(parseDesign(kGrowDesign, "Grow.json"));
    QString narration;
    for (int i = 1; i <= 400; ++i)
        narration += QStringLiteral("Item%1 ").arg(i, 3, 10, QChar('0'));
    auto rows = std::make_shared<Rows>(QStringList{"serial", "itemname", "productserials", "amount"});
    rows->add({1, narration.trimmed(), QVariant(), 1});
    rows->add({2, "After", QVariant(), 2});
    rpt.setDataSource(rows);
    const std::vector<Page> pages = rpt.pages();
    ASSERT_GE(pages.size(), 2u);
    QStringList lines;
    for (const Page& p : pages)
        for (const PageItem* t : p.texts())
            if (t->control == "ItemName") {
                lines << t->lines;
                EXPECT_LE(t->rect.y() + t->rect.height(), 16838 - 500) << p.number; // within the body
                EXPECT_GE(t->rect.y(), 500);
            }
    EXPECT_EQ(lines.join(' '), narration.trimmed() + " After"); // every line once, in order
    EXPECT_EQ(pages.back().textsOf("Serial").last(), "2");
}

TEST(ReportLayout, FormatsOfBoundFields)
{
    const char* design = R"json({"width": 6000, "sections": [{"name": "Section1", "kind": "detail", "height": 240,
      "controls": [
        {"name": "Amt", "type": "field", "field": "v", "format": "#,##0.00;(#,##0.00)", "width": 3000, "height": 240},
        {"name": "Posted", "type": "field", "field": "v", "yesNo": {"true": "POSTED", "false": "", "null": ""},
         "left": 3000, "width": 1000, "height": 240},
        {"name": "Day", "type": "field", "field": "v", "format": "dd-MM-yy", "left": 4000, "width": 1000, "height": 240},
        {"name": "Plain", "type": "field", "field": "v", "left": 5000, "width": 1000, "height": 240}
      ]}]})json";
    Layout rpt(parseDesign(design, "Formats.json"));
    const struct {
        QVariant value;
        const char* amt;
        const char* posted;
        const char* day;
        const char* plain;
    } cases[] = {
        {12345.5, "12,345.50", "POSTED", "", "12345.5"},
        {-3, "(3.00)", "POSTED", "", "-3"},
        {0, "0.00", "", "", "0"},
        {QStringLiteral("Pcs"), "Pcs", "", "Pcs", "Pcs"},     // text prints unchanged
        {QStringLiteral("1500"), "1,500.00", "POSTED", "", "1500"}, // a numeric text takes the format
        {true, "(1.00)", "POSTED", "", "True"},
        {QDate(2024, 3, 5), "", "", "05-03-24", "03/05/2024"},
        {QVariant(), "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        auto rows = std::make_shared<Rows>(QStringList{"v"});
        rows->add({c.value});
        rpt.setDataSource(rows);
        const Page p = rpt.pages().at(0);
        auto textOf = [&](const char* control) {
            const PageItem* t = p.text(control);
            return t ? t->text : QString();
        };
        if (c.value.metaType().id() != QMetaType::QDate) {
            EXPECT_EQ(textOf("Amt"), c.amt);
        }
        EXPECT_EQ(textOf("Posted"), c.posted);
        if (c.value.metaType().id() == QMetaType::QDate) {
            EXPECT_EQ(textOf("Day"), c.day);
            EXPECT_EQ(textOf("Plain"), c.plain);
        } else {
            EXPECT_EQ(textOf("Plain"), c.plain);
        }
    }
}

TEST(ReportLayout, PicturesAtTheirOwnSizeOrBlank)
{
    QTemporaryDir dir;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString path = dir.filePath("mylogo1.jpg");
    ASSERT_TRUE(logo.save(path, "PNG")); // a PNG under a .jpg name is read by its content
    QFile bad(dir.filePath("mylogo2.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();

    const char* design = R"json({"width": 6000, "sections": [{"name": "Section2", "kind": "pageHeader", "height": 1600,
      "controls": [{"name": "Logo", "type": "image", "left": 0, "top": 0, "width": 2592, "height": 1584}]}]})json";
    Layout rpt(parseDesign(design, "Logo.json"));
    EXPECT_TRUE(rpt.control("Logo").setPicture(path));
    Page p = rpt.pages().at(0);
    auto pictures = p.itemsOf("Logo");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->kind, PageItem::Kind::Picture);
    EXPECT_EQ(pictures[0]->image.size(), QSize(20, 10));
    EXPECT_EQ(pictures[0]->sizeMode, SizeMode::Clip);
    EXPECT_EQ(pictures[0]->rect, QRect(1440, 1440, 2592, 1584));

    for (const QString& missing : {dir.filePath("mylogo2.jpg"), dir.filePath("mylogo3.jpg")}) {
        EXPECT_FALSE(rpt.control("Logo").setPicture(missing));
        EXPECT_TRUE(rpt.pages().at(0).itemsOf("Logo").empty());
    }
}

TEST(ReportLayout, PaperOrientationAndRoll)
{
    Design wide = parseDesign(R"json({"width": 14265, "margins": {"left": 500, "right": 500, "top": 300, "bottom": 300},
        "sections": [{"name": "Section1", "kind": "detail", "height": 240}]})json", "Wide.json");
    Layout rpt(wide);
    EXPECT_EQ(rpt.sheetSize(), QSize(16838, 11906)); // too wide for portrait: landscape
    rpt.setOrientation(1);
    EXPECT_EQ(rpt.sheetSize(), QSize(11906, 16838));
    rpt.setOrientation(Orientation::Landscape);
    EXPECT_EQ(rpt.pages().at(0).size, QSize(16838, 11906));

    Layout letter(parseDesign(R"json({"paper": "Letter", "orientation": "landscape", "sections": []})json", "L.json"));
    EXPECT_EQ(letter.sheetSize(), QSize(15840, 12240));
    Layout a5(parseDesign(R"json({"paper": "A5", "orientation": "portrait", "sections": []})json", "A5.json"));
    EXPECT_EQ(a5.sheetSize(), QSize(8391, 11906));

    // An 80 mm roll: one sheet as long as its content.
    Layout roll(parseDesign(R"json({"paper": "Roll80", "width": 3888, "margins": {"left": 10, "right": 10, "top": 200, "bottom": 200},
        "sections": [
          {"name": "Section6", "kind": "reportHeader", "height": 2160},
          {"name": "Section1", "kind": "detail", "height": 291, "controls": [
            {"name": "Text1", "type": "field", "field": "serial", "width": 400, "height": 240}]},
          {"name": "Section7", "kind": "reportFooter", "height": 2157}]})json", "Invoice6.json"));
    auto rows = std::make_shared<Rows>(QStringList{"serial"});
    for (int i = 1; i <= 100; ++i)
        rows->add({i});
    roll.setDataSource(rows);
    const std::vector<Page> pages = roll.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size, QSize(4535, 200 + 2160 + 100 * 291 + 2157 + 200));
    EXPECT_EQ(pages[0].textsOf("Text1").size(), 100);
}

TEST(ReportLayout, PageBreakOptionsOfSections)
{
    const Chart chart = makeChart(3, 1, 1);
    Layout rpt(kChart);
    rpt.setDataSource(chart.rows);
    // A break before each sub-type header: the type header stays behind on the page before,
    // the sub type starts a page.
    rpt.section("Section8").setForcePageBreak(PageBreak::Before);
    std::vector<Page> pages = rpt.pages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].textsOf("TypeID"), QStringList{"110"});
    EXPECT_TRUE(pages[0].textsOf("SubID").isEmpty());
    EXPECT_EQ(pages[1].textsOf("SubID"), QStringList{"11001"});
    EXPECT_EQ(pages[1].text("SubID")->rect.y(), kTop + kPageHeader);
    EXPECT_EQ(pages[1].textsOf("TypeID"), QStringList{"120"});
    // A break after the last group footer leaves no empty page behind; the report footer
    // starts a page of its own.
    rpt.section("Section8").setForcePageBreak(0); // the numbers code passes: 0 none
    rpt.section("Section7").setForcePageBreak(true);
    pages = rpt.pages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[3].textsOf("GrandTotal").size(), 1);
    // An empty report footer of height 0 takes no page.
    Design d = rpt.design();
    for (Section& s : d.sections)
        if (s.name() == "Section5")
            s = Section("Section5", SectionKind::ReportFooter);
    Layout noFooter(d);
    noFooter.setDataSource(chart.rows);
    EXPECT_EQ(noFooter.pages().size(), 3u);
}
