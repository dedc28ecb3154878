/*
 * Frame for the registration-sheet windows: a radio choice between a registration number (id 0)
 * and a range of names (id 1), the group box for each choice, and print, blank and close buttons.
 * The two print buttons call the subclass's virtual imprimir and imprimirEmBranco through a
 * wrapper that catches erros::Erro and reports it with dialogos.falha. Each click on the choice
 * swaps the visible group and, for names, calls aoEscolherNomes. faixaValida is a check subclasses
 * call before printing a range of names.
 */
#include "reports/fichas/JanelaFicha.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "nucleo/ContextoJanela.h"
#include "platform/erros/Erro.h"
#include "platform/ui/Dialogos.h"

namespace rh::reports {

JanelaFicha::JanelaFicha(nucleo::ContextoJanela& contexto, const Textos& textos, QWidget* parent)
    : QWidget(parent), m_contexto(contexto) {
    setWindowTitle(textos.titulo);
    auto* layout = new QVBoxLayout(this);

    auto* tipo = new QGroupBox(QStringLiteral("TIPO DE IMPRESSÃO"), this);
    auto* grade = new QGridLayout(tipo);
    m_tipo = new QButtonGroup(this);
    auto* individual = new QRadioButton(QStringLiteral("Por Matrícula (INDIVIDUAL)"), tipo);
    auto* geral = new QRadioButton(QStringLiteral("Por Nome  (GERAL)"), tipo);
    // porMatricula and escolherPorMatricula rely on these ids: 0 for the registration number, 1
    // for names.
    m_tipo->addButton(individual, 0);
    m_tipo->addButton(geral, 1);
    grade->addWidget(individual, 0, 0);
    grade->addWidget(geral, 0, 1);
    // setChecked does not emit idClicked, so alternarGrupos is called directly at the end of the
    // constructor to apply this first choice.
    individual->setChecked(true);
    layout->addWidget(tipo);

    m_grupoMatricula = new QGroupBox(textos.grupoMatricula, this);
    auto* lm = new QHBoxLayout(m_grupoMatricula);
    m_matricula = new QLineEdit(m_grupoMatricula);
    // Digits only: a registration number.
    m_matricula->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,9}")), m_matricula));
    lm->addWidget(m_matricula);
    layout->addWidget(m_grupoMatricula);

    m_grupoNome = new QGroupBox(textos.grupoNome, this);
    auto* ln = new QGridLayout(m_grupoNome);
    m_nomeInicial = new QLineEdit(m_grupoNome);
    m_nomeFinal = new QLineEdit(m_grupoNome);
    auto* rotuloInicial = new QLabel(QStringLiteral("Nome Inicial"), m_grupoNome);
    auto* rotuloFinal = new QLabel(QStringLiteral("Nome Final"), m_grupoNome);
    rotuloInicial->setBuddy(m_nomeInicial);
    rotuloFinal->setBuddy(m_nomeFinal);
    ln->addWidget(rotuloInicial, 0, 0);
    ln->addWidget(m_nomeInicial, 0, 1);
    ln->addWidget(rotuloFinal, 1, 0);
    ln->addWidget(m_nomeFinal, 1, 1);
    layout->addWidget(m_grupoNome);
    layout->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    m_emBranco = new QPushButton(QStringLiteral("Ficha em &Branco"), this);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(m_imprimir);
    botoes->addWidget(m_emBranco);
    botoes->addWidget(fechar);
    layout->addLayout(botoes);

    // Calls through a pointer to member, so the subclass's override runs; only erros::Erro is
    // caught, and any other exception passes through.
    auto protegido = [this](void (JanelaFicha::*comando)()) {
        return [this, comando] {
            try {
                (this->*comando)();
            } catch (const erros::Erro& e) {
                m_contexto.dialogos.falha(QStringLiteral("Não foi possível imprimir a ficha."), e);
            }
        };
    };
    connect(m_imprimir, &QPushButton::clicked, this, protegido(&JanelaFicha::imprimir));
    connect(m_emBranco, &QPushButton::clicked, this, protegido(&JanelaFicha::imprimirEmBranco));
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // Enter in the registration number prints.
    connect(m_matricula, &QLineEdit::returnPressed, m_imprimir, &QPushButton::click);
    // Runs on every click, including a click on the choice already selected, so aoEscolherNomes
    // can run repeatedly.
    connect(m_tipo, &QButtonGroup::idClicked, this, [this] {
        alternarGrupos();
        if (!porMatricula()) aoEscolherNomes();
    });
    alternarGrupos();
    resize(520, 300);
}

bool JanelaFicha::porMatricula() const {
    return m_tipo->checkedId() == 0;
}

void JanelaFicha::escolherPorMatricula(bool sim) {
    // click() rather than setChecked, so the idClicked handler swaps the groups and resets the
    // filters just as a user's click would.
    m_tipo->button(sim ? 0 : 1)->click();
}

void JanelaFicha::alternarGrupos() {
    m_grupoMatricula->setVisible(porMatricula());
    m_grupoNome->setVisible(!porMatricula());
    (porMatricula() ? m_matricula : m_nomeInicial)->setFocus();
}

bool JanelaFicha::faixaValida() {
    // Compares UTF-16 code units, so case matters: with initial "MARIA", final "ANA" is refused
    // but "ana" passes. An empty final name is refused unless the initial one is also empty.
    if (m_nomeFinal->text().compare(m_nomeInicial->text(), Qt::CaseSensitive) < 0) {
        m_contexto.dialogos.aviso(QStringLiteral("SEQUENCIA DE NOMES INVÁLIDA"));
        m_nomeInicial->setFocus();
        return false;
    }
    return true;
}

}  // namespace rh::reports
