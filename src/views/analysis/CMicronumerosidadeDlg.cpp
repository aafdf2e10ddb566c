/*
 * Lets the user tick variables and marks each one as having enough data per distinct value or not.
 * FillGrid lists the variables that are not text, Analyse counts the distinct values in each
 * ticked one, and a row's button opens the counts in a detail dialog. The link between them is the
 * record number, which is also the column of the numeric matrix. Analyse keeps m_Selecionadas,
 * m_Quantidades and m_Valores in step, one entry per analysed variable, and OnItemButtonClick
 * relies on that. The dialog stays open from one analysis to the next.
 */
#include "views/analysis/CMicronumerosidadeDlg.h"

#include "document/CAmeldoDoc.h"
#include "kit/grid/GridColumn.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "views/analysis/AnalysisDialogStrings.h"
#include "views/analysis/CMicronumerosidadeExDlg.h"
#include "views/analysis/MicronumerosityIcons.h"
#include "core/analysis/Micronumerosidade.h"
#include "core/model/VariableKind.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace {

// Both icon numbers refer to the image list that FillGrid sets; kMicroResultItem is the place of
// the "Micronumerosidade" column.
constexpr int kMicroIconOk = 11;
constexpr int kMicroIconAlert = 12;
constexpr int kMicroResultItem = 3;

// Coded and dichotomous variables are the ones a value may lack data in:
// "Qualitativa (Códigos Alocados)", "Dicotômica", "Codificação Binária",
// "Códigos Ajustados".
bool PreSelected(int classificacao)
{
    // This only sets the initial ticks; Analyse goes by what is ticked when it runs.
    return classificacao == 2 || classificacao == 4 || classificacao == 5 || classificacao == 6;
}

void MicroMessage(quint16 id)
{
    Prompt().Message(StringTable::Get(id), UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
}

}  // namespace

CMicronumerosidadeDlg::CMicronumerosidadeDlg(CAmeldoDoc* document, QWidget* parent) : QDialog(parent)
{
    m_pDoc = document;
    setWindowTitle(QString::fromUtf8("Micronumerosidade - Variáveis "));

    auto* prompt = new QLabel(QString::fromUtf8("Selecione as variáveis para análise:"), this);
    m_wndGrid = new ResultGrid(this);
    m_wndGrid->setObjectName(QStringLiteral("1210"));
    m_wndGrid->setMinimumSize(560, 250);
    auto makeField = [this](const char* id) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(id));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaximumWidth(60);
        return edit;
    };
    m_editConsiderados = makeField("1052");
    m_editNi = makeField("1053");
    m_btnAnalisar = new QPushButton(QStringLiteral("Analisar"), this);
    m_btnAnalisar->setObjectName(QStringLiteral("1"));
    m_btnAnalisar->setDefault(true);
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("2"));
    connect(m_btnAnalisar, &QPushButton::clicked, this, [this] { Analyse(); });
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_wndGrid->Model(), &ResultGridModel::itemButtonClicked, this,
            [this](int row, int column) { OnItemButtonClick(row, column); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Dados considerados"), this));
    bottom->addWidget(m_editConsiderados);
    bottom->addSpacing(12);
    bottom->addWidget(new QLabel(QStringLiteral("ni"), this));
    bottom->addWidget(m_editNi);
    bottom->addStretch(1);
    bottom->addWidget(m_btnAnalisar);
    bottom->addWidget(m_btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_wndGrid, 1);
    layout->addLayout(bottom);

    // Comes last because it writes into the grid and the fields made above.
    OnInitDialog();
}

void CMicronumerosidadeDlg::OnInitDialog()
{
    FillGrid();
    // Must precede the lines below, which take the number of considered rows from it. The minimum
    // worked out from that number stays in m_ni for each later analysis.
    SetDocument(m_pDoc);
    m_editConsiderados->setText(QString::number(m_nNdConsid));
    m_ni = MicronumerosityMinimum(m_nNdConsid);
    m_editNi->setText(QString::number(m_ni));
}

