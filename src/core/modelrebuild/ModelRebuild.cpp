#include "core/modelrebuild/ModelRebuild.h"

#include "core/model/ModelChecks.h"
#include "core/model/VariableKind.h"

#include <cstddef>
#include <memory>
#include <stdexcept>

const char* const kListaVariaveisInconsistente
    = "A lista de variáveis do modelo é inconsistente; nada foi alterado.";

namespace {

// The search's capacity a rebuilt model keeps; a fresh record has none, and
// a search with none cannot run.
constexpr int kNeModelosPadrao = 200;
constexpr int kNeModelosMaximo = 10000;

bool TableHasSize(const dadoVariaveis& v, std::size_t nv)
{
    const auto n = static_cast<Eigen::Index>(nv);
    if (v.Descricao.size() != nv)
        return false;
    for (const Eigen::VectorXi* column :
         {&v.Crescimento, &v.Tipo, &v.Classificacao, &v.Continua, &v.Decimais, &v.Reserva,
          &v.Habilitada, &v.VarVinculada, &v.Unitario, &v.LarguraColuna, &v.TransformacaoRL})
        if (column->size() != n)
            return false;
    return true;
}

void CopyPassword(dadoSenha& target, const dadoSenha& source)
{
    target.m_Texto = source.m_Texto;
    target.m_bProtegido = source.m_bProtegido;
    target.m_Tipo = source.m_Tipo;
    target.m_bLiberado = source.m_bLiberado;
}


// Works out every copy before anything changes, so that a list that does
// not fit the old model changes nothing. False when it does not fit.
bool PlanCopies(const dadoModelo& old, const CDados_Ameldo& data, const dadoModelo& novo,
                const PropertySheetResult& result, std::vector<CellCopy>& copias)
{
    const dadoRL& rl = old.m_RL;
    if (!ModelChecks::Data(old, data).Ok())
        return false;

    int textosAntes = 0;
    for (std::size_t k = 0; k < result.lista.size(); ++k) {
        const auto [tipoEntrada, antigo] = result.lista[k];
        const bool novoTexto = IsTextCode(result.variaveis.Tipo(static_cast<Eigen::Index>(k)));
        if (tipoEntrada == 2) {
            if (antigo < 0 || antigo >= rl.Nv)
                return false;
            const bool antigoTexto = IsTextCode(old.m_Variaveis.Tipo(antigo));
            // A variable whose type changed has no old cell of its new type:
            // its new cells keep what the rows were built with.
            if (novoTexto == antigoTexto) {
                CellCopy c;
                c.texto = novoTexto;
                c.origem = novoTexto ? old.GetTextVarPos(antigo) : old.GetNumericVarPos(antigo);
                c.destino = novoTexto ? textosAntes
                                      : novo.GetNumericVarPos(static_cast<int>(k));
                if (c.origem < 0 || c.destino < 0)
                    return false;
                copias.push_back(c);
            }
        }
        if (novoTexto)
            ++textosAntes;
    }

    // Every old row must hold the cells read from it.
    auto fits = [&copias](const Eigen::VectorXd& valores, const std::vector<std::wstring>& textos) {
        for (const CellCopy& c : copias) {
            if (c.texto ? static_cast<std::size_t>(c.origem) >= textos.size()
                        : c.origem >= valores.size())
                return false;
        }
        return true;
    };
    for (const auto& linha : data.m_Linhas)
        if (!linha || !fits(linha->m_Valores, linha->m_Textos))
            return false;
    for (const auto& linha : data.m_LinhasProj)
        if (!linha || !fits(linha->m_Valores, linha->m_Textos))
            return false;
    return true;
}

template <class Linha>
void CopyCells(const Linha& de, Linha& para, const std::vector<CellCopy>& copias)
{
    for (const CellCopy& c : copias) {
        if (c.texto)
            para.m_Textos.at(static_cast<std::size_t>(c.destino))
                = de.m_Textos.at(static_cast<std::size_t>(c.origem));
        else
            para.m_Valores(c.destino) = de.m_Valores(c.origem);
    }
}

} // namespace

