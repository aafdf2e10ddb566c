/*
 * Adds a column of computed values to a model by building a complete second record and row set,
 * then swapping them in. The inputs are checked first; the extended variable table then fixes the
 * new record's shape, the record's kept parts are copied, and the rows are built from that record
 * before any cells are transferred. All work that can fail happens on local objects inside one try
 * block, so the swap at the end is the only point where the caller's objects change.
 */
#include "core/formulas/ComputedVariable.h"

#include "core/modelrebuild/ModelRebuild.h"
#include "core/model/ModelChecks.h"
#include "core/model/VariableKind.h"

#include <new>
#include <stdexcept>

const wchar_t* const kResultadoNaoNumerico =
    L"O resultado da fórmula não é um número em %1 de %2 linhas (divisão por zero, logaritmo de zero ou de "
    L"número negativo, raiz de número negativo ou valor grande demais); nessas linhas a variável mostrará "
    L"\"Erro\". Deseja incluir a variável assim mesmo?";

Eigen::Index CountNotNumbers(const Eigen::VectorXd& values)
{
    return (!values.array().isFinite()).count();
}

const wchar_t* const kVariavelSemMemoria = L"Não foi possível criar a variável: memória insuficiente.";
const wchar_t* const kVariavelDadosInconsistentes
    = L"Não foi possível criar a variável: os dados do modelo não correspondem às suas variáveis.";

namespace {

// The numbers handed to the beforeStep hook, in the order the append takes its steps.
enum Step {
    kStepTable = 1,
    kStepRecord,
    kStepCopies,
    kStepRows,
    kStepPlan,
    kStepTransfer,
};

// Each call sits inside the append's try block, so a standard exception thrown by the hook ends in
// the same refusal as a real failure at that step.
void Before(const AppendHooks& hooks, int step)
{
    if (hooks.beforeStep)
        hooks.beforeStep(step);
}

// A negative count becomes 0; converted directly, it would turn into a huge unsigned number in the
// comparison with a container's size.
std::size_t Count(int n)
{
    return static_cast<std::size_t>(n > 0 ? n : 0);
}

// The variable table with one more entry, describing the new variable.
dadoVariaveis ExtendedTable(const dadoVariaveis& v, int nv, const std::wstring& name, const std::wstring& descr)
{
    dadoVariaveis t;
    t.Nome = v.Nome;
    t.Descricao = v.Descricao;
    t.Nome.push_back(name);
    t.Descricao.push_back(descr);
    // Pairs an integer column of the table with the value that the new last entry receives, so one
    // loop can extend them all.
    struct Column {
        Eigen::VectorXi dadoVariaveis::*member;
        int novo;
    };
    // Unitario and TransformacaoRL: 0, as the zero fill leaves them.
    for (const Column c : {Column{&dadoVariaveis::Crescimento, 1},
                           Column{&dadoVariaveis::Tipo, KindCode(VariableKind::Numeric)},
                           Column{&dadoVariaveis::Classificacao, 1}, Column{&dadoVariaveis::Continua, 1},
                           Column{&dadoVariaveis::Decimais, 2}, Column{&dadoVariaveis::Reserva, -1},
                           Column{&dadoVariaveis::Habilitada, 0}, Column{&dadoVariaveis::VarVinculada, -1},
                           Column{&dadoVariaveis::Unitario, 0}, Column{&dadoVariaveis::LarguraColuna, -1},
                           Column{&dadoVariaveis::TransformacaoRL, 0}}) {
        Eigen::VectorXi& para = t.*c.member;
        // Sizes the column to nv + 1 before the old entries are copied to the front, which keeps
        // their indexes; the source must hold exactly nv entries.
        para.setZero(nv + 1);
        para.head(nv) = v.*c.member;
        para(nv) = c.novo;
    }
    return t;
}

} // namespace

