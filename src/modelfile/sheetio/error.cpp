#include "modelfile/sheetio/error.h"

namespace sheetio {

Error::Error(Kind kind, const std::string& message)
    : std::runtime_error(message)
    , m_kind(kind)
{
}

} // namespace sheetio
