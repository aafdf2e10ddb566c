#pragma once

#include <filesystem>
#include <string>

namespace sheetio {
class Error;
}

// The texts shown when a model file cannot be opened or saved, in one place so
// that every path says the same thing in the same words. The user reads what
// is wrong with the file; what a library said goes to the trace log through
// ModelFileError::detail.
namespace ModelFileMessages {

// The file as the user knows it: its name, quoted, in valid UTF-8 whatever
// bytes the file system holds.
std::string QuotedName(const std::filesystem::path& path);

// "O arquivo "x" está incompleto ou danificado." With `where`, the place and
// what was found there go before the final dot.
std::string Damaged(const std::string& quotedName, const std::string& where = {});
// "O arquivo "x" não é um modelo do Ameldo."
std::string NotAModel(const std::string& quotedName);
// "O arquivo "x" é grande demais para ser aberto: <figure>."
std::string TooLarge(const std::string& quotedName, const std::string& figure);
std::string Encrypted(const std::string& quotedName);

// Saving.
std::string DiskFull();
std::string FolderNotWritable(const std::filesystem::path& path);
std::string NameTooLong();
std::string TargetIsFolder(const std::string& quotedName);
std::string WriteFailed(const std::string& quotedName);
std::string FolderMissing(const std::filesystem::path& path);
std::string ReadOnly();

// Why a write through the one atomic save failed, in the words above: the
// model save's, which every other file the program writes reuses.
std::string SaveFailed(const sheetio::Error& e, const std::filesystem::path& path);

// Why a workbook could not be read, in the same words for a model and for a
// spreadsheet opened to make one; the library's own text goes to the trace
// log. Foreign bytes are "não é um modelo do Ameldo" for a model and "não é
// uma planilha" for a spreadsheet.
enum class Reading { Model, Spreadsheet };
std::string ReadRefused(const sheetio::Error& e, const std::filesystem::path& path, Reading reading);

}  // namespace ModelFileMessages
