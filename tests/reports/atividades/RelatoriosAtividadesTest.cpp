// The activity reports over payments written for the test: the statements
// with their bound date bounds and activity choice, the refusal of a date
// that does not exist, the groups, the running count, the exact totals of
// hours and amounts in the printed PDF, and the rows handed to the export.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "app/demo/Demo.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/EsquemaPensionistas.h"
#include "payments/esquema/EsquemaPagamentos.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/ui/ComboLista.h"
#include "reports/atividades/JanelasAtividades.h"
#include "reports/atividades/TFormRelAtivDesenv.h"
#include "reports/atividades/TFormRelProcessosAtividades.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/declaracoes/GrupoAtividade.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using reports::GrupoAtividade;
using reports::TFormRelAtivDesenv;
using reports::TFormRelProcessosAtividades;
using Tipo = DialogosRoteirizados::Tipo;

using ::rh::relatorio::teste::emOrdem;
using ::rh::relatorio::teste::normal;

const nucleo::RegistroEsquemas& registroAtividades() {
    // Built once on first use, holding the central, pensioners and payments modules. Both the
    // catalog and the migrations come from this registry.
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas x;
        x.adicionar(nucleo::moduloCentral());
        x.adicionar(nucleo::moduloPensionistas());
        x.adicionar(payments::moduloPagamentos());
        return x;
    }();
    return r;
}

// Two servants of campus 1 and one of campus 2 (all active), three
// activities of 2026 and five payments whose amounts add up to
// 103.235,99 (hours 47,50).
constexpr qlonglong kAna = 1000001, kBruno = 1000002, kCaio = 1000003;
const QString kCurso = QStringLiteral("CURSO DE REDAÇÃO OFICIAL");
const QString kConcurso = QStringLiteral("CONCURSO PÚBLICO DOCENTE");
const QString kVestibular = QStringLiteral("VESTIBULAR 2027");
// The text of the first entry in the activity list, which stands for no single activity.
const QString kTodasAtividades =
    QStringLiteral("<TODAS AS ATIVIDADES NO INTERVALO DE DATA INFORMADO>");

