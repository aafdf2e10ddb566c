/*
 * Saves a file by filling a temporary beside it and renaming that over the target, and clears away
 * temporaries that earlier saves left. ReplaceFile resolves links, checks name, folder and
 * permissions, sweeps stale temporaries, then creates and locks a new one, lets emit fill it, sets
 * its mode, syncs and renames. Failures inside that sequence travel as exceptions to the handlers
 * at its end, which remove the temporary and build the Error that callers see. The flock ties the
 * two halves together: the sweep deletes a file only if it can take its lock, so a save must hold
 * the lock until its rename.
 */
#include "modelfile/sheetio/replaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "modelfile/sheetio/textCodec.h"

namespace sheetio {

namespace {

using Cause = Error::Cause;

// A failure inside the write, with its technical reason and its cause.
struct ReplaceFault : std::runtime_error {
    ReplaceFault(const std::string& reason, Cause why = Cause::Other)
        : std::runtime_error(reason)
        , cause(why)
    {
    }
    Cause cause;
};

std::string errnoText(int error) { return std::strerror(error); }

// A used-up quota (EDQUOT) counts as a full disk, since to the user both mean that there is no
// room for the file.
bool diskFull(int error) { return error == ENOSPC || error == EDQUOT; }

// The permissions an ordinary new file would get. They are needed because mkostemp creates its
// file as 0600, which would otherwise stay on a file saved for the first time.
mode_t defaultFileMode()
{
    // umask cannot be read without changing it; /proc tells it safely.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            // The mask is written in octal, hence base 8, and stoul skips the blank after the
            // colon. A mask of 0022 gives 0666 & ~0022 = 0644.
            return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
        }
    }
    // Reached when no Umask line was found. The mask belongs to the whole process, so it is put
    // back at once; a file that another thread creates in between gets 022.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// A bare name such as "a.xlsx" has an empty parent path, which the system calls would reject; "."
// stands for the current folder instead.
std::filesystem::path folderOf(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Follows links by hand up to the first path that is not a link, so that the rename lands on the
// named file and not on the link. Unlike a canonical path, this also works when the last link
// names a file that does not exist yet. The limit of 40 steps ends a loop of links.
std::filesystem::path throughLinks(const std::filesystem::path& requested)
{
    std::error_code ec;
    std::filesystem::path target = requested;
    for (int depth = 0; depth < 40 && std::filesystem::is_symlink(target, ec); ++depth) {
        const std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec) break;
        // A relative link counts from the folder that holds it: /a/x pointing to ../b/y becomes
        // /a/../b/y.
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

// Whether the folder's file system has no room left: a library that loses
// errno on the way still reports a full disk as such.
bool folderFull(const std::filesystem::path& folder)
{
    struct statvfs info {};
    // f_bavail leaves out the blocks reserved for root, so it is zero as soon as ordinary users
    // can write no more. If statvfs fails, the disk is not reported as full.
    return ::statvfs(folder.c_str(), &info) == 0 && info.f_bavail == 0;
}

// Deletes a leftover temporary only when no living writer holds its lock and
// it is still the file that was locked.
void removeIfAbandoned(const std::filesystem::path& path)
{
    // O_NOFOLLOW refuses a link that bears a temporary's name, and O_NONBLOCK keeps the open from
    // waiting on a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat opened {};
    struct stat named {};
    // The order matters: the lock is tried without waiting, and the name is looked up again only
    // after it is held. The name may have passed to another file between open and flock, and
    // comparing device and inode shows that.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid()
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

} // namespace

std::string TemporaryPrefix(const std::filesystem::path& target)
{
    // FNV-1a of the file's name: the temporaries of one file are told from
    // those of its neighbours without the name itself.
    std::uint32_t hash = 2166136261u;
    for (const char c : target.filename().string()) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so a name
        // gives the same tag on each platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Eight hex digits and the terminating zero.
    char tag[9];
    std::snprintf(tag, sizeof tag, "%08x", hash);
    return std::string(".~ald") + tag;
}

void RemoveStaleTemporaries(const std::filesystem::path& requested)
{
    // The tag is made from the name of the resolved file, as in ReplaceFile; the link's own name
    // would give another prefix and find nothing.
    const std::filesystem::path target = throughLinks(requested);
    const std::filesystem::path folder = folderOf(target);
    const std::string prefix = TemporaryPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // mkostemp puts six characters in place of the X's, so a temporary's name is exactly 13 +
        // 6 = 19 bytes.
        if (name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix) {
            removeIfAbandoned(folder / std::string(name));
        }
    }
    ::closedir(dir);
}

void ReplaceFile(const std::filesystem::path& requested, const std::function<void(const std::filesystem::path&)>& emit,
    const WriteOptions& options)
{
    const std::string name = "\"" + codec::sanitizeUtf8(requested.filename().string()) + "\"";
    // Returns the Error for the caller to throw. Its text says that the previous file was kept, so
    // it may be used only while the rename has not succeeded.
    const auto failed = [&](const std::string& reason, Cause cause) {
        std::string message;
        switch (cause) {
        case Cause::DiskFull:
            message = "Não há espaço suficiente no disco para gravar o arquivo " + name + ".";
            break;
        case Cause::FolderNotWritable:
            message = "A pasta \"" + codec::sanitizeUtf8(folderOf(requested).string()) + "\" não permite gravação.";
            break;
        case Cause::NameTooLong: message = "O nome do arquivo é longo demais."; break;
        case Cause::TargetIsFolder: message = "Já existe uma pasta chamada " + name + "."; break;
        case Cause::Other: message = "Não foi possível gravar o arquivo " + name + "."; break;
        }
        return Error(Error::Kind::WriteFailed, message + " O arquivo anterior foi mantido.", reason, cause);
    };
    const auto stage = [&](WriteStage s) {
        if (options.stageHook) options.stageHook(s);
    };

    const std::filesystem::path target = throughLinks(requested);
    const std::filesystem::path folder = folderOf(target);
    // A path that is empty or ends in a slash has no file name to replace.
    if (target.filename().empty()) {
        throw Error(Error::Kind::InvalidArgument, "Caminho de arquivo inválido: " + name + ".");
    }
    // Both limits count bytes, not characters. PATH_MAX includes the terminating zero, hence >=
    // there and > for the name.
    if (target.filename().string().size() > NAME_MAX || target.string().size() >= PATH_MAX) {
        throw failed("nome de " + std::to_string(target.filename().string().size()) + " bytes", Cause::NameTooLong);
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw Error(Error::Kind::NotFound, "A pasta do arquivo " + name + " não existe.", ec.message());
    }
    struct stat existing {};
    // The permission check below is needed because rename asks for write access to the folder
    // alone and would replace a read-only file without complaint.
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) throw failed("o caminho é uma pasta", Cause::TargetIsFolder);
    // Read-only means no write permission or the owner's write bit clear,
    // so that the rule holds for root as well.
    if (replacing && (::access(target.c_str(), W_OK) != 0 || (existing.st_mode & S_IWUSR) == 0)) {
        throw Error(Error::Kind::AccessDenied, "O arquivo " + name + " é somente leitura e não pode ser substituído.",
            "somente leitura");
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        throw Error(Error::Kind::AccessDenied,
            "A pasta \"" + codec::sanitizeUtf8(folder.string()) + "\" não permite gravação.", errnoText(errno),
            Cause::FolderNotWritable);
    }

    RemoveStaleTemporaries(target);
    // The temporary shares the target's folder because rename cannot cross file systems.
    std::string temp = (folder / (TemporaryPrefix(target) + "XXXXXX")).string();
    int fd = -1;
    try {
        stage(WriteStage::BeforeEmit);
        // mkostemp overwrites the X's in place, so each attempt has to start from an untouched
        // copy.
        const std::string pattern = temp;
        for (int attempt = 0; attempt < 3; ++attempt) {
            temp = pattern;
            fd = ::mkostemp(temp.data(), O_CLOEXEC);
            if (fd < 0) break;
            // Held until the descriptor closes, and by a dying writer's
            // process until the kernel closes it: the mark of a living save.
            ::flock(fd, LOCK_EX);
            // A cleaner that opened the new file before the lock was taken
            // may have removed it; then another name is taken.
            struct stat opened {};
            struct stat named {};
            if (::fstat(fd, &opened) == 0 && ::stat(temp.c_str(), &named) == 0 && opened.st_ino == named.st_ino
                && opened.st_dev == named.st_dev) {
                break;
            }
            ::close(fd);
            fd = -1;
            // Sets the error to report if the third attempt also loses its name, since close may
            // have changed errno.
            errno = EEXIST;
        }
        if (fd < 0) {
            const int error = errno;
            // An empty temp tells the handlers below that there is no file to unlink.
            temp.clear();
            throw ReplaceFault("não foi possível criar o arquivo temporário (" + errnoText(error) + ")",
                diskFull(error) ? Cause::DiskFull
                    : error == EACCES || error == EPERM || error == EROFS ? Cause::FolderNotWritable
                                                                          : Cause::Other);
        }
        try {
            // The callback must write into the file already at this path. The lock, fchmod and
            // fsync work through fd and would miss a file put in its place.
            emit(temp);
        } catch (const std::system_error& e) {
            throw ReplaceFault(e.what(), diskFull(e.code().value()) ? Cause::DiskFull : Cause::Other);
        } catch (const std::exception& e) {
            // errno is read before another call can change it. The partial temporary is still on
            // disk here, so folderFull sees the disk as the failed write left it.
            const int error = errno;
            throw ReplaceFault(e.what(), diskFull(error) || folderFull(folder) ? Cause::DiskFull : Cause::Other);
        }
        stage(WriteStage::AfterTempComplete);
        // The mask drops the file type and keeps the permission and set-id bits: 0100640 becomes
        // 0640.
        const mode_t mode = replacing ? (existing.st_mode & 07777) : defaultFileMode();
        if (replacing && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
            // Only root may give the file back to its owner; others keep theirs.
            [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
        }
        // Done after fchown, because a change of owner can clear the set-id bits that the mode
        // restores.
        if (::fchmod(fd, mode) != 0) throw ReplaceFault("permissões do arquivo (" + errnoText(errno) + ")");
        // The contents must reach the disk before the rename; otherwise a crash could leave the
        // target's name on an incomplete file.
        if (::fsync(fd) != 0) {
            const int error = errno;
            throw ReplaceFault("gravação em disco (" + errnoText(error) + ")", diskFull(error) ? Cause::DiskFull : Cause::Other);
        }
        stage(WriteStage::BeforeRename);
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            throw ReplaceFault("substituição do arquivo (" + errnoText(errno) + ")");
        }
        // The temporary's name is gone after the rename, so from here on the handlers have nothing
        // to unlink.
        temp.clear();
        ::close(fd);
        fd = -1;
    } catch (const ReplaceFault& e) {
        // Unlinked before the descriptor closes, so the lock is still held while the name
        // disappears.
        if (!temp.empty()) ::unlink(temp.c_str());
        if (fd >= 0) ::close(fd);
        throw failed(e.what(), e.cause);
    } catch (const std::system_error& e) {
        if (!temp.empty()) ::unlink(temp.c_str());
        if (fd >= 0) ::close(fd);
        throw failed(e.what(), diskFull(e.code().value()) ? Cause::DiskFull : Cause::Other);
    } catch (const std::exception& e) {
        if (!temp.empty()) ::unlink(temp.c_str());
        if (fd >= 0) ::close(fd);
        throw failed(e.what(), Cause::Other);
    } catch (...) {
        if (!temp.empty()) ::unlink(temp.c_str());
        if (fd >= 0) ::close(fd);
        throw failed("erro inesperado", Cause::Other);
    }
    // The new name is durable only once the folder is on disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the new file is already in place, and an error would claim
    // that the old one was kept.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace sheetio
