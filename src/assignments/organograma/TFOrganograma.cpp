/*
 * Builds a fixed-size window with a logo banner, three tabs and a status bar, and fills it once,
 * from the constructor. The first tab shows the chart's sectors as a tree that MontaArvore makes
 * from their NIVEL codes. The second lists active sectors outside the chart in a grid bound to its
 * own dataset. The third is a PaginaDesenhoOrganograma. montar reads the tree, the active heads
 * and the grid's rows. Switching to the third tab hands the node selected in the first tab, the
 * tree and the heads to the drawing page.
 */
#include "assignments/organograma/TFOrganograma.h"

#include <QLabel>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "assignments/organograma/PaginaDesenhoOrganograma.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"

namespace rh::assignments {

namespace {

// Index of the drawing tab, the third addTab in the constructor; reordering the tabs must keep
// this in step.
constexpr int kPaginaDesenho = 2;

// Puts a bold caption above the content, which takes the remaining height.
QWidget* comTitulo(const QString& titulo, QWidget* conteudo) {
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    auto* rotulo = new QLabel(titulo);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    layout->addWidget(rotulo);
    layout->addWidget(conteudo, 1);
    return pagina;
}

}  // namespace

TFOrganograma::TFOrganograma(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_qrySetoresOrganograma(contexto.dm.ADOConnecOracle()),
      m_qryOutrosSetores(contexto.dm.ADOConnecOracle()) {
    setObjectName(QStringLiteral("FOrganograma"));
    setWindowTitle(QStringLiteral("Setores do MARVEN"));
    // A fixed window with only the close box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(960, 680);

    m_qrySetoresOrganograma.setObjectName(QStringLiteral("qrySetoresOrganograma"));
    // Rows arrive ordered by NIVEL. AdicionaNo looks for a parent only among nodes already added,
    // so a row read before its parent's row hangs under the root instead.
    m_qrySetoresOrganograma.defineSql(QStringLiteral(
        "select CODSETOR, IDENTSETOR, DESCRICAO2, DATAINCLUSAO, DATAEXCLUSAO, SITUACAO,PERTENCE, "
        "NIVEL,RAMAL,SALA,EMAIL from VORK_VW_SETORES where PERTENCE = 'SIM' order by NIVEL"));
    m_qryOutrosSetores.setObjectName(QStringLiteral("qryOutrosSetores"));
    // The alphabetical ORDER BY expression comes from the connection's dialect rather than from a
    // plain column name.
    m_qryOutrosSetores.defineSql(
        QStringLiteral("select CODSETOR, IDENTSETOR, DESCRICAO, DATAINCLUSAO, DATAEXCLUSAO, "
                       "SITUACAO,PERTENCE, NIVEL,RAMAL,SALA,EMAIL from VORK_SETORES where "
                       "SITUACAO = 'ATIVO' and PERTENCE = 'NAO' order by ") +
        m_qryOutrosSetores.conexao().dialeto().ordemAlfabetica(QStringLiteral("DESCRICAO")));

    auto* banner = new QLabel;
    banner->setPixmap(
        QPixmap::fromImage(contexto.dm.logotipo()).scaledToHeight(56, Qt::SmoothTransformation));
    m_paginas = new QTabWidget;
    m_paginas->addTab(
        comTitulo(QStringLiteral("Setores pertencentes ao organograma"), montarPaginaArvore()),
        QStringLiteral("Setores com &Organograma"));
    m_paginas->addTab(
        comTitulo(QStringLiteral("Setores não pertencentes ao organograma"), montarPaginaOutros()),
        QStringLiteral("&Setores Sem Organograma"));
    // The export folder from the configuration is handed to the drawing page for its save dialogs.
    m_paginaDesenho = new PaginaDesenhoOrganograma(contexto.dialogos,
                                                   contexto.configuracao.textos.pastaExportacao);
    m_paginas->addTab(m_paginaDesenho, QStringLiteral("Or&ganograma"));
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addWidget(m_paginas, 1);
    layout->addWidget(status);

    // Runs only after the pages exist, because MontaArvore fills the m_tvOrganograma that
    // montarPaginaArvore creates.
    montar();
    // The drawing follows the sector chosen in the tree when its page opens.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == kPaginaDesenho) desenharDoSelecionado();
    });
}

