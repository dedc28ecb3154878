// The transfer window on a real database: the lists of both sides, the
// transfer of the selected servants (closing on the date, opening the day
// after, the unit recorded), closed assignments left alone and named, the
// refusals of GRAVAR, "TODAS AS UNIDADES", the campus restriction, and a
// failure part-way that leaves every servant as he or she was.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include "assignments/JanelasLotacoesTeste.h"
#include "assignments/janelas/TFrmAlteraLotacaoCompleta.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/GradeDataset.h"

using namespace rh;
using namespace rh::assignments;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Fixture with profile A on campus 1. ANA and BRUNO hold open assignments in sector A. CARLA's A
// assignment is closed on 2008-05-05 and she is open in sector B from that same date.
class AlteraLotacaoCompletaTest : public teste::JanelasLotacoesTeste {
protected:
    void SetUp() override {
        JanelasLotacoesTeste::SetUp();
        // When the base setup skipped the test, no data is inserted.
        if (IsSkipped()) return;
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUnidade = 1;
        RegrasLotacoes r(conexao());
        m_ana = r.inserir({kAna, kSetorA, QDate(2005, 3, 1), {}, {}});
        m_bruno = r.inserir({kBruno, kSetorA, QDate(2006, 1, 2), {}, {}});
        // CARLA left sector A in 2008: her closed row is still listed there.
        m_carlaAntiga = r.inserir({kCarla, kSetorA, QDate(2004, 1, 2), {}, {}});
        // relotar closes CARLA's A row and opens a B row. m_carlaAntiga keeps the code of the
        // closed row.
        r.relotar(m_carlaAntiga, {0, kSetorB, QDate(2008, 5, 5), {}, {}});
    }
    void TearDown() override {
        janela.reset();
        JanelasLotacoesTeste::TearDown();
    }
    TFrmAlteraLotacaoCompleta& abrir() {
        janela = std::make_unique<TFrmAlteraLotacaoCompleta>(contexto());
        janela->show();
        return *janela;
    }
    // defineChave only moves the current item. Emitting activated by hand makes the window react
    // as it would to a user's choice. Like every gtest ASSERT, a failure here returns only from
    // this helper.
    static void escolher(ui::ComboLista* c, const QVariant& chave) {
        ASSERT_TRUE(c->defineChave(chave)) << chave.toString().toStdString();
        Q_EMIT c->activated(c->currentIndex());
    }
    // The campus is chosen before the sector, since the sector list follows the chosen campus.
    void origem(int unidade, qlonglong setor) {
        escolher(janela->cbUnidadeOrigem(), unidade);
        escolher(janela->cbSetorOrigem(), setor);
    }
    void destino(int unidade, qlonglong setor) {
        escolher(janela->cbUnidadeDestino(), unidade);
        escolher(janela->cbSetorDestino(), setor);
    }
    // Control-click on the rows of these assignments.
    void selecionar(const QList<qlonglong>& lotacoes) {
        // Grid row i is matched to dataset row i by index, so this relies on the grid showing the
        // dataset in order.
        db::Dataset& ds = janela->qryLotacoesOrigem();
        const int campo = ds.campo(QStringLiteral("CODLOTACAO")).indice();
        auto* selecao = janela->gradeOrigem()->selectionModel();
        // Clearing first means selecionar({}) leaves nothing selected, which the refusal test
        // needs.
        selecao->clearSelection();
        for (int i = 0; i < ds.contagem(); ++i)
            if (lotacoes.contains(ds.valorNaLinha(i, campo).toLongLong()))
                selecao->select(janela->gradeOrigem()->model()->index(i, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList nomes(db::Dataset& ds) {
        QStringList r;
        const int campo = ds.campo(QStringLiteral("NOMESERVIDOR")).indice();
        for (int i = 0; i < ds.contagem(); ++i) r << ds.valorNaLinha(i, campo).toString();
        return r;
    }
    // Reads the campus stored on the servant, which a transfer rewrites.
    int unidadeDe(int servidor) {
        return conexao()
            .valor(QStringLiteral("SELECT CODUNIDADE FROM VORK_SERVIDORES WHERE CODSERVIDOR = :S"),
                   {{QStringLiteral("S"), servidor}})
            .toInt();
    }

    std::unique_ptr<TFrmAlteraLotacaoCompleta> janela;
    // Assignment codes created in SetUp; they stay 0 when the test is skipped.
    qlonglong m_ana = 0, m_bruno = 0, m_carlaAntiga = 0;
};

// ANA and BRUNO move; CARLA's closed row, selected too, keeps its end date
// and is named; the lists show the new rows and, being history, the old.
TEST_F(AlteraLotacaoCompletaTest, TransfereOsSelecionadosNumaTransacao) {
    // Transferring on 2008-03-10 closes each old row on that date and opens the new one on
    // 2008-03-11, the day after. CARLA, selected but already closed, is left unchanged and named
    // in the message.
    auto& j = abrir();
    EXPECT_EQ(j.windowTitle(), "ALTERA LOTAÇÕES");
    EXPECT_EQ(j.cbUnidadeOrigem()->itemText(0), "TODAS AS UNIDADES");
    origem(1, kSetorA);
    EXPECT_EQ(nomes(j.qryLotacoesOrigem()), (QStringList{"ANA MARIA", "BRUNO", "CARLA"}));
    destino(kUnidadeB, kSetorB);
    // Before the transfer, the destination lists only CARLA's open B row.
    EXPECT_EQ(nomes(j.QryLotacoesDestino()), QStringList{"CARLA"});
    j.dtTransferencia()->setDate(QDate(2008, 3, 10));
    j.edtPortaria()->setText(QStringLiteral("77/2008"));
    j.dtPortaria()->setDate(QDate(2008, 3, 1));
    selecionar({m_ana, m_bruno, m_carlaAntiga});
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    j.btnGravar()->click();
    // Exactly two dialogs appear: the confirmation, then the information message.
    ASSERT_EQ(dialogos.registros().size(), 2);
    // The texts are compared literally, including the trailing space and the exact spelling.
    EXPECT_EQ(dialogos.registros().at(0).texto, "Confirma a transfência dos servidores? ");
    EXPECT_EQ(dialogos.registros().at(0).titulo, "Confirmação");
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"SERVIDOR(S) TRANSFERIDO(S) COM SUCESSO !\rTransferido(s): ANA MARIA, "
                          "BRUNO\rNão transferido(s), lotação já encerrada: CARLA"});
    for (int servidor : {int(kAna), int(kBruno)}) {
        const QStringList h = historico(servidor);
        ASSERT_EQ(h.size(), 2);
        // The closed row ends with the transfer date and situation I. The new row starts the next
        // day with situation A.
        EXPECT_TRUE(h[0].endsWith("|2008-03-10|I")) << h[0].toStdString();
        EXPECT_EQ(h[1], QStringLiteral("%1|2008-03-11||A").arg(kSetorB));
        EXPECT_EQ(unidadeDe(servidor), kUnidadeB);
    }
    EXPECT_EQ(historico(kCarla),
              (QStringList{QStringLiteral("%1|2004-01-02|2008-05-05|I").arg(kSetorA),
                           QStringLiteral("%1|2008-05-05||A").arg(kSetorB)}));
    EXPECT_EQ(unidadeDe(kCarla), 1);
    // Only the two new rows carry the ordinance number; CARLA's row was not touched.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE NRPORTARIA = '77/2008'"), 2);
    EXPECT_EQ(nomes(j.QryLotacoesDestino()), (QStringList{"ANA MARIA", "BRUNO", "CARLA"}));
    // The origin still lists ANA and BRUNO through their closed rows, because the lists include
    // history.
    EXPECT_EQ(nomes(j.qryLotacoesOrigem()), (QStringList{"ANA MARIA", "BRUNO", "CARLA"}));
}

// What did not move is named with its reason; when nobody moved the
// message says so, never "COM SUCESSO". DAVI's assignment starts after the
// transfer date (it used to be skipped but named among the closed ones).
TEST_F(AlteraLotacaoCompletaTest, DizOQueNaoFoiTransferidoEPorQue) {
    // DAVI's assignment starts on 2009-01-05, later than the 2008-03-10 transfer date, so it
    // cannot be closed on that date.
    const qlonglong davi =
        RegrasLotacoes(conexao()).inserir({kDavi, kSetorA, QDate(2009, 1, 5), {}, {}});
    auto& j = abrir();
    origem(1, kSetorA);
    destino(kUnidadeB, kSetorB);
    j.dtTransferencia()->setDate(QDate(2008, 3, 10));
    const QStringList antes = historico(kDavi) + historico(kCarla);
    selecionar({davi, m_carlaAntiga});
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    j.btnGravar()->click();
    EXPECT_TRUE(dialogos.textos(Tipo::Informacao).isEmpty())
        << dialogos.textos().join('|').toStdString();
    // When nobody moves, the result is a warning instead of information. The closed assignments
    // are listed first, then those that start after the transfer date.
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"NENHUM SERVIDOR FOI TRANSFERIDO.\rNão transferido(s), lotação já "
                          "encerrada: CARLA\rNão transferido(s), lotação iniciada depois da data "
                          "da transferência: DAVI"});
    EXPECT_EQ(historico(kDavi) + historico(kCarla), antes);
    EXPECT_EQ(unidadeDe(kDavi), 1);

    dialogos.limpar();
    // In the second round ANA moves and DAVI is still named with his reason.
    selecionar({m_ana, davi});
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    j.btnGravar()->click();
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"SERVIDOR(S) TRANSFERIDO(S) COM SUCESSO !\rTransferido(s): ANA "
                          "MARIA\rNão transferido(s), lotação iniciada depois da data da "
                          "transferência: DAVI"});
}

