// The model changes only through what the user accepts, whichever window
// the change starts in: "Linearizar variáveis" works on a copy until
// "&Aplicar", and a data save in "Editar Dados" invalidates the fits but
// keeps every search option the user chose.
//
// "Calcular" with the stack-loss model's options ranks first
// ln(stack.loss) ~ 1/Air.Flow + ln(Water.Temp) + Acid.Conc.; "Ajustar" on
// Air.Flow climbs its power from -1 to -2 (see ReachJourneyTest). In R, with
// d <- stackloss and for p = -1 and p = -2:
//   m <- lm(log(stack.loss) ~ I(Air.Flow^p) + log(Water.Temp) + Acid.Conc., d)
//   s <- summary(m); s$r.squared; s$coefficients[, "t value"]
//   sum(abs(residuals(m) / s$sigma) > 2)                        # outliers
//   1 - sum((d$stack.loss - exp(fitted(m)))^2) /
//       sum((d$stack.loss - mean(d$stack.loss))^2)              # R² of the estimates
// and the elasticities, with b <- coef(m), tr the regressors' transformations
// (x^p, log, identity), mp the point of their means (each transformed), and
// mp_j with regressor j moved to tr(mean + a tenth of its range):
//   ev <- function(z) b[1] + sum(b[2:4] * z)
//   crescReg_j = (ev(mp_j) - ev(mp)) / ev(mp)
//   crescEst_j = (exp(ev(mp_j)) - exp(ev(mp))) / exp(ev(mp))

#include "JourneyFixture.h"

#include "app/CMainFrame.h"

#include "dataedit/CDadosEditView.h"
#include "document/LocalPath.h"
#include "kit/CMarkupListCtrl.h"
#include "kit/CMarkupListItem.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "modelfile/ModelFileLayout.h"
#include "modelfile/sheetio/sheetio.h"
#include "shell/CommandIds.h"
#include "views/variables/CAmeldoView.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const QString kModelos = QString::fromUtf8("Opções - Equações de regressão");
const QString kLinearizar = QString::fromUtf8("Linearizar variáveis");

// What one equation of the fit shows, from R (see the top of the file).
struct Figures {
    double r2, r2est;
    double t[3];          // Air.Flow, Water.Temp, Acid.Conc.
    double crescReg[3];
    double crescEst[3];
    int outliers;
};
const Figures kInverse = {0.9263640915,
                          0.9241070605,
                          {-6.2423965216, 3.6644563445, -0.4339747395},
                          {0.04248500005647, 0.02143624216257, -0.00252326745452},
                          {0.12585149030859, 0.06163522541469, -0.00701557616558},
                          2};
const Figures kSquareInverse = {0.9319005781,
                                0.9283938050,
                                {-6.5967928731, 4.0902540148, -0.7330517096},
                                {0.04130620479456, 0.02221731188912, -0.00412974390131},
                                {0.1233452800837, 0.0645584234609, -0.0115612894589},
                                1};
const char* const kRegressors[3] = {"Air.Flow", "Water.Temp", "Acid.Conc."};

// The correlations of a models-list entry: the regression's, the estimate's.
std::vector<double> Correlations(CMarkupListCtrl& list, int entry)
{
    static const QRegularExpression block(QStringLiteral(">([-0-9.,]+)</TextBlock>"));
    std::vector<double> values;
    auto it = block.globalMatch(list.ItemAt(entry)->GetMarkup());
    while (it.hasNext())
        values.push_back(ShownNumber(it.next().captured(1)));
    if (!values.empty())
        values.erase(values.begin());  // the equation's number
    return values;
}

// "n -  R²  /  R²est", as the models dialog and the results pane show it,
// within half the last digit shown.
void ExpectDeterminations(const QString& text, const Figures& f, double tolerance)
{
    static const QRegularExpression figures(QStringLiteral("^\\d+ -\\s+(\\S+)\\s+/\\s+(\\S+)$"));
    const auto match = figures.match(text.trimmed());
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_NEAR(ShownNumber(match.captured(1)), f.r2, tolerance);
    EXPECT_NEAR(ShownNumber(match.captured(2)), f.r2est, tolerance);
}

