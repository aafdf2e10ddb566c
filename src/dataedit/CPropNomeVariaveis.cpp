/*
 * Lets the user put together a model's list of variable names, with a grid of catalogue templates
 * to pick from, and turns that list into the sheet's variable table. Each list row carries an
 * ItemLista, an origin and an index, which says whether the name came from the catalogue, from the
 * model or is new. PreencherGrade sorts the templates of the model's area into stores, one per
 * typology, and ShowStore displays one of them. Edits raise m_bAlterado and stay in the list until
 * OnApply or OnWizardNext calls AtualizarVariaveis.
 */
#include "dataedit/CPropNomeVariaveis.h"

#include "dataedit/CCustomEditListBox.h"
#include "dataedit/CExtPropertyGridCtrlVar.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CortarNomes.h"
#include "core/dataedit/RebuildVariableTable.h"
#include "kit/CProperty_String.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "core/model/VariableKind.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace {

constexpr quint16 kMsgMinimo = 216;
constexpr quint16 kFmtLista = 227;
constexpr quint16 kCatNumerica = 238;
constexpr quint16 kCatTexto = 239;
constexpr quint16 kClassNumerica = 246;
constexpr quint16 kClassTexto = 319;
constexpr quint16 kMsgMaximo = 346;

// The text fields a new model starts with when its typology offers them,
// in the order they are looked for on each template row.
constexpr std::size_t kNumCampos = 5;
const std::array<QString, kNumCampos> kCamposTexto{
    QStringLiteral("Endereço"), QStringLiteral("Complemento"), QStringLiteral("Bairro"),
    QStringLiteral("Informante"), QStringLiteral("Telefone do informante")};

}  // namespace

CPropNomeVariaveis::CPropNomeVariaveis(QWidget* parent)
    : ModelSheetPage(parent), m_wndLista(new CCustomEditListBox(this)),
      m_cboTipologias(new QComboBox(this)), m_wndGrade(new CExtPropertyGridCtrlVar(this))
{
    setWindowTitle(QStringLiteral("Variáveis do modelo"));
    m_cboTipologias->setObjectName(QStringLiteral("tipologias"));

    auto* grade = new QVBoxLayout;
    grade->setSpacing(2);
    grade->addWidget(m_cboTipologias);
    grade->addWidget(m_wndGrade, 1);
    auto* row = new QHBoxLayout(this);
    // The two numbers are stretch factors: the list takes 141 parts of the free width and the grid
    // 164.
    row->addWidget(m_wndLista, 141);
    row->addLayout(grade, 164);

    m_wndGrade->ShowToolBar(true);
    m_wndGrade->ShowHelp(true);

    connect(m_wndLista, &CCustomEditListBox::Command, this, &CPropNomeVariaveis::OnCommand);
    // The grid's add request is passed on as a command, so it meets the same limit check and
    // change mark as the list's own commands.
    connect(m_wndGrade, &CExtPropertyGridCtrlVar::IncluirVariaveis, this,
            [this] { OnCommand(CExtPropertyGridCtrlVar::kIncluir); });
    // This signal also fires when code changes the combo, which is why PreencherGrade blocks it
    // while the stores are being rebuilt.
    connect(m_cboTipologias, &QComboBox::currentIndexChanged, this, &CPropNomeVariaveis::ShowStore);
}

CPropNomeVariaveis::~CPropNomeVariaveis() = default;

bool CPropNomeVariaveis::OnInitDialog()
{
    if (!m_pSheet)
        return false;
    const bool wizard = IsWizard();
    m_nNumVariaveis = 0;
    // The wizard starts from -1, an area that differs from a chosen one, so the unforced
    // PreencherGrade below fills the grid. With an existing model m_nArea already equals the
    // sheet's area, and the fill has to be forced.
    if (wizard) {
        m_nArea = -1;
    } else {
        // Copies from the moment the page was opened; the table copy goes into every later rebuild
        // next to the sheet's current table.
        m_IdentOriginal = m_pSheet->m_Ident;
        m_VariaveisOriginal = m_pSheet->m_Variaveis;
        m_nArea = m_IdentOriginal.m_AreaConcentracao;
    }

    m_strCatNumerica = StringTable::Get(kCatNumerica);
    m_strCatTexto = StringTable::Get(kCatTexto);
    const QStringList numericas = CortarNomes(StringTable::Get(kClassNumerica));
    m_vClassNumerica.assign(numericas.begin(), numericas.end());
    const QStringList textos = CortarNomes(StringTable::Get(kClassTexto));
    m_vClassTexto.assign(textos.begin(), textos.end());

    m_strFmtLista = StringTable::Get(kFmtLista);
    // The list gets the address of the counter, which this page itself only sets to 0 and then
    // reads for its minimum and maximum, so the link must stand before the first AddItem.
    m_wndLista->m_pnContador = &m_nNumVariaveis;
    m_wndLista->m_pszFormato = &m_strFmtLista;
    m_wndLista->m_bSubindo = false;
    m_wndLista->m_bDescendo = false;
    m_wndLista->UpdateCaption();

    // The grid comes before the list because CarregarCamposTexto picks its names from the rows the
    // grid shows.
    PreencherGrade(!wizard);
    if (wizard)
        CarregarCamposTexto();
    else
        CarregarVariaveisModelo();
    return true;
}

