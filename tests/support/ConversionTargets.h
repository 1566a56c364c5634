#pragma once
// The check every folder's conversions share: each target writes its type's conversion mark,
// names its type's window and checks its type's add right (the type table's, never a number of
// its own).
#include "documents/DocumentConversion.h"
#include "documents/DocumentTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

inline void ExpectTargetsFollowTheirTypes(const std::vector<documents::ConversionTarget>& targets)
{
    for (const documents::ConversionTarget& t : targets) {
        SCOPED_TRACE(t.targetType);
        const documents::DocumentType& type = documents::DocumentTypeOf(t.targetType);
        EXPECT_EQ(t.markPrefix.toStdString(), type.conversionMark);
        EXPECT_EQ(t.targetWindow.toStdString(), type.window);
        EXPECT_EQ(documents::ConversionRight(t.targetType), type.addRight);
    }
}

} // namespace testsupport
