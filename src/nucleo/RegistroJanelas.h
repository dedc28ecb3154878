#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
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
    Hospedagem hospedagem(const QString& classe) const {
        return m_janelas.value(classe).hospedagem;
    }
    QStringList classes() const { return m_janelas.keys(); }
    QWidget* criar(const QString& classe, ContextoJanela& contexto) const {
        const auto it = m_janelas.constFind(classe);
        return it == m_janelas.constEnd() ? nullptr : it->fabrica(contexto);
    }

private:
    struct Janela {
        Fabrica fabrica;
        Hospedagem hospedagem = Hospedagem::JanelaPropria;
    };
    QHash<QString, Janela> m_janelas;
};

}  // namespace rh::nucleo
