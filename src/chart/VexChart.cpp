// Exports of the VexChart library.
#include "VexChart_export.h"
