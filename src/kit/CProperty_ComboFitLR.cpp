/*
 * Fills a check list with six fixed regression transforms, ticked from the given options, or all
 * unticked without options.
 */
#include "kit/CProperty_ComboFitLR.h"

#include "core/model/dadoOpcoes.h"

CProperty_ComboFitLR::CProperty_ComboFitLR(const dadoOpcoes* opcoes, const QString& name,
                                           const QString& description)
    : PropertyValue(name, description, PropertyCell::Kind::CheckList, PropertyCell::Kind::CheckList)
{
    // Codes 0 (none) and 1 (x itself) are always allowed, so not shown.
    static const char16_t* const kNames[] = {u"1/x", u"Ln(x)", u"x²", u"x½", u"1/x²", u"1/x½"};
    // For k = 0, "1/x" gets data 1 and reads transf[2]; for k = 5, data 6 and transf[7].
    for (int k = 0; k < 6; ++k)
        ActiveCell()->AddItem(QString::fromUtf16(kNames[k]), k + 1,
                              opcoes && opcoes->transf[k + 2]);
    ValueDefaultFromActive();
}
