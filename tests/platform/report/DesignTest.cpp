// Reading design files: from a path and from a resource, and the faults a hand-written file
// can have, each named in the error.
#include "platform/report/Design.h"
#include "platform/report/Fonts.h"
#include "platform/report/Layout.h"

#include <gtest/gtest.h>

#include <QFontInfo>

using namespace report;

// Each path twice: what a layout changes in its design (as a layout's Open does) is not in the
// next layout of the same design.
TEST(ReportDesign, LoadsFromPathAndResource)
{
    for (const QString& path : {QStringLiteral(REPORT_TEST_LAYOUTS "/Chart.json"), QStringLiteral(REPORT_TEST_LAYOUTS "/Chart.json"),
                                QStringLiteral(":/layouts/Chart.json"), QStringLiteral(":/layouts/Chart.json")}) {
        SCOPED_TRACE(path.toStdString());
        Layout rpt(path);
        EXPECT_EQ(rpt.name(), "Chart");
        EXPECT_EQ(rpt.caption(), "Chart of Accounts");
        EXPECT_EQ(rpt.reportWidth(), 9360);
        EXPECT_EQ(rpt.leftMargin(), 1000);
        EXPECT_EQ(rpt.topMargin(), 300);
        EXPECT_EQ(rpt.section("section9").kind(), SectionKind::GroupFooter);
        const Control& c = rpt.control("Balance");
        EXPECT_EQ(c.type(), ControlType::Field);
        EXPECT_EQ(c.field(), "balance");
        EXPECT_EQ(c.format(), "#,##0.00;(#,##0.00)");
        EXPECT_EQ(c.alignment(), Align::Right);
        EXPECT_EQ(c.font().name, "Arial");   // the report's default font
        EXPECT_EQ(c.font().size, 9);
        EXPECT_EQ(rpt.control("CoName").font().size, 14.25);
        EXPECT_TRUE(rpt.control("CoName").font().bold);
        EXPECT_EQ(rpt.control("HeadBand").back(), QColor(224, 224, 224));
        rpt.setCaption(QStringLiteral("Changed"));
        rpt.control("CoName").setCaption(QStringLiteral("Changed"));
        rpt.section("section9").controls().clear();
    }
}

TEST(ReportDesign, UnknownNamesThrowAndFindFormsReturnNull)
{
    Layout rpt(QStringLiteral(REPORT_TEST_LAYOUTS "/Chart.json"));
    EXPECT_THROW(rpt.control("NoSuchControl"), Error);
    EXPECT_THROW(rpt.section("Section99"), Error);
    EXPECT_EQ(rpt.findControl("NoSuchControl"), nullptr);
    EXPECT_NE(rpt.section("Section4").findControl("coname"), nullptr);
    EXPECT_THROW(rpt.section("Section4").control("Balance"), Error); // in another section

    QString error;
    EXPECT_FALSE(rpt.load(QStringLiteral("/nonexistent/Missing.json"), &error));
    EXPECT_TRUE(error.contains("Missing.json"));
    EXPECT_EQ(rpt.name(), "Chart"); // unchanged by the failed load
    EXPECT_THROW(Layout(QStringLiteral("/nonexistent/Missing.json")), Error);
}

