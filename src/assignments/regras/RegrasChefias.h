#pragma once

#include <QDate>
#include <QString>

namespace rh::db {
class Conexao;
}

namespace rh::assignments {

// The appointment data of a head record (ENTRADA).
struct NomeacaoChefia {
    qlonglong codSetor = 0;
    qlonglong codUsuario = 0;
    QDate inclusao;
    QString numPortaria;
    QDate dataPortaria;
};

// The relief data of a head record (SAÍDA).
struct DesligamentoChefia {
    QDate exclusao;
    QString numPortariaSaida;
    QDate dataPortariaSaida;
};

// The head records of RECH_RESPONSAVEIS kept whole: one "ATIVO" head per
// sector and one "ATIVO" record per servant (kept by partial unique indexes
// as well); only "ATIVO" records are handed over, relieved or deleted; a
// "DESLIGADO" record changes only its relief data. Each operation is one
// transaction; refusals throw ErroLotacao with the window's message.
class RegrasChefias {
public:
    explicit RegrasChefias(db::Conexao& conexao);

    // Inserir: a sector without head, a servant who heads nothing.
    qlonglong nomear(const NomeacaoChefia& nomeacao);
    // Designação: relieves `codAtual` on the new head's first day and
    // appoints the new head of the same sector, all or nothing.
    qlonglong designar(qlonglong codAtual, const NomeacaoChefia& nova);
    // Desativar: the exit date is required; the sector is left without head.
    void desativar(qlonglong codResponsavel, const DesligamentoChefia& saida);
    // Alterar: an active record changes its appointment data, a relieved
    // one its relief data.
    void corrigirEntrada(qlonglong codResponsavel, const NomeacaoChefia& entrada);
    void corrigirSaida(qlonglong codResponsavel, const DesligamentoChefia& saida);
    void excluir(qlonglong codResponsavel);

    // The name of the sector's active head; empty when it has none.
    QString chefeDoSetor(qlonglong codSetor);
    bool servidorEhChefe(qlonglong codUsuario);

private:
    struct Registro {
        qlonglong codSetor = 0;
        QString situacao;
        QDate inclusao;
    };
    Registro ler(qlonglong codResponsavel);
    // The record read under its write lock, held to the end of the
    // transaction: the corrections decide from what it holds now.
    Registro lerTravado(qlonglong codResponsavel);
    qlonglong inserirAtivo(const NomeacaoChefia& nomeacao);
    void exigirLivres(const NomeacaoChefia& nomeacao);
    // After a failed write: the window's message when another client now
    // holds the sector or the servant (other than `codDesligado`, the record
    // a hand-over meant to relieve); otherwise nothing (the caller rethrows).
    void traduzirConflito(const NomeacaoChefia& nomeacao, qlonglong codDesligado = 0);

    db::Conexao& m_conexao;
};

}  // namespace rh::assignments
