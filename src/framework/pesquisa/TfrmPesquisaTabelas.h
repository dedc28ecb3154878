#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

#include "framework/pesquisa/ComandosPesquisa.h"
#include "framework/pesquisa/Pesquisas.h"
#include "platform/ui/Comandos.h"

class QAction;
class QComboBox;
class QTimer;
class QGroupBox;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace rh::ui {
class GradeDataset;
}

namespace rh::framework {

// The table search ("Pesquisa"): searches a table or view over the columns
// of a template dataset into its own result grid and returns the key and
// text of the record the user picks. Pesquisar, "  &Escolher  " and
// "&Cancelar" are a command table run through the dialog's protected action.
// Over a text field it also searches as the value is typed (kPausaDigitacao
// after the last key, from kMinimoDigitado characters on), keeping the focus
// in the value.
class TfrmPesquisaTabelas : public QDialog {
    Q_OBJECT
public:
    enum class Comando { Pesquisar, Escolher, Cancelar };
    static constexpr int kPausaDigitacao = 300;  // ms
    static constexpr int kMinimoDigitado = 3;

    TfrmPesquisaTabelas(nucleo::ContextoJanela& contexto, db::Dataset& modelo,
                        const QString& tabela, const QString& titulo, const QString& campoChave,
                        const QString& campoTexto, const QString& campoPadrao,
                        QWidget* parent = nullptr);

    // What the user chose (valid after the dialog closed with "  &Escolher  ").
    const EscolhaPesquisa& escolha() const { return m_escolha; }

    QComboBox* comboCampos() const { return m_campos; }
    QLineEdit* editValor() const { return m_valor; }
    QComboBox* comboCondicao() const { return m_condicao; }
    QAction* acaoPesquisar() const { return m_comandos->acao(Comando::Pesquisar); }
    QAction* acaoEscolher() const { return m_comandos->acao(Comando::Escolher); }
    QAction* acaoCancelar() const { return m_comandos->acao(Comando::Cancelar); }
    QTimer* temporizadorDigitacao() const { return m_digitacao; }
    ui::GradeDataset* grade() const { return m_grade; }
    db::Dataset& QryPesquisaTabelas() const { return *m_resultado; }
    const QStringList& camposDoModelo() const { return m_nomes; }

public Q_SLOTS:
    void pesquisar();
    void escolher();
    void cancelar();

private:
    void montar();
    void ativar(const QString& campoPadrao);
    void campoMudou();
    void atualizarPesquisar();
    db::TipoDado tipoDoCampo(int indice) const;
    std::optional<db::Comando> comandoAtual() const;
    bool abrirResultado(const db::Comando& comando);
    void pesquisarAoDigitar();

    nucleo::ContextoJanela& m_contexto;
    db::Dataset& m_modelo;
    QString m_tabela;
    QString m_campoChave;
    QString m_campoTexto;
    QStringList m_nomes;  // the template's columns, in field order
    QList<db::TipoDado> m_tipos;
    EscolhaPesquisa m_escolha;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    bool m_pesquisou = false;  // "  &Escolher  " waits for a search

    db::Dataset* m_resultado = nullptr;
    QComboBox* m_campos = nullptr;
    QLineEdit* m_valor = nullptr;
    QComboBox* m_condicao = nullptr;
    ui::GradeDataset* m_grade = nullptr;
    QTimer* m_digitacao = nullptr;
    // The statement of the last search run, typed or asked for.
    std::optional<db::Comando> m_ultima;
};

}  // namespace rh::framework
