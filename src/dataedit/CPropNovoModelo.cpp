/*
 * Moves a model's identification between the sheet's shared m_Ident and the page's controls, with
 * areas and typologies looked up by code in the catalogue. OnInitDialog fills the area combo and,
 * through it, the typology combo, so it has to run before OnSetActive, which loads the texts and
 * the date and selects the stored typology. Commit reads the controls back and serves both OnApply
 * and OnWizardNext. The combos and the date picker are refilled under signal blockers, because
 * their change handlers treat a signal as a choice made by the user.
 */
#include "dataedit/CPropNovoModelo.h"

#include "dataedit/CPropModelSheet.h"
#include "dataedit/ModelSheetImages.h"
#include "modelfile/catalogue/CListaVariaveis.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace {

// Day and month are zero-padded, which puts the month at index 3 and the year at index 6, the
// fixed positions StoredDate reads.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The decimal number at `pos`, read up to the first non-digit; -1 when
// there is none.
int NumberAt(const QString& text, int pos)
{
    // Stays -1 until a first digit is seen, so a real zero and a missing number remain distinct.
    // For "07/11/1998" at 6 it goes 1, 19, 199, 1998.
    int value = -1;
    // Six digits at most, so the value ends at 999999 and cannot overflow an int.
    for (int i = pos; i < text.size() && text[i].isDigit() && i < pos + 6; ++i)
        value = (value < 0 ? 0 : value * 10) + text[i].digitValue();
    return value;
}

// The stored creation date as the picker can show it: day at 0, month at
// 3, year at 6. A text that holds no real date gives an invalid QDate.
QDate StoredDate(const std::wstring& stored)
{
    const QString text = QString::fromStdWString(stored);
    // Seven characters guarantee that indices 2, 5 and 6 exist. Unpadded text such as "1/2/1998"
    // is rejected here, since index 2 holds a digit instead of a slash.
    if (text.size() < 7 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return {};
    const int day = NumberAt(text, 0);
    const int month = NumberAt(text, 3);
    const int year = NumberAt(text, 6);
    if (day < 0 || month < 0 || year <= 0)
        return {};
    // QDate does the calendar check itself: "31/02/1998" passes the tests above but comes out
    // invalid. Text after the year's digits is ignored.
    return QDate(year, month, day);
}

// The catalogue code kept as the item's data, not its position in the combo; -1 when nothing is
// selected, which is also what Commit then stores.
int SelectedCode(const QComboBox& combo)
{
    return combo.currentIndex() < 0 ? -1 : combo.currentData().toInt();
}

}  // namespace

CPropNovoModelo::CPropNovoModelo(QWidget* parent)
    : ModelSheetPage(parent), m_cboArea(new QComboBox(this)), m_cboTipologia(new QComboBox(this)),
      m_dataCriacao(new QDateEdit(this)), m_editAutor(new QLineEdit(this)),
      m_editNome(new QLineEdit(this)), m_editDescricao(new QPlainTextEdit(this)),
      m_today([] { return QDate::currentDate(); })
{
    // Builds the page with its limits and layout. The catalogue and the sheet are not needed yet;
    // they are first read in OnInitDialog.
    setWindowTitle(QStringLiteral("Criar novo Modelo do Ameldo"));
    m_editAutor->setObjectName(QStringLiteral("1052"));
    m_editNome->setObjectName(QStringLiteral("1053"));
    m_editDescricao->setObjectName(QStringLiteral("1054"));
    m_dataCriacao->setObjectName(QStringLiteral("1113"));
    m_cboArea->setObjectName(QStringLiteral("1036"));
    m_cboTipologia->setObjectName(QStringLiteral("1074"));

    m_editAutor->setMaxLength(kMaxAutor);
    m_editNome->setMaxLength(kMaxNome);
    // Tab leaves the box instead of entering a tab character, so the keyboard can travel through
    // the page.
    m_editDescricao->setTabChangesFocus(true);
    m_dataCriacao->setDisplayFormat(kFormatoData);
    m_dataCriacao->setCalendarPopup(true);
    // Old models may have been made long before the picker's usual range.
    m_dataCriacao->setMinimumDate(QDate(100, 1, 1));
    // Uses the system date, because SetClock can replace m_today only after construction;
    // OnSetActive asks the clock again.
    m_dataCriacao->setDate(m_today());

    auto* picture = new QLabel(this);
    picture->setPixmap(ModelSheetSidePicture());
    picture->setAlignment(Qt::AlignTop);

    auto* fields = new QGridLayout;
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    fields->addWidget(label(QStringLiteral("Autor do modelo"), m_editAutor), 0, 0);
    fields->addWidget(m_editAutor, 0, 1);
    fields->addWidget(label(QStringLiteral("Data da criação"), m_dataCriacao), 0, 2);
    fields->addWidget(m_dataCriacao, 0, 3);
    fields->addWidget(label(QStringLiteral("Nome de referência do modelo"), m_editNome), 1, 0);
    fields->addWidget(m_editNome, 1, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("Área de concentração:"), m_cboArea), 2, 0);
    fields->addWidget(m_cboArea, 2, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("Tipologia em estudo:"), m_cboTipologia), 3, 0);
    fields->addWidget(m_cboTipologia, 3, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("Descrição do modelo"), m_editDescricao), 4, 0, 1, 4);
    fields->addWidget(m_editDescricao, 5, 0, 1, 4);
    fields->setColumnStretch(1, 1);

    auto* row = new QHBoxLayout(this);
    row->addWidget(picture);
    row->addLayout(fields, 1);

    // The filter sees these three boxes lose focus, which is when their texts are copied into the
    // members.
    for (QWidget* edit : {static_cast<QWidget*>(m_editAutor), static_cast<QWidget*>(m_editNome),
                          static_cast<QWidget*>(m_editDescricao)})
        edit->installEventFilter(this);
    // QPlainTextEdit has no maximum length of its own, unlike the two line edits, so its limit is
    // enforced after every change.
    connect(m_editDescricao, &QPlainTextEdit::textChanged, this,
            &CPropNovoModelo::LimitDescription);
    connect(m_cboArea, &QComboBox::currentIndexChanged, this, &CPropNovoModelo::OnSelChangeArea);
    connect(m_cboTipologia, &QComboBox::currentIndexChanged, this,
            &CPropNovoModelo::OnSelChangeTipologia);
    // Connected after the initial setDate, so that setting the default date does not count as a
    // date picked by the user.
    connect(m_dataCriacao, &QDateEdit::dateChanged, this, [this] { m_dateChanged = true; });
}

