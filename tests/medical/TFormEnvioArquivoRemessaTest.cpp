// The batch-file window on a real database: the name, the path checks and
// their messages, the file and the final message, a split, a folder that
// refuses the write, and the consult-only profile.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "medical/FixtureExames.h"
#include "medical/janelas/ListasRemessa.h"
#include "medical/janelas/TFormEnvioArquivoRemessa.h"
#include "platform/ui/GradeDataset.h"

using namespace rh;
using namespace rh::medical;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

class EnvioArquivoRemessaTest : public teste::FixtureExames {
protected:
    void SetUp() override {
        FixtureExames::SetUp();
        // A skipped run returns before the window opens. Every other test starts under profile A,
        // which the consult-only test replaces.
        if (IsSkipped()) return;
        m_sessao.Perfil = QStringLiteral("A");
        abrirJanela();
    }
    void TearDown() override {
        // The window goes first, while the fixture's context it was built on still exists.
        janela.reset();
        FixtureExames::TearDown();
    }
    void abrirJanela() {
        // Builds the window on the fixture's context and shows it. It is called again after a
        // profile change to get a window under the new profile.
        janela = std::make_unique<TFormEnvioArquivoRemessa>(contexto());
        janela->show();
    }
    // The name the window builds for the list's month and the next number.
    QString nomeEsperado(int sequencia) const {
        // The name follows the current date: six digits of year and month, then a two-digit
        // sequence with a leading zero, so sequence 7 ends the name in 07 before .TXT.
        const QDate hoje = QDate::currentDate();
        return QStringLiteral("GEAPEP_QOZ_%1%2.TXT")
            .arg(hoje.toString(QStringLiteral("yyyyMM")))
            .arg(sequencia, 2, 10, QLatin1Char('0'));
    }
    QStringList arquivos() const {
        // Hidden files are listed too, and the list is sorted by name so it compares against an
        // ordered QStringList.
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Fills the path edit and presses the generate button, as a user would. The dialogs it raises
    // are recorded in dialogos.
    void gerarCom(const QString& caminho) {
        janela->edtNome()->setText(caminho);
        janela->btnGerar()->click();
    }

    // Holds the window under test, and is reset and rebuilt by the helpers above.
    std::unique_ptr<TFormEnvioArquivoRemessa> janela;
    // A fresh temporary folder for each test, the target of every generated file.
    QTemporaryDir pasta;
};

TEST_F(EnvioArquivoRemessaTest, ListaAsRemessasEAsLinhasDaPrimeira) {
    EXPECT_EQ(janela->windowTitle(), "Cria Arquivo para Envio da Remessa");
    EXPECT_EQ(janela->cbAno()->itemText(0), "<Todos>");
    EXPECT_EQ(janela->cbAno()->itemText(1), QString::number(QDate::currentDate().year() + 1));
    EXPECT_EQ(janela->cbAno()->itemText(janela->cbAno()->count() - 1), "2000");
    EXPECT_EQ(janela->cbRemessa()->currentText(), "PERIÓDICOS-2026");
    EXPECT_EQ(janela->QryLinhas().contagem(), 4);
    // Another year empties the list.
    janela->cbAno()->setCurrentText(QStringLiteral("2025"));
    // CbAnoClick reloads the lists for the chosen year. With no list for 2025, generating stops at
    // the first check with a single warning.
    janela->CbAnoClick();
    EXPECT_TRUE(janela->QryRemessas().vazio());
    janela->btnGerar()->click();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso), QStringList{"Informe a remessa!"});
}

