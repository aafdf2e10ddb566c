#pragma once

#include "report/rtfdoc/PageSetup.h"

#include <QStringList>

#include <optional>

namespace rtf {

struct ReadResult {
    // Present when the input carried paper size or margins.
    std::optional<PageSetup> page;
    // Kinds of visible content that were not kept, in Portuguese, each once.
    QStringList dropped;
    // Malformed places met.
    int problems = 0;
};

}  // namespace rtf
