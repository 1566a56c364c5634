#pragma once
// The windows of the customer follow-ups, registered at start-up: `Events`, the window of
// document type 100 and of the Sales menu's "Customer Follow Up".

namespace followups {

void registerFollowUpWindows();

} // namespace followups
