#pragma once
// What every report layout fills as it starts, as values: the instance table of the report
// layouts (the period line and its form, the captions that carry the currency symbol, whether
// the layout closes its window's recordset when its preview closes) and the period texts.
// ReportHeader.h applies a row to a layout.
//
// Period texts, dates as "mmmm dd, yyyy" (March 01, 2024), two blanks where a date meets a word:
//   ledger    ticked: "Ledger For The Period From  " first "  To  " last
//             not:    "Ledger For The Period Ended On  " today
//   register  ticked: "For The Period From  " first "  To  " last
//             not:    "For The Period Ended On  " today
//   day book          "For The Period From  " first "  To  " last (no box)
//   balance           "From  " first "  To  " last (no box)
// A caption with the symbol puts the word first: "Totals  Rs.", "Debit Rs."; with an empty
// symbol the word keeps its blanks ("Totals  ").

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

namespace reports {

enum class PeriodForm { None, Ledger, Register, DayBook, Balance };

// The period text of a form; `ticked` is the window's period box (ignored by the forms that
// have none), `today` the day the layout starts.
QString PeriodText(PeriodForm form, bool ticked, const QDate& first, const QDate& last, const QDate& today);
// A period date as the layouts print it: "mmmm dd, yyyy".
QString PeriodDay(const QDate& day);

// One row of the instance table.
struct ReportHeaderInstance {
    QString layout;           // "AccLedger"
    QString periodLabel;      // "LedgerDate", "ReportDate", "DateLbl"; empty: none
    PeriodForm form = PeriodForm::None;
    // The captions that take the currency symbol: control and its word ("TtlLbl", "Totals  ").
    QList<std::pair<QString, QString>> currencyCaptions;
    bool closesRecordset = false;  // the preview's close closes the window's recordset
};

// Every report layout of the accounting reports and of the stock reports that start this way.
const QList<ReportHeaderInstance>& ReportHeaderInstances();
// The row of a layout; a row with an empty layout name when the table has none.
ReportHeaderInstance ReportHeaderFor(const QString& layout);

} // namespace reports
