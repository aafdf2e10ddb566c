#pragma once

#include "document/WindowFactory.h"
#include "views/fit/CEquacaoViewTab.h"
#include "views/fit/CResiduosViewTab.h"
#include "views/fit/CValoresAjustadosTab.h"

// Registers the creators of the equation, residual and goodness-of-fit
// windows with the program's window factory. A template over the factory so
// that the views need not link the main window's library.
template <class Factory>
void RegisterFitResultWindows(Factory& factory)
{
    factory.Register(WindowKind::Equacao, &CEquacaoViewTab::Create);
    factory.Register(WindowKind::Residuos, &CResiduosViewTab::Create);
    factory.Register(WindowKind::Aderencia, &CValoresAjustadosTab::Create);
}
