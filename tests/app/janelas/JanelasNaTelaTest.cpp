// Every registered window on an ordinary office screen (1366x768), opened
// from the main window as a user opens it. The walk goes over the window
// registry, so a window added later is walked without a new test. For every
// window, on every page and tab:
// - the window lies within the screen and below the main window's menu bar
//   (a window of the main window's area, within that area);
// - every visible control lies within its window (controls in a scroll area
//   within the scroll area's view), so no field or button is out of reach;
// - every editable field has an accessible name (its caption as buddy) and
//   every button a name;
// - no grid shows a column's raw name as its title (the caption of the field
//   in its form, or a title the window gives, names it);
// - a caption carries the required mark "*" exactly when the save requires
//   its field (the mark comes from the save's own list of required fields);
// - the focus chain of every page visits its fields in reading order;
// - no tool bar hides commands behind its overflow arrow;
// and Escape closes the window at rest.
//
// With RH_CAPTURAS set to a folder, each window's screen (1366x768, the main
// window behind it) is written there as <Class>[-<page>].png for the manual.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <memory>

#include "app/AplicacaoCadastro.h"
#include "app/JanelasDoPrograma.h"
#include "app/comum/Percurso.h"
#include "app/comum/ProgramaEmTeste.h"
#include "app/demo/InicializacaoBanco.h"
#include "app/principal/TForm_Principal.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "platform/ui/Acessibilidade.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/RotulosCampos.h"
#include "servants/academico/EsquemaAcademico.h"
#include "support/BancoDeTeste.h"

using namespace rh;

namespace {

constexpr int kServidoresDemo = 20;
constexpr int kMaxFalhasPorJanela = 8;

QString nomeDaClasse(const QWidget& w) {
    return QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
}

QRect retanguloGlobal(const QWidget& w) {
    return {w.mapToGlobal(QPoint(0, 0)), w.size()};
}

QString descrever(const QWidget& w) {
    QString d = nomeDaClasse(w);
    if (!w.objectName().isEmpty()) d += QLatin1Char(' ') + w.objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w); b && !b->text().isEmpty())
        d += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
    if (const auto* l = qobject_cast<const QLineEdit*>(&w); l && !l->text().isEmpty())
        d += QStringLiteral(" \"") + l->text() + QLatin1Char('"');
    if (const QWidget* p = w.parentWidget(); p && !w.isWindow()) {
        d += QStringLiteral(" in ") + nomeDaClasse(*p);
        if (const auto* g = qobject_cast<const QGroupBox*>(p))
            d += QLatin1Char(' ') + g->title();
        else if (!p->objectName().isEmpty())
            d += QLatin1Char(' ') + p->objectName();
    }
    return d;
}

