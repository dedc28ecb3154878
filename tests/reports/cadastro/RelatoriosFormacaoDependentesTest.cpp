// The qualifications and dependents reports, printed to PDF and read back
// with poppler: statements (rows and order), the computed columns of the
// qualifications, the dependents under their servant (heads repeated on the
// pages a servant continues on), the relationship and birth-month choices,
// and the holders' address labels, each inside its label of the sheet.
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include "nucleo/RegistroJanelas.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/EsquemaPensionistas.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/base/VerificacaoEtiquetas.h"
#include "reports/cadastro/JanelasRelatorios.h"
#include "reports/cadastro/TFormRelDepend.h"
#include "reports/cadastro/TFormRelRelFormacao.h"
#include "reports/etiquetas/FolhasEtiquetas.h"
#include "reports/etiquetas/GrupoMesNascimento.h"
#include "reports/etiquetas/GrupoTipoEtiqueta.h"
#include "servants/cadastro/DemoCadastroServidores.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using relatorio::teste::PalavraPdf;
using reports::TFormRelDepend;
using reports::TFormRelRelFormacao;
using Tipo = DialogosRoteirizados::Tipo;

using ::rh::relatorio::teste::emOrdem;
using ::rh::relatorio::teste::normal;

// The report fixture with the servant registry's tables (schooling, areas)
// and its demo rows.
class FormacaoEDependentes : public FixtureRelatorios {
protected:
    // Builds the schema registry once per process, as a function-local static filled by a lambda,
    // from the central, pensioners and servant-registry modules; catalogo and prepararEsquema both
    // read this one instance, so the catalog and the migrations always describe the same set of
    // tables.
    static const nucleo::RegistroEsquemas& esquemas() {
        static const nucleo::RegistroEsquemas r = [] {
            nucleo::RegistroEsquemas x;
            x.adicionar(nucleo::moduloCentral());
            x.adicionar(nucleo::moduloPensionistas());
            x.adicionar(servants::moduloCadastroServidores());
            return x;
        }();
        return r;
    }
    std::shared_ptr<const db::Catalogo> catalogo() override { return esquemas().catalogo(); }
    // Order matters: the base fixture's schema first, then the three modules' migrations that
    // create the schooling and area tables, and only then the demo rows, which need those tables;
    // the rows are written inside a transaction guard and kept by confirmar.
    void prepararEsquema(db::Conexao& c) override {
        FixtureRelatorios::prepararEsquema(c);
        esquemas().aplicarMigracoes(c);
        db::GuardaTransacao g(c);
        servants::preencherDemoCadastroServidores(c, {});
        g.confirmar();
    }

    // Prints through the window's own button and returns the PDF path; any scripted error dialog
    // fails the test and shows every dialog text, so a failed statement is visible even though a
    // PDF still comes back.
    QString imprimir(reports::TMasterRelatorio& janela, const QString& nome) {
        QString pdf = imprimirPeloBotao(janela.botaoImprimir(), nome);
        EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
            << dialogos.textos().join('\n').toStdString();
        return pdf;
    }
    // Runs the statement with its parameters and turns the first `colunas` values of each row into
    // strings, so results compare directly with what the window holds; dates come back as text
    // that the tests cut to their first ten characters.
    QList<QStringList> linhas(const QString& sql, int colunas, const db::Parametros& p = {}) {
        QList<QStringList> r;
        auto q = conexao().executar(sql, p);
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < colunas; ++i) l << q.value(i).toString();
            r << l;
        }
        return r;
    }
    // Walks the window's dataset from the first row to the end, reading the named fields as
    // strings; the rows keep the dataset's order, so comparing with linhas checks the order as
    // well as the content. The cursor is left at the end.
    static QList<QStringList> linhasDaJanela(reports::TMasterRelatorio& janela,
                                             const QStringList& campos) {
        QList<QStringList> r;
        db::Dataset& q = janela.Query;
        for (q.primeiro(); !q.noFim(); q.proximo()) {
            QStringList l;
            for (const QString& c : campos) l << q.valor(c).toString();
            r << l;
        }
        return r;
    }
    // Maps a registration number to the user code that RECH_ESCOLARSERVIDORES stores as
    // CODSERVIDOR.
    qlonglong codigoDe(qlonglong matricula) {
        return conexao()
            .valor(QStringLiteral("SELECT CODUSUARIO FROM VORK_USUARIOS WHERE NUMMATRIC = :M"),
                   {{"M", matricula}})
            .toLongLong();
    }
};

