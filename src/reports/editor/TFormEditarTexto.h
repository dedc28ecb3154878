#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>

#include "nucleo/ContextoJanela.h"
#include "platform/ui/Comandos.h"

class QAction;
class QActionGroup;
class QFontComboBox;
class QLabel;
class QSpinBox;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolButton;

namespace rh::reports {

class ReguaTexto;

// "Editar Texto": a small word processor for the declaration templates. The
// caller hands it its text (document to document, with the formatting),
// names the origin and where "Retornar Texto" delivers the edited text, and
// runs it modally. Texts are written as RTF, whatever the file's name, and
// read from RTF or plain-text files the user picks.
// The system clipboard is only touched by the user's own Cut/Copy/Paste.
// Menus and toolbar share the window's command table; a failure of a command
// is told through its protected action.
class TFormEditarTexto : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kSemNome = "Untitled";

    explicit TFormEditarTexto(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormEditarTexto() override;

    // The caller's text becomes the editor's, unmodified.
    void receberTexto(const QTextDocument& texto);
    // Who opened the editor ("RelDeclarao", "RelDeclaraAtiv").
    void defineOrigem(const QString& origem) { m_origem = origem; }
    const QString& origem() const { return m_origem; }
    // Where "Retornar Texto" puts the whole edited text.
    void defineDestino(std::function<void(const QTextDocument&)> destino) {
        m_destino = std::move(destino);
    }

    // The program's command line; by default the running application's. At
    // its first show the editor loads the file its first argument names.
    void defineArgumentos(const QStringList& argumentos) { m_argumentos = argumentos; }

    QTextEdit& texto() const { return *m_texto; }
    const QString& nomeArquivo() const { return m_nomeArquivo; }
    ReguaTexto& regua() const { return *m_regua; }
    QFontComboBox& comboFonte() const { return *m_fonte; }
    QSpinBox& caixaTamanho() const { return *m_tamanho; }
    QLabel& painelLinhaColuna() const { return *m_linhaColuna; }
    QLabel& painelModificado() const { return *m_modificado; }

    enum class Acao {
        Novo,
        Abrir,
        Salvar,
        SalvarComo,
        Imprimir,
        Sair,
        Desfazer,
        Recortar,
        Copiar,
        Colar,
        Fonte,
        Negrito,
        Italico,
        Sublinhado,
        AlinharEsquerda,
        Centralizar,
        AlinharDireita,
        Marcadores,
        RetornarTexto
    };
    QAction& acao(Acao qual) const;

    // The file commands; false when the user gave up or the file failed.
    void novo();
    void abrir();
    bool salvar();
    bool salvarComo();
    void imprimir();
    // Loads a file (RTF or plain text) in place of the text. A file that
    // cannot be read is reported and the text and its name stay as they were.
    bool carregarArquivo(const QString& caminho);
    // Open's own load: the text is read-only exactly when the dialog's box
    // was ticked.
    bool abrirArquivo(const QString& caminho, bool somenteLeitura);
    void retornarTexto();

    // Asks "Save changes to ...?" when the text is modified; false when the
    // user cancels (or the save failed): the action must not go on.
    bool verificarAlteracoes();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montarAcoes();
    void montarMenus();
    void montarBarra();
    void definirNome(const QString& caminho);
    bool gravarEm(const QString& caminho);
    void atualizarControles();
    void atualizarStatus();
    void atualizarAreaRegua();
    void aplicarFormato(const QTextCharFormat& formato);
    void escolherFonte();
    void alternarMarcadores(bool ligar);

    nucleo::ContextoJanela& m_contexto;
    QString m_origem;
    QString m_nomeArquivo = QString::fromLatin1(kSemNome);
    std::function<void(const QTextDocument&)> m_destino;
    bool m_atualizando = false;
    QStringList m_argumentos;
    bool m_mostrado = false;

    QTextEdit* m_texto = nullptr;
    ReguaTexto* m_regua = nullptr;
    QFontComboBox* m_fonte = nullptr;
    QSpinBox* m_tamanho = nullptr;
    QLabel* m_linhaColuna = nullptr;
    QLabel* m_modificado = nullptr;
    QActionGroup* m_alinhamentos = nullptr;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    QList<QAction*> m_idiomas;
};

}  // namespace rh::reports
