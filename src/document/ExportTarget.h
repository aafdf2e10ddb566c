#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct dadoModelo;

// Checks made before the model is written out of the program: what a target
// file is proposed as, whether it is the open model itself, whether it may be
// replaced, and whether a sibling product can take the model. Plain C++ so
// the rules are testable without a screen.

// The title cut at its first "." unless that "." is the first character:
// "casas.ald" gives "casas", ".ald" stays ".ald".
std::wstring TitleStem(std::wstring_view title);

// True when both paths name the same file: the same inode (so "./x", "d/../x"
// and symbolic links count), or, when either does not exist, equal normalised
// absolute forms. Letter case matters, as it does for the file system.
bool IsOwnModelFile(const std::filesystem::path& target, const std::filesystem::path& modelPath);

// The refusal of a target that is the file of an open model: only that
// model's own save writes over it.
std::wstring OpenModelRefusal(const std::wstring& path);

enum class TargetState {
    Replaceable, // missing in a writable folder, or an existing writable file
    Refused,     // a file or folder that may not be written
};

// Whether a new file can later replace whatever is at the path. Nothing is
// deleted: the writers write a temporary file and rename it over the target,
// which needs the folder writable, and an existing file read-only on purpose
// is respected. "May not be written" means no write access or the owner-write
// bit clear, so the rule holds for root too.
TargetState CheckReplaceable(const std::filesystem::path& target);

enum class SiblingProduct { Tessaryn, Velkor };

enum class SiblingRefusal {
    None,
    Size,        // too many data rows or numeric variables
    NoDependent, // no dependent variable
    Equations,   // a calculated regression with too many equations
};

// What each sibling product's model file can hold.
struct SiblingLimits
{
    int maxNumericVariables;
    int maxData;
    int maxEquations;
};

SiblingLimits SiblingLimitsOf(SiblingProduct product);

// The first reason the product refuses the model, checked in the order size,
// dependent variable, equations.
SiblingRefusal CheckSiblingExport(const dadoModelo& modelo, SiblingProduct product);
