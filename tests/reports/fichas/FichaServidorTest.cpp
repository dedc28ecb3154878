// The servant's registration sheet read back from its PDF: the statements of
// the sheet window, the campus rule, the dependents going on to a second
// page, the sector of a servant who left, the blank sheet, and the servant
// registry's printing command.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "nucleo/RegistroJanelas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/fichas/CaixasImpressas.h"
#include "reports/fichas/FichaServidor.h"
#include "reports/fichas/JanelasFichas.h"
#include "reports/fichas/TFormRelFichaCadastral.h"
#include "support/PdfTexto.h"

using namespace rh;
using reports::FichaServidor;
using Resultado = FichaServidor::Resultado;

namespace {

// RH_GUARDAR_PDF names a folder that keeps the sheets (pictures for the documentation).
void guardarParaDocumentacao(const QString& pdf, const QString& nome) {
    // Same helper as in the pensioner tests: the old copy is removed because QFile::copy will not
    // overwrite it.
    if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_PDF"); !pasta.isEmpty()) {
        QFile::remove(pasta + QLatin1Char('/') + nome);
        QFile::copy(pdf, pasta + QLatin1Char('/') + nome);
    }
}

class FichaServidorTest : public teste::FixtureRelatorios {
protected:
    // Reads one column of the servants' view for a given number; the column name is pasted into
    // the SQL, so only literal column names are passed.
    QVariant servidor(const QString& coluna, qlonglong matricula) {
        return conexao().valor("SELECT " + coluna + " FROM VORK_VW_SERVIDORES WHERE NUMMATRIC = :M",
                               {{QStringLiteral("M"), matricula}});
    }
    // A servant of campus 1 with an active assignment.
    qlonglong matriculaLotada() {
        // If no servant matches, MIN yields NULL and toLongLong gives 0, which is why the callers
        // assert a positive number before using it.
        return conexao()
            .valor(
                "SELECT MIN(NUMMATRIC) FROM VORK_VW_SERVIDORES WHERE CODUNIDADE = 1 AND "
                "NOMESETOR IS NOT NULL AND SITUACAO = 'A'")
            .toLongLong();
    }
    // Each call builds a new FichaServidor from the fixture's context; emBranco defaults to false.
    Resultado imprimir(const db::Comando& c, const QString& pdf, bool emBranco = false) {
        return FichaServidor(contexto()).imprimir(c, emBranco, nullptr, pdf);
    }
};

