/*
 * Appends one time-stamped line per call to a text file chosen by the local date. TraceLog settles
 * the folder, reads the clock once, builds the whole line in memory and hands it to AppendLine,
 * which opens, writes and closes the file. The clock and folder overrides share one mutex, held
 * only while they are read, called or replaced and not during the file write.
 */
#include "shell/TraceLog.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

bool g_bTraceLog = true;

namespace {

struct TraceSeams
{
    std::mutex mutex;
    std::function<std::tm()> clock;
    std::filesystem::path folder;
};

// Built on first use, so a trace made from another file's static initialiser still finds a working
// mutex.
TraceSeams& Seams()
{
    static TraceSeams seams;
    return seams;
}

std::tm LocalNow()
{
    {
        TraceSeams& seams = Seams();
        std::lock_guard lock(seams.mutex);
        // The override runs with the mutex held. It must not trace, ask for a time stamp or set a
        // seam itself, since each of these locks the same non-recursive mutex.
        if (seams.clock)
            return seams.clock();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, whereas localtime would share one static buffer among
    // threads tracing at once.
    localtime_r(&now, &local);
    return local;
}

std::string FormatDate(const std::tm& t)
{
    char buffer[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024-03.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday);
    return buffer;
}

std::string FormatDateTime(const std::tm& t)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

bool TraceFolder(std::filesystem::path& folder)
{
    {
        TraceSeams& seams = Seams();
        std::lock_guard lock(seams.mutex);
        if (!seams.folder.empty()) {
            folder = seams.folder;
            return true;
        }
    }
    // The error_code overload turns a missing temporary folder into a false return instead of an
    // exception.
    std::error_code error;
    folder = std::filesystem::temp_directory_path(error);
    return !error;
}

// One open-append-close per line: O_APPEND makes each write land whole at the
// end of the file even when several instances trace at once.
void AppendLine(const std::filesystem::path& file, const std::string& line)
{
    // The umask trims the mode: 0666 under umask 022 creates the file as 0644.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again;
            // other errors give up the rest of the line.
            if (errno == EINTR)
                continue;
            break;
        }
        // write may take fewer bytes than offered: 60 out of 100 moves data on by 60 and leaves
        // 40.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ::close(fd);
}

} // namespace

std::string TraceTimeStamp(std::string_view kind)
{
    if (kind == "now")
        return FormatDateTime(LocalNow());
    if (kind == "date")
        return FormatDate(LocalNow());
    return {};
}

void TraceLog(std::string_view message) noexcept
{
    try {
        std::filesystem::path folder;
        if (!TraceFolder(folder))
            return;
        // One reading of the clock for both the file name and the stamp, so a
        // line written across midnight goes into the file of its own date.
        const std::tm now = LocalNow();
        const std::filesystem::path file = folder / ("ameldo_" + FormatDate(now) + ".txt");
        std::string line = FormatDateTime(now);
        line.reserve(line.size() + message.size() + 2);
        line += '\t';
        line += message;
        line += '\n';
        AppendLine(file, line);
    } catch (...) {
        // Tracing must never disturb the traced code.
    }
}

void SetTraceClockForTesting(std::function<std::tm()> clock)
{
    TraceSeams& seams = Seams();
    std::lock_guard lock(seams.mutex);
    seams.clock = std::move(clock);
}

void SetTraceFolderForTesting(std::filesystem::path folder)
{
    TraceSeams& seams = Seams();
    std::lock_guard lock(seams.mutex);
    seams.folder = std::move(folder);
}
