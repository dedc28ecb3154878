// The pensioners' registry on a real database: the end-of-pension rules, the
// health plan's empty entry, the required fields, the founders' list and the
// sheet printed from the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>

#include "nucleo/RegistroJanelas.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/ComboValores.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/fichas/JanelasFichas.h"
#include "servants/pensionistas/TFormCadPensionistas.h"
#include "support/PdfTexto.h"

using namespace rh;
using framework::AcaoCadastro;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Each test gets a fresh pensioners window built over the report fixture, with the sheet command
// registered so the window can offer printing.
class TFormCadPensionistasTest : public teste::FixtureRelatorios {
protected:
    void SetUp() override {
        FixtureRelatorios::SetUp();
        // When the base skipped the test or failed fatally, the window is never built, so m_janela
        // stays empty and the test body is not reached by gtest.
        if (IsSkipped() || HasFatalFailure()) return;
        // The registry must hold the sheet command before the window is constructed; the last test
        // shows a window built on an empty registry hides Imprimir.
        reports::registrarFichas(m_registro);
        m_janela = std::make_unique<servants::TFormCadPensionistas>(contexto(), m_registro);
        m_janela->show();
        m_janela->ativar();
    }
    void TearDown() override {
        // The window is destroyed before the base tears down, so it goes while the connection and
        // context it was built on still exist.
        m_janela.reset();
        FixtureRelatorios::TearDown();
    }
    servants::TFormCadPensionistas& j() { return *m_janela; }
    // Picks an item as the user does (the list writes its value on activation).
    static void escolher(QComboBox* lista, int indice) {
        // setCurrentIndex alone does not emit activated in Qt, and the window only writes the
        // value on activation, so the signal is raised by hand.
        lista->setCurrentIndex(indice);
        Q_EMIT lista->activated(indice);
    }
    static void escolher(QComboBox* lista, const QString& texto) {
        // findText gives -1 for a missing text, which clears the selection instead of failing
        // here.
        escolher(lista, lista->findText(texto));
    }
    void irPara(int matricula) {
        // ASSERT in a void helper only leaves the helper; the calling test keeps running after a
        // failed lookup.
        ASSERT_TRUE(j().Query().localizar(QStringLiteral("NUMMATRIC"), matricula));
    }
    QVariant coluna(const QString& nome, int matricula) {
        // Reads what was committed to the table, not what the window holds, so it checks what the
        // save actually wrote.
        return conexao().valor("SELECT " + nome + " FROM RECH_PENSIONISTAS WHERE NUMMATRIC = :M",
                               {{QStringLiteral("M"), matricula}});
    }

    // Declared before m_janela, so by reverse destruction order the registry outlives the window.
    nucleo::RegistroJanelas m_registro;
    std::unique_ptr<servants::TFormCadPensionistas> m_janela;
};

TEST_F(TFormCadPensionistasTest, AbreComTituloPesquisaEListas) {
    EXPECT_EQ(j().windowTitle(), "CADASTRO DE PENSIONISTAS");
    EXPECT_EQ(j().parametrosPesquisa().tabela, "RECH_PENSIONISTAS");
    EXPECT_EQ(j().parametrosPesquisa().titulo, "TABELA DE PENSIONISTAS");
    for (const char* campo : {"NUMMATRIC", "NOME", "IDENTIDADE", "CPF"})
        EXPECT_EQ(j().Query().campo(campo).tag(), 3) << campo;
    for (const char* campo : {"ENDERECO", "SEXO", "SITUACAO", "TIPOPENSAO"})
        EXPECT_EQ(j().Query().campo(campo).tag(), 1) << campo;
    EXPECT_EQ(j().acao(AcaoCadastro::Imprimir)->toolTip(), "IMPRIMIR FICHA");

    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    // Founders: exactly the servants whose situation is "B".
    const qlonglong falecidos =
        conexao()
            .valor(
                "SELECT COUNT(*) FROM VORK_USUARIOS U JOIN VORK_SERVIDORES S ON "
                "S.CODSERVIDOR = U.CODUSUARIO WHERE U.CATEGORIA = 'S' AND S.SITUACAO = 'B'")
            .toLongLong();
    // Without at least one founder the loop below would pass without checking anything.
    ASSERT_GT(falecidos, 0);
    int lidos = 0;
    for (j().QryInstituidor().primeiro(); !j().QryInstituidor().noFim();
         j().QryInstituidor().proximo()) {
        ++lidos;
        EXPECT_EQ(conexao()
                      .valor("SELECT SITUACAO FROM VORK_SERVIDORES WHERE CODSERVIDOR = :C",
                             {{QStringLiteral("C"), j().QryInstituidor().valor("CODUSUARIO")}})
                      .toString(),
                  "B");
    }
    // Each row read is checked to be "B", and this count matches the query's total, tying the list
    // to that query.
    EXPECT_EQ(lidos, falecidos);
    // The health plans start with the empty entry that stands for none.
    j().QryPlanosSaude().primeiro();
    // The empty entry is the first row and carries code -1.
    EXPECT_EQ(j().QryPlanosSaude().valor("CODPLANOSAUDE").toInt(), -1);
    EXPECT_TRUE(j().QryPlanosSaude().valor("NOMEPLANO").toString().isEmpty());
}

