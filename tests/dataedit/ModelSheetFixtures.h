#pragma once

#include "dataedit/ModelSheetPage.h"
#include "core/model/dadoVariaveis.h"

#include <memory>
#include <string>
#include <vector>

class CListaVariaveis;

// Areas (1 "Urbano"), (2 "Rural"); typologies (10 "Apartamento", 1),
// (1 "Casa", 1), (3 "Gleba", 2), (7 "Sítio", 2); no templates.
std::shared_ptr<CListaVariaveis> SmallCatalogue();

// The small catalogue with templates: area 1 holds "Bairro" and "Endereço"
// (text, classification 8, typology 1, widths 160 and 220), "Área privativa"
// (numeric, classification 1, 2 decimals, sixth column 18, continuous,
// width 90, typology 10) and "Padrão" (numeric, 2, 0 decimals, 18,
// discrete, width -1, typology 10); area 2 holds "Município" (text, 8,
// typology 3). Indices 0 to 4 in that order.
std::shared_ptr<CListaVariaveis> TemplateCatalogue();

// Numeric variables with these names, every column filled; the last one is
// the dependent (classification 7), the others quantitative (1).
dadoVariaveis NumericTable(const std::vector<std::wstring>& names);

// A page that writes every call into a shared log as "<name> <call>" and
// answers as its members say.
class RecordingPage : public ModelSheetPage {
public:
    RecordingPage(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log)
    {
    }

    bool OnInitDialog() override { return Log("init", true); }
    bool OnSetActive() override { return Log("active", true); }
    bool OnKillActive() override { return Log("kill", kill); }
    bool OnApply() override;
    int OnWizardNext() override
    {
        Log("next", true);
        return next;
    }
    int OnWizardBack() override
    {
        Log("back", true);
        return back;
    }
    bool OnWizardFinish() override { return Log("finish", true); }

    bool kill = true;
    bool apply = true;
    int next = 0;
    int back = 0;
    // The sheet's reference name when this page applied.
    std::wstring nameAtApply;

private:
    bool Log(const char* call, bool answer)
    {
        m_log.push_back(m_name + ' ' + call);
        return answer;
    }

    std::string m_name;
    std::vector<std::string>& m_log;
};
