#pragma once

#include <Eigen/Core>

class CProjetarDadosView;
class CProjetarFormView;
class ProjectionGridAccess;
class QWidget;

// The pages of the projection window as the tab view hands them to each
// other once all three exist. None of the pointers is owned.
struct ProjectionPageLinks
{
    CProjetarDadosView* dados = nullptr;
    CProjetarFormView* form = nullptr;
    QWidget* graf = nullptr;
    // The data page's rows, as the form and the input builder read them.
    ProjectionGridAccess* grid = nullptr;
    // The form's range-point table, which the chart page draws.
    const Eigen::MatrixXd* pontos = nullptr;
};

// A page of the projection window's tabs: made by the tab view from the
// page registry, linked to the other pages, then given its initial update.
class ProjectionPage
{
public:
    virtual ~ProjectionPage() = default;

    // Each page takes from the others what it works with.
    virtual void ConnectPages(const ProjectionPageLinks& links) = 0;
    virtual void OnInitialUpdate() = 0;

    // The index of the tab that shows this page, -1 outside a tab control.
    int tabIndex() const;

protected:
    virtual const QWidget* PageWidget() const = 0;
};
