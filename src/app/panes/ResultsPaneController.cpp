#include "app/panes/ResultsPaneController.h"

#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"

#include <memory>

// Outside any namespace, as the resource system requires.
static void InitPaneResources() { Q_INIT_RESOURCE(panes); }

namespace {

const char* const kNormalidade[3] = {"-1 e +1 desvios padrões", "-1,64 e +1,64 desvios padrões",
                                     "-1,96 e +1,96 desvios padrões"};

PropertyGridItem* Add(PropertyGrid* grid, PropertyGridItem* category, const QString& caption,
                      bool readOnly = false)
{
    auto* item = grid->AddChild(category, std::make_unique<PropertyGridItem>(caption));
    if (readOnly)
        item->SetReadOnly(true);
    return item;
}

void Set(PropertyGridItem* item, const QString& text)
{
    if (item)
        item->SetValue(text);
}

void SetAll(const std::array<PropertyGridItem*, 3>& items, const std::array<QString, 3>& texts)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        Set(items[i], texts[i]);
}

void ExpandAll(PropertyGrid* grid)
{
    for (PropertyGridItem* item : grid->Items())
        if (item->IsCategory())
            grid->Expand(item);
}

}  // namespace

ResultsPaneController::ResultsPaneController(DocumentSource currentDocument)
    : m_currentDocument(std::move(currentDocument))
{
    InitPaneResources();
}

QIcon ResultsPaneController::Swatch(int index)
{
    if (index < 0 || index > 4)
        return {};
    InitPaneResources();
    return QIcon(QStringLiteral(":/panes/swatch%1.png").arg(index));
}

void ResultsPaneController::BuildRl(PropertyGrid* grid)
{
    if (!grid)
        return;
    m_gridRl = grid;
    RlItems& r = m_rl;
    PropertyGridItem* c = grid->AddCategory(QStringLiteral("Dados e Variáveis"));
    r.dados = Add(grid, c, QStringLiteral("Dados/Considerados "));
    r.variaveis = Add(grid, c, QStringLiteral("Variáveis/Consideradas"));
    r.grausLiberdade = Add(grid, c, QStringLiteral("Graus de Liberdade"));
    r.grauDados = Add(grid, c, QStringLiteral("Grau Fundamentação"));
    c = grid->AddCategory(QStringLiteral("Coeficientes"));
    r.correlacao = Add(grid, c, QStringLiteral("Correlação"));
    r.correlacao->SetListOnly(true);
    r.determinacao = Add(grid, c, QStringLiteral("Determinação"));
    r.r2Ajustado = Add(grid, c, QStringLiteral("R2 Ajustado"));
    c = grid->AddCategory(QStringLiteral("Testes de Hipóteses"));
    r.fCalculado = Add(grid, c, QStringLiteral("F Calculado"));
    r.fCalculado->AddInplaceButton(QStringLiteral("..."));
    r.significancia = Add(grid, c, QStringLiteral("Significância Modelo"));
    r.grauF = Add(grid, c, QStringLiteral("Grau Fundamentação"));
    r.dCalculado = Add(grid, c, QStringLiteral("D Calculado"));
    r.durbinWatson = Add(grid, c, QStringLiteral("Durbin Watson"));
    c = grid->AddCategory(QStringLiteral("Normalidade dos Resíduos"));
    for (std::size_t i = 0; i < 3; ++i)
        r.normalidade[i] = Add(grid, c, QString::fromUtf8(kNormalidade[i]));
    c = grid->AddCategory(QStringLiteral("Diversos"));
    r.desvioPadrao = Add(grid, c, QStringLiteral("Desvio Padrão"));
    r.outliers = Add(grid, c, QStringLiteral("Outliers do Modelo"));
    r.metodo = Add(grid, c, QStringLiteral("Método de Cálculo"));
    ExpandAll(grid);
}

