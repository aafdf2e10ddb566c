/*
 * Writes the projection of one item to an .xlsx workbook and opens it. ExportEstimate first
 * reduces the pane's values to one basis, unit or total; ExportProjection then settles the target
 * file with the user, has BuildProjectionWorkbook fill the sheets, and closes the book to write
 * it. The cells, formulas and chart series refer to each other by fixed row and column numbers, so
 * moving a row means changing all of them together. Failures to write are shown to the user and
 * give an empty path.
 */
#include "projection/ProjectionExport.h"

#include "document/ExportTarget.h"
#include "document/LocalPath.h"
#include "export/ReportWorkbook.h"
#include "core/projection/PaneTexts.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

namespace {

constexpr quint16 kIdsAcessoNegado = 210;
constexpr quint16 kIdsMesmoNome = 341;

constexpr exporting::ReportWorkbook::SheetRef kPlan1 = 1;

// Columns of "Plan1".
constexpr std::uint32_t kColA = 1, kColB = 2, kColC = 3, kColE = 5, kColF = 6, kColG = 7, kColH = 8;
// The chart over I1:P21; its points in the hidden columns R and S.
constexpr std::uint32_t kColI = 9, kColP = 16, kColR = 18, kColS = 19;
// Row of the base variable as well as the bottom of the chart. The total formulas spell it out as
// $F$21, so both must change together.
constexpr std::uint32_t kUltimaLinha = 21;
constexpr double kAlturaLinha = 15.0;

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Address of an estimate, always in column F: row 3 gives "F3".
std::string Celula(std::uint32_t row)
{
    return "F" + std::to_string(row);
}

// A range one column wide, with the column between the two rows in the argument order: (3, kColR,
// 4) is R3:R4.
sheetio::ChartRange Bloco(std::uint32_t r1, std::uint32_t c, std::uint32_t r2)
{
    return sheetio::ChartRange{"Plan1", r1, c, r2, c};
}

struct Estilos
{
    exporting::ReportWorkbook::StyleRef simples;
    exporting::ReportWorkbook::StyleRef cabecalho;
    exporting::ReportWorkbook::StyleRef cabecalhoDireita;
    exporting::ReportWorkbook::StyleRef centrado;
    exporting::ReportWorkbook::StyleRef valor;
};

// A plain number shown with `decimals` decimals.
exporting::ReportWorkbook::StyleRef NumeroComDecimais(exporting::ReportWorkbook& book, int decimals)
{
    sheetio::Style style;
    style.fontName = "Calibri";
    style.fontSize = 11.0;
    style.fontColour = 0x000000;
    // Three decimals give "0.000", and zero or fewer give "0". The cap of 15 bounds the length of
    // the format, as in AmountFormat.
    style.numberFormat = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(std::min(decimals, 15)), '0') : "0";
    return book.NewStyle(style);
}

// The other styles are copies of simples, so a change to its font reaches them all.
// NumeroComDecimais sets the same font by itself and has to be changed along with it.
Estilos CriarEstilos(exporting::ReportWorkbook& book, int decimais)
{
    sheetio::Style simples;
    simples.fontName = "Calibri";
    simples.fontSize = 11.0;
    simples.fontColour = 0x000000;
    sheetio::Style cabecalho = simples;
    cabecalho.bold = true;
    cabecalho.fill = 0xBFBFBF;
    sheetio::Style direita = cabecalho;
    direita.hAlign = sheetio::HAlign::Right;
    sheetio::Style centrado = simples;
    centrado.hAlign = sheetio::HAlign::Centre;
    sheetio::Style valor = simples;
    valor.numberFormat = AmountFormat(decimais);
    return Estilos{book.NewStyle(simples), book.NewStyle(cabecalho), book.NewStyle(direita),
                   book.NewStyle(centrado), book.NewStyle(valor)};
}

void Avisar(const QString& text, UserPrompt::Icon icon)
{
    Prompt().Message(text, icon, UserPrompt::Buttons::Ok);
}

} // namespace

