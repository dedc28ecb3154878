// The servant declaration printed to PDF and read back with poppler: one
// page per servant with every placeholder filled, the template edited in
// the editor and returned, placeholders split by a line end.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>

#include "platform/relatorio/JanelaVisualizacao.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/declaracoes/TFormRelDeclaracao.h"
#include "reports/editor/TFormEditarTexto.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using reports::TFormEditarTexto;
using reports::TFormRelDeclaracao;
using Resposta = ui::Dialogos::Resposta;

using ::rh::relatorio::teste::normal;

// One servant's values as the printed declaration should show them, read straight from the view;
// admissao is already in dd/MM/yyyy or empty.
struct Servidor {
    qlonglong matricula;
    QString nome, cargo, admissao, identidade, cpf, unidade, setor;
};

// Each test gets a fresh declaration window, shown over the report fixture's database and scripted
// dialogs. Tests pick servants with escolher and then print with imprimir.
class Declaracao : public FixtureRelatorios {
protected:
    void SetUp() override {
        FixtureRelatorios::SetUp();
        // When the base fixture skipped or failed, no window is built and janela stays null;
        // TearDown's reset is harmless then.
        if (IsSkipped() || HasFatalFailure()) return;
        janela = std::make_unique<TFormRelDeclaracao>(contexto());
        janela->show();
    }
    void TearDown() override {
        // The window is destroyed first, while the context it was built with still exists.
        janela.reset();
        FixtureRelatorios::TearDown();
    }
    // Reads one row by matrícula. A missing row is reported as a non-fatal failure carrying the
    // number, and the following value() calls then yield empty strings.
    Servidor servidor(qlonglong matricula) {
        QSqlQuery q = conexao().executar(
            QStringLiteral("SELECT NOME, DESCRCARGO, DTADMISSAO, IDENTIDADE, CPF, UNIDADE, "
                           "NOMESETOR FROM VORK_VW_SERVIDORES WHERE NUMMATRIC = :M"),
            {{"M", matricula}});
        EXPECT_TRUE(q.next()) << matricula;
        const QVariant adm = q.value(2);
        QString admissao;
        // A NULL date leaves admissao empty. Otherwise the first 10 characters are parsed as an
        // ISO date, so "2015-03-02 00:00:00" gives "02/03/2015". If that parse fails, the
        // variant's own toDate is used instead.
        if (!adm.isNull())
            admissao = QDate::fromString(adm.toString().left(10), Qt::ISODate).isValid()
                           ? QDate::fromString(adm.toString().left(10), Qt::ISODate)
                                 .toString(QStringLiteral("dd/MM/yyyy"))
                           : adm.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return {matricula,
                q.value(0).toString(),
                q.value(1).toString(),
                admissao,
                q.value(3).toString(),
                q.value(4).toString(),
                q.value(5).toString(),
                q.value(6).toString()};
    }
    // Active servants with a sector, a post and documents.
    QList<qlonglong> outrosServidores(int quantos) {
        // Rows come in ascending matrícula order and stop at quantos. Fewer matching rows give a
        // shorter list, so callers check its size. The two listed matrículas never appear in the
        // result.
        QList<qlonglong> r;
        QSqlQuery q = conexao().executar(QStringLiteral(
            "SELECT NUMMATRIC FROM VORK_VW_SERVIDORES WHERE SITUACAO <> 'F' AND NOMESETOR IS NOT "
            "NULL AND DESCRCARGO IS NOT NULL AND CPF IS NOT NULL AND IDENTIDADE IS NOT NULL AND "
            "NUMMATRIC NOT IN (1000010, 1000011) ORDER BY NUMMATRIC"));
        while (q.next() && r.size() < quantos) r << q.value(0).toLongLong();
        return r;
    }
    // Switches to the second page of names and adds each servant in turn. An ASSERT inside a void
    // helper only returns from the helper: a rejected key stops the remaining additions, but the
    // calling test goes on.
    void escolher(const QList<qlonglong>& matriculas) {
        janela->paginasNome().setCurrentIndex(1);
        for (qlonglong m : matriculas) {
            ASSERT_TRUE(janela->nomeIndividual().defineChave(m)) << m;
            janela->acrescentarNome();
        }
    }
    // The preview's next save is directed to a file in the test folder, then the print button is
    // clicked, and every planned dialog answer must have been used. Trailing blank pages are
    // dropped and each page is passed through normal before the contains checks.
    QStringList imprimir() {
        const QString pdf = arquivo(QStringLiteral("declaracao.pdf"));
        salvarProximaPrevia(pdf);
        QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
        EXPECT_TRUE(dialogos.planoConsumido()) << dialogos.textos().join('\n').toStdString();
        QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
        while (!paginas.isEmpty() && paginas.constLast().trimmed().isEmpty()) paginas.removeLast();
        for (QString& p : paginas) p = normal(p);
        return paginas;
    }

