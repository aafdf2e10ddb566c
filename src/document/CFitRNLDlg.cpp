#include "document/CFitRNLDlg.h"

#include "shell/UserPrompt.h"
#include "kit/CProperty_Number.h"
#include "kit/DialogSizing.h"
#include "kit/PropertyCell.h"
#include "kit/PropertyGrid.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

CFitRNLDlg::CFitRNLDlg(QWidget* parent, dadoModelo* model)
    : QDialog(parent), m_model(model), m_options(*model)
{
    setWindowTitle(QStringLiteral("Regressão Não Linear"));
    setSizeGripEnabled(true);

    m_properties = new PropertyGrid(this);
    m_properties->ShowToolBar(false);
    m_properties->ShowHelp(true);
    BuildProperties();
    connect(m_properties, &PropertyGrid::ValueChanged, this, &CFitRNLDlg::OnPropertyChanged);

    m_table = new QStandardItemModel(0, ColumnCount, this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_table);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    BuildGrid();

    m_calcular = new QPushButton(QStringLiteral("Calcular"), this);
    m_calcular->setDefault(true);
    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(m_calcular, &QPushButton::clicked, this, &CFitRNLDlg::accept);
    connect(m_fechar, &QPushButton::clicked, this, &CFitRNLDlg::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 62);
    top->addWidget(m_properties, 38);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_calcular);
    bottom->addWidget(m_fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    // Headings and coefficients whole ("-150,9…" would be lost to the user);
    // then the size the user last left the dialog at.
    DialogSizing::FitTableColumns(*m_grid);
    m_properties->setMinimumWidth(m_properties->LabelColumnNeed() + 140);
    resize(630, 390);
    DialogSizing::RememberSize(*this, QStringLiteral("RegressaoNaoLinear"));
}

CFitRNLDlg::~CFitRNLDlg() = default;

QString CFitRNLDlg::SixDecimals(double value)
{
    return QString::fromStdWString(FormatFixed(value, 6, CurrentNumberFormat().decimal));
}

QString CFitRNLDlg::TransformationText(int code, double exponent)
{
    switch (code) {
    case CodeOf(Transformation::X): return QStringLiteral("x");
    case CodeOf(Transformation::Inverse): return QStringLiteral("1/x");
    case CodeOf(Transformation::Ln): return QStringLiteral("ln(x)");
    case CodeOf(Transformation::Square): return QStringLiteral("x²");
    case CodeOf(Transformation::Root): return QStringLiteral("x½");
    case CodeOf(Transformation::InverseSquare): return QStringLiteral("1/x²");
    case CodeOf(Transformation::InverseRoot): return QStringLiteral("1/x½");
    default: return QStringLiteral("x^") + SixDecimals(exponent);
    }
}

void CFitRNLDlg::BuildProperties()
{
    PropertyGridItem* opcoes = m_properties->AddCategory(
        QStringLiteral("Opções"), QStringLiteral("Calcular a Regressão Não Linear"));
    m_iteracoes = m_properties->AddChild(
        opcoes, std::make_unique<CProperty_Number>(
                    QStringLiteral("Iterações máxima"),
                    QStringLiteral("Indique o número máximo de iterações para o ajuste do modelo."),
                    m_options.iteracoes.shown, 0));
    m_erro = m_properties->AddChild(
        opcoes, std::make_unique<CProperty_Number>(
                    QStringLiteral("Erro máximo"),
                    QStringLiteral("Indique o erro máximo para finalizar o ajusto do modelo."),
                    m_options.erro.shown, 5));
    m_properties->Expand(opcoes);
}

void CFitRNLDlg::BuildGrid()
{
    m_table->setHorizontalHeaderLabels({QStringLiteral("Variável"), QStringLiteral("Transformação"),
                                        QStringLiteral("Coeficiente"), QStringLiteral("Restrição"),
                                        QStringLiteral("I"), QStringLiteral("D")});
    const int widths[] = {120, 60, 60, 60, 30, 30};
    for (int c = 0; c < ColumnCount; ++c)
        m_grid->setColumnWidth(c, widths[c]);

    const dadoModelo& m = *m_model;
    const dadoRL& rl = m.m_RL;
    const dadoVariaveis& v = m.m_Variaveis;
    const int rows = rl.NvConsid > 0 ? rl.NvConsid : 0;
    m_table->setRowCount(rows);
    // Every cell is shown only: nothing in the grid is read back.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QStandardItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_table->setItem(r, c, item);
        }

    const int e = rl.NeSelec;
    const int d = rl.VarDep >= 0 ? m.GetEnabledVarPos(rl.VarDep) : -1;
    for (int j = 0; j < rl.Nv && j < v.Tipo.size() && j < v.Habilitada.size(); ++j) {
        if (IsTextCode(v.Tipo(j)) || v.Habilitada(j) == 0)
            continue;
        const int p = m.GetEnabledVarPos(j);
        if (p < 0 || p >= rows)
            continue;
        const auto set = [&](int column, const QString& text) {
            m_table->item(p, column)->setText(text);
        };
        set(Variavel, j < static_cast<int>(v.Nome.size()) ? QString::fromStdWString(v.Nome[static_cast<std::size_t>(j)])
                                                           : QString());
        const bool inTables = e >= 0 && p < rl.EQ.rows() && e < rl.EQ.cols() && p < rl.grau.rows()
                              && e < rl.grau.cols() && p < rl.b.rows() && e < rl.b.cols();
        if (inTables) {
            set(Transformacao, TransformationText(rl.EQ(p, e), rl.grau(p, e)));
            set(Coeficiente, SixDecimals(rl.b(p, e)));
        }
        const bool negative = j < v.Crescimento.size() && v.Crescimento(j) != 0;
        set(Restricao, negative ? QStringLiteral("( - )") : QStringLiteral("( + )"));
        const bool dependent = p == d;
        m_table->item(p, I)->setData(dependent ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        m_table->item(p, D)->setData(dependent ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}

void CFitRNLDlg::OnPropertyChanged(PropertyGridItem* item)
{
    if (item == m_iteracoes)
        m_options.iteracoes.current = m_iteracoes->ActiveCell()->GetValue().toDouble();
    else if (item == m_erro)
        m_options.erro.current = m_erro->ActiveCell()->GetValue().toDouble();
}

void CFitRNLDlg::accept()
{
    std::wstring message;
    const FitRNLOptions::Verdict verdict = m_options.Calcular(message);
    if (verdict != FitRNLOptions::Verdict::Accepted) {
        Prompt().Message(QString::fromStdWString(message), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
        (verdict == FitRNLOptions::Verdict::IteracoesRefused ? m_iteracoes : m_erro)
            ->ValueActiveFromDefault();
        return;
    }
    m_options.Commit(*m_model);
    QDialog::accept();
}
