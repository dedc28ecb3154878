// The pensioner's registration sheet read back from its PDF: every field in
// its box, long values kept inside their box, the missing pensioner.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Conexao.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/fichas/CaixasImpressas.h"
#include "reports/fichas/FichaCadastralPensionista.h"
#include "reports/fichas/FichaPensionista.h"
#include "reports/fichas/TFormRelFichaCadastralPension.h"
#include "support/PdfTexto.h"

using namespace rh;
using relatorio::teste::PalavraPdf;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// RH_GUARDAR_PDF names a folder that keeps the sheets (pictures for the documentation).
void guardarParaDocumentacao(const QString& pdf, const QString& nome) {
    // With the variable unset or empty nothing is copied; the old copy is removed first because
    // QFile::copy does not overwrite an existing file.
    if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_PDF"); !pasta.isEmpty()) {
        QFile::remove(pasta + QLatin1Char('/') + nome);
        QFile::copy(pdf, pasta + QLatin1Char('/') + nome);
    }
}

// Uses the reports fixture for the connection, the context, file paths, the scripted dialogs and
// the configuration texts that the tests below check.
class FichaPensionistaTest : public teste::FixtureRelatorios {
protected:
    // A pensioner with every field filled; returns its code.
    qlonglong inserirCompleto(const QString& nome) {
        // The founder is the lowest user code that is also a servant, and it is renamed so the
        // founder's name on the sheet is a known string.
        const QVariant instituidor = conexao().valor(
            "SELECT MIN(CODUSUARIO) FROM VORK_USUARIOS U JOIN VORK_SERVIDORES S ON "
            "S.CODSERVIDOR = U.CODUSUARIO");
        conexao().executar(
            "UPDATE VORK_USUARIOS SET NOME = 'OSVALDO INSTITUIDOR' WHERE "
            "CODUSUARIO = :C",
            {{"C", instituidor}});
        // The plan's name is kept in m_plano because the sheet prints the name, and the tests look
        // for that name rather than the code.
        const QVariant plano = conexao().valor("SELECT MIN(CODPLANOSAUDE) FROM RECH_PLANOSSAUDE");
        m_plano = conexao()
                      .valor("SELECT NOMEPLANO FROM RECH_PLANOSSAUDE WHERE CODPLANOSAUDE = :P",
                             {{"P", plano}})
                      .toString();
        // Name and dates are bound parameters, so an apostrophe in the name, as in "ZÉLIA
        // D'ÁVILA", needs no escaping in the SQL.
        conexao().executar(
            "INSERT INTO RECH_PENSIONISTAS (CODUSUARIO, NUMMATRIC, NOME, ENDERECO, COMPLEMENTO, "
            "BAIRRO, CIDADE, ESTADO, CEP, FONERES, CELULAR, SEXO, ESTADOCIVIL, DTNASC, CIDADENASC, "
            "ESTADONASC, NACIONALIDADE, IDENTIDADE, DTEMISSAO, ORGAOEMISSOR, CPF, TITELEITOR, "
            "ZONAELEITORAL, SECAOELEITORAL, EMAIL, SITUACAO, DTINIBENEFICIO, DTFINBENEFICIO, "
            "TIPOPENSAO, GRAUPARENTESCO, MOTIVO, CODPLANOSAUDE) VALUES (:U, 6001, :N, 'RUA "
            "ITAPEMA, 45', 'CASA 2', 'VILA NOVA', 'CURITIBA', 'PR', '80000-123', '(41) "
            "3333-4444', '(41) 99999-1111', 'F', 5, :DN, 'PONTA GROSSA', 'SC', 1, 'RG9988776', "
            ":DE, 'SSP/PR', '12345678901', '998877665544', '123', '045', "
            "'zelia@exemplo.org', 'Inativo', :DI, :DF, 'Temporária', 'Filho', 'Maioridade', :P)",
            {{"U", instituidor},
             {"N", nome},
             {"DN", QDate(1961, 3, 7)},
             {"DE", QDate(1980, 4, 9)},
             {"DI", QDate(2015, 6, 20)},
             {"DF", QDate(2024, 1, 31)},
             {"P", plano}});
        // The new row is found again by the number 6001, so each test calls this at most once.
        return conexao()
            .valor("SELECT CODPENSIONISTA FROM RECH_PENSIONISTAS WHERE NUMMATRIC = 6001")
            .toLongLong();
    }
    QString m_plano;
};

