// The sector-head window on a real database: appointment with its two
// refusals, hand-over in one transaction, relief with its required exit
// date, what a relieved record still allows, the campus restriction and
// the consultation profile, the head search over history, a second client
// winning the race, a database failure, and the servant window's command.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>

#include "assignments/JanelasLotacoesTeste.h"
#include "assignments/janelas/JanelasLotacoes.h"
#include "assignments/janelas/TForm_ChefiasSetor.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasChefias.h"
#include "nucleo/RegistroJanelas.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"

using namespace rh;
using namespace rh::assignments;
using Tipo = teste::DialogosRoteirizados::Tipo;
using Comando = TForm_ChefiasSetor::Comando;

namespace {

const QColor kVerdeClaro(0xC0, 0xDC, 0xC0);

class ChefiasSetorTest : public teste::JanelasLotacoesTeste {
protected:
    void SetUp() override {
        JanelasLotacoesTeste::SetUp();
        if (IsSkipped()) return;
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUnidade = 1;
    }
    void TearDown() override {
        janela.reset();
        JanelasLotacoesTeste::TearDown();
    }
    TForm_ChefiasSetor& abrir() {
        janela = std::make_unique<TForm_ChefiasSetor>(contexto());
        janela->show();
        return *janela;
    }
    void clicar(Comando c) {
        QAction* a = janela->acao(c);
        ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
        a->trigger();
    }
    QString habilitados() const {
        QStringList r;
        for (Comando c : {Comando::Inserir, Comando::Alterar, Comando::Designacao,
                          Comando::Desativar, Comando::Excluir, Comando::Salvar, Comando::Cancelar,
                          Comando::Pesquisar, Comando::Sair})
            if (janela->acao(c)->isEnabled()) r << janela->acao(c)->text().remove('&');
        if (janela->BtnPesqSetor()->isEnabled()) r << QStringLiteral("Pesq.Setor");
        if (janela->BtnPesqServidor()->isEnabled()) r << QStringLiteral("Pesq.Servidor");
        return r.join(' ');
    }
    // Which of ENTRADA and SAÍDA the operation edits (the panel around them
    // is off while nothing is edited), and whether the fields of the other
    // one are painted pale green.
    QString grupos() const {
        QStringList r;
        for (QGroupBox* g : {janela->GrupoEntrada(), janela->GrupoSaida()}) {
            const bool habilitado = g->isEnabledTo(g->parentWidget());
            if (habilitado) r << g->title();
            for (auto* e : g->findChildren<ui::EditorData*>())
                EXPECT_EQ(e->palette().color(QPalette::Base) == kVerdeClaro, !habilitado)
                    << g->title().toStdString();
        }
        return r.join(' ');
    }
    QString descricao(qlonglong setor) {
        return conexao()
            .valor(QStringLiteral("SELECT DESCRICAO FROM VORK_SETORES WHERE CODSETOR = :C"),
                   {{QStringLiteral("C"), setor}})
            .toString();
    }
    void escolherSetor(qlonglong setor) {
        planejarLocalizar(QStringLiteral("NOME DO SETOR"), descricao(setor));
        janela->BtnPesqSetor()->click();
    }
    void escolherServidor(const QString& nome) {
        planejarLocalizar(QStringLiteral("NOME DO SERVIDOR"), nome);
        janela->BtnPesqServidor()->click();
    }
    // Pesquisar: the first head record of the servant named `nome`.
    void mostrar(const QString& nome) {
        planejarLocalizar(QStringLiteral("NOMESERVIDOR"), nome);
        clicar(Comando::Pesquisar);
    }
    QString nomeDe(qlonglong codResponsavel) {
        return conexao()
            .valor(QStringLiteral("SELECT NOMESERVIDOR FROM RECH_VW_RESPONSAVEIS_SEMFILTRO WHERE "
                                  "CODRESPONSAVEL = :C"),
                   {{QStringLiteral("C"), codResponsavel}})
            .toString();
    }
    qlonglong nomear(int servidor, qlonglong setor, QDate inicio) {
        return RegrasChefias(conexao()).nomear({setor, servidor, inicio, {}, {}});
    }
    // Head records of a sector, oldest first: "SERVIDOR|INCLUSAO|EXCLUSAO|SITUACAO".
    QStringList chefias(qlonglong setor) {
        QSqlQuery q = conexao().executar(
            QStringLiteral("SELECT CODUSUARIO, DATAINCLUSAO, DATAEXCLUSAO, SITUACAO FROM "
                           "RECH_RESPONSAVEIS WHERE CODSETOR = :S ORDER BY CODRESPONSAVEL"),
            {{QStringLiteral("S"), setor}});
        QStringList r;
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(q.value(0).toLongLong())
                     .arg(q.value(1).toDate().toString(Qt::ISODate),
                          q.value(2).toDate().toString(Qt::ISODate), q.value(3).toString());
        return r;
    }

