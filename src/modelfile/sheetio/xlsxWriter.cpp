#include "modelfile/sheetio/xlsxWriter.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "modelfile/sheetio/replaceFile.h"
#include "modelfile/sheetio/textCodec.h"
#include "modelfile/sheetio/xlsxEmitter.h"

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

// An absent colour leaves the program's automatic one.
lxw_color_t chartColourOf(const Colour& colour)
{
    return colour ? colourOf(*colour) : LXW_COLOR_UNSET;
}

void setChartFrame(lxw_chart* chart, const ChartFrame& frame, void (*setLine)(lxw_chart*, lxw_chart_line*),
    void (*setFill)(lxw_chart*, lxw_chart_fill*))
{
    lxw_chart_line line{};
    if (frame.border) {
        line.color = chartColourOf(frame.borderColour);
        line.width = static_cast<float>(frame.borderWidth);
    } else {
        line.none = LXW_TRUE;
    }
    setLine(chart, &line);
    if (frame.fill) {
        lxw_chart_fill fill{};
        fill.color = colourOf(*frame.fill);
        setFill(chart, &fill);
    }
}

void setChartAxis(lxw_chart_axis* axis, const ChartAxis& spec)
{
    if (spec.min) chart_axis_set_min(axis, *spec.min);
    if (spec.max) chart_axis_set_max(axis, *spec.max);
    if (!spec.numberFontName.empty() || spec.numberFontColour) {
        std::string name = spec.numberFontName;
        lxw_chart_font font{};
        if (!name.empty()) font.name = name.data();
        font.color = chartColourOf(spec.numberFontColour);
        chart_axis_set_num_font(axis, &font);
    }
    if (!spec.numberFormat.empty()) chart_axis_set_num_format(axis, spec.numberFormat.c_str());
    if (spec.lineColour) {
        lxw_chart_line line{};
        line.color = colourOf(*spec.lineColour);
        chart_axis_set_line(axis, &line);
    }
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
        lxw_row_col_options hide{};
        hide.hidden = setting.hidden ? LXW_TRUE : LXW_FALSE;
        check(worksheet_set_column_opt(ws, static_cast<lxw_col_t>(it->first - 1),
                  static_cast<lxw_col_t>(last->first - 1), setting.width.value_or(LXW_DEF_COL_WIDTH),
                  setting.style ? formats[setting.style] : nullptr, setting.hidden ? &hide : nullptr),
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
        // The cell is named only when it failed: a model's sheets hold
        // hundreds of thousands. errno is the library's, kept across.
        const auto checkCell = [&](lxw_error error) {
            if (error == LXW_NO_ERROR) return;
            const int code = errno;
            const std::string at = where + ", célula " + codec::cellName(cell->row, cell->col);
            errno = code;
            check(error, at);
        };
        switch (cell->type) {
        case Cell::Type::Empty:
            if (format) checkCell(worksheet_write_blank(ws, row, col, format));
            break;
        case Cell::Type::Int:
        case Cell::Type::Real:
            checkCell(worksheet_write_number(ws, row, col, cell->number, format));
            break;
        case Cell::Type::Text:
            checkCell(worksheet_write_string(ws, row, col, codec::escapeOoxml(cell->text).c_str(), format));
            break;
        case Cell::Type::Formula:
            // A formula without a finite cached number gets an empty-text
            // result: "NAN" or "INF" inside <v> damages the file.
            if (cell->cached == Cell::Type::Real && std::isfinite(cell->number)) {
                checkCell(worksheet_write_formula_num(ws, row, col, cell->formula.c_str(), format, cell->number));
            } else {
                const std::string cached = cell->cached == Cell::Type::Text ? codec::escapeOoxml(cell->text) : "";
                checkCell(worksheet_write_formula_str(ws, row, col, cell->formula.c_str(), format, cached.c_str()));
            }
            break;
        }
    }

    for (const ScatterChart& chart : sheet.charts()) emitChart(book, ws, chart, where);
}

