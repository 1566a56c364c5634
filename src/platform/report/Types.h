#pragma once
// Small value types of the page-layout engine. All lengths are twips (1440 an inch).

#include <QString>

#include <stdexcept>

namespace report {

constexpr int kTwipsPerInch = 1440;
constexpr int kTwipsPerPoint = 20;
constexpr int kTwipsPerPixel = 15; // a picture's own size: one pixel is 15 twips (96 dpi)

// Raised by the throwing calls (a design that cannot be loaded, a section or control name
// the layout does not have). Every such call has a non-throwing twin.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Horizontal alignment of a text. The numbers are the ones code passes: 0 left, 1 right,
// 2 centre.
enum class Align { Left = 0, Right = 1, Center = 2 };

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

enum class ControlType {
    Label, // fixed caption, set by code; "%p", "%P" and "%d" are filled in per page
    Field, // a field of the current row (of its own level, of a named member, or of a parent)
    Sum,   // the sum of a field over the rows of a member within the section's scope
    Count, // the number of rows of a member within the section's scope
    BarCode, // a field of the current row drawn as Code 39 bars
    Image, // a picture
    Line,  // a straight line from (left, top) to (left + width, top + height)
    Box    // a rectangle, filled and/or bordered
};

enum class PageBreak { None = 0, Before = 1, After = 2, BeforeAndAfter = 3 };

// Default (0) lets the engine choose: portrait when the report with its side margins fits
// the width of a portrait sheet, landscape otherwise.
enum class Orientation { Default = 0, Portrait = 1, Landscape = 2 };

enum class Paper {
    A4,
    Letter,
    A5,
    Roll80 // an 80 mm point-of-sale roll: one page as long as its content
};

enum class SizeMode {
    Clip,    // the picture at its own size, cut at the control's edges
    Stretch, // scaled to fill the control
    Zoom     // scaled to fit the control, keeping its proportions
};

struct Font {
    QString name = QStringLiteral("Arial"); // the designed face; mapped to a free face when drawn
    double size = 8.25;                     // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const Font&) const = default;
};

} // namespace report
