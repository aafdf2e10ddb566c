/*
 * Formats the two weight matrices as titled, tab-separated text. NetworkWeightsPieces sets the
 * order and marks the headers, and NetworkWeightsText joins those same pieces, so both forms stay
 * identical.
 */
#include "core/fit/NetworkWeightsText.h"

#include "core/model/NumberText.h"

namespace network_weights_text {

std::wstring Rows(const Eigen::MatrixXd& W, const std::wstring& decimal)
{
    std::wstring out;
    for (Eigen::Index r = 0; r < W.rows(); ++r) {
        // The break comes before each row; after the header's own line end it leaves one blank
        // line. A matrix without rows yields just the closing breaks.
        out += L"\r\n";
        for (Eigen::Index c = 0; c < W.cols(); ++c)
            out += FormatFixed(W(r, c), 5, decimal) + L"\t";
    }
    return out + L"\r\n\n";
}

std::wstring Header(const wchar_t* title, int networkIndex)
{
    std::wstring out = title;
    // 0 is a valid network number, so the test must include it.
    if (networkIndex >= 0)
        out += L" (Rede " + std::to_wstring(networkIndex) + L")";
    return out + L"\r\n";
}

}  // namespace network_weights_text

std::vector<NetworkWeightsPiece> NetworkWeightsPieces(const Eigen::MatrixXd& W1, const Eigen::MatrixXd& W2,
                                                      int networkIndex, const std::wstring& decimal)
{
    using namespace network_weights_text;
    // The order of the pieces is the order of the final text.
    return {
        {true, Header(L"W1 - Neurônios da camada intermediária", networkIndex)},
        {false, Rows(W1, decimal)},
        {true, Header(L"W2 - Neurônios da camada de saída", networkIndex)},
        {false, Rows(W2, decimal)},
    };
}

std::wstring NetworkWeightsText(const Eigen::MatrixXd& W1, const Eigen::MatrixXd& W2, int networkIndex,
                                const std::wstring& decimal)
{
    std::wstring out;
    for (const NetworkWeightsPiece& piece : NetworkWeightsPieces(W1, W2, networkIndex, decimal))
        out += piece.text;
    return out;
}
