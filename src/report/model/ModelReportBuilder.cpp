/*
 * Writes the report on a regression model as one RTF string. WriteModelReport checks the document,
 * SetUp copies the model's counts and starts an rtf::Builder, the section writers append to that
 * builder in turn, and Finish takes the text out and releases everything. The sections share the
 * builder, the copied counts and a running section number, so SetUp has to run before them and
 * their order decides the numbering. The small helpers at the end fix the look of headings, rows
 * and cells.
 */
#include "report/model/ModelReportBuilder.h"

#include "document/CAmeldoDoc.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "shell/TraceLog.h"
#include "core/analysis/CCorrelacoes.h"

#include <QDate>

#include <cmath>
#include <exception>
#include <string>

ModelReportBuilder::ModelReportBuilder(ReportInputs inputs) : m_inputs(std::move(inputs))
{
    // A caller may supply its own function; an empty one is replaced here, so the member can be
    // called without a test.
    if (!m_inputs.correlations)
        m_inputs.correlations = EngineCorrelations;
}

bool EngineCorrelations(const dadoModelo& modelo, CDados_Ameldo& dados, Eigen::MatrixXd& isolated,
                        Eigen::MatrixXd& influence)
{
    // Constructing the engine is the whole call: it gets the two matrices by reference, and the
    // object is then dropped. The result is true unless an exception leaves the function.
    const CCorrelacoes engine(&modelo, &dados, isolated, influence);
    return true;
}

ModelReportBuilder::~ModelReportBuilder() = default;

ReportStatus ModelReportBuilder::CanReport() const
{
    if (!m_inputs.doc)
        return ReportStatus::Inconsistent;
    // The leading :: is needed: without it the name would find this method, which takes no
    // arguments.
    return ::CanReport(m_inputs.doc->m_Modelo, m_inputs.doc->m_Dados);
}

std::string ModelReportBuilder::WriteModelReport()
{
    if (CanReport() != ReportStatus::Ok)
        return {};
    try {
        WriteSections();
        return Finish();
    } catch (const std::exception& e) {
        // The checks above make this unreachable for a model that passed
        // them; whatever was written is still a readable document.
        Trace(std::string("Relatório do modelo: ") + e.what());
        // Finish does this too, but it is skipped when SetUp threw before making the builder; the
        // result is then an empty string.
        ClearReportArrays();
        return m_hRtf ? Finish() : std::string();
    }
}

void ModelReportBuilder::WriteSections()
{
    SetUp();
    WriteBasicInformation();
    WriteComplementaryInformation();
    WriteVariableDescription();
    WriteDescriptiveStatistics();
    WriteFitStatistics();
    WriteResidualNormality();
    WriteOutliers();
    WriteVarianceAnalysis();
    WriteRegressionEquation();
    WriteHypothesisTests();
    WritePartialCorrelations();
    ComputeReportStatistics();
    WriteResidualTable();
    WriteGradingTable();
    // Cell alignment outlives a table, so it is set back to left before the charts.
    m_hRtf->ParaFlags(rtf::Builder::kLeft);
    Trace("Check point #RELPROG17");
    WriteChartsSection();
    Trace("Check point #RELPROG18");
    WriteSampleDataTable();
    Trace("Check point #RELPROG19");
    WriteEstimatesSection();
    Trace("Check point #RELPROG20");
    ClearReportArrays();
}

int ModelReportBuilder::MillimetresToTwips(int millimetres)
{
    // There are 1440 twips to the inch. 20 mm is 1133.86 and rounds to 1134, where a plain cast
    // would give 1133.
    return static_cast<int>(std::lround(millimetres * 1440.0 / 25.4));
}

ModelReportBuilder::Margins ModelReportBuilder::ModelMargins(const dadoModelo& modelo)
{
    const dadoPagina& page = modelo.m_Pagina;
    Margins m;
    m.left = MillimetresToTwips(page.m_Esq);
    m.right = MillimetresToTwips(page.m_Dir);
    m.top = MillimetresToTwips(page.m_Sup);
    m.bottom = MillimetresToTwips(page.m_Inf);
    return m;
}

// Reads day, month and year at the fixed offsets 0, 3 and 6 without looking at the separators.
// "05/03/2010" gives 5, 3 and 2010; "5/3/2010" has a separator at offset 3, so the result is
// empty. An impossible date such as 31/02 is empty as well.
QString ModelReportBuilder::LongDate(const std::wstring& text, const QLocale& locale)
{
    // The digits that start at a character, up to the first non-digit; -1
    // when the text is shorter or holds no digit there.
    auto numberAt = [&text](std::size_t at) {
        if (at >= text.size())
            return -1;
        int value = 0;
        std::size_t i = at;
        // Nine digits at most, so the value can't overflow an int.
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9' && i - at < 9; ++i)
            value = value * 10 + (text[i] - L'0');
        return i == at ? -1 : value;
    };
    const int day = numberAt(0);
    const int month = numberAt(3);
    const int year = numberAt(6);
    if (day < 0 || month < 0 || year < 0)
        return {};
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    return locale.toString(date, QLocale::LongFormat);
}

std::wstring ModelReportBuilder::Printf(double value, const char* conversion)
{
    // The user's separator, as every other number of the report has it.
    return FormatPrintf(value, conversion, CurrentNumberFormat().decimal);
}

// --- Set-up --------------------------------------------------------------