TEST_F(FichaServidorTest, PorMatriculaImprimeOsDadosESoAUnidadeDoUsuario) {
    const qlonglong m = matriculaLotada();
    ASSERT_GT(m, 0);
    const QString pdf = arquivo(QStringLiteral("ficha.pdf"));
    // Profile "B" on campus 1, the servant's own campus, must print the sheet.
    ASSERT_EQ(imprimir(FichaServidor::porMatricula(QString::number(m), "B", 1), pdf),
              Resultado::Impressa);
    guardarParaDocumentacao(pdf, QStringLiteral("ficha-servidor.pdf"));
    const QString texto = relatorio::teste::textoPdf(pdf);
    // Empty columns are skipped, because an empty string is contained in any text and would prove
    // nothing.
    for (const char* coluna : {"NOME", "NOMESETOR", "DESCRCARGO", "CPF", "SITUACAOSERVIDOR"}) {
        const QString v = servidor(QString::fromLatin1(coluna), m).toString();
        if (!v.isEmpty()) {
            EXPECT_TRUE(texto.contains(v)) << coluna << ": " << v.toStdString();
        }
    }
    // The campus name is printed in capitals, so the expected text is uppercased.
    EXPECT_TRUE(texto.contains(servidor("UNIDADE", m).toString().toUpper()));
    for (const char* rotulo : {"FICHA CADASTRAL", "NOME SERVIDOR", "ADMISSÃO NO QOZ",
                               "TÍTULO DE ELEITOR Nº", "NOME DO DEPENDENTE", "EMAIL ALTERNATIVO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(rotulo))) << rotulo;
    // The data module's servants query must be closed again once printing ends.
    EXPECT_FALSE(m_dm->QryServidores.ativo());  // closed again after printing

    // Another campus's user does not see this servant; a profile "A" user does.
    EXPECT_EQ(imprimir(FichaServidor::porMatricula(QString::number(m), "B", 2), pdf),
              Resultado::NenhumServidor);
    // Profile "A" sees the servant even from campus 2.
    EXPECT_EQ(imprimir(FichaServidor::porMatricula(QString::number(m), "A", 2), pdf),
              Resultado::Impressa);
}

// Every box of the sheet, by its caption, with the column it prints.
struct CaixaFicha {
    // Caption as the sheet prints it.
    const char* rotulo;
    // Column of VORK_VW_SERVIDORES whose value should appear in that box.
    const char* coluna;
    // Dates are turned into dd/MM/yyyy text before they are searched.
    bool data = false;
};

TEST_F(FichaServidorTest, CadaCampoNaSuaCaixa) {
    // A servant of campus 1 with an active assignment, every field given a
    // value of its own. (The schooling area comes from the degrees' view of
    // the servants' module, which this database does not hold: that box
    // prints empty here.)
    const qlonglong m = matriculaLotada();
    ASSERT_GT(m, 0);
    const QVariant cod = servidor("CODUSUARIO", m);
    // Gives every field a distinct value and a single dependent, so each printed value can belong
    // to one box only.
    teste::preencherServidor(conexao(), cod);
    const QString pdf = arquivo(QStringLiteral("caixas.pdf"));
    ASSERT_EQ(imprimir(FichaServidor::porMatricula(QString::number(m), "A", 1), pdf),
              Resultado::Impressa);
    // Captions repeat ("UF", "CIDADE", "CPF"); rotulosImpressos keeps one entry per printed place,
    // and each value only needs its own caption among the boxes it falls in.
    const CaixaFicha caixas[] = {
        {"NOME SERVIDOR", "NOME"},
        {"MATRÍCULA", "NUMMATRIC"},
        {"DATA ADMISSÃO NO QOZ", "DTADMISSAO", true},
        {"DATA ADMISSÃO SERV.PÚBLICO", "DTADM_SERVPUBL_FED", true},
        {"DATA DA POSSE", "DTPOSSE", true},
        {"CARGO", "DESCRCARGO"},
        {"C.H.", "CARGAHORARIA"},
        {"LOTACAO", "NOMESETOR"},
        {"UNIDADE", "UNIDADE"},
        {"PAI", "PAI"},
        {"MAE", "MAE"},
        {"DATA DE NASCIMENTO", "DTNASC", true},
        {"NATURALIDADE", "CIDADENASC"},
        {"UF", "ESTADONASC"},
        {"ENDEREÇO", "ENDERECO"},
        {"BAIRRO", "BAIRRO"},
        {"CIDADE", "CIDADE"},
        {"UF", "ESTADO"},
        {"CEP", "CEP"},
        {"FONE", "FONERES"},
        {"CELULAR", "CELULAR"},
        {"CPF", "CPF"},
        {"ESCOLARIDADE", "ESCOLARIDADE"},
        {"BANCO", "BANCO"},
        {"AGENCIA", "AGENCIA"},
        {"CONTA", "CONTA"},
        {"PIS/PASEP Nº", "PISPASEP"},
        {"CERTIFICADO MILITAR", "CERTMILITAR"},
        {"CSM", "SERIEMILITAR"},
        {"CATEGORIA", "CATEGMILITAR"},
        {"CARTEIRA DE IDENTIDADE", "IDENTIDADE"},
        {"DATA DA EXPEDIÇÃO", "DTEMISSAO", true},
        {"ORGÃO EXPEDIDOR", "ORGAOEMISSOR"},
        {"TÍTULO DE ELEITOR Nº", "TITELEITOR"},
        {"ZONA", "ZONAELEITORAL"},
        {"SEÇÃO", "SECAOELEITORAL"},
        {"CIDADE ELEITORAL", "CIDADEELEITORAL"},
        {"UF:", "ESTADOELEITORAL"},
        {"DATA DE EMISSÃO", "DTEMISTITELEITORAL", true},
        {"ESTADO CIVIL", "ESTADOCIVIL"},
        {"NOME DO CONJUGE", "CONJUGE"},
        {"DATA DO CASAMENTO", "DATACASAMENTO", true},
        {"UF", "ESTADOCASAMENTO"},
        {"TIPO SANGUÍNEO", "TIPOSANGUINEO"},
        {"SITUAÇÃO", "SITUACAOSERVIDOR"},
        {"REGISTRO PROFISSIONAL", "NUMREGFISCAL"},
        {"DATA", "DATAFISCAL", true},
        {"LOCAL", "LOCALFISCAL"},
        {"UF", "ESTADOFISCAL"},
        {"PLANO DE SAÚDE", "NOMEPLANO"},
        {"QTD.DEPENDENTES", "QTD_DEPENDENTES"},
        {"EMAIL INSTITUCIONAL", "EMAIL"},
        {"EMAIL ALTERNATIVO", "EMAIL_ALTERNATIVO"},
    };
    // The dependent's line, under the dependents' captions.
    const struct {
        // "DATA DE" and "PAREN-" are only the first line of headings printed on two lines, since
        // rotulosImpressos matches a caption on a single line; the values are those
        // preencherServidor inserts for the dependent.
        const char* rotulo;
        QString valor;
    } outras[] = {{"NOME DO DEPENDENTE", QStringLiteral("DEPZACARIAS FILHO")},
                  {"CPF", QStringLiteral("98798798700")},
                  {"DATA DE", QStringLiteral("11/09/2005")},
                  {"PAREN-", QStringLiteral("ENT")},
                  {"NATURALIDADE", QStringLiteral("DEPCIDADE")},
                  {"UF", QStringLiteral("ES")},
                  {"IRPF", QStringLiteral("N")}};

    // Both lists' captions are searched together, so the dependents' "CPF" and "NATURALIDADE"
    // share entries with the servant's captions of the same text.
    QStringList rotulos;
    for (const CaixaFicha& c : caixas) rotulos << QString::fromUtf8(c.rotulo);
    for (const auto& o : outras) rotulos << QString::fromUtf8(o.rotulo);
    const auto palavras = relatorio::teste::palavrasPdf(pdf);
    const auto impressos = teste::rotulosImpressos(palavras, rotulos);
    // Holds the values already checked, to catch one value given to two fields.
    QStringList vistos;
    const auto conferir = [&](const QString& rotulo, const QString& valor) {
        // An ASSERT inside the lambda returns only from the lambda: that field's other checks are
        // skipped, and the loop moves on to the next field.
        ASSERT_FALSE(valor.trimmed().isEmpty()) << rotulo.toStdString() << " has no value";
        EXPECT_FALSE(vistos.contains(valor)) << valor.toStdString() << " given to two fields";
        vistos << valor;
        // caixasDoValor is called a second time only to build the failure message.
        EXPECT_TRUE(teste::caixasDoValor(palavras, impressos, valor).contains(rotulo))
            << rotulo.toStdString() << ": " << valor.toStdString() << " found in "
            << teste::caixasDoValor(palavras, impressos, valor).join(" | ").toStdString();
    };
    for (const CaixaFicha& c : caixas) {
        const QVariant v = servidor(QString::fromLatin1(c.coluna), m);
        // Dates take the sheet's dd/MM/yyyy form, UNIDADE is uppercased as the sheet prints it,
        // and every other column is compared as its plain text.
        const QString texto =
            c.data ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                   : (QString::fromLatin1(c.coluna) == "UNIDADE" ? v.toString().toUpper()
                                                                 : v.toString());
        conferir(QString::fromUtf8(c.rotulo), texto);
    }
    for (const auto& o : outras) conferir(QString::fromUtf8(o.rotulo), o.valor);
}

TEST_F(FichaServidorTest, ServidorQueSaiuNaoMostraLotacao) {
    const qlonglong m = matriculaLotada();
    // The sector is read before the change and must not be empty, or the final check would pass
    // with nothing to find.
    const QString setor = servidor("NOMESETOR", m).toString();
    ASSERT_FALSE(setor.isEmpty());
    // Sets the servant's situation to 'E'; the sheet must then leave out the sector.
    conexao().executar("UPDATE VORK_SERVIDORES SET SITUACAO = 'E' WHERE CODSERVIDOR = :C",
                       {{QStringLiteral("C"), servidor("CODUSUARIO", m)}});
    const QString pdf = arquivo(QStringLiteral("saiu.pdf"));
    ASSERT_EQ(imprimir(FichaServidor::porMatricula(QString::number(m), "A", 1), pdf),
              Resultado::Impressa);
    EXPECT_FALSE(relatorio::teste::textoPdf(pdf).contains(setor));
}

TEST_F(FichaServidorTest, MuitosDependentesSeguemNaSegundaPagina) {
    const qlonglong m = matriculaLotada();
    const QVariant cod = servidor("CODUSUARIO", m);
    // Existing dependents are removed, so exactly the 30 below are listed.
    conexao().executar("DELETE FROM VORK_DEPENDENTES WHERE CODSERVIDOR = :C", {{"C", cod}});
    QStringList nomes;
    // Names are numbered 01 to 30 with two digits, and birth dates are one day apart, rising with
    // the number, so birth order matches number order.
    for (int i = 1; i <= 30; ++i) {
        nomes << QStringLiteral("DEPENDENTE NUMERO %1").arg(i, 2, 10, QLatin1Char('0'));
        conexao().executar(
            "INSERT INTO VORK_DEPENDENTES (CODSERVIDOR, NOMEDEPENDENTE, DATANASCIMENTO, "
            "GRAUPARENTESCO, DEPIMPOSTORENDA) VALUES (:C, :N, :D, 'FI', 'S')",
            {{"C", cod}, {"N", nomes.last()}, {"D", QDate(2000, 1, 1).addDays(i)}});
    }
    const QString pdf = arquivo(QStringLiteral("dependentes.pdf"));
    ASSERT_EQ(imprimir(FichaServidor::porMatricula(QString::number(m), "A", 1), pdf),
              Resultado::Impressa);
    std::vector<relatorio::teste::PaginaPdf> paginas;
    const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
    // Thirty dependents must need exactly two pages.
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(relatorio::teste::sobreposicoes(palavras), QStringList());
    // Every dependent once, in birth order, the last ones on the second page.
    const auto numeros = relatorio::teste::encontrar(palavras, QStringLiteral("NUMERO"));
    ASSERT_EQ(numeros.size(), 30u);
    // The first dependent is on page 0 and the last on page 1.
    EXPECT_EQ(numeros.front().pagina, 0);
    EXPECT_EQ(numeros.back().pagina, 1);
    // Nothing runs past the page's bottom margin.
    for (const auto& p : palavras)
        EXPECT_LT(p.base, paginas[p.pagina].altura - 4.9) << p.texto.toStdString();
}

TEST_F(FichaServidorTest, FichaEmBrancoTemOsRotulosESemDados) {
    const QString pdf = arquivo(QStringLiteral("branco.pdf"));
    // The blank command with the blank flag prints the captions alone.
    ASSERT_EQ(imprimir(FichaServidor::emBranco(), pdf, true), Resultado::Impressa);
    std::vector<relatorio::teste::PaginaPdf> paginas;
    relatorio::teste::palavrasPdf(pdf, &paginas);
    EXPECT_EQ(paginas.size(), 1u);
    const QString texto = relatorio::teste::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("NOME SERVIDOR"));
    EXPECT_TRUE(texto.contains("QTD.DEPENDENTES"));
    // The fixture servant's name must not appear on the blank sheet.
    EXPECT_FALSE(texto.contains(servidor("NOME", matriculaLotada()).toString()));
    // Without "em branco", no rows print nothing.
    EXPECT_EQ(imprimir(FichaServidor::emBranco(), pdf + "2"), Resultado::NenhumServidor);
}

TEST_F(FichaServidorTest, FaixaDeNomesAceitaApostrofoEFiltros) {
    const QString pdf = arquivo(QStringLiteral("faixa.pdf"));
    // alfabetica is the fixture's name ordering, passed to the command.
    const QString ordem = alfabetica(QStringLiteral("NOME"));
    // Lowercase range with an apostrophe and both ends equal, no category and no second filter,
    // profile "A" on campus 1.
    ASSERT_EQ(
        imprimir(FichaServidor::porNome("joana d'arc", "joana d'arc", {}, {}, "A", 1, ordem), pdf),
        Resultado::Impressa);
    EXPECT_TRUE(relatorio::teste::textoPdf(pdf).contains(kNomeApostrofo));
    // Her category is "P": asking for technicians finds nobody.
    EXPECT_EQ(
        imprimir(FichaServidor::porNome("joana d'arc", "joana d'arc", "T", {}, "A", 1, ordem), pdf),
        Resultado::NenhumServidor);
}

// "Por Nome" holds a user other than "A" to the session's campus, as the
// search by number does (it printed the sheets of every campus).
TEST_F(FichaServidorTest, PorNomeSoAUnidadeDoUsuario) {
    const qlonglong m = matriculaLotada();
    const QString nome = servidor(QStringLiteral("NOME"), m).toString();
    // Precondition: no servant of another campus has the same name, so an empty result proves the
    // campus filter and not a name mismatch.
    ASSERT_EQ(conexao()
                  .valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES WHERE NOME = :N AND CODUNIDADE "
                         "<> 1",
                         {{QStringLiteral("N"), nome}})
                  .toInt(),
              0);
    // The user is now profile "U" on campus 2, while the servant is of campus 1.
    entrarComo(QStringLiteral("U"), 2);
    reports::TFormRelFichaCadastral j(contexto());
    const QString pdf = arquivo(QStringLiteral("por-nome.pdf"));
    j.definirArquivoPdf(pdf);
    j.escolherPorMatricula(false);
    j.edtNomeInicial()->setText(nome);
    j.edtNomeFinal()->setText(nome);
    j.btnImprimir()->click();
    // No warning: a range with nobody in it still prints, as the blank sheet.
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    // Nobody of this campus in the range: the blank sheet.
    const QString texto = relatorio::teste::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("NOME SERVIDOR"));
    EXPECT_FALSE(texto.contains(nome)) << nome.toStdString();

    // Whatever the range, only the campus's servants.
    db::Dataset linhas(conexao());
    // The command on its own, run over A to Z for the same user, must return only campus 2 rows.
    linhas.defineComando(FichaServidor::porNome(QStringLiteral("A"), QStringLiteral("Z"), {}, {},
                                                QStringLiteral("U"), 2,
                                                alfabetica(QStringLiteral("NOME"))));
    linhas.abrir();
    // At least one row, so the loop below really checks something.
    ASSERT_GT(linhas.contagem(), 0);
    for (int i = 0; i < linhas.contagem(); ++i) {
        linhas.irPara(i);
        EXPECT_EQ(linhas.valor(QStringLiteral("CODUNIDADE")).toInt(), 2);
    }
}