    std::unique_ptr<TForm_ChefiasSetor> janela;
};

// Appointment on a sector with no head. Before Inserir every command except Salvar and Cancelar is
// on. While inserting, only Salvar, Cancelar and both searches are on, and only ENTRADA is edited.
// After a successful save the dataset is no longer active and the command set returns to what it
// was before.
TEST_F(ChefiasSetorTest, NomeiaChefeParaSetorSemChefia) {
    auto& j = abrir();
    EXPECT_EQ(j.windowTitle(), "CADASTRO DE CHEFIAS DOS SETORES");
    EXPECT_TRUE(j.property(nucleo::kPropriedadeModalPropria).toBool());
    EXPECT_EQ(j.acao(Comando::Designacao)->toolTip(), "Designar Chefia para outro servidor");
    EXPECT_EQ(habilitados(), "Inserir Alterar Designação Desativar Excluir Pesquisar Sair");
    // Inserir starts an edit that fills SITUAÇÃO with ATIVO before any field is chosen, so a new
    // head record always starts active.
    clicar(Comando::Inserir);
    EXPECT_EQ(habilitados(), "Salvar Cancelar Pesq.Setor Pesq.Servidor");
    EXPECT_EQ(grupos(), "ENTRADA");
    EXPECT_EQ(j.EditSituacao()->text(), "ATIVO");
    escolherSetor(kSetorA);
    EXPECT_EQ(j.EditNomeSetor()->text(), descricao(kSetorA));
    EXPECT_TRUE(j.EditChefeAtual()->text().isEmpty());
    escolherServidor(QStringLiteral("BRUNO"));
    EXPECT_EQ(j.EditNomeServidor()->text(), "BRUNO");
    digitarEm(j.DataInicio(), QStringLiteral("01022008"));
    digitarEm(j.NumPortaria(), QStringLiteral("55/2008"));
    clicar(Comando::Salvar);
    // Any dialog here means the save was refused or failed, so their texts are printed to show
    // which one it was.
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    // Exactly one row for the sector, whose empty third field is a null exit date.
    EXPECT_EQ(chefias(kSetorA), QStringList{QStringLiteral("%1|2008-02-01||ATIVO").arg(kBruno)});
    EXPECT_FALSE(j.QResponsaveis().ativo());
    // With nothing being edited, both groups report themselves enabled, and none of their date
    // editors may be pale green.
    EXPECT_EQ(grupos(), "ENTRADA SAÍDA");
    EXPECT_EQ(habilitados(), "Inserir Alterar Designação Desativar Excluir Pesquisar Sair");
}

// A sector with a head is refused on saving, with the head's name; a
// servant who heads a sector cannot even be chosen.
TEST_F(ChefiasSetorTest, SetorComChefiaEServidorJaChefeSaoRecusados) {
    // ANA already heads sector A before the window opens. So two separate checks are reached: one
    // when a servant is chosen and one when the record is saved.
    nomear(kAna, kSetorA, QDate(2007, 1, 1));
    auto& j = abrir();
    clicar(Comando::Inserir);
    escolherSetor(kSetorA);
    EXPECT_EQ(j.EditChefeAtual()->text(), "ANA MARIA");
    // The servant check runs at choice time. ANA is refused on the spot and her name is never put
    // in the field. That is why the first Salvar complains about SERVIDOR, not about the sector.
    escolherServidor(QStringLiteral("ANA"));
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"Este servidor já é chefe de setor. Verifique!"});
    EXPECT_TRUE(j.EditNomeServidor()->text().isEmpty());
    // Dialogs are cleared between steps so each expectation sees only the messages of its own
    // action.
    dialogos.limpar();
    clicar(Comando::Salvar);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo SERVIDOR deve ser preenchido obrigatoriamente!"});
    // Only once a valid servant is chosen does saving reach the sector check.
    escolherServidor(QStringLiteral("CARLA"));
    dialogos.limpar();
    clicar(Comando::Salvar);
    // The window joins the reason and the current head's name with a carriage return, "\r".
    EXPECT_EQ(
        dialogos.textos(Tipo::Aviso),
        QStringList{"Este setor possui chefia ativa. Verifique!\rChefe deste setor: ANA MARIA"});
    // After the refusal the record stays in edit mode, so the user can correct it without
    // retyping, and no second row is written.
    EXPECT_TRUE(j.QResponsaveis().editando());
    EXPECT_EQ(chefias(kSetorA).size(), 1);
}

