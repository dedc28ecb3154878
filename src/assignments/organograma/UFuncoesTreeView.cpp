/*
 * Builds an in-memory tree of sectors from dotted level codes and mirrors it in a QTreeWidget.
 * Carrega passes each dataset row to AdicionaNo. AdicionaNo finds the parent from the code's
 * leading pieces, either through m_porChave or by scanning the tree, keeps each node's children
 * sorted by text, and indexes the new node for its own children. PreencheArvore copies the nodes
 * into widget items that carry their node index. MontaArvore chains loading, filling and selecting
 * a starting item by its position in depth-first order, which is also the widget's iteration
 * order.
 */
#include "assignments/organograma/UFuncoesTreeView.h"

#include <QTreeWidget>
#include <algorithm>

#include "platform/db/Dataset.h"

namespace rh::assignments {

namespace {

// Returns a copy without its last piece; an empty list stays empty.
QStringList semUltima(QStringList pecas) {
    if (!pecas.isEmpty()) pecas.removeLast();
    return pecas;
}

}  // namespace

// Splits at every occurrence and keeps empty pieces. Each separator starts a new piece and every
// other character is appended to the last one, so "1.2." gives "1", "2" and "". Empty text or an
// empty separator gives no pieces.
QStringList Separa(const QString& separador, const QString& texto) {
    QStringList pecas;
    if (texto.isEmpty() || separador.isEmpty()) return pecas;
    pecas << QString();
    for (qsizetype i = 0; i < texto.size();) {
        if (QStringView(texto).mid(i).startsWith(separador)) {
            pecas << QString();
            i += separador.size();
        } else {
            pecas.last() += texto.at(i);
            ++i;
        }
    }
    return pecas;
}

// True when candidato equals filho without its last piece: ["1","2","3"] matches ["1","2"]. A
// filho of fewer than two pieces never matches.
bool ListasIguais(const QStringList& filho, const QStringList& candidato) {
    const qsizetype n = filho.size() - 1;
    if (n < 1 || candidato.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i)
        if (filho.at(i) != candidato.at(i)) return false;
    return true;
}

QString PrimeiraPalavra(const QString& texto) {
    const qsizetype branco = texto.indexOf(QLatin1Char(' '));
    return branco < 0 ? texto : texto.left(branco);
}

// Node 0 is the root. Having no code, it is never entered in m_porChave and is never found as a
// parent by code; it serves only as the fallback parent.
ArvoreNiveis::ArvoreNiveis(const QString& textoRaiz, BuscaPai busca) : m_busca(busca) {
    No raiz;
    raiz.texto = textoRaiz;
    raiz.nome = textoRaiz;
    m_nos.push_back(std::move(raiz));
}

// The count keeps lists apart that would join to the same text ([] and [""]).
QString ArvoreNiveis::chaveDoPai(const QStringList& pecas) {
    return QString::number(pecas.size()) + QLatin1Char(':') + pecas.join(QLatin1Char('.'));
}

// Key under which a node is found as a parent: its code without the last piece, so "1.2." (pieces
// 1, 2 and an empty one) is keyed "2:1.2".
QString ArvoreNiveis::chaveDoNo(const QString& nivel) {
    return chaveDoPai(semUltima(Separa(QStringLiteral("."), nivel)));
}

int ArvoreNiveis::AdicionaNo(const QString& nivel, const QString& nome, const QVariant& chave,
                             bool ativo) {
    int pai = m_busca == BuscaPai::Mapa ? LocalizaPai(nivel) : LocalizaPaiVarrendo(nivel);
    // A code whose parent is not found, top-level codes included, hangs under the root.
    if (pai < 0) pai = 0;
    No novo;
    // A sector without a code has nothing to be placed by: it hangs under
    // the root, shown by its name alone.
    novo.texto = nivel.isEmpty() ? nome : nivel + QLatin1Char(' ') + nome;
    // The code is taken as the first word of the display text, so it is cut at its first space.
    novo.nivel = nivel.isEmpty() ? QString() : PrimeiraPalavra(novo.texto);
    novo.nome = nome;
    novo.chave = chave;
    novo.ativo = ativo;
    novo.pai = pai;
    const int indice = quantidade();
    m_nos.push_back(std::move(novo));
    std::vector<int>& irmaos = m_nos[static_cast<std::size_t>(pai)].filhos;
    const QString& texto = m_nos.back().texto;
    // upper_bound keeps the siblings sorted by text with a case-sensitive QString::compare, and
    // places the node after any sibling with equal text, so equal texts stay in reading order.
    // irmaos is taken only after the push_back, which may have moved m_nos.
    const auto onde = std::upper_bound(
        irmaos.begin(), irmaos.end(), texto,
        [this](const QString& t, int outro) { return QString::compare(t, no(outro).texto) < 0; });
    irmaos.insert(onde, indice);
    // Each key holds a list, because several nodes may share a code.
    if (!m_nos.back().nivel.isEmpty()) m_porChave[chaveDoNo(m_nos.back().nivel)].push_back(indice);
    return indice;
}

int ArvoreNiveis::LocalizaPai(const QString& nivel) const {
    const QStringList pecas = semUltima(Separa(QStringLiteral("."), nivel));
    if (pecas.size() < 2) return -1;  // a top-level code (or none) has no parent
    // For "1.2.3." the pieces here are 1, 2, 3, and the key is built from 1, 2, giving "2:1.2",
    // the same key chaveDoNo gives node "1.2.".
    const auto it = m_porChave.constFind(chaveDoPai(semUltima(pecas)));
    if (it == m_porChave.constEnd()) return -1;
    int primeiro = -1;
    // Among nodes sharing the key, the one earliest in depth-first order wins, which is the same
    // node the scanning variant finds first.
    for (int candidato : *it)
        if (primeiro < 0 || antesNaOrdem(candidato, primeiro)) primeiro = candidato;
    return primeiro;
}

int ArvoreNiveis::LocalizaPaiVarrendo(const QString& nivel) const {
    // Gives the same result as LocalizaPai without the map, but walks every node depth-first on
    // each call; with only the root there is nothing to find.
    if (quantidade() < 2) return -1;
    const QStringList pecas = semUltima(Separa(QStringLiteral("."), nivel));
    const std::vector<int> ordem = ordemProfundidade();
    for (std::size_t i = 1; i < ordem.size(); ++i) {
        const QStringList candidato = semUltima(Separa(QStringLiteral("."), no(ordem[i]).nivel));
        if (ListasIguais(pecas, candidato)) return ordem[i];
    }
    return -1;
}

// Returns a position in depth-first order (root = 0), not a node index; MontaArvore advances a
// widget iterator by it. It also returns 0 when nothing matches or the key is empty.
int ArvoreNiveis::LocalizaIndice(const QString& chave) const {
    const QString procurado = PrimeiraPalavra(chave);
    const std::vector<int> ordem = ordemProfundidade();
    for (std::size_t i = 1; i < ordem.size(); ++i)
        if (no(ordem[i]).nivel == procurado && !procurado.isEmpty()) return static_cast<int>(i);
    return 0;
}

void ArvoreNiveis::Carrega(db::Dataset& dataset, const QString& campoNivel,
                           const QString& campoNome) {
    // Closing first makes abrir run the query again.
    dataset.fechar();
    dataset.abrir();
    const int nivel = dataset.campo(campoNivel).indice();
    const int nome = dataset.campo(campoNome).indice();
    const db::Campo* codigo = dataset.procurarCampo(QStringLiteral("CODSETOR"));
    const db::Campo* situacao = dataset.procurarCampo(QStringLiteral("SITUACAO"));
    const int linhas = dataset.contagem();
    m_nos.reserve(m_nos.size() + static_cast<std::size_t>(linhas));
    for (int i = 0; i < linhas; ++i) {
        // Without a SITUACAO column every node counts as active; without CODSETOR the key is a
        // null QVariant.
        const bool ativo = !situacao || dataset.valorNaLinha(i, situacao->indice()).toString() ==
                                            QLatin1String("ATIVO");
        AdicionaNo(dataset.valorNaLinha(i, nivel).toString(),
                   dataset.valorNaLinha(i, nome).toString(),
                   codigo ? dataset.valorNaLinha(i, codigo->indice()) : QVariant(), ativo);
    }
}

std::vector<int> ArvoreNiveis::ordemProfundidade() const {
    std::vector<int> ordem;
    ordem.reserve(m_nos.size());
    std::vector<int> pilha{0};
    while (!pilha.empty()) {
        const int atual = pilha.back();
        pilha.pop_back();
        ordem.push_back(atual);
        const auto& filhos = no(atual).filhos;
        // Children are pushed in reverse so the first is popped first: a root with children a and
        // b, where a has child c, gives 0, a, c, b.
        for (auto it = filhos.rbegin(); it != filhos.rend(); ++it) pilha.push_back(*it);
    }
    return ordem;
}

QStringList ArvoreNiveis::descrever() const {
    QStringList linhas;
    std::vector<std::pair<int, int>> pilha{{0, 0}};
    while (!pilha.empty()) {
        const auto [atual, profundidade] = pilha.back();
        pilha.pop_back();
        // Indents two spaces for each level below the root.
        linhas << QString(qsizetype(profundidade) * 2, QLatin1Char(' ')) + no(atual).texto;
        const auto& filhos = no(atual).filhos;
        for (auto it = filhos.rbegin(); it != filhos.rend(); ++it)
            pilha.emplace_back(*it, profundidade + 1);
    }
    return linhas;
}

int ArvoreNiveis::posicaoEntreIrmaos(int indice) const {
    const std::vector<int>& irmaos = no(no(indice).pai).filhos;
    const QString& texto = no(indice).texto;
    // lower_bound reaches the first sibling with the same text, and the loop then steps over equal
    // texts to this exact index. antesNaOrdem calls it only for non-root nodes.
    auto it = std::lower_bound(
        irmaos.begin(), irmaos.end(), texto,
        [this](int outro, const QString& t) { return QString::compare(no(outro).texto, t) < 0; });
    while (it != irmaos.end() && *it != indice) ++it;
    return static_cast<int>(it - irmaos.begin());
}

bool ArvoreNiveis::antesNaOrdem(int a, int b) const {
    // The path of sibling positions from the root. Comparing paths lexicographically gives
    // depth-first order, with an ancestor's shorter path first: [0, 2] comes before [1], and [1]
    // before [1, 0].
    auto caminho = [this](int n) {
        std::vector<int> c;
        for (; n > 0; n = no(n).pai) c.push_back(posicaoEntreIrmaos(n));
        std::reverse(c.begin(), c.end());
        return c;
    };
    return caminho(a) < caminho(b);
}

void PreencheArvore(QTreeWidget& arvore, const ArvoreNiveis& niveis) {
    // Repaints stay off while the items are built, and are turned back on at the end.
    arvore.setUpdatesEnabled(false);
    arvore.clear();
    auto* raiz = new QTreeWidgetItem(QStringList{niveis.no(0).texto});
    raiz->setData(0, Qt::UserRole, 0);
    std::vector<std::pair<QTreeWidgetItem*, int>> pendentes{{raiz, 0}};
    while (!pendentes.empty()) {
        const auto [item, indice] = pendentes.back();
        pendentes.pop_back();
        QList<QTreeWidgetItem*> filhos;
        for (int filho : niveis.no(indice).filhos) {
            auto* f = new QTreeWidgetItem(QStringList{niveis.no(filho).texto});
            // The node index is stored so that items can be mapped back to nodes, as ItemDoNo and
            // the chart window do.
            f->setData(0, Qt::UserRole, filho);
            filhos << f;
            pendentes.emplace_back(f, filho);
        }
        // Siblings are added in one call, in the node's sorted child order.
        item->addChildren(filhos);
    }
    // The root is attached last, after all its descendants are built.
    arvore.addTopLevelItem(raiz);
    arvore.setUpdatesEnabled(true);
}

QTreeWidgetItem* ItemDoNo(QTreeWidget& arvore, int no) {
    // Walks every item; returns nullptr when no item holds that node.
    for (QTreeWidgetItemIterator it(&arvore); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == no) return *it;
    return nullptr;
}

ArvoreNiveis MontaArvore(QTreeWidget& arvore, db::Dataset& dataset, const QString& campoNivel,
                         const QString& chaveSelecao, const QString& campoNome,
                         const QString& textoRaiz) {
    arvore.clear();
    ArvoreNiveis niveis(textoRaiz);
    niveis.Carrega(dataset, campoNivel, campoNome);
    PreencheArvore(arvore, niveis);
    const int posicao = niveis.LocalizaIndice(chaveSelecao);
    QTreeWidgetItemIterator it(&arvore);
    // The widget now holds only this tree's items, in the same depth-first order, so stepping
    // posicao times reaches that node's item; the loop stops early if the items run out.
    for (int i = 0; i < posicao && *it; ++i) ++it;
    if (*it) arvore.setCurrentItem(*it);
    return niveis;
}

}  // namespace rh::assignments
