/*
 * Times R's `.lm.fit` loop by running Rscript as a child process and reading what it prints. The
 * constructor writes the script into a folder named after this process; Time puts the sample
 * beside it as raw doubles, passes both paths and the sizes as arguments, and reads the result
 * from the last line printed. RunRscript does the process work for both Time and Version, and
 * LastLine picks either the answer or the error message out of the same text. The destructor
 * removes the folder, so the object must outlive the runs that use it.
 */
#include "RLmFitLoop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

// Arguments: sample file, rows, columns, last code, fits. The sample is the
// benchmark's doubles as they are (column-major, this machine's byte
// order), so R fits the very numbers the search does, with no decimal text
// in between to round them.
// expand.grid varies the first column fastest; which combinations are taken
// when not all are matters little, as every one costs R the same.
constexpr const char* kScript = R"(args <- commandArgs(trailingOnly = TRUE)
rows <- as.integer(args[2]); p <- as.integer(args[3])
last <- as.integer(args[4]); fits <- as.integer(args[5])
d <- matrix(readBin(args[1], "double", rows * p, size = 8, endian = .Platform$endian), rows, p)
f <- list(function(x) x, function(x) 1 / x, log, function(x) x * x, sqrt,
          function(x) 1 / (x * x), function(x) 1 / sqrt(x))
codes <- as.matrix(expand.grid(rep(list(seq_len(last)), p)))
pick <- unique(round(seq(1, nrow(codes), length.out = min(fits, nrow(codes)))))
X <- matrix(1, rows, p)
t <- system.time(for (k in pick) {
  code <- codes[k, ]
  for (j in seq_len(p - 1)) X[, j + 1] <- f[[code[j]]](d[, j])
  fit <- .lm.fit(X, f[[code[p]]](d[, p]))
})[["elapsed"]]
cat("timing", length(pick), format(t, digits = 17), "\n")
)";

// Runs Rscript with args, its output and errors into `output`; false when
// it cannot be started or does not end well.
bool RunRscript(const std::vector<std::string>& args, std::string& output)
{
    std::vector<std::string> words = {"Rscript", "--vanilla"};
    words.insert(words.end(), args.begin(), args.end());
    // argv holds pointers into the strings of words, so words must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        output = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output and errors both go to the write end of the pipe; its two original
    // descriptors are closed, as the copies made by dup2 are enough.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Rscript", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end, or the read loop below would never see the end
    // of the output.
    close(pipeEnds[1]);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        close(pipeEnds[0]);
        output = spawned == ENOENT ? "Rscript not found (scripts/setup --bench installs R)"
                                   : std::string("Rscript: ") + std::strerror(spawned);
        return false;
    }
    output.clear();
    char buffer[4096];
    // The pipe is emptied before waiting for the child: one that fills the pipe blocks until
    // somebody reads, and waiting first could then hang both. A read interrupted by a signal is
    // tried again.
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as failed, just like one with a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The last non-empty line of R's words, for a failure's message.
std::string LastLine(const std::string& text)
{
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            last = line;
        }
    }
    return last.empty() ? "Rscript ended without a word" : last;
}

}  // namespace

RLmFitLoop::RLmFitLoop()
    : m_Folder(std::filesystem::temp_directory_path() /
               ("ameldo-search-rows-bench-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(m_Folder);
    std::ofstream(m_Folder / "lm_fit_loop.R") << kScript;
}

RLmFitLoop::~RLmFitLoop()
{
    // The overload taking an error code does not throw on a failed removal, which a destructor
    // could not let escape.
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

std::optional<std::string> RLmFitLoop::Version(std::string& error) const
{
    std::string output;
    if (!RunRscript({"-e", "cat(R.version.string)"}, output)) {
        // RunRscript can fail with no text at all, for example when R exits silently, hence the
        // fixed message.
        error = output.empty() ? "Rscript failed" : LastLine(output);
        return std::nullopt;
    }
    return LastLine(output);
}

std::optional<RLmFitLoop::Timing> RLmFitLoop::Time(const Eigen::MatrixXd& sample, int lastCode,
                                                   int fits, std::string& error) const
{
    const std::filesystem::path file =
        m_Folder / ("sample-" + std::to_string(sample.rows()) + ".bin");
    if (!std::filesystem::exists(file)) {
        std::ofstream out(file, std::ios::binary);
        // Eigen stores a MatrixXd column by column, the order in which R's matrix() fills its own.
        out.write(
            reinterpret_cast<const char*>(sample.data()),
            static_cast<std::streamsize>(sizeof(double) * static_cast<size_t>(sample.size())));
        if (!out) {
            error = "could not write " + file.string();
            return std::nullopt;
        }
    }
    std::string output;
    const bool ran = RunRscript({(m_Folder / "lm_fit_loop.R").string(), file.string(),
                                 std::to_string(sample.rows()), std::to_string(sample.cols()),
                                 std::to_string(lastCode), std::to_string(fits)},
                                output);
    // The script prints its timing line last, so messages R wrote earlier into the same pipe are
    // passed over.
    const std::string last = LastLine(output);
    Timing timing;
    std::string word;
    std::istringstream line(last);
    // A line such as "timing 49 0.012" gives 49 fits and 0.012 seconds; if R failed or the line
    // has another form, that line becomes the error.
    if (!ran || !(line >> word >> timing.fits >> timing.seconds) || word != "timing") {
        error = last;
        return std::nullopt;
    }
    return timing;
}
