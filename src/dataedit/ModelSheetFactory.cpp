/*
 * Wraps a CPropModelSheet behind the two interfaces the document side uses. The constructors copy
 * the presets into the sheet's public members, dialog() initialises the pages and hands out the
 * window, and the getters read the same members back afterwards. The sheet thus works on its own
 * copies, and the caller decides what to do with the result. SheetHolder carries what both kinds
 * share: the sheet and its hold on the catalogue.
 */
#include "dataedit/ModelSheetFactory.h"

#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNomeVariaveis.h"
#include "dataedit/CPropTipoVariaveis.h"
#include "modelfile/catalogue/CListaVariaveis.h"

#include <numeric>

namespace {

// The catalogue is declared first so that it outlives the sheet's pages.
class SheetHolder {
protected:
    SheetHolder(int look, std::shared_ptr<CListaVariaveis> catalogue)
        : m_catalogue(std::move(catalogue)), m_sheet(std::make_unique<CPropModelSheet>(look, new CPropNomeVariaveis,
                                                                       new CPropTipoVariaveis))
    {
        // Taken from the member, because the parameter was moved from above and is empty by now.
        // The sheet gets a bare pointer, which m_catalogue keeps valid.
        m_sheet->m_pListaVariaveis = m_catalogue.get();
    }

    // The pages get the catalogue and the presets before anyone drives the
    // sheet, shown or not.
    CPropModelSheet& Started()
    {
        // Has to come after the derived constructor has stored its presets, hence its place here
        // and not in the SheetHolder constructor. It runs on each dialog() call.
        m_sheet->OnInitDialog();
        return *m_sheet;
    }

    std::shared_ptr<CListaVariaveis> m_catalogue;
    std::unique_ptr<CPropModelSheet> m_sheet;
};

class NewModelSheet : public ModelSheet, private SheetHolder {
public:
    NewModelSheet(const dadoIdent& preset, std::shared_ptr<CListaVariaveis> catalogue)
        : SheetHolder(CPropModelSheet::kLookWizard, std::move(catalogue))
    {
        m_sheet->m_Ident = preset;
    }

    QDialog& dialog() override { return Started(); }
    dadoIdent ident() const override { return m_sheet->m_Ident; }
    dadoVariaveis variaveis() const override { return m_sheet->m_Variaveis; }
    dadoSenha senha() const override { return m_sheet->m_Senha; }
};

class PropertiesSheet : public ModelPropertiesSheet, private SheetHolder {
public:
    explicit PropertiesSheet(const PropertiesSheetRequest& request)
        : SheetHolder(request.look, request.catalogue)
    {
        m_sheet->m_Ident = request.ident;
        m_sheet->m_Variaveis = request.variaveis;
        // One origin per variable, each starting as its own position: three variables give 0, 1,
        // 2. That ties each row of the sheet's table to the variable it came from in the request.
        m_sheet->m_vOrigemVariaveis.resize(request.variaveis.Nome.size());
        std::iota(m_sheet->m_vOrigemVariaveis.begin(), m_sheet->m_vOrigemVariaveis.end(), 0);
        // Four members are carried over one by one; anything else in m_Senha stays as the sheet
        // built it, while result() returns m_Senha whole.
        m_sheet->m_Senha.m_Texto = request.senha.m_Texto;
        m_sheet->m_Senha.m_bProtegido = request.senha.m_bProtegido;
        m_sheet->m_Senha.m_Tipo = request.senha.m_Tipo;
        m_sheet->m_Senha.m_bLiberado = request.senha.m_bLiberado;
    }

    QDialog& dialog() override { return Started(); }

    PropertySheetResult result() const override
    {
        PropertySheetResult result;
        result.ident = m_sheet->m_Ident;
        result.variaveis = m_sheet->m_Variaveis;
        result.senha = m_sheet->m_Senha;
        // Each list entry goes out as a pair, origin first and index second; readers of the result
        // depend on that order.
        result.lista.reserve(m_sheet->m_ItensLista.size());
        for (const ItemLista& item : m_sheet->m_ItensLista)
            result.lista.emplace_back(item.nOrigem, item.nIndice);
        return result;
    }
};

}  // namespace

std::unique_ptr<ModelSheet> ModelSheetFactory::CreateNew(const dadoIdent& preset,
                                                         std::shared_ptr<CListaVariaveis> catalogue)
{
    return std::make_unique<NewModelSheet>(preset, std::move(catalogue));
}

std::unique_ptr<ModelPropertiesSheet>
ModelSheetFactory::CreateProperties(const PropertiesSheetRequest& request)
{
    return std::make_unique<PropertiesSheet>(request);
}
