/*
 * Derives a sub-record area's enabled buttons and whether its edit fields are enabled from three
 * inputs kept as fields: master availability, the read-only flag, and the detail dataset's state
 * with its row presence. Each setter stores its input and calls recalcular. recalcular rebuilds
 * both outputs from scratch and emits mudou only when one of them changed, so setters may be
 * called in any order and any number of times.
 */
#include "framework/cadastro/EstadoSubRegistro.h"

#include <QStringList>

namespace rh::framework {

EstadoSubRegistro::EstadoSubRegistro(QObject* parent) : QObject(parent) {}

void EstadoSubRegistro::defineMestreDisponivel(bool disponivel) {
    m_mestreDisponivel = disponivel;
    recalcular();
}

void EstadoSubRegistro::defineSomenteConsulta(bool somenteConsulta) {
    m_somenteConsulta = somenteConsulta;
    recalcular();
}

void EstadoSubRegistro::atualizar(db::EstadoDataset estado, bool temRegistros) {
    m_estado = estado;
    m_temRegistros = temRegistros;
    recalcular();
}

void EstadoSubRegistro::recalcular() {
    AcoesSubRegistro acoes;
    bool campos = false;
    const bool editando =
        m_estado == db::EstadoDataset::Inserindo || m_estado == db::EstadoDataset::Editando;
    // Read-only takes precedence even over a row in edit: the actions stay empty and the fields
    // disabled.
    if (m_somenteConsulta) {
        // nothing
    } else if (editando) {
        // A row being edited is always finished or abandoned, even when the
        // master went away meanwhile.
        acoes = AcaoSubRegistro::Salvar | AcaoSubRegistro::Cancelar;
        campos = true;
    } else if (m_mestreDisponivel && m_estado == db::EstadoDataset::Navegando) {
        acoes = AcaoSubRegistro::Incluir;
        if (m_temRegistros) acoes |= AcaoSubRegistro::Alterar | AcaoSubRegistro::Excluir;
    }
    // Example: at start the outputs are empty and false, so defineMestreDisponivel(true) while
    // still Inativo computes the same and emits nothing.
    if (acoes == m_habilitadas && campos == m_camposHabilitados) return;
    m_habilitadas = acoes;
    m_camposHabilitados = campos;
    Q_EMIT mudou();
}

QString EstadoSubRegistro::nome(AcaoSubRegistro acao) {
    switch (acao) {
        case AcaoSubRegistro::Incluir:
            return QStringLiteral("Incluir");
        case AcaoSubRegistro::Alterar:
            return QStringLiteral("Alterar");
        case AcaoSubRegistro::Excluir:
            return QStringLiteral("Excluir");
        case AcaoSubRegistro::Salvar:
            return QStringLiteral("Salvar");
        case AcaoSubRegistro::Cancelar:
            return QStringLiteral("Cancelar");
    }
    return {};
}

QString EstadoSubRegistro::descrever(AcoesSubRegistro acoes) {
    QStringList nomes;
    for (AcaoSubRegistro a :
         {AcaoSubRegistro::Incluir, AcaoSubRegistro::Alterar, AcaoSubRegistro::Excluir,
          AcaoSubRegistro::Salvar, AcaoSubRegistro::Cancelar})
        if (acoes.testFlag(a)) nomes << nome(a);
    // An empty set yields "-" rather than an empty string.
    return nomes.isEmpty() ? QStringLiteral("-") : nomes.join(' ');
}

}  // namespace rh::framework
