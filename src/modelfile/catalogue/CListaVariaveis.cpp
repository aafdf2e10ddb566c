#include "modelfile/catalogue/CListaVariaveis.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <unistd.h>

#include "core/model/ErrorReport.h"
#include "modelfile/ModelFileMessages.h"
#include "modelfile/catalogue/WideText.h"
#include "modelfile/sheetio/sheetio.h"

namespace {

// Raised inside the load when a list would be sized below zero; `where`
// says which sheet, for the message.
struct LayoutError {
    std::string where;
};

// Last row of the used range; a sheet without cells has none (0).
std::int64_t LastRow(const sheetio::Sheet& sheet)
{
    const auto range = sheet.usedRange();
    return range ? static_cast<std::int64_t>(range->lastRow) : 0;
}

// Rows 3 .. L of sheets 1 to 5. Fewer than two used rows would size the list
// below zero: refused before the list is touched.
void ReadList(const sheetio::Sheet& sheet, std::vector<itemLista>& list, bool withArea)
{
    const std::int64_t last = LastRow(sheet);
    if (last < 2) throw LayoutError{"a planilha \"" + sheet.name() + "\" não tem as duas linhas de título"};
    list.resize(static_cast<std::size_t>(last - 2));
    for (std::int64_t r = 3; r <= last; ++r) {
        const auto row = static_cast<std::uint32_t>(r);
        itemLista& item = list[static_cast<std::size_t>(r - 3)];
        item.m_Texto = catalogue::WideFromUtf8(sheet.readText(row, 2));
        item.m_Codigo = sheet.readInt(row, 1);
        item.m_Area = withArea ? sheet.readInt(row, 3) : 0;
    }
}

// Template rows of one sheet: 2 .. L, none when the sheet has fewer than
// two used rows.
std::size_t TemplateRows(const sheetio::Sheet& sheet)
{
    const std::int64_t last = LastRow(sheet);
    return last >= 2 ? static_cast<std::size_t>(last - 1) : 0;
}

} // namespace

CListaVariaveis::CListaVariaveis(const std::filesystem::path& path)
{
    (void)Load(path);
}

bool CListaVariaveis::Load(const std::filesystem::path& path)
{
    m_quotedName = ModelFileMessages::QuotedName(path);
    // Only the opening is the file's business here: a file that cannot be
    // opened at all is the one failure the user is told about with the
    // system's reason; the workbook layer then reads it by content.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ShowLastError(L"CreateFile", errno);
        m_lastLoad = CatalogueLoad::NotOpened;
        return false;
    }
    char probe = 0;
    const ssize_t got = ::read(fd, &probe, 1);
    const int readError = errno;
    ::close(fd);
    if (got < 0) {
        // A folder opens but cannot be read; it is as unusable as a missing file.
        ShowLastError(L"CreateFile", readError);
        m_lastLoad = CatalogueLoad::NotOpened;
        return false;
    }
    if (got == 0) {
        m_lastLoad = CatalogueLoad::Empty;
        return false;
    }

    try {
        const sheetio::Workbook workbook = sheetio::ReadWorkbook(path);
        return LoadFromWorkbook(workbook);
    } catch (const sheetio::Error& e) {
        switch (e.kind()) {
        case sheetio::Error::Kind::NotASpreadsheet: m_lastLoad = CatalogueLoad::NotAWorkbook; break;
        case sheetio::Error::Kind::NotFound:
        case sheetio::Error::Kind::AccessDenied: m_lastLoad = CatalogueLoad::NotOpened; break;
        default: m_lastLoad = CatalogueLoad::Damaged; break;
        }
        return false;
    } catch (const std::bad_alloc&) {
        m_lastLoad = CatalogueLoad::Damaged;
        return false;
    }
}

bool CListaVariaveis::Damaged(const std::string& message)
{
    ReportErrorMessage(L"", catalogue::WideFromUtf8(message));
    m_lastLoad = CatalogueLoad::Damaged;
    return false;
}

bool CListaVariaveis::LoadFromWorkbook(const sheetio::Workbook& workbook)
{
    try {
        const std::size_t n = workbook.sheetCount();
        // Fewer than five sheets would size the list of template sheet
        // names below zero.
        if (n < 5) throw LayoutError{"tem " + std::to_string(n) + " planilhas; a lista de variáveis tem ao menos 5"};

        // Templates first, sized over all template sheets.
        std::size_t total = 0;
        for (std::size_t w = 6; w <= n; ++w) total += TemplateRows(workbook.sheet(w));
        m_Variaveis.resize(total);
        m_NomesListas.resize(n - 5);

        std::size_t k = 0;
        for (std::size_t w = 6; w <= n; ++w) {
            const sheetio::Sheet& sheet = workbook.sheet(w);
            m_NomesListas[w - 6] = catalogue::WideFromUtf8(sheet.name());
            const std::size_t rows = TemplateRows(sheet);
            for (std::size_t i = 0; i < rows; ++i) {
                const auto r = static_cast<std::uint32_t>(i + 2);
                itemVariavel& v = m_Variaveis[k + i];
                v.m_Nome = catalogue::WideFromUtf8(sheet.readText(r, 1));
                v.m_Descricao = catalogue::WideFromUtf8(sheet.readText(r, 2));
                v.m_Tipo = sheet.readInt(r, 3);
                v.m_Classificacao = sheet.readInt(r, 4);
                v.m_Decimais = sheet.readInt(r, 5);
                v.m_Coluna6 = sheet.readInt(r, 6);
                v.m_Continua = sheet.readInt(r, 7);
                v.m_Tipologia = sheet.readInt(r, 8);
                v.m_LarguraColuna = sheet.readInt(r, 9);
                v.m_Lista = static_cast<int>(w - 5);
            }
            k += rows;
        }

        ReadList(workbook.sheet(1), m_Areas, false);
        ReadList(workbook.sheet(2), m_Lista2, false);
        ReadList(workbook.sheet(3), m_Lista3, false);
        ReadList(workbook.sheet(4), m_Lista4, false);
        ReadList(workbook.sheet(5), m_Tipologias, true);

        // Stable, so that typologies of equal text keep their catalogue order.
        std::stable_sort(m_Tipologias.begin(), m_Tipologias.end(),
            [](const itemLista& a, const itemLista& b) { return catalogue::Utf16Less(a.m_Texto, b.m_Texto); });
    } catch (const LayoutError& e) {
        return Damaged(ModelFileMessages::Damaged(m_quotedName, e.where));
    } catch (const sheetio::Error& e) {
        return Damaged(ModelFileMessages::Damaged(m_quotedName, e.figure()));
    } catch (const std::bad_alloc&) {
        return Damaged("Memória insuficiente para abrir o arquivo " + m_quotedName + ".");
    }
    m_lastLoad = CatalogueLoad::Complete;
    return true;
}
