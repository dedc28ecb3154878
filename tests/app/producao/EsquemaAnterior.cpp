/*
 * Builds an earlier release's copy of the program's schema and compares every table's rows before
 * and after an upgrade. The earlier schema only wraps each module's migration generator, so no
 * step is filtered until the generator is called. The two row functions are used as a pair:
 * linhasDasTabelas takes a snapshot, and linhasPerdidas diffs two snapshots.
 */
#include "EsquemaAnterior.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <iterator>

#include "app/JanelasDoPrograma.h"
#include "platform/db/Conexao.h"

namespace rh::teste {

nucleo::RegistroEsquemas esquemasDaVersaoAnterior() {
    // The last version of each module then; a module not named had all of
    // its steps already.
    static const std::map<QString, int> ultimas = {{QStringLiteral("central"), 7},
                                                   {QStringLiteral("cadastro_servidores"), 4},
                                                   {QStringLiteral("pensionistas"), 3},
                                                   {QStringLiteral("exames"), 2},
                                                   {QStringLiteral("pagamentos"), 1}};
    nucleo::RegistroEsquemas anterior;
    // The loop variable is a copy of each module, so replacing its migrations here leaves the
    // program's own registry untouched.
    for (nucleo::ModuloEsquema modulo : app::esquemasDoPrograma().modulos()) {
        const auto ultima = ultimas.find(modulo.nome);
        if (ultima != ultimas.end()) {
            // The original generator is captured first because the assignment below replaces
            // modulo.migracoes; without this, the new lambda would have nothing of its own to
            // call.
            const auto todas = modulo.migracoes;
            const int limite = ultima->second;
            modulo.migracoes = [todas, limite] {
                std::vector<db::Migracao> ate;
                // Keeps the order todas() yields. For example, a module whose steps are versions 1
                // to 9, with limit 7, keeps 1 to 7.
                for (auto& m : todas())
                    if (m.versao <= limite) ate.push_back(std::move(m));
                return ate;
            };
        }
        anterior.adicionar(std::move(modulo));
    }
    return anterior;
}

std::map<QString, QStringList> linhasDasTabelas(db::Conexao& conexao) {
    // The dialect picks the catalog query. The ESCAPE '!' makes the underscore in 'sqlite_'
    // literal; otherwise LIKE would treat it as a one-character wildcard.
    const bool servidor = conexao.dialeto().nome() == QLatin1String("postgres");
    QStringList tabelas;
    {
        // UPPER makes the names from both catalogs comparable with the upper-case name
        // RECH_MIGRACOES that linhasPerdidas looks for.
        QSqlQuery q = conexao.executar(
            servidor ? QStringLiteral("SELECT UPPER(tablename) FROM pg_tables WHERE schemaname = "
                                      "'public'")
                     : QStringLiteral("SELECT UPPER(name) FROM sqlite_master WHERE type = 'table' "
                                      "AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"));
        while (q.next()) tabelas << q.value(0).toString();
    }
    std::map<QString, QStringList> r;
    for (const QString& tabela : tabelas) {
        // r[tabela] creates an entry even for an empty table, so an empty table that later
        // disappears is still reported.
        QStringList& linhas = r[tabela];
        QSqlQuery q = conexao.executar(QStringLiteral("SELECT * FROM ") + tabela);
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i)
                valores << (q.value(i).isNull() ? QStringLiteral("∅") : q.value(i).toString());
            linhas << valores.join(QStringLiteral(" | "));
        }
        // Sorting is required because set_difference needs sorted ranges, and SELECT * returns
        // rows in no fixed order.
        linhas.sort();
    }
    return r;
}

QString linhasPerdidas(const std::map<QString, QStringList>& antes,
                       const std::map<QString, QStringList>& depois) {
    QString perdidas;
    for (const auto& [tabela, linhas] : antes) {
        const auto agora = depois.find(tabela);
        if (agora == depois.end()) {
            perdidas += tabela + QStringLiteral(": a tabela sumiu\n");
            continue;
        }
        QStringList faltam;
        // This works as a multiset difference. Two identical rows before and one after leave one
        // row in faltam, and an updated row shows up as missing.
        std::set_difference(linhas.begin(), linhas.end(), agora->second.begin(),
                            agora->second.end(), std::back_inserter(faltam));
        const bool soGanha = tabela == QLatin1String("RECH_MIGRACOES");
        // A new row in any table other than RECH_MIGRACOES changes the count and is reported.
        // Tables that exist only in depois are never visited.
        if (!faltam.isEmpty() || (!soGanha && agora->second.size() != linhas.size()))
            perdidas += QStringLiteral("%1: %2 linha(s) antes, %3 depois; faltam: %4\n")
                            .arg(tabela)
                            .arg(linhas.size())
                            .arg(agora->second.size())
                            .arg(faltam.mid(0, 3).join(QStringLiteral(" // ")));
    }
    return perdidas;
}

}  // namespace rh::teste
