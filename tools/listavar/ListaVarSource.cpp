/*
 * Turns the tab-separated catalogue text into an in-memory workbook, checking rows as it copies
 * them. ReadSections first splits the text into titled sections of numbered lines;
 * ReadListaVarSource then walks those sections by position, the five lists before the templates.
 * That order matters, because the lists fill the area codes and the typologies per area that
 * template rows are checked against. A fault leaves as an exception, so the caller never receives
 * a half-filled workbook.
 */
#include "ListaVarSource.h"

#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace {

// The number counts physical lines from 1, comments and blanks included, so an error message
// points at the right place in an editor.
struct Line {
    int number;
    std::vector<std::string> cells;
};

// Skipped lines are not stored, so the index in lines gives the sheet row (index + 1), while only
// Line::number gives the place in the source.
struct Section {
    int line;
    std::string title;
    std::vector<Line> lines;
};

// Position carries meaning: ReadListaVarSource treats index 0 as the areas and index 4 as the
// typologies, so reordering means changing those tests too.
const char* const kListTitles[] = {"Áreas", "Lista2", "Lista3", "Lista4", "Tipologias"};
const std::string kTemplatePrefix = "Modelos: ";

// Empty cells are kept, so columns never shift: "1<tab><tab>3" gives "1", "" and "3", and a
// trailing tab adds an empty last cell. The result has at least one cell.
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        cells.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

// The number must fill the whole cell: from_chars skips no blanks and takes no plus sign, so "-1"
// passes but " 3", "+3" and "3a" fail, as does a value too large for int. Call NeedCells first; a
// missing column would make at() throw an error without a line number.
int Whole(const Line& line, std::size_t col, const char* what)
{
    const std::string& text = line.cells.at(col);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw SourceError(line.number, std::string(what) + " não é um número inteiro: \"" + text + "\"");
    return value;
}

void NeedCells(const Line& line, std::size_t count)
{
    if (line.cells.size() != count)
        throw SourceError(line.number, "esperadas " + std::to_string(count) + " células separadas por tabulação, há "
                + std::to_string(line.cells.size()));
}

std::vector<Section> ReadSections(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(0, "não foi possível abrir " + path.string());
    std::vector<Section> sections;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // A UTF-8 byte order mark would hide the '[' or '#' that the tests below look for at the
        // start of the line.
        if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (text.empty() || text[0] == '#') continue;
        if (text.front() == '[' && text.back() == ']') {
            sections.push_back({number, text.substr(1, text.size() - 2), {}});
            continue;
        }
        if (sections.empty()) throw SourceError(number, "linha fora de uma seção");
        sections.back().lines.push_back({number, SplitTabs(text)});
    }
    return sections;
}

// Sheet columns count from 1 and the vector from 0, hence c + 1.
void Put(sheetio::Sheet& sheet, std::uint32_t row, const std::vector<std::string>& cells)
{
    for (std::size_t c = 0; c < cells.size(); ++c) sheet.setText(row, static_cast<std::uint32_t>(c + 1), cells[c]);
}

} // namespace