void CMicronumerosidadeDlg::FillGrid()
{
    m_wndGrid->SetImageList(MicronumerosityIcons());
    m_wndGrid->SetAutoColumnSizing(true);
    // The columns are added on the first fill only, while the records are made anew on each.
    if (m_wndGrid->GetColumns().GetCount() == 0) {
        // The heading does not sort: a row's place is its variable's index.
        m_wndGrid->AddColumn(new GridColumn(0, QStringLiteral("Selecionar"), 16, true, 11, false));
        m_wndGrid->AddColumn(new GridColumn(1, QStringLiteral("Tipo"), 16, true, 8, false));
        m_wndGrid->AddColumn(new GridColumn(2, QString::fromUtf8("Variáveis"), 160, true, 9, false));
        m_wndGrid->AddColumn(new GridColumn(3, QStringLiteral("Micronumerosidade"), 60, true, 14, false));
    }
    m_wndGrid->ResetContent();
    if (m_pDoc) {
        const dadoVariaveis& v = m_pDoc->m_Modelo.m_Variaveis;
        // The three lists are read side by side, so the shortest sets the limit: lengths of 6, 6
        // and 5 give 5 variables.
        const int nv = std::min({static_cast<int>(v.Tipo.size()), static_cast<int>(v.Nome.size()),
                                 static_cast<int>(v.Classificacao.size())});
        for (int i = 0; i < nv; ++i) {
            // Text variables get no record, so a record's number counts only the others. For a
            // text variable followed by two numeric ones, the records are 0 and 1, and Analyse
            // reads matrix columns 0 and 1.
            if (IsTextCode(v.Tipo(i)))
                continue;
            const int classificacao = v.Classificacao(i);
            m_wndGrid->GetRecords().Add(new CMessageRecordMicroNum(
                PreSelected(classificacao), classificacao - 1,
                QString::fromStdWString(v.Nome[static_cast<std::size_t>(i)]), QString()));
        }
    }
    m_wndGrid->Populate();
}

void CMicronumerosidadeDlg::Analyse()
{
    m_Selecionadas.clear();
    GridRecords& records = m_wndGrid->GetRecords();
    for (int r = 0; r < records.GetCount(); ++r) {
        GridRecord* record = records.GetAt(r);
        if (record->GetItem(0)->IsChecked())
            m_Selecionadas.push_back(r);
        // Takes away the earlier verdict from every row, so that one no longer ticked does not
        // keep its old icon.
        record->GetItem(kMicroResultItem)->SetIconIndex(-1);
    }
    m_wndGrid->RedrawControl();
    // The older counts are still held at this point, but with an empty selection OnItemButtonClick
    // does not reach them.
    if (m_Selecionadas.empty()) {
        MicroMessage(kIdsMicroSelecioneVariavel);
        return;
    }

    m_Quantidades.clear();
    m_Valores.clear();
    CDados_Ameldo& dados = m_pDoc->m_Dados;
    // The matrix has to be built before it is read; a result of zero and a matrix without rows are
    // treated alike.
    if (dados.BuildNumericMatrix() == 0 || dados.m_MatrizNumerica.rows() == 0) {
        // Nothing counted, so the detail buttons answer as before any analysis.
        m_Selecionadas.clear();
        MicroMessage(kIdsMicroSemDados);
        return;
    }
    const Eigen::MatrixXd matriz = dados.m_MatrizNumerica;
    for (const int c : m_Selecionadas) {
        // Stays empty when the matrix has no such column. The entry is still pushed below, since
        // skipping it would shift the counts of the variables after it.
        DistinctCounts counts;
        if (c < matriz.cols()) {
            // The copy gives the span contiguous values, and it has to live until the count is
            // done because a span owns nothing.
            const Eigen::VectorXd column = matriz.col(c);
            counts = CountDistinctValues(std::span<const double>(column.data(), static_cast<std::size_t>(column.size())));
        }
        // The verdict has to be taken before the two moves below, which empty counts.
        records.GetAt(c)->GetItem(kMicroResultItem)->SetIconIndex(
            HasMicronumerosity(counts, m_ni) ? kMicroIconAlert : kMicroIconOk);
        m_Quantidades.push_back(std::move(counts.counts));
        m_Valores.push_back(std::move(counts.values));
    }
    m_wndGrid->Populate();
    m_wndGrid->RedrawControl();
}

void CMicronumerosidadeDlg::OnItemButtonClick(int row, int column)
{
    (void)column;
    GridRecord* record = m_wndGrid->GetRecords().GetAt(row);
    if (!record)
        return;
    // An empty selection means no analysis has succeeded since the last attempt, which gets a
    // different message from a single row left unticked.
    if (m_Selecionadas.empty()) {
        MicroMessage(kIdsMicroNaoAnalisadas);
        return;
    }
    // Tests the tick as it is now, so a variable analysed and then unticked is refused too.
    if (!record->GetItem(0)->IsChecked()) {
        MicroMessage(kIdsMicroVariavelNaoAnalisada);
        return;
    }
    const auto found = std::find(m_Selecionadas.begin(), m_Selecionadas.end(), row);
    if (found == m_Selecionadas.end())
        return;  // ticked after the last analysis
    // The place in the selection, not the row, indexes the counts: with rows 1, 4 and 6 analysed,
    // row 4 is at 1 and reads m_Quantidades[1].
    const auto at = static_cast<std::size_t>(found - m_Selecionadas.begin());
    CMicronumerosidadeExDlg detail(m_Quantidades[at], m_Valores[at], this);
    Prompt().RunDialog(detail);
}

// QDialog's own accept would close the dialog. Here it runs the analysis and leaves the dialog
// open; closing goes through reject.
void CMicronumerosidadeDlg::accept() { Analyse(); }
