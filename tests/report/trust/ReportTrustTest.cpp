// Reports a client can trust, read back by our own reader: the report file
// the command composes, table rows that all define their table's columns,
// cells that set their own alignment, headings kept with their tables, the
// charts' point outlines, the projection report's lines and the report's
// texts. LibreOffice judges the same file in ReportTrustOracleTest.
//
// The model is the report fixtures' stack-loss fit, in R:
//   m <- lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc., stackloss)
//   sqr <- deviance(m); sqt <- sum((stackloss$stack.loss - mean(stackloss$stack.loss))^2)
//   sqt - sqr, sqr, sqt                    # 1890.408 178.830 2069.238
//   (sqt - sqr) / 3, sqr / 17              # 630.136 10.519
//   summary(m)$fstatistic                  # 59.90223 on 3 and 17

#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "report/model/ModelReportBuilder.h"
#include "report/model/ModelReportFile.h"
#include "report/projection/ProjectionReport.h"
#include "report/rtfdoc/FormatProperties.h"
#include "report/rtfdoc/Reader.h"
#include "support/TestApplication.h"
#include "support/report/ReportModelFixtures.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CAmeldoDoc> ReportModel(ReportFit fit = ReportFit::Linear)
{
    DocumentServices services;
    services.catalogue = std::make_shared<ListaVarCatalogue>(CommittedCatalogue());
    auto doc = std::make_unique<CAmeldoDoc>(std::move(services));
    FillReportDocument(*doc, fit);
    return doc;
}

QByteArray Template()
{
    QFile file(CommittedReportTemplate());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << CommittedReportTemplate().toStdString();
    return file.readAll();
}

std::vector<QTextTable*> Tables(const QTextDocument& document)
{
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    return tables;
}

QString CellText(QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor from = cell.firstCursorPosition();
    from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return from.selectedText().trimmed();  // "%4d" pads the degrees of freedom
}

QStringList Row(QTextTable* table, int row)
{
    QStringList cells;
    for (int c = 0; c < table->columns(); ++c)
        cells << CellText(table, row, c);
    return cells;
}

// The table whose first row's first cell reads `header`.
QTextTable* TableHeaded(const QTextDocument& document, const QString& header)
{
    for (QTextTable* table : Tables(document))
        if (CellText(table, 0, 0) == header)
            return table;
    return nullptr;
}

// The report file as the report command writes it, read back.
class ReportFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
    }
    void TearDown() override { SetNumberFormat(NumberFormat{}); }

    void Compose(ReportFit fit = ReportFit::Linear)
    {
        std::unique_ptr<CAmeldoDoc> model = ReportModel(fit);
        const std::optional<QByteArray> bytes = ModelReportFile::Compose(*model, Template());
        ASSERT_TRUE(bytes.has_value());
        m_bytes = *bytes;
        m_read = rtf::Reader::Replace(m_document, m_bytes);
    }

    QByteArray m_bytes;
    QTextDocument m_document;
    rtf::ReadResult m_read;
};