// A control scrolled inside a scroll area's view may lie beyond the view:
// the scroll bars reach it. Its limit is the view.
const QWidget* vistaQueRola(const QWidget& w, const QWidget& janela) {
    for (const QWidget* p = w.parentWidget(); p && p != &janela; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            return p;
    return nullptr;
}

// A field's name for a screen reader: its own, or its caption's (a label
// whose buddy it is; on X11 the accessibility bridge names a list by its
// value, so the caption is what names it).
QString nomeDoCampo(const QWidget& campo, const QWidget& janela) {
    if (!campo.accessibleName().trimmed().isEmpty()) return campo.accessibleName();
    for (const QLabel* r : janela.findChildren<QLabel*>())
        if (r->buddy() == &campo && !r->text().trimmed().isEmpty()) return r->text();
    // A field in a titled group is named by the group's title (as the
    // accessibility bridge names it).
    if (const auto* g = qobject_cast<const QGroupBox*>(campo.parentWidget())) return g->title();
    return {};
}

// Grid titles that are a column's name because the window's description
// says so ("titled by the column names"), by window and grid.
const QHash<QString, QStringList>& titulosCrusPermitidos() {
    static const QHash<QString, QStringList> h = {
        {QStringLiteral("TFormImpCarteiraServ/dbgServidores"),
         {QStringLiteral("NUMMATRIC"), QStringLiteral("NOME"), QStringLiteral("VIAATUAL")}},
        {QStringLiteral("TFormCadRemessasServidores/grdConsulta"),
         {QStringLiteral("NUMMATRIC"), QStringLiteral("NOME"), QStringLiteral("ANOREMESSA"),
          QStringLiteral("DESREMESSA"), QStringLiteral("CODPROCEDIMENTO"),
          QStringLiteral("DESPROCEDIMENTO"), QStringLiteral("UNIDADE")}},
    };
    return h;
}

// A title that is the column's own name, not a caption ("CPF" is the caption
// of CPF: the registered captions say so).
bool identificadorCru(const QString& titulo, const QString& campo) {
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return titulo.compare(campo, Qt::CaseInsensitive) == 0 && re.match(titulo).hasMatch() &&
           ui::legendaPadrao(campo) != titulo;
}

// Where a control sits in reading order relative to another, seen from
// their nearest common container: the two children of that container that
// hold them are compared; children whose rows overlap read left to right,
// the others top to bottom.
bool lidoAntes(const QWidget& a, const QWidget& b) {
    QList<const QWidget*> cadeiaA;
    for (const QWidget* p = &a; p; p = p->parentWidget()) cadeiaA.prepend(p);
    QList<const QWidget*> cadeiaB;
    for (const QWidget* p = &b; p; p = p->parentWidget()) cadeiaB.prepend(p);
    int i = 0;
    while (i < cadeiaA.size() && i < cadeiaB.size() && cadeiaA.at(i) == cadeiaB.at(i)) ++i;
    if (i == 0 || i >= cadeiaA.size() || i >= cadeiaB.size()) return true;
    const QWidget& ca = *cadeiaA.at(i);
    const QWidget& cb = *cadeiaB.at(i);
    const QRect ra = ca.geometry();
    const QRect rb = cb.geometry();
    const int sobreposicao = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
    // Same row: their heights overlap by more than half of the shorter one.
    if (sobreposicao * 2 > std::min(ra.height(), rb.height())) return ra.left() <= rb.left();
    return ra.top() <= rb.top();
}

bool emBarra(const QWidget& w) {
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QToolBar*>(p)) return true;
    return false;
}

QString nomeDoBotao(QAbstractButton& b) {
    for (const QString& n : {b.accessibleName(), b.text(), b.toolTip()})
        if (!n.trimmed().isEmpty()) return n;
    return {};
}

class JanelasNaTelaTest : public teste::ProgramaEmTeste {
protected:
    JanelasNaTelaTest() : ProgramaEmTeste({QStringLiteral("A"), kServidoresDemo, true}) {}
    void SetUp() override {
        ProgramaEmTeste::SetUp();
        if (IsSkipped()) return;
        m_executor.defineInterceptador([this](QWidget& w) {
            examinar(w);
            return int(QDialog::Rejected);
        });
        QObject::connect(&m_executor, &ui::ExecutorJanelas::janelaMostrada, &m_executor,
                         [this](QWidget* w) { m_mostradas << w; });
        abrirPrincipal();
        m_capturas = qEnvironmentVariable("RH_CAPTURAS");
        if (!m_capturas.isEmpty()) QDir().mkpath(m_capturas);
    }

