// Activities and their payments on a real database: the computed amounts
// against the worked cases, the page rules, the lists that follow each other,
// the refusals, and every stored amount recomputed from its stored inputs.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "framework/pesquisa/TFpesqPadrao.h"
#include "payments/FixturePagamentos.h"
#include "payments/janelas/TFormCadAtividadesEPgtoAtiv.h"
#include "payments/regras/CalculoPagamento.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"
#include "platform/ui/EditorDecimal.h"
#include "support/Digitar.h"

using namespace rh;
using namespace rh::payments;
using framework::AcaoCadastro;
using numero::Decimal;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Fixture for the activity and payment window on a live database; its helpers insert the worked
// cases, list the servants, and drive the payment form the way a user would, each helper leaving
// the window in the state the next step needs.
class TFormCadAtividadesEPgtoAtivTest : public teste::FixturePagamentos {
protected:
    using J = TFormCadAtividadesEPgtoAtiv;
    // Code of the salary row that prepararCasos inserts as the only active one; saved payments are
    // expected to name it in CODMAIORVENCIMENTO.
    static constexpr int kSalario = 10;

    // The highest salary 10,000.00 (row 10) active; main activity 1 with
    // percentage rows 101.. (2.2 % and the given minimum values), each with
    // its activity of the same code.
    void prepararCasos(const QList<QVariant>& minimos) {
        db::Conexao& c = conexao();
        // Every existing salary row is deactivated first, so that row 10 at 10,000.00 is the only
        // active salary the window can read.
        c.executar(QStringLiteral("UPDATE RECH_MAIORVENCIMENTO SET SITUACAO = 'I'"));
        c.executar(QStringLiteral(
            "INSERT INTO RECH_MAIORVENCIMENTO (CODMAIORVENCIMENTO, VENCIMENTO, SITUACAO) VALUES "
            "(10, '10000.00', 'A')"));
        // Codes run from 101 upwards, one per minimum given; a null QVariant binds as SQL NULL, so
        // that row has no minimum value.
        int codigo = 100;
        for (const QVariant& m : minimos) {
            ++codigo;
            c.executar(
                QStringLiteral("INSERT INTO RECH_PERCENTUAIS_ATIVIDADES (CODPERCENTUAL_ATIVIDADE, "
                               "CODATIVIDADEMASTER, DESCRPERCENTUAL_ATIVIDADE, PERCENTUAL, "
                               "VALORMINIMO) VALUES (:C, 1, :D, '2.2000', :M)"),
                {{QStringLiteral("C"), codigo},
                 {QStringLiteral("D"), QStringLiteral("CASO %1").arg(codigo)},
                 {QStringLiteral("M"), m}});
            // The activity takes the same code as the percentage row it points to, so activity 101
            // uses percentage row 101, and so on.
            c.executar(QStringLiteral("INSERT INTO RECH_ATIVIDADES (CODATIVIDADE, "
                                      "CODPERCENTUAL_ATIVIDADE, DESCRATIVIDADE, NREDITAL, DATA, "
                                      "NRPROCESSO) VALUES (:C, :C, :D, '1/2026', :DT, '23000.1')"),
                       {{QStringLiteral("C"), codigo},
                        {QStringLiteral("D"), QStringLiteral("ATIVIDADE %1").arg(codigo)},
                        {QStringLiteral("DT"), QDate(2026, 5, 4)}});
        }
    }
    // Servants in ascending code, so tests can take distinct ones by index and get the same ones
    // on every run.
    QList<qlonglong> servidores() {
        QList<qlonglong> r;
        auto q = conexao().executar(
            QStringLiteral("SELECT CODUSUARIO FROM RECH_VW_SERVIDORES ORDER BY CODUSUARIO"));
        while (q.next()) r << q.value(0).toLongLong();
        return r;
    }
    // defineChave only moves the selection; emitting activated as a user's choice would lets the
    // window react to the new key.
    static void escolher(ui::ComboLookup* combo, const QVariant& chave) {
        ASSERT_TRUE(combo->defineChave(chave)) << chave.toString().toStdString();
        combo->activated(combo->currentIndex());
    }
    static void digitarHoras(J& j, const char* horas) {
        // Cleared first so the typed text replaces the old hours instead of being appended to
        // them.
        j.dbeQtdHoras()->clear();
        QTest::keyClicks(j.dbeQtdHoras(), QString::fromLatin1(horas));
        // Leaving the field stores the hours and computes the payment.
        ASSERT_TRUE(j.dbeQtdHoras()->gravarPendente());
    }
    // A new payment of `atividade` for the servant `codServidor`.
    void novoPagamento(J& j, int atividade, qlonglong codServidor, const char* horas) {
        // The payments list follows the current activity, so the activity is located on its own
        // page before the payments page opens and novo starts a payment for it.
        j.mostrarPagina(J::kAtividades);
        ASSERT_TRUE(j.QryCadAtividades().localizar("CODATIVIDADE", atividade));
        j.mostrarPagina(J::kPagamentos);
        j.novo();
        ASSERT_TRUE(j.QryPgtoAtividades().editando());
        escolher(j.cbServidor(), codServidor);
        digitarHoras(j, horas);
    }
    // The column is cast to VARCHAR so the amount comes back as exact decimal text and is compared
    // without floating point.
    Decimal gravado(const char* coluna, int atividade, qlonglong codServidor) {
        return decimal(QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM RECH_PGTO_ATIVIDADES "
                                      "WHERE CODATIVIDADE = :A AND CODSERVIDOR = :S")
                           .arg(QString::fromLatin1(coluna)),
                       {{QStringLiteral("A"), atividade}, {QStringLiteral("S"), codServidor}});
    }
};

