// The leaves of a servant on a real database, on both backends: the flow
// "EM LICENÇA" -> "FINALIZADA", its messages, the Finalizar rule, the order
// of the list, one leave in progress per servant in the database too, and
// the command the servant window runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/ErroBanco.h"
#include "servants/cadastro/FixtureServidores.h"
#include "servants/licencas/JanelasLicencas.h"
#include "servants/licencas/TFormCadLicencasServidores.h"

using namespace rh;
using servants::TFormCadLicencasServidores;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

const QString kEmLicenca = QStringLiteral("EM LICENÇA");
const QString kFinalizada = QStringLiteral("FINALIZADA");

class LicencasTest : public teste::FixtureServidores {
protected:
    void licenca(int servidor, const QString& situacao, const QDate& inicio,
                 const QVariant& termino = {}) {
        conexao().executar(
            QStringLiteral(
                "INSERT INTO RECH_LICENCASSERVIDORES (CODLICENCA, CODUSUARIO, "
                "NUMPORTARIA, DATALICENCA, DATATERMINO, SITUACAO) VALUES (1, :U, '12/2024', "
                ":I, :T, :S)"),
            {{"U", servidor}, {"I", inicio}, {"T", termino}, {"S", situacao}});
    }
    QStringList situacoes(TFormCadLicencasServidores& j) {
        QStringList r;
        for (j.Query().primeiro(); !j.Query().noFim(); j.Query().proximo())
            r << j.Query().valor("SITUACAO").toString();
        j.Query().primeiro();
        return r;
    }
};

}  // namespace

TEST_F(LicencasTest, UmaLicencaEmCursoAteSerFinalizada) {
    licenca(kAna, kEmLicenca, QDate(2024, 8, 1));
    TFormCadLicencasServidores j(contexto(), kAna);
    j.show();
    j.ativar();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Cadastro de Licenças de Servidores"));
    EXPECT_EQ(j.findChild<QLineEdit*>("Nome")->text(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(j.findChild<QLineEdit*>("Matricula")->text(), QStringLiteral("1111111"));
    EXPECT_FALSE(j.acao(framework::AcaoCadastro::Localizar)->isVisible());
    EXPECT_TRUE(j.acaoFinalizar()->isEnabled());

    j.novo();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{QStringLiteral("Este servidor possui uma licença ativa! Você deve "
                                         "finalizá-la antes de cadastrar uma nova licença!")});
    EXPECT_FALSE(j.Query().editando());

    // Finalizar without an end date: the server's date.
    dialogos.limpar();
    dialogos.planejar(Resposta::Sim);
    j.Finalizar();
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(contarComitados("RECH_LICENCASSERVIDORES",
                              "CODUSUARIO = 501 AND SITUACAO = 'FINALIZADA' AND DATATERMINO IS "
                              "NOT NULL"),
              1);
    EXPECT_EQ(naBase("SELECT DATATERMINO FROM RECH_LICENCASSERVIDORES").toDate(),
              QDate::currentDate());

    // Finalised: neither finalised again nor deleted.
    dialogos.limpar();
    dialogos.planejar(Resposta::Sim);
    j.Finalizar();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{QStringLiteral("Esta licença já está finalizada!")});
    dialogos.limpar();
    j.excluir();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{QStringLiteral("Esta licença já está finalizada!")});
    EXPECT_EQ(naBase("SELECT COUNT(*) FROM RECH_LICENCASSERVIDORES").toInt(), 1);

    // Now a new one starts in progress, for this servant.
    dialogos.limpar();
    j.novo();
    ASSERT_TRUE(j.Query().editando());
    EXPECT_EQ(j.Query().valor("SITUACAO").toString(), kEmLicenca);
    // The situation is set, never typed: the box stays closed to typing
    // while the leave is edited.
    auto* situacao = j.findChild<QLineEdit*>("Situacao");
    ASSERT_TRUE(situacao);
    EXPECT_FALSE(situacao->isEnabled() && !situacao->isReadOnly());
    EXPECT_EQ(situacao->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(j.Query().valor("CODUSUARIO").toInt(), kAna);
    EXPECT_FALSE(j.acaoFinalizar()->isEnabled());
    j.Query().campo("CODLICENCA").defineValor(2);
    j.Query().campo("DATALICENCA").defineValor(QDate(2025, 2, 1));
    j.salvar();
    EXPECT_TRUE(j.SalvouOK()) << dialogos.textos().join("|").toStdString();
    // The leave in progress comes first.
    EXPECT_EQ(situacoes(j), (QStringList{kEmLicenca, kFinalizada}));
    EXPECT_TRUE(j.acaoFinalizar()->isEnabled());
}

