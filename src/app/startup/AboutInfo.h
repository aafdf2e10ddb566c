/*
 * Keeps the About box's fixed texts in one place, as narrow strings that the dialog decodes as
 * UTF-8.
 */
#pragma once

// The maker's addresses shown in the About box.
namespace AboutInfo {
// Serves as both the link's target and its visible text.
inline constexpr const char* kWebSite = "https://www.ameldo.com.br";
inline constexpr const char* kSupportMail = "suporte@ameldo.com.br";
inline constexpr const char* kForum = "https://www.ameldo.com.br/forum";
inline constexpr const char* kVersion = "Ameldo Desk versão 1.70.2";
inline constexpr const char* kRights = "Copyright © Korlan Duzivode Vizavurere. Todos os direitos reservados.";
// A fallback, used when the string table has no entry 314.
inline constexpr const char* kNotice =
    "Aviso: este programa de computador é protegido por leis de direitos autorais e "
    "tratados internacionais. A reprodução ou distribuição não autorizada deste programa, "
    "ou de qualquer parte dele, sujeita o infrator às penalidades previstas em lei.";
} // namespace AboutInfo
