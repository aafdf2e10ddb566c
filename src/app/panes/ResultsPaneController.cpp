/*
 * Describes each results pane as a table of rows and runs two passes over the same table: one
 * creates the grid items and stores their pointers, the other writes texts into them. Pointers to
 * members tie a row to its item slot and its text. Refill asks for the current document, copies
 * its counts, lets ResultsPaneFormatter produce the texts and fills the grids that still exist. A
 * pane has to be built before Refill can show anything in it.
 */
#include "app/panes/ResultsPaneController.h"

#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"

#include <memory>
#include <span>

// Outside any namespace, as the resource system requires.
static void InitPaneResources() { Q_INIT_RESOURCE(panes); }

namespace {

using PaneItems = ResultsPaneController::PaneItems;
using T = ResultsPaneTexts;

// The order must match the formatter's normalidade texts, which run 68%, 90%, 95%; the two are
// paired by index alone.
const char* const kNormalidade[3] = {"-1 e +1 desvios padrões", "-1,64 e +1,64 desvios padrões",
                                     "-1,96 e +1,96 desvios padrões"};

// How a row is laid out and filled.
enum class RowFormat {
    Plain,
    ReadOnly,
    EquationList,  // list only: the equations, the selected one shown and the row selected
    FButton,       // a "..." button: the analysis of variance
    Grade,         // the grade's text and swatch
    Normality,     // three rows, one per band of the normality test
};

// One row of a pane: its caption, the item that shows it, the text it shows.
struct PaneRow {
    const char* category;  // a category opened before the row; null: the previous one
    const char* caption;   // UTF-8; null for the normality bands
    // A member pointer rather than an item, so the same row can serve several panes, each with its
    // own PaneItems. It is null in a Normality row, whose items live in an array, so that format
    // has to be handled before this is dereferenced.
    PropertyGridItem* PaneItems::*item;
    QString T::*value;
    RowFormat format = RowFormat::Plain;
    // Must be set in every Grade row, because FillRow dereferences it for that format without a
    // check.
    int T::*image = nullptr;  // Grade: the swatch
};

using enum RowFormat;

// The two "Grau Fundamentação" rows share a caption but not a field: the first shows the grade by
// data, the second the grade by F.
const PaneRow kRlRows[] = {
    {"Dados e Variáveis", "Dados/Considerados ", &PaneItems::dados, &T::dados},
    {nullptr, "Variáveis/Consideradas", &PaneItems::variaveis, &T::variaveis},
    {nullptr, "Graus de Liberdade", &PaneItems::grausLiberdade, &T::grausLiberdade},
    {nullptr, "Grau Fundamentação", &PaneItems::grauDados, &T::grauDados, Grade,
     &T::grauDadosImagem},
    {"Coeficientes", "Correlação", &PaneItems::correlacao, &T::correlacao, EquationList},
    {nullptr, "Determinação", &PaneItems::determinacao, &T::determinacao},
    {nullptr, "R2 Ajustado", &PaneItems::r2Ajustado, &T::r2Ajustado},
    {"Testes de Hipóteses", "F Calculado", &PaneItems::fCalculado, &T::fCalculado, FButton},
    {nullptr, "Significância Modelo", &PaneItems::significancia, &T::significancia},
    {nullptr, "Grau Fundamentação", &PaneItems::grauF, &T::grauF, Grade, &T::grauFImagem},
};

// What the linear-regression and non-linear panes end with.
const PaneRow kTestRows[] = {
    {nullptr, "D Calculado", &PaneItems::dCalculado, &T::dCalculado},
    {nullptr, "Durbin Watson", &PaneItems::durbinWatson, &T::durbinWatson},
    {"Normalidade dos Resíduos", nullptr, nullptr, nullptr, Normality},
    {"Diversos", "Desvio Padrão", &PaneItems::desvioPadrao, &T::desvioPadrao},
    {nullptr, "Outliers do Modelo", &PaneItems::outliers, &T::outliers},
    {nullptr, "Método de Cálculo", &PaneItems::metodo, &T::metodo},
};

// The counts the network and non-linear panes open with.
const PaneRow kCountRows[] = {
    {"Dados e Variáveis", "Dados ", &PaneItems::dados, &T::dados, ReadOnly},
    {nullptr, "Dados Considerados", &PaneItems::dadosConsiderados, &T::dadosConsiderados,
     ReadOnly},
    {nullptr, "Variáveis", &PaneItems::variaveis, &T::variaveis, ReadOnly},
    {nullptr, "Variáveis Consideradas", &PaneItems::variaveisConsideradas,
     &T::variaveisConsideradas, ReadOnly},
};

// Rows whose texts the formatter leaves empty are still laid out here, so the pane keeps its shape
// and shows blank values.
const PaneRow kRnaRows[] = {
    {"Coeficientes", "Correlação", &PaneItems::correlacao, &T::correlacao},
    {nullptr, "Determinação", &PaneItems::determinacao, &T::determinacao},
    {nullptr, "R2 Ajustado", &PaneItems::r2Ajustado, &T::r2Ajustado},
    {"Testes de Hipóteses", "F Calculado", &PaneItems::fCalculado, &T::fCalculado},
    {nullptr, "Significância Modelo", &PaneItems::significancia, &T::significancia},
    {"Normalidade dos Resíduos", nullptr, nullptr, nullptr, Normality},
    {"Diversos", "Desvio Padrão", &PaneItems::desvioPadrao, &T::desvioPadrao},
    {nullptr, "Variância", &PaneItems::variancia, &T::variancia},
    {nullptr, "Outliers do Modelo", &PaneItems::outliers, &T::outliers},
};

// The last category opened here stays open for the first rows of kTestRows, which follow in the
// pane.
const PaneRow kRnlRows[] = {
    {"Coeficientes", "Correlação", &PaneItems::correlacao, &T::correlacao},
    {nullptr, "Determinação", &PaneItems::determinacao, &T::determinacao, ReadOnly},
    {nullptr, "R2 Ajustado", &PaneItems::r2Ajustado, &T::r2Ajustado},
    {"Testes de Hipóteses", "F Calculado", &PaneItems::fCalculado, &T::fCalculado, FButton},
    {nullptr, "Significância Modelo", &PaneItems::significancia, &T::significancia},
};

// A pane's rows: the parts' rows in order.
using PaneTable = std::span<const std::span<const PaneRow>>;
// The order of the parts matters: kTestRows starts with rows that name no category, so it must
// follow a part that ends under "Testes de Hipóteses". Placed first, its "D Calculado" row would
// be added with a null category.
const std::span<const PaneRow> kRlPane[] = {kRlRows, kTestRows};
const std::span<const PaneRow> kRnaPane[] = {kCountRows, kRnaRows};
const std::span<const PaneRow> kRnlPane[] = {kCountRows, kRnlRows, kTestRows};

// Ownership of the new item passes to the grid; the returned pointer is only a reference to it.
PropertyGridItem* Add(PropertyGrid& grid, PropertyGridItem* category, const char* caption)
{
    return grid.AddChild(category, std::make_unique<PropertyGridItem>(QString::fromUtf8(caption)));
}

// Adds the row's category, if it opens one, and its items; returns the
// category the next row goes under.
PropertyGridItem* AddRow(PropertyGrid& grid, PaneItems& items, PropertyGridItem* category,
                         const PaneRow& row)
{
    if (row.category)
        category = grid.AddCategory(QString::fromUtf8(row.category));
    // One table row expands to three items here, and row.item and row.caption are null, so this
    // must return before they are used.
    if (row.format == Normality) {
        for (std::size_t i = 0; i < items.normalidade.size(); ++i)
            items.normalidade[i] = Add(grid, category, kNormalidade[i]);
        return category;
    }
    PropertyGridItem* item = Add(grid, category, row.caption);
    // Stores the pointer in the slot the row names; FillRow and the notification handler later
    // find the item through it.
    items.*row.item = item;
    // The formats left without action need nothing at build time: a grade gets its swatch on each
    // fill, and Normality has already returned.
    switch (row.format) {
    case ReadOnly: item->SetReadOnly(true); break;
    case EquationList: item->SetListOnly(true); break;
    case FButton: item->AddInplaceButton(QStringLiteral("...")); break;
    case Plain:
    case Grade:
    case Normality: break;
    }
    return category;
}

// Counterpart of AddRow: it reads the slots that AddRow wrote, so both have to treat a format
// alike.
void FillRow(PropertyGrid& grid, const PaneItems& items, const ResultsPaneTexts& texts,
             const PaneRow& row)
{
    if (row.format == Normality) {
        for (std::size_t i = 0; i < items.normalidade.size(); ++i)
            if (items.normalidade[i])
                items.normalidade[i]->SetValue(texts.normalidade[i]);
        return;
    }
    PropertyGridItem* item = items.*row.item;
    if (!item)
        return;
    // The old entries go first, otherwise each refill would append the equations again. With no
    // linear results the new list is empty and the item is left without choices.
    if (row.format == EquationList) {
        item->ClearConstraints();
        for (const QString& entry : texts.correlacaoLista)
            item->AddConstraint(entry, 0);
    }
    item->SetValue(texts.*row.value);
    // The index is -1 when there is no equation to show, and then the grid's selection is left
    // alone.
    if (row.format == EquationList && texts.correlacaoAtual >= 0)
        grid.SetSelectedItem(item);
    // An index of -1 yields an empty icon, so a grade shown for an earlier model does not linger.
    if (row.format == Grade)
        item->SetImage(ResultsPaneController::Swatch(texts.*row.image));
}

// The table's categories and items added to an empty grid, expanded.
void BuildPane(PropertyGrid& grid, PaneItems& items, PaneTable table)
{
    // Carried from row to row and across the parts of the table, which is how a row without a
    // category joins the one before it.
    PropertyGridItem* category = nullptr;
    for (std::span<const PaneRow> rows : table)
        for (const PaneRow& row : rows)
            category = AddRow(grid, items, category, row);
    // Done after all rows are in, in one sweep over the grid, so categories need not be remembered
    // while building.
    for (PropertyGridItem* item : grid.Items())
        if (item->IsCategory())
            grid.Expand(item);
}

// Must get the same table the pane was built with; the rows decide which items are written.
void FillPane(PropertyGrid& grid, const PaneItems& items, const ResultsPaneTexts& texts,
              PaneTable table)
{
    for (std::span<const PaneRow> rows : table)
        for (const PaneRow& row : rows)
            FillRow(grid, items, texts, row);
}

}  // namespace

