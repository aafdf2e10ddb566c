#include "modelfile/sheetio/xlsxWriter.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "modelfile/sheetio/replaceFile.h"
#include "modelfile/sheetio/textCodec.h"

namespace sheetio {

namespace {

// libxlsxwriter prints every number with "%.16G", which follows LC_NUMERIC:
// under pt_BR it would write "1,5" and damage the file. The calling thread's
// numeric locale is switched to "C" for the whole emission and restored
// after; the process-wide locale is never touched.
class ThreadNumericLocale {
public:
    ThreadNumericLocale()
    {
        locale_t current = uselocale(static_cast<locale_t>(nullptr));
        locale_t base = duplocale(current);
        if (base) m_c = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!m_c) {
            if (base) freelocale(base);
            throw std::runtime_error("não foi possível usar a localidade C para os números");
        }
        m_previous = uselocale(m_c);
    }
    ~ThreadNumericLocale()
    {
        uselocale(m_previous);
        freelocale(m_c);
    }
    ThreadNumericLocale(const ThreadNumericLocale&) = delete;
    ThreadNumericLocale& operator=(const ThreadNumericLocale&) = delete;

private:
    locale_t m_c = nullptr;
    locale_t m_previous = nullptr;
};

// A failure inside the write, with its reason for the user.
struct WriteFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// errno is read at once, so that a full disk is told apart from the other
// failures the library reports as a "zip error".
void check(lxw_error error, const std::string& where)
{
    if (error == LXW_NO_ERROR) return;
    const int code = errno;
    if (code == ENOSPC || code == EDQUOT) throw std::system_error(code, std::generic_category(), where + ": " + lxw_strerror(error));
    throw WriteFault(where + ": " + lxw_strerror(error));
}

// 0x000000 means "unset" to libxlsxwriter; explicit black has its own code.
lxw_color_t colourOf(std::uint32_t rgb)
{
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(rgb & 0xFFFFFF);
}

} // namespace

XlsxWriter::XlsxWriter(const Workbook& workbook, const WriteOptions& options)
    : m_workbook(workbook)
    , m_options(options)
{
}

lxw_format* XlsxWriter::makeFormat(lxw_workbook* book, const Style& style) const
{
    lxw_format* format = workbook_add_format(book);
    if (!format) throw WriteFault("sem memória para os estilos");
    const Style base;
    if (style.fontName != base.fontName) format_set_font_name(format, style.fontName.c_str());
    if (style.fontSize != base.fontSize) format_set_font_size(format, style.fontSize);
    if (style.bold) format_set_bold(format);
    if (style.italic) format_set_italic(format);
    if (style.fontColour) format_set_font_color(format, colourOf(*style.fontColour));
    const auto border = [&](const Border& b, void (*setStyle)(lxw_format*, uint8_t),
                            void (*setColour)(lxw_format*, lxw_color_t)) {
        if (!b.thin) return;
        setStyle(format, LXW_BORDER_THIN);
        if (b.colour) setColour(format, colourOf(*b.colour));
    };
    border(style.top, format_set_top, format_set_top_color);
    border(style.bottom, format_set_bottom, format_set_bottom_color);
    border(style.left, format_set_left, format_set_left_color);
    border(style.right, format_set_right, format_set_right_color);
    switch (style.hAlign) {
    case HAlign::General: break;
    case HAlign::Left: format_set_align(format, LXW_ALIGN_LEFT); break;
    case HAlign::Centre: format_set_align(format, LXW_ALIGN_CENTER); break;
    case HAlign::Right: format_set_align(format, LXW_ALIGN_RIGHT); break;
    case HAlign::Justify: format_set_align(format, LXW_ALIGN_JUSTIFY); break;
    }
    switch (style.vAlign) {
    case VAlign::Bottom: break;
    case VAlign::Top: format_set_align(format, LXW_ALIGN_VERTICAL_TOP); break;
    case VAlign::Centre: format_set_align(format, LXW_ALIGN_VERTICAL_CENTER); break;
    }
    if (style.wrap) format_set_text_wrap(format);
    if (style.fill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_fg_color(format, colourOf(*style.fill));
    }
    if (!style.numberFormat.empty()) format_set_num_format(format, style.numberFormat.c_str());
    return format;
}

