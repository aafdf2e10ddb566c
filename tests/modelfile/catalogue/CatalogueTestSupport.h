#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "modelfile/sheetio/sheetio.h"

namespace catalogue_test {

// Messages the core reports while the recorder lives.
struct RecordedMessage {
    std::wstring title;
    std::wstring text;
};

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<RecordedMessage>& messages() const { return m_messages; }

private:
    std::vector<RecordedMessage> m_messages;
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// A cell value: whole number, real or UTF-8 text.
using Value = std::variant<int, double, std::string>;
using Row = std::vector<Value>;

// Appends a sheet whose rows 1, 2, … hold the given values from column 1.
void AddSheet(sheetio::Workbook& book, const std::string& name, const std::vector<Row>& rows);

// A list sheet (1 to 5): two heading rows then `entries` rows of code and text.
void AddListSheet(sheetio::Workbook& book, const std::string& name, int entries);
// A template sheet: one heading row then `entries` template rows; 0 rows and
// no heading when `empty`.
void AddTemplateSheet(sheetio::Workbook& book, const std::string& name, int entries, bool empty = false);

// The start of the damaged-catalogue message; the sheet at fault follows.
const std::wstring& CatalogueErrorText();

} // namespace catalogue_test