// Checks the text only, not positions: every inserted value, several captions, the department
// title, and three captions that must be absent.
TEST_F(FichaPensionistaTest, CadaCampoSaiNaFichaEOsRotulosSemValorFicamDeFora) {
    const qlonglong codigo = inserirCompleto(QStringLiteral("ZÉLIA D'ÁVILA"));
    const QString pdf = arquivo(QStringLiteral("ficha.pdf"));
    ASSERT_TRUE(reports::FichaPensionista(contexto()).imprimir(codigo, nullptr, pdf));
    guardarParaDocumentacao(pdf, QStringLiteral("ficha-pensionista-cadastro.pdf"));
    // The whole sheet comes back as one string, so each check is a substring test that ignores
    // where on the page the value stands.
    const QString texto = relatorio::teste::textoPdf(pdf);
    for (const QString& esperado : {QStringLiteral("FICHA CADASTRAL"),
                                    QStringLiteral("ZÉLIA D'ÁVILA"),
                                    QStringLiteral("6001"),
                                    QStringLiteral("20/06/2015"),
                                    QStringLiteral("Inativo"),
                                    QStringLiteral("Temporária"),
                                    QStringLiteral("Filho"),
                                    QStringLiteral("OSVALDO INSTITUIDOR"),
                                    QStringLiteral("PONTA GROSSA"),
                                    QStringLiteral("SC"),
                                    QStringLiteral("07/03/1961"),
                                    QStringLiteral("RUA ITAPEMA, 45"),
                                    QStringLiteral("VILA NOVA"),
                                    QStringLiteral("CURITIBA"),
                                    QStringLiteral("PR"),
                                    QStringLiteral("80000-123"),
                                    QStringLiteral("(41) 3333-4444"),
                                    QStringLiteral("(41) 99999-1111"),
                                    QStringLiteral("12345678901"),
                                    QStringLiteral("RG9988776"),
                                    QStringLiteral("09/04/1980"),
                                    QStringLiteral("SSP/PR"),
                                    QStringLiteral("998877665544"),
                                    QStringLiteral("045"),
                                    QStringLiteral("zelia@exemplo.org"),
                                    QStringLiteral("31/01/2024"),
                                    QStringLiteral("Maioridade"),
                                    m_plano,
                                    QStringLiteral("VIUVO"),
                                    QStringLiteral("BAIRRO:"),
                                    QStringLiteral("PLANO DE SAÚDE"),
                                    m_config.textos.tituloDepartamento})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
    // The table keeps no mother's name nor voter card issue date, and the
    // district is not a sector.
    for (const char* ausente : {"MÃE:", "DATA DE EMISSÃO:", "SETOR:"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
}

TEST_F(FichaPensionistaTest, ValoresLongosFicamDentroDaSuaCaixa) {
    // As long as the column allows, in wide capitals.
    const QString longo =
        QStringLiteral("MAXIMILIANO WAGNER MÜLLER WOLFF MONTEMOR VASCONCELOS MOURÃO");
    // The long value goes in as the pensioner's name.
    const qlonglong codigo = inserirCompleto(longo);
    const QString pdf = arquivo(QStringLiteral("longa.pdf"));
    ASSERT_TRUE(reports::FichaPensionista(contexto()).imprimir(codigo, nullptr, pdf));
    std::vector<relatorio::teste::PaginaPdf> paginas;
    const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
    // The long name must not push the sheet onto a second page.
    ASSERT_EQ(paginas.size(), 1u);
    // The caption "MATRÍCULA:" must appear only once, since its top fixes the row and its left
    // edge is the limit the name must stay behind.
    const auto matricula = relatorio::teste::encontrar(palavras, QStringLiteral("MATRÍCULA:"));
    ASSERT_EQ(matricula.size(), 1u);
    // Every word of the long name, on the first row of boxes, ends before
    // the next box starts.
    const double topoLinha = matricula.front().topo;
    // Splitting on single spaces is enough because the literal has exactly one space between
    // words.
    for (const QString& parte : longo.split(' ')) {
        int naLinha = 0;
        for (const PalavraPdf& p : relatorio::teste::encontrar(palavras, parte)) {
            // Only occurrences whose top lies from 0.5 above to 11 below the caption's top count
            // as the first row of boxes; the same word printed elsewhere is skipped.
            if (p.topo < topoLinha - 0.5 || p.topo > topoLinha + 11) continue;
            ++naLinha;
            EXPECT_LT(p.direita, matricula.front().esquerda) << parte.toStdString();
        }
        // Each word must occur at least once in that row, so a word that was dropped or moved off
        // the row fails here instead of passing because nothing was checked.
        EXPECT_GT(naLinha, 0) << parte.toStdString();
    }
    // No two words overlap anywhere on the sheet.
    EXPECT_EQ(relatorio::teste::sobreposicoes(palavras), QStringList());
}

TEST_F(FichaPensionistaTest, PensionistaInexistenteAvisaENaoImprime) {
    const QString pdf = arquivo(QStringLiteral("nada.pdf"));
    // Code 987654 is taken as absent from the fixture, so printing must report failure.
    EXPECT_FALSE(reports::FichaPensionista(contexto()).imprimir(987654, nullptr, pdf));
    // Exactly one dialog, with this text.
    EXPECT_EQ(dialogos.textos(), QStringList{"PENSIONISTA NÃO ENCONTRADO"});
    // No file is written when the pensioner is not found.
    EXPECT_FALSE(QFile::exists(pdf));
}

// Uses the other report class, FichaCadastralPensionista, selected by the number 6001, and checks
// positions box by box instead of bare text.
TEST_F(FichaPensionistaTest, FichaCadastralCadaCampoNaSuaCaixa) {
    inserirCompleto(QStringLiteral("ZÉLIA D'ÁVILA"));
    const QString pdf = arquivo(QStringLiteral("caixas.pdf"));
    ASSERT_TRUE(
        reports::FichaCadastralPensionista(contexto())
            .imprimir(reports::FichaCadastralPensionista::porMatricula(QStringLiteral("6001")),
                      false, nullptr, pdf));
    // Captions are written as the sheet prints them, with or without the colon, because
    // rotulosImpressos compares words exactly.
    const struct {
        const char* rotulo;
        const char* valor;
    } caixas[] = {{"NOME PENSIONISTA:", "ZÉLIA D'ÁVILA"},
                  {"MATRÍCULA", "6001"},
                  {"NATURALIDADE:", "PONTA GROSSA SC"},
                  {"DATA DE NASCIMENTO:", "07/03/1961"},
                  {"ENDEREÇO:", "RUA ITAPEMA, 45"},
                  {"BAIRRO", "VILA NOVA"},
                  {"CIDADE", "CURITIBA"},
                  {"UF:", "PR"},
                  {"CEP", "80000-123"},
                  {"FONE:", "(41) 3333-4444"},
                  {"CELULAR", "(41) 99999-1111"},
                  {"CPF:", "12345678901"},
                  {"CARTEIRA DE IDENTIDADE:", "RG9988776"},
                  {"DATA DA EXPEDIÇÃO:", "09/04/1980"},
                  {"ORIGEM:", "SSP/PR"},
                  {"TÍTULO DE ELEITOR Nº", "998877665544"},
                  {"ZONA:", "123"},
                  {"SEÇÃO:", "045"},
                  {"EST.CIVIL:", "VIUVO"},
                  {"E-MAIL:", "zelia@exemplo.org"}};
    QStringList rotulos;
    for (const auto& c : caixas) rotulos << QString::fromUtf8(c.rotulo);
    const auto palavras = relatorio::teste::palavrasPdf(pdf);
    // Captions are located once, and every value check below reuses them.
    const auto impressos = teste::rotulosImpressos(palavras, rotulos);
    for (const auto& c : caixas) {
        const QStringList onde =
            teste::caixasDoValor(palavras, impressos, QString::fromUtf8(c.valor));
        // A contains check rather than equality: the value's longest word may also be printed
        // somewhere else, as long as one occurrence sits in its own box.
        EXPECT_TRUE(onde.contains(QString::fromUtf8(c.rotulo)))
            << c.rotulo << ": " << c.valor << " found in " << onde.join(" | ").toStdString();
    }
}

TEST_F(FichaPensionistaTest, JanelaDaFichaImprimePorMatriculaFaixaOuEmBranco) {
    reports::TFormRelFichaCadastralPension j(contexto());
    EXPECT_EQ(j.windowTitle(), "IMPRIME A FICHA CADASTRAL DO PENSIONISTA");
    const QString pdf = arquivo(QStringLiteral("janela.pdf"));
    // The window prints into this file, which the later steps read and check for.
    j.definirArquivoPdf(pdf);

    // 5002 is a pensioner of the fixture data, whose name is checked below.
    j.edtMatricula()->setText(QStringLiteral("5002"));
    j.btnImprimir()->click();
    // An empty dialog list means the print went through without any warning.
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    guardarParaDocumentacao(pdf, QStringLiteral("ficha-pensionista.pdf"));
    QString texto = relatorio::teste::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("CARLOS D'ÁVILA PENSIONISTA"));
    EXPECT_TRUE(texto.contains("NOME PENSIONISTA:"));
    EXPECT_TRUE(texto.contains("CERT.NASC."));
    EXPECT_TRUE(texto.contains(m_config.textos.siglaDepartamento));
    EXPECT_FALSE(texto.contains("MÃE:"));
    // Removed so that the existence check after the next print depends on that print alone.
    QFile::remove(pdf);

    // An unknown number gives the warning and writes no file.
    j.edtMatricula()->setText(QStringLiteral("999"));
    j.btnImprimir()->click();
    EXPECT_EQ(dialogos.textos(), QStringList{"PENSIONISTA NÃO ENCONTRADO"});
    EXPECT_FALSE(QFile::exists(pdf));
    // Cleared so the following dialog checks see only their own messages.
    dialogos.limpar();

    // A range of names as typed: one page per pensioner, in name order.
    j.escolherPorMatricula(false);
    j.edtNomeInicial()->setText(QStringLiteral("BEATRIZ"));
    j.edtNomeFinal()->setText(QStringLiteral("CARLOS"));
    j.btnImprimir()->click();
    std::vector<relatorio::teste::PaginaPdf> paginas;
    const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
    // BEATRIZ through CARLOS must give exactly two pensioners, one per page, with BEATRIZ on the
    // first page and CARLOS on the second.
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(relatorio::teste::sobreposicoes(palavras), QStringList());
    EXPECT_EQ(relatorio::teste::encontrar(palavras, QStringLiteral("BEATRIZ")).front().pagina, 0);
    EXPECT_EQ(relatorio::teste::encontrar(palavras, QStringLiteral("CARLOS")).front().pagina, 1);

    // A final name that sorts before the initial one is rejected with a warning.
    j.edtNomeFinal()->setText(QStringLiteral("ALBERTO"));
    j.btnImprimir()->click();
    EXPECT_EQ(dialogos.textos(), QStringList{"SEQUENCIA DE NOMES INVÁLIDA"});
    dialogos.limpar();

    // The blank sheet overwrites the same file: one page, the captions, and none of the range's
    // names.
    j.btnEmBranco()->click();
    // Emptied first, so the count comes only from reading the blank sheet.
    paginas.clear();
    relatorio::teste::palavrasPdf(pdf, &paginas);
    EXPECT_EQ(paginas.size(), 1u);
    texto = relatorio::teste::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("NOME PENSIONISTA:"));
    EXPECT_FALSE(texto.contains("BEATRIZ"));
}

}  // namespace
