/*
 * Makes the test program's QApplication on demand and later deletes it, but only if it was made
 * here.
 */
#include "support/TestApplication.h"

#include <QApplication>

namespace {
QApplication* g_app = nullptr;
// Static because QApplication keeps referring to argc and argv for its whole life.
int g_argc = 1;
char g_name[] = "ameldo_tests";
char* g_argv[] = {g_name, nullptr};
} // namespace

QApplication& EnsureTestApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    g_app = new QApplication(g_argc, g_argv);
    return *g_app;
}

void ReleaseTestApplication()
{
    delete g_app;
    g_app = nullptr;
}