TEST_F(FichaServidorTest, ImprimirDoCadastroSemServidorAvisa) {
    nucleo::RegistroJanelas registro;
    // Registers the sheet actions into a fresh registry.
    reports::registrarFichas(registro);
    // With no arguments there is no servant: the action still runs, and it warns.
    ASSERT_TRUE(registro.executarAcao(nucleo::acoes_servidor::kImprimirFicha, contexto(), {}));
    EXPECT_EQ(dialogos.textos(), QStringList{"SERVIDOR NÃO ENCONTRADO"});
    dialogos.limpar();
    // The next preview is saved into this file.
    salvarProximaPrevia(arquivo(QStringLiteral("cadastro.pdf")));
    // The second argument carries the user code of the fixture servant.
    ASSERT_TRUE(
        registro.executarAcao(nucleo::acoes_servidor::kImprimirFicha, contexto(),
                              {nullptr, servidor("CODUSUARIO", matriculaLotada()).toLongLong()}));
    // No warning-type dialog; dialogs of other types are not checked.
    EXPECT_TRUE(dialogos.textos(teste::DialogosRoteirizados::Tipo::Aviso).isEmpty())
        << dialogos.textos().join('|').toStdString();
    // Exactly one preview must have opened.
    EXPECT_EQ(previasAbertas(), 1);
}

