/*
 * Fills test workbooks cell by cell and gives tests two scoped helpers, one collecting reported
 * errors and one owning a scratch folder. The list and template builders assemble rows and hand
 * them to AddSheet, which does the writing of cells. Both helpers undo their setup in the
 * destructor, so they must outlive the code that reports errors or uses the files.
 */
#include "CatalogueTestSupport.h"

#include <random>

#include "core/model/ErrorReport.h"

namespace catalogue_test {

MessageRecorder::MessageRecorder()
{
    SetErrorReporter([this](const std::wstring& title, const std::wstring& text) {
        m_messages.push_back({title, text});
    });
}

// Installs an empty reporter, not the one set before, so recorders must not be nested.
MessageRecorder::~MessageRecorder() { SetErrorReporter({}); }

TempDir::TempDir()
{
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() / ("ameldo_catalogue_" + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir()
{
    // With an error_code, a failed removal is not thrown, which would end the program from a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void AddSheet(sheetio::Workbook& book, const std::string& name, const std::vector<Row>& rows)
{
    sheetio::Sheet& sheet = book.addSheet(name);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const auto row = static_cast<std::uint32_t>(r + 1);
            const auto col = static_cast<std::uint32_t>(c + 1);
            const Value& v = rows[r][c];
            if (const int* i = std::get_if<int>(&v)) sheet.setInt(row, col, *i);
            else if (const double* d = std::get_if<double>(&v)) sheet.setReal(row, col, *d);
            else sheet.setText(row, col, std::get<std::string>(v));
        }
    }
}

void AddListSheet(sheetio::Workbook& book, const std::string& name, int entries)
{
    std::vector<Row> rows{{std::string("Lista")}, {std::string("Código"), std::string("Descrição")}};
    // Entry i lands in row i + 2: two entries fill rows 3 and 4.
    for (int i = 1; i <= entries; ++i) rows.push_back({i, name + " " + std::to_string(i), 1});
    AddSheet(book, name, rows);
}

void AddTemplateSheet(sheetio::Workbook& book, const std::string& name, int entries, bool empty)
{
    std::vector<Row> rows;
    // `empty` drops only the heading; `entries` must be 0 as well for a sheet without cells.
    if (!empty) rows.push_back({std::string("Nome"), std::string("Descrição")});
    for (int i = 1; i <= entries; ++i)
        rows.push_back({name + " v" + std::to_string(i), std::string("d"), 1, 1, 2, 0, 1, 1, -1});
    AddSheet(book, name, rows);
}

const std::wstring& CatalogueErrorText()
{
    static const std::wstring text = L"O arquivo \"ListaVar.dat\" está incompleto ou danificado";
    return text;
}

} // namespace catalogue_test