    std::unique_ptr<TFormRelDeclaracao> janela;
};

// Pages are matched to servants by the name sentence, so the order in which pages come out does
// not matter.
TEST_F(Declaracao, TresServidoresTresPaginasComTodosOsMarcadoresPreenchidos) {
    QList<qlonglong> matriculas = outrosServidores(2);
    ASSERT_EQ(matriculas.size(), 2);
    // Puts kMatriculaApostrofo first; index 2 is then the second servant from outrosServidores,
    // the one whose admission date the UPDATE clears.
    matriculas.prepend(kMatriculaApostrofo);
    // The last one without an admission date: an empty text in its place.
    conexao().executar(QStringLiteral("UPDATE VORK_SERVIDORES SET DTADMISSAO = NULL WHERE "
                                      "CODSERVIDOR = (SELECT CODUSUARIO FROM VORK_USUARIOS WHERE "
                                      "NUMMATRIC = :M)"),
                       {{"M", matriculas.at(2)}});
    // The date is cleared before printing, so the report reads the NULL as well.
    escolher(matriculas);
    const QStringList paginas = imprimir();
    ASSERT_EQ(paginas.size(), 3);
    // Only when RH_GUARDAR_IMAGENS is set and non-empty is the PDF copied to that folder.
    if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_IMAGENS"); !pasta.isEmpty())
        QFile::copy(arquivo(QStringLiteral("declaracao.pdf")),
                    pasta + QStringLiteral("/declaracao.pdf"));
    const QString sigla = m_config.textos.nomeOrganizacaoResumido;
    for (qlonglong m : matriculas) {
        const Servidor s = servidor(m);
        // Finds the page whose text has "que <name>, matrícula".
        const auto pagina = std::find_if(paginas.cbegin(), paginas.cend(), [&](const QString& p) {
            return p.contains(QStringLiteral("que ") + s.nome + QStringLiteral(", matrícula"));
        });
        ASSERT_NE(pagina, paginas.cend()) << s.nome.toStdString();
        const QString& p = *pagina;
        EXPECT_TRUE(p.contains(QStringLiteral("matrícula SIAPE n° %1, é ocupante do cargo de %2,")
                                   .arg(m)
                                   .arg(s.cargo)))
            << p.toStdString();
        // For the servant without a date this expects "admitido(a) em , portador": an empty value
        // is put in place of the placeholder.
        EXPECT_TRUE(p.contains(QStringLiteral("admitido(a) em %1, portador").arg(s.admissao)))
            << p.toStdString();
        EXPECT_TRUE(
            p.contains(QStringLiteral("Identidade nº %1, CPF nº %2,").arg(s.identidade, s.cpf)));
        EXPECT_TRUE(
            p.contains(QStringLiteral(", no %1, lotado no(a) %2.").arg(s.unidade, s.setor)));
        // No '<' left on the page means every placeholder of the default template was replaced.
        EXPECT_FALSE(p.contains(QLatin1Char('<'))) << p.toStdString();
        EXPECT_TRUE(p.contains(m_config.textos.tituloDepartamento + QLatin1Char('/') + sigla));
        EXPECT_TRUE(p.contains(QStringLiteral("DECLARAÇÃO DE EXECUÇÃO DE ATIVIDADES")));
        EXPECT_TRUE(p.contains(QStringLiteral("DIRETOR")));
    }
    // Re-reading confirms the UPDATE took effect, so the empty-date expectation above really was
    // checked against a NULL.
    EXPECT_TRUE(servidor(matriculas.at(2)).admissao.isEmpty());
    // The campus heading on every page; page number and date stay hidden.
    for (const QString& p : paginas) {
        EXPECT_FALSE(p.contains(QStringLiteral("Pág.:")));
        EXPECT_FALSE(p.contains(QStringLiteral("Data:")));
    }
}

