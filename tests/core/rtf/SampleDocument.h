/*
 * Builds one RTF string by driving a single rtf::Builder from top to bottom, so the order of the
 * calls is the order of the content. SampleDocument takes its table texts from SampleCellTexts by
 * index and passes them to SampleRow, so a test can compare what it reads back with the same list.
 */
#pragma once

// The sample document the LibreOffice check and the reader's tests share: a
// numbered heading, an accent line, a graded table, a page break, a centred
// picture, and a new-page section with a second heading and table.

#include "core/rtf/Builder.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rtftest {

// Red sits in the low byte: 185 + 249 * 256 + 248 * 65536 = 16316857.
inline constexpr std::uint32_t kGradeIII = 16316857;  // RGB(185, 249, 248)
inline constexpr std::uint32_t kGradeII = 9237236;    // RGB(244, 242, 140)

// Braces and the backslash are RTF syntax and must come through as text; σ has no Windows-1252
// byte.
inline const wchar_t* const kAccentLine = L"Acentuação: ç ã é ² ½ σ € {chaves} \\barra";

inline void SampleHeading(rtf::Builder& b, int number, const std::wstring& title)
{
    b.TextFont("Calibri", 12, rtf::Builder::kBold, 1);
    b.ParaIndent(720, 720, -720);
    b.ParaBullet(0, 0, 0, number, "", " ) ", 0);
    b.InsertUText(title);
    b.ResetTextProp();
    b.InsertText("\r\n");
    b.ParaBullet(1, 0, 0, 1, "", " ) ", 1);
    b.InsertText("\r\n");
    // Undoes the 720 indent set for the heading before the caller adds its next content.
    b.ParaIndent(0, 0, 0);
}

inline void SampleRow(rtf::Builder& b, const std::vector<std::wstring>& texts, int shading,
                      const std::vector<std::uint32_t>& backgrounds)
{
    b.BeginTableRow(0, 0, 1024, 0, 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Backgrounds may be shorter than texts: the header rows pass {}, so each of their cells
        // gets kNoColour.
        const std::uint32_t background = i < backgrounds.size() ? backgrounds[i] : rtf::Builder::kNoColour;
        b.NextCellInfo(i == 0 ? 2880 : 2160, 0, shading, background, 20, 20, 20, 20, 0);
    }
    for (const auto& text : texts) {
        b.BeginCellText();
        b.ResetTextProp();
        b.TextFont("Calibri", 10, 0, 0);
        b.InsertUText(text);
        b.EndCellText();
    }
    b.EndTableRow();
}

// The cell texts of the sample's tables, in order.
inline std::vector<std::wstring> SampleCellTexts()
{
    // SampleDocument uses 0 to 8 as three rows of three and 9 to 12 as two rows of two, so an
    // insertion shifts every later cell. The RGB texts at 4 and 5 land on the backgrounds they
    // name.
    return {L"Variável", L"Grau III", L"Grau II", L"Área total", L"185 249 248", L"244 242 140",
            L"Preço unitário", L"1.234,56", L"7,89", L"Dado", L"Valor", L"Amostra 1", L"42"};
}

inline std::string SampleDocument(const std::vector<std::byte>& redBluePng)
{
    const auto cells = SampleCellTexts();
    rtf::Builder b;
    b.InitSect();
    b.Margin(1134, 850, 567, 567, 567, 567);
    b.BeginSectText();
    b.ResetTextProp();
    b.ParaFlags(rtf::Builder::kLeft);
    SampleHeading(b, 1, L"INFORMAÇÕES BÁSICAS:");
    b.InsertUText(kAccentLine);
    b.InsertText("\r\n");
    SampleRow(b, {cells[0], cells[1], cells[2]}, 30, {});
    SampleRow(b, {cells[3], cells[4], cells[5]}, 0, {rtf::Builder::kNoColour, kGradeIII, kGradeII});
    SampleRow(b, {cells[6], cells[7], cells[8]}, 0, {rtf::Builder::kNoColour, kGradeIII, kGradeII});
    b.InsertBreak(2);
    b.ParaFlags(rtf::Builder::kCentre);
    b.InsertPicture(redBluePng, 120, 60);
    b.InsertText("\r\n");
    b.ParaFlags(rtf::Builder::kLeft);
    b.InsertBreak(2);
    b.InitSect();
    b.SectInfo(1, 0, 1, 0);
    b.BeginSectText();
    SampleHeading(b, 2, L"TABELA DE DADOS - AMOSTRA:");
    SampleRow(b, {cells[9], cells[10]}, 30, {});
    SampleRow(b, {cells[11], cells[12]}, 0, {});
    return b.GetData();
}

}  // namespace rtftest
