// The report windows with filters of their own: assignments by sector and
// the auxiliary registries, printed to PDF and read back with poppler.
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/cadastro/TFormRelCad.h"
#include "reports/cadastro/TFormRelLotacoes.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using reports::TFormRelLotacoes;
using Tipo = DialogosRoteirizados::Tipo;

using ::rh::relatorio::teste::emOrdem;
using ::rh::relatorio::teste::normal;

class RelatoriosAvulsos : public FixtureRelatorios {
protected:
    // Prints through the button and expects no error dialog; on failure it prints every dialog
    // text seen.
    QString imprimir(QPushButton& botao, const QString& nome) {
        QString pdf = imprimirPeloBotao(botao, nome);
        EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
            << dialogos.textos().join('\n').toStdString();
        return pdf;
    }
    // Sector, registration number and e-mail of every assignment, as printed.
    QList<QStringList> lotacoes(const QString& condicao = {}) {
        QList<QStringList> r;
        // condicao is raw SQL placed after the view name, for example "WHERE CODSETOR = 5". The
        // rows are sorted by sector and then by servant name, using the same alfabetica ordering
        // as the expected report.
        auto q = conexao().executar(
            QStringLiteral("SELECT NOMESETOR, MATRICULA, EMAIL, SALA FROM RECH_VW_LOTACOES ") +
            condicao + " ORDER BY " + alfabetica("NOMESETOR") + ", " + alfabetica("NOMESERVIDOR"));
        while (q.next())
            r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString()};
        return r;
    }
};

// The four layouts over every sector: each sector's head ("SETOR:" and its
// name) before its servants in name order, under the fixed header texts.
TEST_F(RelatoriosAvulsos, LotacoesQuatroModelosPorSetor) {
    const auto esperadas = lotacoes();
    // More than ten assignments are needed so the layouts span several sectors.
    ASSERT_GT(esperadas.size(), 10);
    const struct {
        TFormRelLotacoes::Modelo modelo;
        const char* titulo;
        const char* colunas;
        // Expected width of the first page in mm, checked within 1: 297 for the wide layouts and
        // 210 for the narrow one.
        double largura;
    } casos[] = {
        {TFormRelLotacoes::Modelo1, "RELATÓRIO DE LOTAÇÕES",
         "ORDEM NOME DO SERVIDOR MATRÍCULA DT. LOTAÇÃO Nº PORTARIA CPF DT. ADMISSÃO RG "
         "ORG.EXPEDIDOR",
         297},
        {TFormRelLotacoes::Modelo2, "RELATÓRIO DE LOTAÇÕES DETALHADO",
         "Nome do Servidor Endereço Bairro Cidade UF CEP Telefone RG Orgão Exp. CPF", 297},
        {TFormRelLotacoes::Modelo3, "RELATÓRIO DE LOTAÇÕES", "ORDEM NOME DO SERVIDOR MATRÍCULA",
         210},
        {TFormRelLotacoes::Email, "RELATÓRIO DE LOTAÇÕES",
         "NOME DO SERVIDOR MATRÍCULA ORDEM EMAIL 1 EMAIL 2", 297},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        TFormRelLotacoes janela(contexto());
        janela.show();
        // The sector choice stays hidden until the per-sector issue is selected.
        EXPECT_FALSE(janela.setor().isVisible());
        janela.tipoRelatorio().button(caso.modelo)->setChecked(true);
        const QString pdf =
            imprimir(janela.botaoImprimir(),
                     QStringLiteral("relatorio-lotacoes-modelo%1.pdf").arg(int(caso.modelo) + 1));
        std::vector<relatorio::teste::PaginaPdf> medidas;
        relatorio::teste::palavrasPdf(pdf, &medidas);
        // Uses front(), so the PDF must have at least one page.
        EXPECT_NEAR(medidas.front().largura, caso.largura, 1);
        const QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
        const QString primeira = normal(paginas.first());
        // Header texts are checked on the first page only.
        for (const QString& t : {QStringLiteral("MINISTÉRIO DA EDUCAÇÃO"),
                                 QStringLiteral("SECRETARIA DE EDUCAÇÃO MÉDIA E TECNOLÓGICA"),
                                 normal(contexto().configuracao.textos.tituloDepartamento),
                                 QString::fromUtf8(caso.titulo), QString::fromUtf8(caso.colunas)})
            EXPECT_TRUE(primeira.contains(t)) << t.toStdString();
        const QString texto = normal(paginas.join(' '));
        QStringList partes;
        for (int i = 0; i < esperadas.size(); ++i) {
            const QStringList& l = esperadas.at(i);
            // The rows are sorted by sector, so a change of sector name from the previous row
            // marks the single head of each sector.
            if (i == 0 || esperadas.at(i - 1).at(0) != l.at(0)) {
                partes << QStringLiteral("SETOR: ") + l.at(0);
                if (caso.modelo == TFormRelLotacoes::Modelo1)
                    partes << QStringLiteral("SALA: ") + l.at(3);
                if (caso.modelo == TFormRelLotacoes::Email)
                    partes << QString::fromUtf8(caso.colunas);
            }
            // For Modelo2 only the sector heads are expected, in order.
            if (caso.modelo == TFormRelLotacoes::Modelo2)
                continue;  // no registration number in this layout
            // The surrounding spaces keep a registration number from matching inside a longer
            // number.
            partes << QLatin1Char(' ') + l.at(1) + QLatin1Char(' ');
            // An assignment with no e-mail adds no expected text.
            if (caso.modelo == TFormRelLotacoes::Email && !l.at(2).isEmpty()) partes << l.at(2);
        }
        EXPECT_TRUE(emOrdem(texto, partes));
    }
}

