/*
 * Turns the argument list into the fields of CommandLine through QCommandLineParser, starting from
 * default values so that nothing of an earlier parse remains.
 */
#include "app/startup/CommandLine.h"

#include <QCommandLineParser>

void CommandLine::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // With this mode "-print" means the same as "--print" instead of five one-letter switches.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption print(QStringLiteral("print"));
    const QCommandLineOption printTo(QStringLiteral("print-to"), QString(), QStringLiteral("printer"));
    const QCommandLineOption noSplash(QStringLiteral("no-splash"));
    const QCommandLineOption layout(QStringLiteral("report-layout"), QString(), QStringLiteral("file"));
    parser.addOptions({print, printTo, noSplash, layout});
    parser.addPositionalArgument(QStringLiteral("file"), QString());
    // parse() rather than process(): a bad switch never ends the program.
    parser.parse(arguments);

    *this = CommandLine();
    m_bShowSplash = !parser.isSet(noSplash);
    m_strReportLayout = parser.value(layout);
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        m_strFileName = files.front();
    // Without a file the command stays Nothing, even when a print switch was given.
    if (m_strFileName.isEmpty())
        return;
    // Tested first, so it wins when both print switches are present: "--print --print-to P1 a.x"
    // gives PrintTo with printer P1.
    if (parser.isSet(printTo)) {
        m_nShellCommand = ShellCommand::PrintTo;
        m_strPrinterName = parser.value(printTo);
    } else if (parser.isSet(print)) {
        m_nShellCommand = ShellCommand::Print;
    } else {
        m_nShellCommand = ShellCommand::Open;
    }
}