TEST_F(ReportFile, HoldsTheWholeReportOnTheModelsPage)
{
    Compose();
    ASSERT_TRUE(m_read.page.has_value());
    const ModelReportBuilder::Margins margins = ModelReportBuilder::ModelMargins(ReportModel()->m_Modelo);
    EXPECT_EQ(m_read.page->left, margins.left);
    EXPECT_EQ(m_read.page->top, margins.top);
    const QString text = m_document.toPlainText();
    for (const char* heading : {"ANÁLISE DA VARIÂNCIA:", "TABELA DE RESÍDUOS DA REGRESSÃO E DISTÂNCIA DE COOK",
                                "TABELA DE DADOS - AMOSTRA:", "ESTIMATIVAS DE VALORES:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
}

// A reader lines cells up by their edges: a row with fewer cells than its
// table stretches its last cell under the header's later columns.
TEST_F(ReportFile, EveryRowDefinesItsTablesColumns)
{
    Compose();
    int tables = 0;
    for (QTextTable* table : Tables(m_document)) {
        ++tables;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c)
                EXPECT_FALSE(table->cellAt(r, c).format().boolProperty(rtf::kAbsentCell))
                    << Row(table, 0).join(QLatin1Char('|')).toStdString() << " row " << r << " cell " << c;
    }
    EXPECT_GT(tables, 10);

    QTextTable* anova = TableHeaded(m_document, QStringLiteral("Fonte de variação"));
    ASSERT_NE(anova, nullptr);
    ASSERT_EQ(anova->rows(), 4);
    EXPECT_EQ(Row(anova, 0), (QStringList{"Fonte de variação", "Soma dos Quadrados", "Graus de Liberdade",
                                          "Quadrado Médio", "F"}));
    EXPECT_EQ(Row(anova, 1), (QStringList{"Explicada", "1890,408", "3", "630,136", "59,902"}));
    EXPECT_EQ(Row(anova, 2), (QStringList{"Não Explicada", "178,830", "17", "10,519", ""}));
    EXPECT_EQ(Row(anova, 3), (QStringList{"Total", "2069,238", "20", "", ""}));
}

// Every cell sets its own alignment: labels after a row of right-aligned
// or centred numbers stay left.
TEST_F(ReportFile, CellsSetTheirOwnAlignment)
{
    Compose();
    struct Case {
        const char* header;  // the table's first cell
        int row;
        int column;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {"Fonte de variação", 1, 0, Qt::AlignLeft},   // "Explicada"
        {"Fonte de variação", 2, 0, Qt::AlignLeft},   // "Não Explicada"
        {"Fonte de variação", 3, 0, Qt::AlignLeft},   // "Total"
        {"Fonte de variação", 1, 4, Qt::AlignRight},  // F
        {"Fonte de variação", 3, 2, Qt::AlignRight},  // total df
        {"Quantidade de outliers:", 1, 0, Qt::AlignLeft},  // "% de outliers:"
        {"Quantidade de outliers:", 1, 1, Qt::AlignRight},
        {"Estatísticas do modelo", 2, 0, Qt::AlignLeft},  // "Coeficiente de determinação:"
        {"Variáveis e dados do modelo", 3, 0, Qt::AlignLeft},  // "Total de dados:"
        {"Variáveis e dados do modelo", 3, 1, Qt::AlignHCenter},
        {"Distribuição dos resíduos", 2, 0, Qt::AlignLeft},
        {"Nome da variável", 2, 0, Qt::AlignLeft},
        {"Nome da variável", 2, 4, Qt::AlignRight},
        {"Autor:", 2, 0, Qt::AlignLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + std::to_string(c.row) + "," + std::to_string(c.column));
        QTextTable* table = TableHeaded(m_document, QString::fromUtf8(c.header));
        ASSERT_NE(table, nullptr);
        const QTextBlock block = table->cellAt(c.row, c.column).firstCursorPosition().block();
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, c.alignment)
            << CellText(table, c.row, c.column).toStdString();
    }
}

// The analysis of variance's heading, the blank line under it and the
// table's rows but the last go with what follows: no heading alone at a
// page's foot, no table split.
TEST_F(ReportFile, TheVarianceHeadingAndRowsKeepWithTheTable)
{
    Compose();
    bool headingKept = false;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        if (block.text().endsWith(QStringLiteral("ANÁLISE DA VARIÂNCIA:"))) {
            headingKept = block.blockFormat().boolProperty(rtf::kKeepWithNext)
                && block.next().blockFormat().boolProperty(rtf::kKeepWithNext);
        }
    EXPECT_TRUE(headingKept);
    QTextTable* anova = TableHeaded(m_document, QStringLiteral("Fonte de variação"));
    ASSERT_NE(anova, nullptr);
    auto kept = [anova](int row) {
        return anova->cellAt(row, 0).firstCursorPosition().block().blockFormat().boolProperty(rtf::kKeepWithNext);
    };
    EXPECT_TRUE(kept(0));
    EXPECT_TRUE(kept(2));
    EXPECT_FALSE(kept(3));
    EXPECT_TRUE(m_bytes.contains("\\keepn"));
}

