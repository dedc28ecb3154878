#pragma once

#include <QTemporaryDir>

#include "nucleo/esquema/RegistroEsquemas.h"
#include "support/nucleo/TesteComContexto.h"

namespace rh::teste {

// The demo organisation (60 servants, every campus, sectors with level
// codes, assignments and heads with their history) under the window
// context, with the assignment module's views.
class FixtureConsultas : public TesteComContexto {
protected:
    static const nucleo::RegistroEsquemas& registro();
    std::shared_ptr<const db::Catalogo> catalogo() override { return registro().catalogo(); }
    void prepararEsquema(db::Conexao& c) override;
    void SetUp() override;

    void entrarComo(const QString& perfil, int codUnidade);
    qlonglong contar(const QString& sql, const db::Parametros& parametros = {});
    QString arquivo(const QString& nome) const { return m_pasta.filePath(nome); }

private:
    QTemporaryDir m_pasta;
};

}  // namespace rh::teste
