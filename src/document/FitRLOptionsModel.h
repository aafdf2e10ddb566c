#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

class CDados_Ameldo;
struct dadoModelo;

// What the linear-regression options dialog decides, without its widgets:
// the values it opens with, the variable rows and their I/D check rules, the
// eight options (each with the value shown at opening and the current one),
// and the checks of "Calcular".
//
// Nothing reaches the record before every check of "Calcular" has passed:
// Calcular only judges the collected choices, Commit writes them. A refused
// "Calcular" therefore leaves the record as it was, so NvConsid always counts
// the enabled variables and stored equations never stand beside a dependent
// or an enabled set they were not computed for. The one change made at
// opening is a stored Metodo 3 (refit one equation), which becomes 2.
class FitRLOptionsModel
{
public:
    // Notification codes and id offsets of the I and D check cells.
    static constexpr int kCodeI = 2062;
    static constexpr int kCodeD = 2063;
    static constexpr int kIdOffsetI = 100;
    static constexpr int kIdOffsetD = 300;
    // A "Número de modelos" outside (1, 10000) falls back to the value shown.
    static constexpr double kMinModels = 1;
    static constexpr double kMaxModels = 10000;
    // |r| at or above this counts as perfect collinearity.
    static constexpr double kCollinear = 0.99999999;

    // One grid row per numeric variable, in numeric order.
    struct Row {
        int variable = -1;     // index in the variable table
        std::wstring name;
        int transformacao = 0; // 0 "Auto", 1 "x" ... 7 "1/x½"
        int restricao = 0;     // 0 "( + )", 1 "( - )"
        bool independent = false; // I
        bool dependent = false;   // D
    };
    // A drop-down option: positions in its item list.
    struct Choice {
        int shown = 0;
        int current = 0;
        bool Changed() const { return current != shown; }
    };
    // A check-list option.
    struct Checks {
        std::vector<bool> shown;
        std::vector<bool> current;
        bool Changed() const { return current != shown; }
    };
    struct Number {
        double shown = 0;
        double current = 0;
        bool Changed() const { return current != shown; }
    };

    enum class Verdict { Accepted, Refused, DataCheckFailed };
    struct Outcome {
        Verdict verdict = Verdict::Accepted;
        std::wstring message;     // Refused: the message box text
        std::wstring markup;      // DataCheckFailed: the red markup text
        bool modelsRejected = false; // "Número de modelos inadequado !" is due
    };

    static const wchar_t* const kTooFewVariables;   // "Número de variáveis insuficiente!"
    // A dependent the model has but that no D cell enables.
    static const wchar_t* const kNoDependent;       // "A variável dependente não está habilitada!"
    // The model has no dependent at all: the string table's text that asks
    // the user to choose one.
    static constexpr int kChooseDependentText = 40730;
    static const wchar_t* const kBadModelCount;     // "Número de modelos inadequado !"

    // Reads the opening values from record; a stored Metodo 3 becomes 2 in
    // record.
    explicit FitRLOptionsModel(dadoModelo& record);

    std::vector<Row> rows;
    Choice tipo;          // "Todas as regressões", "Simplificado"
    Checks transformacoes; // "1/x", "Ln(x)", "x²", "x½", "1/x²", "1/x½"
    Choice selecao;       // "Regressão", "Estimativa"
    Choice coeficientes;  // "Mínimos Quadrados", "Máxima Verossimilhança"
    Number numeroModelos;
    Choice classificacao; // "R²", "R", "F": shown only, written nowhere
    Choice categoria;     // "Não se aplica", "Unitário", "Total"
    Checks variavelBase;  // one per numeric variable, in numeric order

    // The grid row whose D cell was clicked last or that holds the chosen
    // dependent after "Calcular" (-1 none); the variable index is written
    // only into the record.
    int dependentMarker = -1;
    // While true, check notifications are ignored.
    bool busy = false;

    // A check cell's notification, after the cell took its new state: 0
    // when ignored (busy or an unknown row), 1 otherwise. I checked clears
    // the row's D; D checked clears the row's I; a D click clears the D of
    // the previous marker's row and makes the row the marker.
    int OnCheckCellClicked(int code, int id);

    // The checks of "Calcular" on the current choices, in order: at least
    // two enabled rows, exactly one dependent, "Número de modelos" (a bad
    // changed value returns to the shown one and the checks go on), then
    // the data check. Writes nothing into record.
    Outcome Calcular(const dadoModelo& record, const CDados_Ameldo& data);

    // Writes the choices into record: every numeric variable's transformation,
    // restriction and enabled flag, NvConsid, VarDep, and each option only
    // when it changed (transformation codes 0 and 1 always allowed). Call it
    // after an accepted Calcular.
    void Commit(dadoModelo& record) const;

    // Raw values of the chosen enabled variables (variable order) over the
    // considered rows, as the data check sees them. Empty when the rows do
    // not agree with the record's counts.
    Eigen::MatrixXd CheckMatrix(const dadoModelo& record, const CDados_Ameldo& data) const;

    // The red markup of a failed data check around text (already escaped).
    static std::wstring Markup(const std::wstring& text);
    // name with the markup's special characters escaped.
    static std::wstring Escaped(const std::wstring& name);

private:
    int EnabledCount() const;
};