bool CPropNomeVariaveis::OnSetActive()
{
    // Refills only when the identification page has changed the area since the last fill;
    // otherwise the typology the user picked in the combo stays on show.
    PreencherGrade(false);
    return true;
}

bool CPropNomeVariaveis::OnKillActive()
{
    // An open name edit is closed first, so that a rename it may still report through OnCommand
    // counts before m_bAlterado is read.
    m_wndLista->CommitEdit();
    if (m_bAlterado) {
        // Cancel means staying on the page: it returns false and leaves both the list and the
        // change mark as they are.
        if (Prompt().Message(QStringLiteral("Deseja salvar as alterações ?"),
                             UserPrompt::Icon::Question,
                             UserPrompt::Buttons::OkCancel) != UserPrompt::Answer::Ok)
            return false;
        OnApply();
    }
    return true;
}

bool CPropNomeVariaveis::OnApply()
{
    m_wndLista->CommitEdit();
    // Without changes the table is left alone, so its generation count does not grow and other
    // pages need not read it again.
    if (!m_bAlterado)
        return true;
    if (m_nNumVariaveis < 2) {
        Prompt().Message(StringTable::Get(kMsgMinimo), UserPrompt::Icon::Information,
                         UserPrompt::Buttons::Ok);
        return false;
    }
    AtualizarVariaveis();
    if (m_pSheet)
        m_pSheet->m_ItensLista = m_wndLista->m_vItens;
    // The mark is raised even though the table is now written: this also runs when the page is
    // merely left, and "Aplicar" should then stay enabled. ApplyPages clears the marks once all
    // visited pages have agreed.
    SetModified(true);
    m_bAlterado = false;
    return true;
}

int CPropNomeVariaveis::OnWizardNext()
{
    m_wndLista->CommitEdit();
    if (m_nNumVariaveis < 2) {
        Prompt().Message(StringTable::Get(kMsgMinimo), UserPrompt::Icon::Information,
                         UserPrompt::Buttons::Ok);
        return -1;
    }
    // Rebuilt whether or not anything was edited, so the types page that follows finds a table
    // matching the list.
    AtualizarVariaveis();
    return 0;
}

void CPropNomeVariaveis::AtualizarVariaveis()
{
    if (!m_pSheet)
        return;
    std::vector<EntradaLista> lista;
    // Row i of the list and entry i of m_vItens describe the same variable; a move or removal has
    // to change both together.
    for (int i = 0; i < m_wndLista->GetCount(); ++i)
        lista.push_back({m_wndLista->GetItemText(i).toStdWString(),
                         m_wndLista->m_vItens[static_cast<std::size_t>(i)]});
    std::vector<ModeloVariavel> modelos;
    // The whole catalogue goes in, in its own order and not just the area's templates, because a
    // catalogue item's index is a position in m_vVariaveis.
    if (m_pListaVariaveis)
        for (const itemVariavel& v : m_pListaVariaveis->m_vVariaveis)
            modelos.push_back({v.m_Descricao, v.m_Tipo, v.m_Classificacao, v.m_Decimais,
                               v.m_Coluna6, v.m_Continua, v.m_LarguraColuna});

    // The result is built in locals because the sheet's current table and origins are inputs of
    // the same call; they are replaced only after it returns.
    dadoVariaveis tabela;
    std::vector<int> origens;
    RebuildVariableTable(lista, modelos, m_VariaveisOriginal, m_pSheet->m_Variaveis,
                         m_pSheet->m_vOrigemVariaveis, tabela, origens);
    m_pSheet->m_Variaveis = std::move(tabela);
    m_pSheet->m_vOrigemVariaveis = std::move(origens);
    ++m_pSheet->m_nGeracaoVariaveis;
}

