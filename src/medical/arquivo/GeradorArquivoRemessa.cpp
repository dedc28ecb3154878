/*
 * Writes a batch's files in one database transaction. It locks the batch row, reads the header
 * values and the last sequence, and streams the joined rows through a native reader. Records go to
 * SaidaRemessa, which buffers them and moves to a new temporary file, with the next sequence
 * number, whenever the counted characters reach the limit. Only after the trailer are the new
 * sequence stored, the files renamed into place and the transaction committed. The files are
 * confirmed last, so a failure at any step removes them.
 */
#include "medical/arquivo/GeradorArquivoRemessa.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "medical/arquivo/ArquivosTemporarios.h"
#include "medical/arquivo/ConsultaRemessa.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/LeitorNativo.h"
#include "platform/erros/ErroSistema.h"

namespace rh::medical {

namespace {

// Progress is reported when the running record count, header included, is a multiple of this.
constexpr qint64 kRegistrosPorAviso = 4096;
// 1 MiB; the buffer is written to the file once it reaches this size.
constexpr qsizetype kTamanhoBuffer = 1 << 20;

// Column positions of the batch rows query.
enum ColunaLinha {
    // Positions in the SELECT of sqlLinhasRemessa; reordering either side breaks the reads.
    cNUMMATRIC,
    cNOME,
    cCIDADE_UNIDADE,
    cCPF,
    cCODUSUARIO,
    cSEXO,
    cDTNASC,
    cESTADO_CIVIL,
    cPAIS,
    cESTADONASC,
    cDESCRCARGO,
    cDTADMISSAO,
    cCODPROCEDIMENTO
};

// Built once per servant; the procedure rows between read two columns only.
ServidorRemessa servidorDaLinha(const db::LeitorNativo& l) {
    return {l.valor(cCIDADE_UNIDADE), l.valor(cNUMMATRIC),
            l.valor(cNOME),           l.valor(cCPF),
            l.valor(cCODUSUARIO),     l.valor(cSEXO),
            l.valor(cDTNASC),         l.valor(cESTADO_CIVIL),
            l.valor(cPAIS),           l.valor(cESTADONASC),
            l.valor(cDESCRCARGO),     l.valor(cDTADMISSAO)};
}

// The files of the run, one after the other, with the character count of
// the current one.
class SaidaRemessa {
public:
    // Opens the first file at once, so a final name already taken fails before any record is
    // written.
    SaidaRemessa(ArquivosTemporarios& arquivos, QString pasta, QDate mes, qlonglong sequencia)
        : m_arquivos(arquivos), m_pasta(std::move(pasta)), m_mes(mes), m_sequencia(sequencia) {
        // Room past the threshold for the record, and its line end, that makes the buffer cross
        // it. The buffer then does not grow before it is written.
        m_buffer.reserve(kTamanhoBuffer + qsizetype{2} * kTamanhoRegistro);
        abrir();
    }

    const QString& nomeAtual() const { return m_nome; }
    qlonglong sequencia() const { return m_sequencia; }

    // Only buffers bytes; the size limit is counted separately by contar(), per record and without
    // line ends.
    void escrever(const QByteArray& registro, bool fimDeLinha) {
        m_buffer += registro;
        if (fimDeLinha) m_buffer += kFimDeLinha;
        if (m_buffer.size() >= kTamanhoBuffer) descarregar();
    }

    // The header counts in the first file's size, without the limit check.
    void contarCabecalho() { m_caracteres += kTamanhoRegistro; }

    // After a servant or procedure record: the file is closed at the limit
    // and the next one opened with the next sequence number.
    void contar(qint64 limite) {
        m_caracteres += kTamanhoRegistro;
        // The check follows the add, so the record that reaches the limit stays in this file. With
        // a limit of three records' worth, the third record closes the file. If the last record
        // closes a file, the trailer goes alone into a newly opened one.
        if (m_caracteres < limite) return;
        // The buffer must reach the current file before it is closed; the next file gets a new
        // buffer's worth.
        descarregar();
        m_arquivos.fecharAtual();
        ++m_sequencia;
        m_caracteres = 0;
        abrir();
    }

