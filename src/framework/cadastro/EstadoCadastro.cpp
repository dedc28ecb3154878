/*
 * Works out which registry-window commands are enabled, as one flag set, and signals each change.
 * Each rule (browse, edit, after-open, state sync and the single override) starts from the current
 * set, builds a candidate and hands it to aplicar. aplicar removes the edit commands in a
 * read-only session and printing when the window does not print, then stores the set and emits
 * mudou only if it differs. nome and descrever turn flags into text.
 */
#include "framework/cadastro/EstadoCadastro.h"

#include <QStringList>

namespace rh::framework {

namespace {
using A = AcaoCadastro;
// The five commands a read-only session must never get; the constructor, AtualizaAcoes and aplicar
// all mask with this set.
constexpr AcoesCadastro kEdicao =
    AcoesCadastro(A::Novo) | A::Editar | A::Excluir | A::Salvar | A::Cancelar;
// The two find commands, which the browse rule switches on together.
constexpr AcoesCadastro kBusca = AcoesCadastro(A::Localizar) | A::LocalizarProxima;
// Fixes the order descrever names flags in; Ajuda, Sobre and Fechar are not listed, so descrever
// never names them even when they are set.
constexpr AcaoCadastro kTodas[] = {A::Novo,     A::Editar,    A::Excluir,          A::Salvar,
                                   A::Cancelar, A::Localizar, A::LocalizarProxima, A::Imprimir};
}  // namespace

// Only the exact, case-sensitive profile "C" makes the session read-only.
EstadoCadastro::EstadoCadastro(const QString& perfil, QObject* parent)
    : QObject(parent), m_somenteConsulta(perfil == QLatin1String("C")) {
    // Starts with the edit commands plus Localizar, leaving LocalizarProxima and Imprimir for
    // aposAbrir; the set is stored directly, so no mudou is emitted for it.
    AcoesCadastro inicial = kEdicao | A::Localizar;
    if (m_somenteConsulta) inicial &= ~kEdicao;
    m_habilitadas = inicial;
}

void EstadoCadastro::defineImprimivel(bool imprimivel) {
    m_imprimivel = imprimivel;
    // Enabling printing does not raise Imprimir here; aposAbrir or defineHabilitada does that once
    // records exist. Disabling clears it at once.
    if (!imprimivel) aplicar(m_habilitadas & ~AcoesCadastro(A::Imprimir));
}

void EstadoCadastro::AtualizaAcoes(bool temRegistros) {
    AcoesCadastro novas = m_habilitadas;
    // In a read-only session the browse rule leaves both finds and Imprimir as they were.
    if (m_somenteConsulta) {
        novas &= ~kEdicao;
    } else {
        novas |= A::Novo;
        // Example: temRegistros false gives Novo plus both finds, with Editar, Excluir, Salvar and
        // Cancelar off; true adds Editar and Excluir.
        novas.setFlag(A::Editar, temRegistros);
        novas.setFlag(A::Excluir, temRegistros);
        novas &= ~(AcoesCadastro(A::Salvar) | A::Cancelar);
        novas |= kBusca;
    }
    aplicar(novas);
}

void EstadoCadastro::ModoEdicao() {
    // Imprimir is not touched here, so it keeps the state it had while browsing.
    AcoesCadastro novas =
        m_habilitadas & ~(AcoesCadastro(A::Novo) | A::Editar | A::Excluir | kBusca);
    novas |= AcoesCadastro(A::Salvar) | A::Cancelar;
    aplicar(novas);
}

void EstadoCadastro::aposAbrir(bool temRegistros) {
    AcoesCadastro novas = m_habilitadas;
    novas.setFlag(A::LocalizarProxima, temRegistros);
    // Example: with printing enabled and no records, Imprimir goes off; it goes on only when both
    // are true.
    novas.setFlag(A::Imprimir, m_imprimivel && temRegistros);
    aplicar(novas);
}

void EstadoCadastro::sincronizar(db::EstadoDataset estado, bool temRegistros) {
    // Any other dataset state, Inativo included, takes the browse rule.
    if (estado == db::EstadoDataset::Inserindo || estado == db::EstadoDataset::Editando)
        ModoEdicao();
    else
        AtualizaAcoes(temRegistros);
}

void EstadoCadastro::defineHabilitada(AcaoCadastro acao, bool habilitada) {
    AcoesCadastro novas = m_habilitadas;
    novas.setFlag(acao, habilitada);
    aplicar(novas);
}

void EstadoCadastro::aplicar(AcoesCadastro novas) {
    // The one place that keeps a read-only session read-only, whatever rule
    // or window asked.
    if (m_somenteConsulta) novas &= ~kEdicao;
    if (!m_imprimivel) novas &= ~AcoesCadastro(A::Imprimir);
    // The early return means setting an unchanged set emits nothing, so listeners only see real
    // changes.
    if (novas == m_habilitadas) return;
    m_habilitadas = novas;
    Q_EMIT mudou(m_habilitadas);
}

QString EstadoCadastro::nome(AcaoCadastro acao) {
    switch (acao) {
        case A::Novo:
            return QStringLiteral("Novo");
        case A::Editar:
            return QStringLiteral("Editar");
        case A::Excluir:
            return QStringLiteral("Excluir");
        case A::Salvar:
            return QStringLiteral("Salvar");
        case A::Cancelar:
            return QStringLiteral("Cancelar");
        case A::Localizar:
            return QStringLiteral("Localizar");
        case A::LocalizarProxima:
            return QStringLiteral("Proximo");
        case A::Imprimir:
            return QStringLiteral("Imprimir");
        case A::Ajuda:
            return QStringLiteral("Ajuda");
        case A::Sobre:
            return QStringLiteral("Sobre");
        case A::Fechar:
            return QStringLiteral("Fechar");
    }
    // Reached only for a value outside the enumerators; the caller gets an empty string.
    return {};
}

QString EstadoCadastro::descrever(AcoesCadastro acoes) {
    QStringList nomes;
    for (AcaoCadastro a : kTodas)
        if (acoes.testFlag(a)) nomes << nome(a);
    // Names are joined by single spaces; an empty set gives an empty string.
    return nomes.join(QLatin1Char(' '));
}

}  // namespace rh::framework
