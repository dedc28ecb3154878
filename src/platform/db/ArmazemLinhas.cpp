/*
 * Stores table rows compactly as byte records in large append-only blocks. Each value goes into
 * the m_rascunho draft as a one-byte tag plus a varint or raw bytes; guardar copies the finished
 * record into a block, and that address names the row in m_linhas. Values with no compact form
 * stay whole as QVariants in m_outros, referenced by index. Reads go through posicao, which caches
 * the column offsets of the last row asked for, and decodificar, which rebuilds the QVariant.
 * Records are never moved or freed one by one; limpar releases them all at once.
 */
#include "platform/db/ArmazemLinhas.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

namespace rh::db {

namespace {

// Blocks are large enough that a whole view takes a few dozen of them and
// small enough that the last one wastes little.
constexpr std::size_t kBloco = 1 << 20;

// What a value is. Texts up to kTextoCurtoMaximo bytes carry their length in
// the tag itself (kTextoCurto + length); the others follow their tag.
enum Marca : std::uint8_t {
    kNulo = 0,
    kTextoLongo = 1,  // length (varint), bytes
    kInteiro = 2,     // zigzag varint
    kReal = 3,        // 8 bytes
    kData = 4,        // Julian day, zigzag varint
    kDataHora = 5,    // local time: Julian day (zigzag varint), milliseconds of the day (varint)
    kHora = 6,        // milliseconds of the day (varint)
    kFalso = 7,
    kVerdadeiro = 8,
    kBinario = 9,  // length (varint), bytes
    kOutro = 10,   // index into m_outros (varint)
    kTextoCurto = 16,
};
// With kTextoCurto at 16, texts of up to 239 bytes carry their length in the tag: a 10-byte text
// has tag 26.
constexpr std::size_t kTextoCurtoMaximo = 255 - kTextoCurto;

// Seven bits per byte, lowest first, high bit set on every byte but the last: 300 is written 0xAC
// 0x02.
void escreverVarint(std::vector<std::uint8_t>& s, std::uint64_t v) {
    while (v >= 0x80) {
        s.push_back(std::uint8_t(v | 0x80));
        v >>= 7;
    }
    s.push_back(std::uint8_t(v));
}

// Reads the bytes escreverVarint wrote and leaves p just past them; p must point into a record
// built here.
std::uint64_t lerVarint(const std::uint8_t*& p) {
    std::uint64_t v = 0;
    int deslocamento = 0;
    for (;;) {
        const std::uint8_t b = *p++;
        v |= std::uint64_t(b & 0x7f) << deslocamento;
        if (!(b & 0x80)) return v;
        deslocamento += 7;
    }
}

// Maps signed to unsigned so small negatives stay short: 0→0, -1→1, 1→2, -2→3.
std::uint64_t zigzag(qint64 v) {
    return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63);
}

// Inverse of zigzag: 3→-2, 2→1.
qint64 dezigzag(std::uint64_t v) {
    return qint64(v >> 1) ^ -qint64(v & 1);
}

// Past the value that starts at p.
const std::uint8_t* pular(const std::uint8_t* p) {
    // Short texts are skipped by the length in their tag; null, false and true are the tag alone
    // and reach default.
    const std::uint8_t marca = *p++;
    if (marca >= kTextoCurto) return p + (marca - kTextoCurto);
    switch (marca) {
        case kTextoLongo:
        case kBinario: {
            const std::uint64_t n = lerVarint(p);
            return p + n;
        }
        case kInteiro:
        case kData:
        case kHora:
        case kOutro:
            lerVarint(p);
            return p;
        case kDataHora:
            lerVarint(p);
            lerVarint(p);
            return p;
        case kReal:
            return p + sizeof(double);
        default:
            return p;
    }
}

}  // namespace

ArmazemLinhas::ArmazemLinhas() = default;
ArmazemLinhas::~ArmazemLinhas() = default;

// Frees every block and every kept QVariant, and resets the index cache, since a later block could
// reuse an address the cache still remembers.
void ArmazemLinhas::limpar() {
    m_linhas.clear();
    m_linhas.shrink_to_fit();
    m_publicadas = 0;
    m_blocos.clear();
    m_livre = nullptr;
    m_restante = 0;
    m_reservados = 0;
    m_outros.clear();
    m_inicioIndexado = nullptr;
    m_indice.clear();
}

// Keeps only the first m_publicadas rows; the bytes of the dropped ones stay in their blocks until
// limpar.
void ArmazemLinhas::descartarNovas() {
    m_linhas.resize(std::size_t(m_publicadas));
}