TEST_F(ChefiasSetorTest, DesignacaoDesligaOChefeNoDiaDoNovo) {
    // In a hand-over the old head's exit date is the new head's start date, so both rows carry
    // 2009-02-01.
    nomear(kAna, kSetorA, QDate(2007, 1, 1));
    auto& j = abrir();
    mostrar(QStringLiteral("ANA"));
    EXPECT_EQ(j.EditNomeServidor()->text(), "ANA MARIA");
    clicar(Comando::Designacao);
    // Designação runs as the "RELOTAR" operation. Only the servant search stays available, the
    // servant field is emptied, and the current head stays shown for reference.
    EXPECT_EQ(j.operacaoPendente(), "RELOTAR");
    EXPECT_EQ(habilitados(), "Salvar Cancelar Pesq.Servidor");
    EXPECT_EQ(grupos(), "ENTRADA");
    EXPECT_TRUE(j.EditNomeServidor()->text().isEmpty());
    EXPECT_EQ(j.EditChefeAtual()->text(), "ANA MARIA");
    escolherServidor(QStringLiteral("DAVI"));
    digitarEm(j.DataInicio(), QStringLiteral("01022009"));
    clicar(Comando::Salvar);
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(chefias(kSetorA),
              (QStringList{QStringLiteral("%1|2007-01-01|2009-02-01|DESLIGADO").arg(kAna),
                           QStringLiteral("%1|2009-02-01||ATIVO").arg(kDavi)}));
}

TEST_F(ChefiasSetorTest, DesativarExigeADataDeSaida) {
    // Relief edits only the SAÍDA group and switches SITUAÇÃO to DESLIGADO at once, before
    // anything is saved.
    nomear(kAna, kSetorA, QDate(2007, 1, 1));
    auto& j = abrir();
    mostrar(QStringLiteral("ANA"));
    clicar(Comando::Desativar);
    EXPECT_EQ(grupos(), "SAÍDA");
    EXPECT_EQ(j.EditSituacao()->text(), "DESLIGADO");
    EXPECT_EQ(habilitados(), "Salvar Cancelar");
    // Without an exit date the save is refused and editing continues, so the typed date can still
    // be added.
    clicar(Comando::Salvar);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo DATA SAÍDA deve ser preenchido obrigatoriamente!"});
    EXPECT_TRUE(j.QResponsaveis().editando());
    digitarEm(j.DataSaida(), QStringLiteral("31122010"));
    digitarEm(j.NumPortariaSaida(), QStringLiteral("9/2010"));
    clicar(Comando::Salvar);
    EXPECT_EQ(chefias(kSetorA),
              QStringList{QStringLiteral("%1|2007-01-01|2010-12-31|DESLIGADO").arg(kAna)});
    // The sector is free again.
    nomear(kBruno, kSetorA, QDate(2011, 1, 1));
    EXPECT_EQ(chefias(kSetorA).size(), 2);
}

