#pragma once

namespace forms {

class MultiLineTextBox;

// Makes a multi-line box exactly as high as `lines` whole lines of its font, with its frame and
// margins; further lines scroll.
void ShowWholeLines(MultiLineTextBox& box, int lines);

} // namespace forms
