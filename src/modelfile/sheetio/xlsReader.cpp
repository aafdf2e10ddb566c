/*
 * Runs the helper as a child process, with the workbook's path and the cell budget as arguments,
 * and feeds what it prints on a pipe into a Decoder. readFile drives the exchange: it finds the
 * helper, spawns it, polls the pipe against a deadline, reaps the child and only then asks the
 * decoder for the workbook. The pipe ends and the child sit in owners whose destructors close,
 * kill and reap, so a throw from the decoder or from damaged() leaves no descriptor or process
 * behind.
 */
#include "modelfile/sheetio/xlsReader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "modelfile/sheetio/xlsStream.h"

extern char** environ;

namespace sheetio {

namespace {

constexpr const char* kHelperName = "ameldo-xlsread";

// Closes a descriptor once.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// The helper process; killed and reaped however the read ends.
class Child {
public:
    ~Child()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            // Killing alone would leave a zombie; the wait takes it off the process table.
            wait();
        }
    }
    void set(pid_t pid) { m_pid = pid; }
    void kill() const
    {
        if (m_pid > 0) ::kill(m_pid, SIGKILL);
    }
    // The wait status, once.
    int wait()
    {
        int status = 0;
        // A signal delivered to this program interrupts waitpid with EINTR, and the call is simply
        // repeated.
        while (m_pid > 0 && ::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Once reaped, the number may be given to another process; forgetting it keeps kill() and
        // the destructor from signalling that one.
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
};

} // namespace

XlsReader::XlsReader(std::string displayName, const ReadOptions& options)
    : m_name(std::move(displayName))
    , m_options(options)
{
}

void XlsReader::damaged(const std::string& detail) const
{
    throw Error(Error::Kind::Damaged,
        "O arquivo \"" + m_name + "\" está danificado e não pode ser lido: " + detail + ".", detail);
}

std::filesystem::path XlsReader::helperPath()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return kHelperName;
    const std::filesystem::path folder = exe.parent_path();
    // For a program at /b/tests/run the candidates are /b/tests/ameldo-xlsread and
    // /b/bin/ameldo-xlsread.
    for (const std::filesystem::path& candidate : {folder / kHelperName, folder.parent_path() / "bin" / kHelperName}) {
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    // With no executable candidate the first path is returned all the same, so that readFile's
    // message can name it.
    return folder / kHelperName;
}

Workbook XlsReader::readFile(const std::filesystem::path& path)
{
    const std::filesystem::path helper = helperPath();
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) damaged(std::string("sem canal para o leitor de xls: ") + std::strerror(errno));
    Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // dup2 does not copy the close-on-exec flag, so standard output is the one pipe end the helper
    // keeps.
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string cells = std::to_string(m_options.maxCells);
    std::vector<char*> argv{const_cast<char*>(helper.c_str()), const_cast<char*>(path.c_str()),
        const_cast<char*>(cells.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself; errno is not the place to look.
    if (spawned != 0) {
        damaged("o leitor de xls \"" + helper.string() + "\" não pôde ser iniciado (" + std::strerror(spawned) + ")");
    }
    Child child;
    child.set(pid);
    // While this program held a write end, read() could not report the end of the stream, and the
    // loop would run until the deadline.
    writeEnd.reset();

    xlsstream::Decoder decoder(m_name, m_options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_options.xlsSeconds);
    std::vector<std::byte> chunk(1 << 16);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            child.kill();
            damaged("a leitura passou de " + std::to_string(m_options.xlsSeconds) + " segundos");
        }
        pollfd wanted{readEnd.get(), POLLIN, 0};
        // At most a second per wait, which also keeps the value within int; the time left is
        // worked out again on every round.
        const int ready = ::poll(&wanted, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) damaged(std::string("o canal do leitor de xls falhou: ") + std::strerror(errno));
        // Zero is an elapsed wait and a negative value here is EINTR; both go back to the deadline
        // check.
        if (ready <= 0) continue;
        const ssize_t n = ::read(readEnd.get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            damaged(std::string("o canal do leitor de xls falhou: ") + std::strerror(errno));
        }
        if (n == 0) break;
        decoder.Feed(std::span(chunk.data(), static_cast<std::size_t>(n)));
    }
    const int status = child.wait();
    // The exit status is judged before Finish(), so a crash is reported by its signal and not as a
    // stream that stopped short.
    if (WIFSIGNALED(status)) {
        damaged("o leitor de xls terminou com o sinal " + std::to_string(WTERMSIG(status)) + " ("
            + strsignal(WTERMSIG(status)) + ")");
    }
    // 127 is the conventional exit code of a spawned child that could not execute its program.
    if (!decoder.Ended() && WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        damaged("o leitor de xls \"" + helper.string() + "\" não foi encontrado");
    }
    // A sanitized helper reports a fault in freexl by its exit code.
    if (!decoder.Ended() && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        damaged("o leitor de xls terminou com o código " + std::to_string(WEXITSTATUS(status)));
    }
    return decoder.Finish();
}

} // namespace sheetio
