#pragma once

#include <utility>

namespace rh::ui {

// Temporary state of a window held for the length of one scope, given back
// whatever way the scope is left, an exception included. A command that
// holds back the window's field rules while it loads or sets defaults, or
// marks itself busy, does it through one of these, never by a pair of
// increments around code that may throw.

// Raises a counter for the scope ("the rules do not react while > 0").
class Suspensao {
public:
    explicit Suspensao(int& contador) : m_contador(contador) { ++m_contador; }
    ~Suspensao() { --m_contador; }
    Suspensao(const Suspensao&) = delete;
    Suspensao& operator=(const Suspensao&) = delete;

private:
    int& m_contador;
};

// Gives a variable a value for the scope and then the value it had.
template <class T>
class Temporario {
public:
    Temporario(T& variavel, T valor) : m_variavel(variavel), m_anterior(std::move(variavel)) {
        m_variavel = std::move(valor);
    }
    ~Temporario() { m_variavel = std::move(m_anterior); }
    Temporario(const Temporario&) = delete;
    Temporario& operator=(const Temporario&) = delete;

private:
    T& m_variavel;
    T m_anterior;
};

}  // namespace rh::ui
