#pragma once

#include "kit/datagrid/ColunaGrade.h"

#include <vector>

class CDados_Ameldo;
class DataTableModel;
struct dadoVariaveis;

// A model's rows as grid rows: the observations (with or without the row
// number "Dado" and the enabled and mark checks in front) and the rows to
// evaluate, one column per variable of the given table. Only rows the data
// object holds are read.
class TabelaObservacoes
{
public:
    static constexpr int kColunaDado = 0;
    static constexpr int kColunaHabilitado = 1;
    static constexpr int kColunaMarcado = 2;
    static constexpr int kColunasFixas = 3;

    // The column of variable v. marcarDesabilitadas puts "* " before the name
    // of a numeric variable that is not enabled.
    static ColunaGrade ColunaVariavel(const dadoVariaveis& variaveis, int v, bool marcarDesabilitadas);
    static std::vector<ColunaGrade> ColunasObservacoes(const dadoVariaveis& variaveis, bool comFixas);
    static std::vector<ColunaGrade> ColunasAvaliacao(const dadoVariaveis& variaveis);
    // The enabled and mark checks, headed by their images, largura wide.
    static std::vector<ColunaGrade> ColunasChecks(int largura);

    // Fills a model whose columns were just set, one grid row per entry of
    // linhas (model row indexes); entries the data object does not hold are
    // skipped. Observation rows carry their number (index + 1) as row data
    // and in "Dado"; rows to evaluate carry their index.
    static void CarregarObservacoes(DataTableModel& grade, const dadoVariaveis& variaveis,
                                    const CDados_Ameldo& dados, const std::vector<int>& linhas, bool comFixas);
    // The same rows with the two checks in columns 0 and 1 and the variables
    // from column 2: the grids without "Dado".
    static void CarregarObservacoesSemDado(DataTableModel& grade, const dadoVariaveis& variaveis,
                                           const CDados_Ameldo& dados, const std::vector<int>& linhas);
    static void CarregarAvaliacao(DataTableModel& grade, const dadoVariaveis& variaveis,
                                  const CDados_Ameldo& dados, const std::vector<int>& linhas);

    // 0 .. n - 1.
    static std::vector<int> Sequencia(int n);
};
