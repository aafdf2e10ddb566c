#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/exchange/LiteralRecord.h"
#include "exchange/Quidel5Header.h"
#include "exchange/Quidel5Row.h"

// Quidel 5.0-5.4 model files for tests, written by hand from the file
// description's own offsets (never from the program's layout tables): the
// reader's fixture, the import's and the fuzz seeds'.
class Quidel5TestFile {
public:
    static constexpr std::size_t kHeaderSize = 144'576;
    static constexpr std::size_t kRowSize = 1'880;

    // The tables of the two records, one row per field of the description.
    static const std::vector<literal_record::Field<Quidel5Header>>& HeaderFields();
    static const std::vector<literal_record::Field<Quidel5Row>>& RowFields();

    // Every field holds the marker of its offset.
    static Quidel5Header MarkedHeader();
    static Quidel5Row MarkedRow();

    // A plausible file: "Quidel" "5.4" "09663", marked fields elsewhere, the
    // given counts and a row count of `rows`.
    static Quidel5Header SampleHeader(std::int32_t rows, std::int32_t variables = 3, std::int32_t equations = 2);

    // The main record, then the rows; the header's row count is written as
    // it stands.
    static std::vector<std::byte> Build(const Quidel5Header& header, const std::vector<Quidel5Row>& rows);
};
