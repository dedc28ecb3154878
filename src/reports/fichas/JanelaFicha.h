#pragma once

#include <QWidget>

#include "platform/ui/Comandos.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::framework {
class ConstrutorFormulario;
}

namespace rh::reports {

// The frame of the registration-sheet windows: the choice "TIPO DE
// IMPRESSÃO" between one registration number and a range of names, the
// group each choice shows, and the buttons "&Imprimir", "Ficha em &Branco"
// and "&Fechar" (a command table run through the window's protected action:
// a failure to print is told as "Não foi possível imprimir a ficha."). A
// window gives the captions, adds its filters to the names' group and prints.
class JanelaFicha : public QWidget {
    Q_OBJECT
public:
    struct Textos {
        QString titulo;          // the window's caption
        QString grupoMatricula;  // "NÚMERO DA MATRÍCULA DO SERVIDOR"
        QString grupoNome;       // "NOME DO SERVIDOR"
    };

    enum class Comando { Imprimir, EmBranco, Fechar };

    JanelaFicha(nucleo::ContextoJanela& contexto, const Textos& textos, QWidget* parent = nullptr);

    bool porMatricula() const;
    void escolherPorMatricula(bool sim);
    QLineEdit* edtMatricula() const { return m_matricula; }
    QLineEdit* edtNomeInicial() const { return m_nomeInicial; }
    QLineEdit* edtNomeFinal() const { return m_nomeFinal; }
    QPushButton* btnImprimir() const { return m_imprimir; }
    QPushButton* btnEmBranco() const { return m_emBranco; }
    QAction* acao(Comando comando) const { return m_comandos->acao(comando); }

    // Where the next print goes instead of the preview (tests, scheduled runs).
    void definirArquivoPdf(const QString& caminho) { m_arquivoPdf = caminho; }

protected:
    virtual void imprimir() = 0;
    virtual void imprimirEmBranco() = 0;
    // The choice changed to the names' range: filters go back to their first item.
    virtual void aoEscolherNomes() {}
    // The names' group, open for a window's filters (call once, in the constructor).
    QGroupBox* grupoNome() const { return m_grupoNome; }
    // "SEQUENCIA DE NOMES INVÁLIDA" when the final name sorts before the
    // initial one (focus on the initial name); true when the range is usable.
    bool faixaValida();

    nucleo::ContextoJanela& contexto() const { return m_contexto; }
    const QString& arquivoPdf() const { return m_arquivoPdf; }

private:
    void alternarGrupos();

    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    QButtonGroup* m_tipo = nullptr;
    QGroupBox* m_grupoMatricula = nullptr;
    QGroupBox* m_grupoNome = nullptr;
    QLineEdit* m_matricula = nullptr;
    QLineEdit* m_nomeInicial = nullptr;
    QLineEdit* m_nomeFinal = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_emBranco = nullptr;
    QString m_arquivoPdf;
};

}  // namespace rh::reports
