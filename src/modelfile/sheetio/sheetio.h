#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

#include "modelfile/sheetio/cell.h"
#include "modelfile/sheetio/error.h"
#include "modelfile/sheetio/sheet.h"
#include "modelfile/sheetio/style.h"
#include "modelfile/sheetio/workbook.h"

// The spreadsheet layer: every workbook the program reads or writes goes
// through these three functions. Reading keeps values only (a formula read
// from a file becomes its cached value); writing always produces xlsx.
namespace sheetio {

// What one read may build, so that a file of a few kilobytes cannot claim
// gigabytes or hours. The largest model the program writes (1,048,576 rows,
// the counts its own checks allow) stays well inside every figure.
struct ReadOptions {
    // Largest uncompressed size of one part of an xlsx container.
    std::uint64_t maxPartBytes = 256ull * 1024 * 1024;
    // Largest uncompressed size of all the parts read, together: each part is
    // read once, however many sheets name it.
    std::uint64_t maxTotalBytes = 512ull * 1024 * 1024;
    // Largest number of stored cells over the whole workbook.
    std::uint64_t maxCells = 20'000'000;
    // Largest sum of the texts stored in cells: a shared string counts once
    // for every cell that shows it, since each cell keeps its own copy.
    std::uint64_t maxTextBytes = 256ull * 1024 * 1024;
    // Largest part of a worksheet before its cells begin (<sheetData>); the
    // settings there are a few kilobytes in real files.
    std::uint64_t maxBytesBeforeSheetData = 16ull * 1024 * 1024;
    // Wall-clock time the legacy (xls) reader process may take.
    int xlsSeconds = 60;
    // Worksheets of the plain form are walked without building their tree
    // (SheetXmlScanner); off, every part goes through the full parser, the
    // reading the walk must agree with.
    bool streamSheets = true;
    // Sheets whose cells the caller discards, by 1-based position and name:
    // they come back empty, and an xlsx file's parts for them are not even
    // read (a legacy xls file is read whole). A save that rebuilds
    // a model's data from memory need not read the thousands of rows it is
    // about to replace.
    std::function<bool(std::size_t position, std::string_view name)> skipCells = {};
};

enum class WriteStage { BeforeEmit, AfterTempComplete, BeforeRename };

struct WriteOptions {
    // Called at each stage of a write; a hook that throws makes the write
    // fail there (used by tests to prove that a failed save keeps the
    // previous file).
    std::function<void(WriteStage)> stageHook;
};

// Recognises the container by its first bytes (xlsx zip or legacy xls OLE2),
// never by the file's extension.
Workbook ReadWorkbook(const std::filesystem::path& path, const ReadOptions& options = {});

// An xlsx container held in memory.
Workbook ReadXlsxBytes(std::span<const std::byte> bytes, const ReadOptions& options = {});

// Writes the workbook as xlsx. The previous file at `path` is replaced only
// once the new one is complete on disk; any failure leaves it untouched and
// throws Error(WriteFailed). Numbers are written in the C locale whatever the
// locale of the process or thread.
void WriteXlsx(const Workbook& workbook, const std::filesystem::path& path, const WriteOptions& options = {});

} // namespace sheetio
