#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "modelfile/sheetio/sheetio.h"
#include "modelfile/sheetio/xlsReader.h"
#include "modelfile/sheetio/xlsxReader.h"

namespace sheetio {

namespace {

constexpr std::array<unsigned char, 4> kZipMagic{0x50, 0x4B, 0x03, 0x04};
constexpr std::array<unsigned char, 8> kOle2Magic{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

std::string notASpreadsheet(const std::string& name)
{
    return "O arquivo \"" + name + "\" não é uma planilha do Excel (xlsx ou xls).";
}

} // namespace

// The container is recognised by its first bytes, never by the extension: a
// model file (.ald) may hold either.
Workbook ReadWorkbook(const std::filesystem::path& path, const ReadOptions& options)
{
    const std::string name = path.string();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A name the system cannot even look up is no foreign file: the user
    // learns that the name is too long.
    if (ec.value() == ENAMETOOLONG) {
        throw Error(Error::Kind::NotFound, "O nome do arquivo é longo demais.", ec.message(),
            Error::Cause::NameTooLong);
    }
    if (status.type() == std::filesystem::file_type::not_found) {
        throw Error(Error::Kind::NotFound, "O arquivo \"" + name + "\" não foi encontrado.");
    }
    // A directory, a pipe or a device is no workbook (and reading a pipe
    // could wait forever).
    if (status.type() != std::filesystem::file_type::regular && status.type() != std::filesystem::file_type::unknown) {
        throw Error(Error::Kind::NotASpreadsheet, notASpreadsheet(name));
    }

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            throw Error(Error::Kind::AccessDenied, "Sem permissão para ler o arquivo \"" + name + "\".");
        }
        if (error == ENOENT) throw Error(Error::Kind::NotFound, "O arquivo \"" + name + "\" não foi encontrado.");
        throw Error(Error::Kind::NotFound,
            "O arquivo \"" + name + "\" não pôde ser aberto: " + std::strerror(error) + ".");
    }
    std::array<unsigned char, 8> head{};
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);

    if (got >= kZipMagic.size() && std::equal(kZipMagic.begin(), kZipMagic.end(), head.begin())) {
        return XlsxReader(name, options).readFile(path);
    }
    if (got == kOle2Magic.size() && std::equal(kOle2Magic.begin(), kOle2Magic.end(), head.begin())) {
        // The legacy reader's helper hands over every sheet at once; the
        // skipped ones are emptied here, so that both containers read alike.
        Workbook workbook = XlsReader(name, options).readFile(path);
        if (options.skipCells) {
            for (std::size_t s = 1; s <= workbook.sheetCount(); ++s) {
                Sheet& sheet = workbook.sheet(s);
                if (options.skipCells(s, sheet.name())) sheet.removeCells([](const Cell&) { return true; });
            }
        }
        return workbook;
    }
    throw Error(Error::Kind::NotASpreadsheet, notASpreadsheet(name));
}

Workbook ReadXlsxBytes(std::span<const std::byte> bytes, const ReadOptions& options)
{
    const std::string name = "(dados em memória)";
    if (bytes.size() < kZipMagic.size()
        || std::memcmp(bytes.data(), kZipMagic.data(), kZipMagic.size()) != 0) {
        throw Error(Error::Kind::NotASpreadsheet, notASpreadsheet(name));
    }
    return XlsxReader(name, options).readBytes(bytes);
}

} // namespace sheetio
