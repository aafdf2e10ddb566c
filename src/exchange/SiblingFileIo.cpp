/*
 * Reads the start of a regular file into memory and replaces a file's whole content, on POSIX
 * descriptors that a small guard closes. Both routines return false with a SiblingFileError when
 * they fail. Replacing goes through sheetio::ReplaceFile, which supplies a temporary path to fill,
 * and its exceptions are turned into error codes here.
 */
#include "exchange/SiblingFileIo.h"

#include <cerrno>
#include <exception>
#include <new>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "modelfile/sheetio/replaceFile.h"

namespace sibling_file_io {

namespace {

// Closes the descriptor on every path.
class SiblingDescriptor {
public:
    explicit SiblingDescriptor(int fd) : m_fd(fd) {}
    ~SiblingDescriptor()
    {
        // A failed open leaves -1 here, which must not be closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same number twice, and by then it could belong to another file.
    SiblingDescriptor(const SiblingDescriptor&) = delete;
    SiblingDescriptor& operator=(const SiblingDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool ReadPrefix(const std::filesystem::path& path, std::uint64_t maxBytes, std::vector<std::byte>& bytes,
    SiblingFileError& error)
{
    bytes.clear();
    struct stat info {};
    // Looks at the type before opening, as merely opening a FIFO or device can block or have
    // effects. Symbolic links are followed, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0) {
        error = SiblingFileError::CannotOpen;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = SiblingFileError::NotARegularFile;
        return false;
    }
    // Non-blocking, and checked again once open: the path may have been
    // swapped for a pipe between the two calls.
    const SiblingDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        error = SiblingFileError::CannotOpen;
        return false;
    }
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = SiblingFileError::NotARegularFile;
        return false;
    }
    // Uses the size from fstat, which belongs to the file actually opened, not the one seen by
    // path.
    const std::uint64_t size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    // A file of 500 bytes with maxBytes 200 yields 200; one of 100 yields 100 and still succeeds,
    // so the caller must check the length.
    const std::uint64_t wanted = size < maxBytes ? size : maxBytes;
    try {
        bytes.resize(static_cast<std::size_t>(wanted));
    } catch (const std::bad_alloc&) {
        error = SiblingFileError::CannotOpen;
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may deliver less than asked, so reading resumes after the bytes already held;
        // an interrupted call is repeated.
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = SiblingFileError::CannotOpen;
            bytes.clear();
            return false;
        }
        if (got == 0)
            break; // shrank since fstat: the caller sees the short read
        done += static_cast<std::size_t>(got);
    }
    // Drops the zero-filled tail left when the file ended early.
    bytes.resize(done);
    error = SiblingFileError::None;
    return true;
}

bool Replace(const std::filesystem::path& path, std::span<const std::byte> content,
    const sheetio::WriteOptions& options, SiblingFileError& error)
{
    try {
        sheetio::ReplaceFile(
            path,
            [&](const std::filesystem::path& temporary) {
                // There is no O_CREAT, so the temporary file must already exist when this callback
                // runs.
                const SiblingDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CLOEXEC | O_TRUNC));
                if (fd.get() < 0)
                    throw std::system_error(errno, std::generic_category(), "abertura do arquivo temporário");
                std::size_t done = 0;
                while (done < content.size()) {
                    const ssize_t wrote = ::write(fd.get(), content.data() + done, content.size() - done);
                    if (wrote < 0 && errno == EINTR)
                        continue;
                    // Zero bytes written is treated as a full disk; retrying it could loop
                    // forever. Throwing tells ReplaceFile that the content is incomplete.
                    if (wrote <= 0)
                        throw std::system_error(wrote < 0 ? errno : ENOSPC, std::generic_category(), "gravação");
                    done += static_cast<std::size_t>(wrote);
                }
            },
            options);
    } catch (const sheetio::Error& e) {
        using Cause = sheetio::Error::Cause;
        // The specific cause decides first; the broader kind is consulted only when the cause is
        // Other.
        switch (e.cause()) {
        case Cause::DiskFull: error = SiblingFileError::DiskFull; break;
        case Cause::FolderNotWritable: error = SiblingFileError::FolderNotWritable; break;
        case Cause::NameTooLong: error = SiblingFileError::NameTooLong; break;
        case Cause::TargetIsFolder: error = SiblingFileError::TargetIsFolder; break;
        case Cause::Other:
            error = e.kind() == sheetio::Error::Kind::AccessDenied ? SiblingFileError::AccessDenied
                : e.kind() == sheetio::Error::Kind::NotFound       ? SiblingFileError::FolderMissing
                                                                   : SiblingFileError::WriteFailed;
            break;
        }
        return false;
    } catch (const std::exception&) {
        // Any other standard exception loses its detail and is reported as a plain write failure.
        error = SiblingFileError::WriteFailed;
        return false;
    }
    error = SiblingFileError::None;
    return true;
}

// Returns false in every case, so a caller can report and leave in one statement; a null out is
// allowed.
bool Fail(SiblingFileError* out, SiblingFileError reason)
{
    if (out)
        *out = reason;
    return false;
}

} // namespace sibling_file_io