    // The frame the user sees: the main window's sub-window holding it, or
    // the window itself.
    static QWidget& moldura(QWidget& janela) {
        for (QWidget* p = janela.parentWidget(); p; p = p->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return *sub;
        return janela;
    }

    void falha(const QString& texto) {
        if (++m_falhasDaJanela <= kMaxFalhasPorJanela) ADD_FAILURE() << texto.toStdString();
    }

    // Where the window must lie, and that it does.
    void verificarJanela(QWidget& janela, const QString& onde) {
        QWidget& m = moldura(janela);
        if (&m != &janela) {
            QWidget* vista = m_principal->areaFilhas()->viewport();
            if (!retanguloGlobal(*vista).contains(retanguloGlobal(m)))
                falha(onde + QStringLiteral(": sub-window ") + rect(retanguloGlobal(m)) +
                      QStringLiteral(" outside the main window's area ") +
                      rect(retanguloGlobal(*vista)));
            return;
        }
        const QRect tela = janela.screen()->availableGeometry();
        const QRect r = janela.frameGeometry();
        if (!tela.contains(r))
            falha(onde + QStringLiteral(": window ") + rect(r) +
                  QStringLiteral(" outside the screen ") + rect(tela));
        const QRect menu = retanguloGlobal(*m_principal->menuBar());
        if (r.intersects(menu))
            falha(onde + QStringLiteral(": window ") + rect(r) +
                  QStringLiteral(" covers the main menu bar ") + rect(menu));
    }

    static QString rect(const QRect& r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // Every visible control within its window, every field named.
    void verificarControles(QWidget& janela, const QString& onde) {
        QWidget& m = moldura(janela);
        QRect limite = retanguloGlobal(m);
        if (&m != &janela) limite &= retanguloGlobal(*m_principal->areaFilhas()->viewport());
        for (QWidget* c : janela.findChildren<QWidget*>()) {
            if (!c->isVisible() || c->isWindow() || c->size().isEmpty()) continue;
            // The toolkit's own parts (a table's corner, a tool bar's overflow).
            if (c->objectName().startsWith(QLatin1String("qt_")) ||
                qstrcmp(c->metaObject()->className(), "QTableCornerButton") == 0)
                continue;
            const QWidget* vista = vistaQueRola(*c, janela);
            const QRect r = retanguloGlobal(*c);
            if (!vista && !limite.contains(r))
                falha(onde + QStringLiteral(": ") + descrever(*c) + QLatin1Char(' ') + rect(r) +
                      QStringLiteral(" outside its window ") + rect(limite));
            if (ui::campoEditavel(*c) && nomeDoCampo(*c, janela).isEmpty())
                falha(onde + QStringLiteral(": field ") + descrever(*c) +
                      QStringLiteral(" has no accessible name (no caption as its buddy)"));
            if (auto* b = qobject_cast<QAbstractButton*>(c); b && nomeDoBotao(*b).isEmpty())
                falha(onde + QStringLiteral(": button ") + descrever(*c) +
                      QStringLiteral(" has no name"));
        }
        verificarTitulos(janela, onde);
        verificarMarcas(janela, onde);
        verificarTabulacao(janela, onde);
        verificarBarras(janela, onde);
    }

    void verificarTitulos(QWidget& janela, const QString& onde) {
        for (ui::GradeDataset* g : janela.findChildren<ui::GradeDataset*>()) {
            if (!g->isVisible() || !g->modelo()) continue;
            const QStringList permitidos = titulosCrusPermitidos().value(
                nomeDaClasse(janela) + QLatin1Char('/') + g->objectName());
            const auto& colunas = g->modelo()->colunas();
            for (int i = 0; i < colunas.size(); ++i) {
                if (g->isColumnHidden(i) || g->horizontalHeader()->isSectionHidden(i)) continue;
                const QString titulo =
                    g->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                if (identificadorCru(titulo, colunas.at(i).campo) && !permitidos.contains(titulo))
                    falha(onde + QStringLiteral(": grid ") + descrever(*g) +
                          QStringLiteral(" shows the column name \"") + titulo +
                          QStringLiteral("\" as a title"));
            }
        }
    }

    void verificarMarcas(QWidget& janela, const QString& onde) {
        for (const QLabel* r : janela.findChildren<QLabel*>()) {
            const QWidget* campo = r->buddy();
            if (!r->isVisible() || !campo) continue;
            const bool marcado = ui::rotuloMarcado(r->text());
            const QVariant exigido = campo->property(ui::kPropriedadeObrigatorio);
            if (marcado && !exigido.toBool())
                falha(
                    onde + QStringLiteral(": caption \"") + r->text() +
                    QStringLiteral("\" carries the required mark, but the save does not ") +
                    QStringLiteral("require its field (or the mark is not from the save's list)"));
            else if (!marcado && exigido.toBool())
                falha(onde + QStringLiteral(": caption \"") + r->text() +
                      QStringLiteral("\" lacks the required mark of its required field"));
        }
    }

    // The fields the user can reach on the page shown, in focus-chain order
    // (a tool bar's lists are reached by their own keys, not by the page's
    // Tab).
    static QList<QWidget*> cadeiaDeFoco(QWidget& janela) {
        QList<QWidget*> campos;
        QSet<QWidget*> vistos;
        for (QWidget* w = janela.nextInFocusChain(); w && w != &janela && !vistos.contains(w);
             w = w->nextInFocusChain()) {
            vistos.insert(w);
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                ui::campoEditavel(*w) && janela.isAncestorOf(w) && !emBarra(*w))
                campos << w;
        }
        return campos;
    }

    void verificarTabulacao(QWidget& janela, const QString& onde) {
        const QList<QWidget*> campos = cadeiaDeFoco(janela);
        for (int i = 1; i < campos.size(); ++i)
            if (!lidoAntes(*campos.at(i - 1), *campos.at(i)))
                falha(onde + QStringLiteral(": Tab goes from ") + descrever(*campos.at(i - 1)) +
                      QStringLiteral(" back to ") + descrever(*campos.at(i)) +
                      QStringLiteral(", before it in reading order"));
    }

    void verificarBarras(QWidget& janela, const QString& onde) {
        for (QToolBar* barra : janela.findChildren<QToolBar*>()) {
            if (!barra->isVisible()) continue;
            const auto* seta = barra->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
            if (seta && seta->isVisible())
                falha(onde + QStringLiteral(": tool bar ") + descrever(*barra) +
                      QStringLiteral(" hides commands behind its overflow arrow"));
        }
    }

    void capturar(QWidget& janela, const QString& pagina) {
        if (m_capturas.isEmpty()) return;
        QImage tela(1366, 768, QImage::Format_RGB32);
        tela.fill(Qt::black);
        QPainter p(&tela);
        p.drawPixmap(m_principal->geometry().topLeft(), m_principal->grab());
        if (moldura(janela).isWindow()) p.drawPixmap(janela.geometry().topLeft(), janela.grab());
        p.end();
        QString nome = nomeDaClasse(janela);
        if (!pagina.isEmpty()) {
            // Plain letters in file names: accents dropped.
            QString limpo;
            for (const QChar c : pagina.normalized(QString::NormalizationForm_D))
                if (c.category() != QChar::Mark_NonSpacing && c != QLatin1Char('&')) limpo += c;
            limpo.replace(QRegularExpression(QStringLiteral("[^\\w]+")), QStringLiteral("_"));
            nome += QLatin1Char('-') + limpo;
        }
        tela.save(QDir(m_capturas).filePath(nome + QStringLiteral(".png")));
    }

    // Every page of every tab widget shown on the way, nested ones on their
    // parent's pages.
    void visitarPaginas(QWidget& janela, const QString& onde, QSet<QTabWidget*>& vistas) {
        for (QTabWidget* abas : janela.findChildren<QTabWidget*>()) {
            if (vistas.contains(abas) || !abas->isVisible()) continue;
            vistas.insert(abas);
            const int original = abas->currentIndex();
            for (int i = 0; i < abas->count(); ++i) {
                if (!abas->isTabEnabled(i) || !abas->isTabVisible(i)) continue;
                abas->setCurrentIndex(i);
                QCoreApplication::processEvents();
                const QString pagina = abas->tabText(i);
                verificarControles(janela, onde + QStringLiteral(" / ") + pagina);
                capturar(janela, pagina);
                visitarPaginas(janela, onde + QStringLiteral(" / ") + pagina, vistas);
            }
            abas->setCurrentIndex(original);
            QCoreApplication::processEvents();
        }
    }

    // Windows a window opens from its own commands, not from the menu (the
    // text editor of the declarations): the walk opens them from there.
    void abrirJanelasDosComandos(QWidget& janela) {
        static const QStringList comandos = {QStringLiteral("Editar Texto...")};
        for (QAction* a : janela.findChildren<QAction*>()) {
            if (!comandos.contains(QString(a->text()).remove(QLatin1Char('&')))) continue;
            if (!a->isEnabled()) {
                falha(nomeDaClasse(janela) + QStringLiteral(": \"") + a->text() +
                      QStringLiteral("\" is disabled at rest"));
                continue;
            }
            a->trigger();
            QCoreApplication::processEvents();
        }
    }

    void examinar(QWidget& janela) {
        const QString onde = nomeDaClasse(janela);
        m_falhasDaJanela = 0;
        ++m_examinadas;
        if (!janela.isVisible()) janela.show();
        QCoreApplication::processEvents();
        verificarJanela(janela, onde);
        verificarControles(janela, onde);
        capturar(janela, {});
        QSet<QTabWidget*> vistas;
        visitarPaginas(janela, onde, vistas);
        m_classesExaminadas.insert(onde);
        abrirJanelasDosComandos(janela);

        // Escape closes the window at rest, wherever the focus is.
        QPointer<QWidget> alvo = &moldura(janela);
        QWidget* foco = janela.focusWidget() ? janela.focusWidget() : &janela;
        QTest::keyClick(foco, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (alvo && alvo->isVisible()) {
            falha(onde + QStringLiteral(": Escape did not close the window at rest (focus in ") +
                  descrever(*foco) + QLatin1Char(')'));
            alvo->close();
        }
    }

    QList<QPointer<QWidget>> m_mostradas;
    QString m_capturas;
    int m_falhasDaJanela = 0;
    int m_examinadas = 0;
    QSet<QString> m_classesExaminadas;
};

TEST_F(JanelasNaTelaTest, CadaJanelaCabeNaTelaTemNomesEFechaComEscape) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    QStringList classes = m_registro.classes();
    classes.sort();
    for (const QString& classe : classes) {
        SCOPED_TRACE(classe.toStdString());
        m_mostradas.clear();
        const int antes = m_examinadas;
        m_principal->AbrirJanelaFilha(classe);
        QCoreApplication::processEvents();
        for (const QPointer<QWidget>& w : QList<QPointer<QWidget>>(m_mostradas))
            if (w) examinar(*w);
        EXPECT_GT(m_examinadas, antes) << classe.toStdString() << " opened no window";
        EXPECT_TRUE(m_classesExaminadas.contains(classe)) << classe.toStdString() << " not walked";
        m_principal->areaFilhas()->closeAllSubWindows();
        for (const QPointer<QWidget>& w : QList<QPointer<QWidget>>(m_mostradas)) delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opened from the declarations' command, not from the menu.
    EXPECT_TRUE(m_classesExaminadas.contains(QStringLiteral("TFormEditarTexto")));
}

// The servant window's Fechar (Ctrl+W) closes its sub-window of the main
// window, and the next "Servidores" opens one window, not a second frame.
TEST_F(JanelasNaTelaTest, FecharDoServidorFechaASubJanela) {
    QMdiArea* area = m_principal->areaFilhas();
    m_principal->AbrirJanelaFilha(QStringLiteral("TForm_CadServidores"));
    QCoreApplication::processEvents();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QWidget* servidores = area->subWindowList().first()->widget();
    servidores->activateWindow();
    QTest::keyClick(servidores, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty()) << "Ctrl+W left the servant window's frame";
    m_principal->AbrirJanelaFilha(QStringLiteral("TForm_CadServidores"));
    QCoreApplication::processEvents();
    EXPECT_EQ(area->subWindowList().size(), 1);
}

}  // namespace
