/*
 * Lets the user set up a linear regression and commits the settings when they pass the checks. A
 * FitRLOptionsModel stands between the widgets and the model record: the property grid shows its
 * values and writes edits back through OnPropertyChanged, and the variable table works on the same
 * object. It must therefore be created before either widget. accept() has it judge the settings
 * through Calcular and calls Commit only if the dialog is going to close.
 */
#include "document/CFitRLDlg.h"

#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "document/FitRLComboDelegate.h"
#include "document/FitRLOptionsModel.h"
#include "document/FitRLVariableTable.h"
#include "kit/CProperty_ComboBox.h"
#include "kit/CProperty_ComboFitLR.h"
#include "kit/CProperty_ComboVarVinc.h"
#include "kit/CProperty_Number.h"
#include "kit/CheckCellDelegate.h"
#include "kit/DialogSizing.h"
#include "kit/MarkupLabel.h"
#include "kit/PropertyGrid.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The numbered messages rise with the progress of the constructor, so the last one in the log
// tells how far it got.
void TraceCheckPoint(const char* message)
{
    if (g_bTraceLog)
        TraceLog(message);
}

// A drop-down property with its items, showing item `shown`, which is also
// its default (unchanged) value.
std::unique_ptr<CProperty_ComboBox> Combo(const QString& name, const QString& description,
                                          const QStringList& items, int shown)
{
    auto p = std::make_unique<CProperty_ComboBox>(name, description);
    for (int k = 0; k < items.size(); ++k)
        p->ActiveCell()->AddItem(items[k], k);
    // The item must be selected before the default is taken from the active cell, or the default
    // would not be the shown item. Each item carries its own position as its value.
    p->ActiveCell()->SetCurSel(shown);
    p->ValueDefaultFromActive();
    p->ValueActiveFromDefault();
    return p;
}

}  // namespace

// Neither pointer may be null: the model is dereferenced at once and the data in accept(). Both
// are borrowed and must outlive the dialog.
CFitRLDlg::CFitRLDlg(QWidget* parent, dadoModelo* model, CDados_Ameldo* data)
    : QDialog(parent), m_model(model), m_data(data)
{
    TraceCheckPoint("Check point #RLDLG01");
    m_options = std::make_unique<FitRLOptionsModel>(*m_model);
    // Stays set for the whole construction and is cleared near its end; an early return added in
    // between would leave the options model busy.
    m_options->busy = true;
    setWindowTitle(QStringLiteral("Regressão Linear"));
    setSizeGripEnabled(true);
    TraceCheckPoint("Check point #RLDLG02");

    m_caption = new QLabel(QStringLiteral("Total de modelos: 0"), this);
    TraceCheckPoint("Check point #RLDLG03");
    m_caption->setAlignment(Qt::AlignCenter);
    TraceCheckPoint("Check point #RLDLG04");
    m_caption->setFrameShape(QFrame::StyledPanel);
    TraceCheckPoint("Check point #RLDLG05");

    m_properties = new PropertyGrid(this);
    TraceCheckPoint("Check point #RLDLG06");
    m_properties->ShowToolBar(false);
    TraceCheckPoint("Check point #RLDLG07");
    m_properties->ShowHelp(true);
    TraceCheckPoint("Check point #RLDLG08");
    BuildProperties();
    // Connected after BuildProperties, so that filling the grid with its first values does not run
    // OnPropertyChanged as if the user had edited them.
    connect(m_properties, &PropertyGrid::ValueChanged, this, &CFitRLDlg::OnPropertyChanged);
    TraceCheckPoint("Check point #RLDLG09");

    m_table = new FitRLVariableTable(*m_options, this, this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_table);
    auto* combos = new FitRLComboDelegate(m_grid);
    auto* checks = new CheckCellDelegate(m_grid);
    m_grid->setItemDelegateForColumn(FitRLVariableTable::Transformacao, combos);
    m_grid->setItemDelegateForColumn(FitRLVariableTable::Restricao, combos);
    m_grid->setItemDelegateForColumn(FitRLVariableTable::I, checks);
    m_grid->setItemDelegateForColumn(FitRLVariableTable::D, checks);
    // Every trigger is enabled so that a cell's editor opens without a double click first.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // One width for each column of FitRLVariableTable; a sixth column there would make the loop
    // read past this array. These are starting values that FitTableColumns adjusts below.
    const int widths[] = {160, 60, 60, 30, 30};
    for (int c = 0; c < FitRLVariableTable::ColumnCount; ++c)
        m_grid->setColumnWidth(c, widths[c]);

    m_message = new MarkupLabel(QStringLiteral("Analisando as variáveis e os dados ..."), this);
    m_message->setMinimumHeight(36);
    m_calcular = new QPushButton(QStringLiteral("Calcular"), this);
    m_calcular->setDefault(true);
    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(m_calcular, &QPushButton::clicked, this, &CFitRLDlg::accept);
    connect(m_fechar, &QPushButton::clicked, this, &CFitRLDlg::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(m_properties, 1);
    right->addWidget(m_caption);
    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 53);
    top->addLayout(right, 47);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_message, 1);
    bottom->addWidget(m_calcular);
    bottom->addWidget(m_fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    // Every caption and name whole and the "D" column in sight, whatever
    // the number of variables; then the size the user last left it at.
    DialogSizing::FitTableColumns(*m_grid, {FitRLVariableTable::Transformacao, FitRLVariableTable::Restricao});
    // Leaves 140 pixels beyond what the labels need: labels needing 150 give a minimum width of
    // 290.
    m_properties->setMinimumWidth(m_properties->LabelColumnNeed() + 140);
    // The fixed size has to come before RememberSize, or it would override the size the user left
    // the dialog at.
    resize(670, 505);
    DialogSizing::RememberSize(*this, QStringLiteral("RegressaoLinear"));

    m_options->busy = false;
    TraceCheckPoint("Check point #RLDLG10");
}

