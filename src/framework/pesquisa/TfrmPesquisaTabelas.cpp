/*
 * Runs the table search dialog, which owns a result dataset of its own and returns the picked
 * record's key and text. The template dataset's non-calculated fields fill three lists kept index
 * for index (m_nomes, m_tipos and the combo items) and define the result's columns. Each search
 * builds a PedidoPesquisaTabela from the selected field, the value and the session's Perfil and
 * CodUnidade, and comandoPesquisaTabela turns it into a statement. Typing into a text field runs
 * the search after a pause, with m_ultima skipping a repeat of the same statement. escolher fills
 * m_escolha and accepts; cancelar resets it and rejects.
 */
#include "framework/pesquisa/TfrmPesquisaTabelas.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

#include "nucleo/ContextoJanela.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/ValidadorTexto.h"

namespace rh::framework {

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the close, minimize or
// maximize buttons.
TfrmPesquisaTabelas::TfrmPesquisaTabelas(nucleo::ContextoJanela& contexto, db::Dataset& modelo,
                                         const QString& tabela, const QString& titulo,
                                         const QString& campoChave, const QString& campoTexto,
                                         const QString& campoPadrao, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_contexto(contexto),
      m_modelo(modelo),
      m_tabela(tabela),
      m_campoChave(campoChave),
      m_campoTexto(campoTexto),
      m_protecao(*this, contexto.dialogos) {
    setObjectName(QStringLiteral("TfrmPesquisaTabelas"));
    setWindowTitle("Pesquisa - " + titulo);
    // Parented to the dialog, so it lives as long as the dialog. It must exist before montar,
    // which binds the grid to it, and before ativar, which defines its fields.
    m_resultado = new db::Dataset(contexto.dm.ADOConnecOracle(), this);
    m_resultado->setObjectName(QStringLiteral("QryPesquisaTabelas"));
    montar();
    resize(721, 302);
    ativar(campoPadrao);
}

void TfrmPesquisaTabelas::montar() {
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    m_comandos->adicionar({
        // A search over a number needs the number.
        {int(Comando::Pesquisar),
         QString(),
         QStringLiteral("Pesquisar"),
         {},
         {},
         QStyle::SP_FileDialogContentsView,
         ui::Efeito::Consulta,
         [this] { pesquisar(); },
         [this] { return tipoDoCampo(0) != db::TipoDado::Inteiro || !m_valor->text().isEmpty(); }},
        {int(Comando::Escolher),
         QStringLiteral("  &Escolher  "),
         {},
         {},
         {},
         QStyle::SP_CustomBase,
         ui::Efeito::Consulta,
         [this] { escolher(); },
         [this] { return m_pesquisou; }},
        {int(Comando::Cancelar),
         QStringLiteral("&Cancelar"),
         {},
         {},
         {},
         QStyle::SP_CustomBase,
         ui::Efeito::Consulta,
         [this] { cancelar(); },
         {}},
    });

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);

    auto* filtro = new QHBoxLayout;
    auto* rotuloCampo = new QLabel(QStringLiteral("No Campo:"), this);
    m_campos = new QComboBox(this);
    m_campos->setEditable(false);
    m_campos->setMinimumWidth(200);
    rotuloCampo->setBuddy(m_campos);
    m_condicao = new QComboBox(this);
    m_condicao->addItems({QStringLiteral("="), QStringLiteral(">="), QStringLiteral(">"),
                          QStringLiteral("<="), QStringLiteral("<"),
                          QStringLiteral("Consulta aproximada")});
    m_condicao->setVisible(false);
    auto* rotuloValor = new QLabel(QStringLiteral("Pesquisar por:"), this);
    m_valor = new QLineEdit(this);
    // Placeholder validator; campoMudou replaces it for the selected field.
    m_valor->setValidator(new ui::ValidadorTexto(ui::Caixa::Maiusculas, false, m_valor));
    rotuloValor->setBuddy(m_valor);
    auto* botaoPesquisar = new QToolButton(this);
    botaoPesquisar->setDefaultAction(acaoPesquisar());
    filtro->addWidget(rotuloCampo);
    filtro->addWidget(m_campos);
    filtro->addWidget(m_condicao);
    filtro->addWidget(rotuloValor);
    filtro->addWidget(m_valor, 1);
    filtro->addWidget(botaoPesquisar);
    raiz->addLayout(filtro);

    auto* grupo = new QGroupBox(QStringLiteral("Resultado da Pesquisa"), this);
    auto* dentro = new QVBoxLayout(grupo);
    m_grade = new ui::GradeDataset(grupo);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->vincular(*m_resultado);
    dentro->addWidget(m_grade);
    raiz->addWidget(grupo, 1);

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addAction(acaoEscolher());
    barra->addAction(acaoCancelar());
    raiz->addWidget(barra);

    connect(m_campos, &QComboBox::currentIndexChanged, this, [this] { campoMudou(); });
    // textChanged also fires on setText and clear, so the enabled state of Pesquisar follows every
    // change of the value.
    connect(m_valor, &QLineEdit::textChanged, this, [this] { atualizarPesquisar(); });
    connect(m_valor, &QLineEdit::returnPressed, this, [this] {
        // Goes through the command table like the button, and only with a non-empty value.
        if (!m_valor->text().isEmpty()) m_comandos->executar(Comando::Pesquisar);
    });
    m_digitacao = new QTimer(this);
    m_digitacao->setSingleShot(true);
    m_digitacao->setInterval(kPausaDigitacao);
    connect(m_digitacao, &QTimer::timeout, this, &TfrmPesquisaTabelas::pesquisarAoDigitar);
    connect(m_valor, &QLineEdit::textEdited, this, [this] { m_digitacao->start(); });
    // Enter on a row or a double click (the grid reports both).
    connect(m_grade, &ui::GradeDataset::linhaEscolhida, this,
            [this] { m_comandos->executar(Comando::Escolher); });
}

// Out of range, e.g. -1 on an empty list, reads as Texto.
db::TipoDado TfrmPesquisaTabelas::tipoDoCampo(int indice) const {
    return indice >= 0 && indice < m_tipos.size() ? m_tipos.at(indice) : db::TipoDado::Texto;
}

// Signals are blocked while filling, so campoMudou and atualizarPesquisar are called once at the
// end instead.
void TfrmPesquisaTabelas::ativar(const QString& campoPadrao) {
    const QSignalBlocker bloqueio(m_campos);
    // The searched columns: the template's own columns (calculated fields
    // exist only in the program).
    for (int i = 0; i < m_modelo.quantidadeCampos(); ++i) {
        const db::Campo& c = m_modelo.campo(i);
        if (c.calculado()) continue;
        m_nomes << c.nome();
        m_tipos << c.tipo();
        m_campos->addItem(c.rotulo());
        // The result grid shows the template's labels and formats.
        db::DefCampo& def = m_resultado->definirCampo(c.nome());
        def.rotulo = c.definicao().rotulo;
        def.formatoExibicao = c.formatoExibicao();
        def.tipo = c.tipo();
    }

    // Example: a first field of type Inteiro gets "0", so Pesquisar is enabled at once; otherwise
    // the value starts empty.
    if (tipoDoCampo(0) == db::TipoDado::Inteiro) {
        m_condicao->setCurrentText(QStringLiteral(">="));
        m_valor->setText(QStringLiteral("0"));
    } else {
        m_condicao->setCurrentText(QStringLiteral("Consulta aproximada"));
        m_valor->clear();
    }

    if (!m_nomes.isEmpty()) m_campos->setCurrentIndex(0);
    if (!campoPadrao.isEmpty()) {
        // Looked up by name among the listed fields; a name that is not there leaves the first
        // field selected and only shows the message.
        const qsizetype i = m_nomes.indexOf(campoPadrao);
        if (i < 0) {
            m_contexto.dialogos.informacao(
                QStringLiteral("CAMPO DEFAULT INVÁLIDO NA PESQUISA. INFORME SUPORTE TECNICO"));
        } else {
            m_campos->setCurrentIndex(int(i));
            m_valor->setFocus();
        }
    }
    campoMudou();
    atualizarPesquisar();
}

// Unlike the standard search, the value is kept across field changes. Only the validator changes:
// upper case always, digits only for Inteiro. The old validator is deleted so they do not pile up.
void TfrmPesquisaTabelas::campoMudou() {
    const bool digitos = tipoDoCampo(m_campos->currentIndex()) == db::TipoDado::Inteiro;
    delete m_valor->validator();
    m_valor->setValidator(new ui::ValidadorTexto(ui::Caixa::Maiusculas, digitos, m_valor));
}

void TfrmPesquisaTabelas::atualizarPesquisar() {
    m_comandos->atualizar();
}

// nullopt when no field is selected. The statement is built for the dialect and catalog of the
// result's own connection.
std::optional<db::Comando> TfrmPesquisaTabelas::comandoAtual() const {
    const int i = m_campos->currentIndex();
    if (i < 0 || i >= m_nomes.size()) return std::nullopt;
    PedidoPesquisaTabela pedido;
    pedido.campos = m_nomes;
    pedido.tabela = m_tabela;
    pedido.perfil = m_contexto.sessao.Perfil;  // read now: the campus may have changed since
    pedido.codUnidade = m_contexto.sessao.CodUnidade;
    pedido.campo = m_nomes.at(i);
    pedido.tipoCampo = m_tipos.at(i);
    pedido.valor = m_valor->text();
    const db::Conexao& conexao = m_resultado->conexao();
    return comandoPesquisaTabela(pedido, conexao.dialeto(), &conexao.catalogo());
}

// m_ultima is set only after abrir returns, so a statement that threw is tried again after the
// next pause.
bool TfrmPesquisaTabelas::abrirResultado(const db::Comando& comando) {
    m_resultado->defineComando(comando);
    m_resultado->abrir();
    m_ultima = comando;
    return true;
}

void TfrmPesquisaTabelas::pesquisar() {
    m_digitacao->stop();
    const int i = m_campos->currentIndex();
    if (i < 0 || i >= m_nomes.size()) return;
    // Escolher becomes enabled before the statement is built, so it stays enabled even when the
    // value is refused or the database fails. A later escolher over the closed result then accepts
    // with key 0.
    m_pesquisou = true;
    m_comandos->atualizar();
    const auto comando = comandoAtual();
    if (!comando) {
        // Closing empties the grid, so no stale rows remain beside the error.
        m_resultado->fechar();
        m_contexto.dialogos.erro(QStringLiteral("Valor inválido!"));
        return;
    }
    try {
        abrirResultado(*comando);
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível pesquisar."), e);
        return;
    }
    m_grade->setFocus();
}

// Only Texto or Memo fields with at least kMinimoDigitado (3) characters, and never while the
// dialog is hidden. Errors are only logged, and m_pesquisou changes only after a successful open.
void TfrmPesquisaTabelas::pesquisarAoDigitar() {
    if (!isVisible()) return;
    const int i = m_campos->currentIndex();
    const db::TipoDado tipo = tipoDoCampo(i);
    if ((tipo != db::TipoDado::Texto && tipo != db::TipoDado::Memo) ||
        m_valor->text().size() < kMinimoDigitado)
        return;
    const auto comando = comandoAtual();
    if (!comando || comando == m_ultima) return;
    try {
        abrirResultado(*comando);
    } catch (const db::ErroBanco& e) {
        // Said when the user asks for the search.
        qWarning().noquote() << "Pesquisa ao digitar:" << e.mensagem() << "\n" << e.comando();
        return;
    }
    m_pesquisou = true;
    m_comandos->atualizar();
}

// escolhido is set before the read, so an empty or closed result still accepts, with chave 0 and
// empty texto. A read error clears everything and keeps the dialog open.
void TfrmPesquisaTabelas::escolher() {
    m_digitacao->stop();
    m_escolha = {};
    m_escolha.escolhido = true;
    try {
        if (m_resultado->ativo() && !m_resultado->vazio()) {
            m_escolha.chave = m_resultado->campo(m_campoChave).comoInteiro();
            // The text is read only when a text field was named; otherwise it stays empty.
            if (!m_campoTexto.isEmpty()) m_escolha.texto = m_resultado->campo(m_campoTexto).texto();
        }
    } catch (const db::ErroBanco& e) {
        m_escolha = {};
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler o registro escolhido."), e);
        return;
    }
    accept();
}

void TfrmPesquisaTabelas::cancelar() {
    m_digitacao->stop();
    // Reset before rejecting, so no earlier choice survives a cancel.
    m_escolha = {};
    QDialog::reject();
}

}  // namespace rh::framework
