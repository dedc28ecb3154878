/*
 * Tests report data sources backed by a database dataset over a 300-row table, more rows than one
 * dataset page. FonteDataset walks the open dataset, and FonteCursor runs its statement again
 * forward-only; both must give the same typed values, including an extra field the caller names.
 * ExibicaoRelatorio uses them to stream a report straight into PDF. It asks before previewing too
 * many rows and shows read or design failures through the dialogs service without leaving a file.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/db/Dataset.h"
#include "platform/db/Migracoes.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteCursor.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/JanelaVisualizacao.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/Saida.h"
#include "platform/ui/ExecutorJanelas.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"
#include "support/PdfTexto.h"

using namespace rh;

namespace {

// Shared by the catalog and the schema: a generated key COD, a 40-character NOME and a date
// DTNASC.
db::DefTabela pessoas() {
    return {"PESSOAS_REL", {db::chaveGerada("COD"), db::texto("NOME", 40), db::data("DTNASC")}};
}

class FonteDatasetTest : public teste::TesteComBanco {
protected:
    // Registers the same definition that prepararEsquema creates, so catalog and table agree.
    std::shared_ptr<const db::Catalogo> catalogo() override {
        auto c = std::make_shared<db::Catalogo>();
        c->registrar(pessoas());
        return c;
    }
    // Names are zero-padded ("SERVIDOR 001"), so ORDER BY NOME follows i. Birth dates are
    // 1980-01-01 plus i days, so row 1 gets 02/01/1980.
    void prepararEsquema(db::Conexao& c) override {
        db::criarTabela(c, pessoas());
        // More rows than one page of the dataset, so the report reads on.
        for (int i = 1; i <= 300; ++i)
            c.executar("INSERT INTO PESSOAS_REL (NOME, DTNASC) VALUES (:N, :D)",
                       {{"N", QStringLiteral("SERVIDOR %1").arg(i, 3, 10, QChar('0'))},
                        {"D", QDate(1980, 1, 1).addDays(i)}});
    }
};

// Reaching "SERVIDOR 300" and noFim show that the source read past the dataset's first page. The
// date field prints through the dd/mm/yyyy format.
TEST_F(FonteDatasetTest, RelatorioPercorreTodasAsLinhasComValoresTipados) {
    db::Dataset ds(conexao());
    ds.defineSql("SELECT NOME, DTNASC FROM PESSOAS_REL ORDER BY NOME");
    ds.abrir();
    relatorio::FonteDataset fonte(ds);
    // campos lists the statement's columns in select order.
    EXPECT_EQ(fonte.campos(), (QStringList{"NOME", "DTNASC"}));
    relatorio::Relatorio r;
    r.setFonteDados(&fonte);
    r.detalhe().setAltura(5);
    r.detalhe().adicionar<relatorio::ItemCampo>(QRectF(0, 0, 60, 5), QStringLiteral("NOME"));
    r.detalhe()
        .adicionar<relatorio::ItemCampo>(QRectF(70, 0, 30, 5), QStringLiteral("DTNASC"))
        .setFormato(QStringLiteral("dd/mm/yyyy"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    ASSERT_TRUE(relatorio::renderizarPdf(r, pdf).ok);
    const QString texto = relatorio::teste::textoPdf(pdf);
    // \s+ allows the extraction's spacing between the name column and the date column.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("SERVIDOR 001\\s+02/01/1980"))))
        << texto.left(300).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("SERVIDOR 300")));
    EXPECT_TRUE(ds.noFim());

    db::Dataset vazio(conexao());
    // A statement that matches no row, left closed.
    vazio.defineSql("SELECT NOME FROM PESSOAS_REL WHERE 0=1");
    relatorio::FonteDataset semLinhas(vazio);
    EXPECT_FALSE(semLinhas.primeiro());  // opens the dataset if needed
}

// A list of the table's rows with a field the statement lacks and the page count.
void montarLista(relatorio::Relatorio& r) {
    // Builds the report layout shared by the streaming and large-list tests below.
    r.detalhe().setAltura(5);
    r.detalhe().adicionar<relatorio::ItemCampo>(QRectF(0, 0, 60, 5), QStringLiteral("NOME"));
    r.detalhe()
        .adicionar<relatorio::ItemCampo>(QRectF(70, 0, 30, 5), QStringLiteral("DTNASC"))
        .setFormato(QStringLiteral("dd/mm/yyyy"));
    // CIDADE is not in any statement here. It resolves only because the callers pass it as an
    // extra field name.
    r.detalhe().adicionar<relatorio::ItemCampo>(QRectF(110, 0, 30, 5), QStringLiteral("CIDADE"));
    // A page-of-total in the footer needs the page count before the first page is final. A
    // streamed run therefore reads the rows twice.
    r.rodapePagina().setAltura(6);
    r.rodapePagina()
        .adicionar<relatorio::ItemSistema>(QRectF(150, 1, 40, 5),
                                           relatorio::ValorSistema::PaginaDeTotal)
        .setPrefixo(QStringLiteral("Pág.: "));
}

// The forward-only source reads the dataset's statement again: the same rows
// and typed values as the dataset, which stays where it was.
TEST_F(FonteDatasetTest, CursorDaOsMesmosValoresSemMoverODataset) {
    db::Dataset ds(conexao());
    ds.defineSql("SELECT NOME, DTNASC FROM PESSOAS_REL WHERE COD > :C ORDER BY NOME");
    ds.defineParametro("C", 0);
    ds.abrir();
    // The extra name follows the statement's columns in campos. The cursor knows the full 300
    // right after primeiro.
    relatorio::FonteCursor cursor(ds, {QStringLiteral("CIDADE")});
    EXPECT_EQ(cursor.campos(), (QStringList{"NOME", "DTNASC", "CIDADE"}));
    ASSERT_TRUE(cursor.primeiro());
    EXPECT_EQ(cursor.totalLinhas(), 300);
    relatorio::FonteDataset fonte(ds, {QStringLiteral("CIDADE")});
    ASSERT_TRUE(fonte.primeiro());
    int linhas = 1;
    for (;;) {
        // "nome" in lower case and the column-less CIDADE must also match between the two sources.
        for (const char* campo : {"NOME", "DTNASC", "CIDADE", "nome"})
            ASSERT_EQ(cursor.valor(campo), fonte.valor(campo)) << "linha " << linhas;
        // Both sources advance in the same step, so they must also run out together.
        const bool maisCursor = cursor.proximo(), maisFonte = fonte.proximo();
        ASSERT_EQ(maisCursor, maisFonte);
        if (!maisCursor) break;
        ++linhas;
    }
    EXPECT_EQ(linhas, 300);
    // After the walk the dataset's date column still comes back as a QDate.
    EXPECT_EQ(ds.valor("DTNASC").typeId(), QMetaType::QDate);
    // Run again from the first row (the page count reads the rows twice).
    ASSERT_TRUE(cursor.primeiro());
    EXPECT_EQ(cursor.valor("NOME").toString(), QStringLiteral("SERVIDOR 001"));
}

// A window's report saved straight into a PDF file streams from the cursor
// and gives the text of the preview's document; failures are told.
TEST_F(FonteDatasetTest, ExibicaoGravaPdfEmFluxoIgualAoDaVisualizacao) {
    db::Dataset ds(conexao());
    ds.defineSql("SELECT NOME, DTNASC FROM PESSOAS_REL ORDER BY NOME");
    ds.abrir();
    relatorio::Relatorio r;
    montarLista(r);
    teste::DialogosRoteirizados dialogos;
    ui::ExecutorJanelas executor;
    QTemporaryDir dir;
    // The dialogs service, the window runner and the temporary folder path.
    relatorio::ExibicaoRelatorio exibicao(dialogos, executor, dir.path());
    std::vector<relatorio::AndamentoRelatorio> andamentos;
    // Records every progress step. Returning true lets the run go on.
    exibicao.defineProgresso([&andamentos](const relatorio::AndamentoRelatorio& a) {
        andamentos.push_back(a);
        return true;
    });
    // With a file set, mostrar writes it page by page and opens no preview.
    exibicao.defineArquivoPdf(dir.filePath("fluxo.pdf"));
    ASSERT_TRUE(exibicao.mostrar(r, ds, QStringLiteral("Lista"), nullptr, {"CIDADE"}))
        << dialogos.textos().join('\n').toStdString();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
    // The source is bound only during the run.
    EXPECT_EQ(r.fonteDados(), nullptr);
    ASSERT_FALSE(andamentos.empty());
    EXPECT_EQ(andamentos.back().totalLinhas, 300);
    EXPECT_EQ(andamentos.back().linhas, 300);
    // Two passes, because of the page total in the footer.
    EXPECT_EQ(andamentos.back().passagens, 2);

    relatorio::FonteDataset fonte(ds, {"CIDADE"});
    // Reference: the whole document built in memory from a FonteDataset. The streamed file must
    // match it page by page.
    const auto documento = relatorio::gerarDocumento(r, fonte);
    ASSERT_TRUE(relatorio::renderizarPdf(*documento, dir.filePath("inteiro.pdf")).ok);
    const QStringList esperado = relatorio::teste::paginasTextoPdf(dir.filePath("inteiro.pdf"));
    EXPECT_EQ(relatorio::teste::paginasTextoPdf(dir.filePath("fluxo.pdf")), esperado);
    ASSERT_EQ(esperado.size(), 6);
    EXPECT_TRUE(esperado.back().contains(QStringLiteral("SERVIDOR 300")));
    EXPECT_TRUE(esperado.back().contains(QStringLiteral("Pág.: 6/6")));

    // Failures: the rows cannot be read again (the table is gone), the design
    // names a field the rows lack. No file either way.
    ds.fechar();
    // Ten rows read before the table is renamed. The first failure therefore comes only when the
    // rows are read again for the report.
    db::Dataset poucas(conexao());
    poucas.defineSql("SELECT NOME, DTNASC FROM PESSOAS_REL WHERE COD <= 10");
    poucas.abrir();
    ASSERT_EQ(poucas.contagem(), 10);
    const struct {
        const char* caso;
        std::function<void()> preparar;
        QString inicio;
    } falhas[] = {
        {"tabela que deixou de existir",
         [&] { conexao().executar("ALTER TABLE PESSOAS_REL RENAME TO PESSOAS_REL_ANTIGA"); },
         QStringLiteral("Não foi possível ler os dados do relatório.\n")},
        {"campo que a fonte não tem",
         [&] {
             // Restores the name the previous case changed, so only the unknown UF field fails.
             // The cases must run in this order.
             conexao().executar("ALTER TABLE PESSOAS_REL_ANTIGA RENAME TO PESSOAS_REL");
             r.detalhe().adicionar<relatorio::ItemCampo>(QRectF(150, 0, 20, 5),
                                                         QStringLiteral("UF"));
         },
         QStringLiteral("Não foi possível montar o relatório.\nO campo \"UF\" usado num item do "
                        "relatório não existe na fonte de dados do relatório.")},
    };
    for (const auto& falha : falhas) {
        SCOPED_TRACE(falha.caso);
        falha.preparar();
        // Clears earlier texts so each case counts exactly its own error.
        dialogos.limpar();
        exibicao.defineArquivoPdf(dir.filePath("falha.pdf"));
        EXPECT_FALSE(exibicao.mostrar(r, poucas, QStringLiteral("Lista"), nullptr, {"CIDADE"}));
        const QStringList erros = dialogos.textos(teste::DialogosRoteirizados::Tipo::Erro);
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].startsWith(falha.inicio)) << erros[0].toStdString();
        // A failed run leaves no file and unbinds the source.
        EXPECT_FALSE(QFile::exists(dir.filePath("falha.pdf")));
        EXPECT_EQ(r.fonteDados(), nullptr);
    }
}

// A preview holds every page: past the limit of rows the user is offered the
// PDF straight away (written page by page); declining previews as always,
// and a list within the limit is previewed without asking.
TEST_F(FonteDatasetTest, ListaGrandeDemaisParaAPreviaOfereceGravarDireto) {
    using Tipo = teste::DialogosRoteirizados::Tipo;
    // Not opened here; each case reopens it so the run starts from the first page of rows.
    db::Dataset ds(conexao());
    ds.defineSql("SELECT NOME, DTNASC FROM PESSOAS_REL ORDER BY NOME");
    relatorio::Relatorio r;
    montarLista(r);
    teste::DialogosRoteirizados dialogos;
    ui::ExecutorJanelas executor;
    int previas = 0;
    // Counts preview windows instead of showing them; 0 stands for the window's result.
    executor.defineInterceptador([&previas](QWidget& w) {
        if (qobject_cast<relatorio::JanelaVisualizacao*>(&w)) ++previas;
        return 0;
    });
    QTemporaryDir dir;
    relatorio::ExibicaoRelatorio exibicao(dialogos, executor, dir.path());
    exibicao.defineProgresso([](const relatorio::AndamentoRelatorio&) { return true; });
    const QString pergunta = QStringLiteral(
        "O relatório tem mais de 100 linhas, demais para visualizar.\nGravar direto em PDF?");
    // With a limit of 100, 300 rows trigger the question. Sim then asks for a file, and an empty
    // path means the user gave up. With 300 no question is asked.
    const struct {
        const char* caso;
        int limite;
        std::optional<ui::Dialogos::Resposta> resposta;
        QString arquivo;
        bool gravado;
        int previas;
    } casos[] = {
        {"aceita e escolhe o arquivo", 100, ui::Dialogos::Resposta::Sim, "grande.pdf", true, 0},
        {"aceita e desiste do arquivo", 100, ui::Dialogos::Resposta::Sim, "", false, 0},
        {"prefere visualizar", 100, ui::Dialogos::Resposta::Nao, "", false, 1},
        {"dentro do limite", 300, std::nullopt, "", false, 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        ds.fechar();
        ds.abrir();  // the first page of rows, as a window opens them
        previas = 0;
        dialogos.limpar();
        exibicao.defineLimitePrevia(caso.limite);
        // Queues the confirmation answer, then the file answer. planoConsumido later checks that
        // every planned answer was used.
        if (caso.resposta) dialogos.planejar(*caso.resposta);
        if (caso.resposta == ui::Dialogos::Resposta::Sim)
            dialogos.planejarArquivo(caso.arquivo.isEmpty() ? QString()
                                                            : dir.filePath(caso.arquivo));
        // mostrar is true when a file was written or a preview was shown, and false when the user
        // dropped the file.
        EXPECT_EQ(exibicao.mostrar(r, ds, QStringLiteral("Lista"), nullptr, {"CIDADE"}),
                  caso.gravado || caso.previas == 1);
        EXPECT_EQ(previas, caso.previas);
        EXPECT_EQ(dialogos.textos(Tipo::Confirmacao),
                  caso.resposta ? QStringList{pergunta} : QStringList());
        EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty());
        EXPECT_TRUE(dialogos.planoConsumido());
        if (caso.gravado) {
            const QStringList paginas =
                relatorio::teste::paginasTextoPdf(dir.filePath(caso.arquivo));
            ASSERT_EQ(paginas.size(), 6);
            EXPECT_TRUE(paginas.back().contains(QStringLiteral("SERVIDOR 300")));
            EXPECT_TRUE(paginas.back().contains(QStringLiteral("Pág.: 6/6")));
            // Only the rows the limit asked for were read into the dataset.
            EXPECT_EQ(ds.linhasLidas(), 256);
        }
    }
}

}  // namespace
