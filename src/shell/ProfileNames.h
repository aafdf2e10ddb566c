#pragma once

// The user profile's names (QSettings organisation and application), the
// same for every window that keeps something there.
inline constexpr const char* kProfileOrganization = "Korlan Duzivode Vizavurere";
inline constexpr const char* kProfileApplication = "Ameldo - Modelagem de Dados";
