// The label windows printed to PDF and read back with poppler's
// pdftotext -bbox: every label's text inside its label on the sheet, the
// labels in the filter's order, down each column and then across; the
// birth-month filter, the pendular layout and its checks.
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "platform/relatorio/Eventos.h"
#include "platform/relatorio/FonteDadosMemoria.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Unidades.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/base/VerificacaoEtiquetas.h"
#include "reports/etiquetas/FolhasEtiquetas.h"
#include "reports/etiquetas/TFormEtiquetaPasta.h"
#include "reports/etiquetas/TFormEtqMalaDireta.h"
#include "reports/etiquetas/TFormEtqNomeServidores.h"
#include "reports/etiquetas/TFrmRelEtqPendular.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using relatorio::FolhaEtiquetas;
using relatorio::teste::PaginaPdf;
using relatorio::teste::PalavraPdf;
using reports::Folha;
using Tipo = DialogosRoteirizados::Tipo;

class Etiquetas : public FixtureRelatorios {
protected:
    // Prints through the window's "Im&primir" into a PDF; the names of the
    // rows the filter read, in order.
    QString imprimir(reports::TMasterRelatorio& janela, const QString& nome) {
        return imprimirPeloBotao(janela.botaoImprimir(), nome, "etiquetas-" + nome);
    }
    static QStringList nomes(reports::TMasterRelatorio& janela) {
        QStringList r;
        db::Dataset& q = janela.Query;
        for (q.primeiro(); !q.noFim(); q.proximo()) r << q.valor(QStringLiteral("NOME")).toString();
        return r;
    }
};

TEST_F(Etiquetas, FolhasTemAsEtiquetasQueSuaGeometriaComporta) {
    const struct {
        Folha folha;
        int porColuna, porFolha;
    } casos[] = {{Folha::NomeServidor, 10, 20}, {Folha::Pasta, 9, 36},
                 {Folha::Endereco7x2, 7, 14},   {Folha::Endereco8x2, 8, 16},
                 {Folha::Endereco10x2, 10, 20}, {Folha::Pendular, 8, 32}};
    for (const auto& c : casos) {
        const FolhaEtiquetas& f = reports::folha(c.folha);
        EXPECT_EQ(f.etiquetasPorColuna(), c.porColuna) << f.nome.toStdString();
        EXPECT_EQ(f.etiquetasPorFolha(), c.porFolha) << f.nome.toStdString();
    }
    // Down the first column, then the next; the next sheet starts over.
    const FolhaEtiquetas& nome = reports::folha(Folha::NomeServidor);
    EXPECT_EQ(nome.retanguloEtiqueta(0), QRectF(4, 13, 101, 25.4));
    EXPECT_EQ(nome.retanguloEtiqueta(9), QRectF(4, 13 + 9 * 25.4, 101, 25.4));
    EXPECT_EQ(nome.retanguloEtiqueta(10), QRectF(111, 13, 101, 25.4));
    EXPECT_EQ(nome.retanguloEtiqueta(20), nome.retanguloEtiqueta(0));
    EXPECT_EQ(nome.paginaDaEtiqueta(20), 1);
}

TEST_F(Etiquetas, NomeEPastaCaemCadaUmNaSuaEtiquetaEmOrdemDeNome) {
    reports::TFormEtqNomeServidores nome(contexto());
    nome.show();
    EXPECT_EQ(nome.windowTitle(), QStringLiteral("ETIQUETAS COM NOME DOS SERVIDORES"));
    EXPECT_FALSE(nome.comboOrdem().isVisibleTo(&nome));
    const QString pdfNome = imprimir(nome, QStringLiteral("nomes.pdf"));
    const QStringList nomesNome = nomes(nome);
    ASSERT_GT(nomesNome.size(), 20);  // more than one sheet
    ASSERT_TRUE(nome.ultimoComando());
    EXPECT_TRUE(nome.ultimoComando()->sql.contains(QStringLiteral(" ORDER BY ")));
    verificarFolha(pdfNome, reports::folha(Folha::NomeServidor), nomesNome, QStringLiteral("nome"));

    reports::TFormEtiquetaPasta pasta(contexto());
    pasta.show();
    EXPECT_EQ(pasta.windowTitle(), QStringLiteral("ETIQUETAS PARA PASTAS COM NOME DOS SERVIDORES"));
    const QString pdfPasta = imprimir(pasta, QStringLiteral("pastas.pdf"));
    verificarFolha(pdfPasta, reports::folha(Folha::Pasta), nomes(pasta), QStringLiteral("pasta"));
    EXPECT_EQ(nomes(pasta), nomesNome);
}

