// The re-registration forms: the covering letter, the period's checks and
// the printed form of the retired servants, blank or filled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>

#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/fichas/CaixasImpressas.h"
#include "reports/fichas/CamposRecadastramento.h"
#include "reports/fichas/CartaRecadastramento.h"
#include "reports/fichas/TFormRelRecadastramento.h"
#include "reports/fichas/TFormRelRecadastramentoPension.h"
#include "support/PdfTexto.h"

using namespace rh;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Turns the letter's HTML into the plain text a reader sees. Non-breaking spaces (U+00A0) become
// ordinary spaces, so expected strings written with plain spaces still match.
QString textoDe(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText().replace(QChar(0x00A0), QLatin1Char(' '));
}

// Adds no members: m_config, contexto(), dialogos, arquivo(), conexao() and exportacao all come
// from FixtureRelatorios.
class RecadastramentoTest : public teste::FixtureRelatorios {};

TEST_F(RecadastramentoTest, CartaFalaDoAnoDosMesesEDoPeriodo) {
    // Expected text is built from m_config.textos, so the department, state, phones and signatures
    // follow the fixture's configuration rather than literals.
    const auto& t = m_config.textos;
    // The period is first month 1, last month 3, then the start and end dates, and false selects
    // the retirees' letter; the year 2011 in the text is taken from those dates.
    const QString aposentados =
        textoDe(reports::cartaRecadastramento(t, {1, 3, "10/03/2011", "20/04/2011"}, false));
    EXPECT_TRUE(aposentados.startsWith("Prezado(a) Aposentado(a),"));
    // The double space after "meses" is part of the expected text, so the comparison depends on
    // the letter keeping it exactly.
    EXPECT_TRUE(
        aposentados.contains("referente ao ano de 2011, para os aniversariantes dos "
                             "meses  de Janeiro até Março, no período de 10/03/2011 a "
                             "20/04/2011."))
        << aposentados.toStdString();
    EXPECT_TRUE(aposentados.contains("esta " + t.tituloDepartamento));
    EXPECT_TRUE(aposentados.contains(", em " + t.nomeEstado + ", o recadastramento"));
    EXPECT_TRUE(aposentados.contains("pelos números " + t.telefonesDepartamento + "."));
    // The director's name and title sit on consecutive lines; textoDe turns the break between them
    // into "\n".
    EXPECT_TRUE(aposentados.contains(t.diretor + "\n" + t.cargoDiretor));

    const QString pensionistas =
        textoDe(reports::cartaRecadastramento(t, {2, 2, "01/02/2026", "28/02/2026"}, true));
    EXPECT_TRUE(pensionistas.startsWith("Prezado(a) Pensionista,"));
    EXPECT_TRUE(pensionistas.contains(t.cargoDiretora));
    EXPECT_TRUE(pensionistas.contains("meses  de Fevereiro até Fevereiro"));
}

