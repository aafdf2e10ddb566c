#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Texts of the sibling model files: Windows-1252 bytes in a field of fixed
// width, ended by a zero byte when they are shorter than the field.

// The text up to the first zero byte, or the whole field when it has none;
// never a byte past the field.
std::wstring ReadFixedText(std::span<const std::byte> field);

// Writes at most `maxBytes` bytes of the text's Windows-1252 form (and never
// more than the field holds) into a field that is zero before; the bytes not
// written stay zero, so a `maxBytes` below the width keeps a terminator. A
// longer text is cut.
void WriteFixedText(std::span<std::byte> field, std::wstring_view text, std::size_t maxBytes);
