/*
 * Shows one data row of the current model in a property grid: its number, whether it is enabled,
 * and a read-only item per variable. Refill() fetches the document, rebuilds the items only when
 * NeedsRebuild() finds that they no longer fit, and then writes the row's values into them.
 * Rebuild() and Refill() walk the variables in the same order with the same text test, and this
 * alone matches values to items, so both loops must change together.
 */
#include "app/panes/DataPaneController.h"

#include "shell/StringTable.h"
#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridCheckItem.h"
#include "kit/PropertyGridItem.h"
#include "core/model/NumberText.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr int kIdsVariavelNumerica = 238;
constexpr int kIdsVariavelTexto = 239;

}  // namespace

DataPaneController::DataPaneController(PropertyGrid* grid, DocumentSource currentDocument)
    : m_grid(grid), m_currentDocument(std::move(currentDocument))
{
}

// Reads leading spaces, one optional sign and then digits up to the first other character. "12abc"
// gives 12, and text without leading digits gives 0.
int DataPaneController::ParseRowNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    // One above the largest int, 2147483648, so that the smallest int can still be reached after
    // the sign is applied. Capping at each digit keeps the product from overflowing however long
    // the text is.
    const long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min(limit, value * 10 + (text[i].unicode() - u'0'));
    if (negative)
        value = -value;
    // A positive value stopped at the cap comes down to 2147483647 here.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void DataPaneController::Clear()
{
    m_grid->ResetContent();
    // These are plain pointers to items handed over to the grid, so they are dropped together with
    // its content. A null m_itemDado also makes NeedsRebuild() answer true.
    m_catDado = m_itemDado = m_catNumerica = m_catTexto = nullptr;
    m_itemHabilitado = nullptr;
    m_aItensNumericos.clear();
    m_aItensTexto.clear();
    m_builtFor = nullptr;
    m_builtNames.clear();
}

bool DataPaneController::NeedsRebuild(const CAmeldoDoc& doc) const
{
    const dadoRL& rl = doc.m_Modelo.m_RL;
    if (m_grid->Items().empty() || m_itemDado == nullptr)
        return true;
    if (static_cast<int>(m_aItensNumericos.size()) != rl.NvNum
        || static_cast<int>(m_aItensTexto.size()) != rl.Nv - rl.NvNum)
        return true;
    // Another model with the same counts must not keep this one's captions.
    return m_builtFor != &doc || m_builtNames != doc.m_Modelo.m_Variaveis.Nome;
}

void DataPaneController::Rebuild(CAmeldoDoc& doc)
{
    Clear();
    PropertyGrid& grid = *m_grid;
    const dadoModelo& m = doc.m_Modelo;

    m_catDado = grid.AddCategory(QStringLiteral("Dado"));
    m_itemDado = grid.AddChild(m_catDado, std::make_unique<PropertyGridItem>(QStringLiteral("Dado no.")));
    m_itemDado->AddSlider(1, std::max(1, m.m_RL.Nd));
    m_itemDado->AddSpinButton(1, std::max(1, m.m_RL.Nd));
    m_itemHabilitado = grid.AddChild(
        m_catDado, std::make_unique<PropertyGridCheckItem>(QStringLiteral("Habilitado")));
    grid.Expand(m_catDado);

    m_catNumerica = grid.AddCategory(StringTable::Get(kIdsVariavelNumerica));
    m_catTexto = grid.AddCategory(StringTable::Get(kIdsVariavelTexto));

    const dadoVariaveis& v = m.m_Variaveis;
    for (int j = 0; j < m.m_RL.Nv; ++j) {
        const std::size_t uj = static_cast<std::size_t>(j);
        // The name list may be shorter than Nv; the item then gets an empty caption.
        const QString name = uj < v.Nome.size() ? QString::fromStdWString(v.Nome[uj]) : QString();
        // A variable without a type code counts as numeric, here and in Refill().
        const bool text = j < v.Tipo.size() && IsTextCode(v.Tipo(j));
        auto item = std::make_unique<PropertyGridItem>(name);
        // Values are shown, never edited here.
        item->SetReadOnly(true);
        // The grid takes the item over, and the list keeps a pointer for later refills.
        if (text)
            m_aItensTexto.push_back(grid.AddChild(m_catTexto, std::move(item)));
        else
            m_aItensNumericos.push_back(grid.AddChild(m_catNumerica, std::move(item)));
    }
    grid.Expand(m_catNumerica);
    grid.Expand(m_catTexto);
    // New items start again at the first row.
    m_nDadoAtual = 1;
    m_builtFor = &doc;
    m_builtNames = v.Nome;
}

