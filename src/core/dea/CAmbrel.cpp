/*
 * Defines the global nAmbrel, initially 0, and assignment operators for CAmbrel that transfer
 * nothing.
 */
#include "core/dea/Ambrel.h"

int nAmbrel = 0;

CAmbrel::CAmbrel() = default;

CAmbrel& CAmbrel::operator=(const CAmbrel&)
{
    return *this;
}

CAmbrel& CAmbrel::operator=(CAmbrel&&) noexcept
{
    return *this;
}