void ModelReportBuilder::SetUp()
{
    Trace("Check point #RELPROG01r");
    // Dropped first, so nothing of an earlier report is left; without a catalogue service
    // m_catalogue stays null.
    m_catalogue.reset();
    m_statistics.reset();
    if (const auto& catalogue = m_inputs.doc->Services().catalogue)
        m_catalogue = catalogue->open();
    Trace("Check point #RELPROG02r");

    m_pDoc = m_inputs.doc;
    // These point into the document, which has to stay alive and unchanged until the report is
    // done.
    m_pModelo = &m_pDoc->m_Modelo;
    m_pDados = &m_pDoc->m_Dados;
    const dadoRL& rl = m_pModelo->m_RL;
    m_Nv = rl.Nv;
    m_NvNum = rl.NvNum;
    m_NvConsid = rl.NvConsid;
    m_Ne = rl.Ne;
    m_NeSelec = rl.NeSelec;
    m_Nd = rl.Nd;
    m_NdConsid = rl.NdConsid;
    m_VarDep = rl.VarDep;
    m_PosVarDep = m_pModelo->GetEnabledVarPos(m_VarDep);
    // An index outside DPReg gives NaN, which carries through later arithmetic instead of passing
    // for a real deviation.
    m_DesvioPadrao = m_NeSelec >= 0 && m_NeSelec < rl.DPReg.size() ? rl.DPReg(m_NeSelec) : NAN;
    Trace("Check point #RELPROG03r");
    // The view shows the wait cursor for the whole report.
    Trace("Check point #RELPROG04r");

    m_hRtf = std::make_unique<rtf::Builder>();
    m_hRtf->InitSect();
    Trace("Check point #RELPROG05r");

    const Margins margins = ModelMargins(*m_pModelo);
    m_hRtf->Margin(margins.left, margins.right, margins.top, margins.bottom, margins.header,
                   margins.footer);
    m_hRtf->BeginSectText();
    m_hRtf->ResetTextProp();
    m_hRtf->InsertText("\r\n");
    // Heading adds one before it writes, so the first section is number 1.
    m_nSecao = 0;
    m_hRtf->ParaFlags(rtf::Builder::kLeft);
}

// --- Writing conventions -------------------------------------------------------

void ModelReportBuilder::Heading(std::wstring_view title)
{
    // A table cell's alignment stays in force after its table: the heading
    // sets its own.
    m_hRtf->ParaFlags(rtf::Builder::kLeft);
    m_hRtf->TextFont("Calibri", 12, rtf::Builder::kBold, 1);
    m_hRtf->ParaIndent(720, 720, -720);
    // A heading never stands alone at a page's foot: it and the blank line
    // under it go with what follows.
    m_hRtf->ParaKeepWithNext(true);
    ++m_nSecao;
    m_hRtf->ParaBullet(0, 0, 0, m_nSecao, "", " ) ", 0);
    m_hRtf->InsertUText(title);
    m_hRtf->ResetTextProp();
    m_hRtf->InsertText("\r\n");
    Continuation();
    m_hRtf->InsertText("\r\n");
    m_hRtf->ParaKeepWithNext(false);
    // Paragraph settings stay in force until changed, so the indent is taken back for the text
    // that follows.
    m_hRtf->ParaIndent(0, 0, 0);
}

void ModelReportBuilder::HeadingTableForm(std::wstring_view title)
{
    // A table cell's alignment stays in force after its table: the heading
    // sets its own.
    m_hRtf->ParaFlags(rtf::Builder::kLeft);
    m_hRtf->TextFont("Calibri", 12, rtf::Builder::kBold, 1);
    m_hRtf->ParaIndent(720, 720, -720);
    m_hRtf->ParaKeepWithNext(true);
    ++m_nSecao;
    m_hRtf->ParaBullet(0, 0, 0, m_nSecao, "", " ) ", 0);
    m_hRtf->InsertUText(title);
    m_hRtf->ResetTextProp();
    // Unlike Heading, both line ends go out before Continuation is called and while the paragraph
    // still keeps with the next.
    m_hRtf->InsertText("\r\n\n");
    m_hRtf->ParaKeepWithNext(false);
    Continuation();
    m_hRtf->ResetTextProp();
    m_hRtf->ParaIndent(0, 0, 0);
}

void ModelReportBuilder::Continuation()
{
    // Passes a constant 1 and leaves m_nSecao alone, so the paragraphs after it use up no section
    // number.
    m_hRtf->ParaBullet(1, 0, 0, 1, "", " ) ", 1);
}

void ModelReportBuilder::Separator()
{
    m_hRtf->InsertText("\r\n");
    Continuation();
    m_hRtf->InsertText("\r\n");
}

void ModelReportBuilder::BeginRow()
{
    // RTF wants a row's cell definitions ahead of its contents: call BeginRow, then CellDef once
    // per cell, then fill the cells in the same order.
    m_hRtf->BeginTableRow(0, 0, 1024, 0, 0);
}

void ModelReportBuilder::CellDef(int width, int shading, int left, int right, int top, int bottom,
                                 std::uint32_t background)
{
    // The background goes before the four side values here, though CellDef takes it last.
    m_hRtf->NextCellInfo(width, 0, shading, background, left, right, top, bottom, 0);
}

void ModelReportBuilder::TextCell(std::wstring_view text, int alignment)
{
    m_hRtf->ParaFlags(alignment);
    m_hRtf->BeginCellText();
    // Clears what earlier text left behind, such as a heading's bold, before the cell's font is
    // set.
    m_hRtf->ResetTextProp();
    m_hRtf->TextFont("Calibri", 10, 0, 0);
    m_hRtf->InsertUText(text);
    m_hRtf->EndCellText();
}

std::string ModelReportBuilder::Finish()
{
    ClearReportArrays();
    m_statistics.reset();
    m_catalogue.reset();
    // Taken before the builder is destroyed; after that m_hRtf is null until SetUp runs again.
    std::string rtf = m_hRtf->GetData();
    m_hRtf.reset();
    return rtf;
}