// ----------------------------------------------------------- qualifications

// Three degrees of one servant: abroad at a typed institution with a typed
// area, and two at the registered institution (an OCDE and a CNPq area).
class Formacao : public FormacaoEDependentes {
protected:
    void SetUp() override {
        FormacaoEDependentes::SetUp();
        // The base SetUp may skip the test or fail to connect; returning here keeps the inserts
        // below from running against a missing database.
        if (IsSkipped() || HasFatalFailure()) return;
        m_servidor = codigoDe(kMatriculaApostrofo);
        // Schooling levels that have an ORDEM, lowest first; the first and last are the low and
        // high levels, and at least two are needed so they differ.
        const auto niveis =
            linhas(QStringLiteral("SELECT CODESCOLARIDADE, DESCRICAO FROM RECH_ESCOLARIDADES "
                                  "WHERE ORDEM IS NOT NULL ORDER BY ORDEM"),
                   2);
        ASSERT_GE(niveis.size(), 2);
        m_nivelBaixo = niveis.first();
        m_nivelAlto = niveis.last();
        // The institution with the smallest code, as [code, name, acronym, type, MEC code];
        // value(0) gives an empty list when the table has no rows, which the size check below then
        // catches.
        m_ies = linhas(QStringLiteral("SELECT CODIES, NOME, SIGLA, TIPO, CODMEC FROM GER_IES "
                                      "WHERE CODIES = (SELECT MIN(CODIES) FROM GER_IES)"),
                       5)
                    .value(0);
        ASSERT_EQ(m_ies.size(), 5);
        // The smallest city code other than 5638, which the degree abroad uses, so the two
        // registered degrees print a different city from the typed one.
        m_cidade = linhas(QStringLiteral("SELECT CODCIDADES, CIDADE, SIGLAESTADO FROM GER_CIDADES "
                                         "WHERE CODCIDADES = (SELECT MIN(CODCIDADES) FROM "
                                         "GER_CIDADES WHERE CODCIDADES <> 5638)"),
                          3)
                       .value(0);
        ASSERT_EQ(m_cidade.size(), 3);
        // Clears the servant's existing degrees so exactly the three rows below are his.
        conexao().executar(
            QStringLiteral("DELETE FROM RECH_ESCOLARSERVIDORES WHERE CODSERVIDOR = :S"),
            {{"S", m_servidor}});
        const QString insercao = QStringLiteral(
            "INSERT INTO RECH_ESCOLARSERVIDORES (CODSERVIDOR, CODESCOLARIDADE, INSTITUICAO, "
            "SIGLA_INSTITUICAO, CODIES, CODCIDADE, CODPAIS, CIDADE_ESTRANGEIRA, UF_ESTRANGEIRA, "
            "AREA, CODAREACNPQ, CODAREAOCDE, DT_INICIOTITULACAO, DT_TERMINOTITULACAO, "
            "DT_OBTENCAOTITULACAO, RECONHECIDO_CAPES) VALUES (:S, :E, :I, :SI, :IES, :C, :P, :CE, "
            ":UE, :A, :CN, :OC, :D1, :D2, :D3, :R)");
        // An empty QVariant, bound for every column a degree leaves unset.
        const QVariant nulo;
        // A country other than 56 (the code the registered degrees use), for the degree abroad.
        const QVariant estrangeiro = conexao().valor(
            QStringLiteral("SELECT MIN(CODPAIS) FROM GER_PAISES WHERE CODPAIS <> 56"));
        // The higher level first, so the order comes from the statement.
        conexao().executar(insercao, {{"S", m_servidor},
                                      {"E", m_nivelAlto.at(0)},
                                      {"I", nulo},
                                      {"SI", nulo},
                                      {"IES", m_ies.at(0)},
                                      {"C", m_cidade.at(0)},
                                      {"P", 56},
                                      {"CE", nulo},
                                      {"UE", nulo},
                                      {"A", nulo},
                                      {"CN", 3},
                                      {"OC", nulo},
                                      {"D1", QDate(2013, 3, 1)},
                                      {"D2", QDate(2015, 2, 28)},
                                      {"D3", QDate(2015, 6, 30)},
                                      {"R", QStringLiteral("S")}});
        // The degree abroad: typed institution, acronym, city, state and area, no registered
        // institution, not recognised; lower level, awarded 15/04/2010.
        conexao().executar(insercao, {{"S", m_servidor},
                                      {"E", m_nivelBaixo.at(0)},
                                      {"I", QStringLiteral("ESCOLA TÉCNICA LIVRE")},
                                      {"SI", QStringLiteral("ETL")},
                                      {"IES", nulo},
                                      {"C", 5638},
                                      {"P", estrangeiro},
                                      {"CE", QStringLiteral("PORTO")},
                                      {"UE", QStringLiteral("PT")},
                                      {"A", QStringLiteral("ROBÓTICA")},
                                      {"CN", nulo},
                                      {"OC", nulo},
                                      {"D1", QDate(2008, 3, 1)},
                                      {"D2", QDate(2010, 2, 28)},
                                      {"D3", QDate(2010, 4, 15)},
                                      {"R", QStringLiteral("N")}});
        // Registered institution with OCDE area 4, only an award date (20/08/2012) and recognition
        // left null; same lower level, so it follows the 2010 degree when sorted by level and then
        // date.
        conexao().executar(insercao, {{"S", m_servidor},
                                      {"E", m_nivelBaixo.at(0)},
                                      {"I", nulo},
                                      {"SI", nulo},
                                      {"IES", m_ies.at(0)},
                                      {"C", m_cidade.at(0)},
                                      {"P", 56},
                                      {"CE", nulo},
                                      {"UE", nulo},
                                      {"A", nulo},
                                      {"CN", nulo},
                                      {"OC", 4},
                                      {"D1", nulo},
                                      {"D2", nulo},
                                      {"D3", QDate(2012, 8, 20)},
                                      {"R", nulo}});
    }

