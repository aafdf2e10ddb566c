#pragma once

#include <QString>

#include <functional>
#include <map>

class CAmeldoDoc;
class QWidget;

// The pages the projection tab view can make, by class name: each name has
// a creator that makes the page on the document as a child of the parent
// given. The program's registry knows the data page, the form and the
// chart page; a document's services may hold another.
class ProjectionPageRegistry
{
public:
    // Null when the page could not be made.
    using Creator = std::function<QWidget*(CAmeldoDoc& document, QWidget* parent)>;

    static constexpr const char* kDados = "CProjetarDadosView";
    static constexpr const char* kForm = "CProjetarFormView";
    static constexpr const char* kGraf = "CProjetarGrafView";

    // A later registration under the same name replaces the earlier one.
    void Register(const QString& className, Creator creator);
    void Unregister(const QString& className);
    bool Contains(const QString& className) const;
    // Null for an unknown name, a creator that made nothing or one that threw.
    QWidget* Create(const QString& className, CAmeldoDoc& document, QWidget* parent) const;

    // The program's pages: the data page, the form and the chart page.
    static ProjectionPageRegistry Standard();

private:
    std::map<QString, Creator> m_creators;
};
