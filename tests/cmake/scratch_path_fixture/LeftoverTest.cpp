// Not a test: the scratch-path check must refuse this file.
#include <filesystem>

void KeepACopy(const std::filesystem::path& file)
{
    std::filesystem::copy_file(file, std::filesystem::path("/tmp/x") / file.filename());
}
