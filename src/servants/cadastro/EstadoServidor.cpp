/*
 * Turns the state of the servant window into the set of enabled toolbar buttons, the edit flag and
 * the upper-panel flag, and emits mudou after each change so the window can redraw. AlternaBotoes
 * starts from the buttons the state allows, keeps only the read-only mask for profile "C", then
 * keeps only the buttons that have a handler. HabilitaEdicao and DesabilitaEdicao set the edit
 * flag and derive the panel flag from the state they are given.
 */
#include "servants/cadastro/EstadoServidor.h"

#include <QStringList>

namespace rh::servants {

namespace {
// Bits 0 through 8 set, one for each BotaoServidor value.
constexpr BotoesServidor kTodos = BotoesServidor(0x1FF);
constexpr BotoesServidor kSoLeitura =
    BotaoServidor::Pesquisar | BotaoServidor::Imprimir | BotaoServidor::Fechar;
bool emEdicao(SituacaoCadastro s) {
    return s == SituacaoCadastro::Inserindo || s == SituacaoCadastro::Editando;
}
}  // namespace

// Imprimir and Exportar start unavailable until defineDisponivel adds them. The call below sets
// the Vazio buttons before anything is connected to mudou.
EstadoServidor::EstadoServidor(const QString& perfil, QObject* parent)
    : QObject(parent),
      m_somenteConsulta(perfil == QLatin1String("C")),
      m_disponiveis(kTodos & ~BotoesServidor(BotaoServidor::Imprimir | BotaoServidor::Exportar)) {
    AlternaBotoes(SituacaoCadastro::Vazio);
}

// Recomputes at once with the current state, so a change in availability shows without waiting for
// a new command.
void EstadoServidor::defineDisponivel(BotaoServidor botao, bool disponivel) {
    m_disponiveis.setFlag(botao, disponivel);
    AlternaBotoes(m_situacao);
}

void EstadoServidor::AlternaBotoes(SituacaoCadastro situacao) {
    m_situacao = situacao;
    BotoesServidor b = BotaoServidor::Fechar;
    if (emEdicao(situacao))
        b |= BotaoServidor::Salvar | BotaoServidor::Cancelar | BotaoServidor::Excluir;
    else
        b |= BotaoServidor::Novo | BotaoServidor::Editar | BotaoServidor::Pesquisar |
             BotaoServidor::Imprimir | BotaoServidor::Exportar;
    if (situacao == SituacaoCadastro::Carregado) b |= BotaoServidor::Excluir;
    // Example: a loaded servant in profile C keeps only Fechar, Pesquisar and Imprimir, and
    // Imprimir only once it is available.
    if (m_somenteConsulta) b &= kSoLeitura;
    m_habilitados = b & m_disponiveis;
    avisar();
}

void EstadoServidor::inicioPesquisa() {
    m_habilitados.setFlag(BotaoServidor::Imprimir, false);
    avisar();
}

void EstadoServidor::HabilitaEdicao(SituacaoCadastro situacao) {
    m_edicao = true;
    definirPainelSuperior(situacao);
}

void EstadoServidor::DesabilitaEdicao(SituacaoCadastro situacao) {
    m_edicao = false;
    definirPainelSuperior(situacao);
}

void EstadoServidor::definirPainelSuperior(SituacaoCadastro situacao) {
    // A servant that exists in the database: loaded or being edited.
    m_painelSuperior =
        situacao == SituacaoCadastro::Carregado || situacao == SituacaoCadastro::Editando;
    avisar();
}

void EstadoServidor::avisar() {
    Q_EMIT mudou();
}

QString EstadoServidor::descrever(BotoesServidor botoes) {
    static const char* const nomes[] = {"Novo",      "Editar",   "Excluir",  "Salvar", "Cancelar",
                                        "Pesquisar", "Imprimir", "Exportar", "Fechar"};
    QStringList r;
    // Bit i is named by nomes[i], so Novo|Fechar gives "Novo Fechar" and an empty set gives an
    // empty string.
    for (int i = 0; i < 9; ++i)
        if (botoes.testFlag(BotaoServidor(1 << i))) r << QString::fromLatin1(nomes[i]);
    return r.join(QLatin1Char(' '));
}

}  // namespace rh::servants
