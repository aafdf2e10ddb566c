// Exports of the Ambrel library.
#include "Ambrel_export.h"
