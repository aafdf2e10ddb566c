/*
 * Opens an xlsx package with libzip and turns its sheets into a Workbook of typed cell values.
 * Both entry points end in read(), which finds the workbook part through the relationships, loads
 * the shared strings that cells refer to by index, lists the sheets and fills them one at a time.
 * A sheet goes through the streaming scanner, or through a pugixml tree when the scanner declines,
 * and both routes share beginRow and storeCell. Counts of part bytes, text bytes and cells run on
 * from sheet to sheet against the limits in ReadOptions. Failed checks throw Error, so no
 * half-filled Workbook is returned.
 */
#include "modelfile/sheetio/xlsxReader.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <pugixml.hpp>

#include "modelfile/sheetio/sheetXmlScanner.h"
#include "modelfile/sheetio/textCodec.h"

namespace sheetio {

namespace {

// Also bounds the pairwise search for repeated parts in read(): 4096 entries make at most about
// 8.4 million comparisons.
constexpr std::size_t kMaxSheets = 4096;

// Whitespace-only texts ("   ") are values; pugixml drops them unless told.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata;

// zip_discard closes without writing anything back, and also releases the source that readBytes
// hands over to the archive.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// readPart holds this handle in a local, so an entry is closed before the guard in readFile or
// readBytes discards its archive.
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Element names compared without their namespace prefix: some producers
// write "x:row" under a prefixed main namespace.
std::string_view localName(const pugi::xml_node& node)
{
    // The result is a view into the node's own name, valid only while the document and its parse
    // buffer live. "x:row" gives "row", and "row" is returned as it stands.
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Returns the first match, or a null node when there is none. pugixml lets a null node be walked
// as an empty one, so calls can be nested without a test at each level: a missing "worksheet"
// simply yields no "sheetData".
pugi::xml_node child(const pugi::xml_node& node, std::string_view name)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && localName(c) == name) return c;
    }
    return {};
}

// Visits direct children only, in document order. That order matters to the callers: it numbers
// the shared strings, orders the sheets and places rows and cells that carry no reference.
template <typename F>
void forEachChild(const pugi::xml_node& node, std::string_view name, F&& f)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && localName(c) == name) f(c);
    }
}

// An attribute by its local name, whatever its prefix ("r:id").
pugi::xml_attribute prefixedAttribute(const pugi::xml_node& node, std::string_view local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        const auto colon = name.find(':');
        // A name without a prefix does not match: on a sheet element "r:id" is found for "id",
        // while a plain "id" is passed over.
        if (colon != std::string_view::npos && name.substr(colon + 1) == local) return a;
    }
    return {};
}

// All character data of an element (text may come in several pieces).
std::string textOf(const pugi::xml_node& node)
{
    // Comments or CDATA sections split the text into several nodes, so reading only the first
    // would lose the rest.
    std::string out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

// A string item (<si> or <is>): its <t>, or its rich-text runs <r><t>
// concatenated; phonetic runs <rPh> are not part of the value.
std::string stringItem(const pugi::xml_node& item)
{
    std::string out;
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = localName(c);
        if (name == "t") {
            out += textOf(c);
        } else if (name == "r") {
            forEachChild(c, "t", [&](const pugi::xml_node& t) { out += textOf(t); });
        }
    }
    // Escapes are decoded once, on the joined text, so that runs are put together exactly as
    // written before anything is replaced.
    return codec::unescapeOoxml(out);
}