TEST_F(Etiquetas, MalaDiretaNasTresFolhasComEnderecoNaEtiqueta) {
    reports::TFormEtqMalaDireta janela(contexto());
    janela.show();
    EXPECT_EQ(janela.tipoEtiqueta().checkedId(), reports::TFormEtqMalaDireta::Etiqueta8x2);
    const struct {
        reports::TFormEtqMalaDireta::TipoEtiqueta tipo;
        Folha folha;
        double larguraPapel, alturaPapel;
    } casos[] = {{reports::TFormEtqMalaDireta::Etiqueta7x2, Folha::Endereco7x2, 215.9, 279.4},
                 {reports::TFormEtqMalaDireta::Etiqueta8x2, Folha::Endereco8x2, 210, 297},
                 {reports::TFormEtqMalaDireta::Etiqueta10x2, Folha::Endereco10x2, 210, 297}};
    for (const auto& c : casos) {
        janela.escolherTipo(c.tipo);
        const QString pdf = imprimir(janela, QStringLiteral("mala-%1.pdf").arg(int(c.tipo)));
        const FolhaEtiquetas& folha = reports::folha(c.folha);
        verificarFolha(pdf, folha, nomes(janela), folha.nome);
        std::vector<PaginaPdf> paginas;
        const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
        EXPECT_NEAR(paginas.at(0).largura, c.larguraPapel, 0.4) << folha.nome.toStdString();
        EXPECT_NEAR(paginas.at(0).altura, c.alturaPapel, 0.4) << folha.nome.toStdString();
        // The head's caption does not print; the first label's city does,
        // on the label's fourth line.
        EXPECT_TRUE(relatorio::teste::encontrar(palavras, QStringLiteral("impressão")).empty());
        janela.Query.primeiro();
        const QString cep = janela.Query.valor(QStringLiteral("CEP")).toString();
        const auto ceps = relatorio::teste::encontrar(palavras, cep);
        ASSERT_FALSE(ceps.empty()) << cep.toStdString();
        EXPECT_TRUE(dentro(ceps.front(), folha.retanguloEtiqueta(0)));
    }
}

TEST_F(Etiquetas, MalaDiretaFiltraPeloMesDeNascimentoNaImpressaoENaExportacao) {
    reports::TFormEtqMalaDireta janela(contexto());
    janela.show();
    const auto mesesDasLinhas = [&] {
        QSet<int> meses;
        db::Dataset& q = janela.Query;
        for (q.primeiro(); !q.noFim(); q.proximo())
            meses << conexao()
                         .valor(QStringLiteral("SELECT MESNASC FROM VORK_VW_SERVIDORES_COM_PENS "
                                               "WHERE NUMMATRIC = :M"),
                                {{"M", q.valor(QStringLiteral("NUMMATRIC"))}})
                         .toInt();
        return meses;
    };
    janela.mesInicial().setValue(3);
    janela.mesFinal().setValue(5);
    imprimir(janela, QStringLiteral("marco-maio.pdf"));
    const QSet<int> meses = mesesDasLinhas();
    EXPECT_FALSE(meses.isEmpty());
    for (int m : meses) EXPECT_TRUE(m >= 3 && m <= 5) << m;
    const int filtradas = janela.Query.contagem();

    // Exported with another sheet chosen: the same filtered rows.
    janela.escolherTipo(reports::TFormEtqMalaDireta::Etiqueta10x2);
    QTest::mouseClick(&janela.botaoExportar(), Qt::LeftButton);
    EXPECT_EQ(exportacao.vezes, 1);
    EXPECT_EQ(exportacao.linhas.size(), filtradas);

    // Either month 0: no month condition, also after a run that used them.
    for (auto [inicial, final] : {std::pair{0, 5}, std::pair{3, 0}}) {
        janela.mesInicial().setValue(inicial);
        janela.mesFinal().setValue(final);
        imprimir(janela, QStringLiteral("todos.pdf"));
        EXPECT_FALSE(janela.ultimoComando()->sql.contains(QStringLiteral("MESNASC")));
        EXPECT_GT(janela.Query.contagem(), filtradas);
    }

    // A first month after the last is refused before anything runs.
    janela.mesInicial().setValue(5);
    janela.mesFinal().setValue(3);
    const int previas = previasAbertas();
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{QStringLiteral("O Mês Inicial não pode ser maior que o Mês Final!")});
    EXPECT_EQ(previasAbertas(), previas);
    EXPECT_FALSE(janela.ultimoComando()->sql.contains(QStringLiteral("MESNASC")));
}

