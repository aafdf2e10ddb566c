#pragma once

// The one application of a report benchmark program, offscreen unless the
// caller chose a platform.

#include <QApplication>

inline QApplication* BenchApplication(const char* programName)
{
    static QApplication* app = [programName] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[64] = {};
        qstrncpy(name, programName, sizeof name);
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}
