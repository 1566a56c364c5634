#pragma once
// The run of the program: the database of the working folder, then the login window, then
// the event loop until the last window has gone.

namespace app {

// Opens (or, when missing, creates) "Uninstall/Uninstall.MDB" under the current working
// folder, shows the login window and runs the event loop. A database that cannot be opened
// stops the program with a message naming the file. Returns the exit status. The windows of
// the business libraries are registered before this is called.
int RunProgram();

} // namespace app
