/*
 * Table-driven tests of EstadoSubRegistro. It combines master availability, read-only mode, the
 * dataset state and whether rows exist into the enabled buttons and whether the fields are
 * enabled. It emits mudou only when that result actually changes.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "framework/cadastro/EstadoSubRegistro.h"

using namespace rh;
using db::EstadoDataset;
using framework::EstadoSubRegistro;

namespace {

// One rule row: the four inputs, then the expected buttons in descrever's space-joined form ("-"
// for none) and whether the fields are enabled.
struct Caso {
    const char* nome;
    bool mestre;
    bool consulta;
    EstadoDataset estado;
    bool temRegistros;
    const char* habilitadas;
    bool campos;
};

TEST(EstadoSubRegistro, RegrasDosBotoesEDosCampos) {
    // Editing shows Salvar Cancelar even without a master. Read-only mode disables everything even
    // mid-edit. A closed (Inativo) detail disables all buttons though the master is available.
    const Caso casos[] = {
        {"sem mestre", false, false, EstadoDataset::Navegando, true, "-", false},
        {"mestre, lista vazia", true, false, EstadoDataset::Navegando, false, "Incluir", false},
        {"mestre, com linhas", true, false, EstadoDataset::Navegando, true,
         "Incluir Alterar Excluir", false},
        {"detalhe fechado", true, false, EstadoDataset::Inativo, false, "-", false},
        {"incluindo", true, false, EstadoDataset::Inserindo, false, "Salvar Cancelar", true},
        {"alterando", true, false, EstadoDataset::Editando, true, "Salvar Cancelar", true},
        {"editando sem mestre", false, false, EstadoDataset::Editando, true, "Salvar Cancelar",
         true},
        {"consulta, com linhas", true, true, EstadoDataset::Navegando, true, "-", false},
        {"consulta, editando", true, true, EstadoDataset::Editando, true, "-", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstadoSubRegistro e;
        e.defineMestreDisponivel(c.mestre);
        e.defineSomenteConsulta(c.consulta);
        e.atualizar(c.estado, c.temRegistros);
        EXPECT_EQ(EstadoSubRegistro::descrever(e.habilitadas()).toStdString(), c.habilitadas);
        EXPECT_EQ(e.camposHabilitados(), c.campos);
    }
}

TEST(EstadoSubRegistro, AvisaSoQuandoMuda) {
    EstadoSubRegistro e;
    QSignalSpy mudou(&e, &EstadoSubRegistro::mudou);
    EXPECT_EQ(EstadoSubRegistro::descrever(e.habilitadas()), "-");
    // The result is still "-", so atualizar emits nothing.
    e.atualizar(EstadoDataset::Navegando, false);  // no master yet: still nothing
    EXPECT_EQ(mudou.count(), 0);
    e.defineMestreDisponivel(true);
    EXPECT_EQ(mudou.count(), 1);
    // Setting the same value again leaves the result unchanged and emits nothing.
    e.defineMestreDisponivel(true);
    EXPECT_EQ(mudou.count(), 1);
    e.atualizar(EstadoDataset::Inserindo, false);
    EXPECT_EQ(mudou.count(), 2);
}

}  // namespace
