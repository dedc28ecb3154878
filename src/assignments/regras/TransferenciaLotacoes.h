#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace rh::db {
class Conexao;
}

namespace rh::assignments {

// The unit code that stands for every campus in the campus lists.
inline constexpr int kTodasAsUnidades = -1;

// A transfer as the window gathers it: the assignments selected in the
// source grid, the destination sector and campus, the transfer date and
// the ordinance.
struct PedidoTransferencia {
    std::vector<qlonglong> lotacoes;
    qlonglong codSetorDestino = 0;
    int codUnidadeDestino = kTodasAsUnidades;
    QDate data;
    QString nrPortaria;
    QDate dtPortaria;
};

// What the transfer did: the servants who moved, and those who did not,
// by reason. An assignment that did not move is left untouched.
struct ResultadoTransferencia {
    int transferidos = 0;
    QStringList nomesTransferidos;
    QStringList encerradas;    // the selected assignment was already closed
    QStringList posteriores;   // it starts after the transfer date
    QStringList inexistentes;  // its code no longer exists (removed meanwhile)
    // The message the window shows at the end: what moved and what did not,
    // and why; "COM SUCESSO" only when someone moved.
    QString mensagem() const;
};

// Moves several servants of one sector to another at once: each selected
// open assignment ends on the transfer date, a new one starts the next day
// in the destination sector, and the servant's unit becomes the
// destination campus (the destination sector's own campus when the choice
// is "TODAS AS UNIDADES"). All servants or none: one transaction.
class TransferenciaLotacoes {
public:
    explicit TransferenciaLotacoes(db::Conexao& conexao);
    ResultadoTransferencia transferir(const PedidoTransferencia& pedido);

private:
    int unidadeDestino(const PedidoTransferencia& pedido);
    db::Conexao& m_conexao;
};

}  // namespace rh::assignments