// The cell of a table by the row's variable name and the column's title.
QString TableCell(const QAbstractItemModel& model, const QString& variable, const QString& column)
{
    int nameColumn = -1;
    int wanted = -1;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString title = model.headerData(c, Qt::Horizontal).toString();
        if (title == QString::fromUtf8("Variáveis"))
            nameColumn = c;
        if (title == column)
            wanted = c;
    }
    for (int r = 0; nameColumn >= 0 && wanted >= 0 && r < model.rowCount(); ++r)
        if (model.index(r, nameColumn).data().toString() == variable)
            return model.index(r, wanted).data().toString();
    ADD_FAILURE() << variable.toStdString() << " / " << column.toStdString();
    return {};
}

// Elasticity (in percent) and t of every regressor as a table shows them.
void ExpectVariableFigures(const QAbstractItemModel& table, const Figures& f)
{
    for (int j = 0; j < 3; ++j) {
        const QString name = QString::fromLatin1(kRegressors[j]);
        SCOPED_TRACE(kRegressors[j]);
        EXPECT_NEAR(ShownNumber(TableCell(table, name, QStringLiteral("Elasticidade"))), 100.0 * f.crescEst[j], 5e-3);
        EXPECT_NEAR(ShownNumber(TableCell(table, name, QStringLiteral("t Calculado"))), f.t[j], 5e-3);
    }
}

// Every stored cell of a sheet of the model file, as text.
std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> SheetCells(const QString& path,
                                                                          const char* name)
{
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> cells;
    const sheetio::Workbook book = sheetio::ReadWorkbook(FileSystemPath(path));
    for (std::size_t s = 1; s <= book.sheetCount(); ++s) {
        const sheetio::Sheet& sheet = book.sheet(s);
        if (sheet.name() != name)
            continue;
        for (const sheetio::Cell* cell : sheet.cells()) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &cell->number, sizeof bits);
            cells[{cell->row, cell->col}] =
                std::to_string(static_cast<int>(cell->type)) + ':' + std::to_string(bits) + ':' + cell->text;
        }
        return cells;
    }
    ADD_FAILURE() << "no sheet " << name;
    return cells;
}

// Entry i of equation 0 in block m of sheet "RL" (Ne = 3 in the stack-loss
// model).
double RLEntry(const QString& path, int block, int entry)
{
    const sheetio::Workbook book = sheetio::ReadWorkbook(FileSystemPath(path));
    for (std::size_t s = 1; s <= book.sheetCount(); ++s)
        if (book.sheet(s).name() == "RL")
            return book.sheet(s).readReal(ModelFileLayout::RLBlockRow(block, 3, 0), ModelFileLayout::EntryCol(entry));
    ADD_FAILURE() << "no sheet RL";
    return 0.0;
}

class Owner : public JourneyFixture
{
protected:
    // Opens the stack-loss model and runs "Calcular" with its options; script
    // answers the models dialog that follows.
    void OpenAndCalculate(const QString& model, std::function<int(QDialog&)> script)
    {
        Script().ExpectOpenFile(model);
        EXPECT_TRUE(Click(QStringLiteral("Abrir...")));
        Script().ExpectDialog([](QDialog& options) {
            Press(options, QStringLiteral("Calcular"));
            return options.result();
        });
        Script().ExpectDialog(std::move(script));
        EXPECT_TRUE(Click(ID_RL_CALCULAR));
        EXPECT_TRUE(DialogsShown().contains(kModelos));
    }

    // Ctrl+S in the main window, as the user types it.
    void SaveWithKeys()
    {
        MainWindow().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&MainWindow()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &MainWindow(), Qt::Key_S, Qt::ControlModifier);
        Drain();
    }

    // In the models dialog: "&Linearizar", Air.Flow ticked with the space
    // bar, "Ajustar", then the button close; the power the dialog showed.
    QString Linearise(QDialog& models, const QString& close)
    {
        QString power;
        Script().ExpectDialog([&](QDialog& linear) {
            EXPECT_EQ(linear.windowTitle(), kLinearizar);
            auto* variables = linear.findChild<QTreeWidget*>(QStringLiteral("1082"));
            variables->setFocus();
            variables->setCurrentItem(variables->topLevelItem(0));  // Air.Flow
            QTest::keyClick(variables, Qt::Key_Space);
            Press(linear, QStringLiteral("Ajustar"));
            power = variables->topLevelItem(0)->text(1);
            Press(linear, close);
            return linear.result();
        });
        Press(models, QStringLiteral("Linearizar"));
        return power.replace(QLatin1Char(','), QLatin1Char('.'));
    }

    // The result pane's text of an item, by caption.
    QString PaneItem(const QString& caption) const
    {
        auto* grid = MainWindow().findChild<PropertyGrid*>(QStringLiteral("gridRL"));
        if (grid)
            for (PropertyGridItem* item : grid->Items())
                if (item->GetCaption() == caption)
                    return item->GetValue();
        ADD_FAILURE() << caption.toStdString();
        return {};
    }
};

