#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace rh::db {
class Dataset;
}

namespace rh::assignments {

// The tree of sectors built from their level codes ("1.", "1.2.", "1.2.3."):
// a sector hangs under the sector whose code is its own without the last
// component, or under the root when there is none; the children of every node
// stay sorted by their text, so siblings come in character order of their
// codes ("10." before "2."). Works on any rows with a level and a name.

// Splits `texto` at every occurrence of `separador`: empty text or separator
// give no pieces; otherwise the first piece starts empty and every separator
// starts a new one ("1.2." gives "1", "2" and "").
QStringList Separa(const QString& separador, const QString& texto);
// True when `filho` less its last piece has at least one piece and
// `candidato` has exactly those pieces (case-sensitive).
bool ListasIguais(const QStringList& filho, const QStringList& candidato);
// The text up to its first blank.
QString PrimeiraPalavra(const QString& texto);

// The tree itself, apart from any widget: node 0 is the root. Parents are
// found through a map from the code (less its last component) to the nodes
// that carry it, so a chart of thousands of sectors builds at once; the
// walk over every node (`LocalizaPaiVarrendo`) gives the same answers.
class ArvoreNiveis {
public:
    struct No {
        QString texto;  // code, one blank, name (the root: the organisation's name)
        QString nivel;  // the code as read back from the text: up to its first blank
        QString nome;
        QVariant chave;     // CODSETOR of the row, when the rows have one
        bool ativo = true;  // SITUACAO = 'ATIVO' (rows without SITUACAO: true)
        int pai = -1;
        std::vector<int> filhos;  // sorted by texto; equal texts in the order added
    };

    // How AdicionaNo finds a parent: through the map (the program) or by the
    // walk over every node (kept to measure the map against).
    enum class BuscaPai { Mapa, Varredura };

    explicit ArvoreNiveis(const QString& textoRaiz, BuscaPai busca = BuscaPai::Mapa);

    // Adds a sector under its parent (or the root) and returns its node.
    int AdicionaNo(const QString& nivel, const QString& nome, const QVariant& chave = {},
                   bool ativo = true);
    // The node of the parent level, or -1: the first match in depth-first order.
    int LocalizaPai(const QString& nivel) const;
    // The same answer by visiting every node in depth-first order and
    // comparing the pieces of the codes (what the chart was built with before
    // the map; kept to check the map against and to measure it).
    int LocalizaPaiVarrendo(const QString& nivel) const;
    // Position in depth-first order (the root is 0) of the first node whose
    // code equals the first word of `chave`, or 0.
    int LocalizaIndice(const QString& chave) const;

    // Adds every row of the dataset (opened again first) by its level and name.
    void Carrega(db::Dataset& dataset, const QString& campoNivel, const QString& campoNome);

    const No& no(int indice) const { return m_nos.at(static_cast<std::size_t>(indice)); }
    int quantidade() const { return static_cast<int>(m_nos.size()); }
    // Every node in depth-first order, the root first.
    std::vector<int> ordemProfundidade() const;
    // The tree as indented text lines ("  1.1. GABINETE"), for comparisons.
    QStringList descrever() const;

private:
    static QString chaveDoPai(const QStringList& pecasSemUltima);
    static QString chaveDoNo(const QString& nivel);
    // Whether node a comes before node b in depth-first order.
    bool antesNaOrdem(int a, int b) const;
    int posicaoEntreIrmaos(int no) const;

    BuscaPai m_busca;
    std::vector<No> m_nos;
    // Code of a node less its last component -> nodes carrying it.
    QHash<QString, std::vector<int>> m_porChave;
};

// Builds the whole tree widget from the dataset: the root (`textoRaiz`), one
// item per row, and selects the node at LocalizaIndice(chaveSelecao) (the
// root when none). Each item keeps its node number (Qt::UserRole). Returns
// the tree it built.
ArvoreNiveis MontaArvore(QTreeWidget& arvore, db::Dataset& dataset, const QString& campoNivel,
                         const QString& chaveSelecao, const QString& campoNome,
                         const QString& textoRaiz);
// Fills the widget from a built tree (replacing what it showed).
void PreencheArvore(QTreeWidget& arvore, const ArvoreNiveis& niveis);
// The widget item of a node (null when out of range).
QTreeWidgetItem* ItemDoNo(QTreeWidget& arvore, int no);

}  // namespace rh::assignments