TEST_F(EnvioArquivoRemessaTest, GeraOArquivoEAvisaQuantosForam) {
    const QString caminho = QDir(pasta.path()).filePath(nomeEsperado(1));
    gerarCom(caminho);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"gerado ok. Foi(Foram) gerado(s) 1 arquivo(s)"});
    EXPECT_EQ(arquivos(), QStringList{nomeEsperado(1)});
    const QByteArray conteudo = lerArquivo(caminho);
    // Eight lines of 205 characters joined by seven two-character separators give 8 × 205 + 7 × 2
    // = 1654 bytes, and the file opens with "0 ", its own name and a blank.
    EXPECT_EQ(conteudo.size(), 8 * 205 + 7 * 2);
    const QByteArray inicio = "0 " + nomeEsperado(1).toLatin1() + ' ';
    EXPECT_TRUE(conteudo.startsWith(inicio));
    // seqEnvio() reads the stored send number, which is now 1.
    EXPECT_EQ(seqEnvio(), 1);
    // The list was read again: the next run takes the next number, and the
    // old path is refused because the name changed.
    dialogos.limpar();
    // The edit still holds the first name, but the expected name now ends in 02.
    janela->btnGerar()->click();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"Você não pode mudar o nome do arquivo para remessa!"});
    dialogos.limpar();
    gerarCom(QDir(pasta.path()).filePath(nomeEsperado(2)));
    EXPECT_EQ(arquivos(), (QStringList{nomeEsperado(1), nomeEsperado(2)}));
    EXPECT_EQ(seqEnvio(), 2);
}

TEST_F(EnvioArquivoRemessaTest, ChecagensDoCaminhoNaOrdemEComSuasMensagens) {
    struct Caso {
        const char* descricao;
        QString caminho;
        Tipo tipo;
        const char* mensagem;
    };
    const QString nome = nomeEsperado(1);
    // Each case reaches its own check and stops there with exactly one dialog. A blank path counts
    // as empty, and a name that merely ends in the expected one is still refused. A bare name with
    // no folder counts as a missing folder, reported as information rather than a warning.
    const Caso casos[] = {
        {"blank", QStringLiteral("   "), Tipo::Aviso,
         "Informe a pasta e o nome do arquivo para envio!"},
        {"other name", QDir(pasta.path()).filePath(QStringLiteral("REMESSA.TXT")), Tipo::Aviso,
         "Você não pode mudar o nome do arquivo para remessa!"},
        {"name inside a longer name", QDir(pasta.path()).filePath("X" + nome), Tipo::Aviso,
         "Você não pode mudar o nome do arquivo para remessa!"},
        {"folder missing", QDir(pasta.path()).filePath("nao-existe/" + nome), Tipo::Informacao,
         "A pasta informada não existe"},
        {"no folder", nome, Tipo::Informacao, "A pasta informada não existe"},
    };
    for (const Caso& c : casos) {
        dialogos.limpar();
        gerarCom(c.caminho);
        ASSERT_EQ(dialogos.registros().size(), 1) << c.descricao;
        EXPECT_EQ(dialogos.registros()[0].tipo, c.tipo) << c.descricao;
        EXPECT_EQ(dialogos.registros()[0].texto, c.mensagem) << c.descricao;
    }
    // No case writes a file or advances the stored number.
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(seqEnvio(), 0);
}

TEST_F(EnvioArquivoRemessaTest, RemessaSemProcedimentosNaoGera) {
    // With every procedure row gone, CbAnoClick reloads the list so the window sees an empty list
    // before generating.
    conexao().executar(QStringLiteral("DELETE FROM RECH_REMESSASPROCEDIMENTOS"));
    janela->CbAnoClick();
    gerarCom(QDir(pasta.path()).filePath(nomeEsperado(1)));
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"Esta remessa não possui servidores cadastrados!"});
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(EnvioArquivoRemessaTest, DivisaoTrocaONomeNoCaminho) {
    // A limit of three 205-character lines forces a split. The test expects three files, each
    // taking the next number, with both the edit and nomeAtual() left on the third name.
    janela->defineLimiteCaracteres(qint64{3} * 205);
    gerarCom(QDir(pasta.path()).filePath(nomeEsperado(1)));
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"gerado ok. Foi(Foram) gerado(s) 3 arquivo(s)"});
    EXPECT_EQ(QFileInfo(janela->edtNome()->text()).fileName(), nomeEsperado(3));
    EXPECT_EQ(janela->nomeAtual(), nomeEsperado(3));
    EXPECT_EQ(seqEnvio(), 3);
}