void CPropNomeVariaveis::PreencherGrade(bool force)
{
    if (!m_pSheet)
        return;
    const dadoIdent& ident = m_pSheet->m_Ident;
    if (m_nArea == ident.m_AreaConcentracao && !force)
        return;

    {
        const QSignalBlocker block(m_cboTipologias);
        m_cboTipologias->clear();
    }
    m_vStores.clear();
    m_nNumTipologias =
        m_pListaVariaveis ? static_cast<int>(m_pListaVariaveis->m_vTipologias.size()) : 0;
    m_nTipologia = ident.m_Tipologia;
    m_nTipologiaSel = ident.m_Tipologia;
    m_nArea = ident.m_AreaConcentracao;

    if (m_pListaVariaveis) {
        const QSignalBlocker block(m_cboTipologias);
        for (const itemLista& tipologia : m_pListaVariaveis->m_vTipologias) {
            if (tipologia.m_Area != m_nArea)
                continue;
            // A store and its combo entry are added together, so the combo's index also addresses
            // m_vStores in ShowStore.
            m_vStores.push_back({tipologia.m_Codigo, {}, {}});
            m_cboTipologias->addItem(QString::fromStdWString(tipologia.m_Texto),
                                     tipologia.m_Codigo);
        }
    }
    m_nNumStores = m_cboTipologias->count();

    if (m_pListaVariaveis && !m_vStores.empty()) {
        const auto& modelos = m_pListaVariaveis->m_vVariaveis;
        for (std::size_t j = 0; j < modelos.size(); ++j) {
            const itemVariavel& v = modelos[j];
            if (v.m_Lista != m_nArea)
                continue;
            // A template whose typology has no store in this area falls into the first one: with
            // stores for codes 4 and 7, a template of typology 9 is listed under 4.
            Store* store = &m_vStores.front();
            for (Store& s : m_vStores) {
                if (s.codigo == v.m_Tipologia) {
                    store = &s;
                    break;
                }
            }
            (IsTextCode(v.m_Tipo) ? store->texto : store->numerica).push_back(static_cast<int>(j));
        }
    }

    // Gives -1 when the area does not offer the model's typology; the combo then shows no
    // selection and ShowStore(-1) leaves the grid empty.
    const int selecionada = m_cboTipologias->findData(m_nTipologiaSel);
    {
        const QSignalBlocker block(m_cboTipologias);
        m_cboTipologias->setCurrentIndex(selecionada);
    }
    // Called directly because the signal is blocked above, and would not fire anyway if the index
    // stayed the same.
    ShowStore(selecionada);
}

QString CPropNomeVariaveis::ValorClassificacao(int tipo, int codigo) const
{
    const bool texto = IsTextCode(tipo);
    const std::vector<QString>& nomes = texto ? m_vClassTexto : m_vClassNumerica;
    // Text classification codes count from 8 and numeric ones from 1: text code 9 gives position
    // 1, the second text name, and numeric code 3 gives position 2. A code outside the names
    // yields an empty string.
    const int pos = texto ? codigo - 8 : codigo - 1;
    return pos >= 0 && static_cast<std::size_t>(pos) < nomes.size()
               ? nomes[static_cast<std::size_t>(pos)]
               : QString();
}

void CPropNomeVariaveis::ShowStore(int index)
{
    m_wndGrade->ResetContent();
    // These pointers refer to rows of the previous content, so they are cleared with it;
    // CarregarCamposTexto takes a null category as nothing to read.
    m_pCatTexto = nullptr;
    m_pCatNumerica = nullptr;
    m_pPropAtual = nullptr;
    m_pPrimeiraProp = nullptr;
    if (index >= 0 && static_cast<std::size_t>(index) < m_vStores.size() && m_pListaVariaveis) {
        const Store& store = m_vStores[static_cast<std::size_t>(index)];
        m_pCatTexto = m_wndGrade->AddCategory(m_strCatTexto);
        m_pCatNumerica = m_wndGrade->AddCategory(m_strCatNumerica);
        for (PropertyGridItem* categoria : {m_pCatTexto, m_pCatNumerica}) {
            for (int j : categoria == m_pCatTexto ? store.texto : store.numerica) {
                const itemVariavel& v =
                    m_pListaVariaveis->m_vVariaveis[static_cast<std::size_t>(j)];
                auto prop = std::make_unique<CProperty_String>(
                    QString::fromStdWString(v.m_Nome), QString::fromStdWString(v.m_Descricao),
                    ValorClassificacao(v.m_Tipo, v.m_Classificacao));
                // The grid only shows the templates: nothing typed in it
                // could change the catalogue.
                prop->SetReadOnly(true);
                prop->ValueActiveFromDefault();
                // The row remembers the template's position in the catalogue, which becomes the
                // list item's index when the template is added.
                prop->SetData(j);
                m_pPropAtual = m_wndGrade->AddChild(categoria, std::move(prop));
                if (!m_pPrimeiraProp)
                    m_pPrimeiraProp = m_pPropAtual;
            }
        }
        if (m_pPrimeiraProp)
            m_wndGrade->SetSelectedItem(m_pPrimeiraProp);
    }
    // Room for every template's name and kind ("Endereço", "Dormitórios",
    // "Qualitativa (Códigos Alocados)" read cut); the page grows with it.
    m_wndGrade->setMinimumWidth(m_wndGrade->WidthNeed());
    m_wndGrade->ApplyProportion();
    m_wndGrade->UpdateCommands();
}

