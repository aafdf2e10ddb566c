#include "app/ShellContext.h"
#include "shell/QtUserPrompt.h"
#include "shell/UserPrompt.h"
#include "app/program/ProgramServices.h"
#include "app/startup/CAmeldoApp.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // QApplication set the whole C locale from the environment; libraries that
    // print or parse numbers with the C library (spreadsheet writer, XML) must
    // always see the dot. Numbers shown to the user go through our own
    // number-text layer instead.
    std::setlocale(LC_NUMERIC, "C");

    QApplication::setOrganizationName(QString::fromUtf8(ShellContext::kOrganization));
    QApplication::setApplicationName(QString::fromUtf8(ShellContext::kApplication));

    InstallPrompt(std::make_unique<QtUserPrompt>());
    ShellContext shell;
    CAmeldoApp application(shell);
    ProgramServices::RegisterTemplates(application);
    return application.Run(argc, argv);
}