    // Turns the institution's one-letter type into the label the report prints, e.g. "G" gives
    // "Graduação"; any other letter comes back unchanged.
    QString tipoIes() const {
        const QString t = m_ies.at(3);
        return t == QLatin1String("E")   ? QStringLiteral("Estrangeiro")
               : t == QLatin1String("G") ? QStringLiteral("Graduação")
               : t == QLatin1String("P") ? QStringLiteral("Pós-Graduação")
                                         : t;
    }

    // m_nivelBaixo and m_nivelAlto hold [code, description], m_ies the five institution columns
    // and m_cidade [code, city, state]; all are filled in SetUp.
    qlonglong m_servidor = 0;
    QStringList m_nivelBaixo, m_nivelAlto, m_ies, m_cidade;
};

// Every degree of the filtered servants once, by name, then the level's
// order and the award date; landscape, with the report's titles; the
// process-wide name column is the view's only during the run.
TEST_F(Formacao, ListaCadaFormacaoPorNomeOrdemDoNivelEData) {
    TFormRelRelFormacao janela(contexto());
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relatório de Formação de Servidores"));
    const QString pdf = imprimir(janela, QStringLiteral("relatorio-formacao.pdf"));
    // The name column the report sets for its run must be empty again once printing ends.
    EXPECT_TRUE(contexto().CampoNomeRelatorio.isEmpty());

    // The statement the report must match: same joins and situation filter, ordered by the
    // fixture's alphabetical expression on the name, then the level's ORDEM, then the award date.
    const auto esperadas = linhas(
        QStringLiteral("SELECT S.NUMMATRIC, R.DESCRICAO, E.DT_OBTENCAOTITULACAO FROM "
                       "RECH_ESCOLARSERVIDORES E JOIN VORK_VW_SERVIDORES_COM_PENS S ON "
                       "S.CODUSUARIO = E.CODSERVIDOR JOIN RECH_ESCOLARIDADES R ON "
                       "R.CODESCOLARIDADE = E.CODESCOLARIDADE WHERE S.SITUACAO <> 'F' ORDER BY ") +
            alfabetica(QStringLiteral("S.NOME")) +
            QStringLiteral(", R.ORDEM, E.DT_OBTENCAOTITULACAO"),
        3);
    // More than eight rows, so the order comparison covers several servants.
    ASSERT_GT(esperadas.size(), 8);
    QList<QStringList> lidas;
    for (QStringList l :
         linhasDaJanela(janela, {QStringLiteral("NUMMATRIC"), QStringLiteral("ESCOLARIDADE"),
                                 QStringLiteral("DT_OBTENCAOTITULACAO")})) {
        // Both sides are brought to yyyy-MM-dd: the window's value through QDate, the statement's
        // by its first ten characters.
        l[2] = QDate::fromString(l.at(2), Qt::ISODate).toString(Qt::ISODate);
        lidas << l;
    }
    QList<QStringList> esperadasDatas;
    for (QStringList l : esperadas) {
        l[2] = l.at(2).left(10);
        esperadasDatas << l;
    }
    EXPECT_EQ(lidas, esperadasDatas);

    std::vector<relatorio::teste::PaginaPdf> paginas;
    const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
    // 297 mm is the long side of an A4 sheet, so the first page must be landscape.
    EXPECT_NEAR(paginas.front().largura, 297, 1);
    const QString texto = normal(relatorio::teste::paginasTextoPdf(pdf).join(QLatin1Char(' ')));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE FORMAÇÕES")));
    // One-word titles must each be found as whole words in the PDF.
    for (const char* titulo : {"MATRÍCULA", "ESCOLARIDADE", "SIGLA", "CODMEC", "RECONHECIDO?", "UF",
                               "DESCRIÇÃO", "ÁREA", "TITULAÇÃO"})
        EXPECT_FALSE(relatorio::teste::encontrar(palavras, QString::fromUtf8(titulo)).empty())
            << titulo;
    EXPECT_FALSE(texto.contains(QStringLiteral("Categoria:")));
    // Titles break between their words only: a word wider than its column
    // prints whole in a smaller letter.
    for (const char* titulo :
         {"NOME DO SERVIDOR", "INSTITUIÇÃO CADASTRADA?", "NOME INSTITUIÇÃO", "CIDADE",
          "DESCRIÇÃO ÁREA", "CÓD. ÁREA", "DT.INÍCIO TITULAÇ.", "DT.TÉRM. TITULAÇÃO",
          "DT.OBTEN. TITULAÇ.", "SETOR", "UNIDADE", "C.H."})
        for (const QString& palavra : QString::fromUtf8(titulo).split(QLatin1Char(' ')))
            EXPECT_FALSE(relatorio::teste::encontrar(palavras, palavra).empty())
                << titulo << ": " << palavra.toStdString() << " cut";
    // The registration numbers in the statement's order.
    QStringList matriculas;
    // Padding each registration with spaces keeps it from matching inside a longer number; emOrdem
    // then requires them in the statement's order.
    for (const auto& l : esperadas) matriculas << QLatin1Char(' ') + l.at(0) + QLatin1Char(' ');
    EXPECT_TRUE(emOrdem(texto, matriculas));

    // The typed values of the degree abroad print in their columns.
    reports::MolduraRelatorio& m = janela.moldura();
    // The cells of the degree abroad: each typed value with the report column that must hold it.
    const double margem = 8;  // the report's left margin
    const struct {
        const char* palavra;
        int coluna;
    } celulas[] = {{"ETL", 6}, {"PORTO", 7}, {"PT", 8}, {"ROBÓTICA", 12}, {"15/04/2010", 16}};
    for (const auto& c : celulas) {
        // A column spans from its left edge to the next column's, shifted by the margin; a match
        // counts when it lies within 0.3 of that span and its top is below 40, which leaves out
        // matches in the page heads.
        const double esquerda = margem + m.esquerdaColuna(c.coluna);
        const double direita = margem + m.esquerdaColuna(c.coluna + 1);
        bool achou = false;
        for (const PalavraPdf& p :
             relatorio::teste::encontrar(palavras, QString::fromUtf8(c.palavra)))
            achou = achou ||
                    (p.esquerda >= esquerda - 0.3 && p.direita <= direita + 0.3 && p.topo > 40);
        EXPECT_TRUE(achou) << c.palavra << " not in column " << c.coluna;
    }
}

