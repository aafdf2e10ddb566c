// The projection window in the main window, driven through its toolbar and
// its form as a user drives it, with the program's projection of the
// stack-loss model.
#include "ProjectionSafetyFixture.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "document/CAmeldoDoc.h"
#include "kit/PropertyEditor.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/PropertyGrid.h"
#include "modelfile/sheetio/sheetio.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarFormView.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarTabView.h"
#include "projection/ProjectionReportSink.h"
#include "shell/CommandIds.h"
#include "shell/QtUserPrompt.h"
#include "shell/ViewBase.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using Answer = UserPrompt::Answer;

// Rows of the stack-loss projection items: AirFlow, WaterTemp, AcidConc.
constexpr int kAirFlow = 0;

// R, for the first item:
//   fit <- lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.), stackloss)
//   nd <- data.frame(Air.Flow = 70, Water.Temp = 20, Acid.Conc. = 85)
//   exp(predict(fit, nd, interval = "confidence", level = 0.8) - sigma(fit)^2)
//   exp(predict(fit, nd, interval = "prediction", level = 0.8) - sigma(fit)^2)
// (the program's "Moda" estimate at its 80 % level: the log-normal mode,
// exp(mu - s^2), and the interval's ends moved with it). Worked out here
// with exact normal equations and qt(0.9, 17) = 1.33337938972163.
constexpr double kMedio = 19.918299588712784;
constexpr double kMinIC = 17.585769653624915;
constexpr double kMaxIC = 22.56021011988731;
constexpr double kMinIP = 15.499053792958872;
constexpr double kMaxIP = 25.5976051058002;

void ExpectClose(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected));
}

class CountingReportSink : public ProjectionReportSink
{
public:
    bool WriteProjectionReport(CAmeldoDoc&, const ProjectionReportLines&) override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

} // namespace

