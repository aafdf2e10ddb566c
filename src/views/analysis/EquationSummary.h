#pragma once

#include <string>
#include <vector>

struct dadoModelo;

// The texts of one equation in the models results dialog: the six summary
// fields and, per enabled numeric variable in variable order, the four
// figures of the variable table. Lines are separated by "\n".
struct EquationSummary {
    struct VariableRow {
        int var = 0;   // variable index
        int row = 0;   // its enabled position: the table row
        std::wstring transformacao;
        std::wstring elasticidade;
        std::wstring tCalculado;
        std::wstring significancia;
    };
    std::wstring determinacao;   // "%i -  %8.7G  /  %8.7G": eq + 1, R² regression, R² estimates
    std::wstring durbinWatson;   // "%-9.2f\n<verdict> <level>", or empty
    std::wstring fCalculado;     // "%-9.2f\n%3.2f": F, its cumulative probability in %
    std::wstring desvioPadrao;   // "%-9.5G\n%-9.5G": regression, estimates
    std::wstring outliers;       // "%-4.1d(%3.2f%%)": count, share of the considered rows
    std::wstring distResiduos;   // "%3.3d - %3.3d - %3.3d": within 1, 1.64, 1.96 sd
    std::vector<VariableRow> variables;
};

// Reads equation eq of the record with the caller's cached counts of
// considered rows and enabled variables; computes only the Durbin-Watson
// verdict (the committed bounds table) and the F probability,
//   p = FisherCdf(F, NvConsid - 1, ndConsid - nvConsid) x 100,
// the lower tail, shown as the probability of F and not as a significance.
// Numbers through FormatPrintf with the user's decimal separator, "Erro"
// where a figure is not finite. The Durbin-Watson field is filled only when
// the statistics were calculated and VarDW is a row below nvConsid.
// The dependent variable's row shows the constant's t and significance
// (row nvConsid - 1) and no elasticity; a regressor's row reads its
// regressor position. A cell the record does not hold reads as NaN, so a
// damaged record gives "Erro" texts, never a read outside a table.
EquationSummary BuildEquationSummary(const dadoModelo& modelo, int eq, int ndConsid, int nvConsid);
