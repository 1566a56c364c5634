#include "reports/layouts/ReportHeader.h"

#include "app/Parent.h"

#include <exception>

namespace reports {

report::Layout OpenReportLayout(const QString& design, const ReportHeaderInstance& instance,
                                const HeaderValues& values, const db::Recordset& rows, const QDate& today)
{
    report::Layout rpt{design};
    const QString company = ::Parent ? ::Parent->BizName : QString();
    const QString symbol = ::Parent ? ::Parent->CurrencySymbol : QString();
    const QString user = ::Parent ? ::Parent->UName : QString();
    rpt.control(QStringLiteral("CoName")).setCaption(company);
    for (const auto& [control, text] : values.items)
        rpt.control(control).setCaption(text);
    if (!instance.periodLabel.isEmpty())
        rpt.control(instance.periodLabel)
            .setCaption(PeriodText(instance.form, values.periodTicked, values.first, values.last, today));
    for (const auto& [control, word] : instance.currencyCaptions)
        rpt.control(control).setCaption(word + symbol);
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + user);
    rpt.setDataSource(rows);
    return rpt;
}

bool ReportSessionOpen() { return ::Parent != nullptr; }

void RegisterReportLayout(const QString& name, const QString& design, std::function<bool(const app::LayoutArgs&)> show,
                          std::function<db::Sql(const app::LayoutArgs&)> query)
{
    app::RegisterLayout(name, {.show = std::move(show), .query = std::move(query), .design = design});
}

bool ShowReportLayout(const std::function<report::Layout()>& open, const ReportHeaderInstance& instance,
                      db::Recordset& rows, app::LayoutOutput output)
{
    bool shown = false;
    try {
        const report::Layout rpt = open();
        if (output == app::LayoutOutput::Print)
            rpt.printReport();
        else
            rpt.Show();
        shown = true;
    } catch (const std::exception&) {
        shown = false;  // a layout that cannot be opened shows nothing
    }
    if (instance.closesRecordset)
        rows.Close();
    return shown;
}

} // namespace reports
