#pragma once
// The print layout settings of the five document types a company prints in a layout of its
// choice: non-tax sale invoices, sales tax invoices, quotations, purchase orders and delivery
// challans. Each keeps, in the current company's row, a layout number (the base number of the
// chosen variant, 10 more on the company's own letterhead; purchase orders and challans 1 or 2)
// and a top margin in twips (300 to 4000) used on letterhead paper.
//
// Values in, values out: the settings window reads its options and boxes, asks these
// functions, and writes the answer through its data control.

#include <QString>

#include <optional>

namespace admin {

enum class PrintSettingsKind { Invoice, InvoiceTax, Quote, PurchaseOrder, DeliveryChallan };

// One settings window: its name, caption and heading, the query of its row (followed by the
// company's id as a bound value), its columns and its option groups.
struct PrintSettingsConfig {
    PrintSettingsKind kind;
    const char* window;       // InvoiceSettings, InvoiceSettingsTax, QuoteSettings, POSettings, DCSettings
    const char* caption;      // the window's caption
    const char* heading;      // the heading label
    const char* query;        // "SELECT CompanyID, SIF, SITM from Companies Where CompanyID = ?"
    const char* layoutColumn; // SIF, SIFtax, QF, POF, DCF
    const char* marginColumn; // SITM, SITMtax, QTM, POTM, DCTM
    // The paper options InvSize(1..sizeCount) (InvoiceSettings only) and the variant options
    // InvType(1..typeCount), by index; 0 options: the group is not on the window.
    int sizeCount;
    const char* const* sizeCaptions; // indexed 1..sizeCount
    int typeCount;
    const char* const* typeCaptions; // indexed 1..typeCount
};

const PrintSettingsConfig& PrintSettingsOf(PrintSettingsKind kind);

// What the window shows: the selected options (0: none of the group) and the letterhead box.
struct PrintLayoutChoice {
    int size = 0;   // InvSize index
    int type = 0;   // InvType index
    bool letterhead = false;
};

// The options a stored layout number (the text of the hidden box) presets. A number outside
// the type's stored values selects no variant (and, for invoices, leaves the letterhead box
// clear).
PrintLayoutChoice PrintLayoutOptions(PrintSettingsKind kind, const QString& storedNumber);

// The layout number to store for the options; nullopt when no variant is selected (the stored
// number is then kept).
std::optional<int> ComposePrintLayout(PrintSettingsKind kind, const PrintLayoutChoice& choice);

inline constexpr int kMinTopMargin = 300;
inline constexpr int kMaxTopMargin = 4000;
inline constexpr const char* kTopMarginNotNumeric = "Please enter a numeric value between 300 and 4000";
inline constexpr const char* kTopMarginOutOfRange = "Please enter a value between 300 and 4000";
inline constexpr const char* kTopMarginRefusalTitle = "Cannot Save";

// The check of the top margin box before a save: the message that refuses it, or nullopt
// when it holds a number from 300 to 4000.
std::optional<QString> TopMarginRefusal(const QString& marginText);
// The margin as the session keeps it (a checked text).
int TopMarginValue(const QString& marginText);

// The margin box's KeyPress: digits and Backspace, and Backspace alone once the box holds more
// than four characters. Returns the key to keep (0: dropped).
int TopMarginKey(qsizetype typedLength, int keyAscii);

} // namespace admin
