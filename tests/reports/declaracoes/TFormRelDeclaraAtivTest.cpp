// The declaration of executed activities printed to PDF and read back with
// poppler: one page per servant with the filled header, the table of paid
// activities and its exact total, the footer; the period and activity
// filters as bound dates; header and footer edited through the editor.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/EsquemaPensionistas.h"
#include "payments/esquema/EsquemaPagamentos.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/relatorio/JanelaVisualizacao.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/declaracoes/GrupoAtividade.h"
#include "reports/declaracoes/TFormRelDeclaraAtiv.h"
#include "reports/editor/TFormEditarTexto.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using reports::GrupoAtividade;
using reports::TFormEditarTexto;
using reports::TFormRelDeclaraAtiv;
using Resposta = ui::Dialogos::Resposta;
using Tipo = DialogosRoteirizados::Tipo;

using ::rh::relatorio::teste::normal;

// The tests add the payments module's migrations to the fixture schema and seed one decree, two
// main activities (one with no decree), three activities dated March, June and September 2026, and
// payments for two servants. Each test drives TFormRelDeclaraAtiv; most first pick both servants
// with escolherOsDois, then print through a preview saved to a PDF that imprimir reads back as
// normalised pages. The checks cover one page per servant with header, table, total and footer,
// the date and activity filters, the empty-period preview, header placeholder validation, the
// refusal for pensioners, the editor's round trip into header or footer, and export followed by
// the declaration preview. The window, dialogos, exportacao and executor are shared state that
// tests reset or intercept between steps.
class DeclaracaoAtividades : public FixtureRelatorios {
protected:
    // Built once, with the central, pensioner and payment modules; the overridden catalogo and
    // prepararEsquema both use this same registry.
    static const nucleo::RegistroEsquemas& registroComPagamentos() {
        static const nucleo::RegistroEsquemas r = [] {
            nucleo::RegistroEsquemas x;
            x.adicionar(nucleo::moduloCentral());
            x.adicionar(nucleo::moduloPensionistas());
            x.adicionar(payments::moduloPagamentos());
            return x;
        }();
        return r;
    }
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return registroComPagamentos().catalogo();
    }
    // The base schema comes first, then the module migrations, so the payment tables exist before
    // the inserts. All the inserts run inside a GuardaTransacao that is confirmed only at the end.
    void prepararEsquema(db::Conexao& c) override {
        FixtureRelatorios::prepararEsquema(c);
        registroComPagamentos().aplicarMigracoes(c);
        db::GuardaTransacao g(c);
        c.executar(QStringLiteral("INSERT INTO RECH_DECRETOS (CODDECRETO, NRDECRETO, DATADECRETO) "
                                  "VALUES (1, 7325, :D)"),
                   {{"D", QDate(2007, 3, 1)}});
        // Main activity 2 has a NULL decree, which the report must print as an empty decree
        // number.
        c.executar(QStringLiteral(
            "INSERT INTO RECH_ATIVIDADES_MASTER (CODATIVMASTER, DESCRATIVMASTER, CODDECRETO) "
            "VALUES (1, 'CURSOS E CONCURSOS', 1), (2, 'SEM DECRETO', NULL)"));
        c.executar(QStringLiteral(
            "INSERT INTO RECH_PERCENTUAIS_ATIVIDADES (CODPERCENTUAL_ATIVIDADE, "
            "CODATIVIDADEMASTER, DESCRPERCENTUAL_ATIVIDADE, PERCENTUAL) VALUES (1, 1, 'A', "
            "'1.2000'), (2, 2, 'B', '2.2000')"));
        // One activity per period of the year, so the date cases below split them: 10 March, 20
        // June and 5 September.
        const struct {
            int codigo, percentual;
            const char* descricao;
            QDate data;
        } atividades[] = {{1, 1, "CURSO DE FORMAÇÃO", QDate(2026, 3, 10)},
                          {2, 1, "CONCURSO PÚBLICO", QDate(2026, 6, 20)},
                          {3, 2, "VESTIBULAR", QDate(2026, 9, 5)}};
        for (const auto& a : atividades)
            c.executar(QStringLiteral("INSERT INTO RECH_ATIVIDADES (CODATIVIDADE, "
                                      "CODPERCENTUAL_ATIVIDADE, DESCRATIVIDADE, DATA) VALUES (:C, "
                                      ":P, :D, :DT)"),
                       {{"C", a.codigo},
                        {"P", a.percentual},
                        {"D", QString::fromUtf8(a.descricao)},
                        {"DT", a.data}});
        // Inserts a payment by selecting the user with that matriculation; if no user matches, no
        // row is added. Every payment has value 100.00.
        const auto pagar = [&](qlonglong matricula, int atividade, const char* horas) {
            c.executar(
                QStringLiteral("INSERT INTO RECH_PGTO_ATIVIDADES (CODATIVIDADE, CODSERVIDOR, "
                               "QTDEHORAS, VALOR) SELECT :A, CODUSUARIO, :H, '100.00' FROM "
                               "VORK_USUARIOS WHERE NUMMATRIC = :M"),
                {{"A", atividade}, {"H", QString::fromLatin1(horas)}, {"M", matricula}});
        };
        // 12.50 + 7.25 = 19.75 hours for this servant, printed as 19,75.
        pagar(kMatriculaApostrofo, 1, "12.50");
        pagar(kMatriculaApostrofo, 2, "7.25");
        // 1234.50 hours, which must print with a thousands dot as 1.234,50.
        pagar(kMatriculaSemDecreto, 3, "1234.50");
        c.executar(QStringLiteral("UPDATE VORK_SERVIDORES SET SITUACAO = 'A' WHERE CODSERVIDOR = "
                                  "(SELECT CODUSUARIO FROM VORK_USUARIOS WHERE NUMMATRIC = :M)"),
                   {{"M", kMatriculaSemDecreto}});
        g.confirmar();
    }
    void SetUp() override {
        FixtureRelatorios::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        janela = std::make_unique<TFormRelDeclaraAtiv>(contexto());
        janela->show();
    }
    void TearDown() override {
        janela.reset();
        FixtureRelatorios::TearDown();
    }
    // The matriculation is placed into the SQL text; only numbers from this file are passed.
    QString nome(qlonglong matricula) {
        return conexao()
            .valor(QStringLiteral("SELECT NOME FROM VORK_USUARIOS WHERE NUMMATRIC = %1")
                       .arg(matricula))
            .toString();
    }
    // Switches to the second name page and adds both servants. A failed ASSERT here returns only
    // from this helper, and the test carries on.
    void escolherOsDois() {
        janela->paginasNome().setCurrentIndex(1);
        for (qlonglong m : {kMatriculaApostrofo, kMatriculaSemDecreto}) {
            ASSERT_TRUE(janela->nomeIndividual().defineChave(m));
            janela->acrescentarNome();
        }
    }
    // Each call saves the next preview to the same atividades.pdf, overwriting the previous print.
    // It requires the scripted dialogs to be used up, drops trailing blank pages and normalises
    // each page.
    QStringList imprimir(QPushButton& botao) {
        const QString pdf = arquivo(QStringLiteral("atividades.pdf"));
        salvarProximaPrevia(pdf);
        QTest::mouseClick(&botao, Qt::LeftButton);
        EXPECT_TRUE(dialogos.planoConsumido()) << dialogos.textos().join('\n').toStdString();
        QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
        while (!paginas.isEmpty() && paginas.constLast().trimmed().isEmpty()) paginas.removeLast();
        for (QString& p : paginas) p = normal(p);
        return paginas;
    }
    // Item texts of the activity combo, in display order.
    QStringList atividadesListadas() {
        QStringList r;
        ui::ComboLista& lista = janela->grupoAtividade().dblcAtividade();
        for (int i = 0; i < lista.count(); ++i) r << lista.itemText(i);
        return r;
    }

    // The servant paid for activity 3, whose main activity has no decree.
    static constexpr qlonglong kMatriculaSemDecreto = 1000012;
    std::unique_ptr<TFormRelDeclaraAtiv> janela;
};