// The toolbar's buttons take no focus: what was typed without Enter goes to
// the item it was typed for before the window moves to another one.
TEST_F(ProjectionSafety, AValueTypedWithoutEnterStaysWithItsItem)
{
    const struct
    {
        const char* name;
        int start;
        quint16 button;
        int other;
    } cases[] = {{"Avançar", 0, ID_REGISTRO_AVANCAR, 1}, {"Voltar", 1, ID_REGISTRO_VOLTAR, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_NE(Abrir(), nullptr);
        if (c.start == 1)
            Clicar(ID_REGISTRO_AVANCAR);
        ASSERT_EQ(Form()->CurrentItem(), c.start);
        const double outro = Valor(c.other, kAirFlow);
        Digitar(QStringLiteral("65"));
        Clicar(c.button);
        EXPECT_EQ(Form()->CurrentItem(), c.other);
        EXPECT_EQ(Valor(c.start, kAirFlow), 65.0);
        EXPECT_EQ(Valor(c.other, kAirFlow), outro);
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(ProjectionSafety, ExcluirRegistroOnTheFormDeletesTheItemShown)
{
    ASSERT_NE(Abrir(), nullptr);
    Clicar(ID_REGISTRO_AVANCAR);
    ASSERT_EQ(Form()->CurrentItem(), 1);
    // "Não" keeps both.
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir a estimativa 2?"), Answer::No);
    Clicar(ID_REGISTRO_EXCLUIR);
    EXPECT_EQ(Itens(), 2);
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir a estimativa 2?"), Answer::Yes);
    Clicar(ID_REGISTRO_EXCLUIR);
    Prompt().VerifyAllConsumed();
    ASSERT_EQ(Itens(), 1);
    EXPECT_EQ(Valor(0, kAirFlow), 70.0);
    EXPECT_EQ(Form()->CurrentItem(), 0);
    EXPECT_EQ(Frame()->RecordEdit()->text(), QStringLiteral("Estimativa: 1 de 1"));
}

// On "Estimativas" the command deletes the rows the user selected there.
TEST_F(ProjectionSafety, ExcluirRegistroOnTheGridDeletesTheSelectedRows)
{
    ASSERT_NE(Abrir(), nullptr);
    Tab()->m_pTabCtrl->setCurrentIndex(2);
    Drain();
    CBasicGridCtrl* grade = Dados()->m_pGrid;
    const QRect celula = grade->visualRect(grade->model()->index(1, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    Drain();
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir os dados selecionados?"), Answer::Yes);
    Clicar(ID_REGISTRO_EXCLUIR);
    ASSERT_EQ(Itens(), 1);
    EXPECT_EQ(Valor(0, kAirFlow), 70.0);
}

// A total-value model without a base variable: the estimates themselves,
// at full precision, headed "Total".
TEST_F(ProjectionSafety, TheWorkbookOfATotalValueModelHoldsItsEstimates)
{
    ASSERT_NE(Abrir(), nullptr);
    Form()->ExportServices().FileOpener = [](const QString&) {};
    const QString alvo = m_env.TempPath() + QStringLiteral("/total.xlsx");
    Prompt().ExpectSaveFile(alvo);
    Clicar(ID_PROJECAO_EXPORTAR_XLS);
    ASSERT_TRUE(QFileInfo::exists(alvo));
    const sheetio::Workbook wb = sheetio::ReadWorkbook(alvo.toStdString());
    const sheetio::Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.readText(2, 6), "Total");
    ExpectClose(s.readReal(3, 6), kMedio);
    ExpectClose(s.readReal(4, 6), kMinIC);
    ExpectClose(s.readReal(5, 6), kMaxIC);
    ExpectClose(s.readReal(16, 6), kMinIP);
    ExpectClose(s.readReal(17, 6), kMaxIP);
    ExpectClose(s.readReal(20, 6), kMedio);
    ExpectClose(s.readReal(8, 6), 0.85 * kMedio);
    EXPECT_EQ(s.find(3, 7), nullptr);
    EXPECT_EQ(s.readReal(3, 3), 70.0);
}

// A unit-value model with AirFlow as its base variable: unit values in F,
// the totals live formulas of the base value 70.
TEST_F(ProjectionSafety, TheWorkbookOfAUnitValueModelKeepsItsLiveTotals)
{
    doc->m_Modelo.m_Variaveis.Unitario(3) = 1;
    doc->m_Modelo.m_Variaveis.VarVinculada(3) = 0;
    ASSERT_NE(Abrir(), nullptr);
    Form()->ExportServices().FileOpener = [](const QString&) {};
    const QString alvo = m_env.TempPath() + QStringLiteral("/unitario.xlsx");
    Prompt().ExpectSaveFile(alvo);
    Clicar(ID_PROJECAO_EXPORTAR_XLS);
    const sheetio::Workbook wb = sheetio::ReadWorkbook(alvo.toStdString());
    const sheetio::Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.readText(2, 6), "Unitário");
    EXPECT_EQ(s.readText(2, 7), "Total");
    ExpectClose(s.readReal(3, 6), kMedio);
    ExpectClose(s.readReal(4, 6), kMinIC);
    ExpectClose(s.readReal(17, 6), kMaxIP);
    EXPECT_EQ(s.readReal(21, 6), 70.0);
    // The formula's value as the file caches it (the formulas themselves
    // are the layout tests').
    ExpectClose(s.readReal(3, 7), 70.0 * kMedio);
    ExpectClose(s.readReal(17, 7), 70.0 * kMaxIP);
}

// Qt's own save dialog: a name typed with another suffix gets the
// workbook's before the dialog asks about replacing a file, so the question
// names the file written, and the file of that other name stays as it was.
TEST_F(ProjectionSafety, TheOverwriteQuestionNamesTheFileWritten)
{
    ASSERT_NE(Abrir(), nullptr);
    Form()->ExportServices().FileOpener = [](const QString&) {};
    const QString digitado = m_env.TempPath() + QStringLiteral("/outro.ald");
    const QString escrito = digitado + QStringLiteral(".xlsx");
    for (const QString& caminho : {digitado, escrito}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    std::unique_ptr<UserPrompt> roteiro = InstallPrompt(std::make_unique<QtUserPrompt>());
    QStringList perguntas;
    bool nomeado = false;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            perguntas << box->text();
            if (QAbstractButton* sim = box->button(QMessageBox::Yes))
                sim->click();
            else
                box->accept();
        } else if (auto* dialogo = qobject_cast<QFileDialog*>(modal); dialogo && !nomeado) {
            nomeado = true;
            auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nome, nullptr);
            nome->setText(digitado);
            QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
        }
    });
    vigia.start();
    Clicar(ID_PROJECAO_EXPORTAR_XLS);
    vigia.stop();
    InstallPrompt(std::move(roteiro));
    ASSERT_EQ(perguntas.size(), 1) << perguntas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(perguntas[0].contains(QStringLiteral("outro.ald.xlsx"))) << perguntas[0].toStdString();
    QFile outro(digitado);
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    EXPECT_EQ(outro.readAll(), QByteArray("anterior"));
    QFile livro(escrito);
    ASSERT_TRUE(livro.open(QIODevice::ReadOnly));
    EXPECT_TRUE(livro.readAll().startsWith("PK"));
}

