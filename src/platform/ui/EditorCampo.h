#pragma once

#include <QLineEdit>

#include "platform/ui/EditorVinculado.h"
#include "platform/ui/ValidadorTexto.h"

namespace rh::ui {

// A one-line edit bound to a field. The field's size limits the length of
// text fields; the options convert case as the user types, accept digits
// only, limit what is typed, or take a value of a fixed number of digits
// typed with its punctuation.
//
// The box always shows the stored value as it is (a login stored in
// capitals shows in capitals in a small-letter box, a value longer than
// the typing limit shows whole): what the screen shows is what the database
// holds. The case rule and the limits act on what the user types.
class EditorCampo : public QLineEdit, public EditorVinculado {
    Q_OBJECT
public:
    // A value of a fixed number of digits written with punctuation, such as
    // a CPF "123.456.789-09": the box takes the digits and the pattern's
    // punctuation (typed or pasted), stores the digits alone, refuses a
    // value with fewer digits with `recusa`, and shows a stored value of
    // exactly that many digits through the pattern.
    struct Digitos {
        QString padrao;  // '#' for each digit: "###.###.###-##"; empty: not such a value
        QString recusa;  // told when fewer digits were typed
        int quantidade() const { return int(padrao.count(QLatin1Char('#'))); }
    };
    struct Opcoes {
        Caixa caixa = Caixa::Normal;
        bool somenteDigitos = false;
        // > 0: at most this many characters are typed, whatever the field's
        // type (a registration number of 7 digits in an integer column).
        int limite = 0;
        Digitos digitos;
    };

    explicit EditorCampo(Dialogos& dialogos, QWidget* parent = nullptr);

    void defineOpcoes(Opcoes opcoes);
    const Opcoes& opcoes() const { return m_opcoes; }

protected:
    void mostrarValor(const db::Campo* campo) override;
    void aplicarEditavel(bool editavel) override;
    QVariant valorDigitado(QString& recusa) const override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void aplicarLimite(const db::Campo* campo, const QString& mostrado);
    QString formatarDigitos(const QString& valor) const;

    Opcoes m_opcoes;
};

}  // namespace rh::ui
