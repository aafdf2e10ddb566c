#pragma once

#include "core/dea/Ambrel.h"

#include <functional>

// The DEA solver as the document reaches it: fnAmbrel's signature, so the
// program passes the library's export and a test may pass a stand-in that
// fails on purpose.
using DeaSolver = std::function<bool(NEWMAT::ColumnVector& y, NEWMAT::Matrix& X,
                                     NEWMAT::Matrix& res1, NEWMAT::Matrix& res2, param& p)>;