std::string_view trimXmlSpace(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// True only when the whole trimmed text is a number that fits T: " 12 " gives 12, while "", "-1",
// "12x" and an overflowing value are refused. After a refusal `value` may still have been written
// (12 for "12x"), so callers must not use it.
template <typename T>
bool parseUnsigned(std::string_view text, T& value)
{
    text = trimXmlSpace(text);
    if (text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The relationships of a part sit in a "_rels" folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels". The empty name stands for the package itself and gives
// "_rels/.rels".
std::string relationshipsPart(const std::string& part)
{
    const auto slash = part.rfind('/');
    if (slash == std::string::npos) return "_rels/" + part + ".rels";
    return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

// Relationship types are URIs whose beginning differs between the transitional and strict forms of
// OOXML; comparing only the ending accepts both.
bool typeEndsWith(const std::string& type, std::string_view suffix)
{
    return type.size() >= suffix.size() && type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Keeps messages short when the quoted text comes from the file. The cut is at 40 bytes and may
// fall inside a UTF-8 sequence, so the text is sanitized after cutting, not before.
std::string shortQuote(std::string_view text)
{
    std::string clipped = codec::sanitizeUtf8(text.substr(0, 40));
    return "\"" + clipped + (text.size() > 40 ? "…" : "") + "\"";
}

} // namespace

XlsxReader::XlsxReader(std::string displayName, const ReadOptions& options)
    : m_name(std::move(displayName))
    , m_options(options)
{
}

// Never returns. Callers rely on that and go on to use the value they have just tested, without an
// else branch.
void XlsxReader::damaged(const std::string& part, const std::string& detail) const
{
    throw Error(Error::Kind::Damaged,
        "O arquivo \"" + m_name + "\" está danificado e não pode ser lido: " + detail + " (parte \""
            + codec::sanitizeUtf8(part) + "\").");
}

void XlsxReader::tooLarge(const std::string& detail) const
{
    // The detail is passed a second time on its own, apart from the sentence that contains it.
    throw Error(Error::Kind::TooLarge, "O arquivo \"" + m_name + "\" é grande demais para ser aberto: " + detail + ".", detail);
}

// Checked before a text is copied into its cell: a shared string of 20 MB
// shown by a thousand cells would otherwise take 20 GB.
void XlsxReader::countText(std::size_t bytes)
{
    // The bytes are added first and compared after, so a total equal to the limit is still
    // accepted: with 90 counted and a limit of 100, 10 more pass and 11 throw.
    m_textBytes += bytes;
    if (m_textBytes > m_options.maxTextBytes) {
        tooLarge("textos de mais de " + std::to_string(m_options.maxTextBytes) + " bytes nas células");
    }
}

Workbook XlsxReader::readFile(const std::filesystem::path& path)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    // There is no part to name yet, so "/" stands for the package as a whole.
    if (!archive) damaged("/", "o conteúdo compactado não pôde ser aberto (libzip " + std::to_string(code) + ")");
    std::unique_ptr<zip_t, ZipCloser> guard(archive);
    return read(archive);
}

Workbook XlsxReader::readBytes(std::span<const std::byte> bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take ownership of the bytes, and it does not copy them. The
    // caller's span must therefore stay valid until the archive is discarded, which happens before
    // this method returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        damaged("/", "o conteúdo compactado não pôde ser aberto");
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    // The code is taken out before zip_error_fini releases the error, because the message below
    // still needs it.
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) {
        // A successful open takes over the source; a failed one leaves it with the caller, so it
        // is freed on this path only.
        zip_source_free(source);
        damaged("/", "o conteúdo compactado não pôde ser aberto (libzip " + std::to_string(code) + ")");
    }
    std::unique_ptr<zip_t, ZipCloser> guard(archive);
    return read(archive);
}

bool XlsxReader::hasPart(zip* archive, const std::string& part) const
{
    // Case is ignored here and in readPart alike, so a part found by this test is also found when
    // it is read.
    return zip_name_locate(archive, part.c_str(), ZIP_FL_NOCASE) >= 0;
}

// Parts are read with a running count: the sizes the zip declares are never
// trusted.
std::string XlsxReader::readPart(zip* archive, const std::string& part) const
{
    const zip_int64_t index = zip_name_locate(archive, part.c_str(), ZIP_FL_NOCASE);
    if (index < 0) damaged(part, "falta uma parte do arquivo");
    zip_file_t* raw = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!raw) {
        // A missing or wrong password is told apart from real damage, so that the user learns the
        // file is protected rather than broken.
        const int code = zip_error_code_zip(zip_get_error(archive));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) {
            throw Error(Error::Kind::Encrypted,
                "O arquivo \"" + m_name + "\" está protegido por senha e não pode ser lido.");
        }
        damaged(part, "a parte não pôde ser descompactada");
    }
    std::unique_ptr<zip_file_t, ZipFileCloser> file(raw);
    std::string data;
    // The declared size only spares reallocations, within the budget; the
    // running count below is what limits.
    zip_stat_t declared;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &declared) == 0
        && (declared.valid & ZIP_STAT_SIZE) != 0) {
        // The smallest of three values is reserved: the declared size, the limit for one part and
        // what is left of the total. The inner min keeps the unsigned subtraction from wrapping if
        // the total is already used up.
        data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(
            {declared.size, m_options.maxPartBytes, m_options.maxTotalBytes - std::min(m_partBytes, m_options.maxTotalBytes)})));
    }
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk, sizeof chunk);
        if (n < 0) damaged(part, "a parte não pôde ser descompactada");
        if (n == 0) break;
        // Tested before the chunk is appended, so `data` never grows past the limit for one part,
        // whatever the compression ratio.
        if (data.size() + static_cast<std::uint64_t>(n) > m_options.maxPartBytes) {
            tooLarge("a parte \"" + part + "\" passa de " + std::to_string(m_options.maxPartBytes) + " bytes");
        }
        // Unlike data.size(), this count goes on over all the parts read, including shared strings
        // and relationships. It catches many parts that are each within their own limit.
        m_partBytes += static_cast<std::uint64_t>(n);
        if (m_partBytes > m_options.maxTotalBytes) {
            tooLarge("as partes lidas passam de " + std::to_string(m_options.maxTotalBytes) + " bytes");
        }
        data.append(chunk, static_cast<std::size_t>(n));
    }
    return data;
}