// The consultation profile sees both sides but cannot transfer: GRAVAR is
// off, and the command refuses if it is reached anyway.
TEST_F(AlteraLotacaoCompletaTest, PerfilDeConsultaNaoTransfere) {
    m_sessao.Perfil = QStringLiteral("C");
    auto& j = abrir();
    escolher(j.cbUnidadeOrigem(), 1);
    escolher(j.cbSetorOrigem(), kSetorA);
    escolher(j.cbUnidadeDestino(), 1);
    // GRAVAR is disabled for profile C even though both sides are chosen.
    EXPECT_FALSE(j.btnGravar()->isEnabled());
    selecionar({m_ana, m_bruno});
    const QStringList antes = historico(kAna) + historico(kBruno);
    // Calling the slot directly reaches the command past the disabled button. It must refuse
    // before asking for confirmation.
    j.BtnGravarClick();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O perfil de consulta (C) não pode transferir servidores."});
    EXPECT_TRUE(dialogos.textos(Tipo::Confirmacao).isEmpty());
    EXPECT_EQ(historico(kAna) + historico(kBruno), antes);
}

// Each refusal of GRAVAR says why and writes nothing.
TEST_F(AlteraLotacaoCompletaTest, GravarRecusaSemOrigemSemDestinoESemSelecao) {
    auto& j = abrir();
    const QStringList antes = historico(kAna) + historico(kBruno);
    // Three refusals come in order: no origin chosen, no destination chosen, and then no rows
    // selected. Each adds one information message.
    j.btnGravar()->click();
    origem(1, kSetorA);
    j.btnGravar()->click();
    destino(kUnidadeB, kSetorB);
    selecionar({});
    j.btnGravar()->click();
    selecionar({m_ana});
    // The fourth attempt passes every check and is stopped by answering Não, which gives the
    // single confirmation.
    dialogos.planejar(ui::Dialogos::Resposta::Nao);
    j.btnGravar()->click();
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              (QStringList{"NÃO EXISTEM SERVIDORES NA ORIGEM", "SETOR DE DESTINO NÃO SELECIONADO",
                           "NENHUM SERVIDOR SELECIONADO."}));
    EXPECT_EQ(dialogos.textos(Tipo::Confirmacao).size(), 1);
    EXPECT_EQ(historico(kAna) + historico(kBruno), antes);
}

