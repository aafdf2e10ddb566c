/*
 * Builds the Portuguese sentences shown when a model file cannot be opened or saved. SaveFailed
 * and ReadRefused pick a sentence from a sheetio::Error; the others each word one situation and
 * can be called directly, as the model reader does. A file's name arrives already quoted by
 * QuotedName, while the folder sentences take the path and cut out its parent. No state is kept
 * between calls.
 */
#include "modelfile/ModelFileMessages.h"

#include "modelfile/ModelFileError.h"
#include "modelfile/sheetio/error.h"
#include "modelfile/sheetio/textCodec.h"

#include <cerrno>

#include <initializer_list>
#include <string_view>

namespace ModelFileMessages {

namespace {

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a
// literal + std::string chain.
std::string Join(std::initializer_list<std::string_view> pieces)
{
    std::string out;
    // The views only borrow their text. Temporaries in a caller's braces live until the full
    // expression ends, so they outlast this loop; no view may be kept beyond it.
    for (const std::string_view piece : pieces)
        out.append(piece);
    return out;
}

// What a damaged legacy workbook's reader found, in the user's words. The
// reader's own faults (it stopped, its channel failed, it answered out of
// turn) say that the file made it fail; a library's code in parentheses is
// for the trace log, which keeps the whole text.
std::string PlainDamage(const std::string& figure)
{
    if (figure.find("leitor de xls") != std::string::npos)
        return "o leitor de planilhas do Excel 97-2003 não conseguiu lê-lo";
    std::string plain = figure;
    // The match includes the space before the parenthesis, and everything from there to the end
    // goes: "folha 2 (freexl -12)" becomes "folha 2", ready for the final dot Damaged adds.
    const std::size_t code = plain.find(" (freexl");
    if (code != std::string::npos)
        plain.erase(code);
    return plain;
}

}  // namespace

std::string QuotedName(const std::filesystem::path& path)
{
    std::string name = path.filename().string();
    // A path ending in a separator, such as "modelos/", has an empty filename, so the whole path
    // is quoted instead.
    if (name.empty())
        name = path.string();
    return Join({"\"", sheetio::codec::sanitizeUtf8(name), "\""});
}

std::string Damaged(const std::string& quotedName, const std::string& where)
{
    return Join({"O arquivo ", quotedName, " está incompleto ou danificado", where.empty() ? "" : ": ", where, "."});
}

std::string NotAModel(const std::string& quotedName)
{
    return Join({"O arquivo ", quotedName, " não é um modelo do Ameldo."});
}

std::string TooLarge(const std::string& quotedName, const std::string& figure)
{
    return Join({"O arquivo ", quotedName, " é grande demais para ser aberto: ", figure, "."});
}

std::string Encrypted(const std::string& quotedName)
{
    return Join({"O arquivo ", quotedName, " está protegido por senha e não pode ser lido."});
}

std::string DiskFull()
{
    return "Não há espaço suficiente no disco para salvar o modelo. O arquivo anterior foi mantido.";
}

std::string FolderNotWritable(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    // A bare "a.xlsx" has no parent path; it lies in the current folder, shown as ".".
    if (folder.empty())
        folder = ".";
    return Join({"A pasta \"", sheetio::codec::sanitizeUtf8(folder.string()), "\" não permite gravação."});
}

std::string NameTooLong()
{
    return "O nome do arquivo é longo demais.";
}

std::string TargetIsFolder(const std::string& quotedName)
{
    return Join({"Já existe uma pasta chamada ", quotedName, "; escolha outro nome para o modelo."});
}

std::string WriteFailed(const std::string& quotedName)
{
    return Join({"Não foi possível gravar o modelo ", quotedName, ". O arquivo anterior foi mantido."});
}

std::string FolderMissing(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    return Join({"A pasta \"", sheetio::codec::sanitizeUtf8(folder.string()), "\" não existe."});
}

std::string ReadOnly()
{
    return "Acesso ao arquivo negado! Verifique se o arquivo está protegido contra gravação.";
}

std::string SaveFailed(const sheetio::Error& e, const std::filesystem::path& path)
{
    using Cause = sheetio::Error::Cause;
    // The cause is tried before the kind because it is more specific: AccessDenied with
    // FolderNotWritable names the folder instead of blaming the file. Only Other goes on to the
    // kind.
    switch (e.cause()) {
    case Cause::DiskFull:
        return DiskFull();
    case Cause::FolderNotWritable:
        return FolderNotWritable(path);
    case Cause::NameTooLong:
        return NameTooLong();
    case Cause::TargetIsFolder:
        return TargetIsFolder(QuotedName(path));
    case Cause::Other:
        break;
    }
    switch (e.kind()) {
    case sheetio::Error::Kind::AccessDenied:
        return ReadOnly();
    case sheetio::Error::Kind::NotFound:
        return FolderMissing(path);
    default:
        return WriteFailed(QuotedName(path));
    }
}

std::string ReadRefused(const sheetio::Error& e, const std::filesystem::path& path, Reading reading)
{
    const std::string name = QuotedName(path);
    using K = sheetio::Error::Kind;
    if (e.cause() == sheetio::Error::Cause::NameTooLong)
        return NameTooLong();
    switch (e.kind()) {
    case K::NotFound:
        // The code is passed explicitly, so the text does not depend on errno, which later calls
        // may have changed.
        return ModelFileError::SystemErrorText(ENOENT);
    case K::AccessDenied:
        return ModelFileError::SystemErrorText(EACCES);
    case K::NotASpreadsheet:
        return reading == Reading::Model ? NotAModel(name) : Join({"O arquivo ", name, " não é uma planilha."});
    case K::TooLarge:
        return TooLarge(name, e.figure());
    case K::Encrypted:
        return Encrypted(name);
    default:
        // The remaining kinds count as damage. An empty figure stays empty through PlainDamage,
        // and Damaged then drops the colon too.
        return Damaged(name, PlainDamage(e.figure()));
    }
}

}  // namespace ModelFileMessages