TEST_F(Etiquetas, BotaoExcluirNomeSelecionadoRemoveComoF9) {
    reports::TFormEtqMalaDireta janela(contexto());
    janela.show();
    janela.paginasNome().setCurrentIndex(1);
    QStringList escolhidos;
    for (int i = 1; i <= 3; ++i) {
        janela.nomeIndividual().setCurrentIndex(i);
        escolhidos << janela.nomeIndividual().texto();
        janela.acrescentarNome();
    }
    QTableWidget& lista = janela.listaNomes();
    ASSERT_EQ(lista.rowCount(), 3);
    lista.selectRow(1);
    auto botoes = janela.findChildren<QToolButton*>();
    QToolButton* excluir = nullptr;
    for (QToolButton* b : botoes)
        if (b->toolTip() == QStringLiteral("Excluir o nome selecionado abaixo <F9>")) excluir = b;
    ASSERT_TRUE(excluir);
    QTest::mouseClick(excluir, Qt::LeftButton);
    ASSERT_EQ(lista.rowCount(), 2);
    EXPECT_EQ(lista.item(0, 1)->text(), escolhidos.at(0));
    EXPECT_EQ(lista.item(1, 1)->text(), escolhidos.at(2));
}

class Pendular : public Etiquetas {
protected:
    void SetUp() override {
        Etiquetas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        janela = std::make_unique<reports::TFrmRelEtqPendular>(contexto());
        janela->show();
    }
    void TearDown() override {
        janela.reset();
        Etiquetas::TearDown();
    }
    std::unique_ptr<reports::TFrmRelEtqPendular> janela;
};

double mm(double unidades) {
    return relatorio::Unidades::mmDePixels96(unidades);
}

TEST_F(Pendular, TiposPreenchemOsValores) {
    const struct {
        reports::TFrmRelEtqPendular::Fornecedor tipo;
        const char* valores[5];  // left, line 1, 2, 3, top margin
    } casos[] = {{reports::TFrmRelEtqPendular::Outro, {"0", "24", "59", "83", "18"}},
                 {reports::TFrmRelEtqPendular::Telos, {"2", "24", "83", "100", "0"}}};
    for (const auto& c : casos) {
        janela->rgFornecedor().button(c.tipo)->click();
        const QLineEdit* caixas[] = {&janela->edValorLeft(), &janela->edValorTop1Linha(),
                                     &janela->edValorTop2Linha(), &janela->edValorTop3Linha(),
                                     &janela->edMargemSup()};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(caixas[i]->text(), QString::fromLatin1(c.valores[i])) << i;
    }
    // Only the minus sign and digits can be typed.
    janela->edValorLeft().clear();
    QTest::keyClicks(&janela->edValorLeft(), QStringLiteral("-1a2 "));
    EXPECT_EQ(janela->edValorLeft().text(), QStringLiteral("-12"));
}