void XlsxWriter::emitSheet(lxw_workbook* book, const Sheet& sheet, const std::vector<lxw_format*>& formats)
{
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name().c_str());
    if (!ws) throw WriteFault("a planilha \"" + sheet.name() + "\" não pôde ser criada");
    const std::string where = "planilha \"" + sheet.name() + "\"";

    if (const auto height = sheet.defaultRowHeight()) worksheet_set_default_row(ws, *height, LXW_FALSE);

    // Overlapping <col> ranges damage the file: one call per run of
    // consecutive columns with equal settings.
    const auto& columns = sheet.columns();
    for (auto it = columns.begin(); it != columns.end();) {
        auto last = it;
        auto next = std::next(it);
        while (next != columns.end() && next->first == last->first + 1 && next->second == it->second) {
            last = next++;
        }
        const ColumnSetting& setting = it->second;
        check(worksheet_set_column(ws, static_cast<lxw_col_t>(it->first - 1), static_cast<lxw_col_t>(last->first - 1),
                  setting.width.value_or(LXW_DEF_COL_WIDTH), setting.style ? formats[setting.style] : nullptr),
            where);
        it = next;
    }
    for (const auto& [row, height] : sheet.rowHeights()) {
        check(worksheet_set_row(ws, row - 1, height, nullptr), where);
    }

    // Merging writes a formatted blank over every cell of the block, so the
    // merges go first and the written cells overwrite their blanks.
    for (const MergeRange& merge : sheet.merges()) {
        const CellRange& r = merge.range;
        check(worksheet_merge_range(ws, r.firstRow - 1, static_cast<lxw_col_t>(r.firstCol - 1), r.lastRow - 1,
                  static_cast<lxw_col_t>(r.lastCol - 1), "", merge.style ? formats[merge.style] : nullptr),
            where);
    }

    for (const Cell* cell : sheet.cells()) {
        const lxw_row_t row = cell->row - 1;
        const auto col = static_cast<lxw_col_t>(cell->col - 1);
        lxw_format* format = cell->style ? formats[cell->style] : nullptr;
        const std::string at = where + ", célula " + codec::cellName(cell->row, cell->col);
        switch (cell->type) {
        case Cell::Type::Empty:
            if (format) check(worksheet_write_blank(ws, row, col, format), at);
            break;
        case Cell::Type::Int:
        case Cell::Type::Real:
            check(worksheet_write_number(ws, row, col, cell->number, format), at);
            break;
        case Cell::Type::Text:
            check(worksheet_write_string(ws, row, col, codec::escapeOoxml(cell->text).c_str(), format), at);
            break;
        case Cell::Type::Formula:
            // A formula without a finite cached number gets an empty-text
            // result: "NAN" or "INF" inside <v> damages the file.
            if (cell->cached == Cell::Type::Real && std::isfinite(cell->number)) {
                check(worksheet_write_formula_num(ws, row, col, cell->formula.c_str(), format, cell->number), at);
            } else {
                const std::string cached = cell->cached == Cell::Type::Text ? codec::escapeOoxml(cell->text) : "";
                check(worksheet_write_formula_str(ws, row, col, cell->formula.c_str(), format, cached.c_str()), at);
            }
            break;
        }
    }
}

void XlsxWriter::emit(const std::string& file)
{
    ThreadNumericLocale numericLocale;
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (!book) throw WriteFault("a biblioteca de planilhas não pôde criar o arquivo");
    try {
        std::vector<lxw_format*> formats(m_workbook.styleCount(), nullptr);
        for (StyleId id = 1; id < m_workbook.styleCount(); ++id) formats[id] = makeFormat(book, m_workbook.style(id));
        for (std::size_t s = 1; s <= m_workbook.sheetCount(); ++s) emitSheet(book, m_workbook.sheet(s), formats);
    } catch (...) {
        workbook_close(book); // frees the library's workbook; the file is discarded
        throw;
    }
    check(workbook_close(book), "ao fechar o arquivo");
}

void XlsxWriter::write(const std::filesystem::path& requested)
{
    ReplaceFile(requested, [this](const std::filesystem::path& temp) { emit(temp.string()); }, m_options);
}

void WriteXlsx(const Workbook& workbook, const std::filesystem::path& path, const WriteOptions& options)
{
    XlsxWriter(workbook, options).write(path);
}

} // namespace sheetio
