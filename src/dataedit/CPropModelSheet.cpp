/*
 * Runs four pages in one dialog, either stacked with step buttons or as tabs, and decides when a
 * page may be left and when the dialog may close. ActivatePage is the one place that changes the
 * current page; OnNext, OnBack and OnTabChanged reach it after the page on screen has agreed
 * through its hooks. OnInitDialog must have run before anything asks for the active page, because
 * m_active is -1 until then. Closing goes through Finish in the wizard and through Ok, which also
 * applies the pages, in the properties look.
 */
#include "dataedit/CPropModelSheet.h"

#include "dataedit/CPropNovoModelo.h"
#include "dataedit/ModelSheetImages.h"
#include "dataedit/ModelSheetPage.h"
#include "dataedit/PasswordSheetPage.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr quint16 kCaption = 57344;
constexpr quint16 kCompany = 32847;
constexpr quint16 kMsgDuasVariaveis = 216;
constexpr quint16 kHeaderNomes = 217;
constexpr quint16 kHeaderTipos = 219;
constexpr quint16 kHeaderSenha = 220;
constexpr quint16 kEtapa = 222;
constexpr std::array<quint16, CPropModelSheet::kPageCount> kTabTexts{223, 504, 503, 226};

}  // namespace

CPropModelSheet::CPropModelSheet(int look, ModelSheetPage* names, ModelSheetPage* types,
                                 QWidget* parent)
    : QDialog(parent), m_pageNovoModelo(new CPropNovoModelo),
      m_pageNomeVariaveis(names ? names : new ModelSheetPage),
      m_pageTipoVariaveis(types ? types : new ModelSheetPage),
      m_pageSenhaModelo(new PasswordSheetPage), m_look(look)
{
    setWindowTitle(StringTable::Get(kCaption));
    setObjectName(QStringLiteral("CPropModelSheet"));
    // The password record starts empty and unprotected, so a caller that has one must set it after
    // construction.
    m_Senha.m_Texto.clear();
    m_Senha.m_bProtegido = false;
    m_Senha.m_Tipo = 1;
    m_Senha.m_bLiberado = false;

    // The position in this array is the page index used for the tab texts, header texts, header
    // images and the step count, so a new order here has to be carried into those too.
    m_pages = {m_pageNovoModelo, m_pageNomeVariaveis, m_pageTipoVariaveis, m_pageSenhaModelo};

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildHeader());
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto button = [this, buttons](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Inside a dialog a push button takes over Enter when it gets the focus; with this off,
        // Enter stays with the button given setDefault.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    if (IsWizard()) {
        m_stack = new QStackedWidget(this);
        // The pages were created without a parent; adding them to the stack here, or to the tabs
        // below, hands them to the sheet, which then deletes them.
        for (ModelSheetPage* page : m_pages)
            m_stack->addWidget(page);
        layout->addWidget(m_stack, 1);
        m_back = button(QStringLiteral("< Voltar"), "voltar");
        m_next = button(QStringLiteral("Avançar >"), "avancar");
        m_finish = button(QStringLiteral("Concluir"), "concluir");
        m_cancel = button(QStringLiteral("Cancelar"), "cancelar");
        m_next->setDefault(true);
        connect(m_back, &QPushButton::clicked, this, &CPropModelSheet::OnBack);
        connect(m_next, &QPushButton::clicked, this, &CPropModelSheet::OnNext);
        connect(m_finish, &QPushButton::clicked, this, &CPropModelSheet::accept);
    } else {
        m_tabs = new QTabWidget(this);
        for (int i = 0; i < kPageCount; ++i)
            m_tabs->addTab(m_pages[static_cast<size_t>(i)],
                           StringTable::Get(kTabTexts[static_cast<size_t>(i)]));
        layout->addWidget(m_tabs, 1);
        m_ok = button(QStringLiteral("OK"), "ok");
        m_cancel = button(QStringLiteral("Cancelar"), "cancelar");
        m_apply = button(QStringLiteral("Aplicar"), "aplicar");
        m_ok->setDefault(true);
        connect(m_ok, &QPushButton::clicked, this, &CPropModelSheet::accept);
        connect(m_apply, &QPushButton::clicked, this, [this] {
            const int current = m_active;
            if (current >= 0 && !m_pages[static_cast<size_t>(current)]->OnKillActive())
                return;
            ApplyPages();
        });
        connect(m_tabs, &QTabWidget::currentChanged, this, &CPropModelSheet::OnTabChanged);
    }
    connect(m_cancel, &QPushButton::clicked, this, &CPropModelSheet::reject);
    layout->addLayout(buttons);

    // A change of any page's modified mark goes straight to UpdateButtons, which enables "Aplicar"
    // in the properties look.
    for (ModelSheetPage* page : m_pages)
        connect(page, &ModelSheetPage::ModifiedChanged, this, &CPropModelSheet::UpdateButtons);
    UpdateButtons();
}