// "TODAS AS UNIDADES" as destination campus records the destination
// sector's own campus, never -1.
TEST_F(AlteraLotacaoCompletaTest, TodasAsUnidadesGravaOCampusDoSetor) {
    auto& j = abrir();
    // The key -1 is the "TODAS AS UNIDADES" entry, used for both origin and destination here.
    origem(-1, kSetorA);
    destino(-1, kSetorB);
    selecionar({m_ana});
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    j.btnGravar()->click();
    EXPECT_EQ(unidadeDe(kAna), kUnidadeB);
    // No servant ends up with campus -1.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VORK_SERVIDORES WHERE CODUNIDADE = -1"), 0);
}

TEST_F(AlteraLotacaoCompletaTest, OutroPerfilSoVeOProprioCampus) {
    m_sessao.Perfil = QStringLiteral("U");
    auto& j = abrir();
    for (ui::ComboLista* c : {j.cbUnidadeOrigem(), j.cbUnidadeDestino()}) {
        // For profile U, each campus combo holds exactly one entry, the session's campus 1.
        ASSERT_EQ(c->count(), 1);
        EXPECT_EQ(c->chaveNaLinha(0).toInt(), 1);
    }
    escolher(j.cbUnidadeDestino(), 1);
    // Sector B is not among the destination sectors, so defineChave refuses it.
    EXPECT_FALSE(j.cbSetorDestino()->defineChave(kSetorB));
    // The destination list holds exactly the active sectors of campus 1.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VORK_SETORES WHERE CODUNIDADE = 1 AND SITUACAO = "
                     "'ATIVO'"),
              j.QSetoresDestino().contagem());
}

