/*
 * Builds the servant registration-sheet window on JanelaFicha, adding category and situation
 * filters under its name group, and turns the window's choices into a FichaServidor query.
 * Printing by registration number sends one lookup held to the session's profile and campus unit,
 * and warns when the number is blank or nobody is found. Printing by name checks the range first,
 * then sends both names, the two filter codes, the profile, the unit and the Oracle dialect's
 * alphabetical order. The blank sheet comes from FichaServidor's empty query.
 */
#include "reports/fichas/TFormRelFichaCadastral.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "nucleo/ContextoJanela.h"
#include "nucleo/Sessao.h"
#include "nucleo/TDM.h"
#include "platform/ui/Dialogos.h"
#include "reports/fichas/FichaServidor.h"

namespace rh::reports {

namespace {

// Caption and stored code of the filters; the first item filters nothing.
void preencher(QComboBox* lista, const QList<std::pair<const char*, const char*>>& itens) {
    // Each pair adds its caption as the visible text and its code as the item's data, which
    // imprimir reads back through currentData; the empty code means no filter.
    for (const auto& [texto, codigo] : itens)
        lista->addItem(QString::fromUtf8(texto), QString::fromLatin1(codigo));
}

}  // namespace

TFormRelFichaCadastral::TFormRelFichaCadastral(nucleo::ContextoJanela& contexto, QWidget* parent)
    : JanelaFicha(
          contexto,
          {QStringLiteral("IMPRIME A FICHA CADASTRAL DO SERVIDOR"),
           QStringLiteral("NÚMERO DA MATRÍCULA DO SERVIDOR"), QStringLiteral("NOME DO SERVIDOR")},
          parent) {
    m_categoria = new QComboBox(grupoNome());
    preencher(m_categoria, {{"<TODAS AS CATEGORIAS>", ""},
                            {"PROFESSOR", "P"},
                            {"TÉCNICO ADMINISTRATIVO", "T"},
                            {"PROFESSOR CAIXA ESCOLAR", "C"},
                            {"PROFESSOR SUBSTITUTO", "S"},
                            {"INSTITUIDOR DE PENSÃO", "I"}});
    m_situacao = new QComboBox(grupoNome());
    preencher(m_situacao, {{"<TODAS AS SITUAÇÕES>", ""},
                           {"Ativo Permanente", "A"},
                           {"Inativo", "I"},
                           {"Ativo", "T"},
                           {"Contrato Rescindido", "C"},
                           {"Exonerado", "E"},
                           {"Redistribuido", "R"}});
    // Rows 2 and 3 put the filters below the rows the name group already uses, so the group's
    // layout must be a QGridLayout for grade to be non-null.
    auto* grade = qobject_cast<QGridLayout*>(grupoNome()->layout());
    auto* rotuloCategoria = new QLabel(QStringLiteral("Categoria Servidor:"), grupoNome());
    rotuloCategoria->setBuddy(m_categoria);
    auto* rotuloSituacao = new QLabel(QStringLiteral("Situação:"), grupoNome());
    rotuloSituacao->setBuddy(m_situacao);
    grade->addWidget(rotuloCategoria, 2, 0);
    grade->addWidget(m_categoria, 2, 1);
    grade->addWidget(rotuloSituacao, 3, 0);
    grade->addWidget(m_situacao, 3, 1);
}

// Both filters go back to index 0, whose stored code is empty, so the next name search starts
// unfiltered.
void TFormRelFichaCadastral::aoEscolherNomes() {
    m_categoria->setCurrentIndex(0);
    m_situacao->setCurrentIndex(0);
}

void TFormRelFichaCadastral::imprimir() {
    FichaServidor ficha(contexto());
    if (porMatricula()) {
        const nucleo::Sessao& s = contexto().sessao;
        // The || short-circuits: a blank number shows the warning without querying, and a filled
        // one queries and warns only when the result is NenhumServidor.
        if (edtMatricula()->text().trimmed().isEmpty() ||
            ficha.imprimir(
                FichaServidor::porMatricula(edtMatricula()->text(), s.Perfil, s.CodUnidade), false,
                this, arquivoPdf()) == FichaServidor::Resultado::NenhumServidor)
            contexto().dialogos.aviso(
                QStringLiteral("O SERVIDOR NÃO FOI ENCONTRADO\rOU NÃO É DESTA UNIDADE."));
        return;
    }
    if (!faixaValida()) return;
    // A range with nobody in it prints the blank sheet, as every sheet does
    // without rows. Held to the session's campus like the search by number.
    const nucleo::Sessao& s = contexto().sessao;
    ficha.imprimir(
        FichaServidor::porNome(
            edtNomeInicial()->text(), edtNomeFinal()->text(), m_categoria->currentData().toString(),
            m_situacao->currentData().toString(), s.Perfil, s.CodUnidade,
            contexto().dm.ADOConnecOracle().dialeto().ordemAlfabetica(QStringLiteral("NOME"))),
        true, this, arquivoPdf());
}

void TFormRelFichaCadastral::imprimirEmBranco() {
    FichaServidor(contexto()).imprimir(FichaServidor::emBranco(), true, this, arquivoPdf());
}

}  // namespace rh::reports