QString ProposedExportName(const QString& title)
{
    // A title that TitleStem leaves whole is proposed without the prefix; otherwise "Casa.abc"
    // becomes "Projeção - Casa".
    const QString stem = QString::fromStdWString(TitleStem(title.toStdWString()));
    if (stem == title)
        return title;
    return QStringLiteral("Projeção - ") + stem;
}

double ProjectionAxisMinimum(double arbitrioMinimo, double predicaoMinimo)
{
    // With minimums of 85 and 80 the lower is 80 and the axis starts at 68, which leaves room
    // under the lowest band.
    return 0.85 * (arbitrioMinimo > predicaoMinimo ? predicaoMinimo : arbitrioMinimo);
}

// Chooses one basis for the whole estimate and never mixes the two. The unit basis needs all five
// unit values; if one is missing, all five totals are needed instead, and if those are incomplete
// too there is no estimate. These tests also make the dereferences below valid.
std::optional<ProjectionExportEstimate> ExportEstimate(const RegressionPaneValues& pane)
{
    if (!pane.preenchido)
        return std::nullopt;
    ProjectionExportEstimate e;
    const bool unit = pane.unitMedio && pane.unitMin && pane.unitMax && pane.ipUnitMin && pane.ipUnitMax;
    if (!unit && !(pane.totalMedio && pane.totalMin && pane.totalMax && pane.ipTotalMin && pane.ipTotalMax))
        return std::nullopt;
    e.unitario = unit;
    e.medio = unit ? *pane.unitMedio : *pane.totalMedio;
    e.minimo = unit ? *pane.unitMin : *pane.totalMin;
    e.maximo = unit ? *pane.unitMax : *pane.totalMax;
    e.predicaoMinimo = unit ? *pane.ipUnitMin : *pane.ipTotalMin;
    e.predicaoMaximo = unit ? *pane.ipUnitMax : *pane.ipTotalMax;
    // The arbitration range of the pane, on the workbook's basis.
    e.arbitrioMinimo = 0.85 * e.medio;
    // A medio of 200 gives a range from 170 to 230.
    e.arbitrioMaximo = 1.15 * e.medio;
    // An item the equation cannot value ("Erro" in the pane) has no
    // numbers to write.
    for (double x : {e.medio, e.minimo, e.maximo, e.predicaoMinimo, e.predicaoMaximo})
        if (!std::isfinite(x))
            return std::nullopt;
    return e;
}

std::string AmountFormat(int decimals)
{
    std::string format = "#,##0";
    // The grouping part stays the same for any count; 3 decimals append ".000".
    if (decimals > 0)
        format += "." + std::string(static_cast<std::size_t>(std::min(decimals, 15)), '0');
    return format;
}

