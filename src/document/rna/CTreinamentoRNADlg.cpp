/*
 * Fills a form from the network settings of the document's model and writes them back when the
 * user starts the training. The constructor lets OpenTrainingOptions prepare the model and the
 * opening texts, then builds the widgets from both. accept gathers the texts, has
 * CheckTrainingOptions judge and convert them, and stores the results only when no field is
 * refused. Function and method are coded as the button's position in its array plus one, in both
 * directions.
 */
#include "document/rna/CTreinamentoRNADlg.h"

#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/rna/TrainingOptions.h"
#include "kit/DocumentIcons.h"
#include "kit/SpinEdit.h"
#include "core/model/NumberText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

CTreinamentoRNADlg::CTreinamentoRNADlg(CAmeldoDoc& document, QWidget* parent)
    : QDialog(parent), m_Doc(document)
{
    setWindowTitle(QStringLiteral("Treinamento RNA"));
    dadoRNA& rna = m_Doc.m_Modelo.m_RNA;
    // This call comes first because it may change rna: the tolerance and the hidden count read
    // from rna further down must be the prepared values.
    const TrainingOptionsOpening o = OpenTrainingOptions(rna, CurrentNumberFormat());

    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto edit = [this](const std::wstring& text) {
        auto* e = new QLineEdit(QString::fromStdWString(text), this);
        return e;
    };
    m_Rate = edit(o.rate);
    m_Tolerance = edit(o.tolerance);
    // Nine decimals like the other numbers; a tolerance finer than that keeps
    // its exact value unless the user types another.
    std::wstring nine;
    FormatNumber(nine, rna.toler, 9);
    m_ToleranceExact = QString::fromStdWString(o.tolerance);
    // accept compares the field with this text to learn whether the user changed it. A stored
    // 1.5e-10, for example, has no digit left at nine decimals, so reading it back from the field
    // would lose it.
    m_ToleranceShown = QString::fromStdWString(nine);
    m_Tolerance->setText(m_ToleranceShown);
    m_Epochs = edit(o.epochs);
    m_Momentum = edit(o.momentum);
    // The pattern also accepts an empty text and sets no upper limit, so the epoch count still has
    // to pass CheckTrainingOptions.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    m_Epochs->setValidator(digits);
    // One spin box: its text is what the check reads and what runs.
    m_HiddenStep = new SpinEdit(this);
    m_HiddenStep->setRange(2, 100);
    m_HiddenStep->setValue(rna.NEUROh);
    m_Hidden = m_HiddenStep->Edit();
    // Set after setValue so that the opening's text is the one left in the field.
    m_Hidden->setText(QString::fromStdWString(o.hidden));
    form->addRow(QStringLiteral("Taxa de Aprendizagem"), m_Rate);
    form->addRow(QStringLiteral("Tolerância Máxima"), m_Tolerance);
    form->addRow(QStringLiteral("Número de Épocas"), m_Epochs);
    form->addRow(QStringLiteral("Momentum"), m_Momentum);
    form->addRow(QStringLiteral("Neurônios na camada intermediária"), m_HiddenStep);
    main->addLayout(form);

    m_Random = new QCheckBox(QStringLiteral("Inicialização aleatória dos pesos"), this);
    m_Random->setChecked(o.randomChecked);
    m_Random->setEnabled(o.randomEnabled);
    m_HiddenStep->setEnabled(o.hiddenEnabled);
    // The line above sets the opening state; from then on the hidden count can be edited only
    // while the weights are to be initialised at random.
    connect(m_Random, &QCheckBox::toggled, this, [this](bool on) { m_HiddenStep->setEnabled(on); });
    main->addWidget(m_Random);
    m_LinearOutput = new QCheckBox(QStringLiteral("Função de Saída Linear"), this);
    m_LinearOutput->setChecked(o.linearOutput);
    main->addWidget(m_LinearOutput);

    // Qt makes radio buttons with the same parent exclude each other, so each group box must be
    // the parent of its own buttons; with the dialog as parent, choosing a method would clear the
    // function.
    auto* funcoes = new QGroupBox(QString::fromUtf8("Função de ativação"), this);
    auto* fl = new QHBoxLayout(funcoes);
    const char* nomes[] = {"Linear", "Sigmoide", "Tangente Hiperbólico"};
    for (int i = 0; i < 3; ++i) {
        m_Funcao[i] = new QRadioButton(QString::fromUtf8(nomes[i]), funcoes);
        fl->addWidget(m_Funcao[i]);
    }
    // The button is hidden, not left out, so that the positions still match the codes: Linear is 1
    // and Tangente Hiperbólico 3.
    m_Funcao[1]->hide();  // offered by the engine, not by this program
    // Needs a code from 1 to 3; code 3, for example, checks element 2.
    m_Funcao[o.funcao - 1]->setChecked(true);
    main->addWidget(funcoes);

    auto* metodos = new QGroupBox(QStringLiteral(" Algoritmo de treinamento "), this);
    auto* ml = new QVBoxLayout(metodos);
    const char* algoritmos[] = {"Levenberg-Marquardt",     "Batch Backpropagation",
                                "Recursivo Backpropagation", "RPE - Forgetting Factor",
                                "RPE - Constant Trace",    "RPE - EFRA"};
    for (int i = 0; i < 6; ++i) {
        m_Metodo[i] = new QRadioButton(QString::fromUtf8(algoritmos[i]), metodos);
        ml->addWidget(m_Metodo[i]);
    }
    // Needs a code from 1 to 6, in the order of the names above.
    m_Metodo[o.metodo - 1]->setChecked(true);
    main->addWidget(metodos);

    auto* fonte = new QGroupBox(QStringLiteral(" Fonte de Dados "), this);
    auto* dl = new QVBoxLayout(fonte);
    m_Sample = new QRadioButton(QStringLiteral("Dados da amostra"), fonte);
    m_Envelope = new QRadioButton(QStringLiteral("Envoltória dos dados"), fonte);
    m_Sample->setChecked(true);
    m_Envelope->setEnabled(false);  // no sound meaning for envelope samples
    dl->addWidget(m_Sample);
    dl->addWidget(m_Envelope);
    main->addWidget(fonte);

    auto* buttons = new QHBoxLayout;
    auto* iniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    iniciar->setDefault(true);
    for (auto [button, icon] : {std::pair{iniciar, DocumentIcons::Start()}, std::pair{fechar, DocumentIcons::Close()}}) {
        button->setIcon(icon);
        button->setIconSize(QSize(32, 32));
    }
    // The click goes to the override below, so a refused value leaves the dialog open. As the
    // default button it also answers the Enter key.
    connect(iniciar, &QPushButton::clicked, this, &CTreinamentoRNADlg::accept);
    connect(fechar, &QPushButton::clicked, this, &CTreinamentoRNADlg::reject);
    buttons->addWidget(iniciar);
    buttons->addWidget(fechar);
    main->addLayout(buttons);
}

