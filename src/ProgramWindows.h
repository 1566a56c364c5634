#pragma once
// Every window, document opener and page layout the program has, attached to the registries of
// app/ by each business library: what main() does before the login window starts, and what the
// tests that walk the whole program do.

void RegisterProgramWindows();
