/*
 * Resolves where "ListaVar.dat" is looked for: a folder held in one process-wide variable wins,
 * and while that is empty the data directory beside the running executable is worked out afresh on
 * each call.
 */
#include "modelfile/catalogue/CataloguePath.h"

#include <system_error>

namespace {

std::filesystem::path& Folder()
{
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path ExecutableDataFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("data") : exe.parent_path() / "data";
}

} // namespace

std::filesystem::path CatalogueDefaultPath()
{
    const std::filesystem::path& folder = Folder();
    return (folder.empty() ? ExecutableDataFolder() : folder) / "ListaVar.dat";
}

void SetCatalogueFolder(const std::filesystem::path& folder) { Folder() = folder; }
