#pragma once

#include "platform/ui/EditorCampo.h"

namespace rh::db {
class Dataset;
}

namespace rh::ui {

// A one-line edit of an exact decimal field (money, percentages, hours):
// the user types digits and the comma as the decimal separator, nothing
// else; the field holds the database's canonical text ("2200.00"), so the
// value never passes through binary floating point. Outside editing (or
// when the box only shows the value) it is shown with the field's display format ("###,###.00"
// gives 2.200,00). A number with more places than the column keeps, or too large for it, is refused
// with a message and the field keeps its value.
class EditorDecimal : public EditorCampo {
    Q_OBJECT
public:
    EditorDecimal(Dialogos& dialogos, int digitos, int casas, QWidget* parent = nullptr);

    // Declares a field of `dataset` as an exact decimal held as text, with
    // its display format (call before the dataset opens; read the column as
    // CAST(... AS VARCHAR(30)) so that the server's text arrives as is).
    static void prepararCampo(db::Dataset& dataset, const QString& nome,
                              const QString& formato = {});

protected:
    void mostrarValor(const db::Campo* campo) override;
    QVariant valorDigitado(QString& recusa) const override;

private:
    int m_digitos;
    int m_casas;
};

}  // namespace rh::ui