void XlsxWriter::emitChart(lxw_workbook* book, lxw_worksheet* ws, const ScatterChart& spec, const std::string& where) const
{
    // One chart type per chart: straight lines with markers as soon as one
    // series joins its points; the others then hide their line.
    const bool anyLines = std::any_of(spec.series.begin(), spec.series.end(), [](const ChartSeries& s) { return s.lines; });
    lxw_chart* chart = workbook_add_chart(book, anyLines ? LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS : LXW_CHART_SCATTER);
    if (!chart) throw WriteFault(where + ": sem memória para o gráfico");
    for (const ChartSeries& s : spec.series) {
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        if (!series) throw WriteFault(where + ": sem memória para o gráfico");
        chart_series_set_categories(series, s.x.sheet.c_str(), s.x.firstRow - 1, static_cast<lxw_col_t>(s.x.firstCol - 1),
            s.x.lastRow - 1, static_cast<lxw_col_t>(s.x.lastCol - 1));
        chart_series_set_values(series, s.y.sheet.c_str(), s.y.firstRow - 1, static_cast<lxw_col_t>(s.y.firstCol - 1),
            s.y.lastRow - 1, static_cast<lxw_col_t>(s.y.lastCol - 1));
        if (s.name) chart_series_set_name(series, s.name->c_str());
        if (anyLines) {
            lxw_chart_line line{};
            if (s.lines) line.color = chartColourOf(s.colour);
            else line.none = LXW_TRUE;
            chart_series_set_line(series, &line);
        }
        if (s.colour) {
            lxw_chart_fill fill{};
            fill.color = colourOf(*s.colour);
            chart_series_set_marker_fill(series, &fill);
            lxw_chart_line border{};
            border.color = colourOf(*s.colour);
            chart_series_set_marker_line(series, &border);
        }
        if (s.linearTrendLine) {
            chart_series_set_trendline(series, LXW_CHART_TRENDLINE_TYPE_LINEAR, 0);
            chart_series_set_trendline_equation(series);
            chart_series_set_trendline_r_squared(series);
        }
    }
    setChartAxis(chart->x_axis, spec.xAxis);
    setChartAxis(chart->y_axis, spec.yAxis);
    setChartFrame(chart, spec.plotArea, chart_plotarea_set_line, chart_plotarea_set_fill);
    setChartFrame(chart, spec.chartArea, chart_chartarea_set_line, chart_chartarea_set_fill);
    if (spec.showHiddenData) chart_show_hidden_data(chart);
    if (!spec.legend) chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    if (spec.title) chart_title_set_name(chart, spec.title->c_str());
    else chart_title_off(chart);

    lxw_chart_options options{};
    options.x_scale = spec.xScale;
    options.y_scale = spec.yScale;
    check(worksheet_insert_chart_opt(ws, spec.row - 1, static_cast<lxw_col_t>(spec.col - 1), chart, &options), where);
}

// A chart naming a sheet the workbook lacks would be written as a broken
// reference; it is refused before anything is written.
void XlsxWriter::checkChartSheets() const
{
    const auto exists = [this](const std::string& name) {
        for (std::size_t s = 1; s <= m_workbook.sheetCount(); ++s) {
            if (m_workbook.sheet(s).name() == name) return true;
        }
        return false;
    };
    for (std::size_t s = 1; s <= m_workbook.sheetCount(); ++s) {
        for (const ScatterChart& chart : m_workbook.sheet(s).charts()) {
            for (const ChartSeries& series : chart.series) {
                for (const ChartRange* range : {&series.x, &series.y}) {
                    if (!exists(range->sheet)) {
                        throw Error(Error::Kind::InvalidArgument,
                            "O gráfico da planilha \"" + m_workbook.sheet(s).name()
                                + "\" usa dados da planilha inexistente \"" + range->sheet + "\".");
                    }
                }
            }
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
    checkChartSheets();
    ReplaceFile(requested, [this](const std::filesystem::path& temp) { emit(temp.string()); }, m_options);
}

void WriteXlsx(const Workbook& workbook, const std::filesystem::path& path, const WriteOptions& options)
{
    bool charts = false;
    for (std::size_t s = 1; s <= workbook.sheetCount(); ++s) charts = charts || !workbook.sheet(s).charts().empty();
    if (charts) {
        XlsxWriter(workbook, options).write(path);
        return;
    }
    ReplaceFile(path, [&workbook](const std::filesystem::path& temp) { XlsxEmitter(workbook).Write(temp.string()); },
        options);
}

} // namespace sheetio
