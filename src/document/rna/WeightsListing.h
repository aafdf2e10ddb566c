#pragma once

#include <newmat/newmat.h>

#include <QString>

// The text block of one weight matrix in the bagging and pruning listings:
// the heading, then each row on a line of its own with every element as
// "%.5f" (the user's decimal separator) followed by a tab, then a blank line.
QString WeightsListing(const QString& heading, const NEWMAT::Matrix& weights);
