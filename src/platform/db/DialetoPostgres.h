#pragma once

#include "platform/db/Dialeto.h"

namespace rh::db {

// The central multi-user server. The database must be UTF-8 with a character
// classification that knows accents (C.UTF-8 or a pt_BR locale), so that
// UPPER('ângela') is 'ÂNGELA'. Alphabetical order uses an ICU collation
// for Portuguese that a migration creates in the database.
class DialetoPostgres : public Dialeto {
public:
    QString nome() const override { return QStringLiteral("postgres"); }
    QString driverQt() const override { return QStringLiteral("QPSQL"); }
    void prepararConexao(QSqlDatabase& banco) const override;
    void definirEsperaBloqueio(QSqlDatabase& banco, int milissegundos) const override;
    bool conexaoPerdida(QSqlDatabase& banco, const QSqlError& erro) const override;
    bool registroEmUso(const QSqlError& erro) const override;

    QString mes(const QString& e) const override;
    QString ano(const QString& e) const override;
    QString dia(const QString& e) const override;
    QString hoje() const override { return QStringLiteral("CURRENT_DATE"); }
    QString agora() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString idadeEmAnos(const QString& e) const override;

    QString tipoColuna(const DefColuna& c) const override;
    QString definicaoColuna(const DefColuna& c, bool chaveUnica) const override;
    QStringList ajustarGeradorDeChave(const QString& tabela, const QString& coluna) const override;
    QStringList proximoCodigoBloqueado(const QString& tabela, const QString& coluna) const override;
    void aplicarIdentidade(QSqlDatabase& banco, const QString& usuario,
                           const QString& maquina) const override;
    QString identidade(ItemIdentidade item) const override;
    QString textoEstavel(const QString& expressao, const DefColuna& coluna) const override;
    QStringList criarIndiceTrechos(const DefIndiceTrechos& indice) const override;
    QString filtroTrechos(const FiltroTrechos& filtro, Parametros& parametros) const override;
    QString tabelaDeInteiros(const QString& parametro) const override;
    bool permiteLeiturasSimultaneas() const override { return false; }
    QStringList criarColacaoPortugues() const override;
};

}  // namespace rh::db
