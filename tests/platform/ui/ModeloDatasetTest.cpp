/*
 * Tests a table model over a database dataset, and the grid view bound to it. The model reads rows
 * page by page, builds columns with titles, formats and alignment, and follows the dataset through
 * insert, cancel, post, delete, reopen and close. It also keeps the grid's current row and the
 * dataset's current record in step. Each test fills FUNCIONARIOS through the TesteUi fixture and
 * opens a dataset, then either wraps it in a ModeloDataset directly or binds a GradeDataset to it
 * with vincular. QAbstractItemModelTester checks the model's consistency, and FalhasDoTestador
 * turns the tester's warnings into gtest failures while it lives.
 */
#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "TesteUi.h"
#include "platform/texto/FormatoExibicao.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/ModeloDataset.h"

using namespace rh;
using rh::db::Dataset;
using rh::ui::ColunaGrade;
using rh::ui::GradeDataset;
using rh::ui::ModeloDataset;

namespace {

// Qt's model tester reports through warnings of its category; each one is a
// failure of the model under test.
class FalhasDoTestador {
public:
    // Keeps the handler that was active before, so that messages this class does not claim still
    // reach it.
    FalhasDoTestador() { s_anterior = qInstallMessageHandler(&FalhasDoTestador::tratar); }
    // Puts the earlier handler back, so warnings count as failures only within the scope of the
    // object that turned them on.
    ~FalhasDoTestador() { qInstallMessageHandler(s_anterior); }

private:
    static void tratar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
        // Only messages of the "qt.modeltest" category above debug level count as failures. The
        // tester's debug output and every other category pass on to the saved handler, if there is
        // one.
        if (contexto.category && QByteArray(contexto.category) == "qt.modeltest" &&
            tipo != QtDebugMsg)
            ADD_FAILURE() << "QAbstractItemModelTester: " << texto.toStdString();
        else if (s_anterior)
            s_anterior(tipo, contexto, texto);
    }
    // Static because a handler installed with qInstallMessageHandler is a plain function and
    // cannot reach an object's members.
    static inline QtMessageHandler s_anterior = nullptr;
};

class ModeloDatasetTest : public teste::TesteUi {
protected:
    // Every row the model shows matches the dataset, cell by cell, and the
    // grid's current row is the dataset's current record.
    void conferir(const GradeDataset& grade, Dataset& ds) {
        const ModeloDataset& m = *grade.modelo();
        // The model's row count is compared with the rows the dataset has read so far, which can
        // be fewer than the table holds while pages are still unread.
        ASSERT_EQ(m.rowCount(), ds.linhasLidas());
        // Each column maps to a dataset field through indiceCampo, so hidden or reordered columns
        // are still compared with the right field. A failed ASSERT here ends only this helper,
        // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        for (int l = 0; l < m.rowCount(); ++l)
            for (int c = 0; c < m.columnCount(); ++c)
                ASSERT_EQ(
                    m.index(l, c).data().toString(),
                    texto::FormatoExibicao::formatar(ds.valorNaLinha(l, m.indiceCampo(c)),
                                                     ds.campo(m.indiceCampo(c)).formatoExibicao()))
                    << "linha " << l << " coluna " << c;
        // A negative current row means there is no record to compare against the grid.
        if (ds.linhaAtual() >= 0) {
            EXPECT_EQ(grade.currentIndex().row(), ds.linhaAtual());
        }
    }
    QPoint centroDaLinha(const GradeDataset& grade, int linha) {
        // visualRect is in viewport coordinates, which is what the mouse clicks on
        // grade.viewport() expect.
        return grade.visualRect(grade.modelo()->index(linha, 0)).center();
    }
};

