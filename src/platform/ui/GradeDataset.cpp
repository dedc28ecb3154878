/*
 * Shows a Dataset's rows in a read-only table that selects whole rows, and keeps the grid's
 * current row in step with the dataset's current record both ways. vincular builds a ModeloDataset
 * and sends the model's resets, title changes and row changes to width measuring. It also sends
 * the dataset's scroll and state signals to seguirDataset. Measured widths live in m_larguras, and
 * the last visible column fills the rest of the viewport. m_sincronizando stops the two sync paths
 * from echoing each other. Enter or a double click emits linhaEscolhida.
 */
#include "platform/ui/GradeDataset.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace rh::ui {

GradeDataset::GradeDataset(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setAlternatingRowColors(false);
    setTabKeyNavigation(false);  // Tab leaves the grid, as in every other control
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows one text line tall plus margin; mostrarLinhas reads this default section size
    // when sizing a view.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("▶▶")));
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    // A column the user widens or narrows takes its room from the last one.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna) {
        // Only a resize of another column re-stretches the last one; a resize of the last column,
        // the stretch included, is left alone.
        if (coluna != ultimaColunaVisivel()) esticarUltimaColuna();
    });
}

void GradeDataset::vincular(db::Dataset& dataset, QList<ColunaGrade> colunas) {
    if (m_modelo) {
        // Cuts the old dataset's connections to this grid and deletes the old model later, so a
        // second vincular leaves nothing tied to the previous dataset.
        if (m_modelo->dataset()) disconnect(m_modelo->dataset(), nullptr, this, nullptr);
        m_modelo->deleteLater();
    }
    m_modelo = new ModeloDataset(dataset, std::move(colunas), this);
    setModel(m_modelo);
    // setModel brings a new selection model, so this connection is made anew on every vincular.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { linhaDaGradeMudou(atual); });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &GradeDataset::ajustarLarguras);
    // New titles (the window named its fields) may need wider columns.
    connect(m_modelo, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientacao) {
                if (orientacao == Qt::Horizontal) ajustarLarguras();
            });
    // Rows read later (scrolling down) or edited may be longer than the
    // ones measured: only those rows are measured again.
    connect(
        m_modelo, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int primeira, int ultima) { acomodarLinhas(primeira, ultima); });
    connect(m_modelo, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& inicio, const QModelIndex& fim) {
                acomodarLinhas(inicio.row(), fim.row());
            });
    // After the model has taken the dataset's row changes (it connected
    // first), put the selection on the dataset's current record.
    connect(&dataset, &db::Dataset::aposRolar, this, &GradeDataset::seguirDataset);
    connect(&dataset, &db::Dataset::estadoMudou, this, &GradeDataset::seguirDataset);
    ajustarLarguras();
    seguirDataset();
}

void GradeDataset::ajustarLarguras() {
    if (!m_modelo) return;
    const auto& colunas = m_modelo->colunas();
    // Rebuilt from zero on each reset, one entry per model column; hidden columns keep 0.
    m_larguras = QList<int>(colunas.size(), 0);
    QHeaderView* titulos = horizontalHeader();
    for (int i = 0; i < colunas.size(); ++i) {
        if (isColumnHidden(i)) continue;
        // The title and the texts of the rows read so far (as many as the
        // header measures); a width the window gave is the least.
        m_larguras[i] =
            std::max({colunas.at(i).largura, sizeHintForColumn(i), titulos->sectionSizeHint(i)});
        setColumnWidth(i, m_larguras.at(i));
    }
    esticarUltimaColuna();
}

void GradeDataset::acomodarLinhas(int primeira, int ultima) {
    if (!m_modelo || primeira < 0 || m_larguras.size() != m_modelo->columnCount()) return;
    // Measures at most resizeContentsPrecision rows: with a precision of 1000, inserting rows 0 to
    // 4999 measures rows 0 to 999.
    ultima = std::min(ultima, primeira + horizontalHeader()->resizeContentsPrecision() - 1);
    const int grade = showGrid() ? 1 : 0;
    for (int c = 0; c < m_larguras.size(); ++c) {
        if (isColumnHidden(c)) continue;
        int largura = m_larguras.at(c);
        for (int l = primeira; l <= ultima; ++l)
            largura = std::max(largura, sizeHintForIndex(m_modelo->index(l, c)).width() + grade);
        if (largura == m_larguras.at(c)) continue;
        m_larguras[c] = largura;
        // A column only widens here, so one the user made wider keeps its width.
        if (columnWidth(c) < largura) setColumnWidth(c, largura);
    }
    esticarUltimaColuna();
}