// Parsing is done in place: pugixml rewrites the buffer and its nodes point into it. The buffer
// must outlive the document and stay unchanged, which is why callers declare it before the
// document.
void XlsxReader::parse(pugi::xml_document& doc, std::string& buffer, const std::string& part) const
{
    const pugi::xml_parse_result result = doc.load_buffer_inplace(buffer.data(), buffer.size(), kParseFlags);
    if (!result) {
        damaged(part, std::string("o XML não é válido (") + result.description() + ", posição "
                + std::to_string(result.offset) + ")");
    }
}

// Turns a relationship target into a part name without a leading slash. A target starting with "/"
// counts from the package root, any other from the folder of the source part: from
// "xl/workbook.xml", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and
// "../docProps/app.xml" gives "docProps/app.xml".
std::string XlsxReader::resolveTarget(const std::string& sourcePart, std::string_view target) const
{
    if (target.empty()) damaged(relationshipsPart(sourcePart), "uma relação não tem destino");
    std::string path;
    if (target.front() == '/') {
        path = std::string(target.substr(1));
    } else {
        const auto slash = sourcePart.rfind('/');
        path = (slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1)) + std::string(target);
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        // find returns npos after the last slash; the min turns that into the end of the path, so
        // the last segment is handled too and the next start ends the loop.
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            // A ".." with nothing left to remove would climb above the package root, so the target
            // is refused rather than clamped.
            if (segments.empty()) {
                damaged(relationshipsPart(sourcePart), "o destino " + shortQuote(target) + " sai do arquivo");
            }
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& s : segments) out += (out.empty() ? "" : "/") + s;
    if (out.empty()) damaged(relationshipsPart(sourcePart), "o destino " + shortQuote(target) + " não é uma parte");
    return out;
}

