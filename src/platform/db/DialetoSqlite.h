#pragma once

#include "platform/db/Dialeto.h"

namespace rh::db {

// The embedded database. UPPER and LOWER are replaced on the connection by
// Unicode-aware versions ("ângela" matches "ÂNGELA"), LIKE is made
// case-sensitive as on the central server, foreign keys are enforced, and
// the Portuguese alphabetical collation is registered (ICU through Qt, the
// same rules as the server's).
// Dates are stored as ISO text ("2020-01-31", "2020-01-31 08:30:00").
class DialetoSqlite : public Dialeto {
public:
    QString nome() const override { return QStringLiteral("sqlite"); }
    QString driverQt() const override { return QStringLiteral("QSQLITE"); }
    void prepararConexao(QSqlDatabase& banco) const override;
    void definirEsperaBloqueio(QSqlDatabase& banco, int milissegundos) const override;
    bool registroEmUso(const QSqlError& erro) const override;

    QString mes(const QString& e) const override;
    QString ano(const QString& e) const override;
    QString dia(const QString& e) const override;
    QString hoje() const override { return QStringLiteral("date('now','localtime')"); }
    QString agora() const override { return QStringLiteral("datetime('now','localtime')"); }
    QString idadeEmAnos(const QString& e) const override;

    QString tipoColuna(const DefColuna& c) const override;
    QString definicaoColuna(const DefColuna& c, bool chaveUnica) const override;
    QStringList ajustarGeradorDeChave(const QString&, const QString&) const override { return {}; }
    QVariant paraParametro(const QVariant& valor) const override;
    void aplicarIdentidade(QSqlDatabase& banco, const QString& usuario,
                           const QString& maquina) const override;
    QString identidade(ItemIdentidade item) const override;
    QString textoEstavel(const QString& expressao, const DefColuna& coluna) const override;
    QStringList criarIndiceTrechos(const DefIndiceTrechos& indice) const override;
    QString filtroTrechos(const FiltroTrechos& filtro, Parametros& parametros) const override;
    QString tabelaDeInteiros(const QString& parametro) const override;
    bool permiteLeiturasSimultaneas() const override { return true; }
    void registrarFuncao(QSqlDatabase& banco, const FuncaoSql& funcao) const override;
};

}  // namespace rh::db