// The computed columns of each kind of degree, for one servant chosen by
// name (the name condition on the servants' view, not on the institutions').
TEST_F(Formacao, ColunasCalculadasDeCadaTipoDeFormacao) {
    TFormRelRelFormacao janela(contexto());
    janela.show();
    // Page 1 of the name choice takes one servant: the key is set by registration, and
    // acrescentarNome adds him to the list before printing.
    janela.paginasNome().setCurrentIndex(1);
    ASSERT_TRUE(janela.nomeIndividual().defineChave(kMatriculaApostrofo));
    janela.acrescentarNome();
    imprimir(janela, QStringLiteral("formacao-individual.pdf"));
    ASSERT_TRUE(janela.ultimoComando());
    // The name condition must apply to the servants' view, not to the institutions' name column.
    EXPECT_TRUE(janela.ultimoComando()->sql.contains(
        QStringLiteral("VORK_VW_SERVIDORES_COM_PENS.NOME IN (")))
        << janela.ultimoComando()->sql.toStdString();

    const QStringList campos = {QStringLiteral("ESCOLARIDADE"),
                                QStringLiteral("INSTITUICAO_CADASTRADA"),
                                QStringLiteral("TIPO_INSTITUICAO_CADASTRADA"),
                                QStringLiteral("NOME_INSTITUICAO"),
                                QStringLiteral("SIGLA_INSTITUICAO"),
                                QStringLiteral("CIDADE"),
                                QStringLiteral("SIGLAESTADO"),
                                QStringLiteral("CODMEC"),
                                QStringLiteral("AREA_CADASTRADA"),
                                QStringLiteral("DES_AREA"),
                                QStringLiteral("CODIGOAREA"),
                                QStringLiteral("RECONHECIDO_CAPES"),
                                QStringLiteral("NOME")};
    // Description and code of OCDE area 4, the area given to the third inserted degree.
    const QString ocde =
        conexao()
            .valor(QStringLiteral("SELECT DESCRICAO FROM GER_AREASOCDE WHERE CODAREAOCDE = 4"))
            .toString();
    const QString codigoOcde =
        conexao()
            .valor(QStringLiteral("SELECT CODIGOAREAOCDE FROM GER_AREASOCDE WHERE CODAREAOCDE = 4"))
            .toString();
    // Description and code of CNPq area 3, the area of the higher-level degree.
    const auto cnpq = linhas(QStringLiteral("SELECT DESCRICAO, CODIGOAREA FROM GER_AREASCNPQ WHERE "
                                            "CODAREACNPQ = 3"),
                             2)
                          .value(0);
    const QString nome = kNomeApostrofo;
    // Expected order is level first, then award date: the two lower-level rows (2010-04-15, then
    // 2012-08-20) before the higher one. A null recognition prints "Não", and the typed degree has
    // an empty MEC code and "Não" in AREA_CADASTRADA.
    const QList<QStringList> esperadas = {
        // Abroad, typed institution and area, not recognised.
        {m_nivelBaixo.at(1), "Não", "", "ESCOLA TÉCNICA LIVRE", "ETL", "PORTO", "PT", "", "Não",
         "ROBÓTICA", "", "Não", nome},
        // Registered institution, OCDE area, recognition not told.
        {m_nivelBaixo.at(1), "Sim", tipoIes(), m_ies.at(1), m_ies.at(2), m_cidade.at(1),
         m_cidade.at(2), m_ies.at(4), "Sim", ocde, codigoOcde, "Não", nome},
        // Registered institution, CNPq area, recognised; the higher level last.
        {m_nivelAlto.at(1), "Sim", tipoIes(), m_ies.at(1), m_ies.at(2), m_cidade.at(1),
         m_cidade.at(2), m_ies.at(4), "Sim", cnpq.value(0), cnpq.value(1), "Sim", nome},
    };
    EXPECT_EQ(linhasDaJanela(janela, campos), esperadas);

    // Exported: the same rows with the same columns.
    QTest::mouseClick(&janela.botaoExportar(), Qt::LeftButton);
    // The export holds the same three rows in the same order, so its first row is the degree
    // abroad with its typed area.
    ASSERT_EQ(exportacao.linhas.size(), 3);
    EXPECT_EQ(exportacao.linhas.at(0).value(QStringLiteral("DES_AREA")).toString(),
              QStringLiteral("ROBÓTICA"));
    EXPECT_TRUE(contexto().CampoNomeRelatorio.isEmpty());
}