std::vector<XlsxReader::Relationship> XlsxReader::readRelationships(zip* archive, const std::string& part) const
{
    std::vector<Relationship> out;
    const std::string relsPart = relationshipsPart(part);
    // Relationships are optional, so a part without them gives an empty list. It is for the caller
    // to decide whether that is an error.
    if (!hasPart(archive, relsPart)) return out;
    std::string buffer = readPart(archive, relsPart);
    pugi::xml_document doc;
    parse(doc, buffer, relsPart);
    forEachChild(child(doc, "Relationships"), "Relationship", [&](const pugi::xml_node& rel) {
        // Skipped before the target is resolved: an external target is an address outside the
        // package, and resolveTarget would treat it as a part name.
        if (std::string_view(rel.attribute("TargetMode").value()) == "External") return;
        Relationship r;
        r.id = rel.attribute("Id").value();
        r.type = rel.attribute("Type").value();
        r.target = resolveTarget(part, rel.attribute("Target").value());
        out.push_back(std::move(r));
    });
    return out;
}

std::vector<std::string> XlsxReader::readSharedStrings(zip* archive, const std::string& part) const
{
    std::string buffer = readPart(archive, part);
    pugi::xml_document doc;
    parse(doc, buffer, part);
    // The position in this vector is the index that cells refer to. Empty items are pushed as
    // well, since leaving one out would shift every later text.
    std::vector<std::string> strings;
    // Made valid UTF-8 here, once, rather than in every cell that shows it.
    forEachChild(child(doc, "sst"), "si",
        [&](const pugi::xml_node& si) { strings.push_back(codec::sanitizeUtf8(stringItem(si))); });
    return strings;
}

Workbook XlsxReader::read(zip* archive)
{
    // The main part is named by the package relationships; old or sloppy
    // producers are found at the usual place.
    std::string workbookPart;
    for (const Relationship& rel : readRelationships(archive, "")) {
        // A relationship that names an absent part is passed over, so a later one or the usual
        // place below can still be used.
        if (typeEndsWith(rel.type, "/officeDocument") && hasPart(archive, rel.target)) {
            workbookPart = rel.target;
            break;
        }
    }
    if (workbookPart.empty()) {
        if (!hasPart(archive, "xl/workbook.xml")) {
            throw Error(Error::Kind::NotASpreadsheet,
                "O arquivo \"" + m_name + "\" não é uma planilha do Excel (xlsx ou xls).");
        }
        workbookPart = "xl/workbook.xml";
    }

    const std::vector<Relationship> rels = readRelationships(archive, workbookPart);
    std::vector<std::string> sharedStrings;
    for (const Relationship& rel : rels) {
        if (typeEndsWith(rel.type, "/sharedStrings")) {
            sharedStrings = readSharedStrings(archive, rel.target);
            break;
        }
    }

    std::string buffer = readPart(archive, workbookPart);
    pugi::xml_document doc;
    parse(doc, buffer, workbookPart);
    const pugi::xml_node workbookNode = child(doc, "workbook");
    if (!workbookNode) damaged(workbookPart, "falta o elemento workbook");

    struct SheetEntry {
        std::string name;
        std::string part;
    };
    std::vector<SheetEntry> entries;
    forEachChild(child(workbookNode, "sheets"), "sheet", [&](const pugi::xml_node& node) {
        // Tested while the list is being built, before any sheet part is read.
        if (entries.size() >= kMaxSheets) tooLarge("mais de 4.096 planilhas");
        const std::string id = prefixedAttribute(node, "id").value();
        const Relationship* found = nullptr;
        for (const Relationship& rel : rels) {
            // The search does not stop at the first match, so if an id is repeated the last
            // relationship with it is used.
            if (rel.id == id) found = &rel;
        }
        if (!found) damaged(workbookPart, "a planilha " + shortQuote(node.attribute("name").value()) + " não tem relação");
        entries.push_back({node.attribute("name").value(), found->target});
    });

    // A part named by two sheets would be read (and its cells stored) once
    // per sheet: a few kilobytes of workbook could ask for hours.
    std::vector<std::string> parts;
    for (const SheetEntry& entry : entries) {
        if (std::find(parts.begin(), parts.end(), entry.part) != parts.end()) {
            damaged(workbookPart, "a parte " + shortQuote(entry.part) + " é indicada por mais de uma planilha");
        }
        parts.push_back(entry.part);
    }

    Workbook workbook;
    for (const SheetEntry& entry : entries) {
        Sheet* sheet = nullptr;
        try {
            sheet = &workbook.addSheet(entry.name);
        } catch (const Error&) {
            // The names come from the file, so a refusal by addSheet is reported as damage to the
            // workbook part.
            damaged(workbookPart, "nome de planilha inválido ou repetido: " + shortQuote(entry.name));
        }
        // Asked only after the sheet has been added: a skipped sheet stays in the workbook with
        // its name and place, but its part is not read.
        if (m_options.skipCells && m_options.skipCells(workbook.sheetCount(), entry.name)) continue;
        readSheet(archive, entry.part, sharedStrings, *sheet);
    }
    return workbook;
}

