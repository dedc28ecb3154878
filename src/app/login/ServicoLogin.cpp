/*
 * Checks a login against VORK_USUARIOS and VORK_SERVIDORES, finds the user's authorisation for an
 * executable, and keeps one usage row per user, application and machine in VORK_AUDITUSOS. It also
 * changes passwords. Two authentication modes run through it. With PorUsuario the server has
 * already checked the password when the role's connection opened, so only the matriculation is
 * queried. Otherwise the password's MD5 digest of its Windows-1252 bytes is compared with the
 * stored one. A login calls buscarUsuario, then buscarAutorizacao, then IniciaUsoAplicacao, and
 * later TerminaUsoAplicacao. prepararConexaoDaSessao makes sure the usage row is present again
 * after a reconnection.
 */
#include "app/login/ServicoLogin.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSysInfo>

#include "nucleo/Sessao.h"
#include "nucleo/esquema/AcessoPorUsuario.h"
#include "nucleo/esquema/HistoricoServidores.h"
#include "platform/db/Conexao.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/SondaServidor.h"
#include "platform/erros/Erro.h"
#include "platform/texto/Windows1252.h"

namespace rh::app {

QString ServicoLogin::digestSenha(const QString& senha) {
    // The digest is 32 lowercase hexadecimal characters. Because it is taken over Windows-1252
    // bytes, an accented letter hashes as one byte, not as its UTF-8 pair.
    return QString::fromLatin1(
        QCryptographicHash::hash(rh::texto::paraWindows1252(senha), QCryptographicHash::Md5)
            .toHex());
}

std::optional<QString> ServicoLogin::recusaDaNovaSenha(const QString& senha) {
    QString fora;
    for (qsizetype i = 0; i < senha.size(); ++i) {
        // One character, the two halves of one outside the BMP together.
        const qsizetype n = senha.at(i).isHighSurrogate() && i + 1 < senha.size() &&
                                    senha.at(i + 1).isLowSurrogate()
                                ? 2
                                : 1;
        const QString caractere = senha.mid(i, n);
        i += n - 1;
        // Each refused character is listed once, however often it appears. A password made only of
        // representable characters, or an empty one, gives no refusal.
        if (!rh::texto::representavelEmWindows1252(caractere) && !fora.contains(caractere))
            fora += caractere;
    }
    if (fora.isEmpty()) return std::nullopt;
    return QStringLiteral("A Senha não pode conter os caracteres \"") + fora +
           QStringLiteral("\". Use letras (com ou sem acento), números e símbolos do teclado.");
}

QString ServicoLogin::ObterNomeMaquina() {
    // Host names longer than 15 characters keep only their first 15.
    return QSysInfo::machineHostName().left(15);
}

QString ServicoLogin::nomeExecutavel(const QString& caminhoExecutavel,
                                     const QStringList& argumentos) {
    QString nome = QFileInfo(caminhoExecutavel).fileName();
    // When the first argument equals that marker, the last seven characters of the file name are
    // replaced by "exe" and the whole name is upper-cased. A name shorter than seven characters
    // becomes just "EXE".
    if (!argumentos.isEmpty() && argumentos.first() == QLatin1String("//FBBOMY"))
        return (nome.left(std::max<qsizetype>(0, nome.size() - 7)) + QStringLiteral("exe"))
            .toUpper();
    return nome;
}

std::optional<UsuarioLogin> ServicoLogin::buscarUsuario(const QString& matricula,
                                                        const QString& senha) {
    bool ok = false;
    const qlonglong numero = matricula.toLongLong(&ok);
    // A matriculation that is not a number returns without querying.
    if (!ok) return std::nullopt;  // not a number: no such matriculation
    QSqlQuery q;
    if (m_autenticacao == Autenticacao::PorUsuario) {
        q = m_conexao.executar(
            QStringLiteral("SELECT A.CODUSUARIO, A.NOME, A.NUMMATRIC, B.CODUNIDADE "
                           "FROM VORK_USUARIOS A, VORK_SERVIDORES B WHERE A.CODUSUARIO = "
                           "B.CODSERVIDOR AND A.NUMMATRIC = :pNUMMATRICULA"),
            {{QStringLiteral("pNUMMATRICULA"), numero}});
    } else {
        // A password with a character Windows-1252 cannot hold could not produce any stored
        // digest, so it is refused without a query.
        if (!rh::texto::representavelEmWindows1252(senha)) return std::nullopt;
        q = m_conexao.executar(
            QStringLiteral("SELECT A.CODUSUARIO, A.NOME, A.NUMMATRIC, A.SENHA, A.PASSWORD, "
                           "B.CODUNIDADE FROM VORK_USUARIOS A, VORK_SERVIDORES B WHERE "
                           "A.CODUSUARIO = B.CODSERVIDOR AND A.NUMMATRIC = :pNUMMATRICULA AND "
                           "A.SENHA = :pSENHA"),
            {{QStringLiteral("pNUMMATRICULA"), numero},
             {QStringLiteral("pSENHA"), digestSenha(senha)}});
    }
    // Only the first matching row is used.
    if (!q.next()) return std::nullopt;
    UsuarioLogin u;
    u.CODUSUARIO = q.value(0).toInt();
    u.NOME = q.value(1).toString();
    u.NUMMATRIC = q.value(2).toLongLong();
    // CODUNIDADE is read by name because it is the fourth column in one query and the sixth in the
    // other. A null value becomes -1.
    const QVariant unidade = q.value(QStringLiteral("CODUNIDADE"));
    u.CODUNIDADE = unidade.isNull() ? -1 : unidade.toInt();
    return u;
}

std::optional<AutorizacaoLogin> ServicoLogin::buscarAutorizacao(int codUsuario,
                                                                const QString& executavel) {
    // The executable is compared case-insensitively. When several applications match, ORDER BY
    // makes the lowest CODAPLICACAO win.
    auto q = m_conexao.executar(
        QStringLiteral("SELECT A.CODAPLICACAO, A.PERFIL, B.VERSAO FROM VORK_AUTAPLICACOES A, "
                       "VORK_APLICACOES B "
                       "WHERE A.CODAPLICACAO = B.CODAPLICACAO AND A.CODUSUARIO = :pCODUSUARIO "
                       "AND UPPER(B.EXECUTAVEL) = UPPER(:pEXECUTAVEL) ORDER BY A.CODAPLICACAO"),
        {{QStringLiteral("pCODUSUARIO"), codUsuario}, {QStringLiteral("pEXECUTAVEL"), executavel}});
    if (!q.next()) return std::nullopt;
    return AutorizacaoLogin{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

std::optional<UsoNaoFinalizado> ServicoLogin::IniciaUsoAplicacao(int codUsuario, int codAplicacao,
                                                                 const QString& maquina) {
    const db::Parametros chave{{QStringLiteral("pCODUSUARIO"), codUsuario},
                               {QStringLiteral("pCODAPLICACAO"), codAplicacao},
                               {QStringLiteral("pNOMEMAQUIMA"), maquina}};
    // The read and the write that follows share one transaction. An exception before confirmar
    // skips that call.
    db::GuardaTransacao guarda(m_conexao);
    auto q = m_conexao.executar(
        QStringLiteral("select DTINICIOUSO from VORK_AUDITUSOS where CODUSUARIO = :pCODUSUARIO and "
                       "CODAPLICACAO = :pCODAPLICACAO and MAQUINA = :pNOMEMAQUIMA"),
        chave);
    std::optional<UsoNaoFinalizado> anterior;
    // An existing row means an earlier use on this machine was never ended. Its start is returned
    // to the caller, and the row's start is moved to now.
    if (q.next()) {
        const QVariant v = q.value(0);
        // The start is read as a date-time first. Failing that, its first 19 characters are parsed
        // as "yyyy-MM-dd HH:mm:ss", and failing that, its first 10 as an ISO date at midnight.
        QDateTime inicio = v.toDateTime();
        if (!inicio.isValid())
            inicio =
                QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!inicio.isValid())
            inicio = QDate::fromString(v.toString().left(10), Qt::ISODate).startOfDay();
        anterior = UsoNaoFinalizado{inicio};
        auto p = chave;
        const QDateTime agora = QDateTime::currentDateTime();
        // The current time is cut to whole seconds before it is stored.
        p.insert(QStringLiteral("pINICIO"),
                 QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(),
                                               agora.time().second())));
        m_conexao.executar(
            QStringLiteral(
                "UPDATE VORK_AUDITUSOS SET DTINICIOUSO = :pINICIO WHERE CODUSUARIO = "
                ":pCODUSUARIO AND CODAPLICACAO = :pCODAPLICACAO AND MAQUINA = :pNOMEMAQUIMA"),
            p);
    } else {
        auto p = chave;
        // A new row starts at midnight of today, not at the current time, and nothing is returned.
        p.insert(QStringLiteral("pINICIO"), QDate::currentDate().startOfDay());
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO VORK_AUDITUSOS (CODUSUARIO, CODAPLICACAO, DTINICIOUSO, MAQUINA) "
                "VALUES (:pCODUSUARIO, :pCODAPLICACAO, :pINICIO, :pNOMEMAQUIMA)"),
            p);
    }
    guarda.confirmar();
    return anterior;
}

