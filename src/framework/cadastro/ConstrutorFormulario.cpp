/*
 * Lays out widgets on grids through a stack of open levels, m_niveis. Each level holds a container
 * widget, its grid and the next free row. Rows and full-width controls go to the innermost level.
 * Containers add themselves as a full-width row of the current level and then push their own
 * level, while fechar pops it. Tab widgets push a level with no grid, so only pagina may follow
 * them. Misuse, such as rows without a grid or data controls without a message service, throws
 * std::logic_error.
 */
#include "framework/cadastro/ConstrutorFormulario.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <stdexcept>
#include <utility>

#include "platform/db/Dataset.h"
#include "platform/ui/Acessibilidade.h"
#include "platform/ui/Comandos.h"

namespace rh::framework {

namespace {
// Columns of every container's grid: caption, control, caption, control.
constexpr int kColunas = 4;

QGridLayout* gradeDe(QWidget& w) {
    // An existing grid is reused, so several builders can fill the same widget in turn.
    if (auto* g = qobject_cast<QGridLayout*>(w.layout())) return g;
    if (w.layout())
        throw std::logic_error("ConstrutorFormulario: o alvo já tem um layout que não é de grade");
    auto* g = new QGridLayout(&w);
    // Columns 1 and 3, the controls, take the spare width, while the caption columns keep their
    // natural width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
}
}  // namespace

ConstrutorFormulario::ConstrutorFormulario(QWidget& alvo, ui::Dialogos* dialogos)
    : m_dialogos(dialogos) {
    QGridLayout* g = gradeDe(alvo);
    // An empty grid starts at row 0; one that already has items continues below its last row.
    m_niveis.push_back({&alvo, g, g->count() > 0 ? g->rowCount() : 0});
}

QWidget* ConstrutorFormulario::pai() const {
    return atual().widget;
}

void ConstrutorFormulario::abrirContainer(QWidget* container) {
    // The container is placed while its parent is still the current level, and only then becomes
    // current itself.
    adicionarLargo(container, 0);
    m_niveis.push_back({container, gradeDe(*container), 0});
}

QGroupBox* ConstrutorFormulario::grupo(const QString& titulo) {
    auto* caixa = new QGroupBox(titulo, pai());
    abrirContainer(caixa);
    return caixa;
}

QFrame* ConstrutorFormulario::painel() {
    auto* quadro = new QFrame(pai());
    quadro->setFrameShape(QFrame::StyledPanel);
    quadro->setFrameShadow(QFrame::Raised);
    abrirContainer(quadro);
    return quadro;
}

ConstrutorFormulario::Nivel& ConstrutorFormulario::nivelDeLinhas() {
    // Only a tab widget's level has no grid.
    if (!atual().grade)
        throw std::logic_error("ConstrutorFormulario: abra uma página antes de acrescentar linhas");
    return atual();
}

QTabWidget* ConstrutorFormulario::paginas(int esticar) {
    auto* abas = new QTabWidget(pai());
    adicionarLargo(abas, esticar);
    m_niveis.push_back({abas, nullptr, 0});
    return abas;
}

QWidget* ConstrutorFormulario::pagina(const QString& titulo) {
    auto* abas = qobject_cast<QTabWidget*>(atual().widget);
    // The current level must be a tab widget itself. A page's level has a grid, so sub-pages need
    // a new paginas() first.
    if (!abas || atual().grade)
        throw std::logic_error("ConstrutorFormulario: página fora de um conjunto de páginas");
    auto* p = new QWidget(abas);
    abas->addTab(p, titulo);
    m_niveis.push_back({p, gradeDe(*p), 0});
    return p;
}

AreaSubRegistro* ConstrutorFormulario::subRegistro(db::Dataset& dataset,
                                                   const AreaSubRegistro::Opcoes& opcoes,
                                                   int esticar) {
    auto* area = new AreaSubRegistro(dataset, dialogos(), opcoes, pai());
    adicionarLargo(area, esticar);
    // The level pushed is the area's field panel, not the area, so the rows that follow go into
    // the panel until fechar.
    m_niveis.push_back({area->campos(), gradeDe(*area->campos()), 0});
    return area;
}

void ConstrutorFormulario::fechar() {
    // The root level is never popped, so extra calls do nothing.
    if (m_niveis.size() > 1) m_niveis.pop_back();
}

QLabel* ConstrutorFormulario::criarRotulo(const QString& texto, QWidget* controle) {
    auto* r = new QLabel(texto, pai());
    r->setBuddy(controle);
    r->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ultimoRotulo = r;
    return r;
}

void ConstrutorFormulario::adicionarLinha(const QString& rotulo1, QWidget* controle1,
                                          const QString* rotulo2, QWidget* controle2) {
    Nivel& n = nivelDeLinhas();
    // Controls are reparented to the current container, whichever parent they were created with.
    controle1->setParent(pai());
    if (!rotulo1.isEmpty()) n.grade->addWidget(criarRotulo(rotulo1, controle1), n.linha, 0);
    // A single pair takes the whole row.
    n.grade->addWidget(controle1, n.linha, 1, 1, controle2 ? 1 : kColunas - 1);
    if (controle2) {
        controle2->setParent(pai());
        // With no second caption, or an empty one, column 2 stays blank.
        if (rotulo2 && !rotulo2->isEmpty())
            n.grade->addWidget(criarRotulo(*rotulo2, controle2), n.linha, 2);
        n.grade->addWidget(controle2, n.linha, 3);
    }
    ++n.linha;
}

void ConstrutorFormulario::linha(const QString& rotulo1, QWidget* controle1, const QString& rotulo2,
                                 QWidget* controle2) {
    adicionarLinha(rotulo1, controle1, &rotulo2, controle2);
}

void ConstrutorFormulario::adicionarLargo(QWidget* controle, int esticar) {
    Nivel& n = nivelDeLinhas();
    controle->setParent(pai());
    // Spans all four columns, and the stretch weights how much spare height this row takes.
    n.grade->addWidget(controle, n.linha, 0, 1, kColunas);
    if (esticar > 0) n.grade->setRowStretch(n.linha, esticar);
    ++n.linha;
}

QList<QPushButton*> ConstrutorFormulario::botoes(const QList<QAction*>& acoes) {
    auto* faixa = new QWidget(pai());
    auto* h = new QHBoxLayout(faixa);
    h->setContentsMargins(0, 0, 0, 0);
    // The leading stretch pushes the buttons to the right.
    h->addStretch(1);
    QList<QPushButton*> criados;
    for (QAction* a : acoes) {
        auto* b = ui::botaoDaAcao(a, faixa);
        h->addWidget(b);
        criados << b;
    }
    adicionarLargo(faixa, 0);
    return criados;
}

QPushButton* ConstrutorFormulario::botao(QAction* acao) {
    QPushButton* b = ui::botaoDaAcao(acao, pai());
    // The button sits in column 1, spanning three columns, with the caption column empty.
    adicionarLinha(QString(), b, nullptr, nullptr);
    return b;
}

QPushButton* ConstrutorFormulario::botao(const QString& texto) {
    auto* b = new QPushButton(texto, pai());
    adicionarLinha(QString(), b, nullptr, nullptr);
    return b;
}

void ConstrutorFormulario::esticar() {
    Nivel& n = nivelDeLinhas();
    // An empty row with stretch 1 takes the spare height, and later rows go below it.
    n.grade->setRowStretch(n.linha, 1);
    ++n.linha;
}

ui::Dialogos& ConstrutorFormulario::dialogos() const {
    // Thrown when the builder was made without a message service.
    if (!m_dialogos)
        throw std::logic_error(
            "ConstrutorFormulario: controles de dados pedem o serviço de mensagens");
    return *m_dialogos;
}

ui::EditorCampo* ConstrutorFormulario::campo(const QString& rotulo, db::Dataset& dataset,
                                             const QString& nomeCampo,
                                             ui::EditorCampo::Opcoes opcoes) {
    auto* e = new ui::EditorCampo(dialogos(), pai());
    e->defineOpcoes(std::move(opcoes));
    e->vincular(dataset, nomeCampo);
    return linha(rotulo, e);
}

ui::ComboLookup* ConstrutorFormulario::lookup(const QString& rotulo, db::Dataset& dataset,
                                              const QString& nomeCampo, db::Dataset& lista,
                                              const QString& campoChave,
                                              const QString& campoExibido) {
    auto* c = new ui::ComboLookup(dialogos(), pai());
    c->defineLista(lista, campoChave, campoExibido);
    c->vincular(dataset, nomeCampo);
    return linha(rotulo, c);
}

ui::GradeDataset* ConstrutorFormulario::grade(db::Dataset& dataset, QList<ui::ColunaGrade> colunas,
                                              int esticar) {
    auto* g = new ui::GradeDataset(pai());
    g->vincular(dataset, std::move(colunas));
    return largo(g, esticar);
}

void ConstrutorFormulario::ordemTabulacao(std::initializer_list<QWidget*> controles) {
    QWidget* anterior = nullptr;
    // Null entries are skipped, and the chain continues from the last control given, so {a,
    // nullptr, b} orders a then b.
    for (QWidget* w : controles) {
        // The window keeps this order, not the reading order set on showing.
        if (w && w->window()) ui::marcarTabulacaoPropria(*w->window());
        if (anterior && w) QWidget::setTabOrder(anterior, w);
        if (w) anterior = w;
    }
}

}  // namespace rh::framework
