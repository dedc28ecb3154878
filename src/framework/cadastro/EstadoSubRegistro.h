#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

#include "platform/db/Dataset.h"

namespace rh::framework {

// The buttons of a sub-record area (the rows of a detail kept inside a
// registry window: dependents, processes, schooling, batch procedures).
enum class AcaoSubRegistro : quint8 {
    Incluir = 1 << 0,
    Alterar = 1 << 1,
    Excluir = 1 << 2,
    Salvar = 1 << 3,
    Cancelar = 1 << 4,
};
Q_DECLARE_FLAGS(AcoesSubRegistro, AcaoSubRegistro)
Q_DECLARE_OPERATORS_FOR_FLAGS(AcoesSubRegistro)

// The enabling rules of a sub-record area, apart from its widgets.
//
// Editing one row (inserted or changed): Salvar and Cancelar only, the edit
// fields enabled. Browsing: the fields disabled; with the master's record
// available and the detail open, Incluir, and Alterar and Excluir only when
// the detail holds rows; otherwise nothing. A read-only session (profile
// "C") gets nothing, not even while a row is edited.
class EstadoSubRegistro : public QObject {
    Q_OBJECT
public:
    explicit EstadoSubRegistro(QObject* parent = nullptr);

    // Whether the master's record the rows belong to is there to act on
    // (a servant loaded, or being edited: the window decides).
    void defineMestreDisponivel(bool disponivel);
    bool mestreDisponivel() const { return m_mestreDisponivel; }
    void defineSomenteConsulta(bool somenteConsulta);
    bool somenteConsulta() const { return m_somenteConsulta; }
    // The detail dataset's state and whether it holds rows.
    void atualizar(db::EstadoDataset estado, bool temRegistros);

    AcoesSubRegistro habilitadas() const { return m_habilitadas; }
    bool habilitada(AcaoSubRegistro acao) const { return m_habilitadas.testFlag(acao); }
    bool camposHabilitados() const { return m_camposHabilitados; }

    static QString nome(AcaoSubRegistro acao);
    // "Incluir Alterar ..." in button order, "-" for none (for tests and logs).
    static QString descrever(AcoesSubRegistro acoes);

Q_SIGNALS:
    void mudou();

private:
    void recalcular();

    bool m_mestreDisponivel = false;
    bool m_somenteConsulta = false;
    db::EstadoDataset m_estado = db::EstadoDataset::Inativo;
    bool m_temRegistros = false;
    AcoesSubRegistro m_habilitadas;
    bool m_camposHabilitados = false;
};

}  // namespace rh::framework
