#pragma once

#include <QString>
#include <QStringList>

// The program's command line: one optional file; "--print" and
// "--print-to <printer>" (taken as an open), "--no-splash" and the
// diagnostic "--report-layout <file>".
class CommandLine
{
public:
    enum class ShellCommand { Nothing, Open, Print, PrintTo };

    // arguments[0] is the program. Unknown switches are ignored; of several
    // files the first counts.
    void Parse(const QStringList& arguments);

    bool m_bShowSplash = true;
    ShellCommand m_nShellCommand = ShellCommand::Nothing;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strReportLayout;
};
