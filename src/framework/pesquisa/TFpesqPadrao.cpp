/*
 * Builds and runs the standard search dialog over a dataset that belongs to the caller. The
 * constructor first lays out the widgets and the command table (montar) and then fills the field
 * list from the dataset (ativar). Each search turns the current field, value, Tipo and case option
 * into a PedidoLocalizar, asks comandoLocalizar for a statement and reopens the caller's dataset
 * with it. Typed searches wait on a single-shot timer and share m_ultima with asked-for searches,
 * so the same statement is not reopened twice. m_encerrando, set by ok and fechar, stops the typed
 * search once closing starts and keeps fechar from restoring the base twice.
 */
#include "framework/pesquisa/TFpesqPadrao.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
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

namespace {

// Only the height changes between the dialog's three states; definirAltura always pairs it with
// this width.
constexpr int kLargura = 600;

// The details action's text doubles as its state: alternarDetalhes and mostrarResultado compare it
// with kDetalhesFechado to know whether the grid is open.
const QString kDetalhesFechado = QStringLiteral("Mais Detalhes >>>");
const QString kDetalhesAberto = QStringLiteral("Mais Detalhes <<<");

// The button takes its text, enabled state and trigger from the action. Expanding width with a 120
// minimum gives the column of buttons one common width.
QToolButton* botao(QAction* acao, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setDefaultAction(acao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumWidth(120);
    return b;
}

}  // namespace

// m_base is held by value, so fechar can restore it after the dataset's statement has been
// replaced. montar must run before ativar, because ativar fills widgets that montar creates.
TFpesqPadrao::TFpesqPadrao(nucleo::ContextoJanela& contexto, db::Dataset& dataset,
                           const db::Comando& base, const ParametrosPesquisa& parametros,
                           QWidget* parent)
    : QDialog(parent),
      m_contexto(contexto),
      m_dataset(dataset),
      m_base(base),
      m_parametros(parametros),
      m_protecao(*this, contexto.dialogos) {
    setObjectName(QStringLiteral("TFpesqPadrao"));
    setWindowTitle("Localizar - " + parametros.titulo);
    montar();
    ativar();
}

void TFpesqPadrao::montar() {
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    const auto comando = [this](const QString& texto, QList<QKeySequence> atalhos,
                                void (TFpesqPadrao::*metodo)(), std::function<bool()> habilitado) {
        ui::Comando c;
        // Ids follow the order of adding: Localizar 0, Proxima 1, OK 2, Fechar 3, details 4.
        c.id = int(m_comandos->acoes().size());
        c.texto = texto;
        c.atalhos = std::move(atalhos);
        c.efeito = ui::Efeito::Consulta;
        c.executar = [this, metodo] { (this->*metodo)(); };
        c.habilitado = std::move(habilitado);
        return m_comandos->adicionar(std::move(c));
    };
    // Proxima and the details button are enabled only while m_encontrou holds. mostrarResultado
    // changes it and calls m_comandos->atualizar so the change is seen.
    const auto encontrou = [this] { return m_encontrou; };
    m_localizar = comando(QStringLiteral("&Localizar"), {}, &TFpesqPadrao::localizar, {});
    m_proxima = comando(QStringLiteral("Proxima"), {QKeySequence(Qt::Key_F3)},
                        &TFpesqPadrao::proxima, encontrou);
    m_ok = comando(QStringLiteral("OK"), {}, &TFpesqPadrao::ok, {});
    m_fechar = comando(QStringLiteral("&Fechar"), {}, &TFpesqPadrao::fechar, {});
    m_detalhes = comando(kDetalhesFechado, {}, &TFpesqPadrao::alternarDetalhes, encontrou);
    m_comandos->atualizar();

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);

    auto* topo = new QGridLayout;
    topo->setVerticalSpacing(2);
    auto* rotuloCampo = new QLabel(QStringLiteral("Localizar por:"), this);
    auto* rotuloValor = new QLabel(QStringLiteral("Valor para pesquisa:"), this);
    m_campos = new QComboBox(this);
    m_campos->setEditable(false);
    m_valor = new QLineEdit(this);
    rotuloCampo->setBuddy(m_campos);
    rotuloValor->setBuddy(m_valor);

    m_grupoTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* linhaTipos = new QHBoxLayout(m_grupoTipo);
    linhaTipos->setContentsMargins(6, 0, 6, 0);
    m_tipos = new QButtonGroup(this);
    const QStringList textos{QStringLiteral("Exata"), QStringLiteral("Aproximada "),
                             QStringLiteral("Que contém")};
    // Button ids 0, 1, 2 are cast straight to TipoBusca by tipoEscolhido and opcaoTipo, so the
    // order of textos must follow that enum.
    for (int i = 0; i < textos.size(); ++i) {
        auto* r = new QRadioButton(textos.at(i), m_grupoTipo);
        m_tipos->addButton(r, i);
        linhaTipos->addWidget(r);
    }
    m_maiusculas = new QCheckBox(QStringLiteral("Diferenciar Maiúsculas e Minúsculas"), this);
    m_maiusculas->setChecked(false);