TEST_F(RecadastramentoTest, PeriodoInvalidoAvisaENaoImprime) {
    reports::TFormRelRecadastramento j(contexto());
    j.show();
    const QString pdf = arquivo(QStringLiteral("form.pdf"));
    j.exibicao().defineArquivoPdf(pdf);
    // The month fields are combo indexes and the dates are typed text. The cases are: a first
    // month after the last (2 then 1), an impossible day (31/02), and an end date left as the bare
    // mask.
    const struct {
        int mesInicial, mesFinal;
        const char* inicio;
        const char* fim;
        const char* mensagem;
    } casos[] = {
        {2, 1, "01/03/2026", "31/03/2026", "Período de Aniversário está inválido!"},
        {0, 2, "31/02/2026", "31/03/2026", "Data Inicial do Recadastramento está inválido!"},
        {0, 2, "01/03/2026", "  /  /    ", "Data Final do Recadastramento está inválido!"},
    };
    for (const auto& c : casos) {
        j.periodo().mesInicial()->setCurrentIndex(c.mesInicial);
        j.periodo().mesFinal()->setCurrentIndex(c.mesFinal);
        j.periodo().dataInicial()->setText(c.inicio);
        j.periodo().dataFinal()->setText(c.fim);
        // Printing must stop at validation, leaving exactly one warning whose text names the
        // offending field.
        j.executar(reports::TMasterRelatorio::Destino::Imprimir);
        EXPECT_EQ(dialogos.textos(Tipo::Aviso), QStringList{QString::fromUtf8(c.mensagem)});
        // Clearing the recorded dialogs keeps each case's comparison limited to its own warning.
        dialogos.limpar();
    }
    // None of the three attempts may create the PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(RecadastramentoTest, FormularioUmAposentadoPorPaginaEEmBranco) {
    reports::TFormRelRecadastramento j(contexto());
    j.show();
    const QString pdf = arquivo(QStringLiteral("form.pdf"));
    j.exibicao().defineArquivoPdf(pdf);
    // Indexes 0 and 11 span every month, so the birth month never filters out the chosen servant.
    j.periodo().mesInicial()->setCurrentIndex(0);
    j.periodo().mesFinal()->setCurrentIndex(11);
    j.periodo().dataInicial()->setText("01/03/2026");
    j.periodo().dataFinal()->setText("30/04/2026");
    // Only the servant renamed with an apostrophe.
    j.nomeIndividual().setCurrentIndex(j.nomeIndividual().findText(kNomeApostrofo));
    // Index 1, together with acrescentarNome, limits the print to the names added to the list,
    // here only one.
    j.paginasNome().setCurrentIndex(1);
    j.acrescentarNome();
    j.executar(reports::TMasterRelatorio::Destino::Imprimir);
    EXPECT_TRUE(dialogos.textos(Tipo::Aviso).isEmpty())
        << dialogos.textos().join('|').toStdString();
    std::vector<relatorio::teste::PaginaPdf> paginas;
    // palavrasPdf also fills paginas. An empty result from sobreposicoes means no two printed
    // words overlap.
    EXPECT_EQ(relatorio::teste::sobreposicoes(relatorio::teste::palavrasPdf(pdf, &paginas)),
              QStringList());
    EXPECT_EQ(paginas.size(), 1u);
    // Setting RH_GUARDAR_PDF keeps a copy for inspection by eye. The old copy is removed first
    // because QFile::copy does not overwrite an existing file.
    if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_PDF"); !pasta.isEmpty()) {
        QFile::remove(pasta + "/recadastramento.pdf");
        QFile::copy(pdf, pasta + "/recadastramento.pdf");
    }
    QString texto = relatorio::teste::textoPdf(pdf);
    for (const char* esperado :
         {"Prezado(a) Aposentado(a),", "ano de 2026", "Foto 3x4", "Filiação:",
          "ATUALIZAÇÃO DE ENDEREÇO (Caso se faça necessário):", "ATUALIZAÇÃO DE DEPENDENTES:",
          "Assinatura do aposentado ou Representante Legal", "Em, _______ / _______ / _______."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_TRUE(texto.contains(kNomeApostrofo));
    // The PDF is removed so the blank print below has to write the file again, rather than the
    // check passing on the previous one.
    QFile::remove(pdf);

    // The blank button prints at once to the same path without executar. The blank form still
    // fills one page and shows the captions, but no servant's name.
    j.btnEmBranco()->click();
    paginas.clear();
    relatorio::teste::palavrasPdf(pdf, &paginas);
    EXPECT_EQ(paginas.size(), 1u);
    texto = relatorio::teste::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("Matrícula Siape nº:"));
    EXPECT_FALSE(texto.contains(kNomeApostrofo));
}