void XlsxReader::readSheet(zip* archive, const std::string& part, const std::vector<std::string>& sharedStrings,
    Sheet& sheet)
{
    std::string buffer = readPart(archive, part);
    // Everything before the cells is settings the reader skips; the parser
    // would still build a node for each of its elements.
    const std::size_t cellsStart = buffer.find("sheetData");
    // When "sheetData" does not occur, find gives npos and the min makes this the size of the
    // whole part, so such a part must fit the same limit.
    if (std::min(cellsStart, buffer.size()) > m_options.maxBytesBeforeSheetData) {
        tooLarge("a parte \"" + part + "\" tem mais de " + std::to_string(m_options.maxBytesBeforeSheetData)
            + " bytes antes das células");
    }
    // scanSheet takes the buffer as const, so when it declines the text is still intact for the
    // tree parser, which then alters it in place.
    if (!m_options.streamSheets || !scanSheet(buffer, part, sharedStrings, sheet)) {
        readSheetTree(buffer, part, sharedStrings, sheet);
    }
}

// The shared strings a sheet shows are summed before any is copied: a string
// of 20 MB shown by a thousand cells is refused at once.
void XlsxReader::checkSharedBytes(std::uint64_t sharedBytes)
{
    // Only tests the sum and does not keep it: storeCell counts the same bytes cell by cell, and
    // adding them here too would count them twice. countText is called only when the limit is
    // exceeded, so here it always throws.
    if (m_textBytes + sharedBytes > m_options.maxTextBytes) countText(sharedBytes); // refuses
}

// The plain form, streamed: a first walk checks the form and sums the shared
// strings, a second stores the cells. Nothing is stored when the first walk
// declines.
bool XlsxReader::scanSheet(const std::string& buffer, const std::string& part,
    const std::vector<std::string>& sharedStrings, Sheet& sheet)
{
    const SheetXmlScanner scanner(buffer);
    std::uint64_t sharedBytes = 0;
    std::uint64_t withValue = 0;
    const bool plain = scanner.scan([](std::optional<std::string_view>) {},
        [&](const ScannedCell& c) {
            if (c.hasValue) ++withValue;
            std::uint64_t index = 0;
            // An index that is malformed or out of range is left out of the sum without complaint;
            // storeCell reports it in the second walk, where the cell's name is known.
            if (c.type && *c.type == "s" && c.hasValue && parseUnsigned(c.value, index)
                && index < sharedStrings.size()) {
                sharedBytes += sharedStrings[index].size();
            }
        });
    // Must come before anything touches the sheet, because readSheetTree then fills that same
    // sheet from the start.
    if (!plain) return false;
    checkSharedBytes(sharedBytes);

    // Room for the cells the budget allows, so that the cells are never
    // copied to grow.
    const std::uint64_t budget = m_options.maxCells - std::min(m_cells, m_options.maxCells) + 1;
    sheet.reserveRead(static_cast<std::size_t>(std::min(withValue, budget)));
    std::uint32_t rowNumber = 0;
    std::uint32_t colNumber = 0;
    scanner.scan(
        [&](std::optional<std::string_view> ref) {
            beginRow(part, ref, rowNumber);
            // Columns restart with each row, so a first cell without a reference goes to column 1.
            colNumber = 0;
        },
        [&](const ScannedCell& c) {
            // A cell without a type is a number, the format's default; the tree route makes the
            // same choice.
            storeCell(part, rowNumber, colNumber, c.ref, c.type.value_or("n"), c.hasValue, c.value, {}, sharedStrings,
                sheet);
        });
    return true;
}

