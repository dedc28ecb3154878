#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace rh::db {
class Conexao;
}

namespace rh::assignments {

// A new assignment as the user fills it: servant, sector, first day and
// the ordinance (number and date optional).
struct NovaLotacao {
    qlonglong codServidor = 0;
    qlonglong codSetor = 0;
    QDate inicio;
    QString nrPortaria;
    QDate dtPortaria;
};

// What a correction may change: the dates and the ordinance. The servant
// and the sector of an assignment never change; the exit date exists only
// on a closed assignment.
struct CorrecaoLotacao {
    QDate inicio;
    QString nrPortaria;
    QDate dtPortaria;
    QDate saida;
    // The situation the window showed ("A" or "I"; empty: not compared). A
    // row another client closed or reopened meanwhile is not corrected.
    QString situacaoMostrada;
};

// The assignment history of RECH_LOTACOES kept whole: at most one active
// row per servant, active rows without end date, closed rows ending on or
// after their start. Each operation is one transaction on the connection
// (joined when one is already open). Refusals throw ErroLotacao with the
// window's message; database failures roll back and pass db::ErroBanco on.
// The partial unique index on active rows decides a race between two
// clients; the loser gets the same message as if it had lost the check.
class RegrasLotacoes {
public:
    explicit RegrasLotacoes(db::Conexao& conexao);

    bool servidorLotado(qlonglong codServidor);
    // Inserir: only for a servant with no active assignment. Returns the key.
    qlonglong inserir(const NovaLotacao& nova);
    // Relotar: closes the active assignment `codAtual` on the new start day
    // ("I", DATAFINAL = that day) and opens the new one, all or nothing. The
    // servant is the closed row's; `nova.codServidor` is ignored.
    qlonglong relotar(qlonglong codAtual, const NovaLotacao& nova);
    // Corrigir: decides from the row as it stands once locked, inside the
    // transaction, so a relocation racing it cannot leave a closed row
    // without its end date.
    void corrigir(qlonglong codLotacao, const CorrecaoLotacao& correcao);
    // Excluir: the previous assignment is not reopened.
    void excluir(qlonglong codLotacao);

private:
    struct Linha {
        qlonglong codServidor = 0;
        QString situacao;
        QDate inicio;
        QDate final_;
    };
    Linha ler(qlonglong codLotacao);
    // Takes the row's write lock for the rest of the transaction (another
    // client's write waits, or is waited for); ErroLotacao when it is gone.
    void travar(qlonglong codLotacao);
    qlonglong inserirLinha(const NovaLotacao& nova);
    // After a failed write: the invariant message when another client now
    // holds an active row of the servant (other than `codFechada`, the row a
    // relocation meant to close), otherwise nothing (the caller rethrows).
    void traduzirConflito(qlonglong codServidor, qlonglong codFechada = 0);

    db::Conexao& m_conexao;
};

// Null for an invalid date, so an empty date box stores null, never a zero date.
QVariant dataOuNulo(const QDate& data);

}  // namespace rh::assignments