// SetModelo builds nothing for a model without data rows, whose rows to
// project must still follow it (otherwise NdProj would count rows that no
// longer exist).
void BuildRows(dadoModelo& novo, CDados_Ameldo& dados)
{
    if (dados.SetModelo(&novo, true, true) != 0)
        return;
    dados.m_pModelo = &novo;
    dados.ResetProjectionRows(novo.m_RL.NdProj);
}

void CopyRows(const CDados_Ameldo& de, CDados_Ameldo& para, const std::vector<CellCopy>& cells)
{
    for (std::size_t r = 0; r < para.m_Linhas.size(); ++r) {
        const dadoLinha& origem = *de.m_Linhas[r];
        dadoLinha& destino = *para.m_Linhas[r];
        CopyCells(origem, destino, cells);
        destino.m_bNaoConsiderado = origem.m_bNaoConsiderado;
        destino.m_bReservaA = origem.m_bReservaA;
        destino.m_bReservaB = origem.m_bReservaB;
        destino.m_bMarcado = origem.m_bMarcado;
    }
    for (std::size_t r = 0; r < para.m_LinhasProj.size(); ++r)
        CopyCells(*de.m_LinhasProj[r], *para.m_LinhasProj[r], cells);
}

bool ApplyModelProperties(dadoModelo& model, CDados_Ameldo& data,
                          const PropertySheetResult& result, std::string& error)
{
    if (result.lista.empty()) {
        model.m_Ident = result.ident;
        model.m_Variaveis = result.variaveis;
        CopyPassword(model.m_Senha, result.senha);
        return true;
    }

    const std::size_t nv = result.variaveis.Nome.size();
    if (result.lista.size() != nv || !TableHasSize(result.variaveis, nv)) {
        error = kListaVariaveisInconsistente;
        return false;
    }
    int nvNum = 0;
    for (Eigen::Index k = 0; k < static_cast<Eigen::Index>(nv); ++k)
        if (!IsTextCode(result.variaveis.Tipo(k)))
            ++nvNum;

    const dadoRL& rlAntigo = model.m_RL;
    dadoModelo novo;
    std::vector<CellCopy> copias;
    try {
        novo.Initialize(static_cast<int>(nv), nvNum, rlAntigo.Nd, rlAntigo.NdProj, 0);
        novo.m_RL.NdConsid = rlAntigo.NdConsid;
        novo.m_Ident = result.ident;
        novo.m_Variaveis = result.variaveis;
        CopyPassword(novo.m_Senha, result.senha);
        if (!PlanCopies(model, data, novo, result, copias)) {
            error = kListaVariaveisInconsistente;
            return false;
        }
    } catch (const std::exception&) {
        // Negative counts or tables shorter than their counts.
        error = kListaVariaveisInconsistente;
        return false;
    }

    CDados_Ameldo novosDados;
    BuildRows(novo, novosDados);
    CopyRows(data, novosDados, copias);

    const int neModelos = model.m_Opcoes.neModelos;
    data.DeleteRows(true, true);
    model.Assign(novo);
    model.m_RL.Calculado = 0;
    model.m_DEA.Calculado = 0;
    model.m_RNA.Calculado = 0;
    model.m_RNL.Calculado = 0;
    // Kept numeric variables may be disabled: the builders require the
    // enabled count to match the table.
    int habilitadas = 0;
    for (Eigen::Index k = 0; k < static_cast<Eigen::Index>(nv); ++k)
        if (!IsTextCode(result.variaveis.Tipo(k)) && result.variaveis.Habilitada(k) != 0)
            ++habilitadas;
    model.m_RL.NvConsid = habilitadas;
    model.m_Opcoes.neModelos
        = neModelos >= 1 && neModelos <= kNeModelosMaximo ? neModelos : kNeModelosPadrao;
    // The rows change owner; the data set stays bound to its own record.
    data.CopyFrom(novosDados);
    data.m_pModelo = &model;

    CopyPassword(model.m_Senha, result.senha);
    return true;
}
