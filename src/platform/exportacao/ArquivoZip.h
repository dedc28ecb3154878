#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>

class QIODevice;

namespace rh::exportacao {

// A ZIP archive written forward onto a device, as an OpenDocument file needs
// it: entries one after the other, each either stored as it is (the
// "mimetype" entry, which must come first, uncompressed) or compressed while
// it is written, so that an entry of any length passes through a small
// buffer. The central directory is written by concluir().
//
// Plain ZIP (no ZIP64): an entry or the archive beyond 4 GiB is refused with
// ErroExportacao, as is any failed write; `nomeArquivo` names the file in the
// messages.
class ArquivoZip {
public:
    ArquivoZip(QIODevice& saida, QString nomeArquivo);
    ~ArquivoZip();
    ArquivoZip(const ArquivoZip&) = delete;
    ArquivoZip& operator=(const ArquivoZip&) = delete;

    // A whole entry, stored without compression.
    void adicionarArmazenado(const QByteArray& nome, QByteArrayView conteudo);
    // A whole compressed entry.
    void adicionar(const QByteArray& nome, QByteArrayView conteudo);

    // A compressed entry written in parts: iniciarEntrada, escrever as often
    // as needed, concluirEntrada.
    void iniciarEntrada(const QByteArray& nome);
    void escrever(QByteArrayView parte);
    void concluirEntrada();

    // Writes the central directory; the archive is complete afterwards.
    void concluir();

private:
    struct Entrada {
        QByteArray nome;
        quint16 metodo = 0;
        quint16 sinalizadores = 0;
        quint32 crc = 0;
        quint64 tamanhoComprimido = 0;
        quint64 tamanho = 0;
        quint64 posicao = 0;  // of its local header
    };
    struct Compressor;

    void gravar(QByteArrayView bytes);
    void gravarCabecalhoLocal(const Entrada& entrada);
    void comprimir(QByteArrayView parte, int modo);
    [[noreturn]] void falhar(const QString& motivo) const;

    QIODevice& m_saida;
    QString m_nomeArquivo;
    quint64 m_posicao = 0;
    quint16 m_hora = 0;  // MS-DOS time and date of every entry
    quint16 m_data = 0;
    QList<Entrada> m_entradas;
    std::unique_ptr<Compressor> m_compressor;  // of the entry being written
};

}  // namespace rh::exportacao