ResultsPaneController::ResultsPaneController(DocumentSource currentDocument)
    : m_currentDocument(std::move(currentDocument))
{
    // Qt may not register resources linked from a static library by itself, so it is requested
    // explicitly.
    InitPaneResources();
}

QIcon ResultsPaneController::Swatch(int index)
{
    // The formatter uses -1 for no swatch, so an index outside 0 .. 4 is a normal input and gives
    // an empty icon.
    if (index < 0 || index > 4)
        return {};
    // This method is static and may run before any controller has been constructed, so it cannot
    // rely on the constructor's call.
    InitPaneResources();
    // Index 3, for example, loads ":/panes/swatch3.png".
    return QIcon(QStringLiteral(":/panes/swatch%1.png").arg(index));
}

void ResultsPaneController::BuildRl(PropertyGrid* grid)
{
    if (!grid)
        return;
    // The guarded pointer turns null when the grid is destroyed, and Refill then skips this pane
    // instead of using its dead items.
    m_gridRl = grid;
    BuildPane(*grid, m_rl, kRlPane);
}

void ResultsPaneController::BuildRna(PropertyGrid* grid)
{
    if (!grid)
        return;
    m_gridRna = grid;
    BuildPane(*grid, m_rna, kRnaPane);
}

void ResultsPaneController::BuildRnl(PropertyGrid* grid)
{
    if (!grid)
        return;
    m_gridRnl = grid;
    BuildPane(*grid, m_rnl, kRnlPane);
}

