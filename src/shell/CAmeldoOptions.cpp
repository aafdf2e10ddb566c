/*
 * Defines the one shared options object, which its constructor starts at 500 equations.
 */
#include "shell/CAmeldoOptions.h"

CAmeldoOptions theOptions;