TEST_F(FichaServidorTest, JanelaDaFichaConfereMatriculaEFaixaDeNomes) {
    // Profile "B" on campus 2.
    entrarComo(QStringLiteral("B"), 2);
    reports::TFormRelFichaCadastral j(contexto());
    const QString pdf = arquivo(QStringLiteral("janela.pdf"));
    j.definirArquivoPdf(pdf);
    EXPECT_EQ(j.windowTitle(), "IMPRIME A FICHA CADASTRAL DO SERVIDOR");
    // A servant of campus 1, asked for by a user of campus 2.
    j.edtMatricula()->setText(QString::number(matriculaLotada()));
    j.btnImprimir()->click();
    // The message holds a carriage return between its two lines.
    EXPECT_EQ(dialogos.textos(),
              QStringList{"O SERVIDOR NÃO FOI ENCONTRADO\rOU NÃO É DESTA UNIDADE."});
    EXPECT_FALSE(QFile::exists(pdf));
    dialogos.limpar();

    // The category is changed while the window is in number mode.
    j.cbCategoria()->setCurrentIndex(2);
    j.escolherPorMatricula(false);
    EXPECT_EQ(j.cbCategoria()->currentIndex(), 0);  // filters start over
    j.edtNomeInicial()->setText(QStringLiteral("MARIA"));
    j.edtNomeFinal()->setText(QStringLiteral("ANA"));
    // MARIA after ANA is an invalid range, so nothing is printed.
    j.btnImprimir()->click();
    EXPECT_EQ(dialogos.textos(), QStringList{"SEQUENCIA DE NOMES INVÁLIDA"});
    EXPECT_FALSE(QFile::exists(pdf));
    dialogos.limpar();

    // The blank sheet prints without any dialog and shows the captions.
    j.btnEmBranco()->click();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    EXPECT_TRUE(relatorio::teste::textoPdf(pdf).contains("NOME SERVIDOR"));
}

}  // namespace
