/*
 * Shared setup for the payment tests. One process-wide schema registry of the core and payments
 * modules supplies both the catalog and the migrations. Each test database gets those migrations
 * and then the demo rows. After the base SetUp, the session gets profile "A" in unit 1. The
 * helpers read a count or an exact decimal from a query that returns a single value.
 */
#include "payments/FixturePagamentos.h"

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "payments/esquema/EsquemaPagamentos.h"
#include "platform/db/Conexao.h"

namespace rh::teste {

const nucleo::RegistroEsquemas& esquemasPagamentos() {
    // The lambda runs once on first use, so every fixture and test shares one registry.
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas e;
        e.adicionar(nucleo::moduloCentral());
        e.adicionar(payments::moduloPagamentos());
        return e;
    }();
    return r;
}

std::shared_ptr<const db::Catalogo> FixturePagamentos::catalogo() {
    // The catalog is built once and the same shared pointer is returned for every test.
    static const auto c = esquemasPagamentos().catalogo();
    return c;
}

void FixturePagamentos::prepararEsquema(db::Conexao& c) {
    esquemasPagamentos().aplicarMigracoes(c);
    app::preencherDemo(c, 60, &esquemasPagamentos());
}

void FixturePagamentos::SetUp() {
    TesteComContexto::SetUp();
    // When the base class skipped the test, the session is left as it was.
    if (IsSkipped()) return;
    m_sessao.Perfil = QStringLiteral("A");
    m_sessao.CodUnidade = 1;
}

qlonglong FixturePagamentos::contar(const QString& sql, const db::Parametros& parametros) {
    return conexao().valor(sql, parametros).toLongLong();
}

numero::Decimal FixturePagamentos::decimal(const QString& sql, const db::Parametros& parametros) {
    const QString texto = conexao().valor(sql, parametros).toString();
    const auto d = numero::Decimal::lerBanco(texto);
    EXPECT_TRUE(d.has_value()) << "não é um número: '" << texto.toStdString() << "'";
    return d.value_or(numero::Decimal());
}

// The text must be a valid number, because the parsed result is dereferenced without a check.
numero::Decimal FixturePagamentos::dec(const char* texto) {
    return *numero::Decimal::lerBanco(QString::fromLatin1(texto));
}

}  // namespace rh::teste