// Fills the book in an order that follows the references: column F first, then the totals in G and
// the chart's points in S that are computed from it, and last the chart that plots F, R and S. An
// item without an estimate still gets its captions, its base variable and the chart.
void BuildProjectionWorkbook(const ProjectionExportData& data, exporting::ReportWorkbook& book)
{
    const auto plan1 = book.AddWorksheet("Plan1");
    const auto plan2 = book.AddWorksheet("Plan2");
    const Estilos estilo = CriarEstilos(book, data.decimais);

    book.SetDefaultRowHeight(plan1, kAlturaLinha);
    constexpr std::array<std::pair<std::uint32_t, double>, 8> kLarguras{
        {{kColA, 6}, {kColB, 19}, {kColC, 13}, {4, 6}, {kColE, 24}, {kColF, 10}, {kColG, 10}, {kColH, 6}}};
    for (const auto& [coluna, largura] : kLarguras) {
        book.SetColumnWidth(plan1, coluna, coluna, largura);
        book.SetColumnStyle(plan1, coluna, coluna, estilo.simples);
    }
    // The widths above are the least ones: a total of a unit value times a
    // large base, or a long caption, widens its column instead of showing
    // "###" or being cut.
    book.GrowColumnsToFit(plan1, kColA, kColH);

    const auto texto = [&](std::uint32_t row, std::uint32_t col, const char* utf8,
                           exporting::ReportWorkbook::StyleRef style) {
        book.ApplyStyle(style);
        book.SetCellText(plan1, row, col, utf8);
    };

    // Left block: the item's variables, each with its own decimals.
    texto(2, kColB, "Variáveis", estilo.cabecalho);
    texto(2, kColC, "Conteúdo", estilo.cabecalhoDireita);
    // One style for each distinct number of decimals: items with 2, 0 and 2 decimals create two
    // styles, and the third item reuses the first.
    std::map<int, exporting::ReportWorkbook::StyleRef> porDecimais;
    const auto n = static_cast<std::uint32_t>(data.numericos.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const ProjectionExportNumber& item = data.numericos[i];
        book.ApplyStyle(estilo.centrado);
        // Rows count from 3, under the headings, while the labels count from x1.
        book.SetCellText(plan1, 3 + i, kColA, "x" + std::to_string(i + 1));
        book.ApplyStyle(estilo.simples);
        book.SetCellText(plan1, 3 + i, kColB, Utf8(item.caption));
        auto formato = porDecimais.find(item.decimals);
        if (formato == porDecimais.end())
            formato = porDecimais.emplace(item.decimals, NumeroComDecimais(book, item.decimals)).first;
        book.ApplyStyle(formato->second);
        book.SetCellNumber(plan1, 3 + i, kColC, item.value);
    }
    book.ApplyStyle(estilo.simples);
    // Two blank rows separate the texts from the numbers: four numeric items fill rows 3 to 6, so
    // the first text goes to row 9.
    for (std::uint32_t j = 0; j < data.textos.size(); ++j) {
        book.SetCellText(plan1, n + 5 + j, kColB, Utf8(data.textos[j].caption));
        book.SetCellText(plan1, n + 5 + j, kColC, Utf8(data.textos[j].text));
    }

    // Right block: the estimates in F on their own basis. On the unit basis
    // the totals in G are live formulas of the base variable in F21; a
    // total-value model without one has its totals in F and no G.
    const bool unitario = !data.estimativa || data.estimativa->unitario;
    // These heading rows sit directly above the groups of kValores below, so the two tables have
    // to move together. Without an estimate the headings are those of the unit basis.
    for (const auto& [row, titulo] : {std::pair<std::uint32_t, const char*>{2, "Valor estimado"},
                                      {7, "Campo de arbítrio"},
                                      {11, "Intervalo de Confiança"},
                                      {15, "Intervalo de Predição"},
                                      {19, "Resultado final"}}) {
        texto(row, kColE, titulo, estilo.cabecalho);
        texto(row, kColF, unitario ? "Unitário" : "Total", estilo.cabecalhoDireita);
        if (unitario)
            texto(row, kColG, "Total", estilo.cabecalhoDireita);
    }
    // An absent estimate becomes zeros here. They are not written to column F, but they still feed
    // the values passed with the formulas in S and the chart's axis minimum.
    const ProjectionExportEstimate e = data.estimativa.value_or(ProjectionExportEstimate{});
    const double base = data.m_dValorBase;
    const std::array<std::tuple<std::uint32_t, const char*, double>, 11> kValores{{
        {3, "Médio", e.medio},
        {4, "Mínimo", e.minimo},
        {5, "Máximo", e.maximo},
        {8, "Mínimo", e.arbitrioMinimo},
        {9, "Máximo", e.arbitrioMaximo},
        {12, "Mínimo", e.minimo},
        {13, "Máximo", e.maximo},
        {16, "Mínimo", e.predicaoMinimo},
        {17, "Máximo", e.predicaoMaximo},
        {20, "Valor adotado", e.medio},
        {21, "Variável base", base},
    }};
    for (const auto& [row, rotulo, valor] : kValores) {
        // On the total basis nothing is multiplied by the base variable, so its row is left out,
        // caption included.
        if (row == kUltimaLinha && !unitario)
            continue;
        texto(row, kColE, rotulo, estilo.simples);
        // Without an estimate only the caption is written; the base variable's row is the
        // exception and keeps its number.
        if (!data.estimativa && row != kUltimaLinha)
            continue;
        book.ApplyStyle(row == kUltimaLinha ? estilo.simples : estilo.valor);
        book.SetCellNumber(plan1, row, kColF, valor);
    }
    // Column G repeats each row of F times the base, except the base's own row.
    if (unitario && data.estimativa) {
        book.ApplyStyle(estilo.valor);
        for (const auto& [row, rotulo, valor] : kValores) {
            if (row == kUltimaLinha)
                continue;
            // The result computed here goes along with the formula: for a medio of 150 and a base
            // of 200, G3 holds =F3*$F$21 with 30000. The dollar signs keep the reference to the
            // base fixed when the formula is copied.
            book.SetCellFormula(plan1, row, kColG, "=" + Celula(row) + "*$F$21", valor * base);
        }
    }

    // The chart's points: x in R, the y of the horizontal lines in S, which
    // follow column F.
    book.ApplyStyle(estilo.simples);
    // Each pair is a row of R and the x written there. The vertical bands stand at x = 2
    // (arbitration), 4 (prediction) and 5 (confidence), while the horizontal lines run from 1 to
    // 5.
    const std::array<std::pair<std::uint32_t, std::int32_t>, 13> kX{
        {{2, 1}, {3, 5}, {4, 5}, {5, 2}, {6, 2}, {7, 1}, {8, 5}, {9, 1}, {10, 5}, {11, 1}, {12, 5}, {13, 4}, {14, 4}}};
    for (const auto& [row, x] : kX)
        book.SetCellInteger(plan1, row, kColR, x);
    // A horizontal line needs the same y at both ends, so each source cell appears twice: S7 and
    // S8 both point to F3. Being formulas, they move the lines when someone edits column F in the
    // workbook.
    for (const auto& [row, origem, valor] :
         {std::tuple<std::uint32_t, std::uint32_t, double>{7, 3, e.medio}, {8, 3, e.medio}, {9, 8, e.arbitrioMinimo},
          {10, 8, e.arbitrioMinimo}, {11, 9, e.arbitrioMaximo}, {12, 9, e.arbitrioMaximo}}) {
        book.SetCellFormula(plan1, row, kColS, "=" + Celula(origem), valor);
    }
    book.SetColumnsHidden(plan1, kColR, kColS);

    // One line of the chart: rows x1 to x2 of column R against rows y1 to y2 of yCol. Both ranges
    // must have the same length for the points to pair up.
    struct Serie
    {
        const char* nome;
        std::uint32_t x1, x2, yCol, y1, y2;
        sheetio::Colour cor;
    };
    // The confidence band takes x from R3:R4, which are 5 and 5, and y from F4:F5, the minimum and
    // maximum, so it is drawn as a vertical segment. The mean takes R7:R8, 1 and 5, with S7:S8,
    // and is horizontal. The adopted value is a single point at x = 1 and keeps the default
    // colour.
    const std::array<Serie, 7> kSeries{{
        {"Valor adotado", 2, 2, kColF, 20, 20, std::nullopt},
        {"Intervalo de confiança", 3, 4, kColF, 4, 5, 0x808000},
        {"Campo de arbítrio", 5, 6, kColF, 8, 9, 0x800080},
        {"Valor Médio", 7, 8, kColS, 7, 8, 0x008080},
        {"Limite mínimo CA", 9, 10, kColS, 9, 10, 0x80FF00},
        {"Limite máximo CA", 11, 12, kColS, 11, 12, 0xFFFF00},
        {"Intervalo de predição", 13, 14, kColF, 16, 17, 0xFF8040},
    }};
    sheetio::ScatterChart chart;
    for (const Serie& serie : kSeries) {
        sheetio::ChartSeries series;
        series.name = serie.nome;
        series.x = Bloco(serie.x1, kColR, serie.x2);
        series.y = Bloco(serie.y1, serie.yCol, serie.y2);
        series.lines = true;
        series.colour = serie.cor;
        chart.series.push_back(std::move(series));
    }
    // Fixed from the numbers at export time: unlike the lines, this minimum does not follow later
    // edits of the cells.
    chart.yAxis.min = ProjectionAxisMinimum(e.arbitrioMinimo, e.predicaoMinimo);
    chart.yAxis.numberFormat = "0.00";
    chart.xAxis.lineColour = 0xC0C0C0;
    chart.chartArea.borderColour = 0x888888;
    chart.legend = true;
    // Needed because R and S are hidden above; spreadsheet programs leave hidden cells out of a
    // chart by default, and the series would lose their points.
    chart.showHiddenData = true;
    book.AddScatterChart(plan1, 1, kColI, kUltimaLinha, kColP, std::move(chart));

    book.SetDefaultRowHeight(plan2, kAlturaLinha);
}