int GradeDataset::ultimaColunaVisivel() const {
    const QHeaderView* titulos = horizontalHeader();
    // Walks visual positions from the right, so a column the user dragged to the end counts as the
    // last.
    for (int v = titulos->count() - 1; v >= 0; --v) {
        const int logica = titulos->logicalIndex(v);
        if (!titulos->isSectionHidden(logica)) return logica;
    }
    return -1;
}

void GradeDataset::esticarUltimaColuna() {
    const int ultima = ultimaColunaVisivel();
    // m_esticando stops the resize below from re-entering through sectionResized. The stretch also
    // waits until m_larguras covers the last column.
    if (m_esticando || ultima < 0 || ultima >= m_larguras.size()) return;
    const QHeaderView* titulos = horizontalHeader();
    int outras = 0;
    for (int i = 0; i < titulos->count(); ++i)
        if (i != ultima && !titulos->isSectionHidden(i)) outras += titulos->sectionSize(i);
    m_esticando = true;
    // Fills what the other columns leave but never goes below the measured width. With a viewport
    // of 800 and others taking 650, a measured 120 becomes 150.
    setColumnWidth(ultima, std::max(m_larguras.at(ultima), viewport()->width() - outras));
    m_esticando = false;
}

bool GradeDataset::viewportEvent(QEvent* evento) {
    const bool r = QTableView::viewportEvent(evento);
    // Resizes arrive on the viewport, so the stretch is redone after the base class handles them.
    if (evento->type() == QEvent::Resize) esticarUltimaColuna();
    return r;
}

void GradeDataset::defineSelecao(Selecao selecao) {
    setSelectionMode(selecao == Selecao::Multipla ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
}

QList<int> GradeDataset::linhasSelecionadas() const {
    QList<int> linhas;
    if (!selectionModel()) return linhas;
    for (const QModelIndex& i : selectionModel()->selectedRows()) linhas << i.row();
    // In single selection with nothing selected, the current row counts as the one selected.
    if (linhas.isEmpty() && selectionMode() == QAbstractItemView::SingleSelection &&
        currentIndex().isValid())
        linhas << currentIndex().row();
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    return linhas;
}

void GradeDataset::linhaDaGradeMudou(const QModelIndex& atual) {
    db::Dataset* ds = dataset();
    if (m_sincronizando || !ds || !ds->ativo() || !atual.isValid()) return;
    if (atual.row() == ds->linhaAtual()) return;
    // While the dataset edits a record, moving is refused and the selection goes back to the
    // edited row.
    if (ds->editando()) {
        seguirDataset();  // see the class comment: the edited record stays current
        return;
    }
    // Keeps seguirDataset, fired by the dataset's scroll during irPara, from moving the selection
    // again.
    m_sincronizando = true;
    ds->irPara(atual.row());
    m_sincronizando = false;
}

void GradeDataset::seguirDataset() {
    db::Dataset* ds = dataset();
    if (m_sincronizando || !ds || !m_modelo || !selectionModel()) return;
    const int linha = ds->ativo() ? ds->linhaAtual() : -1;
    // An inactive dataset, or a row the model does not hold, leaves the selection as it is.
    if (linha < 0 || linha >= m_modelo->rowCount()) return;
    if (currentIndex().isValid() && currentIndex().row() == linha &&
        selectionModel()->isRowSelected(linha, {}))
        return;
    int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
    while (coluna < m_modelo->columnCount() - 1 && isColumnHidden(coluna)) ++coluna;
    const QModelIndex destino = m_modelo->index(linha, coluna);
    if (!destino.isValid()) return;
    m_sincronizando = true;
    // Selects the whole row; the flag keeps linhaDaGradeMudou from sending the move back to the
    // dataset.
    selectionModel()->setCurrentIndex(
        destino, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_sincronizando = false;
    scrollTo(destino);
}

void GradeDataset::keyPressEvent(QKeyEvent* evento) {
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        Q_EMIT linhaEscolhida(currentIndex().row());
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GradeDataset::mouseDoubleClickEvent(QMouseEvent* evento) {
    const QModelIndex i = indexAt(evento->position().toPoint());
    // The row is read from the clicked point before the base class handles the click; a click
    // below the last row gives no row and emits nothing.
    QTableView::mouseDoubleClickEvent(evento);
    if (i.isValid()) Q_EMIT linhaEscolhida(i.row());
}

}  // namespace rh::ui
