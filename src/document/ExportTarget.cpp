/*
 * Answers yes-or-no questions about a target path and a model's size before an export, without
 * changing the disk or the record. File system errors go into error codes instead of being thrown,
 * and each function turns them into a result of its own.
 */
#include "document/ExportTarget.h"

#include "core/model/dadoModelo.h"

#include <unistd.h>

#include <system_error>

namespace fs = std::filesystem;

std::wstring TitleStem(std::wstring_view title)
{
    const std::size_t dot = title.find(L'.');
    if (dot == std::wstring_view::npos || dot == 0)
        return std::wstring(title);
    return std::wstring(title.substr(0, dot));
}

std::wstring OpenModelRefusal(const std::wstring& path)
{
    return L"O modelo \"" + path + L"\" está aberto. Feche-o antes de substituí-lo.";
}

bool IsOwnModelFile(const fs::path& target, const fs::path& modelPath)
{
    if (target.empty() || modelPath.empty())
        return false;
    std::error_code ec;
    // A missing file makes this call report an error, and the comparison of normalised paths below
    // then decides. That error does not leak further, since fs::absolute clears ec when it
    // succeeds.
    if (fs::equivalent(target, modelPath, ec) && !ec)
        return true;
    const fs::path a = fs::absolute(target, ec).lexically_normal();
    if (ec)
        return false;
    const fs::path b = fs::absolute(modelPath, ec).lexically_normal();
    return !ec && a == b;
}

namespace {

// Write access for this process and the owner-write bit set.
bool MayBeWritten(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec)
        return false;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return false;
    // The permission bits alone do not show a read-only mount or whether this user is the owner;
    // access() covers both.
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace

TargetState CheckReplaceable(const fs::path& target)
{
    std::error_code ec;
    // The link itself is examined, so a dangling symbolic link counts as existing. MayBeWritten
    // follows the link, fails on the missing file, and the target is refused.
    const fs::file_status status = fs::symlink_status(target, ec);
    const bool exists = !ec && fs::exists(status);
    if (exists && (fs::is_directory(fs::status(target, ec)) || !MayBeWritten(target)))
        return TargetState::Refused;
    // A bare file name has an empty parent path and means the current folder.
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    if (!fs::is_directory(folder, ec) || !MayBeWritten(folder))
        return TargetState::Refused;
    return TargetState::Replaceable;
}

SiblingLimits SiblingLimitsOf(SiblingProduct product)
{
    switch (product) {
    case SiblingProduct::Tessaryn:
        // The Tessaryn file has 60 variable slots.
        return {60, 64000, 100};
    case SiblingProduct::Velkor:
        break;
    }
    return {40, 64000, 100};
}

SiblingRefusal CheckSiblingExport(const dadoModelo& modelo, SiblingProduct product)
{
    const SiblingLimits limits = SiblingLimitsOf(product);
    const dadoRL& rl = modelo.m_RL;
    if (rl.Nd > limits.maxData || rl.NvNum > limits.maxNumericVariables)
        return SiblingRefusal::Size;
    if (rl.VarDep == -1)
        return SiblingRefusal::NoDependent;
    // Ne matters only for a calculated regression: 100 equations pass and 101 are refused, while
    // an uncalculated model passes with either.
    if (rl.Calculado != 0 && rl.Ne > limits.maxEquations)
        return SiblingRefusal::Equations;
    return SiblingRefusal::None;
}