void ResultsPaneController::BuildRna(PropertyGrid* grid)
{
    if (!grid)
        return;
    m_gridRna = grid;
    RnaItems& r = m_rna;
    PropertyGridItem* c = grid->AddCategory(QStringLiteral("Dados e Variáveis"));
    r.dados = Add(grid, c, QStringLiteral("Dados "), true);
    r.dadosConsiderados = Add(grid, c, QStringLiteral("Dados Considerados"), true);
    r.variaveis = Add(grid, c, QStringLiteral("Variáveis"), true);
    r.variaveisConsideradas = Add(grid, c, QStringLiteral("Variáveis Consideradas"), true);
    c = grid->AddCategory(QStringLiteral("Coeficientes"));
    r.correlacao = Add(grid, c, QStringLiteral("Correlação"));
    r.determinacao = Add(grid, c, QStringLiteral("Determinação"));
    r.r2Ajustado = Add(grid, c, QStringLiteral("R2 Ajustado"));
    c = grid->AddCategory(QStringLiteral("Testes de Hipóteses"));
    r.fCalculado = Add(grid, c, QStringLiteral("F Calculado"));
    r.significancia = Add(grid, c, QStringLiteral("Significância Modelo"));
    c = grid->AddCategory(QStringLiteral("Normalidade dos Resíduos"));
    for (std::size_t i = 0; i < 3; ++i)
        r.normalidade[i] = Add(grid, c, QString::fromUtf8(kNormalidade[i]));
    c = grid->AddCategory(QStringLiteral("Diversos"));
    r.desvioPadrao = Add(grid, c, QStringLiteral("Desvio Padrão"));
    r.variancia = Add(grid, c, QStringLiteral("Variância"));
    r.outliers = Add(grid, c, QStringLiteral("Outliers do Modelo"));
    ExpandAll(grid);
}

void ResultsPaneController::BuildRnl(PropertyGrid* grid)
{
    if (!grid)
        return;
    m_gridRnl = grid;
    RnlItems& r = m_rnl;
    PropertyGridItem* c = grid->AddCategory(QStringLiteral("Dados e Variáveis"));
    r.dados = Add(grid, c, QStringLiteral("Dados "), true);
    r.dadosConsiderados = Add(grid, c, QStringLiteral("Dados Considerados"), true);
    r.variaveis = Add(grid, c, QStringLiteral("Variáveis"), true);
    r.variaveisConsideradas = Add(grid, c, QStringLiteral("Variáveis Consideradas"), true);
    c = grid->AddCategory(QStringLiteral("Coeficientes"));
    r.correlacao = Add(grid, c, QStringLiteral("Correlação"));
    r.determinacao = Add(grid, c, QStringLiteral("Determinação"), true);
    r.r2Ajustado = Add(grid, c, QStringLiteral("R2 Ajustado"));
    c = grid->AddCategory(QStringLiteral("Testes de Hipóteses"));
    r.fCalculado = Add(grid, c, QStringLiteral("F Calculado"));
    r.fCalculado->AddInplaceButton(QStringLiteral("..."));
    r.significancia = Add(grid, c, QStringLiteral("Significância Modelo"));
    r.dCalculado = Add(grid, c, QStringLiteral("D Calculado"));
    r.durbinWatson = Add(grid, c, QStringLiteral("Durbin Watson"));
    c = grid->AddCategory(QStringLiteral("Normalidade dos Resíduos"));
    for (std::size_t i = 0; i < 3; ++i)
        r.normalidade[i] = Add(grid, c, QString::fromUtf8(kNormalidade[i]));
    c = grid->AddCategory(QStringLiteral("Diversos"));
    r.desvioPadrao = Add(grid, c, QStringLiteral("Desvio Padrão"));
    r.outliers = Add(grid, c, QStringLiteral("Outliers do Modelo"));
    r.metodo = Add(grid, c, QStringLiteral("Método de Cálculo"));
    ExpandAll(grid);
}

void ResultsPaneController::SetGrade(PropertyGridItem* item, const QString& text, int image,
                                     int& store)
{
    store = image;
    if (!item)
        return;
    item->SetValue(text);
    item->SetImage(Swatch(image));
}