// A relieved record can be edited (relief data only) but not handed over,
// relieved again or deleted.
TEST_F(ChefiasSetorTest, RegistroDesligadoSoAlteraASaida) {
    // The record is relieved directly through RegrasChefias, so the window only ever sees it
    // already DESLIGADO.
    const qlonglong cod = nomear(kAna, kSetorA, QDate(2007, 1, 1));
    RegrasChefias(conexao()).desativar(cod, {QDate(2010, 12, 31), {}, {}});
    auto& j = abrir();
    mostrar(nomeDe(cod));
    // The exit date is shown as dd/MM/yyyy, so 2010-12-31 appears as "31/12/2010".
    EXPECT_EQ(j.DataSaida()->text(), "31/12/2010");
    // These are the three commands a relieved record must refuse, each paired with the warning it
    // shows.
    const struct {
        Comando comando;
        const char* aviso;
    } recusas[] = {
        {Comando::Designacao, "Este registro não pode ter designação porque não está ATIVO!"},
        {Comando::Desativar, "Este registro não pode ser desativado porque não está ATIVO!"},
        {Comando::Excluir, "Este registro não pode ser excluído porque não está ATIVO!"},
    };
    // Each command is enabled, because clicar asserts that. It is refused only when used, and it
    // must leave the record out of edit mode.
    for (const auto& r : recusas) {
        dialogos.limpar();
        clicar(r.comando);
        EXPECT_EQ(dialogos.textos(Tipo::Aviso), QStringList{QString::fromUtf8(r.aviso)});
        EXPECT_FALSE(j.QResponsaveis().editando());
    }
    // Alterar is the one change still allowed. It edits only SAÍDA, and the new date replaces the
    // stored exit date.
    clicar(Comando::Alterar);
    EXPECT_EQ(grupos(), "SAÍDA");
    digitarEm(j.DataSaida(), QStringLiteral("15012011"));
    clicar(Comando::Salvar);
    EXPECT_EQ(chefias(kSetorA),
              QStringList{QStringLiteral("%1|2007-01-01|2011-01-15|DESLIGADO").arg(kAna)});
}

TEST_F(ChefiasSetorTest, ExcluiRegistroAtivoAposConfirmar) {
    // Deletion asks for confirmation. The window is emptied whatever the answer, so the record is
    // searched for again before answering Sim.
    const qlonglong cod = nomear(kCarla, kSetorA, QDate(2007, 1, 1));
    abrir();
    mostrar(nomeDe(cod));
    dialogos.planejar(ui::Dialogos::Resposta::Nao);
    clicar(Comando::Excluir);
    EXPECT_EQ(chefias(kSetorA).size(), 1);
    EXPECT_FALSE(janela->QResponsaveis().ativo()) << "the window is emptied after the question";
    mostrar(nomeDe(cod));
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    clicar(Comando::Excluir);
    // One question is recorded for each attempt, so the refused attempt and the accepted one both
    // appear.
    EXPECT_EQ(dialogos.textos(Tipo::Confirmacao),
              (QStringList{"Deseja realmente EXCLUIR?", "Deseja realmente EXCLUIR?"}));
    EXPECT_TRUE(chefias(kSetorA).isEmpty());
    EXPECT_FALSE(janela->QResponsaveis().ativo());
}