// ---------------------------------------------------------------- computation

TEST_F(TFormCadAtividadesEPgtoAtivTest, PagamentoCalculadoNosCasosDoDepartamento) {
    // P = 2.2, V = 10,000.00, H = 10: the hourly value 220.00, the amount H
    // times the lesser of it and M (M when equal).
    prepararCasos({QVariant(), QStringLiteral("150.00"), QStringLiteral("5000.00"),
                   QStringLiteral("220.00")});
    // Stored amounts use a dot and no grouping; the on-screen ones (…Tela) use a comma for
    // decimals and a dot for thousands, as the fields format them.
    const struct {
        int atividade;
        const char* horas;
        const char* horaMax;
        const char* valor;
        const char* horaMaxTela;
        const char* valorTela;
    } casos[] = {
        {101, "10", "220.00", "2200.00", "220,00", "2.200,00"},
        {102, "10", "220.00", "1500.00", "220,00", "1.500,00"},
        {103, "10", "220.00", "2200.00", "220,00", "2.200,00"},
        {104, "10", "220.00", "2200.00", "220,00", "2.200,00"},
        // Hours with decimals: 12.5 × 150.00, and 0.01 h × 220.00.
        {102, "12,5", "220.00", "1875.00", "220,00", "1.875,00"},
        {101, "0,01", "220.00", "2.20", "220,00", "2,20"},
    };
    // With P = 2.2 and V = 10,000.00 the hourly value is 220.00. Case 102 (minimum 150.00): 10 ×
    // 150.00 = 1500.00; case 103 (minimum 5000.00): 10 × 220.00 = 2200.00; case 104 (minimum
    // 220.00, equal): 10 × 220.00 = 2200.00; case 101 has no minimum, so it is 10 × 220.00.
    J j(contexto());
    j.show();
    const QList<qlonglong> codigos = servidores();
    int n = 0;
    for (const auto& c : casos) {
        // Each case takes a new servant because one servant may hold only one payment per
        // activity, and activities 101 and 102 each appear twice.
        const qlonglong s = codigos.at(n++);
        novoPagamento(j, c.atividade, s, c.horas);
        // Shown as soon as the hours are left.
        EXPECT_EQ(j.edtHoraMax()->text().toStdString(), c.horaMaxTela) << c.atividade;
        EXPECT_EQ(j.edtValor()->text().toStdString(), c.valorTela) << c.atividade;
        j.salvar();
        ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
        EXPECT_EQ(gravado("HORAMAXTRABALHADA", c.atividade, s), dec(c.horaMax)) << c.atividade;
        EXPECT_EQ(gravado("VALOR", c.atividade, s), dec(c.valor)) << c.atividade;
        // contar reads the single number selected, here the salary row the payment names, which
        // must be row 10.
        EXPECT_EQ(contar(QStringLiteral("SELECT CODMAIORVENCIMENTO FROM RECH_PGTO_ATIVIDADES "
                                        "WHERE CODATIVIDADE = :A AND CODSERVIDOR = :S"),
                         {{QStringLiteral("A"), c.atividade}, {QStringLiteral("S"), s}}),
                  kSalario);
        // The saved payment is shown again, browsing.
        EXPECT_FALSE(j.QryPgtoAtividades().editando());
        EXPECT_EQ(j.QryPgtoAtividades().valor("CODSERVIDOR").toLongLong(), s);
        EXPECT_EQ(j.edtValor()->text().toStdString(), c.valorTela);
        // The salary used, 10,000.00, is shown in the Brazilian format.
        EXPECT_EQ(j.edtVencimento()->text(), "10.000,00");
    }
}

