/*
 * Builds the program's configuration from an INI file read with QSettings, starting from the demo
 * defaults of padrao and overriding only the keys the file holds. carregar picks exactly one file
 * by precedence and hands it to lerArquivo. lerArquivo reads the sections in a set order: banco
 * first, because the academico and carteira connections take their defaults from it. Each
 * connection section goes through lerConexao, which validates the driver, the wait and the retry
 * count. Any invalid value throws std::runtime_error with a Portuguese message naming the section
 * and key. After a per-user login, usarPapelDoUsuario swaps the main credentials in place.
 */
#include "nucleo/configuracao/Configuracao.h"

#include "nucleo/configuracao/OrganizacaoDemo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rh::nucleo {

namespace {

// Demo texts. Some come from organizacaoDemo, and the download and support addresses are derived
// by prefixing a host name to the demo domain. The rest are fixed literals that any [instalacao]
// key overrides.
TextosInstalacao textosPadrao() {
    TextosInstalacao t;
    t.tituloDepartamento = QStringLiteral("Coordenação de Gestão de Pessoas");
    t.siglaDepartamento = QStringLiteral("CGP");
    const OrganizacaoDemo& demo = organizacaoDemo();
    t.nomeOrganizacao = demo.nome;
    t.nomeOrganizacaoResumido = demo.sigla;
    t.enderecoDownload = QStringLiteral("https://intranet.") + demo.dominio;
    t.departamentoTi = QStringLiteral("Coordenação de Tecnologia da Informação");
    t.telefoneTi = QStringLiteral("(00) 0000-0000");
    t.enderecoWebTi = QStringLiteral("https://suporte.") + demo.dominio;
    t.cidade = demo.cidade;
    t.estado = demo.uf;
    t.diretor = QStringLiteral("Maria do Socorro Almeida Pinheiro");
    t.cargoDiretor = QStringLiteral("Diretor de Gestão de Pessoas");
    t.cargoDiretora = QStringLiteral("Diretora de Gestão de Pessoas");
    t.nomeEstado = demo.nomeEstado;
    t.telefonesDepartamento = QStringLiteral("(91) 3201-1700 e (91) 3201-1701");
    t.enderecoOrganizacao = QStringLiteral(
        "Avenida Almirante Barroso, 1155 - Marco - CEP 66093-020 - Belém - PA - "
        "Fone: (91) 3201-1700");
    t.faxOrganizacao = QStringLiteral("Fax: (91) 3201-1799");
    t.estadoNatal = demo.uf;
    t.cidadeNatal = QStringLiteral("BELÉM");
    t.linhaSenhaInicialEmail = QStringLiteral("senha inicial: %1");
    t.sufixoSenhaInicialEmail = QStringLiteral("123");
    t.pastaExportacao = QDir::homePath();
    return t;
}

// Reads a key of the current group and returns the default when the key is absent.
QString texto(QSettings& s, const char* chave, const QString& padrao) {
    const QVariant valor = s.value(QString::fromLatin1(chave), padrao);
    // QSettings splits an unquoted value at its commas ("a@x,b@y", "2,5"):
    // the text as written.
    if (valor.typeId() == QMetaType::QStringList)
        return valor.toStringList().join(QLatin1Char(','));
    return valor.toString();
}

// The password held by the environment variable a section names, when it
// names one that is set; otherwise the one given.
QString senhaDoAmbiente(const QString& variavel, const QString& senha) {
    // A variable that is set, even to an empty value, wins: an empty environment value yields an
    // empty password, not the file's.
    if (variavel.isEmpty() || !qEnvironmentVariableIsSet(variavel.toLocal8Bit().constData()))
        return senha;
    return qEnvironmentVariable(variavel.toLocal8Bit().constData());
}

// The drivers a section accepts: SQL Server only for the academic system.
enum class Drivers { Proprios, AceitaSqlServer };

// Builds one connection from its section, starting from padrao. All reads happen inside the group;
// all checks run after endGroup. The driver is lower-cased, so "SQLite" is accepted as "sqlite".
db::ConfiguracaoConexao lerConexao(QSettings& s, const QString& grupo,
                                   const db::ConfiguracaoConexao& padrao,
                                   Drivers drivers = Drivers::Proprios) {
    db::ConfiguracaoConexao c = padrao;
    s.beginGroup(grupo);
    c.driver = texto(s, "driver", c.driver).toLower();
    // Switching driver discards the default's database, host, port, user and password. Only the
    // lock wait and the reconnection attempts carry over.
    if (c.driver != padrao.driver) {
        // Another kind of database inherits nothing of the default's: a
        // PostgreSQL section without banco= leaves libpq's PGDATABASE in
        // force, never the demo file's path.
        db::ConfiguracaoConexao limpa;
        limpa.driver = c.driver;
        limpa.esperaBloqueioMs = padrao.esperaBloqueioMs;
        limpa.tentativasReconexao = padrao.tentativasReconexao;
        c = limpa;
    }
    c.banco = texto(s, "banco", c.banco);
    c.servidor = texto(s, "servidor", c.servidor);
    // Read with value().toInt, so a non-numeric port becomes 0.
    c.porta = s.value(QStringLiteral("porta"), c.porta).toInt();
    c.usuario = texto(s, "usuario", c.usuario);
    c.senha = texto(s, "senha", c.senha);
    c.opcoes = texto(s, "opcoes", c.opcoes);
    c.driverOdbc = texto(s, "driver_odbc", c.driverOdbc);
    // Read after senha, so a set environment variable overrides the file's password.
    c.senha = senhaDoAmbiente(texto(s, "senha_env", {}), c.senha);
    // Read as text so that an absent key and a blank one both keep the inherited value.
    const QString espera = texto(s, "espera_bloqueio", {}).trimmed();
    const QString tentativas = texto(s, "tentativas_reconexao", {}).trimmed();
    s.endGroup();
    if (!espera.isEmpty()) {
        bool ok = false;
        // A decimal comma is accepted. texto has already rejoined the "2,5" that QSettings split,
        // which becomes 2.5 s and then 2500 ms.
        const double segundos =
            QString(espera).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || segundos <= 0 || segundos > 3600)
            throw std::runtime_error(
                QStringLiteral("Configuração [%1]: espera_bloqueio \"%2\" deve ser um número de "
                               "segundos maior que zero (até 3600).")
                    .arg(grupo, espera)
                    .toStdString());
        // Rounded to milliseconds and kept at least 1, so 0.0004 s (0.4 ms, rounding to 0) still
        // gives 1 ms.
        c.esperaBloqueioMs = std::max(1, int(std::lround(segundos * 1000)));
    }
    if (!tentativas.isEmpty()) {
        bool ok = false;
        const int n = tentativas.toInt(&ok);
        // 0 is allowed; only non-numbers and values outside 0..20 are rejected.
        if (!ok || n < 0 || n > 20)
            throw std::runtime_error(
                QStringLiteral("Configuração [%1]: tentativas_reconexao \"%2\" deve ser um número "
                               "de 0 a 20.")
                    .arg(grupo, tentativas)
                    .toStdString());
        c.tentativasReconexao = n;
    }
    // sqlserver is accepted only when the caller passes AceitaSqlServer, which lerArquivo does for
    // the academico section alone.
    const bool sqlServer =
        drivers == Drivers::AceitaSqlServer && c.driver == QLatin1String("sqlserver");
    if (c.driver != QLatin1String("sqlite") && c.driver != QLatin1String("postgres") && !sqlServer)
        throw std::runtime_error(
            QStringLiteral("Configuração [%1]: driver \"%2\" desconhecido (use sqlite%3 ou "
                           "postgres).")
                .arg(
                    grupo, c.driver,
                    drivers == Drivers::AceitaSqlServer ? QStringLiteral(", sqlserver") : QString())
                .toStdString());
    // A relative SQLite path is taken from the INI file's folder, not the working directory:
    // banco=dados/rh.db beside the INI file becomes that folder's dados/rh.db.
    if (c.driver == QLatin1String("sqlite") && !c.banco.isEmpty() &&
        QFileInfo(c.banco).isRelative())
        c.banco = QFileInfo(s.fileName()).absoluteDir().filePath(c.banco);
    return c;
}

}  // namespace

