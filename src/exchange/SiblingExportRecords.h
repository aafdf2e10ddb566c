#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/SiblingExportModel.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

// The fields the Velkor and Tessaryn records share by name, filled from a
// model the exports have checked (sibling_export::ReadSource). What differs
// between the products is passed in.
namespace sibling_export {

struct ProductRules {
    // The file's typology: the model's, or one less where the file counts
    // from one less (the import adds the one back).
    int typologyOffset = 0;
    // Largest file index the Durbin-Watson variable may take.
    int maxDurbinWatsonVariable = 0;
    // Without a numeric link the file holds -1 (true) or is left 0.
    bool noLinkIsMinusOne = true;
    // The dependent variable's growth: 0.0 (true) or its row's value.
    bool dependentGrowthZero = true;
};

template <class Header>
void SetIdentification(Header& h, const dadoModelo& model, const ProductRules& rules)
{
    const dadoIdent& id = model.m_Ident;
    h.Autor = id.m_Autor;
    h.DataCriacao = id.m_DataCriacao;
    h.Descricao = id.m_Descricao;
    h.NomeModelo = id.m_Nome;
    // Wraps rather than overflow at the int bounds.
    h.Tipologia = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(id.m_Tipologia) + static_cast<std::uint32_t>(rules.typologyOffset));
    h.Protegido = model.m_Senha.m_bProtegido ? 1 : 0;
    if (model.m_Senha.m_bProtegido) {
        h.Senha = model.m_Senha.m_Texto;
        h.TipoSenha = model.m_Senha.m_Tipo;
    }
}

template <class Header>
void SetCountsAndOptions(Header& h, const dadoModelo& model, const Source& s, const ProductRules& rules)
{
    const dadoRL& rl = model.m_RL;
    h.Nd = rl.Nd;
    h.NdConsid = rl.NdConsid;
    h.NvNum = rl.NvNum;
    h.NdProj = rl.NdProj;
    h.NdValid = rl.NdValid;
    h.Calculado = rl.Calculado;
    h.NeSelec = rl.NeSelec;
    h.Ne = s.ne;
    h.VarDep = model.GetNumericVarPos(rl.VarDep);

    const DurbinWatson dw = DurbinWatsonOf(model, rules.maxDurbinWatsonVariable);
    h.VarDW = dw.fileVariable;
    if (dw.writeEntry)
        h.DW(std::size_t(rl.NvNum - 1), std::size_t(dw.column)) = dw.value;

    const int link = LinkedFileVariable(model);
    if (link >= 0 || rules.noLinkIsMinusOne)
        h.VarVinculada = link;
    h.Unitario = model.m_Variaveis.Unitario[rl.VarDep] != 0 ? 1 : 0;

    const dadoOpcoes& o = model.m_Opcoes;
    h.OpcaoByte2 = 0;
    h.OpcaoBusca = o.nOpcao2;
    h.Metodo = o.Metodo;
    h.OpcaoByte = o.bOpcao3 ? 1 : 0;
    h.SeleMod = o.SeleMod ? 1 : 0;
    h.MQ_MV = o.MQ_MV ? 1 : 0;
    for (std::size_t k = 0; k < h.Transformacoes.size(); ++k)
        h.Transformacoes[k] = o.transf[k] ? 1 : 0;
}

template <class Header>
void SetEquations(Header& h, const dadoModelo& model, const Source& s)
{
    const dadoRL& rl = model.m_RL;
    for (int e = 0; e < s.ne; ++e) {
        const auto es = std::size_t(e);
        for (int k = 0; k < 3; ++k)
            h.Normalidade(std::size_t(k), es) = TruncatedToInt(rl.Normalidade(k, e));
        h.CodigoEquacao[es] = rl.nOutliers[e];
        h.CorrRegressao[es] = rl.CorrReg(e, 0);
        h.CorrEstimativa[es] = rl.CorrEst(e, 0);
        h.DesvioRegressao[es] = rl.DPReg(e, 0);
        h.DesvioEstimativa[es] = rl.DPEst(e, 0);
        h.F[es] = rl.FCalc(e, 0);
        h.ResultadoEquacao[es] = rl.ProbF(e, 0);
    }
}

