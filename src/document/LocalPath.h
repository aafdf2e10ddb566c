#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// The one conversion between a file name as the interface holds it (QString)
// and as the file system spells it (bytes). Linux names are bytes, usually
// UTF-8 but not always (a copy from an old disk, a Windows share): a byte that
// is not UTF-8 travels inside the QString as the lone surrogate U+DC80 + byte,
// as Python's "surrogateescape" does, so that the name goes back to the very
// same bytes. Never convert through a wide string or the C++ locale: under the
// classic locale "São Paulo" does not convert at all.

namespace local_path_detail {

// Length of the valid UTF-8 sequence at `at`, or 0.
inline std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at)
{
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    std::size_t len = 0;
    if (b0 < 0x80)
        return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        len = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        len = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        len = 4;
    if (len == 0 || at + len > bytes.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0) != 0x80)
            return 0;
    const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0) || (b0 == 0xF0 && b1 < 0x90)
        || (b0 == 0xF4 && b1 >= 0x90))
        return 0;  // overlong, surrogate or beyond U+10FFFF
    return len;
}

inline std::string Bytes(const QString& text)
{
    std::string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            out += static_cast<char>(unit - 0xDC00);
            continue;
        }
        qsizetype length = 1;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        out += text.mid(i, length).toUtf8().toStdString();
        i += length - 1;
    }
    return out;
}

}  // namespace local_path_detail

// The text of a name as the file system spells it (argv, a directory entry).
inline QString PathText(std::string_view bytes)
{
    QString out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = local_path_detail::Utf8SequenceAt(bytes, i);
        if (length == 0) {
            out += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        out += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(length));
        i += length;
    }
    return out;
}

inline QString PathText(const std::filesystem::path& path)
{
    return PathText(std::string_view(path.native()));
}

// A file name from the interface as the file system spells it. Qt's own
// dialogs show a non-UTF-8 byte as U+FFFD and lose it; such a name that does
// not exist is matched, part by part, against the folder's entries as Qt
// shows them, when exactly one entry fits.
inline std::filesystem::path FileSystemPath(const QString& path)
{
    std::filesystem::path direct(local_path_detail::Bytes(path));
    std::error_code ec;
    if (!path.contains(QChar(0xFFFD)) || std::filesystem::exists(direct, ec))
        return direct;
    const QStringList parts = path.split(QLatin1Char('/'));
    std::filesystem::path resolved = path.startsWith(QLatin1Char('/')) ? std::filesystem::path("/") : std::filesystem::path();
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        std::filesystem::path next = resolved / local_path_detail::Bytes(part);
        if (part.contains(QChar(0xFFFD)) && !std::filesystem::exists(next, ec)) {
            int matches = 0;
            const std::filesystem::path folder = resolved.empty() ? std::filesystem::path(".") : resolved;
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
                const std::string name = entry.path().filename().native();
                if (QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) == part) {
                    next = resolved / name;
                    ++matches;
                }
            }
            if (matches != 1)
                return direct;
        }
        resolved = next;
    }
    return resolved;
}
