#pragma once

#include <Eigen/Core>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/SiblingExportError.h"
#include "exchange/SiblingFileError.h"

class CDados_Ameldo;
struct dadoModelo;

// What the Velkor and Tessaryn exports read of a model, checked before a byte
// is written. The sibling layouts have fixed slots: every count, index and
// matrix the export reads is checked against the model's own tables and the
// file's slots first, so that a model the file cannot hold is refused rather
// than written over neighbouring fields.
namespace sibling_export {

inline constexpr int kMaxRows = 64'000;
inline constexpr int kMaxEquations = 100;
inline constexpr const char* kInconsistent = "o modelo calculado está inconsistente; recalcule a regressão";

// The two shared colours of the sibling products' grids, as COLORREF values:
// black text on white.
inline constexpr std::int32_t kTextColour = 0x000000;
inline constexpr std::int32_t kBackgroundColour = 0xFFFFFF;

// The model as the exports walk it.
struct Source {
    int nv = 0;
    int nvNum = 0;
    // Equations written: min(Ne, 100), never below 0.
    int ne = 0;
    bool calculated = false;
    // Model variable index of each file variable (the numeric variables in
    // order).
    std::vector<int> numericVars;
    int textCount = 0;
    // Residual of each considered row (in data order) in each written
    // equation, on the transformed scale; empty when not calculated.
    Eigen::MatrixXd residuals;
};

bool Refuse(SiblingExportError* error, std::string reason);
bool WriteFailed(SiblingExportError* error, SiblingFileError reason, const std::filesystem::path& path);
// The writer's failure in plain words.
std::string WriteFailureReason(SiblingFileError reason);
// The same for the user, in the words of the model save.
std::string WriteFailureMessage(SiblingFileError reason, const std::filesystem::path& path);

// Rows whose not-considered flag is clear, among the first Nd.
int CountConsidered(const CDados_Ameldo& data, int nd);

// Checks the model's counts, tables and rows against what the file can hold
// (`maxNumeric` numeric variables) and fills `source` but the residuals.
bool ReadSource(const dadoModelo& model, const CDados_Ameldo& data, int maxNumeric, Source& source,
    SiblingExportError* error);

// The residuals of every written equation, through the data set's own
// regression builder (it leaves the last equation's matrices behind). The
// model's NdConsid must agree with the row flags.
bool ComputeResiduals(dadoModelo& model, CDados_Ameldo& data, Source& source, SiblingExportError* error);

// The sibling class of a classification code; codes outside 1-8 take 5, the
// class the import turns back into "Quantitativa".
std::int32_t SiblingClass(int classificacao);

// A percentage as a whole number, truncated toward zero; NaN gives 0 and
// values beyond the int range its bound.
std::int32_t TruncatedToInt(double value);

// Row of b, t, stdt and crescEst holding the values of enabled variable v:
// its regressor position, or the intercept's row (NvConsid - 1) for the
// dependent variable.
int CoefficientRow(const dadoModelo& model, int v);

// The Durbin-Watson entry of the file: written only when the model's test was
// run and its variable and equation are entries of the model's matrix. The
// file names the variable by its numeric (file) index.
struct DurbinWatson {
    std::int32_t fileVariable = -1;
    double value = -1.0;
    // Whether the entry [NvNum - 1][column] is written at all (the column
    // lies inside the file's 100 equations).
    bool writeEntry = false;
    int column = 0;
};
// `maxFileVariable`: the largest file index the product takes.
DurbinWatson DurbinWatsonOf(const dadoModelo& model, int maxFileVariable);

// The numeric (file) index of the variable linked to the dependent one, -1
// when it has none or the link is not a numeric variable.
int LinkedFileVariable(const dadoModelo& model);

// The text at mapping entry `entry` (a position among the text variables), or
// empty for -1 or a position the row does not have.
std::wstring MappedText(const std::vector<std::wstring>& texts, std::int32_t entry, int textCount);

} // namespace sibling_export
