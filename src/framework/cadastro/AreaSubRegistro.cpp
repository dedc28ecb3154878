/*
 * Runs a sub-record area. montar lays out the grid, the field panel and the command table with its
 * buttons. Every state change of the dataset calls sincronizar, which feeds EstadoSubRegistro. Its
 * mudou signal drives aplicarEstado, which re-evaluates each command's enabled test and enables
 * the field panel only when the state allows it. The public commands go through the table, which
 * runs the private ao* bodies, and these change the dataset and emit the area's signals.
 */
#include "framework/cadastro/AreaSubRegistro.h"

#include <QAction>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "framework/cadastro/ConstrutorFormulario.h"
#include "framework/cadastro/NivelSubRegistro.h"
#include "platform/db/Campo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/EditorVinculado.h"
#include "platform/ui/GradeDataset.h"

namespace rh::framework {

namespace {

// A missing field or a text of only blanks, such as "  ", counts as empty.
bool vazioOuEmBranco(const db::Campo* campo) {
    return !campo || campo->texto().trimmed().isEmpty();
}

}  // namespace

AreaSubRegistro::AreaSubRegistro(db::Dataset& dataset, ui::Dialogos& dialogos, const Opcoes& opcoes,
                                 QWidget* parent)
    : QWidget(parent),
      m_dataset(dataset),
      m_dialogos(dialogos),
      m_protecao(*this, dialogos),
      m_falhaGravar(opcoes.falhaGravar),
      m_falhaExcluir(opcoes.falhaExcluir) {
    // When the protection restores, it re-reads the dataset's state through sincronizar.
    m_protecao.defineRestauracao([this] { sincronizar(); });
    // montar must run before the connections and the first aplicarEstado, because these use
    // m_comandos and m_campos, which only montar creates.
    montar(opcoes);
    connect(&m_estado, &EstadoSubRegistro::mudou, this, &AreaSubRegistro::aplicarEstado);
    for (auto sinal : {&db::Dataset::aposAbrir, &db::Dataset::aposFechar, &db::Dataset::aposInserir,
                       &db::Dataset::aposEditar, &db::Dataset::aposGravar,
                       &db::Dataset::aposCancelar, &db::Dataset::aposExcluir})
        connect(&m_dataset, sinal, this, &AreaSubRegistro::sincronizar);
    // aplicarEstado is called directly, so the buttons and fields match the state from the start,
    // whether or not sincronizar made m_estado emit mudou.
    sincronizar();
    aplicarEstado();
}

AreaSubRegistro::~AreaSubRegistro() = default;

void AreaSubRegistro::montar(const Opcoes& opcoes) {
    ConstrutorFormulario f(*this, &m_dialogos);
    // The builder's constructor gave this widget a grid, so this is that grid and not null.
    auto* grade = layout();
    grade->setContentsMargins(0, 0, 0, 0);
    // The container is opened and closed at once, so the builder goes back to the area's own grid.
    // The panel stays empty here and is filled later through campos().
    auto abrirCampos = [&] {
        if (opcoes.titulo.isEmpty())
            m_campos = f.painel();
        else
            m_campos = f.grupo(opcoes.titulo);
        f.fechar();
    };
    // Each full-width addition takes the next row, so the order of these two calls decides whether
    // the fields sit above or below the grid.
    if (opcoes.disposicao == Disposicao::CamposAcima) abrirCampos();
    m_grade = f.grade(m_dataset, opcoes.colunas);
    if (opcoes.disposicao == Disposicao::GradeAcima) abrirCampos();

    // The area lives inside a window with commands of its own: its buttons
    // have no shortcuts beyond their mnemonics.
    m_comandos = new ui::TabelaComandos(*this, m_protecao, Qt::WidgetWithChildrenShortcut);
    QList<QAction*> acoes;
    for (const Botao& b : opcoes.botoes) {
        const AcaoSubRegistro qual = b.acao;
        std::function<void()> corpo;
        // Incluir and Alterar keep this default effect.
        ui::Efeito efeito = ui::Efeito::Edicao;
        switch (qual) {
            case AcaoSubRegistro::Incluir:
                corpo = [this] { aoIncluir(); };
                break;
            case AcaoSubRegistro::Alterar:
                corpo = [this] { aoAlterar(); };
                break;
            case AcaoSubRegistro::Excluir:
                corpo = [this] { aoExcluir(); };
                efeito = ui::Efeito::Gravacao;
                break;
            case AcaoSubRegistro::Salvar:
                corpo = [this] { aoSalvar(); };
                efeito = ui::Efeito::Gravacao;
                break;
            case AcaoSubRegistro::Cancelar:
                corpo = [this] { aoCancelar(); };
                efeito = ui::Efeito::Descarte;
                break;
        }
        // The id is the AcaoSubRegistro value. The enabled test asks m_estado each time the table
        // updates, not once.
        acoes << m_comandos->adicionar(
            {.id = int(qual),
             .texto = b.texto,
             .efeito = efeito,
             .executar = std::move(corpo),
             .habilitado = [this, qual] { return m_estado.habilitada(qual); }});
    }
    // The buttons are added after the grid and the fields, so they always take the last row.
    const QList<QPushButton*> botoes = f.botoes(acoes);
    // Each button is paired with its action's id read back from the action, in the order botoes
    // returned them. With the default Opcoes, index 2 is Excluir.
    for (int i = 0; i < botoes.size(); ++i)
        m_botoes.append(
            {AcaoSubRegistro(acoes[i]->property(ui::kPropriedadeComando).toInt()), botoes[i]});
}

QAction* AreaSubRegistro::acao(AcaoSubRegistro qual) const {
    return m_comandos->acao(qual);
}

QPushButton* AreaSubRegistro::botao(AcaoSubRegistro qual) const {
    // Answers null for an action left out of Opcoes::botoes.
    for (const auto& [a, botao] : m_botoes)
        if (a == qual) return botao;
    return nullptr;
}

void AreaSubRegistro::exigir(const QString& nomeCampo, const QString& mensagem,
                             ui::Dialogos::TipoMensagem tipo) {
    m_exigencias.push_back({nomeCampo, mensagem, tipo});
}

void AreaSubRegistro::aoValidar(std::function<bool()> verificacao) {
    m_verificacoes.push_back(std::move(verificacao));
}

void AreaSubRegistro::sincronizar() {
    const bool ativo = m_dataset.ativo();
    // A closed dataset counts as having no rows, the same as an empty one.
    m_estado.atualizar(m_dataset.estado(), ativo && !m_dataset.vazio());
}

void AreaSubRegistro::aplicarEstado() {
    m_comandos->atualizar();
    m_campos->setEnabled(m_estado.camposHabilitados());
}

void AreaSubRegistro::focarPrimeiroCampo() {
    // An explicit first field wins. Otherwise the first child of the panel that accepts Tab focus
    // is used, in findChildren order. A disabled target gets no focus.
    QWidget* alvo = m_primeiroCampo;
    if (!alvo) {
        for (QWidget* w : m_campos->findChildren<QWidget*>()) {
            if (w->focusPolicy() & Qt::TabFocus) {
                alvo = w;
                break;
            }
        }
    }
    if (alvo && alvo->isEnabled()) alvo->setFocus(Qt::OtherFocusReason);
}

void AreaSubRegistro::incluir() {
    m_comandos->executar(AcaoSubRegistro::Incluir);
}
void AreaSubRegistro::alterar() {
    m_comandos->executar(AcaoSubRegistro::Alterar);
}
void AreaSubRegistro::excluir() {
    m_comandos->executar(AcaoSubRegistro::Excluir);
}
void AreaSubRegistro::salvar() {
    m_comandos->executar(AcaoSubRegistro::Salvar);
}
void AreaSubRegistro::cancelar() {
    m_comandos->executar(AcaoSubRegistro::Cancelar);
}

void AreaSubRegistro::aoIncluir() {
    m_dataset.inserir();
    // sincronizar runs before the focus is placed, so the state, and through it the panel's
    // enabled flag, is current when the focus moves.
    sincronizar();
    focarPrimeiroCampo();
}

void AreaSubRegistro::aoAlterar() {
    m_dataset.editar();
    sincronizar();
    focarPrimeiroCampo();
}

ui::EditorVinculado* AreaSubRegistro::editorDoCampo(const QString& nomeCampo) const {
    // Searches every descendant, including the grid and the panel. It matches only editors bound
    // to this area's dataset and compares field names without case. The first match wins, and the
    // answer is null when there is none.
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->dataset() == &m_dataset &&
            e->nomeCampo().compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return e;
    }
    return nullptr;
}

