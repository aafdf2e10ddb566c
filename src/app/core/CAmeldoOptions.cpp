/*
 * Defines theOptions, one options object with static lifetime.
 */
#include "app/core/CAmeldoOptions.h"

CAmeldoOptions theOptions;