TFOrganograma::~TFOrganograma() = default;

QWidget* TFOrganograma::montarPaginaArvore() {
    m_tvOrganograma = new QTreeWidget;
    m_tvOrganograma->setObjectName(QStringLiteral("tvOrganograma"));
    m_tvOrganograma->setHeaderHidden(true);
    m_tvOrganograma->setIndentation(25);
    m_tvOrganograma->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tvOrganograma->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tvOrganograma->setAllColumnsShowFocus(true);
    m_tvOrganograma->setExpandsOnDoubleClick(false);
    // The selection stays visible when the tree loses the focus.
    QPalette paleta = m_tvOrganograma->palette();
    for (auto papel : {QPalette::Highlight, QPalette::HighlightedText})
        paleta.setColor(QPalette::Inactive, papel, paleta.color(QPalette::Active, papel));
    m_tvOrganograma->setPalette(paleta);
    // Only the new current item is used: making a row current also opens its branch, showing its
    // sub-sectors.
    connect(m_tvOrganograma, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* atual) {
        if (atual) atual->setExpanded(true);
    });
    return m_tvOrganograma;
}

QWidget* TFOrganograma::montarPaginaOutros() {
    m_grdOutrosSetores = new ui::GradeDataset;
    m_grdOutrosSetores->setObjectName(QStringLiteral("grdOutrosSetores"));
    m_grdOutrosSetores->vincular(
        m_qryOutrosSetores,
        {ui::ColunaGrade{QStringLiteral("IDENTSETOR"), QStringLiteral("Ident. Setor")},
         ui::ColunaGrade{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
         ui::ColunaGrade{QStringLiteral("RAMAL"), QStringLiteral("Ramal"), -1, Qt::AlignCenter},
         ui::ColunaGrade{QStringLiteral("SALA"), QStringLiteral("Sala"), -1, Qt::AlignCenter},
         ui::ColunaGrade{QStringLiteral("EMAIL"), QStringLiteral("Email")}});
    return m_grdOutrosSetores;
}

void TFOrganograma::montar() {
    // The root's text, also used for the root-only tree when reading fails.
    const QString raiz = m_contexto.configuracao.textos.nomeOrganizacao.toUpper();
    try {
        // "0. nada" is looked up by its first word among the node codes; when no node carries that
        // code, the root becomes the current item.
        m_arvore = std::make_unique<ArvoreNiveis>(
            MontaArvore(*m_tvOrganograma, m_qrySetoresOrganograma, QStringLiteral("NIVEL"),
                        QStringLiteral("0. nada"), QStringLiteral("DESCRICAO2"), raiz));
        QSqlQuery chefes = m_qrySetoresOrganograma.conexao().executar(
            QStringLiteral("SELECT CODSETOR, NOMESERVIDOR FROM RECH_VW_RESPONSAVEIS WHERE "
                           "SITUACAO = 'ATIVO'"));
        // Codes are kept as text; a sector listed twice keeps the name from the last row read,
        // since insert replaces the value.
        while (chefes.next())
            m_chefes.insert(chefes.value(0).toString(), chefes.value(1).toString());
        m_qryOutrosSetores.abrir();
    } catch (const db::ErroBanco& e) {
        // When the first query fails there is no tree yet, so a root-only one is made for arvore()
        // and desenharDoSelecionado to dereference. A failure after it keeps the tree and whatever
        // heads were already read.
        if (!m_arvore) m_arvore = std::make_unique<ArvoreNiveis>(raiz);
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os setores."), e);
    }
}

void TFOrganograma::desenharDoSelecionado() {
    const QTreeWidgetItem* item = m_tvOrganograma->currentItem();
    // Each tree item carries its node index in Qt::UserRole, set by PreencheArvore; with no
    // current item the chart starts from the root.
    const int no = item ? item->data(0, Qt::UserRole).toInt() : 0;
    // Coming back to the tab with the same start keeps the existing drawing and its zoom, since
    // desenhar would fit it to the window again.
    if (m_paginaDesenho->desenho() && m_paginaDesenho->inicio() == no) return;
    m_paginaDesenho->desenhar(*m_arvore, no, m_chefes);
}

}  // namespace rh::assignments