// The report's texts, by model: a model without text variables has no
// "Variáveis Texto:" over no table.
TEST_F(ReportFile, SampleSubtitlesOnlyOverTheirTables)
{
    struct Case {
        const char* name;
        int textVariables;
        bool textSubtitle;
    };
    const Case cases[] = {{"one text variable", 1, true}, {"no text variable", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentServices services;
        services.catalogue = std::make_shared<ListaVarCatalogue>(CommittedCatalogue());
        CAmeldoDoc model(std::move(services));
        GeneratedReport shape;
        shape.text = c.textVariables;
        FillGeneratedReportModel(model.m_Modelo, model.m_Dados, shape);
        const std::optional<QByteArray> bytes = ModelReportFile::Compose(model, Template());
        ASSERT_TRUE(bytes.has_value());
        QTextDocument document;
        rtf::Reader::Replace(document, *bytes);
        const QString text = document.toPlainText();
        EXPECT_EQ(text.contains(QStringLiteral("Variáveis Texto:")), c.textSubtitle);
        EXPECT_TRUE(text.contains(QStringLiteral("Variáveis Numéricas:")));
        EXPECT_TRUE(text.contains(QStringLiteral("DISTÂNCIA DE COOK")));
        EXPECT_FALSE(text.contains(QStringLiteral("DISTANCIA")));
    }
}

// The fit chart's points: yellow discs outlined with the blue pen the
// report sets, so that they show on white paper.
TEST_F(ReportFile, FitChartPointsHaveTheirOutline)
{
    Compose();
    QImage fit;
    for (QTextBlock block = m_document.begin(); block.isValid() && fit.isNull(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                fit = m_document.resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name()))
                          .value<QImage>()
                          .convertToFormat(QImage::Format_RGB32);
                break;
            }
        }
    ASSERT_FALSE(fit.isNull());
    auto near = [](QRgb p, int r, int g, int b) {
        return std::abs(qRed(p) - r) < 60 && std::abs(qGreen(p) - g) < 60 && std::abs(qBlue(p) - b) < 60;
    };
    // Yellow pixels with a blue one within two pixels.
    int yellow = 0;
    int outlined = 0;
    for (int y = 2; y < fit.height() - 2; ++y)
        for (int x = 2; x < fit.width() - 2; ++x) {
            if (!near(fit.pixel(x, y), 255, 255, 0))
                continue;
            ++yellow;
            bool blue = false;
            for (int dy = -2; dy <= 2 && !blue; ++dy)
                for (int dx = -2; dx <= 2 && !blue; ++dx)
                    blue = near(fit.pixel(x + dx, y + dy), 0, 0, 255);
            outlined += blue ? 1 : 0;
        }
    EXPECT_GT(yellow, 21);
    EXPECT_GT(outlined, yellow / 3);
}

// --- Projection report ---------------------------------------------------------

// A list paragraph as "L:" and its text.
std::vector<std::string> ResultLines(const QTextDocument& document)
{
    std::vector<std::string> lines;
    bool started = false;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(QStringLiteral("Valores da ")))
            started = true;
        else if (started)
            lines.push_back(((b.textList() ? QStringLiteral("L:") : QString()) + b.text()).toStdString());
    }
    return lines;
}

