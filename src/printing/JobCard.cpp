#include "printing/JobCard.h"

#include "app/Parent.h"

#include "platform/db/Recordset.h"
#include "platform/report/Layout.h"

namespace printing {

namespace {

PrintHeaderFrame jobCardFrame()
{
    // The job-card family: the four company lines and the rule, no logo, no cancelled mark, no
    // words; the person in charge from the register's box.
    PrintHeaderFrame f;
    f.window = QStringLiteral("Jobs");
    f.companyLines = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                      QStringLiteral("CoEMail")};
    f.headerFields = {{QStringLiteral("InchLbl"), QStringLiteral("EmpList")}};
    f.words = {};
    f.cancelled = {};
    return f;
}

} // namespace

const PrintHeaderFrame& JobCardFrame()
{
    static const PrintHeaderFrame frame = jobCardFrame();
    return frame;
}

db::Sql JobCardRpt::Query(const app::LayoutArgs& args)
{
    // Without a key no job: the card prints empty.
    return db::Sql("Select * from Jobs where jobid=?", {args.keys.empty() ? db::Value() : args.keys.front()});
}

bool JobCardRpt::Show(const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset own;
    db::Recordset* rows = app::LayoutRows(args, own, Query(args), ::Parent->Krovconn);
    if (!rows)
        return false;
    const PrintHeaderFrame& frame = JobCardFrame();
    const WindowReading window = ReadDocumentWindow(frame.window, frame.windowControls());
    // The card is released when the preview closes: the next press opens the job again.
    return app::ShowLayoutOver(*rows, args.output, [&] {
        report::Layout rpt{QString::fromLatin1(kDesign)};
        DocumentPrintHeader::Open(rpt, frame, window, PrintSessionOfParent(), rows);
        return rpt;
    });
}

void JobCardRpt::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &JobCardRpt::Show, .query = &JobCardRpt::Query, .design = QString::fromLatin1(kDesign)});
}

} // namespace printing
