#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

#include "framework/pesquisa/ComandosPesquisa.h"
#include "framework/pesquisa/Pesquisas.h"
#include "platform/ui/Comandos.h"

class QAction;
class QButtonGroup;
class QTimer;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace rh::ui {
class GradeDataset;
}

namespace rh::framework {

// The standard search ("Localizar"): filters the caller's dataset in place
// by replacing its statement with one built from the chosen field, value
// and "Tipo". Leaving with "OK" keeps the found records in the dataset;
// "&Fechar" (or Escape) puts the base statement back with the values it had.
// The search's own value is a parameter too, so a search run from the result
// of an earlier one must not leave its value in the earlier statement.
// Its buttons are a command table run through the dialog's protected action.
//
// Over a text field the search also runs as the value is typed (kPausaDigitacao
// after the last key, from kMinimoDigitado characters on), quietly: the grid
// shows what is found and the focus stays in the value; nothing found or a
// value the field refuses says nothing until "&Localizar" or Enter, which
// search as always.
class TFpesqPadrao : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAlturaSemResultado = 158;
    static constexpr int kAlturaRecolhida = 178;
    static constexpr int kAlturaDetalhes = 350;
    static constexpr int kPausaDigitacao = 300;  // ms
    static constexpr int kMinimoDigitado = 3;

    TFpesqPadrao(nucleo::ContextoJanela& contexto, db::Dataset& dataset, const db::Comando& base,
                 const ParametrosPesquisa& parametros, QWidget* parent = nullptr);

    QComboBox* comboCampos() const { return m_campos; }
    QLineEdit* editValor() const { return m_valor; }
    QGroupBox* grupoTipo() const { return m_grupoTipo; }
    QRadioButton* opcaoTipo(TipoBusca tipo) const;
    QCheckBox* caixaMaiusculas() const { return m_maiusculas; }
    QAction* acaoLocalizar() const { return m_localizar; }
    QAction* acaoProxima() const { return m_proxima; }
    QAction* acaoOk() const { return m_ok; }
    QAction* acaoFechar() const { return m_fechar; }
    QAction* acaoDetalhes() const { return m_detalhes; }
    QTimer* temporizadorDigitacao() const { return m_digitacao; }
    ui::GradeDataset* grade() const { return m_grade; }
    // Names of the offered fields, in the order of the list.
    const QStringList& camposOferecidos() const { return m_oferecidos; }
    TipoBusca tipoEscolhido() const;

public Q_SLOTS:
    void localizar();
    void proxima();
    void ok();
    void fechar();
    void alternarDetalhes();
    void reject() override;  // Escape and the close button: same as "&Fechar"

private:
    void montar();
    void ativar();
    void campoMudou();
    void definirAltura(int altura);
    void esconderColunasSemTag();
    void abrirComando(const db::Comando& comando);
    std::optional<PedidoLocalizar> pedidoAtual() const;
    void pesquisarAoDigitar();
    void mostrarResultado();

    nucleo::ContextoJanela& m_contexto;
    db::Dataset& m_dataset;
    db::Comando m_base;
    ParametrosPesquisa m_parametros;
    QStringList m_oferecidos;
    bool m_encerrando = false;
    bool m_encontrou = false;  // the last search found rows: "Proxima" and the details
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    // The statement of the last search run (typed or asked for), so the
    // pause after typing does not run it again.
    std::optional<db::Comando> m_ultima;

    QComboBox* m_campos = nullptr;
    QLineEdit* m_valor = nullptr;
    QGroupBox* m_grupoTipo = nullptr;
    QButtonGroup* m_tipos = nullptr;
    QCheckBox* m_maiusculas = nullptr;
    QWidget* m_areaDetalhes = nullptr;
    ui::GradeDataset* m_grade = nullptr;
    QAction* m_localizar = nullptr;
    QAction* m_proxima = nullptr;
    QAction* m_ok = nullptr;
    QAction* m_fechar = nullptr;
    QAction* m_detalhes = nullptr;
    QTimer* m_digitacao = nullptr;
};

}  // namespace rh::framework
