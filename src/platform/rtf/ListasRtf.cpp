/*
 * Collects the list definitions of an RTF document and turns list paragraphs into QTextLists.
 * lerTabela and lerSubstituicoes are fed the control words of the two tables in reading order and
 * fill their maps from that stream. tipo follows an \ls through the override map to the level
 * formats of its list, and incluir keeps one QTextList per (\ls, level) pair. Each map stops
 * taking new keys at kEntradasMaximasTabela entries.
 */
#include "platform/rtf/ListasRtf.h"

#include "platform/rtf/LimitesRtf.h"

#include <QTextCursor>
#include <QTextList>

#include <algorithm>

namespace rh::rtf {

namespace {

// \levelnfc values with a meaning of their own; every other one numbers.
constexpr int kFormatoMarcador = 23;
constexpr int kFormatoSemMarcador = 255;

}  // namespace

// Each \listlevel opens a level with format 0, \levelnfc sets the newest level, and \listid stores
// the levels read since \list under that id. Levels past kNiveisLista are not added, so their
// \levelnfc overwrites the last level kept.
void ListasRtf::lerTabela(QByteArrayView palavra, int parametro) {
    if (palavra == "list") {
        m_niveisEmLeitura.clear();
    } else if (palavra == "listlevel") {
        if (m_niveisEmLeitura.size() < std::size_t(kNiveisLista)) {
            m_niveisEmLeitura.push_back(0);
        }
    } else if ((palavra == "levelnfc" || palavra == "levelnfcn") && !m_niveisEmLeitura.empty()) {
        m_niveisEmLeitura.back() = parametro;
    } else if (palavra == "listid" && m_niveisDasListas.size() < kEntradasMaximasTabela) {
        m_niveisDasListas[parametro] = m_niveisEmLeitura;
    }
}

void ListasRtf::lerSubstituicoes(QByteArrayView palavra, int parametro) {
    if (palavra == "listoverride") {
        m_substituicaoListaId = 0;
        m_substituicaoLs = 0;
    } else if (palavra == "listid") {
        m_substituicaoListaId = parametro;
    } else if (palavra == "ls") {
        m_substituicaoLs = parametro;
    }
    // This is checked after every word, so the pair is recorded as soon as both ids are non-zero,
    // and a later \ls or \listid in the same override rewrites it.
    if (m_substituicaoLs != 0 && m_substituicaoListaId != 0 &&
        m_listaDaSubstituicao.size() < kEntradasMaximasTabela) {
        m_listaDaSubstituicao[m_substituicaoLs] = m_substituicaoListaId;
    }
}

ListasRtf::Tipo ListasRtf::tipo(int ls, int nivel, const QString& marcador) const {
    if (ls == kMarcadoresAntigos) {
        return Tipo::Marcadores;
    }
    if (ls == kNumeracaoAntiga) {
        return Tipo::Numerada;
    }
    const auto substituicao = m_listaDaSubstituicao.find(ls);
    if (substituicao != m_listaDaSubstituicao.end()) {
        const auto niveis = m_niveisDasListas.find(substituicao->second);
        if (niveis != m_niveisDasListas.end() && !niveis->second.empty()) {
            const std::vector<int>& v = niveis->second;
            // A level beyond those declared uses the last one: nivel 4 of a three-level list reads
            // v[2].
            const int formato = v[std::min<std::size_t>(std::size_t(nivel), v.size() - 1)];
            if (formato == kFormatoMarcador) {
                return Tipo::Marcadores;
            }
            return formato == kFormatoSemMarcador ? Tipo::Nenhuma : Tipo::Numerada;
        }
    }
    // "1." and "a)" count as numbers; "•" (a single character) and ".." (same first and last
    // character) count as markers.
    const QString m = marcador.trimmed();
    const bool numerada = m.size() >= 2 && m.back() != m.front() &&
                          (m.back() == u'.' || m.back() == u')') && m.front().isLetterOrNumber();
    return numerada ? Tipo::Numerada : Tipo::Marcadores;
}

void ListasRtf::incluir(QTextCursor& cursor, int ls, int nivel, Tipo tipo) {
    const std::pair<int, int> chave{ls, nivel};
    const auto lista = m_listas.find(chave);
    // The first paragraph of a pair creates the list from its own block, and later paragraphs are
    // added to it. Once the map is full, a new pair leaves its paragraph out of any list.
    if (lista != m_listas.end()) {
        lista->second->add(cursor.block());
    } else if (m_listas.size() < kEntradasMaximasTabela) {
        QTextListFormat formato;
        formato.setStyle(tipo == Tipo::Marcadores ? QTextListFormat::ListDisc
                                                  : QTextListFormat::ListDecimal);
        formato.setIndent(nivel + 1);
        m_listas[chave] = cursor.createList(formato);
    }
}

}  // namespace rh::rtf
