/*
 * Writes a ZIP archive strictly forward onto a QIODevice, never seeking back, and keeps the offset
 * of every byte written in m_posicao. Each entry is a local header, its data and, when compressed,
 * a trailing data descriptor. The entry's CRC, sizes and header offset go into m_entradas, and
 * concluir() turns that list into the central directory and end record. A compressed entry owns a
 * Compressor from iniciarEntrada to concluirEntrada, and no other entry may start while it exists.
 */
#include "platform/exportacao/ArquivoZip.h"

#include "platform/exportacao/ErroExportacao.h"

#include <QDateTime>
#include <QIODevice>

#include <zlib.h>

#include <limits>
#include <stdexcept>

namespace rh::exportacao {

namespace {

// Record signatures of the ZIP format, written little-endian at the start of each header,
// descriptor and end record.
constexpr quint32 kAssinaturaLocal = 0x04034b50;
constexpr quint32 kAssinaturaDescritor = 0x08074b50;
constexpr quint32 kAssinaturaCentral = 0x02014b50;
constexpr quint32 kAssinaturaFim = 0x06054b50;
constexpr quint16 kVersao = 20;            // 2.0: deflate
constexpr quint16 kComDescritor = 0x0008;  // sizes and CRC follow the data
constexpr quint16 kArmazenado = 0;
constexpr quint16 kComprimido = 8;  // deflate
// Every size and offset field of plain ZIP is 32 bits, so a value above this is refused before
// anexar32 would cut it.
constexpr quint64 kLimite = std::numeric_limits<quint32>::max();
// Size of the compressor's output buffer and of the input blocks that escrever hands to deflate.
constexpr int kBloco = 64 * 1024;

void anexar16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xff)).append(char(v >> 8));
}

// Writes only the low four bytes, low byte first, so callers check kLimite before passing a size
// or offset.
void anexar32(QByteArray& b, quint64 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff));
}

