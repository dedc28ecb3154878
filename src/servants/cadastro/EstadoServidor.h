#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

namespace rh::servants {

// The four states of the servant window, given by its two record datasets.
enum class SituacaoCadastro {
    Vazio,      // both open, no row
    Carregado,  // one row each, browsing
    Inserindo,  // new rows being inserted
    Editando    // stored rows being edited
};

// The toolbar buttons of the servant window.
enum class BotaoServidor : quint16 {
    Novo = 1 << 0,
    Editar = 1 << 1,
    Excluir = 1 << 2,
    Salvar = 1 << 3,
    Cancelar = 1 << 4,
    Pesquisar = 1 << 5,
    Imprimir = 1 << 6,
    Exportar = 1 << 7,
    Fechar = 1 << 8,
};
Q_DECLARE_FLAGS(BotoesServidor, BotaoServidor)
Q_DECLARE_OPERATORS_FOR_FLAGS(BotoesServidor)

// The enabling rules of the servant window apart from its widgets.
//
// AlternaBotoes sets the toolbar from the state: Novo, Editar, Pesquisar,
// Imprimir and Exportar while nothing is being edited; Salvar and Cancelar
// only while editing; Excluir whenever the personal dataset holds a row (a
// new one too); Fechar always. A read-only session (profile "C") never
// gets Novo, Editar, Excluir, Salvar, Cancelar or Exportar.
//
// HabilitaEdicao/DesabilitaEdicao open and close the editable pages; the
// upper panel of "Dados (&2)" (assignment, head and licence buttons) is
// usable only for a servant that is stored.
//
// Imprimir and Exportar also need a handler: until the registration sheet
// and the academic export exist they stay disabled.
class EstadoServidor : public QObject {
    Q_OBJECT
public:
    explicit EstadoServidor(const QString& perfil, QObject* parent = nullptr);

    bool somenteConsulta() const { return m_somenteConsulta; }
    // Whether a button has a handler at all (Imprimir, Exportar).
    void defineDisponivel(BotaoServidor botao, bool disponivel);

    void AlternaBotoes(SituacaoCadastro situacao);
    // Pesquisar disables Imprimir while the search runs; a cancelled search
    // leaves it disabled until AlternaBotoes runs again.
    void inicioPesquisa();
    void HabilitaEdicao(SituacaoCadastro situacao);
    void DesabilitaEdicao(SituacaoCadastro situacao);

    SituacaoCadastro situacao() const { return m_situacao; }
    BotoesServidor habilitados() const { return m_habilitados; }
    bool habilitado(BotaoServidor b) const { return m_habilitados.testFlag(b); }
    bool edicaoHabilitada() const { return m_edicao; }
    bool painelSuperiorHabilitado() const { return m_painelSuperior; }

    static QString descrever(BotoesServidor botoes);

Q_SIGNALS:
    void mudou();

private:
    void definirPainelSuperior(SituacaoCadastro situacao);
    void avisar();

    bool m_somenteConsulta;
    BotoesServidor m_disponiveis;
    BotoesServidor m_habilitados;
    SituacaoCadastro m_situacao = SituacaoCadastro::Vazio;
    bool m_edicao = false;
    bool m_painelSuperior = false;
};

}  // namespace rh::servants
