#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "framework/cadastro/EstadoSubRegistro.h"
#include "platform/ui/Comandos.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ModeloDataset.h"

class QAction;
class QPushButton;

namespace rh::db {
class Dataset;
}
namespace rh::ui {
class GradeDataset;
class EditorVinculado;
}  // namespace rh::ui

namespace rh::framework {

// A sub-record area: the rows of a detail dataset kept inside a registry
// window (a servant's dependents or processes, schooling, the procedures of
// a batch): a read-only grid, a panel of edit fields bound to the current
// row and the buttons Incluir, Alterar, Excluir, Salvar, Cancelar.
//
// The buttons follow EstadoSubRegistro. Salvar first stores what was typed
// in the fields, runs the declared checks in order (the first failure is
// shown, the focus goes to its field and nothing is written), then writes
// the row; Excluir asks "Deseja realmente EXCLUIR?" first. Both commit
// what they write before they return (a level of the depth convention,
// NivelSubRegistro): no master's edit holds a transaction for them to join,
// so nothing the area saved can be undone by the master's Cancelar. A
// database failure is shown as "<falha>\rErro:<driver's text>"; a refused
// row stays in edit, a refused commit shows again what the database holds.
// The buttons are the area's command table, run through its protected
// action.
//
// Usually declared through ConstrutorFormulario::subRegistro(), which
// opens the area's field panel for the rows that follow.
class AreaSubRegistro : public QWidget {
    Q_OBJECT
public:
    enum class Disposicao {
        CamposAcima,  // fields, grid, buttons
        GradeAcima,   // grid, fields, buttons
    };
    struct Botao {
        AcaoSubRegistro acao;
        QString texto;
    };
    struct Opcoes {
        // Title of the group around the fields; empty: a plain panel.
        QString titulo;
        // Grid columns; empty: every visible field.
        QList<ui::ColunaGrade> colunas;
        Disposicao disposicao = Disposicao::CamposAcima;
        // The buttons, in their order on screen, with their captions.
        QList<Botao> botoes = {{AcaoSubRegistro::Incluir, QStringLiteral("&Incluir")},
                               {AcaoSubRegistro::Alterar, QStringLiteral("&Alterar")},
                               {AcaoSubRegistro::Excluir, QStringLiteral("E&xcluir")},
                               {AcaoSubRegistro::Salvar, QStringLiteral("&Salvar")},
                               {AcaoSubRegistro::Cancelar, QStringLiteral("&Cancelar")}};
        QString falhaGravar = QStringLiteral("Não foi possível salvar!");
        QString falhaExcluir = QStringLiteral("Não foi possível excluir!");
    };

    AreaSubRegistro(db::Dataset& dataset, ui::Dialogos& dialogos, const Opcoes& opcoes,
                    QWidget* parent = nullptr);
    ~AreaSubRegistro() override;

    db::Dataset& dataset() const { return m_dataset; }
    EstadoSubRegistro& estado() { return m_estado; }
    // Where the edit fields go (enabled only while a row is edited).
    QWidget* campos() const { return m_campos; }
    ui::GradeDataset* grade() const { return m_grade; }
    QAction* acao(AcaoSubRegistro acao) const;
    QPushButton* botao(AcaoSubRegistro acao) const;

    void defineMestreDisponivel(bool disponivel) { m_estado.defineMestreDisponivel(disponivel); }
    void defineSomenteConsulta(bool somenteConsulta) {
        m_estado.defineSomenteConsulta(somenteConsulta);
    }
    // Where the focus goes after Incluir and Alterar (default: the first
    // control of the panel that takes the focus).
    void definePrimeiroCampo(QWidget* controle) { m_primeiroCampo = controle; }

    // A check of Salvar, in declaration order: fails when the field's value
    // is empty or blank; shows `mensagem` as a warning ("Atenção") or an
    // error box and puts the focus on the field's editor.
    void exigir(const QString& nomeCampo, const QString& mensagem,
                ui::Dialogos::TipoMensagem tipo = ui::Dialogos::TipoMensagem::Erro);
    // A check of the window's own, run after the declared ones; it tells the
    // user itself and answers false to stop the save.
    void aoValidar(std::function<bool()> verificacao);

    // The commands (what the buttons do); each does nothing when its button
    // is disabled.
    void incluir();
    void alterar();
    void excluir();
    void salvar();
    void cancelar();

Q_SIGNALS:
    // After a row was written, deleted, or its changes discarded (the window
    // may re-read its lists).
    void gravado();
    void excluido();
    void cancelado();

private:
    struct Exigencia {
        QString nomeCampo;
        QString mensagem;
        ui::Dialogos::TipoMensagem tipo;
    };
    void montar(const Opcoes& opcoes);
    void aplicarEstado();
    void sincronizar();
    void focarPrimeiroCampo();
    // The commands' bodies.
    void aoIncluir();
    void aoAlterar();
    void aoExcluir();
    void aoSalvar();
    void aoCancelar();
    bool gravarEditoresPendentes();
    bool verificacoesPassam();
    ui::EditorVinculado* editorDoCampo(const QString& nomeCampo) const;
    void mostrarFalha(const QString& falha, const QString& mensagemBanco);

    db::Dataset& m_dataset;
    ui::Dialogos& m_dialogos;
    EstadoSubRegistro m_estado;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    QString m_falhaGravar;
    QString m_falhaExcluir;
    QWidget* m_campos = nullptr;
    ui::GradeDataset* m_grade = nullptr;
    QWidget* m_primeiroCampo = nullptr;
    QList<QPair<AcaoSubRegistro, QPushButton*>> m_botoes;
    std::vector<Exigencia> m_exigencias;
    std::vector<std::function<bool()>> m_verificacoes;
};

}  // namespace rh::framework
