#pragma once

#include "document/WindowFactory.h"
#include "views/fit/CDistFrequencia.h"
#include "views/fit/CEquacaoViewTab.h"
#include "views/fit/CResiduosViewTab.h"
#include "views/fit/CValidarView.h"
#include "views/fit/CValoresAjustadosTab.h"

// Registers the creators of the equation, residual, goodness-of-fit,
// frequency distribution and validation windows with the program's window
// factory. A template over the factory so that the views need not link the
// main window's library.
template <class Factory>
void RegisterFitResultWindows(Factory& factory)
{
    factory.Register(WindowKind::Equacao, &CEquacaoViewTab::Create);
    factory.Register(WindowKind::Residuos, &CResiduosViewTab::Create);
    factory.Register(WindowKind::Aderencia, &CValoresAjustadosTab::Create);
    factory.Register(WindowKind::DistFrequencia, &CDistFrequencia::Create);
    factory.Register(WindowKind::Validacao, &CValidarView::Create);
}