// The result grid of one projection; a total-value model's grid captions
// the unit value's interval ends "Mínimo (IP)" and "Máximo (IP)".
std::array<ReportItem, 19> Results(const QStringList& unit, const QStringList& total, const QStringList& interval,
                                   bool totalModel)
{
    auto v = [](const QStringList& values, int k) { return values.isEmpty() ? QString() : values.at(k); };
    return {{{"Valor Unitário", {}},
             {"Mínimo", v(unit, 0)},
             {"Médio", v(unit, 1)},
             {"Máximo", v(unit, 2)},
             {"Valor Total", {}},
             {"Mínimo", v(total, 0)},
             {"Médio", v(total, 1)},
             {"Máximo", v(total, 2)},
             {"Intervalo Predição", {}},
             {"Mínimo (31,32%)", v(interval, 0)},
             {"Máximo (31,32%)", v(interval, 1)},
             {totalModel ? "Mínimo (IP)" : "Mínimo", v(interval, 2)},
             {totalModel ? "Máximo (IP)" : "Máximo", v(interval, 3)},
             {"Campo de Arbítrio", {}},
             {"RL Mínimo", "19,68"},
             {"RL Máximo", "26,62"},
             {"Parâmetros", {}},
             {"Nível de Confiança", "80%"},
             {"Estimativa pela", "Moda"}}};
}

// Each interval line says whose value it is, lines and groups without a
// value are left out, and no empty bullet stands anywhere.
TEST(ReportTrustProjection, EachLineSaysUnitOrTotalAndEmptyOnesAreLeftOut)
{
    struct Case {
        const char* name;
        std::array<ReportItem, 19> results;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> arbitrio = {"", "L:Campo de Arbítrio", "L:\tRL Mínimo = 19,68",
                                               "L:\tRL Máximo = 26,62", ""};
    auto join = [&arbitrio](std::vector<std::string> head) {
        head.insert(head.end(), arbitrio.begin(), arbitrio.end());
        return head;
    };
    const Case cases[] = {
        {"total-value model without a base variable",
         Results({}, {"2.072,41", "2.315,04", "2.557,68"}, {"1.590,00", "3.040,00", "", ""}, true),
         join({"", "L:Valor Total", "L:\tMínimo = 2.072,41", "L:\tMédio = 2.315,04", "L:\tMáximo = 2.557,68", "",
               "L:Intervalo Predição", "L:\tValor Total – Mínimo (31,32%) = 1.590,00",
               "L:\tValor Total – Máximo (31,32%) = 3.040,00"})},
        {"unit-value model with a base variable",
         Results({"20,72", "23,15", "25,58"}, {"2.072,41", "2.315,04", "2.557,68"},
                 {"1.590,00", "3.040,00", "15,90", "30,40"}, false),
         join({"", "L:Valor Unitário", "L:\tMínimo = 20,72", "L:\tMédio = 23,15", "L:\tMáximo = 25,58", "",
               "L:Valor Total", "L:\tMínimo = 2.072,41", "L:\tMédio = 2.315,04", "L:\tMáximo = 2.557,68", "",
               "L:Intervalo Predição", "L:\tValor Total – Mínimo (31,32%) = 1.590,00",
               "L:\tValor Total – Máximo (31,32%) = 3.040,00", "L:\tValor Unitário – Mínimo = 15,90",
               "L:\tValor Unitário – Máximo = 30,40"})},
        {"unit-value model without a base variable",
         Results({"20,72", "23,15", "25,58"}, {}, {"", "", "15,90", "30,40"}, false),
         join({"", "L:Valor Unitário", "L:\tMínimo = 20,72", "L:\tMédio = 23,15", "L:\tMáximo = 25,58", "",
               "L:Intervalo Predição", "L:\tValor Unitário – Mínimo = 15,90",
               "L:\tValor Unitário – Máximo = 30,40"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectionReportInput input;
        input.modelName = QStringLiteral("Galpões 2024");
        input.creationDate = QStringLiteral("05/03/2024");
        input.regressors = {{QStringLiteral("Ar"), QStringLiteral("70")}};
        input.results = c.results;
        QTextDocument document;
        ComposeProjectionReport(input, 0, document);
        const std::vector<std::string> lines = ResultLines(document);
        EXPECT_EQ(lines, c.expected);
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
            EXPECT_FALSE(b.textList() && b.text().trimmed().isEmpty()) << "an empty bullet";
    }
}

}  // namespace