bool CPropNovoModelo::OnInitDialog()
{
    // Without the blocker, filling the combo would fire OnSelChangeArea, which overwrites the
    // stored area and resets the stored typology to 1.
    const QSignalBlocker block(m_cboArea);
    m_cboArea->clear();
    if (m_pListaVariaveis)
        for (const itemLista& area : m_pListaVariaveis->m_vAreas)
            m_cboArea->addItem(QString::fromStdWString(area.m_Texto), area.m_Codigo);
    const int stored = m_pSheet ? m_pSheet->m_Ident.m_AreaConcentracao : 0;
    // A new model has no area yet: zero or a negative code is looked up as area 1. If the
    // catalogue lacks the code, the first area is shown, or none when the list is empty.
    const int code = stored <= 0 ? 1 : stored;
    const int found = m_cboArea->findData(code);
    m_cboArea->setCurrentIndex(found >= 0 ? found : (m_cboArea->count() > 0 ? 0 : -1));
    // The typologies always follow the area shown, also when the stored
    // code is none of the catalogue's.
    if (m_cboArea->currentIndex() >= 0)
        PreencherTipologias(m_cboArea->currentData().toInt());
    else
        PreencherTipologias(code);
    return true;
}

// Only the combo changes here; m_Ident keeps its typology code until the user picks one or the
// page commits.
void CPropNovoModelo::PreencherTipologias(int area)
{
    const QSignalBlocker block(m_cboTipologia);
    m_cboTipologia->clear();
    const int wanted = m_pSheet ? m_pSheet->m_Ident.m_Tipologia : 0;
    if (m_pListaVariaveis)
        for (const itemLista& tipologia : m_pListaVariaveis->m_vTipologias)
            if (tipologia.m_Area == area)
                m_cboTipologia->addItem(QString::fromStdWString(tipologia.m_Texto),
                                        tipologia.m_Codigo);
    // The search is by code, not position. With codes 1 and 4 in the area, a stored 4 selects
    // index 1, a stored 9 falls back to index 0, and an area without typologies leaves -1.
    const int found = m_cboTipologia->findData(wanted);
    m_cboTipologia->setCurrentIndex(found >= 0 ? found : (m_cboTipologia->count() > 0 ? 0 : -1));
}

