// The user's screen of these tests: 1600 x 1000, as on the machine where
// the program is tried by hand. Set before the test application starts.
#include <QByteArray>
#include <QtGlobal>

namespace {

[[maybe_unused]] const bool g_screen = [] {
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + AMELDO_USABILITY_SCREEN);
    return true;
}();

} // namespace
