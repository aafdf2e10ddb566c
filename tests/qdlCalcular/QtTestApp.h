#pragma once

#include <QApplication>

namespace searchtest {

// The one QApplication of a Qt test program (offscreen platform).
inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "search_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace searchtest