TEST_F(ModeloDatasetTest, GradeSobreTabelaGrandeLePorPaginas) {
    encher(2000);
    // Declared before the tester, so the handler is already in place for the checks the tester
    // runs on construction. It is also destroyed after the tester.
    FalhasDoTestador falhas;
    auto ds = funcionarios();
    ModeloDataset modelo(*ds);
    QAbstractItemModelTester testador(&modelo,
                                      QAbstractItemModelTester::FailureReportingMode::Warning);

    // The first page is there at once; the rest only when asked for.
    const int primeiraPagina = modelo.rowCount();
    // With 2000 rows the first page must be neither empty nor the whole table.
    EXPECT_GT(primeiraPagina, 0);
    EXPECT_LT(primeiraPagina, 2000);
    ASSERT_TRUE(modelo.canFetchMore({}));
    // Only pages after this call use the new size. With a first page of N rows, one fetch gives
    // exactly N + 300.
    modelo.defineTamanhoPagina(300);
    modelo.fetchMore({});
    EXPECT_EQ(modelo.rowCount(), primeiraPagina + 300);

    // A grid scrolled to its end asks for the next page by itself.
    GradeDataset grade;
    grade.vincular(*ds);
    grade.modelo()->defineTamanhoPagina(300);
    grade.resize(400, 300);
    grade.show();
    const int antes = grade.modelo()->rowCount();
    // Qt's item views ask the model for more rows when the vertical scroll bar reaches its end.
    // processEvents lets that happen before the count is taken.
    grade.verticalScrollBar()->setValue(grade.verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(grade.modelo()->rowCount(), antes);

    while (modelo.canFetchMore({})) modelo.fetchMore({});
    EXPECT_EQ(modelo.rowCount(), 2000);
    // Row 1999 is the 2000th person, whose name is zero-padded to six digits. Column 1 is NOME
    // because SELECT * puts CODFUNC first.
    EXPECT_EQ(modelo.index(1999, 1).data().toString(), "F002000");
}

TEST_F(ModeloDatasetTest, ColunasTitulosFormatoEAlinhamento) {
    encher(120);
    auto ds = funcionarios();
    ds->campo("NOME").defineRotulo("Nome do servidor");
    // A hidden field drops out of the default columns, so NOME becomes column 0 and the count is
    // one less than the fields.
    ds->campo("CODFUNC").defineVisivel(false);

    ModeloDataset todos(*ds);
    EXPECT_EQ(todos.headerData(0, Qt::Horizontal).toString(), "Nome do servidor");
    EXPECT_EQ(todos.columnCount(), ds->quantidadeCampos() - 1);

    // The SALARIO column brings its own title and display mask. NOME takes the label set on the
    // field, and NAOEXISTE names no field at all.
    ModeloDataset escolhidas(
        *ds, {ColunaGrade{"SALARIO", "Salário", 90, {}, QStringLiteral("###,###.00")},
              ColunaGrade{"NOME"}, ColunaGrade{"NAOEXISTE"}});
    EXPECT_EQ(escolhidas.headerData(0, Qt::Horizontal).toString(), "Salário");
    EXPECT_EQ(escolhidas.headerData(1, Qt::Horizontal).toString(), "Nome do servidor");
    // The mask shows 1260 with the dot for thousands and the comma for decimals.
    EXPECT_EQ(escolhidas.index(119, 0).data().toString(), "1.260,00");  // 120 * 10.5
    const auto alinhamento =
        escolhidas.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    // Numeric columns align right and text columns align left.
    EXPECT_TRUE(alinhamento & Qt::AlignRight);
    EXPECT_TRUE(escolhidas.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignLeft);
    EXPECT_EQ(escolhidas.index(0, 2).data().toString(),
              "");  // unknown field: an empty column, no crash
    // Cells are not editable through the model; changes go through the dataset.
    EXPECT_FALSE(escolhidas.flags(escolhidas.index(0, 0)) & Qt::ItemIsEditable);

    // Reopening on another statement takes the new fields.
    ds->defineSql("SELECT CODFUNC, NOME FROM FUNCIONARIOS WHERE CODFUNC <= 3");
    ds->abrir();
    // Three rows and one column show that the model re-read both the rows and the fields when the
    // dataset reopened. CODFUNC still does not show.
    EXPECT_EQ(todos.rowCount(), 3);
    EXPECT_EQ(todos.columnCount(), 1);
    EXPECT_EQ(todos.index(2, 0).data().toString(), "F000003");
}

TEST_F(ModeloDatasetTest, GradeSegueInsercaoCancelamentoGravacaoExclusaoEReabertura) {
    encher(5);
    FalhasDoTestador falhas;
    auto ds = funcionarios();
    GradeDataset grade;
    // Columns 0, 1 and 2 are CODFUNC, NOME and SALARIO.
    grade.vincular(*ds, {ColunaGrade{"CODFUNC"}, ColunaGrade{"NOME"}, ColunaGrade{"SALARIO"}});
    QAbstractItemModelTester testador(grade.modelo(),
                                      QAbstractItemModelTester::FailureReportingMode::Warning);
    grade.resize(500, 300);
    grade.show();
    ASSERT_NO_FATAL_FAILURE(conferir(grade, *ds));

    ds->inserir();
    // The new record is appended as row 5 after the five stored rows, the grid moves to it, and
    // its vertical header shows "*" while it is unsaved.
    EXPECT_EQ(grade.modelo()->rowCount(), 6);
    EXPECT_EQ(grade.currentIndex().row(), 5);
    EXPECT_EQ(grade.modelo()->headerData(5, Qt::Vertical).toString(), "*");
    ds->campo("NOME").defineValor("Novo");
    // A value set on the dataset's field appears in the model with no explicit refresh.
    EXPECT_EQ(grade.modelo()->index(5, 1).data().toString(), "Novo");
    ds->cancelar();
    ASSERT_NO_FATAL_FAILURE(conferir(grade, *ds));
    // Cancelling takes the appended row away again.
    EXPECT_EQ(grade.modelo()->rowCount(), 5);

    ds->inserir();
    ds->campo("NOME").defineValor("Gravado");
    ds->gravar();
    ASSERT_NO_FATAL_FAILURE(conferir(grade, *ds));
    EXPECT_EQ(grade.modelo()->index(5, 1).data().toString(), "Gravado");
    // CODFUNC is a generated key, so it is only filled in once the record is posted.
    EXPECT_NE(grade.modelo()->index(5, 0).data().toString(), "");  // the key the database gave

    ds->irPara(1);
    EXPECT_EQ(grade.currentIndex().row(), 1);
    ds->excluir();
    ASSERT_NO_FATAL_FAILURE(conferir(grade, *ds));
    // Deleting row 1, the second person, moves the third person up into its place.
    EXPECT_EQ(grade.modelo()->index(1, 1).data().toString(), "F000003");

    ds->reabrir();
    ASSERT_NO_FATAL_FAILURE(conferir(grade, *ds));
    // Five stored rows, plus the one posted, minus the one deleted, gives five again.
    EXPECT_EQ(grade.modelo()->rowCount(), 5);
    ds->fechar();
    // Closing empties the model.
    EXPECT_EQ(grade.modelo()->rowCount(), 0);
}

TEST_F(ModeloDatasetTest, LinhaDaGradeEDoDatasetAndamJuntas) {
    encher(6);
    auto ds = funcionarios();
    GradeDataset grade;
    grade.vincular(*ds);
    grade.resize(500, 300);
    grade.show();

    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centroDaLinha(grade, 3));
    // A click selects the record in the dataset, and a key press moves both the grid and the
    // dataset on by one.
    EXPECT_EQ(ds->linhaAtual(), 3);
    QTest::keyClick(&grade, Qt::Key_Down);
    EXPECT_EQ(ds->linhaAtual(), 4);
    ds->primeiro();
    EXPECT_EQ(grade.currentIndex().row(), 0);
    // Moving the dataset moves the grid's current row and its selection with it.
    EXPECT_EQ(grade.linhasSelecionadas(), QList<int>{0});

    // A record being edited keeps the grid on it; nothing is posted behind
    // the window's back.
    ds->editar();
    ds->campo("NOME").defineValor("Em edição");
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centroDaLinha(grade, 2));
    // While a record is being edited, a click on another row moves nothing. The state stays
    // Editando, so the edit is neither posted nor dropped.
    EXPECT_EQ(ds->estado(), db::EstadoDataset::Editando);
    EXPECT_EQ(ds->linhaAtual(), 0);
    EXPECT_EQ(grade.currentIndex().row(), 0);
    // Cancelling ends the edit, so the clicks below can move the record again.
    ds->cancelar();

    grade.defineSelecao(GradeDataset::Selecao::Multipla);
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centroDaLinha(grade, 4));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      centroDaLinha(grade, 1));
    // Ctrl-click adds to the selection. The rows come back in ascending order, and the current
    // record follows the last click.
    EXPECT_EQ(grade.linhasSelecionadas(), (QList<int>{1, 4}));
    EXPECT_EQ(ds->linhaAtual(), 1);

    int escolhida = -1;
    QObject::connect(&grade, &GradeDataset::linhaEscolhida, [&](int l) { escolhida = l; });
    // Return emits linhaEscolhida with the current row.
    QTest::keyClick(&grade, Qt::Key_Return);
    EXPECT_EQ(escolhida, 1);
}

}  // namespace
