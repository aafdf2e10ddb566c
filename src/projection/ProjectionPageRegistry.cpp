/*
 * Makes the projection window's pages by looking up a creator under a class name. Standard fills a
 * registry with the three built-in creators, and Create runs the one asked for on a document and a
 * parent widget. A page that fails is traced and becomes a null pointer, so no exception reaches
 * the caller, who must test the result.
 */
#include "projection/ProjectionPageRegistry.h"

#include "document/CAmeldoDoc.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarFormView.h"
#include "projection/CProjetarGrafView.h"
#include "projection/ProjectionPage.h"
#include "shell/TraceLog.h"

#include <QWidget>

#include <exception>
#include <string>
#include <utility>

void ProjectionPageRegistry::Register(const QString& className, Creator creator)
{
    m_creators[className] = std::move(creator);
}

void ProjectionPageRegistry::Unregister(const QString& className)
{
    m_creators.erase(className);
}

bool ProjectionPageRegistry::Contains(const QString& className) const
{
    return m_creators.count(className) != 0;
}

QWidget* ProjectionPageRegistry::Create(const QString& className, CAmeldoDoc& document, QWidget* parent) const
{
    const auto found = m_creators.find(className);
    // A name registered with an empty function counts as unknown; calling it would throw
    // std::bad_function_call.
    if (found == m_creators.end() || !found->second)
        return nullptr;
    try {
        return found->second(document, parent);
    } catch (const std::exception& e) {
        Trace("Projeção: a página " + className.toStdString() + " não pôde ser criada: " + e.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to add, so only the page's
        // name is traced.
        Trace("Projeção: a página " + className.toStdString() + " não pôde ser criada");
    }
    return nullptr;
}

ProjectionPageRegistry ProjectionPageRegistry::Standard()
{
    ProjectionPageRegistry registry;
    // The lambda names QWidget* as its return type to match Creator, although it makes a derived
    // view.
    registry.Register(QString::fromLatin1(kDados), [](CAmeldoDoc& document, QWidget* parent) -> QWidget* {
        return new CProjetarDadosView(document, parent);
    });
    registry.Register(QString::fromLatin1(kForm), [](CAmeldoDoc& document, QWidget* parent) -> QWidget* {
        return new CProjetarFormView(document, parent);
    });
    registry.Register(QString::fromLatin1(kGraf), [](CAmeldoDoc& document, QWidget* parent) -> QWidget* {
        return new CProjetarGrafView(document, parent);
    });
    return registry;
}