TEST_F(Owner, LinearisationCancelledLeavesTheModelAsSaved)
{
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> rlBefore, modelBefore;
    std::vector<double> listBefore, listAfter;
    QString power;
    const QString model = WriteStacklossModel();
    OpenAndCalculate(model, [&](QDialog& models) {
        rlBefore = SheetCells(model, "RL");
        modelBefore = SheetCells(model, "Model");
        auto* list = models.findChild<CMarkupListCtrl*>(QStringLiteral("1098"));
        listBefore = Correlations(*list, 0);
        power = Linearise(models, QStringLiteral("Cancelar"));
        listAfter = Correlations(*list, 0);
        Press(models, QStringLiteral("Cancelar"));
        return models.result();
    });
    EXPECT_EQ(power, QStringLiteral("x^-2.00"));  // the dialog showed the search's power
    ASSERT_FALSE(rlBefore.empty());
    EXPECT_EQ(listAfter, listBefore);

    SaveWithKeys();
    EXPECT_TRUE(SheetCells(model, "RL") == rlBefore);
    EXPECT_TRUE(SheetCells(model, "Model") == modelBefore);
    EXPECT_EQ(RLEntry(model, 0, 0), 2.0);  // EQ of Air.Flow: 1/x

    // Opened again, the list shows the equation the record holds: 1/Air.Flow.
    std::vector<double> listAgain;
    QStringList transformation;
    Script().ExpectDialog([&](QDialog& models) {
        listAgain = Correlations(*models.findChild<CMarkupListCtrl*>(QStringLiteral("1098")), 0);
        ExpectVariableFigures(*models.findChild<QTreeWidget*>(QStringLiteral("1082"))->model(), kInverse);
        Press(models, QStringLiteral("Cancelar"));
        return models.result();
    });
    ASSERT_TRUE(Click(QStringLiteral("Modelos")));
    EXPECT_EQ(listAgain, listBefore);
    ASSERT_EQ(listAgain.size(), 2u);
    EXPECT_NEAR(listAgain[0], 0.9625, 5e-5);  // sqrt(0.9263640915)
}