// Sets the desktop's opener as the default. A caller may replace it, or clear it so that nothing
// is opened after the export.
ProjectionExportServices::ProjectionExportServices()
    : FileOpener([](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
}

// Goes from the question to the file in three stages: a target the user settles on, a check that
// it can be replaced, then building and writing. Cancelling, a refused target and a workbook error
// all return an empty path. An empty modelPath skips the comparison with the model's file.
QString ExportProjection(const ProjectionExportData& data, const QString& documentTitle,
                         const QString& modelPath, const ProjectionExportServices& services)
{
    QString path;
    // A blank name or the model's own file shows a warning and asks again; only an acceptable name
    // or a cancel leaves the loop.
    for (;;) {
        const UserPrompt::FileAnswer answer = Prompt().SaveFile(
            UserPrompt::SaveRequest(QStringLiteral("Microsoft Excel 2007-2010 (*.xlsx)"), QStringLiteral("xlsx"),
                                    ProposedExportName(documentTitle)));
        if (answer.Cancelled())
            return {};
        // A path that ends in a separator has an empty file name, and one made of spaces is caught
        // by the trim.
        if (QFileInfo(answer.path).fileName().trimmed().isEmpty()) {
            Avisar(QStringLiteral("Nome de arquivo inválido!"), UserPrompt::Icon::Warning);
            continue;
        }
        // The dialog named this file, suffix and all, when it asked about
        // replacing it.
        path = answer.path;
        // The model itself is never replaced by an export.
        if (!modelPath.isEmpty() && IsOwnModelFile(FileSystemPath(path), FileSystemPath(modelPath))) {
            Avisar(StringTable::Get(kIdsMesmoNome), UserPrompt::Icon::Warning);
            continue;
        }
        break;
    }
    // Checked before the workbook is built, so a refused target is reported without that work.
    if (CheckReplaceable(FileSystemPath(path)) == TargetState::Refused) {
        Avisar(StringTable::Get(kIdsAcessoNegado), UserPrompt::Icon::Error);
        return {};
    }

    exporting::ReportWorkbook book;
    // Building and writing share one handler, so an error from either is traced and shown the same
    // way. Exceptions other than sheetio::Error pass on to the caller.
    try {
        BuildProjectionWorkbook(data, book);
        exporting::ReportWriteOptions options;
        options.write = services.write;
        book.Close(FileSystemPath(path), options);
    } catch (const sheetio::Error& e) {
        Trace(std::string("Exportar XLS: ") + e.what() + " (" + e.figure() + ")");
        // Access can still be denied during the write, after the check above has passed; the user
        // then gets the same message as there.
        if (e.kind() == sheetio::Error::Kind::AccessDenied)
            Avisar(StringTable::Get(kIdsAcessoNegado), UserPrompt::Icon::Error);
        else
            Avisar(QString::fromStdString(e.what()), UserPrompt::Icon::Error);
        return {};
    }
    // Runs only after Close has returned, so the other program finds the finished file.
    if (services.FileOpener)
        services.FileOpener(path);
    return path;
}