// Copies a finished record into block storage and returns its lasting address: blocks are never
// reallocated, so the address holds until limpar.
const std::uint8_t* ArmazemLinhas::guardar(const std::uint8_t* dados, std::size_t tamanho) {
    if (tamanho > kBloco / 4) {
        // A row with large texts gets a block of its own; the block being
        // filled goes on being filled.
        m_blocos.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(tamanho));
        m_reservados += tamanho;
        std::memcpy(m_blocos.back().get(), dados, tamanho);
        return m_blocos.back().get();
    }
    // When the record does not fit, the rest of the current block is left unused and a new 1 MiB
    // block starts; m_reservados counts every byte allocated.
    if (tamanho > m_restante) {
        m_blocos.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kBloco));
        m_reservados += kBloco;
        m_livre = m_blocos.back().get();
        m_restante = kBloco;
    }
    std::memcpy(m_livre, dados, tamanho);
    const std::uint8_t* r = m_livre;
    m_livre += tamanho;
    m_restante -= tamanho;
    return r;
}

// A record is the column count as a varint, then one tagged value per column; iniciar, the value
// writers, then concluir or substituir build it in m_rascunho.
void ArmazemLinhas::iniciar(int colunas) {
    m_rascunho.clear();
    escreverVarint(m_rascunho, std::uint64_t(colunas));
}

void ArmazemLinhas::nulo() {
    m_rascunho.push_back(kNulo);
}

// The length counts UTF-8 bytes, not characters, so a 120-character accented text may exceed the
// short form.
void ArmazemLinhas::texto(QByteArrayView utf8) {
    const auto n = std::size_t(utf8.size());
    if (n <= kTextoCurtoMaximo) {
        m_rascunho.push_back(std::uint8_t(kTextoCurto + n));
    } else {
        m_rascunho.push_back(kTextoLongo);
        escreverVarint(m_rascunho, n);
    }
    const auto* b = reinterpret_cast<const std::uint8_t*>(utf8.data());
    m_rascunho.insert(m_rascunho.end(), b, b + n);
}

void ArmazemLinhas::inteiro(qint64 valor) {
    m_rascunho.push_back(kInteiro);
    escreverVarint(m_rascunho, zigzag(valor));
}

// The double's 8 bytes are stored raw, in the machine's byte order.
void ArmazemLinhas::real(double valor) {
    m_rascunho.push_back(kReal);
    std::uint8_t b[sizeof(double)];
    std::memcpy(b, &valor, sizeof b);
    m_rascunho.insert(m_rascunho.end(), b, b + sizeof b);
}

void ArmazemLinhas::data(qint64 diaJuliano) {
    m_rascunho.push_back(kData);
    escreverVarint(m_rascunho, zigzag(diaJuliano));
}

// Invalid variants become kNulo; null variants, null strings, invalid or non-local dates, and
// types not listed (int among them) are kept whole in m_outros, so decoding returns them
// unchanged.
void ArmazemLinhas::valorQt(const QVariant& v) {
    if (!v.isValid()) {
        nulo();
        return;
    }
    const auto outro = [&] {
        m_rascunho.push_back(kOutro);
        escreverVarint(m_rascunho, m_outros.size());
        m_outros.push_back(v);
    };
    if (v.isNull()) {
        outro();
        return;
    }
    switch (v.typeId()) {
        case QMetaType::QString: {
            const QString s = v.toString();
            if (s.isNull()) {
                outro();
                return;
            }
            texto(s.toUtf8());
            return;
        }
        case QMetaType::LongLong:
            inteiro(v.toLongLong());
            return;
        case QMetaType::Double:
            real(v.toDouble());
            return;
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            if (!d.isValid()) break;
            data(d.toJulianDay());
            return;
        }
        case QMetaType::QDateTime: {
            const QDateTime d = v.toDateTime();
            // Only local times are encoded, since decodificar rebuilds a local QDateTime; UTC or
            // offset times go to m_outros.
            if (!d.isValid() || d.timeSpec() != Qt::LocalTime) break;
            m_rascunho.push_back(kDataHora);
            escreverVarint(m_rascunho, zigzag(d.date().toJulianDay()));
            escreverVarint(m_rascunho, std::uint64_t(d.time().msecsSinceStartOfDay()));
            return;
        }
        case QMetaType::QTime: {
            const QTime h = v.toTime();
            if (!h.isValid()) break;
            m_rascunho.push_back(kHora);
            escreverVarint(m_rascunho, std::uint64_t(h.msecsSinceStartOfDay()));
            return;
        }
        case QMetaType::Bool:
            m_rascunho.push_back(v.toBool() ? kVerdadeiro : kFalso);
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            m_rascunho.push_back(kBinario);
            escreverVarint(m_rascunho, std::uint64_t(b.size()));
            m_rascunho.insert(m_rascunho.end(), b.begin(), b.end());
            return;
        }
        default:
            break;
    }
    outro();
}

