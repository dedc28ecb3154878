/*
 * Builds the known database the exam-batch tests run against, plus a guard that makes a folder
 * unwritable. esquemasExames assembles the core and exam schema modules once, and FixtureExames
 * reuses that registry for its catalog and migrations. prepararEsquema applies those migrations
 * and loads the reference rows. It then adds five servants through inserirServidor, reshapes two
 * of them, and creates procedure groups, procedures and batch 1 with its enrolments and procedure
 * rows. seqEnvio and contar read single values through the test's connection, and lerArquivo hands
 * a file's bytes to the assertions. PastaSomenteLeitura blocks writes for its own lifetime, then
 * checks with a real write attempt whether the block holds.
 */
#include "medical/FixtureExames.h"

#include <QFile>

#include "app/demo/Demo.h"
#include "medical/esquema/EsquemaExames.h"
#include "nucleo/esquema/EsquemaCentral.h"

namespace rh::teste {

const nucleo::RegistroEsquemas& esquemasExames() {
    // A function-local static built by a lambda, so the registry is assembled on the first call
    // and every later call returns that same object; the core module is added before the exam
    // module.
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas e;
        e.adicionar(nucleo::moduloCentral());
        e.adicionar(medical::moduloExames());
        return e;
    }();
    return r;
}

std::shared_ptr<const db::Catalogo> FixtureExames::catalogo() {
    // The catalog is taken once and the same shared pointer is handed to every fixture instance.
    static const auto c = esquemasExames().catalogo();
    return c;
}

void FixtureExames::inserirServidor(int codigo, const QString& nome, const QString& sexo,
                                    const QVariant& nascimento, const QString& situacao) {
    db::Conexao& c = conexao();
    // The registration number is derived from the code: 902 gives 1000902, which is the number the
    // expected file records and the enrolment window's query filter look for.
    c.executar(QStringLiteral("INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME, "
                              "SEXO, DTNASC, CPF, ESTADOCIVIL, CODPAIS, ESTADONASC, NACIONALIDADE) "
                              "VALUES (:C, 'S', :M, :N, :S, :D, '11122233344', 1, 56, 'PA', 1)"),
               {{QStringLiteral("C"), codigo},
                {QStringLiteral("M"), 1000000 + codigo},
                {QStringLiteral("N"), nome},
                {QStringLiteral("S"), sexo},
                {QStringLiteral("D"), nascimento}});
    // The servant row uses the same code as the user row; every servant gets the same admission
    // date, and the situation defaults to "A" from the header.
    c.executar(
        QStringLiteral("INSERT INTO VORK_SERVIDORES (CODSERVIDOR, DTADMISSAO, CATEGSERVIDOR, "
                       "SITUACAO, CODCARGO, CODUNIDADE) VALUES (:C, :A, 'T', :S, 1, 1)"),
        {{QStringLiteral("C"), codigo},
         {QStringLiteral("A"), QDate(2010, 3, 1)},
         {QStringLiteral("S"), situacao}});
}

