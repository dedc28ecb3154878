// The shared helpers of the registration windows: e-mail check and accents
// as tables of cases; the required-field message over a real dataset.
#include <gtest/gtest.h>

#include "framework/biblioteca/U_Biblioteca.h"
#include "platform/db/Dataset.h"
#include "platform/db/Migracoes.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"

using namespace rh;
using framework::ValidaEmail;

namespace {

// Each address is checked on its own against the expected verdict.
TEST(ValidaEmail, TabelaDeEnderecos) {
    const struct {
        const char* email;
        bool valido;
    } casos[] = {
        {"ana@marven.edu.br", true},
        {"  ana@marven.edu.br  ", true},  // blanks around are trimmed
        {"a@b.c", true},
        {"ana@b@c.com", true},  // the domain is what follows the first "@"
        {"", false},
        {"ana.marven.edu.br", false},   // no "@"
        {"ana @marven.edu.br", false},  // blank inside
        {"ana,b@marven.edu.br", false},
        {"ana$@marven.edu.br", false},
        {"@marven.edu.br", false},   // nothing before the "@"
        {"ana@", false},             // nothing after it
        {"ana@marven", false},       // a domain without a dot
        {"ana@marven.edu.", false},  // a domain that ends with a dot
        {"ana@.", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.email)), c.valido) << c.email;
}

// The letters and their case come from the table; any other character passes through unchanged.
TEST(SemAcentos, TrocaCadaLetraAcentuadaPelaSimplesMantendoACaixa) {
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"JOSÉ", "JOSE"},
        {"João Conceição", "Joao Conceicao"},
        {"áéíóúàèìòùâêîôûäëïöüãõç", "aeiouaeiouaeiouaeiouaoc"},
        {"ÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÇ", "AEIOUAEIOUAEIOUAEIOUAOC"},
        {"ñ ý ANA-MARIA.1", "ñ ý ANA-MARIA.1"},  // letters outside the table stay
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(framework::SemAcentos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida))
            << c.entrada;
}

// Each call returns the answer that was planned for it, in order, and each question is logged. The
// first log entry is checked for its type and its title.
TEST(MsgConfirma, PerguntaSimNaoCancelarComOTituloConfirmacao) {
    teste::DialogosRoteirizados d;
    for (auto r : {ui::Dialogos::Resposta::Sim, ui::Dialogos::Resposta::Nao,
                   ui::Dialogos::Resposta::Cancelar}) {
        d.planejar(r);
        EXPECT_EQ(framework::MsgConfirma(d, QStringLiteral("Salvar?")), r);
    }
    ASSERT_EQ(d.registros().size(), 3);
    EXPECT_EQ(d.registros().at(0).tipo, teste::DialogosRoteirizados::Tipo::SimNaoCancelar);
    EXPECT_EQ(d.registros().at(0).titulo, QStringLiteral("Confirmação"));
}

// The table is defined once and used by both the catalog and the schema creation, so the two
// cannot disagree.
db::DefTabela tabela() {
    return {"PESSOAS", {db::chaveGerada("COD"), db::texto("NOME", 40), db::data("DTNASC")}};
}

// A fixture with its own one-table catalog and schema, independent of the application's.
class CamposObrigatoriosTest : public teste::TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        auto c = std::make_shared<db::Catalogo>();
        c->registrar(tabela());
        return c;
    }
    void prepararEsquema(db::Conexao& c) override { db::criarTabela(c, tabela()); }
};

// NOME is required through its flag, and DTNASC through tag 1. The generated key COD is not
// reported. A single message lists the captions of the null ones, one per line.
TEST_F(CamposObrigatoriosTest, NomeiaNumaMensagemSoOsObrigatoriosNulos) {
    db::Dataset ds(conexao());
    ds.defineSql(QStringLiteral("SELECT * FROM PESSOAS"));
    ds.defineTabelaAtualizacao(QStringLiteral("PESSOAS"));
    ds.definirCampo(QStringLiteral("NOME")).rotulo = QStringLiteral("Nome");
    ds.definirCampo(QStringLiteral("NOME")).obrigatorio = true;
    ds.definirCampo(QStringLiteral("DTNASC")).rotulo = QStringLiteral("Nascimento");
    ds.definirCampo(QStringLiteral("DTNASC")).tag = 1;
    ds.abrir();
    ds.inserir();
    teste::DialogosRoteirizados d;

    EXPECT_FALSE(framework::CamposObrigatorios(ds, d));
    ASSERT_EQ(d.textos().size(), 1);
    EXPECT_EQ(d.textos().at(0),
              QStringLiteral("O(s) campo(s) :\nNome\nNascimento\n precisa(m) ser preenchido(s)!"));

    // With NOME filled, only Nascimento is left in the message.
    ds.campo(QStringLiteral("NOME")).defineValor(QStringLiteral("ANA"));
    d.limpar();
    EXPECT_FALSE(framework::CamposObrigatorios(ds, d));
    EXPECT_EQ(
        d.textos(),
        QStringList{QStringLiteral("O(s) campo(s) :\nNascimento\n precisa(m) ser preenchido(s)!")});

    ds.campo(QStringLiteral("DTNASC")).defineValor(QDate(1990, 1, 2));
    d.limpar();
    // With every required field filled, the check passes and shows no dialog.
    EXPECT_TRUE(framework::CamposObrigatorios(ds, d));
    EXPECT_TRUE(d.vazio());
}

}  // namespace
