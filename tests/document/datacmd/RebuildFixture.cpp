/*
 * Builds the common starting point of the rebuild and property tests: an old model with rows and
 * results, and a sheet's answer that changes it. BuildOldModel sizes the model first and then
 * writes into the storage this created, so its steps cannot be swapped freely. MakeTable produces
 * the old table as well as the new ones, which keeps their columns alike.
 */
#include "RebuildFixture.h"

void BuildOldModel(dadoModelo& model, CDados_Ameldo& data)
{
    model.Initialize(5, 3, 3, 1, 2);
    model.m_Variaveis = MakeTable({{L"Area"}, {L"Bairro", true}, {L"Idade", false, false},
                                   {L"Rua", true}, {L"Valor"}});
    model.m_Ident.m_Nome = L"Apartamentos";
    model.m_Senha.m_Texto = L"segredo-antigo";
    model.m_Senha.m_bProtegido = true;
    model.m_Senha.m_Tipo = 1;
    model.m_Senha.m_bLiberado = true;
    model.m_Opcoes.neModelos = 50;

    dadoRL& rl = model.m_RL;
    rl.NvConsid = 2;
    rl.VarDep = 4;
    rl.Calculado = 1;
    rl.NeSelec = 1;
    rl.NdValid = 2;
    rl.b.setConstant(3, 2, 1.5);
    model.m_RNA.Calculado = 2;
    model.m_RNA.bagging = 1;
    model.m_RNA.W1.setConstant(1, 3, 0.25);
    model.m_RNA.W2.setConstant(1, 2, -0.5);
    model.m_DEA.Calculado = 1;
    // The comma form fills a vector that already has its five places; it does not resize, so it
    // relies on Initialize above.
    model.m_DEA.Entrada << 1, 0, 2, 0, 0;
    model.m_RNL.Calculado = 1;
    model.m_RNL.SQR = 12.5;

    data.m_pModelo = &model;
    // The rows must exist before the loop below, which fills them in place through m_Linhas.
    data.SetModelo(&model, true, true);
    const double valores[3][3] = {{100, 5, 50000}, {150, 10, 70000}, {200, 2, 95000}};
    const wchar_t* textos[3][2] = {{L"Centro", L"A"}, {L"Norte", L"B"}, {L"Sul", L"C"}};
    for (int r = 0; r < 3; ++r) {
        dadoLinha& linha = *data.m_Linhas[static_cast<std::size_t>(r)];
        linha.m_Valores << valores[r][0], valores[r][1], valores[r][2];
        linha.m_Textos = {textos[r][0], textos[r][1]};
    }
    data.m_Linhas[1]->m_bNaoConsiderado = true;
    data.m_Linhas[2]->m_bMarcado = true;
    // Row 1 was marked directly through its flag, so the count is set by hand to match: 3 - 1 = 2.
    rl.NdConsid = 2;
    dadoLinhaProj& proj = *data.m_LinhasProj[0];
    proj.m_Valores << 120, 3, 0, 0, 0;
    proj.m_Textos = {L"Centro", L"D"};
}

dadoVariaveis MakeTable(const std::vector<NewVariable>& variables)
{
    const auto n = static_cast<Eigen::Index>(variables.size());
    dadoVariaveis v;
    // Each column gets n places, matching the n names added below, since the indexed writes in the
    // loop need them to exist.
    for (Eigen::VectorXi* column :
         {&v.Crescimento, &v.Tipo, &v.Classificacao, &v.Continua, &v.Decimais, &v.Reserva,
          &v.Habilitada, &v.VarVinculada, &v.Unitario, &v.LarguraColuna, &v.TransformacaoRL})
        column->setZero(n);
    v.VarVinculada.setConstant(-1);
    for (Eigen::Index k = 0; k < n; ++k) {
        const NewVariable& var = variables[static_cast<std::size_t>(k)];
        v.Nome.push_back(var.nome);
        v.Descricao.push_back(L"descrição de " + var.nome);
        v.Tipo(k) = var.texto ? 2 : 0;
        v.Habilitada(k) = var.habilitada ? 1 : 0;
        v.Classificacao(k) = 1;
    }
    return v;
}

PropertySheetResult MainResult()
{
    PropertySheetResult result;
    result.ident.m_Nome = L"Apartamentos revistos";
    result.ident.m_Autor = L"Avaliador";
    result.variaveis = MakeTable({{L"Frente"}, {L"Valor"}, {L"Rua", true}, {L"Bairro", true},
                                  {L"Idade", false, false}});
    result.senha.m_Texto = L"segredo-novo";
    result.senha.m_bProtegido = true;
    result.senha.m_Tipo = 2;
    result.senha.m_bLiberado = true;
    // Entry k belongs to variable k of the table above. Old position 0 appears nowhere, which is
    // how Area gets removed.
    result.lista = {{4, -1}, {2, 4}, {2, 3}, {2, 1}, {2, 2}};
    return result;
}