class FixtureAtividades : public FixtureRelatorios {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        // The catalog is built once and shared by every test of these fixtures.
        static const auto c = registroAtividades().catalogo();
        return c;
    }
    void prepararEsquema(db::Conexao& c) override {
        registroAtividades().aplicarMigracoes(c);
        // The updates below expect the demo data to hold users with these three matriculations.
        // The activity tables are then emptied so that only the rows written here count.
        app::preencherDemo(c, 30, &registroAtividades());
        db::GuardaTransacao g(c);
        // Payments are removed before the activities they refer to by CODATIVIDADE.
        c.executar(QStringLiteral("DELETE FROM RECH_PGTO_ATIVIDADES"));
        c.executar(QStringLiteral("DELETE FROM RECH_ATIVIDADES"));
        const struct {
            qlonglong matricula;
            const char* nome;
            int unidade;
        } servidores[] = {{kAna, "ANA ATIVIDADES", 1},
                          {kBruno, "BRUNO ATIVIDADES", 1},
                          {kCaio, "CAIO ATIVIDADES", 2}};
        for (const auto& s : servidores) {
            c.executar(QStringLiteral("UPDATE VORK_USUARIOS SET NOME = :N WHERE NUMMATRIC = :M"),
                       {{"N", QString::fromUtf8(s.nome)}, {"M", s.matricula}});
            // The servant row is found through the CODUSUARIO of the user with that matriculation,
            // made active ('A') and placed in its campus.
            c.executar(QStringLiteral("UPDATE VORK_SERVIDORES SET SITUACAO = 'A', CODUNIDADE = :U "
                                      "WHERE CODSERVIDOR = (SELECT CODUSUARIO FROM VORK_USUARIOS "
                                      "WHERE NUMMATRIC = :M)"),
                       {{"U", s.unidade}, {"M", s.matricula}});
        }
        // Any existing percentage will do; MIN always picks the same one.
        const qlonglong percentual =
            c.valor(QStringLiteral("SELECT MIN(CODPERCENTUAL_ATIVIDADE) FROM "
                                   "RECH_PERCENTUAIS_ATIVIDADES"))
                .toLongLong();
        const struct {
            int codigo;
            QString descricao;
            const char* edital;
            const char* processo;
            QDate data;
        } atividades[] = {
            {901, kCurso, "01/2026", "23000.000001/2026-01", QDate(2026, 3, 10)},
            {902, kConcurso, "02/2026", "23000.000002/2026-02", QDate(2026, 5, 20)},
            {903, kVestibular, "03/2026", "23000.000003/2026-03", QDate(2026, 11, 30)}};
        // Activity dates 10 March, 20 May and 30 November 2026 are what the period cases of the
        // tests below select by.
        for (const auto& a : atividades)
            c.executar(QStringLiteral("INSERT INTO RECH_ATIVIDADES (CODATIVIDADE, "
                                      "CODPERCENTUAL_ATIVIDADE, DESCRATIVIDADE, NREDITAL, DATA, "
                                      "NRPROCESSO) VALUES (:C, :P, :D, :E, :DT, :N)"),
                       {{"C", a.codigo},
                        {"P", percentual},
                        {"D", a.descricao},
                        {"E", QString::fromLatin1(a.edital)},
                        {"DT", a.data},
                        {"N", QString::fromLatin1(a.processo)}});
        const struct {
            int atividade;
            qlonglong matricula;
            const char* horas;
            const char* valor;
        } pagamentos[] = {{901, kAna, "10.00", "1234.56"},
                          {902, kAna, "8.50", "2000.10"},
                          {903, kAna, "4.00", "0.34"},
                          {902, kBruno, "20.00", "99999.99"},
                          {901, kCaio, "5.00", "1.00"}};
        // Hours and amounts are passed as text so the decimals stay exact. Hours add up to 10 +
        // 8.5 + 4 + 20 + 5 = 47.5, and amounts to 1234.56 + 2000.10 + 0.34 + 99999.99 + 1.00 =
        // 103235.99.
        for (const auto& p : pagamentos)
            c.executar(
                QStringLiteral("INSERT INTO RECH_PGTO_ATIVIDADES (CODATIVIDADE, CODSERVIDOR, "
                               "QTDEHORAS, HORAMAXTRABALHADA, VALOR) VALUES (:A, (SELECT "
                               "CODUSUARIO FROM VORK_USUARIOS WHERE NUMMATRIC = :M), :H, "
                               "'100.00', :V)"),
                {{"A", p.atividade},
                 {"M", p.matricula},
                 {"H", QString::fromLatin1(p.horas)},
                 {"V", QString::fromLatin1(p.valor)}});
        // A pensioner with no payments, used by the pensioners' report test.
        c.executar(
            QStringLiteral("INSERT INTO RECH_PENSIONISTAS (NUMMATRIC, NOME, SEXO, SITUACAO) "
                           "VALUES (5001, 'BEATRIZ PENSIONISTA', 'F', 'Ativo')"));
        g.confirmar();
    }

    // Prints through the window's button into a PDF of the test's folder.
    QString imprimir(QPushButton& botao, const QString& nome) {
        return imprimirPeloBotao(botao, nome);
    }
    // (matriculation, activity) of each exported row, in order.
    QStringList exportadas(const char* campo) const {
        QStringList r;
        for (const QVariantMap& linha : exportacao.linhas)
            r << linha.value(QStringLiteral("NUMMATRIC")).toString() + QLatin1Char(' ') +
                     linha.value(QString::fromLatin1(campo)).toString();
        return r;
    }
};

