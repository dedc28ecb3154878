/*
 * Builds the servant window's dependents tab, a sub-record form over the VORK_DEPENDENTES rows of
 * one servant. The dataset is opened once in the constructor with code 0. reabrir reopens it for
 * each loaded servant, and the before-write hook ties every saved row to the servant currently
 * loaded in Query_Servidores. The constructor lays out the grid, the editors, the buttons and the
 * required-field messages. controle, defineDisponivel and defineSomenteConsulta let the window
 * reach into the tab after it is built.
 */
#include "servants/cadastro/AbaDependentes.h"

#include <QVBoxLayout>

#include "framework/biblioteca/U_Biblioteca.h"
#include "framework/cadastro/AreaSubRegistro.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "platform/ui/ComboValores.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"
#include "platform/ui/EditorVinculado.h"
#include "servants/cadastro/RegrasServidor.h"

namespace rh::servants {

using framework::AcaoSubRegistro;
using Aviso = ui::Dialogos::TipoMensagem;

// The first text of each pair is shown in the combo, blanks included, and the second is the code
// stored in GRAUPARENTESCO.
QList<QPair<QString, QString>> AbaDependentes::grausParentesco() {
    return {{QStringLiteral("filho(a) "), QStringLiteral("FIL")},
            {QStringLiteral("enteado(a)  "), QStringLiteral("ENT")},
            {QStringLiteral("mãe      "), QStringLiteral("MÃE")},
            {QStringLiteral("pai      "), QStringLiteral("PAI")},
            {QStringLiteral("sobrinho(a) "), QStringLiteral("SOB")},
            {QStringLiteral("sogra    "), QStringLiteral("SGA")},
            {QStringLiteral("sogro    "), QStringLiteral("SGO")},
            {QStringLiteral("Conjuge "), QStringLiteral("CON")},
            {QStringLiteral("Neto (a)"), QStringLiteral("NET")},
            {QStringLiteral("União Estável"), QStringLiteral("UNI")}};
}

AbaDependentes::AbaDependentes(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent), m_contexto(contexto), m_dependentes(contexto.dm.ADOConnecOracle()) {
    m_dependentes.defineSql(QStringLiteral(
        "SELECT * FROM VORK_DEPENDENTES WHERE CODSERVIDOR = :CODUSUARIO ORDER BY DATANASCIMENTO"));
    m_dependentes.defineTabelaAtualizacao(QStringLiteral("VORK_DEPENDENTES"));
    // Code 0 is set before the first open, so the tab starts on whatever rows match CODSERVIDOR 0
    // until reabrir supplies a servant.
    m_dependentes.defineParametro(QStringLiteral("CODUSUARIO"), 0);
    // The owner is the loaded functional row, set just before each write.
    m_dependentes.aoAntesDeGravar([this](db::Dataset& d) {
        d.campo(QStringLiteral("CODSERVIDOR"))
            .defineValor(m_contexto.dm.Query_Servidores.valor(QStringLiteral("CODSERVIDOR")));
    });
    m_dependentes.abrir();

    auto& dialogos = contexto.dialogos;
    framework::ConstrutorFormulario f(*this, &dialogos);
    // The grid lists the seven columns above the editing fields, and the five buttons drive
    // include, save, edit, delete and cancel on m_dependentes.
    m_area = f.subRegistro(
        m_dependentes,
        {.titulo = QStringLiteral(" DEPENDENTES "),
         .colunas = {{QStringLiteral("NOMEDEPENDENTE"), QStringLiteral("NOME DO DEPENDENTE")},
                     {QStringLiteral("CPFDEPENDENTE"), QStringLiteral("CPF")},
                     {QStringLiteral("DATANASCIMENTO"), QStringLiteral("DATA NASC.")},
                     {QStringLiteral("CIDADENASCIMENTO"), QStringLiteral("CIDADE")},
                     {QStringLiteral("ESTADONASCIMENTO"), QStringLiteral("UF")},
                     {QStringLiteral("DEPIMPOSTORENDA"), QStringLiteral("IRPF")},
                     {QStringLiteral("GRAUPARENTESCO"), QStringLiteral("Grau")}},
         .disposicao = framework::AreaSubRegistro::Disposicao::GradeAcima,
         .botoes = {{AcaoSubRegistro::Incluir, QStringLiteral("&Incluir")},
                    {AcaoSubRegistro::Salvar, QStringLiteral("&Salvar")},
                    {AcaoSubRegistro::Alterar, QStringLiteral("&Alterar")},
                    {AcaoSubRegistro::Excluir, QStringLiteral("E&xcluir")},
                    {AcaoSubRegistro::Cancelar, QStringLiteral("&Cancelar")}}});
    const ui::EditorCampo::Opcoes maiusculas{ui::Caixa::Maiusculas, false, 0};
    auto* nome = f.campo(QStringLiteral("Nome:"), m_dependentes, QStringLiteral("NOMEDEPENDENTE"),
                         maiusculas);
    auto* nascimento = new ui::EditorData(dialogos);
    nascimento->vincular(m_dependentes, QStringLiteral("DATANASCIMENTO"));
    f.linha(QStringLiteral("Dt.Nascimento:"), nascimento);
    f.campo(QStringLiteral("Cidade:"), m_dependentes, QStringLiteral("CIDADENASCIMENTO"),
            maiusculas);
    f.campo(QStringLiteral("UF:"), m_dependentes, QStringLiteral("ESTADONASCIMENTO"), maiusculas);
    auto* irpf = new ui::ComboValores(dialogos);
    irpf->defineItens(
        {{QStringLiteral("S"), QStringLiteral("S")}, {QStringLiteral("N"), QStringLiteral("N")}});
    irpf->vincular(m_dependentes, QStringLiteral("DEPIMPOSTORENDA"));
    f.linha(QStringLiteral("IRPF:"), irpf);
    auto* parentesco = new ui::ComboValores(dialogos);
    QList<ui::ItemValor> graus;
    // Each (text, code) pair is copied into a ui::ItemValor for the combo.
    for (const auto& [texto, codigo] : grausParentesco()) graus.append({texto, codigo});
    parentesco->defineItens(graus);
    parentesco->vincular(m_dependentes, QStringLiteral("GRAUPARENTESCO"));
    f.linha(QStringLiteral("Parentesco:"), parentesco);
    f.campo(QStringLiteral("CPF:"), m_dependentes, QStringLiteral("CPFDEPENDENTE"),
            {ui::Caixa::Normal, true, 0});
    f.fechar();
    m_area->definePrimeiroCampo(nome);

    // Each required field is registered with the message shown when it is left empty.
    m_area->exigir(QStringLiteral("NOMEDEPENDENTE"),
                   QStringLiteral("Nome do Dependente não informado!!!"), Aviso::Aviso);
    m_area->exigir(QStringLiteral("DATANASCIMENTO"),
                   QStringLiteral("Data de Nascimento do Dependente não informada!!!"),
                   Aviso::Aviso);
    m_area->exigir(QStringLiteral("CIDADENASCIMENTO"),
                   QStringLiteral("Cidade do Dependente não informada!!!"), Aviso::Aviso);
    m_area->exigir(QStringLiteral("ESTADONASCIMENTO"),
                   QStringLiteral("Estado do Dependente não informado!!!"), Aviso::Aviso);
    m_area->aoValidar(
        [this] { return framework::CamposObrigatorios(m_dependentes, m_contexto.dialogos); });
}

AbaDependentes::~AbaDependentes() = default;

QWidget* AbaDependentes::controle(const QString& coluna) const {
    // Every descendant widget is scanned. The first bound editor whose field name matches,
    // ignoring case, is returned, or null when none does.
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->nomeCampo().compare(coluna, Qt::CaseInsensitive) == 0) return w;
    }
    return nullptr;
}

void AbaDependentes::reabrir(qlonglong codigoServidor) {
    // A pending insert or edit is cancelled before the dataset is closed and reopened for the new
    // servant's code.
    if (m_dependentes.editando()) m_dependentes.cancelar();
    m_dependentes.fechar();
    m_dependentes.defineParametro(QStringLiteral("CODUSUARIO"), codigoServidor);
    m_dependentes.abrir();
}

void AbaDependentes::defineDisponivel(bool disponivel) {
    // Both setters only forward to the sub-record area, which enables the tab or makes it
    // read-only.
    m_area->defineMestreDisponivel(disponivel);
}

void AbaDependentes::defineSomenteConsulta(bool somenteConsulta) {
    m_area->defineSomenteConsulta(somenteConsulta);
}

}  // namespace rh::servants