AppendResult AppendComputedVariable(dadoModelo& modelo, CDados_Ameldo& dados, const std::wstring& name,
                                    const std::wstring& descr, const Eigen::VectorXd& values, int neModelos,
                                    const AppendHooks& hooks)
{
    // This refers into modelo, so it stands for the old record only until the swap; all reads
    // through it come before that.
    const dadoRL& rl = modelo.m_RL;
    if (!ModelChecks::Data(modelo, dados).Ok() || values.size() != rl.Nd || neModelos < 0)
        return {false, kVariavelDadosInconsistentes};

    const int nv = rl.Nv;
    const int nvNum = rl.NvNum + 1;
    dadoModelo novo;
    CDados_Ameldo novosDados;
    try {
        Before(hooks, kStepTable);
        dadoVariaveis tabela = ExtendedTable(modelo.m_Variaveis, nv, name, descr);

        Before(hooks, kStepRecord);
        novo.Initialize(nv + 1, nvNum, rl.Nd, rl.NdProj, neModelos);
        novo.m_RL.NdConsid = rl.NdConsid;
        // Counted while tabela still holds its columns, as it is moved into the record further
        // down. The new entry has Habilitada 0 and adds nothing to the count.
        novo.m_RL.NvConsid
            = static_cast<int>(((tabela.Tipo.array() != KindCode(VariableKind::Text))
                                && (tabela.Habilitada.array() != 0)).count());

        // What the record keeps of the old one: identification and password,
        // the page set-up, the search options and the dependent (a new,
        // disabled variable changes none of them; it goes last, so every
        // index stays), and the parts a record assignment leaves in place.
        Before(hooks, kStepCopies);
        novo.m_Ident = modelo.m_Ident;
        novo.m_Senha = modelo.m_Senha;
        novo.m_Pagina = modelo.m_Pagina;
        novo.m_Opcoes = modelo.m_Opcoes;
        novo.m_RL.VarDep = rl.VarDep;
        novo.m_Variaveis = std::move(tabela);
        novo.m_Coeficientes = modelo.m_Coeficientes;
        novo.m_BlocoReserva = modelo.m_BlocoReserva;
        for (int k = 0; k < 4; ++k)
            novo.m_IntsReserva[k] = modelo.m_IntsReserva[k];
        novo.m_RNA = modelo.m_RNA;
        novo.m_DEA = modelo.m_DEA;

        Before(hooks, kStepRows);
        BuildRows(novo, novosDados);
        // values holds rl.Nd entries, so this match also keeps the index of the last transfer loop
        // within it.
        if (novosDados.m_Linhas.size() != Count(rl.Nd) || novosDados.m_LinhasProj.size() != Count(rl.NdProj))
            return {false, kVariavelDadosInconsistentes};

        // Where each old variable's cells go in the new rows.
        Before(hooks, kStepPlan);
        std::vector<CellCopy> cells;
        int t = 0;
        for (int i = 0; i < nv; ++i) {
            // Text cells are renumbered in variable order while numeric cells keep their position:
            // with the kinds text, numeric, text, the two text cells go to 0 and 1.
            if (IsTextCode(modelo.m_Variaveis.Tipo(i)))
                cells.push_back(CellCopy{true, modelo.GetTextVarPos(i), t++});
            else {
                const int n = modelo.GetNumericVarPos(i);
                cells.push_back(CellCopy{false, n, n});
            }
        }

        Before(hooks, kStepTransfer);
        // The new variable is the last numeric one: with two numeric variables before it, nvNum is
        // 3 and its cell is at position 2.
        const int posicaoNova = nvNum - 1;
        CopyRows(dados, novosDados, cells);
        for (std::size_t k = 0; k < novosDados.m_Linhas.size(); ++k)
            novosDados.m_Linhas[k]->m_Valores(posicaoNova) = values(static_cast<Eigen::Index>(k));
    } catch (const std::bad_alloc&) {
        // This handler must stay ahead of the next one, because std::bad_alloc derives from
        // std::exception and would otherwise get the message about inconsistent data.
        return {false, kVariavelSemMemoria};
    } catch (const std::exception&) {
        return {false, kVariavelDadosInconsistentes};
    }

    // The hand-over: nothing below allocates or throws. The data set keeps
    // its record, its DEA scores and its bagged weights; the scores go only
    // when the record says DEA is not calculated.
    modelo.Swap(novo);
    // The old rows end up in novosDados and are released with it on return.
    dados.m_Linhas.swap(novosDados.m_Linhas);
    dados.m_LinhasProj.swap(novosDados.m_LinhasProj);
    // modelo already holds the new record here, but its m_DEA was copied from the old one, so the
    // flag is unchanged.
    if (modelo.m_DEA.Calculado == 0) {
        dados.m_EficienciaDEA.CleanUp();
        dados.m_EficienciaDEA2.CleanUp();
    }
    return {true, {}};
}