TEST_F(RecadastramentoTest, FormularioDoAposentadoCadaCampoNaSuaCaixa) {
    // The servant's code is looked up by matriculation, and preencherServidor fills the record
    // with the values that the caixas table expects.
    const QVariant cod = conexao().valor(
        "SELECT CODUSUARIO FROM VORK_USUARIOS WHERE NUMMATRIC = :M", {{"M", kMatriculaApostrofo}});
    teste::preencherServidor(conexao(), cod);
    reports::TFormRelRecadastramento j(contexto());
    j.show();
    const QString pdf = arquivo(QStringLiteral("caixas.pdf"));
    j.exibicao().defineArquivoPdf(pdf);
    j.periodo().mesInicial()->setCurrentIndex(0);
    j.periodo().mesFinal()->setCurrentIndex(11);
    j.periodo().dataInicial()->setText("01/03/2026");
    j.periodo().dataFinal()->setText("30/04/2026");
    j.nomeIndividual().setCurrentIndex(j.nomeIndividual().findText(kNomeApostrofo));
    j.paginasNome().setCurrentIndex(1);
    j.acrescentarNome();
    j.executar(reports::TMasterRelatorio::Destino::Imprimir);
    ASSERT_TRUE(dialogos.textos(Tipo::Aviso).isEmpty())
        << dialogos.textos().join('|').toStdString();

    // Reads one column of the servant view. The column name is placed into the SQL with arg, and
    // only literal names are passed here. Sex and civil status are read this way so their expected
    // text follows the fixture's data.
    const auto doServidor = [&](const char* coluna) {
        return conexao()
            .valor(QStringLiteral("SELECT %1 FROM VORK_VW_SERVIDORES WHERE CODUSUARIO = :C")
                       .arg(QString::fromLatin1(coluna)),
                   {{"C", cod}})
            .toString();
    };
    const struct {
        const char* rotulo;
        QString valor;
    } caixas[] = {
        {"Nome:", kNomeApostrofo},
        {"Filiação:", QStringLiteral("MAEZULMIRA SOUZA e PAIXAVIER SOUZA")},
        {"Matrícula Siape nº:", QString::number(kMatriculaApostrofo)},
        {"Data de nascimento:", QStringLiteral("06/04/1970")},
        {"Sexo:",
         doServidor("SEXO") == "F" ? QStringLiteral("FEMININO") : QStringLiteral("MASCULINO")},
        {"Estado Civil:", doServidor("ESTADOCIVIL")},
        {"Tipo Sanguíneo:", QStringLiteral("AB+")},
        {"Título de Eleitor nº:", QStringLiteral("TE5566")},
        {"Cidade de Expedição:", QStringLiteral("CIDELEIT")},
        {"Zona:", QStringLiteral("Z12")},
        {"Seção:", QStringLiteral("S34")},
        {"Expedido em:", QStringLiteral("08/06/1988")},
        {"CPF:", QStringLiteral("12312312399")},
        {"Carteira de Identidade nº:", QStringLiteral("RG4455")},
        {"Órgão Expedidor:", QStringLiteral("SSPX")},
        {"Data de expedição:", QStringLiteral("07/05/1990")},
        {"Endereço:", QStringLiteral("RUAUM 10")},
        {"Bairro:", QStringLiteral("BAIRROUM")},
        {"Cidade:", QStringLiteral("CIDADEUM")},
        {"UF:", QStringLiteral("BA")},
        {"CEP:", QStringLiteral("66000-111")},
        {"Telefone(s):", QStringLiteral("91-3333")},
        {"Telefone(s):", QStringLiteral("91-99999")},
        {"Banco nº:", QStringLiteral("237")},
        {"Agência nº:", QStringLiteral("A1234")},
        {"Conta corrente nº:", QStringLiteral("C556677")},
        {"Email no QOZ:", QStringLiteral("inst@qoz.edu.br")},
        {"Email alternativo:", QStringLiteral("alt@correio.br")},
        // The dependent's line, under the dependents' captions.
        {"Nome:", QStringLiteral("DEPZACARIAS FILHO")},
        {"Parentesco:", QStringLiteral("ENT")},
        {"Data de", QStringLiteral("11/09/2005")},
        {"Dependente", QStringLiteral("N")},
    };
    // Captions repeat: "Nome:" appears for the servant and the dependent, and "Telefone(s):" for
    // two numbers. rotulosImpressos locates every printed caption, and caixasDoValor names the
    // captions of the boxes that hold a value.
    QStringList rotulos;
    for (const auto& c : caixas) rotulos << QString::fromUtf8(c.rotulo);
    const auto palavras = relatorio::teste::palavrasPdf(pdf);
    const auto impressos = teste::rotulosImpressos(palavras, rotulos);
    for (const auto& c : caixas) {
        // An empty expected value, for example a view column that came back null, would make the
        // box check meaningless, so the test stops there.
        ASSERT_FALSE(c.valor.isEmpty()) << c.rotulo;
        const QStringList onde = teste::caixasDoValor(palavras, impressos, c.valor);
        // The check passes when any box holding the value has the expected caption, so a value
        // printed in several places still passes.
        EXPECT_TRUE(onde.contains(QString::fromUtf8(c.rotulo)))
            << c.rotulo << ": " << c.valor.toStdString() << " found in "
            << onde.join(" | ").toStdString();
    }
}