void FixtureExames::prepararEsquema(db::Conexao& c) {
    esquemasExames().aplicarMigracoes(c);
    app::preencherReferencias(c);
    // The file tests expect this city, with its accent dropped, in every servant record of the
    // batch file.
    c.executar(QStringLiteral(
        "UPDATE VORK_UNIDADES SET CIDADE = 'SANTA MARIA DO PARÁ' WHERE CODUNIDADE = 1"));

    inserirServidor(kZelia, QStringLiteral("ZÉLIA D'ÁVILA"), QStringLiteral("F"),
                    QDate(1975, 2, 9));
    // An invalid QVariant stores a null birth date for ANA.
    inserirServidor(kAna, QStringLiteral("ANA MARIA"), QStringLiteral("F"), QVariant());
    inserirServidor(kBruno, QStringLiteral("BRUNO"), QStringLiteral("M"), QDate(1990, 7, 1));
    inserirServidor(kCarla, QStringLiteral("CARLA"), QStringLiteral("F"), QDate(1984, 2, 29));
    // DAVI's situation "F" is what keeps him out of the searches that list only active servants.
    inserirServidor(kDavi, QStringLiteral("DAVI"), QStringLiteral("M"), QDate(1980, 1, 1),
                    QStringLiteral("F"));
    // ZÉLIA: CPF with a hyphen, married, Brazilian from MG. ANA: CPF with
    // dots, widow, Portuguese with no Brazilian state, no dates.
    c.executar(
        QStringLiteral("UPDATE VORK_USUARIOS SET CPF = '123456789-0', ESTADOCIVIL = 2, "
                       "ESTADONASC = 'MG' WHERE CODUSUARIO = 901"));
    // The literal codes 901 and 902 must stay equal to kZelia and kAna.
    c.executar(QStringLiteral(
        "UPDATE VORK_USUARIOS SET CPF = '9876.543.21', ESTADOCIVIL = 5, "
        "CODPAIS = 20, ESTADONASC = 'XX', NACIONALIDADE = 4 WHERE CODUSUARIO = 902"));
    // With no birth date and no admission date, ANA's record exercises the file's handling of
    // missing dates.
    c.executar(
        QStringLiteral("UPDATE VORK_SERVIDORES SET DTADMISSAO = NULL WHERE CODSERVIDOR = 902"));

    c.executar(
        QStringLiteral("INSERT INTO RECH_PROCEDIMENTOSGRUPOS (DESCRICAO) VALUES "
                       "('LABORATORIAIS'), ('IMAGEM')"));
    // Group keys are generated by the database, so they are read back by description before the
    // procedures refer to them.
    const QVariant lab = c.valor(QStringLiteral(
        "SELECT CODGRUPO FROM RECH_PROCEDIMENTOSGRUPOS WHERE DESCRICAO = 'LABORATORIAIS'"));
    const QVariant imagem = c.valor(
        QStringLiteral("SELECT CODGRUPO FROM RECH_PROCEDIMENTOSGRUPOS WHERE DESCRICAO = 'IMAGEM'"));
    const QString procedimento = QStringLiteral(
        "INSERT INTO RECH_PROCEDIMENTOS (CODPROCEDIMENTO, DESCRICAO, CODGRUPO) VALUES (:C, :D, "
        ":G)");
    // One parameterised statement is reused for all four procedures, with a different binding set
    // on each call.
    c.executar(procedimento, {{"C", 40304361}, {"D", "HEMOGRAMA COMPLETO"}, {"G", lab}});
    c.executar(procedimento, {{"C", 40302040}, {"D", "GLICOSE"}, {"G", lab}});
    c.executar(procedimento, {{"C", 40301630}, {"D", "COLESTEROL TOTAL"}, {"G", lab}});
    c.executar(procedimento, {{"C", 40808041}, {"D", "MAMOGRAFIA BILATERAL"}, {"G", imagem}});

    // No CODREMESSA is given; the tests rely on this first row getting 1 (kRemessa), and on
    // SEQ_ENVIO starting at the value they read as 0.
    c.executar(QStringLiteral(
                   "INSERT INTO RECH_REMESSAS (DESCRICAO, VERSAO, DATAREFERENCIA, CODREFERENCIA, "
                   "NOMECONTATO, TELEFONECONTATO, CODCONVENIADA, UF, TIPOEXAME, ANOREMESSA) VALUES "
                   "('PERIÓDICOS', '002', :D, 'REF-2026/1', 'Márcia D''Ávila', '3132150400', 152, "
                   "'MG', '2', '2026')"),
               {{QStringLiteral("D"), QDate(2026, 3, 2)}});
    // Only ZÉLIA and ANA are enrolled in batch 1; BRUNO, CARLA and DAVI are not.
    c.executar(
        QStringLiteral("INSERT INTO RECH_REMESSASSERVIDORES (CODREMESSA, CODUSUARIO) VALUES "
                       "(1, 901), (1, 902)"));
    // Four procedure rows: three laboratory exams for ANA and the mammography for ZÉLIA.
    c.executar(QStringLiteral(
        "INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, CODPROCEDIMENTO) VALUES "
        "(1, 902, 40304361), (1, 902, 40302040), (1, 902, 40301630), (1, 901, 40808041)"));
}

qlonglong FixtureExames::seqEnvio(int remessa) {
    return conexao()
        .valor(QStringLiteral("SELECT SEQ_ENVIO FROM RECH_REMESSAS WHERE CODREMESSA = :R"),
               {{QStringLiteral("R"), remessa}})
        .toLongLong();
}

qlonglong FixtureExames::contar(const QString& sql, const db::Parametros& parametros) {
    return conexao().valor(sql, parametros).toLongLong();
}

QByteArray FixtureExames::lerArquivo(const QString& caminho) {
    QFile f(caminho);
    // When the file cannot be opened the result is an empty array, so a missing file compares
    // equal to an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace rh::teste

#include <unistd.h>

#include <QFileDevice>
#include <QProcess>

namespace rh::teste {

namespace {
bool aceitaEscrita(const QString& pasta) {
    // Probes writability directly: it creates a hidden file, then closes and removes it, and
    // reports true only when the creation succeeded.
    QFile f(pasta + QStringLiteral("/.teste-escrita"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.close();
    f.remove();
    return true;
}
}  // namespace

PastaSomenteLeitura::PastaSomenteLeitura(const QString& pasta) : m_pasta(pasta) {
    // The owner and group keep read and traverse rights but lose write; other users get no rights
    // at all.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    // Root ignores permission bits, so only for effective uid 0 is the folder bind-mounted onto
    // itself and then remounted read-only.
    if (geteuid() == 0 &&
        QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), pasta, pasta}) == 0) {
        // Set as soon as the bind mount succeeds, so the destructor unmounts it even if the
        // read-only remount fails.
        m_montada = true;
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), pasta});
    }
    // Validity comes from an actual write attempt, not from which of the steps above ran.
    m_valida = !aceitaEscrita(pasta);
}

PastaSomenteLeitura::~PastaSomenteLeitura() {
    // The mount is removed before the permissions are restored, because a read-only mount would
    // refuse the permission change; owner write is restored so the temporary folder can be
    // deleted.
    if (m_montada) QProcess::execute(QStringLiteral("umount"), {m_pasta});
    QFile::setPermissions(m_pasta,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace rh::teste
