#pragma once

// The diagnostic trace: one line per check point ("Check point #1", ...) in
// ameldo_YYYY-MM-DD.txt in the temporary folder, one file per local day,
// appended by every running instance. Support staff read it to see how far a
// run got; it is never shown to the user and never changes what the traced
// code does.

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Always true. Call sites test it before tracing: if (g_bTraceLog) TraceLog("...");
extern bool g_bTraceLog;

// Appends "<YYYY-MM-DD HH:MM:SS>\t<message>\n" to today's file. Never throws;
// when the folder or the file cannot be used, nothing is written.
void TraceLog(std::string_view message) noexcept;

// The usual call: traces only while tracing is on.
inline void Trace(std::string_view message) noexcept
{
    if (g_bTraceLog)
        TraceLog(message);
}

// The current local time: "now" gives "YYYY-MM-DD HH:MM:SS", "date" gives
// "YYYY-MM-DD"; any other kind gives an empty text. The digits are formatted
// by hand so that the process or thread locale cannot change the form.
std::string TraceTimeStamp(std::string_view kind);

// Test seams. An empty function or path restores the real clock or the
// temporary folder (which follows TMPDIR).
void SetTraceClockForTesting(std::function<std::tm()> clock);
void SetTraceFolderForTesting(std::filesystem::path folder);