TEST_F(DeclaracaoAtividades, UmaPaginaPorServidorComCabecalhoTabelaTotalERodape) {
    escolherOsDois();
    const QStringList paginas = imprimir(janela->botaoImprimir());
    // Two servants give exactly two pages.
    ASSERT_EQ(paginas.size(), 2);
    if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_IMAGENS"); !pasta.isEmpty()) {
        QFile::copy(arquivo(QStringLiteral("atividades.pdf")),
                    pasta + QStringLiteral("/declaracao-atividades.pdf"));
        EXPECT_TRUE(
            janela->grab().toImage().save(pasta + QStringLiteral("/janela-atividades.png")));
    }
    const QString& a = paginas.at(0);
    const QString& b = paginas.at(1);
    // Ordered by name: the servant with the apostrophe (J...) first unless the other sorts before.
    const bool ordem = a.contains(kNomeApostrofo);
    const QString& pa = ordem ? a : b;
    const QString& pb = ordem ? b : a;
    EXPECT_TRUE(pa.contains(QStringLiteral("eu %1, matricula SIAPE nº %2, ocupante do cargo de")
                                .arg(kNomeApostrofo)
                                .arg(kMatriculaApostrofo)))
        << pa.toStdString();
    // The decree number and year come from the seeded decree of main activity 1.
    EXPECT_TRUE(pa.contains(QStringLiteral("e no decreto n° 7325, de 2007:"))) << pa.toStdString();
    EXPECT_TRUE(pa.contains(QStringLiteral("ATIVIDADES INSTITUIÇÃO HORAS TRABALHADAS")));
    EXPECT_TRUE(pa.contains(QStringLiteral("CONCURSO PÚBLICO")));
    EXPECT_TRUE(pa.contains(QStringLiteral("CURSO DE FORMAÇÃO")));
    EXPECT_TRUE(pa.contains(QStringLiteral("12,50")));
    EXPECT_TRUE(pa.contains(QStringLiteral("7,25")));
    EXPECT_TRUE(pa.contains(QStringLiteral("TOTAL DE HORAS TRABALHADAS NO ANO EM CURSO 19,75")))
        << pa.toStdString();
    // Activity 3 was paid to the other servant and must not appear on this page.
    EXPECT_FALSE(pa.contains(QStringLiteral("VESTIBULAR")));
    // A main activity without a decree: "decreto n° " and nothing.
    EXPECT_TRUE(pb.contains(nome(kMatriculaSemDecreto)));
    EXPECT_TRUE(pb.contains(QStringLiteral("e no decreto n° , de 2007:"))) << pb.toStdString();
    EXPECT_TRUE(pb.contains(QStringLiteral("TOTAL DE HORAS TRABALHADAS NO ANO EM CURSO 1.234,50")))
        << pb.toStdString();
    for (const QString& p : paginas) {
        EXPECT_FALSE(p.contains(QStringLiteral("<nome do servidor>")));
        EXPECT_TRUE(
            p.contains(QStringLiteral("sob pena de responsabilidades administrativa, "
                                      "civil e penal.")));
        EXPECT_TRUE(p.contains(m_config.textos.cidade + QStringLiteral(", ")));
        // A line of 37 underscores is expected on every page.
        EXPECT_TRUE(p.contains(QString(37, '_')));
    }
}

