#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/Quidel5Header.h"
#include "exchange/Quidel5Row.h"
#include "exchange/VelkorHeader.h"
#include "exchange/VelkorProjRow.h"
#include "exchange/VelkorRow.h"

// The sibling model files the import's tests convert, small and readable:
// the Velkor file is written by the codec's own writer, the Quidel 5 file by
// the hand-made Quidel5TestFile.
namespace sibling_fixtures {

inline const std::wstring kVelkorPassword = L"Segredo12345"; // 12 characters: the whole field

// Four variables (j0 "Preco" the dependent, j1 "Area", j2 "Frente" disabled,
// j3 "Idade"), two equations with the second selected, three rows with the
// second left out, no rows to project. Every number is a small formula of its
// indices, written out in the tests that read it.
struct VelkorSample {
    std::unique_ptr<VelkorHeader> header;
    std::vector<VelkorRow> rows;
    std::vector<VelkorProjRow> projRows;

    std::vector<std::byte> Bytes() const;
};
VelkorSample SampleVelkor(bool withPassword = true);

// Three enabled variables (the last the dependent), two equations, two rows;
// typology 3, a 50-character informant and a complement of 26 bytes that
// fills its field.
struct Quidel5Sample {
    std::unique_ptr<Quidel5Header> header;
    std::vector<Quidel5Row> rows;

    std::vector<std::byte> Bytes() const;
};
Quidel5Sample SampleQuidel5();

// The first 18 bytes of a sibling file as the recognition sees them: `text`
// from offset 0 (its bytes, no terminator), `code` at 12 when given.
std::vector<std::byte> Head(const std::string& text, const std::string& code = {});

void WriteBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes);
std::vector<std::byte> ReadBytes(const std::filesystem::path& path);

} // namespace sibling_fixtures
