#pragma once

#include <QString>
#include <QStringList>

class CAmeldoApp;
class StartupHooks;

// The program's start, step by step, each step leaving its check point in
// the trace so that support can see where a start stopped.
class StartupSequence
{
public:
    struct Result
    {
        bool runEventLoop = false; // false: the program ends with exitCode
        int exitCode = 0;
    };

    StartupSequence(CAmeldoApp& app, StartupHooks& hooks);

    Result Run(const QStringList& arguments);

    // A separator of the user's locale without blanks, tabs and line ends;
    // fallback when nothing is left.
    static QString CleanSeparator(const QString& raw, const QString& fallback);

private:
    void LoadTranslator();
    void LoadOptions();
    void LoadSeparators();

    CAmeldoApp& m_app;
    StartupHooks& m_hooks;
};
