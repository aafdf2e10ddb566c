#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

namespace sheetio {

// A zip container written front to back into a file that is being created
// (ReplaceFile's temporary), each entry deflated at level 6 as it is handed
// over, so that no entry is ever held whole in memory. The local headers'
// sizes and checksums are written back in place once an entry ends: the
// file is seekable, so the entries need no data descriptors.
//
// Only the classic format is written: a container whose entries, sizes or
// offsets would pass 4 GiB is refused with a plain reason instead of being
// written with truncated fields (`limit` lowers the bound for tests).
class ZipStreamWriter {
public:
    static constexpr std::uint64_t kClassicLimit = 0xFFFFFFFFull;

    // Opens (truncating) the file. Failures throw std::system_error with the
    // system's errno, so that a full disk is told apart.
    explicit ZipStreamWriter(const std::string& file, std::uint64_t limit = kClassicLimit);
    ~ZipStreamWriter();
    ZipStreamWriter(const ZipStreamWriter&) = delete;
    ZipStreamWriter& operator=(const ZipStreamWriter&) = delete;

    void BeginEntry(std::string_view name);
    void Write(const char* data, std::size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    void EndEntry();
    // Writes the central directory and closes the file.
    void Finish();

private:
    struct Entry {
        std::string name;
        std::uint64_t offset = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressed = 0;
        std::uint64_t size = 0;
    };

    void Deflate(int flush);
    void Put(const void* data, std::size_t size);
    void FlushOutput();
    void CheckLimit(std::uint64_t value) const;

    int m_fd = -1;
    std::uint64_t m_limit;
    std::uint64_t m_position = 0;
    z_stream m_zip{};
    bool m_deflating = false;
    bool m_inEntry = false;
    std::vector<Entry> m_entries;
    std::vector<unsigned char> m_deflated;
    std::vector<unsigned char> m_output;
};

}  // namespace sheetio