TEST_F(EnvioArquivoRemessaTest, PastaQueRecusaAEscritaNaoDeixaArquivoNemMudaASequencia) {
    // The guard blocks writes to the temporary folder, and where the machine lets writes through
    // anyway the test is skipped.
    teste::PastaSomenteLeitura bloqueada(pasta.path());
    if (!bloqueada.valida()) GTEST_SKIP() << "esta máquina não impede a escrita na pasta";
    gerarCom(QDir(pasta.path()).filePath(nomeEsperado(1)));
    const QStringList erros = dialogos.textos(Tipo::Erro);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith("Não foi possível salvar!\rErro:")) << erros[0].toStdString();
    EXPECT_TRUE(arquivos().isEmpty());
    // A failed write leaves no file and the stored number unchanged, and the grid shows its four
    // rows again.
    EXPECT_EQ(seqEnvio(), 0);
    // The grid is back.
    EXPECT_EQ(janela->QryLinhas().contagem(), 4);
}

TEST_F(EnvioArquivoRemessaTest, OutraEstacaoGerouAntesONumeroNaoSeRepete) {
    // The list was loaded with SEQ_ENVIO 0; another workstation stored 5
    // since. The run takes 6 and names the file after it.
    conexao().executar(QStringLiteral("UPDATE RECH_REMESSAS SET SEQ_ENVIO = 5"));
    gerarCom(QDir(pasta.path()).filePath(nomeEsperado(1)));
    // Although the edit held the name ending in 01, the only file written is numbered 06, and the
    // edit is updated to match.
    EXPECT_EQ(arquivos(), QStringList{nomeEsperado(6)});
    EXPECT_EQ(seqEnvio(), 6);
    EXPECT_EQ(QFileInfo(janela->edtNome()->text()).fileName(), nomeEsperado(6));
}

TEST_F(EnvioArquivoRemessaTest, BuscaArquivoPreencheOCaminhoComONomeDoSistema) {
    const QString caminho = QDir(pasta.path()).filePath(nomeEsperado(1));
    // planejarArquivo scripts the next file dialog's answer. The chosen path comes back in the
    // edit with native separators and, since it is the expected name, raises no warning.
    dialogos.planejarArquivo(caminho);
    janela->btnBusca()->click();
    EXPECT_EQ(janela->edtNome()->text(), QDir::toNativeSeparators(caminho));
    EXPECT_TRUE(dialogos.textos(Tipo::Aviso).isEmpty());
    // Giving up keeps the path; another name is accepted into the edit but
    // warned about.
    dialogos.planejarArquivo(QString());
    janela->btnBusca()->click();
    EXPECT_EQ(janela->edtNome()->text(), QDir::toNativeSeparators(caminho));
    dialogos.planejarArquivo(QDir(pasta.path()).filePath(QStringLiteral("OUTRO.TXT")));
    janela->btnBusca()->click();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"Você não pode mudar o nome do arquivo para remessa!"});
}

TEST_F(EnvioArquivoRemessaTest, PerfilDeConsultaNaoGera) {
    // The window is destroyed, the profile becomes C, and the window is reopened under that
    // consult-only profile.
    janela.reset();
    m_sessao.Perfil = QStringLiteral("C");
    abrirJanela();
    EXPECT_FALSE(janela->grpPasta()->isEnabled());
    EXPECT_FALSE(janela->btnGerar()->isEnabled());
    janela->edtNome()->setText(QDir(pasta.path()).filePath(nomeEsperado(1)));
    // BtnGerarClick is called directly, past the disabled button, and still writes no file and
    // raises no dialog.
    janela->BtnGerarClick();
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_TRUE(dialogos.vazio());
}

}  // namespace