TEST_F(RecadastramentoTest, PensionistasPorSexoMesesENomes) {
    using Destino = reports::TFormRelRecadastramentoPension::Destino;
    // Unlike the retirees' form, this window is never shown before being driven.
    reports::TFormRelRecadastramentoPension j(contexto());
    const QString pdf = arquivo(QStringLiteral("pensionistas.pdf"));
    j.exibicao().defineArquivoPdf(pdf);
    j.periodo().mesFinal()->setCurrentIndex(11);
    j.periodo().dataInicial()->setText("01/03/2026");
    j.periodo().dataFinal()->setText("30/04/2026");

    // The fixture's pensioners have no birth date: only the box brings them in.
    j.executar(Destino::Exportar);
    EXPECT_EQ(dialogos.textos(), QStringList{"NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES"});
    dialogos.limpar();
    // Including null birth dates and limiting to Feminino exports exactly two rows, in the order
    // shown.
    j.periodo().nascimentoNulo()->setChecked(true);
    j.cbSexo()->setCurrentText("Feminino");
    j.executar(Destino::Exportar);
    ASSERT_EQ(exportacao.linhas.size(), 2);
    EXPECT_EQ(exportacao.linhas[0].value("NOME").toString(), "BEATRIZ PENSIONISTA");
    EXPECT_EQ(exportacao.linhas[1].value("NOME").toString(), "DORA PENSIONISTA ANTIGA");

    // The list of names: empty is refused; F9 removes the selected name.
    j.cbSexo()->setCurrentIndex(0);
    j.paginas()->setCurrentIndex(1);
    // With that mode and an empty list, printing is refused with this message, spelled as the form
    // spells it.
    j.executar(Destino::Imprimir);
    EXPECT_EQ(dialogos.textos(), QStringList{"Infome os nomes dos servidores."});
    dialogos.limpar();
    for (const char* nome : {"CARLOS D'ÁVILA PENSIONISTA", "DORA PENSIONISTA ANTIGA"}) {
        j.nomeIndividual()->setCurrentIndex(j.nomeIndividual()->findText(QString::fromUtf8(nome)));
        j.acrescentarNome();
    }
    ASSERT_EQ(j.listaNomes()->rowCount(), 2);
    // Row 1 is the second name added (DORA), so after excluirNomeSelecionado only CARLOS remains,
    // which the PDF text confirms.
    j.listaNomes()->setCurrentCell(1, 1);
    j.excluirNomeSelecionado();
    ASSERT_EQ(j.listaNomes()->rowCount(), 1);
    j.executar(Destino::Imprimir);
    EXPECT_TRUE(dialogos.textos(Tipo::Aviso).isEmpty())
        << dialogos.textos().join('|').toStdString();
    std::vector<relatorio::teste::PaginaPdf> paginas;
    EXPECT_EQ(relatorio::teste::sobreposicoes(relatorio::teste::palavrasPdf(pdf, &paginas)),
              QStringList());
    EXPECT_EQ(paginas.size(), 1u);
    const QString texto = relatorio::teste::textoPdf(pdf);
    for (const char* esperado :
         {"Prezado(a) Pensionista,", "CARLOS D'ÁVILA PENSIONISTA", "1-", "4-",
          "Assinatura do aposentado/pensionista ou Representante Legal"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The pensioners' form has no parentage caption, unlike the retirees' form.
    EXPECT_FALSE(texto.contains("Filiação:"));
}

}  // namespace