TEST_F(TFormCadAtividadesEPgtoAtivTest, HorasAlteradasRecalculamAoSairESalvar) {
    prepararCasos({QStringLiteral("150.00")});
    J j(contexto());
    j.show();
    const qlonglong s = servidores().first();
    novoPagamento(j, 101, s, "10");
    // 10 h at the lesser of 220.00 and the 150.00 minimum is 1,500.00.
    EXPECT_EQ(j.edtValor()->text(), "1.500,00");
    // Leaving the field after typing 3 recomputes at once: 3 × 150.00 = 450.00.
    digitarHoras(j, "3");
    EXPECT_EQ(j.edtValor()->text(), "450,00");
    j.salvar();
    ASSERT_TRUE(j.SalvouOK());
    // Edited later: the save recomputes from the hours typed, even if the
    // field was never left.
    j.editar();
    EXPECT_EQ(j.painelStatus()->text(), "EDITANDO Pgto Atividade...");
    // The hours are typed but gravarPendente is not called, so the field is never left; the save
    // alone must store them and value them at 7 × 150.00 = 1050.00.
    j.dbeQtdHoras()->clear();
    QTest::keyClicks(j.dbeQtdHoras(), QStringLiteral("7"));
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(gravado("VALOR", 101, s), dec("1050.00"));
    EXPECT_EQ(gravado("QTDEHORAS", 101, s), dec("7"));
}

TEST_F(TFormCadAtividadesEPgtoAtivTest, SalarioAtivadoComAJanelaAbertaSoValeAoReabrir) {
    prepararCasos({QVariant()});
    J j(contexto());
    j.show();
    // Row 11 at 20,000.00 becomes the only active salary after this window was opened. This window
    // still values 1 h at 220.00 (2.2 % of 10,000.00), while a window created afterwards values it
    // at 440.00 (2.2 % of 20,000.00).
    conexao().executar(QStringLiteral("UPDATE RECH_MAIORVENCIMENTO SET SITUACAO = 'I'"));
    conexao().executar(QStringLiteral(
        "INSERT INTO RECH_MAIORVENCIMENTO (CODMAIORVENCIMENTO, VENCIMENTO, SITUACAO) VALUES (11, "
        "'20000.00', 'A')"));
    const qlonglong s = servidores().first();
    novoPagamento(j, 101, s, "1");
    j.salvar();
    ASSERT_TRUE(j.SalvouOK());
    EXPECT_EQ(gravado("VALOR", 101, s), dec("220.00"));

    J outra(contexto());
    outra.show();
    novoPagamento(outra, 101, servidores().at(1), "1");
    outra.salvar();
    ASSERT_TRUE(outra.SalvouOK());
    EXPECT_EQ(gravado("VALOR", 101, servidores().at(1)), dec("440.00"));
}

TEST_F(TFormCadAtividadesEPgtoAtivTest, SemSalarioAtivoOPagamentoERecusadoPeloValor) {
    // Demo data only, with every salary row inactive, so the window has no salary to value the
    // hours with.
    conexao().executar(QStringLiteral("UPDATE RECH_MAIORVENCIMENTO SET SITUACAO = 'I'"));
    J j(contexto());
    j.show();
    novoPagamento(j, 1, servidores().last(), "4");
    // Without a salary no amount is computed and the value field stays empty.
    EXPECT_EQ(j.edtValor()->text(), "");
    j.salvar();
    EXPECT_FALSE(j.SalvouOK());
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo VALOR deve ser preenchido obrigatoriamente!"});
    EXPECT_TRUE(j.QryPgtoAtividades().editando());
    j.cancelar();
    // Cancelling leaves no transaction open on the connection.
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
}

// ---------------------------------------------------------------- a payment, its own key

class PagamentoProprioTest : public TFormCadAtividadesEPgtoAtivTest {
protected:
    // "QTDEHORAS|HORAMAXTRABALHADA|VALOR|CODMAIORVENCIMENTO" of a payment.
    QString pagamento(int atividade, qlonglong servidor) {
        // Returns an empty string when the servant has no payment in that activity, which is how a
        // moved payment is shown to be gone.
        auto q = conexao().executar(
            QStringLiteral("SELECT CAST(QTDEHORAS AS VARCHAR(30)), CAST(HORAMAXTRABALHADA AS "
                           "VARCHAR(30)), CAST(VALOR AS VARCHAR(30)), CODMAIORVENCIMENTO FROM "
                           "RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = :A AND CODSERVIDOR = :S"),
            {{QStringLiteral("A"), atividade}, {QStringLiteral("S"), servidor}});
        if (!q.next()) return {};
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString()}
            .join('|');
    }
    // The payments page of activity 1 on its first payment.
    void abrirPagamentos(J& j) {
        j.show();
        ASSERT_TRUE(j.QryCadAtividades().localizar("CODATIVIDADE", 1));
        j.mostrarPagina(J::kPagamentos);
        // At least two payments are needed, since the tests use the first and the second.
        ASSERT_GE(j.QryPgtoAtividades().contagem(), 2);
        j.QryPgtoAtividades().primeiro();
    }
    // Lowest servant code with no payment in the activity; contar returns that single value.
    qlonglong naoPago(int atividade) {
        return contar(QStringLiteral(
                          "SELECT MIN(CODUSUARIO) FROM RECH_VW_SERVIDORES WHERE CODUSUARIO NOT IN "
                          "(SELECT CODSERVIDOR FROM RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = :A)"),
                      {{QStringLiteral("A"), atividade}});
    }
};

