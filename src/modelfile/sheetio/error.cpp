/*
 * Builds the layer's exception, passing the message to std::runtime_error and keeping the rest for
 * callers.
 */
#include "modelfile/sheetio/error.h"

#include <utility>

namespace sheetio {

Error::Error(Kind kind, const std::string& message, std::string figure, Cause cause)
    : std::runtime_error(message)
    , m_kind(kind)
    , m_figure(std::move(figure))
    , m_cause(cause)
{
}

} // namespace sheetio
