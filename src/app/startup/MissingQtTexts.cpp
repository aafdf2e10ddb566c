#include "app/startup/MissingQtTexts.h"

#include <cstring>

namespace {

struct Text
{
    const char* source;
    const char* portuguese;
};

// The file kinds the file dialog names, in every context Qt 6 has used.
constexpr Text kFileKinds[] = {
    {"Folder", "Pasta"},   {"File Folder", "Pasta"}, {"Drive", "Unidade"},
    {"Shortcut", "Atalho"}, {"Alias", "Atalho"},      {"Unknown", "Desconhecido"},
    {"File", "Arquivo"},
};

// The contexts of the file dialog's own classes ("QFile..." and the icon
// provider that names the kinds of file).
bool FileKindContext(const char* context)
{
    return context
           && (std::strncmp(context, "QFile", 5) == 0 || std::strcmp(context, "QAbstractFileIconProvider") == 0);
}

} // namespace

QString MissingQtTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!FileKindContext(context) || !sourceText)
        return {};
    for (const Text& t : kFileKinds)
        if (std::strcmp(sourceText, t.source) == 0)
            return QString::fromUtf8(t.portuguese);
    return {};
}