CPropModelSheet::~CPropModelSheet() = default;

QWidget* CPropModelSheet::BuildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("cabecalho"));
    // A plain child widget does not paint its own background, so the fill has to be switched on
    // for the Base colour set below to show.
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    header->setPalette(palette);

    auto* row = new QHBoxLayout(header);
    m_headerImage = new QLabel(header);
    m_headerImage->setFixedSize(48, 48);
    row->addWidget(m_headerImage);
    row->addSpacing(5);
    m_headerText = new QLabel(header);
    QFont font = m_headerText->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    m_headerText->setFont(font);
    row->addWidget(m_headerText, 1);
    // The step widgets exist only in the wizard; in the properties look both pointers stay null,
    // which is why ActivatePage tests them.
    if (IsWizard()) {
        // The step indicator stands in the header in every wizard: the
        // user always sees how far the model's description has come.
        auto* steps = new QVBoxLayout;
        m_progress = new QProgressBar(header);
        m_progress->setRange(0, kPageCount);
        m_progress->setValue(1);
        m_progress->setTextVisible(false);
        m_progress->setFixedWidth(90);
        m_step = new QLabel(StringTable::Get(kEtapa).arg(1).arg(kPageCount), header);
        m_step->setAlignment(Qt::AlignCenter);
        steps->addWidget(m_progress);
        steps->addWidget(m_step);
        row->addLayout(steps);
    }
    return header;
}

QString CPropModelSheet::PageHeaderText(int index)
{
    switch (index) {
    case 1:
        return StringTable::Get(kHeaderNomes);
    case 2:
        return StringTable::Get(kHeaderTipos);
    case 3:
        return StringTable::Get(kHeaderSenha);
    default:
        return StringTable::Get(kCompany);
    }
}

int CPropModelSheet::PageHeaderImage(int look, int index)
{
    // In the properties look pages 1 and 2 use images 2 and 3, and page 3 goes back to image 0; in
    // the wizard the image number is the page index, so page 1 shows image 1. An index out of
    // range gives image 0.
    if (index < 0 || index >= kPageCount)
        return 0;
    if (look == kLookProperties) {
        constexpr std::array<int, kPageCount> images{0, 2, 3, 0};
        return images[static_cast<size_t>(index)];
    }
    return index;
}

QString CPropModelSheet::HeaderText() const
{
    return m_headerText->text();
}

ModelSheetPage* CPropModelSheet::Page(int index) const
{
    return index >= 0 && index < kPageCount ? m_pages[static_cast<size_t>(index)] : nullptr;
}

bool CPropModelSheet::OnInitDialog()
{
    if (m_started)
        return true;
    m_started = true;
    // The pages receive their pointers before the first one is activated, since a page's
    // OnInitDialog reads the sheet. The catalogue pointer is copied once, so the caller must set
    // m_pListaVariaveis before this runs.
    for (ModelSheetPage* page : m_pages) {
        page->m_pListaVariaveis = m_pListaVariaveis;
        page->m_pSheet = this;
    }
    ActivatePage(0);
    return true;
}

void CPropModelSheet::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CPropModelSheet::ActivatePage(int index)
{
    ModelSheetPage* page = m_pages[static_cast<size_t>(index)];
    m_active = index;
    // Moving the tab emits currentChanged at once; the flag makes OnTabChanged ignore a move made
    // by the sheet itself.
    m_switching = true;
    if (m_stack)
        m_stack->setCurrentIndex(index);
    if (m_tabs)
        m_tabs->setCurrentIndex(index);
    m_switching = false;
    // A page is initialised at its first visit, not with the sheet, so it sees what earlier pages
    // have written by then. The flag is set before the call, and ApplyPages uses it to tell which
    // pages have been loaded.
    if (!m_initialised[static_cast<size_t>(index)]) {
        m_initialised[static_cast<size_t>(index)] = true;
        page->OnInitDialog();
    }
    page->OnSetActive();

    m_headerText->setText(PageHeaderText(index));
    m_headerImageIndex = PageHeaderImage(m_look, index);
    m_headerImage->setPixmap(ModelSheetHeaderImage(m_headerImageIndex));
    if (m_progress)
        m_progress->setValue(index + 1);
    if (m_step)
        m_step->setText(StringTable::Get(kEtapa).arg(index + 1).arg(kPageCount));
    UpdateButtons();
}

