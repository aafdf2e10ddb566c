// The reader lays out text and decodes images: a QGuiApplication (offscreen
// in the tests) must exist before the first test.
#include <QGuiApplication>

namespace {

int g_argc = 1;
char g_name[] = "rtf_io";
char* g_argv[] = {g_name, nullptr};
// Left alive until the process ends: Qt objects of the tests may outlive main.
[[maybe_unused]] const QGuiApplication* g_application = new QGuiApplication(g_argc, g_argv);

}  // namespace
