#pragma once

#include <QApplication>

namespace searchtest {

// The one QApplication of a Qt test program (offscreen platform). Never
// destroyed: the platform plugin must not be torn down after the statics it
// uses at program exit.
inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "search_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace searchtest