// Editing a payment and choosing a servant who already has one in the
// activity is refused, and both payments stay as they were. (The other
// servant's payment used to be overwritten with these hours, the edited
// one left unchanged, and the window said it was saved.)
TEST_F(PagamentoProprioTest, OutroServidorJaPagoNaoTemOPagamentoSobrescrito) {
    J j(contexto());
    abrirPagamentos(j);
    const qlonglong editado = j.QryPgtoAtividades().valor("CODSERVIDOR").toLongLong();
    // The second row's servant is read, then the first row is made current again so it is the one
    // edited.
    j.QryPgtoAtividades().irPara(1);
    const qlonglong outro = j.QryPgtoAtividades().valor("CODSERVIDOR").toLongLong();
    j.QryPgtoAtividades().primeiro();
    // Both payments are recorded as text before the edit so they can be compared after the refused
    // save.
    const QString antesEditado = pagamento(1, editado), antesOutro = pagamento(1, outro);
    j.editar();
    escolher(j.cbServidor(), outro);
    digitarHoras(j, "99");
    j.salvar();
    EXPECT_FALSE(j.SalvouOK());
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{"Não foi possível salvar!\rErro:Este servidor já tem um pagamento "
                          "nesta atividade."});
    EXPECT_TRUE(j.QryPgtoAtividades().editando());
    EXPECT_EQ(pagamento(1, editado), antesEditado);
    EXPECT_EQ(pagamento(1, outro), antesOutro);
    // Back to its own servant, the same edit saves.
    escolher(j.cbServidor(), editado);
    j.salvar();
    EXPECT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(gravado("QTDEHORAS", 1, editado), dec("99"));
    EXPECT_EQ(pagamento(1, outro), antesOutro);
}

// Moving a payment to a servant without one moves it, valued again. (It
// failed with "Não há registro para editar".)
TEST_F(PagamentoProprioTest, PagamentoMudaParaServidorSemPagamento) {
    J j(contexto());
    abrirPagamentos(j);
    const qlonglong editado = j.QryPgtoAtividades().valor("CODSERVIDOR").toLongLong();
    const Decimal horas = gravado("QTDEHORAS", 1, editado);
    // The payment count is taken before the save to show the payment was moved and not inserted as
    // a second row.
    const qlonglong novo = naoPago(1);
    const qlonglong pagamentos = contar("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES");
    j.editar();
    escolher(j.cbServidor(), novo);
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_TRUE(pagamento(1, editado).isEmpty());
    EXPECT_EQ(gravado("QTDEHORAS", 1, novo), horas);
    // Valued with activity 1's percentage row and the demo's active salary.
    auto q = conexao().executar(QStringLiteral(
        "SELECT CAST(P.PERCENTUAL AS VARCHAR(30)), CAST(P.VALORMINIMO AS VARCHAR(30)) FROM "
        "RECH_ATIVIDADES A JOIN RECH_PERCENTUAIS_ATIVIDADES P ON P.CODPERCENTUAL_ATIVIDADE = "
        "A.CODPERCENTUAL_ATIVIDADE WHERE A.CODATIVIDADE = 1"));
    ASSERT_TRUE(q.next());
    // The fields are, in order, percentage, salary, hours and minimum; the minimum stays empty
    // when the column is NULL.
    EntradaPagamento e{*Decimal::lerBanco(q.value(0).toString()), dec("10481.64"), horas,
                       std::nullopt};
    if (!q.value(1).isNull()) e.valorMinimo = Decimal::lerBanco(q.value(1).toString());
    EXPECT_EQ(gravado("VALOR", 1, novo), CalculoPagamento::calcular(e).valorGravado);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES"), pagamentos);
    // The current record follows the moved payment to its new servant.
    EXPECT_EQ(j.QryPgtoAtividades().valor("CODSERVIDOR").toLongLong(), novo);
}