// Continues a running CRC-32: start from 0 and feed each block's result into the next call.
quint32 crcDe(quint32 crc, QByteArrayView bytes) {
    return quint32(::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

}  // namespace

struct ArquivoZip::Compressor {
    z_stream fluxo{};
    Entrada entrada;
    QByteArray saida = QByteArray(kBloco, Qt::Uninitialized);
    // Frees the zlib state when the entry is concluded or when the archive is destroyed in the
    // middle of an entry.
    ~Compressor() { deflateEnd(&fluxo); }
};

ArquivoZip::ArquivoZip(QIODevice& saida, QString nomeArquivo)
    : m_saida(saida), m_nomeArquivo(std::move(nomeArquivo)) {
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate d = agora.date();
    const QTime t = agora.time();
    // MS-DOS date: years since 1980 in bits 9 to 15, month in bits 5 to 8, day in bits 0 to 4; a
    // clock before 1980 is stored as 1980.
    m_data = quint16(((std::max(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());
    // Seconds are kept in two-second steps: 14:37:59 gives (14<<11)|(37<<5)|29 = 29885.
    m_hora = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

ArquivoZip::~ArquivoZip() = default;

void ArquivoZip::falhar(const QString& motivo) const {
    throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo ") + m_nomeArquivo +
                         QStringLiteral(": ") + motivo);
}

void ArquivoZip::gravar(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;
    // A short write ends the export with the device's own error text, and m_posicao advances only
    // after a full write.
    if (m_saida.write(bytes.data(), bytes.size()) != bytes.size()) falhar(m_saida.errorString());
    m_posicao += quint64(bytes.size());
}

void ArquivoZip::gravarCabecalhoLocal(const Entrada& e) {
    if (e.posicao > kLimite) falhar(QStringLiteral("o documento passa de 4 GB."));
    // Under the descriptor flag the CRC and sizes are unknown until the data is compressed, so the
    // header carries zeros and the descriptor after the data carries the real values.
    const bool descritor = (e.sinalizadores & kComDescritor) != 0;
    QByteArray b;
    anexar32(b, kAssinaturaLocal);
    anexar16(b, kVersao);
    anexar16(b, e.sinalizadores);
    anexar16(b, e.metodo);
    anexar16(b, m_hora);
    anexar16(b, m_data);
    anexar32(b, descritor ? 0 : e.crc);
    anexar32(b, descritor ? 0 : e.tamanhoComprimido);
    anexar32(b, descritor ? 0 : e.tamanho);
    anexar16(b, quint16(e.nome.size()));
    anexar16(b, 0);  // no extra field
    b.append(e.nome);
    gravar(b);
}

void ArquivoZip::adicionarArmazenado(const QByteArray& nome, QByteArrayView conteudo) {
    if (m_compressor) throw std::logic_error("ArquivoZip: entrada anterior não concluída");
    Entrada e;
    e.nome = nome;
    e.metodo = kArmazenado;
    // A stored entry knows its CRC and size up front, so its header holds the real values and no
    // descriptor follows.
    e.crc = crcDe(0, conteudo);
    e.tamanho = e.tamanhoComprimido = quint64(conteudo.size());
    e.posicao = m_posicao;
    gravarCabecalhoLocal(e);
    gravar(conteudo);
    m_entradas.append(e);
}

void ArquivoZip::adicionar(const QByteArray& nome, QByteArrayView conteudo) {
    iniciarEntrada(nome);
    escrever(conteudo);
    concluirEntrada();
}

void ArquivoZip::iniciarEntrada(const QByteArray& nome) {
    if (m_compressor) throw std::logic_error("ArquivoZip: entrada anterior não concluída");
    auto c = std::make_unique<Compressor>();
    // Raw deflate (no zlib header), the fastest level: the XML of an export
    // compresses well already, and the time goes to the rows.
    if (deflateInit2(&c->fluxo, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        falhar(QStringLiteral("memória insuficiente para comprimir o documento."));
    c->entrada.nome = nome;
    c->entrada.metodo = kComprimido;
    c->entrada.sinalizadores = kComDescritor;
    c->entrada.posicao = m_posicao;
    // The header is written before m_compressor is set, so if writing it fails the local
    // Compressor is destroyed and no entry is left open.
    gravarCabecalhoLocal(c->entrada);
    m_compressor = std::move(c);
}

void ArquivoZip::comprimir(QByteArrayView parte, int modo) {
    Compressor& c = *m_compressor;
    c.fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(parte.data()));
    c.fluxo.avail_in = uInt(parte.size());
    int estado = Z_OK;
    // Repeats while deflate filled the whole buffer, since more output may be waiting, and when
    // finishing until Z_STREAM_END; a pass that produces nothing is skipped by gravar.
    do {
        c.fluxo.next_out = reinterpret_cast<Bytef*>(c.saida.data());
        c.fluxo.avail_out = uInt(c.saida.size());
        estado = deflate(&c.fluxo, modo);
        if (estado == Z_STREAM_ERROR) falhar(QStringLiteral("falha ao comprimir o documento."));
        const qsizetype produzidos = c.saida.size() - qsizetype(c.fluxo.avail_out);
        gravar(QByteArrayView(c.saida.constData(), produzidos));
        c.entrada.tamanhoComprimido += quint64(produzidos);
    } while (c.fluxo.avail_out == 0 || (modo == Z_FINISH && estado != Z_STREAM_END));
}

void ArquivoZip::escrever(QByteArrayView parte) {
    if (!m_compressor) throw std::logic_error("ArquivoZip: escrever sem iniciarEntrada");
    Compressor& c = *m_compressor;
    // Large parts go through in blocks so that avail_in never overflows.
    while (!parte.isEmpty()) {
        const QByteArrayView bloco = parte.first(std::min<qsizetype>(parte.size(), kBloco));
        // The CRC and the uncompressed size cover the bytes before compression; a 150 KiB part
        // goes in as blocks of 64, 64 and 22 KiB.
        c.entrada.crc = crcDe(c.entrada.crc, bloco);
        c.entrada.tamanho += quint64(bloco.size());
        if (c.entrada.tamanho > kLimite)
            falhar(QStringLiteral("o conteúdo do documento passa de 4 GB."));
        comprimir(bloco, Z_NO_FLUSH);
        parte = parte.sliced(bloco.size());
    }
}

void ArquivoZip::concluirEntrada() {
    if (!m_compressor) throw std::logic_error("ArquivoZip: concluirEntrada sem iniciarEntrada");
    // An empty input with Z_FINISH drains what deflate still holds and ends the stream.
    comprimir({}, Z_FINISH);
    const Entrada e = m_compressor->entrada;
    // The compressor is released before the size check, so after a failure no entry is left open.
    m_compressor.reset();
    if (e.tamanhoComprimido > kLimite) falhar(QStringLiteral("o documento passa de 4 GB."));
    // The descriptor carries its signature, then the CRC, the compressed size and the uncompressed
    // size.
    QByteArray b;
    anexar32(b, kAssinaturaDescritor);
    anexar32(b, e.crc);
    anexar32(b, e.tamanhoComprimido);
    anexar32(b, e.tamanho);
    gravar(b);
    m_entradas.append(e);
}

void ArquivoZip::concluir() {
    if (m_compressor) throw std::logic_error("ArquivoZip: entrada não concluída");
    const quint64 inicio = m_posicao;
    QByteArray b;
    // One directory record per entry, in the order the entries were written, each pointing back to
    // its local header through e.posicao.
    for (const Entrada& e : m_entradas) {
        anexar32(b, kAssinaturaCentral);
        anexar16(b, kVersao);  // made by
        anexar16(b, kVersao);  // needed
        anexar16(b, e.sinalizadores);
        anexar16(b, e.metodo);
        anexar16(b, m_hora);
        anexar16(b, m_data);
        anexar32(b, e.crc);
        anexar32(b, e.tamanhoComprimido);
        anexar32(b, e.tamanho);
        anexar16(b, quint16(e.nome.size()));
        anexar16(b, 0);  // extra field
        anexar16(b, 0);  // comment
        anexar16(b, 0);  // disk
        anexar16(b, 0);  // internal attributes
        anexar32(b, 0);  // external attributes
        anexar32(b, e.posicao);
        b.append(e.nome);
    }
    gravar(b);
    // Checked after the directory is written, because the end record holds the directory's start
    // and size in 32 bits, and inicio never exceeds m_posicao.
    if (m_posicao > kLimite) falhar(QStringLiteral("o documento passa de 4 GB."));
    QByteArray fim;
    anexar32(fim, kAssinaturaFim);
    // Disk numbers are zero; the entry count on this disk and the total count are the same in a
    // single-file archive.
    anexar16(fim, 0);
    anexar16(fim, 0);
    anexar16(fim, quint16(m_entradas.size()));
    anexar16(fim, quint16(m_entradas.size()));
    anexar32(fim, m_posicao - inicio);
    anexar32(fim, inicio);
    anexar16(fim, 0);
    gravar(fim);
}

}  // namespace rh::exportacao