bool CPropNovoModelo::OnSetActive()
{
    if (!m_pSheet)
        return true;
    dadoIdent& ident = m_pSheet->m_Ident;
    m_strAutor = QString::fromStdWString(ident.m_Autor);
    m_strNome = QString::fromStdWString(ident.m_Nome);
    m_strDescricao = QString::fromStdWString(ident.m_Descricao);
    UpdateData(false);

    // An empty date is filled in m_Ident itself, so the model has a creation date even before
    // Commit, and StoredDate below then finds a valid one.
    if (ident.m_DataCriacao.empty())
        ident.m_DataCriacao = m_today().toString(kFormatoData).toStdWString();
    const QDate stored = StoredDate(ident.m_DataCriacao);
    m_storedDateInvalid = !stored.isValid();
    {
        // Blocked so that showing the stored date, or today in its place, is not mistaken for the
        // user's pick.
        const QSignalBlocker block(m_dataCriacao);
        m_dataCriacao->setDate(m_storedDateInvalid ? m_today() : stored);
    }
    // From here on the flag tells whether the user picked a date during this visit to the page.
    m_dateChanged = false;

    const QSignalBlocker block(m_cboTipologia);
    if (ident.m_Tipologia <= 0) {
        if (m_cboTipologia->count() > 0)
            m_cboTipologia->setCurrentIndex(0);
    } else {
        // A code missing from the combo leaves the selection as PreencherTipologias made it.
        const int found = m_cboTipologia->findData(ident.m_Tipologia);
        if (found >= 0)
            m_cboTipologia->setCurrentIndex(found);
    }
    return true;
}

void CPropNovoModelo::UpdateData(bool save)
{
    if (save) {
        m_strAutor = m_editAutor->text();
        m_strNome = m_editNome->text();
        m_strDescricao = m_editDescricao->toPlainText();
        return;
    }
    // Text set from outside the boxes obeys the same limits as typing.
    m_editAutor->setText(m_strAutor.left(kMaxAutor));
    m_editNome->setText(m_strNome.left(kMaxNome));
    m_editDescricao->setPlainText(m_strDescricao.left(kMaxDescricao));
}

void CPropNovoModelo::Commit()
{
    if (!m_pSheet)
        return;
    // The members may be older than the boxes, since they are refreshed only on focus loss;
    // reading the controls first picks up text still being typed.
    UpdateData(true);
    dadoIdent& ident = m_pSheet->m_Ident;
    ident.m_Autor = m_strAutor.toStdWString();
    ident.m_Nome = m_strNome.toStdWString();
    ident.m_Descricao = m_strDescricao.toStdWString();
    // A stored text the picker could not show stays as it was unless the
    // user picked a date.
    if (!m_storedDateInvalid || m_dateChanged)
        ident.m_DataCriacao = m_dataCriacao->date().toString(kFormatoData).toStdWString();
    ident.m_Tipologia = SelectedCode(*m_cboTipologia);
    ident.m_AreaConcentracao = SelectedCode(*m_cboArea);
}

bool CPropNovoModelo::OnApply()
{
    Commit();
    SetModified(false);
    return true;
}

// Commits like OnApply but leaves the page's modified flag as it is.
int CPropNovoModelo::OnWizardNext()
{
    Commit();
    return 0;
}

void CPropNovoModelo::OnSelChangeArea(int index)
{
    // Index -1 means that no item is selected, so there is no code to store.
    if (index < 0 || !m_pSheet)
        return;
    const int area = m_cboArea->itemData(index).toInt();
    m_pSheet->m_Ident.m_AreaConcentracao = area;
    // Must be set before the refill, which looks for m_Ident's typology: code 1 is selected if the
    // new area has it, otherwise the area's first typology.
    m_pSheet->m_Ident.m_Tipologia = 1;
    PreencherTipologias(area);
    SetModified(true);
}

void CPropNovoModelo::OnSelChangeTipologia(int index)
{
    if (index < 0 || !m_pSheet)
        return;
    m_pSheet->m_Ident.m_Tipologia = m_cboTipologia->itemData(index).toInt();
    SetModified(true);
}

void CPropNovoModelo::LimitDescription()
{
    const QString text = m_editDescricao->toPlainText();
    // Returning early leaves the cursor alone during normal typing; only an overlong text is
    // replaced. Pasting up to 230 characters keeps the first 200.
    if (text.size() <= kMaxDescricao)
        return;
    // Replacing the text emits textChanged again, which would call this method from within itself.
    const QSignalBlocker block(m_editDescricao);
    m_editDescricao->setPlainText(text.left(kMaxDescricao));
    m_editDescricao->moveCursor(QTextCursor::End);
}

bool CPropNovoModelo::eventFilter(QObject* watched, QEvent* event)
{
    // Losing focus marks the page modified even if the text did not change. The texts reach only
    // the members here, not m_Ident, and the event still goes on to the base class.
    if (event->type() == QEvent::FocusOut &&
        (watched == m_editAutor || watched == m_editNome || watched == m_editDescricao)) {
        SetModified(true);
        UpdateData(true);
    }
    return ModelSheetPage::eventFilter(watched, event);
}