// With no highest salary active, new hours of an existing payment are
// valued with the salary row the payment names: the amount is always the
// hours times the rate. (The new hours used to be stored with the old
// amount.)
TEST_F(PagamentoProprioTest, SemSalarioAtivoAsHorasNovasSaoValoradasPeloSalarioDoPagamento) {
    prepararCasos({QStringLiteral("150.00")});
    const qlonglong s = servidores().first();
    {
        J j(contexto());
        j.show();
        novoPagamento(j, 101, s, "10");
        j.salvar();
        ASSERT_TRUE(j.SalvouOK());
    }
    // 10 h, hourly value 220.00 and 150.00 minimum give 1500.00 on salary row 10.
    EXPECT_EQ(pagamento(101, s), "10.00|220.00|1500.00|10");
    conexao().executar(QStringLiteral("UPDATE RECH_MAIORVENCIMENTO SET SITUACAO = 'I'"));
    J j(contexto());
    j.show();
    ASSERT_TRUE(j.QryCadAtividades().localizar("CODATIVIDADE", 101));
    j.mostrarPagina(J::kPagamentos);
    ASSERT_TRUE(j.QryPgtoAtividades().localizar("CODSERVIDOR", s));
    j.editar();
    digitarHoras(j, "3");
    // No salary is active, yet 3 h are valued at 3 × 150.00 = 450.00, using the 220.00 rate from
    // row 10 that the payment names.
    EXPECT_EQ(j.edtValor()->text(), "450,00");
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(pagamento(101, s), "3.00|220.00|450.00|10");
}

// ---------------------------------------------------------------- pages and lists

TEST_F(TFormCadAtividadesEPgtoAtivTest, NovaAtividadeTrocaDeAtividadePrincipalExigeNovoPercentual) {
    J j(contexto());
    j.show();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Atividades e Pagamentos");
    // The new-servant action is hidden while the activities page is shown.
    EXPECT_FALSE(j.acaoNovoServidor()->isVisible());
    // The count of all percentage rows before the list is narrowed by a main activity; the save
    // must bring it back to this count.
    const int percentuais = j.QryPercAtividades().contagem();
    j.novo();
    EXPECT_EQ(j.painelStatus()->text(), "Cadastrando NOVA Atividade...");
    // Payments stay unreachable until the new activity is saved.
    EXPECT_FALSE(j.paginas()->isTabEnabled(J::kPagamentos));
    // Choosing main activity 2 narrows the percentage list to that activity's two rows.
    escolher(j.cbAtividadeMaster(), 2);
    // Only the rows of the chosen main activity.
    EXPECT_EQ(j.QryPercAtividades().contagem(), 2);
    escolher(j.cbPercentual(), 4);
    EXPECT_EQ(j.edtPercentual()->text(), "1,65");
    teste::digitar(j.edtDescricao(), QStringLiteral("CORREÇÃO DO CONCURSO TÉCNICO"));
    QTest::keyClicks(j.edtEdital(), QStringLiteral("33/2026"));
    QTest::keyClicks(j.edtData(), QStringLiteral("02062026"));
    QTest::keyClicks(j.edtProcesso(), QStringLiteral("23000.5555/2026"));
    // Another main activity: the chosen row is gone and the save refused.
    escolher(j.cbAtividadeMaster(), 3);
    EXPECT_EQ(j.edtPercentual()->text(), "");
    EXPECT_EQ(j.cbPercentual()->currentIndex(), -1);
    j.salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo DESCRIÇÃO PERCENTUAL deve ser preenchido obrigatoriamente!"});
    EXPECT_TRUE(j.QryCadAtividades().editando());
    // Row 5 is then accepted and the save goes through.
    escolher(j.cbPercentual(), 5);
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(j.QryPercAtividades().contagem(), percentuais);
    EXPECT_TRUE(j.paginas()->isTabEnabled(J::kPagamentos));
    const qlonglong codigo = contar(QStringLiteral(
        "SELECT CODATIVIDADE FROM RECH_ATIVIDADES WHERE CODPERCENTUAL_ATIVIDADE = 5 AND "
        "NREDITAL = '33/2026' AND DESCRATIVIDADE = 'CORREÇÃO DO CONCURSO TÉCNICO'"));
    // The code is assigned by the database, so only its range is checked.
    EXPECT_GT(codigo, 6);  // given by the database
    // The new activity is shown, with no payments yet.
    EXPECT_EQ(j.QryCadAtividades().valor("CODATIVIDADE").toLongLong(), codigo);
    j.mostrarPagina(J::kPagamentos);
    EXPECT_TRUE(j.acaoNovoServidor()->isVisible());
    EXPECT_TRUE(j.QryPgtoAtividades().vazio());
}

