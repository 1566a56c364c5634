#pragma once
// The job card, the page layout `JobCardRpt` ("Job Card"): the company lines (no logo) and "JOB
// CARD" once at the top, the card of the job (number, date as "dd/MM/yyyy", order and delivery
// references, description, the person in charge as the job register's in-charge box shows it,
// the customer with contact, address and telephone, estimated cost and value as stored, status
// "Completed" or nothing, completion date, remarks), and the printing date and "Prepared By: "
// with the user at the end.
//
// The job register's Job Card opens the stored job and hands it over; the layout releases it:
//
//   JobCardRst.Open("Select * from Jobs where jobid=?" ...);
//   app::ShowLayout("JobCardRpt", {.keys = {jobId}, .rows = &JobCardRst});   // closed afterwards
//
// Without rows handed over it opens the job of its key itself (without a key: an empty card).

#include "printing/DocumentPrintHeader.h"

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"

namespace printing {

const PrintHeaderFrame& JobCardFrame();

class JobCardRpt {
public:
    static constexpr const char* kName = "JobCardRpt";
    static constexpr const char* kDesign = ":/layouts/JobCardRpt.json";

    // The job of the key (none without one).
    static db::Sql Query(const app::LayoutArgs& args);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace printing