void ServicoLogin::TerminaUsoAplicacao(int codUsuario, int codAplicacao, const QString& maquina) {
    db::GuardaTransacao guarda(m_conexao);
    // Removing the row means the next IniciaUsoAplicacao on this machine finds no unfinished use.
    m_conexao.executar(
        QStringLiteral("DELETE FROM VORK_AUDITUSOS WHERE CODUSUARIO = :pCODUSUARIO AND "
                       "CODAPLICACAO = :pCODAPLICACAO AND MAQUINA = :pNOMEMAQUIMA"),
        {{QStringLiteral("pCODUSUARIO"), codUsuario},
         {QStringLiteral("pCODAPLICACAO"), codAplicacao},
         {QStringLiteral("pNOMEMAQUIMA"), maquina}});
    guarda.confirmar();
}

void ServicoLogin::garantirUsoAplicacao(int codUsuario, int codAplicacao, const QString& maquina) {
    const db::Parametros chave{{QStringLiteral("pCODUSUARIO"), codUsuario},
                               {QStringLiteral("pCODAPLICACAO"), codAplicacao},
                               {QStringLiteral("pNOMEMAQUIMA"), maquina}};
    db::GuardaTransacao guarda(m_conexao);
    const QVariant existe = m_conexao.valor(
        QStringLiteral("SELECT COUNT(*) FROM VORK_AUDITUSOS WHERE CODUSUARIO = :pCODUSUARIO AND "
                       "CODAPLICACAO = :pCODAPLICACAO AND MAQUINA = :pNOMEMAQUIMA"),
        chave);
    // Unlike IniciaUsoAplicacao, an existing row is left untouched here, so its start time
    // survives a reconnection.
    if (existe.toInt() == 0) {
        auto p = chave;
        p.insert(QStringLiteral("pINICIO"), QDate::currentDate().startOfDay());
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO VORK_AUDITUSOS (CODUSUARIO, CODAPLICACAO, DTINICIOUSO, MAQUINA) "
                "VALUES (:pCODUSUARIO, :pCODAPLICACAO, :pINICIO, :pNOMEMAQUIMA)"),
            p);
    }
    guarda.confirmar();
}