TEST(ReportDesign, FaultsAreNamed)
{
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"json({"sections": [], "colour": 1})json", "unknown key \"colour\""},
        {R"json({"sections": [{"name": "S1", "kind": "detail", "controls": [{"name": "A", "type": "label", "capton": "x"}]}]})json",
         "control A: unknown key \"capton\""},
        {R"json({"sections": [{"name": "S1", "kind": "detail", "controls": [{"name": "A", "type": "label"},
                                                                         {"name": "a", "type": "label"}]}]})json",
         "two controls are named a"},
        {R"json({"sections": [{"name": "S1", "kind": "groupHeader"}, {"name": "S2", "kind": "detail", "member": "c"}]})json",
         "1 group headers but 0 group footers"},
        {R"json({"sections": [{"name": "S1", "kind": "groupHeader"}, {"name": "S2", "kind": "detail"},
                          {"name": "S3", "kind": "groupFooter"}]})json",
         "section S2: \"member\" must name the chapter"},
        {R"json({"sections": [{"name": "S1", "kind": "detail", "controls": [{"name": "A", "type": "field"}]}]})json",
         "control A: \"field\" is missing"},
        {R"json({"sections": [{"name": "S1", "kind": "detail", "height": 10.5}]})json", "whole number of twips"},
        {R"json({"sections": [{"name": "S1", "kind": "details"}]})json", "\"kind\" must be one of"},
        {R"json({"sections": [{"name": "S1", "kind": "detail", "controls": [{"name": "A", "type": "box", "back": "greyish"}]}]})json",
         "is not a colour"},
        {R"json({"sections": [{"name": "S1", "kind": "detail"}, {"name": "s1", "kind": "pageHeader"}]})json",
         "two sections are named s1"},
        {R"json({"sections": [{"name": "S1", "kind": "detail"}, {"name": "S2", "kind": "detail"}]})json",
         "more than one detail section"},
        {R"json({"sections": )json", "Chart-bad.json: offset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseDesign(QByteArray(c.json), QStringLiteral("Chart-bad.json"));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::fromUtf8(c.expected))) << e.what();
        }
    }
}

TEST(ReportDesign, DefaultsOfAMinimalDesign)
{
    const Design d = parseDesign(R"json({"sections": [{"name": "S1", "kind": "detail", "controls": [
        {"name": "B", "type": "box"}, {"name": "L", "type": "label", "align": "center"}]}]})json",
                                 QStringLiteral("Mini.json"));
    EXPECT_EQ(d.name, "Mini");
    EXPECT_EQ(d.paper, Paper::A4);
    EXPECT_EQ(d.orientation, Orientation::Default);
    EXPECT_EQ(d.findControl("B")->border(), QColor(Qt::black)); // a box is bordered unless told
    EXPECT_FALSE(d.findControl("L")->border().isValid());
    EXPECT_EQ(d.findControl("L")->alignment(), Align::Center);
    EXPECT_EQ(d.findControl("L")->font(), Font{});
}

TEST(ReportFonts, WindowsFacesPrintAsMetricCompatibleFreeFaces)
{
    const struct {
        const char* designed;
        const char* drawn;
    } cases[] = {
        {"Arial", "Liberation Sans"},        {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Century", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},  {"Arial Narrow", "Liberation Sans Narrow"},
        {"MS Sans Serif", "Liberation Sans"}, {"Some Unknown Face", "Liberation Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designed);
        EXPECT_EQ(freeFace(c.designed), c.drawn);
        Font f;
        f.name = c.designed;
        f.size = 8.25;
        const QFont q = qtFont(f);
        EXPECT_EQ(QFontInfo(q).family(), c.drawn); // the face is installed and chosen
        EXPECT_EQ(q.pixelSize(), 165);              // one pixel a twip
    }
}

// A text wrapped again, at the same width or another, in the same font or another, gives the
// lines a measure that never saw it gives.
TEST(ReportFonts, AWrappedTextKeepsItsLinesForEachWidthAndFont)
{
    const QString text = QStringLiteral("Purchase of goods on credit from the main supplier");
    Font bold;
    bold.bold = true;
    const struct {
        Font font;
        int width;
    } cases[] = {{Font(), 20000}, {Font(), 1500}, {bold, 1500}, {Font(), 600}, {Font(), 20000}, {Font(), 1500}};
    TextMeasure kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        TextMeasure fresh;
        const QStringList lines = fresh.wrap(text, c.font, c.width);
        EXPECT_EQ(kept.wrap(text, c.font, c.width), lines);
        EXPECT_EQ(lines.size() == 1, c.width == 20000);
    }
}