    void concluir() {
        descarregar();
        m_arquivos.fecharAtual();
    }

private:
    // The name comes from the month and the current sequence, and criar() throws if that final
    // name exists.
    void abrir() {
        m_nome = nomeArquivoRemessa(m_mes, m_sequencia);
        m_atual = &m_arquivos.criar(QDir(m_pasta).filePath(m_nome));
    }

    void descarregar() {
        if (m_buffer.isEmpty()) return;
        // An empty message means every byte was written.
        const QString falha = erros::gravarTudo(*m_atual, m_buffer);
        if (!falha.isEmpty())
            throw ErroArquivoRemessa(QStringLiteral("Não foi possível gravar o arquivo ") +
                                     QDir::toNativeSeparators(QDir(m_pasta).filePath(m_nome)) +
                                     QStringLiteral(": ") + falha);
        m_buffer.truncate(0);  // keeps the allocation for the next records
    }

    ArquivosTemporarios& m_arquivos;
    QString m_pasta;
    QDate m_mes;
    qlonglong m_sequencia;
    QString m_nome;
    // Points at a QFile owned by m_arquivos through a unique_ptr, so it stays valid as more files
    // are added.
    QFile* m_atual = nullptr;
    QByteArray m_buffer;
    // Counts kTamanhoRegistro per record, not the bytes written.
    qint64 m_caracteres = 0;
};

}  // namespace

ResultadoArquivoRemessa GeradorArquivoRemessa::gerar(const PedidoArquivoRemessa& pedido) {
    const QFileInfo pasta(pedido.pasta);
    // A blank path or one that is not a directory fails before any database work.
    if (pedido.pasta.trimmed().isEmpty() || !pasta.isDir())
        throw ErroArquivoRemessa(QStringLiteral("A pasta informada não existe"));

    // The lock and the SEQ_ENVIO update below are kept only if transacao.confirmar() is reached.
    db::GuardaTransacao transacao(m_conexao);
    const db::Parametros chave{{QStringLiteral("CODREMESSA"), pedido.codRemessa}};
    // The row lock: a second run on the same batch waits here until this one
    // ends, then reads the number this one stored.
    m_conexao.executar(QStringLiteral("UPDATE RECH_REMESSAS SET SEQ_ENVIO = SEQ_ENVIO WHERE "
                                      "CODREMESSA = :CODREMESSA"),
                       chave);
    QSqlQuery remessa = m_conexao.executar(
        QStringLiteral("SELECT R.*, ") + m_conexao.dialeto().hoje() +
            QStringLiteral(" HOJE FROM RECH_REMESSAS R WHERE R.CODREMESSA = :CODREMESSA"),
        chave);
    if (!remessa.next())
        throw ErroArquivoRemessa(QStringLiteral("A remessa ") + QString::number(pedido.codRemessa) +
                                 QStringLiteral(" não existe."));
    const QSqlRecord r = remessa.record();
    bool numero = false;
    // A null or non-numeric SEQ_ENVIO stops the run. A stored 7 makes the first file's sequence 8.
    const qlonglong seqAnterior = r.value(QStringLiteral("SEQ_ENVIO")).toLongLong(&numero);
    if (!numero)
        throw ErroArquivoRemessa(
            QStringLiteral("A remessa não tem número de sequência de envio (SEQ_ENVIO)."));
    QDate mes = pedido.mesReferencia;
    if (!mes.isValid()) {
        const QVariant hoje = r.value(QStringLiteral("HOJE"));
        // The server's date may arrive as a date or as text; in text, the first ten characters are
        // read as an ISO date.
        mes = hoje.typeId() == QMetaType::QDate
                  ? hoje.toDate()
                  : QDate::fromString(hoje.toString().left(10), Qt::ISODate);
    }
    // nomeArquivo is left empty here and set once the first file's name is known.
    CabecalhoRemessa cabecalho{{},
                               r.value(QStringLiteral("DATAREFERENCIA")),
                               r.value(QStringLiteral("CODREFERENCIA")),
                               r.value(QStringLiteral("NOMECONTATO")),
                               r.value(QStringLiteral("TELEFONECONTATO")),
                               r.value(QStringLiteral("CODCONVENIADA")),
                               r.value(QStringLiteral("UF")),
                               r.value(QStringLiteral("TIPOEXAME"))};
    remessa.finish();

    // Straight from the database's handle: a Qt value for every column of
    // every row would cost more than the database's own work.
    db::LeitorNativo linhas(m_conexao, sqlLinhasRemessa(), chave);
    // Also positions the reader on the first row. A batch without rows fails before any file is
    // created.
    if (!linhas.proximo())
        throw ErroArquivoRemessa(QStringLiteral("Esta remessa não possui servidores cadastrados!"));

    ResultadoArquivoRemessa resultado;
    resultado.primeiraSequencia = seqAnterior + 1;
    // Declared before saida, so it outlives it. Any throw after this point destroys it
    // unconfirmed, and it removes every file of the run.
    ArquivosTemporarios arquivos;
    SaidaRemessa saida(arquivos, pedido.pasta, mes, resultado.primeiraSequencia);
    cabecalho.nomeArquivo = saida.nomeAtual();
    // The header goes only into the first file and carries only that file's name.
    saida.escrever(registroCabecalho(cabecalho), true);
    saida.contarCabecalho();

    // Sentinel so the first row always starts a servant record.
    qlonglong anterior = -1;
    // Starts at 1 to count the header.
    qint64 escritos = 1;
    const qint64 limite = pedido.limiteCaracteres;
    do {
        const qlonglong codUsuario = linhas.inteiro(cCODUSUARIO);
        if (codUsuario != anterior) {
            ++resultado.servidores;
            anterior = codUsuario;
            saida.escrever(registroServidor(servidorDaLinha(linhas), pedido.ufInstalacao), true);
            // The servant record can itself close a file, in which case its procedures start in
            // the next file.
            saida.contar(limite);
            ++escritos;
        }
        ++resultado.procedimentos;
        saida.escrever(
            registroProcedimento(QVariant::fromValue(codUsuario), linhas.valor(cCODPROCEDIMENTO)),
            true);
        saida.contar(limite);
        // Counts both record kinds, so the callback sees multiples of kRegistrosPorAviso of the
        // combined total.
        if (++escritos % kRegistrosPorAviso == 0 && m_progresso) m_progresso(escritos);
    } while (linhas.proximo());
    // The trailer has the counts of the whole run, no line end, and is not checked against the
    // limit.
    saida.escrever(registroTrailer(resultado.servidores, resultado.procedimentos), false);
    saida.concluir();
    // The final report includes the trailer.
    if (m_progresso) m_progresso(escritos + 1);

    // The sequence of the last file opened: starting at 8 with two closes at the limit gives 10.
    resultado.ultimaSequencia = saida.sequencia();
    m_conexao.executar(QStringLiteral("UPDATE RECH_REMESSAS SET SEQ_ENVIO = :SEQ_ENVIO WHERE "
                                      "CODREMESSA = :CODREMESSA"),
                       {{QStringLiteral("SEQ_ENVIO"), resultado.ultimaSequencia},
                        {QStringLiteral("CODREMESSA"), pedido.codRemessa}});
    // Renamed before the commit: if the commit throws, the unconfirmed files, including those in
    // place, are removed.
    arquivos.colocarNoLugar();
    transacao.confirmar();
    // Only after the commit, so the files stay only when the new SEQ_ENVIO was stored.
    arquivos.confirmar();
    resultado.arquivos = arquivos.caminhosFinais();
    return resultado;
}

}  // namespace rh::medical