TEST_F(TFormCadAtividadesEPgtoAtivTest, PagamentosSeguemAAtividadeENovoServidorCopiaAsHoras) {
    J j(contexto());
    j.show();
    ASSERT_TRUE(j.QryCadAtividades().localizar("CODATIVIDADE", 2));
    j.mostrarPagina(J::kPagamentos);
    // Activity 2 has eight payments in the demo data, and each one checked must belong to it.
    EXPECT_EQ(j.QryPgtoAtividades().contagem(), 8);
    for (int i = 0; i < 8; ++i) {
        j.QryPgtoAtividades().irPara(i);
        EXPECT_EQ(j.QryPgtoAtividades().valor("CODATIVIDADE").toLongLong(), 2);
    }
    // The second payment is made current; its hours are what the new-servant action is expected to
    // copy.
    j.QryPgtoAtividades().irPara(1);
    const Decimal horas = *Decimal::lerBanco(j.QryPgtoAtividades().valor("QTDEHORAS").toString());
    // A servant not yet paid in activity 2.
    const qlonglong novo = contar(
        "SELECT MIN(CODUSUARIO) FROM RECH_VW_SERVIDORES WHERE CODUSUARIO NOT IN (SELECT "
        "CODSERVIDOR FROM RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = 2)");
    // The action starts a new payment that copies the current payment's hours, and stays disabled
    // until that payment is saved.
    j.acaoNovoServidor()->trigger();
    ASSERT_TRUE(j.QryPgtoAtividades().editando());
    EXPECT_FALSE(j.acaoNovoServidor()->isEnabled());
    EXPECT_EQ(*Decimal::lerBanco(j.QryPgtoAtividades().valor("QTDEHORAS").toString()), horas);
    // Computed when the hours are left or at saving, not yet.
    EXPECT_TRUE(j.QryPgtoAtividades().campo("VALOR").nulo());
    escolher(j.cbServidor(), novo);
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_TRUE(j.acaoNovoServidor()->isEnabled());
    EXPECT_EQ(gravado("QTDEHORAS", 2, novo), horas);
    // Valued with the demo's active salary and the row's minimum (150.00).
    EXPECT_EQ(gravado("VALOR", 2, novo),
              CalculoPagamento::calcular({dec("2.2"), dec("10481.64"), horas, dec("150.00")})
                  .valorGravado);

    // Back on the activity page the payments follow the activity shown.
    j.mostrarPagina(J::kAtividades);
    // Locating activity 5 moves the payments list to that activity's payments.
    ASSERT_TRUE(j.QryCadAtividades().localizar("CODATIVIDADE", 5));
    EXPECT_EQ(j.QryPgtoAtividades().valor("CODATIVIDADE").toLongLong(), 5);
}

TEST_F(TFormCadAtividadesEPgtoAtivTest, RecusasDoBancoEAvisos) {
    J j(contexto());
    j.show();
    ASSERT_TRUE(j.QryCadAtividades().localizar("CODATIVIDADE", 1));
    j.mostrarPagina(J::kPagamentos);
    const qlonglong pago = j.QryPgtoAtividades().valor("CODSERVIDOR").toLongLong();
    // No page change while a payment is edited.
    j.novo();
    // Trying to switch tabs while a payment is new is refused with an error and the payments page
    // stays shown.
    j.paginas()->setCurrentIndex(J::kAtividades);
    EXPECT_EQ(j.paginaVisivel(), J::kPagamentos);
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{"Registro está em edição/inclusão. Você não pode mudar de página!"});
    // A second payment of the same servant in the same activity.
    dialogos.limpar();
    // This servant already has a payment in activity 1, so the database refuses the insert.
    escolher(j.cbServidor(), pago);
    digitarHoras(j, "2");
    j.salvar();
    EXPECT_FALSE(j.SalvouOK());
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Erro)[0].startsWith("Não foi possível salvar!\rErro:"));
    EXPECT_TRUE(j.QryPgtoAtividades().editando());
    // After the refused insert no transaction is left open, and the edit stays pending so it can
    // be corrected.
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
    // Corrected, the same edit saves.
    const qlonglong outro = contar(
        "SELECT MIN(CODUSUARIO) FROM RECH_VW_SERVIDORES WHERE CODUSUARIO NOT IN (SELECT "
        "CODSERVIDOR FROM RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = 1)");
    escolher(j.cbServidor(), outro);
    j.salvar();
    EXPECT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();

    // An activity with payments: the database refuses, the user is told.
    dialogos.limpar();
    j.mostrarPagina(J::kAtividades);
    // The confirmation that excluir asks for is answered Sim in advance.
    dialogos.planejar(Resposta::Sim);
    j.excluir();
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Erro)[0].startsWith("Não foi possível excluir!\rErro:"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_ATIVIDADES WHERE CODATIVIDADE = 1"), 1);

    // No activity: no payment.
    conexao().executar(QStringLiteral("DELETE FROM RECH_PGTO_ATIVIDADES"));
    conexao().executar(QStringLiteral("DELETE FROM RECH_ATIVIDADES"));
    J vazia(contexto());
    vazia.show();
    dialogos.limpar();
    vazia.mostrarPagina(J::kPagamentos);
    vazia.novo();
    // With no activity both novo and the new-servant action are refused with the same message,
    // hence the two entries, and nothing is left in editing.
    vazia.acaoNovoServidor()->trigger();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              (QStringList{"Pesquise primeiro a atividade!", "Pesquise primeiro a atividade!"}));
    EXPECT_FALSE(vazia.QryPgtoAtividades().editando());
}