// Defined here because destroying the unique_ptr to FitRLOptionsModel needs the complete type,
// which this file includes.
CFitRLDlg::~CFitRLDlg() = default;

void CFitRLDlg::BuildProperties()
{
    // The grid starts from the shown values of the options model. The items returned by AddChild
    // are kept because OnPropertyChanged recognises a property by its pointer.
    const FitRLOptionsModel& o = *m_options;
    PropertyGridItem* opcoes = m_properties->AddCategory(QStringLiteral("Opções"),
                                                         QStringLiteral("Calcular a Regressão Linear"));
    // In this and the other drop-downs the stored setting is the item's position, here 0 for
    // "Todas as regressões" and 1 for "Simplificado". Reordering the texts would change what a
    // stored number means.
    m_tipo = m_properties->AddChild(
        opcoes, Combo(QStringLiteral("Tipo"), QStringLiteral("Método de cálculo"),
                      {QStringLiteral("Todas as regressões"), QStringLiteral("Simplificado")},
                      o.tipo.shown));
    // Unlike its neighbours, this property is built on the record's m_Opcoes and not on a shown
    // value of the options model.
    m_transformacoes = m_properties->AddChild(
        opcoes, std::make_unique<CProperty_ComboFitLR>(&m_model->m_Opcoes,
                                                       QStringLiteral("Transformações"), QString()));
    m_selecao = m_properties->AddChild(
        opcoes, Combo(QStringLiteral("Seleção do Modelo"),
                      QStringLiteral("Selecione a ordem pela qual os modelos serão listados"),
                      {QStringLiteral("Regressão"), QStringLiteral("Estimativa")}, o.selecao.shown));
    m_coeficientes = m_properties->AddChild(
        opcoes, Combo(QStringLiteral("Coeficientes"), QStringLiteral("Método de cálculo"),
                      {QStringLiteral("Mínimos Quadrados"), QStringLiteral("Máxima Verossimilhança")},
                      o.coeficientes.shown));
    m_numeroModelos = m_properties->AddChild(
        opcoes, std::make_unique<CProperty_Number>(
                    QStringLiteral("Número de modelos"),
                    QStringLiteral("Limita o número máximo de modelos a serem exibidos."),
                    o.numeroModelos.shown, 0));
    m_classificacao = m_properties->AddChild(
        opcoes, Combo(QStringLiteral("Classificação"),
                      QStringLiteral("Selecione a opção de classificação dos modelos."),
                      {QStringLiteral("R²"), QStringLiteral("R"), QStringLiteral("F")},
                      o.classificacao.shown));

    PropertyGridItem* dependente = m_properties->AddCategory(
        QStringLiteral("Variável Dependente"), QStringLiteral("Relações com a variável dependente."));
    m_categoria = m_properties->AddChild(
        dependente,
        Combo(QStringLiteral("Categoria"),
              QStringLiteral("Informe se os valores da variável dependente foram obtidos com base "
                             "em operaçoes com uma variável independente"),
              {QStringLiteral("Não se aplica"), QStringLiteral("Unitário"), QStringLiteral("Total")},
              o.categoria.shown));
    auto base = std::make_unique<CProperty_ComboVarVinc>(
        &m_model->m_Variaveis, QStringLiteral("Variável base"),
        QStringLiteral("Selecione a variável vinculada à variável dependente"));
    // The checks are set, and then made the default, while base still owns the property; the move
    // into the grid below leaves it null.
    for (std::size_t k = 0; k < o.variavelBase.shown.size(); ++k)
        base->ActiveCell()->SetCheck(static_cast<int>(k), o.variavelBase.shown[k]);
    base->ValueDefaultFromActive();
    base->ValueActiveFromDefault();
    m_variavelBase = m_properties->AddChild(dependente, std::move(base));
    m_properties->Expand(opcoes);
    m_properties->Expand(dependente);
}

