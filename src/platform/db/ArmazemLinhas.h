#pragma once

#include <QByteArrayView>
#include <QList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace rh::db {

// The rows a dataset has read, held compactly: each row is one record of
// bytes (a tag per value, texts as UTF-8, numbers and dates in a few bytes)
// in large blocks, found through one pointer per row. A Qt value is built
// only when a value is asked for. A grid over the whole servant view keeps
// a few hundred bytes per row instead of a QVariant and a QString per
// value, and letting go of it frees a few dozen blocks instead of millions
// of small allocations.
//
// Rows are appended in two steps: acrescentados first (not yet counted, so a
// grid told beforehand sees them appear at once), then publicar() makes them
// part of the rows, or descartarNovas() drops them.
class ArmazemLinhas {
public:
    ArmazemLinhas();
    ~ArmazemLinhas();
    ArmazemLinhas(const ArmazemLinhas&) = delete;
    ArmazemLinhas& operator=(const ArmazemLinhas&) = delete;

    // Published rows.
    int quantidade() const { return m_publicadas; }
    // Rows appended and not yet published.
    int novas() const { return int(m_linhas.size()) - m_publicadas; }
    void publicar() { m_publicadas = int(m_linhas.size()); }
    void descartarNovas();
    void limpar();

    // The value of a column (null past the row's last value). Any row,
    // published or new.
    QVariant valor(int linha, int coluna) const;
    QList<QVariant> linha(int linha) const;
    int colunas(int linha) const;

    // Whole rows from Qt values: appended (as a new row), or in place of
    // a published one.
    void acrescentar(const QList<QVariant>& valores);
    void substituir(int linha, const QList<QVariant>& valores);
    void remover(int linha);

    // A row built value by value, as a statement's row is read: iniciar,
    // one call per column, concluir (which appends it as a new row).
    void iniciar(int colunas);
    void nulo();
    void texto(QByteArrayView utf8);
    void inteiro(qint64 valor);
    void real(double valor);
    void data(qint64 diaJuliano);
    void valorQt(const QVariant& valor);
    void concluir();

    // Bytes held by the blocks (for the benchmarks and the tests).
    std::size_t bytesReservados() const { return m_reservados; }

private:
    const std::uint8_t* inicio(int linha) const { return m_linhas[std::size_t(linha)]; }
    const std::uint8_t* posicao(int linha, int coluna) const;
    QVariant decodificar(const std::uint8_t* p) const;
    const std::uint8_t* guardar(const std::uint8_t* dados, std::size_t tamanho);
    void codificarLinha(const QList<QVariant>& valores);

    std::vector<const std::uint8_t*> m_linhas;
    int m_publicadas = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_blocos;
    std::uint8_t* m_livre = nullptr;  // next free byte of the last block
    std::size_t m_restante = 0;       // bytes left in it
    std::size_t m_reservados = 0;
    // Values no tag describes (a QDateTime in another time zone, a typed
    // null, any other type), kept as they are and named by index.
    std::vector<QVariant> m_outros;
    // The row being built.
    std::vector<std::uint8_t> m_rascunho;
    // Where each value of the last record looked into begins.
    mutable const std::uint8_t* m_inicioIndexado = nullptr;
    mutable std::vector<std::uint32_t> m_indice;
};

}  // namespace rh::db
