/*
 * Builds a zip file from front to back: an entry starts with a local header whose checksum and
 * sizes are blank, its data is deflated as it arrives, and closing it drains the compressor and
 * fills the blanks in. Finish then appends a directory made from the recorded entries and closes
 * the descriptor, so it has to be the last call. Sequential output passes through Put, whose
 * m_position counts the bytes accepted, flushed or not, and so gives the file offset of the next
 * one. Write works on the last recorded entry and needs a BeginEntry before it.
 */
#include "modelfile/sheetio/zipStreamWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace sheetio {

namespace {

constexpr std::size_t kOutputBytes = 1u << 20;
constexpr std::size_t kDeflateBytes = 1u << 17;
// 1980-01-01 00:00, the earliest time the format holds: the file's bytes do
// not depend on when it was written.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// Stores the low bytes of value, least significant first, whatever the host's byte order:
// 0x04034b50 in 4 bytes becomes 50 4B 03 04. Higher bytes are dropped without notice, which is why
// entry sizes and offsets are held against the limit.
void PutLe(unsigned char* at, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

[[noreturn]] void ThrowSystem(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

ZipStreamWriter::ZipStreamWriter(const std::string& file, std::uint64_t limit) : m_limit(limit)
{
    m_fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_fd < 0)
        ThrowSystem("abertura do arquivo temporário");
    m_output.reserve(kOutputBytes);
    m_deflated.resize(kDeflateBytes);
    // Negative window bits select raw deflate, without zlib's own header and checksum, as a zip
    // entry requires; the CRC is computed in Write instead. On failure the descriptor is closed by
    // hand, because a constructor that throws gets no destructor call.
    if (deflateInit2(&m_zip, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        ::close(m_fd);
        throw std::runtime_error("sem memória para a compressão");
    }
    m_deflating = true;
}

// Frees what is still held when Finish was not reached, for instance after an exception. Buffered
// output is then dropped and the file stays incomplete.
ZipStreamWriter::~ZipStreamWriter()
{
    if (m_deflating)
        deflateEnd(&m_zip);
    if (m_fd >= 0)
        ::close(m_fd);
}

void ZipStreamWriter::CheckLimit(std::uint64_t value) const
{
    if (value <= m_limit)
        return;
    // Not a system failure: errno must not make it look like a full disk.
    errno = EFBIG;
    throw std::length_error(
        "o arquivo passaria de 4 GiB, o limite do formato xlsx gravado pelo programa");
}

void ZipStreamWriter::FlushOutput()
{
    const unsigned char* data = m_output.data();
    std::size_t left = m_output.size();
    // write may take only part of the data, so the loop advances by what was accepted and repeats
    // a call interrupted by a signal.
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystem("gravação do arquivo temporário");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    m_output.clear();
}

void ZipStreamWriter::Put(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_position += size;
    // Checked before the block is buffered, so a refused block leaves none of its bytes in the
    // output.
    CheckLimit(m_position);
    // A block is never split between the file and the buffer: older bytes go out first if it would
    // not fit. EndEntry relies on this when it patches a header.
    if (m_output.size() + size > kOutputBytes)
        FlushOutput();
    if (size >= kOutputBytes) {
        m_output.assign(bytes, bytes + size);
        FlushOutput();
        return;
    }
    m_output.insert(m_output.end(), bytes, bytes + size);
}

void ZipStreamWriter::BeginEntry(std::string_view name)
{
    if (m_inEntry)
        EndEntry();
    Entry& entry = m_entries.emplace_back();
    entry.name = std::string(name);
    entry.offset = m_position;
    unsigned char header[30] = {};
    PutLe(header, 0x04034b50, 4);
    PutLe(header + 4, 20, 2);  // version needed: deflate
    PutLe(header + 8, 8, 2);   // deflated
    PutLe(header + 12, kDosDate, 2);
    // crc and sizes (14..25) are written back by EndEntry
    PutLe(header + 26, name.size(), 2);
    Put(header, sizeof header);
    Put(name.data(), name.size());
    // Starts an independent stream while keeping the compressor's settings and memory.
    deflateReset(&m_zip);
    m_inEntry = true;
}

void ZipStreamWriter::Deflate(int flush)
{
    Entry& entry = m_entries.back();
    int status = Z_OK;
    // A full output buffer may mean that more is pending, so deflate is called again; with
    // Z_FINISH the loop runs on until the stream end is reported. A call that finds nothing left
    // to do produces zero bytes and is harmless.
    do {
        m_zip.next_out = m_deflated.data();
        m_zip.avail_out = static_cast<uInt>(m_deflated.size());
        status = deflate(&m_zip, flush);
        if (status == Z_STREAM_ERROR)
            throw std::runtime_error("falha na compressão");
        const std::size_t produced = m_deflated.size() - m_zip.avail_out;
        entry.compressed += produced;
        Put(m_deflated.data(), produced);
    } while (m_zip.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
}

void ZipStreamWriter::Write(const char* data, std::size_t size)
{
    Entry& entry = m_entries.back();
    entry.size += size;
    CheckLimit(entry.size);
    // zlib's counts are 32-bit: the data goes in slices.
    while (size > 0) {
        const std::size_t slice = std::min<std::size_t>(size, 1u << 30);
        // The running checksum covers the uncompressed bytes and continues from the previous
        // slice.
        entry.crc = static_cast<std::uint32_t>(
            crc32(entry.crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(slice)));
        m_zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_zip.avail_in = static_cast<uInt>(slice);
        Deflate(Z_NO_FLUSH);
        data += slice;
        size -= slice;
    }
}

void ZipStreamWriter::EndEntry()
{
    if (!m_inEntry)
        return;
    m_zip.next_in = nullptr;
    m_zip.avail_in = 0;
    Deflate(Z_FINISH);
    m_inEntry = false;
    const Entry& entry = m_entries.back();
    CheckLimit(entry.compressed);
    unsigned char fields[12];
    PutLe(fields, entry.crc, 4);
    PutLe(fields + 4, entry.compressed, 4);
    PutLe(fields + 8, entry.size, 4);
    // The header is still in the buffer, or already in the file.
    const std::uint64_t flushed = m_position - m_output.size();
    // The checksum field starts 14 bytes into the local header. For an entry at offset 0 with
    // nothing flushed, the buffer is patched at index 14; once the header has left the buffer,
    // pwrite patches the file without moving the position where later output is appended.
    const std::uint64_t at = entry.offset + 14;
    if (at >= flushed) {
        std::memcpy(m_output.data() + (at - flushed), fields, sizeof fields);
    } else if (::pwrite(m_fd, fields, sizeof fields, static_cast<off_t>(at)) !=
               static_cast<ssize_t>(sizeof fields)) {
        ThrowSystem("gravação do arquivo temporário");
    }
}

void ZipStreamWriter::Finish()
{
    EndEntry();
    const std::uint64_t directory = m_position;
    for (const Entry& entry : m_entries) {
        unsigned char header[46] = {};
        PutLe(header, 0x02014b50, 4);
        PutLe(header + 4, 20, 2);  // made by: MS-DOS attributes
        PutLe(header + 6, 20, 2);
        PutLe(header + 10, 8, 2);
        PutLe(header + 14, kDosDate, 2);
        PutLe(header + 16, entry.crc, 4);
        PutLe(header + 20, entry.compressed, 4);
        PutLe(header + 24, entry.size, 4);
        PutLe(header + 28, entry.name.size(), 2);
        PutLe(header + 42, entry.offset, 4);
        Put(header, sizeof header);
        Put(entry.name.data(), entry.name.size());
    }
    // The entry count has a 16-bit field, so more than 65535 entries are refused through the same
    // exception as an excessive size.
    if (m_entries.size() > 0xFFFF)
        CheckLimit(m_limit + 1);
    unsigned char end[22] = {};
    PutLe(end, 0x06054b50, 4);
    PutLe(end + 8, m_entries.size(), 2);
    PutLe(end + 10, m_entries.size(), 2);
    PutLe(end + 12, m_position - directory, 4);
    PutLe(end + 16, directory, 4);
    Put(end, sizeof end);
    FlushOutput();
    // The member is cleared first so that the destructor does not close the descriptor again if
    // this throws. The result of close is checked because it can report a late write error.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        ThrowSystem("gravação do arquivo temporário");
}

}  // namespace sheetio
