#pragma once

#include "core/report/ReportStatistics.h"
#include "core/rtf/Builder.h"

#include <Eigen/Core>
#include <QImage>
#include <QLocale>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CAmeldoDoc;
class CDados_Ameldo;
class CListaVariaveis;
class CVexChart;
class QWidget;
struct dadoFuncao;
struct dadoModelo;

// What the model report is made from besides the model document.
struct ReportInputs {
    CAmeldoDoc* doc = nullptr;
    // The long date of "Data do modelo:" is written in this locale.
    QLocale locale;
    // The isolated and the influence partial correlations of the enabled
    // numeric variables, each NvConsid x NvConsid in enabled-position order;
    // false when they cannot be had. Empty: the correlation engine.
    std::function<bool(const dadoModelo&, CDados_Ameldo&, Eigen::MatrixXd& isolated,
                       Eigen::MatrixXd& influence)>
        correlations = nullptr;
    // The picture of chart chartIndex (0 fit, 1 residuals, 2 + j the
    // elasticity of regressor j), drawn when its set-up is complete; a null
    // image leaves a note in its place. Empty: the chart rendered at its
    // window's 500 x 300.
    std::function<QImage(int chartIndex, CVexChart& chart)> chartImage = nullptr;
    // The report view, parent of the hidden chart window; none: parentless.
    QWidget* view = nullptr;
};

// The correlation engine as the report's correlation source.
bool EngineCorrelations(const dadoModelo& modelo, CDados_Ameldo& dados, Eigen::MatrixXd& isolated,
                        Eigen::MatrixXd& influence);

// The paragraph alignments every section file writes with.
namespace modelreport {
inline constexpr int kLeft = rtf::Builder::kLeft;
inline constexpr int kCentre = rtf::Builder::kCentre;
inline constexpr int kRight = rtf::Builder::kRight;
}  // namespace modelreport

// The model report of a calculated linear-regression model as RTF text: the
// writer state copied from the model, the set-up of the RTF document, the
// writing conventions every section shares and one step per section, always
// in the same order. Each WriteModelReport starts a new RTF document and
// numbers its headings from 1 again.
class ModelReportBuilder {
public:
    explicit ModelReportBuilder(ReportInputs inputs);
    ~ModelReportBuilder();
    ModelReportBuilder(const ModelReportBuilder&) = delete;
    ModelReportBuilder& operator=(const ModelReportBuilder&) = delete;

    // Whether the model's stored results fit its variables and data well
    // enough for every section to read them (the report computations' check).
    ReportStatus CanReport() const;

    // The whole report, or an empty text when CanReport refuses. Never throws.
    std::string WriteModelReport();

    // Section margins of the model's page set-up, twips: each millimetre
    // value rounded to the nearest twip; header and footer distances 567.
    struct Margins {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        int header = 567;
        int footer = 567;
    };
    static Margins ModelMargins(const dadoModelo& modelo);
    static int MillimetresToTwips(int millimetres);

    // "Data do modelo:": day, month and year at characters 0, 3 and 6 of the
    // "%d/%m/%Y" text, in the locale's long format; empty when they are no
    // valid date.
    static QString LongDate(const std::wstring& text, const QLocale& locale);

    // Writing conventions.
    void Heading(std::wstring_view title);
    void HeadingTableForm(std::wstring_view title);
    void Continuation();
    void Separator();
    void BeginRow();
    void CellDef(int width, int shading, int left, int right, int top, int bottom,
                 std::uint32_t background = 0xFFFFFF);
    // Every cell sets its own alignment: one inherited from the cell before
    // reads as a fault in other programs (a label right-aligned).
    void TextCell(std::wstring_view text, int alignment = rtf::Builder::kLeft);

    // Section steps in the order of the report.
    void SetUp();
    void WriteBasicInformation();
    void WriteComplementaryInformation();
    void WriteVariableDescription();
    void WriteDescriptiveStatistics();
    void WriteFitStatistics();
    void WriteResidualNormality();
    void WriteOutliers();
    void WriteVarianceAnalysis();
    void WriteRegressionEquation();
    void WriteHypothesisTests();
    void WritePartialCorrelations();
    // Fills the report statistics of the selected equation; ClearReportArrays
    // empties them again (the intercept keeps its value).
    void ComputeReportStatistics();
    void WriteResidualTable();
    void WriteGradingTable();
    void WriteChartsSection();
    // The value of the elasticity curve of regressor m_PosRegressor at the
    // request's x, every other regressor at its typical value.
    void OnChartFunctionCalculate(dadoFuncao& request);
    void WriteSampleDataTable();
    void WriteEstimatesSection();
    void ClearReportArrays();
    std::string Finish();

    // Writer state.
    std::unique_ptr<rtf::Builder> m_hRtf;
    CAmeldoDoc* m_pDoc = nullptr;
    dadoModelo* m_pModelo = nullptr;
    CDados_Ameldo* m_pDados = nullptr;
    int m_Nv = 0;
    int m_NvNum = 0;
    int m_NvConsid = 0;
    int m_Ne = 0;
    int m_NeSelec = 0;
    int m_Nd = 0;
    int m_NdConsid = 0;
    int m_VarDep = -1;
    int m_PosVarDep = -1;
    int m_nSecao = 0;
    double m_DesvioPadrao = 0.0;
    // The dependent variable's transformation code in the selected equation.
    int m_CodigoDep = 1;

    // Report statistics of the selected equation.
    std::vector<double> m_Medias;
    std::vector<double> m_MediasT;
    std::vector<double> m_Minimos;
    std::vector<double> m_Maximos;
    std::vector<double> m_Coeficientes;
    std::vector<int> m_Dicotomico;
    std::vector<double> m_ObservadosT;
    std::vector<double> m_EstimadosT;
    std::vector<double> m_ResiduosT;
    std::vector<double> m_Alavanca;
    std::vector<double> m_DistCook;
    std::vector<int> m_Linha;  // the data-set index of each considered row
    double m_Intercepto = 0.0;
    // The regressor whose elasticity chart is being drawn.
    int m_PosRegressor = 0;

private:
    void WriteSections();
    // The statistics of the selected equation, computed once per report for
    // the equation texts and the arrays above.
    const ReportStatistics& Statistics();
    // One correlation section: its heading and the matrix in column blocks;
    // every value "Erro" when valid is false.
    void WriteCorrelationSection(std::wstring_view title, const Eigen::MatrixXd& matrix, bool valid);
    // A table block of the sample data: P variable columns per table.
    void WriteSampleBlock(bool text, int count, int perTable, int width);
    // The charts of the section, on the chart window when there is one.
    void SetUpFitChart(CVexChart& chart);
    void SetUpResidualChart(CVexChart& chart);
    void SetUpElasticityCharts(CVexChart& chart);
    void SetUpElasticityChart(CVexChart& chart, int j);
    // Draws chart chartIndex and inserts it as a picture, or the note that
    // it is not available.
    void InsertChart(int chartIndex, CVexChart* chart);
    // The chart's picture as PNG bytes at the window's 500 x 300; nullopt,
    // with m_chartFailure saying why, when it cannot be had.
    std::optional<std::vector<std::byte>> ChartPicture(int chartIndex, CVexChart& chart);
    // Wide text with the report's point, "Erro" for a non-finite value.
    static std::wstring Printf(double value, const char* conversion);

    ReportInputs m_inputs;
    std::shared_ptr<CListaVariaveis> m_catalogue;
    std::optional<ReportStatistics> m_statistics;
    std::string m_chartFailure;
};