// Runs the whole update: document, cached counts, texts, grids. Without a document the formatter
// gets a null model and returns empty texts, which blanks the panes.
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
        // Text variables are what remains after the numeric ones: Nv = 10 and NvNum = 8 give 2.
        m_nNvTexto = rl.Nv - rl.NvNum;
        m_nNvConsid = rl.NvConsid;
        m_nNe = rl.Ne;
        m_nNeSelec = rl.NeSelec;
    }

    // Built anew on each refill, so a changed decimal separator takes effect the next time the
    // panes are filled.
    const ResultsPaneFormatter format(ResultsPaneFormatter::UserDecimal());

    if (m_gridRl) {
        // Kept in a variable because the two swatch indices are copied out after the fill; the
        // other panes have no grade rows and use a temporary.
        const ResultsPaneTexts t = format.Rl(modelo);
        FillPane(*m_gridRl, m_rl, t, kRlPane);
        m_grauDadosImagem = t.grauDadosImagem;
        m_grauFImagem = t.grauFImagem;
    }
    if (m_gridRna)
        FillPane(*m_gridRna, m_rna, format.Rna(modelo), kRnaPane);
    if (m_gridRnl)
        FillPane(*m_gridRnl, m_rnl, format.Rnl(modelo), kRnlPane);
}
