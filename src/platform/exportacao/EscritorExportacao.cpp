/*
 * Keeps the call order shared by every export writer in m_etapa, which moves from Criado through
 * Iniciado to Concluido, together with the column count that each row must match. The subclasses
 * call these checks at the start of their own methods.
 */
#include "platform/exportacao/EscritorExportacao.h"

#include "platform/exportacao/ErroExportacao.h"

#include <stdexcept>
#include <string>

namespace rh::exportacao {

EscritorExportacao::~EscritorExportacao() = default;

void EscritorExportacao::registrarInicio(const QList<ColunaExportada>& colunas) {
    if (m_etapa != Etapa::Criado) {
        throw std::logic_error("EscritorExportacao::iniciar chamado mais de uma vez");
    }
    // An empty column list is reported to the user as ErroExportacao rather than as a programming
    // error.
    if (colunas.isEmpty()) {
        throw ErroExportacao(QStringLiteral("Nenhum campo foi escolhido para exportar."));
    }
    m_colunas = colunas.size();
    m_etapa = Etapa::Iniciado;
}

void EscritorExportacao::verificarLinha(const QList<CelulaExportada>& celulas) const {
    verificarLinha(celulas.size());
}

void EscritorExportacao::verificarLinha(qsizetype celulas) const {
    if (m_etapa != Etapa::Iniciado) {
        throw std::logic_error("EscritorExportacao::escreverLinha fora de iniciar/concluir");
    }
    if (celulas != m_colunas) {
        throw std::logic_error("EscritorExportacao::escreverLinha com " + std::to_string(celulas) +
                               " células para " + std::to_string(m_colunas) + " colunas");
    }
}

// Writers that keep typed values leave this default, which refuses UTF-8 rows.
void EscritorExportacao::escreverLinhaUtf8(const std::vector<QByteArrayView>&) {
    throw std::logic_error("EscritorExportacao::escreverLinhaUtf8 num escritor de valores");
}

void EscritorExportacao::registrarConclusao() {
    if (m_etapa != Etapa::Iniciado) {
        throw std::logic_error("EscritorExportacao::concluir sem iniciar ou repetido");
    }
    m_etapa = Etapa::Concluido;
}

}  // namespace rh::exportacao
