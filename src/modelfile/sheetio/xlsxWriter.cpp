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

void check(lxw_error error, const std::string& where)
{
    if (error != LXW_NO_ERROR) throw WriteFault(where + ": " + lxw_strerror(error));
}

// 0x000000 means "unset" to libxlsxwriter; explicit black has its own code.
lxw_color_t colourOf(std::uint32_t rgb)
{
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(rgb & 0xFFFFFF);
}

std::string errnoText(int error)
{
    return std::strerror(error);
}

mode_t defaultFileMode()
{
    // umask cannot be read without changing it; /proc tells it safely.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string displayName(const std::filesystem::path& path) { return path.string(); }

} // namespace

XlsxWriter::XlsxWriter(const Workbook& workbook, const WriteOptions& options)
    : m_workbook(workbook)
    , m_options(options)
{
}

void XlsxWriter::stage(WriteStage stage) const
{
    if (m_options.stageHook) m_options.stageHook(stage);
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
    const std::string name = displayName(requested);
    const auto failed = [&](const std::string& reason) {
        return Error(Error::Kind::WriteFailed,
            "Não foi possível gravar o arquivo \"" + name + "\": " + reason + ". O arquivo anterior foi mantido.");
    };

    // A symbolic link is written through: the file it names is replaced and
    // the link stays.
    std::error_code ec;
    std::filesystem::path target = requested;
    for (int depth = 0; depth < 40 && std::filesystem::is_symlink(target, ec); ++depth) {
        const std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec) break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    if (target.filename().empty()) throw Error(Error::Kind::InvalidArgument, "Caminho de arquivo inválido: \"" + name + "\".");

    if (!std::filesystem::is_directory(folder, ec)) {
        throw Error(Error::Kind::NotFound, "A pasta do arquivo \"" + name + "\" não existe.");
    }
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) throw failed("o caminho é uma pasta");
    // Read-only means no write permission or the owner's write bit clear,
    // so that the rule holds for root as well.
    if (replacing && (::access(target.c_str(), W_OK) != 0 || (existing.st_mode & S_IWUSR) == 0)) {
        throw Error(Error::Kind::AccessDenied,
            "O arquivo \"" + name + "\" é somente leitura e não pode ser substituído.");
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        throw Error(Error::Kind::AccessDenied, "Sem permissão para gravar na pasta do arquivo \"" + name + "\".");
    }

    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = -1;
    try {
        stage(WriteStage::BeforeEmit);
        fd = ::mkstemp(temp.data());
        if (fd < 0) {
            temp.clear();
            throw WriteFault("não foi possível criar o arquivo temporário (" + errnoText(errno) + ")");
        }
        emit(temp);
        stage(WriteStage::AfterTempComplete);
        const mode_t mode = replacing ? (existing.st_mode & 07777) : defaultFileMode();
        if (replacing && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
            // Only root may give the file back to its owner; others keep theirs.
            [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
        }
        if (::fchmod(fd, mode) != 0) throw WriteFault("permissões do arquivo (" + errnoText(errno) + ")");
        if (::fsync(fd) != 0) throw WriteFault("gravação em disco (" + errnoText(errno) + ")");
        ::close(fd);
        fd = -1;
        stage(WriteStage::BeforeRename);
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            throw WriteFault("substituição do arquivo (" + errnoText(errno) + ")");
        }
        temp.clear();
    } catch (const std::exception& e) {
        if (fd >= 0) ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
        throw failed(e.what());
    } catch (...) {
        if (fd >= 0) ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
        throw failed("erro inesperado");
    }
    // The new name is durable only once the folder is on disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void WriteXlsx(const Workbook& workbook, const std::filesystem::path& path, const WriteOptions& options)
{
    XlsxWriter(workbook, options).write(path);
}

} // namespace sheetio
