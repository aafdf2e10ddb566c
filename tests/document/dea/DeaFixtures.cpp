/*
 * Builds small models with their data rows for the tests. The two sample fillers hold literal
 * figures, turn them into Row and Variable lists and hand both to Build, which sizes the model,
 * describes its variables, attaches the data object and then writes the rows. The model must
 * outlive the data object's use of it, because SetModelo is given its address.
 */
#include "DeaFixtures.h"

namespace deafix {

void Build(dadoModelo& modelo, CDados_Ameldo& dados, const std::vector<Variable>& variables,
           int varDep, const std::vector<Row>& rows, int ne)
{
    const int nv = static_cast<int>(variables.size());
    int nvNum = 0;
    int nvConsid = 0;
    // Text variables (tipo 2) enter neither count, even when enabled. The regression sample has
    // five variables, of which four are numeric and three of those enabled.
    for (const Variable& v : variables) {
        if (v.tipo != 2) {
            ++nvNum;
            if (v.habilitada != 0)
                ++nvConsid;
        }
    }
    modelo.Initialize(nv, nvNum, static_cast<int>(rows.size()), 1, ne);
    for (int i = 0; i < nv; ++i) {
        const Variable& v = variables[static_cast<std::size_t>(i)];
        modelo.m_Variaveis.Nome[static_cast<std::size_t>(i)] = v.name;
        modelo.m_Variaveis.Tipo(i) = v.tipo;
        modelo.m_Variaveis.Habilitada(i) = v.habilitada;
        // The text test comes first, so a text variable gets 8 even if varDep points at it. varDep
        // is a position in the full variable list, text included.
        modelo.m_Variaveis.Classificacao(i) = v.tipo == 2 ? 8 : (i == varDep ? 7 : 1);
    }
    modelo.m_RL.VarDep = varDep;
    modelo.m_RL.NvConsid = nvConsid;
    dados.SetModelo(&modelo, true, true);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        dadoLinha& linha = *dados.m_Linhas[r];
        // k runs over numeric variables only. The values must therefore follow the order of the
        // variable list with the text variable skipped, or they land under the wrong name.
        for (std::size_t k = 0; k < rows[r].values.size(); ++k)
            linha.m_Valores(static_cast<Eigen::Index>(k)) = rows[r].values[k];
        // A model without a text variable has no slot here, and the row's text is then ignored.
        if (!linha.m_Textos.empty())
            linha.m_Textos[0] = rows[r].text;
        if (!rows[r].considered)
            dados.DisableRow(static_cast<unsigned>(r));
    }
}

void FillSample(dadoModelo& modelo, CDados_Ameldo& dados, bool dependentLast)
{
    // Valor, Area, Idade, Frente | Bairro.
    const struct {
        double valor, area, idade, frente;
        const wchar_t* bairro;
        bool considered;
    } sample[] = {
        {76100, 120, 5, 10, L"Centro", true},   {48200, 85, 12, 8, L"Norte", true},
        {119100, 200, 3, 12, L"Centro", true},  {85200, 150, 8, 11, L"Sul", true},
        {52600, 95, 20, 7, L"Norte", true},     {166400, 310, 2, 15, L"Centro", true},
        {999900, 175, 15, 12, L"Sul", false},   {31600, 60, 25, 6, L"Norte", true},
        {132800, 240, 6, 14, L"Sul", true},     {71500, 130, 10, 10, L"Centro", true},
        {59800, 110, 18, 9, L"Norte", true},    {109300, 190, 4, 12, L"Sul", true},
    };
    std::vector<Row> rows;
    for (const auto& s : sample) {
        Row row;
        // This order has to match the list given to Build below; the dependent is numeric value 3
        // when last, but variable 4, since Bairro comes before it.
        row.values = dependentLast ? std::vector<double>{s.area, s.idade, s.frente, s.valor}
                                   : std::vector<double>{s.valor, s.area, s.idade, s.frente};
        row.text = s.bairro;
        row.considered = s.considered;
        rows.push_back(row);
    }
    const Variable valor{L"Valor", 0, 1};
    const Variable bairro{L"Bairro", 2, 1};
    const Variable area{L"Area", 0, 1};
    const Variable idade{L"Idade", 0, 1};
    const Variable frente{L"Frente", 0, 0};
    if (dependentLast)
        Build(modelo, dados, {bairro, area, idade, frente, valor}, 4, rows);
    else
        Build(modelo, dados, {valor, bairro, area, idade, frente}, 0, rows);
}

void FillUnits(dadoModelo& modelo, CDados_Ameldo& dados, bool calculated)
{
    // (Area, Valor) of units A to H, the row (1, 100) not considered.
    const struct {
        double area, valor;
        bool considered;
    } units[] = {
        {2, 1, true}, {3, 3, true}, {3, 2, true}, {4, 3, true}, {1, 100, false},
        {5, 4, true}, {5, 2, true}, {6, 3, true}, {8, 5, true},
    };
    std::vector<Row> rows;
    int n = 0;
    for (const auto& u : units) {
        Row row;
        // The literals are (area, valor) but the row wants Valor first. Frente gets 10, 11, 12 and
        // so on, one value per row. The row (1, 100) has the smallest input and the largest
        // output, so it would dominate every unit if it were let in.
        row.values = {u.valor, u.area, 10.0 + n++};  // Valor, Area, Frente
        row.text = L"Centro";
        row.considered = u.considered;
        rows.push_back(row);
    }
    Build(modelo, dados, {{L"Valor", 0, 1}, {L"Bairro", 2, 1}, {L"Area", 0, 1}, {L"Frente", 0, 0}},
          0, rows, 1);
    // Set after Build, whose Initialize call has made room for the one equation.
    if (calculated) {
        dadoRL& rl = modelo.m_RL;
        rl.Calculado = 1;
        rl.NeSelec = 0;
        // One equation: ln(Valor) on ln(Area), as the search would keep it.
        rl.EQ.setConstant(3);
        rl.grau.setConstant(1.0);
    }
}

}  // namespace deafix
