#pragma once

#include <QByteArrayView>
#include <QString>

#include <map>
#include <utility>
#include <vector>

class QTextCursor;
class QTextList;

namespace rh::rtf {

// The lists of an RTF document: the list table (the numbering format of each
// level of each list), the override table (which list each \ls names), and
// the QTextList each (\ls, level) of the text became.
class ListasRtf {
public:
    enum class Tipo { Nenhuma, Marcadores, Numerada };

    // \ls of the lists of old readers' \pn paragraphs.
    static constexpr int kMarcadoresAntigos = -1;
    static constexpr int kNumeracaoAntiga = -2;

    void lerTabela(QByteArrayView palavra, int parametro);
    void lerSubstituicoes(QByteArrayView palavra, int parametro);

    // Kind of the list `ls` at `nivel`. Without a list table, the marker the
    // paragraph shows (\listtext) tells it: "1.", "a)" are numbers.
    Tipo tipo(int ls, int nivel, const QString& marcador) const;

    // Puts the cursor's paragraph into the list (ls, nivel) of the document,
    // created the first time.
    void incluir(QTextCursor& cursor, int ls, int nivel, Tipo tipo);

private:
    std::map<int, std::vector<int>> m_niveisDasListas;  // \listid -> \levelnfc of each level
    std::vector<int> m_niveisEmLeitura;
    std::map<int, int> m_listaDaSubstituicao;  // \ls -> \listid
    int m_substituicaoListaId = 0;
    int m_substituicaoLs = 0;
    std::map<std::pair<int, int>, QTextList*> m_listas;
};

}  // namespace rh::rtf