void prepararConexaoDaSessao(db::Conexao& conexao, const nucleo::Sessao& sessao) {
    // The session is identified on this connection right away. The callback captures a copy of
    // sessao, so it stays valid after the caller's session is gone.
    nucleo::identificarSessao(conexao, sessao);
    // The identity is kept by the connection and handed over again by it.
    conexao.aoRestabelecer([sessao](db::Conexao& nova) {
        // The check runs on the new connection each time it is re-established, re-creating the
        // usage row only if it is missing.
        ServicoLogin(nova).garantirUsoAplicacao(sessao.CodUsuario, sessao.CodAplicacao,
                                                sessao.NomeMaquina);
    });
}

void ServicoLogin::alterarSenha(int codUsuario, const QString& novaSenha, SenhaEmClaro emClaro) {
    // A refused password throws before anything touches the database.
    if (const auto recusa = recusaDaNovaSenha(novaSenha)) throw erros::ErroValidacao(*recusa);
    // The user who proved the current password changes it: the history of
    // the servant's file names him and this workstation (the date of the
    // change; the digests themselves are never recorded).
    nucleo::Sessao quem;
    // Only the user and the machine are filled in; the identified session carries no application,
    // campus or profile.
    quem.CodUsuario = codUsuario;
    quem.NomeMaquina = ObterNomeMaquina();
    nucleo::identificarSessao(m_conexao, quem);
    db::GuardaTransacao guarda(m_conexao);
    // The statements below commit only through confirmar.
    if (m_autenticacao == Autenticacao::PorUsuario) {
        // The role's password and the digest the organisation's other
        // systems read change together, or neither does.
        m_conexao.executar(
            QStringLiteral("SELECT RECH_GRAVA_SENHA(CAST(:SENHA AS VARCHAR), CAST(:PASSWORD AS "
                           "VARCHAR))"),
            {{QStringLiteral("SENHA"), digestSenha(novaSenha)},
             {QStringLiteral("PASSWORD"),
              emClaro == SenhaEmClaro::Gravar ? QVariant(novaSenha) : QVariant()}});
        // Both changes share the guard opened above, so confirmar covers the digest and the role's
        // password together.
        nucleo::alterarSenhaDoPapel(m_conexao, novaSenha);
        guarda.confirmar();
        return;
    }
    m_conexao.executar(
        QStringLiteral("UPDATE VORK_USUARIOS SET SENHA = :SENHA, PASSWORD = :PASSWORD, "
                       "DTSENHA = :DTSENHA WHERE CODUSUARIO = :CODUSUARIO"),
        {{QStringLiteral("SENHA"), digestSenha(novaSenha)},
         {QStringLiteral("PASSWORD"),
          emClaro == SenhaEmClaro::Gravar ? QVariant(novaSenha) : QVariant()},
         {QStringLiteral("DTSENHA"), QDate::currentDate()},
         {QStringLiteral("CODUSUARIO"), codUsuario}});
    guarda.confirmar();
}

std::unique_ptr<db::Conexao> conectarComoUsuario(const db::ConfiguracaoConexao& banco,
                                                 std::shared_ptr<const db::Catalogo> catalogo,
                                                 const QString& papel, const QString& senha) {
    // This is a copy, so the shared configuration keeps its own role and password.
    db::ConfiguracaoConexao propria = banco;
    propria.usuario = papel;
    propria.senha = senha;
    auto conexao = std::make_unique<db::Conexao>(propria, std::move(catalogo));
    // Refused credentials give nullptr. Any error thrown by the open call is not caught here.
    if (!db::abrirSalvoCredenciaisRecusadas(*conexao)) return nullptr;
    return conexao;
}

}  // namespace rh::app