    topo->addWidget(rotuloCampo, 0, 0);
    topo->addWidget(rotuloValor, 0, 1);
    topo->addWidget(m_campos, 1, 0);
    topo->addWidget(m_valor, 1, 1);
    topo->addWidget(m_grupoTipo, 2, 0, 1, 2);
    topo->addWidget(m_maiusculas, 3, 0, 1, 2);
    topo->setColumnStretch(0, 1);
    topo->setColumnStretch(1, 1);

    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(1);
    for (QAction* a : {m_localizar, m_proxima, m_ok, m_fechar, m_detalhes})
        botoes->addWidget(botao(a, this));
    botoes->addStretch();

    auto* cima = new QHBoxLayout;
    cima->addLayout(topo, 1);
    cima->addLayout(botoes);
    raiz->addLayout(cima);

    m_areaDetalhes = new QWidget(this);
    auto* detalhes = new QVBoxLayout(m_areaDetalhes);
    detalhes->setContentsMargins(0, 0, 0, 0);
    m_grade = new ui::GradeDataset(m_areaDetalhes);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    detalhes->addWidget(m_grade);
    raiz->addWidget(m_areaDetalhes, 1);

    // ativar blocks this signal while it refills the list and calls campoMudou once itself.
    connect(m_campos, &QComboBox::currentIndexChanged, this, [this] { campoMudou(); });
    // Enter with an empty value is ignored; the Localizar button still runs localizar and gets its
    // warning.
    connect(m_valor, &QLineEdit::returnPressed, this, [this] {
        if (!m_valor->text().isEmpty()) m_localizar->trigger();
    });
    // textEdited fires only on user typing, not on clear() or setText. Each key restarts the
    // single-shot timer, so pesquisarAoDigitar runs kPausaDigitacao (300) ms after the last key.
    m_digitacao = new QTimer(this);
    m_digitacao->setSingleShot(true);
    m_digitacao->setInterval(kPausaDigitacao);
    connect(m_digitacao, &QTimer::timeout, this, &TFpesqPadrao::pesquisarAoDigitar);
    connect(m_valor, &QLineEdit::textEdited, this, [this] { m_digitacao->start(); });
    // Enter on a row or a double click (the grid reports both).
    connect(m_grade, &ui::GradeDataset::linhaEscolhida, this, [this] {
        // Only a result with rows closes the dialog; otherwise ok would just warn.
        if (m_dataset.ativo() && !m_dataset.vazio()) m_ok->trigger();
    });

    // 158 is below kAlturaDetalhes, so the grid area starts hidden.
    definirAltura(kAlturaSemResultado);
}

// Rebinds the grid and rebuilds m_oferecidos, index for index with the combo items. If the dataset
// is closed nothing is offered, so pedidoAtual returns nullopt and localizar does nothing.
void TFpesqPadrao::ativar() {
    m_grade->vincular(m_dataset);
    m_oferecidos.clear();
    const QSignalBlocker bloqueio(m_campos);
    m_campos->clear();
    if (m_dataset.ativo()) {
        for (int i = 0; i < m_dataset.quantidadeCampos(); ++i) {
            const db::Campo& c = m_dataset.campo(i);
            // Same threshold as esconderColunasSemTag: tag 0 or 1 is neither offered nor shown in
            // the grid, while tag 2 or more is both.
            if (c.tag() > 1) {
                m_oferecidos << c.nome();
                m_campos->addItem(c.rotulo());
            }
        }
    }
    if (!m_oferecidos.isEmpty()) m_campos->setCurrentIndex(0);
    // Picks the starting Tipo from the caption's title through tipoInicialPorTitulo; its value is
    // used as a button id.
    m_tipos->button(int(tipoInicialPorTitulo(m_parametros.titulo)))->setChecked(true);
    campoMudou();
}

QRadioButton* TFpesqPadrao::opcaoTipo(TipoBusca tipo) const {
    return qobject_cast<QRadioButton*>(m_tipos->button(int(tipo)));
}

TipoBusca TFpesqPadrao::tipoEscolhido() const {
    const int id = m_tipos->checkedId();
    // checkedId is -1 when no button is checked; that case reads as Aproximada.
    return id < 0 ? TipoBusca::Aproximada : TipoBusca(id);
}

