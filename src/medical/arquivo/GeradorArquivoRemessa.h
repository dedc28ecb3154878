#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "medical/arquivo/RegistrosRemessa.h"

namespace rh::db {
class Conexao;
}

namespace rh::medical {

struct PedidoArquivoRemessa {
    qlonglong codRemessa = 0;
    QString pasta;
    // The month in the files' names; invalid: the server's current month.
    QDate mesReferencia;
    // The installation's home state written into every servant record.
    QString ufInstalacao;
    // Characters of records after which a file is closed.
    qint64 limiteCaracteres = kLimiteCaracteresArquivo;
};

struct ResultadoArquivoRemessa {
    QStringList arquivos;  // full paths, in order
    qint64 servidores = 0;
    qint64 procedimentos = 0;
    qlonglong primeiraSequencia = 0;
    qlonglong ultimaSequencia = 0;  // now in RECH_REMESSAS.SEQ_ENVIO
};

// Writes the batch file(s) of one batch: header, one servant record before
// the procedure records of each servant, the trailer with the counts of the
// whole run; a file that reaches the size limit is closed and the next
// record starts the next file, named with the next sequence number.
//
// The run is all or nothing. The batch row is locked and its SEQ_ENVIO
// read again inside the transaction, so two runs never take the same number;
// the files are written under temporary names and put in place only when
// every row was written, and the new SEQ_ENVIO is committed with them. A run
// that fails leaves no file of its own and SEQ_ENVIO as it was. Rows are
// streamed from the database, never held.
class GeradorArquivoRemessa {
public:
    using Progresso = std::function<void(qint64 registrosEscritos)>;

    explicit GeradorArquivoRemessa(db::Conexao& conexao) : m_conexao(conexao) {}

    // Called every few thousand records.
    void aoProgredir(Progresso progresso) { m_progresso = std::move(progresso); }

    // Throws ErroArquivoRemessa (batch missing or without servants, folder,
    // disk) or db::ErroBanco; nothing of the run stays then.
    ResultadoArquivoRemessa gerar(const PedidoArquivoRemessa& pedido);

private:
    db::Conexao& m_conexao;
    Progresso m_progresso;
};

}  // namespace rh::medical
