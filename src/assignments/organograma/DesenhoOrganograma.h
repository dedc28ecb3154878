#pragma once

#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "assignments/organograma/UFuncoesTreeView.h"

namespace rh::relatorio {
struct Documento;
}

namespace rh::assignments {

// The org chart drawn as boxes and connectors, for notice boards and
// reports. The first levels below the starting sector go top-down (a tidy
// tree: every subtree owns its own band of width, parents centred over their
// children, so no two boxes overlap); deeper levels hang below their
// ancestor as indented lists, so a chart of hundreds of sectors stays
// readable. Each box shows the sector's name and its active head. Inactive
// sectors are left out; their active sub-sectors take their place. All
// measures are millimetres from the drawing's top-left corner.
class DesenhoOrganograma {
public:
    struct Caixa {
        int no = 0;            // node of the tree
        int profundidade = 0;  // below the starting node
        QRectF retangulo;
        QStringList linhasNome;
        QStringList linhasChefe;
        QString chefe;  // the active head's name, empty when none
    };
    struct Opcoes {
        double larguraCaixa = 46;
        double espacoHorizontal = 5;
        double espacoVertical = 9;
        double recuoLista = 6;
        double espacoLista = 2.5;
        double margem = 10;
        // At most this many levels top-down (fewer when the chart would get
        // wider than larguraMaxima); the rest as indented lists.
        int niveisHorizontais = 3;
        double larguraMaxima = 1500;
    };

    // `chefes`: CODSETOR (as text) -> the active head's name.
    DesenhoOrganograma(const ArvoreNiveis& arvore, int inicio,
                       const QHash<QString, QString>& chefes, const Opcoes& opcoes);
    DesenhoOrganograma(const ArvoreNiveis& arvore, int inicio,
                       const QHash<QString, QString>& chefes);

    const std::vector<Caixa>& caixas() const { return m_caixas; }
    const std::vector<QLineF>& conectores() const { return m_conectores; }
    // The parent's box of each box (-1 for the starting one), by box index.
    const std::vector<int>& caixaPai() const { return m_caixaPai; }
    QSizeF tamanho() const { return m_tamanho; }  // including the margins
    int niveisHorizontais() const { return m_niveisHorizontais; }

    // One page exactly as large as the drawing: what the screen shows and
    // what is saved as PDF (through the report engine) and SVG.
    std::shared_ptr<relatorio::Documento> documento(const QString& titulo) const;

private:
    std::vector<int> filhosAtivos(int no) const;
    void medir(Caixa& caixa) const;
    double larguraSubarvore(int caixa, int niveis) const;
    void posicionar(int caixa, double esquerda, double topo, int niveis);
    double posicionarLista(int caixa, double esquerda, double topo);
    int adicionarCaixa(int no, int profundidade, int pai);
    void montarSubarvore(int caixa);

    const ArvoreNiveis& m_arvore;
    const QHash<QString, QString>& m_chefes;
    Opcoes m_opcoes;
    int m_niveisHorizontais = 1;
    std::vector<Caixa> m_caixas;
    std::vector<std::vector<int>> m_filhos;  // child boxes per box
    std::vector<int> m_caixaPai;
    std::vector<QLineF> m_conectores;
    QSizeF m_tamanho;
};

// Writes the drawing as SVG; an empty text when it was written, otherwise why not.
QString salvarSvg(const relatorio::Documento& documento, const QString& caminho);

}  // namespace rh::assignments