// ----------------------------------------------------------- dependents

class Dependentes : public FormacaoEDependentes {
protected:
    // The dependents the filter's defaults list, as the database orders them.
    QList<QStringList> esperadas(const QString& condicao = {}, const db::Parametros& p = {}) {
        // condicao is placed straight after the situation filter, so it must begin with AND; the
        // order by name, registration and birth date is the one the report groups by.
        return linhas(QStringLiteral("SELECT NUMMATRIC, NOME, IDADE, NOMEDEPENDENTE, GRAU, "
                                     "DATANASCIMENTO FROM VORK_VW_DEPENDENTES WHERE SITUACAO <> "
                                     "'F' ") +
                          condicao + QStringLiteral(" ORDER BY ") + alfabetica("NOME") +
                          QStringLiteral(", NUMMATRIC, DATANASCIMENTO"),
                      6, p);
    }
};

// Each servant's head ("Servidor:", "Matrícula:", "Idade:") followed by the
// dependents by birth date; two servants of the same name keep their
// dependents apart; the head repeats on the pages its servant continues on.
TEST_F(Dependentes, RelacaoAgrupadaPorServidorComCabecalhoRepetido) {
    // A namesake of a servant with dependents, with dependents of his own.
    const auto comDependentes =
        linhas(QStringLiteral("SELECT NUMMATRIC, NOME FROM VORK_VW_DEPENDENTES WHERE SITUACAO "
                              "<> 'F' GROUP BY NUMMATRIC, NOME ORDER BY NUMMATRIC"),
               2);
    // At least three servants with dependents; the second takes the first one's name to create
    // namesakes.
    ASSERT_GE(comDependentes.size(), 3);
    conexao().executar(QStringLiteral("UPDATE VORK_USUARIOS SET NOME = :N WHERE NUMMATRIC = :M"),
                       {{"N", comDependentes.at(0).at(1)}, {"M", comDependentes.at(1).at(0)}});

    TFormRelDepend janela(contexto());
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Relatório de Dependentes"));
    // No report type is chosen when the window opens, and the label type stays disabled until
    // labels are chosen.
    EXPECT_EQ(janela.tipoRelatorio().checkedId(), -1);
    EXPECT_FALSE(janela.tipoEtiqueta().isEnabled());
    janela.escolherTipo(TFormRelDepend::Relacao);
    const QString pdf = imprimir(janela, QStringLiteral("relatorio-dependentes.pdf"));

    const auto linhasEsperadas = esperadas();
    // More than thirty dependents, so the list runs onto several pages and the repeated heads can
    // be checked.
    ASSERT_GT(linhasEsperadas.size(), 30);
    QList<QStringList> chaves;
    for (const auto& l : linhasEsperadas) chaves << QStringList{l.at(0), l.at(3)};
    EXPECT_EQ(
        linhasDaJanela(janela, {QStringLiteral("NUMMATRIC"), QStringLiteral("NOMEDEPENDENTE")}),
        chaves);

    const QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
    ASSERT_GT(paginas.size(), 1);
    const QString primeira = normal(paginas.first());
    for (const QString& t :
         {QStringLiteral("RELATÓRIO DE DEPENDENTES"),
          QStringLiteral("Categoria: TODAS AS CATEGORIAS (EXCETO PENSIONISTAS)"),
          QStringLiteral("Situação: << TODAS AS SITUAÇÕES >>"), QStringLiteral("Sexo: Ambos"),
          QStringLiteral("NOME DO DEPENDENTE DT.NASC. DEP.IR GRAU")})
        EXPECT_TRUE(primeira.contains(t)) << t.toStdString();
    // A head is expected wherever the registration changes, not the name: namesakes such as (100,
    // A) followed by (205, A) get two heads. Each dependent adds name, birth date as dd/MM/yyyy
    // and relationship.
    QStringList partes;
    for (int i = 0; i < linhasEsperadas.size(); ++i) {
        const QStringList& l = linhasEsperadas.at(i);
        if (i == 0 || linhasEsperadas.at(i - 1).at(0) != l.at(0))
            partes << QStringLiteral("Servidor: ") + normal(l.at(1))
                   << QStringLiteral("Matrícula: ") + l.at(0)
                   << QStringLiteral("Idade: ") + l.at(2);
        partes << normal(l.at(3))
               << QDate::fromString(l.at(5).left(10), Qt::ISODate).toString("dd/MM/yyyy")
               << l.at(4);
    }
    EXPECT_TRUE(emOrdem(normal(paginas.join(QLatin1Char(' '))), partes));
    // Every page's rows start under a servant's head.
    for (int p = 1; p < paginas.size(); ++p) {
        const QString pagina = normal(paginas.at(p));
        const qsizetype titulos = pagina.indexOf(QStringLiteral("NOME DO DEPENDENTE"));
        ASSERT_GE(titulos, 0) << "page " << p + 1;
        EXPECT_TRUE(pagina.mid(titulos).contains(
            QRegularExpression(QStringLiteral("^NOME DO DEPENDENTE DT.NASC. DEP.IR GRAU "
                                              "Servidor: "))))
            << "page " << p + 1 << ": " << pagina.toStdString();
    }
}

