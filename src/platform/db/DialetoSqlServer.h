#pragma once

#include "platform/db/ConfiguracaoConexao.h"
#include "platform/db/Dialeto.h"

namespace rh::db {

// Microsoft SQL Server through Qt's ODBC driver (FreeTDS on Debian): the
// academic system's database. Each connection runs with NOCOUNT (so that a
// batch's result is its SELECT), XACT_ABORT (a failed statement aborts the
// whole transaction, never half of it) and year-month-day dates.
class DialetoSqlServer : public Dialeto {
public:
    QString nome() const override { return QStringLiteral("sqlserver"); }
    QString driverQt() const override { return QStringLiteral("QODBC"); }
    void prepararConexao(QSqlDatabase& banco) const override;
    void definirEsperaBloqueio(QSqlDatabase& banco, int milissegundos) const override;
    bool conexaoPerdida(QSqlDatabase& banco, const QSqlError& erro) const override;
    bool registroEmUso(const QSqlError& erro) const override;
    // The statements prepararConexao runs, in order.
    static QStringList comandosDePreparacao();

    QString mes(const QString& e) const override { return "MONTH(" + e + ")"; }
    QString ano(const QString& e) const override { return "YEAR(" + e + ")"; }
    QString dia(const QString& e) const override { return "DAY(" + e + ")"; }
    QString hoje() const override { return QStringLiteral("CAST(GETDATE() AS DATE)"); }
    QString agora() const override { return QStringLiteral("CAST(GETDATE() AS DATETIME2(0))"); }
    QString idadeEmAnos(const QString& e) const override;

    QString limitarLinhas(const QString& sql, int n) const override;
    QString concatenar(const QStringList& partes) const override;
    QString likeSensivel(const QString& expressao, const QString& padrao) const override;
    QString colacaoPortugues() const override { return QStringLiteral("Latin1_General_100_CI_AS"); }
    // SQL Server has no RETURNING: the key comes from the same batch.
    QString retornando(const QString& coluna) const override;
    QStringList proximoCodigoBloqueado(const QString& tabela, const QString& coluna) const override;

    QString tipoColuna(const DefColuna& c) const override;
    QString definicaoColuna(const DefColuna& c, bool chaveUnica) const override;
    QStringList ajustarGeradorDeChave(const QString& tabela, const QString& coluna) const override;
    QString indiceUnicoParcial(const QString& nome, const QString& tabela, const QString& colunas,
                               const QString& condicao) const override;
    QStringList criarIndiceTrechos(const DefIndiceTrechos& indice) const override;
    QString filtroTrechos(const FiltroTrechos& filtro, Parametros& parametros) const override;
    QString tabelaDeInteiros(const QString& parametro) const override;
    bool permiteLeiturasSimultaneas() const override { return false; }
};

// The ODBC connection string of a SQL Server connection, built from the
// configuration's host, port, database, user and password: "DRIVER={FreeTDS};
// SERVER=...;PORT=...;DATABASE=...;UID=...;PWD=...;TDS_Version=7.4;
// ClientCharset=UTF-8", then the configuration's options as they are. A value
// with a separator or a brace is enclosed in braces, its closing braces
// doubled, so that no password can add or change a key. Throws ErroBanco
// when the host is missing.
QString cadeiaConexaoSqlServer(const ConfiguracaoConexao& configuracao);

}  // namespace rh::db
