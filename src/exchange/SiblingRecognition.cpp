/*
 * Chooses the route for a foreign file from its first bytes and proposes a name for the converted
 * model. Classification goes from the damage marker to the product name, then to the version
 * digits and the code at byte 12, and whatever matches nothing ends as an invalid format. The
 * naming half only builds paths; whether a name is in use is left to the caller's `taken`.
 */
#include "exchange/SiblingRecognition.h"

#include <cstring>
#include <string>

namespace {

// The text's terminator is not compared, which is why the damage marker needs its own test for a
// zero at byte 15.
bool BytesAre(std::span<const std::byte> bytes, std::size_t offset, const char* text)
{
    const std::size_t length = std::strlen(text);
    return offset + length <= bytes.size() && std::memcmp(bytes.data() + offset, text, length) == 0;
}

// Bytes from 0x80 up turn negative and so sort below every digit: 0xB5 reads as -75. The offset is
// not checked here; the caller's test for 18 bytes covers it.
signed char SignedAt(std::span<const std::byte> bytes, std::size_t offset)
{
    return static_cast<signed char>(bytes[offset]);
}

SiblingRoute Show(int id, SiblingRoute::Icon icon = SiblingRoute::Icon::None)
{
    SiblingRoute route;
    route.messageId = id;
    route.icon = icon;
    return route;
}

SiblingRoute Ask(int questionId, SiblingRoute::Importer importer)
{
    SiblingRoute route;
    route.questionId = questionId;
    route.importer = importer;
    return route;
}

} // namespace

SiblingRoute ClassifySiblingHeader(std::span<const std::byte> first18)
{
    using Importer = SiblingRoute::Importer;
    if (first18.size() < 18)
        return {};
    // The marker a Quidel tool leaves in a file it broke comes before the
    // kind, so that such a file is named for what it is.
    if (BytesAre(first18, 0, "HEADERKW-Quidel") && first18[15] == std::byte{0})
        return Show(sibling_ids::kDamagedByQuidel);
    const signed char major = SignedAt(first18, 7);
    const signed char minor = SignedAt(first18, 9);
    if (BytesAre(first18, 0, "Velkor")) {
        if (!BytesAre(first18, 12, "09664"))
            return Show(sibling_ids::kInvalidFormat);
        // The minor digit counts only after a dot, and only its upper end is tested: "Velkor 1.6"
        // passes and "Velkor 2.0" does not.
        if (major != '1' || (SignedAt(first18, 8) == '.' && minor > '9'))
            return Show(sibling_ids::kInvalidFormat);
        return Ask(sibling_ids::kConvertVelkor, Importer::Velkor);
    }
    if (BytesAre(first18, 0, "Quidel")) {
        if (major != '4' && major != '5')
            return Show(sibling_ids::kInvalidFormat);
        // Version 4 is exempt from the code at byte 12.
        if (major == '5' && !BytesAre(first18, 12, "09663"))
            return Show(sibling_ids::kInvalidFormat);
        if (major == '4') {
            // Asked about, then refused: no conversion exists for version 4.
            SiblingRoute route = Show(sibling_ids::kInvalidFormat, SiblingRoute::Icon::Information);
            route.questionId = sibling_ids::kConvertQuidel;
            return route;
        }
        // "Quidel 5.4" goes to the Quidel5 importer, while "Quidel 5.5" goes to the Velkor one.
        return Ask(sibling_ids::kConvertQuidel, minor < '5' ? Importer::Quidel5 : Importer::Velkor);
    }
    return Show(sibling_ids::kInvalidFormat);
}

std::filesystem::path FreeModelPath(const std::filesystem::path& source,
                                    const std::function<bool(const std::filesystem::path&)>& taken)
{
    const std::filesystem::path proposed = DefaultModelPath(source);
    // The source is ruled out even when `taken` would call it free, so the proposal does not name
    // the file being converted.
    if (proposed != source && !taken(proposed))
        return proposed;
    // Without its extension when it has one: "stackloss.vkr" gives
    // "stackloss (importado).ald".
    const std::filesystem::path folder = proposed.parent_path();
    const std::string stem = proposed.filename().extension().empty() ? proposed.filename().string()
                                                                      : proposed.stem().string();
    // Bounded: past it the dialog's overwrite question still guards.
    for (int n = 1; n <= 1000; ++n) {
        const std::string suffix = n == 1 ? " (importado).ald" : " (importado " + std::to_string(n) + ").ald";
        std::filesystem::path candidate = folder / (stem + suffix);
        if (!taken(candidate))
            return candidate;
    }
    return proposed;
}

std::filesystem::path DefaultModelPath(const std::filesystem::path& source)
{
    std::filesystem::path proposed = source;
    const std::string extension = source.filename().extension().string();
    if (extension.empty())
        return proposed;
    std::string lower = extension;
    // Folds ASCII letters only, so the result does not depend on the locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower != ".ald")
        proposed.replace_extension(".ald");
    return proposed;
}
