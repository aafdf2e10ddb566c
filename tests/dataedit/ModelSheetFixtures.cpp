/*
 * Builds the catalogues and variable tables the sheet tests start from, and has the recording page
 * note what the sheet held when it applied. The template catalogue starts as the small one and
 * adds variables, so both share the same area and typology codes. Each call makes a fresh object,
 * so a test may change its catalogue without touching another's.
 */
#include "ModelSheetFixtures.h"

#include "dataedit/CPropModelSheet.h"
#include "modelfile/catalogue/CListaVariaveis.h"

std::shared_ptr<CListaVariaveis> SmallCatalogue()
{
    // An empty file loads nothing and reports nothing; the lists are then
    // the fixture's own.
    auto catalogue = std::make_shared<CListaVariaveis>("/dev/null");
    catalogue->m_Areas = {{L"Urbano", 1, 0}, {L"Rural", 2, 0}};
    catalogue->m_Tipologias = {
        {L"Apartamento", 10, 1}, {L"Casa", 1, 1}, {L"Gleba", 3, 2}, {L"Sítio", 7, 2}};
    return catalogue;
}

std::shared_ptr<CListaVariaveis> TemplateCatalogue()
{
    auto catalogue = SmallCatalogue();
    // name, description, type, classification, decimals, sixth column,
    // continuous, typology, width, area
    catalogue->m_Variaveis = {
        {L"Bairro", L"Bairro do imóvel", 2, 8, 0, 0, 0, 1, 160, 1},
        {L"Endereço", L"Logradouro e número", 2, 8, 0, 0, 0, 1, 220, 1},
        {L"Área privativa", L"Área privativa, em m²", 1, 1, 2, 18, 1, 10, 90, 1},
        {L"Padrão", L"1 baixo, 2 normal, 3 alto", 1, 2, 0, 18, 0, 10, -1, 1},
        {L"Município", L"Município do imóvel", 2, 8, 0, 0, 0, 3, 160, 2},
    };
    return catalogue;
}

dadoVariaveis NumericTable(const std::vector<std::wstring>& names)
{
    // The column length follows the names, so no names give a table whose columns are all empty.
    const auto n = static_cast<Eigen::Index>(names.size());
    dadoVariaveis table;
    table.Nome = names;
    table.Descricao.assign(names.size(), std::wstring());
    for (Eigen::VectorXi* column : {&table.Crescimento, &table.Reserva, &table.Unitario,
                                    &table.LarguraColuna, &table.TransformacaoRL, &table.Continua})
        column->setZero(n);
    table.Tipo.setOnes(n);
    table.Classificacao.setOnes(n);
    table.Decimais.setConstant(n, 2);
    table.Habilitada.setOnes(n);
    table.VarVinculada.setConstant(n, -1);
    // The last variable overrides the 1 set above: {"Área", "Valor"} gets classifications 1 and 7.
    // The guard avoids index -1 on an empty table.
    if (n > 0)
        table.Classificacao(n - 1) = 7;
    return table;
}

bool RecordingPage::OnApply()
{
    // Captured before the answer is given, so the name is recorded even when the page refuses. A
    // page without a sheet leaves it empty.
    if (m_pSheet)
        nameAtApply = m_pSheet->m_Ident.m_Nome;
    return Log("apply", apply);
}
