// Exports of the aldRNA library.
#include "aldRNA_export.h"