// Names, flags, classes and, for an enabled variable of a calculated model,
// its equation results: EQ by its enabled position, b, t, stdt and crescEst
// by its coefficient row (the inverse of the import's rule).
template <class Header>
void SetVariables(Header& h, const dadoModelo& model, const Source& s, const ProductRules& rules)
{
    const dadoVariaveis& v = model.m_Variaveis;
    const dadoRL& rl = model.m_RL;
    for (std::size_t j = 0; j < s.numericVars.size(); ++j) {
        const int var = s.numericVars[j];
        h.Habilitada[j] = v.Habilitada[var];
        h.Crescimento[j] = v.Crescimento[var];
        h.Decimais[j] = v.Decimais[var];
        h.Classe[j] = SiblingClass(v.Classificacao[var]);
        h.LarguraVar[j] = 1134;
        h.LarguraVarImpressao[j] = 1134;
        h.NomeVar[j] = v.Nome[std::size_t(var)];
        h.DescricaoVar[j] = v.Descricao[std::size_t(var)];
        if (!s.calculated || v.Habilitada[var] == 0)
            continue;
        const int pos = model.GetEnabledVarPos(var);
        const int row = CoefficientRow(model, var);
        const bool growthZero = rules.dependentGrowthZero && var == rl.VarDep;
        for (int e = 0; e < s.ne; ++e) {
            const auto es = std::size_t(e);
            h.Transf(j, es) = rl.EQ(pos, e);
            h.T(j, es) = rl.t(row, e);
            h.Coeficiente(j, es) = rl.b(row, e);
            h.Stdt(j, es) = rl.stdt(row, e);
            h.CrescEst(j, es) = growthZero ? 0.0 : rl.crescEst(row, e) * 100.0;
        }
    }
}

// One record per data row: mapped texts, flags, values, colours and the
// residuals of the considered rows in data order (0.0 for the others).
template <class Row>
std::vector<Row> BuildRows(const CDados_Ameldo& data, const Source& s, const std::array<std::int32_t, 6>& mapping)
{
    std::vector<Row> rows(data.m_Linhas.size());
    int c = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const dadoLinha& line = *data.m_Linhas[i];
        Row& r = rows[i];
        std::wstring* fields[] = {&r.Endereco, &r.Complemento, &r.Bairro, &r.Informante, &r.Telefone, &r.Texto6};
        for (std::size_t m = 0; m < mapping.size(); ++m)
            *fields[m] = MappedText(line.m_Textos, mapping[m], s.textCount);
        r.NaoConsiderado = line.m_bNaoConsiderado ? 1 : 0;
        r.Marcado = line.m_bMarcado ? 1 : 0;
        for (int j = 0; j < s.nvNum; ++j) {
            const auto js = std::size_t(j);
            r.Valores[js] = line.m_Valores[j];
            r.CorTexto[js] = kTextColour;
            r.CorFundo[js] = kBackgroundColour;
        }
        if (line.m_bNaoConsiderado)
            continue;
        if (s.calculated)
            for (int e = 0; e < s.ne; ++e)
                r.Residuos[std::size_t(e)] = s.residuals(c, e);
        ++c;
    }
    return rows;
}

// One record per row to evaluate: the first three mapped texts, the NvNum
// values and three zeros, with their colours.
template <class ProjRow>
std::vector<ProjRow> BuildProjRows(const CDados_Ameldo& data, const Source& s,
    const std::array<std::int32_t, 6>& mapping)
{
    std::vector<ProjRow> rows(data.m_LinhasProj.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const dadoLinhaProj& line = *data.m_LinhasProj[i];
        ProjRow& q = rows[i];
        q.Endereco = MappedText(line.m_Textos, mapping[0], s.textCount);
        q.Complemento = MappedText(line.m_Textos, mapping[1], s.textCount);
        q.Bairro = MappedText(line.m_Textos, mapping[2], s.textCount);
        for (int k = 0; k < s.nvNum + 3; ++k) {
            const auto ks = std::size_t(k);
            q.Valores[ks] = k < s.nvNum ? line.m_Valores[k] : 0.0;
            q.CorTexto[ks] = kTextColour;
            q.CorFundo[ks] = kBackgroundColour;
        }
    }
    return rows;
}

} // namespace sibling_export
