#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

// The weight matrices of a trained network as the equation pages show them:
//   "W1 - Neurônios da camada intermediária" CR LF
//   per row of W1: CR LF, then every element as "%.5f" and a tab
//   CR LF LF
//   "W2 - Neurônios da camada de saída" CR LF, W2's rows the same way, CR LF LF
// networkIndex >= 0 (a bagged network, numbered from 0) appends " (Rede i)"
// to both headers; -1 for the single network. Numbers go through
// FormatFixed with the given decimal text ("Erro" when not finite), never
// through the process locale.
std::wstring NetworkWeightsText(const Eigen::MatrixXd& W1, const Eigen::MatrixXd& W2, int networkIndex,
                                const std::wstring& decimal);

// The same text in pieces, headers apart from the numbers, for a box that
// writes them in two character formats; concatenated they are the text.
struct NetworkWeightsPiece {
    bool header = false;
    std::wstring text;
};
std::vector<NetworkWeightsPiece> NetworkWeightsPieces(const Eigen::MatrixXd& W1, const Eigen::MatrixXd& W2,
                                                      int networkIndex, const std::wstring& decimal);