// Both demo databases sit in the same per-user application data folder.
QString Configuracao::caminhoBancoDemo() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("cadastro-rh-demo.db"));
}

QString Configuracao::caminhoAcademicoDemo() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("cadastro-rh-academico-demo.db"));
}

namespace {
// Only the demo's stand-in academic database gets a password of its own:
// a real installation configures the one its academic system accepts.
const char kSenhaAcademicoDemo[] = "0DEC0DE0DEC0DE0DEC0DE0DE";

// Exactly 24 hexadecimal digits, in either case, and nothing else.
bool senhaAcademicoValida(const QString& senha) {
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]{24}$"));
    return hexadecimal.match(senha).hasMatch();
}
}  // namespace

Configuracao Configuracao::padrao() {
    Configuracao c;
    c.banco.driver = QStringLiteral("sqlite");
    c.banco.banco = caminhoBancoDemo();
    c.academico.driver = QStringLiteral("sqlite");
    c.academico.banco = caminhoAcademicoDemo();
    c.academicoConfigurado = true;
    c.carteira = c.banco;
    c.bancoDemo = true;
    c.email.remetenteNome = QStringLiteral("Gestão de Pessoas");
    c.email.remetenteEmail = QStringLiteral("rh@") + organizacaoDemo().dominio;
    c.email.conta = QStringLiteral("rh");
    c.textos = textosPadrao();
    c.textos.senhaInicialAcademico = QString::fromLatin1(kSenhaAcademicoDemo);
    return c;
}