class AtividadesDesenvolvidas : public FixtureAtividades {
protected:
    void SetUp() override {
        FixtureAtividades::SetUp();
        // A skipped or fatally failed base setup leaves no database to build the window on.
        if (IsSkipped() || HasFatalFailure()) return;
        janela = std::make_unique<TFormRelAtivDesenv>(contexto());
        janela->show();
        janela->activateWindow();
        // The window must have the keyboard for the later checks of which box has focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    void TearDown() override {
        // The window goes first, while the fixture's context it was built with still exists.
        janela.reset();
        FixtureAtividades::TearDown();
    }
    GrupoAtividade& grupo() { return janela->grupoAtividade(); }
    void escolherAtividade(const QString& descricao) {
        // The list is reloaded first so it reflects the current date boxes. findText gives -1 for
        // a missing entry, which fails the assertion.
        grupo().recarregarAtividades();
        ui::ComboLista& l = grupo().dblcAtividade();
        l.setCurrentIndex(l.findText(descricao));
        ASSERT_GE(l.currentIndex(), 0) << descricao.toStdString();
    }
    QStringList listaAtividades() {
        // Focuses the combo and lets events run before the list is rebuilt from the date boxes.
        // The result includes the entry for all activities.
        grupo().dblcAtividade().setFocus();
        QCoreApplication::processEvents();
        grupo().recarregarAtividades();
        QStringList r;
        for (int i = 0; i < grupo().dblcAtividade().count(); ++i)
            r << grupo().dblcAtividade().itemText(i);
        return r;
    }

    std::unique_ptr<TFormRelAtivDesenv> janela;
};

TEST_F(AtividadesDesenvolvidas, JanelaComGrupoAtividadeSemOrdemEComServidores) {
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relatório de Atividades Desenvolvidas"));
    EXPECT_EQ(janela->grupoFiltros().title(), QStringLiteral("Servidores:"));
    // This report has no order choice but does filter by category.
    EXPECT_FALSE(janela->comboOrdem().isVisible());
    EXPECT_TRUE(janela->comboCategoria().isVisible());
    EXPECT_TRUE(janela->comboOrdem().currentText().isEmpty());
    EXPECT_EQ(grupo().title(), QStringLiteral("Atividade:"));
    // Empty date boxes read as no date.
    EXPECT_FALSE(GrupoAtividade::lerData(grupo().meDataInicial().text()));
    EXPECT_FALSE(GrupoAtividade::lerData(grupo().meDataFinal().text()));
    // Nothing shown until the user picks; the entry for all comes first.
    EXPECT_EQ(grupo().dblcAtividade().currentIndex(), -1);
    EXPECT_EQ(grupo().dblcAtividade().itemText(0), kTodasAtividades);
    // Four entries: the one for all activities, then the three activities.
    EXPECT_EQ(grupo().dblcAtividade().count(), 4);
}

// The period and the activity: the rows exported and the activity list for
// each choice. The typed dates never enter the statement's text.
TEST_F(AtividadesDesenvolvidas, PeriodoEAtividadeComoParametros) {
    const QString a = QString::number(kAna) + " ", b = QString::number(kBruno) + " ",
                  c = QString::number(kCaio) + " ";
    // Expected export order is by matriculation, then by activity name, where CONCURSO comes
    // before CURSO because O sorts before U.
    const QStringList todas = {a + kConcurso, a + kCurso, a + kVestibular, b + kConcurso,
                               c + kCurso};
    const struct {
        const char* de;
        const char* ate;
        QString atividade;
        QStringList linhas;
        int naLista;  // activities listed, besides the entry for all
    } casos[] = {
        {"", "", {}, todas, 3},
        {"20/05/26", "", {}, {a + kConcurso, a + kVestibular, b + kConcurso}, 2},
        {"", "20/05/26", {}, {a + kConcurso, a + kCurso, b + kConcurso, c + kCurso}, 2},
        {"20/05/26", "20/05/26", {}, {a + kConcurso, b + kConcurso}, 1},
        {"11/03/26", "29/11/26", {}, {a + kConcurso, b + kConcurso}, 1},
        {"", "", kCurso, {a + kCurso, c + kCurso}, 3},
        {"", "", kTodasAtividades, todas, 3},
        // A date that does not exist leaves the list open on that side.
        {"31/02/26", "10/03/26", {}, {}, 1},
    };
    // Both bounds are inclusive. From 20/05/26 keeps the May and November activities, up to
    // 20/05/26 keeps March and May, and 11/03–29/11 keeps only May. Choosing one activity filters
    // the rows but not the list. With 31/02/26 as the start, only the end bound applies, so the
    // list holds the March activity alone.
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.de) + " - " + caso.ate + " " + caso.atividade.toStdString());
        grupo().meDataInicial().setText(QString::fromLatin1(caso.de));
        grupo().meDataFinal().setText(QString::fromLatin1(caso.ate));
        // Plus one for the entry for all activities.
        EXPECT_EQ(listaAtividades().size(), caso.naLista + 1);
        if (!caso.atividade.isEmpty())
            escolherAtividade(caso.atividade);
        else
            grupo().dblcAtividade().setCurrentIndex(-1);
        // The case without expected rows only checks the list; refusing the bad date is tested
        // separately.
        if (caso.linhas.isEmpty()) continue;
        exportacao.linhas.clear();
        QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
        EXPECT_EQ(exportadas("DESCRATIVIDADE"), caso.linhas)
            << dialogos.textos().join('\n').toStdString();
        ASSERT_TRUE(janela->ultimoComando());
        // No "/26" in the statement shows that the dates are bound as parameters. The servants
        // come from the view that also holds pensioners.
        EXPECT_FALSE(janela->ultimoComando()->sql.contains(QStringLiteral("/26")));
        EXPECT_TRUE(
            janela->ultimoComando()->sql.contains(QStringLiteral("VORK_VW_SERVIDORES_COM_PENS")));
    }
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
}