void DataPaneController::Refill()
{
    if (!m_grid)
        return;
    CAmeldoDoc* doc = m_currentDocument ? m_currentDocument() : nullptr;
    // Without a document or rows the pane is emptied, and the next model starts at row 1.
    if (doc == nullptr || doc->m_Modelo.m_RL.Nd <= 0) {
        Clear();
        m_nDadoAtual = 1;
        return;
    }

    const dadoModelo& m = doc->m_Modelo;
    const dadoRL& rl = m.m_RL;
    m_pModelo = &doc->m_Modelo;
    m_pDados = &doc->m_Dados;
    m_nNd = rl.Nd;
    m_nNdConsid = rl.NdConsid;
    m_nNv = rl.Nv;
    m_nNvNum = rl.NvNum;
    m_nNvTexto = rl.Nv - rl.NvNum;
    m_nNvConsid = rl.NvConsid;

    if (NeedsRebuild(*doc))
        Rebuild(*doc);

    // The model may have lost rows since the last refill: with row 15 selected and 10 left, row 10
    // is shown.
    if (m_nDadoAtual > m_nNd)
        m_nDadoAtual = m_nNd;
    if (m_nDadoAtual < 1)
        m_nDadoAtual = 1;
    m_itemDado->SetValue(QString::number(m_nDadoAtual));

    // A damaged model may hold fewer rows than Nd: nothing is read beyond.
    const std::size_t row = static_cast<std::size_t>(m_nDadoAtual - 1);
    const dadoLinha* linha = row < doc->m_Dados.m_Linhas.size() ? doc->m_Dados.m_Linhas[row].get()
                                                                : nullptr;

    // Raised while code sets the tick, so that a listener can tell this from a user's click.
    m_bAtualizandoHabilitado = true;
    // The row stores the opposite flag, so it is inverted here. A missing row shows no tick and a
    // blank text.
    const bool enabled = linha != nullptr && !linha->m_bNaoConsiderado;
    m_itemHabilitado->SetChecked(enabled);
    m_itemHabilitado->SetValue(linha == nullptr ? QString()
                               : enabled        ? QStringLiteral("Sim")
                                                : QStringLiteral("Não"));
    m_bAtualizandoHabilitado = false;

    const dadoVariaveis& v = m.m_Variaveis;
    // Numbers and texts are stored apart, each with its own index. For the types number, text,
    // number, the third variable reads m_Valores(1) and fills the second numeric item.
    std::size_t numeric = 0, text = 0;
    for (int j = 0; j < rl.Nv; ++j) {
        if (j < v.Tipo.size() && IsTextCode(v.Tipo(j))) {
            QString value;
            if (linha && text < linha->m_Textos.size())
                value = QString::fromStdWString(linha->m_Textos[text]);
            if (text < m_aItensTexto.size())
                m_aItensTexto[text]->SetValue(value);
            // Advances even when the row had no value, so that later variables stay aligned with
            // their items.
            ++text;
        } else {
            QString value;
            if (linha && static_cast<Eigen::Index>(numeric) < linha->m_Valores.size()) {
                std::wstring formatted;
                // Falls back to -1 when the model holds no decimals entry for this variable.
                const int decimals = j < v.Decimais.size() ? v.Decimais(j) : -1;
                FormatNumber(formatted, linha->m_Valores(static_cast<Eigen::Index>(numeric)), decimals);
                value = QString::fromStdWString(formatted);
            }
            if (numeric < m_aItensNumericos.size())
                m_aItensNumericos[numeric]->SetValue(value);
            ++numeric;
        }
    }

    // NeedsRebuild() ignores the row count, so going from 10 to 20 rows keeps the items, and the
    // range must be renewed here.
    m_itemDado->SetRange(1, m_nNd);
}
