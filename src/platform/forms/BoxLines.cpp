#include "platform/forms/BoxLines.h"

#include "platform/forms/Controls.h"

#include <QTextDocument>

#include <cmath>

namespace forms {

void ShowWholeLines(MultiLineTextBox& box, int lines)
{
    // The box scrolls once its lines reach the foot of the view, so it takes a pixel more.
    const int margin = static_cast<int>(std::ceil(box.document()->documentMargin()));
    box.setFixedHeight(lines * box.fontMetrics().lineSpacing() + 2 * (box.frameWidth() + margin) + 1);
}

} // namespace forms