// Another profile than "A" chooses only sectors and servants of its campus;
// "C" only searches.
TEST_F(ChefiasSetorTest, PerfisRestringemCampusEAlteracoes) {
    // ELISA belongs to campus B while the session is on campus 1. The servant search must
    // therefore not let her be chosen.
    MundoLotacoes::inserirServidor(conexao(), 905, QStringLiteral("ELISA"), kUnidadeB);
    m_sessao.Perfil = QStringLiteral("U");
    auto& j = abrir();
    clicar(Comando::Inserir);
    // Sectors of the same name exist on several campuses: only the
    // session's are found.
    QStringList unidades;
    // Besides choosing by sector name, the lookup is asked to collect the UNIDADE column of the
    // rows it offers into `unidades`.
    planejarLocalizar(QStringLiteral("NOME DO SETOR"), descricao(kSetorB), &unidades,
                      QStringLiteral("UNIDADE"));
    j.BtnPesqSetor()->click();
    unidades.removeDuplicates();
    const QString siglaSessao =
        conexao()
            .valor(QStringLiteral("SELECT SIGLA FROM VORK_UNIDADES WHERE CODUNIDADE = 1"))
            .toString();
    // An empty list also passes, because campus 1 may have no sector with that description. Any
    // rows that do appear must all be of the session's campus.
    EXPECT_TRUE(unidades.isEmpty() || unidades == QStringList{siglaSessao})
        << unidades.join(',').toStdString();
    // The sector of campus B did not end up in the record.
    EXPECT_NE(j.QResponsaveis().valor(QStringLiteral("CODSETOR")).toLongLong(), kSetorB);
    escolherServidor(QStringLiteral("ELISA"));
    EXPECT_TRUE(j.EditNomeServidor()->text().isEmpty()) << "a servant of another campus";
    escolherSetor(kSetorA);
    EXPECT_EQ(j.EditNomeSetor()->text(), descricao(kSetorA));
    // Cancelar discards the insert, so nothing reaches the database before the second part.
    clicar(Comando::Cancelar);

    const qlonglong cod = nomear(kAna, kSetorA, QDate(2007, 1, 1));
    // The profile is changed before the window is rebuilt. Profile C keeps only Pesquisar and
    // Sair, even after a record is shown.
    m_sessao.Perfil = QStringLiteral("C");
    janela.reset();
    abrir();
    EXPECT_EQ(habilitados(), "Pesquisar Sair");
    mostrar(nomeDe(cod));
    EXPECT_EQ(janela->EditNomeServidor()->text(), "ANA MARIA");
    EXPECT_EQ(habilitados(), "Pesquisar Sair");
}

// The head search lists relieved records as well.
TEST_F(ChefiasSetorTest, PesquisaListaChefiasDesligadas) {
    const qlonglong antiga = nomear(kAna, kSetorA, QDate(2007, 1, 1));
    // designar relieves ANA on 2009-02-01 and appoints BRUNO, leaving one relieved row and one
    // active row for the sector.
    RegrasChefias(conexao()).designar(antiga, {0, kBruno, QDate(2009, 2, 1), {}, {}});
    auto& j = abrir();
    QStringList situacoes;
    // The lookup collects the SITUACAO column of the offered rows. They are sorted because their
    // order is not under test.
    planejarLocalizar(QStringLiteral("NOMESETOR"), descricao(kSetorA), &situacoes,
                      QStringLiteral("SITUACAO"));
    clicar(Comando::Pesquisar);
    situacoes.sort();
    EXPECT_EQ(situacoes, (QStringList{"ATIVO", "DESLIGADO"}));
    // Searching by ANA's name reaches her relieved record, whose exit date is the hand-over date.
    mostrar(QStringLiteral("ANA"));
    EXPECT_EQ(j.EditSituacao()->text(), "DESLIGADO");
    EXPECT_EQ(j.DataSaida()->text(), "01/02/2009");
}

