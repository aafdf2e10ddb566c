// Exports of the aldCalcular library.
#include "aldCalcular_export.h"
