#include "followups/FollowUpWindows.h"

#include "followups/Events.h"

#include "documents/DocumentTypes.h"
#include "documents/OpenDocument.h"

namespace followups {

void registerFollowUpWindows()
{
    documents::RegisterDocumentWindow<Events>(documents::kFollowUpType);
}

} // namespace followups