void CFitRLDlg::OnPropertyChanged(PropertyGridItem* item)
{
    // Edits go to the current values and leave the shown ones alone. Picking "Simplificado" sets
    // o.tipo.current to 1 while o.tipo.shown keeps the value the dialog opened with.
    FitRLOptionsModel& o = *m_options;
    const auto selection = [](PropertyValue* p) { return p->ActiveCell()->GetCurSel(); };
    const auto checks = [](PropertyValue* p, std::vector<bool>& out) {
        // The size of the target decides how many checks are read, so the options model must have
        // sized its vector beforehand; an empty one receives nothing.
        for (std::size_t k = 0; k < out.size(); ++k)
            out[k] = p->ActiveCell()->GetCheck(static_cast<int>(k));
    };
    // An item that matches none of these pointers, such as a category heading, changes nothing. A
    // property added to BuildProperties needs its own branch here, or its edits are lost.
    if (item == m_tipo)
        o.tipo.current = selection(m_tipo);
    else if (item == m_selecao)
        o.selecao.current = selection(m_selecao);
    else if (item == m_coeficientes)
        o.coeficientes.current = selection(m_coeficientes);
    else if (item == m_classificacao)
        o.classificacao.current = selection(m_classificacao);
    else if (item == m_categoria)
        o.categoria.current = selection(m_categoria);
    else if (item == m_transformacoes)
        checks(m_transformacoes, o.transformacoes.current);
    else if (item == m_variavelBase)
        checks(m_variavelBase, o.variavelBase.current);
    else if (item == m_numeroModelos)
        o.numeroModelos.current = m_numeroModelos->ActiveCell()->GetValue().toDouble();
}

int CFitRLDlg::CheckCellClicked(int code, int id)
{
    // A non-zero result means the options model dealt with the click, so the table has to bring
    // its checks into line; zero leaves the table as it is. The result is passed on to the caller.
    const int handled = m_options->OnCheckCellClicked(code, id);
    if (handled)
        m_table->SyncChecks();
    return handled;
}

void CFitRLDlg::accept()
{
    // The outcome is handled in a fixed order: a refusal shows its message and ends the attempt, a
    // rejected model count warns and goes on, and a failed data check stops. Both stops keep the
    // dialog open and skip Commit.
    const FitRLOptionsModel::Outcome out = m_options->Calcular(*m_model, *m_data);
    if (out.verdict == FitRLOptionsModel::Verdict::Refused) {
        Prompt().Message(QString::fromStdWString(out.message), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
        return;
    }
    // Independent of the verdict: a bad count puts the default back in the grid, and if the data
    // check passed the same click still commits and closes.
    if (out.modelsRejected) {
        Prompt().Message(QString::fromStdWString(FitRLOptionsModel::kBadModelCount),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        m_numeroModelos->ValueActiveFromDefault();
    }
    if (out.verdict == FitRLOptionsModel::Verdict::DataCheckFailed) {
        // This result is written into the label beside the buttons, not into a message box, so it
        // stays readable while the user corrects the settings.
        m_message->SetMarkup(QString::fromStdWString(out.markup));
        return;
    }
    // Committed before the dialog closes, so the caller finds the settings in the model as soon as
    // the run returns accepted.
    m_options->Commit(*m_model);
    QDialog::accept();
}