// Clears the value on every field change. clear() does not emit textEdited, so no typed search
// starts. The field is looked up by name, so a name missing from the dataset leaves Tipo disabled
// and no validator.
void TFpesqPadrao::campoMudou() {
    m_valor->clear();
    const int i = m_campos->currentIndex();
    db::Campo* campo =
        i >= 0 && i < m_oferecidos.size() ? m_dataset.procurarCampo(m_oferecidos.at(i)) : nullptr;
    m_grupoTipo->setEnabled(campo && campo->ehTexto());
    // Integer and floating-point fields take digits only.
    const bool digitos = campo && campo->ehNumerico();
    // Each call parents a new validator to m_valor; deleting the old one keeps them from piling
    // up. delete on nullptr does nothing.
    delete m_valor->validator();
    m_valor->setValidator(digitos ? new ui::ValidadorTexto(ui::Caixa::Normal, true, m_valor)
                                  : nullptr);
    m_valor->setFocus();
}

// Only kAlturaDetalhes (350) shows the grid; 158 and 178 both hide it.
void TFpesqPadrao::definirAltura(int altura) {
    setFixedSize(kLargura, altura);
    m_areaDetalhes->setVisible(altura >= kAlturaDetalhes);
}

// Grid columns are mapped to dataset fields through the model. Columns without a valid field index
// are left as they are.
void TFpesqPadrao::esconderColunasSemTag() {
    ui::ModeloDataset* modelo = m_grade->modelo();
    if (!modelo) return;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        const int indice = modelo->indiceCampo(coluna);
        if (indice < 0 || indice >= m_dataset.quantidadeCampos()) continue;
        m_grade->setColumnHidden(coluna, m_dataset.campo(indice).tag() < 2);
    }
}

// Replaces the statement and its values, then reopens. Either step may throw ErroBanco; every
// caller catches it.
void TFpesqPadrao::abrirComando(const db::Comando& comando) {
    m_dataset.defineComando(comando);
    m_dataset.abrir();
}

// Combines the window's fixed parameters with the selected field's origin, name and type and the
// current value, Tipo and case option. Returns nullopt when no field is selected or its name is no
// longer found.
std::optional<PedidoLocalizar> TFpesqPadrao::pedidoAtual() const {
    const int i = m_campos->currentIndex();
    if (i < 0 || i >= m_oferecidos.size()) return std::nullopt;
    const db::Campo* campo = m_dataset.procurarCampo(m_oferecidos.at(i));
    if (!campo) return std::nullopt;
    PedidoLocalizar pedido;
    pedido.tabela = m_parametros.tabela;
    pedido.colunas = m_parametros.colunas;
    pedido.condicaoBase = m_parametros.condicaoBase;
    pedido.origem = campo->origem();
    pedido.campo = campo->nome();
    pedido.tipoCampo = campo->tipo();
    pedido.valor = m_valor->text();
    pedido.tipo = tipoEscolhido();
    pedido.diferenciarMaiusculas = m_maiusculas->isChecked();
    return pedido;
}

void TFpesqPadrao::localizar() {
    // Stopped first so a pending typed search cannot run after, and over, this one.
    m_digitacao->stop();
    const auto pedido = pedidoAtual();
    if (!pedido) return;

    // An empty value only warns; a refused value, a statement that cannot be built and a statement
    // the database rejects all show the same "Valor inválido!".
    switch (verificarValor(*pedido)) {
        case ProblemaValor::Vazio:
            m_contexto.dialogos.aviso(QStringLiteral("Digite algum valor para pesquisa."));
            return;
        case ProblemaValor::Invalido:
            m_contexto.dialogos.erro(QStringLiteral("Valor inválido!"));
            return;
        case ProblemaValor::Nenhum:
            break;
    }
    const db::Conexao& conexao = m_dataset.conexao();
    const auto comando = comandoLocalizar(*pedido, conexao.dialeto(), &conexao.catalogo());
    if (!comando) {
        m_contexto.dialogos.erro(QStringLiteral("Valor inválido!"));
        return;
    }

    // What was on screen before this search: its statement and the values of
    // its parameters (this search's value would otherwise replace the value of
    // an earlier search of the same name).
    const db::Comando anterior = m_dataset.comando();
    try {
        abrirComando(*comando);
        // m_ultima changes only on success, so a failed statement can still be tried by the typed
        // search.
        m_ultima = comando;
    } catch (const db::ErroBanco& e) {
        qWarning().noquote() << "Localizar:" << e.mensagem() << "\n" << e.comando();
        m_contexto.dialogos.erro(QStringLiteral("Valor inválido!"));
        try {
            abrirComando(anterior);
        } catch (const db::ErroBanco& e2) {
            m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível reabrir a lista."),
                                            e2);
        }
        return;
    }

    // Both branches resize and update the buttons. Only a found result moves the focus to the
    // grid; the typed search leaves it in the value.
    if (m_dataset.vazio()) {
        mostrarResultado();
        m_contexto.dialogos.informacao(QStringLiteral("A pesquisa não encontrou ocorrências!"));
        return;
    }
    mostrarResultado();
    m_grade->setFocus();
}