void XlsxReader::readSheetTree(std::string& buffer, const std::string& part,
    const std::vector<std::string>& sharedStrings, Sheet& sheet)
{
    pugi::xml_document doc;
    // From here on the buffer belongs to the document: its text has been rewritten and the nodes
    // refer to it.
    parse(doc, buffer, part);
    const pugi::xml_node data = child(child(doc, "worksheet"), "sheetData");

    std::uint64_t sharedBytes = 0;
    // A separate walk ahead of the storing one, so that too much shared text is refused before the
    // first cell is copied.
    forEachChild(data, "row", [&](const pugi::xml_node& rowNode) {
        forEachChild(rowNode, "c", [&](const pugi::xml_node& c) {
            std::uint64_t index = 0;
            if (std::string_view(c.attribute("t").value()) == "s" && parseUnsigned(textOf(child(c, "v")), index)
                && index < sharedStrings.size()) {
                sharedBytes += sharedStrings[index].size();
            }
        });
    });
    checkSharedBytes(sharedBytes);

    // Keeps an absent attribute apart from an empty one, which value() alone would both give as
    // "". An absent r means the next position, while an empty r is an invalid reference.
    const auto attribute = [](const pugi::xml_node& node, const char* name) -> std::optional<std::string_view> {
        const pugi::xml_attribute a = node.attribute(name);
        if (!a) return std::nullopt;
        return std::string_view(a.value());
    };
    std::uint32_t rowNumber = 0;
    forEachChild(data, "row", [&](const pugi::xml_node& rowNode) {
        beginRow(part, attribute(rowNode, "r"), rowNumber);
        std::uint32_t colNumber = 0;
        forEachChild(rowNode, "c", [&](const pugi::xml_node& c) {
            const std::string_view type = attribute(c, "t").value_or("n");
            const pugi::xml_node v = child(c, "v");
            const std::string value = textOf(v);
            // Inline text is in <is> rather than <v>, so it is read separately and only for this
            // type.
            const std::string inlineText = type == "inlineStr" ? stringItem(child(c, "is")) : std::string();
            storeCell(part, rowNumber, colNumber, attribute(c, "r"), type, static_cast<bool>(v), value, inlineText,
                sharedStrings, sheet);
        });
    });
}

// A missing r means the row after the previous one.
void XlsxReader::beginRow(const std::string& part, std::optional<std::string_view> ref, std::uint32_t& rowNumber) const
{
    // `rowNumber` holds the previous row on entry and this one on return, starting from 0 before
    // the first row. After a row with r="5", one without r becomes 6; a stated 0 or a number above
    // kMaxRow is damage.
    if (ref) {
        std::uint64_t value = 0;
        if (!parseUnsigned(*ref, value) || value < 1 || value > codec::kMaxRow) {
            damaged(part, "número de linha inválido " + shortQuote(*ref));
        }
        rowNumber = static_cast<std::uint32_t>(value);
    } else {
        if (rowNumber >= codec::kMaxRow) damaged(part, "linhas além da última permitida");
        ++rowNumber;
    }
}