// Another client appoints a head to the sector after the window's choice:
// the unique index decides and the user reads the window's message.
TEST_F(ChefiasSetorTest, OutroClienteNomeiaAntesDoSalvar) {
    auto& j = abrir();
    clicar(Comando::Inserir);
    escolherSetor(kSetorA);
    escolherServidor(QStringLiteral("BRUNO"));
    digitarEm(j.DataInicio(), QStringLiteral("01022008"));
    // A second connection stands for another client. Its appointment of CARLA is made after the
    // window has checked the sector but before Salvar.
    auto outra = banco().conectar();
    RegrasChefias(*outra).nomear({kSetorA, kCarla, QDate(2008, 1, 1), {}, {}});
    clicar(Comando::Salvar);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"Este setor possui chefia ativa. Verifique!\rChefe deste setor: CARLA"});
    // The window's insert is rejected, and only CARLA's row exists.
    EXPECT_EQ(chefias(kSetorA), QStringList{QStringLiteral("%1|2008-01-01||ATIVO").arg(kCarla)});
}

// A hand-over that fails half-way changes neither record.
TEST_F(ChefiasSetorTest, FalhaNaDesignacaoNaoMudaNenhumRegistro) {
    nomear(kAna, kSetorA, QDate(2007, 1, 1));
    auto& j = abrir();
    mostrar(QStringLiteral("ANA"));
    clicar(Comando::Designacao);
    escolherServidor(QStringLiteral("DAVI"));
    digitarEm(j.DataInicio(), QStringLiteral("01022009"));
    // The trigger is installed after the form is filled, so only the save meets it. PostgreSQL
    // needs a trigger function; SQLite aborts inside the trigger body. Both raise the text
    // "recusada".
    conexao().executar(
        ehPostgres()
            ? QStringLiteral("CREATE FUNCTION RECUSA() RETURNS trigger AS $$ BEGIN RAISE "
                             "EXCEPTION 'recusada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER "
                             "TR_RECUSA BEFORE INSERT ON RECH_RESPONSAVEIS FOR EACH ROW "
                             "EXECUTE FUNCTION RECUSA()")
            : QStringLiteral("CREATE TRIGGER TR_RECUSA BEFORE INSERT ON "
                             "RECH_RESPONSAVEIS BEGIN SELECT RAISE(ABORT, "
                             "'recusada'); END"));
    clicar(Comando::Salvar);
    const QStringList erros = dialogos.textos(Tipo::Erro);
    ASSERT_EQ(erros.size(), 1) << dialogos.textos().join('|').toStdString();
    // The failure is reported once, as a database error that carries the trigger's message.
    EXPECT_TRUE(erros.first().startsWith("Erro no banco de Dados"));
    EXPECT_TRUE(erros.first().contains("recusada"));
    // ANA's row is still ATIVO with no exit date, so the relief half of the hand-over was not kept
    // either.
    EXPECT_EQ(chefias(kSetorA), QStringList{QStringLiteral("%1|2007-01-01||ATIVO").arg(kAna)});
    EXPECT_FALSE(j.QResponsaveis().ativo());
}

TEST_F(ChefiasSetorTest, ComandoDoServidorAbreAChefiaAtiva) {
    nomear(kAna, kSetorA, QDate(2007, 1, 1));
    // A fresh registry is filled with the assignment windows, so the servant window's command can
    // be run by its action name.
    nucleo::RegistroJanelas registro;
    registrarJanelasLotacoes(registro);
    QStringList vistos;
    // The interceptor is handed each opened window. It records the servant and sector names it
    // shows and returns 0.
    executor.defineInterceptador([&](QWidget& w) {
        auto& c = dynamic_cast<TForm_ChefiasSetor&>(w);
        vistos << c.EditNomeServidor()->text() + "|" + c.EditNomeSetor()->text();
        return 0;
    });
    for (int servidor : {int(kAna), int(kBruno)})
        ASSERT_TRUE(registro.executarAcao(QString::fromLatin1(nucleo::acoes_servidor::kChefias),
                                          contexto(), {nullptr, servidor}));
    // For ANA the window shows her active record. For BRUNO, who heads nothing, both fields are
    // empty, which gives "|".
    EXPECT_EQ(vistos, (QStringList{"ANA MARIA|" + descricao(kSetorA), "|"}));
}

}  // namespace
