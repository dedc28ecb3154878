// The writes of the servant windows outside the registration window, on a
// real database without windows: new copies of the identity card, all or
// none; the end of a leave, once, with the server's date when none was
// typed, also when another client finished it first; and the rules of the
// leaves the database keeps.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/db/Dialeto.h"
#include "platform/db/GuardaTransacao.h"
#include "servants/cadastro/FixtureServidores.h"
#include "servants/regras/NovasViasCarteira.h"
#include "servants/regras/RegrasLicencas.h"

using namespace rh;
using namespace rh::servants;

namespace {

class RegrasServidoresTest : public teste::FixtureServidores {
protected:
    qlonglong licenca(int servidor, const QVariant& termino) {
        conexao().executar(
            QStringLiteral("INSERT INTO RECH_LICENCASSERVIDORES (CODLICENCA, CODUSUARIO, "
                           "DATALICENCA, DATATERMINO, SITUACAO) VALUES (1, :U, :I, :T, 'EM "
                           "LICENÇA')"),
            {{QStringLiteral("U"), servidor},
             {QStringLiteral("I"), QDate(2024, 8, 1)},
             {QStringLiteral("T"), termino}});
        return naBase(QStringLiteral("SELECT MAX(CODLICENCASERVIDOR) FROM RECH_LICENCASSERVIDORES"))
            .toLongLong();
    }
    QString situacaoETermino(qlonglong codigo) {
        return naBase(QStringLiteral("SELECT SITUACAO FROM RECH_LICENCASSERVIDORES WHERE "
                                     "CODLICENCASERVIDOR = :C"),
                      {{QStringLiteral("C"), codigo}})
                   .toString() +
               '|' +
               naBase(QStringLiteral("SELECT DATATERMINO FROM RECH_LICENCASSERVIDORES WHERE "
                                     "CODLICENCASERVIDOR = :C"),
                      {{QStringLiteral("C"), codigo}})
                   .toDate()
                   .toString(Qt::ISODate);
    }
    int via(int servidor) {
        return naBase(QStringLiteral("SELECT VIAATUAL FROM VORK_USUARIOS WHERE CODUSUARIO = :C"),
                      {{QStringLiteral("C"), servidor}})
            .toInt();
    }
    qlonglong matricula(int servidor) {
        return naBase(QStringLiteral("SELECT NUMMATRIC FROM VORK_USUARIOS WHERE CODUSUARIO = :C"),
                      {{QStringLiteral("C"), servidor}})
            .toLongLong();
    }
    template <class F>
    static QString recusa(F&& operacao) {
        try {
            operacao();
        } catch (const RecusaLicenca& e) {
            return e.mensagem();
        }
        return {};
    }
};

TEST_F(RegrasServidoresTest, LicencaFinalizadaUmaVezComADataDoServidorQuandoNaoHaTermino) {
    const qlonglong semTermino = licenca(kAna, QVariant(QMetaType::fromType<QDate>()));
    const qlonglong comTermino = licenca(kBruno, QDate(2024, 9, 30));
    RegrasLicencas regras(conexao());
    regras.finalizar(semTermino);
    regras.finalizar(comTermino);
    const QDate hoje = naBase(QStringLiteral("SELECT ") + conexao().dialeto().hoje() +
                              QStringLiteral(" FROM DUAL"))
                           .toDate();
    EXPECT_EQ(situacaoETermino(semTermino), "FINALIZADA|" + hoje.toString(Qt::ISODate));
    EXPECT_EQ(situacaoETermino(comTermino), QStringLiteral("FINALIZADA|2024-09-30"));
    // Finished already (here, or by another client since the window showed
    // it): refused, nothing changes.
    EXPECT_EQ(recusa([&] { regras.finalizar(comTermino); }), mensagens::kLicencaJaFinalizada);
    EXPECT_EQ(recusa([&] { regras.finalizar(987654); }), mensagens::kLicencaInexistente);
    EXPECT_EQ(situacaoETermino(comTermino), QStringLiteral("FINALIZADA|2024-09-30"));
    EXPECT_FALSE(conexao().emTransacao());
}

// What no client may store in the leaves: a second leave in progress
// written in lower case (it slipped past the partial unique index), a
// situation outside its codes, an end before the start.
TEST_F(RegrasServidoresTest, OBancoGuardaAsRegrasDasLicencas) {
    licenca(kAna, QVariant(QMetaType::fromType<QDate>()));
    const struct {
        const char* sql;
        bool aceito;
    } casos[] = {
        {"INSERT INTO RECH_LICENCASSERVIDORES (CODLICENCA, CODUSUARIO, DATALICENCA, SITUACAO) "
         "VALUES (1, 501, '2024-09-01', 'em licença')",
         false},
        {"INSERT INTO RECH_LICENCASSERVIDORES (CODLICENCA, CODUSUARIO, DATALICENCA, SITUACAO) "
         "VALUES (1, 502, '2024-09-01', 'SUSPENSA')",
         false},
        {"INSERT INTO RECH_LICENCASSERVIDORES (CODLICENCA, CODUSUARIO, DATALICENCA, DATATERMINO, "
         "SITUACAO) VALUES (1, 502, '2024-09-01', '2024-08-31', 'FINALIZADA')",
         false},
        {"INSERT INTO RECH_LICENCASSERVIDORES (CODLICENCA, CODUSUARIO, DATALICENCA, DATATERMINO, "
         "SITUACAO) VALUES (1, 502, '2024-09-01', '2024-09-01', 'FINALIZADA')",
         true},
    };
    for (const auto& c : casos) {
        bool aceito = true;
        try {
            db::GuardaTransacao guarda(conexao());
            conexao().executar(QString::fromUtf8(c.sql));
            guarda.confirmar();
        } catch (const db::ErroBanco&) {
            aceito = false;
        }
        EXPECT_EQ(aceito, c.aceito) << c.sql;
    }
}

TEST_F(RegrasServidoresTest, NovasViasTodasOuNenhuma) {
    const int anaAntes = via(kAna), brunoAntes = via(kBruno);
    NovasViasCarteira vias(conexao());
    vias.registrar({matricula(kAna), matricula(kBruno)});
    EXPECT_EQ(via(kAna), anaAntes + 1);
    EXPECT_EQ(via(kBruno), brunoAntes + 1);
    // A registration number nobody has, third in the list: none is recorded,
    // and the failure says which one.
    try {
        vias.registrar({matricula(kAna), matricula(kBruno), 987654321});
        FAIL() << "deveria falhar";
    } catch (const FalhaNovaVia& e) {
        EXPECT_EQ(e.indice(), 2);
    }
    EXPECT_EQ(via(kAna), anaAntes + 1);
    EXPECT_EQ(via(kBruno), brunoAntes + 1);
    EXPECT_FALSE(conexao().emTransacao());
}

}  // namespace