TEST_F(TFormCadPensionistasTest, GrupoDoTerminoSegueASituacao) {
    irPara(5003);  // "Inativo"
    EXPECT_TRUE(j().grupoTermino()->isEnabled());
    irPara(5001);  // "Ativo"
    EXPECT_FALSE(j().grupoTermino()->isEnabled());
    // Editing mode is needed so the situation list writes to the record.
    j().acao(AcaoCadastro::Editar)->trigger();
    const struct {
        const char* situacao;
        bool habilitado;
    } casos[] = {{"Inativo", true}, {"Ativo", false}, {"Inativo", true}};
    for (const auto& c : casos) {
        escolher(j().cbSituacao(), QString::fromUtf8(c.situacao));
        EXPECT_EQ(j().Query().valor("SITUACAO").toString(), QString::fromUtf8(c.situacao));
        EXPECT_EQ(j().grupoTermino()->isEnabled(), c.habilitado) << c.situacao;
    }
    j().acao(AcaoCadastro::Cancelar)->trigger();
    // Cancel brings back the stored "Ativo" record, so the group is disabled again.
    EXPECT_FALSE(j().grupoTermino()->isEnabled());
}

TEST_F(TFormCadPensionistasTest, AtivoGravaSemTerminoEPlanoVazioGravaNulo) {
    const qlonglong plano =
        conexao().valor("SELECT MIN(CODPLANOSAUDE) FROM RECH_PLANOSSAUDE").toLongLong();
    // The record is given a reason, an end date and a plan, all of which choosing "Ativo" and the
    // empty plan must clear.
    conexao().executar(
        "UPDATE RECH_PENSIONISTAS SET MOTIVO = 'Maioridade', DTFINBENEFICIO = :D, "
        "CODPLANOSAUDE = :P, IDENTIDADE = '123', CPF = '1', TIPOPENSAO = 'Temporária' WHERE "
        "NUMMATRIC = 5003",
        {{QStringLiteral("D"), QDate(2020, 5, 1)}, {QStringLiteral("P"), plano}});
    // The window from SetUp had already loaded the old row; replacing it destroys that one and
    // reloads the updated data.
    m_janela = std::make_unique<servants::TFormCadPensionistas>(contexto(), m_registro);
    m_janela->show();
    m_janela->ativar();
    irPara(5003);
    j().acao(AcaoCadastro::Editar)->trigger();
    escolher(j().cbSituacao(), QStringLiteral("Ativo"));
    // The code -1 of this entry has to reach the table as NULL, as checked below.
    escolher(j().cbPlanoSaude(), 0);  // the empty entry
    j().acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    EXPECT_TRUE(j().SalvouOK());
    EXPECT_EQ(coluna("SITUACAO", 5003).toString(), "Ativo");
    EXPECT_TRUE(coluna("MOTIVO", 5003).isNull());
    EXPECT_TRUE(coluna("DTFINBENEFICIO", 5003).isNull());
    EXPECT_TRUE(coluna("CODPLANOSAUDE", 5003).isNull());
    // A depth of zero shows the save left no transaction open.
    EXPECT_EQ(m_dm->ADOConnecOracle().ProfundidadeTransacao(), 0);
}

TEST_F(TFormCadPensionistasTest, SemNomeRecusaComAMensagemDoCadastro) {
    const qlonglong antes = conexao().valor("SELECT COUNT(*) FROM RECH_PENSIONISTAS").toLongLong();
    j().acao(AcaoCadastro::Novo)->trigger();
    // Only the registration number is filled, so the empty NOME is what stops the save, as a
    // warning rather than an error.
    j().Query().campo("NUMMATRIC").defineValor(7001);
    j().acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo NOME deve ser preenchido obrigatoriamente!"});
    EXPECT_TRUE(j().Query().editando());
    j().acao(AcaoCadastro::Cancelar)->trigger();
    // After cancelling, the row count is unchanged, so nothing reached the table.
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM RECH_PENSIONISTAS").toLongLong(), antes);
}

TEST_F(TFormCadPensionistasTest, ImprimirMostraAFichaDoPensionistaNaTela) {
    irPara(5002);
    const QString pdf = arquivo(QStringLiteral("ficha.pdf"));
    // The next preview is written to this file, which is then read back as text.
    salvarProximaPrevia(pdf);
    j().acao(AcaoCadastro::Imprimir)->trigger();
    EXPECT_EQ(previasAbertas(), 1);
    const QString texto = relatorio::teste::textoPdf(pdf);
    EXPECT_TRUE(texto.contains("CARLOS D'ÁVILA PENSIONISTA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("FICHA CADASTRAL"));

    // Without the reports' command the button is not offered.
    nucleo::RegistroJanelas vazio;
    // This second window is never shown; only the action's visibility is checked.
    servants::TFormCadPensionistas sem(contexto(), vazio);
    EXPECT_FALSE(sem.acao(AcaoCadastro::Imprimir)->isVisible());
}

}  // namespace