TEST_F(AtividadesDesenvolvidas, DataInexistenteRecusadaComFocoNaCaixa) {
    const struct {
        const char* de;
        const char* ate;
        const char* mensagem;
        bool inicial;
    } casos[] = {{"31/02/26", "", "Data de. Preenchimento incorreto!", true},
                 {"", "00/13/26", "Data Até. Preenchimento incorreto!", false},
                 {"1/", "", "Data de. Preenchimento incorreto!", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Clears the recorded messages, so each case sees only its own.
        dialogos.limpar();
        grupo().meDataInicial().setText(QString::fromLatin1(c.de));
        grupo().meDataFinal().setText(QString::fromLatin1(c.ate));
        QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
        EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(exportacao.vezes, 0);
        EXPECT_EQ(previasAbertas(), 0);
        QLineEdit& caixa = c.inicial ? grupo().meDataInicial() : grupo().meDataFinal();
        // Besides the message, nothing is exported or previewed, and the keyboard goes to the box
        // whose text is wrong.
        EXPECT_EQ(QApplication::focusWidget(), &caixa);
    }
}

// The boxes as typed: day, month, two-digit year; the mask alone is empty.
TEST_F(AtividadesDesenvolvidas, DatasDasCaixas) {
    const struct {
        const char* texto;
        std::optional<QDate> data;
    } casos[] = {{"10/03/26", QDate(2026, 3, 10)},
                 {"29/02/28", QDate(2028, 2, 29)},
                 {"  /  /  ", std::nullopt},
                 {"//", std::nullopt},
                 {"29/02/27", QDate()},
                 {"31/04/26", QDate()},
                 {"1//", QDate()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // An empty box or the bare mask gives no date. An impossible day, such as 29/02 in 2027 or
        // 31/04, gives an invalid QDate. A two-digit year 26 reads as 2026, and 2028 is a leap
        // year.
        EXPECT_EQ(GrupoAtividade::lerData(QString::fromLatin1(c.texto)), c.data);
    }
}

// Servant groups with the name, the count running on across them, the
// amounts and dates in the Brazilian format, exact totals at the end.
TEST_F(AtividadesDesenvolvidas, RelatorioAgrupadoComContagemETotaisExatos) {
    const QString pdf = imprimir(janela->botaoImprimir(), QStringLiteral("desenvolvidas.pdf"));
    const QString texto = normal(relatorio::teste::textoPdf(pdf));
    for (const char* esperado : {"RELATÓRIO DE ATIVIDADES DESENVOLVIDAS",
                                 "ORDEM",
                                 "PAGAMENTO DE CURSO/CONCURSO",
                                 "EDITAL Nº",
                                 "PROCESSO Nº",
                                 "QTDE HORAS",
                                 "VALOR",
                                 "DATA",
                                 "Categoria: TODAS AS CATEGORIAS (EXCETO PENSIONISTAS)",
                                 "Sexo: Ambos",
                                 "Pág.: 1",
                                 "ANA ATIVIDADES",
                                 "BRUNO ATIVIDADES",
                                 "CAIO ATIVIDADES",
                                 "1.234,56",
                                 "2.000,10",
                                 "0,34",
                                 "99.999,99",
                                 "8,50",
                                 "10/03/2026",
                                 "23000.000002/2026-02",
                                 "TOTAL GERAL: 47,50 103.235,99"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << texto.toStdString();
    // The heading's fax/site line, the situation's caption as the
    // department's reports write it, and a foot dated without the time.
    EXPECT_TRUE(texto.contains(QStringLiteral("Fax:"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Situacao:"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Situação:")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Data: \\d\\d/\\d\\d/\\d{4}"))));
    EXPECT_FALSE(texto.contains(
        QRegularExpression(QStringLiteral("Data: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"))));
    // Names then activities in alphabetical order: Ana's three, Bruno's, Caio's.
    EXPECT_TRUE(emOrdem(texto, {QStringLiteral("ANA ATIVIDADES"), kConcurso, kCurso, kVestibular,
                                QStringLiteral("BRUNO ATIVIDADES"), kConcurso,
                                QStringLiteral("CAIO ATIVIDADES"), kCurso}));
    QList<int> ordens;
    for (const auto& p : ordensPorPagina(pdf, 14)) ordens += p;
    // The ordering number runs 1 to 5 over the five payments and does not restart at each servant.
    EXPECT_EQ(ordens, (QList<int>{1, 2, 3, 4, 5}));
    std::vector<relatorio::teste::PaginaPdf> medidas;
    relatorio::teste::palavrasPdf(pdf, &medidas);
    // The report fits on one page, with a width of about 297 against 210 for the processes report.
    ASSERT_EQ(medidas.size(), 1u);
    EXPECT_NEAR(medidas.front().largura, 297, 1);

    // A second run with a chosen activity totals only its rows.
    escolherAtividade(kConcurso);
    const QString so = normal(relatorio::teste::textoPdf(
        imprimir(janela->botaoImprimir(), QStringLiteral("concurso.pdf"))));
    // Only activity 902: hours 8.50 + 20.00 = 28,50 and amounts 2000.10 + 99999.99 = 102.000,09.
    EXPECT_TRUE(so.contains(QStringLiteral("TOTAL GERAL: 28,50 102.000,09"))) << so.toStdString();
    EXPECT_FALSE(so.contains(kCurso));
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
}

// Pensioners are listed by the filter's own statement: the activity columns
// print blank and the totals are zero, without an error.
TEST_F(AtividadesDesenvolvidas, PensionistasSemColunasDeAtividade) {
    // Choosing pensioners makes the report list them through the filter's own statement.
    janela->comboCategoria().setCurrentText(QStringLiteral("PENSIONISTA"));
    const QString texto = normal(relatorio::teste::textoPdf(
        imprimir(janela->botaoImprimir(), QStringLiteral("pensionistas.pdf"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("BEATRIZ PENSIONISTA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL GERAL: 0,00 0,00"))) << texto.toStdString();
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
}

TEST_F(AtividadesDesenvolvidas, SemPagamentosNoPeriodoNadaImprime) {
    // The latest activity is on 30/11/26, so starting on 01/12/26 matches no payment: only a
    // message appears and no preview opens.
    grupo().meDataInicial().setText(QStringLiteral("01/12/26"));
    QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES")});
    EXPECT_EQ(previasAbertas(), 0);
}

class ProcessosAtividades : public FixtureAtividades {
protected:
    std::unique_ptr<TFormRelProcessosAtividades> abrir() {
        // Shown without being activated, since these tests check no focus.
        auto j = std::make_unique<TFormRelProcessosAtividades>(contexto());
        j->show();
        return j;
    }
};

TEST_F(ProcessosAtividades, ProcessosAgrupadosComHorasExatas) {
    auto janela = abrir();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relatório de Processos de Atividades"));
    // This report has no servants filter group, only the name box.
    EXPECT_FALSE(janela->grupoFiltros().isVisible());
    EXPECT_TRUE(janela->nomeInicial().isVisible());
    const QString pdf = imprimir(janela->botaoImprimir(), QStringLiteral("processos.pdf"));
    const QString texto = normal(relatorio::teste::textoPdf(pdf));
    for (const char* esperado :
         {"Nome", "Matrícula", "Qtd.Horas", "Nr. Processo: 23000.000001/2026-01",
          "Nr. Processo: 23000.000002/2026-02", "Nr. Processo: 23000.000003/2026-03",
          "TOTAL GERAL: 47,50", "Fax:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << texto.toStdString();
    EXPECT_FALSE(texto.contains(
        QRegularExpression(QStringLiteral("Data: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"))));
    // Each process lists its servants by name, with their hours.
    const qsizetype p1 = texto.indexOf(QStringLiteral("2026-01"));
    const qsizetype p2 = texto.indexOf(QStringLiteral("2026-02"));
    const qsizetype p3 = texto.indexOf(QStringLiteral("2026-03"));
    ASSERT_TRUE(p1 < p2 && p2 < p3);
    const QString primeiro = texto.mid(p1, p2 - p1);
    EXPECT_TRUE(primeiro.contains(QStringLiteral("ANA ATIVIDADES %1 10,00").arg(kAna)))
        << primeiro.toStdString();
    // Activity 901 was paid to Ana for 10 hours and to Caio for 5.
    EXPECT_TRUE(primeiro.contains(QStringLiteral("CAIO ATIVIDADES %1 5,00").arg(kCaio)));
    EXPECT_TRUE(
        texto.mid(p2, p3 - p2).contains(QStringLiteral("BRUNO ATIVIDADES %1 20,00").arg(kBruno)));
    std::vector<relatorio::teste::PaginaPdf> medidas;
    relatorio::teste::palavrasPdf(pdf, &medidas);
    EXPECT_NEAR(medidas.front().largura, 210, 1);

    QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
    // Export order is by process, then by matriculation within each process.
    EXPECT_EQ(exportadas("NRPROCESSO"),
              (QStringList{QString::number(kAna) + " 23000.000001/2026-01",
                           QString::number(kCaio) + " 23000.000001/2026-01",
                           QString::number(kAna) + " 23000.000002/2026-02",
                           QString::number(kBruno) + " 23000.000002/2026-02",
                           QString::number(kAna) + " 23000.000003/2026-03"}));
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
}

// A user of one campus sees only its servants, though no campus box shows.
TEST_F(ProcessosAtividades, PerfilDeUmaUnidadeSoVeASua) {
    // Only Caio is in campus 2, and his one payment is for activity 901. The statement gets the
    // campus condition even though the window shows no box for it.
    entrarComo(QStringLiteral("U"), 2);
    auto janela = abrir();
    QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
    EXPECT_EQ(exportadas("NRPROCESSO"),
              QStringList{QString::number(kCaio) + " 23000.000001/2026-01"});
    EXPECT_TRUE(janela->ultimoComando()->sql.contains(QStringLiteral("AND CODUNIDADE=")));
}

TEST_F(ProcessosAtividades, JanelasRegistradasPeloNome) {
    nucleo::RegistroJanelas registro;
    // Both windows must be found by their class name once registered.
    reports::registrarJanelasAtividades(registro);
    for (const char* nome : {"TFormRelAtivDesenv", "TFormRelProcessosAtividades"})
        EXPECT_TRUE(registro.conhece(QString::fromLatin1(nome))) << nome;
}

}  // namespace
}  // namespace rh::teste