TEST_F(LicencasTest, FinalizarGuardaODataDeTerminoDigitadaENaoAgeSemLicencas) {
    licenca(kBruno, kEmLicenca, QDate(2024, 8, 1), QDate(2024, 9, 30));
    {
        TFormCadLicencasServidores j(contexto(), kBruno);
        j.show();
        j.ativar();
        dialogos.planejar(Resposta::Nao);
        j.Finalizar();  // No: nothing changes
        EXPECT_EQ(naBase("SELECT SITUACAO FROM RECH_LICENCASSERVIDORES").toString(), kEmLicenca);
        dialogos.planejar(Resposta::Sim);
        j.Finalizar();
        EXPECT_EQ(naBase("SELECT DATATERMINO FROM RECH_LICENCASSERVIDORES").toDate(),
                  QDate(2024, 9, 30));
    }
    // No leaves: Finalizar disabled; profile "C": always disabled.
    {
        TFormCadLicencasServidores j(contexto(), kCarla);
        j.show();
        j.ativar();
        EXPECT_FALSE(j.acaoFinalizar()->isEnabled());
    }
    m_sessao.Perfil = QStringLiteral("C");
    TFormCadLicencasServidores j(contexto(), kBruno);
    j.show();
    j.ativar();
    EXPECT_FALSE(j.acaoFinalizar()->isEnabled());
}

// An end before the start is refused with the window's words before the
// database sees it (the database refuses it too, in its own).
TEST_F(LicencasTest, TerminoAntesDoInicioERecusadoComMensagem) {
    TFormCadLicencasServidores j(contexto(), kCarla);
    j.show();
    j.ativar();
    j.novo();
    ASSERT_TRUE(j.Query().editando());
    j.Query().campo("CODLICENCA").defineValor(1);
    j.Query().campo("DATALICENCA").defineValor(QDate(2024, 8, 1));
    j.Query().campo("DATATERMINO").defineValor(QDate(2024, 7, 31));
    j.salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{"Não foi possível salvar!\rErro:A data de término não pode ser anterior "
                          "à data de início da licença."});
    EXPECT_TRUE(j.Query().editando());
    EXPECT_EQ(naBase("SELECT COUNT(*) FROM RECH_LICENCASSERVIDORES WHERE CODUSUARIO = 503").toInt(),
              0);
    dialogos.limpar();
    j.Query().campo("DATATERMINO").defineValor(QDate(2024, 8, 1));
    j.salvar();
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(naBase("SELECT COUNT(*) FROM RECH_LICENCASSERVIDORES WHERE CODUSUARIO = 503").toInt(),
              1);
}

TEST_F(LicencasTest, OBancoRecusaUmaSegundaLicencaEmCurso) {
    licenca(kAna, kEmLicenca, QDate(2024, 8, 1));
    licenca(kAna, kFinalizada, QDate(2023, 1, 1));
    EXPECT_THROW(licenca(kAna, kEmLicenca, QDate(2025, 1, 1)), db::ErroBanco);
    licenca(kBruno, kEmLicenca, QDate(2025, 1, 1));  // another servant may
}

TEST_F(LicencasTest, BotaoLicencasDaJanelaDoServidorAbreAJanelaEReleALinha) {
    servants::registrarJanelasLicencas(registro);
    auto& janelaServidor = abrirJanela();
    ASSERT_TRUE(janelaServidor.carregar(kCarla));
    int abertas = 0;
    executor.defineInterceptador([&](QWidget& w) {
        auto& j = dynamic_cast<TFormCadLicencasServidores&>(w);
        ++abertas;
        j.ativar();
        EXPECT_TRUE(j.Query().vazio());
        j.novo();
        j.Query().campo("CODLICENCA").defineValor(3);
        j.Query().campo("DATALICENCA").defineValor(QDate(2025, 3, 1));
        j.salvar();
        EXPECT_TRUE(j.SalvouOK());
        return 0;
    });
    QPushButton* licencas = janelaServidor.botoesPainelSuperior().at(2);
    ASSERT_TRUE(licencas->isEnabled());
    licencas->click();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(janelaServidor.linhaLicenca()->text(),
              naBase("SELECT DESCLICENCA FROM RECH_LICENCAS WHERE CODLICENCA = 3").toString());
}

// The leave reasons come in Portuguese alphabetical order ("LICENÇA À
// GESTANTE" among the A's, not last as in byte order), on both backends.
TEST_F(LicencasTest, MotivosEmOrdemAlfabeticaPortuguesa) {
    // (Not among the fixture's reasons; byte order would put each accented
    // one after the plain ones.)
    const QStringList emOrdem = {
        QStringLiteral("AFASTAMENTO À DISPOSIÇÃO"),
        QStringLiteral("AFASTAMENTO PARA ESTUDO NO EXTERIOR"),
        QStringLiteral("ÉPOCA DE ELEIÇÃO"),
        QStringLiteral("ESTÁGIO PROBATÓRIO"),
        QStringLiteral("ÓRFÃO: AFASTAMENTO"),
        QStringLiteral("OUTRO AFASTAMENTO"),
    };
    int codigo = 900;
    for (const QString& descricao : QStringList(emOrdem.crbegin(), emOrdem.crend()))
        conexao().executar(QStringLiteral("INSERT INTO RECH_LICENCAS (CODLICENCA, DESCLICENCA) "
                                          "VALUES (:C, :D)"),
                           {{"C", ++codigo}, {"D", descricao}});
    TFormCadLicencasServidores j(contexto(), kAna);
    QStringList lista;
    db::Dataset& motivos = j.QryLicencas();
    for (motivos.primeiro(); !motivos.noFim(); motivos.proximo()) {
        const QString d = motivos.valor("DESCLICENCA").toString();
        if (emOrdem.contains(d)) lista << d;
    }
    EXPECT_EQ(lista, emOrdem);
}