void ResultsPaneController::Refill()
{
    CAmeldoDoc* doc = m_currentDocument ? m_currentDocument() : nullptr;
    dadoModelo* modelo = doc ? &doc->m_Modelo : nullptr;
    if (doc) {
        const dadoRL& rl = doc->m_Modelo.m_RL;
        m_pModelo = &doc->m_Modelo;
        m_pDados = &doc->m_Dados;
        m_nNd = rl.Nd;
        m_nNdConsid = rl.NdConsid;
        m_nNv = rl.Nv;
        m_nNvNum = rl.NvNum;
        m_nNvTexto = rl.Nv - rl.NvNum;
        m_nNvConsid = rl.NvConsid;
        m_nNe = rl.Ne;
        m_nNeSelec = rl.NeSelec;
    }

    const ResultsPaneFormatter format(ResultsPaneFormatter::UserDecimal());

    if (m_gridRl) {
        const RlPaneTexts t = format.Rl(modelo);
        const RlItems& r = m_rl;
        Set(r.dados, t.dados);
        Set(r.variaveis, t.variaveis);
        Set(r.grausLiberdade, t.grausLiberdade);
        SetGrade(r.grauDados, t.grauDados, t.grauDadosImagem, m_grauDadosImagem);
        if (r.correlacao) {
            r.correlacao->ClearConstraints();
            for (const QString& entry : t.correlacaoLista)
                r.correlacao->AddConstraint(entry, 0);
            r.correlacao->SetValue(t.correlacao);
            if (t.correlacaoAtual >= 0)
                m_gridRl->SetSelectedItem(r.correlacao);
        }
        Set(r.determinacao, t.determinacao);
        Set(r.r2Ajustado, t.r2Ajustado);
        Set(r.fCalculado, t.fCalculado);
        Set(r.significancia, t.significancia);
        SetGrade(r.grauF, t.grauF, t.grauFImagem, m_grauFImagem);
        Set(r.dCalculado, t.dCalculado);
        Set(r.durbinWatson, t.durbinWatson);
        SetAll(r.normalidade, t.normalidade);
        Set(r.desvioPadrao, t.desvioPadrao);
        Set(r.outliers, t.outliers);
        Set(r.metodo, t.metodo);
    }

    if (m_gridRna) {
        const RnaPaneTexts t = format.Rna(modelo);
        const RnaItems& r = m_rna;
        Set(r.dados, t.dados);
        Set(r.dadosConsiderados, t.dadosConsiderados);
        Set(r.variaveis, t.variaveis);
        Set(r.variaveisConsideradas, t.variaveisConsideradas);
        // What the network pane's results would show is not settled: they
        // stay empty.
        for (PropertyGridItem* item : {r.correlacao, r.determinacao, r.r2Ajustado, r.fCalculado,
                                       r.significancia, r.desvioPadrao, r.variancia, r.outliers})
            Set(item, {});
        SetAll(r.normalidade, {});
    }

    if (m_gridRnl) {
        const RnlPaneTexts t = format.Rnl(modelo);
        const RnlItems& r = m_rnl;
        Set(r.dados, t.dados);
        Set(r.dadosConsiderados, t.dadosConsiderados);
        Set(r.variaveis, t.variaveis);
        Set(r.variaveisConsideradas, t.variaveisConsideradas);
        Set(r.correlacao, t.correlacao);
        Set(r.determinacao, t.determinacao);
        Set(r.r2Ajustado, t.r2Ajustado);
        Set(r.fCalculado, t.fCalculado);
        Set(r.significancia, t.significancia);
        Set(r.dCalculado, t.dCalculado);
        Set(r.durbinWatson, t.durbinWatson);
        SetAll(r.normalidade, t.normalidade);
        Set(r.desvioPadrao, t.desvioPadrao);
        Set(r.outliers, t.outliers);
        Set(r.metodo, t.metodo);
    }
}
