/*
 * Formats a weight matrix as tab-separated text; NEWMAT elements are counted from 1, and a matrix
 * without rows gives the heading and the blank line alone.
 */
#include "document/rna/WeightsListing.h"

#include "core/model/NumberText.h"

QString WeightsListing(const QString& heading, const NEWMAT::Matrix& weights)
{
    const std::wstring decimal = CurrentNumberFormat().decimal;
    QString out = heading;
    for (int r = 1; r <= weights.Nrows(); ++r) {
        out += QLatin1Char('\n');
        for (int c = 1; c <= weights.Ncols(); ++c)
            out += QString::fromStdWString(FormatFixed(weights(r, c), 5, decimal)) + QLatin1Char('\t');
    }
    out += QStringLiteral("\n\n");
    return out;
}