// "filho(a)" lists only children, bound as a parameter; "<< TODOS >>" then
// lists every relationship; the birth months limit the dependents, and a
// first month after the last is refused; no type chosen is refused too.
TEST_F(Dependentes, ParentescoMesesETipoObrigatorio) {
    TFormRelDepend janela(contexto());
    janela.show();
    // Printing with no type must give exactly this warning, open no preview and run no statement.
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{QStringLiteral("SELECIONAR O TIPO DO RELATÓRIO")});
    EXPECT_EQ(previasAbertas(), 0);
    EXPECT_FALSE(janela.ultimoComando());

    janela.escolherTipo(TFormRelDepend::Relacao);
    QComboBox& parentesco = janela.comboParentesco();
    EXPECT_EQ(parentesco.currentText(), TFormRelDepend::kTodos);
    parentesco.setCurrentText(QStringLiteral("filho(a)"));
    imprimir(janela, QStringLiteral("dependentes-filhos.pdf"));
    // Children are the rows with relationship code 'FIL'; the window must return as many, each
    // showing "filho(a)".
    const auto filhos = esperadas(QStringLiteral("AND GRAUPARENTESCO = 'FIL'"));
    ASSERT_FALSE(filhos.isEmpty());
    EXPECT_EQ(janela.Query.contagem(), filhos.size());
    for (const auto& l : linhasDaJanela(janela, {QStringLiteral("GRAU")}))
        EXPECT_EQ(l.at(0), QStringLiteral("filho(a)"));
    // The code must not be written into the SQL text; it is bound as a parameter.
    EXPECT_FALSE(janela.ultimoComando()->sql.contains(QStringLiteral("'FIL'")));

    parentesco.setCurrentText(TFormRelDepend::kTodos);
    imprimir(janela, QStringLiteral("dependentes-todos.pdf"));
    EXPECT_EQ(janela.Query.contagem(), esperadas().size());
    EXPECT_GT(esperadas().size(), filhos.size());

    reports::GrupoMesNascimento& meses = janela.mesesNascimento();
    // Months 3 to 5 must match the view's MESNASC filter, and each row's birth date must fall in
    // March to May.
    meses.mesInicial().setValue(3);
    meses.mesFinal().setValue(5);
    imprimir(janela, QStringLiteral("dependentes-marco-maio.pdf"));
    EXPECT_EQ(janela.Query.contagem(),
              esperadas(QStringLiteral("AND MESNASC BETWEEN 3 AND 5")).size());
    for (const auto& l : linhasDaJanela(janela, {QStringLiteral("DATANASCIMENTO")})) {
        const int mes = QDate::fromString(l.at(0).left(10), Qt::ISODate).month();
        EXPECT_TRUE(mes >= 3 && mes <= 5) << l.at(0).toStdString();
    }

    // A first month after the last must be refused with the warning, and the preview count taken
    // before the click must not change.
    meses.mesInicial().setValue(5);
    meses.mesFinal().setValue(3);
    const int previas = previasAbertas();
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso).last(), reports::GrupoMesNascimento::kMesesInvertidos);
    EXPECT_EQ(previasAbertas(), previas);
}

