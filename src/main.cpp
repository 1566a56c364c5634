// Telquist Financials: starts in the working folder with the login window.
#include "ProgramWindows.h"
#include "app/Program.h"
#include "app/SessionRules.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app::kProductTitle));

    // Every window, document opener and page layout, before the login window starts.
    RegisterProgramWindows();

    return app::RunProgram();
}
