// The processes archive report: the processes of one box, by servant and
// number, with the subject in capitals and no organisation header.
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/cadastro/TFormRelProcessos.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using Tipo = DialogosRoteirizados::Tipo;

using ::rh::relatorio::teste::normal;

// Adds the processes table and four processes for three servants, three of them in box CX01 and
// one in CX02; one process has no type.
class RelatorioProcessos : public FixtureRelatorios {
protected:
    // The base schema comes first; the table is then created if missing and emptied, so every test
    // starts from the same four rows.
    void prepararEsquema(db::Conexao& c) override {
        FixtureRelatorios::prepararEsquema(c);
        // The servants' processes (the servant registry's table), as these
        // tests need it.
        c.executar(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS RECH_PROCESSOSSERVIDORES (CODPROCESSOSERV INTEGER "
            "PRIMARY KEY, CODSERVIDOR INTEGER, CODPROCESSO INTEGER, NUMPROCESSO VARCHAR(20), "
            "LOCALIZACAO VARCHAR(5), CODTIPOPROCESSO INTEGER)"));
        c.executar(QStringLiteral("DELETE FROM RECH_PROCESSOSSERVIDORES"));
        c.executar(
            QStringLiteral("INSERT INTO VORK_TIPOPROCESSOS (DESCRICAO) VALUES "
                           "('Licença para capacitação')"));
        // The type just inserted is taken to be the one with the highest code.
        const qlonglong tipo =
            c.valor(QStringLiteral("SELECT MAX(CODTIPOPROCESSO) FROM VORK_TIPOPROCESSOS"))
                .toLongLong();
        struct Processo {
            qlonglong matricula;
            const char* numero;
            const char* caixa;
            // When false, the type column stays null and the report prints no subject.
            bool comTipo;
        };
        const Processo processos[] = {{1000002, "23051.000200/2020", "CX01", true},
                                      {1000002, "23051.000100/2019", "CX01", false},
                                      {1000005, "23051.000300/2021", "CX01", true},
                                      {1000007, "23051.000400/2022", "CX02", true}};
        int chave = 1;
        // The servant code is looked up by registration number through INSERT ... SELECT; with no
        // matching user no row is inserted. chave still advances, so the keys are 1 to 4.
        for (const Processo& p : processos)
            c.executar(QStringLiteral(
                           "INSERT INTO RECH_PROCESSOSSERVIDORES (CODPROCESSOSERV, CODSERVIDOR, "
                           "NUMPROCESSO, LOCALIZACAO, CODTIPOPROCESSO) SELECT :K, CODUSUARIO, :N, "
                           ":L, :T FROM VORK_USUARIOS WHERE NUMMATRIC = :M"),
                       {{"K", chave++},
                        {"N", QString::fromLatin1(p.numero)},
                        {"L", QString::fromLatin1(p.caixa)},
                        {"T", p.comTipo ? QVariant(tipo) : QVariant()},
                        {"M", p.matricula}});
    }
    // Normalised the same way as the PDF text so that the two compare equal.
    QString nome(qlonglong matricula) {
        return normal(
            conexao()
                .valor(QStringLiteral("SELECT NOME FROM VORK_USUARIOS WHERE NUMMATRIC = ") +
                       QString::number(matricula))
                .toString());
    }
};

TEST_F(RelatorioProcessos, ProcessosDaCaixaPorServidorENumero) {
    reports::TFormRelProcessos janela(contexto());
    janela.show();
    // The first location is chosen at creation.
    EXPECT_EQ(janela.localizacao().texto(), QStringLiteral("CX01"));
    const QString pdf = arquivo(QStringLiteral("relatorio-processos.pdf"));
    salvarProximaPrevia(pdf);
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    // Fails if any scripted dialog was left unused, and prints every dialog text seen.
    ASSERT_TRUE(dialogos.planoConsumido()) << dialogos.textos().join('\n').toStdString();
    // Keeps a copy of the PDF in the folder named by the variable, when it is set.
    if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_PDF"); !pasta.isEmpty())
        QFile::copy(pdf, pasta + QStringLiteral("/relatorio-processos.pdf"));
    const QString texto = normal(relatorio::teste::textoPdf(pdf));
    // Servants in name order; one servant's processes by number; the
    // subject in capitals, blank without a type.
    QList<std::pair<QString, QString>> linhas = {
        {nome(1000002), QStringLiteral("23051.000100/2019 CX01")},
        {nome(1000002), QStringLiteral("23051.000200/2020 LICENÇA PARA CAPACITAÇÃO CX01")},
        {nome(1000005), QStringLiteral("23051.000300/2021 LICENÇA PARA CAPACITAÇÃO CX01")}};
    // Expected order is by servant name: if servant 1000005 sorts before 1000002, its row moves to
    // the front. The two rows of 1000002 keep their number order, 2019 before 2020.
    if (linhas.at(2).first < linhas.at(0).first) linhas.move(2, 0);
    // Matching starts after the column header, and each row is searched for from where the
    // previous one was found, so the rows must appear in this order.
    qsizetype desde = texto.indexOf(QStringLiteral("SERVIDOR PROCESSO ASSUNTO CAIXA"));
    ASSERT_GE(desde, 0) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE PROCESSOS")));
    for (const auto& [servidor, resto] : linhas) {
        desde = texto.indexOf(resto, desde);
        EXPECT_GE(desde, 0) << resto.toStdString() << "\n" << texto.toStdString();
    }
    // The CX02 process is absent, so only the chosen box is listed.
    EXPECT_FALSE(texto.contains(QStringLiteral("CX02")));
    // No organisation header, page number or date is printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("MINISTÉRIO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Pág.")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Data:")));

    // Another box.
    janela.localizacao().defineChave(QStringLiteral("CX02"));
    salvarProximaPrevia(pdf);
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    // The same file is overwritten by the second print.
    const QString outra = normal(relatorio::teste::textoPdf(pdf));
    EXPECT_TRUE(outra.contains(QStringLiteral("23051.000400/2022")));
    EXPECT_FALSE(outra.contains(QStringLiteral("CX01")));
}

// With no processes at all, printing shows only the information message and opens no preview.
TEST_F(RelatorioProcessos, CaixaSemProcessosDizQueNaoHaRegistros) {
    conexao().executar(QStringLiteral("DELETE FROM RECH_PROCESSOSSERVIDORES"));
    reports::TFormRelProcessos janela(contexto());
    janela.show();
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES")});
    EXPECT_EQ(previasAbertas(), 0);
}

}  // namespace
}  // namespace rh::teste
