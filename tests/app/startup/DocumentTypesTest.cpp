/*
 * Checks the plain functions used at startup, without opening a window. The document table is read
 * through its filters, positions and extensions, and paths are sorted into kinds by their ending.
 * Command lines are parsed one after another into the same object, so each parse must also clear
 * what the last one left. Separators are cleaned and checked against two locales.
 */
#include "app/startup/CommandLine.h"
#include "app/startup/DocumentTypes.h"
#include "app/startup/StartupSequence.h"
#include "shell/UserPrompt.h"

#include <gtest/gtest.h>

#include <QLocale>

TEST(DocumentTypes, FilterListsTheFiveDescriptionsInTableOrder)
{
    const QStringList expected = {
        QStringLiteral("Modelos do Ameldo (*.ald)"),
        QStringLiteral("Velkor Windows (*.vkr)"),
        QStringLiteral("Quidel Windows (*.qdl)"),
        QStringLiteral("Microsoft Excel 97-2003 (*.xls)"),
        QStringLiteral("Microsoft Excel 2007-2010 (*.xlsx)"),
    };
    EXPECT_EQ(GetDocTypeFilter(), expected);
    // Model files have one name in every dialog, opening or saving.
    EXPECT_EQ(GetDocTypeFilter().front(), UserPrompt::ModelFilter());
    // Saving offers the model filter alone, while the full list holds all five.
    EXPECT_EQ(UserPrompt::ModelSaveRequest().nameFilters, QStringList{UserPrompt::ModelFilter()});
    // The short names keep their odd blanks; only descriptions and
    // patterns are used.
    EXPECT_EQ(g_tiposDocumento[2].GetString(0), QStringLiteral("Quidel  Windows"));
    EXPECT_EQ(g_tiposDocumento[3].GetString(0), QStringLiteral("Microsoft Excel "));
    EXPECT_EQ(g_tiposDocumento[4].GetString(3), QStringLiteral("Planilha do MS Excel 2010"));
    EXPECT_EQ(g_tiposDocumento[0].GetString(4), QString());
}

TEST(DocumentTypes, FilterPositionsAndExtensions)
{
    // A position in the filter list is also the index in the table. Outside 0 to 4 the answer is
    // -1, and -1 passed on as a type gives an empty extension.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetDocTypeFromFilterIndex(i), i);
    EXPECT_EQ(GetDocTypeFromFilterIndex(5), -1);
    EXPECT_EQ(GetDocTypeFromFilterIndex(-1), -1);
    EXPECT_EQ(GetDocTypeExtension(0), QStringLiteral(".ald"));
    EXPECT_EQ(GetDocTypeExtension(4), QStringLiteral(".xlsx"));
    EXPECT_EQ(GetDocTypeExtension(-1), QString());
}

// Only the last ending counts, in any case: "c.ald.bak" is no model, and neither is "ald", which
// has no dot. What is neither model, spreadsheet nor report falls to Sibling, even a name without
// an ending.
TEST(DocumentTypes, PathsAreClassifiedIgnoringCase)
{
    const struct
    {
        const char* path;
        PathKind kind;
    } cases[] = {
        {"a.ald", PathKind::Model},       {"A.ALD", PathKind::Model},
        {"/x/y/m.Ald", PathKind::Model},  {"b.xls", PathKind::Spreadsheet},
        {"b.XLSX", PathKind::Spreadsheet}, {"c.vkr", PathKind::Sibling},
        {"c.qdl", PathKind::Sibling},     {"c", PathKind::Sibling},
        {"r.rtf", PathKind::Report},      {"a/Relatório.RTF", PathKind::Report},
        {"c.ald.bak", PathKind::Sibling}, {"ald", PathKind::Sibling},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyPath(QString::fromUtf8(c.path)), c.kind) << c.path;
}

TEST(CommandLineTest, SwitchesAndTheFile)
{
    CommandLine line;
    // The first argument is the program itself and must not be taken as the file.
    line.Parse({QStringLiteral("AmeldoDesk")});
    EXPECT_TRUE(line.m_bShowSplash);
    EXPECT_EQ(line.m_nShellCommand, CommandLine::ShellCommand::Nothing);
    EXPECT_TRUE(line.m_strFileName.isEmpty());

    line.Parse({QStringLiteral("AmeldoDesk"), QStringLiteral("--print"), QStringLiteral("m.ald")});
    EXPECT_EQ(line.m_nShellCommand, CommandLine::ShellCommand::Print);
    EXPECT_EQ(line.m_strFileName, QStringLiteral("m.ald"));

    // This switch uses up the next argument as the printer name, so "laser" is not the file and
    // "m.ald" is. A switch after the file still counts.
    line.Parse({QStringLiteral("AmeldoDesk"), QStringLiteral("--print-to"), QStringLiteral("laser"),
                QStringLiteral("m.ald"), QStringLiteral("--no-splash")});
    EXPECT_EQ(line.m_nShellCommand, CommandLine::ShellCommand::PrintTo);
    EXPECT_EQ(line.m_strPrinterName, QStringLiteral("laser"));
    EXPECT_EQ(line.m_strFileName, QStringLiteral("m.ald"));
    EXPECT_FALSE(line.m_bShowSplash);

    // The unknown switch is skipped and not mistaken for a file, the layout path belongs to its
    // own switch, and of two files the first wins. A file without a print switch means Open, so
    // the PrintTo of the previous parse must not survive.
    line.Parse({QStringLiteral("AmeldoDesk"), QStringLiteral("--report-layout"),
                QStringLiteral("/dados/l.json"), QStringLiteral("--unknown"), QStringLiteral("a.ald"),
                QStringLiteral("b.ald")});
    EXPECT_EQ(line.m_strReportLayout, QStringLiteral("/dados/l.json"));
    EXPECT_EQ(line.m_strFileName, QStringLiteral("a.ald"));
    EXPECT_EQ(line.m_nShellCommand, CommandLine::ShellCommand::Open);
}

// Blanks, tabs and line breaks around the character go; if nothing is left, the fallback given by
// the caller is used.
TEST(Separators, BlanksAreTrimmedAndEmptyFallsBack)
{
    const struct
    {
        const char* raw;
        const char* expected;
    } cases[] = {
        {"", ","}, {"  ", ","}, {" ,\t", ","}, {"\r\n.\n", "."}, {"'", "'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupSequence::CleanSeparator(QString::fromUtf8(c.raw), QStringLiteral(",")),
                  QString::fromUtf8(c.expected))
            << c.raw;
    // A null string is treated like an empty one.
    EXPECT_EQ(StartupSequence::CleanSeparator(QString(), QStringLiteral(".")), QStringLiteral("."));

    const QLocale br(QStringLiteral("pt_BR"));
    EXPECT_EQ(StartupSequence::CleanSeparator(br.decimalPoint(), QStringLiteral(",")), QStringLiteral(","));
    EXPECT_EQ(StartupSequence::CleanSeparator(br.groupSeparator(), QStringLiteral(".")), QStringLiteral("."));
    // Here the fallbacks differ from the locale's own characters, so these two checks show that a
    // separator that is present wins over the fallback.
    const QLocale us(QStringLiteral("en_US"));
    EXPECT_EQ(StartupSequence::CleanSeparator(us.decimalPoint(), QStringLiteral(",")), QStringLiteral("."));
    EXPECT_EQ(StartupSequence::CleanSeparator(us.groupSeparator(), QStringLiteral(".")), QStringLiteral(","));
}