// The existence check comes first because QSettings on a missing file just yields empty settings,
// with no error status.
Configuracao Configuracao::lerArquivo(const QString& caminho) {
    if (!QFileInfo::exists(caminho))
        throw std::runtime_error(QStringLiteral("O arquivo de configuração \"%1\" não existe.")
                                     .arg(caminho)
                                     .toStdString());
    QSettings s(caminho, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        throw std::runtime_error(
            QStringLiteral("O arquivo de configuração \"%1\" não pôde ser lido.")
                .arg(caminho)
                .toStdString());
    // Every key the file lacks keeps the demo default.
    Configuracao c = padrao();
    c.arquivo = caminho;
    c.banco = lerConexao(s, QStringLiteral("banco"), c.banco);
    // The demo flag stays on only while the main connection still points at the demo file; any
    // other driver or path turns it off.
    c.bancoDemo = c.banco.driver == QLatin1String("sqlite") && c.banco.banco == caminhoBancoDemo();
    // Without its own section the academic connection is the main database's
    // (the demo's stand-in beside the demo database).
    c.academico = lerConexao(s, QStringLiteral("academico"), c.bancoDemo ? c.academico : c.banco,
                             Drivers::AceitaSqlServer);
    // True when the academico section exists or the demo is in use. Otherwise the academico
    // connection merely copies the main one, and this flag stays false.
    c.academicoConfigurado = c.bancoDemo || s.childGroups().contains(QStringLiteral("academico"));
    // Remembered so that usarPapelDoUsuario knows whether carteira must follow a change of the
    // main credentials.
    c.carteiraUsaBancoPrincipal = !s.childGroups().contains(QStringLiteral("carteira"));
    // With no carteira section, lerConexao returns the main connection unchanged (same driver,
    // nothing read).
    c.carteira = lerConexao(s, QStringLiteral("carteira"), c.banco);
    // Read by its full key while no group is open; it is trimmed and lower-cased, and its absence
    // means "compartilhada".
    const QString autenticacao =
        texto(s, "banco/autenticacao", QStringLiteral("compartilhada")).trimmed().toLower();
    if (autenticacao == QLatin1String("por_usuario"))
        c.autenticacao = Autenticacao::PorUsuario;
    else if (autenticacao != QLatin1String("compartilhada"))
        throw std::runtime_error(
            QStringLiteral("Configuração [banco]: autenticacao \"%1\" desconhecida (use "
                           "compartilhada ou por_usuario).")
                .arg(autenticacao)
                .toStdString());
    // Checked after the driver is known: per-user roles exist only on PostgreSQL.
    if (c.autenticacao == Autenticacao::PorUsuario && c.banco.driver != QLatin1String("postgres"))
        throw std::runtime_error(
            QStringLiteral("Configuração [banco]: autenticacao=por_usuario exige driver=postgres.")
                .toStdString());
    s.beginGroup(QStringLiteral("email"));
    auto& e = c.email;
    e.remetenteNome = texto(s, "remetente_nome", e.remetenteNome);
    e.remetenteEmail = texto(s, "remetente_email", e.remetenteEmail);
    e.conta = texto(s, "conta", e.conta);
    e.senha = texto(s, "senha", e.senha);
    e.senha = senhaDoAmbiente(texto(s, "senha_env", {}), e.senha);
    // Lower-cased before the check, so "Exigido" is accepted.
    e.tls = texto(s, "tls", e.tls).toLower();
    e.certificados = texto(s, "certificados", e.certificados);
    s.endGroup();
    if (e.tls != QLatin1String("se_oferecido") && e.tls != QLatin1String("exigido") &&
        e.tls != QLatin1String("nunca"))
        throw std::runtime_error(
            QStringLiteral("Configuração [email]: tls \"%1\" desconhecido (use se_oferecido, "
                           "exigido ou nunca).")
                .arg(e.tls)
                .toStdString());
    s.beginGroup(QStringLiteral("seguranca"));
    // Absent means false.
    c.gravarSenhaEmClaro = s.value(QStringLiteral("gravar_senha_em_claro"), false).toBool();
    s.endGroup();
    s.beginGroup(QStringLiteral("instalacao"));
    auto& t = c.textos;
    t.tituloDepartamento = texto(s, "titulo_departamento", t.tituloDepartamento);
    t.siglaDepartamento = texto(s, "sigla_departamento", t.siglaDepartamento);
    t.nomeOrganizacao = texto(s, "nome_organizacao", t.nomeOrganizacao);
    t.nomeOrganizacaoResumido = texto(s, "nome_organizacao_resumido", t.nomeOrganizacaoResumido);
    t.enderecoDownload = texto(s, "endereco_download", t.enderecoDownload);
    t.departamentoTi = texto(s, "departamento_ti", t.departamentoTi);
    t.telefoneTi = texto(s, "telefone_ti", t.telefoneTi);
    t.enderecoWebTi = texto(s, "endereco_web_ti", t.enderecoWebTi);
    t.cidade = texto(s, "cidade", t.cidade);
    t.estado = texto(s, "estado", t.estado);
    t.diretor = texto(s, "diretor", t.diretor);
    t.cargoDiretor = texto(s, "cargo_diretor", t.cargoDiretor);
    t.cargoDiretora = texto(s, "cargo_diretora", t.cargoDiretora);
    t.nomeEstado = texto(s, "nome_estado", t.nomeEstado);
    t.telefonesDepartamento = texto(s, "telefones_departamento", t.telefonesDepartamento);
    t.enderecoOrganizacao = texto(s, "endereco_organizacao", t.enderecoOrganizacao);
    t.faxOrganizacao = texto(s, "fax_organizacao", t.faxOrganizacao);
    t.estadoNatal = texto(s, "estado_natal", t.estadoNatal);
    t.cidadeNatal = texto(s, "cidade_natal", t.cidadeNatal);
    t.copiaOculta = texto(s, "copia_oculta", t.copiaOculta);
    const bool academicoDemo = c.academico.driver == QLatin1String("sqlite") &&
                               c.academico.banco == caminhoAcademicoDemo();
    t.senhaInicialAcademico =
        texto(s, "senha_inicial_academico", academicoDemo ? t.senhaInicialAcademico : QString())
            .trimmed();
    // An empty value passes; a non-empty one must match the 24-digit form or loading fails.
    if (!t.senhaInicialAcademico.isEmpty() && !senhaAcademicoValida(t.senhaInicialAcademico))
        throw std::runtime_error(
            QStringLiteral("Configuração [instalacao]: senha_inicial_academico deve ter 24 "
                           "dígitos hexadecimais (0-9, A-F).")
                .toStdString());
    t.pastaExportacao = texto(s, "pasta_exportacao", t.pastaExportacao);
    t.linhaSenhaInicialEmail = texto(s, "linha_senha_inicial_email", t.linhaSenhaInicialEmail);
    t.sufixoSenhaInicialEmail = texto(s, "sufixo_senha_inicial_email", t.sufixoSenhaInicialEmail);
    s.endGroup();
    return c;
}

// Only the credentials of the main connection change. When carteira has no section of its own, it
// is copied whole from the main one again, so it logs in as the same role.
void Configuracao::usarPapelDoUsuario(const QString& papel, const QString& senha) {
    banco.usuario = papel;
    banco.senha = senha;
    if (carteiraUsaBancoPrincipal) carteira = banco;
}

// The folder comes from the build-time macro RH_PASTA_CONFIGURACAO_SISTEMA.
QString Configuracao::caminhoConfiguracaoSistema() {
    return QStringLiteral(RH_PASTA_CONFIGURACAO_SISTEMA "/cadastro-rh.ini");
}

Configuracao Configuracao::carregar(const std::optional<QString>& argumentoConfig) {
    return carregar(argumentoConfig, caminhoConfiguracaoSistema());
}

// A path named by the argument or by the environment variable is read even if it does not exist,
// so lerArquivo throws; the search does not fall back to the next source. Only the user's file and
// the installation's file are tried when present.
Configuracao Configuracao::carregar(const std::optional<QString>& argumentoConfig,
                                    const QString& arquivoSistema) {
    if (argumentoConfig) return lerArquivo(*argumentoConfig);
    const QString variavel = qEnvironmentVariable("CADASTRO_RH_CONFIG");
    if (!variavel.isEmpty()) return lerArquivo(variavel);
    const QString doUsuario =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .filePath(QStringLiteral("cadastro-rh.ini"));
    if (QFileInfo::exists(doUsuario)) return lerArquivo(doUsuario);
    // The installation's file: the package puts a commented sample there,
    // which the administrator edits for every user of the workstation.
    if (QFileInfo::exists(arquivoSistema)) return lerArquivo(arquivoSistema);
    // No file anywhere: the demo configuration.
    return padrao();
}

}  // namespace rh::nucleo