TEST_F(Pendular, ValorInvalidoAvisaFocaACaixaENaoAbrePrevia) {
    struct Caso {
        QLineEdit* caixa;
        const char* mensagem;
    };
    const Caso casos[] = {
        {&janela->edValorLeft(), "Posição esquerda dos nomes inválida!"},
        {&janela->edValorTop1Linha(), "Valor altura 1ª linha inválida!"},
        {&janela->edValorTop2Linha(), "Valor altura 2ª linha inválida!"},
        {&janela->edValorTop3Linha(), "Valor altura 3ª linha inválida!"},
        {&janela->edMargemSup(), "Tamanho margem superior inválida!"},
    };
    janela->activateWindow();
    for (const Caso& c : casos) {
        janela->escolherFornecedor(reports::TFrmRelEtqPendular::Telos);
        c.caixa->setText(QStringLiteral("-"));
        dialogos.limpar();
        QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
        EXPECT_EQ(dialogos.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(janela->focusWidget(), c.caixa) << c.mensagem;
    }
    EXPECT_EQ(previasAbertas(), 0);
}

TEST_F(Pendular, PosicoesMudamAoLongoDaFolhaEA33aVoltaAoInicio) {
    janela->escolherFornecedor(reports::TFrmRelEtqPendular::Outro);  // top margin 18 mm
    const QString pdf = imprimir(*janela, QStringLiteral("pendular.pdf"));
    const QStringList nomesLinhas = nomes(*janela);
    ASSERT_GT(nomesLinhas.size(), 33);
    const FolhaEtiquetas& folha = reports::folha(Folha::Pendular);
    const auto palavras = relatorio::teste::palavrasPdf(pdf);
    for (int i = 0; i < 40 && i < nomesLinhas.size(); ++i) {
        const int c = i % 32 + 1;
        const double coluna = c <= 8 ? 5 : c <= 24 ? 0 : -3;
        const double d = (c - 1) % 8 >= 5 ? 8 : 3;
        const int linha = i % 8, col = (i % 32) / 8;
        const double esquerda = folha.colunas.at(col) + mm(8 + 0 + coluna);
        const double topoEtiqueta = 18 + linha * folha.alturaEtiqueta;
        const double topos[] = {topoEtiqueta + mm(24 + d), topoEtiqueta + mm(83 + d)};
        const QString palavra = primeiraPalavra(nomesLinhas.at(i));
        for (double topo : topos) {
            bool achou = false;
            for (const PalavraPdf& p : relatorio::teste::encontrar(palavras, palavra))
                achou = achou || (p.pagina == i / 32 && std::abs(p.esquerda - esquerda) < 0.6 &&
                                  std::abs(p.topo - topo) < 1.0);
            EXPECT_TRUE(achou) << "label " << i + 1 << " " << palavra.toStdString() << " at "
                               << esquerda << ", " << topo;
        }
    }
    EXPECT_EQ(previasAbertas(), 1);

    // The same run again gives the same layout (the counter starts over).
    const QString outra = imprimir(*janela, QStringLiteral("pendular2.pdf"));
    EXPECT_EQ(relatorio::teste::textoPdf(outra), relatorio::teste::textoPdf(pdf));
}

TEST_F(Pendular, SemServidoresAvisaEAbrePreviaVaziaExportarAbreAsDuas) {
    janela->admissaoInicial().setText(QStringLiteral("01/01/2090"));
    const QString pdf = imprimir(*janela, QStringLiteral("vazio.pdf"));
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES")});
    EXPECT_EQ(previasAbertas(), 1);
    EXPECT_TRUE(relatorio::teste::textoPdf(pdf).trimmed().isEmpty());

    janela->admissaoInicial().clear();
    salvarProximaPrevia(arquivo(QStringLiteral("exportado.pdf")));
    QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
    EXPECT_EQ(exportacao.vezes, 1);
    EXPECT_EQ(previasAbertas(), 2);

    // The filter stops (no chosen names): nothing else happens.
    janela->paginasNome().setCurrentIndex(1);
    QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(previasAbertas(), 2);
    EXPECT_TRUE(dialogos.textos().contains(QStringLiteral("Infome os nomes dos servidores.")));
}

TEST_F(Pendular, NomeCurtoELongoNasCaixasDeLetras) {
    reports::RelatorioEtiquetaPendular& r = janela->relatorioPendular();
    r.defineLayout({});
    r.relatorio().aoIniciar()();
    const struct {
        QString nome;
        QString letras;  // boxes 1 to 12
    } casos[] = {
        {QStringLiteral("PAULO"), QStringLiteral("PAULO")},
        {QStringLiteral("MARIA APARECIDA DOS SANTOS SILVA"), QStringLiteral("MARIA APAREC")},
        {QString(), QString()}};
    for (const auto& c : casos) {
        relatorio::FonteDadosMemoria fonte({QStringLiteral("NOME")});
        fonte.adicionarLinha({c.nome});
        fonte.primeiro();
        const relatorio::Linha linha = relatorio::Linha::capturar(fonte);
        relatorio::EventoBanda evento{r.relatorio().detalhe(), linha, true};
        r.relatorio().detalhe().antesImprimir()(evento);
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(r.caixa(i).texto(), c.letras.mid(i - 1, 1)) << c.nome.toStdString() << i;
        EXPECT_TRUE(r.caixa(13).texto().isEmpty());
    }
}

}  // namespace
}  // namespace rh::teste