// The holders' labels: one per servant with dependents (several dependents,
// one label), in name order only, also after a list print, each inside its
// label on the three address sheets; the ordering shown comes back.
TEST_F(Dependentes, EtiquetasDoTitularNasTresFolhas) {
    TFormRelDepend janela(contexto());
    janela.show();
    janela.escolherTipo(TFormRelDepend::Relacao);
    // A list print ordered by registration comes first, to show that labels ignore that order but
    // keep it in the combo.
    janela.comboOrdem().setCurrentText(reports::kOrdemMatricula);
    imprimir(janela, QStringLiteral("dependentes-por-matricula.pdf"));

    janela.escolherTipo(TFormRelDepend::Etiquetas);
    EXPECT_TRUE(janela.tipoEtiqueta().isEnabled());
    // One row per holder: grouping by registration and name collapses a servant's several
    // dependents into one label.
    const auto titulares = linhas(QStringLiteral("SELECT NUMMATRIC, NOME FROM VORK_VW_DEPENDENTES "
                                                 "WHERE SITUACAO <> 'F' GROUP BY NUMMATRIC, NOME "
                                                 "ORDER BY ") +
                                      alfabetica("NOME"),
                                  2);
    ASSERT_GT(titulares.size(), 16);
    QStringList nomes;
    for (const auto& t : titulares) nomes << t.at(1);
    const struct {
        reports::GrupoTipoEtiqueta::Tipo tipo;
        reports::Folha folha;
        double largura;
    } casos[] = {{reports::GrupoTipoEtiqueta::Etiqueta7x2, reports::Folha::Endereco7x2, 215.9},
                 {reports::GrupoTipoEtiqueta::Etiqueta8x2, reports::Folha::Endereco8x2, 210},
                 {reports::GrupoTipoEtiqueta::Etiqueta10x2, reports::Folha::Endereco10x2, 210}};
    for (const auto& c : casos) {
        janela.tipoEtiqueta().escolher(c.tipo);
        const QString pdf =
            imprimir(janela, QStringLiteral("etiquetas-dependentes-%1.pdf").arg(int(c.tipo)));
        // Labels are always ordered by name only, whatever the combo shows.
        EXPECT_TRUE(
            janela.ultimoComando()->sql.endsWith(QStringLiteral(" ORDER BY ") + alfabetica("NOME")))
            << janela.ultimoComando()->sql.toStdString();
        QStringList lidos;
        for (const auto& l : linhasDaJanela(janela, {QStringLiteral("NOME")})) lidos << l.at(0);
        EXPECT_EQ(lidos, nomes);
        const relatorio::FolhaEtiquetas& folha = reports::folha(c.folha);
        // Each holder's name must sit inside its own label of the chosen sheet.
        verificarFolha(pdf, folha, lidos, folha.nome);
        std::vector<relatorio::teste::PaginaPdf> paginas;
        relatorio::teste::palavrasPdf(pdf, &paginas);
        EXPECT_NEAR(paginas.front().largura, c.largura, 0.4);
        // The combo still shows the registration order chosen before the label prints.
        EXPECT_EQ(janela.comboOrdem().currentText(), reports::kOrdemMatricula);
    }

    // Exported: the same holders.
    QTest::mouseClick(&janela.botaoExportar(), Qt::LeftButton);
    // The export holds one row per holder.
    EXPECT_EQ(exportacao.linhas.size(), titulares.size());
}