bool CPropModelSheet::SetActivePage(int index)
{
    if (!m_tabs || index < 0 || index >= kPageCount)
        return false;
    // The tab's signal runs OnTabChanged before this call returns, so m_active already tells
    // whether the current page let go. Before OnInitDialog the signal is ignored and the answer is
    // false.
    m_tabs->setCurrentIndex(index);
    return m_active == index;
}

void CPropModelSheet::OnTabChanged(int index)
{
    if (!m_started || m_switching || index == m_active || index < 0)
        return;
    // The tab has already moved when the signal arrives, so a refusal has to move it back, with
    // m_switching set to keep that second signal from asking the page again.
    if (m_active >= 0 && !m_pages[static_cast<size_t>(m_active)]->OnKillActive()) {
        m_switching = true;
        m_tabs->setCurrentIndex(m_active);
        m_switching = false;
        return;
    }
    ActivatePage(index);
}

void CPropModelSheet::OnNext()
{
    if (m_active < 0 || m_active + 1 >= kPageCount)
        return;
    ModelSheetPage* page = m_pages[static_cast<size_t>(m_active)];
    // OnWizardNext comes first and can refuse with -1, in which case OnKillActive is not asked at
    // all.
    if (page->OnWizardNext() == -1 || !page->OnKillActive())
        return;
    ActivatePage(m_active + 1);
}

void CPropModelSheet::OnBack()
{
    if (m_active <= 0)
        return;
    ModelSheetPage* page = m_pages[static_cast<size_t>(m_active)];
    if (page->OnWizardBack() == -1 || !page->OnKillActive())
        return;
    ActivatePage(m_active - 1);
}

bool CPropModelSheet::HasTwoVariables() const
{
    // Counts the names in the sheet's working table, not the rows in the names page's list, so an
    // edit counts only once that page has rebuilt the table.
    if (m_Variaveis.Nome.size() >= 2)
        return true;
    Prompt().Message(StringTable::Get(kMsgDuasVariaveis), UserPrompt::Icon::Information,
                     UserPrompt::Buttons::Ok);
    return false;
}

bool CPropModelSheet::Finish()
{
    ModelSheetPage* page = m_pages[static_cast<size_t>(m_active)];
    // Only the page on screen is asked here; the earlier ones had their OnKillActive when OnNext
    // left them.
    return page->OnWizardFinish() && page->OnKillActive() && HasTwoVariables();
}

bool CPropModelSheet::Ok()
{
    // The variable check comes before any page applies, so that a refusal
    // leaves every working copy as the pages last left it.
    return m_pages[static_cast<size_t>(m_active)]->OnKillActive() && HasTwoVariables() &&
           ApplyPages();
}

bool CPropModelSheet::ApplyPages()
{
    for (int i = 0; i < kPageCount; ++i) {
        // A page never visited has loaded nothing, so it has nothing to apply.
        if (!m_initialised[static_cast<size_t>(i)])
            continue;
        if (!m_pages[static_cast<size_t>(i)]->OnApply()) {
            // The refusing page is brought up without asking the current one to let go. Pages
            // before it have already applied, and the modified marks all stay set.
            if (i != m_active)
                ActivatePage(i);
            return false;
        }
    }
    for (ModelSheetPage* page : m_pages)
        page->SetModified(false);
    return true;
}

void CPropModelSheet::accept()
{
    // Finish and Ok index the pages with m_active, so a caller that accepts a sheet it never
    // showed needs the first page activated here.
    OnInitDialog();
    if (IsWizard() ? Finish() : Ok())
        QDialog::accept();
}

void CPropModelSheet::UpdateButtons()
{
    if (IsWizard()) {
        // While the constructor runs m_active is still -1, which counts as not last: "Voltar" is
        // disabled and "Avançar" is the default.
        const bool last = m_active == kPageCount - 1;
        m_back->setEnabled(m_active > 0);
        m_next->setVisible(!last);
        m_finish->setVisible(last);
        (last ? m_finish : m_next)->setDefault(true);
    } else {
        bool modified = false;
        for (ModelSheetPage* page : m_pages)
            modified = modified || page->IsModified();
        m_apply->setEnabled(modified);
    }
}