void CPropNomeVariaveis::CarregarCamposTexto()
{
    if (m_wndLista->GetCount() > 0)
        return;
    // Each field is taken once, even if several rows bear its caption. The names enter the list in
    // the order of the grid's rows, not in that of kCamposTexto.
    std::array<bool, kNumCampos> incluido{};
    for (PropertyGridItem* categoria : {m_pCatTexto, m_pCatNumerica}) {
        if (!categoria)
            continue;
        for (PropertyGridItem* row : categoria->Children()) {
            for (std::size_t n = 0; n < kNumCampos; ++n) {
                if (!incluido[n] && row->GetCaption() == kCamposTexto[n]) {
                    const ItemLista item{ORIGEM_CATALOGO, static_cast<int>(row->GetData())};
                    m_wndLista->AddItem(row->GetCaption(), &item);
                    incluido[n] = true;
                    break;
                }
            }
        }
    }
    // Suggested names count as a change, as the sheet's table does not hold them yet.
    if (m_wndLista->GetCount() > 0)
        m_bAlterado = true;
}

void CPropNomeVariaveis::CarregarVariaveisModelo()
{
    if (!m_pSheet)
        return;
    const std::vector<std::wstring>& nomes = m_pSheet->m_Variaveis.Nome;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        // The index is the variable's position in the sheet's table at loading time, which ties
        // the row to its old entry even after it is renamed or moved.
        const ItemLista item{ORIGEM_MODELO, static_cast<int>(i)};
        m_wndLista->AddItem(QString::fromStdWString(nomes[i]), &item);
    }
}

bool CPropNomeVariaveis::Cheia()
{
    // Besides answering, a full list shows the message, so callers just return.
    if (m_nNumVariaveis < kMaxVariaveis)
        return false;
    Prompt().Message(StringTable::Get(kMsgMaximo).arg(kMaxVariaveis), UserPrompt::Icon::Information,
                     UserPrompt::Buttons::Ok);
    return true;
}

void CPropNomeVariaveis::Incluir(const QString& nome, int origem, int indice)
{
    if (Cheia())
        return;
    const ItemLista item{origem, indice};
    m_wndLista->AddItem(nome, &item);
    Alterado();
}

void CPropNomeVariaveis::Alterado()
{
    m_bAlterado = true;
    // The sheet's "Aplicar" follows what the user changed.
    SetModified(true);
}

void CPropNomeVariaveis::OnCommand(int id)
{
    switch (id) {
    case CExtPropertyGridCtrlVar::kIncluir: {
        // Checked before the template is looked up, so a full list is reported even with no
        // template focused. Incluir checks again for the commands that go to it directly.
        if (Cheia())
            return;
        const PropertyGridItem* modelo = m_wndGrade->FocusedTemplate();
        if (!modelo)
            return;
        Incluir(modelo->GetCaption(), ORIGEM_CATALOGO, static_cast<int>(modelo->GetData()));
        break;
    }
    case CCustomEditListBox::kNovaVarTexto:
        // A new variable has no template or model entry behind it, hence the index -1; the origin
        // alone tells text from numeric.
        Incluir(QStringLiteral("varTexto"), ORIGEM_NOVA_TEXTO, -1);
        break;
    case CCustomEditListBox::kNovaVarNumerica:
        Incluir(QStringLiteral("varNum"), ORIGEM_NOVA_NUMERICA, -1);
        break;
    case CCustomEditListBox::kExcluir:
    case CCustomEditListBox::kSubir:
    case CCustomEditListBox::kDescer:
    case CCustomEditListBox::kRenomear:
        // For removing, moving and renaming, the page does nothing to the list here and only
        // records that it changed.
        Alterado();
        break;
    default:
        break;
    }
}