// With rows, it enables Proxima and details, hides untagged columns and opens the details if
// closed. Example: at 158 the text is kDetalhesFechado, so alternarDetalhes takes it to 350. A
// user who collapsed to 178 is reopened by the next found result.
void TFpesqPadrao::mostrarResultado() {
    if (m_dataset.vazio()) {
        definirAltura(kAlturaSemResultado);
        m_detalhes->setText(kDetalhesFechado);
        m_encontrou = false;
        m_comandos->atualizar();
        return;
    }
    m_encontrou = true;
    m_comandos->atualizar();
    esconderColunasSemTag();
    if (m_detalhes->text() == kDetalhesFechado) alternarDetalhes();
}

// Runs quietly, and only for Texto or Memo fields, values of at least kMinimoDigitado (3)
// characters and values verificarValor accepts. A statement equal to m_ultima, e.g. right after
// Localizar with the same value, is not reopened. Failures are only logged, and the previous list
// is put back.
void TFpesqPadrao::pesquisarAoDigitar() {
    if (m_encerrando || !isVisible()) return;
    const auto pedido = pedidoAtual();
    if (!pedido ||
        (pedido->tipoCampo != db::TipoDado::Texto && pedido->tipoCampo != db::TipoDado::Memo) ||
        pedido->valor.size() < kMinimoDigitado || verificarValor(*pedido) != ProblemaValor::Nenhum)
        return;
    const db::Conexao& conexao = m_dataset.conexao();
    const auto comando = comandoLocalizar(*pedido, conexao.dialeto(), &conexao.catalogo());
    if (!comando || comando == m_ultima) return;
    const db::Comando anterior = m_dataset.comando();
    try {
        abrirComando(*comando);
        m_ultima = comando;
    } catch (const db::ErroBanco& e) {
        // Said when the user asks for the search; the list stays as it was.
        qWarning().noquote() << "Localizar ao digitar:" << e.mensagem() << "\n" << e.comando();
        try {
            abrirComando(anterior);
        } catch (const db::ErroBanco& e2) {
            m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível reabrir a lista."),
                                            e2);
        }
        return;
    }
    mostrarResultado();
}

// Toggles between 350 with the grid shown and kAlturaRecolhida (178) with it hidden, which is
// taller than the no-result height.
void TFpesqPadrao::alternarDetalhes() {
    if (m_detalhes->text() == kDetalhesFechado) {
        definirAltura(kAlturaDetalhes);
        m_detalhes->setText(kDetalhesAberto);
    } else {
        definirAltura(kAlturaRecolhida);
        m_detalhes->setText(kDetalhesFechado);
    }
}

// Steps one row unless already at the end. If the dataset reports the end, before or after the
// step, the user may go back to the first record.
void TFpesqPadrao::proxima() {
    if (!m_dataset.ativo()) return;
    if (!m_dataset.noFim()) m_dataset.proximo();
    if (m_dataset.noFim() && m_contexto.dialogos.confirmar(
                                 QStringLiteral("Não há mais registros. Deseja voltar ao início?")))
        m_dataset.primeiro();
}

// The found statement stays in the caller's dataset. m_encerrando is set before accept, so a later
// fechar or typed search does nothing.
void TFpesqPadrao::ok() {
    m_digitacao->stop();
    if (!m_dataset.ativo() || m_dataset.vazio()) {
        m_contexto.dialogos.aviso(QStringLiteral("Atenção! É necessário escolher um ítem."));
        return;
    }
    m_encerrando = true;
    accept();
}

void TFpesqPadrao::fechar() {
    m_digitacao->stop();
    // reject routes here too, and fechar itself ends in QDialog::reject rather than the override,
    // so this guard and no recursion keep the base from being restored twice.
    if (m_encerrando) return;
    m_encerrando = true;
    try {
        // A failure to reopen is shown, but the dialog still closes.
        abrirComando(m_base);
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível reabrir a lista."), e);
    }
    QDialog::reject();
}

// Escape and the title bar's close button take the same path as "&Fechar", so the base statement
// is restored on every way out except OK.
void TFpesqPadrao::reject() {
    fechar();
}

}  // namespace rh::framework