TEST_F(Owner, LinearisationAppliedShowsTheRefittedEquationEverywhere)
{
    std::vector<double> listAfter;
    QString power, determination, outliers;
    const QString model = WriteStacklossModel();
    OpenAndCalculate(model, [&](QDialog& models) {
        auto* list = models.findChild<CMarkupListCtrl*>(QStringLiteral("1098"));
        auto* table = models.findChild<QTreeWidget*>(QStringLiteral("1082"));
        {
            SCOPED_TRACE("before");
            ExpectVariableFigures(*table->model(), kInverse);
        }
        power = Linearise(models, QStringLiteral("Aplicar"));
        listAfter = Correlations(*list, 0);
        determination = models.findChild<QLineEdit*>(QStringLiteral("1132"))->text();
        outliers = models.findChild<QLineEdit*>(QStringLiteral("1101"))->text();
        {
            SCOPED_TRACE("models dialog");
            ExpectVariableFigures(*table->model(), kSquareInverse);
        }
        Press(models, QStringLiteral("Aplicar"));
        return models.result();
    });
    EXPECT_EQ(power, QStringLiteral("x^-2.00"));
    ASSERT_EQ(listAfter.size(), 2u);
    EXPECT_NEAR(listAfter[0], 0.96535, 5e-5);  // sqrt(0.9319005781)
    EXPECT_NEAR(listAfter[1], 0.96353, 5e-5);  // sqrt(0.9283938050)
    ExpectDeterminations(determination, kSquareInverse, 5e-8);
    EXPECT_EQ(outliers.trimmed().section(QLatin1Char(' '), 0, 0), QStringLiteral("1"));

    // The variables view and the results pane show the same equation.
    auto* variables = FindView<CAmeldoView>();
    ASSERT_NE(variables, nullptr);
    {
        SCOPED_TRACE("variables view");
        EXPECT_EQ(TableCell(*variables->Tree()->model(), QStringLiteral("Air.Flow"), QStringLiteral("Transf."))
                      .replace(QLatin1Char(','), QLatin1Char('.')),
                  QStringLiteral("x^-2.00"));
        ExpectVariableFigures(*variables->Tree()->model(), kSquareInverse);
    }
    ExpectDeterminations(PaneItem(QString::fromUtf8("Determinação")), kSquareInverse, 5e-5);
    EXPECT_EQ(PaneItem(QStringLiteral("Outliers do Modelo")).trimmed().section(QLatin1Char(' '), 0, 0),
              QStringLiteral("1"));

    // The file holds the refitted equation: the power, t and both elasticities.
    SaveWithKeys();
    EXPECT_EQ(RLEntry(model, 0, 0), 0.0);   // EQ: the power
    EXPECT_NEAR(RLEntry(model, 5, 0), -2.0, 1e-12);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(kRegressors[j]);
        EXPECT_NEAR(RLEntry(model, 1, j), kSquareInverse.t[j], 1e-8);
        EXPECT_NEAR(RLEntry(model, 6, j), kSquareInverse.crescReg[j], 1e-10);
        EXPECT_NEAR(RLEntry(model, 7, j), kSquareInverse.crescEst[j], 1e-10);
    }
}

TEST_F(Owner, DataSaveInvalidatesTheFitsAndKeepsTheSearchOptions)
{
    const QString model = WriteStacklossModel();
    OpenAndCalculate(model, [](QDialog& models) {
        Press(models, QStringLiteral("Aplicar"));
        return models.result();
    });
    const auto optionsBefore = SheetCells(model, "Options");
    ASSERT_FALSE(optionsBefore.empty());
    ASSERT_EQ(optionsBefore.count({ModelFileLayout::kOptionsSeleMod, ModelFileLayout::kValueCol}), 1u);

    ASSERT_TRUE(Click(ID_DADOS_EDITAR));
    // The tab "Amostra": the observations, not the rows to evaluate.
    CDadosEditView* data = nullptr;
    for (CDadosEditView* view : MainWindow().findChildren<CDadosEditView*>())
        if (!view->m_bAvaliacao)
            data = view;
    ASSERT_NE(data, nullptr) << WindowTitles().join(QStringLiteral(", ")).toStdString();
    CBasicGridCtrl& grid = *data->m_pGrid;
    int column = -1;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (grid.model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Air.Flow"))
            column = c;
    ASSERT_GE(column, 0);
    const QRect cell = grid.visualRect(grid.model()->index(0, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    Type(QStringLiteral("81"));
    Key(Qt::Key_Return);
    SaveWithKeys();

    // The edit is saved, the fits are not valid any more, and every option
    // the user chose is as it was.
    EXPECT_TRUE(SheetCells(model, "Options") == optionsBefore);
    const sheetio::Workbook book = sheetio::ReadWorkbook(FileSystemPath(model));
    for (std::size_t s = 1; s <= book.sheetCount(); ++s) {
        const sheetio::Sheet& sheet = book.sheet(s);
        if (sheet.name() == "Options") {  // "SeleMod" 1: "Estimativa", as the model had it
            EXPECT_EQ(sheet.readInt(ModelFileLayout::kOptionsSeleMod, ModelFileLayout::kValueCol), 1);
        }
        if (sheet.name() == "Model") {
            for (const auto c : {ModelFileLayout::kCalcRL, ModelFileLayout::kCalcRNL, ModelFileLayout::kCalcRNA, ModelFileLayout::kCalcDEA}) {
                EXPECT_EQ(sheet.readInt(ModelFileLayout::kModelCalculado, c), 0) << c;
            }
        }
    }
    dadoModelo saved;
    CDados_Ameldo rows;
    rows.m_pModelo = &saved;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(rows, model.toStdWString(), error), 1) << error.message;
    EXPECT_EQ(rows.m_Linhas.at(0)->m_Valores(0), 81.0);
}

}  // namespace