TEST_F(RelatoriosAvulsos, LotacoesPorSetorListaSoOSetorEscolhido) {
    TFormRelLotacoes janela(contexto());
    janela.show();
    janela.tipoEmissao().button(TFormRelLotacoes::PorSetor)->setChecked(true);
    EXPECT_TRUE(janela.setor().isVisible());
    // No sector chosen yet: the user is told, nothing printed.
    janela.setor().defineChave(QVariant());
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{QStringLiteral("Escolha o setor.")});
    EXPECT_EQ(previasAbertas(), 0);

    // Picks the sector with the most assignments, the first row of the count-descending list.
    const QVariant codigo = conexao().valor(
        "SELECT CODSETOR FROM RECH_VW_LOTACOES GROUP BY CODSETOR ORDER BY COUNT(*) DESC");
    ASSERT_TRUE(codigo.isValid());
    ASSERT_TRUE(janela.setor().defineChave(codigo));
    janela.tipoRelatorio().button(TFormRelLotacoes::Modelo3)->setChecked(true);
    const QString pdf = imprimir(janela.botaoImprimir(), QStringLiteral("por-setor.pdf"));
    const auto doSetor = lotacoes(QStringLiteral("WHERE CODSETOR = ") + codigo.toString());
    ASSERT_FALSE(doSetor.isEmpty());
    const QString texto = normal(relatorio::teste::textoPdf(pdf));
    // A single sector head proves that no other sector was printed.
    EXPECT_EQ(texto.count(QStringLiteral("SETOR:")), 1);
    QStringList partes{QStringLiteral("SETOR: ") + doSetor.first().at(0)};
    // Every registration number of that sector must appear, in servant-name order, after its head.
    for (const auto& l : doSetor) partes << QLatin1Char(' ') + l.at(1) + QLatin1Char(' ');
    EXPECT_TRUE(emOrdem(texto, partes));

    // The export hands over the same rows.
    QTest::mouseClick(&janela.botaoExportar(), Qt::LeftButton);
    EXPECT_EQ(exportacao.vezes, 1);
    // The export is called once and hands over exactly as many rows as the sector has.
    EXPECT_EQ(exportacao.linhas.size(), doSetor.size());
}

TEST_F(RelatoriosAvulsos, CadastrosAuxiliaresEmOrdemAlfabeticaComDataEPaginaNoCabecalho) {
    const struct {
        const char* cadastro;
        const char* tabela;
        const char* titulo;
    } casos[] = {{"Cargos", "RECH_CARGOS", "RELATÓRIO DE CARGOS"},
                 {"Escolaridades", "RECH_ESCOLARIDADES", "RELATÓRIO DE ESCOLARIDADES"},
                 {"Especializações", "RECH_ESPECIALIZACOES", "RELATÓRIO DE ESPECIALIZACOES"},
                 {"Formações", "RECH_FORMACOES", "RELATÓRIO DE FORMACOES"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.cadastro);
        reports::TFormRelCad janela(contexto());
        janela.show();
        // The registry is chosen by the combo's displayed text.
        janela.comboCadastro().setCurrentText(QString::fromUtf8(caso.cadastro));
        QStringList descricoes;
        auto q = conexao().executar(QStringLiteral("SELECT DESCRICAO FROM ") + caso.tabela +
                                    " ORDER BY " + alfabetica("DESCRICAO"));
        while (q.next()) descricoes << normal(q.value(0).toString());
        // An empty registry must produce the no-records message, and no PDF is read for it.
        if (descricoes.isEmpty()) {
            QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
            EXPECT_TRUE(dialogos.textos(Tipo::Informacao)
                            .contains(QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES")));
            continue;
        }
        const QString pdf = imprimir(janela.botaoImprimir(),
                                     QStringLiteral("relatorio-cadastros-%1.pdf").arg(caso.tabela));
        const QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
        const QString primeira = normal(paginas.first());
        for (const QString& t : {QString::fromUtf8(caso.titulo), QStringLiteral("Data:"),
                                 QStringLiteral("Pág.: 1"), QStringLiteral("Ordem Descricão"),
                                 normal(contexto().configuracao.textos.tituloDepartamento)})
            EXPECT_TRUE(primeira.contains(t)) << t.toStdString();
        // The date and page sit in the header: nothing follows the last row.
        QStringList partes;
        for (int i = 0; i < descricoes.size(); ++i)
            partes << QStringLiteral("%1 %2").arg(i + 1).arg(descricoes.at(i));
        const QString texto = normal(paginas.join(' ')).trimmed();
        EXPECT_TRUE(emOrdem(texto, partes));
        // The text must end with the last row, so nothing is printed after the data.
        EXPECT_TRUE(texto.endsWith(partes.last())) << texto.right(80).toStdString();
    }
}

}  // namespace
}  // namespace rh::teste
