#pragma once
// The page layouts of printed documents, registered by name with app::ShowLayout. Called once
// at start-up (main.cpp) and by tests that show them. Each layout class here registers itself
// (its Register()); their designs are the files of layouts/, embedded as ":/layouts/<name>.json".

namespace printing {

void registerPrintingLayouts();

} // namespace printing