bool AreaSubRegistro::gravarEditoresPendentes() {
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        // Stops at the first editor whose pending text is refused; the remaining editors are not
        // stored.
        if (e && e->dataset() == &m_dataset && e->pendente() && !e->gravarPendente()) return false;
    }
    return true;
}

bool AreaSubRegistro::verificacoesPassam() {
    // Requirements are checked in declaration order, and only the first missing field is reported.
    for (const Exigencia& x : m_exigencias) {
        if (!vazioOuEmBranco(&m_dataset.campo(x.nomeCampo))) continue;
        if (x.tipo == ui::Dialogos::TipoMensagem::Aviso)
            m_dialogos.aviso(x.mensagem);
        else if (x.tipo == ui::Dialogos::TipoMensagem::Informacao)
            m_dialogos.informacao(x.mensagem);
        else
            m_dialogos.erro(x.mensagem);
        if (auto* w = dynamic_cast<QWidget*>(editorDoCampo(x.nomeCampo)); w && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Custom checks run only after every declared requirement passed, in the order they were
    // added, and the first false stops the save.
    for (const auto& verificacao : m_verificacoes)
        if (!verificacao()) return false;
    return true;
}

void AreaSubRegistro::mostrarFalha(const QString& falha, const QString& mensagemBanco) {
    m_dialogos.erro(falha + QStringLiteral("\rErro:") + mensagemBanco);
}

void AreaSubRegistro::aoSalvar() {
    // Does nothing unless a row is being inserted or edited.
    if (!m_dataset.editando()) return;
    // What was typed and not yet left is stored first, so that the checks
    // see it; a refused text keeps the row in edit.
    if (!gravarEditoresPendentes() || !verificacoesPassam()) return;
    try {
        NivelSubRegistro nivel(m_dataset.conexao());
        // If gravar throws, confirmar is never reached.
        m_dataset.gravar();
        nivel.confirmar();
    } catch (const db::ErroBanco& e) {
        mostrarFalha(m_falhaGravar, e.mensagem());
        // Posted in memory but not kept by the database (the commit
        // failed): the grid shows again what the database holds.
        if (!m_dataset.editando()) m_dataset.reabrir();
        return;
    }
    Q_EMIT gravado();
}

void AreaSubRegistro::aoExcluir() {
    // With no rows there is nothing to delete, and no question is asked.
    if (m_dataset.vazio()) return;
    if (!m_dialogos.confirmar(QStringLiteral("Deseja realmente EXCLUIR?"))) return;
    try {
        NivelSubRegistro nivel(m_dataset.conexao());
        m_dataset.excluir();
        nivel.confirmar();
    } catch (const db::ErroBanco& e) {
        mostrarFalha(m_falhaExcluir, e.mensagem());
        // The dataset is reopened whatever failed, so the grid shows what the database holds.
        m_dataset.reabrir();
        return;
    }
    Q_EMIT excluido();
}

void AreaSubRegistro::aoCancelar() {
    // cancelado is emitted even when no row was being edited.
    if (m_dataset.editando()) m_dataset.cancelar();
    Q_EMIT cancelado();
}

}  // namespace rh::framework