// A failure on the second servant undoes the first: all or none.
TEST_F(AlteraLotacaoCompletaTest, FalhaNoMeioNaoTransfereNinguem) {
    auto& j = abrir();
    origem(1, kSetorA);
    destino(kUnidadeB, kSetorB);
    selecionar({m_ana, m_bruno});
    const QStringList antes = historico(kAna) + historico(kBruno);
    // The trigger rejects inserts for a single servant code only, so the other servant's part of
    // the batch can run before the failure.
    conexao().executar(
        ehPostgres()
            ? QStringLiteral("CREATE FUNCTION RECUSA() RETURNS trigger AS $$ BEGIN IF "
                             "NEW.CODSERVIDOR = 902 THEN RAISE EXCEPTION 'recusada'; END IF; "
                             "RETURN NEW; END $$ LANGUAGE plpgsql; CREATE TRIGGER TR_RECUSA "
                             "BEFORE INSERT ON RECH_LOTACOES FOR EACH ROW EXECUTE FUNCTION "
                             "RECUSA()")
            : QStringLiteral("CREATE TRIGGER TR_RECUSA BEFORE INSERT ON RECH_LOTACOES WHEN "
                             "NEW.CODSERVIDOR = 902 BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    j.btnGravar()->click();
    const QStringList erros = dialogos.textos(Tipo::Erro);
    ASSERT_EQ(erros.size(), 1) << dialogos.textos().join('|').toStdString();
    EXPECT_TRUE(erros.first().startsWith("Erro no banco de Dados"));
    // No success message is shown after the error.
    EXPECT_TRUE(dialogos.textos(Tipo::Informacao).isEmpty());
    EXPECT_EQ(historico(kAna) + historico(kBruno), antes);
    // ANA's campus is unchanged, so the update to the servant record was undone together with the
    // assignment rows.
    EXPECT_EQ(unidadeDe(kAna), 1);
}

}  // namespace
