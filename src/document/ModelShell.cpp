/*
 * Tracks the newest shell in one global; destroying an older shell leaves it.
 */
#include "document/ModelShell.h"

namespace {
ModelShell* g_current = nullptr;
} // namespace

ModelShell::ModelShell()
{
    g_current = this;
}

ModelShell::~ModelShell()
{
    if (g_current == this)
        g_current = nullptr;
}

ModelShell* ModelShell::Current()
{
    return g_current;
}
