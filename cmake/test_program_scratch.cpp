// Compiled into every test program: the program runs with TMPDIR pointing at
// a folder of its own, made before any test and removed with everything in it
// when the program ends. What the code under test writes to the temporary
// folder by itself (the trace log, a save's temporary file) then never stays
// on the machine, and parallel test programs never see each other's files.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class AmeldoTestProgramScratch
{
public:
    AmeldoTestProgramScratch()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error)
            return;
        std::string pattern = (base / "ameldo_test_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        m_folder = pattern;
        m_owner = ::getpid();
        ::setenv("TMPDIR", m_folder.c_str(), 1);
    }

    ~AmeldoTestProgramScratch()
    {
        // A forked child that exits normally must not take the parent's folder.
        if (m_folder.empty() || ::getpid() != m_owner)
            return;
        std::error_code error;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_folder, error);
    }

    AmeldoTestProgramScratch(const AmeldoTestProgramScratch&) = delete;
    AmeldoTestProgramScratch& operator=(const AmeldoTestProgramScratch&) = delete;

private:
    std::filesystem::path m_folder;
    pid_t m_owner = 0;
};

const AmeldoTestProgramScratch g_ameldoTestProgramScratch;

} // namespace