// Copies the draft into the blocks and appends its address as the last row.
void ArmazemLinhas::concluir() {
    m_linhas.push_back(guardar(m_rascunho.data(), m_rascunho.size()));
}

void ArmazemLinhas::codificarLinha(const QList<QVariant>& valores) {
    iniciar(int(valores.size()));
    for (const QVariant& v : valores) valorQt(v);
}

void ArmazemLinhas::acrescentar(const QList<QVariant>& valores) {
    codificarLinha(valores);
    concluir();
}

void ArmazemLinhas::substituir(int linha, const QList<QVariant>& valores) {
    // The old record stays in its block until the rows are let go of: a
    // row is replaced only when a user saves it.
    codificarLinha(valores);
    m_linhas[std::size_t(linha)] = guardar(m_rascunho.data(), m_rascunho.size());
}

// Removing a row below m_publicadas lowers the count so it still covers the same rows.
void ArmazemLinhas::remover(int linha) {
    m_linhas.erase(m_linhas.begin() + linha);
    if (linha < m_publicadas) --m_publicadas;
}

int ArmazemLinhas::colunas(int linha) const {
    const std::uint8_t* p = inicio(linha);
    return int(lerVarint(p));
}

const std::uint8_t* ArmazemLinhas::posicao(int linha, int coluna) const {
    const std::uint8_t* p = inicio(linha);
    // Grids and windows ask for many values of one row in a row: the
    // starts of its values are found once. A record never moves and its
    // bytes are not reused before limpar(), so its address names it.
    if (m_inicioIndexado != p) {
        const std::uint8_t* q = p;
        const auto n = std::size_t(lerVarint(q));
        // m_indice[i] is the distance, in bytes, from the record's start to the tag of column i.
        m_indice.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            m_indice[i] = std::uint32_t(q - p);
            q = pular(q);
        }
        m_inicioIndexado = p;
    }
    // A column out of range gives nullptr, which valor turns into an invalid QVariant.
    if (coluna < 0 || std::size_t(coluna) >= m_indice.size()) return nullptr;
    return p + m_indice[std::size_t(coluna)];
}

// Inverse of valorQt: each tag rebuilds its Qt type, and kOutro returns the QVariant as it was
// given.
QVariant ArmazemLinhas::decodificar(const std::uint8_t* p) const {
    const std::uint8_t marca = *p++;
    if (marca >= kTextoCurto)
        return QString::fromUtf8(reinterpret_cast<const char*>(p), marca - kTextoCurto);
    switch (marca) {
        case kTextoLongo: {
            const auto n = qsizetype(lerVarint(p));
            return QString::fromUtf8(reinterpret_cast<const char*>(p), n);
        }
        case kInteiro:
            return QVariant::fromValue(qlonglong(dezigzag(lerVarint(p))));
        case kReal: {
            double d;
            std::memcpy(&d, p, sizeof d);
            return d;
        }
        case kData:
            return QDate::fromJulianDay(dezigzag(lerVarint(p)));
        case kDataHora: {
            const QDate d = QDate::fromJulianDay(dezigzag(lerVarint(p)));
            const int ms = int(lerVarint(p));
            return QDateTime(d, QTime::fromMSecsSinceStartOfDay(ms));
        }
        case kHora:
            return QTime::fromMSecsSinceStartOfDay(int(lerVarint(p)));
        case kFalso:
            return false;
        case kVerdadeiro:
            return true;
        case kBinario: {
            const auto n = qsizetype(lerVarint(p));
            return QByteArray(reinterpret_cast<const char*>(p), n);
        }
        case kOutro:
            return m_outros[std::size_t(lerVarint(p))];
        default:
            return {};
    }
}

QVariant ArmazemLinhas::valor(int linha, int coluna) const {
    const std::uint8_t* p = posicao(linha, coluna);
    return p ? decodificar(p) : QVariant();
}

// Decodes every column in one pass with pular, leaving the single-row index that valor uses
// untouched.
QList<QVariant> ArmazemLinhas::linha(int linha) const {
    const std::uint8_t* p = inicio(linha);
    const auto n = qsizetype(lerVarint(p));
    QList<QVariant> r;
    r.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        r.append(decodificar(p));
        p = pular(p);
    }
    return r;
}

}  // namespace rh::db
