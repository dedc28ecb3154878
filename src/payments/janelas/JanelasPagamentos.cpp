/*
 * Hands the window registry the five payment window classes, each paired with a string that spells
 * that class's own name. The strings are literal text, so renaming a class leaves its registered
 * name unchanged unless the string is edited too.
 */
#include "payments/janelas/JanelasPagamentos.h"

#include "nucleo/RegistroJanelas.h"
#include "payments/janelas/TFormCadAtividadesEPgtoAtiv.h"
#include "payments/janelas/TFormCadAtividadesMaster.h"
#include "payments/janelas/TFormCadAtividadesPercentuais.h"
#include "payments/janelas/TFormCadMaiorVencimento.h"
#include "payments/janelas/TFormCadPortariasEDecretos.h"

namespace rh::payments {

void registrarJanelasPagamentos(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFormCadAtividadesMaster>("TFormCadAtividadesMaster");
    registro.registrarClasse<TFormCadAtividadesPercentuais>("TFormCadAtividadesPercentuais");
    registro.registrarClasse<TFormCadMaiorVencimento>("TFormCadMaiorVencimento");
    registro.registrarClasse<TFormCadPortariasEDecretos>("TFormCadPortariasEDecretos");
    registro.registrarClasse<TFormCadAtividadesEPgtoAtiv>("TFormCadAtividadesEPgtoAtiv");
}

}  // namespace rh::payments
