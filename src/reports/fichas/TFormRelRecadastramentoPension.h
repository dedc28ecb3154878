#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "platform/db/Comando.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::relatorio {
class ExibicaoRelatorio;
}
namespace rh::ui {
class ComboLista;
}

namespace rh::reports {

class CamposRecadastramento;
class FormularioRecadastramento;

// "Recadastramento de Pensionistas": the yearly re-registration form of the
// pensioners chosen by sex, birthday months (those without a birth date
// too, if asked) and a range or a list of names, each with the covering
// letter; "&Exportar" hands the same rows to the export window and "em
// &Branco" prints the form with no data.
class TFormRelRecadastramentoPension : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelRecadastramentoPension(nucleo::ContextoJanela& contexto,
                                            QWidget* parent = nullptr);
    ~TFormRelRecadastramentoPension() override;

    enum class Destino { Imprimir, Exportar };
    // Its buttons and keys: a command table run through the dialog's
    // protected action (F8, F9, F10 on the page "&Individual").
    enum class Comando {
        AcrescentarNome,
        ExcluirNome,
        ExcluirTodosNomes,
        Imprimir,
        Exportar,
        EmBranco,
        Fechar,
        CaixaComando
    };
    QAction* acao(Comando comando) const { return m_comandos->acao(comando); }
    void executar(Destino destino);
    void imprimirEmBranco();
    void acrescentarNome();         // F8
    void excluirNomeSelecionado();  // F9
    void excluirTodosNomes();       // F10

    // The statement of the choices as they are now; nullopt after telling the
    // user what is wrong.
    std::optional<db::Comando> montarComando();

    QComboBox* cbSexo() const { return m_sexo; }
    QComboBox* cbOrdem() const { return m_ordem; }
    QTabWidget* paginas() const { return m_paginas; }
    ui::ComboLista* nomeInicial() const { return m_nomeDe; }
    ui::ComboLista* nomeFinal() const { return m_nomeAte; }
    ui::ComboLista* nomeIndividual() const { return m_nomeIndividual; }
    QTableWidget* listaNomes() const { return m_lista; }
    CamposRecadastramento& periodo() const { return *m_periodo; }
    relatorio::ExibicaoRelatorio& exibicao() { return *m_exibicao; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void escreverCarta();
    void imprimir(db::Dataset& linhas);

    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    db::Dataset m_query;
    db::Dataset m_pensionistasOrd;
    db::Dataset m_pensionistasDesc;
    std::unique_ptr<FormularioRecadastramento> m_formulario;
    std::unique_ptr<relatorio::ExibicaoRelatorio> m_exibicao;
    QComboBox* m_sexo = nullptr;
    QComboBox* m_ordem = nullptr;
    QTabWidget* m_paginas = nullptr;
    ui::ComboLista* m_nomeDe = nullptr;
    ui::ComboLista* m_nomeAte = nullptr;
    ui::ComboLista* m_nomeIndividual = nullptr;
    QTableWidget* m_lista = nullptr;
    CamposRecadastramento* m_periodo = nullptr;
    QPlainTextEdit* m_caixaComando = nullptr;
};

}  // namespace rh::reports