TEST_F(TFormCadAtividadesEPgtoAtivTest, PerfilDeConsultaSoPesquisaEMove) {
    // With profile C, every editing action is disabled on both pages, only the two search actions
    // stay enabled, and novo does nothing.
    m_sessao.Perfil = QStringLiteral("C");
    J j(contexto());
    j.show();
    for (int pagina : {J::kAtividades, J::kPagamentos}) {
        j.mostrarPagina(pagina);
        for (AcaoCadastro a : {AcaoCadastro::Novo, AcaoCadastro::Editar, AcaoCadastro::Excluir,
                               AcaoCadastro::Salvar, AcaoCadastro::Cancelar})
            EXPECT_FALSE(j.acao(a)->isEnabled()) << pagina;
        EXPECT_TRUE(j.acao(AcaoCadastro::Localizar)->isEnabled());
        EXPECT_TRUE(j.acao(AcaoCadastro::LocalizarProxima)->isEnabled());
    }
    EXPECT_FALSE(j.acaoNovoServidor()->isEnabled());
    j.novo();
    EXPECT_FALSE(j.QryPgtoAtividades().editando());
}

// ---------------------------------------------------------------- the stored amounts

// After payments typed in the window, one query per backend: every stored
// amount is the hours times the rate recomputed exactly from the stored
// inputs (percentage row, minimum, and the salary row the payment names).
TEST_F(TFormCadAtividadesEPgtoAtivTest, CadaValorGravadoEHorasVezesTaxaRecalculada) {
    // Three activities: no minimum, 150.00, and 219.99, one cent below the 220.00 hourly value, so
    // the minimum just applies.
    prepararCasos({QVariant(), QStringLiteral("150.00"), QStringLiteral("219.99")});
    J j(contexto());
    j.show();
    const QList<qlonglong> codigos = servidores();
    // Five hour values across three activities make 15 payments, the count checked at the end;
    // decimal hours are typed with a comma.
    const char* horas[] = {"1", "7,25", "333,33", "0,5", "12"};
    int n = 0;
    for (int atividade : {101, 102, 103})
        for (const char* h : horas) {
            // The modulo wraps around the servant list when it has fewer servants than payments.
            novoPagamento(j, atividade, codigos.at(n++ % codigos.size()), h);
            j.salvar();
            ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
        }
    // A picture of the window is saved only when the environment variable names a folder.
    const QString pasta = qEnvironmentVariable("RH_GUARDAR_IMAGENS");
    if (!pasta.isEmpty()) {
        j.resize(700, 470);
        // The short wait lets the resized window repaint before it is grabbed.
        QTest::qWait(10);
        EXPECT_TRUE(
            j.grab().save(QDir(pasta).filePath(QStringLiteral("pagamento-atividades.png"))));
    }

    // Each payment, the demo's included, is joined to its activity's percentage row and to the
    // salary row it names, so the amount is recomputed from stored inputs only.
    auto q = conexao().executar(QStringLiteral(
        "SELECT CAST(P.QTDEHORAS AS VARCHAR(30)), CAST(R.PERCENTUAL AS VARCHAR(30)), "
        "CAST(R.VALORMINIMO AS VARCHAR(30)), CAST(M.VENCIMENTO AS VARCHAR(30)), "
        "CAST(P.HORAMAXTRABALHADA AS VARCHAR(30)), CAST(P.VALOR AS VARCHAR(30)) "
        "FROM RECH_PGTO_ATIVIDADES P "
        "JOIN RECH_ATIVIDADES A ON A.CODATIVIDADE = P.CODATIVIDADE "
        "JOIN RECH_PERCENTUAIS_ATIVIDADES R ON R.CODPERCENTUAL_ATIVIDADE = "
        "A.CODPERCENTUAL_ATIVIDADE "
        "JOIN RECH_MAIORVENCIMENTO M ON M.CODMAIORVENCIMENTO = P.CODMAIORVENCIMENTO"));
    const auto ler = [](const QVariant& v) { return *Decimal::lerBanco(v.toString()); };
    int conferidos = 0;
    while (q.next()) {
        ++conferidos;
        // A NULL minimum leaves the value empty, so only the hourly value applies.
        EntradaPagamento e{ler(q.value(1)), ler(q.value(3)), ler(q.value(0)), std::nullopt};
        if (!q.value(2).isNull()) e.valorMinimo = ler(q.value(2));
        const auto r = CalculoPagamento::calcular(e);
        EXPECT_EQ(r.horaMaxTrabalhadaGravada, ler(q.value(4)));
        EXPECT_EQ(r.valorGravado, ler(q.value(5))) << q.value(0).toString().toStdString();
    }
    // A payment whose activity, percentage row or salary row is missing would drop out of the
    // inner joins and make these counts differ.
    EXPECT_EQ(conferidos, contar("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES"));
    // 3 activities × 5 hour values.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE > 100"), 15);
}

}  // namespace