// The name the save dialog turns the typed one into.
TEST(ProjectionSafetyNames, TheFileNamedEndsWithTheSuffix)
{
    const struct
    {
        const char* typed;
        const char* named;
    } cases[] = {{"casa", "casa.xlsx"},           {"casa.ald", "casa.ald.xlsx"}, {"casa.xls", "casa.xls.xlsx"},
                 {"casa.XLSX", "casa.XLSX"},      {"pasta/", "pasta/"},          {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(UserPrompt::WithDefaultSuffix(QString::fromUtf8(c.typed), QStringLiteral("xlsx")),
                  QString::fromUtf8(c.named))
            << c.typed;
    EXPECT_EQ(UserPrompt::WithDefaultSuffix(QStringLiteral("casa.ald"), QString()), QStringLiteral("casa.ald"));
}

TEST_F(ProjectionSafety, TheMainWindowsPanesComeBackWhenTheProjectionCloses)
{
    m_main->ApplyPaneLayout(PaneLayout::Normal);
    Drain();
    std::map<QString, bool> antes;
    for (QDockWidget* pane : m_main->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        antes[pane->objectName()] = !pane->isHidden();
    ASSERT_FALSE(antes.empty());
    ASSERT_NE(Abrir(), nullptr);
    ASSERT_TRUE(Moldura()->close());
    Drain();
    ASSERT_EQ(Frame(), nullptr);
    int visiveis = 0;
    for (QDockWidget* pane : m_main->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(pane->objectName().toStdString());
        EXPECT_EQ(!pane->isHidden(), antes[pane->objectName()]);
        if (!pane->isHidden()) {
            ++visiveis;
            EXPECT_FALSE(pane->isFloating());
            EXPECT_NE(m_main->dockWidgetArea(pane), Qt::NoDockWidgetArea);
        }
    }
    EXPECT_GT(visiveis, 0);
}

TEST_F(ProjectionSafety, ReportWorksOnTheChartPage)
{
    auto sink = std::make_shared<CountingReportSink>();
    doc->Services().projectionReport = sink;
    ASSERT_NE(Abrir(), nullptr);
    Tab()->m_pTabCtrl->setCurrentIndex(1);
    Drain();
    // The chart page is the one the commands reach first.
    ASSERT_EQ(Moldura()->GetActiveView(), dynamic_cast<ViewBase*>(Tab()->m_pGrafView.data()));
    Clicar(ID_PROJECAO_RELATORIO);
    EXPECT_EQ(sink->calls, 1);
    // So does the navigation between the items whose curves it draws.
    Clicar(ID_REGISTRO_AVANCAR);
    EXPECT_EQ(Form()->CurrentItem(), 1);
}

// Back on "Estimativa", the first item is ready to be typed in.
TEST_F(ProjectionSafety, TheFormTakesTheFocusIntoItsFirstItem)
{
    ASSERT_NE(Abrir(), nullptr);
    Tab()->m_pTabCtrl->setCurrentIndex(2);
    Drain();
    Tab()->m_pTabCtrl->setCurrentIndex(0);
    Drain();
    CProjetarFormView* form = Form();
    PropertyEditor* editor = form->Items().ActiveEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(form->Items().GetSelectedItem(), form->NumericItems().front());
}

// The regression pane's captions take 0.6 of its width, or what they need.
TEST_F(ProjectionSafety, TheRegressionPaneDividerIsAtSixTenths)
{
    ASSERT_NE(Abrir(), nullptr);
    QTreeWidget* tree = Frame()->RegressionPane()->Tree();
    const int largura = tree->viewport()->width();
    ASSERT_GT(largura, 0);
    EXPECT_GE(tree->columnWidth(0), largura * 6 / 10 - 1);
    EXPECT_GE(tree->columnWidth(0), std::min(Frame()->RegressionPane()->LabelColumnNeed(), largura * 2 / 3));
}