void CTreinamentoRNADlg::accept()
{
    dadoRNA& rna = m_Doc.m_Modelo.m_RNA;
    // An untouched field stands for the stored tolerance at full precision; any other text is
    // taken as typed. Typing the shown text again counts as untouched.
    const QString tolerance = m_Tolerance->text() == m_ToleranceShown ? m_ToleranceExact : m_Tolerance->text();
    const TrainingOptionTexts texts{m_Rate->text().toStdWString(),
                                    tolerance.toStdWString(),
                                    m_Epochs->text().toStdWString(),
                                    m_Momentum->text().toStdWString(),
                                    m_Hidden->text().toStdWString()};
    const TrainingOptionCheck c = CheckTrainingOptions(texts, rna);
    // Leaves before the first assignment to rna below, so a refusal stores none of the entries and
    // does not mark the document modified.
    if (c.refused != TrainingOptionField::None) {
        Prompt().Message(c.message, UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        // Only these two fields receive the focus; after any other refusal it is not moved here.
        if (c.refused == TrainingOptionField::Epochs)
            m_Epochs->setFocus();
        else if (c.refused == TrainingOptionField::Momentum)
            m_Momentum->setFocus();
        return;
    }
    // Takes the first checked button; 0 would mean that none is checked. The third button, for
    // example, gives 3.
    int metodo = 0;
    for (int i = 0; i < 6 && metodo == 0; ++i)
        if (m_Metodo[i]->isChecked())
            metodo = i + 1;
    int funcao = 1;
    for (int i = 0; i < 3; ++i)
        if (m_Funcao[i]->isChecked())
            funcao = i + 1;
    rna.metodo = metodo;
    rna.toler = c.tolerance;
    rna.funcao = funcao;
    // Reads the check mark even when the box is disabled, so the state set at opening is what gets
    // stored.
    rna.Aleatoria = m_Random->isChecked() ? 1 : 0;
    rna.m_bRNA_linear_S = m_LinearOutput->isChecked() ? 1 : 0;
    rna.NEUROh = c.hidden;
    // These two are constants, not choices of the dialog; the evaluation likewise accepts only
    // results with a single output row.
    rna.nvSaida = 1;
    rna.OUTh = 1;
    rna.Momentum_RNA = c.momentum;
    // The epoch count also serves as the iteration limit when MakePruningParameters prepares a
    // pruning run.
    rna.k = c.epochs;
    rna.m_bRNA_DEA = 0;
    m_Doc.SetModifiedFlag(true);
    // The base version closes the dialog with the accepted result; the unqualified name would call
    // this method again.
    QDialog::accept();
}
