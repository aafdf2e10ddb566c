#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "modelfile/sheetio/sheetio.h"

namespace sheetio {

// The one way the program replaces a file (models, workbooks, reports): the
// new contents go to a temporary file in the same folder, which is synced and
// renamed over the old file only once complete, so that a crash, a full disk
// or a refused write keeps the previous file byte for byte.
//
// The temporary name is short (".~ald" and a tag of the file's name, 19
// bytes), so that every name the file system accepts can be saved. While its
// writer lives it holds a lock on it; a temporary of the same file whose lock
// nobody holds was left by a writer that died, and is removed at the next save
// or open of that file. Nothing else in the folder is ever touched.
//
// `emit` writes the whole file at the path it is given. Failures throw
// Error(WriteFailed) (or AccessDenied, NotFound, InvalidArgument) with a plain
// Portuguese message, the technical reason as figure() for the trace log and
// a cause() for callers that word it their own way. A symbolic link is
// written through: the file it names is replaced and the link stays.
void ReplaceFile(const std::filesystem::path& target, const std::function<void(const std::filesystem::path&)>& emit,
    const WriteOptions& options = {});

// Removes the temporaries of `target` left by writers that died.
void RemoveStaleTemporaries(const std::filesystem::path& target);

// The first 13 bytes of every temporary name of `target`.
std::string TemporaryPrefix(const std::filesystem::path& target);

} // namespace sheetio
