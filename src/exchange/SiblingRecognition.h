#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>

// How a file that is not a model of this program is recognised as a sibling
// product's model file, decided on its first 18 bytes alone. The caller shows
// what the route says; nothing here touches the file or the user.
struct SiblingRoute {
    enum class Importer { None, Velkor, Quidel5 };
    enum class Icon { None, Information };

    // Yes/No question asked first (string id, 0 for none); any answer but
    // Yes ends the import silently.
    int questionId = 0;
    // Message shown (after a Yes when there is a question), then the import
    // ends; 0 for none.
    int messageId = 0;
    Icon icon = Icon::None;
    // The importer run after the question when no message ends it first.
    Importer importer = Importer::None;

    // Nothing to ask, show or run: the import ends without a word.
    bool Silent() const { return questionId == 0 && messageId == 0 && importer == Importer::None; }
};

namespace sibling_ids {
inline constexpr int kDamagedByQuidel = 288; // "A estrutura deste arquivo foi danificada…"
inline constexpr int kInvalidFormat = 332;   // "Formato de arquivo inválido!"
inline constexpr int kConvertQuidel = 342;   // "Deseja converter o modelo do Quidel…"
inline constexpr int kAccessDenied = 361;    // "Acesso ao arquivo negado!…"
inline constexpr int kConvertVelkor = 450;   // "Deseja converter o modelo do Velkor / Quidel…"
} // namespace sibling_ids

// The bytes of the file's start, as many as it has; fewer than 18 is a
// silent end. Byte comparisons are exact; the version digits are compared as
// signed characters, as the sibling products do.
SiblingRoute ClassifySiblingHeader(std::span<const std::byte> first18);

// The name proposed for the converted model: the file name's own extension
// (never a folder's) replaced by ".ald"; a name already ending in ".ald" in
// any letter case, or one without extension, is kept.
std::filesystem::path DefaultModelPath(const std::filesystem::path& source);

// The name the save dialog proposes: DefaultModelPath unless `taken` says
// that file is in use (it exists, or a model is open from it) or it is the
// source itself; then "<name> (importado).ald", "<name> (importado 2).ald"
// and so on, the first one free.
std::filesystem::path FreeModelPath(const std::filesystem::path& source,
                                    const std::function<bool(const std::filesystem::path&)>& taken);
