#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace rh::nucleo {

struct ContextoJanela;

// How a menu command shows its window.
enum class ModoAbertura {
    Filha,          // through AbrirJanelaFilha
    Criada,         // constructed; it runs itself modally
    CriadaModal,    // constructed, then shown modally
    CriadaMostrada  // constructed, then shown as a window of its own
};

// Set (true) on a window whose whole life is one modal run; the main window
// runs it modally and destroys it, whatever the menu item's mode.
inline constexpr char kPropriedadeModalPropria[] = "rhModalPropria";

// Where the window of a class lives when a command opens it. The servant
// registry is the one child of the main window, kept at most once; every
// other screen is a window of its own, a new one for every command.
enum class Hospedagem {
    JanelaPropria,  // a new top-level window on every command
    FilhaUnica      // a child of the main window's area; a second command raises it
};

// Commands one subsystem offers to another subsystem's window, by name: the
// window calls them without knowing the class that carries them out, and
// keeps the button of a command nobody registered disabled.
namespace acoes_servidor {
// Of the servant registration window: its toolbar's Imprimir and Exportar,
// and the assignment, head and licence buttons of its "Dados (&2)" page.
inline constexpr char kImprimirFicha[] = "servidor.imprimirFicha";
inline constexpr char kExportarAcademico[] = "servidor.exportarAcademico";
inline constexpr char kLotacao[] = "servidor.lotacao";
inline constexpr char kChefias[] = "servidor.chefias";
inline constexpr char kLicencas[] = "servidor.licencas";
}  // namespace acoes_servidor

// Of the pensioners' registry: its Imprimir (the registration sheet).
namespace acoes_pensionista {
inline constexpr char kImprimirFicha[] = "pensionista.imprimirFicha";
}  // namespace acoes_pensionista

// What a named command acts on: the window that asks and the record it has
// loaded (the servant's code; 0 when none).
struct AlvoAcao {
    QWidget* janela = nullptr;
    qlonglong codigo = 0;
};

// The windows the program knows, by class name. Each subsystem registers its
// windows here; a menu item whose class is not registered stays disabled.
class RegistroJanelas {
public:
    using Fabrica = std::function<QWidget*(ContextoJanela&)>;

    void registrar(const QString& classe, Fabrica fabrica,
                   Hospedagem hospedagem = Hospedagem::JanelaPropria) {
        m_janelas.insert(classe, {std::move(fabrica), hospedagem});
    }
    bool conhece(const QString& classe) const { return m_janelas.contains(classe); }
    // The usual case: a window class built from the window context alone.
    template <class Janela>
    void registrarClasse(const char* classe) {
        registrar(QString::fromLatin1(classe), [](ContextoJanela& c) { return new Janela(c); });
    }
    Hospedagem hospedagem(const QString& classe) const {
        return m_janelas.value(classe).hospedagem;
    }
    QStringList classes() const { return m_janelas.keys(); }
    QWidget* criar(const QString& classe, ContextoJanela& contexto) const {
        const auto it = m_janelas.constFind(classe);
        return it == m_janelas.constEnd() ? nullptr : it->fabrica(contexto);
    }

    // Named commands (see acoes_servidor).
    using Acao = std::function<void(ContextoJanela&, const AlvoAcao&)>;
    void registrarAcao(const QString& nome, const Acao& acao) { m_acoes.insert(nome, acao); }
    bool conheceAcao(const QString& nome) const { return m_acoes.contains(nome); }
    QStringList acoes() const { return m_acoes.keys(); }
    // Runs the command; false when no command of that name is registered.
    bool executarAcao(const QString& nome, ContextoJanela& contexto, const AlvoAcao& alvo) const {
        const auto it = m_acoes.constFind(nome);
        if (it == m_acoes.constEnd()) return false;
        (*it)(contexto, alvo);
        return true;
    }

private:
    struct Janela {
        Fabrica fabrica;
        Hospedagem hospedagem = Hospedagem::JanelaPropria;
    };
    QHash<QString, Janela> m_janelas;
    QHash<QString, Acao> m_acoes;
};

}  // namespace rh::nucleo
