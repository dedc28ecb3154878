#pragma once

#include <QString>

#include "nucleo/esquema/RegistroEsquemas.h"
#include "platform/numero/Decimal.h"
#include "support/nucleo/TesteComContexto.h"

namespace rh::teste {

// The schema modules of the payment tests: the core and the payments.
const nucleo::RegistroEsquemas& esquemasPagamentos();

// The payment windows over a real database with the demo rows: decrees 1-3,
// ordinances 1-4, main activities 1-3, percentage rows 1-6, highest salaries
// 1-3 (3 active, 10,481.64), activities 1-6 with eight payments each.
class FixturePagamentos : public TesteComContexto {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override;
    void prepararEsquema(db::Conexao& c) override;
    void SetUp() override;

    qlonglong contar(const QString& sql, const db::Parametros& parametros = {});
    // An exact decimal read back from the database (CAST ... AS VARCHAR).
    numero::Decimal decimal(const QString& sql, const db::Parametros& parametros = {});
    static numero::Decimal dec(const char* texto);
};

}  // namespace rh::teste