sheetio::Workbook ReadListaVarSource(const std::filesystem::path& source)
{
    const std::vector<Section> sections = ReadSections(source);
    sheetio::Workbook book;

    for (std::size_t s = 0; s < 5; ++s) {
        if (s >= sections.size() || sections[s].title != kListTitles[s])
            throw SourceError(s < sections.size() ? sections[s].line : 0,
                std::string("esperada a seção [") + kListTitles[s] + "]");
    }

    std::vector<int> areas;                     // codes in row order
    std::map<int, std::set<int>> typologies;    // area -> typology codes
    for (std::size_t s = 0; s < 5; ++s) {
        const Section& sec = sections[s];
        if (sec.lines.size() < 2) throw SourceError(sec.line, "a seção precisa de duas linhas de título");
        sheetio::Sheet& sheet = book.addSheet(sec.title);
        Put(sheet, 1, sec.lines[0].cells);
        Put(sheet, 2, sec.lines[1].cells);
        std::map<int, int> lastTypology; // area -> last code seen
        for (std::size_t i = 2; i < sec.lines.size(); ++i) {
            const Line& line = sec.lines[i];
            // Both heading lines are counted in i, so the first data line, i = 2, lands on row 3.
            const auto row = static_cast<std::uint32_t>(i + 1);
            const bool isTypology = s == 4;
            NeedCells(line, isTypology ? 3 : 2);
            const int code = Whole(line, 0, "o código");
            if (line.cells[1].empty()) throw SourceError(line.number, "texto vazio");
            sheet.setInt(row, 1, code);
            sheet.setText(row, 2, line.cells[1]);
            if (s == 0) {
                // Areas are looked up by code and by position: they must agree.
                if (code != static_cast<int>(areas.size()) + 1)
                    throw SourceError(line.number, "código de área " + std::to_string(code) + ", esperado "
                            + std::to_string(areas.size() + 1));
                areas.push_back(code);
            }
            if (isTypology) {
                const int area = Whole(line, 2, "a área");
                if (area < 1 || area > static_cast<int>(areas.size()))
                    throw SourceError(line.number, "área " + std::to_string(area) + " inexistente");
                // A new area starts at 0 in the map, so its first code must be 1. Areas count
                // separately and may interleave: code 1 for area 1, code 1 for area 2, then code 2
                // for area 1 is accepted.
                const int expected = lastTypology[area] + 1;
                if (code != expected)
                    throw SourceError(line.number, "código de tipologia " + std::to_string(code) + " na área "
                            + std::to_string(area) + ", esperado " + std::to_string(expected));
                lastTypology[area] = code;
                typologies[area].insert(code);
                sheet.setInt(row, 3, area);
            }
        }
    }

    // Cannot wrap below zero, since the title check above has already ensured five sections.
    const std::size_t templateSheets = sections.size() - 5;
    if (templateSheets != areas.size())
        throw SourceError(sections.back().line, std::to_string(templateSheets) + " seções [Modelos: …] para "
                + std::to_string(areas.size()) + " áreas");
    for (std::size_t s = 5; s < sections.size(); ++s) {
        const Section& sec = sections[s];
        // Section 5 belongs to area 1, section 6 to area 2, and so on; the count check above keeps
        // this within the known areas.
        const int area = static_cast<int>(s - 4);
        if (sec.title.rfind(kTemplatePrefix, 0) != 0)
            throw SourceError(sec.line, "esperada uma seção [Modelos: <nome da planilha>]");
        if (sec.lines.empty()) throw SourceError(sec.line, "a seção precisa de uma linha de título");
        sheetio::Sheet* sheet = nullptr;
        // Rethrown so that a sheet name refused by the workbook is reported with the line of its
        // heading.
        try {
            sheet = &book.addSheet(sec.title.substr(kTemplatePrefix.size()));
        } catch (const sheetio::Error& e) {
            throw SourceError(sec.line, e.what());
        }
        Put(*sheet, 1, sec.lines[0].cells);
        for (std::size_t i = 1; i < sec.lines.size(); ++i) {
            const Line& line = sec.lines[i];
            NeedCells(line, 9);
            if (line.cells[0].empty()) throw SourceError(line.number, "nome vazio");
            const int tipo = Whole(line, 2, "o tipo");
            const int classificacao = Whole(line, 3, "a classificação");
            const int decimais = Whole(line, 4, "os decimais");
            const int auxiliar = Whole(line, 5, "o auxiliar");
            const int continua = Whole(line, 6, "a contínua");
            const int tipologia = Whole(line, 7, "a tipologia");
            const int largura = Whole(line, 8, "a largura");
            if (tipo != 1 && tipo != 2) throw SourceError(line.number, "tipo deve ser 1 (numérica) ou 2 (texto)");
            if (classificacao < 1 || classificacao > 8)
                throw SourceError(line.number, "classificação deve estar entre 1 e 8");
            // Both or neither: type 2 with classification 3 fails, and so does type 1 with
            // classification 8.
            if ((tipo == 2) != (classificacao == 8))
                throw SourceError(line.number, "classificação 8 (Texto) é exatamente a das variáveis de texto");
            if (decimais < 0 || decimais > 6) throw SourceError(line.number, "decimais devem estar entre 0 e 6");
            if (continua != 0 && continua != 1) throw SourceError(line.number, "contínua deve ser 0 ou 1");
            // An area without typologies gets an empty set here, so every template row under it is
            // refused.
            if (!typologies[area].count(tipologia))
                throw SourceError(line.number, "tipologia " + std::to_string(tipologia) + " inexistente na área "
                        + std::to_string(area));
            if (largura != -1 && (largura < 20 || largura > 400))
                throw SourceError(line.number, "largura deve ser -1 ou estar entre 20 e 400");
            const auto row = static_cast<std::uint32_t>(i + 1);
            sheet->setText(row, 1, line.cells[0]);
            sheet->setText(row, 2, line.cells[1]);
            // The order here fixes sheet columns 3 to 9 and must match the source columns.
            const int ints[] = {tipo, classificacao, decimais, auxiliar, continua, tipologia, largura};
            for (std::uint32_t c = 0; c < 7; ++c) sheet->setInt(row, 3 + c, ints[c]);
        }
    }
    return book;
}
