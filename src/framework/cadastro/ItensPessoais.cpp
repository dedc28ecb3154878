/*
 * Supplies the fixed choice lists for marital status and nationality as caption and stored-code
 * pairs. Each list is a function-local static built on the first call and returned by reference,
 * so every caller shares one instance for the life of the program.
 */
#include "framework/cadastro/ItensPessoais.h"

namespace rh::framework {

const QList<ui::ItemValor>& itensEstadoCivil() {
    // Codes run from 1 to 7 in the order the choices are shown.
    static const QList<ui::ItemValor> itens{{QStringLiteral("Solteiro"), 1},
                                            {QStringLiteral("Casado"), 2},
                                            {QStringLiteral("Separado Judicialmente"), 3},
                                            {QStringLiteral("Divorciado"), 4},
                                            {QStringLiteral("Viúvo"), 5},
                                            {QStringLiteral("União Estável"), 6},
                                            {QStringLiteral("Não Informado"), 7}};
    return itens;
}

const QList<ui::ItemValor>& itensNacionalidade() {
    // Codes run from 1 to 4 in display order.
    static const QList<ui::ItemValor> itens{{QStringLiteral("Brasileiro Nato"), 1},
                                            {QStringLiteral("Brasileiro Naturalizado"), 2},
                                            {QStringLiteral("Equiparado"), 3},
                                            {QStringLiteral("Estrangeiro"), 4}};
    return itens;
}

}  // namespace rh::framework