// Places one cell, converts its value by type and stores it unless it is empty. `colNumber`
// carries the previous cell's column in and this one's out, so the cells of a row must be passed
// in document order.
void XlsxReader::storeCell(const std::string& part, std::uint32_t rowNumber, std::uint32_t& colNumber,
    std::optional<std::string_view> ref, std::string_view type, bool hasValue, std::string_view value,
    std::string inlineText, const std::vector<std::string>& sharedStrings, Sheet& sheet)
{
    Cell cell;
    if (ref) {
        const auto parsed = codec::parseCellRef(*ref);
        if (!parsed) damaged(part, "referência de célula inválida " + shortQuote(*ref));
        // A reference gives both coordinates, and its row is used as written instead of rowNumber.
        cell.row = parsed->row;
        cell.col = parsed->col;
    } else {
        if (colNumber >= codec::kMaxCol) damaged(part, "colunas além da última permitida");
        cell.row = rowNumber;
        cell.col = colNumber + 1;
    }
    // Set before the early returns below, because an empty cell still occupies its column: after
    // an empty C3, a cell of row 3 without a reference becomes D3.
    colNumber = cell.col;
    const auto where = [&cell] { return codec::cellName(cell.row, cell.col); };

    if (type == "n") {
        const std::string_view trimmed = trimXmlSpace(value);
        if (!hasValue || trimmed.empty()) return;
        const auto number = codec::parseNumber(trimmed);
        if (!number) damaged(part, "a célula " + where() + " deveria ter um número e tem " + shortQuote(value));
        cell.number = *number;
        // Int needs a whole number within the 32-bit signed range: 3 and 3.0 are Int, while 2.5
        // and 2147483648 are Real. The value itself is kept in `number` either way.
        cell.type = std::trunc(*number) == *number && *number >= -2147483648.0 && *number <= 2147483647.0
            ? Cell::Type::Int
            : Cell::Type::Real;
    } else if (type == "s") {
        if (!hasValue) return;
        std::uint64_t index = 0;
        if (!parseUnsigned(value, index) || index >= sharedStrings.size()) {
            damaged(part, "a célula " + where() + " aponta o texto compartilhado " + shortQuote(value)
                    + ", e há " + std::to_string(sharedStrings.size()));
        }
        cell.type = Cell::Type::Text;
        // These texts were made valid UTF-8 in readSharedStrings, so the common text step below
        // leaves them alone and the size counted here is the size stored.
        countText(sharedStrings[index].size());
        cell.text = sharedStrings[index];
    } else if (type == "inlineStr") {
        cell.type = Cell::Type::Text;
        cell.text = std::move(inlineText);
    } else if (type == "str" || type == "e" || type == "d") {
        cell.type = Cell::Type::Text;
        // Only "str" is unescaped here. Error values and ISO dates are kept as the text written in
        // the file, and inline text was already unescaped in stringItem.
        cell.text = type == "str" ? codec::unescapeOoxml(value) : std::string(value);
    } else if (type == "b") {
        if (!hasValue) return;
        const std::string_view flag = trimXmlSpace(value);
        if (flag != "0" && flag != "1") damaged(part, "a célula lógica " + where() + " tem " + shortQuote(value));
        cell.type = Cell::Type::Int;
        cell.number = flag == "1" ? 1.0 : 0.0;
    } else {
        damaged(part, "a célula " + where() + " tem o tipo desconhecido " + shortQuote(type));
    }
    if (cell.type == Cell::Type::Text) {
        if (type != "s") {
            countText(cell.text.size());
            cell.text = codec::sanitizeUtf8(cell.text);
        }
        // This is also where a text cell without <v> ends, since its value is empty.
        if (cell.text.empty()) return;
    }
    // Reached only by cells that will be stored; empty ones have returned by now and do not use up
    // the limit.
    if (++m_cells > m_options.maxCells) {
        tooLarge("mais de " + std::to_string(m_options.maxCells) + " células");
    }
    sheet.putRead(std::move(cell));
}

} // namespace sheetio