// A user held to one campus gets that campus's servants only, in both
// reports and both dependents' types.
TEST_F(Dependentes, PerfilDeUmaUnidadeSoVeASuaUnidade) {
    // A campus with servants who have dependents and servants who have degrees.
    const int unidade =
        conexao()
            .valor(QStringLiteral(
                "SELECT MAX(S.CODUNIDADE) FROM VORK_VW_SERVIDORES_COM_PENS S WHERE S.SITUACAO <> "
                "'F' AND EXISTS (SELECT 1 FROM RECH_ESCOLARSERVIDORES E WHERE E.CODSERVIDOR = "
                "S.CODUSUARIO) AND S.CODUNIDADE IN (SELECT CODUNIDADE FROM VORK_VW_DEPENDENTES "
                "WHERE SITUACAO <> 'F')"))
            .toInt();
    ASSERT_GT(unidade, 0);
    // From here on, the context belongs to a user held to that campus, so every window built later
    // inherits the restriction.
    entrarComo(QStringLiteral("U"), unidade);
    TFormRelDepend dependentes(contexto());
    dependentes.show();
    // Both dependents' types are printed, and each row's registration must belong to a servant of
    // that campus.
    for (const auto tipo : {TFormRelDepend::Relacao, TFormRelDepend::Etiquetas}) {
        dependentes.escolherTipo(tipo);
        imprimir(dependentes, QStringLiteral("dependentes-unidade-%1.pdf").arg(int(tipo)));
        ASSERT_GT(dependentes.Query.contagem(), 0);
        for (const auto& l : linhasDaJanela(dependentes, {QStringLiteral("NUMMATRIC")}))
            EXPECT_EQ(
                conexao()
                    .valor(QStringLiteral("SELECT CODUNIDADE FROM VORK_VW_SERVIDORES_COM_PENS "
                                          "WHERE NUMMATRIC = :M"),
                           {{"M", l.at(0)}})
                    .toInt(),
                unidade);
    }
    // The qualifications report, built under the same login, must also return only rows whose
    // CODUNIDADE is that campus.
    TFormRelRelFormacao formacao(contexto());
    formacao.show();
    imprimir(formacao, QStringLiteral("formacao-unidade.pdf"));
    ASSERT_GT(formacao.Query.contagem(), 0);
    for (const auto& l : linhasDaJanela(formacao, {QStringLiteral("CODUNIDADE")}))
        EXPECT_EQ(l.at(0), QString::number(unidade));
}

TEST(JanelasRelatorios, FormacaoEDependentesNoMenu) {
    nucleo::RegistroJanelas registro;
    // After registration, both report windows must be known by their class names.
    reports::registrarJanelasRelatorios(registro);
    for (const char* classe : {"TFormRelRelFormacao", "TFormRelDepend"})
        EXPECT_TRUE(registro.conhece(QString::fromLatin1(classe))) << classe;
}

}  // namespace
}  // namespace rh::teste
