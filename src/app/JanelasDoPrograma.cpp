/*
 * Wires the program's subsystems together. One function asks each subsystem to add its windows to
 * the menu registry. The other builds the single registry of schema modules on its first call and
 * hands that same object to every caller afterwards.
 */
#include "app/JanelasDoPrograma.h"

#include "assignments/consultas/JanelasConsultas.h"
#include "assignments/esquema/EsquemaLotacoes.h"
#include "assignments/janelas/JanelasLotacoes.h"
#include "framework/auxiliares/JanelasAuxiliares.h"
#include "framework/cadastro/LegendasColunas.h"
#include "medical/esquema/EsquemaExames.h"
#include "medical/janelas/JanelasExames.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/EsquemaPensionistas.h"
#include "payments/esquema/EsquemaPagamentos.h"
#include "payments/janelas/JanelasPagamentos.h"
#include "reports/atividades/JanelasAtividades.h"
#include "reports/cadastro/JanelasRelatorios.h"
#include "reports/declaracoes/JanelasDeclaracoes.h"
#include "reports/etiquetas/JanelasEtiquetas.h"
#include "reports/fichas/JanelasFichas.h"
#include "reports/ponto/JanelaListaPonto.h"
#include "servants/academico/ExportacaoAcademico.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"
#include "servants/cadastro/JanelasCadastroServidores.h"
#include "servants/carteira/JanelasServidores.h"
#include "servants/licencas/JanelasLicencas.h"
#include "servants/pensionistas/JanelasPensionistas.h"

namespace rh::app {

using namespace rh::nucleo;

void registrarJanelasDoPrograma(RegistroJanelas& registro) {
    // Column captions are registered before any window; this call alone takes no registry, while
    // the sixteen calls after it each add one subsystem's windows to it.
    framework::registrarLegendasColunas();
    framework::registrarJanelasAuxiliares(registro);
    servants::registrarJanelasServidores(registro);
    servants::registrarJanelaCadServidores(registro);
    servants::registrarJanelasLicencas(registro);
    servants::registrarExportacaoAcademico(registro);
    reports::registrarJanelasRelatorios(registro);
    reports::registrarJanelasEtiquetas(registro);
    reports::registrarJanelaListaPonto(registro);
    reports::registrarJanelasDeclaracoes(registro);
    reports::registrarJanelasAtividades(registro);
    medical::registrarJanelasExames(registro);
    assignments::registrarJanelasLotacoes(registro);
    payments::registrarJanelasPagamentos(registro);
    assignments::registrarJanelasConsultas(registro);
    servants::registrarJanelaPensionistas(registro);
    reports::registrarFichas(registro);
}

// The registry is a function-local static, so the lambda runs only on the first call. C++ makes
// that first initialisation happen once even if threads race, and every later call returns the
// same object.
const RegistroEsquemas& esquemasDoPrograma() {
    // The core first: the other modules refer to its tables.
    static const RegistroEsquemas registro = [] {
        RegistroEsquemas r;
        r.adicionar(moduloCentral());
        r.adicionar(nucleo::moduloPensionistas());
        r.adicionar(servants::moduloCadastroServidores());
        r.adicionar(assignments::moduloLotacoes());
        r.adicionar(medical::moduloExames());
        r.adicionar(payments::moduloPagamentos());
        return r;
    }();
    return registro;
}

}  // namespace rh::app
