// The Ambrel shared library. Everything it exports (fnAmbrel, CAmbrel,
// nAmbrel) lives in the static core ameldo_dea, linked whole into this
// library; the library has no entry-point code and keeps no state.
#include "Ambrel_export.h"
