#include "modelfile/ModelFileMessages.h"

#include "modelfile/sheetio/textCodec.h"

#include <initializer_list>
#include <string_view>

namespace ModelFileMessages {

namespace {

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a
// literal + std::string chain.
std::string Join(std::initializer_list<std::string_view> pieces)
{
    std::string out;
    for (const std::string_view piece : pieces)
        out.append(piece);
    return out;
}

}  // namespace

std::string QuotedName(const std::filesystem::path& path)
{
    std::string name = path.filename().string();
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

}  // namespace ModelFileMessages