TEST_F(DeclaracaoAtividades, PeriodoEAtividadeComoValoresVerificados) {
    escolherOsDois();
    struct Caso {
        const char* de;
        const char* ate;
        QStringList presentes, ausentes;
        QString mensagem;
    };
    // Two-digit years are read as 2026, as the results show. An end date of 20/06 still includes
    // the 20 June activity, and the same start and end day keep only that day. Impossible dates
    // stop the print with a message.
    const Caso casos[] = {
        {"01/06/26", "", {"CONCURSO PÚBLICO", "VESTIBULAR"}, {"CURSO DE FORMAÇÃO"}, {}},
        {"", "20/06/26", {"CURSO DE FORMAÇÃO", "CONCURSO PÚBLICO"}, {"VESTIBULAR"}, {}},
        {"10/03/26", "10/03/26", {"CURSO DE FORMAÇÃO"}, {"CONCURSO PÚBLICO", "VESTIBULAR"}, {}},
        {"31/02/26", "", {}, {}, QStringLiteral("Data de. Preenchimento incorreto!")},
        {"", "1/13/26", {}, {}, QStringLiteral("Data Até. Preenchimento incorreto!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " - " + c.ate);
        janela->grupoAtividade().meDataInicial().setText(QString::fromLatin1(c.de));
        janela->grupoAtividade().meDataFinal().setText(QString::fromLatin1(c.ate));
        // Cleared so that each case's messages are counted on their own.
        dialogos.limpar();
        if (!c.mensagem.isEmpty()) {
            const int previas = previasAbertas();
            QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
            EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{c.mensagem});
            // A refused date opens no new preview.
            EXPECT_EQ(previasAbertas(), previas);
            continue;
        }
        const QString texto = imprimir(janela->botaoImprimir()).join(' ');
        for (const QString& p : c.presentes) EXPECT_TRUE(texto.contains(p)) << p.toStdString();
        for (const QString& p : c.ausentes) EXPECT_FALSE(texto.contains(p)) << p.toStdString();
        // The statement carries the dates as parameters, not as typed text.
        EXPECT_FALSE(janela->ultimoComando()->sql.contains(QStringLiteral("/26")));
    }

    // The activity list follows the typed period when it is entered; an
    // impossible date leaves that side open.
    janela->grupoAtividade().meDataInicial().setText(QStringLiteral("01/06/26"));
    janela->grupoAtividade().meDataFinal().setText(QString());
    janela->grupoAtividade().recarregarAtividades();
    EXPECT_EQ(atividadesListadas(),
              (QStringList{QStringLiteral("<TODAS AS ATIVIDADES NO INTERVALO DE DATA INFORMADO>"),
                           QStringLiteral("CONCURSO PÚBLICO"), QStringLiteral("VESTIBULAR")}));
    janela->grupoAtividade().meDataInicial().setText(QStringLiteral("31/02/26"));
    janela->grupoAtividade().recarregarAtividades();
    // An impossible start date leaves the start open: the "all" entry plus all three activities
    // gives 4 items.
    EXPECT_EQ(atividadesListadas().size(), 4);

    // One activity chosen: only its rows.
    janela->grupoAtividade().meDataInicial().setText(QString());
    ASSERT_TRUE(janela->grupoAtividade().dblcAtividade().defineChave(3));
    QString texto = imprimir(janela->botaoImprimir()).join(' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("VESTIBULAR")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CONCURSO PÚBLICO")));
    // "All activities": no activity condition.
    ASSERT_TRUE(janela->grupoAtividade().dblcAtividade().defineChave(-1));
    texto = imprimir(janela->botaoImprimir()).join(' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("CONCURSO PÚBLICO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("VESTIBULAR")));
}

TEST_F(DeclaracaoAtividades, SemPagamentosAPreviaAbreSemDeclaracoes) {
    // A period without payments: the filter master's message, then a preview
    // of a declaration report with no declaration in it.
    escolherOsDois();
    janela->grupoAtividade().meDataInicial().setText(QStringLiteral("01/01/20"));
    janela->grupoAtividade().meDataFinal().setText(QStringLiteral("31/12/20"));
    const int previas = previasAbertas();
    const QString texto = imprimir(janela->botaoImprimir()).join(' ');
    // With no payments in 2020, the message appears and a preview still opens, but no declaration
    // text is in it.
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES")});
    EXPECT_EQ(previasAbertas(), previas + 1);
    EXPECT_FALSE(texto.contains(QStringLiteral("DECLARAÇÃO"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(nome(kMatriculaApostrofo)));
}

TEST_F(DeclaracaoAtividades, CabecalhoSemNomeDoServidorOuPensionistasNaoRodam) {
    escolherOsDois();
    janela->paginasConteudo().setCurrentIndex(1);
    const QString cabecalho = janela->reDeclaraCab().toHtml();
    // The uppercase form of the placeholder is not accepted as the required one.
    janela->reDeclaraCab().setPlainText(QStringLiteral("<NOME DO SERVIDOR>"));
    QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{QStringLiteral("Coloque no texto do cabeçalho <nome do servidor>.")});
    // The refusal also switches back to the first content tab.
    EXPECT_EQ(janela->paginasConteudo().currentIndex(), 0);

    // Pensioners: refused with a message before anything runs or is exported.
    janela->reDeclaraCab().setHtml(cabecalho);
    dialogos.limpar();
    janela->comboCategoria().setCurrentText(QStringLiteral("PENSIONISTA"));
    QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
    ASSERT_EQ(dialogos.textos(Tipo::Informacao).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Informacao)
                    .constFirst()
                    .startsWith(QStringLiteral(
                        "A declaração de execução de atividades é emitida só para servidores.")));
    // The refusal comes before any export or preview.
    EXPECT_EQ(exportacao.vezes, 0);
    EXPECT_EQ(previasAbertas(), 0);
}

TEST_F(DeclaracaoAtividades, EditorDevolveAoCabecalhoOuAoRodape) {
    const QString cabecalho = janela->reDeclaraCab().toPlainText();
    const QString rodape = janela->reDeclaraRod().toPlainText();
    QString novoTexto;
    // Every widget shown by executor passes through here and gets 0 back. Only the text editor is
    // filled with novoTexto, has its modified flag cleared and returns the text.
    executor.defineInterceptador([&](QWidget& w) {
        auto* editor = qobject_cast<TFormEditarTexto*>(&w);
        if (!editor) return 0;
        EXPECT_EQ(editor->origem(), QStringLiteral("RelDeclaraAtiv"));
        editor->texto().setPlainText(novoTexto);
        editor->texto().document()->setModified(false);
        editor->acao(TFormEditarTexto::Acao::RetornarTexto).trigger();
        return 0;
    });
    novoTexto = QStringLiteral("Rodapé novo <nome do servidor>");
    QTest::mouseClick(&janela->botaoEditarRodape(), Qt::LeftButton);
    // The footer button puts the window in "Rodape" mode and replaces only the footer.
    EXPECT_EQ(janela->modoEdicao(), QStringLiteral("Rodape"));
    EXPECT_EQ(janela->reDeclaraRod().toPlainText(), novoTexto);
    EXPECT_EQ(janela->reDeclaraCab().toPlainText(), cabecalho);

    novoTexto = QStringLiteral("Cabeçalho de <nome do servidor> (<cargo>)");
    QTest::mouseClick(&janela->botaoEditarCabecalho(), Qt::LeftButton);
    EXPECT_EQ(janela->modoEdicao(), QStringLiteral("Cabecalho"));
    EXPECT_EQ(janela->reDeclaraCab().toPlainText(), novoTexto);
    // The header button replaces the header, while the footer keeps its earlier edit.
    EXPECT_NE(janela->reDeclaraRod().toPlainText(), rodape);

    // Printed: the header filled, a placeholder in the footer as typed.
    executor.defineInterceptador([](QWidget& w) {
        if (auto* previa = qobject_cast<relatorio::JanelaVisualizacao*>(&w)) previa->salvarPdf();
        return 0;
    });
    escolherOsDois();
    const QString texto = imprimir(janela->botaoImprimir()).join(' ');
    // The header's placeholder is filled with the servant's name, while the footer prints its
    // placeholder unchanged.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cabeçalho de ") + kNomeApostrofo))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Rodapé novo <nome do servidor>")));
}

TEST_F(DeclaracaoAtividades, ExportarMostraAExportacaoEDepoisADeclaracao) {
    escolherOsDois();
    const QStringList paginas = imprimir(janela->botaoExportar());
    EXPECT_EQ(exportacao.vezes, 1);
    // One export row per payment: two for one servant and one for the other make 3. The same click
    // then opens one preview with two pages.
    EXPECT_EQ(exportacao.linhas.size(), 3);
    EXPECT_EQ(paginas.size(), 2);
    EXPECT_EQ(previasAbertas(), 1);
}

}  // namespace
}  // namespace rh::teste
