// Column widths of the data grid: no text or title is clipped, and the last
// column fills the grid.
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTest>

#include "TesteUi.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/ModeloDataset.h"

using namespace rh;
using rh::ui::ColunaGrade;
using rh::ui::GradeDataset;

namespace {

class GradeDatasetTest : public teste::TesteUi {
protected:
    void inserir(const QString& nome, const QString& obs) {
        conexao().executar("INSERT INTO FUNCIONARIOS (NOME, OBS) VALUES (:N, :O)",
                           {{"N", nome}, {"O", obs}});
    }

    // Room a cell needs to draw its text without eliding it: the text and
    // the margin the style keeps on each side.
    static int larguraNecessaria(const GradeDataset& grade, const QString& texto) {
        const int margem =
            grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade) + 1;
        return grade.fontMetrics().horizontalAdvance(texto) + 2 * margem;
    }

    // Every shown text and title fits its column.
    static void conferirSemCortes(const GradeDataset& grade) {
        const auto& m = *grade.modelo();
        for (int c = 0; c < m.columnCount(); ++c) {
            EXPECT_GE(grade.columnWidth(c), grade.horizontalHeader()->sectionSizeHint(c))
                << "título da coluna " << c;
            for (int l = 0; l < m.rowCount(); ++l) {
                const QString texto = m.index(l, c).data().toString();
                EXPECT_GE(grade.columnWidth(c), larguraNecessaria(grade, texto))
                    << texto.toStdString();
            }
        }
    }

    // Right edge of the last column.
    static int fimDaUltimaColuna(const GradeDataset& grade) {
        const int ultima = grade.modelo()->columnCount() - 1;
        return grade.columnViewportPosition(ultima) + grade.columnWidth(ultima);
    }
};

TEST_F(GradeDatasetTest, ColunasCabemTextosETitulosEAUltimaPreencheAGrade) {
    inserir("GEAP AUTOGESTÃO EM SAÚDE", "TÉCNICO DE LABORATÓRIO/ÁREA: BIOLOGIA");
    inserir("UNIMED", "X");
    struct Caso {
        const char* nome;
        QList<ColunaGrade> colunas;
        int larguraGrade;
    };
    const QList<Caso> casos{
        // A narrow grid scrolls sideways instead of clipping.
        {"estreita", {{"NOME", "NOME"}, {"OBS", "OBS"}}, 200},
        // A width the window asked for is the least, never a cut.
        {"largura_pedida_pequena", {{"NOME", "NOME", 20}, {"OBS", "OBS", 20}}, 700},
        {"titulo_mais_longo_que_os_textos",
         {{"CODFUNC", "CÓDIGO DO FUNCIONÁRIO NO CADASTRO"}, {"NOME", "NOME"}},
         400},
        // One column (the health-plan grid) takes the whole grid.
        {"uma_coluna", {{"NOME", "NOME DO PLANO"}}, 600},
        {"duas_colunas_largas", {{"NOME", "NOME"}, {"OBS", "OBS"}}, 900},
    };
    auto ds = funcionarios();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        GradeDataset grade;
        grade.vincular(*ds, caso.colunas);
        grade.resize(caso.larguraGrade, 200);
        grade.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
        conferirSemCortes(grade);
        EXPECT_GE(fimDaUltimaColuna(grade), grade.viewport()->width());
    }
}

TEST_F(GradeDatasetTest, UltimaColunaAcompanhaAGradeEOsDadosNovos) {
    inserir("ANA", "CURTA");
    auto ds = funcionarios();
    GradeDataset grade;
    grade.vincular(*ds, {{"NOME", "NOME"}, {"OBS", "OBS"}});
    grade.resize(400, 200);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    EXPECT_EQ(fimDaUltimaColuna(grade), grade.viewport()->width());

    // Wider and narrower again: the last column follows, never below its text.
    grade.resize(800, 200);
    QApplication::processEvents();
    EXPECT_EQ(fimDaUltimaColuna(grade), grade.viewport()->width());
    grade.resize(150, 200);
    QApplication::processEvents();
    conferirSemCortes(grade);

    // Reopened with longer texts: the columns widen to them.
    inserir("MARIA APARECIDA DA CONCEIÇÃO DOS SANTOS",
            "PROFESSOR DO ENSINO BÁSICO, TÉCNICO E "
            "TECNOLÓGICO");
    ds->fechar();
    ds->abrir();
    QApplication::processEvents();
    conferirSemCortes(grade);
}

}  // namespace