namespace {

// The searches of both pages run on each backend (joined tables, exact
// decimals as text) and what they find is what the page then shows.
TEST_F(TFormCadAtividadesEPgtoAtivTest, PesquisasDasDuasPaginas) {
    J j(contexto());
    j.show();
    // A negative esperados means only that at least one row must be found.
    const struct {
        int pagina;
        const char* campo;
        const char* valor;
        int esperados;
    } casos[] = {
        {J::kAtividades, "Descricao da Atividade", "PROCESSO SELETIVO", 3},
        // Within the activity shown (the first found above).
        {J::kPagamentos, "NOME", "A", -1},
        // Amounts read as exact text are searched as that text.
        {J::kPagamentos, "VALOR", "0", -1},
        {J::kPagamentos, "QTDEHORAS", "0", -1},
        {J::kPagamentos, "PERCENTUAL", "0", -1},
        {J::kPagamentos, "VENCIMENTO", "0", -1},
    };
    for (const auto& c : casos) {
        dialogos.limpar();
        j.mostrarPagina(c.pagina);
        // Instead of waiting for the modal search window, the interceptor picks the field, types
        // the value, selects "contains" when the value is not empty, runs the search and accepts
        // it; other widgets get 0.
        executor.defineInterceptador([&](QWidget& w) {
            auto* pesquisa = qobject_cast<framework::TFpesqPadrao*>(&w);
            if (!pesquisa) return 0;
            pesquisa->show();
            const int i = pesquisa->comboCampos()->findText(QString::fromUtf8(c.campo));
            EXPECT_GE(i, 0) << c.campo;
            pesquisa->comboCampos()->setCurrentIndex(i);
            pesquisa->editValor()->setText(QString::fromUtf8(c.valor));
            if (*c.valor) pesquisa->opcaoTipo(framework::TipoBusca::QueContem)->click();
            pesquisa->localizar();
            pesquisa->ok();
            return pesquisa->result();
        });
        j.acao(AcaoCadastro::Localizar)->trigger();
        // The interceptor is removed so it cannot act on any later window.
        executor.defineInterceptador({});
        EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
            << dialogos.textos().join('|').toStdString();
        const int achados = j.lista(c.pagina).contagem();
        if (c.esperados >= 0)
            EXPECT_EQ(achados, c.esperados) << c.campo;
        else
            EXPECT_GT(achados, 0) << c.campo;
        // The activity shown while searching payments; every payment found must belong to it.
        const QVariant atividade = j.QryCadAtividades().valor("CODATIVIDADE");
        for (int i = 0; i < achados; ++i) {
            j.lista(c.pagina).irPara(i);
            if (c.pagina == J::kAtividades)
                EXPECT_TRUE(j.QryCadAtividades()
                                .valor("DESCRATIVIDADE")
                                .toString()
                                .contains("PROCESSO SELETIVO"));
            else
                EXPECT_EQ(j.QryPgtoAtividades().valor("CODATIVIDADE"), atividade);
        }
    }
    // The activities found stay after a cancelled edit reloads the list.
    j.mostrarPagina(J::kAtividades);
    // Cancelling an edit reloads the activities list, and the three activities found by the search
    // must still be the ones listed.
    j.editar();
    j.cancelar();
    EXPECT_EQ(j.QryCadAtividades().contagem(), 3);
}

}  // namespace