// The template splits one placeholder across a paragraph end, repeats <cargo> and adds <CPF>. The
// split one is printed as typed, <cargo> is filled at both places, and <CPF> is left as it is.
TEST_F(Declaracao, MarcadorPartidoPorFimDeLinhaFicaComoDigitado) {
    // value(0) yields 0 when no servant qualifies; servidor(0) then reports the missing row.
    const qlonglong m = outrosServidores(1).value(0);
    const Servidor s = servidor(m);
    janela->reDeclaracao().setPlainText(
        QStringLiteral("Servidor <nome do\nservidor> cargo <cargo> e <cargo> <CPF>"));
    escolher({m});
    const QStringList paginas = imprimir();
    ASSERT_EQ(paginas.size(), 1);
    // The paragraph break inside the split placeholder reads back from the page as a single blank.
    EXPECT_TRUE(paginas.at(0).contains(QStringLiteral("Servidor <nome do servidor>")))
        << paginas.at(0).toStdString();
    EXPECT_TRUE(paginas.at(0).contains(QStringLiteral("cargo %1 e %1 <CPF>").arg(s.cargo)))
        << paginas.at(0).toStdString();
}

TEST_F(Declaracao, TextoEditadoNoEditorVoltaParaOModeloEValeNaImpressao) {
    // A known clipboard text is set first; the check after the edit shows that handing the text
    // back did not go through the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("o que o usuário copiou"));
    const QString padrao = janela->reDeclaracao().toPlainText();
    int editores = 0;
    // Called for each window the executor would run. Windows that are not the editor return 0
    // untouched. The editor is checked, edited and told to return its text.
    executor.defineInterceptador([&](QWidget& w) {
        auto* editor = qobject_cast<TFormEditarTexto*>(&w);
        if (!editor) return 0;
        ++editores;
        // The editor must open on the window's current template, tagged with this origin.
        EXPECT_EQ(editor->origem(), QStringLiteral("RelDeclarao"));
        EXPECT_EQ(editor->texto().toPlainText(), padrao);
        // The README's picture of the editor (RH_GUARDAR_IMAGENS names the folder).
        if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_IMAGENS"); !pasta.isEmpty()) {
            editor->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
            EXPECT_TRUE(editor->grab().toImage().save(pasta + QStringLiteral("/editor-texto.png")));
        }
        // Replaces the whole template by typing, so the returned text carries an ordinary edit.
        editor->texto().selectAll();
        QTest::keyClicks(&editor->texto(), QStringLiteral("Texto novo de <nome do servidor>."));
        dialogos.planejar(Resposta::Nao);  // "Save changes to Untitled?"
        // Returning the text closes the editor and puts the text back into reDeclaracao.
        editor->acao(TFormEditarTexto::Acao::RetornarTexto).trigger();
        return 0;
    });
    QTest::mouseClick(&janela->botaoEditarTexto(), Qt::LeftButton);
    // Exactly one editor was opened by the single click.
    EXPECT_EQ(editores, 1);
    EXPECT_EQ(janela->reDeclaracao().toPlainText(),
              QStringLiteral("Texto novo de <nome do servidor>."));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("o que o usuário copiou"));

    // The preview is saved to the planned PDF again.
    executor.defineInterceptador([](QWidget& w) {
        // Any other window passes through unchanged.
        if (auto* previa = qobject_cast<relatorio::JanelaVisualizacao*>(&w)) previa->salvarPdf();
        return 0;
    });
    escolher({kMatriculaApostrofo});
    const QStringList paginas = imprimir();
    ASSERT_EQ(paginas.size(), 1);
    // The filled name after "Texto novo de " proves that the edited template, not the default, was
    // used for printing.
    EXPECT_TRUE(paginas.at(0).contains(QStringLiteral("Texto novo de ") + kNomeApostrofo + "."))
        << paginas.at(0).toStdString();

    // Shown again, the window starts from the default template.
    janela->hide();
    // Hiding and showing again resets reDeclaracao, so an edit lasts only until the window is
    // shown anew.
    janela->show();
    EXPECT_EQ(janela->reDeclaracao().toPlainText(), padrao);
}

}  // namespace
}  // namespace rh::teste
